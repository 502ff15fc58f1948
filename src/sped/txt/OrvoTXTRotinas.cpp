/*
 * Small helpers for the writers. They pass messages through unchanged, raise the missing-parent
 * error, and format numbers from a comma/dot mask. They also pad or cut fields, classify and
 * filter ASCII characters, and write byte batches to a file. Each function stands alone and shares
 * no state.
 */
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ConverterTexto(const QString& Texto) { return Texto; }

void SemPai(const char16_t* Filho, const char16_t* Pai)
{
    // "%2" appears twice, so one arg call puts Pai in both places.
    throw Exception(ConverterTexto(QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
                                       .arg(QString::fromUtf16(Filho), QString::fromUtf16(Pai))));
}

QString FormatarDecimalVirgula(const QString& Mascara, long double Valor)
{
    const QString mask = Mascara.isEmpty() ? QStringLiteral(",0.00") : Mascara;
    // Decimals are the characters after the first "."; any "," turns grouping on. For ",0.00": dot
    // at 2, size 5, so 2 decimals, grouped.
    const qsizetype dot = mask.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(mask.size() - dot - 1);
    return FormatFixed(Valor, decimals, mask.contains(u','));
}

QString MascaraDecimal(int Decimais, bool Agrupado)
{
    const QString base = Decimais <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(Decimais, u'0');
    return Agrupado ? u',' + base : base;
}

QString PreencherEsquerda(const QString& Texto, int Tamanho, QChar Caracter)
{
    // A longer text keeps its first Tamanho characters, so "12345" with 3 gives "123".
    if (Texto.size() < Tamanho) return QString(Tamanho - Texto.size(), Caracter) + Texto;
    return Texto.left(Tamanho);
}

QString PreencherDireita(const QString& Texto, int Tamanho, QChar Caracter)
{
    if (Texto.size() < Tamanho) return Texto + QString(Tamanho - Texto.size(), Caracter);
    return Texto.left(Tamanho);
}

bool EhLetra(QChar C)
{
    // Only ASCII letters count, so accented letters are neither letter nor digit.
    const char16_t u = C.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool EhDigito(QChar C) { return C.unicode() >= '0' && C.unicode() <= '9'; }
bool EhLetraOuDigito(QChar C) { return EhLetra(C) || EhDigito(C); }

QString FiltrarDigitos(const QString& Texto)
{
    QString out;
    for (QChar c : Texto)
        if (EhDigito(c)) out += c;
    return out;
}

QString FiltrarAlfanumericos(const QString& Texto)
{
    QString out;
    for (QChar c : Texto)
        if (EhLetraOuDigito(c)) out += c;
    return out;
}

QString RemoverMascara(const QString& Texto)
{
    QString out;
    for (QChar c : Texto)
        if (!QStringView(u" (),-./").contains(c)) out += c;
    return out;
}

bool TextoNaLista(const QString& Texto, const QStringList& Lista) { return Lista.contains(Texto, Qt::CaseSensitive); }

bool SoLetrasEDigitos(const QString& Texto)
{
    // An empty text passes, unlike SoDigitos.
    for (QChar c : Texto)
        if (!EhLetraOuDigito(c)) return false;
    return true;
}

bool SoDigitos(const QString& Texto)
{
    if (Texto.isEmpty()) return false;
    for (QChar c : Texto)
        if (!EhDigito(c)) return false;
    return true;
}

QString CaminhoComBarra(const QString& Caminho)
{
    const QString p = Caminho.trimmed();
    // An empty path stays empty rather than becoming "/".
    if (p.isEmpty() || p.endsWith(u'/')) return p;
    return p + u'/';
}

void GravarArquivoTexto(const QString& NomeArquivo, const QByteArray& Dados, bool Anexar, bool QuebraLinha,
                        bool CriarPastas)
{
    if (NomeArquivo.isEmpty()) return;
    const bool exists = QFile::exists(NomeArquivo);
    // An existing file gets no write for empty Dados, not even the line break; a missing file is
    // still created.
    if (exists && Dados.isEmpty()) return;
    if (!exists && CriarPastas) QDir().mkpath(QFileInfo(NomeArquivo).absolutePath());
    QFile file(NomeArquivo);
    // It appends only when the file already exists; otherwise it truncates.
    const QIODevice::OpenMode mode = (Anexar && exists) ? (QIODevice::WriteOnly | QIODevice::Append)
                                                        : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!file.open(mode))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(NomeArquivo, file.errorString()));
    QByteArray data = Dados;
    if (QuebraLinha) data += "\r\n";
    // A partial write raises, just as a failed open does.
    if (file.write(data) != data.size())
        throw EInOutError(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(NomeArquivo, file.errorString()));
}
