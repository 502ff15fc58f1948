#include "store_common/Providencias.h"

#include "platform/core/Format.h"

#include <span>

namespace geracao {

namespace {

// The editor, then RotaNoEditor's route.
const char* const kNoEditor = "no editor da escrituração: %s";
// The tabs, then the button(s).
const char* const kBotao = "%s, botão \"%s\"";
const char* const kTresBotoes = "%s, botões \"Adicionar\", \"Editar\" e \"Excluir\"";
// The parent's tabs, the document to choose in its list, the register's tab.
const char* const kIncluir = "%s (escolha o documento número %s), %s, botão \"Adicionar\"";
// An import the ERP holds as a supplier's entry: the company's own entry with its declarations.
const char* const kLanceAImportacao =
    "lance no ERP a importação como nota de entrada emitida pela própria empresa, com a declaração de importação de "
    "cada item, de que o programa gera o C120";
// An EFD Contribuições import document without its C120, in its editor (%s: the route).
const char* const kIncluaOC120 =
    "inclua o C120 do documento no editor da escrituração, com a declaração (NUM_DOC_IMP) e o PIS/Pasep e a Cofins "
    "pagos na importação (VL_PIS_IMP, VL_COFINS_IMP): %s";
// Block M's revenue: the routes of M210 and M610, then of M410 and M810.
const char* const kReceitaNoBlocoM = "no M210 e no M610 da contribuição (%s; %s), ou, se a receita não paga "
                                     "contribuição, no M410 e no M810 (%s; %s)";
// %s what to do in the ERP; then what to do in the editor.
const char* const kDeNovo = "%s e gere a escrituração de novo";
const char* const kPeriodoDeNovo = "%s e gere o período dela de novo";
const char* const kOuNaEscrituracao = "%s, ou %s";
const char* const kProximas = "%s, para as próximas escriturações";
const char* const kNesta = "%s, e, nesta, %s";
const char* const kNaDoPeriodo = "%s, e, na escrituração do período dela, %s";

// A register tab of an editor: its code, the list it is shown under (null: a tab of its block), its caption where
// that is not "Registro <code>", and whether it shows columns of the filing (changed on the tab) instead of a list.
struct TLista {
    const char* Registro;
    const char* Pai;
    const char* Caption = nullptr;
    bool Colunas = false;
};

// The register tabs of the EFD ICMS/IPI editor where something can be changed. E110, E210 and E520 are changed
// through the list whose caption names them.
const TLista kIcmsIpi[] = {
    {"0001", nullptr, nullptr, true}, {"0100", nullptr, nullptr, true},
    {"0150", nullptr}, {"0190", nullptr}, {"0200", nullptr}, {"0210", "0200"}, {"0400", nullptr},
    {"0450", nullptr}, {"0460", nullptr}, {"B001", nullptr, nullptr, true}, {"C001", nullptr, nullptr, true},
    {"C100", nullptr}, {"C105", "C100"}, {"C110", "C100"}, {"C114", "C110"}, {"C115", "C110"}, {"C116", "C110"},
    {"C120", "C100"}, {"C140", "C100"}, {"C141", "C140"}, {"C170", "C100"}, {"C171", "C170"}, {"C176", "C170"},
    {"C190", "C100"}, {"C400", nullptr}, {"C405", "C400"}, {"C410", "C405"}, {"C420", "C405"}, {"C425", "C420"},
    {"C460", "C405"}, {"C470", "C460"}, {"C490", "C405"}, {"C500", nullptr}, {"C590", "C500"},
    {"C800", nullptr}, {"C850", "C800"}, {"C860", "C800"}, {"C890", "C860"}, {"D001", nullptr, nullptr, true},
    {"D100", nullptr}, {"D190", "D100"}, {"D195", "D100"}, {"D197", "D195"}, {"D500", nullptr}, {"D590", "D500"},
    {"E001", nullptr, nullptr, true}, {"E100", nullptr, "Registro E100 / E110"},
    {"E110", nullptr, "Registro E100 / E110"}, {"E116", "E100"}, {"E200", nullptr, "Registro E200 / E210"},
    {"E210", nullptr, "Registro E200 / E210"}, {"E250", "E200"}, {"E500", nullptr, "Registro E500 / E510 / E520"},
    {"E510", "E500"}, {"E520", nullptr, "Registro E500 / E510 / E520"}, {"G001", nullptr, nullptr, true},
    {"H001", nullptr, nullptr, true}, {"H005", nullptr}, {"H010", "H005"}, {"H020", "H010"},
    {"K001", nullptr, nullptr, true}, {"K100", nullptr}, {"K200", "K100"}, {"K220", "K100"}, {"K230", "K100"},
    {"K235", "K230"}, {"K250", "K100"}, {"K255", "K250"}, {"K280", "K100"},
    {"1001", nullptr, nullptr, true}, {"1010", nullptr}, {"1300", nullptr}, {"1310", "1300"}, {"1320", "1310"},
    {"1350", nullptr}, {"1360", "1350"}, {"1370", "1350"}, {"1600", nullptr}, {"9001", nullptr, nullptr, true},
};

// The register tabs of the EFD Contribuições editor where something can be changed. It has no list of block D (nor
// of F and 1): their documents are not in its files.
const TLista kContribuicoes[] = {
    {"0001", nullptr, nullptr, true}, {"0100", nullptr, nullptr, true}, {"0110", nullptr, nullptr, true},
    {"0140", nullptr}, {"0150", "0140"}, {"0190", "0140"}, {"0200", "0140"}, {"0205", "0200"}, {"0400", "0140"},
    {"0450", "0140"}, {"0500", "0140"}, {"0600", "0140"},
    {"A001", nullptr, nullptr, true}, {"A010", nullptr}, {"A100", nullptr}, {"A110", "A100"}, {"A120", "A100"},
    {"A170", "A100"},
    {"C001", nullptr, nullptr, true}, {"C010", nullptr}, {"C100", "C010"}, {"C110", "C100"}, {"C120", "C100"},
    {"C170", "C100"}, {"C180", "C010"}, {"C181", "C180"}, {"C185", "C180"}, {"C190", "C010"}, {"C191", "C190"},
    {"C195", "C190"}, {"C199", "C190"}, {"C400", "C010"}, {"C405", "C400"}, {"C481", "C400"}, {"C485", "C400"},
    {"C490", "C010"}, {"C491", "C490"}, {"C495", "C490"}, {"C500", "C010"}, {"C501", "C500", "Resgistro C501"},
    {"C505", "C500", "Resgistro C505"}, {"C800", "C010"}, {"C810", "C800"}, {"C820", "C800"}, {"C860", "C010"},
    {"C870", "C860"}, {"C880", "C860"},
    {"D001", nullptr, nullptr, true}, {"F001", nullptr, nullptr, true},
    {"M001", nullptr, nullptr, true}, {"M100", nullptr}, {"M105", "M100"}, {"M200", nullptr}, {"M210", "M200"},
    {"M400", nullptr}, {"M410", "M400"}, {"M500", nullptr}, {"M505", "M500"}, {"M600", nullptr}, {"M610", "M600"},
    {"M800", nullptr}, {"M810", "M800"},
    {"1001", nullptr, nullptr, true}, {"9001", nullptr, nullptr, true},
};

template <size_t N>
const TLista* Achar(const TLista (&listas)[N], const QString& registro)
{
    for (const TLista& l : listas)
        if (registro == QLatin1String(l.Registro))
            return &l;
    return nullptr;
}

const TLista* Achar(TEscrituracao e, const QString& registro)
{
    return e == TEscrituracao::IcmsIpi ? Achar(kIcmsIpi, registro) : Achar(kContribuicoes, registro);
}

QString Aspas(const QString& texto) { return u'"' + texto + u'"'; }

// The caption of a register's tab, quoted: "Registro C100", or its own.
QString Titulo(const TLista& l)
{
    return Aspas(l.Caption ? QString::fromUtf8(l.Caption) : QStringLiteral("Registro ") + QLatin1String(l.Registro));
}

} // namespace

QString AbaDoRegistro(TEscrituracao Escrituracao, const QString& Registro)
{
    QStringList listas;
    const TLista* l = Achar(Escrituracao, Registro);
    if (!l)
        return QString();
    for (; l; l = l->Pai ? Achar(Escrituracao, QLatin1String(l->Pai)) : nullptr)
        listas.prepend(Titulo(*l));
    return QStringLiteral("aba \"Bloco ") + Registro.left(1) + u'"' + QStringLiteral(", ") +
           listas.join(QStringLiteral(", "));
}

QString RotaNoEditor(TEscrituracao Escrituracao, const QString& Registro, const char* Botao)
{
    const TLista* l = Achar(Escrituracao, Registro);
    if (!l)
        return QString();
    const QString aba = AbaDoRegistro(Escrituracao, Registro);
    if (l->Colunas)
        return aba;
    return Botao ? Format(QString::fromUtf8(kBotao), {aba, QString::fromUtf8(Botao)})
                 : Format(QString::fromUtf8(kTresBotoes), {aba});
}

QString RotaParaIncluir(TEscrituracao Escrituracao, const QString& Registro, const QString& Documento)
{
    const TLista* l = Achar(Escrituracao, Registro);
    if (!l || l->Colunas)
        return QString();
    if (Documento.isEmpty() || !l->Pai)
        return RotaNoEditor(Escrituracao, Registro, "Adicionar");
    return Format(QString::fromUtf8(kIncluir),
                  {AbaDoRegistro(Escrituracao, QLatin1String(l->Pai)), Documento.trimmed(), Titulo(*l)});
}

QString ProvidenciaImportacao(TEscrituracao Escrituracao, const QString& NaEscrituracao)
{
    return Providencia(Escrituracao, QString::fromUtf8(kLanceAImportacao), NaEscrituracao);
}

QString ProvidenciaSemC120(const QString& Documento)
{
    const TEscrituracao e = TEscrituracao::Contribuicoes;
    return ProvidenciaImportacao(
        e, Format(QString::fromUtf8(kIncluaOC120), {RotaParaIncluir(e, QStringLiteral("C120"), Documento)}));
}

QString NoEditor(TEscrituracao Escrituracao, const QString& Registro, const char* Botao)
{
    const QString rota = RotaNoEditor(Escrituracao, Registro, Botao);
    return rota.isEmpty() ? QString() : Format(QString::fromUtf8(kNoEditor), {rota});
}

QString NoEditorParaIncluir(TEscrituracao Escrituracao, const QString& Registro, const QString& Documento)
{
    const QString rota = RotaParaIncluir(Escrituracao, Registro, Documento);
    return rota.isEmpty() ? QString() : Format(QString::fromUtf8(kNoEditor), {rota});
}

QString FacaNoEditor(TEscrituracao Escrituracao, const char* Verbo, const QString& Registro, const char* Botao)
{
    const QString onde = NoEditor(Escrituracao, Registro, Botao);
    return onde.isEmpty() ? QString() : Format(QString::fromUtf8(Verbo), {onde});
}

QStringList RegistrosNoEditor(TEscrituracao Escrituracao)
{
    QStringList registros;
    for (const TLista& l : Escrituracao == TEscrituracao::IcmsIpi ? std::span<const TLista>(kIcmsIpi)
                                                                  : std::span<const TLista>(kContribuicoes))
        registros << QLatin1String(l.Registro);
    return registros;
}

QStringList ListasNoEditor(TEscrituracao Escrituracao)
{
    QStringList listas;
    for (const QString& r : RegistrosNoEditor(Escrituracao))
        if (!Achar(Escrituracao, r)->Colunas)
            listas << r;
    return listas;
}

QString ReceitaNoBlocoM()
{
    const auto rota = [](const char* registro) {
        return RotaNoEditor(TEscrituracao::Contribuicoes, QLatin1String(registro));
    };
    return Format(QString::fromUtf8(kReceitaNoBlocoM), {rota("M210"), rota("M610"), rota("M410"), rota("M810")});
}

QString Providencia(TEscrituracao Escrituracao, const QString& NoERP, const QString& NaEscrituracao,
                    TQualEscrituracao Qual)
{
    const bool doPeriodo = Qual == TQualEscrituracao::DoPeriodo;
    const bool icms = Escrituracao == TEscrituracao::IcmsIpi;
    // The window generates no EFD Contribuições filing: the ERP mends the filings to come, the editor this one.
    const QString noERP =
        Format(QString::fromUtf8(!icms ? kProximas : doPeriodo ? kPeriodoDeNovo : kDeNovo), {NoERP});
    if (NaEscrituracao.isEmpty())
        return noERP;
    return Format(QString::fromUtf8(icms ? kOuNaEscrituracao : doPeriodo ? kNaDoPeriodo : kNesta),
                  {noERP, NaEscrituracao});
}

QString MotivoComProvidencia(TEscrituracao Escrituracao, const char* Motivo, const char* NoERP, const char* Verbo,
                             const QString& Registro, const char* Botao)
{
    return Format(QString::fromUtf8(Motivo),
                  {Providencia(Escrituracao, QString::fromUtf8(NoERP),
                               FacaNoEditor(Escrituracao, Verbo, Registro, Botao))});
}

} // namespace geracao
