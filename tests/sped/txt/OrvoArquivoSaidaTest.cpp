#include "sped/txt/OrvoArquivoSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList Pasta(const QTemporaryDir& d)
{
    return QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray Ler(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

void Gravar(const QString& nome, const QByteArray& bytes)
{
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// While the new file is written the folder shows only the earlier file; the new one takes its place in one step,
// or disappears without a trace.
TEST(OrvoArquivoSaida, TheNewFileReplacesTheEarlierOneOnlyWhenTold)
{
    for (const bool substituir : {true, false}) {
        QTemporaryDir d;
        const QString destino = d.filePath("efd.txt");
        Gravar(destino, "anterior\r\n");
        {
            TArquivoSaida s(destino);
            s.Escrever("novo\r\n", 6);
            s.Sincronizar();
            EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
            EXPECT_EQ(Ler(destino), "anterior\r\n");
            if (substituir) {
                s.Substituir();
                EXPECT_TRUE(s.Substituido());
            }
        } // leaving without Substituir drops the new file
        EXPECT_EQ(Ler(destino), substituir ? QByteArray("novo\r\n") : QByteArray("anterior\r\n"));
        EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    }
}

// A file under the temporary name that an earlier run left (killed between naming and renaming) is removed by
// the next run for that name, never taken for the file.
TEST(OrvoArquivoSaida, WhatAnEarlierRunLeftIsRemoved)
{
    QTemporaryDir d;
    const QString destino = d.filePath("efd.txt");
    Gravar(TArquivoSaida::NomeIncompleto(destino), "metade");
    EXPECT_EQ(TArquivoSaida::NomeIncompleto(destino), destino + ".incompleto");
    TArquivoSaida s(destino);
    EXPECT_EQ(Pasta(d), QStringList());
    s.Escrever("inteiro", 7);
    s.Substituir();
    EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    EXPECT_EQ(Ler(destino), "inteiro");
}

// Every failure names the file and the cause in Portuguese; the folder keeps what it had.
TEST(OrvoArquivoSaida, FailuresNameTheCause)
{
    QTemporaryDir d;
    try {
        TArquivoSaida s(d.filePath("nao/existe/efd.txt"));
        FAIL() << "no exception";
    } catch (const EArquivoSaida& e) {
        EXPECT_EQ(e.Causa(), "a pasta não existe");
        EXPECT_EQ(e.Message(), "Não foi possível criar o arquivo \"" + d.filePath("nao/existe/efd.txt") +
                                   "\": a pasta não existe.");
    }
    // A folder where the file should go: the rename fails, the folder stays and the new file is gone.
    ASSERT_TRUE(QDir(d.path()).mkpath("efd.txt/dentro"));
    TArquivoSaida s(d.filePath("efd.txt"));
    s.Escrever("x", 1);
    EXPECT_THROW(s.Substituir(), EArquivoSaida);
    EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    EXPECT_TRUE(QFileInfo(d.filePath("efd.txt")).isDir());

    const struct {
        int erro;
        const char* causa;
    } casos[] = {
        {ENOSPC, "disco cheio"},     {EDQUOT, "disco cheio"},       {EACCES, "sem permissão"},
        {EPERM, "sem permissão"},    {EROFS, "o disco só permite leitura"}, {ENOENT, "a pasta não existe"},
        {EIO, "erro de leitura ou gravação no disco"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CausaDoErro(c.erro), QString::fromUtf8(c.causa)) << c.erro;
    // An error without a text of its own still names its number, never "Unknown error" alone.
    EXPECT_TRUE(CausaDoErro(ENOTSUP).startsWith(QStringLiteral("erro do sistema %1 (").arg(ENOTSUP)));
}

// The writer's own batches without a generation (a plain text writer) append to the named file, with the cause.
TEST(OrvoArquivoSaida, AppendingToANamedFile)
{
    QTemporaryDir d;
    AcrescentarAoArquivo(d.filePath("a.txt"), "um\r\n", 4);
    AcrescentarAoArquivo(d.filePath("a.txt"), "dois\r\n", 6);
    EXPECT_EQ(Ler(d.filePath("a.txt")), "um\r\ndois\r\n");
    try {
        AcrescentarAoArquivo(d.filePath("nao/a.txt"), "x", 1);
        FAIL() << "no exception";
    } catch (const EArquivoSaida& e) {
        EXPECT_EQ(e.Causa(), "a pasta não existe");
    }
}
