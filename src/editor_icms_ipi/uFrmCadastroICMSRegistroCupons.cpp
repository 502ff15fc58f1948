// Edit dialogs of block C fiscal-printer coupons (C400 to C490) and SAT coupons (C800 to C890).
#include "editor_icms_ipi/uFrmCadastroICMSRegistroMembros.h"

namespace {

// Shared by C400 and C460; 02 and 2D are the two models the titles of the C400 family name.
const TItensCodigo kCodModECF = {{"02 - Nota Fiscal de Venda a Consumidor", "02"}, {"2D - Cupom Fiscal", "2D"}};
// Codes here are one digit although the labels show two: label 02 pairs with code "2".
// IncluirTotalizadorCancelamento reads COD_SIT with AsInteger and compares it to 2, so both "2"
// and "02" count as cancelled.
const TItensCodigo kCodSitC460 = {{"00 - Documento regular", "0"},
                                  {"01 - Documento regular extemporâneo", "1"},
                                  {"02 - Documento cancelado", "2"}};
// The single SAT model 59, shared by C800 and C860.
const TItensCodigo kCodModSAT = {{"59 - Cupom Fiscal Eletrônico SAT - CF-e", "59"}};
// Two-digit codes with two cancelled cases, 02 and 03, where C460's list has one.
const TItensCodigo kCodSitC800 = {{"00 - Documento regular", "00"},
                                  {"01 - Documento regular extemporâneo", "01"},
                                  {"02 - Documento cancelado", "02"},
                                  {"03 - Documento cancelado extemporâneo", "03"}};

}  // namespace

// Adds the C400 family with 1 as fourth argument and the C800 family with 2. ImportarEFDFiscal
// writes the C400 family's tables from fiscal-printer files.
void MembrosBlocoCCupons(TListaMembros& l)
{
    // On import, LocalizarOuInserirC400 finds or inserts the printer's row, and the reductions Z
    // read next are stored under it.
    TMembro(l, "C400", "Registro C400: Cadastro de  Equipamento ECF (Códigos 02 e 2D) ", 1, "tblC400")
        .ReqCod("COD_MOD", "Informe o código do modelo.", kCodModECF)
        .Req("ECF_MOD", "Informe o modelo do equipamento.")
        .Req("ECF_FAB", "Informe o número de série de fabricação do ECF.")
        .Req("ECF_CX", "Informe o número do caixa atribuído ao ECF.");

    // Every field is required; on import, InserirC405 writes one row per reduction Z of the file.
    TMembro(l, "C405", "Registro C405: Cadastro redução Z (Códigos 02 e 2D)", 1, "tblC405")
        .ReqData("DT_DOC", "Informe a data do documento.")
        .Req("CRO", "Informe o CRO.")
        .Req("CRZ", "Informe o CRZ.")
        .Req("NUM_COO_FIN", "Informe o número COO final.")
        .Req("GT_FIN", "Informe o valor do grande total final.")
        .Req("VL_BRT", "Informe o valor da venda bruta.");

    // On import, one row is inserted per file C410 with just these two values.
    TMembro(l, "C410", "Registro C410: PIS E COFINS totalizados no dia (Código 02 e 2D)", 1, "tblC410")
        .Req("VL_PIS", "Informe o valor do PIS.")
        .Req("VL_COFINS", "Informe o valor do COFINS.");

    // Besides rows from the files, IncluirTotalizadorCancelamento appends a COD_TOT_PAR "Can-T"
    // row with VLR_ACUM_TOT 0. It does so when no Can-T row is found for a C405 and the C460 rows
    // it walks include any with COD_SIT 2; for example, COD_SIT 0, 2, 0 gives one such row.
    TMembro(l, "C420", " Registro C420: Registro dos totalizadores parciais da redução Z (COD 02 e 2D) ", 1,
            "tblC420")
        .Req("COD_TOT_PAR", "Informe o código do totalizador.")
        .Req("VLR_ACUM_TOT", "Informe o valor acumulado no totalizador.")
        .Txt({"NR_TOT", "DESCR_NR_TOT"});

    // The importer writes C425 rows only for profile B (PerfilArquivo 1). Their COD_ITEM and UNID
    // come from ResolverItem: the ERP product's item code and unit when the code is found, else
    // the file's own.
    TMembro(l, "C425", "Registro C425: Resumo de itens  do movimento diário (CÓDIGO 02 e 2D)", 1, "tblC425")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("QTD", "Informe a quantidade.")
        .Req("UNID", "Informe unidade.")
        .Req("VL_ITEM", "Informe o valor do item.")
        .Txt({"VL_PIS", "VL_COFINS"});

    // Imported only for profile A (PerfilArquivo 0). The optional CPF_CNPJ is stored as digits
    // only when it passes ValidaCPFCNPJ (11 or 14 digits with valid check digits) and empty
    // otherwise; a non-blank rejected value is noted in the report.
    TMembro(l, "C460", "Registro C460: Documento fiscal emitido por ECF (CÓDIGO 02 e 2D)", 1, "tblC460")
        .ReqCod("COD_SIT", "Informe o código da situação.", kCodSitC460)
        .ReqCod("COD_MOD", "Informe o código do modelo do documento fiscal.", kCodModECF)
        .ReqData("DT_DOC", "Informe a data de emissão.")
        .Req("NUM_DOC", "Informe o número do documento fiscal (COO).")
        .Req("VL_DOC", "Informe o valor total.")
        .Txt({"VL_PIS", "VL_COFINS", "CPF_CNPJ", "NOM_ADQ"});

    // Rows are stored with their C460, so only under profile A. As with C425, COD_ITEM and UNID
    // pass through ResolverItem, whose per-import cache returns the same pair for a repeated code
    // and unit.
    TMembro(l, "C470", "Registro C470: Itens do documento fiscal emitido por ECF (CÓDIGO 02 e 2D)", 1, "tblC470")
        .Req("COD_ITEM", "Informe o código do item.")
        .Req("QTD", "Informe quantidade.")
        .Req("UNID", "Informe a unidade.")
        .Req("VL_ITEM", "Informe o valor do item.")
        .Req("CFOP", "Informe o CFOP.")
        .Txt({"CST_ICMS", "QTD_CANC", "ALIQ_ICMS", "VL_COFINS", "VL_PIS"});

    // Imported under every profile, one row per file C490, with SemICMSProprio applied before
    // Post.
    TMembro(l, "C490", "Registro C490: Registro análitico do movimento diário (CÓDIGO 02 e 2D)", 1, "tblC490")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("CFOP", "Informe o CFOP.")
        .Req("VL_OPR", "Informe valor da operação.")
        .Req("VL_BC_ICMS", "Informe a base de cálculo do ICMS.")
        .Req("VL_ICMS", "Informe valor do ICMS.")
        .Txt({"ALIQ_ICMS", "COD_OBS"});

    // COD_SIT comes before the fields marked SeNaoCancelado, which run from DT_DOC to
    // VL_COFINS_ST. The identifiers COD_MOD to CHV_CFE carry no such mark, and CNPJ_CPF is
    // optional.
    TMembro(l, "C800", "Registro C800 - Cupom fiscal eletrônico - SAT (CF-e)  Código 59", 2, "TblC800")
        .ReqCod("COD_MOD", "Informe o modelo do SAT.", kCodModSAT)
        .ReqCod("COD_SIT", "Informe a situação do cupom SAT.", kCodSitC800)
        .Req("NR_SAT", "Informe o número de série do cupom SAT.")
        .Req("NUM_CFE", "Informe o número do cupom SAT.")
        .Req("CHV_CFE", "Informe a chave do cupom SAT CFe.")
        .ReqData("DT_DOC", "Informe a data de emissão.").SeNaoCancelado()
        .Req("VL_MERC", "Informe o total de produtos.").SeNaoCancelado()
        .Req("VL_CFE", "Informe o total do CFe.").SeNaoCancelado()
        .Req("VL_DESC", "Informe o total desconto.").SeNaoCancelado()
        .Req("VL_OUT_DA", "Informe o valor das despesas acessorias.").SeNaoCancelado()
        .Req("VL_ICMS", "Informe o valor ICMS.").SeNaoCancelado()
        .Req("VL_PIS", "Informe o valor PIS.").SeNaoCancelado()
        .Req("VL_COFINS", "Informe o valor COFINS.").SeNaoCancelado()
        .Req("VL_PIS_ST", "Informe o valor PIS ST.").SeNaoCancelado()
        .Req("VL_COFINS_ST", "Informe o valor COFINS ST.").SeNaoCancelado()
        .Txt({"CNPJ_CPF"});

    // C850 and C890 declare the same seven fields in the same order.
    TMembro(l, "C850", "Registro C850: Registro analítico (Código 59) ", 2, "TblC850")
        .Req("CFOP", "Informe o CFOP.")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("VL_BC_ICMS", "Informe a base de cálculo do ICMS.")
        .Req("ALIQ_ICMS", "Informe aliquota do ICMS.")
        .Req("VL_ICMS", "Informe o valor do ICMS.")
        .Req("VL_OPR", "Informe o valor da operação.")
        .Txt({"COD_OBS"});

    // Identifies the equipment by model and serial number and spans DOC_INI to DOC_FIM; every
    // field is required.
    TMembro(l, "C860", "Registro C860 - Identificação do equipamento SAT  (Código 59)", 2, "TblC860")
        .ReqCod("COD_MOD", "Informe o modelo do SAT.", kCodModSAT)
        .Req("NR_SAT", "Informe o número de série do cupom SAT.")
        .ReqData("DT_DOC", "Informe a data de emissão.")
        .Req("DOC_INI", "Informe o documento inicial.")
        .Req("DOC_FIM", "Informe o documento final.");

    // Same fields as C850, under the per-equipment daily title.
    TMembro(l, "C890", "Registro C890 - Registro diário do CFe - SAT (Código 59) por equipamento SAT", 2, "TblC890")
        .Req("CFOP", "Informe o CFOP.")
        .Req("CST_ICMS", "Informe o CST ICMS.")
        .Req("VL_BC_ICMS", "Informe a base de cálculo do ICMS.")
        .Req("ALIQ_ICMS", "Informe aliquota do ICMS.")
        .Req("VL_ICMS", "Informe o valor do ICMS.")
        .Req("VL_OPR", "Informe o valor da operação.")
        .Txt({"COD_OBS"});
}
