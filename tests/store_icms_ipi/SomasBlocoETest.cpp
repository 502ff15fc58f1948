// A month whose block E sums go past what the amount type holds (about 9.2 x 10^14): the generation and
// "Recalcular SPED" stop and store nothing, and the message names the register and field of the sum and the period
// of the documents it adds, in Portuguese.
#include "GeracaoTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/widgets/MessageBox.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>
#include <functional>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 3, 1);
const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);
// The largest amount a column of the filing holds; ten of them are more than the type sums.
const char* const kMaximo = "99999999999999.99";

QString Mensagem(const char* registro, const char* campo)
{
    return QString::fromUtf8("Erro ao gerar o registro %1:\r\nO valor do campo %2, somado dos documentos de 01/03/2024 a "
                             "31/03/2024, passa do maior que o sistema calcula (922337203685477,5807): confira os "
                             "valores desses documentos no ERP.")
        .arg(QString::fromLatin1(registro), QString::fromLatin1(campo));
}

class SomasBlocoETest : public ::testing::Test {
public:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        // The fixture's CFOPs and the ST one book ICMS.
        amb->ExecErp("UPDATE CFOP SET GERARCREDITODEBITOICMS = 1 WHERE CFOP_CONTROLE IN (9901, 9902)");
        amb->ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, STATUS) VALUES "
                     "(9914, '5403', 'ST', 1, 1)");
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << "unexpected message: " << r.Text.toStdString();
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    int Gerar()
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        id = dm->GerarEFDFiscal(kInicio, kFim, 0, 1, 0, false, true, false, 3);
        return id;
    }

    // "Recalcular SPED" on fresh modules, as the main window's command runs it.
    void Recalcular()
    {
        dm2.reset();
        dm.reset();
        amb->janela->qryRegistro0000->Close();
        amb->janela->qryRegistro0000->Open();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(Date(), Date(), false);
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->RecalcularBlocoE(id);
    }

    int Inserir(const QString& tabela, const QString& colunas, const QString& valores)
    {
        amb->ExecSped(QString("INSERT INTO %1 (EMPRESA_CONTROLE, %2) VALUES (1, %3)").arg(tabela, colunas, valores));
        return amb->Sped("SELECT LAST_INSERT_ID()").toInt();
    }

    // Block E of the filing as text: its rows' keys and periods, its line count and E110's totals.
    QString Foto() const
    {
        QString s = amb->Sped(QString("SELECT RegistroE990QTD_LIN_E FROM REGISTRO0000 WHERE Registro0000Id = %1")
                                  .arg(id))
                        .toString();
        for (const char* tabela : {"REGISTROE100", "REGISTROE200", "REGISTROE500"})
            s += "|" + amb->Sped(QString("SELECT GROUP_CONCAT(CONCAT_WS(',', DT_INI, DT_FIN, "
                                         "CAST(RegistroE%1Id AS CHAR))) FROM %2 WHERE Registro0000Id = %3")
                                     .arg(QString::fromLatin1(tabela).mid(9), QString::fromLatin1(tabela))
                                     .arg(id))
                           .toString();
        return s + "|" + Totais();
    }
    QString Totais() const
    {
        return amb->Sped(QString("SELECT CONCAT_WS(',', VL_TOT_DEBITOS, VL_TOT_CREDITOS) FROM REGISTROE100 WHERE "
                                 "Registro0000Id = %1")
                             .arg(id))
            .toString();
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    int id = 0;
};

// Ten entry invoices of a thousand items, each item's ICMS at the ERP column's largest: every C190 is held at its
// column's largest, and their credits pass the type.
TEST_F(SomasBlocoETest, GenerationStopsStoresNothingAndNamesRegisterFieldAndPeriod)
{
    for (int d = 0; d < 10; ++d) {
        amb->ExecErp(QString("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                             "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, "
                             "VALORNF) VALUES (%1, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', %2, '2024-03-07 10:00:00', "
                             "'2024-03-07 12:00:00', 1)")
                         .arg(98000 + d)
                         .arg(800 + d));
        amb->ExecErp(QString("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                             "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, "
                             "ICMSALIQUOTA, ICMSVALOR) SELECT %1 + seq, %2, 99001, 9902, 9901, 1, '7891000315507', 1, "
                             "99999999999.9999, '000', 99999999999.9999, 18, 99999999999.9999 FROM seq_1_to_1000")
                         .arg(1000000 + d * 10000)
                         .arg(98000 + d));
    }
    try {
        Gerar();
        ADD_FAILURE() << "generated filing " << id;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Mensagem("E110", "VL_TOT_CREDITOS"));
    }
    for (const char* tabela : {"REGISTRO0000", "REGISTROC100", "REGISTROC190", "REGISTROE100"})
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0) << tabela;
    EXPECT_FALSE(dm->dbSped()->InTransaction());
}

// The stored documents of a filing whose sums pass the type, one sum at a time: the recalculation names each and
// leaves the former block E.
TEST_F(SomasBlocoETest, RecalculationStopsLeavesTheFormerBlockAndNamesRegisterFieldAndPeriod)
{
    ASSERT_GT(Gerar(), 0);
    struct Caso {
        const char* registro;
        const char* campo;
        std::function<void(SomasBlocoETest&, int documento)> linha;  // one row of ten, of one document each
    };
    auto analitica = [](const char* cfop, const char* icms, const char* st) {
        return [=](SomasBlocoETest& t, int c100) {
            t.Inserir("REGISTROC190", "RegistroC100Id, CST_ICMS, CFOP, VL_ICMS, VL_ICMS_ST",
                      QString("%1, '010', '%2', %3, %4").arg(c100).arg(cfop, icms, st));
        };
    };
    const Caso casos[] = {
        {"E110", "VL_TOT_DEBITOS", analitica("5102", kMaximo, "0")},
        {"E110", "VL_TOT_CREDITOS", analitica("1102", kMaximo, "0")},
        {"E210", "VL_RETENCAO_ST", analitica("5403", "0", kMaximo)},
        // An industry's exit items, for the IPI.
        {"E510", "VL_CONT_IPI",
         [](SomasBlocoETest& t, int c100) {
             t.Inserir("REGISTROC170", "RegistroC100Id, CFOP, CST_IPI, VL_ITEM, VL_IPI",
                       QString("%1, '5102', '50', %2, 0").arg(c100).arg(kMaximo));
         }},
    };
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET IND_ATIV = 0 WHERE Registro0000Id = %1").arg(id));
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular();
    const QString antes = Foto();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.registro) + " " + c.campo);
        QList<int> documentos;
        for (int n = 0; n < 10; ++n) {
            // Exits and entries alike without a participant: the company's own state.
            const bool saida = QString::fromLatin1(c.registro) != "E110" || QString::fromLatin1(c.campo).contains("DEB");
            const int c100 = Inserir("REGISTROC100", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, "
                                     "NUM_DOC, DT_DOC",
                                     QString("%1, %2, 0, '55', '00', '9', '%3', '2024-03-20'")
                                         .arg(id)
                                         .arg(saida ? 1 : 0)
                                         .arg(700 + n));
            c.linha(*this, c100);
            documentos << c100;
        }
        try {
            Recalcular();
            ADD_FAILURE() << "recalculated";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), Mensagem(c.registro, c.campo));
        }
        EXPECT_FALSE(dm->dbSped()->InTransaction());
        EXPECT_EQ(Foto(), antes);
        for (int c100 : documentos)
            for (const char* tabela : {"REGISTROC190", "REGISTROC170", "REGISTROC100"})
                amb->ExecSped(QString("DELETE FROM %1 WHERE RegistroC100Id = %2").arg(tabela).arg(c100));
    }
    // Without them the filing's block E is built again, the same.
    const QString totais = Totais();
    Recalcular();
    EXPECT_EQ(Totais(), totais);
    EXPECT_NE(Foto(), antes);
}

}  // namespace
