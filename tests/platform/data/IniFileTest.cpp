// Ini files as the Windows peers write them: raw Windows-1252 values, blanks in names, lines kept in place.
#include <gtest/gtest.h>
#include "platform/data/IniFile.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Returns the file's bytes for exact comparisons; a failed open is only a non-fatal failure and
// gives an empty array, so the check that follows fails as well.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Writes bytes exactly as given, so a test controls line endings and malformed lines; ASSERT_TRUE
// returns only from this helper, and the calling test keeps running after a failed open.
void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Scrambling twice must restore each of the 256 byte values and a non-ASCII QString, and empty
// input stays empty in both the byte and the string overload.
TEST(IniFile, EmbaralharTextoIsItsOwnInverse)
{
    EXPECT_EQ(EmbaralharTexto(QByteArray("1")), QByteArray("\\"));
    EXPECT_EQ(EmbaralharTexto(QByteArray("0")), QByteArray("]"));
    EXPECT_EQ(EmbaralharTexto(QByteArray()), QByteArray());
    EXPECT_EQ(EmbaralharTexto(QString()), QString());
    const QByteArray all = [] { QByteArray b; for (int i = 0; i < 256; ++i) b += char(i); return b; }();
    EXPECT_EQ(EmbaralharTexto(EmbaralharTexto(all)), all);
    EXPECT_EQ(EmbaralharTexto(EmbaralharTexto(QStringLiteral("Operação 12"))), QStringLiteral("Operação 12"));
}

TEST(IniFile, ScrambledValueAndKeysWithBlanksRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vireo.ini");
    {
        // The reads below start only after ini has gone out of scope, so they see what the file
        // holds once this object is gone.
        TIniFile ini(path);
        ini.WriteString("Integrador", "Id_Empresa", EmbaralharTexto(QStringLiteral("1015")));
        ini.WriteBool("SPED Fiscal", "Recalcular base nota", true);
        ini.WriteBool("SPED Fiscal Contribuicao", "Gerar bloco cupom fiscal", false);
        ini.WriteString("SPED Fiscal", "CaminhoSpedFiscalTXT", QStringLiteral("C:\\Importação\\ECF"));
    }
    // On disk: the scrambled bytes as they are (no escaping of '\'), blanks in names verbatim, CRLF, cp1252.
    const QByteArray disk = ReadAll(path);
    // The same scrambled bytes are expected back from ReadRaw further down, which returns the
    // value undecoded.
    EXPECT_TRUE(disk.contains("[Integrador]\r\nId_Empresa=\\]\\X\r\n")) << disk.constData();
    EXPECT_TRUE(disk.contains("Recalcular base nota=1\r\n"));
    EXPECT_TRUE(disk.contains("[SPED Fiscal Contribuicao]\r\nGerar bloco cupom fiscal=0\r\n"));
    // \xE7 and \xE3 are the one-byte Windows-1252 forms of the two accented letters, where UTF-8
    // would use two bytes each.
    EXPECT_TRUE(disk.contains("CaminhoSpedFiscalTXT=C:\\Importa\xE7\xE3o\\ECF\r\n"));

    TIniFile again(path);
    // Section and key names match without regard to case, while the file keeps the spelling they
    // were written with.
    EXPECT_EQ(EmbaralharTexto(again.ReadString("integrador", "ID_EMPRESA")), QStringLiteral("1015"));
    EXPECT_EQ(again.ReadRaw("Integrador", "Id_Empresa"), QByteArray("\\]\\X"));
    EXPECT_TRUE(again.ReadBool("sped fiscal", "recalcular BASE nota"));
    EXPECT_FALSE(again.ReadBool("SPED Fiscal Contribuicao", "Gerar bloco cupom fiscal", true));
    EXPECT_EQ(again.ReadString("SPED Fiscal", "CaminhoSpedFiscalTXT"), QStringLiteral("C:\\Importação\\ECF"));
}

TEST(IniFile, ReadsDefaultsAndNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QuordaEFD.ini");
    // Bare LF endings, blanks around a value and a '$' hexadecimal prefix must all be read: "VALOR
    // = 1 " gives 1 and $1F gives 31.
    WriteAll(path, "[HOMOLOGACAO]\nVALOR = 1 \nROOT=abc\nHEX=$1F\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("HOMOLOGACAO", "VALOR", 0), 1);
    EXPECT_EQ(ini.ReadInteger("HOMOLOGACAO", "ROOT", 7), 7);  // not an integer
    EXPECT_EQ(ini.ReadInteger("HOMOLOGACAO", "HEX", 0), 31);
    EXPECT_EQ(ini.ReadInteger("HOMOLOGACAO", "MISSING", -1), -1);
    EXPECT_EQ(ini.ReadString("NOSECTION", "VALOR", "d"), "d");
    EXPECT_TRUE(ini.Problems().isEmpty());

    TIniFile missing(dir.filePath("absent.ini"));
    EXPECT_EQ(missing.ReadInteger("Integrador", "Id_Empresa", 0), 0);
    // A missing file reads as empty, so every read returns its default.
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.ini")));  // reading never creates the file
}

TEST(IniFile, WritesChangeOnlyTheirLineAndKeepMalformedLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QuordaEFD.ini");
    const QByteArray original =
        "; comment kept\n"
        "stray line before sections\n"
        "KEY=before any section\n"
        "[SPED Fiscal]\n"
        "Gerar bloco cupom fiscal = 0\n"
        "garbage without equals\n"
        "Cupom SAT consolidado=1\n"
        "\n"
        "[Other\n"
        "[HOMOLOGACAO]\n"
        "VALOR=0\n";
    WriteAll(path, original);
    TIniFile ini(path);
    ASSERT_EQ(ini.Problems().size(), 4) << ini.Problems().join(" | ").toStdString();
    EXPECT_EQ(ini.Problems()[0].toStdString(), (path + ", line 2: no \"=\" after a key name").toStdString());
    EXPECT_EQ(ini.Problems()[1].toStdString(), (path + ", line 3: key outside of any section").toStdString());
    EXPECT_EQ(ini.Problems()[2].toStdString(), (path + ", line 6: no \"=\" after a key name").toStdString());
    EXPECT_EQ(ini.Problems()[3].toStdString(), (path + ", line 9: section name without \"]\"").toStdString());
    // The key placed before any section is not stored, so even an empty section name does not find
    // it.
    EXPECT_EQ(ini.ReadString("", "KEY", "none"), "none");
    // Key names come back without their trailing blank, and the line without '=' is not listed.
    EXPECT_EQ(ini.ReadSection("SPED Fiscal"), QStringList({"Gerar bloco cupom fiscal", "Cupom SAT consolidado"}));

    ini.WriteBool("sped fiscal", "GERAR BLOCO CUPOM FISCAL", true);  // existing key: same line, same spelling
    ini.WriteBool("SPED Fiscal", "Recalcular base nota", true);      // new key: after the section's last line
    ini.WriteInteger("Integrador", "Id_Empresa", 5);                 // new section at the end
    // The rewritten line keeps the blank before '=' but not the one after it. The new key lands
    // after "[Other" because that malformed header starts no section, so "SPED Fiscal" runs up to
    // "[HOMOLOGACAO]". The appended section follows a blank line, and the file's LF endings are
    // kept.
    const QByteArray expected =
        "; comment kept\n"
        "stray line before sections\n"
        "KEY=before any section\n"
        "[SPED Fiscal]\n"
        "Gerar bloco cupom fiscal =1\n"
        "garbage without equals\n"
        "Cupom SAT consolidado=1\n"
        "\n"
        "[Other\n"
        "Recalcular base nota=1\n"
        "[HOMOLOGACAO]\n"
        "VALOR=0\n"
        "\n"
        "[Integrador]\n"
        "Id_Empresa=5\n";
    EXPECT_EQ(ReadAll(path).toStdString(), expected.toStdString());
}

TEST(IniFile, RefusesLineBreaksInValuesAndReportsUnwritableFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vireo.ini");
    TIniFile ini(path);
    ini.WriteString("A", "K", "v");
    EXPECT_THROW(ini.WriteRaw("A", "K", EmbaralharTexto(QByteArray("g"))), EInOutError);  // 'g' scrambles to LF
    // A fresh reader still finds the earlier value, so the refused write left the file unchanged.
    EXPECT_EQ(TIniFile(path).ReadString("A", "K"), "v");

    // The folder does not exist, so the write must fail with an EInOutError whose message names
    // the file.
    TIniFile bad(dir.filePath("no/such/folder/x.ini"));
    try {
        bad.WriteString("A", "K", "v");
        FAIL() << "expected EInOutError";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains("x.ini")) << e.Message().toStdString();
    }
}

} // namespace
