// The writer's fast paths (integer money text, clean text slices, the ddmmyyyy date, lines written into their
// own room) against the general ones they stand in for.
#include "sped/txt/OrvoTXTClass.h"

#include "platform/core/NumberFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

void Configura(TOrvoTXTClass& w, bool replaceDelimitador = true)
{
    w.SetDelimitador("|");
    w.SetTrimString(true);
    w.SetCurMascara("#0.00");
    w.SetReplaceDelimitador(replaceDelimitador);
}

} // namespace

// Money is formatted from Currency's integer; plain numbers go through the long double path. Where the value
// is the same, both must write the same text.
TEST(OrvoTXTClassFastPath, MoneyByIntegersMatchesTheLongDoublePath)
{
    struct Caso {
        int64_t raw;
        const char* mascara;
        const char* esperado;
        bool comLongDouble; // the value survives raw / 10000 in long double exactly
    };
    const Caso casos[] = {
        {1250, "#0.00", "0,13", true},      // a tie rounds up
        {1350, "#0.00", "0,14", true},
        {1249, "#0.00", "0,12", true},
        {-1250, "#0.00", "-0,13", true},    // the magnitude: away from zero
        {-50, "#0.00", "-0,01", true},
        {-49, "#0.00", "0,00", true},       // a negative that rounds to zero has no minus
        {-10, "#0.00", "0,00", true},
        {-51, "#0.00", "-0,01", true},
        {999950, "#0.00", "100,00", true},  // carry into a new integer digit
        {-999950, "#0.0", "-100,0", true},
        {12345, "#0.000", "1,235", true},
        {12355, "#0.000", "1,236", true},
        {-12345, "#0.000", "-1,235", true},
        {-5, "#0.000", "-0,001", true},
        {-4, "#0.000", "0,000", true},
        {12345, "#0.0000", "1,2345", true},
        {12345, "#0.00000", "1,23450", true},
        {-12345, "#0.000000", "-1,234500", true},
        {0, "#0.000", "0,000", true},
        {5000, "#0", "1", true},
        {15000, "#0", "2", true},
        {-25000, "#0", "-3", true},
        {12345678, ",0.00", "1.234,57", true},
        {-1234567890000, "#,##0.00", "-123.456.789,00", true},
        {INT64_MAX, "#0.00", "922337203685477,58", false},
        {INT64_MAX, "#0", "922337203685478", false},
        {INT64_MAX, "#,##0.00", "922.337.203.685.477,58", false},
        {INT64_MIN, "#0.0000", "-922337203685477,5808", false},
        {INT64_MIN, "#0.00", "-922337203685477,58", false},
        {INT64_MIN + 1, "#0.000000", "-922337203685477,580700", false},
        {9223372036854770000, "#0.00", "922337203685477,00", false},
    };
    TOrvoTXTClass w;
    Configura(w);
    for (const Caso& c : casos) {
        const QString mascara = QString::fromLatin1(c.mascara);
        const QString esperado = QStringLiteral("|") + QString::fromLatin1(c.esperado);
        const Currency valor = Currency::FromRaw(c.raw);
        EXPECT_EQ(w.LFill(valor, 0, 2, false, u'0', mascara), esperado) << c.raw << " " << c.mascara;
        EXPECT_EQ(w.Linha("X").n(valor, mascara).str(), QStringLiteral("|X") + esperado) << c.raw << " " << c.mascara;
        if (!c.comLongDouble) continue;
        const long double ld = static_cast<long double>(c.raw) / 10000.0L;
        ASSERT_EQ(RoundToRaw4(ld), c.raw);
        EXPECT_EQ(w.LFill(ld, 0, 2, false, u'0', mascara), esperado) << c.raw << " " << c.mascara;
    }
    // The default mask is read when it is set: changing it changes the next piece.
    w.SetCurMascara("#0.000");
    EXPECT_EQ(w.Linha("X").n(Currency::FromRaw(12355)).str(), "|X|1,236");
    w.SetCurMascara("#");
    EXPECT_EQ(w.Linha("X").n(Currency::FromRaw(125000), 8, 2).str(), "|X|00001250");
}

TEST(OrvoTXTClassFastPath, TextSlicesMatchTheCleaningPath)
{
    struct Caso {
        const char16_t* valor;
        int size;
        bool nulo;
        const char16_t* comTroca; // ReplaceDelimitador True
        const char16_t* semTroca; // ReplaceDelimitador False
    };
    const Caso casos[] = {
        {u"abc", 0, false, u"|abc", u"|abc"},
        {u"  abc  ", 0, false, u"|abc", u"|abc"},
        {u"  ", 3, true, u"|000", u"|000"},
        {u"", 3, true, u"|", u"|"},
        {u"a|b", 0, false, u"|ab", u"|a|b"},
        {u"|ab|", 5, false, u"|000ab", u"|0|ab|"},
        {u" a\tb ", 0, false, u"|a b", u"|a b"},
        {u"\r\nab", 0, false, u"|ab", u"|ab"},
        {u"ab\x85", 0, false, u"|ab", u"|ab"},
        {u"ab\x7f" u"c", 0, false, u"|ab c", u"|ab c"},
        {u"\u00a0ab\u00a0", 0, false, u"|\u00a0ab\u00a0", u"|\u00a0ab\u00a0"},
        {u"12345", 4, false, u"|1234", u"|1234"},
        {u" 12 ", 4, false, u"|0012", u"|0012"},
    };
    for (bool troca : {true, false}) {
        TOrvoTXTClass w;
        Configura(w, troca);
        for (const Caso& c : casos) {
            const QString v = QString::fromUtf16(c.valor);
            const QString esperado = QString::fromUtf16(troca ? c.comTroca : c.semTroca);
            EXPECT_EQ(w.LFill(v, c.size, c.nulo, u'0'), esperado) << v.toStdString() << " troca=" << troca;
        }
    }
    // A delimiter of two characters is removed as a whole; without trimming the blanks stay.
    TOrvoTXTClass w;
    Configura(w);
    w.SetDelimitador("||");
    EXPECT_EQ(w.LFill(QString("a||b|c"), 0, false, u'0'), "||ab|c");
    w.SetTrimString(false);
    EXPECT_EQ(w.LFill(QString(" a "), 0, false, u'0'), "|| a ");
    EXPECT_EQ(w.LFill(int64_t(-7), 4, false, u'0'), "||00-7");
}

TEST(OrvoTXTClassFastPath, DdmmyyyyDateMatchesTheGeneralFormatter)
{
    TOrvoTXTClass w;
    Configura(w);
    EXPECT_EQ(w.LFill(EncodeDate(1, 1, 1), "ddmmyyyy", false), "|01010001");
    EXPECT_EQ(w.LFill(EncodeDate(9999, 12, 31), "ddmmyyyy", false), "|31129999");
    EXPECT_EQ(w.LFill(TDateTime(EncodeDate(2019, 1, 31).Value + 0.75), "ddmmyyyy", false), "|31012019");
    EXPECT_EQ(w.LFill(TDateTime(-1.5), "ddmmyyyy", false), "|29121899");
    for (double dia = -700000; dia < 3100000; dia += 997.25)
        ASSERT_EQ(w.LFill(TDateTime(dia), "ddmmyyyy", false), "|" + FormatDateTime("ddmmyyyy", TDateTime(dia))) << dia;
}

TEST(OrvoTXTClassFastPath, LineCopiesAndHandedLinesStayIndependent)
{
    TOrvoTXTClass w;
    Configura(w);
    TLinha a = w.Linha("A");
    a.t("x");
    TLinha b = a;
    b.t("y");
    a.t("z");
    EXPECT_EQ(a.str(), "|A|x|z");
    EXPECT_EQ(b.str(), "|A|x|y");

    const QString guardado = a.str();
    a.i(7);
    EXPECT_EQ(guardado, "|A|x|z");
    EXPECT_EQ(a.str(), "|A|x|z|7");

    // A line longer than the room reserved up front.
    const QString longo(1000, u'k');
    TLinha c = w.Linha("C");
    for (int i = 0; i < 5; ++i) c.t(longo).n(Currency::FromRaw(12500));
    EXPECT_EQ(c.str(), "|C" + QString("|" + longo + "|1,25").repeated(5));

    // Add of a line the caller keeps leaves it as it was; a handed-over line is stored as built.
    EXPECT_EQ(w.Add(a), 0);
    EXPECT_EQ(a.str(), "|A|x|z|7");
    a.t("w");
    EXPECT_EQ(w.Add(std::move(b)), 1);
    EXPECT_EQ(w.Add(w.Linha("  ").t("")), 2);
    EXPECT_EQ(w.Conteudo(), QStringList({"|A|x|z|7|", "|A|x|y|", "|||"}));
}

// Written lines lend their storage to the next lines: a copy taken before the flush must not change.
TEST(OrvoTXTClassFastPath, LinesKeptByTheCallerSurviveTheReuseOfTheirStorage)
{
    QTemporaryDir dir;
    TOrvoTXTClass w;
    Configura(w);
    w.SetNomeArquivo(dir.filePath("a.txt"));
    w.SetLinhasBuffer(4);
    for (int i = 0; i < 3; ++i) w.Add(w.Linha("A").i(i).t("primeira"));
    const QStringList guardadas = w.Conteudo(); // shares the lines' storage
    const QString ultima = w.Conteudo().last();
    w.Add(w.Linha("A").i(3).t("primeira")); // the 4th line flushes the batch
    ASSERT_TRUE(w.Conteudo().isEmpty());
    for (int i = 0; i < 8; ++i) w.Add(w.Linha("B").i(i).t("segunda").n(Currency::FromRaw(-5)));
    EXPECT_EQ(guardadas, QStringList({"|A|0|primeira|", "|A|1|primeira|", "|A|2|primeira|"}));
    EXPECT_EQ(ultima, "|A|2|primeira|");
    QFile f(w.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray esperado;
    for (int i = 0; i < 4; ++i) esperado += "|A|" + QByteArray::number(i) + "|primeira|\r\n";
    for (int i = 0; i < 8; ++i) esperado += "|B|" + QByteArray::number(i) + "|segunda|0,00|\r\n";
    EXPECT_EQ(f.readAll(), esperado);
}

TEST(OrvoTXTClassFastPath, BatchesAppendTheSameBytesAsLineByLine)
{
    QTemporaryDir dir;
    TOrvoTXTClass w;
    Configura(w);
    w.SetNomeArquivo(dir.filePath("a.txt"));
    w.SetLinhasBuffer(3);
    const QStringList linhas = {QString::fromUtf8("|A|ção|"), QString(40, u'x') + QString::fromUtf8("€"),
                                QString::fromUtf16(u"|\U0001F600|"), "|B|", QString(33, u'y')};
    for (const QString& l : linhas) w.Add(l, false);
    w.WriteBuffer();
    QFile f(w.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray esperado = "|A|\xE7\xE3o|\r\n" + QByteArray(40, 'x') + "\x80\r\n|?|\r\n|B|\r\n" + QByteArray(33, 'y') + "\r\n";
    EXPECT_EQ(f.readAll(), esperado);
}
