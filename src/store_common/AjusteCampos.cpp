/*
 * Adapts ERP values to the fields of the SPED register tables and records each change on a
 * TRelatorioGeracao, so the user sees what was written and how to mend it. Writers such as
 * PorTexto, PorDigitos and PorNCM set a Field, take the register from its table through
 * RegistroDe, and note cut or cleaned values. Checkers such as Obrigatorio, Pago or
 * InscricaoConfere return false and note why, leaving the caller to skip or write. Mending hints
 * join an ERP step and an editor step, and column limits for large amounts are read per table and
 * cached.
 */
#include "store_common/AjusteCampos.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "sped/txt/OrvoSPEDCodigos.h"

#include <QHash>
#include <QSet>

#include <cstring>

namespace geracao {

namespace {

// Messages are Format patterns whose %d and %s are filled, in order, from the argument list given
// at each call.
const char* const kTextoCortado = "texto de %d caracteres cortado em %d";
const char* const kDigitosCortados = "%d dígitos cortados em %d: gravado \"%s\"";
const char* const kSoDigitos = "gravados só os dígitos: \"%s\"";
const char* const kCodigoLongo = "código de %d caracteres não cabe em %d: %s";
const char* const kNumeroInvalido = "número de documento inválido: documento não gerado";
const char* const kNumeroDaChave = "número de documento inválido no ERP: gravado %s, o da chave de acesso %s; "
                                   "informe o número do documento no ERP";
const char* const kZerosRecolocados = "%s sem os zeros à esquerda: gravado \"%s\"";
const char* const kInscricaoInvalida = "CPF/CNPJ com %d dígitos: participante gravado sem CPF e sem CNPJ";
// %1 the field (CNPJ, CPF), %2 whose, %3 what is wrong with it (FalhaDoCNPJouCPF), %4 what to do.
const char* const kInscricaoErrada = "%s %s %s, que o validador recusa: gravado como o ERP o guarda; %s";
const char* const kCorrijaOCadastro = "corrija-o no cadastro do ERP";
// %1 the item (NomeDoItem), %2 how many digits, %3 what to do.
const char* const kNCMForaDoTamanho =
    "%s: NCM de %d algarismos no ERP, e uma NCM tem 8; gravada como o ERP a guarda, sem zeros que a fariam outra "
    "NCM; %s";
const char* const kNCMRecusada =
    "%s: NCM de %d algarismos no ERP, que o validador recusa neste campo, de 8 algarismos; gravada como o ERP a "
    "guarda, sem zeros que a fariam outra NCM; %s";
const char* const kNCMLonga =
    "%s: NCM de %d algarismos no ERP, e uma NCM tem 8; o item vai sem NCM, não com uma cortada, que seria outra; %s";
const char* const kCorrijaANCM = "corrija-a no cadastro do produto";
// The mend in the editor: %s where it shows the register.
const char* const kDigiteANoEditor = "digite-a %s";
const char* const kLanceNoEditor = "lance o documento %s";
// Digits of a valid NCM; PorNCM writes an NCM of this length, or of no digits, without a note of
// its own.
constexpr int kAlgarismosNCM = 8;
// A participant of Brazil (0150) needs one of them: what the user does.
const char* const kInformeAInscricao = "informe o CPF ou o CNPJ da pessoa no ERP";
const char* const kDigiteAInscricao = "digite-o %s";
const char* const kValorNegativo = "valor negativo: gravado 0";
const char* const kSemSaidaDoEstoque =
    "item sem a quantidade de saída do estoque no ERP: escriturado como mercadoria vendida; informe a quantidade no "
    "ERP";
// %s: what to do.
const char* const kPagamentoSemValor = "pagamento sem o valor pago (VALORAMORTIZADO) no ERP: documento não gerado; %s";
const char* const kInformeOValorPago = "informe no ERP o valor pago";
const char* const kValorAlemDaColuna = "valor além do que o campo comporta: gravado %s";
// %s: the amount paid, what to do.
const char* const kContaSemValorEmitido =
    "conta sem o valor emitido (VALOREMITIDO) no ERP: gravado o valor pago, %s (VALORAMORTIZADO), como valor da "
    "conta; %s";
const char* const kInformeOValorEmitido = "informe no ERP o valor emitido";
const char* const kCorrijaOValorNoEditor = "corrija o VL_DOC %s";
// %s: the field's size and its largest value, what to do.
const char* const kAliquotaAlemDoLeiaute =
    "alíquota além do que o campo do leiaute admite (%s: no máximo %s), que o validador recusa: gravada como está; %s";
const char* const kCorrijaANoERP = "corrija-a no ERP";
const char* const kAliquotaArredondada =
    "alíquota de mais casas decimais do que o campo comporta: gravada %s (documentos de uma mesma alíquota assim "
    "arredondada ficam num só registro analítico)";
const char* const kNaoECodigo = "não é um código do campo: %s";
const char* const kCFOPDoDocumento = "CFOP inválido no item: gravado %s, o do documento";
const char* const kCFOPInvalido = "CFOP inválido no item e no documento: %s";

// Longest NUM_DOC kept once leading zeros are stripped; also the length of the number read from an
// access key.
constexpr int kDigitosNumeroDocumento = 9;

// "<verbo> no editor da escrituração: aba …, botão …" for register `registro` of the report's filing (`verbo` holds
// %s for where); nothing where the editor has no list of it, which no step there can mend.
QString NoEditorDo(const TRelatorioGeracao& relatorio, const char* verbo, const QString& registro,
                   const char* botao = "Editar")
{
    return FacaNoEditor(relatorio.Escrituracao(), verbo, registro, botao);
}

// What to do about what the ERP holds (`noERP`), and in the editor (NoEditorDo), for the report's filing.
QString ProvidenciaDo(const TRelatorioGeracao& relatorio, const char* noERP, const QString& noEditor)
{
    return Providencia(relatorio.Escrituracao(), QString::fromUtf8(noERP), noEditor);
}

// Characters a person types to format a number (a telephone's parentheses too); dropping them loses nothing.
bool Formatacao(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(',') ||
           c == QLatin1Char('(') || c == QLatin1Char(')') || c.isSpace();
}

// True when each character is a digit or formatting, and for an empty text. "12.345-6" gives true
// and "12A3" false.
bool SoFormatacao(const QString& valor)
{
    for (QChar c : valor)
        if (!c.isDigit() && !Formatacao(c))
            return false;
    return true;
}

} // namespace

// Strips a leading REGISTRO, in any case, from the dataset's update table, so REGISTROC170 gives
// C170; other table names come back unchanged.
QString RegistroDe(const Field& campo)
{
    QString tabela = campo.DataSet().UpdateTable();
    if (tabela.startsWith(QLatin1String("REGISTRO"), Qt::CaseInsensitive))
        tabela.remove(0, 8);
    return tabela;
}

// A Size of 0 or less means no limit. A longer text keeps its first Size characters, and the note
// gives both lengths.
void PorTexto(Field& campo, const QString& valor, TRelatorioGeracao& relatorio)
{
    const int largura = campo.Size();
    if (largura > 0 && valor.size() > largura) {
        relatorio.Anotar(RegistroDe(campo), campo.FieldName(), valor,
                         Format(QString::fromUtf8(kTextoCortado), {static_cast<int>(valor.size()), largura}));
        campo.SetAsString(valor.left(largura));
        return;
    }
    campo.SetAsString(valor);
}

void PorTexto(Dataset& ds, const char* coluna, const QString& valor, TRelatorioGeracao& relatorio)
{
    PorTexto(ds.FieldByName(QString::fromLatin1(coluna)), valor, relatorio);
}

// Keeps only the digits. When the value is cut, only the cut is noted: 14 digits in a 10-wide
// field keep the first 10. Otherwise a note appears only if something besides formatting was
// dropped.
void PorDigitos(Field& campo, const QString& valor, TRelatorioGeracao& relatorio)
{
    QString digitos = SomenteNumeros(valor);
    const int largura = campo.Size();
    if (largura > 0 && digitos.size() > largura) {
        const int tinha = static_cast<int>(digitos.size());
        digitos = digitos.left(largura);
        relatorio.Anotar(RegistroDe(campo), campo.FieldName(), valor,
                         Format(QString::fromUtf8(kDigitosCortados), {tinha, largura, digitos}));
    } else if (!SoFormatacao(valor)) {
        relatorio.Anotar(RegistroDe(campo), campo.FieldName(), valor,
                         Format(QString::fromUtf8(kSoDigitos), {digitos}));
    }
    campo.SetAsString(digitos);
}

void PorDigitos(Dataset& ds, const char* coluna, const QString& valor, TRelatorioGeracao& relatorio)
{
    PorDigitos(ds.FieldByName(QString::fromLatin1(coluna)), valor, relatorio);
}

// Only checks and writes nothing to the field; on a false return the caller decides to leave the
// code out.
bool CodigoCabe(Field& campo, const QString& valor, TRelatorioGeracao& relatorio, const QString& providencia)
{
    const int largura = campo.Size();
    if (largura <= 0 || valor.size() <= largura)
        return true;
    relatorio.Anotar(RegistroDe(campo), campo.FieldName(), valor,
                     Format(QString::fromUtf8(kCodigoLongo), {static_cast<int>(valor.size()), largura, providencia}));
    return false;
}

bool CodigoCabe(Dataset& ds, const char* coluna, const QString& valor, TRelatorioGeracao& relatorio,
                const QString& providencia)
{
    return CodigoCabe(ds.FieldByName(QString::fromLatin1(coluna)), valor, relatorio, providencia);
}

// Example: "1234.56" has 6 digits. In a field of 8 it is written as 123456, never padded, with a
// note marked refused only when oitoAlgarismos says the field demands 8 digits. If there are more
// digits than the field holds, the field is cleared instead of cut.
void PorNCM(Dataset& ds, const char* coluna, const QString& valor, const QString& linha, bool oitoAlgarismos,
            TRelatorioGeracao& relatorio)
{
    Field& campo = ds.FieldByName(QString::fromLatin1(coluna));
    const QString digitos = SomenteNumeros(valor);
    const int algarismos = static_cast<int>(digitos.size());
    if (algarismos == 0 || algarismos == kAlgarismosNCM) {
        // PorDigitos still notes any characters other than formatting that were dropped.
        PorDigitos(campo, valor, relatorio);
        return;
    }
    const int largura = campo.Size();
    const QString registro = RegistroDe(campo);
    const QString providencia =
        ProvidenciaDo(relatorio, kCorrijaANCM, NoEditorDo(relatorio, kDigiteANoEditor, registro));
    if (largura > 0 && algarismos > largura) {
        campo.Clear();
        relatorio.Anotar(registro, campo.FieldName(), valor,
                         Format(QString::fromUtf8(kNCMLonga), {linha, algarismos, providencia}));
        return;
    }
    PorDigitos(campo, valor, relatorio);
    relatorio.Anotar(registro, campo.FieldName(), valor,
                     Format(QString::fromUtf8(oitoAlgarismos ? kNCMRecusada : kNCMForaDoTamanho),
                            {linha, algarismos, providencia}),
                     {.Recusa = oitoAlgarismos});
}

// Matches a numeric code against the table, ignoring leading zeros, and returns the table's own
// spelling. Blank text returns empty with valido true. Text with anything SomenteNumeros would
// drop, or with no match, returns empty with valido false. Example with table code "01": "1" is
// padded to 01 and "001" is stripped to 01, and both match.
QString CodigoDaTabela(const QString& valor, const TTabelaCodigos& tabela, bool& valido)
{
    const QString texto = valor.trimmed();
    valido = texto.isEmpty();
    if (valido || SomenteNumeros(texto) != texto)
        return QString();
    for (int i = 0; i < tabela.Count; ++i) {
        const QString codigo = tabela[i];
        QString t = texto;
        // Only the leading zeros beyond the code's length are removed, so a code that itself
        // starts with 0 can still match.
        while (t.size() > codigo.size() && t.startsWith(QLatin1Char('0')))
            t.remove(0, 1);
        if (t.size() <= codigo.size() && t.rightJustified(codigo.size(), QLatin1Char('0')) == codigo) {
            valido = true;
            return codigo;
        }
    }
    return QString();
}

// Strips leading zeros, so "000123" gives 123. "0" leaves nothing, and an empty result, like one
// of more than nine digits, is noted as not generated and returns empty.
QString NumeroDocumento(const QString& valor, const QString& registro, TRelatorioGeracao& relatorio)
{
    QString digitos = SomenteNumeros(valor);
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    // The document's own number: each document that has it is listed, whatever another one had.
    if (digitos.isEmpty() || digitos.size() > kDigitosNumeroDocumento) {
        relatorio.AnotarItem(registro, 0, QStringLiteral("NUM_DOC"), valor, QString::fromUtf8(kNumeroInvalido));
        return QString();
    }
    // A usable number that had characters other than formatting is kept, and the cleaning is
    // noted.
    if (!SoFormatacao(valor))
        relatorio.AnotarItem(registro, 0, QStringLiteral("NUM_DOC"), valor,
                             Format(QString::fromUtf8(kSoDigitos), {digitos}));
    return digitos;
}

// Reads a 44-digit access key: the three digits at offset 22, and the nine at offset 25 without
// leading zeros as Numero. Any other count of digits returns an empty result.
TDocumentoDaChave DocumentoDaChave(const QString& chave)
{
    const QString digitos = SomenteNumeros(chave);
    if (digitos.size() != 44)
        return {};
    QString numero = digitos.mid(25, kDigitosNumeroDocumento);
    while (numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    return {digitos.mid(22, 3), numero};
}

// Notes the swap only when the key yields a number; the caller then writes that number.
QString NumeroDaChave(const QString& valor, const QString& chave, const QString& registro,
                      TRelatorioGeracao& relatorio)
{
    const QString daChave = DocumentoDaChave(chave).Numero;
    if (!daChave.isEmpty())
        relatorio.AnotarItem(registro, 0, QStringLiteral("NUM_DOC"), valor,
                             Format(QString::fromUtf8(kNumeroDaChave), {daChave, SomenteNumeros(chave)}));
    return daChave;
}

// The key is consulted only when the ERP's own number is empty or too long. If the key gives
// nothing, the overload without a key runs and notes the document as not generated.
QString NumeroDocumento(const QString& valor, const QString& chave, const QString& registro,
                        TRelatorioGeracao& relatorio)
{
    QString digitos = SomenteNumeros(valor);
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    if (digitos.isEmpty() || digitos.size() > kDigitosNumeroDocumento) {
        const QString daChave = NumeroDaChave(valor, chave, registro, relatorio);
        if (!daChave.isEmpty())
            return daChave;
    }
    return NumeroDocumento(valor, registro, relatorio);
}

// 14 digits are a CNPJ and 11 a CPF; no digits means neither, with no note. Other lengths try to
// restore lost leading zeros: up to 10 digits are tried first as a CPF, then as a CNPJ. 12 or 13
// digits are tried only as a CNPJ, and each padded form is kept only if ::CPFValido or
// ::CNPJValido accepts it. More than 14 digits reach the note.
TInscricao CNPJouCPF(const QString& valor, const QString& registro, TRelatorioGeracao& relatorio)
{
    TInscricao r;
    const QString digitos = SomenteNumeros(valor);
    if (digitos.size() == 14) {
        r.CNPJ = digitos;
    } else if (digitos.size() == 11) {
        r.CPF = digitos;
    } else if (!digitos.isEmpty()) {
        const QString cpf = digitos.rightJustified(11, QLatin1Char('0'));
        const QString cnpj = digitos.rightJustified(14, QLatin1Char('0'));
        if (digitos.size() < 11 && ::CPFValido(cpf)) {
            r.CPF = cpf;
            relatorio.Anotar(registro, QStringLiteral("CPF"), valor,
                             Format(QString::fromUtf8(kZerosRecolocados), {QStringLiteral("CPF"), cpf}));
        } else if (digitos.size() < 14 && ::CNPJValido(cnpj)) {
            r.CNPJ = cnpj;
            relatorio.Anotar(registro, QStringLiteral("CNPJ"), valor,
                             Format(QString::fromUtf8(kZerosRecolocados), {QStringLiteral("CNPJ"), cnpj}));
        } else {
            // A participant of Brazil writes one of them (0150 fields 05 and 06): without either the validator
            // refuses the file. Other registers (a consolidation's participant) may go without.
            const bool participante = registro == QLatin1String("0150");
            relatorio.Anotar(registro, QStringLiteral("CNPJ"), valor,
                             Format(QString::fromUtf8(kInscricaoInvalida), {static_cast<int>(digitos.size())}) +
                                 (participante ? QStringLiteral("; ") +
                                                     ProvidenciaDo(relatorio, kInformeAInscricao,
                                                                   NoEditorDo(relatorio, kDigiteAInscricao, registro))
                                               : QString()),
                             {.Recusa = participante});
        }
    }
    return r;
}

// Zero and positive values pass unchanged; a negative value is noted with its text and replaced by
// zero.
Currency SemSinal(Currency valor, const QString& registro, const QString& campo, TRelatorioGeracao& relatorio,
                  int item)
{
    if (valor >= Currency())
        return valor;
    relatorio.AnotarItem(registro, item, campo, TextoValor(valor), QString::fromUtf8(kValorNegativo));
    return Currency();
}

void SemSaidaDoEstoque(const QString& registro, int item, TRelatorioGeracao& relatorio)
{
    relatorio.AnotarItem(registro, item, QString(), QString(), QString::fromUtf8(kSemSaidaDoEstoque));
}

// TemValor decides; on false the caller leaves the document out, as the note states.
bool Pago(const Field& valorPago, const QString& registro, TRelatorioGeracao& relatorio)
{
    if (TemValor(valorPago))
        return true;
    relatorio.AnotarItem(registro, 0, QString(), QString(),
                         Format(QString::fromUtf8(kPagamentoSemValor),
                                {ProvidenciaDo(relatorio, kInformeOValorPago,
                                               NoEditorDo(relatorio, kLanceNoEditor, registro, "Adicionar"))}));
    return false;
}

// Falls back to the amount paid, or zero when there is none, and notes the substitution under
// VL_DOC.
Currency ValorDaConta(const Field& valorEmitido, const Field& valorPago, const QString& registro,
                      TRelatorioGeracao& relatorio)
{
    if (TemValor(valorEmitido))
        return valorEmitido.AsCurrency();
    const Currency pago = TemValor(valorPago) ? valorPago.AsCurrency() : Currency();
    relatorio.AnotarItem(registro, 0, QStringLiteral("VL_DOC"), QString(""),
                         Format(QString::fromUtf8(kContaSemValorEmitido),
                                {TextoValor(pago),
                                 ProvidenciaDo(relatorio, kInformeOValorEmitido,
                                               NoEditorDo(relatorio, kCorrijaOValorNoEditor, registro))}));
    return pago;
}

// The sign is fixed first. A value above 9999.99 is then clamped and returned at once, skipping
// the rounding note and AliquotaAlemDoCampo. Rates whose names start with ALIQ_PIS or ALIQ_COFINS
// keep all their decimals; the others go through ValorNoArquivo, and a changed value is noted.
Currency Aliquota(Currency valor, const QString& registro, const QString& campo, TRelatorioGeracao& relatorio,
                  int item)
{
    static const Currency kMaiorAliquota = Currency::FromString(QStringLiteral("9999.99"));
    valor = SemSinal(valor, registro, campo, relatorio, item);
    if (valor > kMaiorAliquota) {
        relatorio.AnotarItem(registro, item, campo, TextoValor(valor),
                             Format(QString::fromUtf8(kValorAlemDaColuna), {TextoValor(kMaiorAliquota)}));
        return kMaiorAliquota;
    }
    // The rates of PIS and COFINS take four decimals; the others two. A rate is taken as written, so that rows the
    // file tells apart by their rate (C190, C850 ...) are the rows it writes.
    const bool quatroDecimais = campo.startsWith(QLatin1String("ALIQ_PIS")) || campo.startsWith(QLatin1String("ALIQ_COFINS"));
    const Currency escrita = quatroDecimais ? valor : ValorNoArquivo(valor);
    if (escrita != valor)
        relatorio.AnotarItem(registro, item, campo, TextoValor(valor),
                             Format(QString::fromUtf8(kAliquotaArredondada), {TextoValor(escrita)}));
    AliquotaAlemDoCampo(escrita, registro, campo, relatorio, item);
    return escrita;
}

// Only the four names compared exactly are checked, so any other field passes silently even at
// 1000 or more. Example: ALIQ_ICMS at 1000 gets the N 6,2 note, marked refused, and keeps its
// value.
void AliquotaAlemDoCampo(Currency aliquota, const QString& registro, const QString& campo,
                         TRelatorioGeracao& relatorio, int item)
{
    // The layout's percent rates: ICMS and IPI in N 6,2, PIS and COFINS in N 8,4; a rate of 1000 or more does not fit.
    // Every item's rates pass here: the value is looked at before the field's name.
    static constexpr Currency kMil(1000);
    if (aliquota < kMil)
        return;
    const bool quatroDecimais = campo == QLatin1String("ALIQ_PIS") || campo == QLatin1String("ALIQ_COFINS");
    const bool percentual = quatroDecimais || campo == QLatin1String("ALIQ_ICMS") || campo == QLatin1String("ALIQ_IPI");
    if (percentual)
        relatorio.AnotarItem(registro, item, campo, TextoValor(aliquota),
                             Format(QString::fromUtf8(kAliquotaAlemDoLeiaute),
                                    {QString::fromLatin1(quatroDecimais ? "N 8,4" : "N 6,2"),
                                     QString::fromLatin1(quatroDecimais ? "999,9999" : "999,99"),
                                     ProvidenciaDo(relatorio, kCorrijaANoERP,
                                                   NoEditorDo(relatorio, kDigiteANoEditor, registro))}),
                             {.Recusa = true});
}

namespace {

// The largest value of each DECIMAL column, by table and column, read once from the server's catalogue.
QHash<QString, Currency>& MaioresValores()
{
    // Filled by MaiorValor and never emptied, so a column altered while the process runs keeps its
    // first limit.
    static QHash<QString, Currency> maiores;
    return maiores;
}

// Uppercased so lookups do not depend on how the table and field names are spelt.
QString ChaveColuna(const QString& tabela, const QString& coluna)
{
    return tabela.toUpper() + QLatin1Char('.') + coluna.toUpper();
}

// On a miss, reads every decimal column of the table in one query and caches them all, so later
// columns of that table need no query. No table, no connection, or a column missing from the
// result caches the raw maximum, which means no limit. Example: DECIMAL(6,2) leaves 4 integer
// digits, so the limit is one raw unit below 10000.
Currency MaiorValor(Field& campo)
{
    const QString tabela = campo.DataSet().UpdateTable();
    QHash<QString, Currency>& maiores = MaioresValores();
    const QString chave = ChaveColuna(tabela, campo.FieldName());
    auto achado = maiores.constFind(chave);
    if (achado != maiores.constEnd())
        return *achado;
    const Currency maximo = Currency::FromRaw(INT64_MAX);
    if (tabela.isEmpty() || !campo.DataSet().GetConnection()) {
        maiores.insert(chave, maximo);
        return maximo;
    }
    Dataset colunas(campo.DataSet().GetConnection());
    colunas.SetSQL(QStringLiteral("SELECT COLUMN_NAME, NUMERIC_PRECISION, NUMERIC_SCALE FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :TABELA AND DATA_TYPE = 'decimal'"));
    colunas.ParamByName(QStringLiteral("TABELA")).SetAsString(tabela);
    colunas.Open();
    for (colunas.First(); !colunas.Eof(); colunas.Next()) {
        const int inteiros = colunas.Fields(1).AsInteger() - colunas.Fields(2).AsInteger();
        // 10^inteiros less one ten-thousandth; a column wider than Currency holds what Currency holds.
        Currency maior = maximo;
        if (inteiros >= 0 && inteiros <= 14) {
            int64_t bruto = Currency::Scale;
            for (int i = 0; i < inteiros; ++i)
                bruto *= 10;
            maior = Currency::FromRaw(bruto - 1);
        }
        maiores.insert(ChaveColuna(tabela, colunas.Fields(0).AsString()), maior);
    }
    achado = maiores.constFind(chave);
    if (achado != maiores.constEnd())
        return *achado;
    maiores.insert(chave, maximo);
    return maximo;
}

} // namespace

// Values strictly between minus and plus one billion return at once, without touching the
// catalogue. Larger values are checked against the column's limit. Beyond it, the signed limit
// truncated to two decimals is written and noted, so a limit just under 10000 is written as
// 9999,99.
Currency NaColuna(Field& campo, Currency valor, TRelatorioGeracao& relatorio)
{
    // Every column of the registers holds a billion: only a larger value needs its column's size.
    static const Currency kSempreCabe = Currency(1000000000);
    if (valor < kSempreCabe && -kSempreCabe < valor)
        return valor;
    const Currency maior = MaiorValor(campo);
    if (valor <= maior && -maior <= valor)
        return valor;
    // At two decimals, the file shows it as it is stored.
    const Currency gravado = Truncar(valor < Currency() ? -maior : maior, 2);
    relatorio.AnotarItem(RegistroDe(campo), 0, campo.FieldName(), TextoValor(valor),
                         Format(QString::fromUtf8(kValorAlemDaColuna), {TextoValor(gravado)}));
    return gravado;
}

// Returns the trimmed text when each character is an ASCII digit; empty text returns empty with no
// note. Any other character, even a non-ASCII digit, is noted with the caller's hint and yields an
// empty code.
QString SoDigitos(const QString& valor, const QString& registro, const QString& campo, TRelatorioGeracao& relatorio,
                  const QString& providencia, int item)
{
    const QString codigo = valor.trimmed();
    for (QChar c : codigo)
        if (!c.isDigit() || c.unicode() > 127) {
            relatorio.AnotarItem(registro, item, campo, valor, Format(QString::fromUtf8(kNaoECodigo), {providencia}));
            return QString();
        }
    return codigo;
}

// Four digits whose first is 1, 2, 3, 5, 6 or 7: 5102 passes, while 4102 and 510 fail.
bool CFOPValido(const QString& cfop)
{
    return cfop.size() == 4 && SomenteNumeros(cfop) == cfop && QStringLiteral("123567").contains(cfop.at(0));
}

// The item's CFOP wins when it is valid. Otherwise the document's CFOP is used, with a note, if it
// is valid; if neither is, the result is empty after a note.
QString CFOPDoItem(const QString& cfop, const QString& cfopDocumento, const QString& registro,
                   TRelatorioGeracao& relatorio, const QString& providencia, int item)
{
    if (CFOPValido(cfop))
        return cfop;
    if (CFOPValido(cfopDocumento)) {
        relatorio.AnotarItem(registro, item, QStringLiteral("CFOP"), cfop,
                             Format(QString::fromUtf8(kCFOPDoDocumento), {cfopDocumento}));
        return cfopDocumento;
    }
    relatorio.AnotarItem(registro, item, QStringLiteral("CFOP"), cfop,
                         Format(QString::fromUtf8(kCFOPInvalido), {providencia}));
    return QString();
}

// Currency text with a decimal comma, the form the messages use for amounts.
QString TextoValor(Currency valor) { return valor.ToString().replace(QLatin1Char('.'), QLatin1Char(',')); }

namespace {

// One entry per register, CST and rate: the rate and CST the ERP gave, what the validator wants and what to fix.
const char* const kSemICMSProprio =
    "registro %s com CST %s e alíquota %s no ERP: o validador só admite VL_BC_ICMS, ALIQ_ICMS e VL_ICMS 0 nesse "
    "CST (operação sem ICMS próprio): gravados 0; se a operação é tributada, corrija o CST do produto no ERP";
const char* const kICMSDoERP = "base %s, alíquota %s e ICMS %s do ERP: gravados 0";

} // namespace

// Looks at the last two digits of the CST, so "041" and "41" both count. 40, 41, 50 and 60 hold in
// all four registers, and 30 in all of them except C850. Any other register gives false.
bool CSTSemICMSProprio(const QString& registro, const QString& cst)
{
    static const QSet<QString> kRegistros{QStringLiteral("C170"), QStringLiteral("C490"), QStringLiteral("C590"),
                                          QStringLiteral("C850")};
    if (!kRegistros.contains(registro))
        return false;
    const QString digitos = SomenteNumeros(cst);
    if (digitos.size() < 2)
        return false;
    const QString situacao = digitos.right(2);
    // The CF-e's analytic register leaves 30 out of its rule.
    if (situacao == QLatin1String("30"))
        return registro != QLatin1String("C850");
    return situacao == QLatin1String("40") || situacao == QLatin1String("41") || situacao == QLatin1String("50") ||
           situacao == QLatin1String("60");
}

// Returns true whenever the CST has no ICMS of its own, and then zeroes all three by reference
// even if they were already zero. A note appears only when one of them was nonzero. It stands
// under the rate if set, else the base, else the ICMS, and carries the ICMS as Montante when that
// is nonzero.
bool SemICMSProprio(const QString& registro, const QString& cst, Currency& base, Currency& aliquota, Currency& icms,
                    TRelatorioGeracao& relatorio, int item)
{
    if (!CSTSemICMSProprio(registro, cst))
        return false;
    const Currency zero;
    if (base != zero || aliquota != zero || icms != zero) {
        // The field the note stands under: the rate, else the amount the ERP filled in.
        const char* campo = aliquota != zero ? "ALIQ_ICMS" : base != zero ? "VL_BC_ICMS" : "VL_ICMS";
        const Currency valor = aliquota != zero ? aliquota : base != zero ? base : icms;
        TMotivo motivo{Format(QString::fromUtf8(kSemICMSProprio), {registro, cst.trimmed(), TextoValor(aliquota)})};
        if (icms != zero)
            motivo.Montante = icms;
        relatorio.AnotarItem(registro, item, QString::fromLatin1(campo), TextoValor(valor),
                             Format(QString::fromUtf8(kICMSDoERP), {TextoValor(base), TextoValor(aliquota),
                                                                    TextoValor(icms)}),
                             motivo);
    }
    base = aliquota = icms = zero;
    return true;
}

// The register comes from the table of the CST_ICMS column; on true, the three columns are written
// as zero through PorExato.
bool SemICMSProprio(Dataset& linha, TRelatorioGeracao& relatorio, int item)
{
    const QString registro = RegistroDe(linha.FieldByName(QStringLiteral("CST_ICMS")));
    Currency base = Exato(linha, "VL_BC_ICMS"), aliquota = Exato(linha, "ALIQ_ICMS"), icms = Exato(linha, "VL_ICMS");
    if (!SemICMSProprio(registro, Txt(linha, "CST_ICMS"), base, aliquota, icms, relatorio, item))
        return false;
    for (const char* coluna : {"VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"})
        PorExato(linha, coluna, Currency());
    return true;
}

namespace {

const char* const kItemSemCodigo = "produto sem código no ERP: item não gerado";
// %s: what to do.
const char* const kPessoaSemNome =
    "pessoa sem nome no ERP (ou documento sem pessoa): participante não gerado, documento sem COD_PART; %s";
const char* const kInformeAPessoa = "informe no ERP a pessoa do documento e o seu nome";
const char* const kCadastreOParticipante = "cadastre o participante %s";
// %s: what to do.
const char* const kSemInscricao = "participante sem CPF e sem CNPJ no ERP: gravado sem eles; %s";
const char* const kUnidadeSemDescricao = "unidade sem descrição no ERP: gravado \"%s\"";
// %s: the line, what to do.
const char* const kObrigatorioVazio = "%s sem valor no ERP: campo obrigatório gravado vazio (%s)";
const char* const kInformeONoERP = "informe-o no ERP";
const char* const kDigiteONoEditor = "digite-o %s";

// Names of the common unit codes, for a unit the ERP keeps without one.
const struct {
    const char* Unidade;
    const char* Descricao;
} kUnidades[] = {{"UN", "Unidade"},   {"CX", "Caixa"},      {"L", "Litro"},        {"LT", "Litro"},
                 {"KG", "Quilograma"}, {"G", "Grama"},       {"MT", "Metro"},       {"CM", "Centímetro"},
                 {"MM", "Milímetro"},  {"MG", "Miligrama"},  {"TON", "Tonelada"}};

} // namespace

// A blank code means the item is skipped; the note goes under 0200 with the item's name.
bool ItemComCodigo(const QString& codigo, const QString& nome, TRelatorioGeracao& relatorio)
{
    if (!codigo.trimmed().isEmpty())
        return true;
    // Every document whose item is left out is listed, not only the first.
    relatorio.AnotarItem(QStringLiteral("0200"), 0, QStringLiteral("COD_ITEM"), nome,
                         QString::fromUtf8(kItemSemCodigo));
    return false;
}

// A blank name returns false with a note marked refused.
bool ParticipanteComNome(const QString& nome, TRelatorioGeracao& relatorio)
{
    if (!nome.trimmed().isEmpty())
        return true;
    // The document then goes without COD_PART, which its register requires (C100, C500, D100, an entry's A100).
    relatorio.AnotarItem(QStringLiteral("0150"), 0, QStringLiteral("NOME"), nome,
                         Format(QString::fromUtf8(kPessoaSemNome),
                                {ProvidenciaDo(relatorio, kInformeAPessoa,
                                               NoEditorDo(relatorio, kCadastreOParticipante, QStringLiteral("0150"),
                                                          "Adicionar"))}),
                         {.Recusa = true});
    return false;
}

// Notes only the case with no number at all, marked refused and filed under the person's name.
void InscricaoObrigatoria(const QString& valor, const TInscricao& inscricao, const QString& nome,
                          TRelatorioGeracao& relatorio)
{
    // A number of another length was named by CNPJouCPF already.
    if (!inscricao.CNPJ.isEmpty() || !inscricao.CPF.isEmpty() || !SomenteNumeros(valor).isEmpty())
        return;
    relatorio.Anotar(QStringLiteral("0150"), QStringLiteral("CNPJ"), nome,
                     Format(QString::fromUtf8(kSemInscricao),
                            {ProvidenciaDo(relatorio, kInformeAInscricao,
                                           NoEditorDo(relatorio, kDigiteAInscricao, QStringLiteral("0150")))}),
                     {.Recusa = true});
}

// FalhaDoCNPJouCPF decides, and an empty failure means success. The number itself is not changed,
// and the note is marked both refused and by value.
bool InscricaoConfere(const QString& numero, const QString& registro, const QString& campo, const QString& quem,
                      TRelatorioGeracao& relatorio)
{
    const QString falha = FalhaDoCNPJouCPF(campo, numero);
    if (falha.isEmpty())
        return true;
    // A field of either (CNPJ_CPF_PART) holds the one its length says.
    const bool cnpj = campo.contains(QLatin1String("CNPJ")) &&
                      (!campo.contains(QLatin1String("CPF")) || numero.size() != 11);
    const QString nome = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    const QString texto =
        Format(QString::fromUtf8(kInscricaoErrada),
               {nome, quem, falha,
                Providencia(relatorio.Escrituracao(), QString::fromUtf8(kCorrijaOCadastro),
                            NoEditor(relatorio.Escrituracao(), registro))});
    relatorio.AnotarItem(registro, 0, campo, numero, texto, {.Texto = texto, .Recusa = true, .PorValor = true});
    return false;
}

// Both checks run without short-circuit, so a failing CNPJ and a failing CPF each get their own
// note.
bool InscricaoConfere(const TInscricao& inscricao, const QString& registro, const QString& quem,
                      TRelatorioGeracao& relatorio)
{
    const bool cnpj = InscricaoConfere(inscricao.CNPJ, registro, QStringLiteral("CNPJ"), quem, relatorio);
    const bool cpf = InscricaoConfere(inscricao.CPF, registro, QStringLiteral("CPF"), quem, relatorio);
    return cnpj && cpf;
}

// The ERP's name wins unless it is blank or equal to the code itself. Then a listed code takes its
// name with no note, so "kg" gives Quilograma. Any other code is written as "Unidade PC" for PC,
// with a note.
QString DescricaoUnidade(const QString& unidade, const QString& nome, TRelatorioGeracao& relatorio)
{
    const QString proprio = nome.trimmed();
    if (!proprio.isEmpty() && proprio.compare(unidade.trimmed(), Qt::CaseInsensitive) != 0)
        return proprio;
    // A common code's own name is plainly its description; any other code is only restated, and noted.
    for (const auto& u : kUnidades)
        if (unidade.trimmed().compare(QLatin1String(u.Unidade), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(u.Descricao);
    const QString descricao = QStringLiteral("Unidade ") + unidade.trimmed();
    relatorio.Anotar(QStringLiteral("0190"), QStringLiteral("DESCR"), unidade,
                     Format(QString::fromUtf8(kUnidadeSemDescricao), {descricao}));
    return descricao;
}

// Example: codigo 123 and nome " Parafuso " give "item 123 (Parafuso)"; a blank name leaves only
// "item 123".
QString NomeDoItem(const QString& codigo, const QString& nome)
{
    const QString n = nome.trimmed();
    return QStringLiteral("item ") + codigo + (n.isEmpty() ? QString() : QStringLiteral(" (") + n + QLatin1Char(')'));
}

bool Obrigatorio(const QString& valor, const QString& registro, const QString& campo, const QString& linha,
                 TRelatorioGeracao& relatorio, int item)
{
    if (!valor.trimmed().isEmpty())
        return true;
    // The layout requires it: the validator refuses the file while it is empty.
    const QString providencia =
        Format(QString::fromUtf8(kObrigatorioVazio),
               {linha, ProvidenciaDo(relatorio, kInformeONoERP, NoEditorDo(relatorio, kDigiteONoEditor, registro))});
    // An item above 0 files the note for that item; 0 files it for the register.
    if (item > 0)
        relatorio.AnotarItem(registro, item, campo, QString(), providencia, {.Recusa = true});
    else
        relatorio.Anotar(registro, campo, QString(), providencia, {.Recusa = true});
    return false;
}

bool Obrigatorio(Field& campo, const QString& linha, TRelatorioGeracao& relatorio, int item)
{
    // A null field counts as empty.
    return Obrigatorio(campo.IsNull() ? QString() : campo.AsString(), RegistroDe(campo), campo.FieldName(), linha,
                       relatorio, item);
}

bool Obrigatorio(Dataset& ds, const char* coluna, const QString& linha, TRelatorioGeracao& relatorio, int item)
{
    return Obrigatorio(ds.FieldByName(QString::fromLatin1(coluna)), linha, relatorio, item);
}

// Fields marked SoIcmsIpi are skipped when icmsIpi is false. Each missing value is noted as
// refused, naming the contabilista for 0100 and the empresa otherwise. Afterwards the company's
// CNPJ and the accountant's CPF and CNPJ go through InscricaoConfere, whatever icmsIpi is.
void EmpresaObrigatorios(Dataset& arquivo, bool icmsIpi, TRelatorioGeracao& relatorio)
{
    static const struct {
        const char* Coluna;
        const char* Registro;
        const char* Campo;
        bool SoIcmsIpi;  // required in EFD ICMS/IPI only (0005 is not in EFD Contribuições)
    } kCampos[] = {{"Empresa_NOME", "0000", "NOME", false},
                   {"Empresa_CNPJ", "0000", "CNPJ", false},
                   {"UF", "0000", "UF", false},
                   {"Empresa_IE", "0000", "IE", true},
                   {"COD_MUN", "0000", "COD_MUN", false},
                   {"Empresa_NomeFantasia", "0005", "FANTASIA", true},
                   {"Empresa_CEP", "0005", "CEP", true},
                   {"Empresa_Logradouro", "0005", "END", true},
                   {"Empresa_LogBairro", "0005", "BAIRRO", true},
                   {"Registro0100NOME", "0100", "NOME", false},
                   {"Registro0100CPF", "0100", "CPF", false},
                   {"Registro0100CRC", "0100", "CRC", false},
                   {"Registro0100COD_MUN", "0100", "COD_MUN", true}};
    for (const auto& c : kCampos) {
        if (!icmsIpi && c.SoIcmsIpi)
            continue;
        const QString quem =
            std::strcmp(c.Registro, "0100") == 0 ? QStringLiteral("contabilista") : QStringLiteral("empresa");
        Obrigatorio(arquivo.FieldByName(QLatin1String(c.Coluna)).AsString(), QLatin1String(c.Registro),
                    QLatin1String(c.Campo), quem, relatorio);
    }
    // Their numbers, written as the ERP keeps them (0000 and, in EFD Contribuições, 0140 and the blocks' openers
    // carry the company's).
    static const struct {
        const char* Coluna;
        const char* Registro;
        const char* Campo;
        const char* Quem;
    } kInscricoes[] = {{"Empresa_CNPJ", "0000", "CNPJ", "da empresa"},
                       {"Registro0100CPF", "0100", "CPF", "do contabilista"},
                       {"Registro0100CNPJ", "0100", "CNPJ", "do contabilista"}};
    for (const auto& c : kInscricoes)
        InscricaoConfere(arquivo.FieldByName(QLatin1String(c.Coluna)).AsString(), QLatin1String(c.Registro),
                         QLatin1String(c.Campo), QString::fromUtf8(c.Quem), relatorio);
}

} // namespace geracao
