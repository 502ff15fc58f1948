// Block C consolidations C600 to C791 written through the file component: golden lines with the fixed widths
// and field orders, and the profile rule.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets gtest show a QString in a failed expectation as quoted text, so a wrong line can be read
// field by field.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Decodes the saved file as Windows-1252 and splits it on CRLF. A file that cannot be opened gives
// an empty list, which every later comparison then fails on.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // A final CRLF leaves one empty piece after the split. Dropping it makes the list size the
    // real line count, which ConferirBloco9 compares with 9999.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A hand-written line from its fields: {"C890", "000"} is |C890|000|.
QString L(std::initializer_list<const char*> campos)
{
    QString s;
    for (const char* c : campos) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

// Builds a Currency from dot-decimal text: M("6.5") appears in the file as 6,50, with a comma and
// two decimals.
Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// Section 1 of a line is its register code, because the line opens with a bar and section 0 is
// empty. A 9900 line carries the code in section 2 and the count in section 3. The two maps must
// be equal, so a register without a 9900 entry, or an entry for a code never written, fails. The
// 9900 and 9999 lines are counted like any other.
void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo, em9900;
    for (const QString& l : linhas) {
        noArquivo[l.section(u'|', 1, 1)] += 1;
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    // The closing 9999 line must hold the whole file's line count, itself included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Each test gets its own temporary directory and component, so neither files nor register trees
// carry over between tests.
class BlocoCConsolidacoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Only messages that start with O RegistroC are kept, the wording of block C's profile
        // rule, so messages from other blocks cannot upset the comparisons of erros.
        comp.SetOnError([this](const QString& m) {
            if (m.startsWith(QStringLiteral("O RegistroC"))) erros << m;
        });
        // Profile B is the default here; RegraDoPerfilA switches to profile A through Preparar.
        Preparar(pfPerfilB);
    }
    // Sets a January 2019 period, layout version 113 and the given profile, and opens block C with
    // data through a new C001. RegraDoPerfilA calls it again after a save to set up its second
    // file.
    void Preparar(TOrvoIndPerfil perfil)
    {
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        R0000().COD_VER = vlVersao113;
        R0000().IND_PERFIL = perfil;
        C().RegistroC001New()->IND_MOV = imComDados;
    }

    TBloco_C& C() { return *comp.Bloco_C(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    QStringList Gravar()
    {
        comp.SaveFileTXT();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    static QStringList BlocoC(const QStringList& linhas)
    {
        // QStringList::indexOf with a regular expression needs the whole line to match, hence the
        // trailing .* after the register code.
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|C001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|C990\\|.*"));
        // A missing C001, a missing C990, or a C990 ahead of C001 gives an empty list, so the
        // golden comparison fails instead of comparing a wrong range.
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

} // namespace

TEST_F(BlocoCConsolidacoes, ConsolidacoesDaoAsLinhasEsperadas)
{
    // Each New call adds to the latest parent of its kind, as the expected lines show. C601, C610
    // and C690 go under this C600, the C790s under the C700, and each C791 under the C790 built
    // just before it.
    TRegistroC600* c600 = C().RegistroC600New();
    c600->COD_MOD = "6";
    c600->COD_MUN = "355030";
    c600->SER = "1";
    c600->COD_CONS = "1";
    c600->QTD_CONS = M("10");
    c600->QTD_CANC = M("1");
    c600->DT_DOC = EncodeDate(2019, 1, 31);
    c600->VL_DOC = M("1000");
    c600->CONS = M("5000");
    c600->VL_FORN = M("900");
    c600->VL_SERV_NT = M("50");
    c600->VL_TERC = M("50");
    c600->VL_BC_ICMS = M("900");
    c600->VL_ICMS = M("225");
    c600->VL_PIS = M("6.5");
    c600->VL_COFINS = M("30");
    // Built in the reverse of the order they are written in.
    TRegistroC690* c690 = C().RegistroC690New();
    c690->CST_ICMS = "0";
    c690->CFOP = "5258";
    c690->ALIQ_ICMS = M("25");
    c690->VL_OPR = M("1000");
    c690->VL_BC_ICMS = M("900");
    c690->VL_ICMS = M("225");
    c690->VL_RED_BC = M("10");
    c690->VL_BC_ICMS_ST = M("20");
    c690->VL_ICMS_ST = M("3");
    c690->COD_OBS = "OB";
    TRegistroC610* c610 = C().RegistroC610New();
    c610->COD_CLASS = "101";
    c610->COD_ITEM = "P1";
    c610->QTD = 5000.5;
    c610->UNID = "KWH";
    c610->VL_ITEM = M("900");
    c610->CST_ICMS = "0";
    c610->CFOP = "5258";
    c610->ALIQ_ICMS = M("25");
    c610->VL_BC_ICMS = M("900");
    c610->VL_ICMS = M("225");
    c610->VL_PIS = M("6.5");
    c610->VL_COFINS = M("30");
    c610->COD_CTA = "1.1";
    C().RegistroC601New()->NUM_DOC_CANC = "123";
    TRegistroC700* c700 = C().RegistroC700New();
    c700->COD_MOD = "6";
    c700->SER = "U";
    c700->NRO_ORD_FIN = 1500;
    c700->DT_DOC_INI = EncodeDate(2019, 1, 1);
    c700->NOM_MEST = "MESTRE.TXT";
    c700->CHV_COD_DIG = "ABC123";
    TRegistroC790* c790 = C().RegistroC790New();
    c790->CST_ICMS = "0";
    c790->CFOP = "5258";
    c790->ALIQ_ICMS = M("25");
    c790->VL_OPR = M("100");
    c790->VL_BC_ICMS = M("100");
    c790->VL_ICMS = M("25");
    c790->VL_BC_ICMS_ST = M("20");
    c790->VL_ICMS_ST = M("3");
    // C790 writes the reduction after the ST values (20,00, 3,00, then 10,00), while C690 writes
    // its 10,00 before them.
    c790->VL_RED_BC = M("10");
    TRegistroC791* sp = C().registroC791New();
    sp->UF = "SP";
    sp->VL_BC_ICMS_ST = M("20");
    sp->VL_ICMS_ST = M("3");
    TRegistroC791* rj = C().registroC791New();
    rj->UF = "RJ";
    rj->VL_BC_ICMS_ST = M("5");
    rj->VL_ICMS_ST = M("1");
    // Only CST 40 and CFOP are set. CST pads to 040, the rate and values write 0,00, and the unset
    // observation code is empty.
    TRegistroC790* outra = C().RegistroC790New();
    outra->CST_ICMS = "40";
    outra->CFOP = "5258";

    const QStringList linhas = Gravar();
    // Codes pad with leading zeros to their widths: model 6 becomes 06, municipality 355030
    // becomes 0355030, series 1 becomes 0001 and U becomes 000U, CST 0 becomes 000, and class 101
    // becomes 0101. C700's final number 1500 is nine wide, 000001500, after an unset number
    // written as 000000000.
    const QStringList esperado = {
        L({"C001", "0"}),
        // The counts of documents and the consumption have no decimals (N -), the quantity of C610 three.
        L({"C600", "06", "0355030", "0001", "000", "01", "10", "1", "31012019", "1000,00", "0,00", "5000",
           "900,00", "50,00", "50,00", "0,00", "900,00", "225,00", "0,00", "0,00", "6,50", "30,00"}),
        L({"C601", "123"}),
        L({"C610", "0101", "P1", "5000,500", "KWH", "900,00", "0,00", "000", "5258", "25,00", "900,00", "225,00", "0,00",
           "0,00", "6,50", "30,00", "1.1"}),
        L({"C690", "000", "5258", "25,00", "1000,00", "900,00", "225,00", "10,00", "20,00", "3,00", "OB"}),
        L({"C700", "06", "000U", "000000000", "000001500", "01012019", "", "MESTRE.TXT", "ABC123"}),
        L({"C790", "000", "5258", "25,00", "100,00", "100,00", "25,00", "20,00", "3,00", "10,00", ""}),
        L({"C791", "SP", "20,00", "3,00"}),
        L({"C791", "RJ", "5,00", "1,00"}),
        L({"C790", "040", "5258", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", ""}),
        L({"C990", "11"}),
    };
    // C990's 11 counts every line from C001 to C990: C001, the nine registers built, and C990
    // itself.
    EXPECT_EQ(BlocoC(linhas), esperado);
    // Profile B raises no profile message for any of these registers; if any message appears, the
    // joined text is printed.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConferirBloco9(linhas);
    // After the save, the written C600 and C700 lists are expected to be empty.
    EXPECT_TRUE(C().RegistroC001->RegistroC600.IsEmpty());
    EXPECT_TRUE(C().RegistroC001->RegistroC700.IsEmpty());
}

// Profile A reports each non-empty list of C600, C601, C610 and C690 once, with a blank before the comma;
// C700 and below have no rule.
TEST_F(BlocoCConsolidacoes, RegraDoPerfilA)
{
    const QString msg = QStringLiteral("O Registro%1, não deve ser gerado em movimentações de entrada nem saída, no "
                                       "PerfilA , conforme ATO COTEPE 09/08");
    // Sets the period, the version and a new C001 again under profile A, on top of the profile B
    // set up in SetUp.
    Preparar(pfPerfilA);
    // Both C610 go under the first C600, which leaves the second C600 with an empty C610 list.
    C().RegistroC600New();
    C().RegistroC610New();
    C().RegistroC610New();
    C().RegistroC600New();
    C().RegistroC700New();
    C().RegistroC790New();
    C().registroC791New();
    // Nine lines: C001, both C600, the two C610, C700, C790, C791 and C990. The rule only reports;
    // every register is still written.
    EXPECT_EQ(BlocoC(Gravar()).size(), 9);
    // One message per non-empty list. C600 is reported once for its list of two, and C610 once for
    // the first C600's list. C700, C790 and C791 raise nothing.
    EXPECT_EQ(erros, QStringList({msg.arg("C600"), msg.arg("C610")}));

    erros.clear();
    // A second file in profile A with C601 and C690 under one C600. The messages come in write
    // order, one per list.
    Preparar(pfPerfilA);
    C().RegistroC600New();
    C().RegistroC601New();
    C().RegistroC690New();
    Gravar();
    EXPECT_EQ(erros, QStringList({msg.arg("C600"), msg.arg("C601"), msg.arg("C690")}));
}
