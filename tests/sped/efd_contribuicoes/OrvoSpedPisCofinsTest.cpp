#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_P_Class.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a written file as Latin-1 and splits it into lines, returning an empty list when the file
// cannot be opened. The empty piece after the last terminator is dropped, so "antigo\r\n" gives
// one line.
QStringList LinhasDoArquivo(const QString& name, bool* crlf = nullptr)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // crlf is true only when every LF has a CR before it and the file ends with CRLF, so a lone LF
    // anywhere makes it false.
    if (crlf) *crlf = bytes.count("\r\n") == bytes.count('\n') && bytes.endsWith("\r\n");
    bytes.replace("\r\n", "\n");
    QStringList lines = QString::fromLatin1(bytes).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList Esperado(const QString& golden)
{
    // Golden files live under the test data folder given by VIREO_TEST_DATA.
    return LinhasDoArquivo(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/frame/") + golden);
}

QStringList Entradas9900(const TOrvoSPEDPisCofins& c)
{
    QStringList out;
    // Reads the booked 9900 entries from the component's tree, not from the file, as "REG=count"
    // strings in booking order.
    for (const TRegistro9900& r : *c.Bloco_9()->Registro9900) out << r.REG_BLC + "=" + QString::number(r.QTD_REG_BLC);
    return out;
}

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

// A component on a temporary folder with the company of the hand-written files.
struct Arquivo {
    QTemporaryDir dir;
    TOrvoSPEDPisCofins c;
    QStringList erros;

    Arquivo(TDateTime ini, TDateTime fin)
    {
        c.SetPath(dir.path());
        c.SetArquivo(QStringLiteral("epc.txt"));
        c.SetDT_INI(ini);
        c.SetDT_FIN(fin);
        // Errors are collected instead of thrown, so a test can check them after the file is
        // complete.
        c.SetOnError([this](const QString& m) { erros << m; });
        Empresa();
    }
    // Fills register 0000 with a fixed company. Tests call it again after CancelaGeracao or a
    // failed SaveFileTXT, since those leave new, empty trees.
    void Empresa()
    {
        TRegistro0000& r = *c.Bloco_0()->Registro0000New();
        r.COD_VER = vlVersao320;
        r.TIPO_ESCRIT = tpEscrOriginal;
        r.IND_SIT_ESP = indNenhum;
        r.NOME = QStringLiteral("EMPRESA TESTE LTDA");
        r.CNPJ = QStringLiteral("11222333000181");
        r.UF = QStringLiteral("SP");
        r.COD_MUN = 3550308;
        r.IND_NAT_PJ = indNatPJSocEmpresariaGeral;
        r.IND_ATIV = indAtivComercio;
    }
    QString Nome() const { return c.Path() + c.Arquivo(); }
    QStringList Linhas() const { return LinhasDoArquivo(Nome()); }
    // The register codes of the file, in order.
    QStringList Registros() const
    {
        QStringList out;
        // Field 1 of "|0000|...|" is the register code; field 0 is the empty text before the first
        // delimiter.
        for (const QString& l : Linhas()) out << l.section(u'|', 1, 1);
        return out;
    }
};

// Every 9900 line's count equals the lines of its type, 9990 counts block 9, 9999 counts the file.
void ConfereBloco9(const QStringList& linhas)
{
    QMap<QString, int> porTipo;
    // Counts lines per register code, so each 9900 line can be checked against the real number of
    // lines of its type.
    for (const QString& l : linhas) porTipo[l.section(u'|', 1, 1)] += 1;
    int entradas = 0;
    for (const QString& l : linhas) {
        if (!l.startsWith(u"|9900|")) continue;
        ++entradas;
        EXPECT_EQ(l.section(u'|', 3, 3).toInt(), porTipo.value(l.section(u'|', 2, 2))) << l.toStdString();
    }
    EXPECT_EQ(entradas, porTipo.size()) << "one 9900 line per register type";
    // Block 9 is every line starting with "|9". The second-to-last line, 9990, must report that
    // count with itself and 9999 included, and 9999 must report the total.
    const int bloco9 = int(std::count_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(u"|9"); }));
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("|9990|%1|").arg(bloco9));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

} // namespace

// An empty filing before 2014 (no block I), written by WriteBloco_9 alone: every block follows through the
// chain, in file order.
TEST(OrvoSpedPisCofins, EmptyFilingBefore2014WrittenByBlock9Chain)
{
    Arquivo a(EncodeDate(2013, 11, 1), EncodeDate(2013, 11, 30));
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    bool crlf = false;
    const QStringList linhas = LinhasDoArquivo(a.Nome(), &crlf);
    // The file uses CRLF line ends throughout.
    EXPECT_TRUE(crlf);
    EXPECT_EQ(linhas, Esperado("vazio_201311.txt"));
    ConfereBloco9(linhas);
    EXPECT_TRUE(a.erros.isEmpty()) << a.erros.join('\n').toStdString();
    // 43 lines in all, 25 of them in block 9.
    EXPECT_EQ(a.c.Bloco_9()->Registro9999->QTD_LIN, 43);
    EXPECT_EQ(a.c.Bloco_9()->Registro9990->QTD_LIN_9, 25);
}

// From 2014 block I always sits between F and M, bare when it has no data, also in the editor's sequence
// that never calls WriteBloco_I.
TEST(OrvoSpedPisCofins, EmptyFilingFrom2014CarriesBareBlockI)
{
    Arquivo a(EncodeDate(2014, 5, 1), EncodeDate(2014, 5, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_0();
    // Passing true closes blocks A and C in this single pass.
    a.c.WriteBloco_A(true);
    a.c.WriteBloco_C(true);
    a.c.WriteBloco_D();
    a.c.WriteBloco_F();
    a.c.WriteBloco_M();
    a.c.WriteBloco_1();
    a.c.WriteBloco_9();
    const QStringList linhas = a.Linhas();
    EXPECT_EQ(linhas, Esperado("vazio_201405.txt"));
    ConfereBloco9(linhas);
    EXPECT_EQ(a.c.Bloco_I()->RegistroI990->QTD_LIN_I, 2);
}

TEST(OrvoSpedPisCofins, SaveFileTXTWritesTheSameFileAndEndsTheGeneration)
{
    Arquivo a(EncodeDate(2014, 5, 1), EncodeDate(2014, 5, 31));
    // SaveFileTXT runs the whole generation by itself, without an earlier IniciaGeracao, and
    // produces the same file as the explicit sequence above.
    a.c.SaveFileTXT();
    EXPECT_EQ(a.Linhas(), Esperado("vazio_201405.txt"));
    EXPECT_FALSE(a.c.Inicializado());
    // The trees are new; the period stays on the component and on its new 0000.
    EXPECT_EQ(a.c.Bloco_0()->Registro0000->NOME, QString());
    EXPECT_EQ(a.c.Bloco_0()->Registro0000->DT_INI, EncodeDate(2014, 5, 1));
    EXPECT_EQ(a.c.Bloco_0()->Registro0000->DT_FIN, EncodeDate(2014, 5, 31));
    // The new trees come back with C001 marked without data and 0001 and 9001 marked with data.
    EXPECT_EQ(a.c.Bloco_C()->RegistroC001->IND_MOV, imSemDados);
    EXPECT_EQ(a.c.Bloco_0()->Registro0001->IND_MOV, imComDados);
    EXPECT_EQ(a.c.Bloco_9()->Registro9001->IND_MOV, imComDados);
}

// Block I: written, booked and counted when called between F and M from 2014 with data; before 2014 nothing;
// and never after M.
TEST(OrvoSpedPisCofins, BlockIByPeriodAndPlace)
{
    {
        // January 2014 with I001 marked with data: I001 comes right after F990 and M001 right
        // after I990, and the opener's 9900 entry is booked.
        Arquivo a(EncodeDate(2014, 1, 1), EncodeDate(2014, 1, 31));
        a.c.Bloco_I()->RegistroI001->IND_MOV = imComDados;
        a.c.IniciaGeracao();
        a.c.WriteBloco_F();
        a.c.WriteBloco_I();
        a.c.WriteBloco_9();
        const QStringList regs = a.Registros();
        ASSERT_TRUE(regs.contains("I001"));
        EXPECT_EQ(regs.indexOf("I001"), regs.indexOf("F990") + 1);
        EXPECT_EQ(regs.indexOf("M001"), regs.indexOf("I990") + 1);
        EXPECT_TRUE(a.Linhas().contains("|I001|0|"));
        EXPECT_TRUE(Entradas9900(a.c).contains("I001=1"));
        ConfereBloco9(a.Linhas());
    }
    {
        // December 2013: WriteBloco_I writes nothing, leaves Gravado false and I990's count at
        // zero, and block 9 still balances.
        Arquivo a(EncodeDate(2013, 12, 1), EncodeDate(2013, 12, 31));
        a.c.Bloco_I()->RegistroI001->IND_MOV = imComDados;
        a.c.IniciaGeracao();
        a.c.WriteBloco_F();
        a.c.WriteBloco_I();
        a.c.WriteBloco_9();
        EXPECT_FALSE(a.Registros().contains("I001"));
        EXPECT_FALSE(a.c.Bloco_I()->Gravado);
        EXPECT_EQ(a.c.Bloco_I()->RegistroI990->QTD_LIN_I, 0);
        ConfereBloco9(a.Linhas());
    }
    {
        // Called after M it cannot land behind M: M's chain has already written it.
        Arquivo a(EncodeDate(2015, 3, 1), EncodeDate(2015, 3, 31));
        a.c.IniciaGeracao();
        a.c.WriteBloco_M();
        a.c.WriteBloco_I();
        a.c.WriteBloco_9();
        const QStringList regs = a.Registros();
        EXPECT_EQ(regs.count("I001"), 1);
        EXPECT_LT(regs.indexOf("I990"), regs.indexOf("M001"));
        ConfereBloco9(a.Linhas());
    }
}

TEST(OrvoSpedPisCofins, IniciaGeracaoRefusesMissingPeriodOrFileAndChangesNothing)
{
    struct Caso {
        const char* nome;
        TDateTime ini, fin;
        QString path, arquivo;
        QString mensagem;
    };
    const TDateTime ini = EncodeDate(2013, 1, 1), fin = EncodeDate(2013, 1, 31);
    // The last two cases refuse a name made only of blanks and an empty folder. "(vazio)" is a
    // marker read by the loop, not a path.
    const Caso casos[] = {
        {"sem data inicial", TDateTime(), fin, "", "epc.txt", "Informe a data inicial das informações contidas no arquivo!"},
        {"sem data final", ini, TDateTime(), "", "epc.txt", "Informe a data final das informações contidas no arquivo!"},
        {"sem arquivo", ini, fin, "", "  ", "Caminho ou nome do arquivo não informado!"},
        {"sem pasta", ini, fin, "(vazio)", "epc.txt", "Caminho ou nome do arquivo não informado!"},
    };
    for (const Caso& k : casos) {
        QTemporaryDir dir;
        // A file already in the folder lets each case check that a refused start leaves it
        // untouched.
        QFile velho(dir.filePath("epc.txt"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo\r\n");
        velho.close();

        TOrvoSPEDPisCofins c;
        c.SetPath(dir.path());
        c.SetArquivo(k.arquivo);
        // The folder is cleared after SetArquivo because a name with a folder also sets the path.
        if (k.path == "(vazio)") c.SetPath(QString());
        c.SetDT_INI(k.ini);
        c.SetDT_FIN(k.fin);
        EXPECT_EQ(Mensagem([&] { c.IniciaGeracao(); }), k.mensagem) << k.nome;
        EXPECT_FALSE(c.Inicializado()) << k.nome;
        EXPECT_EQ(LinhasDoArquivo(dir.filePath("epc.txt")), QStringList{"antigo"}) << k.nome;
        // A refused start leaves the component uninitialised, so a block write then raises this
        // message.
        EXPECT_EQ(Mensagem([&] { c.WriteBloco_0(); }), "Métodos \"IniciaGeracao\" não foi executado") << k.nome;
    }
}

TEST(OrvoSpedPisCofins, BlockWithoutIniciaGeracaoRaisesThroughTheChain)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    // Block A raises before anything is written, and no file is created.
    EXPECT_EQ(Mensagem([&] { a.c.WriteBloco_A(true); }), "Métodos \"IniciaGeracao\" não foi executado");
    EXPECT_FALSE(QFile::exists(a.Nome()));
}

// The start-of-file checks only report (in this order) and the file is still written; without a hook they
// are silent.
TEST(OrvoSpedPisCofins, StartChecksReportThroughOnError)
{
    // A start of 15 December 2099 and an end of 10 December 2099 fail four checks: the start is
    // not the month's first day, the end is before the start, the end is after today, and the end
    // is not the month's last day. The messages come in that order, and the file is still written.
    Arquivo a(EncodeDate(2099, 12, 15), EncodeDate(2099, 12, 10));
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(a.erros, (QStringList{
                           "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
                           "CHECAGEM INICIAL: A data final deve se maior que a data inicial!",
                           "CHECAGEM INICIAL: A data final \"10/12/2099\" não pode ser superior a data atual \"" + hoje + "\"!",
                           "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!",
                       }));
    EXPECT_EQ(a.Registros().last(), "9999");

    // Times are dropped: a period ending late on its last day passes every check.
    Arquivo b(EncodeDateTime(2013, 2, 1, 10, 0, 0), EncodeDateTime(2013, 2, 28, 23, 59, 59));
    b.c.IniciaGeracao();
    EXPECT_TRUE(b.erros.isEmpty()) << b.erros.join('\n').toStdString();

    Arquivo semGancho(EncodeDate(2013, 2, 15), EncodeDate(2013, 2, 20));
    // Without a hook, failed checks of the same kind are silent and the file still ends with 9999.
    semGancho.c.SetOnError(nullptr);
    semGancho.c.IniciaGeracao();
    semGancho.c.WriteBloco_9();
    EXPECT_EQ(semGancho.Registros().last(), "9999");
}

TEST(OrvoSpedPisCofins, ArquivoWithFolderSetsPath)
{
    TOrvoSPEDPisCofins c;
    // A new component already has a folder ending in "/". A full file name splits into folder and
    // name, a bare name keeps the folder, and an empty path stays empty.
    EXPECT_TRUE(c.Path().endsWith('/'));
    c.SetArquivo("/tmp/saida/PISCOFINS_201301.txt");
    EXPECT_EQ(c.Path(), "/tmp/saida/");
    EXPECT_EQ(c.Arquivo(), "PISCOFINS_201301.txt");
    c.SetArquivo("outro.txt");
    EXPECT_EQ(c.Path(), "/tmp/saida/");
    EXPECT_EQ(c.Arquivo(), "outro.txt");
    c.SetPath("");
    EXPECT_EQ(c.Path(), "");
}

// Multi-pass C: one opener, the passes appended in order, one set of entries and one closer.
TEST(OrvoSpedPisCofins, BlockCInPasses)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    a.c.Bloco_C()->RegistroC001->IND_MOV = imComDados;
    a.c.IniciaGeracao();
    // With data, a pass given false leaves Gravado false and books no 9900 entry; only the closing
    // pass does both.
    a.c.WriteBloco_C(false);
    EXPECT_FALSE(a.c.Bloco_C()->Gravado);
    a.c.WriteBloco_C(false);
    EXPECT_FALSE(Entradas9900(a.c).contains("C001=1"));
    a.c.WriteBloco_C(true);
    EXPECT_TRUE(a.c.Bloco_C()->Gravado);
    a.c.WriteBloco_9();
    const QStringList linhas = a.Linhas();
    EXPECT_EQ(linhas.count("|C001|0|"), 1);
    // C990 counts two lines, opener and closer, since the passes add no records here.
    EXPECT_EQ(linhas.count("|C990|2|"), 1);
    EXPECT_EQ(Entradas9900(a.c).count("C001=1"), 1);
    EXPECT_EQ(Entradas9900(a.c).count("C990=1"), 1);
    ConfereBloco9(linhas);
}

// A block without data is closed at its first pass whatever FechaBloco says.
TEST(OrvoSpedPisCofins, BlockAWithoutDataClosesAtOnce)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_A(false);
    EXPECT_TRUE(a.c.Bloco_A()->Gravado);
    a.c.WriteBloco_9();
    EXPECT_EQ(a.Linhas().count("|A990|2|"), 1);
}

// Block P: bare when P001 has no data; with data only for a company that wrote 0145.
TEST(OrvoSpedPisCofins, BlockPRule)
{
    {
        Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
        // P001 has data and a P010, but block 0 has no 0145, so block P is left out entirely and
        // 1001 follows M990.
        a.c.Bloco_P()->RegistroP001->IND_MOV = imComDados;
        a.c.Bloco_P()->RegistroP010New()->CNPJ = "11222333000181";
        a.c.IniciaGeracao();
        a.c.WriteBloco_9();
        const QStringList regs = a.Registros();
        EXPECT_FALSE(regs.contains("P001"));
        EXPECT_FALSE(regs.contains("P010"));
        EXPECT_FALSE(a.c.Bloco_P()->Gravado);
        EXPECT_EQ(regs.indexOf("1001"), regs.indexOf("M990") + 1);
        ConfereBloco9(a.Linhas());
    }
    {
        Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
        TBloco_0& b0 = *a.c.Bloco_0();
        b0.Registro0140New()->CNPJ = "11222333000181";
        // With 0140 and 0145 present, block P is written as P001, P010 and a P990 counting three
        // lines, and both P010 and 0145 are booked.
        b0.Registro0145New()->COD_INC_TRIB = "1";
        a.c.Bloco_P()->RegistroP001->IND_MOV = imComDados;
        a.c.Bloco_P()->RegistroP010New()->CNPJ = "11222333000181";
        a.c.IniciaGeracao();
        a.c.WriteBloco_9();
        const QStringList linhas = a.Linhas();
        EXPECT_TRUE(linhas.contains("|P001|0|"));
        EXPECT_TRUE(linhas.contains("|P010|11222333000181|"));
        EXPECT_TRUE(linhas.contains("|P990|3|"));
        EXPECT_TRUE(Entradas9900(a.c).contains("P010=1"));
        EXPECT_TRUE(Entradas9900(a.c).contains("0145=1"));
        ConfereBloco9(linhas);
    }
}

// The bookings follow the blocks' counters, in table order, each only when written.
TEST(OrvoSpedPisCofins, BookingsOfBlock0FollowItsCounters)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    TBloco_0& b0 = *a.c.Bloco_0();
    // One 0100, one 0140, two 0150 and one 0500 are added; 0110 is booked without being added
    // here, and 0000, 0001 and 0990 are booked as written.
    b0.Registro0100New()->NOME = "CONTADOR";
    b0.Registro0140New()->NOME = "MATRIZ";
    b0.Registro0150New()->NOME = "CLIENTE A";
    b0.Registro0150New()->NOME = "CLIENTE B";
    b0.Registro0500New()->COD_CTA = "1.1";
    a.c.IniciaGeracao();
    a.c.WriteBloco_0();
    EXPECT_EQ(Entradas9900(a.c), (QStringList{"0000=1", "0001=1", "0100=1", "0110=1", "0140=1", "0150=2", "0500=1", "0990=1"}));
}

// Entries are booked from the counters, strictly above zero; 1011 only together with 1010.
TEST(OrvoSpedPisCofins, BookingRulesOfBlock1)
{
    // Runs once with no 1010 and once with three. The counters are set directly, and 1011's two
    // are booked only when 1010's count is above zero.
    for (const int com1010 : {0, 3}) {
        Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
        TBloco_1& b1 = *a.c.Bloco_1();
        b1.Registro1001->IND_MOV = imComDados;
        b1.Registro1010Count = com1010;
        b1.Registro1011Count = 2;
        b1.Registro1900Count = 1;
        a.c.IniciaGeracao();
        a.c.WriteBloco_1();
        QStringList bloco1;
        for (const QString& e : Entradas9900(a.c))
            if (e.startsWith('1')) bloco1 << e;
        if (com1010)
            EXPECT_EQ(bloco1, (QStringList{"1001=1", "1010=3", "1011=2", "1900=1", "1990=1"}));
        else
            EXPECT_EQ(bloco1, (QStringList{"1001=1", "1900=1", "1990=1"}));
    }
}

// A finished file is not silently reused: a new one needs CancelaGeracao, which also deletes the old file.
TEST(OrvoSpedPisCofins, ReuseAfterAFinishedFileNeedsCancelaGeracao)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    const QStringList primeiro = a.Linhas();
    // A second IniciaGeracao after block 9 throws and leaves the finished file as it was.
    EXPECT_EQ(Mensagem([&] { a.c.IniciaGeracao(); }),
              "O arquivo anterior já foi concluído: chame \"CancelaGeracao\" antes de iniciar outro arquivo!");
    EXPECT_EQ(a.Linhas(), primeiro);

    // After the cancel, Empresa fills 0000 again, and the restarted generation produces a file
    // equal to the first, line for line.
    a.c.CancelaGeracao();
    EXPECT_FALSE(a.c.Inicializado());
    a.Empresa();
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    EXPECT_EQ(a.Linhas(), primeiro);
    ConfereBloco9(a.Linhas());
}

// While a file is being written a second IniciaGeracao changes nothing.
TEST(OrvoSpedPisCofins, SecondIniciaGeracaoMidFileDoesNothing)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_0();
    // This call comes after block 0 is written and keeps it: still Gravado, still four lines, and
    // 0000 only once in the file.
    a.c.IniciaGeracao();
    EXPECT_TRUE(a.c.Bloco_0()->Gravado);
    EXPECT_EQ(a.c.Bloco_0()->Registro0990->QTD_LIN_0, 4);
    a.c.WriteBloco_9();
    // Index 3 puts 0990 on the fourth line, after 0000, 0001 and 0110.
    EXPECT_EQ(a.Linhas().indexOf(QRegularExpression("\\|0990\\|.*")), 3); // block 0 once, with its four lines
    EXPECT_EQ(a.Linhas().filter(QRegularExpression("^\\|0000\\|")).size(), 1);
}

// A failing SaveFileTXT reaches the caller and leaves empty trees and a component ready for a new file.
TEST(OrvoSpedPisCofins, SaveFileTXTFailureCleansUp)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    // A folder that does not exist makes SaveFileTXT throw.
    a.c.SetPath(a.dir.filePath("nao/existe"));
    a.c.Bloco_0()->Registro0140New()->NOME = "MATRIZ";
    EXPECT_THROW(a.c.SaveFileTXT(), Exception);
    EXPECT_FALSE(a.c.Inicializado());
    // The 0140 added before is gone and no content is held, so the next attempt starts from
    // nothing.
    EXPECT_EQ(a.c.Bloco_0()->Registro0001->Registro0140.Count(), 0);
    EXPECT_TRUE(a.c.Conteudo().isEmpty());

    // A file of that name from before stays byte for byte when the component fails half-way, alone in the folder.
    a.c.SetPath(a.dir.path());
    a.Empresa();
    {
        QFile anterior(a.dir.filePath(a.c.Arquivo()));
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior\r\n");
    }
    // With SetLinhasBuffer(1) and an OnError hook that throws, the failure comes at A010's CNPJ
    // check.
    a.c.SetLinhasBuffer(1);
    a.c.Bloco_A()->RegistroA001New()->IND_MOV = imComDados;
    a.c.Bloco_A()->RegistroA010New()->CNPJ = QStringLiteral("123"); // block 0 is in the new file when A010 fails
    a.c.SetOnError([](const QString&) { throw Exception("falha no meio"); });
    EXPECT_THROW(a.c.SaveFileTXT(), Exception);
    // Only the old file is left in the folder, hidden files included, and its bytes are unchanged.
    EXPECT_EQ(QDir(a.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({a.c.Arquivo()}));
    EXPECT_EQ(a.Linhas(), QStringList({"anterior"}));
    a.c.SetOnError(nullptr);
    a.Empresa();
    // With the hook removed and 0000 filled again, the same call succeeds and writes the empty
    // filing; A's data went with the failed attempt.
    a.c.SaveFileTXT();
    // The November 2013 golden file serves for January 2013 once its period dates are replaced.
    EXPECT_EQ(a.Linhas(), Esperado("vazio_201311.txt").replaceInStrings("01112013", "01012013").replaceInStrings("30112013", "31012013"));
}

// Settings reach every block; a delimiter inside a text never adds a field.
TEST(OrvoSpedPisCofins, SettingsReachTheBlocksAndDelimiterIsRemovedFromText)
{
    Arquivo a(EncodeDate(2013, 1, 1), EncodeDate(2013, 1, 31));
    // A new component starts with delimiter removal, trimming and the "#0.00" mask, and its
    // delimiter and period reach blocks M and 9.
    EXPECT_TRUE(a.c.ReplaceDelimitador());
    EXPECT_EQ(a.c.CurMascara(), "#0.00");
    EXPECT_TRUE(a.c.TrimString());
    EXPECT_EQ(a.c.Bloco_M()->Delimitador(), "|");
    EXPECT_EQ(a.c.Bloco_9()->DT_INI, EncodeDate(2013, 1, 1));
    // The delimiter is dropped and CR and LF each become a space, so the name stays in one field
    // on one line: "EMPRESA  TESTE  LTDA".
    a.c.Bloco_0()->Registro0000->NOME = "EMPRESA | TESTE\r\nLTDA";
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    EXPECT_EQ(a.Linhas().first(), "|0000|006|0|||01012013|31012013|EMPRESA  TESTE  LTDA|11222333000181|SP|3550308||00|2|");
}
