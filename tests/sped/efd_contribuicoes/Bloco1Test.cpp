// Block 1 written through the file component: hand-written lines of every register, the CST rule of 1102/1502,
// number(n) padding and cutting, the CFOP forms, optional decimals, builders, and block 9's agreement with the file.
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "platform/core/Variant.h"
#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efdpc;

// Lets gtest print QString values as quoted text when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The file is read back as Windows-1252 split on CRLF; a final CRLF leaves an empty entry,
    // which is dropped next.
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Expected lines written by hand, one register a line (UTF-8).
QStringList Esperado(const char* nome)
{
    QFile f(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/bloco1/") + QString::fromLatin1(nome));
    // A missing fixture comes back as a one-line list that names the file, so the comparison fails
    // and shows the path.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("missing fixture ") + f.fileName()};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Builds a Currency from a decimal text, for example M("16.5").
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Keeps only block 1 lines, whose code starts with 1: |1001| and |1990| stay, while |0000| and
// |9900| are dropped.
QStringList Linhas1(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|1"))) r << l;
    return r;
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    // reais counts the real lines per register code, and livro holds what each 9900 claims;
    // requiring both maps to be equal fails on a missing, extra or miscounted 9900.
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        reais[l.section(u'|', 1, 1)] += 1;
        // Every line whose code starts with 9 counts toward the 9990 total, including the 9999
        // line itself.
        if (l.startsWith(u"|9")) ++bloco9;
        // Field 2 of a 9900 is the code and field 3 its count: |9900|1101|2| sets livro["1101"] to
        // 2.
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

class Bloco1 : public ::testing::Test {
protected:
    // Each test gets a component that writes epc.txt into its own temporary directory for January
    // 2019, under layout version 201, with every check message kept in erros.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("epc.txt"));
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        comp.SetOnError([this](const QString& m) { erros << m; });
        R0000().COD_VER = vlVersao201;
    }

    TBloco_1& B1() { return *comp.Bloco_1(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // Writes every block, then block 9, and reads the file back; block 9 comes second so it counts
    // what was already written.
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("epc.txt")));
    }
    // Block 1 lines of a file written from the tree `preenche` builds (the opener set with data).
    QStringList Escrever(const std::function<void(TBloco_1&)>& preenche)
    {
        // Each call first cancels the previous generation and then sets the version again; the
        // padding test calls this in a loop and expects only its own registers each time.
        comp.CancelaGeracao();
        R0000().COD_VER = vlVersao201;
        // The builder returns the existing opener, so this sets IND_MOV on the single 1001 before
        // preenche adds the children.
        B1().Registro1001New()->IND_MOV = imComDados;
        preenche(B1());
        return Linhas1(Gravar());
    }

    // Every register family of block 1; 1101 and 1809 twice to show both forms.
    void ArvoreCompleta()
    {
        B1().Registro1001New()->IND_MOV = imComDados;

        TRegistro1010* r1010 = B1().Registro1010New();
        r1010->NUM_PROC = "0001234-56.2018.4.03.6100";
        r1010->ID_SEC_JUD = "SP";
        r1010->ID_VARA = "05";
        r1010->IND_NAT_ACAO = 2;
        r1010->DESC_DEC_JUD = "Exclusão do ICMS";
        r1010->DT_SENT_JUD = EncodeDate(2018, 3, 15);
        // Each child builder attaches to the last parent built, so this 1011 goes under the 1010
        // above.
        TRegistro1011* r1011 = B1().Registro1011New();
        r1011->REG_REF = "C170";
        r1011->CHAVE_DOC = "35190111222333000181550010000001231000001234";
        r1011->COD_PART = "P1";
        r1011->COD_ITEM = "I1";
        r1011->DT_OPER = EncodeDate(2019, 1, 10);
        r1011->VL_OPER = M("100");
        r1011->CST_PIS = 1;
        r1011->VL_BC_PIS = 100.0;
        r1011->ALIQ_PIS = 1.65;
        r1011->VL_PIS = 1.65;
        r1011->CST_COFINS = 1;
        r1011->VL_BC_COFINS = 100.0;
        r1011->ALIQ_COFINS = 7.6;
        r1011->VL_COFINS = 7.6;
        r1011->CST_PIS_SUSP = 9;
        r1011->VL_PIS_SUSP = 0.0;
        r1011->CST_COFINS_SUSP = 9;
        // A null double, in contrast with the zero assigned to VL_PIS_SUSP two lines up.
        r1011->VL_BC_COFINS_SUSP = QVariant(QMetaType::fromType<double>()); // Null
        r1011->COD_CTA = "1.1";
        r1011->COD_CCUS = "CC1";
        r1011->DESC_DOC_OPER = "Venda";

        TRegistro1020* r1020 = B1().Registro1020New();
        r1020->NUM_PROC = "10880.123456/2018-11";
        r1020->IND_NAT_ACAO = 3;
        r1020->DT_DEC_ADM = EncodeDate(2018, 6, 30);

        TRegistro1050* r1050 = B1().Registro1050New();
        r1050->DT_REF = EncodeDate(2019, 1, 31);
        r1050->IND_AJ_BC = tcaICMSaRecolher;
        r1050->VL_AJ_TOT = M("1000");
        // Pointers to the eleven CST amounts in layout order, so the loop can fill them in one
        // pass.
        Currency* cst[] = {&r1050->VL_AJ_CST01, &r1050->VL_AJ_CST02, &r1050->VL_AJ_CST03, &r1050->VL_AJ_CST04,
                           &r1050->VL_AJ_CST05, &r1050->VL_AJ_CST06, &r1050->VL_AJ_CST07, &r1050->VL_AJ_CST08,
                           &r1050->VL_AJ_CST09, &r1050->VL_AJ_CST49, &r1050->VL_AJ_CST99};
        // Currency(i + 1) gives CST01 the value 1 and CST99 the value 11.
        for (int i = 0; i < 11; ++i) *cst[i] = Currency(i + 1);
        r1050->IND_APROP = iaaUnicaPISPasep;
        r1050->NUM_REC = "REC123";
        r1050->INFO_COMPL = "info";

        TRegistro1100* r1100 = B1().Registro1100New();
        r1100->PER_APU_CRED = 122018;
        r1100->ORIG_CRED = 1;
        r1100->COD_CRED = 101;
        r1100->VL_CRED_APU = M("1000");
        r1100->VL_TOT_CRED_APU = M("1000");
        r1100->VL_CRED_DESC_PA_ANT = M("200");
        r1100->SD_CRED_DISP_EFD = M("800");
        r1100->VL_CRED_DESC_EFD = M("300");
        r1100->SLD_CRED_FIM = M("500");
        // The first 1101 uses CST 56, one of the apportioning CSTs, so its 1102 below is written.
        TRegistro1101* a = B1().Registro1101New();
        a->COD_PART = "F1";
        a->COD_ITEM = "I9";
        a->COD_MOD = "55";
        a->SER = "1";
        a->NUM_DOC = 4567;
        a->DT_OPER = EncodeDate(2018, 12, 5);
        a->VL_OPER = M("1000");
        a->CFOP = 1102;
        a->NAT_BC_CRED = "01";
        a->CST_PIS = 56;
        a->VL_BC_PIS = M("1000");
        a->ALIQ_PIS = M("1.65");
        a->VL_PIS = M("16.5");
        a->COD_CTA = "1.1.5";
        a->PER_ESCRIT = 122018;
        a->CNPJ = "11222333000181";
        TRegistro1102* r1102 = B1().Registro1102New();
        r1102->VL_CRED_PIS_TRIB_MI = 10.5;
        r1102->VL_CRED_PIS_EXP = 0.0;
        // The second 1101 uses CST 50, so its 1102 is built but not written, and block 9 counts a
        // single 1102.
        TRegistro1101* b = B1().Registro1101New();
        b->COD_PART = "F2";
        b->COD_ITEM = "I8";
        b->COD_MOD = "01";
        b->NUM_DOC = 12;
        b->DT_OPER = EncodeDate(2018, 12, 6);
        b->VL_OPER = M("50");
        b->IND_ORIG_CRED = 1;
        b->CST_PIS = 50;
        b->VL_BC_PIS = M("50");
        b->ALIQ_PIS = M("1.65");
        b->VL_PIS = M("0.83");
        B1().Registro1102New()->VL_CRED_PIS_TRIB_MI = 1.0; // CST 50: not written

        TRegistro1200* r1200 = B1().Registro1200New();
        r1200->PER_APUR_ANT = 112018;
        r1200->NAT_CONT_REC = "01";
        r1200->VL_CONT_APUR = M("100");
        r1200->VL_CRED_PIS_DESC = M("10");
        r1200->VL_CONT_DEV = M("90");
        r1200->VL_CONT_EXT = M("90");
        r1200->VL_MUL = M("1.8");
        r1200->VL_JUR = M("0.5");
        r1200->DT_RECOL = EncodeDate(2019, 1, 25);
        TRegistro1210* r1210 = B1().Registro1210New();
        r1210->CNPJ = "11222333000181";
        r1210->CST_PIS = stpisValorAliquotaNormal;
        r1210->COD_PART = "C1";
        r1210->DT_OPER = EncodeDate(2018, 11, 10);
        r1210->VL_OPER = M("6060.6");
        r1210->VL_BC_PIS = M("6060.6");
        r1210->ALIQ_PIS = M("1.65");
        r1210->VL_PIS = M("100");
        r1210->COD_CTA = "3.1";
        r1210->DESC_COMPL = "obs";
        TRegistro1220* r1220 = B1().Registro1220New();
        r1220->PER_APU_CRED = 12014;
        r1220->ORIG_CRED = 1;
        r1220->COD_CRED = 101;
        r1220->VL_CRED = M("10");

        TRegistro1300* r1300 = B1().Registro1300New();
        r1300->IND_NAT_RET = 1;
        r1300->PR_REC_RET = 102018;
        r1300->VL_RET_APU = M("50");
        r1300->VL_RET_DED = M("20");
        r1300->SLD_RET = M("30");

        TRegistro1500* r1500 = B1().Registro1500New();
        r1500->PER_APU_CRED = 12019;
        r1500->ORIG_CRED = 2;
        r1500->CNPJ_SUC = "11222333000181";
        r1500->COD_CRED = 201;
        r1500->VL_CRED_APU = M("7.6");
        r1500->SLD_CRED_FIM = M("7.6");
        TRegistro1501* r1501 = B1().Registro1501New();
        r1501->COD_PART = "F3";
        r1501->COD_MOD = "55";
        r1501->SER = "2";
        r1501->SUB_SER = "1";
        r1501->NUM_DOC = 99;
        r1501->CHV_NFE = "35190111222333000181550010000001231000001234";
        r1501->VL_OPER = M("100");
        r1501->CFOP = 3102;
        r1501->NAT_BC_CRED = "13";
        r1501->IND_ORIG_CRED = 1;
        r1501->CST_COFINS = 66;
        r1501->VL_BC_COFINS = M("100");
        r1501->ALIQ_COFINS = M("7.6");
        r1501->VL_COFINS = M("7.6");
        r1501->COD_CCUS = "CC";
        r1501->DESC_COMPL = "imp";
        r1501->PER_ESCRIT = 12019;
        TRegistro1502* r1502 = B1().Registro1502New();
        r1502->VL_CRED_COFINS_TRIB_MI = 1.0;
        // The three 1502 amounts are given as a double, a Currency inside a QVariant and an int,
        // all accepted by the same fields.
        r1502->VL_CRED_COFINS_NT_MI = QVariant::fromValue(M("2"));
        r1502->VL_CRED_COFINS_EXP = 3;

        TRegistro1600* r1600 = B1().Registro1600New();
        r1600->PER_APUR_ANT = 122018;
        r1600->NAT_CONT_REC = "02";
        r1600->VL_CONT_APUR = M("760");
        r1600->VL_CONT_DEV = M("760");
        r1600->VL_CONT_EXT = M("760");
        TRegistro1610* r1610 = B1().Registro1610New();
        r1610->CST_COFINS = stcofinsValorAliquotaDiferenciada;
        r1610->DT_OPER = EncodeDate(2018, 12, 31);
        r1610->VL_OPER = M("1000");
        r1610->VL_BC_COFINS = M("1000.5");
        r1610->ALIQ_COFINS = M("7.6");
        r1610->VL_COFINS = M("76.04");
        TRegistro1620* r1620 = B1().Registro1620New();
        r1620->PER_APU_CRED = 112018;
        r1620->ORIG_CRED = 1;
        r1620->COD_CRED = 301;
        r1620->VL_CRED = M("5");

        TRegistro1700* r1700 = B1().Registro1700New();
        r1700->IND_NAT_RET = 99;
        r1700->PR_REC_RET = 12019;
        r1700->VL_RET_APU = M("1");
        r1700->VL_RET_DED = M("2");
        r1700->VL_RET_PER = M("3");
        r1700->VL_RET_DCOMP = M("4");
        r1700->SLD_RET = M("5");

        TRegistro1800* r1800 = B1().Registro1800New();
        r1800->INC_IMOB = "Residencial Sol";
        r1800->REC_RECEB_RET = M("1000");
        r1800->BC_RET = M("1000");
        r1800->ALIQ_RET = M("1");
        r1800->VL_REC_UNI = M("10");
        r1800->DT_REC_UNI = EncodeDate(2019, 1, 31);
        r1800->COD_REC = "4095";
        // Two 1809 under the 1800: one with an origin and one with opNenhum, which the
        // optional-codes test shows is written as an empty field.
        TRegistro1809* p1 = B1().Registro1809New();
        p1->NUM_PROC = "123";
        p1->IND_PROC = opSecexRFB;
        TRegistro1809* p2 = B1().Registro1809New();
        p2->NUM_PROC = "456";
        p2->IND_PROC = opNenhum;

        TRegistro1900* c1 = B1().Registro1900New();
        c1->CNPJ = "11222333000181";
        c1->COD_MOD = "65";
        c1->SER = "1";
        c1->COD_SIT = csfCancelado;
        c1->VL_TOT_REC = M("1500");
        c1->QUANT_DOC = 30;
        c1->CST_PIS = stpisValorAliquotaNormal;
        c1->CST_COFINS = stcofinsValorAliquotaNormal;
        c1->CFOP = 5102;
        c1->COD_CTA = "3.1";
        // The second 1900 has a two-character model, a COD_SIT of csfOutros and no PIS CST.
        TRegistro1900* c2 = B1().Registro1900New();
        c2->COD_MOD = "2D";
        c2->COD_SIT = csfOutros;
        c2->CST_PIS = stpisNenhum;
        c2->CST_COFINS = stcofinsOutrasOperacoes;
    }

    QTemporaryDir dir;
    TOrvoSPEDPisCofins comp;
    QStringList erros;
};

TEST_F(Bloco1, EveryRegisterMatchesTheHandWrittenLinesAndBlock9AgreesWithTheFile)
{
    ArvoreCompleta();
    const QStringList linhas = Gravar();
    // The whole block 1 must match the hand-written fixture line for line.
    EXPECT_EQ(Linhas1(linhas), Esperado("completo.txt"));
    ConfereBloco9(linhas);
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|1101|2|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|1102|1|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|1011|1|")));
    // 26 lines: 1001, the 24 children written and 1990, with the unwritten second 1102 left out.
    EXPECT_EQ(B1().Registro1990->QTD_LIN_1, 26);
    EXPECT_EQ(B1().Registro1502Count, 1);
    // Only messages that name a block 1 register are checked, so reports about other blocks do not
    // fail this test.
    EXPECT_TRUE(erros.filter(QStringLiteral("Registro 1")).isEmpty());
}

TEST_F(Bloco1, AnOpenerWithoutDataWritesTwoLinesWhateverTheTreeHolds)
{
    ArvoreCompleta();
    // IND_MOV is set on the existing opener, so the tree built above stays in place but none of
    // its children are written.
    B1().Registro1001New()->IND_MOV = imSemDados;
    const QStringList linhas = Gravar();
    EXPECT_EQ(Linhas1(linhas), (QStringList{"|1001|1|", "|1990|2|"}));
    // Counters follow the written lines, so every child counter stays zero.
    EXPECT_EQ(B1().Registro1010Count + B1().Registro1101Count + B1().Registro1102Count + B1().Registro1900Count, 0);
    // Block 9 still agrees with the shorter file.
    ConfereBloco9(linhas);
}

// 1102 and 1502 follow their parent only for the CST that apportion credits between revenue kinds.
TEST_F(Bloco1, Registers1102And1502FollowOnlyTheApportioningCsts)
{
    const int csts[] = {50, 52, 53, 54, 55, 56, 57, 60, 62, 63, 64, 65, 66, 67, 70};
    const QStringList linhas = Escrever([&](TBloco_1& b) {
        b.Registro1100New();
        b.Registro1500New();
        for (int cst : csts) {
            TRegistro1101* r1101 = b.Registro1101New();
            r1101->CST_PIS = cst;
            r1101->NUM_DOC = cst;
            // NUM_DOC and the detail amount carry the CST, so each 1101 line and its detail can be
            // told apart.
            b.Registro1102New()->VL_CRED_PIS_TRIB_MI = cst;
            TRegistro1501* r1501 = b.Registro1501New();
            r1501->CST_COFINS = cst;
            b.Registro1502New()->VL_CRED_COFINS_EXP = cst;
        }
    });
    QStringList esperado1102, esperado1502;
    for (int cst : csts) {
        // The apportioning CSTs are 53 to 56 and 63 to 66, eight of the fifteen, which matches the
        // counts of 8 checked below.
        const bool rateio = (cst >= 53 && cst <= 56) || (cst >= 63 && cst <= 66);
        if (rateio) {
            esperado1102 << QStringLiteral("|1102|%1,00|||").arg(cst);
            esperado1502 << QStringLiteral("|1502|||%1,00|").arg(cst);
        }
        // The detail comes right after its own 1101.
        const int i = linhas.indexOf(QStringLiteral("|1101||||||%1|||0,00|0000||0|%1|0,000|0,0000|0,00||||000000||").arg(cst));
        ASSERT_GE(i, 0) << cst;
        EXPECT_EQ(linhas.value(i + 1).startsWith(QStringLiteral("|1102|")), rateio) << cst;
    }
    EXPECT_EQ(linhas.filter(QStringLiteral("|1102|")), esperado1102);
    EXPECT_EQ(linhas.filter(QStringLiteral("|1502|")), esperado1502);
    // The details count only when written, 8 of each, while all 15 1101 registers are written.
    EXPECT_EQ(B1().Registro1102Count, 8);
    EXPECT_EQ(B1().Registro1502Count, 8);
    EXPECT_EQ(B1().Registro1101Count, 15);
}

TEST_F(Bloco1, NumberFieldsArePaddedOrCutToTheirSize)
{
    struct Caso {
        int per, orig, cod;
        const char* linha;
    } casos[] = {
        {12014, 1, 101, "|1220|012014|01|101|0,00|"},
        {0, 0, 0, "|1220|000000|00|000|0,00|"},
        {1234567, 123, 4567, "|1220|123456|12|456|0,00|"},
        {122019, 99, 7, "|1220|122019|99|007|0,00|"},
    };
    // number(n) fields pad on the left with zeros or keep the leftmost digits: 1234567 becomes
    // 123456, 123 becomes 12, 4567 becomes 456 and 7 becomes 007.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        // A fresh file for each case; the 1200 is built first so that the 1220 has a parent.
        const QStringList linhas = Escrever([&](TBloco_1& b) {
            b.Registro1200New();
            TRegistro1220* r = b.Registro1220New();
            r->PER_APU_CRED = c.per;
            r->ORIG_CRED = c.orig;
            r->COD_CRED = c.cod;
        });
        EXPECT_EQ(linhas.filter(QStringLiteral("|1220|")), QStringList{QString::fromLatin1(c.linha)});
    }
    // Plain numbers keep every digit.
    const QStringList linhas = Escrever([](TBloco_1& b) {
        // QUANT_DOC has no fixed size, so 1234567 keeps all seven digits, while the zero CFOP
        // leaves its field empty.
        TRegistro1900* r = b.Registro1900New();
        r->QUANT_DOC = 1234567;
        r->CFOP = 0;
    });
    EXPECT_EQ(linhas.filter(QStringLiteral("|1900|")), QStringList{"|1900|||||00|0,00|1234567|01|01||||"});
}

TEST_F(Bloco1, CfopIsEmptyWhenZeroIn1900AndZerosIn1101And1501)
{
    // A zero CFOP leaves the 1900 field empty, while 1101 and 1501 write it as 0000; the 1100 and
    // 1500 parents come first so their children can be built.
    const QStringList linhas = Escrever([](TBloco_1& b) {
        b.Registro1900New()->CFOP = 0;
        b.Registro1900New()->CFOP = 5102;
        b.Registro1100New();
        b.Registro1101New()->CFOP = 0;
        b.Registro1500New();
        b.Registro1501New()->CFOP = 0;
    });
    EXPECT_EQ(linhas.filter(QStringLiteral("|1900|")),
              (QStringList{"|1900|||||00|0,00|0|01|01||||", "|1900|||||00|0,00|0|01|01|5102|||"}));
    EXPECT_EQ(linhas.filter(QStringLiteral("|1101|")), QStringList{"|1101||||||0|||0,00|0000||0|00|0,000|0,0000|0,00||||000000||"});
    EXPECT_EQ(linhas.filter(QStringLiteral("|1501|")), QStringList{"|1501||||||0|||0,00|0000||0|00|0,000|0,0000|0,00||||000000||"});
}

TEST_F(Bloco1, FreshRegistersWriteTheirDefaultForms)
{
    // Registers that are built but never filled; the expected lines fix every default, such as 01
    // in the 1050 codes, a field of fourteen zeros, and 1 as the 1809 origin.
    const QStringList linhas = Escrever([](TBloco_1& b) {
        b.Registro1010New();
        b.Registro1011New();
        b.Registro1050New();
        b.Registro1800New();
        b.Registro1809New();
    });
    // 1990 counts seven lines: the opener, the five registers and itself.
    EXPECT_EQ(linhas, (QStringList{
                          "|1001|0|",
                          "|1010||||00|||",
                          "|1011||||||0,00|00||||00||||00||||00|||||||",
                          "|1050||01|00000000000000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|01|||",
                          "|1800||0,00|0,00|0,00|0,00|0,00|||",
                          "|1809||1|",
                          "|1990|7|",
                      }));
}

TEST_F(Bloco1, OptionalDecimalsAndCodesOf1011And1809)
{
    const QStringList linhas = Escrever([](TBloco_1& b) {
        b.Registro1010New();
        TRegistro1011* r = b.Registro1011New();
        r->VL_BC_PIS = 100;                                          // four decimals
        r->ALIQ_PIS = QVariant(QMetaType::fromType<double>());     // Null: empty
        r->VL_PIS = 0.005;                                           // half away from zero
        r->VL_BC_COFINS = 0;                                         // assigned zero is written
        b.Registro1800New();
        // Each origin in turn: the first three are written as 1, 3 and 9, and opNenhum as an empty
        // field.
        for (TOrvoOrigemProcesso o : {opJusticaFederal, opSecexRFB, opOutros, opNenhum}) b.Registro1809New()->IND_PROC = o;
    });
    EXPECT_EQ(linhas.filter(QStringLiteral("|1011|")),
              QStringList{"|1011||||||0,00|00|100,0000||0,01|00|0,0000|||00||||00|||||||"});
    EXPECT_EQ(linhas.filter(QStringLiteral("|1809|")), (QStringList{"|1809||1|", "|1809||3|", "|1809||9|", "|1809|||"}));
}

TEST_F(Bloco1, ConverterErrorsStopTheWritingWithTheirMessage)
{
    // Out-of-range enum values make the writing throw an Exception whose message names the enum
    // type.
    struct Caso {
        std::function<void(TBloco_1&)> preenche;
        const char* mensagem;
    } casos[] = {
        {[](TBloco_1& b) { b.Registro1050New()->IND_AJ_BC = static_cast<TOrvoTabCodAjBaseCalcContrib>(9); },
         "Valor informado inválido para ser convertido em TOrvoTabCodAjBaseCalcContrib"},
        {[](TBloco_1& b) { b.Registro1050New()->IND_APROP = static_cast<TOrvoIndicadorApropAjuste>(3); },
         "Valor informado inválido para ser convertido em TOrvoIndicadorApropAjuste"},
        {[](TBloco_1& b) { b.Registro1900New()->COD_SIT = static_cast<TOrvoCodSitF>(3); },
         "Valor informado inválido para ser convertido em TOrvoCodSitF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        try {
            Escrever(c.preenche);
            // Reaching this line means Escrever returned normally, which counts as a failure of
            // the case.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(Bloco1, BuildersHangUnderTheLastParentAndFailWithoutOne)
{
    // Child builders called with no parent at all; each must throw EListError for index -1.
    const std::function<void()> semPai[] = {
        [&] { B1().Registro1011New(); }, [&] { B1().Registro1101New(); }, [&] { B1().Registro1102New(); },
        [&] { B1().Registro1210New(); }, [&] { B1().Registro1220New(); }, [&] { B1().Registro1501New(); },
        [&] { B1().Registro1502New(); }, [&] { B1().Registro1610New(); }, [&] { B1().Registro1620New(); },
        [&] { B1().Registro1809New(); },
    };
    for (const auto& f : semPai) {
        try {
            f();
            ADD_FAILURE() << "no exception";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (-1)"));
        }
    }
    TRegistro1001& r1001 = *B1().Registro1001;
    // 1102 needs a 1101 under the last 1100, not under an earlier one.
    B1().Registro1100New();
    B1().Registro1101New();
    B1().Registro1100New();
    EXPECT_THROW(B1().Registro1102New(), EListError);
    TRegistro1101* r1101 = B1().Registro1101New();
    // The 1102 builder returns the address of the 1102 held inside the last 1101, not a new list
    // entry.
    EXPECT_EQ(B1().Registro1102New(), &r1101->Registro1102);
    EXPECT_EQ(r1001.Registro1100.Items(0).Registro1101.Count(), 1);
    EXPECT_EQ(&r1001.Registro1100.Items(1).Registro1101.Items(0), r1101);

    B1().Registro1600New();
    TRegistro1600* ultimo = B1().Registro1600New();
    TRegistro1620* r1620 = B1().Registro1620New();
    // The 1620 goes under the last 1600, so the first 1600 keeps an empty list.
    EXPECT_EQ(r1620, &ultimo->Registro1620.Items(0));
    EXPECT_TRUE(r1001.Registro1600.Items(0).Registro1620.IsEmpty());
    // Calling the opener builder again returns the existing 1001.
    EXPECT_EQ(B1().Registro1001New(), &r1001);
}

TEST_F(Bloco1, LimpaRegistrosAfterAWriteLeavesAFreshTreeAndZeroCounters)
{
    ArvoreCompleta();
    // Writing sets the counters first, so the zeros below show that LimpaRegistros resets them.
    Gravar();
    ASSERT_EQ(B1().Registro1101Count, 2);
    // LimpaRegistros empties the opener's lists and zeroes QTD_LIN_1 and the counters.
    B1().LimpaRegistros();
    EXPECT_TRUE(B1().Registro1001->Registro1100.IsEmpty());
    EXPECT_TRUE(B1().Registro1001->Registro1900.IsEmpty());
    EXPECT_EQ(B1().Registro1990->QTD_LIN_1, 0);
    // Twenty-one counters, one for each child register type from 1010 to 1900.
    const int* contadores[] = {&B1().Registro1010Count, &B1().Registro1011Count, &B1().Registro1020Count,
                               &B1().Registro1050Count, &B1().Registro1100Count, &B1().Registro1101Count,
                               &B1().Registro1102Count, &B1().Registro1200Count, &B1().Registro1210Count,
                               &B1().Registro1220Count, &B1().Registro1300Count, &B1().Registro1500Count,
                               &B1().Registro1501Count, &B1().Registro1502Count, &B1().Registro1600Count,
                               &B1().Registro1610Count, &B1().Registro1620Count, &B1().Registro1700Count,
                               &B1().Registro1800Count, &B1().Registro1809Count, &B1().Registro1900Count};
    for (const int* c : contadores) EXPECT_EQ(*c, 0);
}

} // namespace
