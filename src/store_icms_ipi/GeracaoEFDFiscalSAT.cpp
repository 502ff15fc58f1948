// Block C of the SAT coupons (CF-e, model 59) of the period, each in the period of its own date whatever its till's
// (a sale after midnight on the day before's till is the next day's, and may be the next month's): one C800 per
// coupon with its C850 totals, or one C860 per equipment and day with its C890 totals when the coupons are
// consolidated, the totals taking each item net of its own discount. The card sales of the period's tills (by the
// moment each opened, else its own day) become register 1600, one per card operator.
#include "store_icms_ipi/GeracaoEFDFiscalSAT.h"

#include "app_common/uRotinas.h"
#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/DataDocumento.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/DocumentosC100.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <vector>

using namespace geracao;

namespace {

// Two decimals, half up: the rounding of every SAT value.
Currency Arred(Currency v) { return Arredondar(v, 2); }

const char* const kDescontoMaior = "desconto do cupom maior que o valor dos seus itens: tomado %s";
const char* const kDescontoDoItem = "desconto do item maior que o seu valor: tomado %s, o valor do item";
const char* const kSemCFOP = "item sem CFOP, nem o da empresa para vendas no estado: item não totalizado";
const char* const kSemSerie = "equipamento sem número de série no ERP: gravado %s, o da chave do cupom";
const char* const kSemChave = "CF-e sem chave de acesso de 44 dígitos: cupom não gerado";
const char* const kSemOperacao = "CF-e sem a operação no ERP, que diz se foi vendido ou cancelado: cupom não gerado; "
                                 "informe-a no ERP e gere de novo";
const char* const kSemCaixa = "cupom de um caixa que o ERP não tem, ou sem a data de abertura: gerado pela data do "
                              "próprio cupom, com o equipamento da chave de acesso";
// A CF-e the layout cannot take: a regular C800 wants a C850, which only an item of goods gives. Named with its
// value, which each note of the entry adds to its total.
const char* const kSemItens = "CF-e sem itens no ERP: cupom de %s não gerado; informe os itens do cupom no ERP e gere "
                              "de novo";
const char* const kMotivoSemItens = "CF-e sem itens no ERP: cupom não gerado; informe os itens do cupom no ERP e gere "
                                    "de novo (o total soma os cupons)";
const char* const kSoServicos = "CF-e sem item de mercadoria (nenhum saiu do estoque) no ERP: cupom de %s não gerado "
                                "no C800, que exige ao menos um C850 de ICMS";
const char* const kMotivoSoServicos = "CF-e sem item de mercadoria (nenhum saiu do estoque) no ERP: cupom não gerado "
                                      "no C800, que exige ao menos um C850 de ICMS (o total soma os cupons)";
// A card operator is a participant (0150), which the layout knows by its name: without one its totals cannot be
// written, and are named with their amount.
const char* const kCartaoSemNome =
    "caixa %s, meio de pagamento \"%s\": administradora de cartão sem nome no ERP: vendas em cartão de %s não "
    "geradas no registro 1600 (o participante exige o nome); informe no ERP a administradora do meio de pagamento e "
    "gere de novo";
const char* const kMotivoCartaoSemNome =
    "administradora de cartão sem nome no ERP: vendas em cartão não geradas no registro 1600 (o participante exige o "
    "nome); informe no ERP a administradora do meio de pagamento e gere de novo (o total soma as vendas)";
// A payment method the ERP keeps without its SPED type, though linked to a card operator: its sales may be credit,
// debit or neither, so they cannot be totalled; named with its till and amount.
const char* const kMeioSemTipo =
    "caixa %s, meio de pagamento \"%s\" da administradora de cartão %s: meio sem o tipo de pagamento do SPED no ERP "
    "(crédito ou débito): vendas de %s não geradas no registro 1600; informe no ERP o tipo do meio de pagamento e "
    "gere de novo";
const char* const kMotivoMeioSemTipo =
    "meio de pagamento de administradora de cartão sem o tipo de pagamento do SPED no ERP (crédito ou débito): vendas "
    "não geradas no registro 1600; informe no ERP o tipo do meio de pagamento e gere de novo (o total soma as vendas)";
// A till is of the day it opened; one the ERP keeps without its opening moment, of its own day; one without either
// belongs to no period, and every generation names its card sales.
const char* const kCaixaSemAbertura =
    "caixa %s sem data de abertura no ERP: vendas em cartão tomadas no dia do caixa, %s";
const char* const kMotivoCaixaSemAbertura =
    "caixa sem data de abertura no ERP: vendas em cartão tomadas no dia do caixa";
const char* const kCaixaSemData =
    "caixa %s, meio de pagamento \"%s\": caixa sem data de abertura nem dia no ERP: vendas em cartão de %s não geradas "
    "no registro 1600 de nenhum período; informe no ERP a data do caixa e gere o período dela de novo";
const char* const kMotivoCaixaSemData =
    "caixa sem data de abertura nem dia no ERP: vendas em cartão não geradas no registro 1600 de nenhum período; "
    "informe no ERP a data do caixa e gere o período dela de novo (o total soma as vendas)";
const char* const kSemData = "CF-e sem data de emissão no ERP (nem a do SAT nem a do cupom): não gerado em nenhum "
                             "período; informe a data do cupom no ERP e gere o período dela de novo";
// A CF-e, or an equipment's day, whose every item was left out of the totals: its register has no analytic one,
// which the validator refuses.
// %s: where the editor adds the analytic register.
const char* const kCupomSemC850 = "nenhum item do CF-e totalizado (veja as notas dos itens): C800 gravado sem registro "
                                  "C850, que o validador exige; corrija os itens no ERP e gere de novo, ou informe o "
                                  "C850 %s";
const char* const kDiaSemC890 = "nenhum item do equipamento no dia totalizado (veja as notas dos itens): C860 gravado "
                                "sem registro C890, que o validador exige; corrija os itens no ERP e gere de novo, ou "
                                "informe o C890 %s";
// %s: where the editor shows the C850.
const char* const kTributadoSemBase =
    "CST de tributação integral (final 00) com VL_BC_ICMS, ALIQ_ICMS ou VL_ICMS zero, que o validador recusa: para "
    "esse CST os quer maiores que zero. Acontece quando o desconto do item leva o seu valor a zero ou quando o item "
    "não tem alíquota de ICMS. Corrija no ERP o desconto ou a tributação do item e gere a escrituração de novo, ou "
    "corrija o C850 %s.";

int InteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok ? v : 0;
}

// The day that places a till in a period: the moment it opened; where the ERP lost that, the till's own day
// (PeloDia). None (0) where it lost both.
struct TDiaCaixa {
    TDateTime Dia;
    bool PeloDia = false;
};

// A card operator as a note names it: by its name, else by its code in the ERP.
QString NomeDaAdministradora(Dataset& operadora)
{
    const QString nome = Txt(operadora, "DESCRICAO").trimmed();
    return nome.isEmpty() ? QStringLiteral("de código ") + Txt(operadora, "CLIENTE_CONTROLE") : nome;
}

TDiaCaixa DiaDoCaixa(Dataset& caixa)
{
    const TDateTime abertura = ComoData(caixa.FieldByName("DATA_ABERTURA"));
    if (!abertura.IsZero())
        return {abertura, false};
    return {ComoData(caixa.FieldByName("DATA")), true};
}

// Bars 2 to 5 of the progress window are put back to 0 however the step ends.
struct TBarrasSAT {
    ~TBarrasSAT()
    {
        for (int barra = 2; barra <= 5; ++barra)
            Barra(barra, 0);
    }
};

class TGeracaoSAT {
public:
    explicit TGeracaoSAT(TDMSPEDFiscal& modulo)
        : FCupom(modulo.tblCupom), FItens(modulo.tblCupomItem),
          FEquipamento(modulo.tblECF), dm(modulo), dm2(*modulo.Modulo2)
    {
    }

    // The current coupon of the current till, when its own date is in the period (CupomDoPeriodo); one of another
    // period is that period's.
    void CupomDoCaixa(TDateTime inicio, TDateTime fim);
    // The CF-e of the period that no till opened in the period holds (CuponsForaDosCaixas of the ERP queries).
    void CuponsForaDosCaixas(TDateTime inicio, TDateTime fim);
    // The current payment row of the current till, of the day `dia` in the period (none: a till of no period):
    // card sales into 1600, or named where the ERP lost what places or totals them.
    void PagamentoDoCaixa(const TDiaCaixa& dia);
    // Once every coupon is in: names each equipment's day left without a C890.
    void NomearDiasSemTotal();

private:
    // The current coupon, of its own date `data` in the period (none: named): a CF-e of a whole key written, one
    // the ERP lost the key, the operation or the items of named.
    void CupomDoPeriodo(TDateTime data, bool caixaFechado);
    void Cupom(TDateTime data);
    void Pagamento();
    // The coupon and its items being read: the till's datasets, or those of a coupon of no till of the period
    // (whose row carries its equipment's serial). An item row carries its product's type.
    Dataset* FCupom;
    Dataset* FItens;
    Dataset* FEquipamento;
    bool FSemCaixa = false;  // of a till the ERP has no row or no opening date for

    // Values of the current coupon and item.
    bool Cancelado() { return FCupom->FieldByName("OPERACAO").AsInteger() == 3; }
    // The coupon's own values, which each of its items' registers is keyed by: read once per coupon.
    bool FCancelado = false;
    TDateTime FDia;        // its date's day
    QVariant FDiaNaChave;  // the same as a key value (none: null)
    int FNumero = 0, FNumeroEquipamento = 0;
    int NumeroCupom();
    int NumeroEquipamento();
    TDateTime DataCupom();
    QString CFOPItem();
    // A product of type 2 is taken at rate 0: it owes no ICMS here either, so its totals agree with the rate.
    bool ProdutoSemICMS();
    Currency AliquotaItem();
    bool CSTIsento();
    // The current item's value, its net value (with its additions, less its own discount) and its ICMS on that.
    void ValoresItem();
    int FItem = 0;  // the coupon's item being worked on (1 up), 0 for the coupon's own values
    Currency FValor, FLiquido, FICMS;
    Currency FDescontoCupom;
    // The item's CST of ICMS as the registers take it (digits only), and its CFOP; an item without either is
    // listed and left out of the totals.
    QString CSTItem();
    bool TemCFOP(const QString& cfop, const QString& registro);
    // An amount of the coupon or item without sign (a negative one listed); a rate of the item no larger than
    // the layout writes (the taxes worked out here take it as written).
    Currency Valor(Dataset& ds, const char* coluna, const char* registro, const char* campo);
    Currency Taxa(const char* coluna, const char* registro, const char* campo);
    QString ModeloLocalizado() { return Txt(*dm.tblModeloDocFiscal, "CODIGOFISCAL"); }

    void C800();
    void C850();
    void C860();
    void C890();
    // Adds the current item to a total per CST, CFOP and rate (C850 or C890): one rule for both forms.
    void AcumularTotal(Dataset& total);
    bool FTotalizado = false;  // the current coupon has an item in C850 or C890
    // The consolidated form's equipment days (C860) by key, in the order met, and whether one has a C890.
    struct TDiaSAT {
        QString Serie;
        TDateTime Dia;
        bool Totalizado = false;
    };
    std::vector<TDiaSAT> FDias;
    QHash<QString, size_t> FDiaPorChave;
    // The coupon's C850 rows as its items left them, named where the validator refuses them.
    struct TTotalC850 {
        qint64 Id = 0;
        QString CST;
        Currency Base, Aliquota, ICMS;
    };
    std::vector<TTotalC850> FTotaisCupom;
    void ConferirTotaisCupom();

    TDMSPEDFiscal& dm;
    TDMSPEDFiscal2& dm2;
};

int TGeracaoSAT::NumeroCupom()
{
    const QString numero = Txt(*FCupom, "NUMERO_CUPOM_SAT").trimmed();
    return InteiroOuZero(numero.size() <= 6 ? numero : numero.left(6));
}

int TGeracaoSAT::NumeroEquipamento()
{
    return InteiroOuZero(SomenteNumeros(Txt(*FCupom, "CHAVE_CONSULTA")).mid(22, 9));
}

TDateTime TGeracaoSAT::DataCupom()
{
    return DataDoCFe(Txt(*FCupom, "DATA_DE_EMISSAO"), ComoData(FCupom->FieldByName("DataHORA")));
}

QString TGeracaoSAT::CFOPItem()
{
    const QString cfop = Txt(*FItens, "CFOP");
    if (cfop.trimmed().isEmpty())
        return SomenteNumeros(Txt(Empresa(), "CFOPVendaDentroUF"));
    return SomenteNumeros(cfop);
}

bool TGeracaoSAT::TemCFOP(const QString& cfop, const QString& registro)
{
    if (CFOPValido(cfop))
        return true;
    dm.Relatorio().AnotarItem(registro, FItem, QStringLiteral("CFOP"), QLatin1String("") + Txt(*FItens, "CFOP"),
                                     QString::fromUtf8(kSemCFOP));
    return false;
}

QString TGeracaoSAT::CSTItem()
{
    return documentos_c100::CSTICMS(dm, Txt(*FItens, "ICMSCST"),
                                    dm.FCupomSATConsolidado ? QStringLiteral("C890") : QStringLiteral("C850"), FItem,
                                    QStringLiteral("item não totalizado"));
}

Currency TGeracaoSAT::Valor(Dataset& ds, const char* coluna, const char* registro, const char* campo)
{
    return SemSinal(Exato(ds, coluna), QString::fromLatin1(registro), QString::fromLatin1(campo), dm.Relatorio(),
                    &ds == FItens ? FItem : 0);
}

Currency TGeracaoSAT::Taxa(const char* coluna, const char* registro, const char* campo)
{
    return Aliquota(Exato(*FItens, coluna), QString::fromLatin1(registro), QString::fromLatin1(campo),
                    dm.Relatorio(), FItem);
}

bool TGeracaoSAT::ProdutoSemICMS() { return Txt(*FItens, "TIPO_PRODUTO") == QLatin1String("2"); }

Currency TGeracaoSAT::AliquotaItem()
{
    if (ProdutoSemICMS())
        return Currency();
    return Taxa("ICMSAliquota", "C850", "ALIQ_ICMS");
}

void TGeracaoSAT::ValoresItem()
{
    // Each item's own discount, as the ERP gives it (and the CF-e itself does): a share of the coupon's discount
    // among the goods would burden them with a discount given on a service left out of the totals. No item takes
    // more than its value: the totals carry no sign.
    FValor = Valor(*FItens, "PRECOTOTALLIQUIDO", "C850", "VL_OPR");
    const Currency bruto = FValor + Valor(*FItens, "VALORACRESCUNITTOTAL", "C850", "VL_OPR");
    Currency desconto = Valor(*FItens, "VALORDESCUNITTOTAL", "C850", "VL_OPR");
    if (bruto < desconto) {
        dm.Relatorio().AnotarItem(QStringLiteral("C850"), FItem, QStringLiteral("VL_OPR"), TextoValor(desconto),
                                  Format(QString::fromUtf8(kDescontoDoItem), {TextoValor(bruto)}));
        desconto = bruto;
    }
    FLiquido = bruto - desconto;
    FICMS = ProdutoSemICMS() ? Currency()
                             : Arred(Percentual(FLiquido, Taxa("ICMSALIQUOTA", "C850", "ALIQ_ICMS")));
}

bool TGeracaoSAT::CSTIsento() { return CSTSemICMSProprio(QStringLiteral("C850"), CSTItem()); }

void TGeracaoSAT::CupomDoCaixa(TDateTime inicio, TDateTime fim)
{
    const TDateTime data = DataCupom();
    if (data.IsZero() || NoPeriodo(data, inicio, fim))
        CupomDoPeriodo(data, dm.tblCaixa->FieldByName("FECHADO").AsInteger() == 1);
}

void TGeracaoSAT::CupomDoPeriodo(TDateTime data, bool caixaFechado)
{
    Dataset& cupom = *FCupom;
    const QString chave = SomenteNumeros(Txt(cupom, "CHAVE_CONSULTA"));
    dm.Relatorio().Documento({QStringLiteral("59"), QString(), Txt(cupom, "NUMERO_CUPOM_SAT"), data});
    const QString registro = dm.FCupomSATConsolidado ? QStringLiteral("C860") : QStringLiteral("C800");
    // Only a coupon with a whole access key is a CF-e. A CF-e whose key the ERP lost or mangled, or whose operation
    // (a sale or its cancellation), date or items it lost, is named rather than left out without a word (a
    // printer's coupon has no key).
    if (chave.size() != 44) {
        if (cupom.FieldByName("SAT").AsInteger() == 1)
            dm.Relatorio().AnotarItem(QStringLiteral("C800"), 0, QStringLiteral("CHV_CFE"),
                                      QLatin1String("") + Txt(cupom, "CHAVE_CONSULTA"), QString::fromUtf8(kSemChave));
        return;
    }
    if (!Tem(cupom, "OPERACAO")) {
        dm.Relatorio().AnotarItem(registro, 0, QStringLiteral("COD_SIT"), QString(""), QString::fromUtf8(kSemOperacao));
        return;
    }
    if (data.IsZero()) {
        dm.Relatorio().AnotarItem(registro, 0, QStringLiteral("DT_DOC"), QString(""), QString::fromUtf8(kSemData));
        return;
    }
    if (!Cancelado() && FItens->IsEmpty()) {
        // A sale the layout cannot take without a C850: named with its value.
        const Currency valor = Exato(cupom, "VALOR_TOTAL_CFE");
        const bool semItens = cupom.FieldByName("ITENS").AsInteger() == 0;
        dm.Relatorio().AnotarItem(registro, 0, QStringLiteral("CHV_CFE"), chave,
                                  Format(QString::fromUtf8(semItens ? kSemItens : kSoServicos),
                                         {FormatFixedRaw4(valor.raw(), 2, true)}),
                                  {.Texto = QString::fromUtf8(semItens ? kMotivoSemItens : kMotivoSoServicos),
                                   .Montante = valor});
        return;
    }
    if (FSemCaixa)
        dm.Relatorio().AnotarItem(registro, 0, QStringLiteral("NR_SAT"), QString::number(NumeroEquipamento()),
                                  QString::fromUtf8(kSemCaixa));
    else if (!caixaFechado)
        dm.Relatorio().AnotarItem(registro, 0, QStringLiteral("DT_DOC"), QString(""), QString::fromUtf8(kCFeDeCaixaAberto));
    Cupom(data);
}

void TGeracaoSAT::CuponsForaDosCaixas(TDateTime inicio, TDateTime fim)
{
    Dataset cupons(dm.dbQuorda()), itens(dm.dbQuorda());
    cupons.SetSQL(QString::fromUtf8(consultas_erp::kCuponsForaDosCaixas));
    cupons.ParamByName(QStringLiteral("INICIO")).SetAsString(modulosped::TextoInicioDia(inicio));
    cupons.ParamByName(QStringLiteral("FINAL")).SetAsString(modulosped::TextoFimDia(fim));
    cupons.ParamByName(QStringLiteral("DIA_INICIAL")).SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), inicio));
    cupons.ParamByName(QStringLiteral("DIA_FINAL")).SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), fim));
    cupons.Open();
    itens.SetSQL(QString::fromUtf8(consultas_erp::kItensCupomForaDosCaixas));
    Dataset* const doCaixa[] = {FCupom, FItens, FEquipamento};
    FCupom = &cupons;
    FItens = &itens;
    FEquipamento = &cupons;
    for (cupons.First(); !cupons.Eof(); cupons.Next()) {
        // Only the coupons of this period by their own date, and those of none, to be named.
        const TDateTime data = DataCupom();
        if (!data.IsZero() && !NoPeriodo(data, inicio, fim))
            continue;
        itens.Close();
        itens.ParamByName(QStringLiteral("CAIXACUPOM_CONTROLE"))
            .SetValue(cupons.FieldByName("CAIXACUPOM_CONTROLE").Value());
        itens.Open();
        FSemCaixa = cupons.FieldByName("CAIXA").IsNull() || cupons.FieldByName("ABERTURA_CAIXA").IsNull();
        CupomDoPeriodo(data, FSemCaixa || cupons.FieldByName("CAIXA_FECHADO").AsInteger() == 1);
    }
    FCupom = doCaixa[0];
    FItens = doCaixa[1];
    FEquipamento = doCaixa[2];
    FSemCaixa = false;
    dm.Relatorio().SemDocumento();
}

void TGeracaoSAT::Cupom(TDateTime data)
{
    Dataset& item = *FItens;
    FTotaisCupom.clear();
    FCancelado = Cancelado();
    FDia = DateOf(data);
    FDiaNaChave = FDia.IsZero() ? QVariant() : QVariant(ToQDateTime(FDia));
    FNumero = NumeroCupom();
    FNumeroEquipamento = NumeroEquipamento();
    FDescontoCupom = FCancelado ? Currency() : Arred(Valor(*FCupom, "VALORDESCONTO", "C800", "VL_DESC"));
    Currency totalItens;
    FItem = 1;
    for (item.First(); !item.Eof(); item.Next(), ++FItem)
        totalItens += Valor(item, "PRECOTOTALLIQUIDO", "C850", "VL_OPR");
    FItem = 0;
    // A discount beyond the items' value (the ERP counting items that are not here) is written at their value.
    if (totalItens < FDescontoCupom) {
        dm.Relatorio().AnotarItem(QStringLiteral("C800"), 0, QStringLiteral("VL_DESC"), TextoValor(FDescontoCupom),
                                  Format(QString::fromUtf8(kDescontoMaior), {TextoValor(totalItens)}));
        FDescontoCupom = totalItens;
    }
    const int itens = item.RecordCount();
    FTotalizado = false;
    // The model's row, which the registers read, is found once per coupon: nothing below moves it.
    dm.tblModeloDocFiscal->Locate("CODIGOFISCAL", QStringLiteral("59"), loCaseInsensitive | loPartialKey);
    const auto registrar = [this] {
        if (dm.FCupomSATConsolidado)
            C860();
        else
            C800();
    };
    // A cancelled coupon without items keeps its key fields (its C800 of situation 02 takes no C850).
    if (itens == 0)
        registrar();
    int numero = 0;
    for (item.First(); !item.Eof(); item.Next()) {
        FItem = ++numero;
        if (item.FieldByName("QUANTIDADESAIDAESTOQUE").IsNull())
            SemSaidaDoEstoque(dm.FCupomSATConsolidado ? QStringLiteral("C890") : QStringLiteral("C850"), FItem,
                              dm.Relatorio());
        ValoresItem();
        registrar();
    }
    FItem = 0;
    if (itens > 0 && !FTotalizado && !FCancelado && !dm.FCupomSATConsolidado)
        dm.Relatorio().AnotarItem(QStringLiteral("C800"), 0, QString(), QString(),
                                  Format(QString::fromUtf8(kCupomSemC850),
                                         {NoEditor(TEscrituracao::IcmsIpi, QStringLiteral("C850"), "Adicionar")}),
                                  {.Recusa = true});
    ConferirTotaisCupom();
}

void TGeracaoSAT::NomearDiasSemTotal()
{
    const TDocumentoGeracao anterior = dm.Relatorio().DocumentoAtual();
    for (const TDiaSAT& d : FDias)
        if (!d.Totalizado) {
            dm.Relatorio().Documento({QStringLiteral("59"), QString(), QString(), d.Dia});
            dm.Relatorio().AnotarItem(QStringLiteral("C860"), 0, QStringLiteral("NR_SAT"), d.Serie,
                                      Format(QString::fromUtf8(kDiaSemC890),
                                             {NoEditor(TEscrituracao::IcmsIpi, QStringLiteral("C890"), "Adicionar")}),
                                      {.Recusa = true});
        }
    dm.Relatorio().Documento(anterior);
}

void TGeracaoSAT::ConferirTotaisCupom()
{
    // A CST of full taxation (x00) wants base, rate and ICMS above zero (C850 only: C890 states no such rule).
    for (const TTotalC850& t : FTotaisCupom) {
        if (!t.CST.endsWith(QLatin1String("00")))
            continue;
        const Currency zero;
        const char* campo = nullptr;
        if (t.Base == zero)
            campo = "VL_BC_ICMS";
        else if (t.Aliquota == zero)
            campo = "ALIQ_ICMS";
        else if (t.ICMS == zero)
            campo = "VL_ICMS";
        else
            continue;
        // The coupon and field name the row; the reason says what to do, also where it is the entry's only note.
        const QString motivo = Format(QString::fromUtf8(kTributadoSemBase),
                                      {NoEditor(TEscrituracao::IcmsIpi, QStringLiteral("C850"))});
        dm.Relatorio().AnotarItem(QStringLiteral("C850"), 0, QString::fromLatin1(campo), TextoValor(zero), motivo,
                                  {.Texto = motivo, .Recusa = true});
    }
    FTotaisCupom.clear();
}

void TGeracaoSAT::C800()
{
    Dataset& cupom = *FCupom;
    Dataset& c800 = *dm2.TblC800;
    const bool cancelado = FCancelado;
    const TDateTime data = cancelado ? TDateTime() : FDia;
    const QString situacao = cancelado ? QStringLiteral("02") : QStringLiteral("00");
    const int numero = FNumero;
    const int equipamento = FNumeroEquipamento;
    const QVariant arquivo = dm.Tbl0000->FieldByName("Registro0000Id").Value();

    if (c800.Locate("Registro0000Id;COD_SIT;NUM_CFE;NR_SAT;DT_DOC",
                    QVariantList{arquivo, situacao, numero, equipamento, cancelado ? QVariant() : FDiaNaChave})) {
        c800.Edit();
    } else {
        c800.Insert();
        c800.FieldByName("COD_MOD").SetAsString(ModeloLocalizado());
        c800.FieldByName("COD_SIT").SetAsString(situacao);
        c800.FieldByName("NUM_CFE").SetAsInteger(numero);
        c800.FieldByName("DT_DOC").SetAsDateTime(data);
        c800.FieldByName("NR_SAT").SetAsInteger(equipamento);
        c800.FieldByName("CHV_CFE").SetAsString(SomenteNumeros(Txt(cupom, "CHAVE_CONSULTA")));
        if (!cancelado) {
            c800.FieldByName("CNPJ_CPF").SetAsString(QString());
            PorExato(c800, "VL_CFE", Arred(Valor(cupom, "VALOR_TOTAL_CFE", "C800", "VL_CFE")));
            PorExato(c800, "VL_DESC", FDescontoCupom);
            PorExato(c800, "VL_OUT_DA", Currency());
            PorExato(c800, "VL_PIS_ST", Currency());
            PorExato(c800, "VL_COFINS_ST", Currency());
        }
    }
    if (!cancelado) {
        PorExato(c800, "VL_MERC", Arred(Exato(c800, "VL_MERC") + FValor));
        PorExato(c800, "VL_PIS", Arred(Exato(c800, "VL_PIS") +
                                       Arred(Percentual(FValor, Taxa("PISALIQUOTA", "C800", "VL_PIS")))));
        PorExato(c800, "VL_COFINS", Arred(Exato(c800, "VL_COFINS") + Arred(Percentual(
                                                FValor, Taxa("COFINSALIQUOTA", "C800", "VL_COFINS")))));
        if (!CSTIsento())
            PorExato(c800, "VL_ICMS", Arred(Exato(c800, "VL_ICMS") + FICMS));
    }
    c800.Post();
    if (!cancelado)
        C850();
}

void TGeracaoSAT::C850()
{
    const QString cfop = CFOPItem();
    if (!TemCFOP(cfop, QStringLiteral("C850")))
        return;
    Dataset& c850 = *dm2.TblC850;
    const QString cst = CSTItem();
    if (cst.isEmpty())
        return;
    // A CST without ICMS of its own takes rate 0 (named with the rate the ERP gave), before the rate keys the row.
    Currency aliquota = AliquotaItem(), base, icms = ProdutoSemICMS() ? Currency() : FICMS;
    SemICMSProprio(QStringLiteral("C850"), cst, base, aliquota, icms, dm.Relatorio(), FItem);
    if (c850.Locate("RegistroC800Id;CST_ICMS;CFOP;ALIQ_ICMS",
                    QVariantList{dm2.TblC800->FieldByName("RegistroC800Id").Value(), cst, cfop, aliquota.ToDouble()})) {
        c850.Edit();
    } else {
        c850.Insert();
        c850.FieldByName("CFOP").SetAsString(cfop);
        c850.FieldByName("CST_ICMS").SetAsString(cst);
        PorExato(c850, "ALIQ_ICMS", aliquota);
        c850.FieldByName("COD_OBS").SetAsString(QString());
    }
    AcumularTotal(c850);
    const TTotalC850 total{c850.FieldByName("RegistroC850Id").AsLargeInt(), cst, Exato(c850, "VL_BC_ICMS"),
                           Exato(c850, "ALIQ_ICMS"), Exato(c850, "VL_ICMS")};
    const auto mesma = std::find_if(FTotaisCupom.begin(), FTotaisCupom.end(),
                                    [&total](const TTotalC850& t) { return t.Id == total.Id; });
    if (mesma == FTotaisCupom.end())
        FTotaisCupom.push_back(total);
    else
        *mesma = total;
}

void TGeracaoSAT::AcumularTotal(Dataset& total)
{
    FTotalizado = true;
    if (CSTIsento() || ProdutoSemICMS()) {
        PorExato(total, "VL_BC_ICMS", Currency());
        PorExato(total, "VL_ICMS", Currency());
    } else {
        PorExato(total, "VL_BC_ICMS", Arred(Exato(total, "VL_BC_ICMS") + FLiquido));
        PorExato(total, "VL_ICMS", Arred(Exato(total, "VL_ICMS") + FICMS));
    }
    PorExato(total, "VL_OPR", Arred(Exato(total, "VL_OPR") + FLiquido));
    total.Post();
}

void TGeracaoSAT::C860()
{
    Dataset& c860 = *dm2.TblC860;
    const int numero = FNumero;
    // A coupon of no till has no equipment row: its number is the key's, as C800 takes it, named with the coupon.
    QString serie =
        FSemCaixa ? QString::number(FNumeroEquipamento) : SomenteNumeros(Txt(*FEquipamento, "SERIAL")).left(9);
    if (serie.isEmpty()) {
        // The equipment's number is also in the coupon's key, as C800 takes it.
        serie = QString::number(FNumeroEquipamento);
        dm.Relatorio().AnotarItem(QStringLiteral("C860"), 0, QStringLiteral("NR_SAT"),
                                         QLatin1String("") + Txt(*FEquipamento, "SERIAL"),
                                         Format(QString::fromUtf8(kSemSerie), {serie}));
    }
    const QString modelo = ModeloLocalizado();
    // The layout keys the consolidation by equipment and day.
    const TDateTime dia = FDia;
    const QString chaveDia = modelo + QChar(0x1f) + serie + QChar(0x1f) + QString::number(dia.Value);
    if (!FDiaPorChave.contains(chaveDia)) {
        FDiaPorChave.insert(chaveDia, FDias.size());
        FDias.push_back({serie, dia});
    }
    if (c860.Locate("Registro0000Id;COD_MOD;NR_SAT;DT_DOC",
                    QVariantList{dm.Tbl0000->FieldByName("Registro0000Id").Value(), modelo, serie, FDiaNaChave})) {
        c860.Edit();
        if (numero < c860.FieldByName("DOC_INI").AsInteger())
            c860.FieldByName("DOC_INI").SetAsInteger(numero);
        if (c860.FieldByName("DOC_FIM").AsInteger() < numero)
            c860.FieldByName("DOC_FIM").SetAsInteger(numero);
        c860.Post();
    } else {
        c860.Insert();
        c860.FieldByName("COD_MOD").SetAsString(modelo);
        c860.FieldByName("DT_DOC").SetAsDateTime(dia);
        c860.FieldByName("DOC_INI").SetAsInteger(numero);
        c860.FieldByName("DOC_FIM").SetAsInteger(numero);
        c860.FieldByName("NR_SAT").SetAsString(serie);
        c860.Post();
    }
    if (!FCancelado)
        C890();
    if (FTotalizado)
        FDias[FDiaPorChave.value(chaveDia)].Totalizado = true;
}

void TGeracaoSAT::C890()
{
    Dataset& c890 = *dm2.TblC890;
    const QString cfop = CFOPItem();
    // As C850: an item without a CFOP or CST is listed, not totalled under an empty one.
    if (!TemCFOP(cfop, QStringLiteral("C890")))
        return;
    const QString cst = CSTItem();
    if (cst.isEmpty())
        return;
    const Currency aliquota = AliquotaItem();
    if (c890.Locate("RegistroC860Id;CST_ICMS;CFOP;ALIQ_ICMS",
                    QVariantList{dm2.TblC860->FieldByName("RegistroC860Id").Value(), cst, cfop, aliquota.ToDouble()},
                    loNullAsEmpty)) {
        c890.Edit();
    } else {
        c890.Insert();
        c890.FieldByName("CFOP").SetAsString(cfop);
        c890.FieldByName("CST_ICMS").SetAsString(cst);
        PorExato(c890, "ALIQ_ICMS", aliquota);
        c890.FieldByName("COD_OBS").SetAsString(QString());
    }
    AcumularTotal(c890);
}

void TGeracaoSAT::PagamentoDoCaixa(const TDiaCaixa& dia)
{
    Dataset& pagamento = *dm.TblTipoPagamentoCaixa;
    Dataset& operadora = *dm.TblOperadoraCartao;
    const Field& tipo = pagamento.FieldByName("TipoPagamentoSPED");
    const bool cartao = !tipo.IsNull() && (tipo.AsInteger() == 1 || tipo.AsInteger() == 2);
    const bool semTipo = tipo.IsNull() && !operadora.FieldByName("CLIENTE_CONTROLE").IsNull();
    if (!cartao && !semTipo)
        return;
    const Currency venda = Exato(pagamento, "VALORVENDA");
    const QString caixa = Txt(pagamento, "CAIXA_CONTROLE");
    const QString valor = FormatFixedRaw4(venda.raw(), 2, true);
    if (dia.Dia.IsZero()) {
        dm.Relatorio().AnotarItem(QStringLiteral("1600"), 0, QStringLiteral("COD_PART"), caixa,
                                  Format(QString::fromUtf8(kCaixaSemData), {caixa, Txt(operadora, "NOME"), valor}),
                                  {.Texto = QString::fromUtf8(kMotivoCaixaSemData), .Montante = venda});
        return;
    }
    if (semTipo) {
        const QString meio = Txt(operadora, "NOME");
        dm.Relatorio().AnotarItem(
            QStringLiteral("1600"), 0, QStringLiteral("TOT_CREDITO"), caixa,
            Format(QString::fromUtf8(kMeioSemTipo), {caixa, meio, NomeDaAdministradora(operadora), valor}),
            {.Texto = QString::fromUtf8(kMotivoMeioSemTipo), .Montante = venda});
        return;
    }
    if (dia.PeloDia)
        dm.Relatorio().Anotar(QStringLiteral("1600"), QStringLiteral("COD_PART"), caixa,
                              Format(QString::fromUtf8(kCaixaSemAbertura),
                                     {caixa, FormatDateTime(QStringLiteral("dd/mm/yyyy"), dia.Dia)}),
                              {.Texto = QString::fromUtf8(kMotivoCaixaSemAbertura)});
    Pagamento();
}

void TGeracaoSAT::Pagamento()
{
    Dataset& pagamento = *dm.TblTipoPagamentoCaixa;
    Dataset& operadora = *dm.TblOperadoraCartao;
    if (Txt(operadora, "DESCRICAO").trimmed().isEmpty()) {
        const Currency venda = Exato(pagamento, "VALORVENDA");
        const QString caixa = Txt(pagamento, "CAIXA_CONTROLE");
        dm.Relatorio().AnotarItem(QStringLiteral("1600"), 0, QStringLiteral("COD_PART"), caixa,
                                  Format(QString::fromUtf8(kCartaoSemNome),
                                         {caixa, Txt(operadora, "NOME"), FormatFixedRaw4(venda.raw(), 2, true)}),
                                  {.Texto = QString::fromUtf8(kMotivoCartaoSemNome), .Montante = venda});
        return;
    }
    const QString codPart = ResgatarParticipante1600(dm, operadora);
    Dataset& t = *dm.Tbl1600;
    if (t.Locate("Registro0000Id;COD_PART", QVariantList{dm.Tbl0000->FieldByName("Registro0000Id").Value(), codPart},
                 loCaseInsensitive)) {
        t.Edit();
    } else {
        t.Insert();
        t.FieldByName("COD_PART").SetAsString(codPart);
    }
    const bool credito = pagamento.FieldByName("TipoPagamentoSPED").AsInteger() == 1;
    const Currency venda = Valor(pagamento, "VALORVENDA", "1600", credito ? "TOT_CREDITO" : "TOT_DEBITO");
    if (credito)
        PorExato(t, "TOT_CREDITO", Exato(t, "TOT_CREDITO") + venda);
    else
        PorExato(t, "TOT_DEBITO", Exato(t, "TOT_DEBITO") + venda);
    t.Post();
}

} // namespace

QString ResgatarParticipante1600(TDMSPEDFiscal& dm, Dataset& TblPart)
{
    Dataset& t = *dm.Tbl0150;
    Abrir(t);
    const QVariant arquivo = dm.Tbl0000->FieldByName("Registro0000Id").Value();
    const QString nome = Txt(TblPart, "DESCRICAO");
    if (!t.Locate("Registro0000Id;NOME", QVariantList{arquivo, nome}, loCaseInsensitive)) {
        if (dm.FContParticipante == 0 && !t.IsEmpty())
            dm.FContParticipante = t.RecordCount();
        t.Insert();
        ++dm.FContParticipante;
        t.FieldByName("Registro0000Id").SetValue(arquivo);
        t.FieldByName("COD_PART").SetAsString(CodigoNumerado(dm.FContParticipante));
        // The operator's document as digits, in the column its size says, by the rule of every participant.
        const QString pais = Txt(TblPart, "CODIGOBCEN");
        const bool brasileiro = pais.isEmpty() || pais == QLatin1String("1058");
        const QString documento = Txt(TblPart, "CPF_CNPJ");
        const TInscricao inscricao =
            brasileiro ? CNPJouCPF(documento, QStringLiteral("0150"), dm.Relatorio()) : TInscricao();
        t.FieldByName("CNPJ").SetAsString(inscricao.CNPJ);
        t.FieldByName("CPF").SetAsString(inscricao.CPF);
        PorTexto(t, "NOME", nome, dm.Relatorio());
        t.FieldByName("COD_PAIS").SetAsString(pais.isEmpty() ? QStringLiteral("1058") : pais);
        if (brasileiro) {
            InscricaoObrigatoria(documento, inscricao, nome, dm.Relatorio());
            InscricaoConfere(inscricao, QStringLiteral("0150"), QStringLiteral("do participante ") + nome,
                             dm.Relatorio());
        }
        dm.EnderecoParticipante(Txt(TblPart, "Logradouro"), Txt(TblPart, "CODIGOIBGE"), nome, brasileiro);
        PorTexto(t, "END", Txt(TblPart, "Logradouro"), dm.Relatorio());
        PorTexto(t, "NUM", Txt(TblPart, "Numero"), dm.Relatorio());
        PorTexto(t, "COMPL", Txt(TblPart, "Complemento"), dm.Relatorio());
        PorTexto(t, "BAIRRO", Txt(TblPart, "Bairro").trimmed(), dm.Relatorio());
        t.Post();
        ++dm.FLinhas0;
    }
    return t.FieldByName("COD_PART").AsString();
}

void TDMSPEDFiscal::GerarBlocoCSAT(bool AGerarCupomFiscal, bool AGerarCupomSAT)
{
    if (!AGerarCupomFiscal && !AGerarCupomSAT)
        return;
    if (!Modulo2)
        throw Exception(QStringLiteral("Módulo de dados do SPED Fiscal não foi criado."));
    TDMSPEDFiscal2& dm2 = *Modulo2;
    TGeracaoSAT sat(*this);

    // The card sales of the tills of the period by their day (DiaDoCaixa), and those of the tills of no day, to be
    // named; the CF-e of the period by their own date, from the tills opened in it and then from any other.
    const TDateTime inicio = FPeriodoInicial, fim = FPeriodoFinal;
    const auto noPeriodo = [inicio, fim](TDateTime dia) { return !(dia < inicio) && !(fim < dia); };
    const TDateTime inicioDia = DateOf(inicio), fimDia = DateOf(fim) + (86399.0 / 86400.0);
    const auto doPeriodo = [inicioDia, fimDia](Dataset& ds) {
        const TDateTime dia = DiaDoCaixa(ds).Dia;
        return dia.IsZero() || (!(dia < inicioDia) && !(fimDia < dia));
    };
    // The tills the generation opened by their opening moment, here by their day: the filter is given back after.
    const QString filtroPDV = tblPDV->Filter();
    const bool filtradoPDV = tblPDV->Filtered();
    tblPDV->SetFiltered(false);
    tblPDV->SetFilter(QString());
    tblPDV->SetOnFilterRecord(doPeriodo);
    tblPDV->SetFiltered(true);
    tblCaixa->SetOnFilterRecord(doPeriodo);
    tblCaixa->SetFiltered(true);

    Dataset* const abertos[] = {tblPDV, tblCaixa, tblECF, TblECF_Tributacao, tblCupom, tblCupomItem,
                                tblCupomItemProduto, tblCupomItemProdutoUnidade, TblCupomItemCFOP, tblModeloDocFiscal,
                                tblC400, tblC405, tblC410, tblC420, tblC425, tblC460, tblC470, tblC490,
                                dm2.TblC800, dm2.TblC850, dm2.TblC860, dm2.TblC890};
    const auto fechar = [&] {
        for (Dataset* ds : abertos)
            ds->Close();
        tblCaixa->SetFiltered(false);
        tblCaixa->SetOnFilterRecord({});
        tblPDV->SetFiltered(false);
        tblPDV->SetOnFilterRecord({});
        tblPDV->SetFilter(filtroPDV);
        tblPDV->SetFiltered(filtradoPDV);
    };
    try {
        TBarrasSAT barras;
        for (Dataset* ds : abertos)
            Abrir(*ds);
        for (Dataset* ds : {TblFechamentoCaixa, TblTipoPagamentoCaixa, TblOperadoraCartao, Tbl0150, Tbl1600, Tbl1010})
            Abrir(*ds);

        long long barra2 = 0;
        BarraTotal(2, tblPDV->RecordCount());
        Barra(2, 0);
        for (tblPDV->First(); !tblPDV->Eof(); tblPDV->Next()) {
            Barra(2, ++barra2);
            long long barra3 = 0;
            BarraTotal(3, tblCaixa->RecordCount());
            Barra(3, 0);
            for (tblCaixa->First(); !tblCaixa->Eof(); tblCaixa->Next()) {
                Barra(3, ++barra3);
                const TDiaCaixa dia = DiaDoCaixa(*tblCaixa);
                if (!dia.Dia.IsZero() && !noPeriodo(dia.Dia))
                    continue;
                // The CF-e of a till without its opening moment are placed with those of no till of the period.
                if (!dia.Dia.IsZero() && !dia.PeloDia) {
                    long long barra4 = 0;
                    BarraTotal(4, tblCupom->RecordCount());
                    Barra(4, 0);
                    for (tblCupom->First(); !tblCupom->Eof(); tblCupom->Next()) {
                        if (AGerarCupomSAT)
                            sat.CupomDoCaixa(inicio, fim);
                        Barra(4, ++barra4);
                    }
                    Barra(4, 0);
                }
                Relatorio().SemDocumento();

                Dataset& pagamentos = *TblTipoPagamentoCaixa;
                long long barra5 = 0;
                pagamentos.First();
                BarraTotal(5, pagamentos.RecordCount());
                Barra(5, 0);
                for (; !pagamentos.Eof(); pagamentos.Next()) {
                    sat.PagamentoDoCaixa(dia);
                    Barra(5, ++barra5);
                }
                Barra(5, 0);
            }
            Barra(3, 0);
        }
        Barra(2, 0);
        if (AGerarCupomSAT)
            sat.CuponsForaDosCaixas(inicio, fim);
        sat.NomearDiasSemTotal();
    } catch (...) {
        fechar();
        throw;
    }
    fechar();

    // Block C ends here: the C800 family's lines join the block's count.
    FLinhasC += dm2._LinhasC;
    Dataset& c990 = *tblC990;
    c990.Open();
    if (c990.IsEmpty())
        c990.Insert();
    else
        c990.Edit();
    if (FLinhasC == 1)
        ++FLinhasC;
    c990.FieldByName("QTD_LIN_C").SetAsInteger(FLinhasC);
    c990.Post();
    c990.Close();

    documentos_c100::FecharBlocoC(*this);

    // Card sales mark the filing's 1010 (there is none when block 1 is off).
    if (!Tbl1600->IsEmpty() && !Tbl1010->IsEmpty()) {
        Tbl1010->Edit();
        Tbl1010->FieldByName("IND_CART").SetAsString(QStringLiteral("S"));
        Tbl1010->Post();
    }
}
