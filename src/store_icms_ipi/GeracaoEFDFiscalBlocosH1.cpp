// Blocks H and 1 of a generated filing: the stock inventory (H005, H010 per item, H020 for the reasons that
// carry the item's ICMS) valued from the ERP's stock ledger, register 1010, and the fuel registers of a filling
// station (1300 per fuel and day, 1310 per tank, 1320 per nozzle, 1350 to 1370 for the pumps).
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/EstoqueNaData.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

using namespace geracao;

namespace {

// Block 1 switched off in the ERP's parameters: the file goes without its 1010.
const char* const kSem1010 =
    "bloco 1 desligado no ERP (parâmetro SPED_BLOCO_1): o arquivo sai sem o registro 1010, que o validador exige em "
    "todo arquivo; ligue o bloco 1 no ERP e gere a escrituração de novo";

const char* const kSqlParametroMemo = "SELECT VALOR_MEMO FROM PARAMETRO WHERE DESCRICAO = :VALOR";
const char* const kSqlParametroString = "SELECT VALOR_STRING FROM PARAMETRO WHERE DESCRICAO = :VALOR";

// An item whose cost the ERP lost, or keeps below zero, is valued at 0 (the layout's values carry no sign).
const char* const kSemCusto =
    "item %s (%s) sem custo no cadastro do produto no ERP: gravados VL_UNIT e VL_ITEM 0; informe o custo no ERP e "
    "gere de novo";
const char* const kCustoNegativo =
    "item %s (%s) de custo negativo no cadastro do produto no ERP: gravados VL_UNIT e VL_ITEM 0; corrija o custo no "
    "ERP e gere de novo";

long double Valor(Dataset& ds, const char* coluna)
{
    return Numero(ds.FieldByName(QString::fromLatin1(coluna)));
}
void PorValor(Dataset& ds, const char* coluna, long double v)
{
    // A stock and a cost at their columns' limits multiply past any column, and past Currency: the product is
    // held where Currency holds it, then fitted to its column and noted (PorExato).
    constexpr long double kMaior = 1e14L;
    PorExato(ds, coluna, Currency(std::clamp(v, -kMaior, kMaior)));
}

long double Arred(int casas, long double v) { return ArredondarValor(casas, false, v); }

// The item code of a product (its 0200, with the unit's 0190 left current).
QString CodigoItem(TDMSPEDFiscal& dm, Dataset& produto, const QString& codigo, const QString& unidadeNome)
{
    return dm.ResgatarProdutoCodigo(Txt(produto, "Nome"), codigo, Txt(produto, "Embalagem"), unidadeNome,
                                    Txt(produto, "NCM"), QString(), QString(), QString(),
                                    Txt(produto, "CODIGOANP"), StrToTipoItem(Txt(produto, "Tipo_Item"), true),
                                    NumeroRegional(Txt(produto, "ICMS_CST_VENDA")), Inteiro(Txt(produto, "CEST")),
                                    true);
}

QString MotivoInventario(const TDMSPEDFiscal& dm) { return TabelaMotInv[StrToMotInv(dm.FMotivoInv)]; }

// State of one inventory run.
struct TInventario {
    explicit TInventario(TDMSPEDFiscal& modulo) : dm(modulo) {}
    TDMSPEDFiscal& dm;
    long double ValorTotal = 0;
    QString ContaAnalitica;
    QString CalcularIR;

    void H005();
    // The H010 of the current position's item, `codigo`, with its `quantidade` added.
    void H010(const QString& codigo, Currency quantidade);
    void H020();

private:
    long double Custo(Dataset& produto, const QString& item);
};

// The product's cost; one the ERP lost or keeps below zero is 0, named with the item.
long double TInventario::Custo(Dataset& produto, const QString& item)
{
    const Field& custo = Campo(produto, "Custo");
    const char* falta = custo.IsNull() ? kSemCusto : Exato(custo) < Currency() ? kCustoNegativo : nullptr;
    if (!falta)
        return Exato(custo).ToLongDouble();
    dm.Relatorio().AnotarNoArquivo(QStringLiteral("H010"), QStringLiteral("VL_UNIT"),
                                   custo.IsNull() ? QString("") : TextoValor(Exato(custo)),
                                   Format(QString::fromUtf8(falta), {item, Txt(produto, "Nome").trimmed()}));
    return 0;
}

void TInventario::H005()
{
    Dataset& h005 = *dm.TblH005;
    Abrir(h005);
    const QString motivo = MotivoInventario(dm);
    if (dm.FGerarInvetario <= 0) {
        h005.Insert();
        h005.FieldByName("DT_INV").SetAsDateTime(DateOf(dm.FPeriodoFinal));
        PorValor(h005, "VL_INV", 0);
        h005.FieldByName("MOT_INV").SetAsString(motivo);
        h005.Post();
        return;
    }
    // The table holds the H005 of this filing only; the date is a day.
    const TDateTime data = DateOf(dm.FDataFinalInventario);
    const QVariant arquivo = dm.Tbl0000->FieldByName("Registro0000Id").Value();
    if (h005.Locate("Registro0000Id;DT_INV;MOT_INV", QVariantList{arquivo, ToQDate(data), motivo}))
        return;
    h005.Insert();
    h005.FieldByName("DT_INV").SetAsDateTime(data);
    PorValor(h005, "VL_INV", 0);
    h005.FieldByName("MOT_INV").SetAsString(motivo);
    h005.Post();
}

void TInventario::H010(const QString& codigo, Currency quantidade)
{
    Dataset& produto = *dm.TblInventarioProduto;
    const QString item = CodigoItem(dm, produto, codigo, Txt(*dm.TblInventarioProdutosUnidade, "NOME"));
    if (item.isEmpty())
        return;  // an item whose code the layout cannot take is listed, not inventoried

    Dataset& h010 = *dm.TblH010;
    Abrir(h010);
    const QVariant h005 = dm.TblH005->FieldByName("RegistroH005Id").Value();
    if (h010.Locate("RegistroH005Id;IND_PROP;COD_ITEM;COD_PART", QVariantList{h005, 0, item, QString()},
                    loCaseInsensitive | loNullAsEmpty)) {
        h010.Edit();
        // The item is valued again below with its whole quantity.
        ValorTotal -= Arred(2, Valor(h010, "VL_ITEM"));
    } else {
        h010.Insert();
        h010.FieldByName("IND_PROP").SetAsInteger(0);  // own goods in own possession
        h010.FieldByName("COD_ITEM").SetAsString(item);
        PorValor(h010, "VL_ITEM", 0);
        PorValor(h010, "QTD", 0);
        PorValor(h010, "VL_ITEM_IR", 0);
    }
    dm.UnidadeDoItem(h010, 0);
    // Each position's quantity is rounded once (estoque_na_data::Quantidade): the item's is their exact sum, as
    // block K sums them per product.
    PorExato(h010, "QTD", Exato(h010, "QTD") + quantidade);
    const long double qtd = Valor(h010, "QTD");
    const long double unitario = Arred(2, Custo(produto, item));
    const long double total = Arred(2, unitario * qtd);
    PorValor(h010, "VL_UNIT", unitario);
    PorValor(h010, "VL_ITEM", total);
    ValorTotal += Arred(2, total);

    if (CalcularIR == QLatin1String("S")) {
        if (total > 0) {
            const long double g = qtd * unitario;
            const long double icms =
                Arred(2, Valor(produto, "ICMS_ALIQUOTA") * (Valor(produto, "ICMS_BASE_PERCENTUAL") * g / 100) / 100);
            const long double ipi = Arred(2, Valor(produto, "IPI_SAIDA") * g / 100);
            const long double pis = Arred(2, Valor(produto, "PIS_ALIQUOTA") * g / 100);
            const long double cofins = Arred(2, Valor(produto, "COFINS_ALIQUOTA") * g / 100);
            PorValor(h010, "VL_ITEM_IR", Arred(2, g - ipi - icms - pis - cofins));
        }
    } else {
        PorValor(h010, "VL_ITEM_IR", 0);
    }

    dm.ContaAnaliticaSemPlano(QStringLiteral("H010"),
                              ContaAnalitica.isEmpty() ? Txt(produto, "CONTA_ANALITICA_SPED") : ContaAnalitica);
    h010.Post();
    H020();
}

void TInventario::H020()
{
    if (Inteiro(Txt(*dm.TblH005, "MOT_INV")) <= 1)
        return;
    Dataset& h020 = *dm.TblH020;
    Dataset& detalhe = *dm.QryInventarioProdutoDetalhe;
    Abrir(h020);
    // One H020 per H010: an item met again from another location adds its ICMS to the same row.
    if (!h020.IsEmpty()) {
        h020.First();
        h020.Edit();
        PorValor(h020, "BC_ICMS", Valor(h020, "BC_ICMS") + Valor(detalhe, "ICMSBASECALCULO"));
    } else {
        h020.Insert();
        h020.FieldByName("CST_ICMS").SetAsString(Txt(*dm.TblInventarioProduto, "SITUACAO_TRIBUTARIA"));
        PorValor(h020, "BC_ICMS", Valor(detalhe, "ICMSBASECALCULO"));
    }
    PorValor(h020, "VL_ICMS", Valor(h020, "VL_ICMS") + Valor(detalhe, "ICMSVALOR"));
    h020.Post();
}

// The setting of a PARAMETRO row read by its own column; empty when the row is missing.
QString Parametro(Dataset& q, const char* sql, const char* descricao, const char* coluna)
{
    q.Close();
    q.SetSQL(QString::fromLatin1(sql));
    q.ParamByName("VALOR").SetAsString(QString::fromLatin1(descricao));
    q.Open();
    return q.IsEmpty() ? QString() : Txt(q, coluna);
}

// Progress bar 2 back at 0 however the inventory ends.
struct TBarraInventario {
    ~TBarraInventario() { Barra(2, 0); }
};

void GerarInventario(TDMSPEDFiscal& dm)
{
    TInventario inv(dm);
    inv.H005();

    Dataset& q = *dm.qryPesquisa;
    inv.ContaAnalitica = Parametro(q, kSqlParametroMemo, "CONTA_ANALITICA_H010", "VALOR_MEMO");
    inv.CalcularIR = Parametro(q, kSqlParametroString, "CALCULAR_IR_H010", "VALOR_STRING");

    // Every stock position at the inventory's date in one read; the product of each follows it by its code.
    Dataset& posicoes = *dm.QryInventarioProdutoDetalhe;
    posicoes.Close();
    posicoes.ParamByName("FINAL").SetAsString(modulosped::TextoFimDia(dm.FDataFinalInventario));
    posicoes.Open();

    TBarraInventario barra;
    BarraTotal(2, posicoes.RecordCount());
    Barra(2, 0);

    estoque_na_data::TNomeacao nomes(dm, dm.FDataFinalInventario, estoque_na_data::TRegistro::H010);
    Dataset& prod = *dm.TblInventarioProduto;
    long long posicao = 0;
    for (posicoes.First(); !posicoes.Eof(); posicoes.Next()) {
        estoque_na_data::TPosicao situacao = estoque_na_data::Situacao(posicoes);
        if (situacao == estoque_na_data::TPosicao::ComEstoque) {
            Abrir(prod);
            Abrir(*dm.TblInventarioProdutosUnidade);
            if (prod.IsEmpty())  // the product left the ERP after the positions were read
                situacao = estoque_na_data::TPosicao::SemProduto;
            else
                inv.H010(Txt(posicoes, "CODIGO"), estoque_na_data::Quantidade(posicoes));
        }
        nomes.Nomear(posicoes, situacao);
        Barra(2, ++posicao);
    }
    nomes.NomearTotal();

    Dataset& h005 = *dm.TblH005;
    h005.Edit();
    PorValor(h005, "VL_INV", inv.ValorTotal);
    h005.Post();
}

} // namespace

void TDMSPEDFiscal::GerarBlocoH()
{
    Dataset& arquivo = *Tbl0000;
    if (FGerarBlocoH) {
        if (FGerarInvetario <= 0) {
            TInventario(*this).H005();
        } else {
            GerarInventario(*this);
        }
    }

    arquivo.Edit();
    arquivo.FieldByName("RegistroH990QTD_LIN_H").SetAsInteger(FLinhasH);
    arquivo.Post();
    IndicarMovimento({"RegistroH001IND_MOV"});
}

// ----------------------------------------------------------------------------------------------------------
// Block 1

void TDMSPEDFiscal::GerarRegistro1010()
{
    Dataset& arquivo = *Tbl0000;
    ++FLinhas1;  // 1001

    // Register 1010 entered the layout in July 2012 (version 006): a filing of an earlier period has none.
    const bool com1010 = arquivo.FieldByName("COD_VER").AsString().toInt() >= 6;
    if (com1010 && !FGerarBloco1)
        Relatorio().AnotarNoArquivo(QStringLiteral("1010"), QString(), QString(), QString::fromUtf8(kSem1010),
                                    {.Recusa = true});
    if (FGerarBloco1 && com1010) {
        Dataset& t = *Tbl1010;
        Abrir(t);
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(arquivo.FieldByName("Registro0000Id").Value());
        for (const char* indicador : {"IND_EXP", "IND_CCRF", "IND_COMB", "IND_USINA", "IND_VA", "IND_EE", "IND_CART",
                                      "IND_FORM", "IND_AER", "IND_GIAF1", "IND_GIAF3", "IND_GIAF4"})
            t.FieldByName(QString::fromLatin1(indicador)).SetAsString(TabelaSimNao[1]);
        t.Post();
        ++FLinhas1;
    }

    ++FLinhas1;  // 1990
    arquivo.Edit();
    arquivo.FieldByName("Registro1990QTD_LIN_1").SetAsInteger(FLinhas1);
    arquivo.Post();
    IndicarMovimento({"Registro1001IND_MOV"});
}

namespace {

Currency A3(Currency v) { return Arredondar(v, 3); }
Currency T3(Currency v) { return Truncar(v, 3); }

// The layout's volumes carry no sign, and the ERP keeps no meter's maximum: a closing reading below the opening
// (a meter that passed its maximum and began again at zero, or a reading typed wrong) cannot be told apart nor
// split here. The nozzle's sale is written 0 and named, with what the user does about it: the validator refuses a
// VOL_VENDAS that is not VAL_FECHA - VAL_ABERT - VOL_AFERI.
const char* const kVendaNegativa =
    "tanque %s, bico %s, dia %s: leitura de abertura %s, de fechamento %s e aferição %s dão venda negativa: "
    "gravado 0; se o contador passou do máximo e recomeçou do zero, informe dois registros 1320 (da abertura ao "
    "máximo e de zero ao fechamento) %s; se a leitura foi digitada errada, corrija-a no ERP e gere de novo";
const char* const kSemAbertura =
    "tanque %s, bico %s, dia %s: sem leitura de abertura no ERP: gravada a de fechamento, %s, e venda 0 do bico";
const char* const kSemFechamento =
    "tanque %s, bico %s, dia %s: sem leitura de fechamento no ERP: gravada a última leitura do bico, %s";
const char* const kLeituraNegativa = "tanque %s, bico %s, dia %s: leitura negativa no ERP: gravado 0";
const char* const kVolumeNegativo = "tanque %s, dia %s: volume negativo no ERP: gravado 0";
// The validator refuses a VOL_SAIDAS that is not the sum of the tank's 1320.
const char* const kSaidasDoERP =
    "tanque %s, dia %s: bico sem venda conhecida (veja o registro 1320): gravadas as saídas do tanque que o ERP "
    "informa, não a soma das vendas dos bicos, que o validador exige; corrija os 1320 do tanque e as suas saídas "
    "(VOL_SAIDAS do 1310) no editor da escrituração (%s; %s), ou as leituras dos bicos no ERP e gere de novo";

// A day whose exits passed what the tank had (opening stock and entries): the layout's numbers carry no sign, so
// the book stock is written 0, and the validator refuses it while ESTQ_ESCR is not VOL_DISP - VOL_SAIDAS.
const char* const kEstoqueNegativo =
    "saídas do dia maiores que o estoque de abertura mais as entradas: estoque escritural negativo, que o leiaute não "
    "admite, gravado 0, e o validador recusa ESTQ_ESCR diferente de VOL_DISP - VOL_SAIDAS; confira no ERP as "
    "leituras dos bicos (encerrantes e aferições), as notas de entrada de combustível não lançadas no tanque e o "
    "estoque de abertura do dia, e gere de novo";
const char* const kTanqueNegativo =
    "tanque %s, %s, dia %s: estoque de abertura %s, entradas %s, saídas %s: estoque escritural %s, gravado 0";
const char* const kCombustivelNegativo =
    "%s, dia %s: estoque de abertura %s, entradas %s, saídas %s dos tanques: estoque escritural %s, gravado 0";
const char* const kTanquesNaoSomam =
    "%s, dia %s: o tanque %s saiu mais do que tinha e tem ESTQ_ESCR 0 (veja o registro 1310), assim o ESTQ_ESCR do "
    "dia, %s, não é a soma dos tanques";

// A tank's day or a pump's nozzle whose fuel the ERP lost, or keeps without a code (the item's code is the key of
// its rows): named, with what is left out.
const char* const kTanqueNaoGerado = "tanque %s, dia %s: %s: movimentação do dia não gerada (1300, 1310 e 1320); "
                                     "corrija-o no ERP e gere de novo";
const char* const kBicoNaoGerado = "%s, bico %s: %s: registro 1370 não gerado; corrija-o no ERP e gere de novo";
const char* const kSemCombustivel = "sem combustível no ERP (nenhum produto ativo no local do tanque)";
const char* const kCombustivelSemCodigo = "combustível %s sem código no ERP";
// A till is of the day it opened; one the ERP keeps without its opening moment, of its own day; one without either
// belongs to no period, and every generation names its tanks.
const char* const kCaixaSemAbertura =
    "tanque %s, dia %s: caixa %s sem data de abertura no ERP: movimentação do tanque tomada no dia do caixa";
const char* const kMotivoCaixaSemAbertura =
    "caixa sem data de abertura no ERP: movimentação do tanque tomada no dia do caixa";
const char* const kCaixaSemData =
    "tanque %s, caixa %s: caixa sem data de abertura nem dia no ERP: movimentação do tanque e leituras dos seus bicos "
    "não geradas em nenhum período (1300, 1310 e 1320); informe no ERP a data do caixa e gere o período dela de novo";

// A pump and its seals by the ERP's codes, and what became of a required field the ERP left empty.
const char* const kBomba = "bomba %s do ERP";
const char* const kLacre = "%s, lacre %s";
const char* const kLacreSemNumero = "%s, lacre de código %s no ERP";
const char* const kSemTipoMedicao = "%s: sem tipo de medição no ERP: gravado 0 (analógico)";

// A tank and day as the report names them.
struct TTanqueDia {
    QString tanque, dia;
};

void AdvanceOverall()
{
    if (FrmProgresso)
        FrmProgresso->SetAtual(FrmProgresso->Atual(1) + 1, 1);
}

// Exits, book stock, gain or loss and physical closing of a 1300 or 1310 row for one movement row. The book stock
// keeps its sign until the day is whole (SemEstoqueNegativo).
void Fechamento(Dataset& t, Currency saida, Currency ganhoPerda)
{
    PorExato(t, "VOL_SAIDAS", Exato(t, "VOL_SAIDAS") + A3(saida));
    PorExato(t, "ESTQ_ESCR", A3(Exato(t, "VOL_DISP") - Exato(t, "VOL_SAIDAS")));
    // Every difference the ERP measured is a gain or a loss, however small: the physical closing is the stock
    // measured, not the book's.
    if (ganhoPerda >= Currency())
        PorExato(t, "VAL_AJ_GANHO", Exato(t, "VAL_AJ_GANHO") + ganhoPerda);
    else
        PorExato(t, "VAL_AJ_PERDA", Exato(t, "VAL_AJ_PERDA") - ganhoPerda);
    PorExato(t, "FECH_FISICO",
              A3(Exato(t, "ESTQ_ESCR") + Exato(t, "VAL_AJ_GANHO") - Exato(t, "VAL_AJ_PERDA")));
}

// The gain or loss that keeps the physical closing the stock measured, against the book stock the row holds now.
void ConciliarGanhoPerda(Dataset& t)
{
    Currency ganho = Exato(t, "VAL_AJ_GANHO");
    Currency perda = Exato(t, "VAL_AJ_PERDA");
    const Currency falta = Exato(t, "FECH_FISICO") - (Exato(t, "ESTQ_ESCR") + ganho - perda);
    if (falta > Currency()) {
        const Currency menos = std::min(perda, falta);
        perda -= menos;
        ganho += falta - menos;
    } else if (falta < Currency()) {
        const Currency menos = std::min(ganho, -falta);
        ganho -= menos;
        perda += -falta - menos;
    }
    PorExato(t, "VAL_AJ_GANHO", ganho);
    PorExato(t, "VAL_AJ_PERDA", perda);
}

// A tank's exits are what its nozzles sold: the layout sums the 1320 sales, each rounded on its own, into the
// 1310 and the 1310 into the 1300. The exits move by `delta`; the physical closing stays the stock measured, so
// the gain or loss takes the difference.
void AjustarSaidas(Dataset& t, Currency delta)
{
    if (delta == Currency())
        return;
    PorExato(t, "VOL_SAIDAS", Exato(t, "VOL_SAIDAS") + delta);
    PorExato(t, "ESTQ_ESCR", A3(Exato(t, "VOL_DISP") - Exato(t, "VOL_SAIDAS")));
    ConciliarGanhoPerda(t);
}

// A book stock below zero, once its day is whole, is written 0, and the gain or loss is then taken against that 0,
// so that the physical closing stays the stock measured. True when it was below zero.
bool SemEstoqueNegativo(Dataset& t)
{
    if (Exato(t, "ESTQ_ESCR") >= Currency())
        return false;
    PorExato(t, "ESTQ_ESCR", Currency());
    ConciliarGanhoPerda(t);
    return true;
}

// One fuel's day and its tanks, as the movement rows met them: the rows whose book stock is checked at the end.
struct TCombustivelDoDia {
    QVariantList chave1300;
    QString item, dia;
    QStringList tanques;
};

// Names a 1300 or 1310 whose book stock went below zero (written 0 by SemEstoqueNegativo).
void NomearEstoqueNegativo(TDMSPEDFiscal& dm, Dataset& t, const char* registro, const QString& providencia)
{
    dm.Relatorio().Anotar(QString::fromLatin1(registro), QStringLiteral("ESTQ_ESCR"),
                          TextoValor(A3(Exato(t, "VOL_DISP") - Exato(t, "VOL_SAIDAS"))), providencia,
                          {.Texto = QString::fromUtf8(kEstoqueNegativo), .Recusa = true});
}

// Each day's tanks, then the day's fuel, whose exits passed what they had.
void EstoquesNegativos(TDMSPEDFiscal& dm, const std::vector<TCombustivelDoDia>& dias)
{
    Dataset& t1300 = *dm.Tbl1300;
    Dataset& t1310 = *dm.Tbl1310;
    for (const TCombustivelDoDia& d : dias) {
        if (!t1300.Locate("Registro0000Id;COD_ITEM;DT_FECH", d.chave1300))
            continue;
        const QVariant id1300 = t1300.FieldByName("Registro1300Id").Value();
        QStringList negativos;
        for (const QString& tanque : d.tanques) {
            if (!t1310.Locate("Registro1300Id;NUM_TANQUE", QVariantList{id1300, tanque}))
                continue;
            t1310.Edit();
            const QString providencia =
                Format(QString::fromUtf8(kTanqueNegativo),
                       {tanque, d.item, d.dia, TextoValor(Exato(t1310, "ESTQ_ABERT")),
                        TextoValor(Exato(t1310, "VOL_ENTR")), TextoValor(Exato(t1310, "VOL_SAIDAS")),
                        TextoValor(Exato(t1310, "ESTQ_ESCR"))});
            if (SemEstoqueNegativo(t1310)) {
                NomearEstoqueNegativo(dm, t1310, "1310", providencia);
                negativos << tanque;
            }
            t1310.Post();
        }
        if (negativos.isEmpty() || !t1300.Locate("Registro0000Id;COD_ITEM;DT_FECH", d.chave1300))
            continue;
        t1300.Edit();
        const QString providencia = Format(
            QString::fromUtf8(kCombustivelNegativo),
            {d.item, d.dia, TextoValor(Exato(t1300, "ESTQ_ABERT")), TextoValor(Exato(t1300, "VOL_ENTR")),
             TextoValor(Exato(t1300, "VOL_SAIDAS")), TextoValor(Exato(t1300, "ESTQ_ESCR"))});
        if (SemEstoqueNegativo(t1300))
            NomearEstoqueNegativo(dm, t1300, "1300", providencia);
        else
            dm.Relatorio().Anotar(QStringLiteral("1300"), QStringLiteral("ESTQ_ESCR"),
                                  TextoValor(Exato(t1300, "ESTQ_ESCR")),
                                  Format(QString::fromUtf8(kTanquesNaoSomam),
                                         {d.item, d.dia, negativos.join(QStringLiteral(", ")),
                                          TextoValor(Exato(t1300, "ESTQ_ESCR"))}));
        t1300.Post();
    }
}

// The sales of the nozzles of the current 1310; false when no nozzle was read for it.
bool VendasDosBicos(TDMSPEDFiscal& dm, Currency& vendas)
{
    Dataset& t = *dm.Tbl1320;
    const qint64 tanque = dm.Tbl1310->FieldByName("Registro1310Id").AsLargeInt();
    bool algum = false;
    vendas = Currency();
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName("Registro1310Id").AsLargeInt() != tanque)
            continue;
        vendas += Exato(t, "VOL_VENDAS");
        algum = true;
    }
    return algum;
}

const char* const kValores1300[] = {"ESTQ_ABERT", "VOL_ENTR",     "VOL_DISP",     "VOL_SAIDAS",
                                    "ESTQ_ESCR",  "VAL_AJ_PERDA", "VAL_AJ_GANHO", "FECH_FISICO"};

// A volume of the tank's movement row, as the layout takes it: a negative one is 0, named.
Currency VolumeDoTanque(TDMSPEDFiscal& dm, Dataset& movimento, const char* coluna, const char* campo,
                        const TTanqueDia& onde)
{
    const Currency v = Exato(movimento, coluna);
    if (v >= Currency())
        return v;
    dm.Relatorio().Anotar(QStringLiteral("1310"), QString::fromLatin1(campo), TextoValor(v),
                          Format(QString::fromUtf8(kVolumeNegativo), {onde.tanque, onde.dia}));
    return Currency();
}

// The nozzles' readings of the movement row's till under the current 1310. False when a nozzle's sale is not
// known from them (a reading missing, or readings that give a negative sale): each is named.
bool Registros1320(TDMSPEDFiscal& dm, Dataset& movimento, const TTanqueDia& onde)
{
    Dataset& leituras = *dm.TblMovimentoTanqueDetalhe;
    const qint64 caixa = movimento.FieldByName("CAIXA_CONTROLE").AsLargeInt();
    const qint64 local = movimento.FieldByName("LOCALESTOQUE_CONTROLE").AsLargeInt();
    leituras.SetFiltered(false);
    leituras.SetOnFilterRecord([caixa, local](Dataset& d) {
        return d.FieldByName("CAIXA_CONTROLE").AsLargeInt() == caixa &&
               d.FieldByName("LOCALESTOQUE_CONTROLE").AsLargeInt() == local;
    });
    leituras.SetFiltered(true);

    Dataset& t = *dm.Tbl1320;
    geracao::TRelatorioGeracao& relatorio = dm.Relatorio();
    const QVariant tanque = dm.Tbl1310->FieldByName("Registro1310Id").Value();
    bool conhecidas = true;
    for (leituras.First(); !leituras.Eof(); leituras.Next()) {
        // The nozzle's name carries its number ("B03" is nozzle 3).
        const QString bico = QString::number(Inteiro(SomenteNumeros(Txt(leituras, "NUM_BICO"))));
        const auto nota = [&](const char* campo, const Currency& valor, const char* padrao, const QString& a = {},
                              const QString& b = {}, const QString& c = {}) {
            relatorio.Anotar(QStringLiteral("1320"), QString::fromLatin1(campo), TextoValor(valor),
                             Format(QString::fromUtf8(padrao),
                                    {onde.tanque, bico, onde.dia, a, b, c,
                                     geracao::NoEditor(geracao::TEscrituracao::IcmsIpi, QStringLiteral("1320"),
                                                       "Adicionar")}),
                             {.Recusa = padrao == kVendaNegativa});
        };
        // A meter reading to the third decimal; none (NULL) when the ERP has none. A negative one is 0, named.
        const auto leitura = [&](const char* coluna, const char* campo) -> std::optional<Currency> {
            if (leituras.FieldByName(QString::fromLatin1(coluna)).IsNull())
                return std::nullopt;
            const Currency v = Exato(leituras, coluna);
            if (v >= Currency())
                return T3(A3(v));
            nota(campo, v, kLeituraNegativa);
            conhecidas = false;
            return Currency();
        };
        const std::optional<Currency> abertura = leitura("ABERTURA", "VAL_ABERT");
        const std::optional<Currency> fechamento = leitura("ENCERRANTE", "VAL_FECHA");
        const bool nova = !t.Locate("Registro1310Id;NUM_BICO", QVariantList{tanque, bico});
        if (nova) {
            t.Insert();
            t.FieldByName("NUM_BICO").SetAsString(bico);
            // A reading the ERP lacks is the nozzle's other one: no volume is made up.
            const Currency a = abertura ? *abertura : fechamento.value_or(Currency());
            PorExato(t, "VAL_ABERT", a);
            if (!abertura) {
                nota("VAL_ABERT", a, kSemAbertura, TextoValor(a));
                conhecidas = false;
            }
        } else {
            t.Edit();
        }
        const Currency ultima = Exato(t, nova ? "VAL_ABERT" : "VAL_FECHA");
        PorExato(t, "VAL_FECHA", fechamento.value_or(ultima));
        if (!fechamento) {
            nota("VAL_FECHA", ultima, kSemFechamento, TextoValor(ultima));
            conhecidas = false;
        }
        PorExato(t, "VOL_AFERI", leitura("AFERICAO", "VOL_AFERI").value_or(Currency()));
        const Currency venda = T3((A3(Exato(t, "VAL_FECHA")) - A3(Exato(t, "VAL_ABERT"))) - A3(Exato(t, "VOL_AFERI")));
        if (venda < Currency()) {
            nota("VOL_VENDAS", venda, kVendaNegativa, TextoValor(Exato(t, "VAL_ABERT")),
                 TextoValor(Exato(t, "VAL_FECHA")), TextoValor(Exato(t, "VOL_AFERI")));
            conhecidas = false;
        }
        PorExato(t, "VOL_VENDAS", std::max(venda, Currency()));
        t.Post();
    }
    leituras.SetFiltered(false);
    return conhecidas;
}

// A tank as the report names it: by its number, or as one without.
QString NumeroDoTanque(Dataset& ds)
{
    return Txt(ds, "NUMERO_TANQUE").isEmpty() ? QStringLiteral("sem número")
                                              : QString::number(ds.FieldByName("NUMERO_TANQUE").AsInteger());
}

// Names the tank movements of the tills of no day (kTanquesDeCaixaSemData).
void TanquesDeCaixaSemData(TDMSPEDFiscal& dm)
{
    Dataset movimentos(dm.dbQuorda());
    movimentos.SetSQL(QString::fromUtf8(consultas_erp::kTanquesDeCaixaSemData));
    movimentos.Open();
    for (movimentos.First(); !movimentos.Eof(); movimentos.Next()) {
        const QString tanque = NumeroDoTanque(movimentos);
        const QString caixa = Txt(movimentos, "CAIXA_CONTROLE");
        dm.Relatorio().Anotar(QStringLiteral("1300"), QStringLiteral("DT_FECH"), caixa,
                              Format(QString::fromUtf8(kCaixaSemData), {tanque, caixa}));
    }
}

// Why a fuel gives no item: none (the tank's place holds no active product) or one without a code.
QString SemCombustivel(Dataset& produto)
{
    if (produto.IsEmpty())
        return QString::fromUtf8(kSemCombustivel);
    return Format(QString::fromUtf8(kCombustivelSemCodigo), {Txt(produto, "Nome")});
}

// A text the layout requires of a pump or seal, as the ERP has it; an empty one stays empty (no serial number or
// maker can be made up) and is named with the row it belongs to, for the user to fill in the editor.
QString Obrigatorio(TDMSPEDFiscal& dm, Dataset& ds, const char* coluna, const char* registro, const char* campo,
                    const QString& linha)
{
    const QString texto = Txt(ds, coluna);
    return geracao::Obrigatorio(texto, QString::fromLatin1(registro), QString::fromLatin1(campo), linha, dm.Relatorio())
               ? texto
               : QString();
}

void Registros1350(TDMSPEDFiscal& dm)
{
    Dataset& bombas = *dm.TblBombaCombustivel;
    Abrir(bombas);
    for (bombas.First(); !bombas.Eof(); bombas.Next()) {
        const QString bomba = Format(QString::fromUtf8(kBomba), {Txt(bombas, "BOMBACOMBUSTIVEL_CONTROLE")});
        Dataset& t1350 = *dm.Tbl1350;
        t1350.Insert();
        t1350.FieldByName("SERIE").SetAsString(Obrigatorio(dm, bombas, "SERIE", "1350", "SERIE", bomba));
        t1350.FieldByName("FABRICANTE").SetAsString(Obrigatorio(dm, bombas, "FABRICACAO", "1350", "FABRICANTE", bomba));
        t1350.FieldByName("MODELO").SetAsString(Obrigatorio(dm, bombas, "MODELO", "1350", "MODELO", bomba));
        if (bombas.FieldByName("TIPOMEDICAO").IsNull())
            dm.Relatorio().Anotar(QStringLiteral("1350"), QStringLiteral("TIPO_MEDICAO"), QString(""),
                                  Format(QString::fromUtf8(kSemTipoMedicao), {bomba}));
        t1350.FieldByName("TIPO_MEDICAO").SetAsInteger(bombas.FieldByName("TIPOMEDICAO").AsInteger());
        t1350.Post();

        Dataset& lacres = *dm.TblBombaCombustivelLacre;
        for (lacres.First(); !lacres.Eof(); lacres.Next()) {
            const QString numero = Txt(lacres, "NumeroLacre").trimmed();
            const QString lacre =
                numero.isEmpty()
                    ? Format(QString::fromUtf8(kLacreSemNumero), {bomba, Txt(lacres, "BOMBACOMBUSTIVEL_LACRE_CONTROLE")})
                    : Format(QString::fromUtf8(kLacre), {bomba, numero});
            Dataset& t = *dm.Tbl1360;
            t.Insert();
            t.FieldByName("NUM_LACRE").SetAsString(Obrigatorio(dm, lacres, "NumeroLacre", "1360", "NUM_LACRE", lacre));
            if (lacres.FieldByName("Data_Aplicacao").IsNull())
                geracao::Obrigatorio(QString(), QStringLiteral("1360"), QStringLiteral("DT_APLICACAO"), lacre,
                                     dm.Relatorio());
            t.FieldByName("DT_APLICACAO").SetAsDateTime(ComoData(lacres.FieldByName("Data_Aplicacao")));
            t.Post();
        }

        Dataset& bicos = *dm.TblBico;
        for (bicos.First(); !bicos.Eof(); bicos.Next()) {
            Dataset& produto = *dm.TblBicoProduto;
            const QString item =
                CodigoItem(dm, produto, Txt(produto, "CODIGO"), Txt(*dm.TblBicoProdutoUnidade, "NOME"));
            if (item.isEmpty()) {
                dm.Relatorio().Anotar(QStringLiteral("1370"), QStringLiteral("COD_ITEM"), QString(""),
                                      Format(QString::fromUtf8(kBicoNaoGerado),
                                             {bomba, Txt(bicos, "BICO_CONTROLE"), SemCombustivel(produto)}));
                continue;
            }
            Dataset& t = *dm.Tbl1370;
            t.Insert();
            t.FieldByName("NUM_BICO").SetAsString(Txt(bicos, "BICO_CONTROLE"));
            t.FieldByName("COD_ITEM").SetAsString(item);
            t.FieldByName("NUM_TANQUE").SetAsString(Txt(*dm.TblTanque, "NUMERO_TANQUE"));
            t.Post();
        }
        AdvanceOverall();
    }
}

} // namespace

void TDMSPEDFiscal::GerarBloco1Combustiveis()
{
    Dataset* const abertos[] = {TblBombaCombustivelLacre, TblBombaCombustivel, TblBicoProdutoUnidade,
                                TblBicoProduto,           TblTanque,           TblBico,
                                Tbl1350,                  Tbl1360,             Tbl1370,
                                TblMovimentoTanque,       TblMovimentoTanqueProduto, TblMovimentoTanqueDetalhe,
                                Tbl1300,                  Tbl1310,             Tbl1320};
    for (Dataset* ds : abertos)
        Abrir(*ds);

    Dataset& movimento = *TblMovimentoTanque;
    Dataset& t1300 = *Tbl1300;
    Dataset& t1310 = *Tbl1310;
    const QVariant arquivo = Tbl0000->FieldByName("Registro0000Id").Value();
    QSet<QString> semVendaConhecida;  // the 1310 rows (fuel, day, tank) whose exits stay the ERP's
    std::vector<TCombustivelDoDia> dias;
    QHash<QString, size_t> diaDe;  // fuel and day -> its place in `dias`
    Relatorio().SemDocumento();
    for (movimento.First(); !movimento.Eof(); movimento.Next()) {
        const TDateTime dataHora = ComoData(movimento.FieldByName("DATAHORA"));
        if (dataHora < FPeriodoInicial || dataHora > FPeriodoFinal) {
            AdvanceOverall();
            continue;
        }
        // One 1300 per fuel and day, whatever the time each till opened at.
        const TDateTime dia = DateOf(dataHora);
        const QString item = CodigoItem(*this, *TblMovimentoTanqueProduto,
                                        Txt(*TblMovimentoTanqueProduto, "CODIGO"),
                                        Txt(*TblMovimentoTanqueProduto, "UNIDADE"));
        if (item.isEmpty()) {
            Relatorio().Anotar(QStringLiteral("1300"), QStringLiteral("COD_ITEM"), QString(""),
                               Format(QString::fromUtf8(kTanqueNaoGerado),
                                      {NumeroDoTanque(movimento), FormatDateTime(QStringLiteral("dd/mm/yyyy"), dia),
                                       SemCombustivel(*TblMovimentoTanqueProduto)}));
            AdvanceOverall();
            continue;
        }
        if (movimento.FieldByName("ABERTURA").IsNull()) {
            Relatorio().Anotar(QStringLiteral("1300"), QStringLiteral("DT_FECH"), Txt(movimento, "CAIXA_CONTROLE"),
                               Format(QString::fromUtf8(kCaixaSemAbertura),
                                      {NumeroDoTanque(movimento), FormatDateTime(QStringLiteral("dd/mm/yyyy"), dia),
                                       Txt(movimento, "CAIXA_CONTROLE")}),
                               {.Texto = QString::fromUtf8(kMotivoCaixaSemAbertura)});
        }
        const QVariantList chave1300{arquivo, item, ToQDate(dia)};
        if (!t1300.Locate("Registro0000Id;COD_ITEM;DT_FECH", chave1300)) {
            t1300.Insert();
            t1300.FieldByName("COD_ITEM").SetAsString(item);
            t1300.FieldByName("DT_FECH").SetAsDateTime(dia);
            for (const char* coluna : kValores1300)
                PorExato(t1300, coluna, Currency());
            t1300.Post();
            t1300.Locate("Registro0000Id;COD_ITEM;DT_FECH", chave1300);
        }
        t1300.Edit();

        if (!movimento.FieldByName("NUMERO_TANQUE").IsNull() && !Txt(movimento, "NUMERO_TANQUE").isEmpty()) {
            const QString tanque = QString::number(movimento.FieldByName("NUMERO_TANQUE").AsInteger());
            const TTanqueDia onde{tanque, FormatDateTime(QStringLiteral("dd/mm/yyyy"), dia)};
            const QString combustivelDoDia = item + QChar(0x1f) + onde.dia;
            if (!diaDe.contains(combustivelDoDia)) {
                diaDe.insert(combustivelDoDia, dias.size());
                dias.push_back({chave1300, NomeDoItem(item, Txt(*TblMovimentoTanqueProduto, "Nome")), onde.dia, {}});
            }
            QStringList& tanquesDoDia = dias[diaDe.value(combustivelDoDia)].tanques;
            if (!tanquesDoDia.contains(tanque))
                tanquesDoDia << tanque;
            const Currency inicial = VolumeDoTanque(*this, movimento, "INICIAL", "ESTQ_ABERT", onde);
            const Currency entrada = VolumeDoTanque(*this, movimento, "ENTRADA", "VOL_ENTR", onde);
            const Currency saida = VolumeDoTanque(*this, movimento, "SAIDA", "VOL_SAIDAS", onde);
            const Currency final_ = VolumeDoTanque(*this, movimento, "FINAL", "FECH_FISICO", onde);
            const QVariantList chave1310{t1300.FieldByName("Registro1300Id").Value(), tanque};
            if (t1310.Locate("Registro1300Id;NUM_TANQUE", chave1310)) {
                t1310.Edit();
            } else {
                // A tank's opening stock and entries count once a day, from its first movement row.
                t1310.Insert();
                for (const char* coluna : {"ESTQ_ABERT", "VOL_ENTR", "VOL_DISP", "VAL_AJ_GANHO", "VAL_AJ_PERDA"})
                    PorExato(t1310, coluna, Currency());
                t1310.FieldByName("NUM_TANQUE").SetAsString(tanque);
                t1310.FieldByName("CAP_TANQUE").SetAsInteger(movimento.FieldByName("CAPACIDADE_TANQUE").AsInteger());
                PorExato(t1310, "ESTQ_ABERT", A3(inicial) + A3(Exato(t1310, "ESTQ_ABERT")));
                PorExato(t1310, "VOL_ENTR", A3(entrada) + A3(Exato(t1310, "VOL_ENTR")));
                PorExato(t1310, "VOL_DISP", A3(Exato(t1310, "VOL_ENTR")) + A3(Exato(t1310, "ESTQ_ABERT")));
                for (const char* coluna : {"ESTQ_ABERT", "VOL_ENTR", "VOL_DISP"})
                    PorExato(t1300, coluna, A3(Exato(t1310, coluna) + Exato(t1300, coluna)));
            }
            const Currency ganhoPerda = T3(final_ - ((inicial + entrada) - saida));
            Fechamento(t1310, saida, ganhoPerda);
            Fechamento(t1300, saida, ganhoPerda);
            t1310.Post();
            t1310.Locate("Registro1300Id;NUM_TANQUE", chave1310);

            // A tank with a nozzle whose sale is not known keeps the exits the ERP measured: the nozzles' sum would
            // book that sale as a loss, and the user who mends the 1320 in the editor would have to mend the tank too.
            const QString tanqueDoDia = item + QChar(0x1f) + onde.dia + QChar(0x1f) + tanque;
            if (!Registros1320(*this, movimento, onde))
                semVendaConhecida.insert(tanqueDoDia);
            Currency vendas;
            if (semVendaConhecida.contains(tanqueDoDia)) {
                Relatorio().Anotar(QStringLiteral("1310"), QStringLiteral("VOL_SAIDAS"), QString(),
                                   Format(QString::fromUtf8(kSaidasDoERP),
                                          {onde.tanque, onde.dia,
                                           geracao::RotaNoEditor(geracao::TEscrituracao::IcmsIpi,
                                                                 QStringLiteral("1320")),
                                           geracao::RotaNoEditor(geracao::TEscrituracao::IcmsIpi,
                                                                 QStringLiteral("1310"))}),
                                   {.Recusa = true});
            } else if (VendasDosBicos(*this, vendas)) {
                const Currency delta = vendas - Exato(t1310, "VOL_SAIDAS");
                if (delta != Currency()) {
                    t1310.Edit();
                    AjustarSaidas(t1310, delta);
                    t1310.Post();
                    t1310.Locate("Registro1300Id;NUM_TANQUE", chave1310);
                    AjustarSaidas(t1300, delta);
                }
            }
        }
        t1300.Post();
        AdvanceOverall();
    }
    EstoquesNegativos(*this, dias);
    TanquesDeCaixaSemData(*this);

    Registros1350(*this);

    // Block 1 closes again with the fuel rows and the card totals written since register 1010.
    Dataset& arquivo0000 = *Tbl0000;
    if (FLinhas1 >= 1 && (!t1300.IsEmpty() || !Tbl1350->IsEmpty())) {
        Dataset& t1010 = *Tbl1010;
        Abrir(t1010);
        if (!t1010.IsEmpty()) {
            t1010.Edit();
            t1010.FieldByName("IND_COMB").SetAsString(TabelaSimNao[0]);
            t1010.Post();
        }
    }
    arquivo0000.Edit();
    arquivo0000.FieldByName("Registro1990QTD_LIN_1").SetAsInteger(FLinhas1);
    arquivo0000.Post();
    IndicarMovimento({"Registro1001IND_MOV"});

    for (Dataset* ds : abertos)
        ds->Close();
}
