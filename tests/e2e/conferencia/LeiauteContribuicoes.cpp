// EFD Contribuições: registers in layout order, their parents and their fields per version (COD_VER 003 from
// 2012-07, 005 = 2019, 006 from 2020; M210/M610 take the three base-adjustment fields from 005 and C500 its
// access key from 006). Registers this program never writes are listed for their place in the file only.
#include "Leiaute.h"

namespace conferencia {

namespace {

// T closes a version range at 999, the same open end that Forma and DefRegistro default to and
// that the last form of a row runs to. Each row here spans 0 to T, so no register of this layout
// is left out for any COD_VER.
constexpr int T = 999;
// U fills the unico column for registers allowed at most once under their parent, such as the
// block openers and closers, 0000, 0110 or M200.
constexpr bool U = true;
// N leaves the count free, as for C100 under C010 or 0150 under 0140.
constexpr bool N = false;

// Kept as a macro so the long list stays apart from its row. The adjacent literals join into one
// text, and the space closing each piece keeps the last name of one line from gluing to the first
// name of the next. Of its 28 fields, DT_DOC and DT_E_S carry only '^': they may fall before the
// period but not after its end, and neither is required.
#define C100_CAMPOS                                                                                                 \
  "IND_OPER* IND_EMIT* COD_PART COD_MOD* COD_SIT* SER NUM_DOC* CHV_NFE DT_DOC^ DT_E_S^ VL_DOC IND_PGTO VL_DESC "      \
  "VL_ABAT_NT VL_MERC IND_FRT VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_IPI VL_PIS "     \
  "VL_COFINS VL_PIS_ST VL_COFINS_ST"
// The 36 item fields of C170. LerCampos reads QTD as a number through the QTD prefix and
// QUANT_BC_PIS through QUANT_, while UNID, CFOP and CST_PIS stay plain text. Only NUM_ITEM,
// COD_ITEM, VL_ITEM, CFOP, CST_PIS and CST_COFINS are required.
#define C170_CAMPOS                                                                                                 \
  "NUM_ITEM* COD_ITEM* DESCR_COMPL QTD UNID VL_ITEM* VL_DESC IND_MOV CST_ICMS CFOP* COD_NAT VL_BC_ICMS ALIQ_ICMS "    \
  "VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR CST_IPI COD_ENQ VL_BC_IPI ALIQ_IPI VL_IPI CST_PIS* VL_BC_PIS "   \
  "ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS* VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "               \
  "ALIQ_COFINS_QUANT VL_COFINS COD_CTA"
// Base of both C500 forms: the version-6 form appends " CHV_DOCe" by literal concatenation. C500
// therefore has these 13 fields for versions 0 to 5 and 14 from version 6 on. DT_DOC*^ stacks two
// marks, making it a required date not after the period's end.
#define C500_CAMPOS "COD_PART* COD_MOD* COD_SIT* SER SUB NUM_DOC* DT_DOC*^ DT_ENT*^ VL_DOC* VL_ICMS COD_INF VL_PIS VL_COFINS"
// M200 and M600 get the same twelve fields, each required and, through its VL_ prefix, read as a
// number.
#define APURACAO_CAMPOS(T)                                                                                          \
  "VL_TOT_CONT_NC_PER* VL_TOT_CRED_DESC* VL_TOT_CRED_DESC_ANT* VL_TOT_CONT_NC_DEV* VL_RET_NC* VL_OUT_DED_NC* "       \
  "VL_CONT_NC_REC* VL_TOT_CONT_CUM_PER* VL_RET_CUM* VL_OUT_DED_CUM* VL_CONT_CUM_REC* VL_TOT_CONT_REC*"
// Inside the macro, T names the tax and hides the version constant. CONTRIBUICAO_ANTIGA("PIS")
// concatenates "ALIQ_" "PIS" " QUANT_BC_" "PIS" into ALIQ_PIS QUANT_BC_PIS, followed by
// ALIQ_PIS_QUANT. These 12 fields are the M210/M610 form for versions 0 to 4; the rate, quantity
// and deferred-value fields are optional.
#define CONTRIBUICAO_ANTIGA(T)                                                                                      \
  "COD_CONT* VL_REC_BRT* VL_BC_CONT* ALIQ_" T " QUANT_BC_" T " ALIQ_" T "_QUANT VL_CONT_APUR* VL_AJUS_ACRES* "       \
  "VL_AJUS_REDUC* VL_CONT_DIFER VL_CONT_DIFER_ANT VL_CONT_PER*"
// The form from version 5 adds three required fields after VL_BC_CONT, making 15:
// VL_AJUS_ACRES_BC_ and VL_AJUS_REDUC_BC_ with the tax name, and VL_BC_CONT_AJUS. Where a piece
// ends with T, the separating space opens the next piece, as in " QUANT_BC_"; otherwise the two
// names would join into one field.
#define CONTRIBUICAO_2019(T)                                                                                        \
  "COD_CONT* VL_REC_BRT* VL_BC_CONT* VL_AJUS_ACRES_BC_" T "* VL_AJUS_REDUC_BC_" T "* VL_BC_CONT_AJUS* ALIQ_" T      \
  " QUANT_BC_" T " ALIQ_" T "_QUANT VL_CONT_APUR* VL_AJUS_ACRES* VL_AJUS_REDUC* VL_CONT_DIFER VL_CONT_DIFER_ANT "   \
  "VL_CONT_PER*"
// Credit fields of M100 for PIS and M500 for COFINS, 14 in all. SLD_CRED is read as a number
// through the SLD_ prefix. IND_DESC_CRED is required but is neither a date nor a number. The base,
// rate and quantity fields named after the tax are optional.
#define CREDITO_CAMPOS(T)                                                                                           \
  "COD_CRED* IND_CRED_ORI* VL_BC_" T " ALIQ_" T " QUANT_BC_" T " ALIQ_" T "_QUANT VL_CRED* VL_AJUS_ACRES* "          \
  "VL_AJUS_REDUC* VL_CRED_DIF* VL_CRED_DISP* IND_DESC_CRED* VL_CRED_DESC SLD_CRED*"

}  // namespace

// The table is built once, on the first call, as a function-local static, and each later call
// returns that same object. A table the constructor rejects throws std::logic_error out of that
// first call. The static then counts as not initialized, and the next call tries again.
const Leiaute& LeiauteContribuicoes() {
  // Each row gives the register, its parent, its version range, the at-most-once flag and its
  // forms. Order matters: the constructor takes a row's position as its ordem, which siblings in a
  // file must not go back on, and it needs every parent listed before its children. An empty
  // parent marks a file-level register, and an empty form list leaves the field count unchecked.
  // 0110 shows a change of form: three fields for COD_VER 0 and 1, and four with IND_REG_CUM from
  // version 2. Dates marked '@', such as C180 DT_DOC_INI, must lie inside the period.
  static const Leiaute leiaute(TipoArquivo::Contribuicoes, {
      // Block 0
      {"0000", "", 0, T, U, {{0, "COD_VER* TIPO_ESCRIT* IND_SIT_ESP NUM_REC_ANTERIOR DT_INI* DT_FIN* NOME* CNPJ* UF* "
                                 "COD_MUN* SUFRAMA IND_NAT_PJ IND_ATIV*"}}},
      {"0001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"0035", "0001", 0, T, N, {}},
      {"0100", "0001", 0, T, U, {{0, "NOME* CPF* CRC* CNPJ CEP END NUM COMPL BAIRRO FONE FAX EMAIL COD_MUN"}}},
      {"0110", "0001", 0, T, U, {{0, "COD_INC_TRIB* IND_APRO_CRED COD_TIPO_CONT"},
                                 {2, "COD_INC_TRIB* IND_APRO_CRED COD_TIPO_CONT IND_REG_CUM"}}},
      {"0111", "0110", 0, T, U, {{0, "REC_BRU_NCUM_TRIB_MI* REC_BRU_NCUM_NT_MI* REC_BRU_NCUM_EXP* REC_BRU_CUM* "
                                     "REC_BRU_TOTAL*"}}},
      {"0120", "0001", 0, T, N, {}},
      {"0140", "0001", 0, T, N, {{0, "COD_EST NOME* CNPJ* UF* IE COD_MUN* IM SUFRAMA"}}},
      {"0145", "0140", 0, T, U, {}},
      {"0150", "0140", 0, T, N, {{0, "COD_PART* NOME* COD_PAIS* CNPJ CPF IE COD_MUN SUFRAMA END NUM COMPL BAIRRO"}}},
      {"0190", "0140", 0, T, N, {{0, "UNID* DESCR*"}}},
      {"0200", "0140", 0, T, N, {{0, "COD_ITEM* DESCR_ITEM* COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM* COD_NCM EX_IPI "
                                     "COD_GEN COD_LST ALIQ_ICMS"}}},
      {"0205", "0200", 0, T, N, {{0, "DESCR_ANT_ITEM DT_INI* DT_FIM* COD_ANT_ITEM"}}},
      {"0206", "0200", 0, T, U, {{0, "COD_COMB*"}}},
      {"0208", "0200", 0, T, U, {{0, "COD_TAB* COD_GRU* MARCA_COM*"}}},
      {"0400", "0140", 0, T, N, {{0, "COD_NAT* DESCR_NAT*"}}},
      {"0450", "0140", 0, T, N, {{0, "COD_INF* TXT*"}}},
      {"0500", "0001", 0, T, N, {{0, "DT_ALT* COD_NAT_CC* IND_CTA* NIVEL* COD_CTA* NOME_CTA* COD_CTA_REF CNPJ_EST"}}},
      {"0600", "0001", 0, T, N, {{0, "DT_ALT* COD_CCUS* CCUS*"}}},
      {"0900", "0001", 0, T, U, {}},
      {"0990", "", 0, T, U, {{0, "QTD_LIN_0*"}}},
      // Block A (services)
      {"A001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"A010", "A001", 0, T, N, {{0, "CNPJ*"}}},
      {"A100", "A010", 0, T, N, {{0, "IND_OPER* IND_EMIT* COD_PART COD_SIT* SER SUB NUM_DOC* CHV_NFSE DT_DOC^ DT_EXE_SERV "
                                     "VL_DOC* IND_PGTO* VL_DESC VL_BC_PIS VL_PIS VL_BC_COFINS VL_COFINS VL_PIS_RET "
                                     "VL_COFINS_RET VL_ISS"}}},
      {"A110", "A100", 0, T, N, {{0, "COD_INF* TXT_COMPL"}}},
      {"A111", "A100", 0, T, N, {{0, "NUM_PROC* IND_PROC*"}}},
      {"A120", "A100", 0, T, N, {}},
      {"A170", "A100", 0, T, N, {{0, "NUM_ITEM* COD_ITEM* DESCR_COMPL VL_ITEM* VL_DESC NAT_BC_CRED IND_ORIG_CRED CST_PIS* "
                                     "VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS* VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA "
                                     "COD_CCUS"}}},
      {"A990", "", 0, T, U, {{0, "QTD_LIN_A*"}}},
      // Block C
      {"C001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"C010", "C001", 0, T, N, {{0, "CNPJ* IND_ESCRI"}}},
      {"C100", "C010", 0, T, N, {{0, C100_CAMPOS}}},
      {"C110", "C100", 0, T, N, {{0, "COD_INF* TXT_COMPL"}}},
      {"C111", "C100", 0, T, N, {{0, "NUM_PROC* IND_PROC*"}}},
      {"C120", "C100", 0, T, N, {}},
      {"C170", "C100", 0, T, N, {{0, C170_CAMPOS}}},
      {"C175", "C100", 0, T, N, {}},
      {"C180", "C010", 0, T, N, {{0, "COD_MOD* DT_DOC_INI*@ DT_DOC_FIN*@ COD_ITEM* COD_NCM EX_IPI VL_TOT_ITEM*"}}},
      {"C181", "C180", 0, T, N, {{0, "CST_PIS* CFOP* VL_ITEM* VL_DESC VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "COD_CTA"}}},
      {"C185", "C180", 0, T, N, {{0, "CST_COFINS* CFOP* VL_ITEM* VL_DESC VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "
                                     "ALIQ_COFINS_QUANT VL_COFINS COD_CTA"}}},
      {"C188", "C180", 0, T, N, {}},
      {"C190", "C010", 0, T, N, {{0, "COD_MOD* DT_REF_INI*@ DT_REF_FIN*@ COD_ITEM* COD_NCM EX_IPI VL_TOT_ITEM*"}}},
      {"C191", "C190", 0, T, N, {{0, "CNPJ_CPF_PART CST_PIS* CFOP* VL_ITEM* VL_DESC VL_BC_PIS ALIQ_PIS QUANT_BC_PIS "
                                     "ALIQ_PIS_QUANT VL_PIS COD_CTA"}}},
      {"C195", "C190", 0, T, N, {{0, "CNPJ_CPF_PART CST_COFINS* CFOP* VL_ITEM* VL_DESC VL_BC_COFINS ALIQ_COFINS "
                                     "QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA"}}},
      {"C198", "C190", 0, T, N, {}},
      {"C199", "C190", 0, T, N, {}},
      {"C380", "C010", 0, T, N, {}},
      {"C381", "C380", 0, T, N, {}},
      {"C385", "C380", 0, T, N, {}},
      {"C395", "C010", 0, T, N, {}},
      {"C396", "C395", 0, T, N, {}},
      {"C400", "C010", 0, T, N, {{0, "COD_MOD* ECF_MOD* ECF_FAB* ECF_CX*"}}},
      {"C405", "C400", 0, T, N, {{0, "DT_DOC*@ CRO* CRZ* NUM_COO_FIN* GT_FIN* VL_BRT*"}}},
      {"C481", "C405", 0, T, N, {{0, "CST_PIS* VL_ITEM* VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_ITEM "
                                     "COD_CTA"}}},
      {"C485", "C405", 0, T, N, {{0, "CST_COFINS* VL_ITEM* VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT "
                                     "VL_COFINS COD_ITEM COD_CTA"}}},
      {"C489", "C400", 0, T, N, {}},
      {"C490", "C010", 0, T, N, {{0, "DT_DOC_INI*@ DT_DOC_FIN*@ COD_MOD*"}}},
      {"C491", "C490", 0, T, N, {{0, "COD_ITEM CST_PIS* CFOP VL_ITEM* VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "COD_CTA"}}},
      {"C495", "C490", 0, T, N, {{0, "COD_ITEM CST_COFINS* CFOP VL_ITEM* VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "
                                     "ALIQ_COFINS_QUANT VL_COFINS COD_CTA"}}},
      {"C499", "C490", 0, T, N, {}},
      {"C500", "C010", 0, T, N, {{0, C500_CAMPOS}, {6, C500_CAMPOS " CHV_DOCe"}}},
      {"C501", "C500", 0, T, N, {{0, "CST_PIS* VL_ITEM* NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"}}},
      {"C505", "C500", 0, T, N, {{0, "CST_COFINS* VL_ITEM* NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"}}},
      {"C509", "C500", 0, T, N, {}},
      {"C600", "C010", 0, T, N, {}},
      {"C601", "C600", 0, T, N, {}},
      {"C605", "C600", 0, T, N, {}},
      {"C609", "C600", 0, T, N, {}},
      {"C800", "C010", 0, T, N, {{0, "COD_MOD* COD_SIT* NUM_CFE* DT_DOC@ VL_CFE VL_PIS VL_COFINS CNPJ_CPF NR_SAT* CHV_CFE* "
                                     "VL_DESC VL_MERC VL_OUT_DA VL_ICMS VL_PIS_ST VL_COFINS_ST"}}},
      {"C810", "C800", 0, T, N, {{0, "CFOP* VL_ITEM* COD_ITEM CST_PIS* VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS* VL_BC_COFINS "
                                     "ALIQ_COFINS VL_COFINS COD_CTA"}}},
      {"C820", "C800", 0, T, N, {{0, "CFOP* VL_ITEM* COD_ITEM CST_PIS* QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS* "
                                     "QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA"}}},
      {"C830", "C800", 0, T, N, {}},
      {"C860", "C010", 0, T, N, {{0, "COD_MOD* NR_SAT* DT_DOC*@ DOC_INI* DOC_FIM*"}}},
      {"C870", "C860", 0, T, N, {{0, "COD_ITEM CFOP* VL_ITEM* VL_DESC CST_PIS* VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS* "
                                     "VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"}}},
      {"C880", "C860", 0, T, N, {{0, "COD_ITEM CFOP* VL_ITEM* VL_DESC CST_PIS* QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "CST_COFINS* QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA"}}},
      {"C890", "C860", 0, T, N, {}},
      {"C990", "", 0, T, U, {{0, "QTD_LIN_C*"}}},
      // Block D
      {"D001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"D010", "D001", 0, T, N, {{0, "CNPJ*"}}},
      {"D100", "D010", 0, T, N, {}},
      {"D101", "D100", 0, T, N, {}},
      {"D105", "D100", 0, T, N, {}},
      {"D111", "D100", 0, T, N, {}},
      {"D200", "D010", 0, T, N, {}},
      {"D201", "D200", 0, T, N, {}},
      {"D205", "D200", 0, T, N, {}},
      {"D209", "D200", 0, T, N, {}},
      {"D300", "D010", 0, T, N, {}},
      {"D309", "D300", 0, T, N, {}},
      {"D350", "D010", 0, T, N, {}},
      {"D359", "D350", 0, T, N, {}},
      {"D500", "D010", 0, T, N, {{0, "IND_OPER* IND_EMIT* COD_PART* COD_MOD* COD_SIT* SER SUB NUM_DOC* DT_DOC*^ DT_A_P*^ "
                                     "VL_DOC* VL_DESC VL_SERV* VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS COD_INF VL_PIS "
                                     "VL_COFINS"}}},
      {"D501", "D500", 0, T, N, {{0, "CST_PIS* VL_ITEM* NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"}}},
      {"D505", "D500", 0, T, N, {{0, "CST_COFINS* VL_ITEM* NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"}}},
      {"D509", "D500", 0, T, N, {}},
      {"D600", "D010", 0, T, N, {}},
      {"D601", "D600", 0, T, N, {}},
      {"D605", "D600", 0, T, N, {}},
      {"D609", "D600", 0, T, N, {}},
      {"D990", "", 0, T, U, {{0, "QTD_LIN_D*"}}},
      // Block F
      {"F001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"F010", "F001", 0, T, N, {{0, "CNPJ*"}}},
      {"F100", "F010", 0, T, N, {{0, "IND_OPER* COD_PART COD_ITEM DT_OPER*^ VL_OPER* CST_PIS* VL_BC_PIS ALIQ_PIS VL_PIS "
                                     "CST_COFINS* VL_BC_COFINS ALIQ_COFINS VL_COFINS NAT_BC_CRED IND_ORIG_CRED COD_CTA "
                                     "COD_CCUS DESC_DOC_OPER"}}},
      {"F111", "F100", 0, T, N, {}},
      {"F120", "F010", 0, T, N, {}},
      {"F129", "F120", 0, T, N, {}},
      {"F130", "F010", 0, T, N, {}},
      {"F139", "F130", 0, T, N, {}},
      {"F150", "F010", 0, T, N, {}},
      {"F200", "F010", 0, T, N, {}},
      {"F205", "F200", 0, T, U, {}},
      {"F210", "F200", 0, T, N, {}},
      {"F211", "F200", 0, T, N, {}},
      {"F500", "F010", 0, T, N, {}},
      {"F509", "F500", 0, T, N, {}},
      {"F510", "F010", 0, T, N, {}},
      {"F519", "F510", 0, T, N, {}},
      {"F525", "F010", 0, T, N, {}},
      {"F550", "F010", 0, T, N, {}},
      {"F559", "F550", 0, T, N, {}},
      {"F560", "F010", 0, T, N, {}},
      {"F569", "F560", 0, T, N, {}},
      {"F600", "F010", 0, T, N, {{0, "IND_NAT_RET* DT_RET*@ VL_BC_RET* VL_RET* COD_REC IND_NAT_REC CNPJ VL_RET_PIS "
                                     "VL_RET_COFINS IND_DEC"}}},
      {"F700", "F010", 0, T, N, {}},
      {"F800", "F010", 0, T, N, {}},
      {"F990", "", 0, T, U, {{0, "QTD_LIN_F*"}}},
      // Block I (financial institutions), from 2014
      {"I001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"I010", "I001", 0, T, N, {}},
      {"I100", "I010", 0, T, N, {}},
      {"I199", "I100", 0, T, N, {}},
      {"I200", "I100", 0, T, N, {}},
      {"I299", "I200", 0, T, N, {}},
      {"I300", "I200", 0, T, N, {}},
      {"I399", "I300", 0, T, N, {}},
      {"I990", "", 0, T, U, {{0, "QTD_LIN_I*"}}},
      // Block M (assessment)
      {"M001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"M100", "M001", 0, T, N, {{0, CREDITO_CAMPOS("PIS")}}},
      {"M105", "M100", 0, T, N, {}},
      {"M110", "M100", 0, T, N, {}},
      {"M115", "M110", 0, T, N, {}},
      {"M200", "M001", 0, T, U, {{0, APURACAO_CAMPOS("PIS")}}},
      {"M205", "M200", 0, T, N, {{0, "NUM_CAMPO* COD_REC* VL_DEBITO*"}}},
      {"M210", "M200", 0, T, N, {{0, CONTRIBUICAO_ANTIGA("PIS")}, {5, CONTRIBUICAO_2019("PIS")}}},
      {"M211", "M210", 0, T, U, {}},
      {"M215", "M210", 0, T, N, {}},
      {"M220", "M210", 0, T, N, {}},
      {"M225", "M220", 0, T, N, {}},
      {"M230", "M210", 0, T, N, {}},
      {"M300", "M001", 0, T, N, {}},
      {"M350", "M001", 0, T, U, {}},
      {"M400", "M001", 0, T, N, {{0, "CST_PIS* VL_TOT_REC* COD_CTA DESC_COMPL"}}},
      {"M410", "M400", 0, T, N, {{0, "NAT_REC* VL_REC* COD_CTA DESC_COMPL"}}},
      {"M500", "M001", 0, T, N, {{0, CREDITO_CAMPOS("COFINS")}}},
      {"M505", "M500", 0, T, N, {}},
      {"M510", "M500", 0, T, N, {}},
      {"M515", "M510", 0, T, N, {}},
      {"M600", "M001", 0, T, U, {{0, APURACAO_CAMPOS("COFINS")}}},
      {"M605", "M600", 0, T, N, {{0, "NUM_CAMPO* COD_REC* VL_DEBITO*"}}},
      {"M610", "M600", 0, T, N, {{0, CONTRIBUICAO_ANTIGA("COFINS")}, {5, CONTRIBUICAO_2019("COFINS")}}},
      {"M611", "M610", 0, T, U, {}},
      {"M615", "M610", 0, T, N, {}},
      {"M620", "M610", 0, T, N, {}},
      {"M625", "M620", 0, T, N, {}},
      {"M630", "M610", 0, T, N, {}},
      {"M700", "M001", 0, T, N, {}},
      {"M800", "M001", 0, T, N, {{0, "CST_COFINS* VL_TOT_REC* COD_CTA DESC_COMPL"}}},
      {"M810", "M800", 0, T, N, {{0, "NAT_REC* VL_REC* COD_CTA DESC_COMPL"}}},
      {"M990", "", 0, T, U, {{0, "QTD_LIN_M*"}}},
      // Block P (social security on gross revenue)
      {"P001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"P010", "P001", 0, T, N, {}},
      {"P100", "P010", 0, T, N, {}},
      {"P110", "P100", 0, T, N, {}},
      {"P199", "P100", 0, T, N, {}},
      {"P200", "P001", 0, T, N, {}},
      {"P210", "P200", 0, T, N, {}},
      {"P990", "", 0, T, U, {{0, "QTD_LIN_P*"}}},
      // Block 1
      {"1001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"1010", "1001", 0, T, N, {}},
      {"1011", "1010", 0, T, N, {}},
      {"1020", "1001", 0, T, N, {}},
      {"1050", "1001", 0, T, N, {}},
      {"1100", "1001", 0, T, N, {}},
      {"1101", "1100", 0, T, N, {}},
      {"1102", "1101", 0, T, U, {}},
      {"1200", "1001", 0, T, N, {}},
      {"1210", "1200", 0, T, N, {}},
      {"1220", "1200", 0, T, N, {}},
      {"1300", "1001", 0, T, N, {}},
      {"1500", "1001", 0, T, N, {}},
      {"1501", "1500", 0, T, N, {}},
      {"1502", "1501", 0, T, U, {}},
      {"1600", "1001", 0, T, N, {}},
      {"1610", "1600", 0, T, N, {}},
      {"1620", "1600", 0, T, N, {}},
      {"1700", "1001", 0, T, N, {}},
      {"1800", "1001", 0, T, N, {}},
      {"1809", "1800", 0, T, N, {}},
      {"1900", "1001", 0, T, N, {}},
      {"1990", "", 0, T, U, {{0, "QTD_LIN_1*"}}},
      // Block 9
      {"9001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"9900", "9001", 0, T, N, {{0, "REG_BLC* QTD_REG_BLC*"}}},
      {"9990", "", 0, T, U, {{0, "QTD_LIN_9*"}}},
      {"9999", "", 0, T, U, {{0, "QTD_LIN*"}}},
  });
  // The static outlives every caller. The returned reference, and the DefRegistro pointers that
  // Registro hands out from it, stay valid to the end of the program, since FRegistros is not
  // changed after construction.
  return leiaute;
}

}  // namespace conferencia
