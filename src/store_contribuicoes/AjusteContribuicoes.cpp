/*
 * Fits the PIS/COFINS codes and amounts an EFD Contribuições generation reads from the ERP to what
 * each register accepts, and notes every change on the running report when one exists. CST checks
 * look both taxes up in TabelaCstPis. Registers with a narrower CST list store their
 * other-operations code for anything outside it. Optional codes, negative amounts and missing item
 * values are replaced with empty, zero, or quantity times unit price, and noted the same way. Each
 * helper returns the value to store whether or not a report is running.
 */
#include "store_contribuicoes/AjusteContribuicoes.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <algorithm>
#include <cstring>

using namespace geracao;

namespace epc {

namespace {

const char* const kCSTInvalido = "CST que não é código da tabela: item não gerado";
// %s: the code stored and its name, taken from a TOutras.
const char* const kCSTForaDoRegistro = "CST não aceito pelo registro: gravado %s (%s); corrija o ERP ou o registro";
// %s: the code stored, its name, what to do in the filing.
const char* const kSemCST =
    "item sem CST no ERP: gravado %s (%s), que fica fora do bloco M; informe o CST do item no ERP, para as próximas "
    "escriturações, e, nesta, %s";
// %s: where the editor shows the item's register, then block M's revenue.
const char* const kCorrijaOCST = "corrija-o no editor da escrituração (%s) e lance a sua receita %s";
const char* const kCodigoInvalido = "código que não é da tabela: gravado vazio";
const char* const kNegativo = "valor negativo, que o leiaute não aceita: gravado 0,00";
// %s: the value stored, then the quantity and the unit price as TextoMilionesimos writes them.
const char* const kValorDoItem =
    "item sem o valor no ERP: gravado %s, a quantidade %s vezes o preço unitário %s; informe o valor no ERP";
// The shared reason of the entry, so the notes of different items gather under one entry while
// each keeps its own numbers.
const char* const kValorDoItemMotivo =
    "item sem o valor no ERP: gravado o da quantidade vezes o preço unitário; informe o valor no ERP";

// The code of other operations of a direction, which a register stores for a CST it cannot take.
struct TOutras {
    const char* Codigo;
    const char* Descricao;
};
const TOutras kOutrasSaida = {"49", "outras operações de saída"};
const TOutras kOutrasEntrada = {"98", "outras operações de entrada"};

// The CSTs a register of narrower list takes (guide, field CST of each), and what it stores for the others.
struct TListaCST {
    const char* Registros[2];
    const char* Codigos;  // two-digit codes, blank-separated
    const TOutras& Outras;
};
// Each list names the two registers that share it; a register named in none has no narrower list,
// and ListaDo returns null for it.
const TListaCST kListas[] = {
    {{"C191", "C195"}, "49 50 51 52 53 54 55 56 60 61 62 63 64 65 66 70 71 72 73 74 75 98 99", kOutrasEntrada},
    {{"C501", "C505"}, "50 51 52 53 54 55 56 60 61 62 63 64 65 66 70 71 72 73 74 75 98 99", kOutrasEntrada},
    {{"C181", "C185"}, "01 02 03 04 05 06 07 08 09 49 99", kOutrasSaida},
};

const TListaCST* ListaDo(const char* registro)
{
    for (const TListaCST& l : kListas)
        for (const char* r : l.Registros)
            if (std::strcmp(r, registro) == 0)
                return &l;
    return nullptr;
}

// The code of other operations stored in place of `cst`, noted with `motivo` (kSemCST: with what to do in the filing).
QString OutrasOperacoes(const TOutras& outras, const QString& cst, const char* registro, const char* campo, int item,
                        const char* motivo)
{
    // The code is returned even when no report runs; only the note depends on one.
    if (TRelatorioGeracao* r = RelatorioAtivo()) {
        const QString codigo = QString::fromLatin1(outras.Codigo), descricao = QString::fromUtf8(outras.Descricao);
        // Compared by address: only the kSemCST constant itself, not an equal text, gets the third
        // part with the editor route and block M.
        const QString texto =
            motivo == kSemCST
                ? Format(QString::fromUtf8(kSemCST),
                         {codigo, descricao,
                          Format(QString::fromUtf8(kCorrijaOCST),
                                 {RotaNoEditor(TEscrituracao::Contribuicoes, QString::fromLatin1(registro)),
                                  ReceitaNoBlocoM()})})
                : Format(QString::fromUtf8(motivo), {codigo, descricao});
        r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), cst, texto);
    }
    return QString::fromLatin1(outras.Codigo);
}

// An amount of a column in millionths, exactly as the server keeps it (a unit price has six decimals); none when
// the column holds no number.
std::optional<__int128> Milionesimos(const Field& campo)
{
    if (campo.IsNull())
        return std::nullopt;
    // Commas become dots, so '12,5' and '12.5' both give 12500000.
    const QString texto = campo.AsString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo || texto.startsWith(QLatin1Char('+')))
        ++i;
    __int128 valor = 0;
    int digitos = 0, decimais = -1;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Only the first dot starts the decimals; a second one fails the digit test below, and the
        // text then has no number.
        if (c == QLatin1Char('.') && decimais < 0) {
            decimais = 0;
            continue;
        }
        // A sign inside the text, a letter, or more than 30 kept digits means no number; the digit
        // limit keeps the value well inside 128 bits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || digitos >= 30)
            return std::nullopt;
        // Digits past the sixth decimal are cut, not rounded, though they are still checked:
        // '1.2345678' gives 1234567.
        if (decimais >= 6)
            continue;  // beyond a millionth: the column has none
        valor = valor * 10 + (c.unicode() - '0');
        ++digitos;
        if (decimais >= 0)
            ++decimais;
    }
    // Empty text, a lone sign or a lone dot has no digit and so no number.
    if (digitos == 0)
        return std::nullopt;
    // Scales to six decimals: '12.5' (125, one decimal) times 10^5 is 12500000, and '3' (no dot)
    // times 10^6 is 3000000.
    for (int k = std::max(decimais, 0); k < 6; ++k)
        valor *= 10;
    return negativo ? -valor : valor;
}

// Millionths as the report writes an amount: "12,3456", "-1,5", "3".
QString TextoMilionesimos(__int128 valor)
{
    const bool negativo = valor < 0;
    const __int128 absoluto = negativo ? -valor : valor;
    // The remainder is padded to six digits and its trailing zeros dropped: 12345600 gives
    // '345600', then '3456', written '12,3456'.
    QString fracao = QString::number(static_cast<qint64>(absoluto % 1000000)).rightJustified(6, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    // Whole parts beyond 64 bits are no unit price of any column.
    const QString inteiro = QString::number(static_cast<qint64>(absoluto / 1000000));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro +
           (fracao.isEmpty() ? QString() : QLatin1Char(',') + fracao);
}

} // namespace

bool CSTValido(const QString& cst, const char* registro, const char* campo, int item)
{
    // An invalid code is noted under the caller's register and field; the caller leaves the item
    // out on false.
    bool valido = false;
    CodigoDaTabela(cst, TabelaCstPis, valido);
    if (!valido)
        if (TRelatorioGeracao* r = RelatorioAtivo())
            r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), cst,
                          QString::fromUtf8(kCSTInvalido));
    return valido;
}

bool CSTsValidos(const QString& cstPIS, const QString& cstCOFINS, const char* registroPIS, const char* registroCOFINS,
                 int item)
{
    // Both calls run before the results are combined, so an item wrong in both taxes gets a note
    // for each.
    const bool pis = CSTValido(cstPIS, registroPIS, "CST_PIS", item);
    const bool cofins = CSTValido(cstCOFINS, registroCOFINS, "CST_COFINS", item);
    return pis && cofins;
}

QString CSTDoRegistro(const QString& cst, const char* registro, const char* campo, int item)
{
    bool valido = false;
    const QString codigo = CodigoDaTabela(cst, TabelaCstPis, valido);
    const TListaCST* lista = ListaDo(registro);
    // A register without a narrower list keeps the table's code, or the raw text when the table
    // gives none, and nothing is noted.
    if (!lista)
        return codigo.isEmpty() ? cst : codigo;
    if (cst.trimmed().isEmpty())
        return OutrasOperacoes(lista->Outras, cst, registro, campo, item, kSemCST);
    // The code is looked up in the list's blank-separated text; a code the table rejects (empty)
    // also goes to other operations.
    if (!codigo.isEmpty() && std::strstr(lista->Codigos, codigo.toLatin1().constData()))
        return codigo;
    return OutrasOperacoes(lista->Outras, cst, registro, campo, item, kCSTForaDoRegistro);
}

QString CSTDoItem(const QString& cst, bool saida, const char* registro, const char* campo, int item)
{
    // Only registers with a list are fitted; for the others a non-blank CST passes as read,
    // untrimmed.
    if (!cst.trimmed().isEmpty())
        return ListaDo(registro) ? CSTDoRegistro(cst, registro, campo, item) : cst;
    // A blank CST takes the direction's code (49 leaving, 98 entering) rather than the list's,
    // even for a register that has a list.
    return OutrasOperacoes(saida ? kOutrasSaida : kOutrasEntrada, cst, registro, campo, item, kSemCST);
}

QString CodigoOpcional(const QString& valor, const char* registro, const char* campo, int item,
                       const TTabelaCodigos* tabela)
{
    const QString texto = valor.trimmed();
    // Valid when the text is all digits; an empty value passes and comes back empty without a
    // note.
    bool valido = SomenteNumeros(texto) == texto;
    QString codigo = texto;
    // The table is consulted only for digit strings, and it may still reject the code.
    if (valido && tabela && !texto.isEmpty())
        codigo = CodigoDaTabela(texto, *tabela, valido);
    if (valido)
        return codigo;
    if (TRelatorioGeracao* r = RelatorioAtivo())
        r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), valor,
                      QString::fromUtf8(kCodigoInvalido));
    return QString();
}

Currency SemSinal(Currency valor, const char* registro, const char* campo, int item, const char* providencia)
{
    // Zero and positive amounts pass unchanged; a negative one is noted with the caller's
    // providencia, or kNegativo, and returned as zero.
    if (valor >= Currency())
        return valor;
    if (TRelatorioGeracao* r = RelatorioAtivo())
        r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), TextoValor(valor),
                      QString::fromUtf8(providencia ? providencia : kNegativo));
    return Currency();
}

std::optional<Currency> ValorDoItem(Dataset& item, const char* total, const char* quantidade, const char* unitario,
                                    const char* registro, int nItem)
{
    // A total given by the ERP is taken as it stands; only a null total is worked out.
    if (!item.FieldByName(QLatin1String(total)).IsNull())
        return Exato(item, total);
    const std::optional<__int128> q = Milionesimos(item.FieldByName(QLatin1String(quantidade)));
    const std::optional<__int128> p = Milionesimos(item.FieldByName(QLatin1String(unitario)));
    // Either column without a number leaves the item with no value and no note.
    if (!q || !p)
        return std::nullopt;
    // Millionths times millionths, to cents half away from zero; held at a quarter of Currency's range, beyond any
    // column (storing it notes the fitting).
    const __int128 limite = INT64_MAX / 4 / 100;
    const __int128 centavos =
        std::clamp<__int128>(DividirMetadeAcima(*q * *p, __int128(10000000000LL)), -limite, limite);
    // Currency's raw value has four decimals, so cents are multiplied by 100; the clamp keeps that
    // product far from the int64 limit.
    const Currency valor = Currency::FromRaw(static_cast<int64_t>(centavos * 100));
    // Without a register the value is returned unnoted; with one, the note's value is empty and
    // the shared reason groups the items.
    if (registro)
        if (TRelatorioGeracao* r = RelatorioAtivo())
            r->AnotarItem(QString::fromLatin1(registro), nItem, QStringLiteral("VL_ITEM"), QString(""),
                          Format(QString::fromUtf8(kValorDoItem),
                                 {FormatFixedRaw4(valor.raw(), 2, true), TextoMilionesimos(*q), TextoMilionesimos(*p)}),
                          {.Texto = QString::fromUtf8(kValorDoItemMotivo)});
    return valor;
}

void ZerarNegativos(Dataset& registro, TRelatorioGeracao& relatorio)
{
    // Every row a generation posts comes here: the item's number is looked up only for a value to name.
    for (int k = 0; k < registro.FieldCount(); ++k) {
        Field& f = registro.Fields(k);
        // Only BCD and float columns are checked; other types and non-negative values are left
        // alone.
        if ((f.DataType() != ftBCD && f.DataType() != ftFloat) || !f.IsNegative())
            continue;
        const Currency valor = Exato(f);
        // Item 0 is used when the register has no NUM_ITEM column.
        const Field* numItem = registro.FindField(QLatin1String("NUM_ITEM"));
        // The note takes the negative value before the field is zeroed, so the report shows what
        // the ERP gave.
        relatorio.AnotarItem(RegistroDe(f), numItem ? numItem->AsInteger() : 0, f.FieldName(), TextoValor(valor),
                             QString::fromUtf8(kNegativo));
        f.SetAsCurrency(Currency());
    }
}

} // namespace epc
