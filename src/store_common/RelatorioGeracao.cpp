/*
 * Gathers the notes made while a filing is generated, groups them into entries and shows them to
 * the user. A TRelatorioGeracao is reset by Iniciar and told the document in front by Documento.
 * Anotar, AnotarItem and AnotarNoArquivo add notes, each kept once per key. Entradas groups the
 * notes by register, field, motive (or the providencia with its numbers left out), value when the
 * motive goes by value, and refusal, refusals first; Texto and Mostrar render those entries.
 * TGeracaoAtiva makes a report the one RelatorioAtivo returns while it lives, and NomearErro puts
 * the document and register in front into an exception's message.
 */
#include "store_common/RelatorioGeracao.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Connection.h"
#include "platform/widgets/MessageBox.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace geracao {

namespace {

const char* const kCaptionRelatorio = "Relatório da geração";
const char* const kCabecalho = "A escrituração foi gerada com estas observações (%d):";
const char* const kMaisLinhas = "... e mais %d (veja os detalhes).";
const char* const kRecusas = "O validador do SPED recusa o arquivo enquanto estas valerem (%d):";
const char* const kDemais = "Demais observações (%d):";
const char* const kDocumentos = "%s documentos";
const char* const kVariasNoDocumento = "%s ocorrências num documento";
const char* const kVariasEmDocumentos = "%s ocorrências em %s documentos";
const char* const kLinhasDoArquivo = "%s linhas de um arquivo";
const char* const kLinhasEmArquivos = "%s linhas em %s arquivos";
const char* const kOcorrencias = "%s ocorrências";
const char* const kTotal = "total %s";
const char* const kNumeroVariavel = "…";
// Notes beneath their entry, in the details.
const char* const kRecuo = "    ";
const char* const kErroDocumento = "Erro ao gerar o documento %s, registro %s:";
const char* const kErroDocumentoSemRegistro = "Erro ao gerar o documento %s:";
const char* const kErroRegistro = "Erro ao gerar o registro %s:";

// Lines shown in the box itself; the whole list is in its details.
constexpr int kLinhasVisiveis = 20;

// The report RelatorioAtivo returns; null when no TGeracaoAtiva is alive, and set and put back by
// TGeracaoAtiva so nested scopes stack.
TRelatorioGeracao* gAtivo = nullptr;

// The numbers of a text: amounts, dates, codes ("1.234,56", "05/06/2025", "0015"); not those that are part of a
// word ("C190", a printer's "BE0919").
const QRegularExpression& Numeros()
{
    // The lookarounds on \w keep out digits joined to letters ("C190" has a letter before its
    // digits), and the separators . , / : keep "1.234,56" or "05/06/2025" as a single match.
    static const QRegularExpression numeros(QStringLiteral("(?<![\\w])\\d+(?:[.,/:]\\d+)*(?![\\w])"));
    return numeros;
}

QString SemNumeros(const QString& texto)
{
    // Each number becomes the ellipsis: "saldo 1.234,56 em 05/06/2025" gives "saldo … em …", so
    // notes differing only in their numbers share a grouping key in Entradas.
    return QString(texto).replace(Numeros(), QString::fromUtf8(kNumeroVariavel));
}

// The providencia the notes of an entry share: each number that is not the same in all of them left out.
QString ProvidenciaComum(const std::vector<const TOcorrenciaGeracao*>& ocorrencias)
{
    // Needs at least one note (front). Each note's numbers are gathered in order, and the k-th
    // number of the first is kept only when every note has the same k-th number; n.value(k) is
    // empty for a note with fewer, so that counts as different. Example: "saldo 10 em 2025" and
    // "saldo 12 em 2025" give "saldo … em 2025".
    const QString& primeira = ocorrencias.front()->Providencia;
    std::vector<QStringList> numeros;
    for (const TOcorrenciaGeracao* o : ocorrencias) {
        QStringList n;
        for (auto it = Numeros().globalMatch(o->Providencia); it.hasNext();)
            n << it.next().captured();
        numeros.push_back(std::move(n));
    }
    QString comum;
    // End of the last number copied; the text between numbers is taken verbatim.
    qsizetype depois = 0;
    int k = 0;
    for (auto it = Numeros().globalMatch(primeira); it.hasNext(); ++k) {
        const QRegularExpressionMatch m = it.next();
        comum += primeira.mid(depois, m.capturedStart() - depois);
        const bool igual = std::all_of(numeros.begin(), numeros.end(),
                                       [&](const QStringList& n) { return n.value(k) == m.captured(); });
        comum += igual ? m.captured() : QString::fromUtf8(kNumeroVariavel);
        depois = m.capturedEnd();
    }
    // The text after the last number.
    return comum + primeira.mid(depois);
}

// A count put in the fixed-point raw scale so the currency formatter prints it with no decimals.
QString Quantidade(qsizetype n) { return FormatFixedRaw4(static_cast<int64_t>(n) * Currency::Scale, 0, true); }

// Picks the wording of an entry's count. When every note is from a document that is not a file: "5
// documentos" when each note is another document, "5 ocorrências num documento" when all share
// one, else "5 ocorrências em 2 documentos". When every note is from a file it counts lines and
// files; any other mix gives "N ocorrências".
QString Contagem(const std::vector<const TOcorrenciaGeracao*>& ocorrencias)
{
    QSet<QString> documentos, arquivos;
    bool todosDocumentos = true, todasLinhas = true;
    for (const TOcorrenciaGeracao* o : ocorrencias) {
        const TDocumentoGeracao& d = o->Documento;
        todosDocumentos = todosDocumentos && !d.Vazio() && d.Arquivo.isEmpty();
        todasLinhas = todasLinhas && !d.Arquivo.isEmpty();
        documentos.insert(d.Identidade());
        arquivos.insert(d.Arquivo);
    }
    const qsizetype n = static_cast<qsizetype>(ocorrencias.size());
    if (todosDocumentos) {
        if (documentos.size() == n)
            return Format(QString::fromUtf8(kDocumentos), {Quantidade(n)});
        if (documentos.size() == 1)
            return Format(QString::fromUtf8(kVariasNoDocumento), {Quantidade(n)});
        return Format(QString::fromUtf8(kVariasEmDocumentos), {Quantidade(n), Quantidade(documentos.size())});
    }
    if (todasLinhas)
        return arquivos.size() == 1
                   ? Format(QString::fromUtf8(kLinhasDoArquivo), {Quantidade(n)})
                   : Format(QString::fromUtf8(kLinhasEmArquivos), {Quantidade(n), Quantidade(arquivos.size())});
    return Format(QString::fromUtf8(kOcorrencias), {Quantidade(n)});
}

// The entry heading's location; the value is added only for an entry grouped by value, where every
// note has it.
QString Onde(const TOcorrenciaGeracao& o, bool comValor)
{
    QString onde;
    if (!o.Registro.isEmpty())
        onde = QStringLiteral("registro ") + o.Registro;
    if (!o.Campo.isEmpty())
        onde += (onde.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("campo ") + o.Campo;
    if (comValor && !o.Valor.isNull())
        onde += (onde.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("valor \"") + o.Valor +
                QLatin1Char('"');
    return onde;
}

} // namespace

// Joins the parts that are set, e.g. "modelo 55, série 1, número 123, de 05/06/2025"; a zero date
// and a line of 0 are left out.
QString TDocumentoGeracao::Descricao() const
{
    QStringList partes;
    if (!Arquivo.isEmpty())
        partes << Arquivo;
    if (Linha > 0)
        partes << QStringLiteral("linha ") + QString::number(Linha);
    if (!Modelo.isEmpty())
        partes << QStringLiteral("modelo ") + Modelo;
    if (!Serie.isEmpty())
        partes << QStringLiteral("série ") + Serie;
    if (!Numero.isEmpty())
        partes << QStringLiteral("número ") + Numero;
    if (!Data.IsZero())
        partes << QStringLiteral("de ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data);
    return partes.join(QStringLiteral(", "));
}

// The key follows a 0x1f separator, so two documents with the same description but different keys
// count apart.
QString TDocumentoGeracao::Identidade() const
{
    return Chave.isEmpty() ? Descricao() : Descricao() + QChar(0x1f) + Chave;
}

// The single-note form, e.g. "Documento modelo 55, número 123 - registro C170, item 2, campo X,
// valor "y": providencia"; with no location only the providencia.
QString TOcorrenciaGeracao::Texto() const
{
    QString onde;
    if (!Documento.Vazio())
        onde = (Documento.Arquivo.isEmpty() ? QStringLiteral("Documento ") : QStringLiteral("Arquivo ")) +
               Documento.Descricao() + QStringLiteral(" - ");
    if (!Registro.isEmpty())
        onde += QStringLiteral("registro ") + Registro;
    if (Item > 0)
        onde += QStringLiteral(", item ") + QString::number(Item);
    if (!Campo.isEmpty())
        onde += QStringLiteral(", campo ") + Campo;
    if (!Valor.isNull())
        onde += QStringLiteral(", valor \"") + Valor + QLatin1Char('"');
    return onde.isEmpty() ? Providencia : onde + QStringLiteral(": ") + Providencia;
}

// A note's line beneath its entry: the heading already names register and field, and the value too
// when the entry goes by value. When the providencia is the entry's motive, only the location is
// shown.
QString TOcorrenciaGeracao::TextoNaEntrada(const QString& motivo) const
{
    QStringList partes;
    if (!Documento.Vazio())
        partes << (Documento.Arquivo.isEmpty() ? QStringLiteral("Documento ") : QStringLiteral("Arquivo ")) +
                      Documento.Descricao();
    if (Item > 0)
        partes << QStringLiteral("item ") + QString::number(Item);
    if (!Valor.isNull() && !Motivo.PorValor)
        partes << QStringLiteral("valor \"") + Valor + QLatin1Char('"');
    const QString onde = partes.join(QStringLiteral(", "));
    if (Providencia == motivo)
        return onde.isEmpty() ? Providencia : onde;
    return onde.isEmpty() ? Providencia : onde + QStringLiteral(": ") + Providencia;
}

// One note shows its own text. Several show the first note's location, the motive and the count,
// with the sum of their amounts to two decimals when any had one.
QString TEntradaRelatorio::Cabecalho() const
{
    const TOcorrenciaGeracao& primeira = *Ocorrencias.front();
    if (Ocorrencias.size() == 1)
        return primeira.Texto();
    QString quanto = Contagem(Ocorrencias);
    if (Total)
        quanto += QStringLiteral(", ") + Format(QString::fromUtf8(kTotal), {FormatFixedRaw4(Total->raw(), 2, true)});
    const QString onde = Onde(primeira, primeira.Motivo.PorValor);
    return (onde.isEmpty() ? QString() : onde + QStringLiteral(": ")) + Motivo + QStringLiteral(" (") + quanto +
           QLatin1Char(')');
}

// With several notes, each goes on its own line indented by kRecuo beneath the heading.
QString TEntradaRelatorio::Texto() const
{
    QString texto = Cabecalho();
    if (Ocorrencias.size() > 1)
        for (const TOcorrenciaGeracao* o : Ocorrencias)
            texto += QLatin1Char('\n') + QString::fromUtf8(kRecuo) + o->TextoNaEntrada(Motivo);
    return texto;
}

TRelatorioGeracao::TRelatorioGeracao(TEscrituracao escrituracao)
    : TRelatorioGeracao(kCaptionRelatorio, kCabecalho, escrituracao)
{
}

// The caption and header are kept as pointers; the header is formatted with the number of entries
// in Mostrar.
TRelatorioGeracao::TRelatorioGeracao(const char* caption, const char* cabecalho, TEscrituracao escrituracao)
    : FCaption(caption), FCabecalho(cabecalho), FEscrituracao(escrituracao)
{
}

void TRelatorioGeracao::Iniciar()
{
    // Clearing FJaAnotadas too lets a new run note again what the previous one already had.
    FDocumento = TDocumentoGeracao();
    FRegistro.clear();
    FOcorrencias.clear();
    FJaAnotadas.clear();
}

void TRelatorioGeracao::Documento(const TDocumentoGeracao& documento)
{
    FDocumento = documento;
    // The register of the former document is cleared so that an error names nothing of it.
    FRegistro.clear();
}

void TRelatorioGeracao::Incluir(TOcorrenciaGeracao ocorrencia, const QString& chave)
{
    // A repeated key is dropped without a trace.
    if (FJaAnotadas.contains(chave))
        return;
    FJaAnotadas.insert(chave);
    // One line a note (a message of several lines would read as notes of an entry).
    static const QRegularExpression quebras(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    // E.g. "a\r\n   b" becomes "a b".
    ocorrencia.Providencia.replace(quebras, QStringLiteral(" "));
    FOcorrencias.push_back(std::move(ocorrencia));
}

void TRelatorioGeracao::Anotar(const QString& registro, const QString& campo, const QString& valor,
                               const QString& providencia, const TMotivo& motivo)
{
    // An amount summed into its entry is the document's own: another document's equal amount does not stand for it.
    if (motivo.Montante) {
        // Item 0 through AnotarItem puts the document's full identity into the key, so each
        // document's amount stays.
        AnotarItem(registro, 0, campo, valor, providencia, motivo);
        return;
    }
    // This key holds only the file of the document, not its identity, so the same note in two
    // documents of one file (or of none) is kept once.
    const QChar s(0x1f);
    Incluir(TOcorrenciaGeracao{FDocumento, registro, campo, valor, providencia, 0, motivo},
            FDocumento.Arquivo + s + registro + s + campo + s + valor + s + providencia);
}

void TRelatorioGeracao::AnotarItem(const QString& registro, int item, const QString& campo, const QString& valor,
                                   const QString& providencia, const TMotivo& motivo)
{
    const QChar s(0x1f);
    // The key holds the document's identity and the item, so the same note is kept once per
    // document and item.
    Incluir(TOcorrenciaGeracao{FDocumento, registro, campo, valor, providencia, item, motivo},
            FDocumento.Identidade() + s + QString::number(item) + s + registro + s + campo + s + valor + s +
                providencia);
}

void TRelatorioGeracao::AnotarNoArquivo(const QString& registro, const QString& campo, const QString& valor,
                                        const QString& providencia, const TMotivo& motivo)
{
    // Noted with an empty document, the note belongs to the file and its key names no document;
    // the document in front is set back afterwards.
    const TDocumentoGeracao documento = FDocumento;
    FDocumento = TDocumentoGeracao();
    Anotar(registro, campo, valor, providencia, motivo);
    FDocumento = documento;
}

void TRelatorioGeracao::Acrescentar(const TRelatorioGeracao& outro)
{
    // Appends the other's notes as they are: no key check, and its keys are not added to
    // FJaAnotadas.
    for (const TOcorrenciaGeracao& o : outro.FOcorrencias)
        FOcorrencias.push_back(o);
}

// The index is the note's position in insertion order; one out of range is ignored. The motive
// text set here is what Entradas groups by.
void TRelatorioGeracao::Reescrever(size_t indice, const QString& texto, bool tambemProvidencia)
{
    if (indice >= FOcorrencias.size())
        return;
    if (tambemProvidencia)
        FOcorrencias[indice].Providencia = texto;
    FOcorrencias[indice].Motivo.Texto = texto;
}

// Indices are positions before the removal; out-of-range and repeated ones are harmless, and the
// notes that stay keep their order.
void TRelatorioGeracao::Retirar(const std::vector<size_t>& indices)
{
    std::vector<bool> retirar(FOcorrencias.size(), false);
    for (const size_t i : indices)
        if (i < retirar.size())
            retirar[i] = true;
    std::vector<TOcorrenciaGeracao> ficam;
    ficam.reserve(FOcorrencias.size());
    for (size_t i = 0; i < FOcorrencias.size(); ++i)
        if (!retirar[i])
            ficam.push_back(std::move(FOcorrencias[i]));
    FOcorrencias = std::move(ficam);
}

std::vector<TEntradaRelatorio> TRelatorioGeracao::Entradas() const
{
    const QChar s(0x1f);
    std::vector<TEntradaRelatorio> entradas;
    QHash<QString, size_t> porChave;
    for (const TOcorrenciaGeracao& o : FOcorrencias) {
        const TMotivo& m = o.Motivo;
        // The '~' keeps a numberless providencia from ever matching an explicit motive text of the
        // same words.
        const QString chave = o.Registro + s + o.Campo + s +
                              (m.Texto.isEmpty() ? QLatin1Char('~') + SemNumeros(o.Providencia) : m.Texto) + s +
                              (m.PorValor ? o.Valor : QString()) + s + QChar(m.Recusa ? u'1' : u'0');
        auto onde = porChave.constFind(chave);
        if (onde == porChave.constEnd()) {
            onde = porChave.insert(chave, entradas.size());
            entradas.emplace_back();
            entradas.back().Recusa = m.Recusa;
        }
        TEntradaRelatorio& e = entradas[onde.value()];
        // The entries point into FOcorrencias, so they hold only until it changes (Incluir,
        // Retirar, Iniciar).
        e.Ocorrencias.push_back(&o);
        if (m.Montante)
            e.Total = e.Total.value_or(Currency()) + *m.Montante;
    }
    for (TEntradaRelatorio& e : entradas) {
        const TMotivo& m = e.Ocorrencias.front()->Motivo;
        // The explicit motive text, else the providencia the notes share with differing numbers
        // left out.
        e.Motivo = !m.Texto.isEmpty() ? m.Texto : ProvidenciaComum(e.Ocorrencias);
    }
    // What the validator refuses first; each part keeps the order its first notes came in.
    std::stable_partition(entradas.begin(), entradas.end(), [](const TEntradaRelatorio& e) { return e.Recusa; });
    return entradas;
}

namespace {

// How many entries, first in the list, the validator refuses the file for.
int Recusas(const std::vector<TEntradaRelatorio>& entradas)
{
    // Counts on Entradas having put the refusals first.
    return static_cast<int>(std::count_if(entradas.begin(), entradas.end(), [](const auto& e) { return e.Recusa; }));
}

QString TextoDasEntradas(const std::vector<TEntradaRelatorio>& entradas)
{
    QStringList linhas;
    const int total = static_cast<int>(entradas.size());
    const int recusas = Recusas(entradas);
    // The two headers come only when something is refused: one before the first entry, one before
    // the first entry not refused.
    for (int k = 0; k < total; ++k) {
        if (recusas > 0 && k == 0)
            linhas << Format(QString::fromUtf8(kRecusas), {recusas});
        if (recusas > 0 && k == recusas)
            linhas << Format(QString::fromUtf8(kDemais), {total - recusas});
        linhas << entradas[k].Texto();
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

QString TRelatorioGeracao::Texto() const { return TextoDasEntradas(Entradas()); }

void TRelatorioGeracao::NomearErro(Exception& erro) const
{
    // A fault of the server (its settings, a lost connection), or another user's work that met this one (a
    // deadlock, a lock the server stopped waiting for), is no fault of the document in front when it came.
    if (Connection::IsServerFault(erro))
        return;
    // The location names the document, with the register when one is held, or the register alone.
    QString onde;
    if (!FDocumento.Vazio())
        onde = FRegistro.isEmpty()
                   ? Format(QString::fromUtf8(kErroDocumentoSemRegistro), {FDocumento.Descricao()})
                   : Format(QString::fromUtf8(kErroDocumento), {FDocumento.Descricao(), FRegistro});
    else if (!FRegistro.isEmpty())
        onde = Format(QString::fromUtf8(kErroRegistro), {FRegistro});
    // Left as it is when there is nothing to name or the message already starts with this
    // location, so naming twice does not repeat it.
    if (onde.isEmpty() || erro.Message().startsWith(onde))
        return;
    erro.SetMessage(onde + QStringLiteral("\r\n") + erro.Message());
}

void TRelatorioGeracao::Mostrar(QWidget* janela, const QString& antes) const
{
    // Without notes no box is shown.
    if (FOcorrencias.empty())
        return;
    const std::vector<TEntradaRelatorio> entradas = Entradas();
    const int total = static_cast<int>(entradas.size());
    const int recusas = Recusas(entradas);
    // The header counts entries, not notes.
    QStringList linhas{Format(QString::fromUtf8(FCabecalho), {total})};
    if (!antes.isEmpty())
        linhas.prepend(antes + QLatin1Char('\n'));
    // Each entry one item of the list; what the validator refuses and the rest set apart.
    for (int i = 0; i < total && i < kLinhasVisiveis; ++i) {
        if (recusas > 0 && i == 0)
            linhas << QLatin1String("\n") + Format(QString::fromUtf8(kRecusas), {recusas});
        if (recusas > 0 && i == recusas)
            linhas << QLatin1String("\n") + Format(QString::fromUtf8(kDemais), {total - recusas});
        linhas << QStringLiteral("- ") + entradas[i].Cabecalho();
    }
    // E.g. 25 entries show 20 headings and "... e mais 5".
    if (total > kLinhasVisiveis)
        linhas << Format(QString::fromUtf8(kMaisLinhas), {total - kLinhasVisiveis});
    // The details hold every entry with all its notes, built by the same text as Texto.
    TMessageBoxRequest pedido;
    pedido.Caption = QString::fromUtf8(FCaption);
    pedido.Text = linhas.join(QLatin1Char('\n'));
    pedido.Icon = TMsgIcon::Warning;
    pedido.Detalhes = TextoDasEntradas(entradas);
    MessageBox(janela, pedido);
}

TRelatorioGeracao* RelatorioAtivo() { return gAtivo; }

// The former active report is kept and put back by the destructor, so scopes must end in reverse
// order of their start.
TGeracaoAtiva::TGeracaoAtiva(TRelatorioGeracao& relatorio) : FAnterior(gAtivo) { gAtivo = &relatorio; }

TGeracaoAtiva::~TGeracaoAtiva() { gAtivo = FAnterior; }

} // namespace geracao
