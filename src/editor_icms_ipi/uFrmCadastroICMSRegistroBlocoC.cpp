// Edit dialogs of block C invoices with their children (C100 to C190) and utility invoices (C500, C590).
#include "editor_icms_ipi/uFrmCadastroICMSRegistroMembros.h"

namespace {

// Each TItensCodigo entry pairs the label shown in the list with the code stored for it. In this
// table the stored code is the label's leading digit, so "1 - Saída" stores "1".
const TItensCodigo kIndOper = {{"0 - Entrada", "0"}, {"1 - Saída", "1"}};
// Both C100 and C500 read IND_EMIT from this table. In C100's duplicate check, the value "0" takes
// the participant out of the comparison.
const TItensCodigo kIndEmit = {{"0 - Emissão Própria", "0"}, {"1 - Emissão de Terceiros", "1"}};
// Codes here keep two digits, so "02 - Documento cancelado" stores "02", whereas the block D table
// stores "2" for the same label. The last label contains a CR LF and so shows on two lines, while
// its stored code stays "08".
const TItensCodigo kCodSit = {
    {"00 - Documento regular", "00"},
    {"01 - Documento regular extemporâneo", "01"},
    {"02 - Documento cancelado", "02"},
    {"03 - Documento cancelado extemporâneo", "03"},
    {"04 - NF-e ou CT-e - denegado", "04"},
    {"05 - NF-e ou CT-e - Numeração inutilizada", "05"},
    {"06 - Documento Fiscal Complementar", "06"},
    {"07 - Documento Fiscal Complementar extemporâneo", "07"},
    {"08 - Documento Fiscal emitido com base em Regime Especial ou Norma\r\nEspecífica", "08"}};
// Model codes are stored as text because several contain a letter (1B, 2D, 2E, 8B) and all keep
// their leading zero. The C114, C176 and C500 tables each take a few of these same pairs with the
// same codes.
const TItensCodigo kCodModC100 = {
    {"01 - Nota Fiscal", "01"},
    {"1B - Nota Fiscal Avulsa", "1B"},
    {"02 - Nota Fiscal de Venda a Consumidor", "02"},
    {"2D - Cupom Fiscal", "2D"},
    {"2E - Cupom Fiscal Bilhete de Passagem", "2E"},
    {"04 - Nota Fiscal de Produtor", "04"},
    {"06 - Nota Fiscal/Conta de Energia Elétrica", "06"},
    {"07 - Nota Fiscal de Serviço de Transporte", "07"},
    {"08 - Conhecimento de Transporte Rodoviário de Cargas", "08"},
    {"8B - Conhecimento de Transporte de Cargas Avulso", "8B"},
    {"09 - Conhecimento de Transporte Aquaviário de Cargas", "09"},
    {"10 - Conhecimento Aéreo", "10"},
    {"11 - Conhecimento de Transporte Ferroviário de Cargas", "11"},
    {"13 - Bilhete de Passagem Rodoviário", "13"},
    {"14 - Bilhete de Passagem Aquaviário", "14"},
    {"15 - Bilhete de Passagem e Nota de Bagagem", "15"},
    {"16 - Bilhete de Passagem Ferroviário", "16"},
    {"17 - Despacho de Transporte", "17"},
    {"18 - Resumo de Movimento Diário", "18"},
    {"20 - Ordem de Coleta de Cargas", "20"},
    {"21 - Nota Fiscal de Serviço de Comunicação", "21"},
    {"22 - Nota Fiscal de Serviço de Telecomunicação", "22"},
    {"23 - GNRE", "23"},
    {"24 - Autorização de Carregamento e Transporte", "24"},
    {"25 - Manifesto de Carga", "25"},
    {"26 - Conhecimento de Transporte Multimodal de Cargas ", "26"},
    {"27 - Nota Fiscal De Transporte Ferroviário De Carga", "27"},
    {"28 - Nota Fiscal/Conta de Fornecimento de Gás Canalizado ", "28"},
    {"29 - Nota Fiscal/Conta De Fornecimento D'água Canalizada ", "29"},
    {"55 - Nota Fiscal Eletrônica", "55"},
    {"57 - Conhecimento de Transporte Eletrônico CT-e", "57"},
    {"59 - Cupom Fiscal Eletrônico CF-e", "59"},
    {"65 - Nota Fiscal Eletrônica ao Consumidor", "65"}};
// The payment codes are 0, 1 and 9, with no 2, so a stored value cannot be read as a position in
// this list.
const TItensCodigo kIndPgto = {{"0 - À vista", "0"}, {"1 - A prazo", "1"}, {"9 - Sem pagamento", "9"}};
// Here "0" means the issuer pays, but kIndFrtD100 maps "0" to third parties. The same stored digit
// therefore names different freight payers in C100 and D100 rows, and only 9 (no transport) is
// shared.
const TItensCodigo kIndFrt = {{"0 - Por conta do emitente", "0"},
                              {"1 - Por conta do destinatário", "1"},
                              {"2 - Por conta de terceiros", "2"},
                              {"3 - Por conta própria do remetente", "3"},
                              {"4 - Por conta própria do destinatário", "4"},
                              {"9 - Sem ocorrência de transporte", "9"}};
const TItensCodigo kOper = {{"0 - Combustíveis e Lubrificantes", "0"},
                            {"1 - leasing de veículos ou faturamento direto", "1"}};
// A subset of the C100 model list holding only the consumer sale note 02 and the coupon 2D, with
// identical labels and codes.
const TItensCodigo kCodModC114 = {{"02 - Nota Fiscal de Venda a Consumidor", "02"}, {"2D - Cupom Fiscal", "2D"}};
// Transport modes run from 0 to 5 and then jump to 9, so the code is again the label's first digit
// and not a position.
const TItensCodigo kIndCarga = {{"0 - Rodoviário", "0"}, {"1 - Ferroviário", "1"},   {"2 - Rodo-Ferroviário", "2"},
                                {"3 - Aquaviário", "3"}, {"4 - Dutoviário", "4"},    {"5 - Aéreo", "5"},
                                {"9 - Outros", "9"}};
// The table has a single entry, so the C116 model list offers only 59.
const TItensCodigo kCodModC116 = {{"59 - Cupom Fiscal Eletrônico SAT - CF-e", "59"}};
const TItensCodigo kCodDocImp = {{"0 - Declaração de Importação", "0"},
                                 {"1 - Declaração Simplificada de Importação", "1"}};
// Holds the same codes, 0 and 1, as kIndEmit but under its own labels, for C140.
const TItensCodigo kIndEmitC140 = {{"0 - Emissão própria", "0"}, {"1- Terceiros", "1"}};
// Title codes have two digits with a gap from 03 to 99. The 99 label asks for a description, and
// C140 declares DESC_TIT as an optional Txt.
const TItensCodigo kIndTit = {{"00 - Duplicata", "00"}, {"01 - Cheque", "01"}, {"02 - Promissória", "02"},
                              {"03 - Recibo", "03"},    {"99 - Outros (descrever)", "99"}};
const TItensCodigo kIndMovC170 = {{"0 - Sim", "0"}, {"1 - Não", "1"}};
// Holds the same pairs as kIndApurE500 in the block D and E file.
const TItensCodigo kIndApurC170 = {{"0 - Mensal", "0"}, {"1 - Decendial", "1"}};
// Only models 01 and 55 can be chosen as the last entry's model in C176.
const TItensCodigo kCodModC176 = {{"01 - Nota Fiscal", "01"}, {"55 - Nota Fiscal Eletrônica", "55"}};
// Holds the three utility models 06, 28 and 29 with labels identical to their C100 entries, so a
// stored code shows the same text in either dialog.
const TItensCodigo kCodModC500 = {{"06 - Nota Fiscal/Conta de Energia Elétrica", "06"},
                                  {"28 - Nota Fiscal/Conta de Fornecimento de Gás Canalizado ", "28"},
                                  {"29 - Nota Fiscal/Conta De Fornecimento D'água Canalizada ", "29"}};
const TItensCodigo kTpLigacao = {{"1 - Monofásico ", "1"}, {"2 - Bifásico ", "2"}, {"3 - Trifásico", "3"}};
// Voltage-group codes run from 01 to 14 with two digits. The code repeated at the end of some
// labels changes only the text that is shown.
const TItensCodigo kCodGrupoTensao = {
    {"01 - A1 - Alta Tensão (230kV ou mais) ", "01"},
    {"02 - A2 - Alta Tensão (88 a 138kV) ", "02"},
    {"03 - A3 - Alta Tensão (69kV) ", "03"},
    {"04 - A3a - Alta Tensão (30kV a 44kV) ", "04"},
    {"05 - A4 - Alta Tensão (2,3kV a 25kV) ", "05"},
    {"06 - AS - Alta Tensão Subterrâneo 06 ", "06"},
    {"07 - B1 - Residencial  07 ", "07"},
    {"08 - B1 - Residencial Baixa Renda 08 ", "08"},
    {"09 - B2 - Rural  09 ", "09"},
    {"10 - B2 - Cooperativa de Eletrificação Rural ", "10"},
    {"11 - B2 - Serviço Público de Irrigação ", "11"},
    {"12 - B3 - Demais Classes ", "12"},
    {"13  -  B4a -  Iluminação  Pública  -  rede  de distribuição", "13"},
    {"14 -  B4b -  Iluminação  Pública  -  bulbo  de lâmpada", "14"}};
// Consumer classes are stored as two digits, 01 to 08.
const TItensCodigo kCodCons = {{"01 - Comercial ", "01"},   {"02 - Consumo Próprio ", "02"},
                               {"03 - Iluminação Pública ", "03"}, {"04 - Industrial ", "04"},
                               {"05 - Poder Público", "05"}, {"06 - Residencial ", "06"},
                               {"07 - Rural ", "07"},        {"08 -Serviço Público", "08"}};

}  // namespace

// Declares one TMembro chain per record, in the order shown: C100 and its children C105 to C190,
// then C500 and C590. Every chain passes the record name, a dialog title, 1 and a Tbl name, and
// then lists its fields, required ones through the Req variants with a prompt message.
void MembrosBlocoCDocumentos(TListaMembros& l)
{
    // The duplicate query binds the five listed fields. COALESCE makes a stored null SER, COD_MOD
    // or COD_PART compare as an empty string, while NUM_DOC is compared as stored. Example: a
    // third-party model 55 document, series 1, number 123 from participant A, and the same
    // document from participant B, both have IND_EMIT 1, so the COD_PART test keeps them apart.
    // Two own documents with those values have IND_EMIT 0 and clash whatever their participants.
    // The query selects only RegistroC100Id, matching the single %d in the message.
    TMembro(l, "C100", " Registro C100: Cadastro documento fiscal", 1, "TblC100")
        .Req("COD_PART", "Informe o código do participante.").SeParticipanteExigido()
        .ReqCodArm("IND_OPER", "Informe o Indicador da operação.", kIndOper)
        .ReqCodArm("IND_EMIT", "Informe o Indicador do emitente.", kIndEmit)
        .ReqCodArm("COD_SIT", "Informe o código da situação.", kCodSit)
        .ReqCod("COD_MOD", "Informe o código do modelo fiscal.", kCodModC100)
        .Req("NUM_DOC", "Informe o número do documento.")
        .ReqData("DT_DOC", "Informe a data do documento.")
        .ReqCodArm("IND_PGTO", "Informe o tipo de pagamento.", kIndPgto)
        .Req("VL_DOC", "Informe o valor do documento.")
        .ReqCodArm("IND_FRT", "Informe o tipo de frete.", kIndFrt)
        .Txt({"SER", "CHV_NFE"})
        .Data("DT_E_S")
        .Txt({"VL_DESC", "VL_ABAT_NT", "VL_MERC", "VL_FRT", "VL_SEG", "VL_OUT_DA", "VL_BC_ICMS", "VL_ICMS",
              "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI", "VL_PIS", "VL_PIS_ST", "VL_COFINS", "VL_COFINS_ST"})
        // A document is its issuer's model, series and number: the participant's for a third party's document,
        // the company's own otherwise; two suppliers' invoices with the same number are two documents.
        .Duplicidade({"SELECT RegistroC100Id FROM REGISTROC100 WHERE Registro0000Id =:Registro0000Id ",
                      " and NUM_DOC =:NUM_DOC",
                      " and IND_EMIT =:IND_EMIT and COALESCE(COD_MOD, '') =:COD_MOD and COALESCE(SER, '') =:SER",
                      " and (IND_EMIT = 0 or COALESCE(COD_PART, '') =:COD_PART)"},
                     {"NUM_DOC", "IND_EMIT", "COD_MOD", "SER", "COD_PART"}, "Documento já cadastrado (Id %d)");

    // OPER takes its code from kOper (0 or 1). UF is the only ReqLookup field in this file, and
    // ListaEstados follows it directly in the chain.
    TMembro(l, "C105",
            "Registr C105: Operações com ICMS ST recolhido para UF diveras do destinatário do documento fiscal "
            "(Código 55)",
            1, "TblC105")
        .ReqCod("OPER", "Informe o tipo de operação.", kOper)
        .ReqLookup("UF", "Informe a UF  do ICMS ST.")
        .ListaEstados();

    // This is the only ReqMemo in either block. D195 declares a column with the same name,
    // TXT_COMPL, through Memo and without a prompt message.
    TMembro(l, "C110", "Registro C110: Cadastro da informação complementar", 1, "TblC110")
        .Req("COD_INF", "Informe o código da informação complementar.")
        .ReqMemo("TXT_COMPL", "Informe a informação complementar.");

    // C114 and C116 share the same title text. Their fields tell them apart: ECF_FAB and ECF_CX
    // here, against NR_SAT, NUM_CFE and CHV_CFE in C116.
    TMembro(l, "C114", "Registro C114 Cupom fiscal eletrônico referenciado ", 1, "TblC114")
        .ReqCod("COD_MOD", "Informe o modelo cupom fiscal.", kCodModC114)
        .ReqData("DT_DOC", "Informe a data de emissão.")
        .Req("ECF_FAB", "Informe o número de série do equipamento ECF.")
        .Req("ECF_CX", "Informe o número do caixa atribuido ao ECF.")
        .Req("NUM_DOC", "Informe o número do documento.");

    // Only IND_CARGA is declared with a Req variant. All eight collection and delivery fields are
    // plain Txt without a prompt message.
    TMembro(l, "C115", "Registro C115 Local da coleta ou entrega (Código 01, 1B E 04) ", 1, "TblC115")
        .ReqCod("IND_CARGA", "Informe o tipo de transporte.", kIndCarga)
        .Txt({"CNPJ_COL", "CPF_COL", "IE_COL", "COD_MUN_COL", "CNPJ_ENTG", "CPF_ENTG", "IE_ENTG", "COD_MUN_ENTG"});

    TMembro(l, "C116", "Registro C116 Cupom fiscal eletrônico referenciado ", 1, "TblC116")
        .ReqCod("COD_MOD", "Informe o modelo SAT.", kCodModC116)
        .Req("NR_SAT", "Informe o número de serie SAT.")
        .ReqData("DT_DOC", "Informe a data de emissão SAT.")
        .Req("NUM_CFE", "Informe o número do cupom SAT.")
        .Req("CHV_CFE", "Informe chave do cupom SAT.");

    // VL_PIS_IMP and VL_COFINS_IMP each sit alone in a Txt call so that each NoArquivo follows
    // exactly one field, and the names given to NoArquivo drop the VL_ prefix. Joining the two
    // fields into one Txt list would leave both NoArquivo calls after the same list.
    TMembro(l, "C120", "Registro C120: Cadastro de complemento do documento - Operação de importação (Código 01)", 1,
            "TblC120")
        .ReqCod("COD_DOC_IMP", "Informe o código do documento de importação.", kCodDocImp)
        .Req("NUM_DOC_IMP", "Informe o número de documento de importação.")
        .Txt({"VL_PIS_IMP"}).NoArquivo("PIS_IMP")
        .Txt({"VL_COFINS_IMP"}).NoArquivo("COFINS_IMP")
        .Txt({"NUM_ACDRAW"});

    // IND_EMIT uses kIndEmitC140, whose codes equal kIndEmit's, through ReqCod rather than the
    // ReqCodArm used in C100 and C500.
    TMembro(l, "C140", "Registro C140: Fatura (Código 01) ", 1, "TblC140")
        .ReqCod("IND_EMIT", "Informe o tipo de emitente.", kIndEmitC140)
        .ReqCod("IND_TIT", "Informe o tipo de título.", kIndTit)
        .Req("QTD_PARC", "Informe a quantidede de parcela.")
        .Req("NUM_TIT", "Informe o número do título.")
        .Req("VL_TIT", "Informe o valor do título.")
        .Txt({"DESC_TIT"});

    TMembro(l, "C141", "Registro C141: Vencimento da fatura (Código 01) ", 1, "TblC141")
        .Req("NUM_PARC", "Informe o número da parcela.")
        .ReqData("DT_VCTO", "Informe a data de vencimento.")
        .Req("VL_PARC", "Informe o valor da parcela.");

    // Each of the four quantity fields gets its own Txt so that SomenteLeitura follows only that
    // field. The three C178_ fields sit between Grupo with a heading and Grupo with an empty
    // QString, and VL_ABAT_NT comes after the second call. Only COD_ITEM, CFOP and CST_COFINS
    // carry prompt messages, while IND_MOV and IND_APUR are Cod fields without one. The
    // ZeroEmBranco list also names the four read-only fields.
    TMembro(l, "C170", "[ Registro C170: Complemento do documento - Itens do documento (Códigos 01, 1B, 04 e 55) ", 1,
            "TblC170")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("CFOP", "Informe o CFOP.")
        .Req("CST_COFINS", "Informe o CST COFINS.")
        .Txt({"NUM_ITEM", "DESCR_COMPL", "QTD", "UNID", "VL_ITEM", "VL_DESC"})
        .Cod("IND_MOV", kIndMovC170)
        .Txt({"CST_ICMS", "COD_NAT", "VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "ALIQ_ST", "VL_ICMS_ST"})
        .Cod("IND_APUR", kIndApurC170)
        .Txt({"CST_IPI", "COD_ENQ", "VL_BC_IPI", "ALIQ_IPI", "VL_IPI", "CST_PIS", "VL_BC_PIS", "ALIQ_PIS"})
        .Txt({"QUANT_BC_PIS"}).SomenteLeitura()
        .Txt({"ALIQ_PIS_QUANT"}).SomenteLeitura()
        .Txt({"VL_PIS", "VL_BC_COFINS", "ALIQ_COFINS"})
        .Txt({"QUANT_BC_COFINS"}).SomenteLeitura()
        .Txt({"ALIQ_COFINS_QUANT"}).SomenteLeitura()
        .Txt({"VL_COFINS", "COD_CTA"})
        .Grupo("[ Registro C178: Operações com produtos sujeitos à tributação de IPI  ]")
        .Txt({"C178_CL_ENQ", "C178_VL_UNID", "C178_QUANT_PAD"})
        .Grupo(QString())
        .Txt({"VL_ABAT_NT"})
        // The file leaves these fields empty where they hold zero (an entry's credit by unit has no base nor rate).
        .ZeroEmBranco({"VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_PIS", "VL_BC_COFINS",
                       "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT", "VL_COFINS", "VL_ABAT_NT"});

    TMembro(l, "C171", "Registro C171: Armazenamento de combustíveis (Código 01 e 55) ", 1, "TblC171")
        .Req("NUM_TANQUE", "Informe o número do tanque.")
        .Req("QTDE", "Informe a quantidade.");

    // COD_PART_ULT_E is a plain Req, without the SeParticipanteExigido that follows C100's
    // COD_PART. SER_ULT_E is the only optional field.
    TMembro(l, "C176",
            "Registro C176: Ressarcimento de ICMS em operações com substituição tributária (Código 01, 55)", 1,
            "TblC176")
        .ReqCod("COD_MOD_ULT_E", "Informe o modelo do documento fiscal da ultima entrada.", kCodModC176)
        .Req("NUM_DOC_ULT_E", "Informe o numero do documento fiscal da ultima entrada.")
        .ReqData("DT_ULT_E", "Informe a data data última entrada.")
        .Req("COD_PART_ULT_E", "Informe o código do participante.")
        .Req("QUANT_ULT_E", "Informe a quantidade da última entrada.")
        .Req("VL_UNIT_ULT_E", "Informe o valor unitário da última entrada.")
        .Req("VL_UNIT_BC_ST", "Informe o valor unitário da base cálculo ST.")
        .Txt({"SER_ULT_E"});

    // The four fields in NuloComoZero are all declared with Req. VL_BC_ICMS and VL_ICMS are
    // required as well but are not in that list.
    TMembro(l, "C190", "Registro C190: Registro analítico do documento (Código 01, 1B, 04 E 55)", 1, "TblC190")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("CFOP", "Informe o CFOP.")
        .Req("VL_OPR", "Informe o valor da operação.")
        .Req("VL_BC_ICMS", "Informe o valor da base de calculo do ICMS.")
        .Req("VL_ICMS", "Informe o valor do ICMS.")
        .Req("VL_BC_ICMS_ST", "Informe o valor base de cáculo do ICMS ST.")
        .Req("VL_ICMS_ST", "Informe o valor do ICMS ST.")
        .Req("VL_IPI", "Informe o valor do IPI.")
        .Req("VL_RED_BC", "Informe valor não tributado em função da redução da base de cálculo do ICMS.")
        .Txt({"ALIQ_ICMS", "COD_OBS"})
        // The generation leaves these empty where a document has none (an entry without reduction, an NFC-e), and
        // the file writes them 0,00: so does the dialog, which a generated row then passes unchanged.
        .NuloComoZero({"VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI", "VL_RED_BC"});

    // C500 reuses kIndOper, kIndEmit and kCodSit from C100 but declares no Duplicidade, and its
    // COD_PART has no SeParticipanteExigido. The three electricity fields use Cod followed by
    // Digitado() with no list, unlike E116, which passes its codes.
    TMembro(l, "C500", " Registro C500: Cadastro documento fiscal", 1, "TblC500")
        .ReqCodArm("IND_OPER", "Informe o Indicador da operação.", kIndOper)
        .ReqCodArm("IND_EMIT", "Informe o Indicador do emitente.", kIndEmit)
        .Req("COD_PART", "Informe o código do participante.")
        .ReqCod("COD_MOD", "Informe o código do modelo fiscal.", kCodModC500)
        .ReqCodArm("COD_SIT", "Informe o código da situação.", kCodSit)
        .Req("NUM_DOC", "Informe o número do documento.")
        .ReqData("DT_DOC", "Informe a data do documento.")
        .ReqData("DT_ENT", "Informe a data entrada/saida.")
        .Req("VL_DOC", "Informe o valor do documento.")
        .Req("VL_FORN", "Informe o valor do fornecimento.")
        .Txt({"SER", "SUB_SER", "VL_DESC", "VL_TERC", "VL_SERV_NT", "VL_DA", "VL_BC_ICMS", "VL_ICMS",
              "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_PIS", "VL_COFINS", "COD_INF"})
        .Cod("TP_LIGACAO", kTpLigacao).Digitado()
        .Cod("COD_GRUPO_TENSAO", kCodGrupoTensao).Digitado()
        .Cod("COD_CONS", kCodCons).Digitado();

    // C590 shares C190's title text, but only CST_ICMS, CFOP and VL_OPR are required. Its ICMS
    // bases and values are plain Txt with no NuloComoZero.
    TMembro(l, "C590", "Registro C590: Registro analítico do documento (Código 01, 1B, 04 E 55)", 1, "TblC590")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("CFOP", "Informe o CFOP.")
        .Req("VL_OPR", "Informe o valor da operação.")
        .Txt({"ALIQ_ICMS", "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC", "COD_OBS"});
}
