// Edit dialogs of block H (inventory) and block K (production and stock control).
#include "editor_icms_ipi/uFrmCadastroICMSRegistroMembros.h"

namespace {

// Each entry pairs a label that begins with its code with the code itself; the codes run 01 to 05,
// and 06 is passed separately to Digitado in H005.
const TItensCodigo kMotInv = {
    {"01 - No final no período", "01"},
    {"02 - Na mudança de forma de tributação da mercadoria (ICMS)", "02"},
    {"03 - Na solicitação da baixa cadastral, paralisação temporária e outras situações", "03"},
    {"04 - Na alteração de regime de pagamento condição do contribuinte", "04"},
    {"05 - Por determinação dos fiscos", "05"}};
// Codes 0 to 2 for IND_PROP; kTipoEstoque and kIndEst list the same three owner-and-holder cases
// under their own labels, one list per member that uses them.
const TItensCodigo kIndProp = {{"0 - Item de propriedade do informante e em seu poder", "0"},
                               {"1 - Item de propriedade do informante em posse de terceiros", "1"},
                               {"2 - Item de propriedade de terceiros em posse do informante", "2"}};
const TItensCodigo kTipoEstoque = {
    {"0  =  Estoque  de  propriedade  do  informante  e em seu poder", "0"},
    {"1  =  Estoque  de  propriedade  do  informante  e em posse de terceiros", "1"},
    {"2 = Estoque de propriedade de terceiros e em posse do informante ", "2"}};
// Used only by K280's IND_EST.
const TItensCodigo kIndEst = {{"0- Estoque de propriedade do informante e em seu poder", "0"},
                              {"1- Estoque de propriedade do informante e em posse de terceiros", "1"},
                              {"2- Estoque de propriedade de terceiros e em posse do informante", "2"}};

}  // namespace

// Adds the H and K members to the list given: H005 to H020 with 1 as fourth argument, and K100 to
// K280 with 2. Each member is one TMembro expression whose chained calls name its fields.
void MembrosBlocoHK(TListaMembros& l)
{
    TMembro(l, "H005", "Registro H005 - Totais do inventário", 1, "TblH005")
        .ReqCod("MOT_INV", "Informe o tipo de inventário.", kMotInv)
        .Digitado({"06"})  // stock control of goods under tax substitution, a code the list does not show
        .ReqData("DT_INV", "Informe a data do inventário.")
        .Req("VL_INV", "Informe o valor total do estoque.");

    // H010 names its columns as the layout does (COD_ITEM, QTD), so none needs NoArquivo; the
    // optional COD_PART and TXT_COMPL each get their own Txt call, and Max(255) follows only the
    // second.
    TMembro(l, "H010", "Registro H010 - Inventário", 1, "TblH010")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("UNID", "Informe a uniddade.")
        .Req("QTD", "Informe a quantidade.")
        .Req("VL_UNIT", "Informe o valor unitário.")
        .Req("VL_ITEM", "Informe o valor do item.")
        .ReqCod("IND_PROP", "Informe o tipo de propriedade/posse.", kIndProp).Digitado()
        .Req("COD_CTA", "Informe o código da conta análitica.")
        .Txt({"COD_PART"})
        .Txt({"TXT_COMPL"}).Max(255);

    // Only CST_ICMS is required; BC_ICMS and VL_ICMS share one Txt list.
    TMembro(l, "H020", "Registro H020: Informação complementar do Inventário", 1, "TblH020")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Txt({"BC_ICMS", "VL_ICMS"});

    // Read in order, the three fragments form one query for a K100 of the same filing
    // (Registro0000Id) with equal DataInicial and DataFinal. The second list names the two fields
    // behind the parameters after Registro0000Id, and the %d in the message takes an integer such
    // as the RegistroK100Id the query selects.
    TMembro(l, "K100", " Registro K100: Período de apuração do ICMS/IPI", 2, "TblK100")
        .ReqData("DataInicial", "Informe a data inicial.")
        .ReqData("DataFinal", "Informe a data final.")
        .Duplicidade({"SELECT RegistroK100Id FROM REGISTROK100 WHERE Registro0000Id =:Registro0000Id ",
                      " and DataInicial =:DataInicial", " and DataFinal =:DataFinal"},
                     {"DataInicial", "DataFinal"}, "Documento já cadastrado (Id %d)");

    // Quantity columns here and in K220 to K255 carry long names and are given the short name
    // (QTD, or QTD_ENC in K230) through NoArquivo.
    TMembro(l, "K200", "Registro K200: Estoque escriturado", 2, "TblK200")
        .ReqData("DataEstoqueFinal", "Informe a data final do estoque.")
        .Req("CodigoItem", "Informe o código do item.")
        .Req("Quantidade", "Informe a quantidade.").NoArquivo("QTD")
        .ReqCod("TipoEstoque", "Informe o tipo de estoque.", kTipoEstoque).Digitado()
        .Txt({"CodigoParticipante"});

    TMembro(l, "K220", "Registro K220: Outras movimentações internas entre mercadorias", 2, "TblK220")
        .ReqData("DataMovimentoInterna", "Informe a data de movimentação interna.")
        .Req("CodigoItemOrigem", "Informe o código do item de origem.")
        .Req("CodigoItemDestino", "Informe o código do item de destino.")
        .Req("QuantidadeMovimentada", "Informe a quantidade.").NoArquivo("QTD");

    // The only member here whose dates use Data rather than ReqData; the item and the finished
    // quantity are the required fields.
    TMembro(l, "K230", "Registro K230: Itens produzidos", 2, "TblK230")
        .Req("CodigoItem", "Informe o código do item.")
        .Req("QuantidadeAcabada", "Informe a quantidade.").NoArquivo("QTD_ENC")
        .Data("DataInicioProducao")
        .Data("DataFinalProducao")
        .Txt({"CodigoOrdemProducao"});

    // K235 and K255 have the same shape: a required date, item and quantity, and an optional
    // CodigoInsumoSubstituido.
    TMembro(l, "K235", "Registro K235: Insumos consumidos", 2, "TblK235")
        .ReqData("DataSaida", "Informe a data de saída.")
        .Req("CodigoItem", "Informe o código do item.")
        .Req("Quantidade", "Informe a quantidade.").NoArquivo("QTD")
        .Txt({"CodigoInsumoSubstituido"});

    // No optional field: the date, the item and the quantity produced are all required.
    TMembro(l, "K250", "Registro K250: Industrialização efetuada por terceiros - Itens produzidos", 2, "TblK250")
        .ReqData("DataProducaoTerceiro", "Informe a data de produção de terceiro.")
        .Req("CodigoItem", "Informe o código do item.")
        .Req("QuantidadeProduzida", "Informe a quantidade produzida.").NoArquivo("QTD");

    TMembro(l, "K255", "Registro K255: Industrialização efetuada por terceiros - Insumos consumidos", 2, "TblK255")
        .ReqData("DataConsumo", "Informe a data de consumo.")
        .Req("CodigoItem", "Informe o código do item.")
        .Req("Quantidade", "Informe a quantidade.").NoArquivo("QTD")
        .Txt({"CodigoInsumoSubstituido"});

    // The only member in these groups given a fifth argument, REGISTROK280ID. Its columns keep
    // layout names, so it needs no NoArquivo, and IND_EST's ReqCod has no Digitado after it.
    TMembro(l, "K280",
            "Registro K280: Correção de apontamento de estoque escriturado de período de apuração anterior", 2,
            "TblK280", "REGISTROK280ID")
        .ReqData("DT_EST", "Informe a data de consumo.")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("QTD_COR_POS", "Informe a quantidade de entrada.")
        .Req("QTD_COR_NEG", "Informe a quantidade de saida.")
        .ReqCod("IND_EST", "Informe o tipo de estoque.", kIndEst)
        .Req("COD_PART", "Informe o código do participante.");
}
