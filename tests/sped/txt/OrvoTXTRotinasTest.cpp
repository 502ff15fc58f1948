/*
 * Tests the free text routines: padding and cutting, the digit and letter filters and mask
 * removal, list membership, and character tests that count only ASCII letters and 0-9. It also
 * covers decimal mask building, comma-decimal formatting, the trailing-slash path helper, and
 * GravarArquivoTexto creating, appending to and replacing files.
 */
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OrvoTXTRotinas, TextRoutines)
{
    EXPECT_EQ(PreencherEsquerda("12", 5, u'0'), "00012");
    // When the text is longer than the size, PreencherEsquerda keeps the first characters, not the
    // last.
    EXPECT_EQ(PreencherEsquerda("123456", 3, u'0'), "123");
    EXPECT_EQ(PreencherDireita("ab", 4, u'*'), "ab**");
    EXPECT_EQ(PreencherDireita("abcdef", 2, u'*'), "ab");
    EXPECT_EQ(FiltrarDigitos("12.345/0001-9x"), "1234500019");
    // ç, the blank and the punctuation are dropped, which shows that only ASCII letters and digits
    // pass.
    EXPECT_EQ(FiltrarAlfanumericos(QString::fromUtf8("a-ç_1 B")), "a1B");
    EXPECT_EQ(RemoverMascara("(11) 1.234,5-6/7 x"), "111234567x");
    EXPECT_TRUE(TextoNaLista("01", {"00", "01"}));
    EXPECT_FALSE(TextoNaLista("1", {"00", "01"}));
    // The list lookup is exact and case-sensitive.
    EXPECT_FALSE(TextoNaLista("a", {"A"}));
    // Empty text passes the letters-and-digits test but fails SoDigitos.
    EXPECT_TRUE(SoLetrasEDigitos(""));
    EXPECT_FALSE(SoLetrasEDigitos(QString::fromUtf8("aé")));
    EXPECT_FALSE(SoDigitos(""));
    EXPECT_TRUE(SoDigitos("0123"));
    EXPECT_FALSE(SoDigitos(QString::fromUtf8("١٢"))); // only 0-9 count
    EXPECT_FALSE(EhLetra(QChar(0xE7)));
    EXPECT_TRUE(EhLetraOuDigito(u'Z'));
    EXPECT_EQ(ConverterTexto(QString::fromUtf8("ação")), QString::fromUtf8("ação"));
}

TEST(OrvoTXTRotinas, NumberPatterns)
{
    EXPECT_EQ(MascaraDecimal(0), "0");
    EXPECT_EQ(MascaraDecimal(3), "0.000");
    EXPECT_EQ(MascaraDecimal(2, true), ",0.00");
    // An empty mask groups thousands with dots and keeps two decimals, and the .125 tie rounds up.
    EXPECT_EQ(FormatarDecimalVirgula("", 1234567.125L), "1.234.567,13");
    EXPECT_EQ(FormatarDecimalVirgula("0.000", -2.5L), "-2,500");
    EXPECT_EQ(FormatarDecimalVirgula("0", 2.5L), "3");
}

TEST(OrvoTXTRotinas, CaminhoComBarraUsesTheSlash)
{
    EXPECT_EQ(CaminhoComBarra(" /tmp/saida "), "/tmp/saida/");
    EXPECT_EQ(CaminhoComBarra("/tmp/saida/"), "/tmp/saida/");
    // A path of only blanks trims to empty and gets no slash.
    EXPECT_EQ(CaminhoComBarra("   "), "");
}

TEST(OrvoTXTRotinas, GravarArquivoTexto)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("a/b/c.txt");
    GravarArquivoTexto("", "x", true, true, true); // nothing
    // With the last two flags false, the call raises while the folders are missing. With them
    // true, the folders are created.
    EXPECT_THROW(GravarArquivoTexto(name, "x", true, false, false), EInOutError);
    GravarArquivoTexto(name, "um", true, true, true);
    // Appending puts CRLF between the old content and the new, which gives "um\r\ndois".
    GravarArquivoTexto(name, "dois", true, false, true);
    GravarArquivoTexto(name, "", true, true, true); // existing file, no data: untouched
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("um\r\ndois"));
    f.close();
    // With the first flag false, the content is replaced rather than appended to.
    GravarArquivoTexto(name, "novo", false, false, false);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("novo"));
}
