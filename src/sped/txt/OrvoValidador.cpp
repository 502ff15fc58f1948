/*
 * Validates Brazilian document numbers for the TOrvoValidador declared in the header. SetDocumento
 * stores the raw text, and Validar normalizes it into fsDocto, runs the one private rule chosen by
 * TipoDocto and leaves the first failure in fsMsgErro. CPF and CNPJ share the owned
 * TOrvoCalcDigito, and each rule sets its multipliers before calling CalcularDigito. Inscrição
 * Estadual works from tables: RegraDaUF picks the state's kRegrasIE entry, CarregarPadrao
 * right-aligns its pattern in 14 slots, and DigitoIE weighs the right-aligned registration with a
 * kPesos row. CEP is checked against kFaixasCEP, limited to the UF in Complemento when one is
 * given; Inscrição Estadual requires that UF.
 */
#include "sped/txt/OrvoValidador.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/StrUtils.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include <array>
#include <string_view>

namespace {

// Set by SetDocumento and cleared by Validar, so MsgErro shows it only between a change of
// Documento and the next validation.
const QString kMsgValidarNaoChamada = QStringLiteral("Função Validar não foi chamada");

// Label for Validar's empty-document message; a value outside the listed cases falls through to
// the generic word.
QString NomeDoTipo(TOrvoValTipoDocto tipo)
{
    switch (tipo) {
    case TOrvoValTipoDocto::docCPF: return QStringLiteral("CPF");
    case TOrvoValTipoDocto::docCNPJ: return QStringLiteral("CNPJ");
    case TOrvoValTipoDocto::docUF: return QStringLiteral("UF");
    case TOrvoValTipoDocto::docInscEst: return QStringLiteral("Inscrição Estadual");
    case TOrvoValTipoDocto::docNumCheque: return QStringLiteral("Número de Cheque");
    case TOrvoValTipoDocto::docPIS: return QStringLiteral("PIS");
    case TOrvoValTipoDocto::docCEP: return QStringLiteral("CEP");
    case TOrvoValTipoDocto::docCartaoCredito: return QStringLiteral("Número de Cartão");
    case TOrvoValTipoDocto::docSuframa: return QStringLiteral("SUFRAMA");
    case TOrvoValTipoDocto::docGTIN: return QStringLiteral("GTIN");
    case TOrvoValTipoDocto::docRenavam: return QStringLiteral("Renavam");
    case TOrvoValTipoDocto::docEmail: return QStringLiteral("E-Mail");
    case TOrvoValTipoDocto::docCNH: return QStringLiteral("Carteira Nacional de Habilitação");
    case TOrvoValTipoDocto::docPrefixoGTIN: return QStringLiteral("Prefixo do Código GTIN");
    case TOrvoValTipoDocto::docCAEPF: return QStringLiteral("CAEPF");
    case TOrvoValTipoDocto::docPlacaMercosul: return QStringLiteral("Placa");
    case TOrvoValTipoDocto::docCNS: return QStringLiteral("Número Cartão Nacional do SUS");
    }
    return QStringLiteral("Documento");
}

// A non-digit counts as 0, so callers may pass blanks or 'P' without checking them first.
int ValorDigito(QChar c) { return EhDigito(c) ? c.unicode() - u'0' : 0; }

bool DigitosIguais(const QString& texto)
{
    for (QChar c : texto)
        if (c != texto.at(0))
            return false;
    return true;
}

// The 27 states and "EX"; a UF is valid only as one whole entry.
const QStringList& ListaUF()
{
    static const QStringList lista = {
        "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
        "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX",
    };
    return lista;
}

// One CEP range as 8-digit text. ValidarCEP compares these as strings, which orders like numbers
// because every CEP it compares has exactly 8 digits.
struct FaixaCEP {
    std::string_view de, ate, uf;
};

// Tried in this order; 78900000-78999999 belongs to no state.
constexpr std::array<FaixaCEP, 30> kFaixasCEP{{
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"77000000", "77999999", "TO"},
    {"78000000", "78899999", "MT"}, {"76800000", "76999999", "RO"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"},
}};

// Builds a QString from the table literals, each read as Latin-1 bytes.
QString DeLatin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// ---- Inscrição Estadual -------------------------------------------------------------------------------------

// Weights by position 1..14 of the registration aligned on the right in 14 characters.
constexpr int kPesos[14][14] = {
    {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0},  {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0, 0},
    {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 0, 2},  {0, 0, 0, 0, 0, 0, 0, 0, 6, 5, 4, 3, 2, 0},
    {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0},  {0, 0, 0, 9, 8, 0, 0, 7, 6, 5, 4, 3, 2, 0},
    {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 0},  {8, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0},
    {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0, 0},  {0, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 0, 0},
    {0, 3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0}, {0, 0, 1, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0, 0},
    {0, 0, 3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0}, {7, 6, 5, 4, 3, 8, 7, 6, 5, 4, 3, 2, 0, 0},
};

// How one check digit is computed: linha picks the kPesos row and modulo the divisor. Each letter
// of rotina selects a step of DigitoIE: A, B and C adjust the sum, D has no step of its own, and E
// takes modulo minus remainder.
struct CalculoDV {
    int linha = 0;  // weights row 1..14; 0: the rule has no such digit
    int modulo = 11;
    std::string_view rotina = "E";
};

// Chooses between two rules of one state, either by the exact length of the normalized
// registration or by a leading 'P'; Qualquer always matches.
enum class Seletor { Qualquer, Tamanho9, Tamanho11, Tamanho14, PrimeiroP };

// One state's rule. tamanho is the expected length, x and y compute the digits at the X and Y
// marks of padrao, and subst10 and subst11 are the digits written when the remainder step gives 10
// or 11.
struct RegraIE {
    std::string_view uf;
    Seletor seletor;
    int tamanho;
    // Left to right: d any digit, X and Y the check digits, [a,b] a list, [a-b] a range, else that character.
    std::string_view padrao;
    CalculoDV x, y;
    int subst10, subst11;
};

// Where a state has two rules, the one with a selector comes first and the other takes the rest.
constexpr RegraIE kRegrasIE[] = {
    {"AC", Seletor::Tamanho9, 9, "0 1 d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"AC", Seletor::Qualquer, 13, "0 1 d d d d d d d d d X Y", {2, 11, "E"}, {1, 11, "E"}, 0, 0},
    {"AL", Seletor::Qualquer, 9, "2 4 d d d d d d X", {1, 11, "BD"}, {}, 0, 0},
    {"AP", Seletor::Qualquer, 9, "0 3 d d d d d d X", {1, 11, "CE"}, {}, 0, 0},
    {"AM", Seletor::Qualquer, 9, "d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"BA", Seletor::Qualquer, 9, "d d d d d d d Y X", {2, 11, "E"}, {3, 11, "E"}, 0, 0},
    {"CE", Seletor::Qualquer, 9, "0 d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"DF", Seletor::Qualquer, 13, "0 [7,8] d d d d d d d d d X Y", {2, 11, "E"}, {1, 11, "E"}, 0, 0},
    {"ES", Seletor::Qualquer, 9, "d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"GO", Seletor::Qualquer, 9, "1 [0,1,5] d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"MA", Seletor::Qualquer, 9, "1 2 d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"MT", Seletor::Qualquer, 11, "d d d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"MS", Seletor::Qualquer, 9, "2 8 d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"MG", Seletor::Qualquer, 13, "d d d d d d d d d d d X Y", {10, 10, "AE"}, {11, 11, "E"}, 0, 0},
    {"PA", Seletor::Qualquer, 9, "1 5 d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"PB", Seletor::Qualquer, 9, "1 6 d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"PR", Seletor::Qualquer, 10, "d d d d d d d d X Y", {9, 11, "E"}, {8, 11, "E"}, 0, 0},
    {"PE", Seletor::Tamanho14, 14, "1 8 [1-9] d d d d d d d d d d X", {7, 11, "E"}, {}, 0, 1},
    {"PE", Seletor::Qualquer, 9, "d d d d d d d X Y", {14, 11, "E"}, {7, 11, "E"}, 0, 0},
    {"PI", Seletor::Qualquer, 9, "1 9 d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"RJ", Seletor::Qualquer, 8, "[1,7,8,9] d d d d d d X", {8, 11, "E"}, {}, 0, 0},
    {"RN", Seletor::Tamanho9, 9, "2 0 d d d d d d X", {1, 11, "BD"}, {}, 0, 0},
    {"RN", Seletor::Qualquer, 10, "2 0 d d d d d d d X", {11, 11, "BD"}, {}, 0, 0},
    {"RS", Seletor::Qualquer, 10, "d d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"RO", Seletor::Tamanho9, 9, "[1-9] d d d d d d d X", {4, 11, "E"}, {}, 0, 1},
    {"RO", Seletor::Qualquer, 14, "d d d d d d d d d d d d d X", {1, 11, "E"}, {}, 0, 1},
    {"RR", Seletor::Qualquer, 9, "2 4 d d d d d d X", {5, 9, "D"}, {}, 0, 0},
    {"SC", Seletor::Qualquer, 9, "d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"SE", Seletor::Qualquer, 9, "d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
    {"SP", Seletor::PrimeiroP, 13, "P d d d d d d d d X d d d", {12, 11, "D"}, {}, 0, 0},
    {"SP", Seletor::Qualquer, 12, "d d d d d d d d X d d Y", {12, 11, "D"}, {13, 11, "D"}, 0, 0},
    {"TO", Seletor::Tamanho11, 11, "2 9 [0,9] [1,2,3,9] d d d d d d X", {6, 11, "E"}, {}, 0, 0},
    {"TO", Seletor::Qualquer, 9, "d d d d d d d d X", {1, 11, "E"}, {}, 0, 0},
};

bool SeletorAceita(Seletor seletor, const QString& docto)
{
    switch (seletor) {
    case Seletor::Qualquer: return true;
    case Seletor::Tamanho9: return docto.size() == 9;
    case Seletor::Tamanho11: return docto.size() == 11;
    case Seletor::Tamanho14: return docto.size() == 14;
    case Seletor::PrimeiroP: return docto.startsWith(u'P');
    }
    return false;
}

// The rule in force for one registration, after the state's special settings.
struct RegraAplicada {
    int tamanho = 0;
    std::array<QString, 14> padrao;  // entries for positions 1..14; "" wants a blank
    // Defaults to row 1, modulo 11, routine E; these defaults stay in place when no kRegrasIE
    // entry matches.
    CalculoDV x{1, 11, "E"};
    // linha 0 by default, so ValidarIE stops after x for rules with one check digit.
    CalculoDV y;
    int subst10 = 0, subst11 = 0;
};

// Turns one pattern token into a slot for CaractereConfere. d becomes the range 0-9, and X and Y
// become the DVX and DVY marks. Brackets are stripped, so [1-9] stays a range and [0,1,5] becomes
// a comma list; any other token is a literal character.
QString EntradaDoPadrao(std::string_view token)
{
    if (token == "d")
        return QStringLiteral("0-9");
    if (token == "X")
        return QStringLiteral("DVX");
    if (token == "Y")
        return QStringLiteral("DVY");
    if (token.size() > 2 && token.front() == '[' && token.back() == ']')
        token = token.substr(1, token.size() - 2);
    return DeLatin1(token);
}

// Splits the space-separated pattern into at most 14 tokens and right-aligns them. For "0 1 d d d
// d d d X", the nine tokens fill slots 6..14 and slots 1..5 stay empty, which CaractereConfere
// accepts only as a blank.
void CarregarPadrao(std::string_view padrao, std::array<QString, 14>& entradas)
{
    std::array<QString, 14> lidas;
    int quantidade = 0;
    while (!padrao.empty() && quantidade < 14) {
        const size_t espaco = padrao.find(' ');
        lidas[quantidade++] = EntradaDoPadrao(padrao.substr(0, espaco));
        padrao = espaco == std::string_view::npos ? std::string_view{} : padrao.substr(espaco + 1);
    }
    // Cleared first, so every slot to the left of the pattern is empty.
    entradas.fill(QString());
    for (int i = 0; i < quantidade; ++i)
        entradas[14 - quantidade + i] = lidas[i];
}

// Finds the state's rule and may rewrite docto, which also changes the caller's fsDocto. BA is
// padded to 9 and a 9-digit MT to 11 before the selector runs, so both reach the rule for the
// padded length. The first entry whose UF and selector match wins; a UF with no entry, such as EX,
// keeps tamanho 0.
RegraAplicada RegraDaUF(const QString& uf, QString& docto)
{
    RegraAplicada regra;

    if (uf == u"BA" && docto.size() < 9)
        docto = PreencherEsquerda(docto, 9, u'0');
    if (uf == u"MT" && docto.size() == 9)
        docto = PreencherEsquerda(docto, 11, u'0');

    for (const RegraIE& r : kRegrasIE) {
        if (DeLatin1(r.uf) != uf || !SeletorAceita(r.seletor, docto))
            continue;
        regra.tamanho = r.tamanho;
        CarregarPadrao(r.padrao, regra.padrao);
        regra.x = r.x;
        regra.y = r.y;
        regra.subst10 = r.subst10;
        regra.subst11 = r.subst11;
        break;
    }

    // BA's modulus follows its second digit: 0, 1, 2, 3, 4, 5 or 8 makes both digits use modulo
    // 10, any other digit modulo 11. The weight rows stay those of the table.
    if (uf == u"BA") {
        const int modulo = docto.size() >= 2 && QStringView(u"0123458").contains(docto.at(1)) ? 10 : 11;
        regra.x.modulo = modulo;
        regra.y.modulo = modulo;
    } else if (uf == u"AP") {
        if (docto >= u"030170010" && docto <= u"030190229")
            regra.subst11 = 1;
        else if (docto >= u"030190230")
            regra.x.rotina = "E";
    } else if (uf == u"GO") {
        if (docto >= u"101031050" && docto <= u"101199979")
            regra.subst10 = 1;
    }
    return regra;
}

// Tests one aligned character against one slot. An empty slot wants a blank, and 0-9 and the DV
// marks want a digit. A comma list wants one of its items, and a text with a dash wants a
// character between its first and third characters. Anything else must equal the single character.
bool CaractereConfere(QChar c, const QString& entrada)
{
    if (entrada.isEmpty())
        return c == u' ';
    if (entrada == u"0-9" || entrada == u"DVX" || entrada == u"DVY")
        return EhDigito(c);
    if (entrada.contains(u','))
        return entrada.split(u',').contains(QString(c));
    if (entrada.contains(u'-'))
        return entrada.size() >= 3 && c >= entrada.at(0) && c <= entrada.at(2);
    return entrada.size() == 1 && c == entrada.at(0);
}

// Sums digit times weight over the 14 aligned positions, skipping what EhDigito rejects, such as
// blanks and 'P'. A weight of 0, like position 14 in row 1, leaves the typed check digit out of
// its own sum. Example with routine E, modulo 11: a sum of 100 gives 100 % 11 = 1, then 11 - 1 =
// 10, and 10 becomes subst10. Without E the remainder itself is the digit, so BD yields 0..10 and
// RR's modulo 9 yields 0..8.
int DigitoIE(const QString& alinhado, const CalculoDV& dv, int subst10, int subst11)
{
    const int* pesos = kPesos[dv.linha - 1];
    int soma = 0, dezenas = 0;
    for (int p = 0; p < 14; ++p) {
        if (!EhDigito(alinhado.at(p)))
            continue;
        const int produto = ValorDigito(alinhado.at(p)) * pesos[p];
        soma += produto;
        // Tens of each product, added to the sum only by routine A: a product of 14 adds 1 more.
        dezenas += produto / 10;
    }
    const auto tem = [&](char letra) { return dv.rotina.find(letra) != std::string_view::npos; };
    // Only the first of A, B and C found in rotina applies.
    if (tem('A'))
        soma += dezenas;
    else if (tem('B'))
        soma *= 10;
    else if (tem('C'))
        soma += 5 + 4 * subst11;
    int r = soma % dv.modulo;
    if (tem('E'))
        r = dv.modulo - r;
    if (r == 10)
        r = subst10;
    else if (r == 11)
        r = subst11;
    return r;
}

}  // namespace

// ---- TOrvoCalcDigito ----------------------------------------------------------------------------------------

void TOrvoCalcDigito::CalculoPadrao()
{
    // Restores the CNPJ setting: weights 2..9 cycling from the right, modulo 11, and MultAtu 0 so
    // that Calcular starts at 2.
    fsMultIni = 2;
    fsMultFim = 9;
    fsMultAtu = 0;
    fsFormulaDigito = TOrvoCalcDigFormula::frModulo11;
}

// Weighs fsDocto from right to left. Example with CPF's 2..11: for 123456789 the weights from the
// right are 2..10 and the products sum to 210; 210 % 11 = 1, so the digit is 0. For 1234567890 the
// weights are 2..11, the sum is 255, and 255 % 11 = 2 gives digit 9.
void TOrvoCalcDigito::Calcular()
{
    fsSomaDigitos = 0;
    fsDigitoFinal = 0;
    fsModuloFinal = 0;

    const int menor = std::min(fsMultIni, fsMultFim), maior = std::max(fsMultIni, fsMultFim);
    // A start multiplier outside the configured range is ignored, and MultIni is used instead.
    int multiplicador = fsMultAtu >= menor && fsMultAtu <= maior ? fsMultAtu : fsMultIni;
    for (qsizetype i = fsDocto.size() - 1; i >= 0; --i) {
        int produto = ValorDigito(fsDocto.at(i)) * multiplicador;
        // Modulo 10 adds the two digits of any product above 9, so 8 × 2 = 16 counts as 7.
        if (fsFormulaDigito == TOrvoCalcDigFormula::frModulo10 && produto > 9) {
            const QString algarismos = QString::number(produto);
            produto = ValorDigito(algarismos.at(0)) + ValorDigito(algarismos.at(1));
        }
        fsSomaDigitos += produto;
        // Ascending ranges wrap from MultFim back to MultIni. A descending range, with MultIni
        // above MultFim, counts down and wraps back to MultIni.
        if (fsMultIni <= fsMultFim) {
            if (++multiplicador > fsMultFim)
                multiplicador = fsMultIni;
        } else if (--multiplicador < fsMultFim) {
            multiplicador = fsMultIni;
        }
    }

    switch (fsFormulaDigito) {
    case TOrvoCalcDigFormula::frModulo11:
        fsModuloFinal = fsSomaDigitos % 11;
        // Remainders 0 and 1 both give digit 0; otherwise the digit is 11 minus the remainder, so
        // a remainder of 2 gives 9.
        fsDigitoFinal = fsModuloFinal <= 1 ? 0 : 11 - fsModuloFinal;
        break;
    case TOrvoCalcDigFormula::frModulo10PIS:
        fsModuloFinal = fsSomaDigitos % 11;
        // 11 - 0 and 11 - 1 both fall to 0, so the digits match those of frModulo11.
        fsDigitoFinal = 11 - fsModuloFinal;
        if (fsDigitoFinal >= 10)
            fsDigitoFinal = 0;
        break;
    case TOrvoCalcDigFormula::frModulo10:
        fsModuloFinal = fsSomaDigitos % 10;
        // A sum ending in 0 gives 0 instead of 10.
        fsDigitoFinal = 10 - fsModuloFinal;
        if (fsDigitoFinal == 10)
            fsDigitoFinal = 0;
        break;
    }
}

// ---- TOrvoValidador -----------------------------------------------------------------------------------------

QString TOrvoValidador::Normalizado(const QString& texto) const
{
    // E-mail text is only trimmed, keeping its case and punctuation.
    if (fsTipoDocto == TOrvoValTipoDocto::docEmail)
        return Trim(texto);
    // Other types drop each character listed in IgnorarChar and uppercase the rest. With the
    // default "./-", 123.456.789-09 becomes 12345678909 and isento becomes ISENTO.
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (!fsIgnorarChar.contains(c))
            resultado.append(c.toUpper());
    return Trim(resultado);
}

// An unchanged value keeps the previous message and computed digits. A new value resets MsgErro to
// the not-called message and is normalized at once, so DoctoValidado shows the cleaned text before
// Validar runs.
void TOrvoValidador::SetDocumento(const QString& value)
{
    if (value == fsDocumento)
        return;
    fsDocumento = value;
    fsMsgErro = kMsgValidarNaoChamada;
    fsDigitoCalculado.clear();
    fsDocto = Normalizado(value);
}

bool TOrvoValidador::Validar()
{
    fsMsgErro.clear();
    fsDigitoCalculado.clear();
    // Normalized again from Documento, so a change to IgnorarChar or TipoDocto made after
    // SetDocumento takes effect.
    fsDocto = Normalizado(fsDocumento);

    // An empty result, such as a text made only of ignored characters, passes only when
    // PermiteVazio is set, and it then returns before the callback or the exception.
    if (fsDocto.isEmpty()) {
        if (fsPermiteVazio)
            return true;
        fsMsgErro = NomeDoTipo(fsTipoDocto) + QStringLiteral(" não pode ser vazio.");
    } else {
        switch (fsTipoDocto) {
        case TOrvoValTipoDocto::docCPF: ValidarCPF(); break;
        case TOrvoValTipoDocto::docCNPJ: ValidarCNPJ(); break;
        case TOrvoValTipoDocto::docUF: ValidarUF(fsDocto); break;
        case TOrvoValTipoDocto::docCEP: ValidarCEP(); break;
        case TOrvoValTipoDocto::docInscEst: ValidarIE(); break;
        default:
            // Only the five types above are ever requested; no other rule exists here.
            throw Exception(QStringLiteral("Tipo de documento informado inválido!"));
        }
    }

    // The rules report only through fsMsgErro. The callback runs before the exception, so a
    // handler sees the message even when Validar throws.
    if (fsMsgErro.isEmpty())
        return true;
    if (fsOnMsgErro)
        fsOnMsgErro(fsMsgErro);
    if (fsRaiseExcept)
        throw Exception(fsMsgErro);
    return false;
}

// Computes one digit with whatever multipliers and formula the caller left in fsModulo; only the
// calculator's document is changed here.
int TOrvoValidador::CalcularDigito(const QString& digitos)
{
    fsModulo.SetDocumento(digitos);
    fsModulo.Calcular();
    return fsModulo.DigitoFinal();
}

void TOrvoValidador::ValidarCPF()
{
    // With AjustarTamanho a short CPF gets leading zeros before the length test. Padding does not
    // help a text that contains non-digits.
    if (fsAjustarTamanho)
        fsDocto = PreencherEsquerda(fsDocto, 11, u'0');
    if (fsDocto.size() != 11 || !SoDigitos(fsDocto)) {
        fsMsgErro = QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)");
        return;
    }
    if (DigitosIguais(fsDocto)) {
        fsMsgErro = QStringLiteral("CPF inválido !");
        return;
    }
    // The range 2..11 lets the second pass weigh ten digits 2..11 without wrapping; the first
    // pass, over nine digits, uses 2..10.
    fsModulo.SetMultiplicadorInicial(2);
    fsModulo.SetMultiplicadorFinal(11);
    fsModulo.SetFormulaDigito(TOrvoCalcDigFormula::frModulo11);
    const QString dv1 = QString::number(CalcularDigito(fsDocto.left(9)));
    // The second digit is computed over the first nine digits plus the computed first digit, not
    // the typed one.
    const QString dv2 = QString::number(CalcularDigito(fsDocto.left(9) + dv1));
    // Kept even when the CPF is valid, so DigitoCalculado holds both digits after any CPF that
    // reached this point.
    fsDigitoCalculado = dv1 + dv2;
    if (dv1.at(0) != fsDocto.at(9) || dv2.at(0) != fsDocto.at(10)) {
        fsMsgErro = QStringLiteral("CPF inválido.");
        if (fsExibeDigitoCorreto)
            fsMsgErro += QStringLiteral(".. Dígito calculado: ") + fsDigitoCalculado;
    }
}

void TOrvoValidador::ValidarCNPJ()
{
    if (fsAjustarTamanho)
        fsDocto = PreencherEsquerda(fsDocto, 14, u'0');
    if (fsDocto.size() != 14 || !SoDigitos(fsDocto)) {
        fsMsgErro = QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)");
        return;
    }
    // All zeros is the only repeated-digit CNPJ refused here. Its weighted sum is 0, so both check
    // digits would be 0 and pass.
    if (fsDocto == u"00000000000000") {
        fsMsgErro = QStringLiteral("CNPJ inválido.");
        return;
    }
    // Resets the shared calculator, which an earlier CPF check may have left at 2..11.
    fsModulo.CalculoPadrao();
    const QString dv1 = QString::number(CalcularDigito(fsDocto.left(12)));
    const QString dv2 = QString::number(CalcularDigito(fsDocto.left(12) + dv1));
    fsDigitoCalculado = dv1 + dv2;
    if (dv1.at(0) != fsDocto.at(12) || dv2.at(0) != fsDocto.at(13)) {
        fsMsgErro = QStringLiteral("CNPJ inválido.");
        if (fsExibeDigitoCorreto)
            fsMsgErro += QStringLiteral(".. Digito calculado: ") + fsDigitoCalculado;
    }
}

void TOrvoValidador::ValidarUF(const QString& uf)
{
    if (!TextoNaLista(uf, ListaUF()))
        fsMsgErro = QStringLiteral("UF inválido: ") + uf;
}

void TOrvoValidador::ValidarCEP()
{
    // The text is trimmed again before it is padded to 8.
    if (fsAjustarTamanho)
        fsDocto = PreencherEsquerda(Trim(fsDocto), 8, u'0');
    if (fsDocto.size() != 8 || !SoDigitos(fsDocto)) {
        fsMsgErro = QStringLiteral("CEP deve ter 8 dígitos. (Apenas números)");
        return;
    }
    // Complemento is trimmed in place, so afterwards Complemento reads the trimmed UF.
    fsComplemento = Trim(fsComplemento);
    // A given UF must be valid first; if it is not, its error is the message returned.
    if (!fsComplemento.isEmpty()) {
        ValidarUF(fsComplemento);
        if (!fsMsgErro.isEmpty())
            return;
    }
    // The first range that contains the CEP, and belongs to the given UF when there is one, ends
    // the check. Example: 69350000 with RR matches 69300000..69399999. With AM it fails, because
    // AM's two ranges skip 69300000..69399999.
    for (const FaixaCEP& faixa : kFaixasCEP) {
        if (fsDocto >= DeLatin1(faixa.de) && fsDocto <= DeLatin1(faixa.ate)
            && (fsComplemento.isEmpty() || fsComplemento == DeLatin1(faixa.uf)))
            return;
    }
    fsMsgErro = fsComplemento.isEmpty() ? QStringLiteral("CEP inválido !")
                                        : QStringLiteral("CEP inválido para ") + fsComplemento + QStringLiteral(" !");
}

void TOrvoValidador::ValidarIE()
{
    // ISENTO passes without a UF, in any case of letters, since the text was uppercased.
    if (fsDocto == u"ISENTO")
        return;
    // The UF is taken from Complemento as stored, without trimming.
    const QString uf = fsComplemento;
    if (uf.isEmpty()) {
        fsMsgErro = QStringLiteral("Informe a UF no campo Complemento");
        return;
    }
    ValidarUF(uf);
    if (!fsMsgErro.isEmpty())
        return;

    // Only the first character may be 'P', which only SP's PrimeiroP rule accepts. Every later
    // character must be a digit, and at least two characters are required.
    bool caracteresValidos = fsDocto.size() >= 2 && (EhDigito(fsDocto.at(0)) || fsDocto.at(0) == u'P');
    for (qsizetype i = 1; caracteresValidos && i < fsDocto.size(); ++i)
        caracteresValidos = EhDigito(fsDocto.at(i));
    if (!caracteresValidos) {
        fsMsgErro = QStringLiteral("Caracteres inválidos na Inscrição Estadual");
        return;
    }

    // RegraDaUF may pad fsDocto for BA or MT before the length test below.
    const RegraAplicada regra = RegraDaUF(uf, fsDocto);
    // The lambda returns the bare failure, and the state prefix is added once after it.
    fsMsgErro = [&]() -> QString {
        if (fsAjustarTamanho)
            fsDocto = PreencherEsquerda(fsDocto, regra.tamanho, u'0');
        const int tamanho = int(fsDocto.size());
        // A tamanho below 1 means no rule matched, and the message then reports 0 characters
        // expected.
        if (regra.tamanho < 1 || tamanho != regra.tamanho)
            return Format(QStringLiteral("Tamanho inválido: Esperado %d caracteres, mas foram digitados somente %d "
                                         "caracteres."),
                          {regra.tamanho, tamanho});

        // From here the length is the rule's (at most 14), so the aligned text has exactly 14 characters.
        const QString alinhado = QString(14 - tamanho, u' ') + fsDocto;
        // Stay null unless the pattern marks them; a rule with no Y leaves dvy null.
        QChar dvx, dvy;
        for (int p = 0; p < 14; ++p) {
            const QChar c = alinhado.at(p);
            const QString& entrada = regra.padrao[p];
            if (!CaractereConfere(c, entrada))
                return Format(QStringLiteral("Dígito %d deveria ser %s "), {p + 1 - (14 - regra.tamanho), entrada});
            if (entrada == u"DVX")
                dvx = c;
            else if (entrada == u"DVY")
                dvy = c;
        }

        // x is checked before y, and a mismatch returns at once, so y is computed only when the
        // typed X equals its computed value. Rows that weigh the X position, such as BA's row 3,
        // therefore read a correct digit there.
        for (const CalculoDV* dv : {&regra.x, &regra.y}) {
            if (dv->linha == 0)
                break;
            const int r = DigitoIE(alinhado, *dv, regra.subst10, regra.subst11);
            // Holds the digit of the last check reached, which is the failing one when there is an
            // error.
            fsDigitoCalculado = QString::number(r);
            const QChar informado = dv == &regra.x ? dvx : dvy;
            // A null typed digit, which happens when the pattern lacks the mark, counts as a
            // mismatch.
            if (informado.isNull() || r != ValorDigito(informado)) {
                QString msg = QStringLiteral("Dígito verificador inválido.");
                if (fsExibeDigitoCorreto)
                    msg += QStringLiteral(".. Calculado: ") + fsDigitoCalculado;
                return msg;
            }
        }
        return QString();
    }();
    if (!fsMsgErro.isEmpty())
        fsMsgErro = QStringLiteral("Insc.Estadual inválida para ") + uf + u' ' + fsMsgErro;
    // Trimmed for DoctoValidado, whatever the outcome.
    fsDocto = Trim(fsDocto);
}

// ---- Plain functions ----------------------------------------------------------------------------------------

QString ValidarDocumento(TOrvoValTipoDocto tipo, const QString& documento, const QString& complemento)
{
    // A fresh validator keeps AjustarTamanho off and IgnorarChar at "./-", so lengths must be
    // exact once those characters are removed.
    TOrvoValidador validador;
    validador.SetRaiseExcept(false);
    validador.SetPermiteVazio(false);
    validador.SetTipoDocto(tipo);
    validador.SetDocumento(documento);
    validador.SetComplemento(complemento);
    return validador.Validar() ? QString() : validador.MsgErro();
}

QString ValidarCPF(const QString& documento)
{
    return ValidarDocumento(TOrvoValTipoDocto::docCPF, documento, QString());
}

QString ValidarCNPJ(const QString& documento)
{
    return ValidarDocumento(TOrvoValTipoDocto::docCNPJ, documento, QString());
}

QString ValidarIE(const QString& documento, const QString& uf)
{
    return ValidarDocumento(TOrvoValTipoDocto::docInscEst, documento, uf);
}
