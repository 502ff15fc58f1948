#include "editor_common/ConferenciaArquivo.h"

#include "Conferidor.h"
#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Win1252.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace gravacaosped {

namespace {

// %1 what the checker says of the first line, %2 how many lines, %3 the first of them (and the other documents they
// are of).
const char* const kRecusa = "%s (%s; a primeira é a linha %s)";
// The documents of the group's lines besides the first line's: one, or several (a list).
const char* const kOutroDocumento = "; há linhas também do documento número %s";
const char* const kOutrosDocumentos = "; há linhas também dos documentos de número %s";
const char* const kMaisDocumentos = "%s e de mais %s";
// How many other documents a group names by their number.
constexpr int kDocumentosNomeados = 10;
// What the file lacks as a whole.
const char* const kRecusaDoArquivo = "%s (no arquivo)";
// What is wrong, then what to do.
const char* const kComProvidencia = "%s. %s";
// What to do: in the ERP, and in the editor (%s where it shows the register), as the file's kind allows
// (geracao::Providencia).
const char* const kNoERP = "Corrija no ERP";
const char* const kNoEditor = "no editor da escrituração: %s";
// The editor does not change the register (the company's data, the counts the save writes).
const char* const kForaDoEditor = "%s (o editor da escrituração não altera este registro).";
// A total the checker holds to its details, which the editor lists beneath it: the user who typed one of them mends
// it there. %s: the details' field, the details, the total, its field (twice), where the editor shows the details.
const char* const kNosDetalhes = "Acerte no editor da escrituração o %s dos %s deste %s, que somados dão o seu %s, ou "
                                 "o próprio %s: %s.";
struct TTotalDeDetalhes {
    const char* Total;
    const char* Campo;
    const char* Detalhe;
    const char* CampoDetalhe;
};
const TTotalDeDetalhes kTotaisDeDetalhes[] = {
    {"M400", "VL_TOT_REC", "M410", "VL_REC"},
    {"M800", "VL_TOT_REC", "M810", "VL_REC"},
};
// A credit's detail (M105, M505) under a code of a kind of revenue its CST is not linked to, a base credited more than
// once, parts of a shared base off the shares of 0111's gross revenue, a credit of nature 13 without its description:
// mended in the editor, where the credits are; the ERP holds no such thing. %1 the credit's register, %2 the detail,
// %3 the base's field, %4 where the editor shows the detail, %5 where it shows the credit.
const char* const kCreditoDoCST =
    "Exclua no editor da escrituração este %2 e inclua-o sob um %1 de código de um tipo de receita a que o seu "
    "CST se vincula (1xx tributada no mercado interno, 2xx não tributada, 3xx exportação), acertando a base "
    "(%3) e o crédito (VL_CRED, VL_CRED_DISP, SLD_CRED) dos dois %1: %4, e %5.";
const char* const kCreditoRateado =
    "Reparta no editor da escrituração a base não cumulativa do detalhamento entre os códigos de crédito dos tipos "
    "de receita do seu CST, pela receita bruta de cada tipo no período (0111) ou pela apropriação direta da empresa, "
    "de modo que a base (%3) dos %2 some a base não cumulativa uma vez só, e acerte a base e o crédito (VL_CRED, "
    "VL_CRED_DISP, SLD_CRED) dos seus %1: %4, e %5.";
const char* const kCreditoProporcional =
    "Acerte no editor da escrituração a base (%3) dos %2 do detalhamento em cada código de crédito do seu CST com a "
    "parcela que o rateio pela receita bruta do 0111 lhe dá, incluindo a que faltar sob o %1 do seu código, e a base "
    "e o crédito (VL_CRED, VL_CRED_DISP, SLD_CRED) de cada %1: %4, e %5.";
const char* const kCreditoDescrito =
    "Descreva no editor da escrituração o crédito deste %2 no seu DESC_CRED (até 60 caracteres: o que é o crédito, "
    "como o tipo do documento que o gerou): %4.";
struct TRemedioDoCredito {
    const char* Regra;
    const char* Texto;
    bool Incluir;  // a part may be missing: the routes with every button
};
const TRemedioDoCredito kRemediosDoCredito[] = {
    {"credito_grupo", kCreditoDoCST, false},
    {"credito_rateio", kCreditoRateado, false},
    {"credito_proporcional", kCreditoProporcional, true},
    {"credito_descricao", kCreditoDescrito, false},
};
// A credit deducted beyond the period's non-cumulative contribution (M200, M600): the credits' deductions brought down
// to it in the editor, and the totals with them. %1 the credit's register, %2 the total's, %3 and %4 where the editor
// shows each.
const char* const kDescontoAcimaDaContribuicao =
    "Reduza no editor da escrituração o crédito descontado até a contribuição do período: o VL_CRED_DESC de cada %1, "
    "com IND_DESC_CRED 1 e o resto no SLD_CRED, %3, e os VL_TOT_CRED_DESC, VL_TOT_CONT_NC_DEV, VL_CONT_NC_REC e "
    "VL_TOT_CONT_REC deste %2, %4.";
// What the file of a company taxed only in the cumulative regime holds of credit and of non-cumulative contribution,
// of one tax: all of it mended in one go in the editor, each register the checker refuses with its route (%1, the
// parts below, each with its route); the ERP mended for the filings to come where it booked the credit (%2); or the
// 0110's incidence mended where the company is in fact non-cumulative (%3, where the editor changes the 0110).
const char* const kRegimeCumulativo =
    "A empresa só do regime cumulativo não escritura crédito nem contribuição não cumulativa; no editor da "
    "escrituração, de uma vez: %1.%2 Se a empresa é do regime não cumulativo, corrija a incidência tributária "
    "(COD_INC_TRIB) do 0110: %3.";
// A contribution of a code of the basic rate at another rate, in a file of another regime: its rate, contribution and
// total mended in the editor (%1, the parts below).
const char* const kAliquotaDoCodigo = "No editor da escrituração, de uma vez: %1.";
// The parts: the credits removed with their details (%1 the credit, %2 its details, %3 where the editor removes it);
// each contribution under a non-cumulative code moved to the cumulative one, or of a code of the basic rate (01, 51)
// brought to it (%1 the register); the total's non-cumulative fields brought to zero, the contribution and what is
// deducted from it in its cumulative ones, or its totals following the contributions (%1 the total). Each of the last
// two with the figures the checker works out of the file (kDigitando) and its route.
const char* const kExcluaOsCreditos = "exclua cada %1, com os seus %2 (%3)";
const char* const kContribuicaoCumulativa =
    "passe cada %1 de contribuição não cumulativa ao código cumulativo da mesma contribuição (01 a 51, 02 a 52, 03 a "
    "53, 04 a 54, 71 a 72)";
const char* const kContribuicaoDaAliquota = "dê a cada %1 de código 01 ou 51 a alíquota básica do seu código";
const char* const kTotalCumulativo =
    "deixe em 0,00 os valores do regime não cumulativo do %1, com a contribuição, as retenções e as deduções nos "
    "campos do regime cumulativo";
const char* const kTotalDaAliquota = "acerte com elas os totais do %1";
// The figures of a part, which the edit dialogs of block M do not work out themselves: %1 the lines', each one
// kEmendaDaLinha (%1 the register, %2 what tells it in the editor's list, %3 the fields and their values) or
// kEmendaDoTotal (%1 the register, %2 the fields and their values).
const char* const kDigitando = ", digitando o que o diálogo não refaz: %1";
const char* const kEmendaDaLinha = "o %1 que tem %2 passa a %3";
const char* const kEmendaDoTotal = "o %1 passa a %2";
const char* const kCreditoDoERP = " O ERP, que não guarda o bloco M, lança o crédito pelo CST das entradas: corrija-o "
                                  "no ERP, para as próximas escriturações.";
// Another refusal of the same contributions of one tax, whose remedy the first one gives (%1 the tax with its
// article, %2 that refusal's register, %3 its line).
const char* const kRemedioJaDito =
    "Acerte-o com o resto do bloco M %1, de uma vez, como diz a recusa do registro %2, linha %3.";
// A rate in percent beside the quantity and rate in reais of a credit (M100, M500): a part of the credit of its own,
// by value (an import credited by value and by unit), which goes to a credit of its own of the same code, so that
// neither part is lost. %1 the credit, %2 its detail, %3 to %6 the base in value, its rate, the quantity and its rate,
// %7 where the editor changes this credit, %8 where it adds one, %9 where it shows the details.
const char* const kCreditoEmDuasPartes =
    "Ponha no editor da escrituração cada parte do crédito num %1 seu, do mesmo código, para que nenhuma se perca: "
    "neste, a parte por unidade de medida, com a quantidade e a alíquota em reais (%5, %6), a base em valor e a "
    "alíquota em percentual em branco, %7; num %1 novo, a parte em percentual, com a base em valor e a alíquota em "
    "percentual (%3, %4), a quantidade e a alíquota em reais em branco, %8; cada um com o seu crédito (VL_CRED, "
    "VL_CRED_DISP, VL_CRED_DESC, SLD_CRED) e os seus %2, as quantidades sob o por unidade e as bases em valor sob o "
    "em percentual, %9. Uma alíquota em percentual sem base em valor não dá crédito: deixe-a só em branco.";
// A base in value at no rate in percent beside them credits nothing: left blank, in the credit and its details. %1
// the credit, %2 its detail, %3 the base, %4 and %5 where the editor changes each.
const char* const kBaseSemAliquota =
    "Deixe em branco no editor da escrituração a base em valor (%3) deste %1, que sem alíquota em percentual não dá "
    "crédito, %4, e a dos seus %2, %5.";
// An adjustment of a credit without its detail (M110, M510), which the program does not keep: the file as it is is
// refused, and the adjustment comes out of the credit and the deduction in the editor. %1 the credit, %2 the total,
// %3 the detail, %4 and %5 where the editor shows the credit and the total.
const char* const kAjusteSemDetalhe =
    "Este programa não escritura o %3, que detalha os ajustes do crédito, e o validador recusa o arquivo como está: "
    "tire no editor da escrituração o ajuste deste %1, com VL_AJUS_ACRES e VL_AJUS_REDUC em 0,00 e o VL_CRED_DISP, o "
    "VL_CRED_DESC e o SLD_CRED refeitos sem ele, %4, e acerte com eles o VL_TOT_CRED_DESC, o VL_TOT_CONT_NC_DEV, o "
    "VL_CONT_NC_REC e o VL_TOT_CONT_REC do %2, %5.";
// A contribution register the file lacks (M210, M610) though it has revenue that bears it: added in the editor, under
// the total. %1 the register, %2 where the editor adds it.
const char* const kContribuicaoQueFalta =
    "Inclua no editor da escrituração o %1 da contribuição dessa receita, com o seu código (COD_CONT) e alíquota: %2.";
// Any other field of block M, which the ERP does not hold: mended in the editor alone. %s where it shows the field.
const char* const kBlocoMNoEditor = "Corrija no editor da escrituração, que é onde o bloco M se acerta: %s.";
// A service imported without the payment of its import contributions (A120), which the ERP does not keep: added in
// the editor under its document, or the item's origin mended where it is no import. %1 where the editor adds the
// A120, %2 where it shows the item.
const char* const kSemA120 =
    "Inclua no editor da escrituração o A120 deste documento, com o pagamento do PIS/Pasep-Importação e da "
    "Cofins-Importação (VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP, DT_PAG_PIS, VL_BC_COFINS, VL_COFINS_IMP, DT_PAG_COFINS e "
    "LOC_EXE_SERV), que o ERP não guarda: %1; ou, se o serviço não é importado, mude o IND_ORIG_CRED do item para 0 "
    "(operação no mercado interno): %2.";
// The registers of block M of each tax: the credit with its details and adjustments, the total with its
// contributions, and the credit's base in value.
struct TBlocoMDoTributo {
    const char* Tributo;  // with its article: "do PIS/Pasep", "da Cofins"
    const char* Credito;
    const char* Detalhe;
    const char* Ajuste;
    const char* Total;
    const char* Contribuicao;
    const char* Base;
};
const TBlocoMDoTributo kBlocosM[] = {
    {"do PIS/Pasep", "M100", "M105", "M110", "M200", "M210", "VL_BC_PIS"},
    {"da Cofins", "M500", "M505", "M510", "M600", "M610", "VL_BC_COFINS"},
};
const char* const kDoDocumento = ", do documento número %s";
const char* const kDaLinha = ", referente a %s";

// "a, b e c".
QString Enumerar(const QStringList& itens)
{
    return itens.size() < 2 ? itens.join(QString())
                            : QStringList(itens.mid(0, itens.size() - 1)).join(QStringLiteral(", ")) +
                                  QStringLiteral(" e ") + itens.back();
}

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
                ? Enumerar(Nomeados)
                : Format(QString::fromUtf8(kMaisDocumentos),
                         {Nomeados.join(QStringLiteral(", ")),
                          Contados(size_t(Todos.size() - Nomeados.size()), "documento", "documentos")});
        return Format(QString::fromUtf8(kOutrosDocumentos), {lista});
    }
};

// The save's own refusals of faults the checker finds too (TMotivo::Regra), by the checker's check, register and field:
// where each note is in the report, the document it is of (none: every line of that register and field), whether it
// names one, and the reason of its entry, which says what to do.
class TProprias {
public:
    struct TPropria {
        size_t Indice;
        QString Numero;
        bool DeDocumento;
        QString Motivo;
        bool Tomada = false;
    };

    explicit TProprias(const geracao::TRelatorioGeracao& relatorio)
    {
        const geracao::TOcorrenciaGeracao* primeira = relatorio.Ocorrencias().data();
        for (const geracao::TEntradaRelatorio& e : relatorio.Entradas())
            for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
                if (o->Motivo.Recusa && o->Motivo.Regra && !o->Registro.isEmpty())
                    FPorFalha[Chave(QString::fromUtf8(o->Motivo.Regra), o->Registro, o->Campo)].push_back(
                        {static_cast<size_t>(o - primeira), SemZeros(o->Documento.Numero), !o->Documento.Vazio(),
                         e.Motivo});
    }

    // The notes that name failure f: of its check, register and field, and of its document or of none. Those no
    // fault took before go into Notas (and are taken); the first reason met goes into Motivo, taken or not.
    void DaFalha(const conferencia::Falha& f, std::vector<const TPropria*>& Notas, QString& Motivo)
    {
        const auto it = FPorFalha.find(Chave(Texto(f.regra), Texto(f.reg), Texto(f.campo)));
        if (it == FPorFalha.end())
            return;
        const QString documento = SemZeros(DoArquivo(f.documento));
        for (TPropria& p : *it) {
            if (!p.Numero.isEmpty() && p.Numero != documento)
                continue;
            if (Motivo.isEmpty())
                Motivo = p.Motivo;
            if (!p.Tomada) {
                p.Tomada = true;
                Notas.push_back(&p);
            }
        }
    }

private:
    static QString Chave(const QString& regra, const QString& registro, const QString& campo)
    {
        return regra + QChar(0x1f) + registro + QChar(0x1f) + campo;
    }
    QHash<QString, std::vector<TPropria>> FPorFalha;
};

// The total of `registro` and `campo` (M400, VL_TOT_REC) the checker holds to its details; null for another fault.
const TTotalDeDetalhes* TotalDeDetalhes(const QString& registro, const QString& campo)
{
    for (const TTotalDeDetalhes& t : kTotaisDeDetalhes)
        if (registro == QLatin1String(t.Total) && campo == QLatin1String(t.Campo))
            return &t;
    return nullptr;
}

// The remedy of a credit's check; null for another check.
const TRemedioDoCredito* RemedioDoCredito(const std::string& regra)
{
    for (const TRemedioDoCredito& r : kRemediosDoCredito)
        if (regra == r.Regra)
            return &r;
    return nullptr;
}

// The registers of the tax of `registro`, a register of block M: the PIS/Pasep's are M100 to M499, the COFINS's M500
// to M899.
const TBlocoMDoTributo& BlocoMDe(const QString& registro)
{
    return registro >= QLatin1String("M500") ? kBlocosM[1] : kBlocosM[0];
}

// `texto` with %1, %2 ... put in from `valores`, each where it stands (a text may leave some out).
QString Preencher(const char* texto, std::initializer_list<QString> valores)
{
    QString t = QString::fromUtf8(texto);
    int k = static_cast<int>(valores.size());
    for (auto v = std::rbegin(valores); v != std::rend(valores); ++v, --k)
        t.replace(u'%' + QString::number(k), *v);
    return t;
}

// A refusal of what a company taxed only in the cumulative regime does not have: a credit, a non-cumulative
// contribution.
bool DoRegimeCumulativo(const std::string& regra)
{
    return regra == "credito_cumulativo" || regra == "regime_cumulativo";
}

// A refusal of a tax's contributions, mended in one go with the others of that tax: those of the cumulative regime
// alone, and a contribution off its code's basic rate.
bool DasContribuicoes(const std::string& regra)
{
    return DoRegimeCumulativo(regra) || regra == "contribuicao_aliquota";
}

// The figures the checker works out for the lines of `registro` (conferencia::Resultado::emendas), in the words of
// kEmendaDaLinha and kEmendaDoTotal; empty when it gives none.
QString Figuras(const std::vector<conferencia::Resultado::Emenda>& Emendas, const char* registro)
{
    const auto pares = [](const std::vector<std::pair<std::string, std::string>>& campos) {
        QStringList t;
        for (const auto& [campo, valor] : campos)
            t << Texto(campo) + u' ' + DoArquivo(valor);
        return Enumerar(t);
    };
    QStringList linhas;
    for (const conferencia::Resultado::Emenda& e : Emendas)
        if (e.reg == registro)
            linhas << (e.chave.empty()
                           ? Preencher(kEmendaDoTotal, {QLatin1String(registro), pares(e.campos)})
                           : Preencher(kEmendaDaLinha, {QLatin1String(registro), pares(e.chave), pares(e.campos)}));
    return linhas.join(QStringLiteral("; "));
}

// What a company mends of the contributions of tax `t` in the editor, in one go: each of its registers refused as of
// the cumulative regime alone (`DoRegime`), with the credits to remove, and the contributions and total with the
// figures the checker works out (`Emendas`).
QString RemedioDasContribuicoes(const TBlocoMDoTributo& t, const QSet<QString>& DoRegime,
                                const std::vector<conferencia::Resultado::Emenda>& Emendas)
{
    const geracao::TEscrituracao e = geracao::TEscrituracao::Contribuicoes;
    const auto recusado = [&](const char* registro) { return DoRegime.contains(QLatin1String(registro)); };
    // What to do with the register, the figures to type, and where the editor changes it.
    const auto parte = [&](const char* oQue, const char* registro) {
        const QString figuras = Figuras(Emendas, registro);
        return Preencher(oQue, {QLatin1String(registro)}) +
               (figuras.isEmpty() ? QString() : Preencher(kDigitando, {figuras})) + QStringLiteral(" (") +
               geracao::RotaNoEditor(e, QLatin1String(registro)) + u')';
    };
    const bool doRegime = recusado(t.Credito) || recusado(t.Contribuicao) || recusado(t.Total);
    QStringList partes;
    if (recusado(t.Credito))
        partes << Preencher(kExcluaOsCreditos, {QLatin1String(t.Credito), QLatin1String(t.Detalhe),
                                                geracao::RotaNoEditor(e, QLatin1String(t.Credito), "Excluir")});
    if (recusado(t.Contribuicao))
        partes << parte(kContribuicaoCumulativa, t.Contribuicao);
    else if (!Figuras(Emendas, t.Contribuicao).isEmpty())
        partes << parte(kContribuicaoDaAliquota, t.Contribuicao);
    if (recusado(t.Total))
        partes << parte(kTotalCumulativo, t.Total);
    else if (!Figuras(Emendas, t.Total).isEmpty())
        partes << parte(kTotalDaAliquota, t.Total);
    if (!doRegime)
        return Preencher(kAliquotaDoCodigo, {partes.join(QStringLiteral("; "))});
    return Preencher(kRegimeCumulativo,
                     {partes.join(QStringLiteral("; ")),
                      recusado(t.Credito) ? QString::fromUtf8(kCreditoDoERP) : QString(),
                      geracao::RotaNoEditor(e, QStringLiteral("0110"))});
}

// A reason as what to do after what is wrong: a sentence of its own.
QString Providencia(QString motivo)
{
    motivo = motivo.trimmed();
    if (!motivo.isEmpty())
        motivo[0] = motivo[0].toUpper();
    if (!motivo.endsWith(u'.'))
        motivo += u'.';
    return motivo;
}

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
// (a CNPJ) of that register, field and value; a value as stored and as the file writes it in full width (a
// municipality "0" written "0000000") is one value.
void AnotarDoEscritor(geracao::TRelatorioGeracao& Relatorio, geracao::TRelatorioGeracao& DoEscritor,
                      const conferencia::Resultado& Conferencia)
{
    QSet<QString> campos, valores;
    const auto achada = [&](const conferencia::Falha& f) {
        campos.insert(Chave(Texto(f.reg), Texto(f.campo)));
        valores.insert(Chave(Texto(f.reg), Texto(f.campo), SemZeros(DoArquivo(f.valor))));
    };
    for (const conferencia::Falha& f : Conferencia.falhas)
        achada(f);
    for (const auto& [grupo, contagem] : Conferencia.contadas)
        achada(contagem.primeira);
    for (const geracao::TOcorrenciaGeracao& o : DoEscritor.Ocorrencias()) {
        const bool doChecador = o.Motivo.Recusa && !o.Campo.isEmpty() &&
                                (o.Valor.isEmpty() ? campos.contains(Chave(o.Registro, o.Campo))
                                                   : valores.contains(Chave(o.Registro, o.Campo, SemZeros(o.Valor))));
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
    // Only the save's own rules name the checker's faults; the writer's notes come in after them.
    TProprias proprias(Relatorio);
    AnotarDoEscritor(Relatorio, DoEscritor, Conferencia);
    // The faults as the checker finds them, in the order of their first line.
    struct TGrupo {
        const conferencia::Falha* Primeira = nullptr;
        size_t Linhas = 0;
        TOutrosDocumentos Outros;
        std::vector<const TProprias::TPropria*> Proprias;  // the save's own notes of the fault
        QString Motivo;                                    // ... and what to do, by them
    };
    std::vector<TGrupo> grupos;
    for (const conferencia::Resultado::Grupo& g : Conferencia.Grupos()) {
        TGrupo grupo;
        for (const size_t k : g.falhas) {
            const conferencia::Falha& f = Conferencia.falhas[k];
            if (JaNomeada && JaNomeada(f))
                continue;
            if (!grupo.Primeira) {
                grupo.Primeira = &f;
                grupo.Outros.Primeiro = SemZeros(DoArquivo(f.documento));
            }
            ++grupo.Linhas;
            grupo.Outros.Incluir(f.documento);
            proprias.DaFalha(f, grupo.Proprias, grupo.Motivo);
        }
        if (grupo.Primeira)
            grupos.push_back(std::move(grupo));
    }
    // The groups only counted, by their first line.
    for (const auto& [chave, contagem] : Conferencia.contadas)
        if (!(JaNomeada && JaNomeada(contagem.primeira))) {
            TGrupo grupo{&contagem.primeira, static_cast<size_t>(contagem.linhas), {}, {}, {}};
            proprias.DaFalha(contagem.primeira, grupo.Proprias, grupo.Motivo);
            grupos.push_back(std::move(grupo));
        }
    // The registers refused for a company taxed only in the cumulative regime, whose remedy names them all; where the
    // remedy of each tax's contributions is said, the other refusals of them pointing to it.
    QSet<QString> doRegimeCumulativo;
    for (const TGrupo& g : grupos)
        if (DoRegimeCumulativo(g.Primeira->regra))
            doRegimeCumulativo.insert(Texto(g.Primeira->reg));
    std::map<const TBlocoMDoTributo*, const conferencia::Falha*> remedioDito;
    std::vector<size_t> retiradas;  // own notes the checker's entry of their fault tells instead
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
        // What to do: as the save's own rule of the fault says, else where the editor shows it, else the ERP.
        const geracao::TEscrituracao escrituracao = Relatorio.Escrituracao();
        QString remedio;
        if (!g.Motivo.isEmpty()) {
            remedio = Providencia(g.Motivo);
        } else if (const TRemedioDoCredito* c = RemedioDoCredito(f.regra); c && OndeNoEditor) {
            // A credit the program or the user put under a code its CST does not take, credited more than once,
            // apportioned off 0111, or left undescribed.
            const QString credito = QLatin1String(BlocoMDe(registro).Credito);
            const QString base = QLatin1String(BlocoMDe(registro).Base);
            const QString campoDaRota = c->Incluir ? QString() : base;
            remedio = Preencher(c->Texto, {credito, registro, base, OndeNoEditor(registro, campoDaRota),
                                           OndeNoEditor(credito, campoDaRota)});
        } else if (const QString a120 = OndeNoEditor && f.regra == "A120"
                                            ? geracao::RotaParaIncluir(escrituracao, registro, DoArquivo(f.documento))
                                            : QString();
                   !a120.isEmpty()) {
            const QString item = OndeNoEditor(QStringLiteral("A170"), QStringLiteral("IND_ORIG_CRED"));
            remedio = Preencher(kSemA120, {a120, item});
        } else if (OndeNoEditor && f.regra == "C120" && escrituracao == geracao::TEscrituracao::Contribuicoes) {
            // The program writes a C120 only from the declarations of the company's own entries: where the file
            // lacks one, it is added in the editor under its document.
            remedio = Providencia(geracao::ProvidenciaSemC120(DoArquivo(f.documento)));
        } else if (const QString m210 = OndeNoEditor && f.regra == f.reg && campo.isEmpty() &&
                                                (registro == QLatin1String("M210") || registro == QLatin1String("M610"))
                                            ? geracao::RotaParaIncluir(escrituracao, registro)
                                            : QString();
                   !m210.isEmpty()) {
            remedio = Preencher(kContribuicaoQueFalta, {registro, m210});
        } else if (OndeNoEditor && DasContribuicoes(f.regra)) {
            // Removing the credits alone leaves the total deducting them, and a contribution's code or rate changed
            // alone leaves the total as it was: every register of the tax at once, said once.
            const TBlocoMDoTributo& t = BlocoMDe(registro);
            if (const auto dito = remedioDito.find(&t); dito != remedioDito.end()) {
                remedio = Preencher(kRemedioJaDito, {QString::fromUtf8(t.Tributo), Texto(dito->second->reg),
                                                     QString::number(dito->second->linha)});
            } else {
                remedio = RemedioDasContribuicoes(t, doRegimeCumulativo, Conferencia.emendas);
                remedioDito.emplace(&t, &f);
            }
        } else if (OndeNoEditor && f.regra == "credito_por_unidade") {
            const TBlocoMDoTributo& t = BlocoMDe(registro);
            const QString base = QLatin1String(t.Base), detalhe = QLatin1String(t.Detalhe);
            const QString tributo = base.mid(base.lastIndexOf(u'_') + 1);
            remedio = campo == base
                          ? Preencher(kBaseSemAliquota, {registro, detalhe, base, OndeNoEditor(registro, campo),
                                                         OndeNoEditor(detalhe, base)})
                          : Preencher(kCreditoEmDuasPartes,
                                      {registro, detalhe, base, "ALIQ_" + tributo, "QUANT_BC_" + tributo,
                                       "ALIQ_" + tributo + "_QUANT", OndeNoEditor(registro, campo),
                                       geracao::RotaParaIncluir(escrituracao, registro),
                                       OndeNoEditor(detalhe, QString())});
        } else if (OndeNoEditor && f.regra == "credito_excedente") {
            const QString credito = QLatin1String(BlocoMDe(registro).Credito);
            remedio = Preencher(kDescontoAcimaDaContribuicao,
                                {credito, registro, OndeNoEditor(credito, QStringLiteral("VL_CRED_DESC")),
                                 OndeNoEditor(registro, campo)});
        } else if (OndeNoEditor && f.regra == "credito_ajuste") {
            const TBlocoMDoTributo& t = BlocoMDe(registro);
            const QString total = QLatin1String(t.Total);
            remedio = Preencher(kAjusteSemDetalhe, {registro, total, QLatin1String(t.Ajuste),
                                                    OndeNoEditor(registro, campo),
                                                    OndeNoEditor(total, QStringLiteral("VL_TOT_CRED_DESC"))});
        } else if (const TTotalDeDetalhes* t = TotalDeDetalhes(registro, campo); t && OndeNoEditor) {
            // A total off its details is mended where the user typed it: the details, listed beneath the total.
            const QString detalhe = QString::fromLatin1(t->Detalhe);
            const QString campoDetalhe = QString::fromLatin1(t->CampoDetalhe);
            remedio = Format(QString::fromUtf8(kNosDetalhes), {campoDetalhe, detalhe, registro, campo, campo,
                                                               OndeNoEditor(detalhe, campoDetalhe)});
        } else {
            const QString onde = OndeNoEditor && !registro.isEmpty() ? OndeNoEditor(registro, campo) : QString();
            remedio = onde.isEmpty()
                          ? Format(QString::fromUtf8(kForaDoEditor),
                                   {geracao::Providencia(escrituracao, QString::fromUtf8(kNoERP))})
                      : escrituracao == geracao::TEscrituracao::Contribuicoes && registro.startsWith(u'M')
                          ? Format(QString::fromUtf8(kBlocoMNoEditor), {onde})
                          : Providencia(geracao::Providencia(escrituracao, QString::fromUtf8(kNoERP),
                                                             Format(QString::fromUtf8(kNoEditor), {onde})));
        }
        const QString falha = f.linha > 0
                                  ? Format(QString::fromUtf8(kRecusa), {Texto(f.texto), Linhas(g.Linhas), primeira})
                                  : Format(QString::fromUtf8(kRecusaDoArquivo), {Texto(f.texto)});
        const QString texto = Format(QString::fromUtf8(kComProvidencia), {falha, remedio});
        // The own notes stay beneath the entry, which is told in the checker's words: each of a document (a
        // printer's day, an invoice) by it, each of several of no document (printers) in its own words. A single one
        // of no document gives way to the checker's entry. A note of a document whose rule says another thing to do (a
        // document whose person is a client beside one whose person is a supplier) keeps its own words as what to do.
        if (g.Proprias.size() == 1 && !g.Proprias.front()->DeDocumento) {
            retiradas.push_back(g.Proprias.front()->Indice);
        } else if (!g.Proprias.empty()) {
            for (const TProprias::TPropria* p : g.Proprias)
                Relatorio.Reescrever(p->Indice,
                                     !p->DeDocumento || p->Motivo == g.Motivo
                                         ? texto
                                         : Format(QString::fromUtf8(kComProvidencia), {falha, Providencia(p->Motivo)}),
                                     p->DeDocumento);
            continue;
        }
        Relatorio.AnotarNoArquivo(registro, campo, QString(), texto, {.Texto = texto, .Recusa = true});
    }
    Relatorio.Retirar(retiradas);
}

} // namespace gravacaosped
