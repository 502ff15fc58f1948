/*
 * Exercises TOrvoSPEDFiscal, which writes an EFD ICMS/IPI text file block by block, against
 * hand-written golden files and against its own counters. A run follows a fixed order: set path,
 * name and period, call IniciaGeracao to check them and prepare the new file, then call
 * WriteBloco_X. Each WriteBloco_X first writes every earlier block not yet written, and
 * WriteBloco_9 books the 9900 entries and ends the file. The blocks share the component's
 * settings, period, error handler and block 0. The earlier file of the same name stays untouched
 * until a complete file replaces it.
 */
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/txt/OrvoArquivoSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdicms;

// Lets gtest show a QString in failure messages as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads the whole file as Latin-1 and splits it into lines, returning an empty list when the file
// cannot be opened.
QStringList LinhasDoArquivo(const QString& name, bool* crlf = nullptr)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // True only when every LF belongs to a CRLF and the file ends with one. For example,
    // "a\r\nb\r\n" has two of each and qualifies, while "a\r\nb\n" does not.
    if (crlf) *crlf = bytes.count("\r\n") == bytes.count('\n') && bytes.endsWith("\r\n");
    bytes.replace("\r\n", "\n");
    QStringList lines = QString::fromLatin1(bytes).split('\n');
    // The final line ending leaves an empty piece after split; dropping it makes the list match
    // the count of written lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Golden files live under the test data folder, in efd_icms_ipi.
QStringList Esperado(const QString& golden) { return LinhasDoArquivo(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/") + golden); }

// Flattens block 9's 9900 list into "REG=count" strings, in the order the block holds them, so
// bookings compare as plain lists.
QStringList Entradas9900(TOrvoSPEDFiscal& c)
{
    QStringList out;
    for (const TRegistro9900& r : *c.Bloco_9()->Registro9900) out << r.REG_BLC + "=" + QString::number(r.QTD_REG_BLC);
    return out;
}

// dir is declared before c, so the folder exists when the constructor reads its path and outlives
// the component at destruction.
struct Arquivo {
    QTemporaryDir dir;
    TOrvoSPEDFiscal c;
    Arquivo(TDateTime ini, TDateTime fin)
    {
        c.SetPath(dir.path());
        c.SetArquivo("efd.txt");
        c.SetLinhasBuffer(1000);
        c.SetDT_INI(ini);
        c.SetDT_FIN(fin);
    }
    // Path() always ends with a separator (see Settings), so plain concatenation gives the full
    // name.
    QString Nome() const { return c.Path() + c.Arquivo(); }
    QStringList Linhas() const { return LinhasDoArquivo(Nome()); }
};

} // namespace

TEST(OrvoSPEDFiscal, EmptyFilingsMatchTheHandWrittenFiles)
{
    struct Caso { TDateTime ini, fin; const char* golden; };
    const Caso casos[] = {
        {EncodeDate(2015, 6, 1), EncodeDate(2015, 6, 30), "vazio_2015-06.txt"},  // no B, no K
        {EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31), "vazio_2017-03.txt"},  // K, no B
        {EncodeDate(2020, 2, 1), EncodeDate(2020, 2, 29), "vazio_2020-02.txt"},  // B, K and 0002
    };
    for (const Caso& caso : casos) {
        Arquivo a(caso.ini, caso.fin);
        a.c.IniciaGeracao();
        a.c.WriteBloco_9(); // writes every block before it
        bool crlf = false;
        const QStringList linhas = LinhasDoArquivo(a.Nome(), &crlf);
        // The output must use CRLF line endings.
        EXPECT_TRUE(crlf) << caso.golden;
        EXPECT_EQ(linhas, Esperado(caso.golden)) << caso.golden;
        // 9999's QTD_LIN counts every line actually in the file.
        EXPECT_EQ(a.c.Bloco_9()->Registro9999->QTD_LIN, linhas.size());
        // Block 9 holds 9001, the 9900 lines, 9990 and 9999, so its line count is the 9900 count
        // plus three.
        EXPECT_EQ(a.c.Bloco_9()->Registro9990->QTD_LIN_9, a.c.Bloco_9()->Registro9900->Count() + 3);
    }
}

// One call runs the whole chain and then resets the component: it is no longer initialized, and
// the register values and 9900 list are emptied.
TEST(OrvoSPEDFiscal, SaveFileTXTWritesTheWholeFileAndDropsTheTrees)
{
    Arquivo a(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31));
    a.c.Bloco_0()->Registro0000->NOME = "EMPRESA";
    a.c.SaveFileTXT();
    QStringList esperado = Esperado("vazio_2017-03.txt");
    // Only the 0000 line differs from the empty golden file, by the NOME field.
    esperado[0] = "|0000|001|0|01032017|31032017|EMPRESA|||||0000000|||A|0|";
    EXPECT_EQ(a.Linhas(), esperado);
    EXPECT_FALSE(a.c.Inicializado());
    EXPECT_TRUE(a.c.Bloco_0()->Registro0000->NOME.isEmpty());
    EXPECT_EQ(a.c.Bloco_9()->Registro9900->Count(), 0);
}

TEST(OrvoSPEDFiscal, ChainingWritesEarlierBlocksOnceAndLaterCallsDoNothing)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_E();
    // Writing E pulled in the blocks before it, but not G, which comes after.
    EXPECT_TRUE(a.c.Bloco_C()->Gravado);
    EXPECT_FALSE(a.c.Bloco_G()->Gravado);
    // Only E001 and E990 were written.
    EXPECT_EQ(a.c.Bloco_E()->RegistroE990->QTD_LIN_E, 2);
    a.c.Bloco_C()->RegistroC001->IND_MOV = imComDados; // too late: block C is written
    a.c.WriteBloco_C(true);
    a.c.WriteBloco_B();
    a.c.WriteBloco_E();
    a.c.WriteBloco_9();
    const QStringList linhas = a.Linhas();
    // Zero-based, block 0's three lines plus two lines each for B, C, D and E make E990 the
    // eleventh line, index 10.
    EXPECT_EQ(linhas.indexOf("|E990|2|"), 3 + 2 * 4 - 1); // 0 (three lines), B, C, D, E, each once
    // The C001 written before the IND_MOV change still says "1" (imSemDados, ordinal 1), and no
    // second opener appears.
    EXPECT_EQ(linhas.count("|C001|1|"), 1);
    EXPECT_EQ(linhas.count("|E001|1|"), 1);
    EXPECT_EQ(a.c.Bloco_9()->Registro9999->QTD_LIN, linhas.size());
}

// With data, each WriteBloco_C(false) leaves the block open so later passes can add documents.
// Only the first call writes C001.
TEST(OrvoSPEDFiscal, BlockCInPassesWritesOneOpenerAndClosesOnce)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    a.c.Bloco_C()->RegistroC001->IND_MOV = imComDados;
    a.c.IniciaGeracao();
    a.c.WriteBloco_C(false);
    EXPECT_FALSE(a.c.Bloco_C()->Gravado);
    a.c.Bloco_C()->RegistroC100Count += 2; // as if the first passes wrote documents
    a.c.WriteBloco_C(false);
    EXPECT_FALSE(a.c.Bloco_C()->Gravado);
    a.c.WriteBloco_9(); // the chain closes block C
    const QStringList linhas = a.Linhas();
    EXPECT_EQ(linhas.count("|C001|0|"), 1);
    // C990 counts the two lines actually written. The raised C100 counter adds a 9900 entry but no
    // lines.
    EXPECT_EQ(linhas.filter(QRegularExpression("^\\|C990\\|")), QStringList({"|C990|2|"}));
    const QStringList entradas = Entradas9900(a.c);
    EXPECT_EQ(entradas.filter("C001").size(), 1);
    EXPECT_TRUE(entradas.contains("C100=2"));
    EXPECT_EQ(entradas.filter("C990").size(), 1);
}

TEST(OrvoSPEDFiscal, BlockCWithoutDataIsClosedAtOnce)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_C(false);
    // Without data, the first call writes both opener and closer and marks the block written.
    EXPECT_TRUE(a.c.Bloco_C()->Gravado);
    a.c.WriteBloco_9();
    // Indexes 5 and 6 follow block 0's three lines and block B's two.
    EXPECT_EQ(a.Linhas().mid(5, 2), QStringList({"|C001|1|", "|C990|2|"}));
}

// Counters are booked only for blocks with data and only when nonzero. The expected list shows
// C815 carrying C810's count and C880 carrying C870's.
TEST(OrvoSPEDFiscal, BookingRulesOf9900)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    TBloco_C& c = *a.c.Bloco_C();
    c.RegistroC001->IND_MOV = imComDados;
    c.RegistroC810Count = 3;
    c.RegistroC870Count = 2;
    c.RegistroC100Count = 0; // "if any": not booked
    TBloco_E& e = *a.c.Bloco_E();
    e.RegistroE001->IND_MOV = imComDados;
    e.RegistroE116Count = 4;
    a.c.Bloco_H()->RegistroH010Count = 5; // H without data: counters are not booked
    a.c.Bloco_0()->Registro0000->IND_ATIV = atOutros;
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    const QStringList entradas = Entradas9900(a.c);
    const QStringList esperado = {
        "0000=1", "0001=1", "0990=1", "B001=1", "B990=1",
        "C001=1", "C810=3", "C815=3", "C870=2", "C880=2", "C990=1",
        "D001=1", "D990=1",
        "E001=1", "E116=4", "E990=1", // E001 with data but no E100: no "E100" or "E110" with 0
        "G001=1", "G990=1", "H001=1", "H990=1", "K001=1", "K990=1", "1001=1", "1990=1",
        "9001=1", "9900=28", "9990=1", "9999=1",
    };
    EXPECT_EQ(entradas, esperado);
}

// vlVersao115 gives layout text "016" and vlVersao116 gives "017", by the ordinal-plus-one rule
// checked in the converter tests.
TEST(OrvoSPEDFiscal, BlockKBooksK010WithDataFromVersion017)
{
    // K010 entered the layout with version 017: "016" has no K010 line and no entry.
    const struct {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        QStringList linhasK, entradasK;
    } casos[] = {
        {vlVersao115, {"|K001|0|", "|K990|2|"}, {"K001=1", "K200=7", "K990=1"}},
        {vlVersao116, {"|K001|0|", "|K010|2|", "|K990|3|"}, {"K001=1", "K010=1", "K200=7", "K990=1"}},
    };
    for (const auto& caso : casos) {
        Arquivo a(EncodeDate(2023, 1, 1), EncodeDate(2023, 1, 31));
        a.c.Bloco_0()->Registro0000->COD_VER = caso.versao;
        a.c.Bloco_K()->RegistroK001->IND_MOV = imComDados;
        a.c.Bloco_K()->RegistroK200Count = 7; // a count alone: no K200 line is written
        a.c.IniciaGeracao();
        a.c.WriteBloco_9();
        EXPECT_EQ(a.Linhas().filter(QRegularExpression("^\\|K")), caso.linhasK);
        const QStringList entradas = Entradas9900(a.c);
        // The comparison starts at K001, so entries of other blocks do not affect it.
        const qsizetype k = entradas.indexOf("K001=1");
        ASSERT_GE(k, 0);
        EXPECT_EQ(entradas.mid(k, caso.entradasK.size()), caso.entradasK);
    }
}

// The checks run in a fixed order: start date, end date, then path and name. Each failure throws
// before anything is written.
TEST(OrvoSPEDFiscal, IniciaGeracaoChecksInOrderAndChangesNothingOnFailure)
{
    QTemporaryDir dir;
    TOrvoSPEDFiscal c;
    const QString antigo = dir.filePath("efd.txt");
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    auto mensagem = [&]() -> QString {
        try {
            c.IniciaGeracao();
        } catch (const EOrvoSPEDFiscalException& e) {
            return e.Message();
        }
        return "nenhuma";
    };
    EXPECT_EQ(mensagem(), QString::fromUtf8("Informe a data inicial das informações contidas no arquivo!"));
    c.SetDT_INI(EncodeDate(2019, 1, 1));
    EXPECT_EQ(mensagem(), QString::fromUtf8("Informe a data final das informações contidas no arquivo!"));
    c.SetDT_FIN(EncodeDate(2019, 1, 31));
    EXPECT_EQ(mensagem(), QString::fromUtf8("Caminho ou nome do arquivo não informado!"));
    c.SetArquivo(antigo);
    // A blank path is cut down to empty instead of being refused as "" is, so the path-and-name
    // check catches it.
    c.SetPath("   ");
    EXPECT_EQ(c.Path(), "");
    EXPECT_EQ(mensagem(), QString::fromUtf8("Caminho ou nome do arquivo não informado!"));
    EXPECT_FALSE(c.Inicializado());
    // A failed start leaves the component uninitialized and the earlier file in place.
    EXPECT_TRUE(QFile::exists(antigo));
    // Every block write refuses to run before a successful IniciaGeracao.
    try {
        c.WriteBloco_H();
        FAIL() << "no exception";
    } catch (const EOrvoSPEDFiscalException& e) {
        EXPECT_EQ(e.Message(), "Métodos \"IniciaGeracao\" não foi executado");
    }
    EXPECT_TRUE(c.Bloco_0()->Conteudo().isEmpty());

    c.SetPath(dir.path());
    // Once the path is set, the same call succeeds.
    EXPECT_EQ(mensagem(), "nenhuma");
    EXPECT_TRUE(c.Inicializado());
    // An older file of the same name stays until the new one is complete, and nothing else is in the folder.
    EXPECT_EQ(dir.filePath("efd.txt"), c.Path() + c.Arquivo());
    // Right after the start, the folder lists only the earlier file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"efd.txt"}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    f.close();
    c.SetDT_INI(TDateTime());
    // Clearing DT_INI causes no failure, because an initialized component skips the checks.
    EXPECT_EQ(mensagem(), "nenhuma"); // a second call does nothing
    c.WriteBloco_9();
    // Only the finished chain puts the new file in place of the old one.
    EXPECT_EQ(LinhasDoArquivo(antigo).value(0).left(6), "|0000|");
}

// Dates that are out of order are reported three times through OnError as initial checks, yet
// generation still starts. A valid whole month reports none.
TEST(OrvoSPEDFiscal, PeriodChecksGoToOnErrorWithoutStopping)
{
    Arquivo a(EncodeDate(2019, 1, 2), EncodeDate(2018, 12, 30));
    QStringList erros;
    a.c.SetOnError([&](const QString& m) { erros << m; });
    a.c.IniciaGeracao();
    EXPECT_EQ(erros.filter("CHECAGEM INICIAL").size(), 3);
    EXPECT_TRUE(a.c.Inicializado());
    erros.clear();
    Arquivo b(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    b.c.SetOnError([&](const QString& m) { erros << m; });
    b.c.IniciaGeracao();
    EXPECT_TRUE(erros.filter("CHECAGEM").isEmpty());
}

TEST(OrvoSPEDFiscal, Settings)
{
    TOrvoSPEDFiscal c;
    // Defaults are checked here: the separator, the "|" delimiter, the "#0.00" mask, trimming and
    // delimiter replacement on, and a 1000-line buffer.
    EXPECT_TRUE(c.Path().endsWith('/'));
    EXPECT_EQ(c.Delimitador(), "|");
    EXPECT_EQ(c.CurMascara(), "#0.00");
    EXPECT_TRUE(c.TrimString());
    EXPECT_TRUE(c.ReplaceDelimitador());
    EXPECT_EQ(c.LinhasBuffer(), 1000);
    EXPECT_TRUE(c.Bloco_H()->ReplaceDelimitador());

    // A name with folders is split, and the folder part becomes Path.
    c.SetArquivo("/saida/sped/EFD.txt");
    EXPECT_EQ(c.Arquivo(), "EFD.txt");
    EXPECT_EQ(c.Path(), "/saida/sped/");
    c.SetPath("/outra");
    EXPECT_EQ(c.Path(), "/outra/");
    c.SetArquivo("EFD.txt"); // same name: Path stays
    EXPECT_EQ(c.Path(), "/outra/");

    // An empty path is refused, and the previous path is kept.
    EXPECT_THROW(c.SetPath(""), EOrvoSPEDFiscalException);
    EXPECT_EQ(c.Path(), "/outra/");
    EXPECT_THROW(c.SetDelimitador(""), EOrvoSPEDFiscalException);
    try {
        c.SetCurMascara("");
        FAIL() << "no exception";
    } catch (const EOrvoSPEDFiscalException& e) {
        EXPECT_EQ(e.Message(), "Campo não pode ser vazio! Para deixar sem mascara digite #");
    }
    EXPECT_EQ(c.CurMascara(), "#0.00");

    // Mask, period and OnError reach the blocks as soon as they are set. Each Check(false, ...)
    // calls the handler once.
    c.SetCurMascara("#");
    EXPECT_EQ(c.Bloco_K()->CurMascara(), "#");
    c.SetDT_INI(EncodeDate(2019, 1, 1));
    EXPECT_EQ(c.Bloco_G()->DT_INI, EncodeDate(2019, 1, 1));
    EXPECT_EQ(c.Bloco_0()->Registro0000->DT_INI, EncodeDate(2019, 1, 1));
    int erros = 0;
    c.SetOnError([&](const QString&) { ++erros; });
    c.Bloco_1()->Check(false, "x");
    c.Bloco_9()->Check(false, "x");
    EXPECT_EQ(erros, 2);
}

// The buffer size and file name are copied to the blocks only by IniciaGeracao. Later changes
// reach them only at the next start.
TEST(OrvoSPEDFiscal, LinhasBufferReachesTheBlocksAtIniciaGeracao)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    a.c.SetLinhasBuffer(7);
    EXPECT_EQ(a.c.Bloco_D()->LinhasBuffer(), 0);
    a.c.IniciaGeracao();
    EXPECT_EQ(a.c.Bloco_D()->LinhasBuffer(), 7);
    EXPECT_EQ(a.c.Bloco_D()->NomeArquivo(), a.Nome());
    a.c.SetLinhasBuffer(3);
    EXPECT_EQ(a.c.Bloco_D()->LinhasBuffer(), 7);
}

// A handler that throws during E990 aborts the chain before block E counts as written.
// CancelaGeracao then makes a fresh run possible.
TEST(OrvoSPEDFiscal, CancelAfterAFailureAndReuse)
{
    Arquivo a(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31));
    a.c.EventsBloco_E()->SetOnWriteRegistroE990([](QString&) { throw Exception("falha no meio"); });
    a.c.IniciaGeracao();
    EXPECT_THROW(a.c.WriteBloco_9(), Exception);
    EXPECT_FALSE(a.c.Bloco_E()->Gravado);

    a.c.CancelaGeracao();
    EXPECT_FALSE(a.c.Inicializado());
    a.c.EventsBloco_E()->SetOnWriteRegistroE990(nullptr);
    a.c.SetDT_INI(EncodeDate(2017, 3, 1)); // the tree is rebuilt by the caller
    a.c.SetDT_FIN(EncodeDate(2017, 3, 31));
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    EXPECT_EQ(a.Linhas(), Esperado("vazio_2017-03.txt"));
}

// A missing folder fails at the start with a message naming the full path. Block writes are then
// refused, and nothing is marked written.
TEST(OrvoSPEDFiscal, FileErrorPropagatesAndTheComponentRecovers)
{
    Arquivo a(EncodeDate(2015, 6, 1), EncodeDate(2015, 6, 30));
    const QString pasta = a.c.Path();
    a.c.SetPath(pasta + "nao/existe");
    try {
        a.c.IniciaGeracao(); // the new file is made in the folder at the start
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Não foi possível criar o arquivo \"" + pasta + "nao/existe/efd.txt\": a pasta não existe.");
    }
    EXPECT_FALSE(a.c.Inicializado());
    EXPECT_THROW(a.c.WriteBloco_0(), EOrvoSPEDFiscalException);
    EXPECT_FALSE(a.c.Bloco_0()->Gravado);
    a.c.CancelaGeracao();
    a.c.SetPath(pasta);
    a.c.SetDT_INI(EncodeDate(2015, 6, 1));
    a.c.SetDT_FIN(EncodeDate(2015, 6, 30));
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    EXPECT_EQ(a.Linhas(), Esperado("vazio_2015-06.txt"));
}

// Lines from event handlers are trimmed and get a closing delimiter. They count in their block's
// closer and in 9900, while a line cleared by OnWrite is left out of both.
TEST(OrvoSPEDFiscal, EventLinesAreCountedAndBookedAndDroppedLinesAreNot)
{
    Arquivo a(EncodeDate(2015, 6, 1), EncodeDate(2015, 6, 30));
    a.c.EventsBloco_0()->SetOnBeforeWriteRegistro0990([](QString& l) { l = "|XXXX|A"; });
    // A line of a register the block books anyway joins its entry; one after the closer still counts.
    a.c.EventsBloco_0()->SetOnAfterWriteRegistro0000([](QString& l) { l = " |0001|9"; });
    a.c.EventsBloco_E()->SetOnWriteRegistroE990([](QString& l) { l.clear(); });
    a.c.EventsBloco_E()->SetOnAfterWriteRegistroE990([](QString& l) { l = "|YYYY|B"; });
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    const QStringList linhas = a.Linhas();
    // Block 0 now has five lines: 0000, the handler's 0001, the regular 0001, XXXX and 0990.
    // QTD_LIN_0 counts all five.
    EXPECT_EQ(linhas.mid(0, 5), QStringList({linhas[0], "|0001|9|", "|0001|1|", "|XXXX|A|", "|0990|5|"}));
    EXPECT_EQ(a.c.Bloco_0()->Registro0990->QTD_LIN_0, 5);
    EXPECT_EQ(linhas.filter("|E990|").size(), 0);
    EXPECT_EQ(linhas.mid(linhas.indexOf("|E001|1|"), 2), QStringList({"|E001|1|", "|YYYY|B|"}));
    // E001 and the added YYYY line make two, with no E990 line.
    EXPECT_EQ(a.c.Bloco_E()->RegistroE990->QTD_LIN_E, 2);
    const QStringList entradas = Entradas9900(a.c);
    EXPECT_EQ(entradas.mid(0, 4), QStringList({"0000=1", "0001=2", "XXXX=1", "0990=1"}));
    EXPECT_EQ(entradas.mid(entradas.indexOf("E001=1"), 2), QStringList({"E001=1", "YYYY=1"}));
    EXPECT_EQ(entradas.filter("E990").size(), 0);
    // Block 9 describes the file as written: every line counted, one entry per register present.
    QMap<QString, int> reais, livro;
    for (const QString& l : linhas) {
        // Since lines start with "|", section 1 is the register. For "|9900|0000|1|", section 2 is
        // "0000" and section 3 is "1".
        reais[l.section('|', 1, 1)] += 1;
        if (l.startsWith("|9900|")) livro[l.section('|', 2, 2)] = l.section('|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    EXPECT_EQ(a.c.Bloco_9()->Registro9999->QTD_LIN, linhas.size());
    // The last line is 9999 and carries the total line count.
    EXPECT_EQ(linhas.last(), QString("|9999|%1|").arg(linhas.size()));
}

// The complete file replaces the earlier one in one step at the end; whatever fails before leaves the earlier file
// byte for byte and nothing else in the folder, and a caller may hold the replacement until it has done its part.
TEST(OrvoSPEDFiscal, TheEarlierFileIsReplacedOnlyByACompleteFile)
{
    const QByteArray anterior = "|0000|arquivo anterior|\r\n";
    auto preparar = [&](Arquivo& a) {
        QFile f(a.Nome());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior);
    };
    auto conteudo = [](Arquivo& a) {
        QFile f(a.Nome());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    };
    // Hidden entries are listed too, so any leftover temporary or aside file would show.
    auto pasta = [](Arquivo& a) { return QDir(a.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); };

    {   // a block that fails half-way, and the cancel after it
        Arquivo a(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31));
        preparar(a);
        a.c.SetLinhasBuffer(1); // every line already went to the new file
        a.c.EventsBloco_E()->SetOnWriteRegistroE990([](QString&) { throw Exception("falha no meio"); });
        a.c.IniciaGeracao();
        EXPECT_THROW(a.c.WriteBloco_9(), Exception);
        // Even with every line already flushed, the failed chain leaves the earlier bytes and no
        // extra file.
        EXPECT_EQ(conteudo(a), anterior);
        EXPECT_EQ(pasta(a), QStringList({"efd.txt"}));
        a.c.CancelaGeracao();
        EXPECT_EQ(conteudo(a), anterior);
        EXPECT_EQ(pasta(a), QStringList({"efd.txt"}));
    }
    {   // the caller stores the counts first: the file waits for it, and is dropped when it does not come; in
        // place, it keeps the earlier file aside until the caller confirms it, and the cancel puts that back
        Arquivo a(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31));
        // Each round reuses the same component. It cancels the previous round first and sets the
        // period again.
        for (const bool confirmar : {true, false}) {
            preparar(a);
            a.c.CancelaGeracao();
            a.c.SetDT_INI(EncodeDate(2017, 3, 1));
            a.c.SetDT_FIN(EncodeDate(2017, 3, 31));
            // With this off, the finished chain holds the new file until SubstituiArquivo is
            // called.
            a.c.SetSubstituiAoConcluir(false);
            a.c.IniciaGeracao();
            a.c.WriteBloco_9();
            EXPECT_EQ(conteudo(a), anterior);
            EXPECT_EQ(pasta(a), QStringList({"efd.txt"}));
            a.c.SubstituiArquivo();
            EXPECT_EQ(a.Linhas(), Esperado("vazio_2017-03.txt"));
            const QStringList emLugar = pasta(a);
            // After the replacement, the earlier file sits beside the new one under a name that
            // NomeDeSobra recognizes.
            ASSERT_EQ(emLugar.size(), 2);
            EXPECT_EQ(emLugar[0], "efd.txt");
            EXPECT_TRUE(TArquivoSaida::NomeDeSobra(a.Nome(), emLugar[1])) << emLugar[1].toStdString();
            if (confirmar) {
                // Confirming drops the aside copy. Cancelling instead puts the earlier file back.
                a.c.ConfirmaArquivo();
                EXPECT_EQ(a.Linhas(), Esperado("vazio_2017-03.txt"));
            } else {
                a.c.CancelaGeracao();
                EXPECT_EQ(conteudo(a), anterior);
            }
            EXPECT_EQ(pasta(a), QStringList({"efd.txt"}));
        }

        preparar(a);
        a.c.CancelaGeracao();
        a.c.SetDT_INI(EncodeDate(2017, 3, 1));
        a.c.SetDT_FIN(EncodeDate(2017, 3, 31));
        a.c.IniciaGeracao();
        // Replacement is refused while the file is incomplete.
        EXPECT_THROW(a.c.SubstituiArquivo(), EOrvoSPEDException); // not complete yet
        a.c.WriteBloco_9();
        // Cancelling after the last block, but before any replacement, drops the new file.
        a.c.CancelaGeracao();
        EXPECT_EQ(conteudo(a), anterior);
        EXPECT_EQ(pasta(a), QStringList({"efd.txt"}));
    }
    {   // a name taken by a folder: the file cannot go there, the folder stays, nothing else is left
        Arquivo a(EncodeDate(2015, 6, 1), EncodeDate(2015, 6, 30));
        // A non-empty folder occupies the output name, so the final replacement fails with
        // EInOutError.
        ASSERT_TRUE(QDir().mkpath(a.Nome() + "/ocupado"));
        a.c.IniciaGeracao();
        EXPECT_THROW(a.c.WriteBloco_9(), EInOutError);
        EXPECT_TRUE(QFileInfo::exists(a.Nome() + "/ocupado"));
        EXPECT_EQ(pasta(a), QStringList({"efd.txt"}));
        a.c.CancelaGeracao();
        // Removing the folder lets the retry write the file.
        ASSERT_TRUE(QDir(a.Nome()).removeRecursively());
        a.c.SetDT_INI(EncodeDate(2015, 6, 1));
        a.c.SetDT_FIN(EncodeDate(2015, 6, 30));
        a.c.IniciaGeracao();
        a.c.WriteBloco_9();
        EXPECT_EQ(a.Linhas(), Esperado("vazio_2015-06.txt"));
    }
}

TEST(OrvoSPEDFiscal, ABlockWriterCanBeReplaced)
{
    Arquivo a(EncodeDate(2015, 6, 1), EncodeDate(2015, 6, 30));
    QStringList erros;
    a.c.SetOnError([&](const QString& m) { erros << m; });
    // A new block 0 takes the settings and period, and every block that reads block 0 now reads it.
    auto novo0 = std::make_unique<TBloco_0>();
    TBloco_0* b0 = novo0.get();
    a.c.SetBloco_0(std::move(novo0));
    // A replacement block 0 receives the delimiter settings, the period and the error handler.
    // Blocks 1, C, E and K are relinked to it.
    EXPECT_EQ(a.c.Bloco_0(), b0);
    EXPECT_EQ(b0->Delimitador(), "|");
    EXPECT_TRUE(b0->ReplaceDelimitador());
    EXPECT_EQ(b0->DT_INI, EncodeDate(2015, 6, 1));
    EXPECT_EQ(b0->Registro0000->DT_INI, EncodeDate(2015, 6, 1));
    EXPECT_TRUE(bool(b0->OnError()));
    for (TBloco_0* ligado : {a.c.Bloco_1()->Bloco_0, a.c.Bloco_C()->Bloco_0, a.c.Bloco_E()->Bloco_0, a.c.Bloco_K()->Bloco_0})
        EXPECT_EQ(ligado, b0);
    auto novoE = std::make_unique<TBloco_E>();
    novoE->RegistroE001->IND_MOV = imComDados;
    a.c.SetBloco_E(std::move(novoE));
    // A replacement block E is linked to the current block 0.
    EXPECT_EQ(a.c.Bloco_E()->Bloco_0, b0);
    // Null is refused as a block.
    EXPECT_THROW(a.c.SetBloco_C(nullptr), EOrvoSPEDFiscalException);
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    QStringList esperado = Esperado("vazio_2015-06.txt");
    // The first seven lines are block 0's three and block B's two, then C001 and C990.
    EXPECT_EQ(a.Linhas().mid(0, 7), esperado.mid(0, 7));
    EXPECT_TRUE(a.Linhas().contains("|E001|0|")); // the new block E was written
}

TEST(OrvoSPEDFiscal, HoldersOfBlocks0DAndECopyTheirHandlers)
{
    TOrvoSPEDFiscal c;
    int chamadas = 0;
    // The holder copies the handler onto the block. Clearing it on the block leaves the holder's
    // copy.
    c.EventsBloco_0()->SetOnWriteRegistro0000([&](QString&) { ++chamadas; });
    ASSERT_TRUE(c.Bloco_0()->OnWriteRegistro0000);
    c.Bloco_0()->OnWriteRegistro0000 = nullptr;
    EXPECT_TRUE(c.EventsBloco_0()->OnWriteRegistro0000()); // set on the block: not seen by the holder
    EXPECT_EQ(c.EventsBloco_0()->Name(), "EventsBloco_0");
    c.EventsBloco_E()->SetOnAfterWriteRegistroE990([](QString& l) { l = "|FIM"; });
    EXPECT_TRUE(c.Bloco_E()->OnAfterWriteRegistroE990);
    // LimpaRegistros keeps the handlers on the blocks.
    c.LimpaRegistros(); // handlers stay
    EXPECT_TRUE(c.Bloco_E()->OnAfterWriteRegistroE990);
}

TEST(OrvoSPEDFiscal, LimpaRegistrosReturnsBlocksToTheirPreparedState)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    a.c.Bloco_H()->RegistroH001->IND_MOV = imComDados;
    a.c.Bloco_H()->RegistroH005Count = 3;
    a.c.IniciaGeracao();
    a.c.WriteBloco_9();
    const TRegistroH001* antigo = a.c.Bloco_H()->RegistroH001.get();
    // RegistroH001New hands back the existing register each time and does not make a new one.
    EXPECT_EQ(a.c.Bloco_H()->RegistroH001New(), antigo);
    EXPECT_EQ(a.c.Bloco_H()->RegistroH001New(), a.c.Bloco_H()->RegistroH001New());
    // Cancelling zeroes counters and closers, sets IND_MOV back to imSemDados and empties the
    // content. It leaves Gravado and the period as they were.
    a.c.CancelaGeracao();
    TBloco_H& h = *a.c.Bloco_H();
    EXPECT_EQ(h.RegistroH005Count, 0);
    EXPECT_EQ(h.RegistroH990->QTD_LIN_H, 0);
    EXPECT_EQ(h.RegistroH001->IND_MOV, imSemDados);
    EXPECT_TRUE(h.Conteudo().isEmpty());
    EXPECT_TRUE(h.Gravado); // not touched
    EXPECT_EQ(h.DT_INI, EncodeDate(2019, 1, 1));
    // After the reset, 9001 holds imComDados and the 9900 list is empty.
    EXPECT_EQ(a.c.Bloco_9()->Registro9001->IND_MOV, imComDados);
    EXPECT_EQ(a.c.Bloco_9()->Registro9900->Count(), 0);
}
