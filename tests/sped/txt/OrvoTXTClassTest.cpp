/*
 * Tests TOrvoTXTClass field formatting and its file handling. A table of cases builds one field
 * each with the line builder (t, i, n, nd, f, d and their q and v forms) or with the LFill and
 * RFill fillers. Each case compares the text that follows the register code. The same table runs
 * again under a Brazilian locale to show the output does not follow the process or Qt locale.
 * Other tests cover closing lines in Add, flushing in batches through LinhasBuffer, Windows-1252
 * output with CRLF, loading a file, Reset, and the error hook of Check.
 */
#include "sped/txt/OrvoTXTClass.h"

#include "platform/core/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QVariant>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Configured as the file components configure their blocks.
void Configura(TOrvoTXTClass& w, bool replaceDelimitador = true)
{
    // Same settings as the file components use, so every expected text assumes "|" fields, trimmed
    // text and two-decimal money.
    w.SetDelimitador("|");
    w.SetTrimString(true);
    w.SetCurMascara("#0.00");
    w.SetReplaceDelimitador(replaceDelimitador);
}

// mid(2) removes exactly "|X", so it only fits the one-character register code that every table
// case uses.
QString Campos(const TLinha& l) { return l.str().mid(2); } // drop the "|X" of the register code

// nome is printed when a case fails. peca receives the configured writer and returns the text it
// builds.
struct Caso {
    const char* nome;
    std::function<QString(const TOrvoTXTClass&)> peca;
    const char* esperado;
};

// Key rules in the table: the q and v forms write an empty field for zero, empty or null, and
// emptiness is judged before trimming. Money rounds half away from zero, and a negative that
// rounds to zero loses its minus. The "#" mask switches to the digits-only path, which pads in
// front of the minus.
const Caso Casos[] = {
    // text pieces
    {"t", [](auto& w) { return Campos(w.Linha("X").t("  a b  ")); }, "|a b"},
    {"t:4 cuts to the first chars", [](auto& w) { return Campos(w.Linha("X").t("12345", 4)); }, "|1234"},
    {"t:8 of empty", [](auto& w) { return Campos(w.Linha("X").t("", 8)); }, "|00000000"},
    {"t:8? of empty", [](auto& w) { return Campos(w.Linha("X").tq("", 8)); }, "|"},
    {"t:8? of blanks is not empty before trim", [](auto& w) { return Campos(w.Linha("X").tq("  ", 8)); }, "|00000000"},
    {"t:5 blank fill", [](auto& w) { return Campos(w.Linha("X").tb("ab", 5)); }, "|   ab"},
    {"delimiter removed", [](auto& w) { return Campos(w.Linha("X").t("a|b")); }, "|ab"},
    {"line breaks become blanks", [](auto& w) { return Campos(w.Linha("X").t("a\r\nb\tc")); }, "|a  b c"},
    {"r:4", [](auto& w) { return Campos(w.Linha("X").r(" ab ", 4)); }, "|ab  "},
    {"RFill ? fill", [](auto& w) { return w.RFill("a b", 5, u'?'); }, "|a?b??"},
    {"RFill cut", [](auto& w) { return w.RFill("abcdef", 3); }, "|abc"},
    // integers
    {"i:3 of 7", [](auto& w) { return Campos(w.Linha("X").i(7, 3)); }, "|007"},
    {"i:3 of 1234", [](auto& w) { return Campos(w.Linha("X").i(1234, 3)); }, "|123"},
    {"i of 0", [](auto& w) { return Campos(w.Linha("X").i(0)); }, "|0"},
    {"i? of 0", [](auto& w) { return Campos(w.Linha("X").iq(0, 3)); }, "|"},
    {"i:4 negative", [](auto& w) { return Campos(w.Linha("X").i(-5, 4)); }, "|00-5"},
    // masked numbers
    {"n of 0", [](auto& w) { return Campos(w.Linha("X").n(0.0)); }, "|0,00"},
    {"n? of 0", [](auto& w) { return Campos(w.Linha("X").nq(0.0)); }, "|"},
    {"n? of 0.00001", [](auto& w) { return Campos(w.Linha("X").nq(0.00001)); }, "|0,00"},
    {"n of 0.125 half up", [](auto& w) { return Campos(w.Linha("X").n(0.125)); }, "|0,13"},
    {"n of 0.135", [](auto& w) { return Campos(w.Linha("X").n(0.135)); }, "|0,14"},
    {"n of -0.001 has no minus", [](auto& w) { return Campos(w.Linha("X").n(-0.001)); }, "|0,00"},
    {"n of 1234.5", [](auto& w) { return Campos(w.Linha("X").n(1234.5)); }, "|1234,50"},
    {"n of -0.75", [](auto& w) { return Campos(w.Linha("X").n(-0.75)); }, "|-0,75"},
    {"n of the double 2.675 is a tie", [](auto& w) { return Campos(w.Linha("X").n(2.675)); }, "|2,68"},
    {"n rounds once, not to four decimals first", [](auto& w) { return Campos(w.Linha("X").n(0.124951)); }, "|0,12"},
    {"n[#0.00000] of a double keeps its five decimals", [](auto& w) { return Campos(w.Linha("X").n(1.23456, "#0.00000")); }, "|1,23456"},
    {"n[#0.00000] of money shows its four, then a zero", [](auto& w) { return Campos(w.Linha("X").n(Currency::FromString("1.2346"), "#0.00000")); }, "|1,23460"},
    {"n[#0.000]", [](auto& w) { return Campos(w.Linha("X").n(1.5, "#0.000")); }, "|1,500"},
    {"n of Currency exact", [](auto& w) { return Campos(w.Linha("X").n(Currency::FromString("1.2345"), "#0.000")); }, "|1,235"},
    {"n of Currency below the tie", [](auto& w) { return Campos(w.Linha("X").n(Currency::FromString("1.2344"), "#0.000")); }, "|1,234"},
    {"n? of Currency zero", [](auto& w) { return Campos(w.Linha("X").nq(Currency())); }, "|"},
    {"n of int", [](auto& w) { return Campos(w.Linha("X").n(3)); }, "|3,00"},
    {"LFill number ignores size on the masked path", [](auto& w) { return w.LFill(1.5L, 10, 5, false, u'0', ""); }, "|1,50"},
    // n(Size S, Decimal D): the field's decimals under the mask too; the size only on the digits path
    {"n(S 3, D 3) of money", [](auto& w) { return Campos(w.Linha("X").n(Currency::FromString("1234.5675"), 3, 3)); }, "|1234,568"},
    {"n(S 0, D 6) of money", [](auto& w) { return Campos(w.Linha("X").n(Currency::FromString("2.5"), 0, 6)); }, "|2,500000"},
    {"n(S 0, D 6) of a double", [](auto& w) { return Campos(w.Linha("X").n(1.2345675, 0, 6)); }, "|1,234568"},
    {"n(S 6, D 2) is plain money", [](auto& w) { return Campos(w.Linha("X").n(Currency::FromString("18"), 6, 2)); }, "|18,00"},
    {"n?(S 0, D 3) of zero", [](auto& w) { return Campos(w.Linha("X").nq(Currency(), 0, 3)); }, "|"},
    {"n?(S 0, D 3) of a thousandth", [](auto& w) { return Campos(w.Linha("X").nq(0.0005, 0, 3)); }, "|0,001"},
    {"vn(S 0, D 3) of a double", [](auto& w) { return Campos(w.Linha("X").vn(QVariant(1234.567), 0, 3)); }, "|1234,567"},
    {"vn(S 0, D 3) of Null", [](auto& w) { return Campos(w.Linha("X").vn(QVariant(QMetaType::fromType<double>()), 0, 3)); }, "|"},
    // digits-only path
    {"nd 12.5", [](auto& w) { return Campos(w.Linha("X").nd(12.5L, 8, 2)); }, "|00001250"},
    {"nd -12.5 pads in front of the minus", [](auto& w) { return Campos(w.Linha("X").nd(-12.5L, 8, 2)); }, "|000-1250"},
    {"digits path Nulo rounding to zero", [](auto& w) { return w.LFill(0.001L, 8, 2, true, u'0', "#"); }, "|"},
    {"digits path Nulo", [](auto& w) { return w.LFill(12.5L, 8, 2, true, u'0', "#"); }, "|00001250"},
    {"digits path cut", [](auto& w) { return w.LFill(123456.0L, 3, 0, false, u'0', "#"); }, "|123"},
    {"nd of the double 100.005", [](auto& w) { return Campos(w.Linha("X").nd(static_cast<long double>(100.005), 8, 2)); }, "|00010001"},
    {"nd of Currency exact", [](auto& w) { return Campos(w.Linha("X").nd(Currency::FromString("1.2345"), 6, 3)); }, "|001235"},
    // decimals with a count
    {"f:2 of 0.125 half away", [](auto& w) { return Campos(w.Linha("X").f(0.125, 2)); }, "|0,13"},
    {"f:2 of the double 2.675 is a tie", [](auto& w) { return Campos(w.Linha("X").f(2.675, 2)); }, "|2,68"},
    {"f:2 of the double 100.005", [](auto& w) { return Campos(w.Linha("X").f(100.005, 2)); }, "|100,01"},
    {"f:6 of the double 1.0000005", [](auto& w) { return Campos(w.Linha("X").f(1.0000005, 6)); }, "|1,000001"},
    {"f:2 of Currency", [](auto& w) { return Campos(w.Linha("X").f(Currency::FromString("250.015"), 2)); }, "|250,02"},
    {"f:3 of 2.5", [](auto& w) { return Campos(w.Linha("X").f(2.5, 3)); }, "|2,500"},
    {"f:2? of 0", [](auto& w) { return Campos(w.Linha("X").fq(0.0, 2)); }, "|"},
    {"f:0 of 60", [](auto& w) { return Campos(w.Linha("X").f(60.0, 0)); }, "|60"},
    {"vf:2 of Null", [](auto& w) { return Campos(w.Linha("X").vf(QVariant(QMetaType::fromType<double>()), 2)); }, "|"},
    {"vf:2 of 0", [](auto& w) { return Campos(w.Linha("X").vf(QVariant(0.0), 2)); }, "|0,00"},
    {"vn of Empty", [](auto& w) { return Campos(w.Linha("X").vn(QVariant())); }, "|"},
    {"vn of 0", [](auto& w) { return Campos(w.Linha("X").vn(QVariant(0))); }, "|0,00"},
    {"vn[#0.000] of 1.5", [](auto& w) { return Campos(w.Linha("X").vn(QVariant(1.5), "#0.000")); }, "|1,500"},
    {"vn of Currency", [](auto& w) { return Campos(w.Linha("X").vn(QVariant::fromValue(Currency::FromString("0.125")))); }, "|0,13"},
    {"vf:2 of the double 49.995", [](auto& w) { return Campos(w.Linha("X").vf(QVariant(49.995), 2)); }, "|50,00"},
    // dates
    {"d", [](auto& w) { return Campos(w.Linha("X").d(EncodeDate(2019, 1, 31))); }, "|31012019"},
    {"d? of zero", [](auto& w) { return Campos(w.Linha("X").dq(TDateTime())); }, "|"},
    {"d of zero", [](auto& w) { return Campos(w.Linha("X").d(TDateTime())); }, "|30121899"},
    {"d[mask]", [](auto& w) { return Campos(w.Linha("X").d(EncodeDate(2019, 1, 31), "mmyyyy")); }, "|012019"},
};

// One writer serves every case, so no case may change its settings. The loop sits in a function so
// the locale test can run it again.
void ConfereCasos()
{
    TOrvoTXTClass w;
    Configura(w);
    for (const Caso& c : Casos) EXPECT_EQ(c.peca(w), QString::fromUtf8(c.esperado)) << c.nome;
}

} // namespace

TEST(OrvoTXTClass, FieldPieces) { ConfereCasos(); }

TEST(OrvoTXTClass, FieldPiecesDoNotDependOnTheLocale)
{
    // Saves the current C locale name so it can be restored. The ASSERT stops the test where
    // pt_BR.UTF-8 is not installed.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "pt_BR.UTF-8 locale missing";
    // The Brazilian locale uses a comma for decimals. The expectations stay the same, which shows
    // that the separators come from the writer and not from either locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ConfereCasos();
    // Restores both locales so the tests after this one see the C locale again.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, before.c_str());
}

TEST(OrvoTXTClass, DelimiterKeptWhenNotReplacedSplitsTheField)
{
    TOrvoTXTClass w;
    Configura(w, false);
    // With replacement off, the "|" inside "a|b" is kept and becomes an extra field boundary in
    // the line.
    EXPECT_EQ(w.Linha("0450").t("1").t("a|b").str(), "|0450|1|a|b");
}

TEST(OrvoTXTClass, WholeLineExampleAndSettingsFromTheWriter)
{
    TOrvoTXTClass w;
    Configura(w);
    // Add closes the built line with a final delimiter, which is why the stored text ends in "|".
    w.Add(w.Linha("C101").n(10.0).n(0.0).n(5.25));
    ASSERT_EQ(w.Conteudo().size(), 1);
    EXPECT_EQ(w.Conteudo()[0], "|C101|10,00|0,00|5,25|");
    // CurMascara "#" switches n to the digits-only path with the call's Size and Decimal.
    w.SetCurMascara("#");
    // The empty mask falls back to CurMascara "#". So 12.5 with 2 decimals becomes the digits
    // 1250, left-filled with zeros to the size 8.
    EXPECT_EQ(w.LFill(12.5L, 8, 2, false, u'0', ""), "|00001250");
    // Traced: 12.5 with 3 decimals gives 12500, padded to 8 as "00012500". 1.25 with 3 gives 1250,
    // padded to 6. The variant 2.5 with 1 decimal gives 25, padded to 5 as "00025".
    EXPECT_EQ(w.Linha("X").n(Currency::FromString("12.5"), 8, 3).n(1.25, 6, 3).vn(QVariant(2.5), 5, 1).str(),
              "|X|00012500|001250|00025");
}

TEST(OrvoTXTClass, RaisingCases)
{
    TOrvoTXTClass w;
    Configura(w);
    try {
        // A text variant raises even when its text reads as a number, because only numeric
        // variants are accepted.
        w.VLFill(QVariant(QString("12")));
        FAIL() << "no exception";
    } catch (const EOrvoTXTClassErro& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Parâmetro \"Value\" não possui um valor numérico."));
    }
    EXPECT_THROW(w.VDFill(QVariant(QString("12"))), EOrvoTXTClassErro);
    // 1e15 lies beyond what the writer can format and raises EInvalidOp, while 922337203685477
    // just below it still formats.
    EXPECT_THROW(w.LFill(1e15L, 0), EInvalidOp);
    EXPECT_THROW(w.Linha("X").n(-1e15), EInvalidOp);
    EXPECT_NO_THROW(w.Linha("X").n(922337203685477.0L));
}

// Add returns the index of the stored line, or -1 when the line is empty after trimming. The flag
// decides whether the closing delimiter is added: "|C" with false stays unclosed.
TEST(OrvoTXTClass, AddTrimsDropsEmptyLinesAndClosesWithTheDelimiter)
{
    TOrvoTXTClass w;
    Configura(w);
    EXPECT_EQ(w.Add("", true), -1);
    EXPECT_EQ(w.Add(" \t ", true), -1);
    EXPECT_EQ(w.Add("  |A|B  ", true), 0);
    EXPECT_EQ(w.Add("|C", false), 1);
    EXPECT_EQ(w.Conteudo(), QStringList({"|A|B|", "|C"}));
    w.SetTrimString(false);
    // With trimming off, a line of blanks is not empty, so it is stored.
    EXPECT_EQ(w.Add("   ", false), 2);
}

// Nothing reaches the disk, and the file does not exist, until the 1000th pending line. That line
// flushes the whole batch and empties Conteudo. A negative size is clamped to 0, which turns
// automatic flushing off, so all 2000 lines stay pending.
TEST(OrvoTXTClass, LinhasBufferFlushesAndClampsToZero)
{
    QTemporaryDir dir;
    TOrvoTXTClass w;
    Configura(w);
    w.SetNomeArquivo(dir.filePath("a.txt"));
    w.SetLinhasBuffer(1000);
    for (int i = 0; i < 999; ++i) w.Add("|L|" + QString::number(i));
    EXPECT_FALSE(QFile::exists(w.NomeArquivo()));
    w.Add("|L|999");
    EXPECT_TRUE(w.Conteudo().isEmpty());
    QFile f(w.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 1000);
    w.SetLinhasBuffer(-5);
    EXPECT_EQ(w.LinhasBuffer(), 0);
    for (int i = 0; i < 2000; ++i) w.Add("|M|");
    EXPECT_EQ(w.Conteudo().size(), 2000);
}

// A failed WriteBuffer keeps the pending lines: first with no name set, then with a folder that
// does not exist. A successful one empties them, and SaveToFile appends the rest. The expected
// bytes are the Windows-1252 codes of ç, ã and €.
TEST(OrvoTXTClass, WriteBufferCreatesAppendsInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    TOrvoTXTClass w;
    Configura(w);
    w.SetLinhasBuffer(1000);
    w.Add(w.Linha("0000").t(QString::fromUtf8("ção €")));
    try {
        w.WriteBuffer();
        FAIL() << "no exception";
    } catch (const EOrvoTXTClassErro& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("\"NomeArquivo\" não especificado"));
    }
    EXPECT_EQ(w.Conteudo().size(), 1);

    w.SetNomeArquivo(dir.filePath("falta/a.txt"));
    EXPECT_THROW(w.WriteBuffer(), EInOutError);
    EXPECT_EQ(w.Conteudo().size(), 1); // lines stay pending

    w.SetNomeArquivo(dir.filePath("a.txt"));
    w.WriteBuffer();
    EXPECT_TRUE(w.Conteudo().isEmpty());
    w.Add("|9999|1");
    w.SaveToFile();
    QFile f(w.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("|0000|\xE7\xE3o \x80|\r\n|9999|1|\r\n"));
}

// With LinhasBuffer at 0, WriteBuffer does not clear Conteudo, so a second call appends the same
// lines again.
TEST(OrvoTXTClass, WithoutLinhasBufferASecondWriteRepeatsTheLines)
{
    QTemporaryDir dir;
    TOrvoTXTClass w;
    Configura(w);
    w.SetNomeArquivo(dir.filePath("a.txt"));
    w.Add("|A");
    w.WriteBuffer();
    w.WriteBuffer();
    QFile f(w.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("|A|\r\n|A|\r\n"));
}

TEST(OrvoTXTClass, ResetAndLoadFromFile)
{
    QTemporaryDir dir;
    TOrvoTXTClass w;
    Configura(w);
    // Loading without a name raises before any file is touched.
    EXPECT_THROW(w.LoadFromFile(), EOrvoTXTClassErro);
    const QString name = dir.filePath("a.txt");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("|A|\xE7|\r\n|B|\r|C|\n|D|\r\n");
    }
    w.SetNomeArquivo(name);
    // Lines split on CRLF, on a lone CR and on a lone LF. Without a byte order mark, the bytes are
    // read as Windows-1252.
    w.LoadFromFile();
    EXPECT_EQ(w.Conteudo(), QStringList({QString::fromUtf8("|A|ç|"), "|B|", "|C|", "|D|"}));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF|\xC3\xA7|\n");
    }
    // A UTF-8 byte order mark switches decoding to UTF-8, and the mark itself is not kept in the
    // first line.
    w.LoadFromFile();
    EXPECT_EQ(w.Conteudo(), QStringList({QString::fromUtf8("|ç|")}));
    // Reset clears the lines and deletes the file. A second Reset with the file already gone does
    // not raise.
    w.Reset();
    EXPECT_TRUE(w.Conteudo().isEmpty());
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_NO_THROW(w.Reset());
}

TEST(OrvoTXTClass, ResetRefusesANameItCannotDelete)
{
    // The file is only appended to: a name that cannot be cleared must stop the file, not take it after the old.
    QTemporaryDir dir;
    const QString name = dir.filePath("efd.txt");
    ASSERT_TRUE(QDir().mkpath(name + "/dentro")); // a folder in the way: not even root may unlink it
    TOrvoTXTClass w;
    Configura(w);
    w.SetNomeArquivo(name);
    w.Add("|A");
    try {
        w.Reset();
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível apagar o arquivo \"%1\"").arg(name)))
            << e.Message().toStdString();
    }
    // The pending lines are cleared even though Reset raised, and the folder in the way is left in
    // place.
    EXPECT_TRUE(w.Conteudo().isEmpty());
    EXPECT_TRUE(QFileInfo(name).isDir());
}

// OnError is called only for a false condition. Without a hook set, a failure does not raise. The
// arguments are formatted even when the check passes, so a bad format or a missing argument raises
// EConvertError either way.
TEST(OrvoTXTClass, CheckReportsOnlyFailuresAndFormatsAlways)
{
    TOrvoTXTClass w;
    Configura(w);
    EXPECT_NO_THROW(w.Check(false, "sem gancho"));
    QStringList recebidas;
    w.SetOnError([&](const QString& m) { recebidas << m; });
    w.Check(true, "ok");
    w.Check(false, "falhou");
    w.Check(false, "(0-0000) O CNPJ \"%s\" é inválido!", {"123"});
    w.Check(true, "%s", {"nada"});
    EXPECT_EQ(recebidas, QStringList({"falhou", QString::fromUtf8("(0-0000) O CNPJ \"123\" é inválido!")}));
    EXPECT_THROW(w.Check(true, "%d", {"texto"}), EConvertError);
    EXPECT_THROW(w.Check(true, "%s %s", {"um"}), EConvertError);
}
