// Block B written through the file component: hand-written lines for a Distrito Federal filing, the state rule
// and the opener's movement indicator, the period gate, builders, and block 9's agreement with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdicms;

// Lets gtest print QString values as quoted text in failure messages instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a generated or golden file as Windows-1252 lines split on CRLF; a file that cannot be
// opened gives an empty list.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // The final CRLF leaves an empty last piece, so "a\r\nb\r\n" would give three items; dropping
    // it gives two, matching the real line count that the 9999 check relies on.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A missing golden file reads as an empty list, so the comparison fails with a visible difference
// rather than throwing.
QStringList Golden(const QString& nome) { return LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/blocob/") + nome); }

// Builds a Currency from a text literal, so M("45") stands for the amount 45.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Counts the lines of each register by its name in the first field, e.g. "|B020|0|..." gives
// section 1 = "B020".
QMap<QString, int> ContagemReal(const QStringList& linhas)
{
    QMap<QString, int> m;
    for (const QString& l : linhas) m[l.section(u'|', 1, 1)] += 1;
    return m;
}
// Maps each 9900 line's register name (field 2) to its declared count (field 3); comparing this
// with ContagemReal checks that block 9's totals agree with the lines actually in the file,
// including the 9900 lines themselves.
QMap<QString, int> Contagem9900(const QStringList& linhas)
{
    QMap<QString, int> m;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|9900|"))) m[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    return m;
}

// Each test gets a fresh temporary directory and component writing efd.txt for January 2019, with
// Distrito Federal as the state, the state under which these tests expect block B to be written.
class BlocoB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        R0000().UF = QStringLiteral("DF");
    }

    TBloco_B& B() { return *comp.Bloco_B(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // Generates the file and then writes block 9, and returns the whole file so the block 9 lines
    // and the 9999 total can be checked too.
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // Keeps only block B lines, those starting with "|B".
    static QStringList LinhasB(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(QStringLiteral("|B"))) r << l;
        return r;
    }

    // Builds one register of each block B kind. B025, B035 and B510 go under the last B020, B030
    // and B500 built, which is why each follows its parent directly.
    void PreencherTudo()
    {
        TRegistroB020* b020 = B().RegistroB020New();
        b020->IND_OPER = tpSaidaPrestacao;
        b020->IND_EMIT = edEmissaoPropria;
        b020->COD_PART = "P01";
        b020->COD_MOD = "03";
        b020->COD_SIT = sdExtempRegular;
        b020->SER = "A";
        b020->NUM_DOC = "15";
        b020->DT_DOC = EncodeDate(2019, 1, 5);
        b020->COD_MUN_SERV = "5300108";
        b020->VL_CONT = M("1000");
        b020->VL_DED_BC = M("100");
        b020->VL_BC_ISS = M("900");
        b020->VL_ISS = M("45");
        b020->COD_INF_OBS = "OB1";
        TRegistroB025* b025 = B().RegistroB025New();
        b025->VL_CONT_P = M("1000");
        b025->VL_BC_ISS_P = M("900");
        b025->ALIQ_ISS = M("5");
        b025->VL_ISS_P = M("45");
        b025->COD_SERV = "1401";

        TRegistroB030* b030 = B().RegistroB030New();
        b030->COD_MOD = "3A";
        b030->SER = "B";
        b030->NUM_DOC_INI = "1";
        b030->NUM_DOC_FIN = "50";
        b030->DT_DOC = EncodeDate(2019, 1, 31);
        b030->QTD_CANC = M("3");
        b030->VL_CONT = M("500");
        b030->VL_BC_ISS = M("500");
        TRegistroB035* b035 = B().RegistroB035New();
        b035->VL_CONT_P = M("500");
        b035->VL_BC_ISS_P = M("500");
        b035->ALIQ_ISS = M("2");
        b035->VL_ISS_P = M("10");
        b035->COD_SERV = "1402";
        // A second, empty B035 under the same B030, so the written B035 count becomes 2.
        B().RegistroB035New();

        TRegistroB350* b350 = B().RegistroB350New();
        b350->COD_CTD = "7.1.1";
        b350->CTA_ISS = "ISS1";
        b350->CTA_COSIF = "123";
        b350->QTD_OCOR = M("2");
        b350->COD_SERV = "14.01";
        b350->VL_CONT = M("100");
        b350->VL_BC_ISS = M("100");
        b350->ALIQ_ISS = M("5");
        b350->VL_ISS = M("5");

        TRegistroB420* b420 = B().RegistroB420New();
        b420->VL_CONT = M("1500");
        b420->VL_BC_ISS = M("1400");
        b420->ALIQ_ISS = M("5");
        b420->VL_ISNT_ISS = M("100");
        b420->VL_ISS = M("70");
        b420->COD_SERV = "14.01";

        TRegistroB440* b440 = B().RegistroB440New();
        b440->IND_OPER = tpEntradaAquisicao;
        b440->COD_PART = "P02";
        b440->VL_CONT_RT = M("200");
        b440->VL_BC_ISS_RT = M("200");
        b440->VL_ISS_RT = M("10");

        TRegistroB460* b460 = B().RegistroB460New();
        b460->IND_DED = tidOutros;
        b460->VL_DED = M("7");
        b460->NUM_PROC = "N9";
        b460->IND_PROC = tipJusticaEstadual;
        b460->PROC = "p";
        b460->IND_OBR = tioISSUniprofissionais;

        TRegistroB470* b470 = B().RegistroB470New();
        Currency* valores[] = {&b470->VL_CONT,   &b470->VL_MAT_TERC, &b470->VL_MAT_PROP,  &b470->VL_SUB,
                               &b470->VL_ISNT,   &b470->VL_DED_BC,   &b470->VL_BC_ISS,    &b470->VL_BC_ISS_RT,
                               &b470->VL_ISS,    &b470->VL_ISS_RT,   &b470->VL_DED,       &b470->VL_ISS_REC,
                               &b470->VL_ISS_ST, &b470->VL_ISS_REC_UNI};
        // Sets the fourteen B470 amounts to 1 through 14 in the listed order, so each column of
        // the golden line holds a distinct value and two swapped fields would show up.
        int n = 0;
        for (Currency* v : valores) *v = Currency(++n);

        TRegistroB500* b500 = B().RegistroB500New();
        b500->VL_REC = M("3000");
        b500->QTD_PROF = M("2");
        b500->VL_OR = M("150");
        TRegistroB510* b510 = B().RegistroB510New();
        b510->IND_PROF = "1";
        b510->IND_ESC = "0";
        b510->IND_SOC = "1";
        b510->CPF = "11144477735";
        // The accented name checks that the text survives the Windows-1252 round trip through the
        // file and LerLinhas.
        b510->NOME = QStringLiteral("José Ação");
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
};

} // namespace

TEST_F(BlocoB, DistritoFederalFilingMatchesTheHandWrittenLinesAndBlock9AgreesWithTheFile)
{
    B().RegistroB001New()->IND_MOV = imComDados;
    PreencherTudo();
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasB(linhas), Golden(QStringLiteral("df_2019-01.txt")));
    EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas));
    // The 9999 line carries the total number of lines in the file, itself included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    // The counters count written registers: one B025 and two B035, the empty one included.
    EXPECT_EQ(B().RegistroB025Count, 1);
    EXPECT_EQ(B().RegistroB035Count, 2);

    // The documents are written once and dropped; the other registers stay in the tree.
    const TRegistroB001& b001 = *B().RegistroB001;
    EXPECT_EQ(b001.IND_MOV, imComDados);
    EXPECT_EQ(b001.RegistroB020.Count(), 0);
    EXPECT_EQ(b001.RegistroB030.Count(), 0);
    EXPECT_EQ(b001.RegistroB350.Count(), 1);
    EXPECT_EQ(b001.RegistroB500.Count(), 1);
    EXPECT_EQ(b001.RegistroB500.Items(0).RegistroB510.Count(), 1);
}

// Each case ends with only the opener and closer: B001 reports 1 (without data), B990 counts 2,
// and no child is counted, whatever the case put into the tree.
TEST_F(BlocoB, OpenerSaysWithoutDataWhenNoChildIsWritten)
{
    struct Caso {
        const char* uf;
        TOrvoIndMov indMov;
        bool preencher;
        QStringList esperado;
    };
    const Caso casos[] = {
        // Only the Distrito Federal keeps this bookkeeping; the state is compared exactly.
        {"SP", imComDados, true, {"|B001|1|", "|B990|2|"}},
        {"df", imComDados, true, {"|B001|1|", "|B990|2|"}},
        // Nothing to write under a DF opener that claims data.
        {"DF", imComDados, false, {"|B001|1|", "|B990|2|"}},
        {"DF", imSemDados, true, {"|B001|1|", "|B990|2|"}},
    };
    for (const Caso& c : casos) {
        // Called before each case so the previous case's tree and counters do not carry into this
        // one, as the zero-counter check requires.
        comp.CancelaGeracao();
        R0000().UF = QString::fromLatin1(c.uf);
        B().RegistroB001New()->IND_MOV = c.indMov;
        if (c.preencher) PreencherTudo();
        const QStringList linhas = Gravar();
        EXPECT_EQ(LinhasB(linhas), c.esperado) << c.uf << int(c.indMov);
        // After writing, the opener's IND_MOV reads imSemDados even in the cases that set
        // imComDados.
        EXPECT_EQ(B().RegistroB001->IND_MOV, imSemDados) << c.uf;
        EXPECT_EQ(B().RegistroB020Count + B().RegistroB350Count + B().RegistroB510Count, 0) << c.uf;
        EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas)) << c.uf;
    }

    // One child is enough for the opener to keep "with data".
    comp.CancelaGeracao();
    R0000().UF = QStringLiteral("DF");
    B().RegistroB001New()->IND_MOV = imComDados;
    // A single B470 with no values is enough: it is written with its fourteen amounts as 0,00
    // (comma decimals), and B990 counts 3 lines.
    B().RegistroB470New();
    EXPECT_EQ(LinhasB(Gravar()),
              (QStringList{"|B001|0|", "|B470|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                           "|B990|3|"}));
}

TEST_F(BlocoB, PeriodsBefore2019HaveNoBlockB)
{
    // A December 2018 period falls before the gate, so nothing of block B is written, not even the
    // opener or closer.
    comp.SetDT_INI(EncodeDate(2018, 12, 1));
    comp.SetDT_FIN(EncodeDate(2018, 12, 31));
    B().RegistroB001New()->IND_MOV = imComDados;
    PreencherTudo();
    const QStringList linhas = Gravar();
    EXPECT_TRUE(LinhasB(linhas).isEmpty());
    // Block 9 must not list any B register either, or its counts would not match the file.
    for (const QString& reg : Contagem9900(linhas).keys()) EXPECT_FALSE(reg.startsWith(u'B')) << reg.toStdString();
    EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas));
    EXPECT_EQ(B().RegistroB001->RegistroB020.Count(), 1); // the tree stays as built
}

// A child builder with no parent in its list throws EListError and adds nothing; with parents
// present, the child goes under the last one.
TEST_F(BlocoB, ChildBuildersNeedTheirParentList)
{
    EXPECT_THROW(B().RegistroB025New(), EListError);
    EXPECT_THROW(B().RegistroB035New(), EListError);
    EXPECT_THROW(B().RegistroB510New(), EListError);
    B().RegistroB500New();
    TRegistroB500* segundo = B().RegistroB500New();
    TRegistroB510* b510 = B().RegistroB510New();
    EXPECT_EQ(B().RegistroB001->RegistroB500.Items(0).RegistroB510.Count(), 0);
    ASSERT_EQ(segundo->RegistroB510.Count(), 1);
    EXPECT_EQ(&segundo->RegistroB510.Items(0), b510);
    EXPECT_EQ(B().RegistroB001->RegistroB020.Count(), 0);
    // Asking for the opener again returns the existing B001 rather than a new one.
    EXPECT_EQ(B().RegistroB001New(), B().RegistroB001.get());
}
