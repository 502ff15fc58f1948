#include "editor_common/ConferenciaArquivo.h"

#include "Conferidor.h"
#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Win1252.h"
#include "store_common/RelatorioGeracao.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>
#include <tuple>
#include <vector>

namespace gravacaosped {

namespace {

// %1 what the checker says of the first line, %2 how many lines, %3 the first of them (and the other documents they
// are of), %4 what to do.
const char* const kRecusa = "%s (%s; a primeira é a linha %s). %s";
// The documents of the group's lines besides the first line's: one, or several (a list).
const char* const kOutroDocumento = "; há linhas também do documento número %s";
const char* const kOutrosDocumentos = "; há linhas também dos documentos de número %s";
const char* const kMaisDocumentos = "%s e de mais %s";
// How many other documents a group names by their number.
constexpr int kDocumentosNomeados = 10;
// What the file lacks as a whole: %1 what is wrong, %2 what to do.
const char* const kRecusaDoArquivo = "%s (no arquivo). %s";
const char* const kNoEditor = "Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: %s.";
const char* const kSoNoERP = "Corrija no ERP e gere a escrituração de novo.";
const char* const kDoDocumento = ", do documento número %s";
const char* const kDaLinha = ", referente a %s";

// A value read from the file (a document's number, a participant's code and name, a field's value): the file's bytes
// are Windows-1252.
QString DoArquivo(const std::string& t) { return Win1252::decode(QByteArray::fromStdString(t)); }

// What the checker says: its own words (UTF-8), with values of the file (Windows-1252) quoted in them. A byte that
// begins no UTF-8 character is the file's.
QString Texto(const std::string& t)
{
    QString texto;
    texto.reserve(static_cast<qsizetype>(t.size()));
    for (size_t i = 0; i < t.size();) {
        const auto byte = [&t](size_t k) { return static_cast<unsigned char>(t[k]); };
        const unsigned char c = byte(i);
        size_t n = 0;  // the bytes of the UTF-8 character c begins; 0: none
        if (c < 0x80)
            n = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4;
        bool utf8 = n > 0 && i + n <= t.size();
        for (size_t k = 1; utf8 && k < n; ++k)
            utf8 = (byte(i + k) & 0xC0) == 0x80;
        if (utf8) {
            texto += QString::fromUtf8(t.data() + i, static_cast<qsizetype>(n));
            i += n;
        } else {
            texto += DoArquivo(std::string(1, t[i]));
            ++i;
        }
    }
    return texto;
}

// "1 linha", "1.234 linhas".
QString Contados(size_t n, const char* Um, const char* Varios)
{
    const QString quantos = FormatFixedRaw4(static_cast<int64_t>(n) * Currency::Scale, 0, true);
    return quantos + u' ' + QString::fromUtf8(n == 1 ? Um : Varios);
}

QString Linhas(size_t n) { return Contados(n, "linha", "linhas"); }

// A document number as the notes and the file may each write it: without the zeros in front.
QString SemZeros(QString numero)
{
    numero = numero.trimmed();
    qsizetype i = 0;
    while (i + 1 < numero.size() && numero[i] == u'0')
        ++i;
    return numero.mid(i);
}

// The documents of a group's lines other than its first line's: how many, and the first few by their number.
struct TOutrosDocumentos {
    QString Primeiro;  // the first line's, without the zeros in front
    QSet<QString> Todos;
    QStringList Nomeados;  // in the file's order

    void Incluir(const std::string& Documento)
    {
        if (Documento.empty())
            return;
        const QString numero = SemZeros(DoArquivo(Documento));
        if (numero == Primeiro || Todos.contains(numero))
            return;
        Todos.insert(numero);
        if (Nomeados.size() < kDocumentosNomeados)
            Nomeados << numero;
    }

    // "; há linhas também do documento número …", or nothing when there is no other.
    QString Frase() const
    {
        if (Nomeados.isEmpty())
            return QString();
        if (Todos.size() == 1)
            return Format(QString::fromUtf8(kOutroDocumento), {Nomeados.front()});
        const QString lista =
            Nomeados.size() == Todos.size()
                ? QStringList(Nomeados.mid(0, Nomeados.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
                      Nomeados.back()
                : Format(QString::fromUtf8(kMaisDocumentos),
                         {Nomeados.join(QStringLiteral(", ")),
                          Contados(size_t(Todos.size() - Nomeados.size()), "documento", "documentos")});
        return Format(QString::fromUtf8(kOutrosDocumentos), {lista});
    }
};

// The refusals already in the report, by register and field: the documents they name, and whether one names none
// (a note of the file, or of a printer's day), which stands for every line of that register and field.
struct TNomeadas {
    QHash<QString, QSet<QString>> Documentos;
    QSet<QString> Todas;

    static QString Chave(const QString& registro, const QString& campo) { return registro + QChar(0x1f) + campo; }

    explicit TNomeadas(const geracao::TRelatorioGeracao& relatorio)
    {
        for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias()) {
            if (!o.Motivo.Recusa || o.Registro.isEmpty())
                continue;
            const QString chave = Chave(o.Registro, o.Campo);
            if (o.Documento.Numero.trimmed().isEmpty())
                Todas.insert(chave);
            else
                Documentos[chave].insert(SemZeros(o.Documento.Numero));
        }
    }

    bool Nomeada(const conferencia::Falha& f) const
    {
        const QString chave = Chave(Texto(f.reg), Texto(f.campo));
        if (Todas.contains(chave))
            return true;
        const auto it = Documentos.constFind(chave);
        return it != Documentos.constEnd() && !f.documento.empty() &&
               it->contains(SemZeros(DoArquivo(f.documento)));
    }
};

} // namespace

conferencia::Resultado ConferirConteudo(const QByteArray& Arquivo) { return ConferirConteudo(Arquivo, {}); }

conferencia::Resultado ConferirConteudo(const QByteArray& Arquivo, const conferencia::Opcoes& Opcoes)
{
    return conferencia::Conferir(std::string_view(Arquivo.constData(), static_cast<size_t>(Arquivo.size())), Opcoes);
}

namespace {

QString Chave(const QString& registro, const QString& campo, const QString& valor = QString())
{
    return registro + QChar(0x1f) + campo + QChar(0x1f) + valor;
}

// The writer's notes into Relatorio, but for what the checker finds too: a refusal of a field the writer found empty
// (it names no value: an address, a name, an access key) of that register and field, or of a value the writer refused
// (a CNPJ) of that register, field and value.
void AnotarDoEscritor(geracao::TRelatorioGeracao& Relatorio, geracao::TRelatorioGeracao& DoEscritor,
                      const conferencia::Resultado& Conferencia)
{
    QSet<QString> campos, valores;
    const auto achada = [&](const conferencia::Falha& f) {
        campos.insert(Chave(Texto(f.reg), Texto(f.campo)));
        valores.insert(Chave(Texto(f.reg), Texto(f.campo), DoArquivo(f.valor)));
    };
    for (const conferencia::Falha& f : Conferencia.falhas)
        achada(f);
    for (const auto& [grupo, contagem] : Conferencia.contadas)
        achada(contagem.primeira);
    for (const geracao::TOcorrenciaGeracao& o : DoEscritor.Ocorrencias()) {
        const bool doChecador = o.Motivo.Recusa && !o.Campo.isEmpty() &&
                                (o.Valor.isEmpty() ? campos.contains(Chave(o.Registro, o.Campo))
                                                   : valores.contains(Chave(o.Registro, o.Campo, o.Valor)));
        if (!doChecador)
            Relatorio.AnotarNoArquivo(o.Registro, o.Campo, o.Valor, o.Providencia, o.Motivo);
    }
    DoEscritor.Iniciar();
}

} // namespace

void NomearRecusas(geracao::TRelatorioGeracao& Relatorio, geracao::TRelatorioGeracao& DoEscritor,
                   const conferencia::Resultado& Conferencia, const TOndeNoEditor& OndeNoEditor,
                   const TJaNomeada& JaNomeada)
{
    // Only the save's own rules stand for the checker's failures; the writer's notes come in after them.
    const TNomeadas nomeadas(Relatorio);
    AnotarDoEscritor(Relatorio, DoEscritor, Conferencia);
    // The groups as the checker prints them (check, register, field; value, where the value is the fault), in the
    // order of their first line.
    struct TGrupo {
        const conferencia::Falha* Primeira = nullptr;
        size_t Linhas = 0;
        TOutrosDocumentos Outros;
    };
    std::map<std::tuple<std::string, std::string, std::string, std::string>, size_t> indice;
    std::vector<TGrupo> grupos;
    for (const conferencia::Falha& f : Conferencia.falhas) {
        if ((JaNomeada && JaNomeada(f)) || nomeadas.Nomeada(f))
            continue;
        const auto [it, novo] =
            indice.emplace(std::make_tuple(f.regra, f.reg, f.campo, f.porValor ? f.valor : std::string()),
                           grupos.size());
        if (novo)
            grupos.push_back({&f, 0, {SemZeros(DoArquivo(f.documento)), {}, {}}});
        TGrupo& g = grupos[it->second];
        ++g.Linhas;
        g.Outros.Incluir(f.documento);
    }
    // The groups only counted, by their first line.
    for (const auto& [grupo, contagem] : Conferencia.contadas)
        if (!(JaNomeada && JaNomeada(contagem.primeira)))
            grupos.push_back({&contagem.primeira, static_cast<size_t>(contagem.linhas), {}});
    for (const TGrupo& g : grupos) {
        const conferencia::Falha& f = *g.Primeira;
        const QString registro = Texto(f.reg), campo = Texto(f.campo);
        QString primeira = QString::number(f.linha);
        if (!f.documento.empty()) {
            primeira += Format(QString::fromUtf8(kDoDocumento), {DoArquivo(f.documento)});
            primeira += g.Outros.Frase();
        } else if (!f.codigos.empty()) {
            QStringList codigos;
            for (const std::string& c : f.codigos)
                codigos << DoArquivo(c);
            primeira += Format(QString::fromUtf8(kDaLinha), {codigos.join(QStringLiteral(" / "))});
        }
        const QString onde = OndeNoEditor && !registro.isEmpty() ? OndeNoEditor(registro, campo) : QString();
        const QString remedio = onde.isEmpty() ? QString::fromUtf8(kSoNoERP)
                                               : Format(QString::fromUtf8(kNoEditor), {onde});
        const QString texto =
            f.linha > 0 ? Format(QString::fromUtf8(kRecusa), {Texto(f.texto), Linhas(g.Linhas), primeira, remedio})
                        : Format(QString::fromUtf8(kRecusaDoArquivo), {Texto(f.texto), remedio});
        Relatorio.AnotarNoArquivo(registro, campo, QString(), texto, {.Texto = texto, .Recusa = true});
    }
}

} // namespace gravacaosped
