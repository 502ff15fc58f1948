// The openers of both files by one rule: a block's X001 says "with data" (IND_MOV 0) exactly when the block holds
// a register under it. A July whose only documents are a CF-e and an entry of a service, both of 01/07: in EFD
// Contribuições block C holds the coupon alone (C010 with C860/C870, or C800 one by one) and block A the entry; in
// EFD ICMS/IPI block C holds both. Each form is generated, saved without the question about registers its openers
// would leave out, and its file read back by the checker, whose rule for the openers no line may fail.
#include "ChaveDeAcesso.h"
#include "Conferidor.h"
#include "editor_common/RegistrosForaDoArquivo.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/data/Dataset.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using geracaotest::Ambiente;

// SAT device 900097001 (till 97001, closed) issued CF-e 901 (40,00) on 01/07; the fixture's supplier sent the
// entry 7001 of a service (100,00), issued and received on 01/07.
const char* const kJulho[] = {
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (97001, '900097001', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (97001, '71', 'Caixa 71', 97001, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(97001, 97001, '2024-07-01 08:00:00', '2024-07-01 20:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(97001, 97001, 1, '901', 'CFe41240799888777000166599000970010009011234567', 1, 2, 1, '2024-07-01 10:00:00', "
    "'20240701100000', 40, 40, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSCST, ICMSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, "
    "PRECOTOTALLIQUIDO, VALORDESCUNITTOTAL, STATUS) VALUES "
    "(97011, 97001, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, '000', 18, 4, 4, 40, 0, 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, "
    "TIPO_PRODUTO, ICMS_CST_VENDA, STATUS) VALUES (97001, 'Manutencao', 9901, 'kg', '00000000', '09', 1, 'sv', 1)",
};

QString ChaveEntrada()
{
    return vireo::test::ChaveComDigito(QStringLiteral("4124071234567800019055001000007001100000001"));
}

class AberturaDosBlocos : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        for (const char* sql : kJulho)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.ExecErp(QStringLiteral("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, "
                                   "XML_ENTRADA, PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, "
                                   "CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, SERVICOSVALOR) VALUES "
                                   "(97001, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 7001, '%1', "
                                   "'2024-07-01 09:00:00', '2024-07-01 11:00:00', 100, 0, 100)")
                        .arg(ChaveEntrada()));
        amb.ExecErp(QStringLiteral(
            "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
            "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
            "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES (970011, 97001, 97001, 9901, 9901, 1, 'SRV-01', 1, "
            "100, '090', '50', 100, 1.65, 1.65, '50', 100, 7.6, 7.6)"));
        amb.Entrar();
    }

    static QStringList Linhas(const QString& arquivo)
    {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The failures of the checker's rule for the openers, one per line.
    static std::string FalhasDasAberturas(const QStringList& linhas)
    {
        const QByteArray bytes = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
        std::string falhas;
        for (const conferencia::Falha& f : conferencia::Conferir(std::string_view(bytes.constData(), bytes.size())).falhas)
            if (f.regra == "abertura")
                falhas += f.reg + ": " + f.texto + "\n";
        return falhas;
    }
    static QString Linha(const QStringList& linhas, const char* reg)
    {
        const QStringList l = linhas.filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(QLatin1String(reg))));
        return l.isEmpty() ? QString() : l.front();
    }

    Ambiente amb{2024, 1};
};

TEST_F(AberturaDosBlocos, ABlockOfCouponsAloneIsWithDataAndItsFileIsSavedInEveryContribuicoesForm)
{
    const TDateTime ini = EncodeDate(2024, 7, 1), fim = EncodeDate(2024, 7, 31);
    struct Forma {
        int apuracao;  // 2 individual, 1 consolidated
        bool satConsolidado;
        const char* cupom;  // the coupon's register
    };
    for (const Forma forma : {Forma{2, false, "C800"}, Forma{2, true, "C860"}, Forma{1, false, "C800"},
                              Forma{1, true, "C860"}}) {
        SCOPED_TRACE(std::to_string(forma.apuracao) + " " + forma.cupom);
        auto dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(ini, fim, true);
        const int id =
            dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), forma.apuracao, 1, "1", "9", 1, 0, true,
                                      forma.satConsolidado);
        ASSERT_GT(id, 0);
        EXPECT_EQ(amb.Sped(QStringLiteral("SELECT CONCAT(Regstro0001IND_MOV, RegistroA001IND_MOV, RegistroC001IND_MOV, "
                                          "RegistroD001IND_MOV, RegistroF001IND_MOV, RegistroM001IND_MOV, "
                                          "Registro1001IND_MOV) FROM REGISTRO0000 WHERE Registro0000Id = %1")
                               .arg(id))
                      .toString(),
                  "0001101");
        // The editor's question before the save names nothing.
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
        EXPECT_EQ(forasped::RegistrosForaDoArquivo(*dm->Tbl0000, {{"A001", "RegistroA001IND_MOV", {dm->TblA010}},
                                                                 {"C001", "RegistroC001IND_MOV", {dm->TblC010}}}),
                  QStringList());
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        const QStringList linhas = Linhas(saida.SalvarArquivo());
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(Linha(linhas, "C001"), "|C001|0|");
        EXPECT_FALSE(Linha(linhas, "C010").isEmpty());
        EXPECT_FALSE(Linha(linhas, forma.cupom).isEmpty());
        EXPECT_EQ(Linha(linhas, "A001"), "|A001|0|");
        EXPECT_EQ(FalhasDasAberturas(linhas), "");
        dm->Tbl0000->Close();
    }
}

TEST_F(AberturaDosBlocos, EveryOpenerOfTheIcmsIpiFileFollowsWhatItsBlockHolds)
{
    const TDateTime ini = EncodeDate(2024, 7, 1), fim = EncodeDate(2024, 7, 31);
    for (const bool satConsolidado : {false, true}) {
        SCOPED_TRACE(satConsolidado);
        auto dm = std::make_unique<TDMSPEDFiscal>();
        auto dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(ini, fim, true);
        const int id = dm->GerarEFDFiscal(ini, fim, 0, 0, 0, false, true, satConsolidado, 3);
        ASSERT_GT(id, 0);
        // Block C holds the entry and the CF-e; every other opener is checked in the file against its block.
        EXPECT_EQ(amb.Sped(QStringLiteral("SELECT RegistroC001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1")
                               .arg(id))
                      .toInt(),
                  0);
        const QStringList linhas = geracaotest::SalvarNoEditor(amb, dm, dm2, id, ini, fim);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_FALSE(Linha(linhas, satConsolidado ? "C860" : "C800").isEmpty());
        EXPECT_EQ(FalhasDasAberturas(linhas), "");
    }
}

} // namespace
