#include "editor_common/GravacaoArquivoSPED.h"

#include "app_common/uRotinas.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVariant>
#include <vector>

namespace gravacaosped {

namespace {
const char* const kPastaNaoCriada = "Não foi possível criar a pasta %1.";
} // namespace

QString PastaSaida(const QString& PastaPrograma, const QString& Subpasta)
{
    const QString pasta = PastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : PastaPrograma;
    QString r = QDir::fromNativeSeparators(pasta);
    if (!r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r + Subpasta;
}

QString NomeArquivo(Dataset& t, const QString& Prefixo)
{
    // Digits only and formatted dates: no stored text can lead the file out of the output folder.
    auto data = [&](const char* coluna) {
        return FormatDateTime(QStringLiteral("ddmmyyyy"), t.FieldByName(QLatin1String(coluna)).AsDateTime());
    };
    return Prefixo + SomenteNumeros(t.FieldByName(QStringLiteral("Empresa_CNPJ")).AsString()) + QLatin1Char('_') +
           data("DT_INI") + QLatin1Char('_') + data("DT_FIN") + QStringLiteral(".txt");
}

void CriarPasta(const QString& Pasta)
{
    if (!QDir().mkpath(Pasta))
        throw Exception(QString::fromUtf8(kPastaNaoCriada).arg(Pasta));
}

void GerarArquivo(const QString& Arquivo, const std::function<void()>& Gerar, const std::function<void()>& Cancelar)
{
    try {
        Gerar();
    } catch (...) {
        // A file the filing's stored counts do not describe is not left behind.
        if (Cancelar)
            Cancelar();
        QFile::remove(Arquivo);
        throw;
    }
}

void GravarNaTransacao(Connection& conexao, Dataset& t, Dataset& t9900, std::initializer_list<const char*> Colunas,
                       const std::function<void()>& Gravar)
{
    t9900.Open();

    const bool jaEditando = t.State() == dsEdit || t.State() == dsInsert;
    std::vector<QVariant> anteriores;
    for (const char* coluna : Colunas)
        anteriores.push_back(t.FieldByName(QLatin1String(coluna)).Value());
    // What the user has typed into the row and not posted yet: a commit that fails after the post loses it from
    // the row, so it is put back.
    std::vector<QVariant> pendentes;
    if (jaEditando)
        for (int i = 0; i < t.FieldCount(); ++i)
            pendentes.push_back(t.Fields(i).Value());

    conexao.StartTransaction();
    try {
        if (!jaEditando)
            t.Edit();
        Gravar();
        t.Post();
        conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction())
            conexao.Rollback();
        if (t9900.State() != dsBrowse && t9900.State() != dsInactive)
            t9900.Cancel();
        if (t.State() == dsEdit || t.State() == dsInsert) {
            if (jaEditando) {
                // The user's pending values stay; only what this run assigned goes back.
                size_t i = 0;
                for (const char* coluna : Colunas)
                    t.FieldByName(QLatin1String(coluna)).SetValue(anteriores[i++]);
            } else {
                t.Cancel();
            }
        } else {
            t.Refresh();  // posted, but the transaction did not commit
            if (jaEditando && t.Active() && !t.IsEmpty()) {
                t.Edit();
                const QString chave = t.KeyField();
                for (int i = 0; i < t.FieldCount(); ++i) {
                    Field& f = t.Fields(i);
                    if (f.FieldName().compare(chave, Qt::CaseInsensitive) != 0 && f.Value() != pendentes[size_t(i)])
                        f.SetValue(pendentes[size_t(i)]);
                }
            }
        }
        t9900.Refresh();
        throw;
    }
}

void InserirRegistro9900(Dataset& t9900, int Quantidade, const QString& Registro)
{
    t9900.Insert();
    t9900.FieldByName(QStringLiteral("QTD_REG_BLC")).SetAsInteger(Quantidade);
    t9900.FieldByName(QStringLiteral("REG_BLC")).SetAsString(Registro);
    t9900.Post();
}

} // namespace gravacaosped
