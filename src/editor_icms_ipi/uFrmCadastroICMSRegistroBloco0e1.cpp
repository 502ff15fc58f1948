// Edit dialogs of block 0 (participants, units, items, composition, natures, information, observations) and
// block 1 (indicators, fuel, pumps, cards).
#include "editor_icms_ipi/uFrmCadastroICMSRegistroMembros.h"

namespace {

// Each entry pairs the shown text with the stored code, and the text begins with that code:
// "07-Material de Uso e Consumo" stores "07". The codes run from 00 to 10, plus 99.
const TItensCodigo kTipoItem = {
    {"00-Mercadoria para Revenda", "00"}, {"01-Matéria-Prima", "01"}, {"02-Embalagem", "02"},
    {"03-Produto em Processo", "03"}, {"04-Produto Acabado", "04"}, {"05-Subproduto", "05"},
    {"06-Produto Intermediário", "06"}, {"07-Material de Uso e Consumo", "07"}, {"08-Ativo Imobilizado", "08"},
    {"09-Serviços", "09"}, {"10-Outros insumos", "10"}, {"99-Outras", "99"}};

// There are thirteen entries, storing "00" through "12". "00-Não tem" is the one that is not a
// table number.
const TItensCodigo kCodTab0208 = {
    {"00-Não tem", "00"}, {"01-Tabela I", "01"}, {"02-Tabela II", "02"}, {"03-Tabela III", "03"},
    {"04-Tabela IV", "04"}, {"05-Tabela V", "05"}, {"06-Tabela VI", "06"}, {"07-Tabela VII", "07"},
    {"08-Tabela VIII", "08"}, {"09-Tabela IX", "09"}, {"10-Tabela X", "10"}, {"11-Tabela XI", "11"},
    {"12-Tabela XII", "12"}};

// Stores "S" or "N", and is shared by all nine indicators of 1010.
const TItensCodigo kSimNao = {{"Sim", "S"}, {"Não", "N"}};

// Stores "0" for "Analógica" and "1" for "Digital".
const TItensCodigo kTipoMedicao = {{"Analógica", "0"}, {"Digital", "1"}};

}  // namespace

// Appends one member per register of blocks 0 and 1 to l. Each member is a TMembro built with its
// code, title, 1 and its Tbl dataset name, and is configured by the chained calls.
void MembrosBloco0e1(TListaMembros& l)
{
    // COD_PART is given its own Txt call so that SomenteLeitura follows it alone, apart from the
    // other text columns.
    TMembro(l, "0150", "Registro 0150: Cadastro do participante", 1, "Tbl0150")
        .Req("NOME", "Informe o nome.")
        .Req("COD_PAIS", "Informe o código do país.")
        .Txt({"COD_PART"}).SomenteLeitura()
        .Txt({"CNPJ", "CPF", "IE", "COD_MUN", "SUFRAMA", "END", "BAIRRO", "NUM", "COMPL"});

    // The check is limited to the current filing and compares UPPER(UNID). With the trailing true,
    // the typed UNID goes through MaiusculasAZ, so typing "kg" matches a stored "KG". The query
    // parameter :UNID is named after the column listed.
    TMembro(l, "0190", "Registro 0190: Cadastro de identificação de unidades de medida", 1, "Tbl0190")
        .Req("DESCR", "Informe a descrição.")
        .Req("UNID", "Informe a unidade.")
        .Duplicidade({"SELECT Registro0190Id FROM REGISTRO0190 WHERE Registro0000Id =:Registro0000Id AND "
                      "UPPER(UNID) =:UNID "},
                     {"UNID"}, "Unidade já cadastrada (Id %d)", true);

    // The 0206 and 0208 columns carry a "Registro0206" or "Registro0208" prefix. They sit in
    // 0200's dialog under their Grupo captions.
    TMembro(l, "0200", "Registro 0200: Cadastro de identificação do item (Produtos e serviços)", 1, "Tbl0200")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("DESCR_ITEM", "Informe a descrição do item.")
        .ReqCod("TIPO_ITEM", "Informe tipo de item.", kTipoItem)
        .Txt({"COD_BARRA", "COD_ANT_ITEM"})
        .Lookup("UNID_INV")
        .Txt({"COD_NCM", "EX_IPI", "COD_GEN", "COD_LST", "ALIQ_ICMS", "CEST"})
        .Grupo("[Registro 0206: Código do produto conforme a tabela ANP(Combustíveis) ]")
        .Txt({"Registro0206COD_COMB"})
        .Grupo("[Registro 0208: Código de grupos por marca comercial - REFRI(Bebidas frias) ]")
        .Cod("Registro0208COD_TAB", kCodTab0208)
        .Txt({"Registro0208COD_GRU", "Registro0208MARCA_COM"})
        .ListaUnidades();

    // The column is named Quantidade, and NoArquivo names "QTD_COMP" right after it.
    TMembro(l, "0210", "Registro 0210: Consumo especifico padronizado", 1, "Tbl0210")
        .Req("CodigoItemComponenteIns", "Informe o código do item.")
        .Req("Quantidade", "Informe a quantidade do item.").NoArquivo("QTD_COMP")
        .Req("Perda", "Informe quantidade de perda do item.");

    // Unlike 0190 there is no true flag here, so COD_NAT is bound exactly as typed and compared
    // without upper-casing.
    TMembro(l, "0400", "Registro 0400: Cadastro de tabela de natureza da operação/prestação", 1, "Tbl0400")
        .Req("COD_NAT", "Informe o código da natureza da operação.")
        .Req("DESCR_NAT", "Informe a descrição da natureza da operação.")
        .Duplicidade({"SELECT Registro0400Id FROM REGISTRO0400 WHERE Registro0000Id =:Registro0000Id AND "
                      "COD_NAT =:COD_NAT "},
                     {"COD_NAT"}, "CFOP já cadastrada (Id %d)");

    // Both 0450 and 0460 use ReqMemo for TXT, where the code is a Req.
    TMembro(l, "0450", "Registro 0450: Cadastro de informações complementares do documento fiscal", 1, "Tbl0450")
        .Req("COD_INF", "Informe o código da informação complementar.")
        .ReqMemo("TXT", "Informe a informação complementar.");

    TMembro(l, "0460", "Registro 0460: Tabela de observações do laçamento fiscal", 1, "Tbl0460")
        .Req("COD_OBS", "Informe o código da observação.")
        .ReqMemo("TXT", "Informe a observação.");

    // All nine indicators are required and coded with kSimNao. Several messages embed "\r\n"
    // inside the text itself.
    TMembro(l, "1010", "Registro 1010: Obrigatoriedade de registro do bloco 1", 1, "Tbl1010")
        .ReqCod("IND_EXP", "Informe o Reg. 1100 - Ocorreu averbação (conclusão) de exportação no período.", kSimNao)
        .ReqCod("IND_CCRF",
                "Informe o Reg 1200 – Existem informações acerca de créditos de ICMS a serem controlados, definidos "
                "pela Sefaz.",
                kSimNao)
        .ReqCod("IND_COMB", "Informe o Reg. 1300 – É comercio varejista de combustíveis.", kSimNao)
        .ReqCod("IND_USINA",
                "Informe o Reg. 1390 – Usinas de açúcar e/álcool – O estabelecimento é produtor de açúcar e/ou álcool "
                "carburante.",
                kSimNao)
        .ReqCod("IND_VA",
                "Informe o Reg 1400 – Existem informações a serem prestadas neste registro e \r\n o registro é "
                "obrigatório em sua Unidade da Federação.",
                kSimNao)
        .ReqCod("IND_EE",
                "Informe o Reg 1500 - A empresa é distribuidora de energia e ocorreu fornecimento \r\n de energia "
                "elétrica para consumidores de outra UF:.",
                kSimNao)
        .ReqCod("IND_CART", "Informe o Reg 1600 - Realizou vendas com Cartão de Crédito ou de débito.", kSimNao)
        .ReqCod("IND_FORM",
                "Informe o Reg. 1700 - É obrigatório em sua unidade da federação o \r\n controle de utilização de "
                "documentos fiscais em papel.",
                kSimNao)
        .ReqCod("IND_AER",
                "Informe o Reg 1800 – A empresa prestou serviços de transporte aéreo de cargas e de passageiros.",
                kSimNao);

    // DT_FECH is the only ReqData column here. Every other column is a Req with its own message.
    TMembro(l, "1300", "Registro 1300: Movimentação diária de combustíveis", 1, "Tbl1300")
        .Req("COD_ITEM", "Informe o código do item.")
        .ReqData("DT_FECH", "Informe a data de fechamento.")
        .Req("ESTQ_ABERT", "Informe o estoque de abertura.")
        .Req("VOL_ENTR", "Informe o volume de entrada.")
        .Req("VOL_DISP", "Informe o volume de entrada disponível.")
        .Req("VOL_SAIDAS", "Informe o volume de saidas.")
        .Req("ESTQ_ESCR", "Informe o estoque escritural.")
        .Req("VAL_AJ_PERDA", "Informe o valor da perda .")
        .Req("VAL_AJ_GANHO", "Informe o valor do ganho .")
        .Req("FECH_FISICO", "Informe valor do fechamento fisico.");

    // Requires the same value columns as 1300, but keyed by NUM_TANQUE instead of COD_ITEM and
    // DT_FECH, and adds CAP_TANQUE as plain text.
    TMembro(l, "1310", "Registro 1310: Movimento diário de combustíveis por tanque", 1, "Tbl1310")
        .Req("NUM_TANQUE", "Informe o número do tanque.")
        .Req("ESTQ_ABERT", "Informe o estoque de abertura.")
        .Req("VOL_ENTR", "Informe o volume de entrada.")
        .Req("VOL_DISP", "Informe o volume de entrada disponível.")
        .Req("VOL_SAIDAS", "Informe o volume de saidas.")
        .Req("ESTQ_ESCR", "Informe o estoque escritural.")
        .Req("VAL_AJ_PERDA", "Informe o valor da perda .")
        .Req("VAL_AJ_GANHO", "Informe o valor do ganho .")
        .Req("FECH_FISICO", "Informe valor do fechamento fisico.")
        .Txt({"CAP_TANQUE"});

    // Only NUM_BICO and the three reading and volume columns are required. The six calibration and
    // intervention columns are plain text.
    TMembro(l, "1320", "Registro 1320: Volume de vendas", 1, "Tbl1320")
        .Req("NUM_BICO", "Informe o número do bico.")
        .Req("VAL_ABERT", "Informe o valor de abertura do bico.")
        .Req("VAL_FECHA", "Informe o valor de fechamento do bico.")
        .Req("VOL_VENDAS", "Informe o volume de vendas.")
        .Txt({"VOL_AFERI", "NR_INTERV", "MOT_INTERV", "NOM_INTERV", "CNPJ_INTERV", "CPF_INTERV"});

    // TIPO_MEDICAO is the only column followed by Digitado().
    TMembro(l, "1350", "Registro 1350: Bomba", 1, "Tbl1350")
        .Req("SERIE", "Informe o número de série da bomba.")
        .Req("FABRICANTE", "Informe o fabricante.")
        .Req("MODELO", "Informe o modelo.")
        .ReqCod("TIPO_MEDICAO", "Informe o tipo de medição.", kTipoMedicao).Digitado();

    // The lacre has a required date, DT_APLICACAO, and a required number.
    TMembro(l, "1360", "Registro 1360: Lacres da bomba", 1, "Tbl1360")
        .ReqData("DT_APLICACAO", "Informe a data de aplicação.")
        .Req("NUM_LACRE", "Informe o número do lacre.");

    // A bico is given its item, its own number and its tank, and all three are required.
    TMembro(l, "1370", "Registro 1370: Bicos da bomba", 1, "Tbl1370")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("NUM_BICO", "Informe o número do bico.")
        .Req("NUM_TANQUE", "Informe o número do tanque.");

    // The card totals are required per participant code, and the block ends with this member.
    TMembro(l, "1600", "Registro 1600: Total das operações com cartão de Crédito ou débito", 1, "Tbl1600")
        .Req("COD_PART", "Informe o código do participante.")
        .Req("TOT_CREDITO", "Informe o total de crébito.")
        .Req("TOT_DEBITO", "Informe o total de débito.");
}
