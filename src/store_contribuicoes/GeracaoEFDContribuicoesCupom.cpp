// The coupon registers of the EFD Contribuições generation: fiscal-printer coupons one by one (C400 family) or
// consolidated (C490 family), CF-e SAT one by one (C800 family) or consolidated (C860 family), the NFC-e
// consolidated with the issued NF-e (C180 family), and the gross revenue of every coupon item.
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/data/Dataset.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "store_common/AjusteCampos.h"
#include "store_common/DataDocumento.h"
#include "store_common/EstadoNFCe.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ImpressoraFiscal.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/AjusteContribuicoes.h"
#include "store_contribuicoes/ConsultasERPContribuicoes.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <algorithm>
#include <cstring>

using namespace geracao;
using namespace epc;

namespace {

const char* const kItemNegativo = "desconto maior que o valor do item: item não escriturado";
const char* const kSemSerieSAT = "equipamento SAT sem número de série no ERP: NR_SAT tirado da chave do CF-e";
const char* const kSemNumeroSAT = "CF-e sem número no ERP: número tirado da chave do CF-e";
const char* const kSemCFOPCupom = "item sem CFOP válido, nem o da empresa para vendas no estado: item não escriturado";
// A printer's coupon whose number the ERP lost (a zero one is no fiscal coupon) is written with its items; an item
// whose value it lost is named.
const char* const kCupomSemNumero =
    "cupom da impressora fiscal sem o número (COO) no ERP: itens escriturados; informe o número no ERP";
const char* const kItemSemValor = "item sem o valor no ERP: item não escriturado; informe o valor no ERP";
const char* const kCFOPDaEmpresa = "CFOP inválido no item: gravado %s, o da empresa para vendas no estado";
// An NFC-e the ERP keeps without its closing, written in the period of its moment.
const char* const kNFCeSemFechamento =
    "NFC-e sem a data de fechamento no ERP: escriturada no período pela data da venda; informe a data no ERP";
// A coupon the ERP keeps without what makes it a sale of the file: named with its value, never written at nothing,
// with what to do (the window generates no EFD Contribuições filing: the ERP mends the filings to come, the editor
// this one).
struct TCupomIncompleto {
    const char* Nota;    // %s: the coupon's value, what to do
    const char* Motivo;  // %s: what to do
    const char* NoERP;   // what to mend in the ERP
    // The coupon has no date: it is of the filing of the period the date the user gives falls in.
    geracao::TQualEscrituracao Qual = geracao::TQualEscrituracao::Esta;
};
const TCupomIncompleto kCupomSemOperacao = {
    "cupom sem a operação no ERP, que diz se foi vendido ou cancelado: cupom de %s não escriturado; %s",
    "cupom sem a operação no ERP, que diz se foi vendido ou cancelado: cupom não escriturado; %s", "informe-a no ERP"};
const TCupomIncompleto kCupomSemItens = {"cupom sem itens no ERP: cupom de %s não escriturado; %s",
                                         "cupom sem itens no ERP: cupom não escriturado; %s",
                                         "informe os itens no ERP"};
// One without any date (of the device, of the ERP) is of no period: every generation names it.
const TCupomIncompleto kCupomSemData = {"cupom sem data no ERP: cupom de %s não escriturado em nenhum período; %s",
                                        "cupom sem data no ERP: cupom não escriturado em nenhum período; %s",
                                        "informe a data no ERP", geracao::TQualEscrituracao::DoPeriodo};
const TCupomIncompleto kNFCeSemData = {"NFC-e sem data no ERP: NFC-e de %s não escriturada em nenhum período; %s",
                                       "NFC-e sem data no ERP: NFC-e não escriturada em nenhum período; %s",
                                       "informe a data no ERP", geracao::TQualEscrituracao::DoPeriodo};
const TCupomIncompleto kNFCeSemItens = {"NFC-e sem itens no ERP: NFC-e de %s não escriturada; %s",
                                        "NFC-e sem itens no ERP: NFC-e não escriturada; %s", "informe os itens no ERP"};
// A coupon whose till (CAIXA_CONTROLE) the ERP has no row of: without the till there is no point of sale, device
// or day to write it under. One whose till is still open, or has no date: not a day of the file yet.
struct TCupomForaDoCaixa {
    const char* Nota;    // %s: the till, the coupon's value, what to do
    const char* Motivo;  // %s: what to do
    const char* NoERP;
};
const TCupomForaDoCaixa kCupomSemCaixa = {
    "cupom de um caixa (%s) que o ERP não tem: cupom de %s não escriturado; %s",
    "cupom de um caixa que o ERP não tem: cupom não escriturado; %s", "informe no ERP o caixa do cupom"};
const TCupomForaDoCaixa kCupomCaixaAberto = {
    "cupom de um caixa (%s) que o ERP não dá por fechado: cupom de %s não escriturado; %s",
    "cupom de um caixa que o ERP não dá por fechado: cupom não escriturado; %s", "feche o caixa no ERP"};
const TCupomForaDoCaixa kCupomCaixaSemData = {
    "cupom de um caixa (%s) sem data no ERP: cupom de %s não escriturado; %s",
    "cupom de um caixa sem data no ERP: cupom não escriturado; %s", "informe a abertura do caixa no ERP"};
// The coupon in the filing, by the user: in the register that would have held it (%s: where the editor shows it)
// and in block M, which takes the filing's revenue (%s: where).
const char* const kLanceOCupom = "lance o cupom %s, e a sua receita %s";

// What to do about a coupon left out of register `registro` (one row per CF-e in C800, a day's consolidation in the
// others).
QString ProvidenciaCupom(const char* noERP, const char* registro, geracao::TQualEscrituracao qual)
{
    using geracao::TEscrituracao;
    const bool umPorCupom = std::strcmp(registro, "C800") == 0;
    const QString noEditor = geracao::NoEditor(TEscrituracao::Contribuicoes, QString::fromLatin1(registro),
                                               umPorCupom ? "Adicionar" : "Editar");
    return geracao::Providencia(
        TEscrituracao::Contribuicoes, QString::fromUtf8(noERP),
        noEditor.isEmpty() ? QString()
                           : Format(QString::fromUtf8(kLanceOCupom), {noEditor, geracao::ReceitaNoBlocoM()}),
        qual);
}
// A till without its opening moment: its day is that of its date, or of its closing.
const char* const kCaixaSemAbertura =
    "caixa %s sem a data de abertura no ERP: os seus cupons da impressora fiscal escriturados no dia %s, o da data do "
    "caixa ou do seu fechamento; informe a abertura no ERP";
// A printer's C400 whose ECF_FAB the ERP leaves empty: its coupons are written as any printer's, the field is what
// the validator refuses.
const char* const kSemSerieECF =
    "impressora fiscal do caixa %s sem número de série no ERP: ECF_FAB gravado vazio, que o validador exige; %s, de "
    "%s, %s nos registros C405, C481 e C485 e no bloco M. %s";
const char* const kSemSerieECFMotivo =
    "impressora fiscal sem número de série no ERP: ECF_FAB gravado vazio, que o validador exige; os cupons da "
    "impressora estão nos registros C405, C481 e C485 e no bloco M. %s";

// A coupon item's CFOP: its own, or the company's sales default when it has none; empty when neither is one the
// layout takes (a file would show "0000").
QString CFOPCupom(Dataset& item, Dataset& empresa)
{
    const QString proprio = SomenteNumeros(Txt(item, "CFOP"));
    if (CFOPValido(proprio))
        return proprio;
    const QString padrao = SomenteNumeros(Txt(empresa, "CFOPVendaDentroUF"));
    return CFOPValido(padrao) ? padrao : QString();
}

// The item's CFOP checked before anything of it is stored: one of another text takes the company's default,
// noted; none leaves the item out, noted. False when the item is left out.
bool CFOPCupomValido(Dataset& item, Dataset& empresa, const char* registro, int nItem)
{
    TRelatorioGeracao* relatorio = RelatorioAtivo();
    const QString cfop = CFOPCupom(item, empresa);
    if (!cfop.isEmpty()) {
        if (relatorio && Tem(item, "CFOP") && cfop != SomenteNumeros(Txt(item, "CFOP")))
            relatorio->AnotarItem(QString::fromLatin1(registro), nItem, QStringLiteral("CFOP"), Txt(item, "CFOP"),
                                  Format(QString::fromUtf8(kCFOPDaEmpresa), {cfop}));
        return true;
    }
    if (relatorio)
        relatorio->AnotarItem(QString::fromLatin1(registro), nItem, QStringLiteral("CFOP"), Txt(item, "CFOP"),
                              QString::fromUtf8(kSemCFOPCupom));
    return false;
}

// A tax of a coupon item: the rate applied to the exact value, rounded to cents digit by digit from the
// last printed decimal.
Currency ImpostoItem(Currency aliquota, Currency valor)
{
    return Currency(ArredondarValorTexto(2, aliquota.ToLongDouble() * valor.ToLongDouble() / 100));
}

// A coupon item's price (PRECOTOTALLIQUIDO): the ERP's, else its quantity times its unit price (noted under
// `registro`, nothing noted with `registro` null); none when the ERP lost those too.
std::optional<Currency> PrecoItem(Dataset& item, const char* registro, int nItem)
{
    return ValorDoItem(item, "PRECOTOTALLIQUIDO", "QUANTIDADE", "PRECOUNITARIO", registro, nItem);
}

// A coupon item's value, its price with its surcharge and net of its share of the coupon's discount: the value its
// analytic rows carry, so that they add up to the document.
Currency ValorLiquido(Dataset& item, Currency preco)
{
    return preco + Exato(item, "VALORACRESCUNITTOTAL") - Exato(item, "VALORDESCUNITTOTAL");
}

// The value of the items of a coupon (its items' dataset), as the file would carry them.
Currency ValorDosItens(Dataset& itens)
{
    Currency valor;
    for (itens.First(); !itens.Eof(); itens.Next())
        valor += ValorLiquido(itens, PrecoItem(itens, nullptr, 0).value_or(Currency()));
    return valor;
}

// A coupon named as not written, under the register that would have held it, with its value.
void AnotarCupomIncompleto(TRelatorioGeracao& relatorio, const TCupomIncompleto& caso, const char* registro,
                           Currency valor)
{
    const QString providencia = ProvidenciaCupom(caso.NoERP, registro, caso.Qual);
    relatorio.AnotarItem(QString::fromLatin1(registro), 0, QString(), QString(),
                         Format(QString::fromUtf8(caso.Nota), {FormatFixedRaw4(valor.raw(), 2, true), providencia}),
                         {.Texto = Format(QString::fromUtf8(caso.Motivo), {providencia}), .Montante = valor});
}

// A CF-e's date: it dates its C800 and places it in a period, whatever its till's day.
TDateTime DataCFe(Dataset& cupom)
{
    return DataDoCFe(Txt(cupom, "DATA_DE_EMISSAO"), ComoData(cupom.FieldByName("DataHORA")));
}

// The row of a day's register (C405, C490, C860) that `coincide` accepts, which becomes current; there is one at
// most, the builders adding one only when none is found. The current row is tried first: the items of a coupon,
// and the coupons of a till, come to the same row, and a master that moves has its details made anew from
// the rows they hold, a pass over all the day's items for every item.
template <class Criterio>
bool LocalizarLinha(Dataset& ds, Criterio coincide)
{
    if (ds.RecNo() > 0 && coincide(ds))
        return true;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (coincide(ds))
            return true;
    return false;
}

// The row of `ds` whose date column falls on the day of `data`.
bool LocalizarDia(Dataset& ds, const char* coluna, TDateTime data)
{
    return LocalizarLinha(ds, [coluna, dia = DateOf(data)](Dataset& d) {
        return DateOf(ComoData(d.FieldByName(QLatin1String(coluna)))) == dia;
    });
}

// The layout's width of ECF_FAB, which a printer's serial number is cut to in C400 and in its own files.
constexpr int kTamanhoECF_FAB = 21;

// A day's reduction Z made from the ERP's coupons has no counters (the ERP keeps none): the validator refuses the
// file until the printer's files or the user give them. One entry, each printer's day beneath it.
void AnotarReducaoSemContadores(TRelatorioGeracao& relatorio, const QString& serie, TDateTime dia)
{
    impressorafiscal::AnotarContadores(relatorio, impressorafiscal::TEscrituracao::Contribuicoes,
                                       {QStringLiteral("2D"), serie.trimmed().left(kTamanhoECF_FAB), QString(),
                                        DateOf(dia)},
                                       {});
}

// The printer and day of the coupon being stored, under the day's row it went into (`gerados`: the C405's or the
// C490's), with the sum of its items: an import of that printer's files knows by it that the filing has the day.
// The printer is its serial number, as C400 and the printer's files name it; the day is that of the till's
// opening, as C405's.
void AnotarCupomGerado(Dataset& gerados, Dataset& ecf, TDateTime abertura, Currency P)
{
    const QString serie = Txt(ecf, "SERIAL").trimmed().left(kTamanhoECF_FAB);
    const TDateTime dia = DateOf(abertura);
    const bool achou = LocalizarLinha(gerados, [&](Dataset& d) {
        return DateOf(ComoData(d.FieldByName("DT_DOC"))) == dia &&
               Txt(d, "ECF_FAB").compare(serie, Qt::CaseInsensitive) == 0;
    });
    if (achou) {
        gerados.Edit();
    } else {
        gerados.Insert();
        gerados.FieldByName("ECF_FAB").SetAsString(serie);
        gerados.FieldByName("DT_DOC").SetAsDateTime(dia);
        PorExato(gerados, "VL_ITEM", Currency());
    }
    Somar(gerados, "VL_ITEM", P);
    gerados.Post();
}

// The refusal of each printer without serial number, with the coupons and the amount its rows hold.
void AnotarImpressorasSemSerie(TRelatorioGeracao& relatorio,
                               const std::vector<TGeracaoEFDContribuicoes::TImpressoraSemSerie>& impressoras)
{
    const QString providencia = impressorafiscal::ProvidenciaSemSerie(impressorafiscal::TEscrituracao::Contribuicoes);
    const QString motivo = Format(QString::fromUtf8(kSemSerieECFMotivo), {providencia});
    for (const TGeracaoEFDContribuicoes::TImpressoraSemSerie& i : impressoras) {
        const QString cupons = Format(QString::fromUtf8(Contados(i.Cupons, "o seu %d cupom", "os seus %d cupons")),
                                      {i.Cupons});
        relatorio.AnotarNoArquivo(
            QStringLiteral("C400"), QStringLiteral("ECF_FAB"), i.Serie,
            Format(QString::fromUtf8(kSemSerieECF),
                   {QString::number(i.Caixa), cupons, FormatFixedRaw4(i.Valor.raw(), 2, true),
                    QString::fromUtf8(Contados(i.Cupons, "está", "estão")), providencia}),
            {.Texto = motivo, .Recusa = true, .Montante = i.Valor});
    }
}

} // namespace

void TGeracaoEFDContribuicoes::MontarBlocoCupom(bool GerarCupomFiscal, bool ACupomSAT)
{
    if (!GerarCupomFiscal && !ACupomSAT)
        return;
    FImpressorasSemSerie.clear();
    Dataset* abertos[] = {DM.tblPDV,   DM.TblECF_Tributacao, DM.tblECF, DM.tblModeloDocFiscal, DM.tblCaixa,
                          DM.tblCupom, DM.tblCupomItem,      DM.tblCupomItemProduto, DM.tblCupomItemProdutoUnidade,
                          DM.TblC400,  DM.TblC405,           DM.TblC481, DM.TblC485, DM.TblC490, DM.TblC491,
                          DM.TblC495,  DM.TblCupomECFGeradoC405, DM.TblCupomECFGeradoC490};
    for (Dataset* ds : abertos)
        Abrir(*ds);

    // A printer's coupon is of its till's day, the day of the reduction Z that totals it, sales past midnight
    // included, once the ERP closed the till; a CF-e is of its own date, whatever its till's day or state: the
    // tills of other days, or never closed, that hold a CF-e of the period are walked for it.
    const QSet<qlonglong> caixasCFe = GerarCupomFiscal ? CaixasComCFe() : QSet<qlonglong>();
    for (DM.tblPDV->First(); !DM.tblPDV->Eof(); DM.tblPDV->Next()) {
        Dataset& caixa = *DM.tblCaixa;
        if (caixa.IsEmpty())
            continue;
        const bool fechado = caixa.FieldByName("FECHADO").AsInteger() == 1;
        const bool diaDoPeriodo = DiaDoCaixa(caixa) && fechado;
        if (!diaDoPeriodo && !caixasCFe.contains(caixa.FieldByName("CAIXA_CONTROLE").AsLargeInt()))
            continue;
        Dataset& cupom = *DM.tblCupom;
        BarraTotal(2, cupom.RecordCount());
        Barra(2, 0);
        long long n = 0;
        for (cupom.First(); !cupom.Eof(); cupom.Next()) {
            if (GerarCupomFiscal) {
                const QString chave = Txt(cupom, "Chave_Consulta");
                const bool sat = SomenteNumeros(chave).size() == 44;
                const TDateTime data = sat ? DataCFe(cupom) : ComoData(cupom.FieldByName("DataHORA"));
                if (sat ? NoPeriodo(data) || data.IsZero() : diaDoPeriodo) {
                    DM.Relatorio().Documento({sat ? QStringLiteral("59") : QStringLiteral("2D"), QString(),
                                              Txt(cupom, sat ? "NUMERO_CUPOM_SAT" : "Numero"), data});
                    if (!sat)
                        AnotarCaixaSemAbertura(caixa);
                    if (sat && data.IsZero()) {
                        AnotarCupomIncompleto(DM.Relatorio(), kCupomSemData,
                                              FCupomSATConsolidado ? "C860" : "C800", ValorDosItens(*DM.tblCupomItem));
                    } else if (CupomDeVenda(sat)) {
                        if (!fechado)
                            DM.Relatorio().AnotarItem(FCupomSATConsolidado ? QStringLiteral("C860")
                                                                           : QStringLiteral("C800"),
                                                      0, QStringLiteral("DT_DOC"), QString(""),
                                                      QString::fromUtf8(kCFeDeCaixaAberto));
                        MontarCupomItem(!sat, ACupomSAT && !chave.isEmpty() && sat);
                    }
                }
            }
            Barra(2, ++n);
        }
        Barra(2, 0);
    }

    if (GerarCupomFiscal)
        NomearCuponsForaDosCaixas();

    for (auto it = std::rbegin(abertos); it != std::rend(abertos); ++it)
        (*it)->Close();
    AnotarImpressorasSemSerie(DM.Relatorio(), FImpressorasSemSerie);

    Dataset& c001 = *DM.TblC001;
    Abrir(c001);
    if (!c001.IsEmpty()) {
        Dataset& c990 = *DM.TblC990;
        Abrir(c990);
        if (c990.IsEmpty())
            c990.Insert();
        else
            c990.Edit();
        if (DM.FLinhasC == 1)
            DM.FLinhasC = 2;
        c990.FieldByName("QTD_LIN_C").SetAsInteger(DM.FLinhasC);
        c990.Post();
        c990.Close();
        Dataset& t = *DM.Tbl0000;
        t.Edit();
        t.FieldByName("RegistroC990QTD_LIN_C").SetAsInteger(DM.FLinhasC);
        t.Post();
    }
}

// The coupons of the period by their own date, or that may be (the ERP's moment or the device's stamp of a day of
// the period): the query `sql` with its period parameters set and open.
void TGeracaoEFDContribuicoes::AbrirCuponsDoPeriodo(Dataset& q, const char* sql)
{
    q.SetSQL(QString::fromLatin1(sql));
    q.ParamByName("INICIO").SetAsString(modulosped::TextoInicioDia(FPeriodoInicial));
    q.ParamByName("FINAL").SetAsString(modulosped::TextoFimDia(FPeriodoFinal));
    q.ParamByName("DIA_INICIAL").SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), FPeriodoInicial));
    q.ParamByName("DIA_FINAL").SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), FPeriodoFinal));
    q.Open();
}

QSet<qlonglong> TGeracaoEFDContribuicoes::CaixasComCFe()
{
    Dataset q(DM.dbQuorda(), QStringLiteral("qryCaixasComCFe"));
    AbrirCuponsDoPeriodo(q, consultas_erp_contribuicoes::kCaixasComCFe);
    QSet<qlonglong> caixas;
    for (q.First(); !q.Eof(); q.Next())
        caixas.insert(q.FieldByName("CAIXA_CONTROLE").AsLargeInt());
    return caixas;
}

bool TGeracaoEFDContribuicoes::CupomDeVenda(bool sat)
{
    Dataset& cupom = *DM.tblCupom;
    Dataset& itens = *DM.tblCupomItem;
    const char* registro = sat ? (FCupomSATConsolidado ? "C860" : "C800") : (FApuracaoCreditos == 2 ? "C405" : "C490");
    if (!Tem(cupom, "OPERACAO")) {
        AnotarCupomIncompleto(DM.Relatorio(), kCupomSemOperacao, registro, ValorDosItens(itens));
        return false;
    }
    if (itens.IsEmpty()) {
        AnotarCupomIncompleto(DM.Relatorio(), kCupomSemItens, registro,
                              Exato(cupom, Tem(cupom, "VALORCUPOM") ? "VALORCUPOM" : "VALOR_TOTAL_CFE"));
        return false;
    }
    return true;
}

// The period's coupons the walk over the tills never meets (of a till the ERP has no row of; a printer's of a till
// the ERP has not closed or without date), and those of no period (without any date): named with their model,
// number or key, date and value.
void TGeracaoEFDContribuicoes::NomearCuponsForaDosCaixas()
{
    Dataset q(DM.dbQuorda(), QStringLiteral("qryCuponsForaDosCaixas"));
    AbrirCuponsDoPeriodo(q, consultas_erp_contribuicoes::kCuponsForaDosCaixas);
    TRelatorioGeracao& relatorio = DM.Relatorio();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString chave = SomenteNumeros(Txt(q, "CHAVE_CONSULTA"));
        const bool sat = chave.size() == 44;
        const TDateTime data = sat ? DataCFe(q) : ComoData(q.FieldByName("DATAHORA"));
        if (!NoPeriodo(data) && !data.IsZero())
            continue;
        // Named under the register that would have held it in this form.
        const bool individual = FApuracaoCreditos == 2;
        const char* registro = sat ? (FCupomSATConsolidado ? "C860" : "C800") : (individual ? "C405" : "C490");
        const char* campo =
            sat ? (FCupomSATConsolidado ? "DOC_INI" : "CHV_CFE") : (individual ? "DT_DOC" : "DT_DOC_INI");
        const Currency valor = Exato(q, "VALOR");
        relatorio.Documento({sat ? QStringLiteral("59") : QStringLiteral("2D"), QString(),
                             Txt(q, sat ? "NUMERO_CUPOM_SAT" : "NUMERO"), data});
        if (data.IsZero()) {
            AnotarCupomIncompleto(relatorio, kCupomSemData, registro, valor);
            continue;
        }
        const TCupomForaDoCaixa& fora = q.FieldByName("CAIXA").IsNull()    ? kCupomSemCaixa
                                        : Inteiro(Txt(q, "FECHADO")) != 1 ? kCupomCaixaAberto
                                                                          : kCupomCaixaSemData;
        const QString providencia = ProvidenciaCupom(fora.NoERP, registro, geracao::TQualEscrituracao::Esta);
        relatorio.AnotarItem(QString::fromLatin1(registro), 0, QString::fromLatin1(campo), sat ? chave : QString(),
                             Format(QString::fromUtf8(fora.Nota),
                                    {Txt(q, "CAIXA_CONTROLE"), FormatFixedRaw4(valor.raw(), 2, true), providencia}),
                             {.Texto = Format(QString::fromUtf8(fora.Motivo), {providencia}), .Montante = valor});
    }
    relatorio.SemDocumento();
}

bool TGeracaoEFDContribuicoes::DiaDoCaixa(Dataset& caixa)
{
    FAberturaCaixa = ComoData(caixa.FieldByName("DATA_ABERTURA"));
    FCaixaSemAbertura = FAberturaCaixa.IsZero();
    if (FCaixaSemAbertura) {
        const TDateTime data = ComoData(caixa.FieldByName("DATA"));
        FAberturaCaixa = data.IsZero() ? DateOf(ComoData(caixa.FieldByName("DATA_FECHAMENTO"))) : data;
    }
    const TDateTime fechamento = ComoData(caixa.FieldByName("DATA_FECHAMENTO"));
    FFechamentoCaixa = fechamento.IsZero() ? FAberturaCaixa : fechamento;
    // A till closed past the period's last midnight sold, up to its closing, on that day: its reduction Z's.
    if (DateOf(FFechamentoCaixa) > DateOf(FPeriodoFinal))
        FFechamentoCaixa = DateOf(FPeriodoFinal);
    return !FAberturaCaixa.IsZero() && NoPeriodo(FAberturaCaixa);
}

void TGeracaoEFDContribuicoes::AnotarCaixaSemAbertura(Dataset& caixa)
{
    if (FCaixaSemAbertura)
        DM.Relatorio().AnotarNoArquivo(FApuracaoCreditos == 2 ? QStringLiteral("C405") : QStringLiteral("C490"),
                                       FApuracaoCreditos == 2 ? QStringLiteral("DT_DOC") : QStringLiteral("DT_DOC_INI"),
                                       QString(),
                                       Format(QString::fromUtf8(kCaixaSemAbertura),
                                              {Txt(caixa, "CAIXA_CONTROLE"),
                                               FormatDateTime(QStringLiteral("dd/mm/yyyy"), FAberturaCaixa)}));
}

Currency TGeracaoEFDContribuicoes::AliquotaECF(const QString& codigo)
{
    Dataset& t = *DM.TblECF_Tributacao;
    for (t.First(); !t.Eof(); t.Next())
        if (Txt(t, "CODIGOALIQUOTA") == codigo)
            return Exato(t, "ALIQUOTA");
    return Currency();
}

QString TGeracaoEFDContribuicoes::ItemCupom()
{
    Dataset& produto = *DM.tblCupomItemProduto;
    Dataset& unidade = *DM.tblCupomItemProdutoUnidade;
    return DM.ResgatarProdutoCodigo(Txt(produto, "Nome"), Txt(*DM.tblCupomItem, "CODIGO"),
                                    Txt(produto, "Embalagem"), unidade.IsEmpty() ? QString() : Txt(unidade, "NOME"),
                                    Txt(produto, "NCM"), QString(), QString(), QString(),
                                    Txt(produto, "CODIGOANP"), StrToTipoItem(Txt(produto, "Tipo_Item"), true),
                                    AliquotaECF(Txt(produto, "Alic_OUTROS")).ToLongDouble());
}

void TGeracaoEFDContribuicoes::MontarCupomItem(bool IsECF, bool IsSAT)
{
    Dataset& cupom = *DM.tblCupom;
    Dataset& i = *DM.tblCupomItem;
    Dataset& modelos = *DM.tblModeloDocFiscal;
    // The model's code, or the code itself when the ERP has no row for it.
    auto modelo = [&modelos](const char* codigo) {
        return modelos.Locate("CODIGOFISCAL", QString::fromLatin1(codigo), loCaseInsensitive | loPartialKey)
                   ? Txt(modelos, "CODIGOFISCAL")
                   : QString::fromLatin1(codigo);
    };
    // The registers an item's codes and amounts go to.
    const bool individual = FApuracaoCreditos == 2;
    const char* registroPIS = IsECF ? (individual ? "C481" : "C491") : FCupomSATConsolidado ? "C870" : "C810";
    const char* registroCOFINS = IsECF ? (individual ? "C485" : "C495") : FCupomSATConsolidado ? "C870" : "C810";
    // The registers that carry the item's CFOP.
    const bool comCFOP = IsSAT || (IsECF && !individual);
    int nItem = 0;
    // The codes the item's registers store (an empty one noted there), taken when the item is stored: its rows
    // are found by them, so an item without CST folds with one of 49 as the file shows them.
    const auto codigosDoItem = [&] {
        for (const int k : {0, 1})
            FCSTCupom[k] = CSTDoItem(Txt(i, k ? "COFINSCST" : "PISCST"), true, k ? registroCOFINS : registroPIS,
                                     k ? "CST_COFINS" : "CST_PIS", nItem);
    };
    for (i.First(); !i.Eof(); i.Next()) {
        ++nItem;
        // A product without code is in no item register: its item is left out (listed).
        if ((IsECF || IsSAT) && !ItemComCodigo(Txt(i, "CODIGO"), Txt(*DM.tblCupomItemProduto, "Nome"), DM.Relatorio()))
            continue;
        if ((IsECF || IsSAT) && !CSTsValidos(Txt(i, "PISCST"), Txt(i, "COFINSCST"), registroPIS, registroCOFINS, nItem))
            continue;
        if (comCFOP && !CFOPCupomValido(i, Empresa(), registroPIS, nItem))
            continue;
        // An item without value, nor the quantity and unit price that give it, is left out.
        const std::optional<Currency> preco = PrecoItem(i, registroPIS, nItem);
        if (!preco) {
            DM.Relatorio().AnotarItem(QString::fromLatin1(registroPIS), nItem, QStringLiteral("VL_ITEM"), QString(),
                                      QString::fromUtf8(kItemSemValor));
            continue;
        }
        FPrecoItem = *preco;
        // A discount over the item's value: the printer's item is left out (as any item without value), the
        // SAT's is stored at zero.
        const Currency P =
            SemSinal(ValorLiquido(i, *preco), registroPIS, "VL_ITEM", nItem, IsECF ? kItemNegativo : nullptr);
        const Currency aliqPIS = Exato(i, "PISAliquota"), aliqCOFINS = Exato(i, "COFINSAliquota");
        AliquotaAlemDoCampo(aliqPIS, QString::fromLatin1(registroPIS), QStringLiteral("ALIQ_PIS"), DM.Relatorio(), nItem);
        AliquotaAlemDoCampo(aliqCOFINS, QString::fromLatin1(registroCOFINS), QStringLiteral("ALIQ_COFINS"),
                            DM.Relatorio(), nItem);
        const Currency vPIS = ImpostoItem(aliqPIS, P), vCOFINS = ImpostoItem(aliqCOFINS, P);
        if (IsECF) {
            const bool semNumero = cupom.FieldByName("Numero").IsNull();
            const bool semQuantidade = i.FieldByName("QUANTIDADESAIDAESTOQUE").IsNull();
            if ((semNumero || Exato(cupom, "Numero") > Currency()) &&
                (semQuantidade || Exato(i, "QUANTIDADESAIDAESTOQUE") > Currency()) && P > Currency()) {
                // Once for the coupon: the report keeps one of the same note.
                if (semNumero)
                    DM.Relatorio().AnotarItem(QString::fromLatin1(individual ? "C405" : "C490"), 0, QString(),
                                              QString(), QString::fromUtf8(kCupomSemNumero));
                if (semQuantidade)
                    SemSaidaDoEstoque(QString::fromLatin1(registroPIS), nItem, DM.Relatorio());
                FModeloCupom = modelo("2D");
                if (individual) {
                    codigosDoItem();
                    MontarRegistroC400(P, vPIS, vCOFINS);
                } else if (FApuracaoCreditos == 1) {
                    codigosDoItem();
                    MontarRegistroC490(P, vPIS, vCOFINS);
                }
            }
        } else if (IsSAT) {
            FModeloCupom = modelo("59");
            codigosDoItem();
            if (FCupomSATConsolidado)
                MontarRegistroC860(P, vPIS, vCOFINS);
            else
                MontarRegistroC800(P, vPIS, vCOFINS);
        }
    }
}

// C481/C485 or C491/C495: found by CST and item, amounts added.
void TGeracaoEFDContribuicoes::AcumularItemECF(Dataset& d, bool cofins, bool consolidado, Currency P, Currency valor)
{
    Dataset& i = *DM.tblCupomItem;
    const char* cst = cofins ? "CST_COFINS" : "CST_PIS";
    const QString& cstItem = FCSTCupom[cofins];
    if (!d.Locate(QString::fromLatin1(cst) + ";COD_ITEM", QVariantList{cstItem, Txt(i, "CODIGO")},
                  loCaseInsensitive)) {
        const QString codigo = ItemCupom();
        d.Insert();
        GravarTexto(d, cst, cstItem);
        GravarTexto(d, "COD_ITEM", codigo);
        if (consolidado)
            GravarTexto(d, "CFOP", CFOPCupom(i, Empresa()));
        PorExato(d, cofins ? "QUANT_BC_COFINS" : "QUANT_BC_PIS", Currency());
        PorExato(d, cofins ? "ALIQ_COFINS_QUANT" : "ALIQ_PIS_QUANT", Currency());
    } else {
        d.Edit();
    }
    Somar(d, "VL_ITEM", P);
    Somar(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", P);
    PorExato(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", Exato(i, cofins ? "COFINSAliquota" : "PISAliquota"));
    Somar(d, cofins ? "VL_COFINS" : "VL_PIS", valor);
    GravarTexto(d, "COD_CTA", QString());
    d.Post();
}

void TGeracaoEFDContribuicoes::MontarRegistroC400(Currency P, Currency vPIS, Currency vCOFINS)
{
    Dataset& ecf = *DM.tblECF;
    Dataset& c400 = *DM.TblC400;
    const QVariant c001 = DM.TblC001->Active() && !DM.TblC001->IsEmpty()
                              ? DM.TblC001->FieldByName("RegistroC001Id").Value()
                              : QVariant();
    const QString serie = Txt(ecf, "SERIAL");
    const int caixa = Inteiro(Txt(ecf, "CODIGO"));
    // A printer the ERP keeps without serial number is still a printer of its own: told from the others by its
    // till's number, its sales are written as any printer's and its empty ECF_FAB is refused (noted at the end).
    const bool semSerie = serie.trimmed().isEmpty();
    const bool achou =
        !c001.isNull() &&
        (semSerie ? c400.Locate("RegistroC001Id;COD_MOD;ECF_MOD;ECF_FAB;ECF_CX",
                                QVariantList{c001, FModeloCupom, Txt(ecf, "DRIVER"), QString(), caixa},
                                loCaseInsensitive | loNullAsEmpty)
                  : c400.Locate("RegistroC001Id;COD_MOD;ECF_MOD;ECF_FAB",
                                QVariantList{c001, FModeloCupom, Txt(ecf, "DRIVER"), serie}, loCaseInsensitive));
    if (!achou) {
        MontarRegistroC010();
        c400.Insert();  // brings the C001 row first when the establishment has none
        GravarTexto(c400, "COD_MOD", FModeloCupom);
        GravarTexto(c400, "ECF_MOD", Txt(ecf, "DRIVER"));
        GravarTexto(c400, "ECF_FAB", semSerie ? serie.trimmed() : serie);
        c400.FieldByName("ECF_CX").SetAsInteger(caixa);
        c400.Post();
        // A point of sale whose printer the ERP lost keeps its till: the printer's model is what goes empty.
        impressorafiscal::AnotarSemModelo(DM.Relatorio(), impressorafiscal::TEscrituracao::Contribuicoes,
                                          {Txt(ecf, "DRIVER"), serie, QString::number(caixa)});
    }
    if (semSerie)
        ContarCupomSemSerie(serie, caixa, Txt(ecf, "DRIVER"), P);
    // One reduction per day of the till: matched by the day, whatever the time of opening.
    Dataset& c405 = *DM.TblC405;
    const TDateTime abertura = FAberturaCaixa;
    if (!LocalizarDia(c405, "DT_DOC", abertura)) {
        c405.Insert();
        c405.FieldByName("DT_DOC").SetAsDateTime(abertura);
        c405.Post();
        AnotarReducaoSemContadores(DM.Relatorio(), Txt(ecf, "SERIAL"), abertura);
    }
    AcumularItemECF(*DM.TblC481, false, false, P, vPIS);
    AcumularItemECF(*DM.TblC485, true, false, P, vCOFINS);
    AnotarCupomGerado(*DM.TblCupomECFGeradoC405, ecf, FAberturaCaixa, P);
}

// The coupon's item stored under the C400 of a printer without serial number, which its till and model tell
// apart (as they find its C400): its coupons counted (the items of a coupon come one after the other) and their
// values summed.
void TGeracaoEFDContribuicoes::ContarCupomSemSerie(const QString& serie, int caixa, const QString& modelo, Currency P)
{
    auto i = std::find_if(FImpressorasSemSerie.begin(), FImpressorasSemSerie.end(), [&](const TImpressoraSemSerie& s) {
        return s.Caixa == caixa && s.Modelo.compare(modelo, Qt::CaseInsensitive) == 0;
    });
    if (i == FImpressorasSemSerie.end()) {
        TImpressoraSemSerie nova;
        nova.Serie = serie;
        nova.Caixa = caixa;
        nova.Modelo = modelo;
        i = FImpressorasSemSerie.insert(FImpressorasSemSerie.end(), nova);
    }
    const long long cupom = DM.tblCupom->FieldByName("CAIXACUPOM_CONTROLE").AsLargeInt();
    if (i->Cupons == 0 || i->UltimoCupom != cupom)
        ++i->Cupons;
    i->UltimoCupom = cupom;
    i->Valor += P;
}

void TGeracaoEFDContribuicoes::MontarRegistroC490(Currency P, Currency vPIS, Currency vCOFINS)
{
    Dataset& c490 = *DM.TblC490;
    const TDateTime abertura = FAberturaCaixa, fechamento = FFechamentoCaixa;
    const bool achou = DM.TblC001->Active() && !DM.TblC001->IsEmpty() && LocalizarLinha(c490, [&](Dataset& d) {
        return DateOf(ComoData(d.FieldByName("DT_DOC_INI"))) == DateOf(abertura) &&
               DateOf(ComoData(d.FieldByName("DT_DOC_FIN"))) == DateOf(fechamento) &&
               Txt(d, "COD_MOD").compare(FModeloCupom, Qt::CaseInsensitive) == 0;
    });
    if (!achou) {
        MontarRegistroC010();
        c490.Insert();
        c490.FieldByName("DT_DOC_INI").SetAsDateTime(abertura);
        c490.FieldByName("DT_DOC_FIN").SetAsDateTime(fechamento);
        GravarTexto(c490, "COD_MOD", FModeloCupom);
        c490.Post();
    }
    AcumularItemECF(*DM.TblC491, false, true, P, vPIS);
    AcumularItemECF(*DM.TblC495, true, true, P, vCOFINS);
    AnotarCupomGerado(*DM.TblCupomECFGeradoC490, *DM.tblECF, FAberturaCaixa, P);
}

namespace {

struct TValoresSAT {
    TDateTime D;
    qint64 N = 0;
    QString S;
};

// The CF-e key holds, after the state, month, issuer's CNPJ and model (22 digits), the SAT's serial number (9) and
// the coupon's number (6): what the ERP leaves empty is read there, and noted.
TValoresSAT ValoresSAT(Dataset& cupom, Dataset& ecf, const char* registro)
{
    TValoresSAT v;
    const QString chave = SomenteNumeros(Txt(cupom, "Chave_Consulta"));
    v.D = DataCFe(cupom);
    const QString numero = Txt(cupom, "NUMERO_CUPOM_SAT");
    v.N = numero.size() <= 6 ? Inteiro(numero) : Inteiro(numero.left(6));
    v.S = SomenteNumeros(Txt(ecf, "SERIAL")).left(9);
    TRelatorioGeracao* relatorio = RelatorioAtivo();
    if (v.N <= 0 && chave.size() == 44) {
        v.N = Inteiro(chave.mid(31, 6));
        const char* campo = std::strcmp(registro, "C800") == 0 ? "NUM_CFE" : "DOC_INI";
        if (relatorio)
            relatorio->AnotarItem(QString::fromLatin1(registro), 0, QString::fromLatin1(campo), numero,
                                  QString::fromUtf8(kSemNumeroSAT));
    }
    if (Inteiro(v.S) <= 0 && chave.size() == 44) {
        if (relatorio)
            relatorio->AnotarItem(QString::fromLatin1(registro), 0, QStringLiteral("NR_SAT"), Txt(ecf, "SERIAL"),
                                  QString::fromUtf8(kSemSerieSAT));
        v.S = chave.mid(22, 9);
    }
    return v;
}

} // namespace

void TGeracaoEFDContribuicoes::MontarItemSAT(Dataset& d, Currency P, Currency vPIS, Currency vCOFINS)
{
    Dataset& i = *DM.tblCupomItem;
    const QString cfop = CFOPCupom(i, Empresa());
    const QString codigo = ItemCupom();
    Abrir(d);
    // Exact find: case matters and the rates are compared as stored.
    if (d.Locate("CFOP;COD_ITEM;CST_PIS;ALIQ_PIS;CST_COFINS;ALIQ_COFINS",
                 QVariantList{cfop, codigo, FCSTCupom[0], Exato(i, "PISAliquota").ToDouble(), FCSTCupom[1],
                              Exato(i, "COFINSAliquota").ToDouble()})) {
        d.Edit();
    } else {
        d.Insert();
        GravarTexto(d, "CFOP", cfop);
        GravarTexto(d, "COD_ITEM", codigo);
        GravarTexto(d, "CST_PIS", FCSTCupom[0]);
        PorExato(d, "ALIQ_PIS", Exato(i, "PISAliquota"));
        GravarTexto(d, "CST_COFINS", FCSTCupom[1]);
        PorExato(d, "ALIQ_COFINS", Exato(i, "COFINSAliquota"));
    }
    Somar(d, "VL_ITEM", P);
    Somar(d, "VL_BC_PIS", P);
    Somar(d, "VL_PIS", vPIS);
    Somar(d, "VL_BC_COFINS", P);
    Somar(d, "VL_COFINS", vCOFINS);
    GravarTexto(d, "COD_CTA", QString());
    d.Post();
}

void TGeracaoEFDContribuicoes::MontarRegistroC800(Currency P, Currency vPIS, Currency vCOFINS)
{
    Dataset& cupom = *DM.tblCupom;
    Dataset& i = *DM.tblCupomItem;
    const TValoresSAT v = ValoresSAT(cupom, *DM.tblECF, "C800");
    MontarRegistroC010();
    Dataset& c800 = *DM.TblC800;
    Abrir(c800);
    if (c800.Locate("COD_SIT;NUM_CFE;NR_SAT", QVariantList{QStringLiteral("00"), v.N, v.S.toLongLong()})) {
        c800.Edit();
    } else {
        c800.Insert();
        GravarTexto(c800, "COD_MOD", FModeloCupom);
        GravarTexto(c800, "COD_SIT", QStringLiteral("00"));
        c800.FieldByName("NUM_CFE").SetAsInteger(v.N);
        c800.FieldByName("DT_DOC").SetAsDateTime(v.D);
        c800.FieldByName("NR_SAT").SetAsInteger(v.S.toLongLong());
        GravarTexto(c800, "CHV_CFE", SomenteNumeros(Txt(cupom, "Chave_Consulta")));
        GravarTexto(c800, "CNPJ_CPF", SomenteNumeros(Txt(cupom, "CPF_CNPJ_VALUE")));
        PorExato(c800, "VL_CFE", Exato(cupom, "VALOR_TOTAL_CFE"));
        PorExato(c800, "VL_DESC", Exato(cupom, "VALORDesconto"));
        PorExato(c800, "VL_OUT_DA", Currency());
        PorExato(c800, "VL_PIS_ST", Currency());
        PorExato(c800, "VL_COFINS_ST", Currency());
    }
    Somar(c800, "VL_MERC", FPrecoItem);
    Somar(c800, "VL_ICMS", ImpostoItem(Exato(i, "ICMSALIQUOTA"), P));
    Somar(c800, "VL_PIS", vPIS);
    Somar(c800, "VL_COFINS", vCOFINS);
    c800.Post();
    MontarItemSAT(*DM.TblC810, P, vPIS, vCOFINS);
}

void TGeracaoEFDContribuicoes::MontarRegistroC860(Currency P, Currency vPIS, Currency vCOFINS)
{
    const TValoresSAT v = ValoresSAT(*DM.tblCupom, *DM.tblECF, "C860");
    MontarRegistroC010();
    Dataset& c860 = *DM.TblC860;
    Abrir(c860);
    // One row per SAT device and day.
    const bool achou = LocalizarLinha(c860, [&](Dataset& d) {
        return Txt(d, "COD_MOD") == FModeloCupom && Txt(d, "NR_SAT") == v.S &&
               DateOf(ComoData(d.FieldByName("DT_DOC"))) == DateOf(v.D);
    });
    if (achou) {
        // The first and last numbers of the day's coupons, compared as numbers.
        c860.Edit();
        if (v.N < Inteiro(Txt(c860, "DOC_INI")))
            GravarTexto(c860, "DOC_INI", QString::number(v.N));
        if (v.N > Inteiro(Txt(c860, "DOC_FIM")))
            GravarTexto(c860, "DOC_FIM", QString::number(v.N));
        c860.Post();
    } else {
        c860.Insert();
        GravarTexto(c860, "COD_MOD", FModeloCupom);
        c860.FieldByName("DT_DOC").SetAsDateTime(DateOf(v.D));
        GravarTexto(c860, "DOC_INI", QString::number(v.N));
        GravarTexto(c860, "DOC_FIM", QString::number(v.N));
        GravarTexto(c860, "NR_SAT", v.S);
        c860.Post();
    }
    MontarItemSAT(*DM.TblC870, P, vPIS, vCOFINS);
}

void TGeracaoEFDContribuicoes::MontarBlocoNFCe()
{
    // The period's NFC-e, one row per item (one without item for an NFC-e the ERP keeps without any): the authorised
    // ones consolidated by item with the issued NF-e.
    Dataset& i = *DM.TblNFCe;
    i.Close();
    i.ParamByName("INICIO").SetAsString(modulosped::TextoInicioDia(FPeriodoInicial));
    i.ParamByName("FINAL").SetAsString(modulosped::TextoFimDia(FPeriodoFinal));
    i.Open();
    BarraTotal(2, i.RecordCount());
    Barra(2, 0);
    long long n = 0;
    for (i.First(); !i.Eof();) {
        // The coupon's rows, read once for its value before its items are stored.
        const int primeira = i.RecNo();
        const QString cupom = Txt(i, "CAIXACUPOM_CONTROLE");
        const bool semItens = i.FieldByName("CAIXACUPOMITEM_CONTROLE").IsNull();
        Currency valor = semItens ? Exato(i, "VALORCUPOM") : Currency();
        int linhas = 0;
        for (; !i.Eof() && Txt(i, "CAIXACUPOM_CONTROLE") == cupom; i.Next(), ++linhas)
            if (!semItens)
                valor += ValorLiquido(i, PrecoItem(i, nullptr, 0).value_or(Currency()));
        i.SetRecNo(primeira);

        const TDateTime fechamento = ComoData(i.FieldByName("DATA_FECHAMENTO"));
        const TDateTime data = fechamento.IsZero() ? ComoData(i.FieldByName("DATAHORA")) : fechamento;
        DM.Relatorio().Documento({QStringLiteral("65"), QString(), Txt(i, "NUMERO_CUPOM_SAT"), data});
        // A sale as EFD ICMS/IPI writes it: a cancelled one is no revenue, one the ERP cannot tell is named.
        const TEstadoNFCe estado =
            data.IsZero() ? TEstadoNFCe::SemEstado
                          : EstadoNFCe(i.FieldByName("SAT"), i.FieldByName("OPERACAO"), QStringLiteral("C181"),
                                       QString(), valor, DM.Relatorio());
        if (data.IsZero())
            AnotarCupomIncompleto(DM.Relatorio(), kNFCeSemData, "C181", valor);
        if (estado == TEstadoNFCe::Autorizada && fechamento.IsZero())
            DM.Relatorio().AnotarItem(QStringLiteral("C180"), 0, QStringLiteral("DT_DOC_INI"), QString(),
                                      QString::fromUtf8(kNFCeSemFechamento));
        if (estado == TEstadoNFCe::Autorizada && semItens)
            AnotarCupomIncompleto(DM.Relatorio(), kNFCeSemItens, "C181", valor);
        for (int nItem = 1; nItem <= linhas; ++nItem, i.Next()) {
            if (estado == TEstadoNFCe::Autorizada && !semItens)
                MontarItemNFCe(nItem);
            Barra(2, ++n);
        }
    }
    Barra(2, 0);
    i.Close();
    if (n > 0) {
        FecharBlocoC();
        FecharBloco0();
    }
}

void TGeracaoEFDContribuicoes::MontarItemNFCe(int nItem)
{
    Dataset& i = *DM.TblNFCe;
    if (!CSTsValidos(Txt(i, "PISCST"), Txt(i, "COFINSCST"), "C181", "C185", nItem) ||
        !CFOPCupomValido(i, Empresa(), "C181", nItem))
        return;
    const std::optional<Currency> preco = PrecoItem(i, "C181", nItem);
    if (!preco) {
        DM.Relatorio().AnotarItem(QStringLiteral("C181"), nItem, QStringLiteral("VL_ITEM"), QString(),
                                  QString::fromUtf8(kItemSemValor));
        return;
    }
    const Currency bruto = SemSinal(*preco + Exato(i, "VALORACRESCUNITTOTAL"), "C181", "VL_ITEM", nItem);
    const Currency liquido = SemSinal(ValorLiquido(i, *preco), "C181", "VL_BC_PIS", nItem);
    TItemConsolidado item;
    item.Modelo = QStringLiteral("65");
    item.CodItem = DM.ResgatarProdutoCodigo(Txt(i, "NOME"), Txt(i, "CODIGO"), Txt(i, "EMBALAGEM"), Txt(i, "UNIDADE"),
                                            Txt(i, "NCM"), QString(), QString(), QString(), Txt(i, "CODIGOANP"),
                                            StrToTipoItem(Txt(i, "TIPO_ITEM"), true),
                                            Exato(i, "ICMS_ALIQUOTA").ToLongDouble());
    if (item.CodItem.isEmpty())  // a product without code is in no C180 (listed)
        return;
    item.Nome = Txt(i, "NOME");
    item.NCM = Txt(i, "NCM");
    item.CFOP = CFOPCupom(i, Empresa());
    item.Valor = bruto;
    item.Desconto = SemSinal(bruto - liquido, "C181", "VL_DESC", nItem);
    for (const int k : {0, 1}) {
        item.CST[k] =
            CSTDoRegistro(Txt(i, k ? "COFINSCST" : "PISCST"), k ? "C185" : "C181", k ? "CST_COFINS" : "CST_PIS", nItem);
        item.Aliquota[k] = Exato(i, k ? "COFINSALIQUOTA" : "PISALIQUOTA");
        AliquotaAlemDoCampo(item.Aliquota[k], QString::fromLatin1(k ? "C185" : "C181"),
                            QString::fromLatin1(k ? "ALIQ_COFINS" : "ALIQ_PIS"), DM.Relatorio(), nItem);
        item.Base[k] = liquido;
        item.Imposto[k] = ImpostoItem(item.Aliquota[k], liquido);
    }
    MontarRegistroC180(item);
}
