// An ICMS rate the layout's field cannot hold (1800, in an N 6,2 field that takes at most 999,99): the generation
// writes it as the ERP keeps it and names it as what the validator refuses, and "Salvar arquivo" names the
// refusal of its C170 and C190 in the checker's words. March 2024 of the generation fixture, with one more entry.
#include "ChaveDeAcesso.h"
#include "GeracaoTestSupport.h"

#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

using geracaotest::Ambiente;

namespace {

// Fixture that plants one entry whose item and document carry an ICMS rate of 1800 and runs
// March's EFD ICMS/IPI generation over it, so each test starts from a finished filing.
class AliquotaForaDoCampoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        // The 43-digit prefix is completed with its check digit, so the access key of entry 8201
        // is well formed and only its rate is out of range.
        const QString chave = vireo::test::ChaveComDigito(QStringLiteral("4124031234567800019055001000008201100000001"));
        // The document's ICMSVALOR of 1800 on a base of 100 matches the item's rate, so the C190
        // sum carries the same out-of-range figure.
        amb->ExecErp(QStringLiteral("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, "
                                    "XML_ENTRADA, PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, "
                                    "CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR) "
                                    "VALUES (98201, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 8201, '%1', "
                                    "'2024-03-20 10:00:00', '2024-03-21 10:00:00', 100, 100, 100, 1800)")
                         .arg(chave));
        // The item's ICMSALIQUOTA of 1800 is the value that overflows the N 6,2 field.
        amb->ExecErp(QStringLiteral(
            "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
            "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
            "(982011, 98201, 99002, 9902, 9901, 1, 'ARR-01', 1, 100, '000', 100, 1800, 1800)"));
        amb->Entrar();
        // Both data modules must exist before the query is opened and the generation runs.
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        // GerarEFDFiscal gives the filing's Registro0000Id; the test treats a value of 0 or less
        // as a failed generation.
        id = dm->GerarEFDFiscal(kInicio, kFim, 0, 0, 0, false, true, false, 3);
    }
    void TearDown() override
    {
        // Released in reverse order of creation, so the data modules go before the environment
        // they use.
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    const TDateTime kInicio = EncodeDate(2024, 3, 1), kFim = EncodeDate(2024, 3, 31);
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    // Stays 0 until SetUp's generation succeeds.
    int id = 0;
};

TEST_F(AliquotaForaDoCampoTest, TheGenerationAndTheSaveNameARateTheFieldCannotHold)
{
    ASSERT_GT(id, 0);
    // Shared tail of the queries, with F as the alias of the queried register. It limits the rows
    // to document 8201 of this filing.
    const QString doc = QStringLiteral("JOIN REGISTROC100 D ON D.RegistroC100Id = F.RegistroC100Id WHERE "
                                       "D.Registro0000Id = %1 AND D.NUM_DOC = '8201'")
                            .arg(id);
    // The generation keeps the ERP's 1800 as it is in both C170 and C190, rather than cutting or
    // clamping it.
    EXPECT_DOUBLE_EQ(amb->SpedNum("SELECT F.ALIQ_ICMS FROM REGISTROC170 F " + doc), 1800);
    EXPECT_DOUBLE_EQ(amb->SpedNum("SELECT F.ALIQ_ICMS FROM REGISTROC190 F " + doc), 1800);
    QStringList notas;
    // Exactly one ALIQ_ICMS note is expected for this document, and it must be marked as a
    // refusal.
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Documento.Numero == "8201" && o.Campo == "ALIQ_ICMS") {
            notas << o.Texto();
            EXPECT_TRUE(o.Motivo.Recusa) << o.Texto().toStdString();
        }
    ASSERT_EQ(notas.size(), 1) << notas.join('\n').toStdString();
    EXPECT_TRUE(notas.front().contains(QString::fromUtf8("alíquota além do que o campo do leiaute admite (N 6,2: no "
                                                         "máximo 999,99)")))
        << notas.front().toStdString();
    // The other entries' rates say nothing.
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        EXPECT_FALSE(o.Documento.Numero != "8201" && o.Texto().contains(QString::fromUtf8("alíquota além")))
            << o.Texto().toStdString();

    // The save: its report names the refusal of each register in the checker's words.
    dm->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
    // The saver reads from the open datasets, so they are filtered to this filing and opened
    // before it is built.
    dm->Tbl0000->SetFiltered(true);
    for (Dataset* ds : dm->RegisterDatasets())
        ds->Open();
    TArquivoSpeedFiscalICMS saida(*dm, *dm2, amb->dir.path());
    ASSERT_FALSE(saida.SalvarArquivo().isEmpty());
    // Each of C170 and C190 must get exactly one refusal. Its text shows the value in the file's
    // format, 1800 as "1800,00".
    for (const char* registro : {"C170", "C190"}) {
        QStringList recusas;
        for (const geracao::TOcorrenciaGeracao& o : saida.Relatorio().Ocorrencias())
            if (o.Registro == QLatin1String(registro) && o.Campo == "ALIQ_ICMS" && o.Motivo.Recusa)
                recusas << o.Texto();
        ASSERT_EQ(recusas.size(), 1) << registro;
        EXPECT_TRUE(recusas.front().contains(QStringLiteral("\"1800,00\" não cabe no campo (N 6,2): no máximo 999,99")))
            << recusas.front().toStdString();
    }
}

} // namespace
