// Invoice registers of the generation beyond the plain fixture: titles of a model 01 entry, ST by state and
// fuel tanks, cancelled and denied own invoices, IPI by unit (C178), receivables and the last entry (C176).
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class GeracaoNotasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
    }
    void TearDown() override { Descartar(); }

    // The cases of a table each start on databases of their own: a case drops its own at its end, and the next
    // makes new ones.
    void Descartar()
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }
    void NovoAmbienteSeDescartado()
    {
        if (!amb)
            amb = std::make_unique<Ambiente>();
    }

    int Gerar(bool gerarC170 = false)
    {
        if (!amb->janela)
            amb->Entrar();
        dm2.reset();
        dm.reset();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        const TDateTime inicio = EncodeDate(2024, 3, 1), fim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);
        dm->_AbreQuery(inicio, fim, true);
        return dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, false, gerarC170, false, 3);
    }
    QString Texto(const QString& sql, int id) const { return amb->Sped(sql.arg(id)).toString(); }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoNotasTest, ModelOneEntryWithSeveralPayablesGetsOneTitleAndItsInstalments)
{
    amb->ExecErp("UPDATE NF SET MODELODOCUMENTO = '01', CHAVENFE = NULL WHERE NF_CONTROLE = 99001");
    amb->ExecErp("INSERT INTO TIPODOCUMENTO (TIPODOCUMENTO_CONTROLE, NOME, TIPO) VALUES (9901, 'Duplicata', 7)");
    amb->ExecErp("INSERT INTO DUPLICATA (DUPLICATA_CONTROLE, OPERACAO, STATUS, NF_CONTROLE, TIPODOCUMENTO_CONTROLE, "
                 "VENCIMENTO, VALOREMITIDO) VALUES (99101, 1, 1, 99001, 9901, '2024-04-05', 100), "
                 "(99102, 1, 1, 99001, 9901, '2024-05-05', 110.005), (99103, 1, 1, 99001, 9901, '2024-06-05', 120)");
    int id = Gerar();
    // The number comes from the invoice when there is no key.
    EXPECT_EQ(Texto("SELECT CONCAT(COD_MOD, '/', NUM_DOC) FROM REGISTROC100 WHERE Registro0000Id = %1 AND "
                    "IND_EMIT = 1", id), "01/501");
    EXPECT_EQ(Texto("SELECT CONCAT(T.IND_EMIT, '/', T.IND_TIT, '/', T.DESC_TIT, '/', T.NUM_TIT, '/', T.QTD_PARC, '/', "
                    "T.VL_TIT) FROM REGISTROC140 T JOIN REGISTROC100 D ON D.RegistroC100Id = T.RegistroC100Id WHERE "
                    "D.Registro0000Id = %1", id),
              "1/99/7/99101/3/330.0100");  // the running sum is rounded before each payable: 210.005 -> 210.01
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT(P.NUM_PARC, ':', P.DT_VCTO, ':', P.VL_PARC) ORDER BY P.NUM_PARC) FROM "
                    "REGISTROC141 P JOIN REGISTROC140 T ON T.RegistroC140Id = P.RegistroC140Id JOIN REGISTROC100 D ON "
                    "D.RegistroC100Id = T.RegistroC100Id WHERE D.Registro0000Id = %1", id),
              "1:2024-04-05:100.0000,2:2024-05-05:110.0050,3:2024-06-05:120.0000");
    // Model 01 has no C105 nor C171.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC105").toInt(), 0);

    // A single payable gives no title.
    amb->ExecErp("UPDATE DUPLICATA SET STATUS = 0 WHERE DUPLICATA_CONTROLE IN (99102, 99103)");
    amb->ExecSped("DELETE FROM REGISTROC141");
    amb->ExecSped("DELETE FROM REGISTROC140");
    id = Gerar();
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC140").toInt(), 0);
}

TEST_F(GeracaoNotasTest, FuelEntryWithStGetsItsStateAndTank)
{
    amb->ExecErp("UPDATE NF SET ICMSSTVALOR = 5 WHERE NF_CONTROLE = 99001");
    amb->ExecErp("UPDATE PRODUTO SET CODIGOANP = '320102001', TIPO_PRODUTO = 3 WHERE PRODUTO_CONTROLE = 99001");
    const int id = Gerar();
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT(S.OPER, '/', S.UF)) FROM REGISTROC105 S JOIN REGISTROC100 D ON "
                    "D.RegistroC100Id = S.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_EMIT = 1", id),
              "0/PR");
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT(I.NUM_ITEM, ':', T.NUM_TANQUE, ':', T.QTDE)) FROM REGISTROC171 T "
                    "JOIN REGISTROC170 I ON I.RegistroC170Id = T.RegistroC170Id JOIN REGISTROC100 D ON "
                    "D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1", id),
              "1:099:10.000000");
    EXPECT_EQ(Texto("SELECT Registro0206COD_COMB FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = "
                    "'7891000315507'", id), "320102001");
}

// An import the company issued, under declarations that do not fit its items one to one: item 1 (200) under
// 2400000001, item 2 (100) under 2400000001 and 2400000002, item 3 (50) under 2400000002 and then 2400000001. One
// C120 per declaration of the document (the layout refuses a number twice under it), each item's PIS and COFINS
// counted once, with its first declaration: item 2's second declaration is new to the document, item 3's second one
// has its C120 already.
TEST_F(GeracaoNotasTest, AnImportGetsOneC120PerDeclarationAndEachItemsTaxesOnce)
{
    amb->ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                 "CFOP_CONTROLE, NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, "
                 "MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR) VALUES (99601, 3, 1, 3, 1, 99002, (SELECT "
                 "MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '3102'), 'Importacao', '55', '1', 9601, "
                 "'41240399888777000166550010000096011000000010', '2024-03-14 09:00:00', 350, 350, 350, 63)");
    amb->ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, "
                 "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, PISCST, "
                 "PISVALOR, COFINSCST, COFINSVALOR) VALUES "
                 "(99611, 99601, 99001, (SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '3102'), 1, "
                 "'7891000315507', 2, 200, '100', 200, 18, 36, '50', 4.2, '50', 19.3), "
                 "(99612, 99601, 99002, (SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '3102'), 1, 'ARR-01', 1, "
                 "100, '100', 100, 18, 18, '50', 2.1, '50', 9.65), "
                 "(99613, 99601, 99002, (SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '3102'), 1, 'ARR-01', 1, "
                 "50, '100', 50, 18, 9, '50', 1.05, '50', 4.83)");
    // The declarations of an item in the ERP's order: its first one is the first listed.
    amb->ExecErp("INSERT INTO NFITEMDI (NFITEM_CONTROLE, DI, DATA_DI, STATUS) VALUES "
                 "(99611, '2400000001', '2024-03-01', 1), (99612, '2400000001', '2024-03-01', 1), "
                 "(99612, '2400000002', '2024-03-02', 1), (99613, '2400000002', '2024-03-02', 1), "
                 "(99613, '2400000001', '2024-03-01', 1)");
    const int id = Gerar();
    // 4.20 + 2.10 and 19.30 + 9.65 under the first; item 3's 1.05 and 4.83 under the second only.
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT_WS(':', G.NUM_DOC_IMP, COALESCE(CAST(G.VL_PIS_IMP AS DOUBLE), '-'), "
                    "COALESCE(CAST(G.VL_COFINS_IMP AS DOUBLE), '-')) ORDER BY G.NUM_DOC_IMP) FROM REGISTROC120 G JOIN "
                    "REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND "
                    "D.NUM_DOC = '9601'",
                    id),
              "2400000001:6.3:28.95,2400000002:1.05:4.83");
}

TEST_F(GeracaoNotasTest, CancelledAndDeniedOwnInvoicesKeepTheirKeyOnly)
{
    const struct {
        const char* nome;
        const char* mudanca;
        const char* codSit;
    } casos[] = {
        {"cancelled", "STATUS = 4, CANCELAMENTODATA = '2024-03-11 10:00:00'", "02"},
        {"denied", "STATUS = 5", "04"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        amb->ExecSped("DELETE FROM REGISTROC190");
        amb->ExecSped("DELETE FROM REGISTROC170");
        amb->ExecSped("DELETE FROM REGISTROC100");
        amb->ExecSped("DELETE FROM REGISTRO0150");
        amb->ExecErp(QString("UPDATE NF SET %1 WHERE NF_CONTROLE = 99002").arg(c.mudanca));
        const int id = Gerar(true);
        EXPECT_EQ(Texto("SELECT CONCAT(COD_SIT, '/', COD_MOD, '/', SER, '/', NUM_DOC, '/', CHV_NFE, '/', IND_EMIT, '/', "
                        "COALESCE(DT_DOC, '-'), '/', COALESCE(VL_DOC, '-'), '/', COALESCE(COD_PART, '-')) FROM "
                        "REGISTROC100 WHERE Registro0000Id = %1 AND IND_EMIT = 0 AND NUM_DOC = '9001'", id),
                  QString(c.codSit) + "/55/1/9001/41240399888777000166550010000090011000000023/0/-/-/-");
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                    "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_EMIT = 0").arg(id)).toInt(),
                  0);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                    "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_EMIT = 0").arg(id)).toInt(),
                  0);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").arg(id)).toInt(), 1);
    }
}

TEST_F(GeracaoNotasTest, IpiByUnitAndReceivables)
{
    amb->ExecErp("UPDATE PRODUTO SET IPI_VALOR = 0.5 WHERE PRODUTO_CONTROLE = 99001");
    amb->ExecErp("UPDATE NFITEM SET IPICST = '50', IPICLASSEENQUADRAMENTO = '12345', IPIBASECALCULO = 200, "
                 "IPIALIQUOTA = 5, IPIVALOR = 1 WHERE NFITEM_CONTROLE = 99021");
    // The second product's IPI is ad valorem.
    amb->ExecErp("UPDATE NFITEM SET IPICST = '50', IPIBASECALCULO = 50, IPIALIQUOTA = 10, IPIVALOR = 5 WHERE "
                 "NFITEM_CONTROLE = 99022");
    amb->ExecErp("INSERT INTO DUPLICATA (OPERACAO, STATUS, NF_CONTROLE, VENCIMENTO, VALOREMITIDO) VALUES "
                 "(2, 1, 99002, '2024-04-10', 125), (2, 1, 99002, '2024-05-10', 125)");
    const int id = Gerar(true);
    const QString c170 = "SELECT CONCAT(COALESCE(I.ALIQ_IPI, '-'), '/', COALESCE(I.C178_CL_ENQ, '-'), '/', "
                         "COALESCE(I.C178_VL_UNID, '-'), '/', COALESCE(I.C178_QUANT_PAD, '-'), '/', I.VL_IPI, '/', "
                         "COALESCE(I.COD_ENQ, '-')) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                         "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001' AND I.NUM_ITEM = %2";
    // The rate of an IPI ad valorem only: the amount per unit goes to C178.
    EXPECT_EQ(amb->Sped(c170.arg(id).arg(1)).toString(), "-/12345/0.500000/2.000000/1.0000/-");
    EXPECT_EQ(amb->Sped(c170.arg(id).arg(2)).toString(), "10.000000/-/-/-/5.0000/-");
    EXPECT_EQ(Texto("SELECT IND_PGTO FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '9001'", id), "1");
    // The IPI goes into the operation value of its C190.
    EXPECT_DOUBLE_EQ(amb->SpedNum(QString("SELECT G.VL_OPR FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                                          "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND "
                                          "D.NUM_DOC = '9001' AND G.CST_ICMS = '000'").arg(id)),
                     201);
}

TEST_F(GeracaoNotasTest, StItemOfAnExitNamesItsLastEntry)
{
    amb->ExecErp("UPDATE NFITEM SET ICMSSTVALOR = 0, VALORUNITARIO = 10 WHERE NFITEM_CONTROLE IN (99021, 99011)");
    // The product's ledger: the entry of 5 March; the company's own sale of 10 March (an exit, whose item has
    // the code in other letters); a later entry, of 20 March, after the document.
    amb->ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                 "PESSOA_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO) VALUES "
                 "(99009, 0, 0, 1, 1, 1, 99001, '55', '2', 777, '2024-03-20 10:00:00')");
    amb->ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, STATUS, PRODUTOCODIGO, "
                 "QUANTIDADE, VALORUNITARIO, ICMSBASECALCULO) VALUES (99091, 99009, 99001, 1, '7891000315507', 3, 9, 27)");
    amb->ExecErp("UPDATE NFITEM SET PRODUTOCODIGO = LOWER(PRODUTOCODIGO) WHERE NFITEM_CONTROLE = 99021");
    amb->ExecErp("INSERT INTO KARDEX (PRODUTO_CONTROLE, NFITEM_CONTROLE, NF_CONTROLE, TIPOOPERACAO, DATAMOVIMENTO, "
                 "ENTRADA, SAIDA) VALUES (99001, 99011, 99001, 0, '2024-03-05 10:00:00', 10, 0), "
                 "(99001, 99021, 99002, 1, '2024-03-10 09:00:00', 0, 2), "
                 "(99001, 99091, 99009, 0, '2024-03-20 10:00:00', 3, 0)");
    const QString c176 = "SELECT CONCAT(U.COD_MOD_ULT_E, '/', U.NUM_DOC_ULT_E, '/', U.SER_ULT_E, '/', U.DT_ULT_E, '/', "
                         "U.COD_PART_ULT_E, '/', U.QUANT_ULT_E, '/', U.VL_UNIT_ULT_E, '/', U.VL_UNIT_BC_ST) FROM "
                         "REGISTROC176 U JOIN REGISTROC170 I ON I.RegistroC170Id = U.RegistroC170Id JOIN REGISTROC100 D "
                         "ON D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001'";
    int id = Gerar(true);
    // The entry of 5 March, dated before the document: base 100 over 10 units; the supplier is the entry's
    // participant.
    EXPECT_EQ(Texto(c176, id), "55/501/1/2024-03-05/000.001/10.000000/10.000000/10.000000");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC176").toInt(), 1);  // only the item with an ST value

    // A last entry without quantity has no unit base (no division by zero).
    amb->ExecErp("UPDATE NFITEM SET QUANTIDADE = 0 WHERE NFITEM_CONTROLE = 99011");
    amb->ExecSped("DELETE FROM REGISTROC176");
    id = Gerar(true);
    EXPECT_EQ(Texto(c176, id), "55/501/1/2024-03-05/000.001/0.000000/10.000000/0.000000");
}

// The last entry of the ST item of invoice 9001 (entry 501 of 5 March) on each model: the register takes only a
// model 01 invoice or an NF-e; one of a producer's invoice (04) gives no C176 and is named with the document,
// item and the entry's figures, for the editor.
TEST_F(GeracaoNotasTest, ALastEntryOnAModelTheRegisterDoesNotTakeGivesNoC176AndIsNamed)
{
    const struct {
        const char* modelo;
        bool c176;
    } casos[] = {{"55", true}, {"01", true}, {"04", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        NovoAmbienteSeDescartado();
        amb->ExecErp("UPDATE NFITEM SET ICMSSTVALOR = 0, VALORUNITARIO = 10 WHERE NFITEM_CONTROLE IN (99021, 99011)");
        amb->ExecErp(QString("UPDATE NF SET MODELODOCUMENTO = '%1' WHERE NF_CONTROLE = 99001").arg(c.modelo));
        amb->ExecErp("INSERT INTO KARDEX (PRODUTO_CONTROLE, NFITEM_CONTROLE, NF_CONTROLE, TIPOOPERACAO, DATAMOVIMENTO, "
                     "ENTRADA, SAIDA) VALUES (99001, 99011, 99001, 0, '2024-03-05 10:00:00', 10, 0)");
        const int id = Gerar(true);
        EXPECT_EQ(Texto("SELECT GROUP_CONCAT(U.COD_MOD_ULT_E) FROM REGISTROC176 U JOIN REGISTROC170 I ON "
                        "I.RegistroC170Id = U.RegistroC170Id JOIN REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id "
                        "WHERE D.Registro0000Id = %1", id),
                  c.c176 ? QString(c.modelo) : QString());
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == "C176")
                notas << o.Texto();
        if (c.c176) {
            EXPECT_TRUE(notas.isEmpty()) << notas.join('\n').toStdString();
        } else {
            ASSERT_EQ(notas.size(), 1) << notas.join('\n').toStdString();
            EXPECT_TRUE(notas[0].startsWith(QString::fromUtf8(
                "Documento modelo 55, série 1, número 9001, de 10/03/2024 - registro C176, item 1, campo "
                "COD_MOD_ULT_E, valor \"04\": última entrada do item: modelo 04, número 501, de 05/03/2024, quantidade "
                "10, valor unitário 10")))
                << notas[0].toStdString();
            // The entry says what to do, once for every such line.
            const auto e = dm->Relatorio().Entradas();
            EXPECT_TRUE(std::any_of(e.begin(), e.end(), [](const geracao::TEntradaRelatorio& x) {
                return x.Ocorrencias.front()->Registro == "C176" && x.Motivo.contains(QString::fromUtf8(
                           "informe o C176 da aquisição que a legislação indica (modelo 01 ou 55) no editor da "
                           "escrituração: aba \"Bloco C\", \"Registro C100\", \"Registro C170\", \"Registro C176\", "
                           "botão \"Adicionar\""));
            }));
        }
        Descartar();
    }
}

// The validator's rule on an exit's items: CST 030, 040, 041, 050 and 060 take base, rate and ICMS 0 (item 2 of
// invoice 9001, CST 060, of 50.00). What the ERP gave there is named once per CST and rate, the document and item
// beneath; an entry's items keep what the supplier's document says.
TEST_F(GeracaoNotasTest, AnExitItemOfACstWithoutOwnIcmsTakesNoneAndTheErpsValuesAreNamed)
{
    struct Caso {
        const char* nome;
        const char* mudanca;
        const char* nota;  // the C170 note of item 2, after "registro C170, item 2, "; null: none
        const char* entrada;  // the entry's C170 item 1: CST (without its origin)|VL_BC_ICMS|ALIQ_ICMS|VL_ICMS
    };
    const Caso casos[] = {
        {"alíquota, base e ICMS no ERP",
         "UPDATE NFITEM SET ICMSBASECALCULO = 50, ICMSALIQUOTA = 18, ICMSVALOR = 9 WHERE NFITEM_CONTROLE = 99022",
         "campo ALIQ_ICMS, valor \"18\": base 50, alíquota 18 e ICMS 9 do ERP: gravados 0", "00|100|18|18"},
        // Without the origin digit the CST is the same situation.
        {"CST sem o dígito de origem",
         "UPDATE NFITEM SET ICMSCST = '60', ICMSALIQUOTA = 12 WHERE NFITEM_CONTROLE = 99022",
         "campo ALIQ_ICMS, valor \"12\": base 0, alíquota 12 e ICMS 0 do ERP: gravados 0", "00|100|18|18"},
        {"só a base no ERP", "UPDATE NFITEM SET ICMSCST = '040', ICMSBASECALCULO = 50 WHERE NFITEM_CONTROLE = 99022",
         "campo VL_BC_ICMS, valor \"50\": base 50, alíquota 0 e ICMS 0 do ERP: gravados 0", "00|100|18|18"},
        {"nada no ERP", "UPDATE NFITEM SET ICMSCST = '041' WHERE NFITEM_CONTROLE = 99022", nullptr, "00|100|18|18"},
        // The supplier's item of CST 060 with its rate: the entry keeps it.
        {"entrada de CST 060 com alíquota", "UPDATE NFITEM SET ICMSCST = '060' WHERE NFITEM_CONTROLE = 99011",
         nullptr, "60|100|18|18"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoAmbienteSeDescartado();
        amb->ExecErp(c.mudanca);
        const int id = Gerar(true);
        const QString item = "SELECT CONCAT_WS('|', CAST(COALESCE(I.VL_BC_ICMS, 0) AS DOUBLE), CAST(COALESCE(I.ALIQ_ICMS, "
                             "0) AS DOUBLE), CAST(COALESCE(I.VL_ICMS, 0) AS DOUBLE)) FROM REGISTROC170 I JOIN REGISTROC100 "
                             "D ON D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001' "
                             "AND I.NUM_ITEM = 2";
        EXPECT_EQ(Texto(item, id), "0|0|0");
        EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CAST(G.ALIQ_ICMS AS DOUBLE)) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                        "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001' AND "
                        "G.CST_ICMS <> '000'", id),
                  "0");
        EXPECT_EQ(Texto("SELECT CONCAT_WS('|', I.CST_ICMS, CAST(I.VL_BC_ICMS AS DOUBLE), CAST(I.ALIQ_ICMS AS DOUBLE), "
                        "CAST(I.VL_ICMS AS DOUBLE)) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                        "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '501' AND I.NUM_ITEM = 1", id),
                  c.entrada);
        QStringList notas;
        const geracao::TOcorrenciaGeracao* nota = nullptr;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == "C170" && (o.Campo == "ALIQ_ICMS" || o.Campo == "VL_BC_ICMS" || o.Campo == "VL_ICMS")) {
                notas << o.Texto();
                nota = &o;
            }
        if (!c.nota) {
            EXPECT_TRUE(notas.isEmpty()) << notas.join('\n').toStdString();
            Descartar();
            continue;
        }
        ASSERT_EQ(notas.size(), 1) << notas.join('\n').toStdString();
        EXPECT_EQ(notas[0], QString::fromUtf8("Documento modelo 55, série 1, número 9001, de 10/03/2024 - registro "
                                              "C170, item 2, ") + QString::fromUtf8(c.nota));
        EXPECT_TRUE(nota->Motivo.Texto.startsWith("registro C170 com CST ")) << nota->Motivo.Texto.toStdString();
        EXPECT_FALSE(nota->Motivo.Recusa);
        Descartar();
    }
}

TEST_F(GeracaoNotasTest, SaleAlreadyDebitedByItsCouponCarriesNoIcms)
{
    // The taxed item of invoice 9001 on CFOP 5929, which books no ICMS: the sale's debit came with its coupon.
    amb->ExecErp("UPDATE NFITEM SET CFOP_CONTROLE = (SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '5929') "
                 "WHERE NFITEM_CONTROLE = 99021");
    const int id = Gerar(true);
    const QString doc = "SELECT CONCAT_WS('|', CAST(VL_BC_ICMS AS DOUBLE), CAST(VL_ICMS AS DOUBLE)) FROM REGISTROC100 "
                        "WHERE Registro0000Id = %1 AND NUM_DOC = '9001'";
    EXPECT_EQ(Texto(doc, id), "0|0");
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT_WS('|', G.CST_ICMS, G.CFOP, CAST(G.ALIQ_ICMS AS DOUBLE), "
                    "CAST(G.VL_OPR AS DOUBLE), CAST(G.VL_BC_ICMS AS DOUBLE), CAST(G.VL_ICMS AS DOUBLE)) ORDER BY "
                    "G.CFOP) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id WHERE "
                    "D.Registro0000Id = %1 AND D.NUM_DOC = '9001'", id),
              "060|5102|0|50|0|0,000|5929|0|200|0|0");
    EXPECT_EQ(Texto("SELECT CONCAT_WS('|', I.CFOP, COALESCE(I.ALIQ_ICMS, '-'), COALESCE(I.VL_ICMS, '-')) FROM "
                    "REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id WHERE "
                    "D.Registro0000Id = %1 AND D.NUM_DOC = '9001' AND I.NUM_ITEM = 1", id),
              "5929|-|-");
    // Nothing of it is debited.
    EXPECT_EQ(Texto("SELECT CAST(VL_TOT_DEBITOS AS DOUBLE) FROM REGISTROE100 WHERE Registro0000Id = %1", id), "0");
}

// An entry the company issued (invoice 9001 made an entry) whose items are each a fraction of a cent more than
// its totals give (every ICMS column of the ERP 0.1235 more, as amounts of more decimals than the layout's are),
// with an item on a CFOP that books no ICMS (1202 here). The document's ICMS totals are those of the items that
// book it, as its C190 rows print them (each the sum of its items as the file writes them): never the ERP's totals
// less the item, which went below zero.
TEST_F(GeracaoNotasTest, DocumentWithAnItemThatBooksNoIcmsTakesItsItemsTotals)
{
    struct Caso {
        const char* nome;
        int cfopSegundoItem;
        const char* c100;  // VL_BC_ICMS|VL_ICMS
        const char* c190;  // CFOP|VL_BC_ICMS|VL_ICMS per row
    };
    const Caso casos[] = {
        {"nenhum item lança ICMS", 99101, "0|0", "1202|0|0"},
        {"um dos dois itens lança ICMS", 99102, "0.12|0.12", "1202|0|0,1949|0.12|0.12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoAmbienteSeDescartado();
        amb->ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL, "
                     "STATUS) VALUES (99101, '1202', 'Devolucao de venda', 0, 1, 1), (99102, '1949', 'Outra entrada', "
                     "1, 0, 1)");
        amb->ExecErp("UPDATE NF SET TIPOOPERACAO = 1, CFOP_CONTROLE = 99101, ICMSBASECALCULO = ICMSBASECALCULO + "
                     "0.1235, ICMSVALOR = ICMSVALOR + 0.1235 WHERE NF_CONTROLE = 99002");
        amb->ExecErp(QString("UPDATE NFITEM SET ICMSCST = '000', ICMSALIQUOTA = 18, CFOP_CONTROLE = IF(NFITEM_CONTROLE = "
                             "99021, 99101, %1), ICMSBASECALCULO = ICMSBASECALCULO + 0.1235, ICMSVALOR = ICMSVALOR + "
                             "0.1235 WHERE NF_CONTROLE = 99002").arg(c.cfopSegundoItem));
        const int id = Gerar(true);
        EXPECT_EQ(Texto("SELECT CONCAT_WS('|', CAST(VL_BC_ICMS AS DOUBLE), CAST(VL_ICMS AS DOUBLE)) FROM REGISTROC100 "
                        "WHERE Registro0000Id = %1 AND NUM_DOC = '9001'", id),
                  c.c100);
        EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT_WS('|', G.CFOP, CAST(G.VL_BC_ICMS AS DOUBLE), CAST(G.VL_ICMS AS "
                        "DOUBLE)) ORDER BY G.CFOP) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                        "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001'", id),
                  c.c190);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND "
                                    "LEAST(VL_BC_ICMS, VL_ICMS) < 0").arg(id)).toInt(), 0);
        // The document's totals are its analytic rows': nothing to list of its ICMS.
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            EXPECT_FALSE(o.Registro == "C100" && (o.Campo == "VL_BC_ICMS" || o.Campo == "VL_ICMS"))
                << o.Texto().toStdString();
        // The ERP's other totals are still the document's: the goods' value the ERP gives stands.
        EXPECT_EQ(Texto("SELECT CAST(VL_MERC AS DOUBLE) FROM REGISTROC100 WHERE Registro0000Id = %1 AND "
                        "NUM_DOC = '9001'", id),
                  "250");
        Descartar();
    }
}

TEST_F(GeracaoNotasTest, ItemAccountsAreListedNotStoredInAFilingWithoutChartOfAccounts)
{
    amb->ExecErp("UPDATE PRODUTO SET CONTA_ANALITICA_SPED = '1.1.3.01.0001' WHERE PRODUTO_CONTROLE = 99001");
    const int id = Gerar(true);
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "I.RegistroC100Id WHERE D.Registro0000Id = %1").arg(id)).toInt(), 4);
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND COALESCE(I.COD_CTA, '') <> ''")
                            .arg(id)).toInt(), 0);
    // The entry's and the sale's item name the same account: listed once.
    int listadas = 0;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Registro == "C170" && o.Campo == "COD_CTA") {
            ++listadas;
            EXPECT_EQ(o.Valor, "1.1.3.01.0001");
        }
    EXPECT_EQ(listadas, 1);
}

TEST_F(GeracaoNotasTest, DocumentsThatGiveNoRegisters)
{
    // An entry of a model block C does not take, a voided range written backwards, and a cancelled status
    // without any cancellation mark (taken as accepted).
    amb->ExecErp("UPDATE NF SET MODELODOCUMENTO = '57' WHERE NF_CONTROLE = 99001");
    amb->ExecErp("UPDATE NFINUTILIZACAO SET ENVIONUMERONFINICIAL = 12, ENVIONUMERONFFINAL = 5 WHERE "
                 "NFINUTILIZACAO_CONTROLE = 99001");
    amb->ExecErp("UPDATE NF SET STATUS = 4 WHERE NF_CONTROLE = 99002");
    const int id = Gerar();
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT(IND_EMIT, '/', NUM_DOC, '/', COD_SIT)) FROM REGISTROC100 WHERE "
                    "Registro0000Id = %1", id),
              "0/9001/00");
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").arg(id)).toInt(), 1);
    // Block C still closed with what it holds (at least the C100 and its two C190).
    EXPECT_GE(amb->Sped(QString("SELECT RegistroC990QTD_LIN_C FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id))
                  .toInt(),
              3);
    EXPECT_EQ(Texto("SELECT RegistroC001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1", id), "0");
}

} // namespace

namespace {

// The demo company's January: every C176 names an entry invoice of its product dated on or before its own
// document, never one of the company's sales.
TEST_F(GeracaoNotasTest, DemoLastEntriesAreEntryInvoicesDatedUpToTheirDocument)
{
    amb->Entrar();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    const TDateTime inicio = EncodeDate(2024, 1, 1), fim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
    dm->_AbreQuery(inicio, fim, true);
    const int id = dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, false, true, false, 3);

    QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
    ASSERT_TRUE(q.exec(QString("SELECT U.NUM_DOC_ULT_E, U.SER_ULT_E, U.COD_MOD_ULT_E, U.DT_ULT_E, D.DT_DOC, I.COD_ITEM "
                               "FROM REGISTROC176 U JOIN REGISTROC170 I ON I.RegistroC170Id = U.RegistroC170Id JOIN "
                               "REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1")
                           .arg(id)));
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        const QString onde = q.value(0).toString() + "/" + q.value(1).toString() + " de " + q.value(5).toString();
        EXPECT_LE(q.value(3).toDate(), q.value(4).toDate()) << onde.toStdString();
        // An entry of that number, series, model and product in the ERP: a third party's or the company's own.
        EXPECT_GT(amb->Erp(QString("SELECT COUNT(*) FROM NF N JOIN NFITEM I ON I.NF_CONTROLE = N.NF_CONTROLE WHERE "
                                   "N.NUMERONF = %1 AND N.SERIENF = '%2' AND N.MODELODOCUMENTO = '%3' AND "
                                   "I.PRODUTOCODIGO = '%4' AND (N.TIPO_NOTA = 0 OR N.TIPOOPERACAO = 1) AND "
                                   "DATE(COALESCE(N.ENTREGA, N.EMISSAO)) <= '%5'")
                               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(5).toString(), q.value(4).toDate().toString(Qt::ISODate)))
                      .toInt(),
                  0)
            << onde.toStdString();
    }
    EXPECT_GT(linhas, 0);
}

} // namespace
