// Block M of an EFD Contribuições filing: the credit, contribution and revenue builders, the closing totals, and
// the rebuilding of the block from a stored filing's documents.
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/DocumentosConsolidados.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using geracao::Abrir;
using geracao::Exato;
using geracao::PorExato;
using geracao::PorNum;
using geracao::TDocumentoGeracao;
using geracao::TRelatorioGeracao;

namespace {

const char* const kErroRecalculo = "Erro ao recalcular sped PIS/COFINS.";
const char* const kCaptionRecalculo = "Recálculo do PIS/COFINS.";

// A value in cents, rounded half away from zero on its decimal digits (a binary 1.645 is a tie, as printed).
qint64 Centavos(double valor)
{
    const QString texto = QString::number(std::fabs(valor), 'f', 10);
    const int ponto = texto.indexOf(QLatin1Char('.'));
    qint64 centavos = texto.left(ponto).toLongLong() * 100 + texto.mid(ponto + 1, 2).toInt();
    if (texto.at(ponto + 3) >= QLatin1Char('5'))
        ++centavos;
    return valor < 0 ? -centavos : centavos;
}

// A rate as the file writes it (four decimals, halves to even), in units of its last decimal: the layout keys a
// contribution row by its rates, and works its contribution out from them.
qint64 NaQuartaCasa(double aliquota) { return Currency(aliquota).raw(); }

// Two rates are equal when both, rounded to two decimals, are.
bool Igual(double aliquota, double constante) { return Centavos(aliquota) == Centavos(constante); }

// The integer value of a code, 0 when the text is not a number.
int Numero(const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && texto == texto.trimmed() ? n : 0;
}

// The CSTs of revenue without contribution, the layout's M400/M800; 05 is contributed by substitution (M210/M610).
bool ReceitaSemContribuicao(int cst) { return cst >= 4 && cst <= 9 && cst != 5; }

// The kinds of revenue a credit is linked to, the groups of Tabela 4.3.6: 1xx the revenue taxed in the domestic
// market, 2xx the untaxed one, 3xx exports; as bits.
constexpr int kTributada = 1, kNaoTributada = 2, kExportacao = 4;

// The groups of a credit CST (Tabela 4.3.3, and M105 field 03 in the guide): 50 and 60 taxed, 51 and 61 untaxed,
// 52 and 62 exports, 53 and 63 taxed and untaxed, 54 and 64 taxed and exports, 55 and 65 untaxed and exports, 56 and
// 66 all three. 0 for a CST that builds no credit.
int GruposDoCST(int cst)
{
    static const int kGrupos[] = {kTributada,
                                  kNaoTributada,
                                  kExportacao,
                                  kTributada | kNaoTributada,
                                  kTributada | kExportacao,
                                  kNaoTributada | kExportacao,
                                  kTributada | kNaoTributada | kExportacao};
    return (cst >= 50 && cst <= 56) || (cst >= 60 && cst <= 66) ? kGrupos[cst % 10] : 0;
}
int GruposDoCST(const QString& CST) { return GruposDoCST(Numero(CST.trimmed())); }

// The credit code of a group (its first digit) and kind (the last two: 01 basic rate, 02 other rates, 08 import,
// 06 presumed credit).
QString CodigoCredito(int grupo, const QString& tipo)
{
    return QString::number(grupo == kTributada ? 1 : grupo == kNaoTributada ? 2 : 3) + tipo;
}

// Column names of the PIS and COFINS twins.
struct TColunasCredito {
    const char *Base, *Aliquota, *Quantidade, *AliquotaQuantidade, *Diferido, *CST, *BaseTotal, *BaseCumulativa,
        *BaseNaoCumulativa, *QuantidadeTotal;
};
const TColunasCredito kCreditoPIS = {"VL_BC_PIS",     "ALIQ_PIS",      "QUANT_BC_PIS",     "ALIQ_PIS_QUANT",
                                     "VL_CRED_DIF",   "CST_PIS",       "VL_BC_PIS_TOT",    "VL_BC_PIS_CUM",
                                     "VL_BC_PIS_NC",  "QUANT_BC_PIS_TOT"};
const TColunasCredito kCreditoCOFINS = {"VL_BC_COFINS",    "ALIQ_COFINS",      "QUANT_BC_COFINS",
                                        "ALIQ_COFINS_QUANT", "VL_CRED_DIFER",  "CST_COFINS",
                                        "VL_BC_COFINS_TOT", "VL_BC_COFINS_CUM", "VL_BC_COFINS_NC",
                                        "QUANT_BC_COFINS_TOT"};

double Valor(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)).AsFloat(); }

// NAT_BC_CRED (Tabela 4.3.7) by the kind of entry its CFOP tells: a purchase of goods for industrialization (02),
// a return of a sale (12); every other credit is of goods for resale (01).
const char* const kCFOPsIndustrializacao = "1101 1111 1116 1120 1122 1126 1401 1651 "
                                           "2101 2111 2116 2120 2122 2126 2401 2651 "
                                           "3101 3126 3651";
const char* const kCFOPsDevolucaoVenda = "1201 1202 1203 1204 1410 1411 1660 1661 1662 "
                                         "2201 2202 2203 2204 2410 2411 2660 2661 2662 "
                                         "3201 3202 3211";

QString NaturezaBaseCredito(const QString& CFOP)
{
    static const QHash<QString, QString> naturezas = [] {
        QHash<QString, QString> n;
        for (const auto& [lista, natureza] : {std::pair{kCFOPsIndustrializacao, "02"}, {kCFOPsDevolucaoVenda, "12"}})
            for (const QString& cfop : QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                n.insert(cfop, QString::fromLatin1(natureza));
        return n;
    }();
    return naturezas.value(SomenteNumeros(CFOP), QStringLiteral("01"));
}

// NAT_BC_CRED 13, other operations with a right to credit: the guide requires DESC_CRED of their bases.
const char* const kOutrasOperacoes = "13";
constexpr qsizetype kTamanhoDescricaoCredito = 60;

using TOrigens = std::vector<TOrigemCredito>;

void AcrescentarOrigem(TOrigens& origens, const TOrigemCredito& origem)
{
    const TOrigemCredito o{origem.Modelo.trimmed(), origem.Servico.simplified()};
    if (o.Modelo.isEmpty() && o.Servico.isEmpty())
        return;
    for (const TOrigemCredito& x : origens)
        if (x.Modelo == o.Modelo && x.Servico == o.Servico)
            return;
    origens.push_back(o);
}

// "a, b e c".
QString Enumerar(const QStringList& itens)
{
    return itens.size() < 2 ? itens.value(0) : itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) +
                                                   QStringLiteral(" e ") + itens.last();
}

// What the bills of a C500 model are of.
QString TipoDaConta(const QString& modelo)
{
    static const QHash<QString, const char*> tipos = {
        {QStringLiteral("06"), "energia elétrica"}, {QStringLiteral("28"), "gás canalizado"},
        {QStringLiteral("29"), "água canalizada"}};
    const char* tipo = tipos.value(modelo);
    return QString::fromUtf8(tipo ? tipo : "consumo");
}

// DESC_CRED of a base of other operations, from what its documents are: "Contas de gás canalizado e água canalizada
// (modelos 28 e 29)", "Serviço tomado: Limpeza"; the models give way first, then the end, to the field's 60
// characters.
QString DescricaoCredito(const TOrigens& origens)
{
    QStringList tipos, modelos, servicos;
    for (const TOrigemCredito& o : origens) {
        if (o.Modelo.isEmpty()) {
            servicos << o.Servico;
            continue;
        }
        if (const QString tipo = TipoDaConta(o.Modelo); !tipos.contains(tipo))
            tipos << tipo;
        if (!modelos.contains(o.Modelo))
            modelos << o.Modelo;
    }
    auto descricao = [&](bool comModelos) {
        QStringList partes;
        if (!tipos.isEmpty()) {
            const bool uma = modelos.size() == 1;
            partes << QString::fromUtf8(uma ? "Conta de " : "Contas de ") + Enumerar(tipos) +
                          (comModelos ? QString::fromUtf8(uma ? " (modelo " : " (modelos ") + Enumerar(modelos) +
                                            QLatin1Char(')')
                                      : QString());
        }
        if (!servicos.isEmpty())
            partes << QString::fromUtf8(servicos.size() == 1 ? "Serviço tomado: " : "Serviços tomados: ") +
                          Enumerar(servicos);
        return partes.join(QStringLiteral("; "));
    };
    QString texto = descricao(true);
    if (texto.size() > kTamanhoDescricaoCredito)
        texto = descricao(false);
    if (texto.isEmpty())
        texto = QString::fromUtf8("Outras operações com direito a crédito");
    if (texto.size() > kTamanhoDescricaoCredito) {
        texto.truncate(kTamanhoDescricaoCredito - 3);
        if (const qsizetype espaco = texto.lastIndexOf(QLatin1Char(' ')); espaco > kTamanhoDescricaoCredito / 2)
            texto.truncate(espaco);
        while (!texto.isEmpty() && QStringLiteral(" ,;:").contains(texto.back()))
            texto.chop(1);
        texto += QStringLiteral("...");
    }
    return texto;
}

// Revenue of export as 0111 field 04 takes it, by its CFOP: goods sent abroad (7xxx) and sales to a commercial
// exporter with the specific purpose of export (5501, 5502, 6501, 6502).
bool CFOPDeExportacao(const QString& CFOP)
{
    // Read for every row of revenue: most are told by their first digit.
    const QStringView cfop = QStringView(CFOP).trimmed();
    if (cfop.startsWith(u'7'))
        return true;
    if (!cfop.startsWith(u'5') && !cfop.startsWith(u'6'))
        return false;
    static const QSet<QString> kFimEspecifico = {QStringLiteral("5501"), QStringLiteral("5502"),
                                                 QStringLiteral("6501"), QStringLiteral("6502")};
    return kFimEspecifico.contains(SomenteNumeros(CFOP));
}
// COD_PAIS of Brazil (Tabela de Países do Banco Central).
constexpr int kBrasil = 1058;

// The entries of a fixed asset: the guide keeps their credits in F120/F130, which the program does not write.
bool CFOPAtivoImobilizado(const QString& CFOP)
{
    static const QSet<QString> cfops = {QStringLiteral("1551"), QStringLiteral("2551"), QStringLiteral("3551"),
                                        QStringLiteral("1406"), QStringLiteral("2406")};
    return cfops.contains(SomenteNumeros(CFOP));
}

// Find-or-add: on the row found the dataset is put in edit; otherwise a new row is inserted (its insert rule
// links it to the master) and the caller sets its keys and start values.
bool LocalizarOuIncluir(Dataset& ds, const QString& campos, const QVariantList& valores, TLocateOptions opcoes)
{
    Abrir(ds);
    if (ds.Locate(campos, valores, opcoes)) {
        ds.Edit();
        return true;
    }
    ds.Insert();
    return false;
}

} // namespace

// --- what block M cannot take ---------------------------------------------------------------------------------

namespace {

// Revenue of a CST and rate the layout gives no contribution code: out of M210/M610, named once per CST and rate.
const char* const kSemCodigo = "CST %s à alíquota de %s, sem código de contribuição (COD_CONT) no %s: receita %s, "
                               "base %s e %s %s ficam fora do %s e do %s; %s; %s";
const char* const kSemCodigoRecusa =
    "sem nenhum %s o arquivo é recusado pelo validador, que o exige havendo receita de CST 01, 02, 03 ou 05";
const char* const kSemCodigoFora = "o validador não apura essa contribuição";
const char* const kSemCodigoCorrigirBasica =
    "corrija no ERP o CST ou a alíquota dos produtos: o CST 01 é o da alíquota básica (%s no regime não "
    "cumulativo, %s no cumulativo) e outra alíquota pede o CST 02";
const char* const kSemCodigoCorrigirIncidencia =
    "a incidência da escrituração (0110, COD_INC_TRIB) não dá código a este CST: corrija-a no editor da escrituração "
    "(%s), ou o CST dos produtos no ERP";
const char* const kSemCodigoLinha = "receita %s, base %s, alíquota de %s, %s %s";
const char* const kPorUnidade = "R$ %s por unidade";
const char* const kArredondada = "%s %% (arredondada a duas casas)";

// A row whose own PIS/Pasep or COFINS is not its base times its rate.
const char* const kForaDaAliquota =
    "valor diferente da base vezes a alíquota (ou da quantidade vezes a alíquota por unidade) além do "
    "arredondamento, o que o validador recusa: corrija no ERP o valor, a base ou a alíquota do item";
const char* const kBaseVezesAliquota = "base %s × %s %%";
const char* const kQuantidadeVezesAliquota = "quantidade %s × %s";
const char* const kCalculado = "%s = %s";

// A quantity of a credit whose code takes none.
const char* const kQuantidadeSemCodigo =
    "quantidade no crédito de código %s, que não a admite (o leiaute só aceita %s e %s nos códigos 103, 203, 303, "
    "105, 205, 305, 108, 208 e 308): as quantidades dos itens, %s no total, ficam fora do %s, que as deixa vazias, e "
    "o crédito é a base vezes a alíquota. Se o crédito do item é por unidade de medida (alíquota em reais), ele vai "
    "ao código %s quando o item não tem alíquota em percentual: %s";
const char* const kQuantidadeNoERP = "apague no ERP a alíquota em percentual do item";
const char* const kQuantidadeNoEditor = "corrija o código, a quantidade e o crédito %s";
const char* const kQuantidadeLinha = "quantidade %s, alíquota por unidade %s";

// Revenue of CST 04 to 09 whose product has no nature of revenue: kept in its CST's detail with NAT_REC empty.
const char* const kSemNatureza =
    "receita sem natureza da receita: o produto não a tem no ERP (NATUREZARECEITA vazio ou que não é um número), e "
    "a receita fica num %s de NAT_REC vazio, sob o %s do seu CST, que o validador recusa. Informe a natureza da "
    "receita (NATUREZARECEITA) do produto no ERP, pela tabela do seu CST, para as próximas escriturações, e, nesta, "
    "informe NAT_REC, o mesmo código no M410 e no M810 da receita, %s, e %s";
const char* const kSemNaturezaProduto = "produto %s (%s)";
const char* const kSemNaturezaTexto = "produto %s (%s), NATUREZARECEITA \"%s\"";
const char* const kSemNaturezaForaDoERP = "produto %s, que não está entre os produtos ativos do ERP";
const char* const kSemNaturezaLinha = "CST %s, receita %s %s";
const char* const kNoM410 = "no %s";
const char* const kNoM410eM810 = "no M410 e no M810";

// An entry of a fixed asset that the ERP booked with a credit.
const char* const kImobilizado =
    "entrada de bem do ativo imobilizado (CFOP 1551, 2551, 3551, 1406 ou 2406) com CST de crédito: o guia escritura "
    "o crédito de bens do ativo imobilizado nos registros F120 (pelos encargos de depreciação) ou F130 (pelo valor de "
    "aquisição), com CST 98 ou 99 no documento, e este programa não gera esses registros; o arquivo leva o crédito "
    "como o ERP o lançou, nos M100/M105 e M500/M505 com os demais";
const char* const kImobilizadoCredito = "crédito de %s %s (CST %s, base %s a %s)";

// Credits apportioned by the period's revenue where the company appropriates them directly (0110 IND_APRO_CRED 1):
// the shares are a start value its own costing replaces.
const char* const kRateioApropriacaoDireta =
    "apropriação direta dos créditos (0110, IND_APRO_CRED 1): %s foi rateada pela receita bruta do período como valor "
    "inicial (%s). A apropriação direta da empresa, pela sua contabilidade de custos, substitui esse rateio: informe "
    "VL_BC_PIS_CUM, VL_BC_PIS_NC e VL_BC_PIS de cada M105 %s, e VL_BC_COFINS_CUM, VL_BC_COFINS_NC e VL_BC_COFINS de "
    "cada M505 %s, e a base (VL_BC_PIS, VL_BC_COFINS), o crédito (VL_CRED, VL_CRED_DISP) e o seu desconto "
    "(IND_DESC_CRED, VL_CRED_DESC, SLD_CRED) dos seus M100 e M500, com os totais do M200 e do M600";
const char* const kRateioCumulativa = "a parcela das bases de crédito vinculada à receita cumulativa (0110, COD_INC_TRIB 3)";
const char* const kRateioComum =
    "a base dos créditos comuns a mais de um tipo de receita (CST 53 a 56 e 63 a 66) entre os seus tipos";
const char* const kRateioEntre = "%s, e %s";
const char* const kRateioReceita = "%s %s, %s %%";
const char* const kReceitaTributada = "receita tributada no mercado interno";
const char* const kReceitaNaoTributada = "não tributada no mercado interno";
const char* const kReceitaExportacao = "de exportação";
const char* const kReceitaCumulativa = "cumulativa";

// A shared credit whose kinds of revenue the period has none of: nothing to apportion it by.
const char* const kSemReceitaRateio =
    "crédito comum a mais de um tipo de receita sem receita desses tipos no período (0111): a base não tem pelo que "
    "ser rateada entre os códigos de crédito do CST e fica fora do crédito (VL_BC_%s 0,00 nos %s dos seus códigos). "
    "Informe a base de cada código (VL_BC_%s) %s, e a base e o crédito do %s (VL_BC_%s, VL_CRED, VL_CRED_DISP, "
    "SLD_CRED)";
const char* const kSemReceitaRateioLinha = "CST %s, base %s";

// The period's credit deducted from its non-cumulative contribution, up to it (M100/M500 IND_DESC_CRED and
// VL_CRED_DESC, M200/M600 VL_TOT_CRED_DESC): what was deducted and what is carried, and where a company that keeps a
// credit for later changes it. %s: the tax, the credit, its registers, the contribution, its register, what was
// deducted, what is owed, what is carried, then the routes.
const char* const kDescontado =
    "crédito de %s do período (%s nos %s) descontado da contribuição não cumulativa apurada (%s, %s "
    "VL_TOT_CONT_NC_PER), código após código, a partir dos de receita tributada no mercado interno (1xx), até o "
    "valor dela: %s descontados (VL_CRED_DESC), contribuição devida de %s (VL_TOT_CONT_NC_DEV) e %s. A empresa que "
    "prefira manter no saldo crédito deste período informa VL_CRED_DESC, IND_DESC_CRED e SLD_CRED de cada %s %s, e "
    "VL_TOT_CRED_DESC, VL_TOT_CONT_NC_DEV, VL_CONT_NC_REC e VL_TOT_CONT_REC do %s %s";
const char* const kSaldo =
    "saldo de %s para os períodos seguintes (SLD_CRED), que não vai ao controle de créditos (registros 1100 e 1500, "
    "que este programa não escritura): guarde-o no controle da empresa";
const char* const kSemSaldo = "nenhum saldo para os períodos seguintes (SLD_CRED 0,00)";
// A period with credit and no non-cumulative contribution to deduct it from: all of it is carried. %s: the tax, the
// credit, its registers, the contribution's register, the balance.
const char* const kSemContribuicao =
    "crédito de %s do período (%s nos %s) sem contribuição não cumulativa apurada de que descontá-lo (%s "
    "VL_TOT_CONT_NC_PER 0,00): todo ele fica no saldo para os períodos seguintes (SLD_CRED), %s, que não vai ao "
    "controle de créditos (registros 1100 e 1500, que este programa não escritura): guarde-o no controle da empresa";

// Entries the ERP booked under a CST of credit, where the company is taxed in the cumulative regime alone (0110
// COD_INC_TRIB 2), which gives no credit: no credit register, the documents as the ERP keeps them. %s: what to do.
const char* const kCreditoForaDoRegime =
    "entradas com CST de crédito (50 a 56 e 60 a 66) numa pessoa jurídica sujeita só ao regime cumulativo (0110, "
    "COD_INC_TRIB 2), que não dá crédito%s: o arquivo não leva M100/M105 nem M500/M505, o M200 e o M600 não "
    "descontam crédito, e os registros das entradas (%s) ficam com o CST do ERP; %s";
// The entries of every CST together, in the line of the note when it lists two CSTs or more. %s: the figures.
const char* const kCreditoForaDoRegimeTotal = " (ao todo, %s)";
const char* const kCreditoForaDoRegimeERP =
    "corrija no ERP o CST de PIS/Pasep e de Cofins de entrada dos produtos e serviços para um de operação sem direito "
    "a crédito (70 a 75, 98 ou 99)";
const char* const kCreditoForaDoRegimeEditor =
    "corrija o CST_PIS e o CST_COFINS das entradas no editor da escrituração: %s";
const char* const kCreditoForaDoRegimeLinha = "CST %s: %s";
const char* const kCreditoForaDoRegimeFiguras =
    "%s, base de PIS/Pasep %s e crédito de %s, base de Cofins %s e crédito de %s";

// Where the editor shows a register of block M (or the 0110), with its button "Editar".
QString Rota(const QString& registro)
{
    return geracao::RotaNoEditor(geracao::TEscrituracao::Contribuicoes, registro);
}

// The other documents behind a consolidated line, by number and date, the first ten of them.
const char* const kConsolidadosOutros = "linha que consolida também os documentos %s";
const char* const kConsolidadoDocumento = "número %s de %s";
const char* const kConsolidadosMais = "%s e mais %s";
constexpr qsizetype kConsolidadosNomeados = 10;

// A contribution row whose contribution is not its base times its rate.
const char* const kContribuicaoForaDaAliquota =
    "contribuição apurada diferente da base vezes a alíquota do registro, que o validador exige a um centavo: "
    "entram nela com o próprio valor os itens cuja base não a leva (base zero, cooperativa), listados no campo %s "
    "dos seus registros; corrija-os no ERP";
const char* const kContribuicaoOrigem = "código %s, %s";
const char* const kContribuicaoLinha = "%s; o registro apura %s";

// Amounts as the file writes them, in millionths: exact for the file's values, of four decimals at most.
using TMilionesimos = qint64;
constexpr TMilionesimos kUm = 1000000, kCentavo = 10000;

// A stored value as the file writes it with `casas` decimals: held at four (halves to even), then printed with
// `casas` (half up).
TMilionesimos NoArquivo(double valor, int casas)
{
    return geracao::ValorNoArquivo(Currency(valor), casas).raw() * (kUm / Currency::Scale);
}

TMilionesimos Vezes(TMilionesimos a, TMilionesimos b)
{
    return static_cast<TMilionesimos>(static_cast<__int128>(a) * b / kUm);
}

QString Texto(TMilionesimos valor, int casas)
{
    return FormatFixedRaw4(valor / (kUm / Currency::Scale), casas, true);
}
QString Texto(Currency valor) { return FormatFixedRaw4(valor.raw(), 2, true); }

// A rate as the ERP keeps it (up to six decimals), with two at least: "1,80", "1,655123".
QString TextoAliquota(double aliquota)
{
    QString t = FormatFixed(aliquota, 6);
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char(',')) < t.size() - 3)
        t.chop(1);
    return t;
}

// A row's rate: in percent, or in reais per unit for a row taxed by quantity alone.
QString TextoAliquota(double aliquota, double aliquotaQuantidade)
{
    return aliquota == 0 && aliquotaQuantidade != 0
               ? Format(QString::fromUtf8(kPorUnidade), {TextoAliquota(aliquotaQuantidade)})
               : TextoAliquota(aliquota) + QStringLiteral(" %");
}

// One note of an entry: its document, item and value, what tells its row from the others of the document, and
// its figures.
struct TNotaBlocoM {
    TDocumentoGeracao Documento;
    int Item = 0;
    QString Valor, Origem, Figuras;
    std::optional<Currency> Montante;

    QString Texto() const { return Origem.isEmpty() ? Figuras : Origem + QStringLiteral(": ") + Figuras; }
};

// The notes of one entry. Beneath their shared reason each gives its row and figures; a single one is listed alone,
// so its own text carries the reason: after its figures, or in their place where the reason holds them already.
void AnotarEntrada(TRelatorioGeracao& relatorio, const QString& registro, const QString& campo, const QString& motivo,
                   bool motivoComFiguras, bool recusa, const std::vector<TNotaBlocoM>& notas)
{
    for (const TNotaBlocoM& n : notas) {
        QString providencia = n.Texto();
        if (notas.size() == 1)
            providencia = motivoComFiguras ? (n.Origem.isEmpty() ? motivo : n.Origem + QStringLiteral(": ") + motivo)
                                           : providencia + QStringLiteral("; ") + motivo;
        relatorio.Documento(n.Documento);
        relatorio.AnotarItem(registro, n.Item, campo, n.Valor, providencia,
                             {.Texto = motivo, .Recusa = recusa, .Montante = n.Montante});
    }
    relatorio.SemDocumento();
}

// `total` in units (cents, thousandths) split by the weights, each part rounded half away from zero and the last
// taking what the others leave, so that the parts sum to the total.
std::vector<qint64> Repartir(qint64 total, const std::vector<qint64>& pesos)
{
    std::vector<qint64> partes(pesos.size(), 0);
    qint64 soma = 0;
    for (const qint64 p : pesos)
        soma += p;
    if (soma <= 0)
        return partes;
    qint64 dado = 0;
    size_t ultimo = 0;
    for (size_t k = 0; k < pesos.size(); ++k)
        if (pesos[k] > 0)
            ultimo = k;
    for (size_t k = 0; k < pesos.size(); ++k) {
        if (pesos[k] <= 0)
            continue;
        if (k == ultimo) {
            partes[k] = total - dado;
            break;
        }
        partes[k] = static_cast<qint64>(geracao::DividirMetadeAcima(static_cast<__int128>(total) * pesos[k], soma));
        dado += partes[k];
    }
    return partes;
}

} // namespace

// The period's gross revenue as block M declares it (0111): the contributions' revenue (M210) and the revenue
// without contribution (M400), the exports among it apart, each as the file writes it.
struct TDMSPEDPISCOFINS::TReceitaBruta {
    Currency TributadaMI, NaoTributadaMI, Exportacao, Cumulativa;

    Currency Total() const { return TributadaMI + NaoTributadaMI + Exportacao + Cumulativa; }
    Currency DoGrupo(int grupo) const
    {
        return grupo == kTributada ? TributadaMI : grupo == kNaoTributada ? NaoTributadaMI : Exportacao;
    }
};

struct TDMSPEDPISCOFINS::TConferenciaBlocoM {
    // The document row the builders are working on (a row of FDocumentosBlocoM, its document in the DOC_ columns)
    // and its register.
    Dataset* Linha = nullptr;
    QString Registro;

    // Revenue without a code of one tax and CST, at one rate as the code table compares it (two decimals; a rate
    // per unit at the four the file writes), so that rates of more decimals make one entry and not one each.
    struct TSemCodigo {
        bool Cofins = false;
        int CST = 0;
        double Aliquota = 0, AliquotaQuantidade = 0;
        bool UmaAliquota = true;  // every row at the very same rate
        Currency Receita, Base, Valor;
        std::vector<TNotaBlocoM> Notas;
    };
    std::vector<TSemCodigo> SemCodigos;
    QHash<QString, size_t> IndiceSemCodigo;

    struct TForaDaAliquota {
        QString Registro, Campo;
        std::vector<TNotaBlocoM> Notas;
    };
    std::vector<TForaDaAliquota> Fora;
    QHash<QString, size_t> IndiceFora;

    // Quantities of document rows left out of a credit code that takes none, per tax and code.
    struct TQuantidadeSemCodigo {
        bool Cofins = false;
        QString Codigo;
        double Quantidade = 0;
        std::vector<TNotaBlocoM> Notas;
    };
    std::vector<TQuantidadeSemCodigo> QuantidadesSemCodigo;

    // The product of the row being built, as the ERP holds it: the row's nature of revenue comes from it.
    struct TProduto {
        QString Codigo, Nome, Natureza;  // Natureza: NATUREZARECEITA as the ERP has it
        bool NoERP = false;
    } Produto;

    // Revenue without a nature of revenue, per product, tax and CST.
    struct TSemNatureza {
        TProduto Produto;
        bool Cofins = false;
        QString CST;
        Currency Receita;
    };
    std::vector<TSemNatureza> SemNaturezas;
    QHash<QString, size_t> IndiceSemNatureza;
    static QString ChaveSemNatureza(const QString& produto, bool cofins, const QString& cst)
    {
        const QChar s(0x1f);
        return produto.toCaseFolded() + s + QString::number(cofins) + s + cst;
    }

    void SemNatureza(bool cofins, const QString& cst, double receita)
    {
        if (!Linha)
            return;
        const QString chave = ChaveSemNatureza(Produto.Codigo, cofins, cst);
        auto onde = IndiceSemNatureza.constFind(chave);
        if (onde == IndiceSemNatureza.constEnd()) {
            onde = IndiceSemNatureza.insert(chave, SemNaturezas.size());
            SemNaturezas.push_back({Produto, cofins, cst, {}});
        }
        SemNaturezas[onde.value()].Receita += Currency(receita);
    }

    // Entries of a fixed asset with a credit, per register.
    std::vector<std::pair<QString, std::vector<TNotaBlocoM>>> Imobilizados;

    void Imobilizado()
    {
        // Under the cumulative regime alone no entry gives credit: named as such (ForaDoRegime).
        if (!Linha || SoCumulativo || !CFOPAtivoImobilizado(Coluna("CFOP")))
            return;
        QStringList creditos;
        for (const bool cofins : {false, true}) {
            const TColunasCredito& c = cofins ? kCreditoCOFINS : kCreditoPIS;
            // A row of one tax (C191, C195) has no CST of the other, and so no credit of it.
            const QString cst = Coluna(c.CST);
            if (!GruposDoCST(cst))
                continue;
            Dataset& l = *Linha;
            creditos << Format(QString::fromUtf8(kImobilizadoCredito),
                               {QString::fromLatin1(cofins ? "Cofins" : "PIS/Pasep"),
                                Texto(Currency(Valor(l, cofins ? "VL_COFINS" : "VL_PIS"))), cst,
                                Texto(Currency(Valor(l, c.Base))),
                                TextoAliquota(Valor(l, c.Aliquota)) + QStringLiteral(" %")});
        }
        if (creditos.isEmpty())
            return;
        auto g = std::find_if(Imobilizados.begin(), Imobilizados.end(),
                              [this](const auto& i) { return i.first == Registro; });
        if (g == Imobilizados.end())
            g = Imobilizados.insert(Imobilizados.end(), {Registro, {}});
        QStringList origem;
        if (const QString produto = Coluna("DOC_PRODUTO"); !produto.isEmpty())
            origem << QStringLiteral("produto ") + produto;
        origem << QStringLiteral("CFOP ") + Coluna("CFOP");
        if (const QString outros = OutrosConsolidados(); !outros.isEmpty())
            origem << outros;
        g->second.push_back({Documento(), Item(), Coluna("CFOP"), origem.join(QStringLiteral(", ")),
                             creditos.join(QStringLiteral(" e ")), std::nullopt});
    }

    // The period's gross revenue the credits were apportioned by, and whether any base was apportioned by it.
    TReceitaBruta Receita;
    bool Rateado = false;
    // Shared credit bases whose kinds of revenue the period has none of.
    struct TSemReceita {
        bool Cofins = false;
        QString CST;
        Currency Base;
    };
    std::vector<TSemReceita> SemReceitas;
    void SemReceitaDoRateio(bool cofins, const QString& cst, Currency base)
    {
        auto g = std::find_if(SemReceitas.begin(), SemReceitas.end(),
                              [&](const TSemReceita& r) { return r.Cofins == cofins && r.CST == cst; });
        if (g == SemReceitas.end())
            g = SemReceitas.insert(SemReceitas.end(), {cofins, cst, {}});
        g->Base += base;
    }
    // Per tax: the credit available in the period, what was deducted, and the non-cumulative contribution.
    struct TDesconto {
        Currency Disponivel, Descontado, Contribuicao;
        bool Deduzido = false;  // the regime deducts the period's credit (non-cumulative, alone or with the other)
    } Desconto[2];

    // How the credits were apportioned and what of them was deducted and carried, in the report.
    void AnotarCreditos(TRelatorioGeracao& relatorio, int apropriacao, int incidencia) const
    {
        if (apropriacao == 1 && Rateado) {
            const TReceitaBruta& r = Receita;
            const Currency total = r.Total();
            auto parte = [&](const char* nome, Currency valor) {
                const qint64 centesimos = total > Currency() ? Repartir(10000, {valor.raw(), (total - valor).raw()})[0] : 0;
                return Format(QString::fromUtf8(kRateioReceita),
                              {QString::fromUtf8(nome), Texto(valor), FormatFixedRaw4(centesimos * 100, 2, true)});
            };
            QStringList partes = {parte(kReceitaTributada, r.TributadaMI), parte(kReceitaNaoTributada, r.NaoTributadaMI),
                                  parte(kReceitaExportacao, r.Exportacao), parte(kReceitaCumulativa, r.Cumulativa)};
            const bool comuns = Comuns[0] || Comuns[1];
            const QString oQue = incidencia == 3 && comuns
                                     ? Format(QString::fromUtf8(kRateioEntre), {QString::fromUtf8(kRateioCumulativa),
                                                                                QString::fromUtf8(kRateioComum)})
                                 : incidencia == 3 ? QString::fromUtf8(kRateioCumulativa)
                                                   : QString::fromUtf8(kRateioComum);
            relatorio.AnotarNoArquivo(QStringLiteral("M105"), QStringLiteral("VL_BC_PIS"), QString(),
                                      Format(QString::fromUtf8(kRateioApropriacaoDireta),
                                             {oQue, partes.join(QStringLiteral("; ")),
                                              geracao::NoEditor(relatorio.Escrituracao(), QStringLiteral("M105")),
                                              geracao::NoEditor(relatorio.Escrituracao(), QStringLiteral("M505"))}));
        }
        for (const bool cofins : {false, true}) {
            const QString credito = QString::fromLatin1(cofins ? "M500" : "M100");
            const QString detalhe = QString::fromLatin1(cofins ? "M505" : "M105");
            const QString tributo = QString::fromLatin1(cofins ? "COFINS" : "PIS");
            std::vector<TNotaBlocoM> notas;
            for (const TSemReceita& g : SemReceitas)
                if (g.Cofins == cofins)
                    notas.push_back({TDocumentoGeracao(), 0, QString(), QString(),
                                     Format(QString::fromUtf8(kSemReceitaRateioLinha), {g.CST, Texto(g.Base)}),
                                     g.Base});
            AnotarEntrada(relatorio, detalhe, QStringLiteral("VL_BC_") + tributo,
                          Format(QString::fromUtf8(kSemReceitaRateio),
                                 {tributo, detalhe, tributo, geracao::NoEditor(relatorio.Escrituracao(), detalhe),
                                  credito, tributo}),
                          false, false, notas);
        }
        for (const bool cofins : {false, true}) {
            const TDesconto& d = Desconto[cofins];
            if (!d.Deduzido || d.Disponivel <= Currency())
                continue;
            const Currency saldo = d.Disponivel - d.Descontado;
            const QString credito = QString::fromLatin1(cofins ? "M500" : "M100");
            const QString total = QString::fromLatin1(cofins ? "M600" : "M200");
            const geracao::TEscrituracao e = relatorio.Escrituracao();
            const QString tributo = QString::fromLatin1(cofins ? "Cofins" : "PIS/Pasep");
            if (d.Contribuicao <= Currency()) {
                relatorio.AnotarNoArquivo(credito, QStringLiteral("SLD_CRED"), Texto(saldo),
                                          Format(QString::fromUtf8(kSemContribuicao),
                                                 {tributo, Texto(d.Disponivel), credito, total, Texto(saldo)}));
                continue;
            }
            relatorio.AnotarNoArquivo(
                credito, QStringLiteral("VL_CRED_DESC"), Texto(d.Descontado),
                Format(QString::fromUtf8(kDescontado),
                       {tributo, Texto(d.Disponivel), credito,
                        Texto(d.Contribuicao), total, Texto(d.Descontado), Texto(d.Contribuicao - d.Descontado),
                        saldo > Currency() ? Format(QString::fromUtf8(kSaldo), {Texto(saldo)})
                                           : QString::fromUtf8(kSemSaldo),
                        credito,
                        geracao::NoEditor(e, credito), total,
                        geracao::NoEditor(e, total)}));
        }
    }
    // Per tax: whether a shared credit CST gave a base.
    bool Comuns[2] = {false, false};

    // The company is taxed in the cumulative regime alone (0110 COD_INC_TRIB 2): no entry gives credit.
    bool SoCumulativo = false;
    // Its entries booked under a CST of credit, per CST: the rows of each tax, their bases and credits, and the
    // registers they are in.
    struct TForaDoRegime {
        QString CST;
        qint64 Linhas[2] = {0, 0};
        Currency Base[2], Credito[2];
    };
    std::vector<TForaDoRegime> ForaDoRegime;
    QStringList RegistrosForaDoRegime;
    void CreditoForaDoRegime(bool cofins, const QString& cst, double base, double credito)
    {
        if (!Linha)
            return;
        const QString codigo = QStringLiteral("%1").arg(Numero(cst.trimmed()), 2, 10, QLatin1Char('0'));
        auto g = std::find_if(ForaDoRegime.begin(), ForaDoRegime.end(),
                              [&](const TForaDoRegime& f) { return f.CST == codigo; });
        if (g == ForaDoRegime.end())
            g = ForaDoRegime.insert(ForaDoRegime.end(), {codigo, {0, 0}, {}, {}});
        ++g->Linhas[cofins];
        g->Base[cofins] += Currency(base);
        g->Credito[cofins] += Currency(credito);
        if (!RegistrosForaDoRegime.contains(Registro))
            RegistrosForaDoRegime << Registro;
    }
    // Once per CST, in the order the documents gave them, with where the entries are mended; the line of the note
    // tells them all together where it lists more than one.
    void AnotarForaDoRegime(TRelatorioGeracao& relatorio) const
    {
        if (ForaDoRegime.empty())
            return;
        const auto figuras = [](qint64 linhas, const Currency (&base)[2], const Currency (&credito)[2]) {
            return Format(QString::fromUtf8(kCreditoForaDoRegimeFiguras),
                          {QString::number(linhas) + (linhas == 1 ? QStringLiteral(" item") : QStringLiteral(" itens")),
                           Texto(base[0]), Texto(credito[0]), Texto(base[1]), Texto(credito[1])});
        };
        std::vector<TNotaBlocoM> notas;
        qint64 itens = 0;
        Currency base[2], credito[2];
        for (const TForaDoRegime& f : ForaDoRegime) {
            const qint64 linhas = std::max(f.Linhas[0], f.Linhas[1]);
            notas.push_back({TDocumentoGeracao(), 0, QString(), QString(),
                             Format(QString::fromUtf8(kCreditoForaDoRegimeLinha),
                                    {f.CST, figuras(linhas, f.Base, f.Credito)}),
                             std::nullopt});
            itens += linhas;
            for (const int k : {0, 1}) {
                base[k] += f.Base[k];
                credito[k] += f.Credito[k];
            }
        }
        const geracao::TEscrituracao e = relatorio.Escrituracao();
        QStringList rotas;
        for (const QString& registro : RegistrosForaDoRegime)
            if (const QString rota = geracao::RotaNoEditor(e, registro); !rota.isEmpty())
                rotas << rota;
        const QString motivo = Format(
            QString::fromUtf8(kCreditoForaDoRegime),
            {ForaDoRegime.size() > 1
                 ? Format(QString::fromUtf8(kCreditoForaDoRegimeTotal), {figuras(itens, base, credito)})
                 : QString(),
             Enumerar(RegistrosForaDoRegime),
             geracao::Providencia(e, QString::fromUtf8(kCreditoForaDoRegimeERP),
                                  rotas.isEmpty() ? QString()
                                                  : Format(QString::fromUtf8(kCreditoForaDoRegimeEditor),
                                                           {rotas.join(QStringLiteral("; "))}))});
        AnotarEntrada(relatorio, QStringLiteral("0110"), QStringLiteral("COD_INC_TRIB"), motivo, false, false, notas);
    }

    void QuantidadeSemCodigo(bool cofins, const QString& codigo, double quantidade, double aliquotaQuantidade)
    {
        if (!Linha || quantidade == 0)
            return;
        auto g = std::find_if(QuantidadesSemCodigo.begin(), QuantidadesSemCodigo.end(),
                              [&](const TQuantidadeSemCodigo& q) { return q.Cofins == cofins && q.Codigo == codigo; });
        if (g == QuantidadesSemCodigo.end())
            g = QuantidadesSemCodigo.insert(QuantidadesSemCodigo.end(), {cofins, codigo, 0, {}});
        g->Quantidade += quantidade;
        // A row credited under several codes (CST 53) is named once under each.
        g->Notas.push_back({Documento(), Item(), FormatFixed(quantidade, 3), Origem(cofins, true),
                            Format(QString::fromUtf8(kQuantidadeLinha),
                                   {FormatFixed(quantidade, 3), FormatFixed(aliquotaQuantidade, 4)}),
                            std::nullopt});
    }

    // The module the notes are of: the documents behind a consolidated line are found in its ERP.
    TDMSPEDPISCOFINS* Modulo = nullptr;
    mutable QHash<QString, std::vector<TDocumentoGeracao>> DocumentosConsolidados;

    QString Coluna(const char* nome) const
    {
        const Field* f = Linha ? Linha->FindField(QLatin1String(nome)) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    }
    // A consolidated line (C181/C185, C191/C195) is named by the documents behind it, the first as its document and
    // the others in its text; by its consolidation where the ERP no longer tells them.
    const std::vector<TDocumentoGeracao>& Consolidados() const
    {
        static const std::vector<TDocumentoGeracao> nenhum;
        static const QSet<QString> consolidacoes = {"C181", "C185", "C191", "C195"};
        if (!Modulo || !Linha || !consolidacoes.contains(Registro))
            return nenhum;
        const qint64 id = Linha->FieldByName(QStringLiteral("Registro") + Registro + QStringLiteral("Id")).AsLargeInt();
        const QString chave = Registro + QString::number(id);
        auto onde = DocumentosConsolidados.constFind(chave);
        if (onde == DocumentosConsolidados.constEnd())
            onde = DocumentosConsolidados.insert(chave, epc::DocumentosConsolidados(*Modulo, Registro, id));
        return onde.value();
    }
    TDocumentoGeracao Documento() const
    {
        if (const auto& documentos = Consolidados(); !documentos.empty())
            return documentos.front();
        const Field* data = Linha->FindField(QStringLiteral("DOC_DATA"));
        return {Coluna("DOC_MOD"), Coluna("DOC_SER"), Coluna("DOC_NUM"), data ? geracao::ComoData(*data) : TDateTime()};
    }
    // "linha que consolida também os documentos número 12 de 03/06/2025, número 15 de 05/06/2025 e mais 3".
    QString OutrosConsolidados() const
    {
        const auto& documentos = Consolidados();
        if (documentos.size() < 2)
            return QString();
        QStringList nomes;
        for (size_t k = 1; k < documentos.size() && nomes.size() < kConsolidadosNomeados; ++k)
            nomes << Format(QString::fromUtf8(kConsolidadoDocumento),
                            {documentos[k].Numero, FormatDateTime(QStringLiteral("dd/mm/yyyy"), documentos[k].Data)});
        QString lista = nomes.join(QStringLiteral(", "));
        if (const size_t mais = documentos.size() - 1 - size_t(nomes.size()); mais > 0)
            lista = Format(QString::fromUtf8(kConsolidadosMais), {lista, QString::number(mais)});
        return Format(QString::fromUtf8(kConsolidadosOutros), {lista});
    }
    int Item() const { return Coluna("DOC_ITEM").toInt(); }
    // "C181, produto P1, CST 01, CFOP 5102": what tells the row from the others of its document.
    QString Origem(bool cofins, bool comRegistro) const
    {
        QStringList partes;
        if (comRegistro)
            partes << Registro;
        if (const QString produto = Coluna("DOC_PRODUTO"); !produto.isEmpty())
            partes << QStringLiteral("produto ") + produto;
        if (const QString cst = Coluna(cofins ? "CST_COFINS" : "CST_PIS"); !cst.isEmpty())
            partes << QStringLiteral("CST ") + cst;
        if (const QString cfop = Coluna("CFOP"); !cfop.isEmpty())
            partes << QStringLiteral("CFOP ") + cfop;
        if (const QString outros = OutrosConsolidados(); !outros.isEmpty())
            partes << outros;
        return partes.join(QStringLiteral(", "));
    }

    void SemCodigo(bool cofins, int cst, double aliquota, double aliquotaQuantidade, double receita, double base,
                   double valor)
    {
        if (!Linha)
            return;
        const QChar s(0x1f);
        const QString chave = QString::number(cofins) + s + QString::number(cst) + s +
                              QString::number(Centavos(aliquota)) + s +
                              QString::number(NaQuartaCasa(aliquotaQuantidade));
        auto onde = IndiceSemCodigo.constFind(chave);
        if (onde == IndiceSemCodigo.constEnd()) {
            onde = IndiceSemCodigo.insert(chave, SemCodigos.size());
            TSemCodigo novo;
            novo.Cofins = cofins;
            novo.CST = cst;
            novo.Aliquota = aliquota;
            novo.AliquotaQuantidade = aliquotaQuantidade;
            SemCodigos.push_back(std::move(novo));
        }
        TSemCodigo& g = SemCodigos[onde.value()];
        g.UmaAliquota = g.UmaAliquota && std::llround(g.Aliquota * 1e6) == std::llround(aliquota * 1e6) &&
                        std::llround(g.AliquotaQuantidade * 1e6) == std::llround(aliquotaQuantidade * 1e6);
        g.Receita += Currency(receita);
        g.Base += Currency(base);
        g.Valor += Currency(valor);
        g.Notas.push_back({Documento(), Item(), QString(), Origem(cofins, true),
                           Format(QString::fromUtf8(kSemCodigoLinha),
                                  {Texto(Currency(receita)), Texto(Currency(base)),
                                   TextoAliquota(aliquota, aliquotaQuantidade),
                                   QString::fromLatin1(cofins ? "Cofins" : "PIS/Pasep"), Texto(Currency(valor))}),
                           Currency(valor)});
    }

    // The row's own PIS/Pasep or COFINS against its base times its rate plus its quantity times its rate per
    // unit, each as the file writes it (the register writes the base and rate, the quantity and rate per unit,
    // or both). The row of one item may differ by a cent, the rounding of either side; a consolidation sums its
    // items' values, each rounded on its own document, and may differ by a cent and a tenth of a cent for every
    // real of its items' value (items of five reais on average: the file does not say how many there are).
    void ConferirValor(bool cofins, bool porAliquota, bool porQuantidade, bool consolidacao)
    {
        if (!Linha)
            return;
        const TColunasCredito& c = cofins ? kCreditoCOFINS : kCreditoPIS;
        Dataset& l = *Linha;
        const TMilionesimos base = porAliquota ? NoArquivo(Valor(l, c.Base), 2) : 0;
        const TMilionesimos aliquota = porAliquota ? NoArquivo(Valor(l, c.Aliquota), 4) : 0;
        const TMilionesimos quantidade = porQuantidade ? NoArquivo(Valor(l, c.Quantidade), 3) : 0;
        const TMilionesimos porUnidade = porQuantidade ? NoArquivo(Valor(l, c.AliquotaQuantidade), 4) : 0;
        const char* campo = cofins ? "VL_COFINS" : "VL_PIS";
        const TMilionesimos informado = NoArquivo(Valor(l, campo), 2);
        const TMilionesimos calculado = Vezes(base, aliquota) / 100 + Vezes(quantidade, porUnidade);
        const TMilionesimos tolerancia = kCentavo + (consolidacao ? NoArquivo(Valor(l, "VL_ITEM"), 2) / 1000 : 0);
        if (std::llabs(informado - calculado) <= tolerancia)
            return;

        QStringList conta;
        if (porAliquota)
            conta << Format(QString::fromUtf8(kBaseVezesAliquota), {Texto(base, 2), Texto(aliquota, 4)});
        if (porQuantidade && (quantidade != 0 || porUnidade != 0 || !porAliquota))
            conta << Format(QString::fromUtf8(kQuantidadeVezesAliquota), {Texto(quantidade, 3), Texto(porUnidade, 4)});
        const QString figuras =
            Format(QString::fromUtf8(kCalculado), {conta.join(QStringLiteral(" + ")), Texto(calculado, 2)});

        const QChar s(0x1f);
        const QString chave = Registro + s + QLatin1String(campo);
        auto onde = IndiceFora.constFind(chave);
        if (onde == IndiceFora.constEnd()) {
            onde = IndiceFora.insert(chave, Fora.size());
            Fora.push_back({Registro, QLatin1String(campo), {}});
        }
        Fora[onde.value()].Notas.push_back(
            {Documento(), Item(), Texto(informado, 2), Origem(cofins, false), figuras, std::nullopt});
    }

    // What was gathered, in the report. Revenue without a code makes the validator refuse the file when its tax
    // has no contribution row at all, which the layout then requires.
    void Anotar(TRelatorioGeracao& relatorio, bool comM210, bool comM610) const
    {
        for (const TSemCodigo& g : SemCodigos) {
            const bool recusa = !(g.Cofins ? comM610 : comM210);
            const QString detalhe = QString::fromLatin1(g.Cofins ? "M610" : "M210");
            const QString tributo = QString::fromLatin1(g.Cofins ? "Cofins" : "PIS/Pasep");
            const QString aliquota =
                g.UmaAliquota ? TextoAliquota(g.Aliquota, g.AliquotaQuantidade)
                : g.Aliquota == 0 && g.AliquotaQuantidade != 0
                    ? Format(QString::fromUtf8(kPorUnidade), {Texto(NaQuartaCasa(g.AliquotaQuantidade) * 100, 4)})
                    : Format(QString::fromUtf8(kArredondada), {FormatFixedRaw4(Centavos(g.Aliquota) * 100, 2)});
            const QString efeito = recusa ? Format(QString::fromUtf8(kSemCodigoRecusa), {detalhe})
                                          : QString::fromUtf8(kSemCodigoFora);
            const QString correcao =
                g.CST == 1 ? Format(QString::fromUtf8(kSemCodigoCorrigirBasica),
                                    {QString::fromLatin1(g.Cofins ? "7,60 %" : "1,65 %"),
                                     QString::fromUtf8(g.Cofins ? "3,00 % (4,00 % numa instituição financeira)"
                                                                : "0,65 %")})
                           : Format(QString::fromUtf8(kSemCodigoCorrigirIncidencia), {Rota("0110")});
            const QString motivo = Format(
                QString::fromUtf8(kSemCodigo),
                {QStringLiteral("%1").arg(g.CST, 2, 10, QLatin1Char('0')), aliquota, detalhe, Texto(g.Receita),
                 Texto(g.Base), tributo, Texto(g.Valor), detalhe, QString::fromLatin1(g.Cofins ? "M600" : "M200"),
                 efeito, correcao});
            AnotarEntrada(relatorio, detalhe, QStringLiteral("COD_CONT"), motivo, true, recusa, g.Notas);
        }
        for (const TForaDaAliquota& g : Fora)
            AnotarEntrada(relatorio, g.Registro, g.Campo, QString::fromUtf8(kForaDaAliquota), false, true, g.Notas);
        for (const TQuantidadeSemCodigo& g : QuantidadesSemCodigo) {
            const QString registro = QString::fromLatin1(g.Cofins ? "M500" : "M100");
            const QString quantidade = QString::fromLatin1(g.Cofins ? "QUANT_BC_COFINS" : "QUANT_BC_PIS");
            const geracao::TEscrituracao e = relatorio.Escrituracao();
            const QString motivo = Format(
                QString::fromUtf8(kQuantidadeSemCodigo),
                {g.Codigo, quantidade, QString::fromLatin1(g.Cofins ? "ALIQ_COFINS_QUANT" : "ALIQ_PIS_QUANT"),
                 FormatFixed(g.Quantidade, 3), registro, g.Codigo.left(1) + QStringLiteral("03"),
                 geracao::Providencia(e, QString::fromUtf8(kQuantidadeNoERP),
                                      geracao::FacaNoEditor(e, kQuantidadeNoEditor, registro))});
            AnotarEntrada(relatorio, registro, quantidade, motivo, false, false, g.Notas);
        }
        AnotarSemNatureza(relatorio);
        for (const auto& [registro, notas] : Imobilizados)
            AnotarEntrada(relatorio, registro, QStringLiteral("CFOP"), QString::fromUtf8(kImobilizado), false, false,
                          notas);
    }

    // Each product once per CST: the PIS/Pasep and COFINS revenue of one product and CST are one note when alike.
    void AnotarSemNatureza(TRelatorioGeracao& relatorio) const
    {
        std::vector<TNotaBlocoM> notas[2];  // under M410, under M810
        std::vector<bool> junto(SemNaturezas.size());
        for (size_t k = 0; k < SemNaturezas.size(); ++k) {
            const TSemNatureza& g = SemNaturezas[k];
            if (junto[k])
                continue;
            const auto gemea = g.Cofins ? IndiceSemNatureza.constEnd()
                                        : IndiceSemNatureza.constFind(ChaveSemNatureza(g.Produto.Codigo, true, g.CST));
            const bool ambos = gemea != IndiceSemNatureza.constEnd() && SemNaturezas[gemea.value()].Receita == g.Receita;
            if (ambos)
                junto[gemea.value()] = true;
            const TProduto& p = g.Produto;
            const QString produto =
                !p.NoERP            ? Format(QString::fromUtf8(kSemNaturezaForaDoERP), {p.Codigo})
                : p.Natureza.trimmed().isEmpty() ? Format(QString::fromUtf8(kSemNaturezaProduto), {p.Codigo, p.Nome})
                                    : Format(QString::fromUtf8(kSemNaturezaTexto), {p.Codigo, p.Nome, p.Natureza});
            const QString onde = ambos ? QString::fromUtf8(kNoM410eM810)
                                       : Format(QString::fromUtf8(kNoM410), {QString::fromLatin1(g.Cofins ? "M810" : "M410")});
            notas[g.Cofins].push_back({TDocumentoGeracao(), 0, QString(), produto,
                                       Format(QString::fromUtf8(kSemNaturezaLinha), {g.CST, Texto(g.Receita), onde}),
                                       g.Receita});
        }
        for (const bool cofins : {false, true}) {
            const QString detalhe = QString::fromLatin1(cofins ? "M810" : "M410");
            const QString total = QString::fromLatin1(cofins ? "M800" : "M400");
            const QString motivo =
                Format(QString::fromUtf8(kSemNatureza),
                       {detalhe, total,
                        geracao::NoEditor(geracao::TEscrituracao::Contribuicoes, QStringLiteral("M410")),
                        Rota("M810")});
            AnotarEntrada(relatorio, detalhe, QStringLiteral("NAT_REC"), motivo, false, true, notas[cofins]);
        }
    }
};

// --- credits (M100/M105, M500/M505) --------------------------------------------------------------------------

// The documents' credit bases until block M closes: one per tax, CST, nature of the base, kind of credit and rate,
// in the order the documents first gave each. Closing, each base is apportioned among the credit codes of its CST's
// groups by the period's revenue, so that it is credited once, and written under the M100 (M500) of its code and
// rate.
struct TDMSPEDPISCOFINS::TCreditosBlocoM {
    struct TBase {
        bool Cofins = false;
        QString CST, Natureza, Tipo;  // Tipo: the last two digits of its codes
        double Aliquota = 0, AliquotaQuantidade = 0;  // the last document's: the file writes them alike
        bool PorUnidade = false;  // a credit by unit of measure: its base is in quantity alone
        // The documents' bases and quantities each as its register writes it (two and three decimals): a code's
        // total is the sum of what the documents of blocks A, C, D and F write (guide, M105 field 04).
        Currency Base{}, Quantidade{};
        TOrigens Origens{};  // of a base of other operations (nature 13), in the order the documents gave them
    };
    std::vector<TBase> Bases;
    QHash<QString, size_t> Indice;
    // The revenue of exports (CFOP 7xxx) among the revenue without contribution (M400), for 0111.
    double ReceitaExportacao = 0;

    void Limpar()
    {
        Bases.clear();
        Indice.clear();
        ReceitaExportacao = 0;
    }
};

void TDMSPEDPISCOFINS::MontarCredito(bool cofins, const QString& CFOP, const QString& CST, double Base,
                                     double Aliquota, double Quantidade, double AliquotaQuantidade, double Valor_,
                                     int DI, const QString& Natureza, const TOrigemCredito& Origem)
{
    const int cst = Numero(CST.trimmed());
    const int grupos = GruposDoCST(cst);
    if (!grupos)
        return;
    // The cumulative regime alone gives no credit (the guide: such a company fills no M100 nor M500): the entry is
    // named, its document keeps the ERP's CST.
    if (FIncidenciaTributaria == 2) {
        if (FConferenciaBlocoM)
            FConferenciaBlocoM->CreditoForaDoRegime(cofins, CST, Base, Valor_);
        return;
    }
    // Tabela 4.3.6: a presumed credit (CST 60 to 66) is x06; an import (CFOP 3xxx, an import declaration or
    // IND_ORIG_CRED 1) x08; a domestic purchase at a rate in reais per unit and none in percent x03, at the basic
    // rates x01, at any other x02.
    const bool importado = CFOP.startsWith(QLatin1Char('3')) || DI == 1;
    const bool porUnidade = NaQuartaCasa(Aliquota) == 0 && NaQuartaCasa(AliquotaQuantidade) != 0;
    const bool basica = cofins ? Igual(Aliquota, 3.00) || Igual(Aliquota, 7.60)
                               : Igual(Aliquota, 0.65) || Igual(Aliquota, 1.65);
    const QString tipo =
        QLatin1String(cst >= 60 ? "06" : importado ? "08" : porUnidade ? "03" : basica ? "01" : "02");
    // A code that takes no quantity leaves the item's out (named under each of its codes); a presumed credit takes
    // none either.
    const bool comQuantidade = efdpc::CreditoComQuantidade(CodigoCredito(kTributada, tipo));
    if (!comQuantidade) {
        if (FConferenciaBlocoM)
            for (const int g : {kTributada, kNaoTributada, kExportacao})
                if (grupos & g)
                    FConferenciaBlocoM->QuantidadeSemCodigo(cofins, CodigoCredito(g, tipo), Quantidade,
                                                            AliquotaQuantidade);
        Quantidade = 0;
    }
    // A quantity is a base only beside a rate in reais (the guide leaves it blank in a credit by percent); a
    // presumed credit takes none.
    if (cst > 56 || NaQuartaCasa(AliquotaQuantidade) == 0)
        Quantidade = 0;
    if (!comQuantidade)
        AliquotaQuantidade = 0;
    // The nature a detail declares (A170, C501, C505) is its credit's; else the kind of entry its CFOP tells.
    const QString natureza = StrToNatBcCred(Natureza.trimmed()) > 0 ? Natureza.trimmed() : NaturezaBaseCredito(CFOP);

    if (!FCreditos)
        FCreditos = std::make_shared<TCreditosBlocoM>();
    // One base per tax, CST, nature, kind and rates: a credit by unit (`unidade`) has its base in quantity, any other
    // in value.
    const auto acumular = [&](double base, double aliquota, double quantidade, double aliquotaQuantidade,
                              bool unidade) {
        const QChar s(0x1f);
        const QString chave = QString::number(cofins) + s + CST + s + natureza + s + tipo + s +
                              QString::number(NaQuartaCasa(aliquota)) + s +
                              QString::number(NaQuartaCasa(aliquotaQuantidade));
        auto onde = FCreditos->Indice.constFind(chave);
        if (onde == FCreditos->Indice.constEnd()) {
            onde = FCreditos->Indice.insert(chave, FCreditos->Bases.size());
            FCreditos->Bases.push_back(
                {.Cofins = cofins, .CST = CST, .Natureza = natureza, .Tipo = tipo, .PorUnidade = unidade});
        }
        TCreditosBlocoM::TBase& b = FCreditos->Bases[onde.value()];
        b.Aliquota = aliquota;
        b.AliquotaQuantidade = aliquotaQuantidade;
        b.Base += geracao::ValorNoArquivo(Currency(base), 2);
        b.Quantidade += geracao::ValorNoArquivo(Currency(quantidade), 3);
        // What "other operations" are is told in DESC_CRED, which the guide requires for them.
        if (natureza == QLatin1String(kOutrasOperacoes))
            AcrescentarOrigem(b.Origens, Origem);
    };
    // A row of a code that takes a quantity credited both at a rate in percent and at a rate in reais (an import
    // booked by value and by unit) is two credits: the guide wants an M100 per kind of credit and rate, one by
    // percent with its quantity blank and one by unit with its base in value blank, each with its details.
    if (comQuantidade && NaQuartaCasa(Aliquota) != 0 && NaQuartaCasa(AliquotaQuantidade) != 0) {
        acumular(Base, Aliquota, 0, 0, false);
        acumular(0, 0, Quantidade, AliquotaQuantidade, true);
        return;
    }
    // A credit by unit is the quantity times the rate in reais: a base in value beside it, at no rate in percent,
    // is no base of it (the guide leaves it blank, in M100 and M105 alike).
    const bool creditoPorUnidade = comQuantidade && porUnidade;
    acumular(creditoPorUnidade ? 0 : Base, Aliquota, Quantidade, AliquotaQuantidade, creditoPorUnidade);
}

void TDMSPEDPISCOFINS::MontarRegistroM100(const QString& CFOP, const QString& CST, double Base, double Aliquota,
                                          double Quantidade, double AliquotaQuantidade, double Valor_, int DI,
                                          const QString& NaturezaBaseCredito, const TOrigemCredito& Origem)
{
    MontarCredito(false, CFOP, CST, Base, Aliquota, Quantidade, AliquotaQuantidade, Valor_, DI, NaturezaBaseCredito,
                  Origem);
}

void TDMSPEDPISCOFINS::MontarRegistroM500(const QString& CFOP, const QString& CST, double Base, double Aliquota,
                                          double Quantidade, double AliquotaQuantidade, double Valor_, int DI,
                                          const QString& NaturezaBaseCredito, const TOrigemCredito& Origem)
{
    MontarCredito(true, CFOP, CST, Base, Aliquota, Quantidade, AliquotaQuantidade, Valor_, DI, NaturezaBaseCredito,
                  Origem);
}

TDMSPEDPISCOFINS::TReceitaBruta TDMSPEDPISCOFINS::ApurarReceitaBruta()
{
    TReceitaBruta r;
    Abrir(*TblM200);
    TblM200->First();
    if (!TblM200->IsEmpty()) {
        Abrir(*TblM210);
        for (TblM210->First(); !TblM210->Eof(); TblM210->Next()) {
            const Currency receita = geracao::ValorNoArquivo(Currency(Valor(*TblM210, "VL_REC_BRT")), 2);
            const int codigo = Numero(TblM210->FieldByName("COD_CONT").AsString());
            (codigo >= 51 && codigo <= 54 ? r.Cumulativa : r.TributadaMI) += receita;
        }
    }
    Currency semContribuicao;
    Abrir(*TblM400);
    for (TblM400->First(); !TblM400->Eof(); TblM400->Next())
        semContribuicao += geracao::ValorNoArquivo(Currency(Valor(*TblM400, "VL_TOT_REC")), 2);
    const double exportacao = FCreditos ? FCreditos->ReceitaExportacao : 0;
    r.Exportacao = std::clamp(geracao::ValorNoArquivo(Currency(exportacao), 2), Currency(), semContribuicao);
    r.NaoTributadaMI = semContribuicao - r.Exportacao;
    return r;
}

void TDMSPEDPISCOFINS::GravarCreditos(bool cofins, const TReceitaBruta& receita)
{
    if (!FCreditos)
        return;
    const TColunasCredito& c = cofins ? kCreditoCOFINS : kCreditoPIS;
    // Bases in cents and quantities in thousandths, as the file writes them: a code's base is the sum of its
    // details' as written, which is what the validator holds it to.
    struct TDetalhe {
        QString CST, Natureza;
        qint64 Total = 0, Cumulativa = 0, NaoCumulativa = 0, Base = 0, QuantidadeTotal = 0, Quantidade = 0;
        TOrigens Origens{};
    };
    struct TCredito {
        QString Codigo;
        Currency Aliquota, AliquotaQuantidade;  // as the file writes them
        bool PorUnidade = false;
        std::vector<TDetalhe> Detalhes;
        QHash<QString, size_t> Indice;
    };
    std::vector<TCredito> creditos;
    QHash<QString, size_t> indice;
    const QChar s(0x1f);
    const int incidencia = FIncidenciaTributaria;
    const Currency total = receita.Total();

    for (const TCreditosBlocoM::TBase& b : FCreditos->Bases) {
        // Documents that give neither a base in value nor a quantity credit nothing: no register for nothing.
        if (b.Cofins != cofins || (b.Base == Currency() && b.Quantidade == Currency()))
            continue;
        // The kinds of revenue of its CST, in the order of their codes.
        std::vector<int> grupos;
        for (const int g : {kTributada, kNaoTributada, kExportacao})
            if (GruposDoCST(b.CST) & g)
                grupos.push_back(g);
        // The whole base, the part of the cumulative revenue (both regimes: by the period's revenue), and the rest,
        // which the credit is of; the quantity of a credit by unit by the same shares.
        const qint64 base = b.Base.raw() / 100, quantidade = b.Quantidade.raw() / 10;
        qint64 cumulativa = 0, quantidadeCumulativa = 0;
        if (incidencia == 3 && total > Currency()) {
            const std::vector<qint64> pesos = {receita.Cumulativa.raw(), (total - receita.Cumulativa).raw()};
            cumulativa = Repartir(base, pesos)[0];
            quantidadeCumulativa = Repartir(quantidade, pesos)[0];
        }
        const qint64 naoCumulativa = base - cumulativa, quantidadeNC = quantidade - quantidadeCumulativa;
        // A shared credit goes to each of its groups by its share of their revenue; a single group's takes it all.
        std::vector<qint64> partes(grupos.size(), naoCumulativa), quantidades(grupos.size(), quantidadeNC);
        if (grupos.size() > 1) {
            std::vector<qint64> pesos;
            for (const int g : grupos)
                pesos.push_back(receita.DoGrupo(g).raw());
            partes = Repartir(naoCumulativa, pesos);
            quantidades = Repartir(quantidadeNC, pesos);
            if (FConferenciaBlocoM) {
                FConferenciaBlocoM->Comuns[cofins] = FConferenciaBlocoM->Comuns[cofins] || naoCumulativa != 0;
                if (std::all_of(pesos.begin(), pesos.end(), [](qint64 p) { return p == 0; }))
                    FConferenciaBlocoM->SemReceitaDoRateio(cofins, b.CST, Currency::FromRaw(naoCumulativa * 100));
            }
        }
        if (FConferenciaBlocoM && (incidencia == 3 || grupos.size() > 1) && (base != 0 || quantidade != 0))
            FConferenciaBlocoM->Rateado = true;

        const Currency aliquota = Currency(b.Aliquota), aliquotaQuantidade = Currency(b.AliquotaQuantidade);
        for (size_t k = 0; k < grupos.size(); ++k) {
            const QString codigo = CodigoCredito(grupos[k], b.Tipo);
            const QString chave = codigo + s + QString::number(aliquota.raw()) + s +
                                  QString::number(aliquotaQuantidade.raw());
            auto onde = indice.constFind(chave);
            if (onde == indice.constEnd()) {
                onde = indice.insert(chave, creditos.size());
                creditos.push_back({codigo, aliquota, aliquotaQuantidade, b.PorUnidade, {}, {}});
            }
            TCredito& credito = creditos[onde.value()];
            const QString chaveDetalhe = b.CST + s + b.Natureza;
            auto d = credito.Indice.constFind(chaveDetalhe);
            if (d == credito.Indice.constEnd()) {
                d = credito.Indice.insert(chaveDetalhe, credito.Detalhes.size());
                credito.Detalhes.push_back({.CST = b.CST, .Natureza = b.Natureza});
            }
            TDetalhe& detalhe = credito.Detalhes[d.value()];
            detalhe.Total += base;
            detalhe.Cumulativa += cumulativa;
            detalhe.NaoCumulativa += naoCumulativa;
            detalhe.Base += partes[k];
            detalhe.QuantidadeTotal += quantidade;
            detalhe.Quantidade += quantidades[k];
            for (const TOrigemCredito& o : b.Origens)
                AcrescentarOrigem(detalhe.Origens, o);
        }
    }

    // Each code and rate once, its base and quantity the sums of its details'.
    Dataset& m = cofins ? *TblM500 : *TblM100;
    Dataset& d = cofins ? *TblM505 : *TblM105;
    Abrir(m);
    const int situacao = Tbl0000->FieldByName("IND_SIT_ESP").AsInteger();
    const auto centavos = [](qint64 unidades) { return Currency::FromRaw(unidades * 100); };
    const auto milesimos = [](qint64 unidades) { return Currency::FromRaw(unidades * 10); };
    for (const TCredito& credito : creditos) {
        qint64 base = 0, quantidade = 0;
        for (const TDetalhe& detalhe : credito.Detalhes) {
            base += detalhe.Base;
            quantidade += detalhe.Quantidade;
        }
        // The guide leaves blank the base in value and its rate of a credit by unit of measure, here and in the
        // details, and the base in quantity and its rate of any other (only a code that takes a quantity has a rate
        // in reais: an import may have both).
        const bool porValor = !credito.PorUnidade;
        const bool porQuantidade = credito.AliquotaQuantidade != Currency();
        m.Insert();
        m.FieldByName("COD_CRED").SetAsString(credito.Codigo);
        m.FieldByName("IND_CRED_ORI").SetAsInteger(situacao == 1 || situacao == 2 ? 1 : 0);
        if (porValor) {
            PorExato(m, c.Base, centavos(base));
            PorExato(m, c.Aliquota, credito.Aliquota);
        }
        if (porQuantidade) {
            PorExato(m, c.Quantidade, milesimos(quantidade));
            PorExato(m, c.AliquotaQuantidade, credito.AliquotaQuantidade);
        }
        // Of the base and rates the file writes, as the validator works it out: base x rate / 100 + quantity x rate
        // in reais, exact (in hundred-millionths of a real) and rounded once to the cent, half up.
        const __int128 exato =
            (porValor ? __int128(base) * credito.Aliquota.raw() : 0) +
            (porQuantidade ? __int128(quantidade) * credito.AliquotaQuantidade.raw() * 10 : 0);
        const Currency valor = centavos(static_cast<qint64>(geracao::DividirMetadeAcima(exato, 1000000)));
        PorExato(m, "VL_CRED", valor);
        for (const char* coluna : {"VL_AJUS_ACRES", "VL_AJUS_REDUC", c.Diferido, "VL_CRED_DESC"})
            PorNum(m, coluna, 0);
        PorExato(m, "VL_CRED_DISP", valor);
        // Deducted from the period's contribution as FecharBlocoM decides; none to begin with.
        m.FieldByName("IND_DESC_CRED").SetAsInteger(1);
        PorExato(m, "SLD_CRED", valor);
        m.Post();
        Abrir(d);
        for (const TDetalhe& detalhe : credito.Detalhes) {
            d.Insert();
            d.FieldByName("NAT_BC_CRED").SetAsString(detalhe.Natureza);
            d.FieldByName(QLatin1String(c.CST)).SetAsString(detalhe.CST);
            if (porValor) {
                PorExato(d, c.BaseTotal, centavos(detalhe.Total));
                PorExato(d, c.BaseCumulativa, centavos(detalhe.Cumulativa));
                PorExato(d, c.BaseNaoCumulativa, centavos(detalhe.NaoCumulativa));
                PorExato(d, c.Base, centavos(detalhe.Base));
            }
            PorExato(d, c.QuantidadeTotal, milesimos(detalhe.QuantidadeTotal));
            PorExato(d, c.Quantidade, milesimos(detalhe.Quantidade));
            d.FieldByName("DESC_CRED").SetAsString(detalhe.Natureza == QLatin1String(kOutrasOperacoes)
                                                        ? DescricaoCredito(detalhe.Origens)
                                                        : QString());
            d.Post();
        }
    }
}

// --- contributions (M200/M210, M600/M610) --------------------------------------------------------------------

QString TDMSPEDPISCOFINS::CodigoContribuicaoPIS(int CST, double Aliquota) const
{
    const int incidencia = Tbl0000->FieldByName("Registro0110COD_INC_TRIB").AsInteger();
    const bool naoCumulativa = incidencia == 1 || incidencia == 3;
    switch (CST) {
    case 1:
        if (naoCumulativa && Igual(Aliquota, 1.65))
            return QStringLiteral("01");
        if ((incidencia == 2 || incidencia == 3) && Igual(Aliquota, 0.65))
            return QStringLiteral("51");
        return QString();
    case 2: return naoCumulativa ? QStringLiteral("02") : incidencia == 2 ? QStringLiteral("52") : QString();
    case 3: return naoCumulativa ? QStringLiteral("03") : incidencia == 2 ? QStringLiteral("53") : QString();
    case 5: return Igual(Aliquota, 0.65) ? QStringLiteral("31") : QStringLiteral("32");
    default: return QString();
    }
}

QString TDMSPEDPISCOFINS::CodigoContribuicaoCOFINS(int CST, double Aliquota) const
{
    const int incidencia = Tbl0000->FieldByName("Registro0110COD_INC_TRIB").AsInteger();
    const bool naoCumulativa = incidencia == 1 || incidencia == 3;
    switch (CST) {
    case 1:
        if (naoCumulativa && Igual(Aliquota, 7.60))
            return QStringLiteral("01");
        // The cumulative basic rate is 3 %, and 4 % for the financial institutions' revenue (the guide, of I100).
        if ((incidencia == 2 || incidencia == 3) && (Igual(Aliquota, 3.00) || Igual(Aliquota, 4.00)))
            return QStringLiteral("51");
        return QString();
    case 2: return naoCumulativa ? QStringLiteral("02") : incidencia == 2 ? QStringLiteral("52") : QString();
    case 3: return naoCumulativa ? QStringLiteral("03") : incidencia == 2 ? QStringLiteral("53") : QString();
    case 5: return Igual(Aliquota, 3.00) ? QStringLiteral("31") : QStringLiteral("32");
    default: return QString();
    }
}

void TDMSPEDPISCOFINS::MontarContribuicao(bool cofins, const QString& CST, int IND_NAT_PJ, double TotalItem,
                                          double Base, double Aliquota, double Quantidade, double AliquotaQuantidade,
                                          double Valor_)
{
    Dataset& mestre = cofins ? *TblM600 : *TblM200;
    Abrir(mestre);
    if (mestre.IsEmpty()) {
        mestre.Insert();
        mestre.Post();
    }
    const int cst = Numero(CST);
    if (cst != 1 && cst != 2 && cst != 3 && cst != 5)
        return;
    const QString codigo = cofins ? CodigoContribuicaoCOFINS(cst, Aliquota) : CodigoContribuicaoPIS(cst, Aliquota);
    if (codigo.isEmpty()) {
        // Revenue the layout gives no code for stays out of the block: named once the block is whole.
        if (FConferenciaBlocoM)
            FConferenciaBlocoM->SemCodigo(cofins, cst, Aliquota, AliquotaQuantidade, TotalItem, Base, Valor_);
        return;
    }

    // One row per code and rates: the row's contribution is its base times its rate, which holds one rate only.
    Dataset& d = cofins ? *TblM610 : *TblM210;
    const TColunasCredito& c = cofins ? kCreditoCOFINS : kCreditoPIS;
    Abrir(d);
    // Rates of more decimals than the file writes share the row of the rate written: two rows the file shows
    // alike would be one key twice, and a row's contribution is worked out from the rate the file shows.
    const qint64 aliquota = NaQuartaCasa(Aliquota), aliquotaQuantidade = NaQuartaCasa(AliquotaQuantidade);
    bool achou = false;
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName("COD_CONT").AsString().compare(codigo, Qt::CaseInsensitive) == 0 &&
            NaQuartaCasa(Valor(d, c.Aliquota)) == aliquota &&
            NaQuartaCasa(Valor(d, c.AliquotaQuantidade)) == aliquotaQuantidade) {
            achou = true;
            break;
        }
    if (achou) {
        d.Edit();
    } else {
        d.Insert();
        d.FieldByName("COD_CONT").SetAsString(codigo);
        for (const char* coluna : {"VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CONT_DIFER", "VL_CONT_DIFER_ANT", "VL_BC_CONT",
                                   "VL_CONT_APUR", c.Quantidade})
            PorNum(d, coluna, 0);
        PorNum(d, c.Aliquota, Currency::FromRaw(aliquota).ToDouble());
        PorNum(d, c.AliquotaQuantidade, Currency::FromRaw(aliquotaQuantidade).ToDouble());
    }
    // The contribution the layout states for the row, rounded once: base x rate / 100 + quantity x per-unit rate.
    auto apurada = [&] {
        return Centavos(Valor(d, "VL_BC_CONT") * Valor(d, c.Aliquota) / 100 +
                        Valor(d, c.Quantidade) * Valor(d, c.AliquotaQuantidade)) / 100.0;
    };
    const double antes = apurada();
    PorNum(d, "VL_REC_BRT", Valor(d, "VL_REC_BRT") + TotalItem);
    // M610 takes the filing's nature of the legal person; every caller passes that same value.
    const int natureza = cofins ? Tbl0000->FieldByName("IND_NAT_PJ").AsInteger() : IND_NAT_PJ;
    static const QSet<QString> kComBase = {"01", "02", "31", "32", "51", "52"};
    const bool somaBase = kComBase.contains(codigo) && (natureza == 0 || natureza == 2);
    if (somaBase)
        PorNum(d, "VL_BC_CONT", Valor(d, "VL_BC_CONT") + Base);
    // A quantity is a base only beside a per-unit rate; an ad valorem row carries none.
    if (AliquotaQuantidade != 0)
        PorNum(d, c.Quantidade, Valor(d, c.Quantidade) + Quantidade);
    // An item the row's base or quantity does not hold (a cooperative's, for one) adds its own contribution.
    const bool calculada = (somaBase && Base != 0) || (Quantidade != 0 && AliquotaQuantidade != 0);
    PorNum(d, "VL_CONT_APUR", Valor(d, "VL_CONT_APUR") + apurada() - antes + (calculada ? 0 : Valor_));
    PorNum(d, "VL_CONT_PER", Valor(d, "VL_CONT_APUR") + Valor(d, "VL_AJUS_ACRES") - Valor(d, "VL_AJUS_REDUC") -
                                 Valor(d, "VL_CONT_DIFER") + Valor(d, "VL_CONT_DIFER_ANT"));
    d.Post();
}

void TDMSPEDPISCOFINS::MontarRegistroM210(const QString& CST, int IND_NAT_PJ, double TotalItem, double Base,
                                          double Aliquota, double Quantidade, double AliquotaQuantidade, double Valor_)
{
    MontarContribuicao(false, CST, IND_NAT_PJ, TotalItem, Base, Aliquota, Quantidade, AliquotaQuantidade, Valor_);
}

void TDMSPEDPISCOFINS::MontarRegistroM610(const QString& CST, int IND_NAT_PJ, double TotalItem, double Base,
                                          double Aliquota, double Quantidade, double AliquotaQuantidade, double Valor_)
{
    MontarContribuicao(true, CST, IND_NAT_PJ, TotalItem, Base, Aliquota, Quantidade, AliquotaQuantidade, Valor_);
}

// --- revenue without contribution (M400/M410, M800/M810) ---------------------------------------------------

void TDMSPEDPISCOFINS::MontarReceita(bool cofins, const QString& CST, int Natureza, double Valor_)
{
    if (!ReceitaSemContribuicao(Numero(CST)))
        return;
    Dataset& m = cofins ? *TblM800 : *TblM400;
    const QString coluna = cofins ? QStringLiteral("CST_COFINS") : QStringLiteral("CST_PIS");
    // M800 matches its CST as a prefix, M400 the whole code.
    const TLocateOptions opcoes = loCaseInsensitive | (cofins ? loPartialKey : 0);
    if (!LocalizarOuIncluir(m, coluna, {CST}, opcoes)) {
        m.FieldByName("Registro0000Id").SetValue(Tbl0000->FieldByName("Registro0000Id").Value());
        m.FieldByName(coluna).SetAsString(CST);
    }
    PorNum(m, "VL_TOT_REC", Valor(m, "VL_TOT_REC") + Valor_);
    m.FieldByName("COD_CTA").SetAsString(QString());
    m.FieldByName("DESC_COMPL").SetAsString(QString());
    m.Post();

    // The details sum to their total, as the guide holds them: revenue without a nature of revenue is kept in a
    // detail of its own with NAT_REC empty, which the user completes (named once the block is whole).
    Dataset& d = cofins ? *TblM810 : *TblM410;
    const QString natureza = Natureza > 0 ? QString::number(Natureza) : QString();
    if (!LocalizarOuIncluir(d, "NAT_REC", {natureza}, loCaseInsensitive | loNullAsEmpty))
        d.FieldByName("NAT_REC").SetAsString(natureza);
    PorNum(d, "VL_REC", Valor(d, "VL_REC") + Valor_);
    d.Post();
    if (Natureza <= 0 && FConferenciaBlocoM)
        FConferenciaBlocoM->SemNatureza(cofins, CST, Valor_);
}

void TDMSPEDPISCOFINS::MontarRegistroM400(const QString& CST, int Natureza, double Valor_)
{
    MontarReceita(false, CST, Natureza, Valor_);
}

void TDMSPEDPISCOFINS::MontarRegistroM800(const QString& CST, int Natureza, double Valor_)
{
    MontarReceita(true, CST, Natureza, Valor_);
}

// --- closing -------------------------------------------------------------------------------------------------

void TDMSPEDPISCOFINS::FecharReceitas(bool cofins)
{
    // Each detail as the file writes it and its total their sum: the validator holds M400 (M800) to its M410 (M810) to
    // the cent, and amounts of more decimals, summed apart, would round apart.
    Dataset& m = cofins ? *TblM800 : *TblM400;
    Dataset& d = cofins ? *TblM810 : *TblM410;
    Abrir(m);
    for (m.First(); !m.Eof(); m.Next()) {
        Abrir(d);
        Currency soma;
        for (d.First(); !d.Eof(); d.Next()) {
            const Currency escrito = geracao::ValorNoArquivo(Exato(d, "VL_REC"), 2);
            if (Exato(d, "VL_REC") != escrito) {
                d.Edit();
                PorExato(d, "VL_REC", escrito);
                d.Post();
            }
            soma += escrito;
        }
        if (Exato(m, "VL_TOT_REC") != soma) {
            m.Edit();
            PorExato(m, "VL_TOT_REC", soma);
            m.Post();
        }
    }
}

void TDMSPEDPISCOFINS::TotalizarContribuicao(bool cofins)
{
    Dataset& m = cofins ? *TblM600 : *TblM200;
    Dataset& d = cofins ? *TblM610 : *TblM210;
    Abrir(m);
    m.First();
    if (m.IsEmpty()) {
        // No document of the period bears a contribution: its credits, if any, are carried whole.
        DescontarCreditos(cofins, 0);
        return;
    }
    Abrir(d);
    // Every contribution row is totalled once, by its code: 01 to 04, 32 and 71 are non-cumulative, 31, 32, 51
    // to 54 and 72 cumulative; 32, which both lists name, follows the regime (cumulative only under incidence 2).
    static const QSet<int> kNaoCumulativos = {1, 2, 3, 4, 32, 71};
    static const QSet<int> kCumulativos = {31, 32, 51, 52, 53, 54, 72};
    double naoCumulativa = 0, cumulativa = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        const int codigo = Numero(d.FieldByName("COD_CONT").AsString());
        const bool naoCumulativo = kNaoCumulativos.contains(codigo) && !(codigo == 32 && FIncidenciaTributaria == 2);
        if (naoCumulativo)
            naoCumulativa += Valor(d, "VL_CONT_PER");
        else if (kCumulativos.contains(codigo))
            cumulativa += Valor(d, "VL_CONT_PER");
    }
    const Currency descontado = DescontarCreditos(cofins, naoCumulativa);
    m.Edit();
    PorNum(m, "VL_TOT_CONT_NC_PER", naoCumulativa);
    PorExato(m, "VL_TOT_CRED_DESC", descontado);
    PorNum(m, "VL_TOT_CONT_NC_DEV",
           Valor(m, "VL_TOT_CONT_NC_PER") - Valor(m, "VL_TOT_CRED_DESC") - Valor(m, "VL_TOT_CRED_DESC_ANT"));
    PorNum(m, "VL_CONT_NC_REC", Valor(m, "VL_TOT_CONT_NC_DEV") - Valor(m, "VL_RET_NC") - Valor(m, "VL_OUT_DED_NC"));
    PorNum(m, "VL_TOT_CONT_CUM_PER", cumulativa);
    PorNum(m, "VL_CONT_CUM_REC", Valor(m, "VL_TOT_CONT_CUM_PER") - Valor(m, "VL_RET_CUM") - Valor(m, "VL_OUT_DED_CUM"));
    PorNum(m, "VL_TOT_CONT_REC", Valor(m, "VL_CONT_NC_REC") + Valor(m, "VL_CONT_CUM_REC"));
    m.Post();
}

Currency TDMSPEDPISCOFINS::DescontarCreditos(bool cofins, double contribuicao)
{
    Dataset& m = cofins ? *TblM500 : *TblM100;
    Abrir(m);
    // Code after code, 1xx first (a credit of the taxed revenue has no other use than the deduction), each row by
    // its own key.
    std::vector<std::pair<QString, qint64>> ordem;
    for (m.First(); !m.Eof(); m.Next())
        ordem.emplace_back(m.FieldByName("COD_CRED").AsString(),
                           m.FieldByName(cofins ? "RegistroM500Id" : "RegistroM100Id").AsLargeInt());
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QString chave = QLatin1String(cofins ? "RegistroM500Id" : "RegistroM100Id");
    // Under the non-cumulative regime, alone or with the cumulative, the period's credits are deducted from its
    // non-cumulative contribution up to it, and what is left stays for the periods to come.
    const bool deduz = FIncidenciaTributaria == 1 || FIncidenciaTributaria == 3;
    Currency resta = geracao::ValorNoArquivo(Currency(contribuicao), 2), descontado, disponivel;
    for (const auto& [codigo, id] : ordem) {
        if (!m.Locate(chave, id))
            continue;
        const Currency credito = geracao::ValorNoArquivo(Exato(m, "VL_CRED_DISP"), 2);
        disponivel += credito;
        if (deduz) {
            const Currency desconto = std::min(credito, std::max(resta, Currency()));
            resta -= desconto;
            m.Edit();
            PorExato(m, "VL_CRED_DESC", desconto);
            m.FieldByName("IND_DESC_CRED").SetAsInteger(desconto == credito ? 0 : 1);
            // As the file writes the credit: the balance is what the validator works out of the two fields.
            PorExato(m, "SLD_CRED", credito - desconto);
            m.Post();
        }
        descontado += geracao::ValorNoArquivo(Exato(m, "VL_CRED_DESC"), 2);
    }
    if (FConferenciaBlocoM)
        FConferenciaBlocoM->Desconto[cofins] = {disponivel, descontado,
                                                 geracao::ValorNoArquivo(Currency(contribuicao), 2), deduz};
    return descontado;
}

void TDMSPEDPISCOFINS::FecharBlocoM()
{
    // The revenue without contribution as the file writes it, then the period's gross revenue as block M declares
    // it (0111), which apportions the credits; then the contributions' totals, with the credits they take.
    FecharReceitas(false);
    FecharReceitas(true);
    const TReceitaBruta receita = ApurarReceitaBruta();
    if (FConferenciaBlocoM)
        FConferenciaBlocoM->Receita = receita;
    GravarCreditos(false, receita);
    GravarCreditos(true, receita);
    if (FCreditos)
        FCreditos->Limpar();
    TotalizarContribuicao(false);
    TotalizarContribuicao(true);
    Tbl0000->Edit();
    // 0111 goes with the proportional apportionment (IND_APRO_CRED 2).
    if (Tbl0000->FieldByName("Registro0110IND_APRO_CRE").AsInteger() == 2) {
        PorExato(*Tbl0000, "R0111REC_BRU_NCUM_TRIB_MI", receita.TributadaMI);
        PorExato(*Tbl0000, "R0111REC_BRU_ NCUM_NT_MI", receita.NaoTributadaMI);
        PorExato(*Tbl0000, "R0111REC_BRU_ NCUM_EXP", receita.Exportacao);
        PorExato(*Tbl0000, "R0111REC_BRU_CUM", receita.Cumulativa);
        PorExato(*Tbl0000, "R0111REC_BRU_TOTAL", receita.Total());
    }
    Tbl0000->FieldByName("RegistroM990QTD_LIN_M").SetAsInteger(FLinhasM);
    Tbl0000->Post();
    IndicarMovimento({"RegistroM001IND_MOV"});
}

// --- recalculation -------------------------------------------------------------------------------------------

void TDMSPEDPISCOFINS::RecalcularCompletoBlocoM(int ARegistro0000Id)
{
    Abrir(*Tbl0000);
    Tbl0000->SetIndexFieldNames("Registro0000Id");
    if (Tbl0000->IsEmpty() || Tbl0000->FieldByName("Registro0000Id").AsInteger() != ARegistro0000Id)
        if (!Tbl0000->FindKey({ARegistro0000Id})) {
            MessageBox(nullptr, QString::fromUtf8(kErroRecalculo), QString::fromUtf8(kCaptionRecalculo),
                       TMsgIcon::Information);
            throw EAbort();
        }

    // One transaction: a failure leaves the filing's former block M as it was.
    const bool propria = !FSped->InTransaction();
    if (propria)
        FSped->StartTransaction();
    const int incidenciaAntes = FIncidenciaTributaria;
    try {
        Relatorio().Iniciar();
        geracao::TGeracaoAtiva ativa(Relatorio());
        CalcularBlocoM();
        if (propria)
            FSped->Commit();
    } catch (...) {
        // The register the recalculation stopped at is named, as a generation names it.
        try {
            throw;
        } catch (Exception& e) {
            Relatorio().NomearErro(e);
        } catch (...) {
        }
        FIncidenciaTributaria = incidenciaAntes;
        if (propria)
            modulosped::DesfazerTransacao(*FSped, [this] {
                RecarregarRegistros();  // drops the pending rows before anything moves
                Tbl0000->Refresh();
            });
        throw;
    }
    FIncidenciaTributaria = incidenciaAntes;
}

void TDMSPEDPISCOFINS::CalcularBlocoM()
{
    // The block follows the filing's own incidence, whoever asks.
    FIncidenciaTributaria = Tbl0000->FieldByName("Registro0110COD_INC_TRIB").AsInteger();
    TConferenciaBlocoM conferencia;
    conferencia.Modulo = this;
    conferencia.SoCumulativo = FIncidenciaTributaria == 2;
    FConferenciaBlocoM = &conferencia;
    struct TFim {
        TConferenciaBlocoM*& conferencia;
        ~TFim() { conferencia = nullptr; }
    } fim{FConferenciaBlocoM};
    Abrir(*TblLocalizarProduto);
    Abrir(*TblLocalizarProdutoUnidade);
    try {
        for (Dataset* ds : {TblM100, TblM200, TblM400, TblM500, TblM600, TblM800}) {
            Abrir(*ds);
            ds->First();
            while (!ds->IsEmpty())
                ds->Delete();
        }
        FLinhasM = 0;
        FCreditos = std::make_shared<TCreditosBlocoM>();
        CalcularBlocoMDocumentos();
    } catch (...) {
        TblLocalizarProduto->Close();
        TblLocalizarProdutoUnidade->Close();
        throw;
    }
    TblLocalizarProduto->Close();
    TblLocalizarProdutoUnidade->Close();

    FecharBlocoM();

    // What the block could not take, once it is whole.
    Relatorio().SemDocumento();
    ConferirContribuicoes(false);
    ConferirContribuicoes(true);
    Abrir(*TblM210);
    Abrir(*TblM610);
    conferencia.Anotar(Relatorio(), !TblM210->IsEmpty(), !TblM610->IsEmpty());
    conferencia.AnotarCreditos(Relatorio(), Tbl0000->FieldByName("Registro0110IND_APRO_CRE").AsInteger(),
                               FIncidenciaTributaria);
    conferencia.AnotarForaDoRegime(Relatorio());
}

void TDMSPEDPISCOFINS::ConferirContribuicoes(bool cofins)
{
    // Each contribution row against its base times its rate plus its quantity times its rate per unit, all as the
    // file writes them, rounded to the cent; a cent either way is the rounding of the other side.
    Dataset& m = cofins ? *TblM600 : *TblM200;
    Dataset& d = cofins ? *TblM610 : *TblM210;
    const TColunasCredito& c = cofins ? kCreditoCOFINS : kCreditoPIS;
    Abrir(m);
    m.First();
    if (m.IsEmpty())
        return;
    Abrir(d);
    std::vector<TNotaBlocoM> notas;
    for (d.First(); !d.Eof(); d.Next()) {
        const TMilionesimos base = NoArquivo(Valor(d, "VL_BC_CONT"), 2), aliquota = NoArquivo(Valor(d, c.Aliquota), 4),
                            quantidade = NoArquivo(Valor(d, c.Quantidade), 3),
                            porUnidade = NoArquivo(Valor(d, c.AliquotaQuantidade), 4);
        const TMilionesimos exato = Vezes(base, aliquota) / 100 + Vezes(quantidade, porUnidade);
        const TMilionesimos calculado = (exato + (exato < 0 ? -kCentavo : kCentavo) / 2) / kCentavo * kCentavo;
        const TMilionesimos apurado = NoArquivo(Valor(d, "VL_CONT_APUR"), 2);
        if (std::llabs(apurado - calculado) <= kCentavo)
            continue;
        QStringList conta;
        if (aliquota != 0 || porUnidade == 0)
            conta << Format(QString::fromUtf8(kBaseVezesAliquota), {Texto(base, 2), Texto(aliquota, 4)});
        if (porUnidade != 0)
            conta << Format(QString::fromUtf8(kQuantidadeVezesAliquota), {Texto(quantidade, 3), Texto(porUnidade, 4)});
        const QString aliquotaTexto = porUnidade != 0 && aliquota == 0
                                          ? Format(QString::fromUtf8(kPorUnidade), {Texto(porUnidade, 4)})
                                          : QStringLiteral("alíquota ") + Texto(aliquota, 4) + QStringLiteral(" %");
        notas.push_back({TDocumentoGeracao(), 0, Texto(apurado, 2),
                         Format(QString::fromUtf8(kContribuicaoOrigem), {d.FieldByName("COD_CONT").AsString(),
                                                                         aliquotaTexto}),
                         Format(QString::fromUtf8(kContribuicaoLinha),
                                {Format(QString::fromUtf8(kCalculado),
                                        {conta.join(QStringLiteral(" + ")), Texto(calculado, 2)}),
                                 Texto(apurado, 2)}),
                         std::nullopt});
    }
    if (notas.empty())
        return;
    const QString motivo =
        Format(QString::fromUtf8(kContribuicaoForaDaAliquota), {QString::fromLatin1(cofins ? "VL_COFINS" : "VL_PIS")});
    AnotarEntrada(Relatorio(), QString::fromLatin1(cofins ? "M610" : "M210"), QStringLiteral("VL_CONT_APUR"), motivo,
                  false, true, notas);
}

namespace {

// The document registers of one filing, each read whole in the order of its parents and its own key. The
// parent chains up to the filing:
#define DA_A010 " JOIN `REGISTROA010` E ON E.`RegistroA010Id` = D.`RegistroA010Id` WHERE E.`Registro0000Id` = :ID "
#define DA_C010 " JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
#define DA_C001                                                                                                    \
    " JOIN `REGISTROC001` U ON U.`RegistroC001Id` = D.`RegistroC001Id`"                                            \
    " JOIN `REGISTROC010` E ON E.`RegistroC010Id` = U.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "

// Each row comes with what names its document in a report (DOC_MOD, DOC_SER, DOC_NUM, DOC_DATA, DOC_ITEM, the
// item's code DOC_PRODUTO): the document itself, else the consolidation, reduction or equipment day it belongs to.
#define DOC(mod, ser, num, data, item, produto)                                                                    \
    mod " AS DOC_MOD, " ser " AS DOC_SER, " num " AS DOC_NUM, " data " AS DOC_DATA, " item " AS DOC_ITEM, " produto \
        " AS DOC_PRODUTO "
// A number as the file writes it, with the leading zeros of its field's size (C500's NUM_DOC, C800's NUM_CFE).
#define COM_ZEROS(coluna, tamanho)                                                                                \
    "IF(CHAR_LENGTH(" coluna ") < " #tamanho ", LPAD(" coluna ", " #tamanho ", '0'), " coluna ")"

// A170 and C170 come with their document's direction: an entry gives credits, an exit contributions and revenue.
// Only the columns the block reads: the item rows are the filing's widest and most numerous.
const char* const kA170 =
    "SELECT I.`IND_ORIG_CRED`, I.`NAT_BC_CRED`, I.`CODIGO_ITEM`, I.`DESCR_COMPL`, I.`VL_ITEM`, I.`CST_PIS`, "
    "I.`VL_BC_PIS`, I.`ALIQ_PIS`, I.`VL_PIS`, I.`CST_COFINS`, I.`VL_BC_COFINS`, I.`ALIQ_COFINS`, I.`VL_COFINS`, "
    "D.`IND_OPER` AS IND_OPER_DOC, D.`COD_PART` AS PART_DOC, "
    DOC("NULL", "D.`SER`", "D.`NUM_DOC`", "D.`DT_DOC`", "I.`NUM_ITEM`", "I.`CODIGO_ITEM`")
    "FROM `REGISTROA170` I JOIN `REGISTROA100` D ON D.`RegistroA100Id` = I.`RegistroA100Id`" DA_A010
    "ORDER BY E.`RegistroA010Id`, D.`RegistroA100Id`, I.`RegistroA170Id`";
// The participants of the filing's establishments whose 0150 has a country, other than Brazil's or not, which the
// block reads once.
const char* const kParticipantesComPais =
    "SELECT P.`COD_PART`, P.`COD_PAIS` FROM `REGISTRO0150` P JOIN `REGISTRO0140` T ON T.`Registro0140Id` = "
    "P.`Registro0140Id` WHERE T.`Registro0000Id` = :ID AND TRIM(COALESCE(P.`COD_PAIS`, '')) <> ''";
const char* const kC170 =
    "SELECT I.`CFOP`, I.`COD_ITEM`, I.`VL_ITEM`, I.`CST_PIS`, I.`VL_BC_PIS`, I.`ALIQ_PIS`, I.`QUANT_BC_PIS`, "
    "I.`ALIQ_PIS_QUANT`, I.`VL_PIS`, I.`CST_COFINS`, I.`VL_BC_COFINS`, I.`ALIQ_COFINS`, I.`QUANT_BC_COFINS`, "
    "I.`ALIQ_COFINS_QUANT`, I.`VL_COFINS`, D.`IND_OPER` AS IND_OPER_DOC, "
    DOC("D.`COD_MOD`", "D.`SER`", "D.`NUM_DOC`", "D.`DT_DOC`", "I.`NUM_ITEM`", "I.`COD_ITEM`")
    "FROM `REGISTROC170` I JOIN `REGISTROC100` D ON D.`RegistroC100Id` = I.`RegistroC100Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC100Id`, I.`RegistroC170Id`";
// C181 and C185 carry no item: theirs is the C180's.
const char* const kC181 =
    "SELECT I.*, D.`COD_ITEM`, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_DOC_INI`", "NULL", "D.`COD_ITEM`")
    "FROM `REGISTROC181` I JOIN `REGISTROC180` D ON D.`RegistroC180Id` = I.`RegistroC180Id`"
    DA_C010 "ORDER BY E.`RegistroC010Id`, D.`RegistroC180Id`, I.`RegistroC181Id`";
const char* const kC185 =
    "SELECT I.*, D.`COD_ITEM`, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_DOC_INI`", "NULL", "D.`COD_ITEM`")
    "FROM `REGISTROC185` I JOIN `REGISTROC180` D ON D.`RegistroC180Id` = I.`RegistroC180Id`"
    DA_C010 "ORDER BY E.`RegistroC010Id`, D.`RegistroC180Id`, I.`RegistroC185Id`";
const char* const kC191 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_REF_INI`", "NULL", "D.`COD_ITEM`")
    "FROM `REGISTROC191` I JOIN `REGISTROC190` D ON D.`RegistroC190Id` = I.`RegistroC190Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC190Id`, I.`RegistroC191Id`";
const char* const kC195 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_REF_INI`", "NULL", "D.`COD_ITEM`")
    "FROM `REGISTROC195` I JOIN `REGISTROC190` D ON D.`RegistroC190Id` = I.`RegistroC190Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC190Id`, I.`RegistroC195Id`";
const char* const kC481 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "R.`DT_DOC`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC481` I JOIN `REGISTROC405` R ON R.`RegistroC405Id` = I.`RegistroC405Id` "
    "JOIN `REGISTROC400` D ON D.`RegistroC400Id` = R.`RegistroC400Id`" DA_C001
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC400Id`, R.`RegistroC405Id`, I.`RegistroC481Id`";
const char* const kC485 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "R.`DT_DOC`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC485` I JOIN `REGISTROC405` R ON R.`RegistroC405Id` = I.`RegistroC405Id` "
    "JOIN `REGISTROC400` D ON D.`RegistroC400Id` = R.`RegistroC400Id`" DA_C001
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC400Id`, R.`RegistroC405Id`, I.`RegistroC485Id`";
const char* const kC491 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_DOC_INI`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC491` I JOIN `REGISTROC490` D ON D.`RegistroC490Id` = I.`RegistroC490Id`" DA_C001
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC490Id`, I.`RegistroC491Id`";
const char* const kC495 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_DOC_INI`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC495` I JOIN `REGISTROC490` D ON D.`RegistroC490Id` = I.`RegistroC490Id`" DA_C001
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC490Id`, I.`RegistroC495Id`";
const char* const kC501 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "D.`SER`", COM_ZEROS("D.`NUM_DOC`", 9), "D.`DT_DOC`", "NULL", "NULL")
    "FROM `REGISTROC501` I JOIN `REGISTROC500` D ON D.`RegistroC500Id` = I.`RegistroC500Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC500Id`, I.`RegistroC501Id`";
const char* const kC505 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "D.`SER`", COM_ZEROS("D.`NUM_DOC`", 9), "D.`DT_DOC`", "NULL", "NULL")
    "FROM `REGISTROC505` I JOIN `REGISTROC500` D ON D.`RegistroC500Id` = I.`RegistroC500Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC500Id`, I.`RegistroC505Id`";
const char* const kC810 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", COM_ZEROS("D.`NUM_CFE`", 6), "D.`DT_DOC`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC810` I JOIN `REGISTROC800` D ON D.`RegistroC800Id` = I.`RegistroC800Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC800Id`, I.`RegistroC810Id`";
const char* const kC820 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", COM_ZEROS("D.`NUM_CFE`", 6), "D.`DT_DOC`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC820` I JOIN `REGISTROC800` D ON D.`RegistroC800Id` = I.`RegistroC800Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC800Id`, I.`RegistroC820Id`";
const char* const kC870 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_DOC`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC870` I JOIN `REGISTROC860` D ON D.`RegistroC860Id` = I.`RegistroC860Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC860Id`, I.`RegistroC870Id`";
const char* const kC880 =
    "SELECT I.*, " DOC("D.`COD_MOD`", "NULL", "NULL", "D.`DT_DOC`", "NULL", "I.`COD_ITEM`")
    "FROM `REGISTROC880` I JOIN `REGISTROC860` D ON D.`RegistroC860Id` = I.`RegistroC860Id`" DA_C010
    "ORDER BY E.`RegistroC010Id`, D.`RegistroC860Id`, I.`RegistroC880Id`";

#undef DOC
#undef COM_ZEROS
#undef DA_A010
#undef DA_C010
#undef DA_C001

} // namespace

void TDMSPEDPISCOFINS::CalcularBlocoMDocumentos()
{
    // DI of a CFOP: the first active ERP CFOP whose digits are these begins with "3".
    QHash<QString, QString> cfops;
    TblGeralCFOP->Close();
    TblGeralCFOP->Open();
    for (TblGeralCFOP->First(); !TblGeralCFOP->Eof(); TblGeralCFOP->Next()) {
        const QString codigo = TblGeralCFOP->FieldByName("CODIGO").AsString();
        const QString digitos = SomenteNumeros(codigo);
        if (!cfops.contains(digitos))
            cfops.insert(digitos, codigo);
    }
    TblGeralCFOP->Close();
    auto di = [&cfops](Dataset& ds) {
        const auto it = cfops.constFind(SomenteNumeros(ds.FieldByName("CFOP").AsString()));
        return it != cfops.constEnd() && it->startsWith(QLatin1Char('3')) ? 1 : 0;
    };
    // Nature of revenue of an item code: the product's NaturezaReceita, 0 when unknown or not a number. The block's
    // checks learn the product, to name it when it has none.
    auto natureza = [this](const QString& codigo) {
        const bool noERP = TblLocalizarProduto->Locate("CODIGO", codigo, loCaseInsensitive);
        const QString texto = noERP ? TblLocalizarProduto->FieldByName("NaturezaReceita").AsString() : QString();
        if (FConferenciaBlocoM)
            FConferenciaBlocoM->Produto = {codigo, noERP ? TblLocalizarProduto->FieldByName("NOME").AsString().trimmed()
                                                         : QString(),
                                           texto, noERP};
        bool ok = false;
        const int n = texto.toInt(&ok);
        return ok ? n : 0;
    };
    const int natPJ = Tbl0000->FieldByName("IND_NAT_PJ").AsInteger();
    auto texto = [](Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)).AsString(); };

    // Contribution of a row with a PIS/COFINS base and rate (or a quantity and a per-unit rate).
    auto m210 = [&](Dataset& ds, bool base, bool quantidade) {
        MontarRegistroM210(texto(ds, "CST_PIS"), natPJ, Valor(ds, "VL_ITEM"), base ? Valor(ds, "VL_BC_PIS") : 0,
                           base ? Valor(ds, "ALIQ_PIS") : 0, quantidade ? Valor(ds, "QUANT_BC_PIS") : 0,
                           quantidade ? Valor(ds, "ALIQ_PIS_QUANT") : 0, Valor(ds, "VL_PIS"));
    };
    auto m610 = [&](Dataset& ds, bool base, bool quantidade) {
        MontarRegistroM610(texto(ds, "CST_COFINS"), natPJ, Valor(ds, "VL_ITEM"), base ? Valor(ds, "VL_BC_COFINS") : 0,
                           base ? Valor(ds, "ALIQ_COFINS") : 0, quantidade ? Valor(ds, "QUANT_BC_COFINS") : 0,
                           quantidade ? Valor(ds, "ALIQ_COFINS_QUANT") : 0, Valor(ds, "VL_COFINS"));
    };
    // The nature of the credit's base where the row declares one (C501, C505).
    auto naturezaBase = [](Dataset& ds) {
        const Field* f = ds.FindField(QStringLiteral("NAT_BC_CRED"));
        return f ? f->AsString() : QString();
    };
    // A bill's credit is of its model (C501 and C505 come with their C500's).
    auto m100 = [&](Dataset& ds, bool quantidade, int DI, const TOrigemCredito& origem = {}) {
        MontarRegistroM100(texto(ds, "CFOP"), texto(ds, "CST_PIS"), Valor(ds, "VL_BC_PIS"), Valor(ds, "ALIQ_PIS"),
                           quantidade ? Valor(ds, "QUANT_BC_PIS") : 0, quantidade ? Valor(ds, "ALIQ_PIS_QUANT") : 0,
                           Valor(ds, "VL_PIS"), DI, naturezaBase(ds), origem);
    };
    auto m500 = [&](Dataset& ds, bool quantidade, int DI, const TOrigemCredito& origem = {}) {
        MontarRegistroM500(texto(ds, "CFOP"), texto(ds, "CST_COFINS"), Valor(ds, "VL_BC_COFINS"),
                           Valor(ds, "ALIQ_COFINS"), quantidade ? Valor(ds, "QUANT_BC_COFINS") : 0,
                           quantidade ? Valor(ds, "ALIQ_COFINS_QUANT") : 0, Valor(ds, "VL_COFINS"), DI,
                           naturezaBase(ds), origem);
    };
    // The revenue of exports among the revenue without contribution, which 0111 tells apart: goods sent abroad
    // (CFOP 7xxx), sold to a commercial exporter for export (5501, 5502, 6501, 6502), a service to a participant
    // abroad (`exterior`, for the rows that carry no CFOP).
    auto m400 = [&](Dataset& ds, const char* item = "COD_ITEM", bool exterior = false) {
        MontarRegistroM400(texto(ds, "CST_PIS"), natureza(texto(ds, item)), Valor(ds, "VL_ITEM"));
        const Field* cfop = ds.FindField(QStringLiteral("CFOP"));
        if ((exterior || (cfop && CFOPDeExportacao(cfop->AsString()))) &&
            ReceitaSemContribuicao(Numero(texto(ds, "CST_PIS"))))
            FCreditos->ReceitaExportacao += Valor(ds, "VL_ITEM");
    };
    auto m800 = [&](Dataset& ds, const char* item = "COD_ITEM") {
        MontarRegistroM800(texto(ds, "CST_COFINS"), natureza(texto(ds, item)), Valor(ds, "VL_ITEM"));
    };
    const int arquivo = Tbl0000->FieldByName("Registro0000Id").AsInteger();
    // Each row is shown to the block's checks (its register and document) and its own PIS/Pasep and COFINS are
    // checked against the base and rate, or quantity and rate per unit, its register writes.
    enum TFormas { kPIS = 1, kCOFINS = 2, kPorAliquota = 4, kPorQuantidade = 8, kConsolidacao = 16 };
    auto cadaLinha = [this, arquivo](const char* registro, const char* sql, int formas,
                                     const std::function<void(Dataset&)>& fazer) {
        Dataset& q = *FDocumentosBlocoM;
        q.Close();
        q.SetSQL(QString::fromLatin1(sql));
        q.ParamByName("ID").SetAsInteger(arquivo);
        q.Open();
        TConferenciaBlocoM* conferencia = FConferenciaBlocoM;
        if (conferencia)
            conferencia->Registro = QLatin1String(registro);
        for (q.First(); !q.Eof(); q.Next()) {
            if (conferencia) {
                conferencia->Linha = &q;
                for (const bool cofins : {false, true})
                    if (formas & (cofins ? kCOFINS : kPIS))
                        conferencia->ConferirValor(cofins, formas & kPorAliquota, formas & kPorQuantidade,
                                                   formas & kConsolidacao);
            }
            fazer(q);
        }
        if (conferencia)
            conferencia->Linha = nullptr;
        q.Close();
    };
    const int ambos = kPIS | kCOFINS, todas = kPorAliquota | kPorQuantidade;

    // The participants abroad (0150 COD_PAIS other than Brazil's; one without a country is named where its 0150 is
    // made): a service rendered to one is an export.
    QSet<QString> exterior;
    {
        Dataset& q = *FDocumentosBlocoM;
        q.Close();
        q.SetSQL(QString::fromLatin1(kParticipantesComPais));
        q.ParamByName("ID").SetAsInteger(arquivo);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            if (Numero(SomenteNumeros(q.FieldByName("COD_PAIS").AsString())) != kBrasil)
                exterior.insert(q.FieldByName("COD_PART").AsString().trimmed().toCaseFolded());
        q.Close();
    }
    // The registers that sum items (of several documents, or several lines of one coupon).
    const int pisConsolidado = kPIS | todas | kConsolidacao, cofinsConsolidado = kCOFINS | todas | kConsolidacao;

    // An entry is never revenue, whatever CST the supplier's document left on it, and an exit never a credit.
    auto saida = [](Dataset& r) { return r.FieldByName("IND_OPER_DOC").AsInteger() == 1; };
    cadaLinha("A170", kA170, ambos | kPorAliquota, [&](Dataset& r) {
        if (!saida(r)) {
            // A service item has no CFOP and no quantities; its code lives in CODIGO_ITEM.
            const int origem = r.FieldByName("IND_ORIG_CRED").AsInteger();
            const QString descricao = texto(r, "DESCR_COMPL").trimmed();
            const TOrigemCredito servico{QString(), descricao.isEmpty() ? QStringLiteral("item ") +
                                                                              texto(r, "CODIGO_ITEM").trimmed()
                                                                        : descricao};
            MontarRegistroM100(QString(), texto(r, "CST_PIS"), Valor(r, "VL_BC_PIS"), Valor(r, "ALIQ_PIS"), 0, 0,
                               Valor(r, "VL_PIS"), origem, texto(r, "NAT_BC_CRED"), servico);
            MontarRegistroM500(QString(), texto(r, "CST_COFINS"), Valor(r, "VL_BC_COFINS"), Valor(r, "ALIQ_COFINS"),
                               0, 0, Valor(r, "VL_COFINS"), origem, texto(r, "NAT_BC_CRED"), servico);
            return;
        }
        m210(r, true, false);
        m610(r, true, false);
        m400(r, "CODIGO_ITEM",
             !exterior.isEmpty() && exterior.contains(texto(r, "PART_DOC").trimmed().toCaseFolded()));
        m800(r, "CODIGO_ITEM");
    });
    // A fixed asset's credit is named where the ERP booked it.
    const auto imobilizado = [this] {
        if (FConferenciaBlocoM)
            FConferenciaBlocoM->Imobilizado();
    };
    cadaLinha("C170", kC170, ambos | todas, [&](Dataset& r) {
        if (!saida(r)) {
            imobilizado();
            m100(r, true, di(r));
            m500(r, true, di(r));
            return;
        }
        m210(r, true, true);
        m610(r, true, true);
        m400(r);
        m800(r);
    });
    const auto contribuicaoPIS = [&](Dataset& r) {
        m210(r, true, true);
        m400(r);
    };
    const auto contribuicaoCOFINS = [&](Dataset& r) {
        m610(r, true, true);
        m800(r);
    };
    cadaLinha("C181", kC181, pisConsolidado, contribuicaoPIS);
    cadaLinha("C185", kC185, cofinsConsolidado, contribuicaoCOFINS);
    cadaLinha("C191", kC191, pisConsolidado, [&](Dataset& r) {
        imobilizado();
        m100(r, true, di(r));
    });
    cadaLinha("C195", kC195, cofinsConsolidado, [&](Dataset& r) {
        imobilizado();
        m500(r, true, di(r));
    });
    cadaLinha("C481", kC481, pisConsolidado, contribuicaoPIS);
    cadaLinha("C491", kC491, pisConsolidado, contribuicaoPIS);
    cadaLinha("C485", kC485, cofinsConsolidado, contribuicaoCOFINS);
    cadaLinha("C495", kC495, cofinsConsolidado, contribuicaoCOFINS);
    cadaLinha("C501", kC501, kPIS | kPorAliquota, [&](Dataset& r) { m100(r, false, 0, {.Modelo = texto(r, "DOC_MOD")}); });
    cadaLinha("C505", kC505, kCOFINS | kPorAliquota, [&](Dataset& r) { m500(r, false, 0, {.Modelo = texto(r, "DOC_MOD")}); });
    // CF-e SAT items: their revenue without contribution belongs to M400/M800 like that of any other document.
    const auto cfePorAliquota = [&](Dataset& r) {
        m210(r, true, false);
        m610(r, true, false);
        m400(r);
        m800(r);
    };
    const auto cfePorQuantidade = [&](Dataset& r) {
        m210(r, false, true);
        m610(r, false, true);
        m400(r);
        m800(r);
    };
    cadaLinha("C810", kC810, ambos | kPorAliquota | kConsolidacao, cfePorAliquota);
    cadaLinha("C870", kC870, ambos | kPorAliquota | kConsolidacao, cfePorAliquota);
    cadaLinha("C820", kC820, ambos | kPorQuantidade | kConsolidacao, cfePorQuantidade);
    cadaLinha("C880", kC880, ambos | kPorQuantidade | kConsolidacao, cfePorQuantidade);
}

// --- item cleanup ----------------------------------------------------------------------------------------------

void TDMSPEDPISCOFINS::DeletaCODITEM_SemUso()
{
    if (!Tbl0000->Active() || Tbl0000->IsEmpty())
        return;
    // An item is in use when any item-bearing register of the filing names it, under any parent: deleting
    // its 0200 row would leave the file pointing at an item it no longer describes.
    Dataset usados(FSped, "qryItensUsados");
    usados.SetSQL(
        "SELECT I.`CODIGO_ITEM` FROM `REGISTROA170` I JOIN `REGISTROA100` D ON D.`RegistroA100Id` = I.`RegistroA100Id` "
        "JOIN `REGISTROA010` E ON E.`RegistroA010Id` = D.`RegistroA010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC170` I JOIN `REGISTROC100` D ON D.`RegistroC100Id` = I.`RegistroC100Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT D.`COD_ITEM` FROM `REGISTROC180` D "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT D.`COD_ITEM` FROM `REGISTROC190` D "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC481` I JOIN `REGISTROC405` R ON R.`RegistroC405Id` = I.`RegistroC405Id` "
        "JOIN `REGISTROC400` P ON P.`RegistroC400Id` = R.`RegistroC400Id` "
        "JOIN `REGISTROC001` A ON A.`RegistroC001Id` = P.`RegistroC001Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = A.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC485` I JOIN `REGISTROC405` R ON R.`RegistroC405Id` = I.`RegistroC405Id` "
        "JOIN `REGISTROC400` P ON P.`RegistroC400Id` = R.`RegistroC400Id` "
        "JOIN `REGISTROC001` A ON A.`RegistroC001Id` = P.`RegistroC001Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = A.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC491` I JOIN `REGISTROC490` R ON R.`RegistroC490Id` = I.`RegistroC490Id` "
        "JOIN `REGISTROC001` A ON A.`RegistroC001Id` = R.`RegistroC001Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = A.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC495` I JOIN `REGISTROC490` R ON R.`RegistroC490Id` = I.`RegistroC490Id` "
        "JOIN `REGISTROC001` A ON A.`RegistroC001Id` = R.`RegistroC001Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = A.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC810` I JOIN `REGISTROC800` D ON D.`RegistroC800Id` = I.`RegistroC800Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC820` I JOIN `REGISTROC800` D ON D.`RegistroC800Id` = I.`RegistroC800Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC870` I JOIN `REGISTROC860` D ON D.`RegistroC860Id` = I.`RegistroC860Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID "
        "UNION SELECT I.`COD_ITEM` FROM `REGISTROC880` I JOIN `REGISTROC860` D ON D.`RegistroC860Id` = I.`RegistroC860Id` "
        "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = D.`RegistroC010Id` WHERE E.`Registro0000Id` = :ID");
    usados.ParamByName("ID").SetAsInteger(Tbl0000->FieldByName("Registro0000Id").AsLargeInt());
    usados.Open();
    QSet<QString> codigos;
    for (usados.First(); !usados.Eof(); usados.Next())
        codigos.insert(usados.Fields(0).AsString().toCaseFolded());
    usados.Close();

    // The items of the current establishment; a delete leaves the dataset on the following row.
    Abrir(*Tbl0200);
    Tbl0200->First();
    while (!Tbl0200->Eof() && !Tbl0200->IsEmpty()) {
        if (codigos.contains(Tbl0200->FieldByName("COD_ITEM").AsString().toCaseFolded())) {
            Tbl0200->Next();
            continue;
        }
        const int antes = Tbl0200->RecordCount();
        const bool ultima = Tbl0200->RecNo() == antes;
        Tbl0200->Delete();  // its 0205 rows go by the cascade
        if (ultima)
            break;
    }
}
