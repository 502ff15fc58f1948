// Edit dialogs of block D (transport and communication documents) and block E (ICMS, ICMS-ST and IPI
// assessments with their obligations).
#include "editor_icms_ipi/uFrmCadastroICMSRegistroMembros.h"

namespace {

// D100 and D500 both take IND_OPER from this table, and the stored code is the label's digit: 0
// for acquisition, 1 for provision.
const TItensCodigo kIndOperD = {{"0- Aquisição", "0"}, {"1- Prestação", "1"}};
// Holds the same pairs as block C's kIndEmit, kept as its own table in this file.
const TItensCodigo kIndEmitD = {{"0 - Emissão Própria", "0"}, {"1 - Emissão de Terceiros", "1"}};
// The labels for 08, 10 and 57 carry extra trailing text, but their stored codes are plain
// two-character model codes.
const TItensCodigo kCodModD100 = {
    {"07 - Nota Fiscal de Serviço de Transporte", "07"},
    {"08 - Conhecimento de Transporte Rodoviário de Cargas  8 ", "08"},
    {"8B - Conhecimento de Transporte de Cargas Avulso", "8B"},
    {"09 - Conhecimento de Transporte Aquaviário de Cargas", "09"},
    {"10 - Conhecimento Aéreo ", "10"},
    {"11 - Conhecimento de Transporte Ferroviário de Cargas", "11"},
    {"26 - Conhecimento de Transporte Multimodal de Cargas", "26"},
    {"27 - Nota Fiscal De Transporte Ferroviário De Carga", "27"},
    {"57 - Conhecimento de Transporte Eletrônico - CT-e ", "57"}};
// Labels read as two digits, but the stored codes have one: "02 - Documento cancelado" stores "2",
// while block C's kCodSit stores "02" for the same label. The same situation is therefore stored
// as different text in C and D rows.
const TItensCodigo kCodSitD = {
    {"00 - Documento regular", "0"},
    {"01 - Documento regular extemporâneo", "1"},
    {"02 - Documento cancelado", "2"},
    {"03 - Documento cancelado extemporâneo", "3"},
    {"04 - NF-e ou CT-e - denegado", "4"},
    {"05 - NF-e ou CT-e - Numeração inutilizada", "5"},
    {"06 - Documento Fiscal Complementar", "6"},
    {"07 - Documento Fiscal Complementar extemporâneo", "7"},
    {"08 - Documento Fiscal emitido com base em Regime Especial ou Norma\r\nEspecífica", "8"}};
// TP_CT-e is declared with Cod, without a prompt message, and takes codes 0 to 2.
const TItensCodigo kTpCte = {{"0 - CT-e Normal", "0"},
                             {"1 - CT-e de Complemento de Valores", "1"},
                             {"2 - CT-e emitido em hipótese de anulação de débito", "2"}};
// Here 0 is third parties and 1 is the issuer, while C100's kIndFrt uses 0 for the issuer. Only 9
// (no freight) means the same in both tables.
const TItensCodigo kIndFrtD100 = {{"0- Por conta de terceiros", "0"},
                                  {"1- Por conta do emitente", "1"},
                                  {"2- Por conta do destinatário", "2"},
                                  {"9- Sem frete", "9"}};
const TItensCodigo kCodModD500 = {{"21 - Nota Fiscal de Serviço de Comunicação", "21"},
                                  {"22 - Nota Fiscal de Serviço de Telecomunicação", "22"}};
// Subscriber types are stored as one digit, 1 to 6.
const TItensCodigo kTpAssinante = {{"1 - Comercial/Industrial", "1"},     {"2 - Poder Público", "2"},
                                   {"3 - Residencial/Pessoa física", "3"}, {"4 - Público", "4"},
                                   {"5 - Semi-Público", "5"},              {"6 - Outros", "6"}};
// Stored codes are positions in the list, not the obligation codes shown in the labels. Entries
// 000 to 006 store 0 to 6, but "090 - Outras obrigações" stores "7" and "999" stores "8". The
// Digitado list at E116 names the three-digit codes.
const TItensCodigo kCodOrE116 = {
    {"000 - ICMS a recolher", "0"},
    {"001 - ICMS da substituição tributária pelas entradas", "1"},
    {"002 - ICMS da substituição tributária pelas saídas para o Estado", "2"},
    {"003 - Antecipação do diferencial de alíquotas do ICMS", "3"},
    {"004 -  Antecipação do ICMS da importação", "4"},
    {"005 - Antecipação tributária", "5"},
    {"006 - ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza(FUNCEP)", "6"},
    {"090 - Outras obrigações do ICMS", "7"},
    {"999 - ICMS da substituição tributária pelas saídas para outros estados", "8"}};
// Process origins 0, 1, 2 and 9. kIndProcE250 holds the same pairs, differing only in the case of
// the first label.
const TItensCodigo kIndProcE116 = {
    {"0 - SEFAZ", "0"}, {"1 - Justiça Federal", "1"}, {"2 - Justiça Estadual", "2"}, {"9 - Outros", "9"}};
// The code for E210's IND_MOV_ST: 0 without ST operations, 1 with them.
const TItensCodigo kIndMovSt = {{"0 - Sem operações com ST ", "0"}, {"1 - Com operações de ST", "1"}};
// Unlike kCodOrE116, the stored code is the three-digit obligation code itself, so "006" stores
// "006". E250 uses this table with Digitado() and no list.
const TItensCodigo kCodOrE250 = {
    {"001 - ICMS da substituição tributária pelas entradas", "001"},
    {"002 - ICMS da substituição tributária pelas saídas para o Estado", "002"},
    {"006 - ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza", "006"},
    {"999 - ICMS da substituição tributária pelas saídas para outro Estado", "999"}};
const TItensCodigo kIndProcE250 = {
    {"0 - Sefaz", "0"}, {"1 - Justiça Federal", "1"}, {"2 - Justiça Estadual", "2"}, {"9 - Outros", "9"}};
// Holds the same pairs as kIndApurC170 in the block C file.
const TItensCodigo kIndApurE500 = {{"0 - Mensal", "0"}, {"1 - Decendial", "1"}};

}  // namespace

// Declares the block D members (D100, D190, D195, D197, D500, D590), each passing 2 where the
// block E members pass 1. It then declares the ICMS, ICMS-ST and IPI assessment periods and
// obligations.
void MembrosBlocoDE(TListaMembros& l)
{
    // D100 declares no Duplicidade, unlike C100. Its freight code is ReqCod with kIndFrtD100, its
    // situation is ReqCodArm with the one-digit kCodSitD, and DT_A_P is optional here while D500
    // requires it.
    TMembro(l, "D100", "Registro D100: Documentos fiscais: Códigos (07, 08, 8B, 09, 10, 11, 26, 27, 57)", 2,
            "TblD100")
        .ReqCodArm("IND_OPER", "Informe o Indicador da operação.", kIndOperD)
        .ReqCodArm("IND_EMIT", "Informe o Indicador do emitente.", kIndEmitD)
        .Req("COD_PART", "Informe o código do participante.")
        .ReqCod("COD_MOD", "Informe o código do modelo fiscal.", kCodModD100)
        .ReqCodArm("COD_SIT", "Informe o código da situação.", kCodSitD)
        .Req("NUM_DOC", "Informe o número do documento.")
        .ReqCod("IND_FRT", "Informe o tipo de frete.", kIndFrtD100)
        .ReqData("DT_DOC", "Informe a data do documento.")
        .Req("VL_DOC", "Informe o valor do documento.")
        .Req("VL_SERV", "Informe o valor do serviço.")
        .Txt({"SER", "SUB"})
        .Cod("TP_CT-e", kTpCte)
        .Data("DT_A_P")
        .Txt({"CHV_CTE", "CHV_CTE_REF", "VL_DESC", "VL_BC_ICMS", "VL_ICMS", "VL_NT", "COD_INF", "COD_CTA"});

    // Requires the same ICMS base, ICMS value and base reduction as C190, but has no ST or IPI
    // fields and no NuloComoZero.
    TMembro(l, "D190", "Registro D190: Registro analítico do documento (Código 01, 1B, 04 E 55)", 2, "TblD190")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("CFOP", "Informe o CFOP.")
        .Req("VL_OPR", "Informe o valor da operação.")
        .Req("VL_BC_ICMS", "Informe a base do ICMS.")
        .Req("VL_ICMS", "Informe o valor do ICMS.")
        .Req("VL_RED_BC", "Informe o valor da redução da base de cálculo ICMS.")
        .Txt({"ALIQ_ICMS", "COD_OBS"});

    // COD_OBS is required, but TXT_COMPL is an optional Memo, unlike C110's ReqMemo.
    TMembro(l, "D195", "Registro D195: Observações do lançamento fiscal ", 2, "TblD195")
        .Req("COD_OBS", "Informe o código da observação fiscal.")
        .Memo("TXT_COMPL");

    // Only COD_AJ is required. The item code and all amounts are optional Txt.
    TMembro(l, "D197", "Registro D197: Outras obrigações tributárias ", 2, "TblD197")
        .Req("COD_AJ", "Informe o código do ajuste.")
        .Txt({"DESCR_COMPL_AJ", "COD_ITEM", "VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS", "VL_OUTROS"});

    // Follows D100's first fields with the communication models. TP_ASSINANTE is an optional Cod
    // with Digitado(), as are C500's electricity codes.
    TMembro(l, "D500", " Registro D500: Cadastro documento fiscal", 2, "TblD500")
        .ReqCodArm("IND_OPER", "Informe o Indicador da operação.", kIndOperD)
        .ReqCodArm("IND_EMIT", "Informe o Indicador do emitente.", kIndEmitD)
        .Req("COD_PART", "Informe o código do participante.")
        .ReqCod("COD_MOD", "Informe o código do modelo fiscal.", kCodModD500)
        .ReqCodArm("COD_SIT", "Informe o código da situação.", kCodSitD)
        .Req("NUM_DOC", "Informe o número do documento.")
        .ReqData("DT_DOC", "Informe a data do documento.")
        .ReqData("DT_A_P", "Informe a data entrada/saida.")
        .Req("VL_DOC", "Informe o valor do documento.")
        .Req("VL_SERV", "Informe o valor do serviço.")
        .Txt({"SER", "SUB"})
        .Cod("TP_ASSINANTE", kTpAssinante).Digitado()
        .Txt({"VL_DESC", "VL_SERV_NT", "VL_TERC", "VL_DA", "VL_BC_ICMS", "VL_ICMS", "VL_PIS", "VL_COFINS", "COD_INF",
              "COD_CTA"});

    // Has the required fields of D190 plus VL_BC_ICMS_UF and VL_ICMS_UF.
    TMembro(l, "D590", "Registro D590: Registro analítico do documento (Código 01, 1B, 04 E 55)", 2, "TblD590")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("CFOP", "Informe o CFOP.")
        .Req("VL_OPR", "Informe o valor da operação.")
        .Req("VL_BC_ICMS", "Informe a base do ICMS.")
        .Req("VL_ICMS", "Informe o valor do ICMS.")
        .Req("VL_BC_ICMS_UF", "Informe a base do ICMS (UF).")
        .Req("VL_ICMS_UF", "Informe o valor do ICMS (UF).")
        .Req("VL_RED_BC", "Informe o valor da redução da base de cálculo ICMS.")
        .Txt({"ALIQ_ICMS", "COD_OBS"});

    // The E110 fields follow Grupo with NoRegistro("E110"), and no Grupo(QString()) closes it, so
    // every field from VL_TOT_DEBITOS to DEB_ESP comes after that heading. All fourteen of them
    // are required.
    TMembro(l, "E100", "Registro E100: período de apuração do ICMS", 1, "TblE100")
        .ReqData("DT_INI", "Informe a data inicial.")
        .ReqData("DT_FIN", "Informe a data final.")
        .Grupo("[ Registro E110 ]").NoRegistro("E110")
        .Req("VL_TOT_DEBITOS",
             "Informe o valor total dos débitos por \"Saídas e prestações com débito do imposto\".")
        .Req("VL_AJ_DEBITOS", "Informe o valor total dos ajustes a débito decorrentes.")
        .Req("VL_TOT_AJ_DEBITOS", "Informe o valor total de \"Ajustes a débito\".")
        .Req("VL_ESTORNOS_CRED", "Informe o valor total de estornos de créditos.")
        .Req("VL_TOT_CREDITOS",
             "Informe o valor total dos créditos por \"Entradas e aquisições com crédito do imposto\".")
        .Req("VL_AJ_CREDITOS", "Informe o valor total dos ajustes a crédito decorrentes.")
        .Req("VL_TOT_AJ_CREDITOS", "Informe o valor total de \"Ajustes a crédito\".")
        .Req("VL_ESTORNOS_DEB", "Informe o valor total de Ajustes “Estornos de Débitos”.")
        .Req("VL_SLD_CREDOR_ANT", "Informe o valor total de \"Saldo credor do período anterior\".")
        .Req("VL_SLD_APURADO", "Informe o valor do saldo devedor apurado.")
        .Req("VL_TOT_DED", "Informe o valor total de \"Deduções\".")
        .Req("VL_ICMS_RECOLHER", "Informe o valor total de \"ICMS a recolher.")
        .Req("VL_SLD_CREDOR_TRANSPORTAR", "Informe o valor total de \"Saldo credor a transportar.")
        .Req("DEB_ESP", "Informe a despesas especiais.");

    // COD_OR uses the position-coded kCodOrE116, and the Digitado list next to it holds the real
    // codes. VL_OR, COD_REC and MES_REF are required without any Leitura, unlike the same columns
    // in E250.
    TMembro(l, "E116", "Registro E116: Obrigações do ICMS recolhido ou a recolher - Operações proprias", 1,
            "TblE116")
        .ReqCod("COD_OR", "Informe o código da ICMS a recolher.", kCodOrE116)
        // The list stores positions; the obligation codes themselves may be typed as well.
        .Digitado({"000", "001", "002", "003", "004", "005", "006", "090", "999"})
        .ReqData("DT_VCTO", "Informe a data de vencimento.")
        .Req("VL_OR", "Informe o valor do ICMS a recolher.")
        .Req("COD_REC", "Informe o código de receita .")
        .Req("MES_REF", "Informe o mês e ano de referência (mmaaaa).")
        .Txt({"PROC"})
        .Cod("IND_PROC", kIndProcE116).Digitado()
        .Txt({"NUM_PROC", "TXT_COMPL"});

    // UF is capped with Max(2). VL_SLD_CRED_ST_TRANSPORTA ends a ten-field Txt list and is the
    // only name there close to the one given to NoArquivo, which adds a final R. As in C120, the
    // call must stay directly after the field it names.
    TMembro(l, "E200", "Registro E200: Período de apuração do ICMS - Substituição tributária", 1, "TblE200")
        .ReqData("DT_INI", "Informe a data inicial.")
        .ReqData("DT_FIN", "Informe a data final.")
        .Txt({"UF"}).Max(2)
        .Grupo("[ Registro E210: Apuração do ICMS - Substituição tributária ]").NoRegistro("E210")
        .Cod("IND_MOV_ST", kIndMovSt).Digitado()
        .Txt({"VL_SLD_CRED_ANT_ST", "VL_DEVOL_ST", "VL_RESSARC_ST", "VL_OUT_CRED_ST", "VL_AJ_CREDITOS_ST",
              "VL_RETENCAO_ST", "VL_OUT_DEB_ST", "VL_AJ_DEBITOS_ST", "VL_SLD_DEV_ANT_ST", "VL_SLD_CRED_ST_TRANSPORTA"})
        .NoArquivo("VL_SLD_CRED_ST_TRANSPORTAR")
        .Txt({"VL_DEDUCOES_ST", "VL_ICMS_RECOL_ST", "DEB_ESP_ST"});

    // This is the only member given a sixth argument, REGISTROE250ID. VL_OR is read with
    // TLeitura::NumeroPositivo and capped with Max(20), while COD_REC and MES_REF use
    // TLeitura::TextoAparado.
    TMembro(l, "E250", "Registro E250: Período de apuração do ICMS - Substituição tributária", 1, "TblE250",
            "REGISTROE250ID")
        .ReqCod("COD_OR", "Informe o código da obrigação.", kCodOrE250).Digitado()
        .Req("VL_OR", "Informe o valor da obrigação.").Leitura(TLeitura::NumeroPositivo).Max(20)
        .Req("COD_REC", "Informe o código da receita.").Leitura(TLeitura::TextoAparado)
        .Req("MES_REF", "Informe o mês de referência.").Leitura(TLeitura::TextoAparado)
        .ReqData("DT_VCTO", "Informe a data de vencimento.")
        .Cod("IND_PROC", kIndProcE250).Digitado({"3"})  // SECEX/RFB, written by the output as well
        .Txt({"NUM_PROC", "PROC"})
        .Memo("TXT_COMPL");

    // IND_APUR, DT_INI and DT_FIN are required. The seven E520 values after the heading are all
    // optional Txt, unlike the required E110 values in E100.
    TMembro(l, "E500", "Registro E500: Período de apuração do IPI", 1, "TblE500")
        .ReqCod("IND_APUR", "Informe o tipo de apuração.", kIndApurE500)
        .ReqData("DT_INI", "Informe a data inicial.")
        .ReqData("DT_FIN", "Informe a data final.")
        .Grupo("[ Registro E520: Apuração do IPI ]").NoRegistro("E520")
        .Txt({"VL_CRED_IPI", "VL_DEB_IPI", "VL_OC_IPI", "VL_OD_IPI", "VL_SC_IPI", "VL_SD_IPI", "VL_SD_ANT_IPI"});

    // All five fields are required, each with its own prompt message, and no duplicate check is
    // declared.
    TMembro(l, "E510", "Registro E510 - Consolidação dos valores do IPI", 1, "TblE510")
        .Req("CFOP", "Informe o CFOP.")
        .Req("CST_IPI", "Informe o CST IPI.")
        .Req("VL_BC_IPI", "Informe o valor da base de cálculo do IPI.")
        .Req("VL_CONT_IPI", "Informe o valor contábil do IPI.")
        .Req("VL_IPI", "Informe o valor do IPI.");
}
