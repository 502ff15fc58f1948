// Block C summaries C300 to C390 written through the file component: golden lines, profile rules, passes;
// and a block C with every family filled, whose block 9 must agree with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests that the block C summary registers C300 to C390 are written as the expected golden lines,
// each built in memory on the file component. The fixture points the component at a temporary
// directory and sets the period, version and profile, opens C001 with data, and keeps only the
// error messages that begin with "O RegistroC". Each test fills registers, writes through
// SaveFileTXT or the separate block passes, cuts block C from C001 to C990 out of the reread file,
// and checks block 9 against the lines actually present. PrintTo makes gtest show QStrings as
// quoted text in failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Returns an empty list when the file cannot be opened. Splitting on CRLF leaves one empty element
// after the last terminator; removing it makes the count equal the number of lines.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A hand-written line from its fields: {"C890", "000"} is |C890|000|.
QString L(std::initializer_list<const char*> campos)
{
    QString s;
    // Every field is preceded by a pipe and a closing pipe is appended, so an empty field becomes
    // "||" and {"C310", "120"} becomes |C310|120|.
    for (const char* c : campos) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

// Builds amounts from literals with a decimal point, such as "3.25", which the writer then shows
// with a comma.
Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// Counts the lines of every register code in the whole file, including the 9900 and 9999 lines
// themselves, and maps each 9900 line's register field to its count field. The two maps must be
// equal, so a booked code with no lines, or a code present but unbooked, fails. The last line must
// then be 9999 with the total, e.g. |9999|40| for a 40-line file.
void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo, em9900;
    for (const QString& l : linhas) {
        noArquivo[l.section(u'|', 1, 1)] += 1;
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

class BlocoCResumos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT here aborts the test before any writing if the temporary directory could not
        // be created.
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Only messages starting with "O RegistroC" are kept, so other notices from the component
        // cannot break the checks that the list is empty.
        comp.SetOnError([this](const QString& m) {
            if (m.startsWith(QStringLiteral("O RegistroC"))) erros << m;
        });
        Preparar(pfPerfilC);
    }
    // Called again for each case of the profile test, so the period, version and profile are set
    // anew before that case's registers are added.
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
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }
    // indexOf with a regular expression needs the whole line to match. The result is empty when
    // C001 is absent or C990 comes first; otherwise the slice is inclusive, e.g. C001 at 30 and
    // C990 at 42 gives 13 lines.
    static QStringList BlocoC(const QStringList& linhas)
    {
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|C001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|C990\\|.*"));
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

// %1 takes the profile name, and the messages are compared whole against what the component
// reports.
const QString Sufixo = QStringLiteral(", não deve ser gerado em movimentações de saída, no %1, conforme ATO COTEPE 09/08");

} // namespace

TEST_F(BlocoCResumos, ResumosDaoAsLinhasEsperadas)
{
    TRegistroC300* c300 = C().RegistroC300New();
    // The single-digit model is expected as "02", padded to two digits; SUB is not set and comes
    // out empty.
    c300->COD_MOD = "2";
    c300->SER = "1";
    c300->NUM_DOC_INI = "100";
    c300->NUM_DOC_FIN = "150";
    c300->DT_DOC = EncodeDate(2019, 1, 10);
    c300->VL_DOC = M("500");
    c300->VL_PIS = M("3.25");
    c300->VL_COFINS = M("15");
    c300->COD_CTA = "1.1";
    TRegistroC320* c320 = C().RegistroC320New(); // built before the cancelled number, written after it
    c320->CST_ICMS = "60";
    c320->CFOP = "5405";
    c320->VL_OPR = M("300");
    TRegistroC321* c321 = C().RegistroC321New();
    c321->COD_ITEM = "P1";
    c321->QTD = 3;
    c321->UNID = "UN";
    c321->VL_ITEM = M("300");
    c321->VL_PIS = M("1.95");
    c321->VL_COFINS = M("9");
    TRegistroC330* c330 = C().RegistroC330New();
    c330->COD_MOT_REST_COMPL = "R1";
    c330->QUANT_CONV = M("3");
    c330->UNID = "UN";
    c330->VL_UNIT_CONV = M("100");
    c330->VL_UNIT_FCP_ST_CONV_COMPL = M("0.5");
    C().RegistroC310New()->NUM_DOC_CANC = "120";
    TRegistroC320* outra = C().RegistroC320New();
    outra->CST_ICMS = "1060"; // cut to its first three characters
    outra->CFOP = "5102";
    outra->ALIQ_ICMS = M("18");
    outra->VL_OPR = M("200");
    outra->VL_BC_ICMS = M("200");
    outra->VL_ICMS = M("36");
    // C390 is built before C370 and C380 but is expected after them, following the layout's order
    // within C350.
    TRegistroC350* c350 = C().RegistroC350New();
    c350->SER = "1";
    c350->NUM_DOC = "000777";
    c350->DT_DOC = EncodeDate(2019, 1, 11);
    c350->CNPJ_CPF = "12345678909";
    c350->VL_MERC = M("80");
    c350->VL_DOC = M("75");
    c350->VL_DESC = M("5");
    TRegistroC390* c390 = C().RegistroC390New();
    // "0" is expected as "000", padded to three digits, just as "60" in C320 becomes "060".
    c390->CST_ICMS = "0";
    c390->CFOP = "5102";
    c390->ALIQ_ICMS = M("18");
    c390->VL_OPR = M("75");
    c390->VL_BC_ICMS = M("75");
    c390->VL_ICMS = M("13.5");
    TRegistroC370* c370 = C().RegistroC370New();
    // The item number "1" is written as "001".
    c370->NUM_ITEM = "1";
    c370->COD_ITEM = "P1";
    c370->QTD = 2;
    c370->UNID = "UN";
    c370->VL_ITEM = M("80.125"); // a tie at the two decimals of the field: half up
    c370->VL_DESC = M("5");
    TRegistroC380* c380 = C().RegistroC380New();
    c380->COD_MOT_REST_COMPL = "R2";
    c380->QUANT_CONV = M("2");
    c380->UNID = "UN";
    c380->VL_UNIT_CONV = M("40");
    c380->CST_ICMS = "060";
    c380->CFOP = "5405";

    const QStringList linhas = Gravar();
    const QStringList esperado = {
        L({"C001", "0"}),
        L({"C300", "02", "1", "", "100", "150", "10012019", "500,00", "3,25", "15,00", "1.1"}),
        L({"C310", "120"}),
        L({"C320", "060", "5405", "0,00", "300,00", "0,00", "0,00", "0,00", ""}),
        L({"C321", "P1", "3,000", "UN", "300,00", "0,00", "0,00", "0,00", "1,95", "9,00"}),
        // The quantity and the unit values of the ICMS-ST complement: six decimals.
        L({"C330", "R1", "3,000000", "UN", "100,000000", "0,000000", "0,000000", "0,000000", "0,000000", "0,000000",
           "0,000000", "0,000000", "0,000000", "0,500000"}),
        L({"C320", "106", "5102", "18,00", "200,00", "200,00", "36,00", "0,00", ""}),
        L({"C350", "1", "", "000777", "11012019", "12345678909", "80,00", "75,00", "5,00", "0,00", "0,00", ""}),
        L({"C370", "001", "P1", "2,000", "UN", "80,13", "5,00"}),
        L({"C380", "R2", "2,000000", "UN", "40,000000", "0,000000", "0,000000", "0,000000", "0,000000", "0,000000",
           "0,000000", "0,000000", "0,000000", "0,000000", "060", "5405"}),
        L({"C390", "000", "5102", "18,00", "75,00", "75,00", "13,50", "0,00", ""}),
        L({"C990", "12"}),
    };
    // C990 counts the 12 lines from C001 through C990 itself, with two C320 lines.
    EXPECT_EQ(BlocoC(linhas), esperado);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConferirBloco9(linhas);
}

// Each rule is reported once per non-empty list, for the profile it names, and the lines are written anyway.
TEST_F(BlocoCResumos, RegrasDePerfilUmaVezPorLista)
{
    // Eleven records plus C001 and C990 make the 13 block C lines expected under every profile,
    // whether or not a rule fires.
    const auto preencher = [this] {
        C().RegistroC300New();
        C().RegistroC310New();
        C().RegistroC320New();
        C().RegistroC320New();
        C().RegistroC321New();
        C().RegistroC330New();
        C().RegistroC350New();
        C().RegistroC370New();
        C().RegistroC370New();
        C().RegistroC380New();
        C().RegistroC390New();
    };
    const struct {
        TOrvoIndPerfil perfil;
        QStringList mensagens;
    } casos[] = {
        {pfPerfilA,
         {"O RegistroC300" + Sufixo.arg("PerfilA"), "O RegistroC310" + Sufixo.arg("PerfilA"),
          "O RegistroC320" + Sufixo.arg("PerfilA"), "O RegistroC321" + Sufixo.arg("PerfilA")}},
        {pfPerfilB,
         {"O RegistroC350" + Sufixo.arg("PerfilB"), "O RegistroC370" + Sufixo.arg("PerfilB"),
          "O RegistroC390" + Sufixo.arg("PerfilB")}},
        {pfPerfilC, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.perfil));
        erros.clear();
        // erros is cleared and the profile set again before each case, so every case sees only its
        // own messages.
        Preparar(c.perfil);
        preencher();
        const QStringList linhas = Gravar();
        // Two C320 and two C370 records still give one message each. Profile A names C300 to C321
        // but not C330; profile B names C350, C370 and C390 but not C380; profile C names none.
        EXPECT_EQ(erros, c.mensagens);
        EXPECT_EQ(BlocoC(linhas).size(), 13);
    }
}

// Every pass writes what was added since the last one; the counts cover all passes.
TEST_F(BlocoCResumos, DuasPassadas)
{
    // The passes are driven by hand here instead of through SaveFileTXT, with WriteBloco_9 called
    // at the end to close the file.
    comp.IniciaGeracao();
    C().RegistroC350New()->NUM_DOC = "1";
    C().RegistroC300New()->NUM_DOC_INI = "1";
    // A non-final pass writes the current registers and then empties their lists, as the two
    // checks below show.
    comp.WriteBloco_C(false);
    EXPECT_TRUE(C().RegistroC001->RegistroC350.IsEmpty());
    EXPECT_TRUE(C().RegistroC001->RegistroC300.IsEmpty());
    C().RegistroC350New()->NUM_DOC = "2";
    // The final pass writes only the C350 "2" added since the first pass, then closes the block
    // with C990.
    comp.WriteBloco_C(true);
    // The counts are cumulative: C350 covers both passes, and C300 keeps the record of the first
    // pass.
    EXPECT_EQ(C().RegistroC350Count, 2);
    EXPECT_EQ(C().RegistroC300Count, 1);
    comp.WriteBloco_9();
    const QStringList linhas = LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    // With no model set, C300 shows "00". C990 5 counts C001, C300, the two C350 lines and itself.
    EXPECT_EQ(BlocoC(linhas),
              QStringList({L({"C001", "0"}),
                           L({"C300", "00", "", "", "1", "", "", "0,00", "0,00", "0,00", ""}),
                           L({"C350", "", "", "1", "", "", "0,00", "0,00", "0,00", "0,00", "0,00", ""}),
                           L({"C350", "", "", "2", "", "", "0,00", "0,00", "0,00", "0,00", "0,00", ""}),
                           L({"C990", "5"})}));
    ConferirBloco9(linhas);
}

// A block C with a register of every type: the families come in the layout's order and block 9 books every
// register with the number of its lines (C815 and C880 with their owners' counts).
TEST_F(BlocoCResumos, TodasAsFamiliasConferemComOBloco9)
{
    // Item P1 is put in block 0 because C170 and C425 refer to it.
    comp.Bloco_0()->Registro0200New()->COD_ITEM = "P1";
    TBloco_C& c = C();
    c.RegistroC100New()->CHV_NFE = "K";
    c.RegistroC170New()->COD_ITEM = "P1";
    c.RegistroC190New();
    c.RegistroC300New();
    c.RegistroC310New();
    c.RegistroC320New();
    c.RegistroC321New();
    c.RegistroC330New();
    c.RegistroC350New();
    c.RegistroC370New();
    c.RegistroC380New();
    c.RegistroC390New();
    c.RegistroC400New();
    c.RegistroC405New();
    c.RegistroC410New();
    c.RegistroC420New();
    c.RegistroC425New()->COD_ITEM = "P1";
    c.RegistroC430New();
    c.RegistroC460New();
    c.RegistroC465New();
    c.registroC470New();
    c.registroC480New();
    c.RegistroC490New();
    c.RegistroC495New();
    TRegistroC500* c500 = c.RegistroC500New();
    c500->COD_MOD = "06";
    c500->COD_CONS = "01";
    c.RegistroC510New();
    c.RegistroC590New();
    c.RegistroC591New();
    c.RegistroC595New();
    c.RegistroC597New();
    c.RegistroC600New();
    c.RegistroC601New();
    c.RegistroC610New();
    c.RegistroC690New();
    c.RegistroC700New();
    c.RegistroC790New();
    c.registroC791New();
    c.registroC791New();
    c.RegistroC800New();
    // Each of the two C810 records gets its own C815 line, although no C815 field is set.
    c.RegistroC810New();
    c.RegistroC810New();
    c.RegistroC850New();
    // C870 is added through its owner's list, and the expected output shows a C880 line following
    // it.
    c.RegistroC860New()->RegistroC870.New();
    c.RegistroC890New();

    const QStringList linhas = Gravar();
    QStringList registros;
    for (const QString& l : BlocoC(linhas)) registros << l.section(u'|', 1, 1);
    EXPECT_EQ(registros, QStringList({"C001", "C100", "C170", "C190", "C300", "C310", "C320", "C321", "C330", "C350",
                                      "C370", "C380", "C390", "C400", "C405", "C410", "C420", "C425", "C430", "C460",
                                      "C465", "C470", "C480", "C490", "C495", "C500", "C510", "C590", "C591", "C595",
                                      "C597", "C600", "C601", "C610", "C690", "C700", "C790", "C791", "C791", "C800",
                                      "C810", "C815", "C810", "C815", "C850", "C860", "C870", "C880", "C890",
                                      "C990"}));
    // C990 must carry the number of block C lines, which is the size of the list of codes gathered
    // above.
    EXPECT_EQ(BlocoC(linhas).last(), QStringLiteral("|C990|%1|").arg(registros.size()));
    ConferirBloco9(linhas);
}
