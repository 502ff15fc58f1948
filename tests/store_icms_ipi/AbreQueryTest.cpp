// Opening the datasets of a command: the ERP queries of a period, the register datasets, the block switches.
#include "StoreTestSupport.h"

#include "app_common/uFrmProgresso.h"
#include "platform/core/TDateTime.h"
#include "platform/data/DatabaseError.h"

#include <QSet>
#include <gtest/gtest.h>

using storetest::Ambiente;

namespace {

const TDateTime kInicio = EncodeDate(2024, 1, 1);
const TDateTime kFim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);

class AbreQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>(true);
    }
    void TearDown() override { amb.reset(); }
    std::unique_ptr<Ambiente> amb;
};

TEST_F(AbreQueryTest, OpensTheErpQueriesOfThePeriod)
{
    TDMSPEDFiscal& dm = *amb->dm;
    // An authorised exit moved to the last second of December must stay out.
    const qlonglong fora =
        amb->Erp("SELECT MIN(N.NF_CONTROLE) FROM NF N JOIN NFDESTINATARIO D ON D.NF_CONTROLE = N.NF_CONTROLE "
                 "WHERE N.TIPO_NOTA = 3 AND N.STATUS = 3 AND N.PROCESSADO = 1");
    amb->ExecErp(QString("UPDATE NF SET EMISSAO = '2023-12-31 23:59:59', ENTREGA = NULL WHERE NF_CONTROLE = %1")
                     .arg(fora));
    // Entries the ERP holds without an issue date: one that came in on the period's last day, one that came in
    // before the period, one without either date.
    const auto entrada = [this](int offset) {
        return amb->Erp(QString("SELECT NF_CONTROLE FROM NF WHERE TIPO_NOTA = 0 AND XML_ENTRADA = 1 AND "
                                "PROCESSADO = 1 AND STATUS = 1 ORDER BY NF_CONTROLE LIMIT 1 OFFSET %1")
                            .arg(offset));
    };
    const qlonglong chegouNoPeriodo = entrada(0), chegouAntes = entrada(1), semData = entrada(2);
    ASSERT_TRUE(chegouNoPeriodo && chegouAntes && semData);
    amb->ExecErp(QString("UPDATE NF SET EMISSAO = NULL, ENTREGA = '2024-01-31 18:00:00' WHERE NF_CONTROLE = %1")
                     .arg(chegouNoPeriodo));
    amb->ExecErp(QString("UPDATE NF SET EMISSAO = NULL, ENTREGA = '2023-12-31 18:00:00' WHERE NF_CONTROLE = %1")
                     .arg(chegouAntes));
    amb->ExecErp(QString("UPDATE NF SET EMISSAO = NULL, ENTREGA = NULL WHERE NF_CONTROLE = %1").arg(semData));

    dm._AbreQuery(kInicio, kFim, true);

    EXPECT_EQ(FrmProgresso, nullptr);
    for (Dataset* ds : dm.RegisterDatasets())
        EXPECT_TRUE(ds->Active()) << ds->Name().toStdString();
    for (Dataset* ds : {dm.TblCliente, dm.TblNFItens, dm.TblNFItens2, dm.TblNFEmitidas2, dm.TblNFTerceiros,
                        dm.TblNFTerceirosItens, dm.TblContaPagar, dm.TblContaPagarFornecedor, dm.TblFechamentoCaixa})
        EXPECT_TRUE(ds->Active()) << ds->Name().toStdString();

    // Exits: issued invoices dated in the period by delivery or issue, and the voided ranges (status 6).
    ASSERT_GT(dm.TblNFEmitidas->RecordCount(), 0);
    int inutilizacoes = 0;
    for (dm.TblNFEmitidas->First(); !dm.TblNFEmitidas->Eof(); dm.TblNFEmitidas->Next()) {
        const QString emissao = dm.TblNFEmitidas->FieldByName("EMISSAO").AsString();
        const QString entrega = dm.TblNFEmitidas->FieldByName("ENTREGA").AsString();
        EXPECT_TRUE(emissao.mid(2, 8) == "/01/2024" || entrega.mid(2, 8) == "/01/2024") << emissao.toStdString();
        if (dm.TblNFEmitidas->FieldByName("STATUS").AsInteger() == 6)
            ++inutilizacoes;
        else
            EXPECT_NE(dm.TblNFEmitidas->FieldByName("NF_CONTROLE").AsLargeInt(), fora);
    }
    EXPECT_EQ(inutilizacoes, amb->Erp("SELECT COUNT(*) FROM NFINUTILIZACAO WHERE STATUS = 1 AND "
                                      "RETORNOSTATUSCODIGO = 102 AND DATAENVIO BETWEEN '2024-01-01' AND '2024-02-01'"));
    EXPECT_GT(inutilizacoes, 0);

    // Entries: filtered to the period by issue date, by the dates themselves (no text of them); one without an
    // issue date by the day it came in; one without either kept, to be named.
    EXPECT_TRUE(dm.TblNFTerceiros->Filtered());
    EXPECT_EQ(dm.TblNFTerceiros->Filter(), "");
    ASSERT_GT(dm.TblNFTerceiros->RecordCount(), 3);
    QSet<qlonglong> lidas;
    for (dm.TblNFTerceiros->First(); !dm.TblNFTerceiros->Eof(); dm.TblNFTerceiros->Next()) {
        const qlonglong nf = dm.TblNFTerceiros->FieldByName("NF_CONTROLE").AsLargeInt();
        lidas.insert(nf);
        const Field& emissao = dm.TblNFTerceiros->FieldByName("EMISSAO");
        if (nf == semData)
            continue;
        const TDateTime data = emissao.IsNull() ? dm.TblNFTerceiros->FieldByName("ENTREGA").AsDateTime()
                                                : emissao.AsDateTime();
        EXPECT_TRUE(data >= kInicio && data <= kFim) << nf;
    }
    EXPECT_TRUE(lidas.contains(chegouNoPeriodo));
    EXPECT_FALSE(lidas.contains(chegouAntes));
    EXPECT_TRUE(lidas.contains(semData));
    EXPECT_EQ(static_cast<qlonglong>(lidas.size()), amb->Erp("SELECT COUNT(*) FROM NF WHERE TIPO_NOTA = 0 AND XML_ENTRADA = 1 AND "
                                     "PROCESSADO = 1 AND STATUS = 1 AND ( EMISSAO BETWEEN '2024-01-01' AND "
                                     "'2024-01-31 23:59:59' OR ( EMISSAO IS NULL AND ( ENTREGA IS NULL OR ENTREGA "
                                     "BETWEEN '2024-01-01' AND '2024-01-31 23:59:59' ) ) )"));
    // Payables: the limits with their own time.
    EXPECT_EQ(dm.TblContaPagar->ParamByName("INICIO").AsString(), "2024-01-01 00:00:00");
    EXPECT_EQ(dm.TblContaPagar->ParamByName("TERMINO").AsString(), "2024-01-31 23:59:59");

    // Details follow their masters: the items are the current exit's.
    dm.TblNFEmitidas->First();
    while (!dm.TblNFEmitidas->Eof() && dm.TblNFEmitidas->FieldByName("STATUS").AsInteger() == 6)
        dm.TblNFEmitidas->Next();
    ASSERT_FALSE(dm.TblNFEmitidas->Eof());
    ASSERT_GT(dm.TblNFItens->RecordCount(), 0);
    EXPECT_EQ(dm.TblNFItens->FieldByName("NF_CONTROLE").AsLargeInt(),
              dm.TblNFEmitidas->FieldByName("NF_CONTROLE").AsLargeInt());
}

TEST_F(AbreQueryTest, WithoutAbreTudoOnlyRegistersAndSwitches)
{
    TDMSPEDFiscal& dm = *amb->dm;
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_H'");

    dm._AbreQuery(Date(), Date(), false);

    for (Dataset* ds : dm.RegisterDatasets())
        EXPECT_TRUE(ds->Active()) << ds->Name().toStdString();
    for (Dataset* ds : {dm.TblNFEmitidas, dm.TblNFEmitidas2, dm.TblNFTerceiros, dm.TblContaPagar, dm.TblCliente})
        EXPECT_FALSE(ds->Active()) << ds->Name().toStdString();
    EXPECT_FALSE(dm.TblNFEmitidas->SQL().contains("NFINUTILIZACAO"));
    EXPECT_FALSE(dm.FGerarBlocoH);
    EXPECT_TRUE(dm.FGerarBlocoC);
    EXPECT_EQ(FrmProgresso, nullptr);
}

// A switch is off only when its row's value reads "0": no row, an empty value or any other number keep it on.
TEST_F(AbreQueryTest, BlockSwitches)
{
    TDMSPEDFiscal& dm = *amb->dm;
    amb->ExecErp("DELETE FROM PARAMETRO WHERE DESCRICAO LIKE 'SPED_BLOCO_%'");
    dm.FGerarBlocoB = dm.FGerarBlocoC = dm.FGerarBlocoD = dm.FGerarBlocoE = false;
    dm.FGerarBlocoG = dm.FGerarBlocoH = dm.FGerarBlocoK = dm.FGerarBloco1 = false;
    dm._AbreQuery(Date(), Date(), false);
    for (bool ligado : {dm.FGerarBlocoB, dm.FGerarBlocoC, dm.FGerarBlocoD, dm.FGerarBlocoE, dm.FGerarBlocoG,
                        dm.FGerarBlocoH, dm.FGerarBlocoK, dm.FGerarBloco1})
        EXPECT_TRUE(ligado);

    amb->ExecErp("INSERT INTO PARAMETRO (PARAMETRO_CONTROLE, DESCRICAO, TIPO_VALOR, VALOR_INTEIRO) VALUES "
                 "(901, 'SPED_BLOCO_B', 'I', 0), (902, 'SPED_BLOCO_C', 'I', 0), (903, 'SPED_BLOCO_D', 'I', NULL), "
                 "(904, 'SPED_BLOCO_E', 'I', 1), (905, 'SPED_BLOCO_G', 'I', 2), (906, 'SPED_BLOCO_K', 'I', 0), "
                 "(907, 'SPED_BLOCO_1', 'I', 0)");
    dm._AbreQuery(Date(), Date(), false);
    EXPECT_FALSE(dm.FGerarBlocoB);
    EXPECT_FALSE(dm.FGerarBlocoC);
    EXPECT_TRUE(dm.FGerarBlocoD);  // empty value
    EXPECT_TRUE(dm.FGerarBlocoE);
    EXPECT_TRUE(dm.FGerarBlocoG);
    EXPECT_TRUE(dm.FGerarBlocoH);  // no row
    EXPECT_FALSE(dm.FGerarBlocoK);
    EXPECT_FALSE(dm.FGerarBloco1);
    EXPECT_FALSE(dm.LerParametroInteiro("SPED_BLOCO_C"));
    EXPECT_TRUE(dm.LerParametroInteiro("SPED_BLOCO_E"));
    // Also after a builder has used the query with a text of its own.
    dm.qryPesquisa->SetSQL("SELECT 1 AS X FROM PARAMETRO");
    EXPECT_FALSE(dm.LerParametroInteiro("SPED_BLOCO_K"));
}

TEST_F(AbreQueryTest, FailedAttemptIsReportedAndRepeatedOrGivenUp)
{
    TDMSPEDFiscal& dm = *amb->dm;
    amb->ExecErp("RENAME TABLE PARAMETRO TO PARAMETRO_FORA");

    // Giving up ends the command with one message that nothing was changed (the command says nothing more), with
    // the progress window gone.
    {
        shelltest::MessageRecorder caixas(mrNo);
        EXPECT_THROW(dm._AbreQuery(Date(), Date(), false), EAbort);
        ASSERT_EQ(caixas.Messages.size(), 2u);
        EXPECT_EQ(caixas.Messages[0].Caption, "Erro ao abrir query");
        EXPECT_EQ(caixas.Messages[0].Icon, TMsgIcon::Error);
        EXPECT_TRUE(caixas.Messages[0].Text.contains("PARAMETRO"));
        EXPECT_EQ(caixas.Messages[1].Text, QString::fromUtf8("Operação interrompida: nada foi alterado."));
        EXPECT_EQ(FrmProgresso, nullptr);
    }

    // Trying again after the cause is gone goes on from where it stopped.
    int vezes = 0;
    const auto anterior = SetMessageBoxHook([&](const TMessageBoxRequest&) {
        ++vezes;
        amb->ExecErp("RENAME TABLE PARAMETRO_FORA TO PARAMETRO");
        return int(mrYes);
    });
    amb->ExecErp("UPDATE PARAMETRO_FORA SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_D'");
    EXPECT_NO_THROW(dm._AbreQuery(Date(), Date(), false));
    SetMessageBoxHook(anterior);
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(dm.FGerarBlocoD);
    EXPECT_TRUE(dm.FGerarBlocoC);
    EXPECT_EQ(FrmProgresso, nullptr);
}

// Every ERP query of both modules runs on the demo database, and each linked detail finds its parameters
// among its master's fields (a misnamed link would silently select nothing).
TEST_F(AbreQueryTest, EveryErpQueryRunsAndFollowsItsMaster)
{
    TDMSPEDFiscal& dm = *amb->dm;
    TDMSPEDFiscal2& dm2 = *amb->dm2;
    dm._AbreQuery(kInicio, kFim, true);
    // Parameters without a master take a sample of the demo data.
    dm.qryPesquisa->ParamByName("DESCRICAO").SetAsString("SPED_BLOCO_C");
    dm.qryCLAS_ESTAB_IND->ParamByName("DESCRICAO").SetAsString("IND_CONTR_IPI");
    dm.QryInventarioProdutoDetalhe->ParamByName("FINAL").SetAsString("2024-01-31 23:59:59");
    const qlonglong combustivel = amb->Erp("SELECT MIN(PRODUTO_CONTROLE) FROM PRODUTO WHERE TIPO_PRODUTO = 3");
    dm2.TblProdutoPesq->ParamByName("PRODUTO_CONTROLE").SetAsInteger(combustivel);
    dm2.TblDetalheCupom->ParamByName("FINAL").SetAsString("2024-01-31 23:59:59");

    const char* const fiscal[] = {
        "TblNFEmitidas", "TblCliente", "TblCFeReferenciada", "TblNFEmitidasDI", "TblNFItens", "TblProdutos",
        "TblUnidades", "TblNFEEmitidasItensCFOP", "TblNF", "TblNFLoteNF", "TblNF_NFE", "TblNFReceitas",
        "TblNFTerceiros", "TblFornecedor", "TblNFTerceirosItens", "TblNFTerceirosProduto", "TblNFTerceirosDespesas",
        "TblNFTerceirosItensCFOP", "TblNFTerceirosCFOP", "TblTerceirosUnidades", "TblNFETipoDocumento",
        "TblEstocagem", "TblContaPagar", "TblContaPagarFornecedor", "TblBuscarCFOP", "TblBuscarCliente",
        "TblBuscarFornecedor", "TblNFEmitidas2", "TblNFItens2", "TblNFReceitas2", "TblProdutos2", "TblUnidades2",
        "TblNFEEmitidasItensCFOP2", "QryInventarioProdutoDetalhe", "TblInventarioProduto",
        "TblInventarioProdutosUnidade", "tblPDV", "tblModeloDocFiscal", "tblECF",
        "tblCaixa", "tblCupom", "tblCupomItem", "TblCupomItemCFOP", "tblCupomItemProduto",
        "tblCupomItemProdutoUnidade", "TblFechamentoCaixa", "TblTipoPagamentoCaixa", "TblOperadoraCartao",
        "TblECF_Tributacao", "TblMovimentoTanque", "TblMovimentoTanqueProduto", "TblMovimentoTanqueDetalhe",
        "TblTanquePosto", "TblBombaCombustivel", "TblBombaCombustivelLacre", "TblBico", "TblTanque",
        "TblBicoProduto", "TblBicoProdutoUnidade", "qryPesquisa", "qryCLAS_ESTAB_IND"};
    const char* const fiscal2[] = {
        "TblDetalheCupom", "TblProdutoPesq", "TblProdutoUnidadePesq", "TblEntrada", "TblProduto",
        "TblProdutoUnidade", "TblCabecalhoEntrada", "TblClienteEntrada", "TblFaseItensOF", "TblProdutoOF",
        "TblProdutoOFUnidade", "TblProdutoOFANP", "TblPedidoFaseOF", "TblCabecalhoFaseOF", "TblClienteFOF",
        "TblPedidoAcabado", "TblMovimentacoes"};
    std::vector<Dataset*> consultas;
    for (const char* nome : fiscal)
        consultas.push_back(dm.Dataset_(nome));
    for (const char* nome : fiscal2)
        consultas.push_back(dm2.Dataset_(nome));

    int comLinhas = 0;
    for (Dataset* ds : consultas) {
        ASSERT_NE(ds, nullptr);
        SCOPED_TRACE(ds->Name().toStdString());
        EXPECT_NO_THROW(ds->Open());
        if (ds->RecordCount() > 0)
            ++comLinhas;
        Dataset* mestre = ds->Master();
        if (!mestre || ds->Name() == "TblNFEEmitidasItensCFOP2")  // NFC-e items carry no CFOP key
            continue;
        ASSERT_TRUE(mestre->Active());
        for (int k = 0; k < ds->ParamCount(); ++k)
            EXPECT_NE(mestre->FindField(ds->Params(k).Name()), nullptr) << ds->Params(k).Name().toStdString();
    }
    // Most of them find rows of the demo company's month.
    EXPECT_GT(comLinhas, int(consultas.size()) / 2);
}

}  // namespace
