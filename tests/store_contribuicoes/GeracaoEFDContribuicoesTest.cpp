// Generation of an EFD Contribuições filing from a small ERP fixture of April 2024 (on top of the tiny demo
// company and the reference rows of the EFD ICMS/IPI generation fixture, which lie in March): the filing row,
// block 0, the gross revenue 0111 and the block M rows of the invoice items, with sums worked out by hand.
#include "NotasDoRelatorio.h"
#include "RecalculoComoOComando.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uSPEDConsts.h"
#include "platform/data/Connection.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RelatorioGeracao.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using geracaotest::Ambiente;

// Entry NF 98001 (issued on the last day in the afternoon) with a CST 50 item at the basic rates and a CST 56
// item at the cumulative rates; entry NF 98002 not processed; own NF 98003 authorised and delivered in April after
// a March issue; own NF 98004 authorised but not processed yet.
const char* const kAbril[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98001, 0, 0, 1, 1, 99001, 9901, '55', '1', 7001, '2024-04-30 15:00:00', NULL), "
    "(98002, 0, 0, 1, 0, 99001, 9901, '55', '1', 7002, '2024-04-10 10:00:00', NULL), "
    "(98003, 3, 0, 3, 1, 99002, 9902, '55', '1', 9101, '2024-03-28 10:00:00', '2024-04-02 09:00:00'), "
    "(98004, 3, 0, 3, 0, 99002, 9902, '55', '1', 9102, '2024-04-15 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(98011, 98001, 99001, 9902, 9901, 1, '7891000315507', 10, 100, '50', '50', '50', '50', 100, 1.65, 1.65, 100, "
    "7.6, 7.6), "
    "(98012, 98001, 99002, 9902, 9901, 1, 'ARR-01', 4, 40, '56', '56', '56', '56', 40, 0.65, 0.26, 40, 3, 1.2), "
    "(98021, 98002, 99001, 9902, 9901, 1, '7891000315507', 1, 999, '50', '50', '50', '50', 999, 1.65, 16.48, 999, "
    "7.6, 75.92)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(98031, 98003, 99001, 9902, 1, '7891000315507', 2, 200, '01', 200, 1.65, 3.3, '01', 200, 7.6, 15.2), "
    "(98041, 98004, 99001, 9902, 1, '7891000315507', 5, 500, '01', 500, 1.65, 8.25, '01', 500, 7.6, 38)",
};

class GeracaoEFDContribuicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kAbril)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
        dm = std::make_unique<TDMSPEDPISCOFINS>();
    }
    void TearDown() override { dm.reset(); }

    int Gerar(int apropriacao, int mes = 4, bool cupons = false, int ano = 2024)
    {
        const TDateTime ini = EncodeDate(ano, mes, 1), fim = EndOfTheMonth(ini);
        dm->_AbreQuery(ini, DateOf(fim), true);
        return dm->GerarEFDContribuicoes(ini, DateOf(fim), 0, 0, QString(), 2, apropriacao, "1", "9", 1, 0, cupons,
                                         true);
    }
    double Num(const QString& sql) const { return amb.SpedNum(sql); }
    QString Txt(const QString& sql) const { return amb.Sped(sql).toString(); }

    Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

TEST_F(GeracaoEFDContribuicoes, FilingRowBlockZeroAndOpenersFromTheCompany)
{
    const int id = Gerar(2);
    ASSERT_GT(id, 0);
    const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
    EXPECT_EQ(Txt("SELECT COD_VER" + w), "006");
    EXPECT_EQ(Txt("SELECT DATE(DT_INI)" + w), "2024-04-01");
    EXPECT_EQ(Txt("SELECT DATE(DT_FIN)" + w), "2024-04-30");
    EXPECT_EQ(Num("SELECT SPEDTipo" + w), 0);
    EXPECT_EQ(Num("SELECT EMPRESA_CONTROLE" + w), 1);
    const QString cnpj = amb.Erp("SELECT RESGISTROFEDERAL FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toString();
    EXPECT_EQ(Txt("SELECT Empresa_CNPJ" + w), QString(cnpj).remove(QRegularExpression("[^0-9]")));
    EXPECT_EQ(Txt("SELECT Registro0100NOME" + w),
              amb.Erp("SELECT CONTADOR_NOME FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toString());
    EXPECT_EQ(Num("SELECT Registro0110COD_INC_TRIB" + w), 1);
    EXPECT_EQ(Num("SELECT Registro0110IND_APRO_CRE" + w), 2);
    EXPECT_EQ(Txt("SELECT Registro0110COD_TIPO_CON" + w), "1");
    EXPECT_EQ(Txt("SELECT Registro0110IND_REG_CUM" + w), "9");
    // 0000 and 0111 (proportional apportionment), 0100, 0110, 0140, 0001, the supplier and the customer (0150),
    // the unit kg (0190), the two items (0200) and the natures 1102 and 5102 (0400).
    EXPECT_EQ(Num("SELECT Registro0990QTD_LIN" + w), 13);
    EXPECT_EQ(Num("SELECT Regstro0001IND_MOV" + w), 0);
    // Blocks D, F and 1 have no registers: openers 1, closers 0.
    for (const char* b : {"D", "F", "1"}) {
        SCOPED_TRACE(b);
        const QString bloco = QString::fromLatin1(b);
        EXPECT_EQ(Num("SELECT Registro" + bloco + "001IND_MOV" + w), 1);
        EXPECT_EQ(Num("SELECT Registro" + bloco + "990QTD_LIN_" + bloco + w), 0);
    }
    EXPECT_EQ(Num("SELECT RegistroM001IND_MOV" + w), 0);

    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTRO0140 WHERE Registro0000Id = %1").arg(id)), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT COD_EST FROM REGISTRO0140 WHERE Registro0000Id = %1").arg(id)), "000.001");
    EXPECT_EQ(Txt(QStringLiteral("SELECT CNPJ FROM REGISTRO0140 WHERE Registro0000Id = %1").arg(id)),
              Txt("SELECT Empresa_CNPJ" + w));
}

TEST_F(GeracaoEFDContribuicoes, GrossRevenueAndBlockMFromThePeriodsProcessedInvoices)
{
    const int id = Gerar(2);
    const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
    // The month's revenue as block M declares it: the delivered sale of CST 01 at the basic rates (200), taxed in
    // the domestic market; the entries are no revenue, and the unprocessed invoices are left out.
    EXPECT_DOUBLE_EQ(Num("SELECT R0111REC_BRU_NCUM_TRIB_MI" + w), 200);
    EXPECT_DOUBLE_EQ(Num("SELECT `R0111REC_BRU_ NCUM_NT_MI`" + w), 0);
    EXPECT_DOUBLE_EQ(Num("SELECT `R0111REC_BRU_ NCUM_EXP`" + w), 0);
    EXPECT_DOUBLE_EQ(Num("SELECT R0111REC_BRU_CUM" + w), 0);
    EXPECT_DOUBLE_EQ(Num("SELECT R0111REC_BRU_TOTAL" + w), 200);

    // Only the delivered invoice 98003 (issued in March) contributes; 98004 is not processed yet.
    const QString m210 = QStringLiteral(" FROM REGISTROM210 R JOIN REGISTROM200 M ON R.RegistroM200Id = "
                                        "M.RegistroM200Id WHERE M.Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*)" + m210), 1);
    EXPECT_EQ(Txt("SELECT R.COD_CONT" + m210), "01");
    EXPECT_DOUBLE_EQ(Num("SELECT R.VL_REC_BRT" + m210), 200);
    EXPECT_DOUBLE_EQ(Num("SELECT R.VL_CONT_APUR" + m210), 3.3);
    EXPECT_NEAR(Num(QStringLiteral("SELECT VL_TOT_CONT_NC_PER FROM REGISTROM200 WHERE Registro0000Id = %1").arg(id)),
                3.3, 1e-9);

    // The entry bought on the last day at 15:00 gives its credit base.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT SUM(D.VL_BC_PIS_TOT) FROM REGISTROM105 D JOIN REGISTROM100 C ON "
                                        "D.RegistroM100Id = C.RegistroM100Id WHERE C.Registro0000Id = %1 AND "
                                        "D.CST_PIS = '50'").arg(id)),
                     100);
    EXPECT_EQ(Num("SELECT RegistroM990QTD_LIN_M" + w),
              Num(QStringLiteral("SELECT (SELECT COUNT(*) FROM REGISTROM100 WHERE Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM105 D JOIN REGISTROM100 C USING (RegistroM100Id) "
                                 "WHERE C.Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM500 WHERE Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM505 D JOIN REGISTROM500 C USING (RegistroM500Id) "
                                 "WHERE C.Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM200 WHERE Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM210 D JOIN REGISTROM200 C USING (RegistroM200Id) "
                                 "WHERE C.Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM600 WHERE Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM610 D JOIN REGISTROM600 C USING (RegistroM600Id) "
                                 "WHERE C.Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM400 WHERE Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM410 D JOIN REGISTROM400 C USING (RegistroM400Id) "
                                 "WHERE C.Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM800 WHERE Registro0000Id = %1) + "
                                 "(SELECT COUNT(*) FROM REGISTROM810 D JOIN REGISTROM800 C USING (RegistroM800Id) "
                                 "WHERE C.Registro0000Id = %1)").arg(id)));
}

TEST_F(GeracaoEFDContribuicoes, DirectApportionmentLeavesGrossRevenueEmpty)
{
    const int id = Gerar(1);
    const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COALESCE(R0111REC_BRU_TOTAL, 0)" + w), 0);
    EXPECT_EQ(Num("SELECT COALESCE(R0111REC_BRU_NCUM_TRIB_MI, 0)" + w), 0);
    EXPECT_EQ(Num("SELECT Registro0990QTD_LIN" + w), 12);  // no 0111 line
}

TEST_F(GeracaoEFDContribuicoes, SpecialSituationOnlyWhenChosen)
{
    const TDateTime ini = EncodeDate(2024, 4, 1), fim = EncodeDate(2024, 4, 30);
    for (const int situacao : {-1, 0, 4}) {
        SCOPED_TRACE(situacao);
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(ini, fim, true);
        const int id = dm->GerarEFDContribuicoes(ini, fim, situacao, 0, QString(), 2, 1, "1", "9", 1, 0, false, true);
        const QVariant v = amb.Sped(QStringLiteral("SELECT IND_SIT_ESP FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id));
        EXPECT_EQ(v.isNull(), situacao < 0);
        if (situacao >= 0) {
            EXPECT_EQ(v.toInt(), situacao);
        }
    }
}

// A second desktop on the same SPED database stamps its keep-alive row while the generation runs, through
// block C and block M; with a one-second lock timeout it would fail if the generation held the row.
TEST_F(GeracaoEFDContribuicoes, AnotherDesktopsKeepAliveDoesNotWaitOnTheGeneration)
{
    QSqlDatabase outro = vireo::test::openConnection("epc_outro_desktop", amb.sped);
    QSqlQuery q(outro);
    ASSERT_TRUE(q.exec("SET SESSION innodb_lock_wait_timeout = 1"));
    int carimbos = 0;
    QString erro;
    const auto carimbar = [&](Dataset&) {
        QSqlQuery u(outro);
        if (u.exec("UPDATE PARAMETRO SET VALOR_MEMO = 'outro desktop' WHERE DESCRICAO = 'OCIOSIDADE'"))
            ++carimbos;
        else
            erro = u.lastError().text();
    };
    dm->TblC170->AfterPost = carimbar;
    dm->TblM210->AfterPost = carimbar;
    EXPECT_GT(Gerar(2), 0);
    EXPECT_GE(carimbos, 4);  // three C170 and the M210
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(amb.SpedNum("SELECT COUNT(*) FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'"), 1);
    q.finish();
    outro.close();
}

TEST_F(GeracaoEFDContribuicoes, FailureMidwayLeavesNoPartOfTheFiling)
{
    const TDateTime ini = EncodeDate(2024, 4, 1), fim = EncodeDate(2024, 4, 30);
    dm->_AbreQuery(ini, fim, true);
    // The first contribution row can no longer be stored: the filing row, 0140 and the credits built before it
    // must all go.
    amb.ExecSped("ALTER TABLE REGISTROM210 DROP COLUMN VL_CONT_PER");
    EXPECT_ANY_THROW(dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 2, 2, "1", "9", 1, 0, false, true));
    EXPECT_FALSE(FrmSPED->dbSped->InTransaction());
    for (const char* tabela : {"REGISTRO0000", "REGISTRO0140", "REGISTROM100", "REGISTROM105", "REGISTROM200"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0);
    }
    EXPECT_TRUE(dm->Tbl0000->IsEmpty());
    // The SPED connection is usable again and sees no filing either.
    Dataset q(dm->dbSped(), "qryContagem");
    q.SetSQL("SELECT COUNT(*) AS QTD FROM REGISTRO0000");
    q.Open();
    EXPECT_EQ(q.FieldByName("QTD").AsInteger(), 0);
}

TEST_F(GeracaoEFDContribuicoes, IndividualBlockCAndUtilityBills)
{
    // Two payments of one energy bill (model 06) in the period: one C500 with a C501/C505 pair each.
    amb.ExecErp("INSERT INTO DUPLICATA (DUPLICATA_CONTROLE, OPERACAO, STATUS, NF_CONTROLE, PESSOA_CONTROLE, "
                "MODELODOCUMENTO, EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, PISVALOR, COFINSVALOR, "
                "CFOP) VALUES (97001, 1, 1, 97001, 99001, '06', '2024-04-05', '2024-04-10 10:00:00', 120, 60, 1.98, "
                "9.12, '1.253'), (97002, 1, 1, 97001, 99001, '06', '2024-04-05', '2024-04-20 10:00:00', 120, 60, "
                "1.98, 9.12, '1.253')");
    // Bills without an invoice link: one with its own document number and a note, one with none at all.
    amb.ExecErp("INSERT INTO DUPLICATA (DUPLICATA_CONTROLE, OPERACAO, STATUS, NF_CONTROLE, PESSOA_CONTROLE, "
                "MODELODOCUMENTO, NUMERO, NUMERODOCUMENTO, EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, "
                "CODOBS) VALUES (97003, 1, 1, NULL, 99001, '06', '654321', 654321, '2024-04-06', '2024-04-11 10:00:00', "
                "80, 80, 'OBS-1'), (97004, 1, 1, NULL, 99001, '06', NULL, NULL, '2024-04-07', '2024-04-12 10:00:00', "
                "50, 50, 'OBS-2')");
    // The payables move the first bar after the invoices: it never runs past its total.
    long long depoisDoTotal = 0;
    const auto regra = dm->TblC500->BeforePost;
    dm->TblC500->BeforePost = [&](Dataset& d) {
        if (FrmProgresso && FrmProgresso->Atual(1) >= FrmProgresso->Total(1))
            ++depoisDoTotal;
        if (regra)
            regra(d);
    };
    const int id = Gerar(2);
    dm->TblC500->BeforePost = regra;
    EXPECT_EQ(depoisDoTotal, 0);
    const QString c010 = QStringLiteral(" FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*)" + c010), 1);
    EXPECT_EQ(Num("SELECT IND_ESCRI" + c010), 2);
    const QString idC010 = Txt("SELECT RegistroC010Id" + c010);

    const QString c100 = " FROM REGISTROC100 WHERE RegistroC010Id = " + idC010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c100), 2);
    const QString entrada = c100 + " AND IND_EMIT = 1";
    EXPECT_EQ(Txt("SELECT NUM_DOC" + entrada), "7001");
    EXPECT_EQ(Txt("SELECT COD_MOD" + entrada), "55");
    EXPECT_EQ(Txt("SELECT COD_SIT" + entrada), "00");
    EXPECT_EQ(Num("SELECT IND_PGTO" + entrada), 9);
    EXPECT_EQ(Num("SELECT IND_FRT" + entrada), 9);
    const QString emitida = c100 + " AND IND_EMIT = 0";
    EXPECT_EQ(Txt("SELECT NUM_DOC" + emitida), "9101");
    EXPECT_EQ(Num("SELECT IND_PGTO" + emitida), 9);  // no receivable

    // One C170 per item; the first entry item takes its own entry PIS figures.
    const QString c170 = " FROM REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id) WHERE C.RegistroC010Id = " +
                         idC010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c170), 3);
    const QString item1 = c170 + " AND C.IND_EMIT = 1 AND I.NUM_ITEM = 1";
    EXPECT_EQ(Txt("SELECT I.COD_ITEM" + item1), "7891000315507");
    EXPECT_EQ(Txt("SELECT I.UNID" + item1), "kg");
    EXPECT_EQ(Txt("SELECT I.CFOP" + item1), "1102");
    EXPECT_DOUBLE_EQ(Num("SELECT I.VL_BC_PIS" + item1), 100);
    EXPECT_DOUBLE_EQ(Num("SELECT I.VL_PIS" + item1), 1.65);
    EXPECT_DOUBLE_EQ(Num("SELECT I.VL_COFINS" + c170 + " AND C.IND_EMIT = 1 AND I.NUM_ITEM = 2"), 1.2);
    EXPECT_DOUBLE_EQ(Num("SELECT I.VL_ITEM" + c170 + " AND C.IND_EMIT = 0"), 200);

    const QString c500 = " FROM REGISTROC500 WHERE RegistroC010Id = " + idC010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c500), 2);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_DOC" + c500 + " AND NUM_DOC = '97001'"), 120);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_DOC" + c500 + " AND NUM_DOC = '654321'"), 80);
    EXPECT_EQ(Txt("SELECT COD_INF" + c500 + " AND NUM_DOC = '654321'"), "654321");
    EXPECT_EQ(Num("SELECT COUNT(*)" + c500 + " AND COALESCE(NUM_DOC, '') = ''"), 0);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTRO0450 N JOIN REGISTRO0140 E USING (Registro0140Id) "
                                 "WHERE E.Registro0000Id = %1 AND COALESCE(N.COD_INF, '') = ''").arg(id)),
              0);
    const QString c501 = " FROM REGISTROC501 D JOIN REGISTROC500 C USING (RegistroC500Id) WHERE C.RegistroC010Id = " +
                         idC010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c501 + " AND C.NUM_DOC = '97001'"), 2);
    // No entry PIS booked on the bills: an entry without credit (CST 98, nothing claimed), the bill's own PIS
    // in its C500, and the bill named in the report.
    EXPECT_EQ(Num("SELECT COUNT(*)" + c501 + " AND D.CST_PIS = '98' AND D.VL_BC_PIS = 0 AND D.ALIQ_PIS = 0"), 3);
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(D.VL_PIS)" + c501), 0);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_PIS" + c500 + " AND NUM_DOC = '97001'"), 1.98);
    const QString relatorio = vireo::test::NotasDoRelatorio(dm->Relatorio());
    EXPECT_TRUE(relatorio.contains("registro C501, campo VL_PIS, valor \"1,98\"")) << relatorio.toStdString();
    EXPECT_EQ(Txt("SELECT MIN(D.CFOP)" + c501 + " AND C.NUM_DOC = '97001'"), "1253");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC505 D JOIN REGISTROC500 C USING (RegistroC500Id) WHERE "
                  "C.RegistroC010Id = " + idC010), 3);
}

// An own invoice's items: the rate of an IPI ad valorem is written, an IPI of an amount per unit (the product's
// IPI_VALOR) has none.
TEST_F(GeracaoEFDContribuicoes, IpiRateOfAnOwnItemOnlyWhereTheIpiIsAdValorem)
{
    amb.ExecErp("UPDATE PRODUTO SET IPI_VALOR = 0.5 WHERE PRODUTO_CONTROLE = 99001");
    amb.ExecErp("UPDATE NFITEM SET IPICST = '50', IPIBASECALCULO = 200, IPIALIQUOTA = 5, IPIVALOR = 1 WHERE "
                "NFITEM_CONTROLE = 98031");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, "
                "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, IPICST, IPIBASECALCULO, IPIALIQUOTA, "
                "IPIVALOR) VALUES (98032, 98003, 99002, 9902, 1, 'ARR-01', 3, 30, '01', '01', '50', 30, 10, 3)");
    const int id = Gerar(2);
    const QString c170 = QStringLiteral("SELECT CONCAT_WS('|', I.CST_IPI, COALESCE(I.ALIQ_IPI, '-'), I.VL_IPI) FROM "
                                        "REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id) JOIN REGISTROC010 E "
                                        "USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND C.IND_EMIT = 0 AND "
                                        "I.NUM_ITEM = %2");
    EXPECT_EQ(Txt(c170.arg(id).arg(1)), "50|-|1.0000");
    EXPECT_EQ(Txt(c170.arg(id).arg(2)), "50|10.000000|3.0000");
}

// An IPI taxpayer's entry (EMPRESA.IND_ATIV 0) never carries an exit code, as its EFD ICMS/IPI file writes it: the
// company's booking of an entry code stands; an exit code, the supplier's or one booked by mistake, takes the entry
// code that answers it (50 gives 00, 51 to 55 give 01 to 05, 99 gives 49), 49 where 00 would credit on a CFOP that
// gives none (use and consumption, or no credit in the ERP's table). Any other company's entries keep their codes.
TEST_F(GeracaoEFDContribuicoes, AnIPITaxpayersEntryNeverCarriesAnExitCode)
{
    amb.ExecErp("UPDATE CFOP SET GERARCREDITODEBITOICMS = 1 WHERE CFOP_CONTROLE = 9901");
    amb.ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL, GERARCREDITODEBITOICMS) VALUES "
                "(9903, '1556', 'Compra de material para uso ou consumo', 0, 1), "
                "(9904, '1101', 'Compra para industrializacao', 1, 0)");
    struct Caso {
        int valor;  // tells the item apart (VL_ITEM)
        const char* cfop;  // CFOP_CONTROLE of the entry
        const char* doFornecedor;  // IPICST
        const char* lancado;  // IPICSTENTRADA
        const char* industria;  // the code written for an IPI taxpayer
        const char* outra;  // for any other company
    };
    const Caso casos[] = {
        {11, "9901", "50", "NULL", "00", "50"},   {12, "9901", "52", "NULL", "02", "52"},
        {13, "9901", "99", "NULL", "49", "99"},   {14, "9901", "50", "'49'", "49", "49"},
        {15, "9901", "00", "'50'", "00", "50"},   {16, "9903", "50", "NULL", "49", "50"},
        {17, "9904", "50", "NULL", "49", "50"},   {18, "9901", "02", "NULL", "02", "02"},
    };
    amb.ExecErp("DELETE FROM NFITEM WHERE NF_CONTROLE = 98001");
    int controle = 98100;
    for (const Caso& c : casos)
        amb.ExecErp(QString("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                            "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, IPICST, "
                            "IPICSTENTRADA, IPIBASECALCULO, IPIALIQUOTA, IPIVALOR) VALUES (%1, 98001, 99001, 9902, %2, "
                            "1, '7891000315507', 1, %3, '50', '50', '%4', %5, %3, 10, %3 / 10)")
                        .arg(++controle)
                        .arg(c.cfop)
                        .arg(c.valor)
                        .arg(c.doFornecedor, c.lancado));
    for (const bool industria : {false, true}) {
        SCOPED_TRACE(industria ? "IND_ATIV 0" : "IND_ATIV 1");
        amb.ExecErp(QString("UPDATE EMPRESA SET IND_ATIV = %1 WHERE EMPRESA_CONTROLE = 1").arg(industria ? 0 : 1));
        geracao::Empresa().Close();  // the company's row as the program reads it at login
        geracao::Empresa().Open();
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const int id = Gerar(2);
        ASSERT_GT(id, 0);
        for (const Caso& c : casos)
            EXPECT_EQ(Txt(QString("SELECT I.CST_IPI FROM REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id) "
                                  "JOIN REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND "
                                  "C.IND_EMIT = 1 AND I.VL_ITEM = %2")
                              .arg(id)
                              .arg(c.valor)),
                      industria ? c.industria : c.outra)
                << "item de " << c.valor << " (CST " << c.doFornecedor << ", lançado " << c.lancado << ")";
    }
}

TEST_F(GeracaoEFDContribuicoes, ConsolidatedPurchasesOnePerProductWithTheStoredTotalRounded)
{
    // Two more items of the first product: 100, then 10.125 and 5 (the stored 110.125 is rounded to 110.13).
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST) VALUES "
                "(98013, 98001, 99001, 9902, 9901, 1, '7891000315507', 1, 10.125, '70', '70'), "
                "(98014, 98001, 99001, 9902, 9901, 1, '7891000315507', 1, 5, '70', '70')");
    const TDateTime ini = EncodeDate(2024, 4, 1), fim = EncodeDate(2024, 4, 30);
    dm->_AbreQuery(ini, fim, true);
    const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 1, 1, "1", "9", 1, 0, false, true);
    const QString idC010 = Txt(QStringLiteral("SELECT RegistroC010Id FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id));
    // The purchases are consolidated, and so is the authorised own invoice: no C100, and no participant that
    // no register would name.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC100 WHERE RegistroC010Id = " + idC010), 0);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").arg(id)), 0);
    const QString c190 = " FROM REGISTROC190 WHERE RegistroC010Id = " + idC010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c190), 2);
    EXPECT_NEAR(Num("SELECT VL_TOT_ITEM" + c190 + " AND COD_ITEM = '7891000315507'"), 115.13, 1e-9);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_TOT_ITEM" + c190 + " AND COD_ITEM = 'ARR-01'"), 40);
    const QString c191 = " FROM REGISTROC191 D JOIN REGISTROC190 C USING (RegistroC190Id) WHERE C.RegistroC010Id = " +
                         idC010;
    // One C191/C195 per participant, CST, CFOP and rates under its C190: the two new items of CST 70 add up in
    // one row, beside the product's earlier item and the other product's.
    EXPECT_EQ(Num("SELECT COUNT(*)" + c191), 3);
    EXPECT_EQ(Num("SELECT COUNT(DISTINCT C.RegistroC190Id, D.CNPJ_CPF_PART, D.CST_PIS, D.CFOP, "
                  "COALESCE(D.ALIQ_PIS, -1))" + c191), 3);
    EXPECT_EQ(Txt("SELECT MIN(D.CNPJ_CPF_PART)" + c191), "12345678000195");
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(D.VL_ITEM)" + c191), 155.125);
    EXPECT_DOUBLE_EQ(Num("SELECT MAX(D.VL_ITEM)" + c191 + " AND C.COD_ITEM = '7891000315507' AND D.CST_PIS = '70'"),
                     15.125);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC195 D JOIN REGISTROC190 C USING (RegistroC190Id) WHERE "
                  "C.RegistroC010Id = " + idC010), 3);
}

TEST_F(GeracaoEFDContribuicoes, ServiceItemsGoToBlockA)
{
    // May: an own invoice with two service items and one of goods, and a service bought.
    const char* const maio[] = {
        "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, TIPO_ITEM, TIPO_PRODUTO, "
        "ICMS_CST_VENDA, STATUS) VALUES (98901, 'Consultoria', 9901, 'kg', '09', 1, 'SV', 1)",
        "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
        "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, SERVICOSVALOR, VALORNF) VALUES "
        "(98006, 3, 0, 3, 1, 99002, 9902, '55', '1', 9201, '2024-05-10 10:00:00', 300, 350), "
        "(98007, 0, 0, 1, 1, 99001, 9901, '55', '1', 7101, '2024-05-12 10:00:00', 80, 80)",
        "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
        "PRODUTONOME, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
        "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
        "(98061, 98006, 98901, 9902, 1, 'SERV-01', 'Consultoria A', 1, 200.13, '01', 200.13, 1.65, 3.3, '01', "
        "200.13, 7.6, 15.21), "
        "(98062, 98006, 98901, 9902, 1, 'SERV-01', 'Consultoria B', 1, 99.87, '01', 99.87, 1.65, 1.65, '01', 99.87, "
        "7.6, 7.59), "
        "(98063, 98006, 99001, 9902, 1, '7891000315507', 'Parafuso', 1, 50, '01', 50, 1.65, 0.83, '01', 50, 7.6, "
        "3.8), "
        "(98071, 98007, 98901, 9902, 1, 'SERV-01', 'Consultoria', 1, 80, '50', 80, 1.65, 1.32, '50', 80, 7.6, "
        "6.08)",
    };
    for (const char* sql : maio)
        amb.ExecErp(QString::fromUtf8(sql));
    const int id = Gerar(2, 5);
    const QString a010 = Txt(QStringLiteral("SELECT RegistroA010Id FROM REGISTROA010 WHERE Registro0000Id = %1").arg(id));
    ASSERT_FALSE(a010.isEmpty());
    const QString a100 = " FROM REGISTROA100 WHERE RegistroA010Id = " + a010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + a100), 2);
    EXPECT_EQ(Num("SELECT IND_OPER" + a100 + " AND IND_EMIT = 0"), 1);
    EXPECT_EQ(Num("SELECT NUM_DOC" + a100 + " AND IND_EMIT = 0"), 9201);
    EXPECT_EQ(Num("SELECT IND_OPER" + a100 + " AND IND_EMIT = 1"), 0);

    const QString a170 = " FROM REGISTROA170 I JOIN REGISTROA100 D USING (RegistroA100Id) WHERE D.RegistroA010Id = " +
                         a010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + a170 + " AND D.IND_EMIT = 0"), 2);
    const QString primeiro = a170 + " AND D.IND_EMIT = 0 AND I.NUM_ITEM = 1";
    EXPECT_EQ(Txt("SELECT I.CODIGO_ITEM" + primeiro), "SERV-01");
    EXPECT_EQ(Txt("SELECT I.DESCR_COMPL" + primeiro), "Consultoria A");
    EXPECT_EQ(Txt("SELECT I.NAT_BC_CRED" + primeiro), "03");
    // 1.65 x 200.13 / 100 = 3.302145, not rounded to cents (the column keeps four decimals).
    EXPECT_NEAR(Num("SELECT I.VL_PIS" + primeiro), 3.3021, 1e-9);
    EXPECT_EQ(Num("SELECT COUNT(*)" + a170 + " AND D.IND_EMIT = 1"), 1);
    EXPECT_EQ(Txt("SELECT I.DESCR_COMPL" + a170 + " AND D.IND_EMIT = 1"), "Consultoria");

    // The goods item is block C's, the service items are not.
    const QString c170 = QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id) JOIN "
                                        "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*)" + c170), 1);
    EXPECT_EQ(Txt("SELECT I.COD_ITEM" + c170), "7891000315507");
    // A010, two A100 and three A170.
    EXPECT_EQ(Num(QStringLiteral("SELECT RegistroA990QTD_LIN_A FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)),
              6);
    EXPECT_EQ(Num(QStringLiteral("SELECT RegistroA001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)),
              0);
}

// (Item CFOPs are written "5.102": the item query joins CFOP by code, and the reference rows repeat 5102.)
// June: a till opened on the last day at 08:00 with a printer coupon (two sold items and one with no
// quantity) and a CF-e SAT whose emission text is empty; a till of July is left out.
const char* const kJunho[] = {
    "INSERT INTO MODELODOCUMENTO (MODELODOCUMENTO_CONTROLE, CODIGOFISCAL, DESCRICAO, STATUS) VALUES "
    "(97001, '2D', 'Cupom fiscal', 1), (97002, '59', 'CF-e SAT', 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (97001, 'BE0123456789', 'ECF-IF', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (97001, '3', 'Caixa 3', 97001, 1)",
    "INSERT INTO ECF_TRIBUTACAO (ECF_TRIBUTACAO_CONTROLE, ECF_CONTROLE, CODIGOALIQUOTA, ALIQUOTA, STATUS) "
    "VALUES (97001, 97001, 'T18', 18, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(97001, 97001, '2024-06-30 08:00:00', '2024-06-30 20:00:00', 1, 1), "
    "(97002, 97001, '2024-07-01 08:00:00', '2024-07-01 20:00:00', 1, 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, CODIGO, STATUS) VALUES "
    "(97001, 99001, '7891000315507', 1), (97002, 99002, 'ARR-01', 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, CPF_CNPJ_VALUE, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(97001, 97001, 10, NULL, '', 2, 1, '2024-06-30 09:00:00', NULL, NULL, NULL, 1), "
    "(97002, 97001, 0, '1234567', 'CFe 3524 0612 3456 7800 0190 5900 0123 4560 0000 1234 5678', 2, 1, "
    "'2024-06-30 10:00:00', '', '123.456.789-01', 100, 1), "
    "(97003, 97002, 11, NULL, '', 2, 1, '2024-07-01 09:00:00', NULL, NULL, NULL, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "
    "PRODUTO_CODIGO_CONTROLE, CODIGO, CFOP, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, "
    "QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, STATUS) VALUES "
    "(97011, 97001, 99001, 97001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 1), "
    "(97012, 97001, 99001, 97001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 1), "
    "(97013, 97001, 99001, 97001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 0, 10, 1), "
    "(97021, 97002, 99002, 97002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 100, 1), "
    "(97031, 97003, 99001, 97001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 999, 1)",
};

// A service bought abroad whose item the ERP keeps under two import declarations: one A120 for the document, with
// the PIS/Pasep and Cofins the invoice paid on the import counted once (the register names no declaration).
TEST_F(GeracaoEFDContribuicoes, AnImportedServiceCountsItsTaxesOnceWhateverItsDeclarations)
{
    const char* const maio[] = {
        "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, TIPO_ITEM, TIPO_PRODUTO, "
        "ICMS_CST_VENDA, STATUS) VALUES (98901, 'Consultoria', 9901, 'kg', '09', 1, 'SV', 1)",
        "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
        "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, SERVICOSVALOR, VALORNF, PISBASECALCULO, PISVALOR, "
        "COFINSBASECALCULO, COFINSVALOR) VALUES "
        "(98008, 3, 1, 3, 1, 99002, 9902, '55', '1', 9202, '2024-05-14 10:00:00', 500, 500, 500, 8.25, 500, 38)",
        "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
        "PRODUTONOME, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
        "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
        "(98081, 98008, 98901, 9902, 1, 'SERV-01', 'Consultoria externa', 1, 500, '50', 500, 1.65, 8.25, '50', 500, "
        "7.6, 38)",
        "INSERT INTO NFITEMDI (NFITEMDI_CONTROLE, NFITEM_CONTROLE, DI, DATA_DI, STATUS) VALUES "
        "(98001, 98081, '2400000011', '2024-05-02', 1), (98002, 98081, '2400000012', '2024-05-03', 1)",
    };
    for (const char* sql : maio)
        amb.ExecErp(QString::fromUtf8(sql));
    const int id = Gerar(2, 5);
    const QString a120 = QStringLiteral(" FROM REGISTROA120 T JOIN REGISTROA100 D USING (RegistroA100Id) JOIN "
                                        "REGISTROA010 E USING (RegistroA010Id) WHERE E.Registro0000Id = %1 AND "
                                        "D.NUM_DOC = '9202'").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*)" + a120), 1);
    EXPECT_NEAR(Num("SELECT SUM(T.VL_PIS_IMP)" + a120), 8.25, 1e-9);
    EXPECT_NEAR(Num("SELECT SUM(T.VL_COFINS_IMP)" + a120), 38, 1e-9);
    EXPECT_NEAR(Num("SELECT SUM(T.VL_TOT_SERV)" + a120), 500, 1e-9);
}

TEST_F(GeracaoEFDContribuicoes, CouponsOfTheTillsOpenedInThePeriod)
{
    for (const char* sql : kJunho)
        amb.ExecErp(QString::fromUtf8(sql));
    const int id = Gerar(2, 6, true);
    const QString c010 = Txt(QStringLiteral("SELECT RegistroC010Id FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id));
    ASSERT_FALSE(c010.isEmpty());
    const QString c001 = Txt("SELECT RegistroC001Id FROM REGISTROC001 WHERE RegistroC010Id = " + c010);
    ASSERT_FALSE(c001.isEmpty());

    const QString c400 = " FROM REGISTROC400 WHERE RegistroC001Id = " + c001;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c400), 1);
    EXPECT_EQ(Txt("SELECT COD_MOD" + c400), "2D");
    EXPECT_EQ(Txt("SELECT ECF_FAB" + c400), "BE0123456789");
    EXPECT_EQ(Num("SELECT ECF_CX" + c400), 3);
    const QString c405 = " FROM REGISTROC405 WHERE RegistroC400Id = (SELECT RegistroC400Id" + c400 + ")";
    EXPECT_EQ(Num("SELECT COUNT(*)" + c405), 1);
    // Two items of 10.00: 1.65% gives 0.17 each, the row holds the sum of the rounded values.
    const QString c481 = " FROM REGISTROC481 WHERE RegistroC405Id = (SELECT RegistroC405Id" + c405 + ")";
    EXPECT_EQ(Num("SELECT COUNT(*)" + c481), 1);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_ITEM" + c481), 20);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_PIS" + c481), 0.34);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_COFINS FROM REGISTROC485 WHERE RegistroC405Id = (SELECT RegistroC405Id" + c405 +
                         ")"),
                     1.52);

    // The SAT coupon, consolidated: number cut to six digits, SAT number to nine.
    const QString c860 = " FROM REGISTROC860 WHERE RegistroC010Id = " + c010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c860), 1);
    EXPECT_EQ(Txt("SELECT COD_MOD" + c860), "59");
    EXPECT_EQ(Txt("SELECT NR_SAT" + c860), "012345678");
    EXPECT_EQ(Txt("SELECT DOC_INI" + c860), "123456");
    EXPECT_EQ(Txt("SELECT DATE(DT_DOC)" + c860), "2024-06-30");
    const QString c870 = " FROM REGISTROC870 WHERE RegistroC860Id = (SELECT RegistroC860Id" + c860 + ")";
    EXPECT_EQ(Txt("SELECT CFOP" + c870), "5102");
    EXPECT_DOUBLE_EQ(Num("SELECT VL_PIS" + c870), 1.65);

    // Contributions of every counted item: 10 + 10 + 100, whose base at 1.65% gives 1.98 (the items' rounded
    // values add up to 1.99).
    const QString m210 = QStringLiteral(" FROM REGISTROM210 R JOIN REGISTROM200 M USING (RegistroM200Id) WHERE "
                                        "M.Registro0000Id = %1").arg(id);
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(R.VL_REC_BRT)" + m210), 120);
    EXPECT_NEAR(Num("SELECT SUM(R.VL_CONT_APUR)" + m210), 1.98, 1e-9);

    // C010, C001, C400, C405, C481, C485, C860 and C870; the closer row is there.
    const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT RegistroC990QTD_LIN_C" + w), 8);
    EXPECT_EQ(Num("SELECT RegistroC001IND_MOV" + w), 0);
    EXPECT_EQ(Num("SELECT QTD_LIN_C FROM REGISTROC990 WHERE RegistroC001Id = " + c001), 8);
}

// The consolidation of CF-e SAT exists in the file from May 2015 on: asked for an earlier month, the coupons
// go one by one, so their item and revenue stay in what the file carries.
TEST_F(GeracaoEFDContribuicoes, SATConsolidatedOnlyWhereTheFileCarriesIt)
{
    struct Caso {
        int mes;
        const char *dia, *seguinte;
        int c800, c860;
    };
    for (const Caso c : {Caso{4, "2015-04-30", "2015-05-01", 1, 0}, Caso{5, "2015-05-30", "2015-06-01", 0, 1}}) {
        SCOPED_TRACE(c.dia);
        for (const char* sql : kJunho)
            amb.ExecErp(QString::fromUtf8(sql).replace("2024-06-30", c.dia).replace("2024-07-01", c.seguinte));
        const int id = Gerar(2, c.mes, true, 2015);
        const QString c010 = QStringLiteral(" D WHERE D.RegistroC010Id IN (SELECT RegistroC010Id FROM REGISTROC010 "
                                            "WHERE Registro0000Id = %1)").arg(id);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC800" + c010), c.c800);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC860" + c010), c.c860);
        const QString item = c.c800 ? "SELECT I.COD_ITEM FROM REGISTROC810 I, REGISTROC800" + c010 +
                                          " AND I.RegistroC800Id = D.RegistroC800Id"
                                    : "SELECT I.COD_ITEM FROM REGISTROC870 I, REGISTROC860" + c010 +
                                          " AND I.RegistroC860Id = D.RegistroC860Id";
        EXPECT_EQ(Txt(item), "ARR-01");
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT SUM(R.VL_REC_BRT) FROM REGISTROM210 R JOIN REGISTROM200 M USING "
                                            "(RegistroM200Id) WHERE M.Registro0000Id = %1").arg(id)),
                         120);
        for (const char* sql : {"DELETE FROM CAIXACUPOMITEM WHERE CAIXACUPOMITEM_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM CAIXACUPOM WHERE CAIXACUPOM_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM PRODUTOCODIGO WHERE PRODUTOCODIGO_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM CAIXA WHERE CAIXA_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM ECF_TRIBUTACAO WHERE ECF_TRIBUTACAO_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM PDV WHERE PDV_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM ECF WHERE ECF_CONTROLE BETWEEN 97000 AND 97099",
                                "DELETE FROM MODELODOCUMENTO WHERE MODELODOCUMENTO_CONTROLE BETWEEN 97000 AND 97099"})
            amb.ExecErp(QString::fromLatin1(sql));
    }
}

TEST_F(GeracaoEFDContribuicoes, ConsolidatedPrinterCouponsAndSATOneByOne)
{
    for (const char* sql : kJunho)
        amb.ExecErp(QString::fromUtf8(sql));
    const TDateTime ini = EncodeDate(2024, 6, 1), fim = EncodeDate(2024, 6, 30);
    dm->_AbreQuery(ini, fim, true);
    const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 1, 1, "1", "9", 1, 0, true, false);
    const QString c010 = Txt(QStringLiteral("SELECT RegistroC010Id FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id));
    const QString c001 = Txt("SELECT RegistroC001Id FROM REGISTROC001 WHERE RegistroC010Id = " + c010);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC400 WHERE RegistroC001Id = " + c001), 0);
    const QString c490 = " FROM REGISTROC490 WHERE RegistroC001Id = " + c001;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c490), 1);
    EXPECT_EQ(Txt("SELECT DATE(DT_DOC_FIN)" + c490), "2024-06-30");
    const QString c491 = " FROM REGISTROC491 WHERE RegistroC490Id = (SELECT RegistroC490Id" + c490 + ")";
    EXPECT_EQ(Num("SELECT COUNT(*)" + c491), 1);
    EXPECT_EQ(Txt("SELECT CFOP" + c491), "5102");
    EXPECT_DOUBLE_EQ(Num("SELECT VL_PIS" + c491), 0.34);
    // The SAT coupon one by one.
    const QString c800 = " FROM REGISTROC800 WHERE RegistroC010Id = " + c010;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c800), 1);
    EXPECT_EQ(Num("SELECT NUM_CFE" + c800), 123456);
    EXPECT_EQ(Num("SELECT NR_SAT" + c800), 12345678);
    EXPECT_EQ(Txt("SELECT CHV_CFE" + c800), "35240612345678000190590001234560000012345678");
    EXPECT_EQ(Txt("SELECT CNPJ_CPF" + c800), "12345678901");
    EXPECT_DOUBLE_EQ(Num("SELECT VL_MERC" + c800), 100);
    EXPECT_DOUBLE_EQ(Num("SELECT VL_ICMS" + c800), 18);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC810 WHERE RegistroC800Id = (SELECT RegistroC800Id" + c800 + ")"), 1);
}

// A day's reduction Z made from the ERP's coupons has no printer counters (the import of the printer's files
// recognises such rows by them, so they stay empty): in the individual form each is named as refused, one entry
// with every printer's day beneath it; the consolidated form has no reduction to name.
TEST_F(GeracaoEFDContribuicoes, ReductionsWithoutCountersAreNamedAsRefusedOneEntryForAllDays)
{
    for (const char* sql : kJunho)
        amb.ExecErp(QString::fromUtf8(sql));
    // A second day of the same printer: till of 29 June with a coupon of one item.
    amb.ExecErp("INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) "
                "VALUES (97003, 97001, '2024-06-29 08:00:00', '2024-06-29 20:00:00', 1, 1)");
    amb.ExecErp("INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, CHAVE_CONSULTA, OPERACAO, "
                "CONCLUIDO, DATAHORA, STATUS) VALUES (97004, 97003, 12, '', 2, 1, '2024-06-29 09:00:00', 1)");
    amb.ExecErp("INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "
                "PRODUTO_CODIGO_CONTROLE, CODIGO, CFOP, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, "
                "QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, STATUS) VALUES "
                "(97041, 97004, 99001, 97001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 1)");
    const TDateTime ini = EncodeDate(2024, 6, 1), fim = EncodeDate(2024, 6, 30);
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(ini, fim, true);
        const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 1, "1", "9", 1, 0, true,
                                                 false);
        ASSERT_GT(id, 0);
        std::vector<const geracao::TEntradaRelatorio*> reducoes;
        const std::vector<geracao::TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
        for (const geracao::TEntradaRelatorio& e : entradas)
            if (e.Ocorrencias.front()->Registro == "C405")
                reducoes.push_back(&e);
        if (escrituracao == 1) {
            EXPECT_TRUE(reducoes.empty()) << dm->Relatorio().Texto().toStdString();
            continue;
        }
        const QString c405 = QStringLiteral(" FROM REGISTROC405 R JOIN REGISTROC400 P ON P.RegistroC400Id = "
                                            "R.RegistroC400Id JOIN REGISTROC001 A ON A.RegistroC001Id = "
                                            "P.RegistroC001Id JOIN REGISTROC010 E ON E.RegistroC010Id = "
                                            "A.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id);
        EXPECT_EQ(Num("SELECT COUNT(*)" + c405), 2);
        EXPECT_EQ(Num("SELECT COUNT(*)" + c405 + " AND R.CRO IS NULL AND R.CRZ IS NULL AND R.NUM_COO_FIN IS NULL"),
                  2);
        ASSERT_EQ(reducoes.size(), 1u) << dm->Relatorio().Texto().toStdString();
        const geracao::TEntradaRelatorio& e = *reducoes.front();
        EXPECT_TRUE(e.Recusa);
        EXPECT_TRUE(entradas.front().Recusa);
        QStringList dias;
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias) {
            EXPECT_EQ(o->Campo, "CRO");
            EXPECT_EQ(o->Valor, "0");
            dias << o->Documento.Descricao();
        }
        EXPECT_EQ(dias, QStringList({"modelo 2D, série BE0123456789, de 30/06/2024",
                                     "modelo 2D, série BE0123456789, de 29/06/2024"}));
        // What the user does about it, in the editor (the window offers no import of the printer's files).
        EXPECT_TRUE(e.Motivo.contains(QString::fromUtf8("Digite os contadores da redução Z")) &&
                    e.Motivo.contains(QString::fromUtf8("\"Registro C405\", botão \"Editar\"")) &&
                    !e.Motivo.contains(QString::fromUtf8("Importar")))
            << e.Motivo.toStdString();
        EXPECT_TRUE(e.Texto().contains(QString::fromUtf8("(2 documentos)"))) << e.Texto().toStdString();

        // The save of the untouched filing names them in the file checker's words, with the generation's words as
        // what to do and the same days beneath; and, apart, the key (CRO, CRZ) the second day repeats.
        QString gerada = e.Motivo;
        gerada[0] = gerada[0].toUpper();
        dias.sort();
        // The user picks the filing in the main window's list, then "Editar".
        Dataset& lista = *amb.janela->qryRegistro0000;
        lista.Close();
        lista.Open();
        ASSERT_TRUE(lista.Locate("Registro0000Id", id));
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->Tbl0000->Open();
        dm->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
        dm->Tbl0000->SetFiltered(true);
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        saida.SalvarArquivo();
        QStringList salvos, chaves;
        for (const geracao::TEntradaRelatorio& s : saida.Relatorio().Entradas()) {
            if (s.Ocorrencias.front()->Registro != "C405")
                continue;
            EXPECT_TRUE(s.Recusa);
            if (s.Ocorrencias.front()->Documento.Vazio()) {
                chaves << s.Motivo;
                continue;
            }
            EXPECT_TRUE(s.Motivo.startsWith(QString::fromUtf8("contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN "
                                                              "maiores que zero (2 linhas; a primeira é a linha ")) &&
                        s.Motivo.endsWith(". " + gerada))
                << s.Motivo.toStdString();
            for (const geracao::TOcorrenciaGeracao* o : s.Ocorrencias)
                salvos << o->Documento.Descricao();
        }
        salvos.sort();
        EXPECT_EQ(salvos, dias) << saida.Relatorio().Texto().toStdString();
        ASSERT_EQ(chaves.size(), 1) << saida.Relatorio().Texto().toStdString();
        EXPECT_TRUE(chaves[0].startsWith(QString::fromUtf8("registro C405 repetido com a mesma chave (CRO, CRZ)")))
            << chaves[0].toStdString();
    }
}

// Block 0 builders on a freshly generated filing of a month without documents.
TEST_F(GeracaoEFDContribuicoes, BlockZeroBuildersFindOrAdd)
{
    const int id = Gerar(1, 6);
    ASSERT_EQ(dm->Tbl0000->FieldByName("Registro0000Id").AsInteger(), id);
    TGeracaoEFDContribuicoes g(*dm);
    const QString doFiling = QStringLiteral(" WHERE Registro0140Id = %1")
                                 .arg(dm->Tbl0140->FieldByName("Registro0140Id").AsInteger());

    // Units: the description table, ignoring case; an unknown unit is described as one (this file's validator
    // refuses a DESCR equal to UNID); found again ignoring case; no unit, no row.
    EXPECT_EQ(g.ResgatarUnidade("kg", ""), "kg");
    EXPECT_EQ(g.ResgatarUnidade("PCT", ""), "PCT");
    EXPECT_EQ(g.ResgatarUnidade("KG", "Outro"), "kg");
    EXPECT_EQ(g.ResgatarUnidade(" ", "Sem sigla"), "");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTRO0190" + doFiling), 2);
    EXPECT_EQ(Txt("SELECT DESCR FROM REGISTRO0190" + doFiling + " AND UNID = 'kg'"), "Quilograma");
    EXPECT_EQ(Txt("SELECT DESCR FROM REGISTRO0190" + doFiling + " AND UNID = 'PCT'"), "Unidade PCT");

    // The same item twice: one row with the last data, its fuel line counted on each call.
    const int linhas = dm->FLinhas0;
    dm->ResgatarProdutoCodigo("Gasolina", "7891000315507", "L", "", "27101259", "", "", "", "320102001",
                              tiMercadoriaRevenda, 25);
    EXPECT_EQ(dm->ResgatarProdutoCodigo("Gasolina comum", "7891000315507", "L", "", "27101259", "", "", "",
                                        "320102001", tiMercadoriaRevenda, 29),
              "7891000315507");
    dm->ResgatarProdutoCodigo("Servico", "SERV-1", "UN", "", "", "", "", "", "", tiServicos, 0);
    EXPECT_EQ(dm->FLinhas0 - linhas, 2 + 1 + 2 + 1);  // two items, two 0206 lines, units L and UN
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTRO0200" + doFiling), 2);
    const QString gas = " FROM REGISTRO0200" + doFiling + " AND COD_ITEM = '7891000315507'";
    EXPECT_EQ(Txt("SELECT DESCR_ITEM" + gas), "Gasolina comum");
    EXPECT_DOUBLE_EQ(Num("SELECT ALIQ_ICMS" + gas), 29);
    EXPECT_EQ(Txt("SELECT COD_BARRA" + gas), "7891000315507");
    EXPECT_EQ(Txt("SELECT UNID_INV" + gas), "L");
    EXPECT_EQ(Txt("SELECT Registro0206COD_COMB" + gas), "320102001");
    EXPECT_EQ(Txt("SELECT TIPO_ITEM" + gas), "00");
    const QString serv = " FROM REGISTRO0200" + doFiling + " AND COD_ITEM = 'SERV-1'";
    EXPECT_TRUE(amb.Sped("SELECT COD_BARRA" + serv).isNull());
    EXPECT_EQ(Txt("SELECT TIPO_ITEM" + serv), "09");

    // Participants by CNPJ, by name ignoring case, and a foreign one by name only.
    Dataset pessoas(FrmSPED->dbQuorda.get(), "pessoas");
    pessoas.SetSQL("SELECT 'Forn A' AS Nome, 'PR' AS SIGLA, '12.345.678/0001-90' AS CPF_CNPJ, '123.45' AS IE, "
                   "'4106902' AS CODIGOIBGE, '' AS SUFRAMA, 'Rua' AS LOGRADOURO, '1' AS NUMERO, '' AS Complemento, "
                   "' Centro ' AS Bairro, NULL AS CODIGOBCEN "
                   "UNION ALL SELECT 'Forn A filial', 'pr', '12345678000190', '', '', '', '', '', '', '', NULL "
                   "UNION ALL SELECT 'Sem Documento', 'PR', '', '', '', '', '', '', '', '', NULL "
                   "UNION ALL SELECT 'SEM DOCUMENTO', 'PR', NULL, '', '', '', '', '', '', '', NULL "
                   "UNION ALL SELECT 'Foreign Co', 'EX', '12345678000190', '', '', '', '', '', '', '', '2496' "
                   "UNION ALL SELECT 'Pessoa Fisica', 'PR', '123.456.789-01', '999', '', '', '', '', '', '', NULL");
    pessoas.Open();
    QStringList codigos;
    for (pessoas.First(); !pessoas.Eof(); pessoas.Next())
        codigos << g.ResgatarParticipante(pessoas);
    EXPECT_EQ(codigos, (QStringList{"000.001", "000.001", "000.002", "000.002", "000.003", "000.004"}));
    const QString p = QStringLiteral(" FROM REGISTRO0150 WHERE Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*)" + p), 4);
    EXPECT_EQ(Txt("SELECT CNPJ" + p + " AND COD_PART = '000.001'"), "12345678000190");
    EXPECT_EQ(Txt("SELECT IE" + p + " AND COD_PART = '000.001'"), "12345");
    EXPECT_EQ(Txt("SELECT BAIRRO" + p + " AND COD_PART = '000.001'"), "Centro");
    EXPECT_EQ(Txt("SELECT COD_PAIS" + p + " AND COD_PART = '000.001'"), "1058");
    EXPECT_EQ(Txt("SELECT COALESCE(CNPJ, '')" + p + " AND COD_PART = '000.003'"), "");
    EXPECT_EQ(Txt("SELECT COD_PAIS" + p + " AND COD_PART = '000.003'"), "2496");  // its own address's country
    EXPECT_EQ(Txt("SELECT CPF" + p + " AND COD_PART = '000.004'"), "12345678901");
    EXPECT_EQ(Txt("SELECT COALESCE(IE, '')" + p + " AND COD_PART = '000.004'"), "");  // no IE beside a CPF

    // Complementary notes keyed by the document number's first six characters, line breaks cleaned.
    EXPECT_EQ(g.ResgatarInformacaoComplementar("1234567", "linha 1\r\nlinha 2"), "123456");
    EXPECT_EQ(g.ResgatarInformacaoComplementar("123456999", "outro"), "123456");
    EXPECT_EQ(g.ResgatarInformacaoComplementar("777", ""), "");
    EXPECT_EQ(g.ResgatarInformacaoComplementar("", "sem documento"), "");  // no code, no row
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTRO0450" + doFiling), 1);
    EXPECT_EQ(Txt("SELECT TXT FROM REGISTRO0450" + doFiling), "linha 1 linha 2");

    EXPECT_EQ(g.ResgatarNaturezaOperacao("5.102", "Venda"), "5102");
    EXPECT_EQ(g.ResgatarNaturezaOperacao("5102", "Outra"), "5102");
    EXPECT_EQ(g.ResgatarNaturezaOperacao("1102", ""), "1102");  // without a text: the CFOP's own description
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTRO0400" + doFiling), 2);
    EXPECT_EQ(Txt("SELECT DESCR_NAT FROM REGISTRO0400" + doFiling + " AND COD_NAT = '1102'"),
              amb.Erp("SELECT DESCRICAO FROM CFOP WHERE STATUS = 1 AND CODIGO = '1102' ORDER BY CFOP_CONTROLE LIMIT 1")
                  .toString());
    EXPECT_FALSE(Txt("SELECT DESCR_NAT FROM REGISTRO0400" + doFiling + " AND COD_NAT = '1102'").isEmpty());

    QString cfop = "x";
    g.ResgatarCFOP("1102", cfop);
    EXPECT_EQ(cfop, "1102");
    g.ResgatarCFOP("0000", cfop);
    EXPECT_EQ(cfop, "1102");  // no match keeps the value
}

} // namespace

namespace {

// The demo company's January: every register the generation counted is a row of the filing.
TEST_F(GeracaoEFDContribuicoes, DemoMonthCountsMatchTheStoredRows)
{
    const int id = Gerar(2, 1, true);
    const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
    auto contar = [this, id](const char* tabela, const char* mestre, const char* chave) {
        return Num(QStringLiteral("SELECT COUNT(*) FROM %1 D JOIN %2 M ON D.%3 = M.%3 WHERE M.Registro0000Id = %4")
                       .arg(QLatin1String(tabela), QLatin1String(mestre), QLatin1String(chave))
                       .arg(id));
    };
    auto detalhe = [this, id](const char* tabela, const char* pai, const char* chavePai, const char* avo,
                              const char* chaveAvo) {
        return Num(QStringLiteral("SELECT COUNT(*) FROM %1 D JOIN %2 P ON D.%3 = P.%3 JOIN %4 A ON P.%5 = A.%5 "
                                  "WHERE A.Registro0000Id = %6")
                       .arg(QLatin1String(tabela), QLatin1String(pai), QLatin1String(chavePai), QLatin1String(avo),
                            QLatin1String(chaveAvo))
                       .arg(id));
    };
    const double c010 = Num(QStringLiteral("SELECT COUNT(*) FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id));
    double linhasC = c010;
    for (const char* t : {"REGISTROC001", "REGISTROC100", "REGISTROC180", "REGISTROC190", "REGISTROC500",
                          "REGISTROC800", "REGISTROC860"})
        linhasC += contar(t, "REGISTROC010", "RegistroC010Id");
    const std::pair<const char*, const char*> netos[] = {
        {"REGISTROC110", "REGISTROC100"}, {"REGISTROC120", "REGISTROC100"}, {"REGISTROC170", "REGISTROC100"},
        {"REGISTROC181", "REGISTROC180"}, {"REGISTROC185", "REGISTROC180"}, {"REGISTROC191", "REGISTROC190"},
        {"REGISTROC195", "REGISTROC190"}, {"REGISTROC199", "REGISTROC190"}, {"REGISTROC501", "REGISTROC500"},
        {"REGISTROC505", "REGISTROC500"}, {"REGISTROC810", "REGISTROC800"}, {"REGISTROC870", "REGISTROC860"},
        {"REGISTROC400", "REGISTROC001"}, {"REGISTROC490", "REGISTROC001"},
    };
    for (const auto& [t, pai] : netos)
        linhasC += detalhe(t, pai, (QString::fromLatin1(pai).replace("REGISTRO", "Registro") + "Id").toLatin1(),
                           "REGISTROC010", "RegistroC010Id");
    linhasC += Num(QStringLiteral("SELECT COUNT(*) FROM REGISTROC405 R JOIN REGISTROC400 Q ON R.RegistroC400Id = "
                                  "Q.RegistroC400Id JOIN REGISTROC001 U ON Q.RegistroC001Id = U.RegistroC001Id JOIN "
                                  "REGISTROC010 E ON U.RegistroC010Id = E.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id));
    for (const char* t : {"REGISTROC481", "REGISTROC485"})
        linhasC += Num(QStringLiteral("SELECT COUNT(*) FROM %1 D JOIN REGISTROC405 R ON D.RegistroC405Id = R.RegistroC405Id "
                                      "JOIN REGISTROC400 Q ON R.RegistroC400Id = Q.RegistroC400Id JOIN REGISTROC001 U "
                                      "ON Q.RegistroC001Id = U.RegistroC001Id JOIN REGISTROC010 E ON U.RegistroC010Id "
                                      "= E.RegistroC010Id WHERE E.Registro0000Id = %2")
                           .arg(QLatin1String(t)).arg(id));
    for (const char* t : {"REGISTROC491", "REGISTROC495"})
        linhasC += Num(QStringLiteral("SELECT COUNT(*) FROM %1 D JOIN REGISTROC490 Q ON D.RegistroC490Id = Q.RegistroC490Id "
                                      "JOIN REGISTROC001 U ON Q.RegistroC001Id = U.RegistroC001Id JOIN REGISTROC010 E "
                                      "ON U.RegistroC010Id = E.RegistroC010Id WHERE E.Registro0000Id = %2")
                           .arg(QLatin1String(t)).arg(id));
    ASSERT_GT(linhasC, 2) << "the demo month has documents";
    EXPECT_EQ(Num("SELECT RegistroC990QTD_LIN_C" + w), linhasC);
    EXPECT_EQ(Num("SELECT RegistroC001IND_MOV" + w), 0);

    const double a010 = Num(QStringLiteral("SELECT COUNT(*) FROM REGISTROA010 WHERE Registro0000Id = %1").arg(id));
    if (a010 > 0) {
        double linhasA = a010 + contar("REGISTROA100", "REGISTROA010", "RegistroA010Id");
        for (const char* t : {"REGISTROA110", "REGISTROA120", "REGISTROA170"})
            linhasA += detalhe(t, "REGISTROA100", "RegistroA100Id", "REGISTROA010", "RegistroA010Id");
        EXPECT_EQ(Num("SELECT RegistroA990QTD_LIN_A" + w), linhasA);
    }
    // Every item of the documents is a 0200 row of the filing.
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 USING (RegistroC100Id) JOIN "
                                 "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND NOT EXISTS "
                                 "(SELECT 1 FROM REGISTRO0200 P JOIN REGISTRO0140 T USING (Registro0140Id) WHERE "
                                 "T.Registro0000Id = %1 AND P.COD_ITEM = I.COD_ITEM)").arg(id)),
              0);
}

} // namespace

namespace {

// August, own NF-e by their ERP state: 96001 cancelled (status 4, with its event); 96002 authorised and processed
// (lot position 2) with two items at 1.65 and one at 0.65 of the same product; 96003 authorised and processed
// without a batch row of its own; 96004 denied (status 5); 96005 authorised but not processed yet.
const char* const kAgosto[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF, CHAVENFE) VALUES "
    "(96001, 3, 0, 4, 1, 99002, 9902, '55', '1', 9301, '2024-08-05 10:00:00', 70, '41240899888777000166550010000093011000000017'), "
    "(96002, 3, 0, 3, 1, 99002, 9902, '55', '1', 9302, '2024-08-06 10:00:00', 35.13, NULL), "
    "(96003, 3, 0, 3, 1, 99002, 9902, '55', '1', 9303, '2024-08-07 10:00:00', 30, NULL), "
    "(96004, 3, 0, 5, 0, 99002, 9902, '55', '1', 9304, '2024-08-08 10:00:00', 40, NULL), "
    "(96005, 3, 0, 3, 0, 99002, 9902, '55', '1', 9305, '2024-08-09 10:00:00', 50, NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(96011, 96001, 99001, 9902, 1, '7891000315507', 1, 70, '01', 70, 1.65, 1.16, '01', 70, 7.6, 5.32), "
    "(96021, 96002, 99001, 9902, 1, '7891000315507', 1, 10.125, '01', 10, 1.65, 0.17, '01', 10, 7.6, 0.76), "
    "(96022, 96002, 99001, 9902, 1, '7891000315507', 1, 5, '01', 5, 1.65, 0.08, '01', 5, 7.6, 0.38), "
    "(96023, 96002, 99001, 9902, 1, '7891000315507', 1, 20, '01', 20, 0.65, 0.13, '01', 20, 3, 0.6), "
    "(96031, 96003, 99002, 9902, 1, 'ARR-01', 1, 30, '01', 30, 1.65, 0.5, '01', 30, 7.6, 2.28), "
    "(96041, 96004, 99001, 9902, 1, '7891000315507', 1, 40, '01', 40, 1.65, 0.66, '01', 40, 7.6, 3.04), "
    "(96051, 96005, 99001, 9902, 1, '7891000315507', 1, 50, '01', 50, 1.65, 0.83, '01', 50, 7.6, 3.8)",
    "INSERT INTO NFLOTE (NFLOTE_CONTROLE, POSICAOLOTE, STATUS) VALUES (96001, 4, 1), (96002, 2, 1)",
    "INSERT INTO NFLOTENF (NFLOTENF_CONTROLE, NFLOTE_CONTROLE, NF_CONTROLE, STATUS) VALUES "
    "(96001, 96001, 96001, 1), (96002, 96002, 96002, 1)",
    "INSERT INTO NFEVENTO (NFEVENTO_CONTROLE, TIPOEVENTO, STATUS) VALUES (96001, 2, 1)",
    "INSERT INTO NFLOTEEVENTO (NFLOTEEVENTO_CONTROLE, NFLOTE_CONTROLE, NFEVENTO_CONTROLE, STATUS) VALUES "
    "(96001, 96001, 96001, 1)",
};

TEST_F(GeracaoEFDContribuicoes, OwnNFeByItsSituation)
{
    for (const char* sql : kAgosto)
        amb.ExecErp(QString::fromUtf8(sql));
    // One by one: the cancelled and the denied NF-e are their key fields only; both authorised ones have their
    // items; the one not processed yet is left out.
    const int id = Gerar(2, 8);
    const QString c100 = QStringLiteral(" FROM REGISTROC100 C JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                        "E.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id);
    const QString c170 = " FROM REGISTROC170 I JOIN REGISTROC100 C ON I.RegistroC100Id = C.RegistroC100Id JOIN "
                         "REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE E.Registro0000Id = " +
                         QString::number(id);
    struct Caso {
        const char* numero;
        const char* situacao;
        int itens;
        bool valores;
    };
    for (const Caso& c : {Caso{"9301", "02", 0, false}, Caso{"9302", "00", 3, true}, Caso{"9303", "00", 1, true},
                          Caso{"9304", "04", 0, false}}) {
        SCOPED_TRACE(c.numero);
        const QString doc = QStringLiteral(" AND C.NUM_DOC = '%1'").arg(QLatin1String(c.numero));
        EXPECT_EQ(Txt("SELECT C.COD_SIT" + c100 + doc), c.situacao);
        EXPECT_EQ(Num("SELECT COUNT(*)" + c170 + doc), c.itens);
        EXPECT_EQ(amb.Sped("SELECT C.VL_DOC" + c100 + doc).isNull(), !c.valores);
        EXPECT_EQ(amb.Sped("SELECT C.DT_DOC" + c100 + doc).isNull(), !c.valores);
        EXPECT_EQ(Txt("SELECT COALESCE(C.COD_PART, '')" + c100 + doc).isEmpty(), !c.valores);
    }
    EXPECT_EQ(Txt("SELECT C.CHV_NFE" + c100 + " AND C.NUM_DOC = '9301'"), "41240899888777000166550010000093011000000017");
    EXPECT_EQ(Num("SELECT COUNT(*)" + c100), 4);
    // Block M holds the authorised items only: 10.125 + 5 + 30 at 1.65 (code 01) and 20 at 0.65.
    EXPECT_NEAR(Num(QStringLiteral("SELECT SUM(R.VL_REC_BRT) FROM REGISTROM210 R JOIN REGISTROM200 M USING "
                                   "(RegistroM200Id) WHERE M.Registro0000Id = %1").arg(id)),
                45.125, 1e-9);
}

// An item code sold under two ERP products: its 0200 row has the values of the latest document that sold it,
// whether that document changed them or wrote them again as they were.
TEST_F(GeracaoEFDContribuicoes, AnItemRowHasTheValuesOfItsLatestDocument)
{
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
                "(95001, 3, 0, 3, 1, 99002, 9902, '55', '1', 9401, '2024-09-02 10:00:00', 20), "
                "(95002, 3, 0, 3, 1, 99002, 9902, '55', '1', 9402, '2024-09-03 10:00:00', 20), "
                "(95003, 3, 0, 3, 1, 99002, 9902, '55', '1', 9403, '2024-09-04 10:00:00', 10), "
                "(95004, 3, 0, 3, 1, 99002, 9902, '55', '1', 9404, '2024-09-05 10:00:00', 10)");
    // MESMO-1: Parafuso, Arruela, Parafuso, Parafuso; MESMO-2: Parafuso, Arruela.
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, "
                "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST) VALUES "
                "(95011, 95001, 99001, 9902, 1, 'MESMO-1', 1, 10, '01', '01'), "
                "(95012, 95001, 99001, 9902, 1, 'MESMO-2', 1, 10, '01', '01'), "
                "(95021, 95002, 99002, 9902, 1, 'MESMO-1', 1, 10, '01', '01'), "
                "(95022, 95002, 99002, 9902, 1, 'MESMO-2', 1, 10, '01', '01'), "
                "(95031, 95003, 99001, 9902, 1, 'MESMO-1', 1, 10, '01', '01'), "
                "(95041, 95004, 99001, 9902, 1, 'MESMO-1', 1, 10, '01', '01')");
    const int id = Gerar(2, 9);
    const QString itens = QStringLiteral(" FROM REGISTRO0200 P JOIN REGISTRO0140 E USING (Registro0140Id) "
                                         "WHERE E.Registro0000Id = %1 AND P.COD_ITEM = ").arg(id);
    struct Caso {
        const char* codigo;
        const char* descricao;
        const char* ncm;
    };
    for (const Caso& c : {Caso{"MESMO-1", "Parafuso", "73181500"}, Caso{"MESMO-2", "Arruela", "73182200"}}) {
        SCOPED_TRACE(c.codigo);
        const QString item = itens + "'" + c.codigo + "'";
        EXPECT_EQ(Num("SELECT COUNT(*)" + item), 1);
        EXPECT_EQ(Txt("SELECT P.DESCR_ITEM" + item), c.descricao);
        EXPECT_EQ(Txt("SELECT P.COD_NCM" + item), c.ncm);
    }
}

// Invoices of several items one after another, entries and issued ones, each under its own participant.
TEST_F(GeracaoEFDContribuicoes, EachInvoiceNamesItsOwnParticipant)
{
    amb.ExecErp("INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
                "(94001, 'Outro Cliente Ltda', '11.222.333/0001-81', NULL, 1, 0, 1), "
                "(94002, 'Outro Fornecedor Ltda', '44.555.666/0001-72', NULL, 0, 1, 1)");
    amb.ExecErp("INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, "
                "MUNICIPIO_CONTROLE, ENTREGA, STATUS) VALUES (94001, 'Rua C', '30', 'Centro', 990, 990, 1, 1), "
                "(94002, 'Rua D', '40', 'Centro', 990, 990, 1, 1)");
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
                "(94011, 0, 0, 1, 1, 99001, 9901, '55', '1', 9511, '2024-10-01 10:00:00', 20), "
                "(94012, 0, 0, 1, 1, 94002, 9901, '55', '1', 9512, '2024-10-02 10:00:00', 20), "
                "(94021, 3, 0, 3, 1, 99002, 9902, '55', '1', 9521, '2024-10-03 10:00:00', 20), "
                "(94022, 3, 0, 3, 1, 94001, 9902, '55', '1', 9522, '2024-10-04 10:00:00', 20), "
                "(94023, 3, 0, 3, 1, 99002, 9902, '55', '1', 9523, '2024-10-05 10:00:00', 10)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST) VALUES "
                "(94111, 94011, 99001, 9902, 9901, 1, 'P-1', 1, 10, '50', '50'), "
                "(94112, 94011, 99002, 9902, 9901, 1, 'P-2', 1, 10, '50', '50'), "
                "(94121, 94012, 99001, 9902, 9901, 1, 'P-1', 1, 10, '50', '50'), "
                "(94122, 94012, 99002, 9902, 9901, 1, 'P-2', 1, 10, '50', '50'), "
                "(94211, 94021, 99001, 9902, NULL, 1, 'P-1', 1, 10, '01', '01'), "
                "(94212, 94021, 99002, 9902, NULL, 1, 'P-2', 1, 10, '01', '01'), "
                "(94221, 94022, 99001, 9902, NULL, 1, 'P-1', 1, 10, '01', '01'), "
                "(94222, 94022, 99002, 9902, NULL, 1, 'P-2', 1, 10, '01', '01'), "
                "(94231, 94023, 99001, 9902, NULL, 1, 'P-1', 1, 10, '01', '01')");
    const int id = Gerar(2, 10);
    const QString c100 = QStringLiteral(" FROM REGISTROC100 C JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                        "E.RegistroC010Id JOIN REGISTRO0150 P ON P.Registro0000Id = E.Registro0000Id "
                                        "AND P.COD_PART = C.COD_PART WHERE E.Registro0000Id = %1 AND C.NUM_DOC = ")
                             .arg(id);
    struct Caso {
        const char* numero;
        const char* documento;  // CNPJ or CPF of the participant
    };
    for (const Caso& c : {Caso{"9511", "12345678000195"}, Caso{"9512", "44555666000172"},
                          Caso{"9521", "12345678909"}, Caso{"9522", "11222333000181"}, Caso{"9523", "12345678909"}}) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(Txt("SELECT CONCAT(COALESCE(P.CNPJ, ''), COALESCE(P.CPF, ''))" + c100 + "'" + c.numero + "'"),
                  c.documento);
    }
}

TEST_F(GeracaoEFDContribuicoes, AuthorisedOwnNFeConsolidatedByRate)
{
    for (const char* sql : kAgosto)
        amb.ExecErp(QString::fromUtf8(sql));
    const TDateTime ini = EncodeDate(2024, 8, 1), fim = EncodeDate(2024, 8, 31);
    dm->_AbreQuery(ini, fim, true);
    const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 1, 1, "1", "9", 1, 0, false, true);
    const QString e = QStringLiteral(" JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE "
                                     "E.Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC100 C" + e), 0);
    // Only the authorised NF-e, with or without a batch row: 10.125, then 5 on the rounded 10.13, then 20; 30.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC180 C" + e), 2);
    EXPECT_NEAR(Num("SELECT C.VL_TOT_ITEM FROM REGISTROC180 C" + e + " AND C.COD_ITEM = '7891000315507'"), 35.13,
                1e-9);
    EXPECT_NEAR(Num("SELECT C.VL_TOT_ITEM FROM REGISTROC180 C" + e + " AND C.COD_ITEM = 'ARR-01'"), 30, 1e-9);
    const QString c181 = " FROM REGISTROC181 D JOIN REGISTROC180 C ON D.RegistroC180Id = C.RegistroC180Id" + e +
                         " AND C.COD_ITEM = '7891000315507'";
    EXPECT_EQ(Num("SELECT COUNT(*)" + c181), 2);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_ITEM" + c181 + " AND D.ALIQ_PIS = 1.65"), 15.125);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_BC_PIS" + c181 + " AND D.ALIQ_PIS = 1.65"), 15);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_PIS" + c181 + " AND D.ALIQ_PIS = 1.65"), 0.25);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_ITEM" + c181 + " AND D.ALIQ_PIS = 0.65"), 20);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC185 D JOIN REGISTROC180 C ON D.RegistroC180Id = C.RegistroC180Id" +
                  e),
              3);
}

} // namespace

namespace {

// (Coupon item CFOPs are written "5.102", as in June.)
// September: one SAT device with two CF-e on the 10th (one with a discount of 10 spread over its items) and one on
// the 11th; an authorised NFC-e with a discounted item and an item without contribution, and a cancelled NFC-e,
// both rung up at the same till; an authorised NF-e of the same product.
const char* const kSetembro[] = {
    "INSERT INTO MODELODOCUMENTO (MODELODOCUMENTO_CONTROLE, CODIGOFISCAL, DESCRICAO, STATUS) VALUES "
    "(95001, '59', 'CF-e SAT', 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (95001, '900012345', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (95001, '2', 'Loja', 95001, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(95001, 95001, '2024-09-10 08:00:00', '2024-09-10 22:00:00', 1, 1), "
    "(95002, 95001, '2024-09-11 08:00:00', '2024-09-11 22:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, VALORDESCONTO, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(95001, 95001, 1, '101', 'CFe35240912345678000190590009000123450001011234', 1, 2, 1, '2024-09-10 10:00:00', "
    "'2024-09-10 10:00:40', '20240910100000', 10, 90, 1), "
    "(95002, 95001, 2, '102', 'CFe35240912345678000190590009000123450001021234', 1, 2, 1, '2024-09-10 11:00:00', "
    "'2024-09-10 11:00:40', '20240910110000', 0, 50, 1), "
    "(95003, 95002, 3, '103', 'CFe35240912345678000190590009000123450001031234', 1, 2, 1, '2024-09-11 09:00:00', "
    "'2024-09-11 09:00:40', '20240911090000', 0, 20, 1), "
    "(95004, 95001, 4, '1', '35240912345678000190650010000000011000000015', 3, 2, 1, '2024-09-10 12:00:00', "
    "'2024-09-10 12:00:40', NULL, 10, NULL, 1), "
    "(95005, 95001, 5, '2', '35240912345678000190650010000000021000000016', 4, 3, 1, '2024-09-10 13:00:00', "
    "'2024-09-10 13:00:40', NULL, 0, NULL, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(95011, 95001, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 60, 6, 1), "
    "(95012, 95001, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 40, 4, 1), "
    "(95021, 95002, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 50, 0, 1), "
    "(95031, 95003, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 20, 0, 1), "
    "(95041, 95004, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 100, 10, 1), "
    "(95042, 95004, 99002, 'ARR-01', '5.102', '04', 0, '04', 0, 18, 1, 30, 0, 1), "
    "(95051, 95005, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 999, 0, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
    "(95001, 3, 0, 3, 1, 99002, 9902, '55', '1', 9401, '2024-09-12 10:00:00', 200)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(95011, 95001, 99001, 9902, 1, '7891000315507', 1, 200, '01', 200, 1.65, 3.3, '01', 200, 7.6, 15.2)",
};

TEST_F(GeracaoEFDContribuicoes, NFCeConsolidatedWithTheNFeAndSATPerDeviceAndDayNetOfDiscounts)
{
    for (const char* sql : kSetembro)
        amb.ExecErp(QString::fromUtf8(sql));
    const TDateTime ini = EncodeDate(2024, 9, 1), fim = EncodeDate(2024, 9, 30);
    dm->_AbreQuery(ini, fim, true);
    const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 1, 1, "1", "9", 1, 0, true, true);
    const QString e = QStringLiteral(" JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE "
                                     "E.Registro0000Id = %1").arg(id);

    // NF-e and NFC-e apart by model; the cancelled NFC-e gives nothing.
    const QString c180 = " FROM REGISTROC180 C" + e;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c180), 3);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_TOT_ITEM" + c180 + " AND C.COD_MOD = '55'"), 200);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_TOT_ITEM" + c180 + " AND C.COD_MOD = '65' AND C.COD_ITEM = '7891000315507'"), 100);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_TOT_ITEM" + c180 + " AND C.COD_MOD = '65' AND C.COD_ITEM = 'ARR-01'"), 30);
    const QString c181 = " FROM REGISTROC181 D JOIN REGISTROC180 C ON D.RegistroC180Id = C.RegistroC180Id" + e +
                         " AND C.COD_MOD = '65' AND C.COD_ITEM = '7891000315507'";
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_ITEM" + c181), 100);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_DESC" + c181), 10);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_BC_PIS" + c181), 90);
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_PIS" + c181), 1.49);  // 1.485 rounded up
    EXPECT_EQ(Txt("SELECT D.CFOP" + c181), "5102");
    EXPECT_DOUBLE_EQ(Num("SELECT D.VL_COFINS FROM REGISTROC185 D JOIN REGISTROC180 C ON D.RegistroC180Id = "
                         "C.RegistroC180Id" + e + " AND C.COD_MOD = '65' AND C.COD_ITEM = '7891000315507'"),
                     6.84);

    // CF-e SAT only: one C860 per device and day, the items net of the coupon's discount.
    const QString c860 = " FROM REGISTROC860 C" + e;
    EXPECT_EQ(Num("SELECT COUNT(*)" + c860), 2);
    EXPECT_EQ(Num("SELECT COUNT(*)" + c860 + " AND C.COD_MOD <> '59'"), 0);
    const QString dia10 = c860 + " AND C.DT_DOC = '2024-09-10'";
    EXPECT_EQ(Txt("SELECT C.DOC_INI" + dia10), "101");
    EXPECT_EQ(Txt("SELECT C.DOC_FIM" + dia10), "102");
    EXPECT_EQ(Txt("SELECT C.DOC_FIM" + c860 + " AND C.DT_DOC = '2024-09-11'"), "103");
    const QString c870 = " FROM REGISTROC870 I JOIN REGISTROC860 C ON I.RegistroC860Id = C.RegistroC860Id" + e +
                         " AND C.DT_DOC = '2024-09-10'";
    // The day's coupons come to 90 + 50; the discounted product's row 54 + 50.
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(I.VL_ITEM)" + c870), 140);
    EXPECT_DOUBLE_EQ(Num("SELECT I.VL_BC_PIS" + c870 + " AND I.COD_ITEM = '7891000315507'"), 104);
    EXPECT_NEAR(Num("SELECT I.VL_PIS" + c870 + " AND I.COD_ITEM = '7891000315507'"), 0.89 + 0.83, 1e-9);

    // Block M: the contribution bases are the block's own revenue bases; the item without contribution is M400's.
    const QString m210 = QStringLiteral(" FROM REGISTROM210 R JOIN REGISTROM200 M USING (RegistroM200Id) WHERE "
                                        "M.Registro0000Id = %1 AND R.COD_CONT = '01'").arg(id);
    const double bases = Num(QStringLiteral(
        "SELECT (SELECT SUM(D.VL_BC_PIS) FROM REGISTROC181 D JOIN REGISTROC180 C USING (RegistroC180Id) JOIN "
        "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND D.CST_PIS = '01') + "
        "(SELECT SUM(D.VL_BC_PIS) FROM REGISTROC870 D JOIN REGISTROC860 C USING (RegistroC860Id) JOIN "
        "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND D.CST_PIS = '01')").arg(id));
    EXPECT_DOUBLE_EQ(bases, 200 + 90 + 160);
    EXPECT_DOUBLE_EQ(Num("SELECT R.VL_BC_CONT" + m210), bases);
    EXPECT_DOUBLE_EQ(Num("SELECT R.VL_REC_BRT" + m210), 200 + 100 + 160);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT VL_TOT_REC FROM REGISTROM400 WHERE Registro0000Id = %1 AND "
                                        "CST_PIS = '04'").arg(id)),
                     30);
}

TEST_F(GeracaoEFDContribuicoes, SATCouponOneByOneAddsUpToItsTotal)
{
    for (const char* sql : kSetembro)
        amb.ExecErp(QString::fromUtf8(sql));
    const TDateTime ini = EncodeDate(2024, 9, 1), fim = EncodeDate(2024, 9, 30);
    dm->_AbreQuery(ini, fim, true);
    const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 2, 1, "1", "9", 1, 0, true, false);
    const QString e = QStringLiteral(" JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE "
                                     "E.Registro0000Id = %1").arg(id);
    const QString c800 = " FROM REGISTROC800 C" + e + " AND C.NUM_CFE = 101";
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC800 C" + e), 3);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_CFE" + c800), 90);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_MERC" + c800), 100);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_DESC" + c800), 10);
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(I.VL_ITEM) FROM REGISTROC810 I JOIN REGISTROC800 C ON I.RegistroC800Id = "
                         "C.RegistroC800Id" + e + " AND C.NUM_CFE = 101"),
                     90);
    EXPECT_NEAR(Num("SELECT C.VL_PIS" + c800), 0.89 + 0.59, 1e-9);
    // Individual bookkeeping: the NF-e is a C100, the NFC-e still the consolidation of model 65.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC100 C" + e), 1);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC180 C" + e + " AND C.COD_MOD = '65'"), 2);
}

} // namespace

namespace {

// Every block M row of a filing as text (keys left out, each detail with its master's code), sorted, and the
// block's columns of the filing row.
QStringList BlocoM(const Ambiente& amb, int id)
{
    struct Tabela {
        const char* tabela;
        const char* mestre;
        const char* codigo;
    };
    const Tabela tabelas[] = {
        {"REGISTROM100", nullptr, nullptr},        {"REGISTROM105", "REGISTROM100", "COD_CRED"},
        {"REGISTROM500", nullptr, nullptr},        {"REGISTROM505", "REGISTROM500", "COD_CRED"},
        {"REGISTROM200", nullptr, nullptr},        {"REGISTROM210", "REGISTROM200", nullptr},
        {"REGISTROM600", nullptr, nullptr},        {"REGISTROM610", "REGISTROM600", nullptr},
        {"REGISTROM400", nullptr, nullptr},        {"REGISTROM410", "REGISTROM400", "CST_PIS"},
        {"REGISTROM800", nullptr, nullptr},        {"REGISTROM810", "REGISTROM800", "CST_COFINS"},
    };
    QStringList linhas;
    QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
    for (const Tabela& t : tabelas) {
        const QString tabela = QString::fromLatin1(t.tabela);
        QString sql;
        if (!t.mestre) {
            sql = QStringLiteral("SELECT * FROM %1 WHERE Registro0000Id = %2").arg(tabela).arg(id);
        } else {
            const QString chave = QString::fromLatin1(t.mestre).replace("REGISTRO", "Registro") + "Id";
            sql = QStringLiteral("SELECT D.*, %1 AS MESTRE FROM %2 D JOIN %3 M ON D.%4 = M.%4 WHERE M.Registro0000Id = %5")
                      .arg(t.codigo ? "M." + QString::fromLatin1(t.codigo) : QStringLiteral("''"), tabela,
                           QString::fromLatin1(t.mestre), chave)
                      .arg(id);
        }
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList campos{tabela};
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c)
                if (!r.fieldName(c).endsWith("Id") && r.fieldName(c) != "EMPRESA_CONTROLE")
                    campos << r.fieldName(c) + "=" + q.value(c).toString();
            linhas << campos.join('|');
        }
    }
    linhas.sort();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT RegistroM990QTD_LIN_M, RegistroM001IND_MOV FROM REGISTRO0000 WHERE "
                                      "Registro0000Id = %1").arg(id)));
    EXPECT_TRUE(q.next());
    linhas << "M990=" + q.value(0).toString() << "M001=" + q.value(1).toString();
    return linhas;
}

// Block M as generated is block M as "Recalcular" builds it from the same stored filing, whatever the
// bookkeeping choice, the incidence or the CF-e SAT option.
TEST_F(GeracaoEFDContribuicoes, DemoMonthBlockMEqualsItsRecalculation)
{
    struct Caso {
        int escrituracao, incidencia;
        bool satConsolidado;
    };
    dm.reset();  // one module at a time, as the commands hold them
    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest& r) {
        ADD_FAILURE() << r.Text.toStdString();
        return int(mrOk);
    });
    for (const Caso c : {Caso{2, 1, false}, Caso{1, 1, true}, Caso{1, 3, false}, Caso{2, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << c.escrituracao << ", incidence " << c.incidencia);
        const TDateTime ini = EncodeDate(2024, 1, 1), fim = EncodeDate(2024, 1, 31);
        auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
        geracao->_AbreQuery(ini, fim, true);
        const int id = geracao->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), c.escrituracao, 2, "1", "9",
                                                      c.incidencia, 0, true, c.satConsolidado);
        geracao.reset();
        const QStringList gerado = BlocoM(amb, id);
        ASSERT_GT(gerado.size(), 10) << "the demo month has a block M";

        // As the commands do: the list shows the new filing, a fresh module recalculates it.
        auto recalculo = epctest::RecalcularComoOComando(id);
        recalculo.reset();
        EXPECT_EQ(BlocoM(amb, id), gerado);
    }
    SetMessageBoxHook(anterior);
}

} // namespace

namespace {

// The demo month's water and gas bills are other operations with a right to credit (NAT_BC_CRED 13), whose
// DESC_CRED the guide requires: generated, each M105/M505 of that nature says what it is of (the bills' kinds and
// models), in 60 characters at most, over the bills' own base. The recalculation takes the nature from the stored
// C501/C505, not from the ERP: the energy bill's, changed there to 13, joins the others and is described with them.
TEST_F(GeracaoEFDContribuicoes, DemoMonthsOtherOperationsAreDescribedByTheGenerationAndTheRecalculation)
{
    dm.reset();  // one module at a time, as the commands hold them
    // The month's paid bills of nature 13 that take a credit, by the ERP: those of the models C500 writes (the
    // communication bills, 21 and 22, belong to block D, which the generation does not build).
    const QString contas = "FROM DUPLICATA WHERE NATUREZABASECREDITO = '13' AND VALORPISENTRADA IS NOT NULL AND "
                           "MODELODOCUMENTO IN ('06', '28', '29') AND "
                           "CSTPISENTRADA BETWEEN '50' AND '56' AND ULTIMAAMORTIZACAO >= '2024-01-01' AND "
                           "ULTIMAAMORTIZACAO < '2024-02-01'";
    const double baseDasContas = amb.Erp("SELECT SUM(BASECALCULOPISENTRADA) " + contas).toDouble();
    ASSERT_GT(baseDasContas, 0);
    EXPECT_EQ(amb.Erp("SELECT GROUP_CONCAT(DISTINCT MODELODOCUMENTO ORDER BY MODELODOCUMENTO) " + contas).toString(),
              "28,29");  // the demo's gas and water bills, so that a wrong query cannot pass unseen
    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest& r) {
        ADD_FAILURE() << r.Text.toStdString();
        return int(mrOk);
    });
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        const TDateTime ini = EncodeDate(2024, 1, 1), fim = EncodeDate(2024, 1, 31);
        auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
        geracao->_AbreQuery(ini, fim, true);
        const int id = geracao->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 2, "1", "9", 1, 0,
                                                      true, true);
        ASSERT_GT(id, 0);
        geracao.reset();
        // Each tax's details of nature 13: their descriptions and base; every other nature keeps DESC_CRED empty.
        const auto outras = [&](bool cofins, const char* colunas) {
            return amb.Sped(QStringLiteral("SELECT %1 FROM REGISTROM%2 D JOIN REGISTROM%3 M USING (RegistroM%3Id) "
                                           "WHERE M.Registro0000Id = %4 AND D.NAT_BC_CRED = '13'")
                                .arg(QLatin1String(colunas), cofins ? "505" : "105", cofins ? "500" : "100")
                                .arg(id));
        };
        const auto vazias = [&](bool cofins) {
            return amb.SpedNum(QStringLiteral("SELECT COUNT(*) FROM REGISTROM%1 D JOIN REGISTROM%2 M USING "
                                              "(RegistroM%2Id) WHERE M.Registro0000Id = %3 AND D.NAT_BC_CRED <> '13' "
                                              "AND COALESCE(D.DESC_CRED, '') <> ''")
                                   .arg(cofins ? "505" : "105", cofins ? "500" : "100")
                                   .arg(id));
        };
        for (const bool cofins : {false, true}) {
            SCOPED_TRACE(cofins ? "M505" : "M105");
            EXPECT_EQ(outras(cofins, "COUNT(*)").toInt(), 1);
            EXPECT_EQ(outras(cofins, "GROUP_CONCAT(D.DESC_CRED)").toString(),
                      QString::fromUtf8("Contas de gás canalizado e água canalizada (modelos 28 e 29)"));
            EXPECT_NEAR(outras(cofins, cofins ? "SUM(D.VL_BC_COFINS_TOT)" : "SUM(D.VL_BC_PIS_TOT)").toDouble(),
                        baseDasContas, 0.005);
            EXPECT_EQ(vazias(cofins), 0);
        }

        // The energy bill's stored C501/C505 made other operations, then "Recalcular SPED".
        const QString energia = QStringLiteral("FROM REGISTROC%1 D JOIN REGISTROC500 C USING (RegistroC500Id) JOIN "
                                               "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %2 AND "
                                               "C.COD_MOD = '06' AND D.NAT_BC_CRED = '04'");
        const double baseDaEnergia = amb.SpedNum("SELECT SUM(D.VL_BC_PIS) " + energia.arg("501").arg(id));
        ASSERT_GT(baseDaEnergia, 0);
        for (const char* registro : {"501", "505"})
            amb.ExecSped(QStringLiteral("UPDATE REGISTROC%1 D JOIN REGISTROC500 C USING (RegistroC500Id) JOIN "
                                        "REGISTROC010 E USING (RegistroC010Id) SET D.NAT_BC_CRED = '13' WHERE "
                                        "E.Registro0000Id = %2 AND C.COD_MOD = '06'")
                             .arg(QLatin1String(registro))
                             .arg(id));
        epctest::RecalcularComoOComando(id);
        for (const bool cofins : {false, true}) {
            SCOPED_TRACE(cofins ? "M505 recalculado" : "M105 recalculado");
            EXPECT_EQ(outras(cofins, "COUNT(*)").toInt(), 1);
            const QString descricao = outras(cofins, "GROUP_CONCAT(D.DESC_CRED)").toString();
            EXPECT_EQ(descricao, QString::fromUtf8("Contas de energia elétrica, gás canalizado e água canalizada"));
            EXPECT_LE(descricao.size(), 60);
            EXPECT_NEAR(outras(cofins, cofins ? "SUM(D.VL_BC_COFINS_TOT)" : "SUM(D.VL_BC_PIS_TOT)").toDouble(),
                        baseDasContas + baseDaEnergia, 0.005);
            EXPECT_EQ(amb.SpedNum(QStringLiteral("SELECT COUNT(*) FROM REGISTROM%1 D JOIN REGISTROM%2 M USING "
                                                 "(RegistroM%2Id) WHERE M.Registro0000Id = %3 AND D.NAT_BC_CRED = "
                                                 "'04'")
                                      .arg(cofins ? "505" : "105", cofins ? "500" : "100")
                                      .arg(id)),
                      0);
        }
    }
    SetMessageBoxHook(anterior);
}

// A month of the ERP that grows where a real one does: `dias` days, each with a fiscal printer's till and a SAT
// device's till of `cupons` coupons of two items (products 99001 and 99002), and `notas` purchases of the same
// two products. The devices and the products' codes are the test's, added once.
const char* const kDispositivos[] = {
    "INSERT INTO MODELODOCUMENTO (MODELODOCUMENTO_CONTROLE, CODIGOFISCAL, DESCRICAO, STATUS) VALUES "
    "(93001, '2D', 'Cupom fiscal', 1), (93002, '59', 'CF-e SAT', 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (93001, 'BE0123456789', 'ECF-IF', 1), "
    "(93002, '900012345', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (93001, '1', 'Caixa 1', 93001, 1), "
    "(93002, '2', 'Caixa 2', 93002, 1)",
    "INSERT INTO ECF_TRIBUTACAO (ECF_TRIBUTACAO_CONTROLE, ECF_CONTROLE, CODIGOALIQUOTA, ALIQUOTA, STATUS) "
    "VALUES (93001, 93001, 'T18', 18, 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, CODIGO, STATUS) VALUES "
    "(93001, 99001, '7891000315507', 1), (93002, 99002, 'ARR-01', 1)",
};

QStringList MesQueCresce(int mes, int dias, int cupons, int notas)
{
    QStringList sql, caixas, cuponsSql, itens, nfs, nfItens;
    const int base = 500000 + mes * 10000;
    int cupom = base, item = base;
    for (int dia = 1; dia <= dias; ++dia) {
        const QString data = QStringLiteral("2024-%1-%2").arg(mes, 2, 10, QLatin1Char('0')).arg(dia, 2, 10, QLatin1Char('0'));
        for (const int pdv : {93001, 93002}) {
            const int caixa = base + dia * 10 + pdv % 10;
            caixas << QStringLiteral("(%1, %2, '%3 08:00:00', '%3 20:00:00', 1, 1)").arg(caixa).arg(pdv).arg(data);
            for (int c = 0; c < cupons; ++c) {
                ++cupom;
                const bool sat = pdv == 93002;
                const QString numero = QString::number(cupom % 1000000);
                const QString chave = sat ? QStringLiteral("CFe3524%1%2%3")
                                                .arg(mes, 2, 10, QLatin1Char('0'))
                                                .arg(QStringLiteral("123456780001905900090001"))
                                                .arg(cupom, 14, 10, QLatin1Char('0'))
                                          : QString();
                cuponsSql << QStringLiteral("(%1, %2, %3, %4, '%5', 2, 1, '%6 10:00:00', %7, 1)")
                                 .arg(cupom)
                                 .arg(caixa)
                                 .arg(sat ? 0 : cupom % 100000)
                                 .arg(sat ? "'" + numero + "'" : QStringLiteral("NULL"))
                                 .arg(chave)
                                 .arg(data)
                                 .arg(sat ? QStringLiteral("30") : QStringLiteral("NULL"));
                for (const auto& [produto, codigo] : {std::pair{99001, "7891000315507"}, std::pair{99002, "ARR-01"}})
                    itens << QStringLiteral("(%1, %2, %3, %4, '%5', '5.102', '01', 1.65, '01', 7.6, 18, 1, %6, 1)")
                                 .arg(++item)
                                 .arg(cupom)
                                 .arg(produto)
                                 .arg(produto == 99001 ? 93001 : 93002)
                                 .arg(QLatin1String(codigo))
                                 .arg(produto == 99001 ? 10 : 20);
            }
        }
    }
    for (int n = 1; n <= notas; ++n) {
        const int nf = base + n;
        nfs << QStringLiteral("(%1, 0, 0, 1, 1, 99001, 9901, '55', '1', %2, '2024-%3-01 10:00:00')")
                   .arg(nf)
                   .arg(nf % 100000)
                   .arg(mes, 2, 10, QLatin1Char('0'));
        for (const auto& [produto, codigo] : {std::pair{99001, "7891000315507"}, std::pair{99002, "ARR-01"}})
            nfItens << QStringLiteral("(%1, %2, %3, 9902, 9901, 1, '%4', 1, 100, '50', '50', '50', '50', 100, 1.65, "
                                      "1.65, 100, 7.6, 7.6)")
                           .arg(++item)
                           .arg(nf)
                           .arg(produto)
                           .arg(QLatin1String(codigo));
    }
    sql << "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES " +
               caixas.join(", ")
        << "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
           "OPERACAO, CONCLUIDO, DATAHORA, VALOR_TOTAL_CFE, STATUS) VALUES " +
               cuponsSql.join(", ")
        << "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "
           "PRODUTO_CODIGO_CONTROLE, CODIGO, CFOP, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, "
           "QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, STATUS) VALUES " +
               itens.join(", ");
    if (notas > 0)
        sql << "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
               "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO) VALUES " +
                   nfs.join(", ")
            << "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
               "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
               "BASEPISENTRADA, ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, "
               "VALORCOFINSENTRADA) VALUES " +
                   nfItens.join(", ");
    return sql;
}

// The statements a connection's session has sent so far.
qlonglong Comandos(Connection& conexao)
{
    Dataset q(&conexao, QStringLiteral("qryQuestions"));
    q.SetSQL(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    q.Open();
    return q.FieldByName("Value").AsLargeInt();
}

// The moves of a dataset's current row.
struct TMovimentos : DataLink {
    int n = 0;
    void DataSetScrolled() override { ++n; }
};

// What the generation asks the SPED server does not grow with the month's documents: a day's consolidation
// rows (C405, C490, C860) and an item's (C190) are found again without reading or flushing anything, whatever
// the number of coupons of a till or of purchases of a product; and a day's row is not left and found again for
// every coupon item (its details would be made anew each time from all the day's rows). Three times the
// documents on the same days and devices: the same statements and moves, and the larger filing has what the
// documents add.
TEST_F(GeracaoEFDContribuicoes, StatementsToTheServerDoNotGrowWithTheDocuments)
{
    struct Forma {
        const char* nome;
        int escrituracao;
        bool satConsolidado;
    };
    dm.reset();
    for (const char* sql : kDispositivos)
        amb.ExecErp(QString::fromUtf8(sql));
    const int poucos = 8, muitos = 11;  // the two months
    for (const QString& sql : MesQueCresce(poucos, 3, 2, 2) + MesQueCresce(muitos, 3, 6, 6))
        amb.ExecErp(sql);
    for (const Forma f : {Forma{"consolidated, SAT consolidated", 1, true}, Forma{"consolidated, SAT one by one", 1, false},
                          Forma{"individual, SAT consolidated", 2, true}}) {
        SCOPED_TRACE(f.nome);
        qlonglong comandos[2] = {};
        int movimentos[2] = {};
        int id[2] = {};
        for (const int k : {0, 1}) {
            const TDateTime ini = EncodeDate(2024, k ? muitos : poucos, 1), fim = EndOfTheMonth(ini);
            auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
            TMovimentos dias[3];
            dias[0].SetDataSet(geracao->TblC405);
            dias[1].SetDataSet(geracao->TblC490);
            dias[2].SetDataSet(geracao->TblC860);
            geracao->_AbreQuery(ini, DateOf(fim), true);
            const qlonglong antes = Comandos(*geracao->dbSped());
            id[k] = geracao->GerarEFDContribuicoes(ini, DateOf(fim), 0, 0, QString(), f.escrituracao, 1, "1", "9", 1,
                                                   0, true, f.satConsolidado);
            comandos[k] = Comandos(*geracao->dbSped()) - antes;
            movimentos[k] = dias[0].n + dias[1].n + dias[2].n;
        }
        EXPECT_EQ(comandos[1], comandos[0]) << "statements for 2 and for 6 coupons a till and purchases";
        EXPECT_EQ(movimentos[1], movimentos[0]) << "moves of C405, C490 and C860 for 2 and for 6 coupons a till";
        // Both months stored what their documents carry: 30 a coupon, 100 a purchased item.
        for (const int k : {0, 1}) {
            const int vezes = k ? 3 : 1;
            auto arquivo = [&](const char* pai) {
                return QStringLiteral(" JOIN REGISTROC010 E ON E.RegistroC010Id = %1.RegistroC010Id WHERE "
                                      "E.Registro0000Id = %2").arg(QLatin1String(pai)).arg(id[k]);
            };
            const QString impressora =
                f.escrituracao == 1
                    ? "REGISTROC491 I JOIN REGISTROC490 D USING (RegistroC490Id) JOIN REGISTROC001 U USING (RegistroC001Id)"
                    : "REGISTROC481 I JOIN REGISTROC405 R USING (RegistroC405Id) JOIN REGISTROC400 D USING "
                      "(RegistroC400Id) JOIN REGISTROC001 U USING (RegistroC001Id)";
            const QString sat = f.satConsolidado ? "REGISTROC870 I JOIN REGISTROC860 D USING (RegistroC860Id)"
                                                 : "REGISTROC810 I JOIN REGISTROC800 D USING (RegistroC800Id)";
            const QString compras = f.escrituracao == 1 ? "REGISTROC191 I JOIN REGISTROC190 D USING (RegistroC190Id)"
                                                        : "REGISTROC170 I JOIN REGISTROC100 D USING (RegistroC100Id)";
            EXPECT_DOUBLE_EQ(Num("SELECT SUM(I.VL_ITEM) FROM " + impressora + arquivo("U")), 180 * vezes);
            EXPECT_DOUBLE_EQ(Num("SELECT SUM(I.VL_ITEM) FROM " + sat + arquivo("D")), 180 * vezes);
            EXPECT_DOUBLE_EQ(Num("SELECT SUM(I.VL_ITEM) FROM " + compras + arquivo("D")), 400 * vezes);
        }
    }
}

// The edits of a dataset's rows.
struct TEdicoes : DataLink {
    int n = 0;
    void StateChanged() override { n += DataSet()->State() == dsEdit; }
};

// An item row sold again with the values it was written with is left as it is, wherever the writer flushes: a
// flush gives the row the server's key, and what was kept of it before must still be found.
TEST_F(GeracaoEFDContribuicoes, AnItemSoldAgainIsNotWrittenAgainAfterAFlush)
{
    dm.reset();
    for (const char* sql : kDispositivos)
        amb.ExecErp(QString::fromUtf8(sql));
    for (const QString& sql : MesQueCresce(5, 3, 3, 3))
        amb.ExecErp(sql);
    struct Restaurar {
        ~Restaurar() { modulosped::LinhasPorLote = 0; }
    } restaurar;
    const TDateTime ini = EncodeDate(2024, 5, 1), fim = EndOfTheMonth(ini);
    for (const int linhas : {0, 1, 7}) {
        SCOPED_TRACE(linhas);
        modulosped::LinhasPorLote = linhas;
        auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
        TEdicoes edicoes;
        edicoes.SetDataSet(geracao->Tbl0200);
        geracao->_AbreQuery(ini, DateOf(fim), true);
        const int id = geracao->GerarEFDContribuicoes(ini, DateOf(fim), 0, 0, QString(), 1, 1, "1", "9", 1, 0, true, true);
        ASSERT_GT(id, 0);
        EXPECT_EQ(edicoes.n, 0) << "item rows written again with the values they had";
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTRO0200 I JOIN REGISTRO0140 E USING (Registro0140Id) "
                                     "WHERE E.Registro0000Id = %1").arg(id)),
                  2);
    }
}

// October, the ERP the way it really holds data: a dotted NCM, a description longer than its column, a supplier
// whose CNPJ lost digits (12), a foreign supplier with its country on its address, an entry item with only the
// supplier's exit CFOP, an own service invoice with a long item text, a bill without an invoice link and one
// without any number, and an NFC-e paid in two parts.
const char* const kOutubro[] = {
    "INSERT INTO UF (UF_CONTROLE, SIGLA, NOME) VALUES (994, 'EX', 'Exterior')",
    "INSERT INTO PAIS (PAIS_CONTROLE, NOME, CODIGOBCEN, STATUS) VALUES (94001, 'Estados Unidos', '2496', 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, STATUS) VALUES (94001, 'Parafuso sextavado', 9901, 'kg', '7318.15.00', '00', 1, '000', 1), "
    "(94002, 'Consultoria', 9901, 'kg', NULL, '09', 1, 'SV', 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(94001, 'Fornecedor Sem Zeros', '123456789012', 0, 1, 1), (94002, 'Foreign Supplier Inc', NULL, 0, 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "PAIS_CONTROLE, ENTREGA, STATUS) VALUES (94001, 'Rua C', '1', 'Centro', 990, 990, NULL, 1, 1), "
    "(94002, '5th Avenue', '10', '', 994, NULL, 94001, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, SERVICOSVALOR, VALORNF) VALUES "
    "(94001, 0, 0, 1, 1, 94001, 9901, '55', '1', 8001, '2024-10-02 10:00:00', 0, 100), "
    "(94002, 0, 0, 1, 1, 94002, 9901, '01', '1', 8002, '2024-10-03 10:00:00', 0, 50), "
    "(94003, 3, 0, 3, 1, 99002, 9902, '55', '1', 9501, '2024-10-04 10:00:00', 300, 300)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, PRODUTONOME, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA) VALUES "
    "(94011, 94001, 94001, 9902, NULL, 1, 'PAR-SEXT', 'Parafuso', 10, 100, '50', '50', '50', '50'), "
    "(94021, 94002, 94001, 9902, 9901, 1, 'PAR-SEXT', 'Parafuso', 5, 50, '50', '50', '50', '50'), "
    "(94031, 94003, 94002, 9902, NULL, 1, 'SERV-02', REPEAT('Consultoria fiscal ', 6), 1, 300, '01', "
    "'01', NULL, NULL)",
    "INSERT INTO DUPLICATA (DUPLICATA_CONTROLE, OPERACAO, STATUS, NF_CONTROLE, PESSOA_CONTROLE, MODELODOCUMENTO, "
    "NUMERO, NUMERODOCUMENTO, EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO) VALUES "
    "(94001, 1, 1, NULL, 99001, '06', '777', 777, '2024-10-05', '2024-10-06 10:00:00', 90, 90), "
    "(94002, 1, 1, NULL, 99001, '06', 'S/N', NULL, '2024-10-05', '2024-10-07 10:00:00', 60, 60)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(94001, NULL, '2024-10-08 06:00:00', '2024-10-08 22:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, STATUS) VALUES (94001, 94001, 1, '31', "
    "'35241012345678000190650010000000311000000015', 3, 2, 1, '2024-10-08 12:00:00', '2024-10-08 12:00:40', 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, PISCST, "
    "PISALIQUOTA, COFINSCST, COFINSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, STATUS) VALUES "
    "(94011, 94001, 94001, 'PAR-SEXT', '5102', '01', 1.65, '01', 7.6, 1, 80, 1)",
    "INSERT INTO CAIXACUPOMNUMERARIO (CAIXACUPOM_CONTROLE, NUMERARIO_CONTROLE, VALOR, STATUS) VALUES "
    "(94001, 1, 50, 1), (94001, 2, 30, 1)",
};

TEST_F(GeracaoEFDContribuicoes, IrregularERPDataIsFittedAndReported)
{
    for (const char* sql : kOutubro)
        amb.ExecErp(QString::fromUtf8(sql));
    const TDateTime ini = EncodeDate(2024, 10, 1), fim = EncodeDate(2024, 10, 31);
    dm->_AbreQuery(ini, fim, true);
    const int id = dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), 2, 1, "1", "9", 1, 0, true, true);
    const QString relatorio = dm->Relatorio().Texto();
    const QString e = QStringLiteral(" JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE "
                                     "E.Registro0000Id = %1").arg(id);
    const QString t0140 = QStringLiteral(" JOIN REGISTRO0140 E ON C.Registro0140Id = E.Registro0140Id WHERE "
                                         "E.Registro0000Id = %1").arg(id);

    // The dotted NCM keeps its digits, with no note: the dots are only formatting.
    EXPECT_EQ(Txt("SELECT C.COD_NCM FROM REGISTRO0200 C" + t0140 + " AND C.COD_ITEM = 'PAR-SEXT'"), "73181500");
    // The service text of 114 characters is stored whole: A170's DESCR_COMPL holds the layout's 255.
    EXPECT_EQ(Txt("SELECT CHAR_LENGTH(I.DESCR_COMPL) FROM REGISTROA170 I JOIN REGISTROA100 D USING (RegistroA100Id) "
                  "JOIN REGISTROA010 C USING (RegistroA010Id) WHERE C.Registro0000Id = " + QString::number(id)),
              "114");
    EXPECT_FALSE(relatorio.contains("registro A170, campo DESCR_COMPL")) << relatorio.toStdString();
    // The supplier with 12 digits is stored without CNPJ/CPF and listed; the foreign one has its country.
    const QString p = QStringLiteral(" FROM REGISTRO0150 WHERE Registro0000Id = %1").arg(id);
    EXPECT_EQ(Txt("SELECT CONCAT(COALESCE(CNPJ, ''), COALESCE(CPF, ''))" + p + " AND NOME = 'Fornecedor Sem Zeros'"), "");
    EXPECT_TRUE(relatorio.contains("CPF/CNPJ com 12 dígitos")) << relatorio.toStdString();
    EXPECT_EQ(Txt("SELECT COD_PAIS" + p + " AND NOME = 'Foreign Supplier Inc'"), "2496");
    // The entry item without an entry CFOP: the supplier's 5102 turned into 1102, the document listed.
    EXPECT_EQ(Txt("SELECT I.CFOP FROM REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id)" + e +
                  " AND C.NUM_DOC = '8001'"),
              "1102");
    EXPECT_TRUE(relatorio.contains("número 8001")) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains("CFOP de saída do fornecedor trocado por 1102")) << relatorio.toStdString();
    // The bill without a link takes its own number; the one without any number is refused and listed.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC500 C" + e), 1);
    EXPECT_EQ(Txt("SELECT C.NUM_DOC FROM REGISTROC500 C" + e), "777");
    EXPECT_TRUE(relatorio.contains("registro C500, campo NUM_DOC, valor \"S/N\"")) << relatorio.toStdString();
    // The NFC-e paid in two parts counts once.
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(C.VL_TOT_ITEM) FROM REGISTROC180 C" + e + " AND C.COD_MOD = '65'"), 80);
    // Nothing stored beyond its column: the server would have refused it.
    EXPECT_GE(dm->Relatorio().Ocorrencias().size(), 3u);
    // Marked by the guide: a participant of Brazil written without CNPJ and CPF is what the validator refuses; an
    // entry's CFOP turned and a bill left out are not.
    const struct {
        const char *registro, *campo;
        bool recusa;
    } marcas[] = {{"0150", "CNPJ", true}, {"C170", "CFOP", false}, {"C500", "NUM_DOC", false}};
    for (const auto& m : marcas) {
        int notas = 0;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == m.registro && o.Campo == m.campo) {
                ++notas;
                EXPECT_EQ(o.Motivo.Recusa, m.recusa) << o.Texto().toStdString();
            }
        EXPECT_GT(notas, 0) << m.registro << " " << m.campo;
    }
}

TEST_F(GeracaoEFDContribuicoes, AnErrorThatStopsTheGenerationNamesItsDocumentAndRegister)
{
    amb.ExecSped("CREATE TRIGGER trg_c170 BEFORE INSERT ON REGISTROC170 FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo servidor'");
    const TDateTime ini = EncodeDate(2024, 4, 1), fim = EncodeDate(2024, 4, 30);
    dm->_AbreQuery(ini, fim, true);
    try {
        dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), 2, 1, "1", "9", 1, 0, false, true);
        ADD_FAILURE() << "the generation went through";
    } catch (const Exception& erro) {
        // The first entry item of NF 7001 (model 55, series 1), register C170, and the server's own text.
        EXPECT_TRUE(erro.Message().contains("número 7001")) << erro.Message().toStdString();
        EXPECT_TRUE(erro.Message().contains("C170")) << erro.Message().toStdString();
        EXPECT_TRUE(erro.Message().contains("recusado pelo servidor")) << erro.Message().toStdString();
    }
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTRO0000"), 0);
}

} // namespace
