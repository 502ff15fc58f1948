// Block C of one invoice item: C100 found again for every item of its invoice, the item's C170 and its C190
// by CST, CFOP and rate, with the children entries (C105, C140/C141, C171) and own invoices (C105, C120,
// C176, C178 columns, voided number ranges) carry.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "store_common/AjusteCampos.h"
#include "store_common/CamposC100.h"
#include "store_common/DataDocumento.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/GruposEntrada.h"
#include "store_common/RelatorioGeracao.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_icms_ipi/DocumentosC100.h"
#include "store_icms_ipi/UltimasEntradas.h"

using namespace geracao;
using namespace documentos_c100;

namespace {

const int kTanqueSemNumero = 99;  // "000" of 99: entries do not say which tank they filled
constexpr qlonglong kMaiorFaixaInutilizada = 10000;
const char* const kCFOPVirado = "CFOP de saída do fornecedor numa entrada: gravado %s";
// The layout's C120 is of an entry of import (model 01 or 55): a declaration the ERP keeps on any other document,
// or without its number (required), is named.
const char* const kImportacaoForaDaEntrada =
    "declaração de importação de um documento que não é entrada de modelo 01 ou 55: registro C120 não gerado";
const char* const kImportacaoSemNumero =
    "declaração de importação sem número no ERP: registro C120 não gerado; informe o número da declaração no ERP e "
    "gere de novo";
const char* const kFaixaLonga = "faixa inutilizada de %d números (mais de 10.000): não gerada";
const char* const kFaixaInvertida =
    "faixa inutilizada de número final menor que o inicial: não gerada; corrija a faixa no ERP e gere de novo";
const char* const kFaixaDaChave = "número %s da faixa não informado no ERP: gravado %s, o da chave da inutilização";
// An IPI taxpayer's entry takes a code of the guide's table for entries and credits its IPI under 00 alone: the code
// the file takes where the company booked none, or booked one of exit, and the item's IPI (%2: credited or not).
const char* const kCSTIPIDaNota = "CST do IPI da nota do fornecedor, não lançado na entrada: gravado %s, %s";
const char* const kCSTIPISaidaNaEntrada = "CST do IPI de saída lançado na entrada: gravado %s, %s";
const char* const kCSTIPIPadrao = "CST do IPI padrão das entradas da empresa (CSTIPIENTRADAESTOQUE): gravado %s, %s";
const char* const kIPICreditado = "IPI de %s creditado";
const char* const kIPISemCredito = "IPI de %s sem crédito, somado ao valor do item";
const char* const kIPISemCreditoNoCFOP =
    "IPI de %s sem crédito no CFOP %s (uso e consumo, ativo imobilizado ou CFOP sem crédito no ERP), somado ao "
    "valor do item";
const char* const kSemCSTIPI =
    "sem CST do IPI no ERP nem CST padrão das entradas da empresa (CSTIPIENTRADAESTOQUE): gravado vazio, IPI de %s "
    "sem crédito, somado ao valor do item";
// What the notes of each kind share; the totals sum the items' IPI.
const char* const kMotivoIPICreditadoDaNota =
    "IPI creditado numa entrada cujo CST do IPI a empresa não lançou: gravado o código de entrada que responde ao da "
    "nota do fornecedor (50 dá 00); confirme o crédito de cada item e lance no ERP o CST do IPI da entrada (o total "
    "soma o IPI creditado)";
const char* const kMotivoIPINaoCreditadoDaNota =
    "entrada cujo CST do IPI a empresa não lançou, sem crédito do IPI: gravado o código de entrada que responde ao "
    "da nota do fornecedor (51 a 55 dão 01 a 05, 99 dá 49; 49 num CFOP que não dá crédito) e o IPI somado ao valor "
    "do item; confira e lance no ERP o CST do IPI da entrada (o total soma o IPI)";
const char* const kMotivoCSTIPISaidaNaEntrada =
    "CST do IPI de saída lançado numa entrada: gravado o código de entrada que lhe responde (50 dá 00, 51 a 55 dão "
    "01 a 05, 99 dá 49; 49 num CFOP que não dá crédito); corrija o CST do IPI da entrada no ERP (o total soma o IPI)";
const char* const kMotivoCSTIPIPadrao =
    "CST do IPI padrão das entradas da empresa (CSTIPIENTRADAESTOQUE) trocado pelo código de entrada que lhe "
    "responde, 49 num CFOP que não dá crédito; confira o padrão no cadastro da empresa no ERP (o total soma o IPI)";
const char* const kMotivoSemCSTIPI =
    "entrada de contribuinte do IPI sem CST do IPI, que o guia pede de todo contribuinte do IPI: gravada sem ele e "
    "sem crédito do IPI; informe o CST do IPI da entrada no ERP, ou o CST padrão das entradas da empresa, e gere de "
    "novo (o total soma o IPI)";
// A last entry the C176 cannot name: the entry's figures per note, what to do once for all of them.
const char* const kUltimaEntrada =
    "última entrada do item: modelo %s, número %s, de %s, quantidade %s, valor unitário %s";
const char* const kUltimaEntradaForaDoC176 =
    "última entrada do item num documento que não é nota fiscal modelo 01 nem NF-e (55), os únicos que o registro "
    "C176 admite: C176 não gerado; se a UF exige o ressarcimento desta saída, informe o C176 da aquisição que a "
    "legislação indica (modelo 01 ou 55) %s";

void Por(Dataset& ds, const char* coluna, const QVariant& v) { ds.FieldByName(QString::fromLatin1(coluna)).SetValue(v); }

QVariant Id(Dataset& ds, const char* coluna) { return ds.FieldByName(QString::fromLatin1(coluna)).Value(); }

int IndicadorFrete(Dataset& nf)
{
    const Field& f = nf.FieldByName("MODALIDADEFRETE");
    return (f.IsNull() || f.AsInteger() <= 0) ? 9 : f.AsInteger() - 1;
}

// Item of an entry, with the company's own booking where it is complete.
struct TValores {
    Currency BaseICMS, AliqICMS, ICMS, BaseST, AliqST, ST;
    Currency BaseIPI, AliqIPI, IPI, BasePIS, AliqPIS, PIS;
    Currency BaseCOFINS, AliqCOFINS, COFINS, PISST, COFINSST;
    // The quantity and rate in reais of a PIS/Pasep [0] or Cofins [1] taxed by unit.
    std::optional<TGrupoEntrada> PorQuantidade[2];
};

void C105(TDMSPEDFiscal& dm, const QString& sigla, const QString& codigoANP)
{
    Dataset& t = *dm.TblC105;
    const QVariant c100 = Id(*dm.TblC100, "RegistroC100Id");
    if (t.Locate("RegistroC100Id;UF", QVariantList{c100, sigla}, loCaseInsensitive | loNullAsEmpty))
        return;
    t.Insert();
    Por(t, "RegistroC100Id", c100);
    Por(t, "OPER", codigoANP.isEmpty() ? 1 : 0);
    PorTxt(t, "UF", sigla.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("EX") : sigla);
    t.Post();
}

QString CodigoItem(TDMSPEDFiscal& dm, Dataset& produto, Dataset& unidade, const QString& gtin)
{
    bool ok = false;
    const int cest = Txt(produto, "CEST").trimmed().toInt(&ok);
    return dm.ResgatarProdutoCodigo(Txt(produto, "NOME"), gtin, Txt(produto, "EMBALAGEM"), Txt(unidade, "NOME"),
                                    Txt(produto, "NCM"), QString(), QString(), QString(), Txt(produto, "CODIGOANP"),
                                    StrToTipoItem(Txt(produto, "TIPO_ITEM"), true), Numero(produto.FieldByName("ICMS_CST_VENDA")),
                                    ok ? cest : 0, true);
}

// An entry's CFOP begins with 1, 2 or 3: the supplier's exit CFOP an item kept (no entry CFOP in the ERP) is
// turned into its entry twin (5 to 1, 6 to 2, 7 to 3), and the document's item is listed, whatever other
// documents had the same CFOP.
QString CFOPDeEntrada(TDMSPEDFiscal& dm, const QString& cfop, int item)
{
    if (!CFOPValido(cfop) || !QStringLiteral("567").contains(cfop.at(0)))
        return cfop;
    const QString entrada = QChar(cfop.at(0).unicode() - 4) + cfop.mid(1);
    dm.Relatorio().AnotarItem(QStringLiteral("C170"), item, QStringLiteral("CFOP"), cfop,
                              Format(QString::fromUtf8(kCFOPVirado), {entrada}));
    return entrada;
}

// ----------------------------------------------------------------------------------------------------------
// Entries

// The codes and tax values of an entry item as the filing takes them.
struct TItemEntrada {
    int numero = 0;
    QString cst, cfop, cstPIS, cstCOFINS, cstIPI, modelo;
    // Without a CST or CFOP the layout takes, nothing of the item is stored (the report says so).
    bool Recusado() const { return cst.isEmpty() || cfop.isEmpty(); }
    TValores v;
    // The invoice's own amounts of the item.
    Currency quantidade, valor, desconto, despesas, frete, baseNota, stNota, ipiNota;
    // An IPI taxpayer's entry that credits no IPI: its base, rate and value are left empty, and the invoice's IPI
    // is part of the goods' value (C170 VL_ITEM, C100 VL_MERC), as the guide has it.
    bool ipiSemCredito = false;
    Currency ipiNoValor;
    // The item's value as C170 carries it.
    Currency ValorItem() const { return valor + ipiNoValor; }
};

// An ERP amount of the current item, the layout's way: without sign (a negative one is listed); a rate no
// larger than the layout writes.
// (`item`: the document's item the value is of, 0 for the document's own.)
Currency Valor(TDMSPEDFiscal& dm, Dataset& ds, const char* coluna, const char* registro, const char* campo,
               int item = 0)
{
    return SemSinal(Exato(ds, coluna), QString::fromLatin1(registro), QString::fromLatin1(campo), dm.Relatorio(),
                    item);
}
Currency Taxa(TDMSPEDFiscal& dm, Dataset& ds, const char* coluna, const char* registro, const char* campo, int item)
{
    return Aliquota(Exato(ds, coluna), QString::fromLatin1(registro), QString::fromLatin1(campo), dm.Relatorio(),
                    item);
}

// Base, rate and value of one tax of the item, from its `colunas`, named as C170 names them (`campos`).
void Tributo(TDMSPEDFiscal& dm, Dataset& ds, int item, const char* const (&colunas)[3],
             const char* const (&campos)[3], Currency& base, Currency& aliquota, Currency& valor)
{
    base = Valor(dm, ds, colunas[0], "C170", campos[0], item);
    aliquota = Taxa(dm, ds, colunas[1], "C170", campos[1], item);
    valor = Valor(dm, ds, colunas[2], "C170", campos[2], item);
}

// PIS/Pasep or Cofins of an entry item by its `grupos`, named as C170 names them (`campos`: base, rate, value,
// quantity, rate in reais): the base, rate and value of the group by value (none: base and rate 0), the quantity
// and rate in reais of the group by quantity. An item of neither keeps the supplier's value of the tax
// (`valorNota`).
void Contribuicao(TDMSPEDFiscal& dm, Dataset& ds, int item, const TGruposEntrada& grupos,
                  const char* const (&campos)[5], const char* valorNota, Currency& base, Currency& aliquota,
                  Currency& valor, std::optional<TGrupoEntrada>& porQuantidade)
{
    TRelatorioGeracao& r = dm.Relatorio();
    const auto semSinal = [&r, item](Currency v, const char* campo) {
        return SemSinal(v, QStringLiteral("C170"), QString::fromLatin1(campo), r, item);
    };
    base = aliquota = Currency();
    valor = grupos.PorValor || grupos.PorQuantidade ? Currency() : Valor(dm, ds, valorNota, "C170", campos[2], item);
    if (grupos.PorValor) {
        base = semSinal(grupos.PorValor->Base, campos[0]);
        aliquota = Aliquota(grupos.PorValor->Aliquota, QStringLiteral("C170"), QString::fromLatin1(campos[1]), r, item);
        valor = semSinal(grupos.PorValor->Valor, campos[2]);
    }
    if (grupos.PorQuantidade)
        porQuantidade = TGrupoEntrada{semSinal(grupos.PorQuantidade->Base, campos[3]),
                                      semSinal(grupos.PorQuantidade->Aliquota, campos[4]),
                                      valor = semSinal(grupos.PorQuantidade->Valor, campos[2])};
}

const char* const kCamposPIS[] = {"VL_BC_PIS", "ALIQ_PIS", "VL_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT"};
const char* const kCamposCOFINS[] = {"VL_BC_COFINS", "ALIQ_COFINS", "VL_COFINS", "QUANT_BC_COFINS",
                                     "ALIQ_COFINS_QUANT"};

// A code of IPI of two digits, as the file writes it ("5" is "05"); empty stays empty.
QString CodigoIPI(const QString& cst) { return cst.isEmpty() ? cst : cst.rightJustified(2, QLatin1Char('0')); }

// An entry of `cfop` gives no IPI credit: use and consumption and fixed assets (bought, or transferred in), and the
// CFOPs the ERP's table gives no credit, or has no active row for (the ICMS's rule).
bool CFOPSemCreditoIPI(TDMSPEDFiscal& dm, const QString& cfop)
{
    return CFOPUsoConsumoOuImobilizado(cfop) || dm.GerarCreditoDebitoCFOP(cfop) != 1;
}

// An IPI taxpayer's entry item: the code of the guide's table for entries it takes, and whether its IPI is credited.
// The company's booking of an entry code stands; else the code answers the supplier's (`lancado`: the company
// booked a code, one of exit), or the company's default for entries, and where it would credit on a CFOP that gives
// no credit it is 49. Only 00 credits: under any other code (none included) the base, rate and value are left empty
// and the invoice's IPI goes into the item's value. What was not the company's booking is named with the IPI.
void IPIDaEntrada(TDMSPEDFiscal& dm, TItemEntrada& e, bool lancado)
{
    const QString erp = CodigoIPI(e.cstIPI);
    QString cst = erp;
    const char* origem = nullptr;
    const char* motivo = nullptr;
    if (lancado && CSTIPIDeSaida(erp)) {
        origem = kCSTIPISaidaNaEntrada;
        motivo = kMotivoCSTIPISaidaNaEntrada;
    } else if (!lancado && !erp.isEmpty()) {
        origem = kCSTIPIDaNota;
    } else if (erp.isEmpty()) {
        cst = CodigoIPI(CSTDoItem(dm, Txt(Empresa(), "CSTIPIENTRADAESTOQUE"), "CST_IPI", e.numero));
        origem = kCSTIPIPadrao;
        motivo = kMotivoCSTIPIPadrao;
    }
    const QString informado = cst;
    cst = CSTIPIDeEntrada(cst);
    const bool semCreditoNoCFOP = origem && cst == QLatin1String("00") && CFOPSemCreditoIPI(dm, e.cfop);
    if (semCreditoNoCFOP)
        cst = QStringLiteral("49");
    e.cstIPI = cst;
    const bool credito = cst == QLatin1String("00");
    if (!credito) {
        e.ipiSemCredito = true;
        e.ipiNoValor = e.ipiNota;
        e.v.BaseIPI = e.v.AliqIPI = e.v.IPI = Currency();
    }

    const Currency ipi = credito ? e.v.IPI : e.ipiNota;
    const QString texto = FormatFixedRaw4(ipi.raw(), 2);
    TRelatorioGeracao& r = dm.Relatorio();
    if (cst.isEmpty()) {
        r.AnotarItem(QStringLiteral("C170"), e.numero, QStringLiteral("CST_IPI"), QString(""),
                     Format(QString::fromUtf8(kSemCSTIPI), {texto}),
                     {.Texto = QString::fromUtf8(kMotivoSemCSTIPI), .Montante = ipi});
        return;
    }
    // An exit code booked is always named; the supplier's code where it was turned or there is IPI to credit or
    // not; the company's default where it was turned.
    const bool trocado = cst != informado;
    const bool nomear = origem == kCSTIPISaidaNaEntrada ||
                        (origem == kCSTIPIDaNota && (trocado || ipi != Currency())) ||
                        (origem == kCSTIPIPadrao && trocado);
    if (!nomear)
        return;
    if (!motivo)
        motivo = credito ? kMotivoIPICreditadoDaNota : kMotivoIPINaoCreditadoDaNota;
    const QString comIPI = credito ? Format(QString::fromUtf8(kIPICreditado), {texto})
                           : semCreditoNoCFOP
                               ? Format(QString::fromUtf8(kIPISemCreditoNoCFOP), {texto, e.cfop})
                               : Format(QString::fromUtf8(kIPISemCredito), {texto});
    r.AnotarItem(QStringLiteral("C170"), e.numero, QStringLiteral("CST_IPI"), informado,
                 Format(QString::fromUtf8(origem), {cst, comIPI}),
                 {.Texto = QString::fromUtf8(motivo), .Montante = ipi});
}

// The item's CST, CFOP and taxes: the company's own booking of each tax when complete, else the supplier's.
TItemEntrada ItemEntrada(TDMSPEDFiscal& dm, int numero)
{
    Dataset& nf = *dm.TblNFTerceiros;
    Dataset& item = *dm.TblNFTerceirosItens;

    TItemEntrada e;
    e.numero = numero;
    QString cst = SomenteNumeros(Txt(item, "CSTICMSENTRADA")).isEmpty() ? Txt(item, "ICMSCST")
                                                                          : Txt(item, "CSTICMSENTRADA");
    cst = CSTICMS(dm, cst, QStringLiteral("C170"), numero);
    if (cst.size() == 3)
        cst = cst.mid(1, 2);
    else if (cst.size() == 4)
        cst = cst.mid(1, 3);
    e.cst = cst;
    const QString cfopEntrada = SomenteNumeros(Txt(item, "CFOPENTRADA"));
    Dataset& cfopNota = *dm.TblNFTerceirosCFOP;
    const QString cfopDocumento =
        cfopNota.Active() && !cfopNota.IsEmpty() ? SomenteNumeros(Txt(cfopNota, "CODIGO")) : QString();
    // The document's CFOP is turned (and noted) only when the item has none the layout takes.
    const QString cfopItem =
        CFOPDeEntrada(dm, cfopEntrada.isEmpty() ? SomenteNumeros(Txt(item, "CFOPPRODUTO")) : cfopEntrada, numero);
    e.cfop = CFOPValido(cfopItem) ? cfopItem
                                  : CFOPDoItem(dm, cfopItem, CFOPDeEntrada(dm, cfopDocumento, numero),
                                               QStringLiteral("C190"), numero);
    e.cstPIS = CSTDoItem(dm, Txt(item, "PISCSTENTRADA").isEmpty() ? Txt(item, "PISCST") : Txt(item, "PISCSTENTRADA"),
                         "CST_PIS", numero);
    e.cstCOFINS = CSTDoItem(
        dm, Txt(item, "COFINSCSTENTRADA").isEmpty() ? Txt(item, "COFINSCST") : Txt(item, "COFINSCSTENTRADA"),
        "CST_COFINS", numero);
    e.cstIPI = CSTDoItem(dm, Txt(item, "IPICSTENTRADA").isEmpty() ? Txt(item, "IPICST") : Txt(item, "IPICSTENTRADA"),
                         "CST_IPI", numero);
    e.modelo = ModeloDaNota(dm, nf);

    dm.bImpostoEntradaICMS = Completo(item, "BASEICMSENTRADA", "ALIQUOTAICMSENTRADA", "VALORICMSENTRADA");
    dm.bImpostoEntradaIPI = Completo(item, "BASEIPIENTRADA", "ALIQUOTAIPIENTRADA", "VALORIPIENTRADA");
    dm.bImpostoEntradaPIS = Completo(item, "BASEPISENTRADA", "ALIQUOTAPISENTRADA", "VALORPISENTRADA");
    dm.bImpostoEntradaCOFINS = Completo(item, "BASECOFINSENTRADA", "ALIQUOTACOFINSENTRADA", "VALORCOFINSENTRADA");
    const bool pisST = Completo(item, "VALORBASEPISSTENTRADA", "ALIQUOTAPISSTENTRADA", "VALORPISSTENTRADA");
    const bool cofinsST =
        Completo(item, "VALORBASECOFINSSTENTRADA", "ALIQUOTACOFINSSTENTRADA", "VALORCOFINSSTENTRADA");

    // Base, rate and value of one tax: the company's booking or the supplier's invoice, as C170 names them.
    auto tres = [&dm, &item, numero](bool entrada, const char* const (&proprio)[3], const char* const (&nota)[3],
                                     const char* const (&campos)[3], Currency& base, Currency& aliquota,
                                     Currency& valor) {
        Tributo(dm, item, numero, entrada ? proprio : nota, campos, base, aliquota, valor);
    };
    TValores& v = e.v;
    tres(dm.bImpostoEntradaICMS, {"BASEICMSENTRADA", "ALIQUOTAICMSENTRADA", "VALORICMSENTRADA"},
         {"ICMSBASECALCULO", "ICMSALIQUOTA", "ICMSVALOR"}, {"VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"}, v.BaseICMS,
         v.AliqICMS, v.ICMS);
    // An entry's ICMS is what the company credits: on a CFOP that gives no credit there is none to book, so the
    // document says what block E takes.
    if (CFOPSemICMS(dm, e.cfop, QStringLiteral("C190"), v.ICMS, false, numero))
        v.BaseICMS = v.AliqICMS = v.ICMS = Currency();
    tres(dm.bImpostoEntradaICMS, {"BCICMSSTENTRADA", "ALIQUOTAICMSSTENTRADA", "VALORICMSSTENTRADA"},
         {"ICMSSTBASECALCULO", "ICMSSTALIQUOTA", "ICMSSTVALOR"}, {"VL_BC_ICMS_ST", "ALIQ_ST", "VL_ICMS_ST"},
         v.BaseST, v.AliqST, v.ST);
    tres(dm.bImpostoEntradaIPI, {"BASEIPIENTRADA", "ALIQUOTAIPIENTRADA", "VALORIPIENTRADA"},
         {"IPIBASECALCULO", "IPIALIQUOTA", "IPIVALOR"}, {"VL_BC_IPI", "ALIQ_IPI", "VL_IPI"}, v.BaseIPI, v.AliqIPI,
         v.IPI);
    // PIS/Pasep and Cofins by the groups EFD Contribuições writes of the same item.
    const bool importacao = e.cfop.startsWith(QLatin1Char('3'));
    const auto grupos = [&](bool cofins) {
        const TGruposEntrada g = GruposDaEntrada(item, cofins, cofins ? e.cstCOFINS : e.cstPIS, importacao);
        AnotarGruposDaEntrada(dm.Relatorio(), g, QStringLiteral("C170"), numero, cofins);
        return g;
    };
    Contribuicao(dm, item, numero, grupos(false), kCamposPIS, "PISVALOR", v.BasePIS, v.AliqPIS, v.PIS,
                 v.PorQuantidade[0]);
    Contribuicao(dm, item, numero, grupos(true), kCamposCOFINS, "COFINSVALOR", v.BaseCOFINS, v.AliqCOFINS, v.COFINS,
                 v.PorQuantidade[1]);
    v.PISST = Valor(dm, item, pisST ? "VALORPISSTENTRADA" : "PISSTVALOR", "C100", "VL_PIS_ST", numero);
    v.COFINSST = Valor(dm, item, cofinsST ? "VALORCOFINSSTENTRADA" : "COFINSSTVALOR", "C100", "VL_COFINS_ST", numero);

    e.quantidade = Valor(dm, item, "QUANTIDADE", "C170", "QTD", numero);
    e.valor = Valor(dm, item, "VALORTOTAL", "C170", "VL_ITEM", numero);
    e.desconto = Valor(dm, item, "DESCONTOVALOR", "C170", "VL_DESC", numero);
    e.despesas = Valor(dm, item, "DESPACESSORIASVALOR", "C190", "VL_OPR", numero);
    e.frete = Valor(dm, item, "FRETEVALOR", "C190", "VL_OPR", numero);
    e.baseNota = Valor(dm, item, "ICMSBASECALCULO", "C190", "VL_RED_BC", numero);
    e.stNota = Valor(dm, item, "ICMSSTVALOR", "C190", "VL_OPR", numero);
    e.ipiNota = Valor(dm, item, "IPIVALOR", "C190", "VL_OPR", numero);
    if (dm.ContribuinteIPI() && !e.Recusado())
        IPIDaEntrada(dm, e, !Txt(item, "IPICSTENTRADA").isEmpty());
    return e;
}

// An item's part of its C190's VL_OPR: value, expenses, freight, ST and IPI less the discount; a discount
// beyond the rest leaves nothing (listed).
Currency ValorOperacao(TDMSPEDFiscal& dm, int item, Currency valor, Currency despesas, Currency frete, Currency st,
                       Currency ipi, Currency desconto)
{
    return SemSinal(valor + despesas + frete + st + ipi - desconto, QStringLiteral("C190"), QStringLiteral("VL_OPR"),
                    dm.Relatorio(), item);
}

// The invoice's C100, found or new, with the item's tax amounts added; its id.
QVariant C100Entrada(TDMSPEDFiscal& dm, const TItemEntrada& e, const QString& numDoc)
{
    Dataset& nf = *dm.TblNFTerceiros;
    Dataset& c100 = *dm.TblC100;
    const QVariant arquivo = Id(*dm.Tbl0000, "Registro0000Id");
    const QString codPart = dm.GerarRegistro0150(*dm.TblFornecedor);
    if (c100.Locate("Registro0000Id;IND_EMIT;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC",
                    QVariantList{arquivo, 1, codPart, e.modelo, TabelaCodSit[0], Txt(nf, "SERIENF"), numDoc},
                    loCaseInsensitive | loNullAsEmpty)) {
        c100.Edit();
    } else {
        c100.Insert();
        Por(c100, "Registro0000Id", arquivo);
        Por(c100, "IND_OPER", 0);
        Por(c100, "IND_EMIT", 1);
        PorTxt(c100, "COD_PART", codPart);
        if (codPart.isEmpty())
            SemParticipante(dm, e.modelo, TabelaCodSit[0], nf, *dm.TblFornecedor);
        PorTxt(c100, "COD_MOD", e.modelo);
        PorTxt(c100, "COD_SIT", TabelaCodSit[0]);
        PorTxt(c100, "SER", Txt(nf, "SERIENF"));
        PorTxt(c100, "NUM_DOC", numDoc);
        PorTxt(c100, "CHV_NFE", ChaveDoDocumento(dm, Txt(nf, "CHAVENFE"), e.modelo, TabelaCodSit[0]));
        const TDateTime emissao = ComoData(nf.FieldByName("EMISSAO")), entrada = ComoData(nf.FieldByName("ENTREGA"));
        c100.FieldByName("DT_DOC").SetAsDateTime(DataDocumento(dm, emissao, entrada));
        // The date that placed the entry in the period: its entry, else (named) its issue.
        c100.FieldByName("DT_E_S").SetAsDateTime(
            LugarDaEntrada(TEscrituracao::IcmsIpi, emissao, entrada, dm.FPeriodoInicial, dm.FPeriodoFinal).Data);
        PorExato(c100, "VL_DOC", Valor(dm, nf, "VALORNF", "C100", "VL_DOC"));
        const Field& pgto = nf.FieldByName("INDICADORPAGAMENTO");
        Por(c100, "IND_PGTO", (!pgto.IsNull() && (pgto.AsInteger() == 0 || pgto.AsInteger() == 1)) ? pgto.AsInteger() : 9);
        PorExato(c100, "VL_DESC", Valor(dm, nf, "DESCONTOVALOR", "C100", "VL_DESC"));
        PorExato(c100, "VL_ABAT_NT", Currency());
        PorExato(c100, "VL_MERC", Valor(dm, nf, "MERCADORIASVALOR", "C100", "VL_MERC"));
        Por(c100, "IND_FRT", IndicadorFrete(nf));
        PorExato(c100, "VL_FRT", Valor(dm, nf, "FRETEVALOR", "C100", "VL_FRT"));
        PorExato(c100, "VL_SEG", Valor(dm, nf, "SEGUROVALOR", "C100", "VL_SEG"));
        PorExato(c100, "VL_OUT_DA", Valor(dm, nf, "DESPACESSORIASVALOR", "C100", "VL_OUT_DA"));
    }
    // New or found, the item's nine tax amounts are added: none of an item left out.
    if (e.Recusado()) {
        c100.Post();
        return Id(c100, "RegistroC100Id");
    }
    Somar(c100, "VL_BC_ICMS", e.v.BaseICMS);
    Somar(c100, "VL_ICMS", e.v.ICMS);
    Somar(c100, "VL_BC_ICMS_ST", e.v.BaseST);
    Somar(c100, "VL_ICMS_ST", e.v.ST);
    Somar(c100, "VL_IPI", e.v.IPI);
    Somar(c100, "VL_MERC", e.ipiNoValor);  // the IPI without credit is part of the goods' value
    Somar(c100, "VL_PIS", e.v.PIS);
    Somar(c100, "VL_COFINS", e.v.COFINS);
    Somar(c100, "VL_PIS_ST", e.v.PISST);
    Somar(c100, "VL_COFINS_ST", e.v.COFINSST);
    c100.Post();
    return Id(c100, "RegistroC100Id");
}

// C140 and C141: one title with every payable of a model 01 invoice that has more than one.
void C140Entrada(TDMSPEDFiscal& dm, const QString& modelo, const QVariant& idC100)
{
    Dataset& despesas = *dm.TblNFTerceirosDespesas;
    Dataset& c140 = *dm.TblC140;
    if (modelo == QLatin1String("01") && c140.IsEmpty() && despesas.RecordCount() > 1) {
        const int parcelas = despesas.RecordCount();
        int n = 0;
        for (despesas.First(); !despesas.Eof(); despesas.Next()) {
            ++n;
            if (c140.IsEmpty()) {
                c140.Insert();
                Por(c140, "RegistroC100Id", idC100);
                Por(c140, "IND_EMIT", 1);
                PorTxt(c140, "IND_TIT", TabelaIndTit[4]);
                PorTxt(c140, "DESC_TIT", Txt(*dm.TblNFETipoDocumento, "TIPO"));
                PorTxt(c140, "NUM_TIT", Txt(despesas, "DUPLICATA_CONTROLE"));
                Por(c140, "QTD_PARC", parcelas);
            } else {
                c140.Edit();
            }
            const Currency parcela = Valor(dm, despesas, "VALOREMITIDO", "C141", "VL_PARC");
            PorExato(c140, "VL_TIT", R2(Exato(c140, "VL_TIT")) + parcela);
            c140.Post();
            Dataset& c141 = *dm.TblC141;
            c141.Insert();
            Por(c141, "RegistroC140Id", Id(c140, "RegistroC140Id"));
            PorTxt(c141, "NUM_PARC", QString::number(n));
            c141.FieldByName("DT_VCTO").SetAsDateTime(ComoData(despesas.FieldByName("VENCIMENTO")));
            PorExato(c141, "VL_PARC", parcela);
            c141.Post();
        }
    }
}

// C170 of the item, always for entries, and C171 for fuel received into a tank; false when the item has no code the
// layout takes and no C170 is written.
bool C170Entrada(TDMSPEDFiscal& dm, const TItemEntrada& e, const QVariant& idC100, int AItem)
{
    Dataset& item = *dm.TblNFTerceirosItens;
    Dataset& produto = *dm.TblNFTerceirosProduto;
    const QString codItem = CodigoItem(dm, produto, *dm.TblTerceirosUnidades, Txt(item, "PRODUTOCODIGO"));
    Dataset& cfops = *dm.TblNFTerceirosItensCFOP;
    bool cfopOk = false;
    const int cfopNumero = e.cfop.toInt(&cfopOk);
    cfops.SetFiltered(false);
    cfops.SetFilter("CODIGO = '" + QString::number(cfopOk ? cfopNumero : -1) + "'");
    cfops.SetFiltered(true);
    const QString codNat = dm.GerarRegistro0400(Txt(cfops, "CODIGO"), Txt(cfops, "DESCRICAO"));

    // An item without a code the layout takes is left out of the items (noted); its values stay in C190.
    if (!codItem.isEmpty()) {
        Dataset& c170 = *dm.TblC170;
        c170.Insert();
        Por(c170, "RegistroC100Id", idC100);
        Por(c170, "NUM_ITEM", AItem);
        PorTxt(c170, "COD_ITEM", codItem);
        PorTxt(c170, "DESCR_COMPL", QString());
        PorExato(c170, "QTD", e.quantidade);
        dm.UnidadeDoItem(c170, AItem);
        PorExato(c170, "VL_ITEM", e.ValorItem());
        PorExato(c170, "VL_DESC", e.desconto);
        Por(c170, "IND_MOV", 0);
        PorTxt(c170, "COD_NAT", codNat);
        PorTxt(c170, "CFOP", e.cfop);
        PorTxt(c170, "CST_ICMS", e.cst.trimmed());
        PorExato(c170, "VL_BC_ICMS", e.v.BaseICMS);
        PorExato(c170, "ALIQ_ICMS", e.v.AliqICMS);
        PorExato(c170, "VL_ICMS", e.v.ICMS);
        PorExato(c170, "VL_BC_ICMS_ST", e.v.BaseST);
        PorExato(c170, "ALIQ_ST", e.v.AliqST);
        PorExato(c170, "VL_ICMS_ST", e.v.ST);
        Por(c170, "IND_APUR", dm.FPeriodoApuracaoIPI);
        PorTxt(c170, "CST_IPI", e.cstIPI);
        if (e.ipiSemCredito) {
            // Not informed: the company has no credit of it.
            for (const char* coluna : {"VL_BC_IPI", "ALIQ_IPI", "VL_IPI"})
                c170.FieldByName(QString::fromLatin1(coluna)).Clear();
        } else {
            PorExato(c170, "VL_BC_IPI", e.v.BaseIPI);
            PorExato(c170, "ALIQ_IPI", e.v.AliqIPI);
            PorExato(c170, "VL_IPI", e.v.IPI);
        }
        c170.FieldByName("COD_ENQ").Clear();
        PorTxt(c170, "CST_PIS", e.cstPIS.trimmed());
        PorTxt(c170, "CST_COFINS", e.cstCOFINS.trimmed());
        PorExato(c170, "VL_BC_PIS", e.v.BasePIS);
        PorExato(c170, "ALIQ_PIS", e.v.AliqPIS);
        PorExato(c170, "VL_PIS", e.v.PIS);
        PorExato(c170, "VL_BC_COFINS", e.v.BaseCOFINS);
        PorExato(c170, "ALIQ_COFINS", e.v.AliqCOFINS);
        PorExato(c170, "VL_COFINS", e.v.COFINS);
        for (const bool cofins : {false, true})
            if (const std::optional<TGrupoEntrada>& q = e.v.PorQuantidade[cofins]) {
                PorExato(c170, (cofins ? kCamposCOFINS : kCamposPIS)[3], q->Base);
                PorExato(c170, (cofins ? kCamposCOFINS : kCamposPIS)[4], q->Aliquota);
            }
        dm.ContaAnaliticaSemPlano(QStringLiteral("C170"), Txt(item, "CONTA_ANALITICA_SPED"));
        c170.Post();

        // C171: fuel received into a tank.
        if ((e.modelo == QLatin1String("01") || e.modelo == QLatin1String("55")) && !Txt(produto, "CODIGOANP").isEmpty() &&
            produto.FieldByName("TIPO_PRODUTO").AsInteger() == 3) {
            Dataset& c171 = *dm.TblC171;
            const QString tanque = QString::number(kTanqueSemNumero).rightJustified(3, QLatin1Char('0'));
            if (c171.Locate("RegistroC170Id;NUM_TANQUE", QVariantList{Id(c170, "RegistroC170Id"), tanque},
                            loCaseInsensitive)) {
                c171.Edit();
            } else {
                c171.Insert();
                PorTxt(c171, "NUM_TANQUE", tanque);
            }
            Somar(c171, "QTDE", e.quantidade);
            c171.Post();
        }
    }
    return !codItem.isEmpty();
}

// The document's C100 key as its row holds it now: a key taken before the item's other registers were posted
// may be a provisional one that a flush of the waiting rows has replaced since, and no C190 carries it any more.
QVariant C100Atual(TDMSPEDFiscal& dm) { return Id(*dm.TblC100, "RegistroC100Id"); }

// The IPI of an item whose C170 the file leaves out (the items of an own NF-e, an item without a code the layout
// takes), kept as that C170 would carry it: block E consolidates E510 from every item of the document, so that its
// IPI is assessed and the E510 sums are those of the C190.
void IPIDoItem(TDMSPEDFiscal& dm, int AItem, const QString& cfop, const QString& cstIPI, Currency valor,
               Currency base, Currency ipi)
{
    if (cstIPI.isEmpty() && base == Currency() && ipi == Currency())
        return;
    Dataset& t = *dm.TblIPIDoItem;
    t.Insert();
    Por(t, "RegistroC100Id", C100Atual(dm));
    Por(t, "NUM_ITEM", AItem);
    PorTxt(t, "CFOP", cfop);
    PorTxt(t, "CST_IPI", cstIPI);
    PorExato(t, "VL_ITEM", valor);
    PorExato(t, "VL_BC_IPI", base);
    PorExato(t, "VL_IPI", ipi);
    t.Post();
}

// C190 of the item's CST, CFOP and rate.
void C190Entrada(TDMSPEDFiscal& dm, const TItemEntrada& e)
{
    Dataset& c190 = *dm.TblC190;
    const QVariant idC100 = C100Atual(dm);
    if (c190.Locate("RegistroC100Id;CST_ICMS;CFOP;ALIQ_ICMS",
                    QVariantList{idC100, e.cst.trimmed(), e.cfop.trimmed(), e.v.AliqICMS.ToDouble()}, loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        Por(c190, "RegistroC100Id", idC100);
        PorExato(c190, "ALIQ_ICMS", e.v.AliqICMS);
        PorTxt(c190, "CST_ICMS", e.cst.trimmed());
        PorTxt(c190, "CFOP", e.cfop.trimmed());
        for (const char* c : {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST"})
            PorExato(c190, c, Currency());
    }
    PorExato(c190, "VL_OPR",
             R2(Exato(c190, "VL_OPR")) + ValorOperacao(dm, e.numero, e.valor, e.despesas, e.frete, e.stNota, e.ipiNota, e.desconto));
    SomarComoEscrito(c190, "VL_BC_ICMS", e.v.BaseICMS);
    SomarComoEscrito(c190, "VL_ICMS", e.v.ICMS);
    SomarComoEscrito(c190, "VL_BC_ICMS_ST", e.v.BaseST);
    SomarComoEscrito(c190, "VL_ICMS_ST", e.v.ST);
    const Currency reducao = e.valor - e.baseNota;
    if (reducao > Currency())
        Somar(c190, "VL_RED_BC", reducao);
    SomarComoEscrito(c190, "VL_IPI", e.v.IPI);
    c190.Post();
}

void Entrada(TDMSPEDFiscal& dm, int AItem)
{
    Dataset& nf = *dm.TblNFTerceiros;
    const TItemEntrada e = ItemEntrada(dm, AItem);
    if (!ModeloDeEntrada(e.modelo)) {
        camposc100::AnotarModeloForaDoC100(dm.Relatorio(), e.modelo);
        return;
    }
    QString numDoc;
    if (!IdentificacaoValida(dm, NumeroDoDocumento(dm, nf), Txt(nf, "SERIENF"), numDoc))
        return;
    const QVariant idC100 = C100Entrada(dm, e, numDoc);
    if (Exato(nf, "ICMSSTVALOR") > Currency() && e.modelo == QLatin1String("55"))
        C105(dm, Txt(*dm.TblFornecedor, "SIGLA"), Txt(*dm.TblNFTerceirosProduto, "CODIGOANP"));
    C140Entrada(dm, e.modelo, idC100);
    if (e.Recusado())
        return;
    if (!C170Entrada(dm, e, idC100, AItem))
        IPIDoItem(dm, AItem, e.cfop, e.cstIPI, e.ValorItem(), e.v.BaseIPI, e.v.IPI);
    C190Entrada(dm, e);
}

// ----------------------------------------------------------------------------------------------------------
// Own invoices

// A limit of a voided range (the first number in `NUMERONF`, the last in `TIPO_NOTA`); one the ERP lacks is taken
// from the voiding's key ("ID", state, year, CNPJ, model, series, first and last number, 41 digits) and noted.
qlonglong LimiteDaFaixa(TDMSPEDFiscal& dm, Dataset& nf, bool ultimo)
{
    const Field& campo = nf.FieldByName(ultimo ? "TIPO_NOTA" : "NUMERONF");
    if (!campo.AsString().trimmed().isEmpty())
        return campo.AsLargeInt();
    const QString chave = SomenteNumeros(Txt(nf, "CHAVENFE"));
    bool ok = false;
    const qlonglong numero = chave.size() == 41 ? chave.mid(ultimo ? 32 : 23, 9).toLongLong(&ok) : 0;
    if (!ok || numero <= 0)
        return 0;
    dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("NUM_DOC"), QString(""),
                              Format(QString::fromUtf8(kFaixaDaChave),
                                     {ultimo ? QStringLiteral("final") : QStringLiteral("inicial"),
                                      QString::number(numero)}));
    return numero;
}

// Voided number range: one C100 per number, key fields only. A range wider than any real voiding, or typed
// backwards, is a corrupt row: it is reported and skipped instead of filling the filing for days.
void FaixaInutilizada(TDMSPEDFiscal& dm, const QVariant& arquivo, int indOper, const QString& modelo,
                      const QString& chaveC100)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& c100 = *dm.TblC100;
    const QString codSit = TabelaCodSit[5];
    const qlonglong primeiro = LimiteDaFaixa(dm, nf, false);
    const qlonglong ultimo = LimiteDaFaixa(dm, nf, true);
    if (!CodigoCabe(c100, "SER", Txt(nf, "SERIENF"), dm.Relatorio(), QStringLiteral("faixa não gerada")) ||
        NumeroDocumento(QString::number(primeiro), QStringLiteral("C100"), dm.Relatorio()).isEmpty() ||
        NumeroDocumento(QString::number(ultimo), QStringLiteral("C100"), dm.Relatorio()).isEmpty())
        return;
    if (ultimo < primeiro) {
        dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("NUM_DOC"),
                                  QStringLiteral("%1 a %2").arg(primeiro).arg(ultimo),
                                  QString::fromUtf8(kFaixaInvertida));
        return;
    }
    if (ultimo - primeiro + 1 > kMaiorFaixaInutilizada) {
        dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("NUM_DOC"),
                                  QStringLiteral("%1 a %2").arg(primeiro).arg(ultimo),
                                  Format(QString::fromUtf8(kFaixaLonga), {ultimo - primeiro + 1}));
        return;
    }
    for (qlonglong n = primeiro; n <= ultimo; ++n) {
        if (c100.Locate(chaveC100,
                        QVariantList{arquivo, indOper, modelo, codSit, Txt(nf, "SERIENF"), QString::number(n),
                                     QString()},
                        loCaseInsensitive | loNullAsEmpty))
            continue;
        c100.Insert();
        Por(c100, "Registro0000Id", arquivo);
        Por(c100, "IND_OPER", indOper);
        Por(c100, "IND_EMIT", 0);
        PorTxt(c100, "COD_MOD", modelo);
        PorTxt(c100, "COD_SIT", codSit);
        PorTxt(c100, "NUM_DOC", QString::number(n));
        PorTxt(c100, "SER", Txt(nf, "SERIENF"));
        c100.Post();
    }
}

// The document's situation: denied, cancelled (by its event or its date) or accepted.
QString SituacaoSaida(TDMSPEDFiscal& dm, int status)
{
    Dataset& nf = *dm.TblNFEmitidas;
    QString codSit;
    if (status == 5) {
        codSit = TabelaCodSit[4];
    } else {
        if (dm.TblNFLoteNF->Active()) {
            dm.TblNFLoteNF->Last();
            dm.TblNF_NFE->Last();
        }
        const bool cancelamento = dm.TblNF_NFE->Active() && !dm.TblNF_NFE->IsEmpty() &&
                                  dm.TblNF_NFE->FieldByName("TIPOEVENTO").AsInteger() == 2;
        if (status == 4 && (cancelamento || Tem(nf, "CANCELAMENTODATA")))
            codSit = TabelaCodSit[2];
        else
            codSit = TabelaCodSit[0];  // accepted, with or without a batch row of its own
    }
    return codSit;
}

// The codes and amounts of an own invoice's item as the filing takes them, read once for C170 and C190.
struct TItemSaida {
    int numero = 0;
    QString cst, cst190, cfop, cstIPI, cstPIS, cstCOFINS;
    Currency quantidade, valor, desconto, despesas, frete;
    Currency base, aliquota, icms, baseST, aliquotaST, st, baseIPI, aliquotaIPI, ipi;
    Currency basePIS, aliquotaPIS, pis, baseCOFINS, aliquotaCOFINS, cofins;
    bool icmsProprio = false;      // the item books ICMS of its own in the document
    bool situacaoSemICMS = false;  // its CST says it has none
    bool cfopSemICMS = false;      // the ERP says its CFOP books none
    // Without a CST or CFOP the layout takes, nothing of the item is stored (the report says so).
    bool Recusado() const { return cst.isEmpty() || cfop.isEmpty(); }
};

TItemSaida ItemSaida(TDMSPEDFiscal& dm, int numero)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& item = *dm.TblNFItens;
    TItemSaida i;
    i.numero = numero;
    i.cst = CSTItem(dm, Txt(item, "ICMSCST"), numero);
    const QString cst = i.cst.isEmpty() ? QString() : Txt(item, "ICMSCST");
    i.cst190 = TDMSPEDFiscal::AjustarCSTC190(cst);
    i.cfop = CFOPDoItem(dm, SomenteNumeros(Txt(item, "CFOP")), SomenteNumeros(Txt(nf, "CFOP")), QStringLiteral("C190"),
                        numero);
    i.cstIPI = CSTDoItem(dm, Txt(item, "IPICST"), "CST_IPI", numero);
    i.cstPIS = CSTDoItem(dm, Txt(item, "PISCST"), "CST_PIS", numero);
    i.cstCOFINS = CSTDoItem(dm, Txt(item, "COFINSCST"), "CST_COFINS", numero);
    const auto valor = [&dm, &item, numero](const char* coluna, const char* campo) {
        return Valor(dm, item, coluna, "C170", campo, numero);
    };
    i.quantidade = valor("QUANTIDADE", "QTD");
    i.valor = valor("VALORTOTAL", "VL_ITEM");
    i.desconto = valor("DESCONTOVALOR", "VL_DESC");
    i.despesas = Valor(dm, item, "DESPACESSORIASVALOR", "C190", "VL_OPR", numero);
    i.frete = Valor(dm, item, "FRETEVALOR", "C190", "VL_OPR", numero);
    Tributo(dm, item, numero, {"ICMSBASECALCULO", "ICMSALIQUOTA", "ICMSVALOR"}, {"VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"}, i.base,
            i.aliquota, i.icms);
    Tributo(dm, item, numero, {"ICMSSTBASECALCULO", "ICMSSTALIQUOTA", "ICMSSTVALOR"}, {"VL_BC_ICMS_ST", "ALIQ_ST", "VL_ICMS_ST"},
            i.baseST, i.aliquotaST, i.st);
    Tributo(dm, item, numero, {"IPIBASECALCULO", "IPIALIQUOTA", "IPIVALOR"}, {"VL_BC_IPI", "ALIQ_IPI", "VL_IPI"}, i.baseIPI,
            i.aliquotaIPI, i.ipi);
    Tributo(dm, item, numero, {"PISBASECALCULO", "PISALIQUOTA", "PISVALOR"}, {"VL_BC_PIS", "ALIQ_PIS", "VL_PIS"}, i.basePIS,
            i.aliquotaPIS, i.pis);
    Tributo(dm, item, numero, {"COFINSBASECALCULO", "COFINSALIQUOTA", "COFINSVALOR"}, {"VL_BC_COFINS", "ALIQ_COFINS", "VL_COFINS"},
            i.baseCOFINS, i.aliquotaCOFINS, i.cofins);
    // No own ICMS for these situations of the item, nor on a CFOP that books no ICMS (5929/6929: the sale was
    // debited by its coupon already), so the document says what block E takes. An exit's C170 takes them as 0
    // (the validator's rule, which names what the ERP had there); an entry the company issued keeps them out of
    // its totals the same way.
    const bool saida = Txt(nf, "TIPOOPERACAO").toInt() != 1;
    Currency base = i.base, aliquota = i.aliquota, icms = i.icms;
    i.situacaoSemICMS = saida ? SemICMSProprio(QStringLiteral("C170"), i.cst, base, aliquota, icms, dm.Relatorio(),
                                               numero)
                              : CSTSemICMSProprio(QStringLiteral("C170"), i.cst);
    // An invoice the company issued for goods it received is an entry: its ICMS is a credit.
    // The item's own CFOP row, when the item kept its CFOP: an inactive one gives way to the code's active row.
    const QString situacaoCFOP = Txt(item, "CFOPSTATUS");
    const bool linhaInativa = !situacaoCFOP.isEmpty() && situacaoCFOP != QLatin1String("1") &&
                              i.cfop == SomenteNumeros(Txt(item, "CFOP"));
    i.cfopSemICMS = CFOPSemICMS(dm, i.cfop, QStringLiteral("C190"), i.situacaoSemICMS ? Currency() : i.icms, saida,
                                numero, linhaInativa);
    i.icmsProprio = !i.situacaoSemICMS && !i.cfopSemICMS && !i.Recusado();
    return i;
}

// The invoice's C100, found or new; false when it was found and a document without data takes nothing more.
bool C100Saida(TDMSPEDFiscal& dm, const QVariant& arquivo, int indOper, const QString& modelo, const QString& codSit,
               const QString& numDoc, const QString& chave, const QString& chaveC100, const TItemSaida& i)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& c100 = *dm.TblC100;
    if (c100.Locate(chaveC100,
                    QVariantList{arquivo, indOper, modelo, codSit, Txt(nf, "SERIENF"), numDoc, chave},
                    loCaseInsensitive | loNullAsEmpty)) {
        if (SituacaoSemDados(codSit))
            return false;
        // The document's base: the invoice's own, or the sum of its items' bases when recalculated.
        if (dm.FRecalcularBaseNota && i.icmsProprio) {
            c100.Edit();
            Somar(c100, "VL_BC_ICMS", i.base);
            c100.Post();
        }
    } else {
        const auto valor = [&dm, &nf](const char* coluna, const char* campo) {
            return Valor(dm, nf, coluna, "C100", campo);
        };
        c100.Insert();
        Por(c100, "Registro0000Id", arquivo);
        Por(c100, "IND_OPER", indOper);
        Por(c100, "IND_EMIT", 0);
        PorTxt(c100, "COD_MOD", modelo);
        PorTxt(c100, "COD_SIT", codSit);
        PorTxt(c100, "SER", Txt(nf, "SERIENF"));
        PorTxt(c100, "CHV_NFE", chave);
        PorTxt(c100, "NUM_DOC", numDoc);
        ICMSDosItens(dm, false);  // a new document takes the ERP's totals
        if (!SituacaoSemDados(codSit)) {
            const TDateTime emissao = ComoData(nf.FieldByName("EMISSAO"));
            const TDateTime entrega = ComoData(nf.FieldByName("ENTREGA"));
            c100.FieldByName("DT_DOC").SetAsDateTime(DataDocumento(dm, emissao, entrega));
            c100.FieldByName("DT_E_S").SetAsDateTime(entrega);
            NomearEmitido(dm.Relatorio(), QStringLiteral("C100"), emissao, entrega);
            PorExato(c100, "VL_DOC", valor("VALORNF", "VL_DOC"));
            const QString codPart = dm.TblCliente->IsEmpty() ? QString() : dm.GerarRegistro0150(*dm.TblCliente);
            PorTxt(c100, "COD_PART", codPart);
            if (codPart.isEmpty())
                SemParticipante(dm, modelo, codSit, nf, *dm.TblCliente);
            const int receitas = dm.TblNFReceitas->RecordCount();
            Por(c100, "IND_PGTO", receitas == 0 ? 9 : receitas == 1 ? 0 : 1);
            PorExato(c100, "VL_DESC", valor("DESCONTOVALOR", "VL_DESC"));
            PorExato(c100, "VL_ABAT_NT", Currency());
            PorExato(c100, "VL_MERC", valor("MERCADORIASVALOR", "VL_MERC"));
            Por(c100, "IND_FRT", IndicadorFrete(nf));
            PorExato(c100, "VL_FRT", valor("FRETEVALOR", "VL_FRT"));
            PorExato(c100, "VL_SEG", valor("SEGUROVALOR", "VL_SEG"));
            PorExato(c100, "VL_OUT_DA", valor("DESPACESSORIASVALOR", "VL_OUT_DA"));
            if (dm.FRecalcularBaseNota)
                PorExato(c100, "VL_BC_ICMS", i.icmsProprio ? i.base : Currency());
            else
                PorExato(c100, "VL_BC_ICMS", valor("ICMSBASECALCULO", "VL_BC_ICMS"));
            PorExato(c100, "VL_ICMS", valor("ICMSVALOR", "VL_ICMS"));
            PorExato(c100, "VL_BC_ICMS_ST", valor("ICMSSTBASECALCULO", "VL_BC_ICMS_ST"));
            PorExato(c100, "VL_ICMS_ST", valor("ICMSSTVALOR", "VL_ICMS_ST"));
            PorExato(c100, "VL_IPI", valor("IPIVALOR", "VL_IPI"));
            PorExato(c100, "VL_PIS", valor("PISVALOR", "VL_PIS"));
            PorExato(c100, "VL_COFINS", valor("COFINSVALOR", "VL_COFINS"));
            PorExato(c100, "VL_PIS_ST", valor("PISSTVALOR", "VL_PIS_ST"));
            PorExato(c100, "VL_COFINS_ST", valor("COFINSSTVALOR", "VL_COFINS_ST"));
        }
        c100.Post();
    }
    return true;
}

// C120 of each import declaration of an entry the company issued, one per declaration of the document (the layout
// refuses a number twice under it): the items a declaration covers add their PIS and COFINS to it, an item under
// several declarations to its first one only, so that no amount counts twice. A declaration number the register
// cannot hold is never cut (another number would be filed): that C120 is left out and listed; so is one without a
// number, and one of a document the register is not of (an exit, or a model other than 01 and 55).
void C120Saida(TDMSPEDFiscal& dm, const QString& modelo, int indOperC100, const QVariant& idC100, const TItemSaida& i)
{
    Dataset& di = *dm.TblNFEmitidasDI;
    if (di.IsEmpty())
        return;
    if (!(modelo == QLatin1String("01") || modelo == QLatin1String("55")) || indOperC100 != 0) {
        for (di.First(); !di.Eof(); di.Next())
            dm.Relatorio().AnotarItem(QStringLiteral("C120"), i.numero, QStringLiteral("NUM_DOC_IMP"),
                                      QLatin1String("") + Txt(di, "DI").trimmed(),
                                      QString::fromUtf8(kImportacaoForaDaEntrada));
        return;
    }
    Dataset& c120 = *dm.TblC120;
    bool primeira = true;
    for (di.First(); !di.Eof(); di.Next()) {
        const QString numero = Txt(di, "DI").trimmed();
        if (numero.isEmpty()) {
            dm.Relatorio().AnotarItem(QStringLiteral("C120"), i.numero, QStringLiteral("NUM_DOC_IMP"), QString(""),
                                      QString::fromUtf8(kImportacaoSemNumero));
            continue;
        }
        if (!CodigoCabe(c120, "NUM_DOC_IMP", numero, dm.Relatorio(), QStringLiteral("registro C120 não gerado")))
            continue;
        if (c120.Locate("RegistroC100Id;NUM_DOC_IMP", QVariantList{idC100, numero}, loCaseInsensitive)) {
            if (primeira) {
                c120.Edit();
                PorExato(c120, "VL_PIS_IMP", Exato(c120, "VL_PIS_IMP") + i.pis);
                PorExato(c120, "VL_COFINS_IMP", Exato(c120, "VL_COFINS_IMP") + i.cofins);
                c120.Post();
            }
        } else {
            c120.Insert();
            Por(c120, "RegistroC100Id", idC100);
            Por(c120, "COD_DOC_IMP", 1);
            PorTxt(c120, "NUM_DOC_IMP", numero);
            if (primeira) {
                PorExato(c120, "VL_PIS_IMP", i.pis);
                PorExato(c120, "VL_COFINS_IMP", i.cofins);
            }
            PorTxt(c120, "NUM_ACDRAW", QString());
            c120.Post();
        }
        primeira = false;
    }
}

// C170 of the item (and C178 in its columns, C176 after it); false when the item has no code the layout takes.
bool C170Saida(TDMSPEDFiscal& dm, const QVariant& idC100, const TItemSaida& i, int AItem)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& item = *dm.TblNFItens;
    Dataset& produto = *dm.TblProdutos;
    const QString codItem = CodigoItem(dm, produto, *dm.TblUnidades, Txt(item, "PRODUTOCODIGO"));
    // An item without a code the layout takes is left out of the items (noted); its values stay in C190.
    if (codItem.isEmpty())
        return false;
    // The nature of the document's CFOP; of the item's where the ERP lost the document's.
    const QString cfopDocumento = Txt(nf, "CFOP");
    const QString codNat =
        dm.GerarRegistro0400(cfopDocumento.isEmpty() ? i.cfop : cfopDocumento, Txt(nf, "NATUREZAOPERACAO"));
    const QString operacao = Txt(*dm.TblNFEEmitidasItensCFOP, "OPERACAOCOMERCIAL");
    const bool ipiPorUnidade = Tem(produto, "IPI_VALOR");
    Dataset& c170 = *dm.TblC170;
    c170.Insert();
    Por(c170, "RegistroC100Id", idC100);
    Por(c170, "NUM_ITEM", AItem);
    PorTxt(c170, "COD_ITEM", codItem);
    PorTxt(c170, "DESCR_COMPL", QString());
    PorExato(c170, "QTD", i.quantidade);
    dm.UnidadeDoItem(c170, AItem);
    PorExato(c170, "VL_ITEM", i.valor);
    PorExato(c170, "VL_DESC", i.desconto);
    Por(c170, "IND_MOV", (operacao == QLatin1String("1") || operacao == QLatin1String("3")) ? 1 : 0);
    PorTxt(c170, "CST_ICMS", i.cst);
    PorTxt(c170, "CFOP", i.cfop);
    PorTxt(c170, "COD_NAT", codNat);
    if (i.icmsProprio) {
        PorExato(c170, "VL_BC_ICMS", i.base);
        PorExato(c170, "ALIQ_ICMS", i.aliquota);
        PorExato(c170, "VL_ICMS", i.icms);
    }
    PorExato(c170, "VL_BC_ICMS_ST", i.baseST);
    PorExato(c170, "ALIQ_ST", i.aliquotaST);
    PorExato(c170, "VL_ICMS_ST", i.st);
    Por(c170, "IND_APUR", dm.FPeriodoApuracaoIPI);
    PorTxt(c170, "CST_IPI", i.cstIPI);
    c170.FieldByName("COD_ENQ").Clear();
    PorExato(c170, "VL_BC_IPI", i.baseIPI);
    // The rate of an IPI ad valorem; one of an amount per unit has none (C178 holds the amount).
    if (!ipiPorUnidade)
        PorExato(c170, "ALIQ_IPI", i.aliquotaIPI);
    PorExato(c170, "VL_IPI", i.ipi);
    PorTxt(c170, "CST_PIS", i.cstPIS);
    PorExato(c170, "VL_BC_PIS", i.basePIS);
    PorExato(c170, "ALIQ_PIS", i.aliquotaPIS);
    PorExato(c170, "VL_PIS", i.pis);
    PorTxt(c170, "CST_COFINS", i.cstCOFINS);
    PorExato(c170, "VL_BC_COFINS", i.baseCOFINS);
    PorExato(c170, "ALIQ_COFINS", i.aliquotaCOFINS);
    PorExato(c170, "VL_COFINS", i.cofins);
    dm.ContaAnaliticaSemPlano(QStringLiteral("C170"), Txt(item, "CONTA_ANALITICA_SPED"));
    if (ipiPorUnidade) {
        // C178 lives in C170's columns; its line is counted here.
        PorTxt(c170, "C178_CL_ENQ", Txt(item, "IPICLASSEENQUADRAMENTO"));
        PorExato(c170, "C178_VL_UNID", Valor(dm, produto, "IPI_VALOR", "C178", "VL_UNID", AItem));
        PorExato(c170, "C178_QUANT_PAD", i.quantidade);
        ++dm.FLinhasC;
    }
    c170.Post();
    dm.GerarRegistroC176();
    return true;
}

// C190 of the item's CST, CFOP and rate.
void C190Saida(TDMSPEDFiscal& dm, const TItemSaida& i)
{
    Dataset& c190 = *dm.TblC190;
    const QVariant idC100 = C100Atual(dm);
    // Grouped by the rate its items show: none without own ICMS.
    const Currency aliquota = i.icmsProprio ? i.aliquota : Currency();
    if (c190.Locate("RegistroC100Id;CST_ICMS;CFOP;ALIQ_ICMS", QVariantList{idC100, i.cst190, i.cfop, aliquota.ToDouble()},
                    loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        Por(c190, "RegistroC100Id", idC100);
        PorTxt(c190, "CST_ICMS", i.cst190);
        PorTxt(c190, "CFOP", i.cfop);
        PorExato(c190, "ALIQ_ICMS", aliquota);
        for (const char* c : {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC"})
            PorExato(c190, c, Currency());
    }
    auto somarR2 = [&c190](const char* coluna, Currency valor) { PorExato(c190, coluna, R2(Exato(c190, coluna)) + valor); };
    somarR2("VL_OPR", ValorOperacao(dm, i.numero, i.valor, i.despesas, i.frete, i.st, i.ipi, i.desconto));
    if (i.icmsProprio) {
        SomarComoEscrito(c190, "VL_BC_ICMS", i.base);
        SomarComoEscrito(c190, "VL_ICMS", i.icms);
    }
    SomarComoEscrito(c190, "VL_BC_ICMS_ST", i.baseST);
    SomarComoEscrito(c190, "VL_ICMS_ST", i.st);
    if (R2(i.base) < Currency(1)) {
        const Currency x = i.valor - i.base + R2(Exato(c190, "VL_RED_BC"));
        if (R2(x) > Currency())
            PorExato(c190, "VL_RED_BC", x);
    }
    SomarComoEscrito(c190, "VL_IPI", i.ipi);
    c190.Post();
}

// Returns false when the call ends without the closing step.
bool Saida(TDMSPEDFiscal& dm, int AItem)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& produto = *dm.TblProdutos;
    const int status = nf.FieldByName("STATUS").AsInteger();
    const QString modelo = ModeloDaNota(dm, nf);
    const QVariant arquivo = Id(*dm.Tbl0000, "Registro0000Id");
    // The direction of every path, denied and voided documents included, follows the invoice's operation.
    const int indOper = nf.FieldByName("TIPOOPERACAO").AsInteger() == 1 ? 0 : 1;
    Dataset& c100 = *dm.TblC100;
    const QString chaveC100 = QStringLiteral("Registro0000Id;IND_OPER;COD_MOD;COD_SIT;SER;NUM_DOC;CHV_NFE");

    if (status == 6) {
        FaixaInutilizada(dm, arquivo, indOper, modelo, chaveC100);
        return false;
    }

    const QString codSit = SituacaoSaida(dm, status);
    // Item 0: a document the ERP holds without items, which keeps its C100 only where it carries no values.
    if (AItem == 0 && !SituacaoSemDados(codSit)) {
        SemItens(dm);
        return false;
    }
    QString numDoc;
    if (!IdentificacaoValida(dm, NumeroDoDocumento(dm, nf), Txt(nf, "SERIENF"), numDoc))
        return false;
    const QString chave = ChaveDoDocumento(dm, Txt(nf, "CHAVENFE"), modelo, codSit);
    // A cancelled, denied or voided document carries its key fields only: its items are not read.
    const TItemSaida i = SituacaoSemDados(codSit) ? TItemSaida() : ItemSaida(dm, AItem);
    if (!C100Saida(dm, arquivo, indOper, modelo, codSit, numDoc, chave, chaveC100, i))
        return false;
    if (SituacaoSemDados(codSit))
        return false;  // cancelled, denied or voided: no children
    const QVariant idC100 = Id(c100, "RegistroC100Id");
    const int indOperC100 = c100.FieldByName("IND_OPER").AsInteger();
    // The import's declarations are the document's, whatever becomes of the item's own lines.
    C120Saida(dm, modelo, indOperC100, idC100, i);
    if (i.Recusado())
        return true;  // listed: the document keeps the ERP's totals, its analytic rows lack the item
    // The invoice's totals held this item's ICMS: the document's are then its items', out of the document as
    // out of its C190 (never the ERP's totals less the item, which need not hold what its items do).
    if (i.cfopSemICMS && !i.situacaoSemICMS)
        ICMSDosItens(dm, true);

    if (Exato(nf, "ICMSSTVALOR") > Currency() && modelo == QLatin1String("55"))
        C105(dm, Txt(*dm.TblCliente, "SIGLA"), Txt(produto, "CODIGOANP"));

    // An own NF-e is written without its items, as the guide has it, unless asked: their IPI is kept all the same.
    const bool comItens = dm.FGerarC170 || indOperC100 == 0 || Exato(nf, "ICMSSTVALOR") > Currency();
    if (!comItens || !C170Saida(dm, idC100, i, AItem))
        IPIDoItem(dm, AItem, i.cfop, i.cstIPI, i.valor, i.baseIPI, i.ipi);
    C190Saida(dm, i);
    return true;
}

} // namespace

void TDMSPEDFiscal::GerarRegistrosNF(bool ASaida, int AItem)
{
    if (!ASaida && TblNFTerceiros->FieldByName("PROCESSADO").AsInteger() == 1) {
        Entrada(*this, AItem);
        FecharBlocoC(*this);
        return;
    }
    Dataset& nf = *TblNFEmitidas;
    const int status = ASaida ? nf.FieldByName("STATUS").AsInteger() : 0;
    if (!ASaida || !(nf.FieldByName("PROCESSADO").AsInteger() == 1 || status == 4 || status == 5 || status == 6)) {
        FecharBlocoC(*this);
        return;
    }
    if (Saida(*this, AItem))
        FecharBlocoC(*this);
}

QString TDMSPEDFiscal::AjustarCSTC190(const QString& CST) { return CST.size() == 4 ? CST.mid(1) : CST; }

// Entry items (third parties' invoices and the company's own entries) of the products sold with ST in the
// period, each with its supplier, dated up to the period's end. PRODUTOCODIGO is compared by the column's own
// collation, which ignores case, so the indexes on the product code and the ledger's item serve it.
const char* const kSqlUltimasEntradas =
    "SELECT E.PRODUTOCODIGO, MAX(K.DATAMOVIMENTO) AS DATA, MAX(K.KARDEX_CONTROLE) AS ORDEM, CE.NUMERONF, "
    "CE.MODELODOCUMENTO, CE.SERIENF, E.QUANTIDADE, E.VALORUNITARIO, E.ICMSBASECALCULO, E.BCICMSSTENTRADA, "
    "F.NOME, F.CPF_CNPJ, F.IE, F.SUFRAMA, U.SIGLA, M.CODIGOIBGE, EN.LOGRADOURO, EN.NUMERO, EN.COMPLEMENTO, "
    "EN.BAIRRO, PA.CODIGOBCEN AS CODIGOPAIS "
    "FROM KARDEX K JOIN NFITEM E ON E.NFITEM_CONTROLE = K.NFITEM_CONTROLE "
    "JOIN NF CE ON CE.NF_CONTROLE = E.NF_CONTROLE JOIN PESSOA F ON F.PESSOA_CONTROLE = CE.PESSOA_CONTROLE "
    "LEFT JOIN PESSOA_ENDERECO EN ON EN.PESSOA_CONTROLE = F.PESSOA_CONTROLE AND EN.ENTREGA = 1 AND EN.STATUS = 1 "
    "LEFT JOIN UF U ON U.UF_CONTROLE = EN.UF_CONTROLE LEFT JOIN MUNICIPIO M ON M.MUNICIPIO_CONTROLE = "
    "EN.MUNICIPIO_CONTROLE LEFT JOIN PAIS PA ON PA.PAIS_CONTROLE = EN.PAIS_CONTROLE "
    "WHERE K.STATUS = 1 AND K.TIPOOPERACAO = 0 AND K.DATAMOVIMENTO <= :FINAL "
    "AND ( CE.TIPO_NOTA = 0 OR ( CE.TIPO_NOTA = 3 AND CE.TIPOOPERACAO = 1 ) ) "
    "AND E.PRODUTOCODIGO IN ( SELECT I.PRODUTOCODIGO FROM NF N JOIN NFITEM I ON I.NF_CONTROLE = N.NF_CONTROLE "
    "WHERE N.TIPO_NOTA = 3 AND I.STATUS = 1 AND I.ICMSSTVALOR IS NOT NULL "
    "AND ( ( N.ENTREGA >= :INICIO AND N.ENTREGA <= :FINAL ) OR ( N.EMISSAO >= :INICIO AND N.EMISSAO <= :FINAL ) ) ) "
    "GROUP BY E.NFITEM_CONTROLE ORDER BY E.PRODUTOCODIGO, DATA, ORDEM";

QString TUltimasEntradas::Chave(const QString& codigo)
{
    QString c = codigo;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return c.toCaseFolded();
}

void TUltimasEntradas::Carregar(Dataset& entradas)
{
    FPorProduto.clear();
    int linha = 0;
    for (entradas.First(); !entradas.Eof(); entradas.Next())
        FPorProduto[Chave(Txt(entradas, "PRODUTOCODIGO"))].push_back(
            {DateOf(ComoData(entradas.FieldByName("DATA"))), ++linha});
    Carregadas = true;
}

bool TUltimasEntradas::Posicionar(Dataset& entradas, const QString& codigo, TDateTime data) const
{
    const auto achado = FPorProduto.constFind(Chave(codigo));
    if (achado == FPorProduto.constEnd())
        return false;
    // In date order: the last one not after the document.
    int linha = 0;
    for (const TEntrada& e : *achado)
        if (!(data < e.Data))
            linha = e.Linha;
    if (linha == 0)
        return false;
    entradas.SetRecNo(linha);
    return true;
}

bool TDMSPEDFiscal::PesquisarUltimaEntrada(const QString& Codigo, TDateTime Data)
{
    Dataset& q = *QryVireoGeral;
    if (!FUltimasEntradas->Carregadas) {
        q.Close();
        q.SetSQL(QString::fromLatin1(kSqlUltimasEntradas));
        q.ParamByName("INICIO").SetAsString(modulosped::TextoInicioDia(FPeriodoInicial));
        q.ParamByName("FINAL").SetAsString(modulosped::TextoFimDia(FPeriodoFinal));
        q.Open();
        FUltimasEntradas->Carregar(q);
    }
    return FUltimasEntradas->Posicionar(q, Codigo, Data);
}

void TDMSPEDFiscal::GerarRegistroC176()
{
    Dataset& item = *TblNFItens;
    const QString modelo = ModeloDocumento(*TblNFEmitidas);
    if (!Tem(item, "ICMSSTVALOR") || !(modelo == QLatin1String("01") || modelo == QLatin1String("55")) ||
        TblC100->FieldByName("IND_OPER").AsInteger() != 1 ||
        !PesquisarUltimaEntrada(Txt(item, "PRODUTOCODIGO"), DateOf(ComoData(TblNFEmitidas->FieldByName("EMISSAO")))))
        return;
    Dataset& q = *QryVireoGeral;
    const int numero = TblC170->FieldByName("NUM_ITEM").AsInteger();
    // The register names a last entry on a model 01 invoice or an NF-e only; one made on another document (a
    // producer's invoice, model 04) cannot stand there, and which acquisition the state's rules name instead is
    // not the ERP's to say: the C176 is left out, named with that entry, for the editor.
    const QString modeloEntrada = Txt(q, "MODELODOCUMENTO").trimmed();
    if (modeloEntrada != QLatin1String("01") && modeloEntrada != QLatin1String("55")) {
        Relatorio().AnotarItem(
            QStringLiteral("C176"), numero, QStringLiteral("COD_MOD_ULT_E"), modeloEntrada,
            Format(QString::fromUtf8(kUltimaEntrada),
                   {modeloEntrada, Txt(q, "NUMERONF"),
                    FormatDateTime(QStringLiteral("dd/mm/yyyy"), ComoData(q.FieldByName("DATA"))),
                    TextoValor(Exato(q, "QUANTIDADE")), TextoValor(Exato(q, "VALORUNITARIO"))}),
            {.Texto = Format(QString::fromUtf8(kUltimaEntradaForaDoC176),
                             {geracao::NoEditor(geracao::TEscrituracao::IcmsIpi, QStringLiteral("C176"),
                                                "Adicionar")})});
        return;
    }
    // The supplier of that entry, with its own address: the row carries the columns of a person.
    const QString codPart = GerarRegistro0150(q);
    Dataset& c176 = *TblC176;
    c176.Insert();
    Por(c176, "RegistroC170Id", Id(*TblC170, "RegistroC170Id"));
    PorTexto(c176, "COD_MOD_ULT_E", Txt(q, "MODELODOCUMENTO"), Relatorio());
    PorTxt(c176, "NUM_DOC_ULT_E", QString::number(q.FieldByName("NUMERONF").AsInteger()));
    PorTexto(c176, "SER_ULT_E", Txt(q, "SERIENF"), Relatorio());
    c176.FieldByName("DT_ULT_E").SetAsDateTime(DateOf(ComoData(q.FieldByName("DATA"))));
    PorTxt(c176, "COD_PART_ULT_E", codPart);
    const Currency quantidade = Valor(*this, q, "QUANTIDADE", "C176", "QUANT_ULT_E", numero);
    PorExato(c176, "QUANT_ULT_E", quantidade);
    PorExato(c176, "VL_UNIT_ULT_E", Valor(*this, q, "VALORUNITARIO", "C176", "VL_UNIT_ULT_E", numero));
    const Currency base = Valor(*this, q, "ICMSBASECALCULO", "C176", "VL_UNIT_BC_ST", numero);
    // A last entry without quantity has no unit base.
    const bool comBase = (Tem(q, "BCICMSSTENTRADA") || base > Currency()) && quantidade != Currency();
    PorExato(c176, "VL_UNIT_BC_ST", comBase ? Proporcao(base, Currency(1), quantidade) : Currency());
    c176.Post();
}
