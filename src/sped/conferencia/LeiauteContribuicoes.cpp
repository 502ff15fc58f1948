// EFD Contribuições: registers in layout order, their parents and their fields per version (COD_VER 002 from
// 2011-04, 003 from 2012-07, 004 from 2018-06, 005 = 2019, 006 from 2020; 0110 takes IND_REG_CUM from 003, M210/M610
// the three base-adjustment fields from 005 and C500 its access key from 006), the sizes of their text and code
// fields, what identifies a register among its siblings and the closed lists of codes, as the tax authority's
// practical guide gives them. Registers this program never writes are listed for their place in the file only.
#include "Leiaute.h"

namespace conferencia {

namespace {

// The open end of a version range, equal to the default ate of Forma, Dominio and DefRegistro, so
// a row ending at T covers every later COD_VER. Every register row here runs from 0 to T; among
// the code lists only C100 IND_PGTO is split, at 0–2 and 3–T. Inside the field macros below, T
// stands for each macro's own argument, not this constant, because the preprocessor replaces it
// before the name is seen.
constexpr int T = 999;
// U fills Linha::unico: the register may appear at most once under its parent. Every file-level
// row (parent "") uses it, as do rows such as 0110, 0900, M200 and M600.
constexpr bool U = true;
// N lets the register repeat under its parent, as C100 does under C010 or 0150 under 0140.
constexpr bool N = false;

// The field text of C100, used by its single row. LerCampos reads it word by word: "IND_OPER*:1!"
// becomes a required text of exactly one character, "NUM_DOC*#9" required digits up to nine, and
// "CHV_NFE#44!" exactly 44 digits when filled. "DT_DOC" is a date by its DT_ prefix with no size,
// and each VL_ word is a number that Dimensionar sizes from its general entry (VL_DOC: no limit, 2
// decimals). Each literal piece ends in a space; without it "DT_E_S" and "VL_DOC" would merge into
// one date field, and the form would lose a field with no error at construction.
#define C100_CAMPOS                                                                                                 \
  "IND_OPER*:1! IND_EMIT*:1! COD_PART:60 COD_MOD*:2! COD_SIT*#2! SER:3 NUM_DOC*#9 CHV_NFE#44! DT_DOC DT_E_S "       \
  "VL_DOC IND_PGTO:1! VL_DESC VL_ABAT_NT VL_MERC IND_FRT:1! VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS "            \
  "VL_BC_ICMS_ST VL_ICMS_ST VL_IPI VL_PIS VL_COFINS VL_PIS_ST VL_COFINS_ST"
// The field text of C170. QTD is a number by its QTD prefix and takes the general QTD entry (no
// limit, 5 decimals). ALIQ_ICMS takes 6 characters with 2 decimals, leaving at most three digits
// before the comma. CST_PIS*#2! and CST_COFINS*#2! are required two-digit codes checked against
// kCstTodos, and CFOP*#4! is a required code of exactly four digits. COD_CTA:255 gives the same
// limit that ":-" would.
#define C170_CAMPOS                                                                                                 \
  "NUM_ITEM*#3 COD_ITEM*:60 DESCR_COMPL:- QTD UNID:6 VL_ITEM* VL_DESC IND_MOV:1! CST_ICMS#3! CFOP*#4! COD_NAT:10 "  \
  "VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR:1! CST_IPI:2! COD_ENQ:3! VL_BC_IPI "      \
  "ALIQ_IPI VL_IPI CST_PIS*#2! VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS*#2! VL_BC_COFINS "   \
  "ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA:255"
// The field text of C500, shared by its two forms: the row appends " CHV_DOCe#44!" from version 6.
// The constructor therefore gives the plain form versions 0–5 and the longer one 6–999, so FormaDa
// hands version 5 thirteen fields and version 6 fourteen. The appended literal starts with a space
// because this text ends in a word. DT_DOC*^ and DT_ENT*^ are required dates not after the
// period's end.
#define C500_CAMPOS                                                                                                 \
  "COD_PART*:60 COD_MOD*:2! COD_SIT*#2! SER:4 SUB:3 NUM_DOC*#9 DT_DOC*^ DT_ENT*^ VL_DOC* VL_ICMS COD_INF:6 VL_PIS "  \
  "VL_COFINS"
// The field text of M200 and M600: the same twelve required value fields in both. Every word
// starts with VL_, so each is a number and needs its own general entry in the size list, all of
// them with 2 decimals. Dropping one of those entries would make the constructor throw "number
// without size".
#define APURACAO_CAMPOS(T)                                                                                          \
  "VL_TOT_CONT_NC_PER* VL_TOT_CRED_DESC* VL_TOT_CRED_DESC_ANT* VL_TOT_CONT_NC_DEV* VL_RET_NC* VL_OUT_DED_NC* "       \
  "VL_CONT_NC_REC* VL_TOT_CONT_CUM_PER* VL_RET_CUM* VL_OUT_DED_CUM* VL_CONT_CUM_REC* VL_TOT_CONT_REC*"
// The fields of M210 (argument "PIS") or M610 (argument "COFINS") up to version 4. Adjacent
// literals join, so "ALIQ_" T " " gives "ALIQ_PIS ", which the general entry sizes at 8 characters
// with 4 decimals. ALIQ_T and ALIQ_T_QUANT, together with COD_CONT, form the key of these
// registers, and COD_CONT*:2! is also the field checked against their closed list of codes.
#define CONTRIBUICAO_ANTIGA(T)                                                                                      \
  "COD_CONT*:2! VL_REC_BRT* VL_BC_CONT* ALIQ_" T " QUANT_BC_" T " ALIQ_" T "_QUANT VL_CONT_APUR* VL_AJUS_ACRES* "    \
  "VL_AJUS_REDUC* VL_CONT_DIFER VL_CONT_DIFER_ANT VL_CONT_PER*"
// From version 5, M210 and M610 take this form instead. It has the same fields, with
// VL_AJUS_ACRES_BC_T, VL_AJUS_REDUC_BC_T and VL_BC_CONT_AJUS inserted after VL_BC_CONT: 15 fields
// against 12. The older form's range ends at 4 because this one starts at 5. The second piece
// opens with a space, since the first ends with the argument, so "ALIQ_PIS" and "QUANT_BC_PIS"
// stay two words. The key fields appear in both forms, though the constructor only requires each
// to exist in one of them.
#define CONTRIBUICAO_2019(T)                                                                                        \
  "COD_CONT*:2! VL_REC_BRT* VL_BC_CONT* VL_AJUS_ACRES_BC_" T "* VL_AJUS_REDUC_BC_" T "* VL_BC_CONT_AJUS* ALIQ_" T   \
  " QUANT_BC_" T " ALIQ_" T "_QUANT VL_CONT_APUR* VL_AJUS_ACRES* VL_AJUS_REDUC* VL_CONT_DIFER VL_CONT_DIFER_ANT "   \
  "VL_CONT_PER*"
// The fields of M100 (argument "PIS") and M500 (argument "COFINS"). IND_CRED_ORI*#1! is one
// required digit and IND_DESC_CRED*:1! one required character, each checked against "0 1".
// SLD_CRED is a number by its SLD_ prefix, sized with 2 decimals. COD_CRED*:3! is a text of
// exactly three characters.
#define CREDITO_CAMPOS(T)                                                                                           \
  "COD_CRED*:3! IND_CRED_ORI*#1! VL_BC_" T " ALIQ_" T " QUANT_BC_" T " ALIQ_" T "_QUANT VL_CRED* VL_AJUS_ACRES* "    \
  "VL_AJUS_REDUC* VL_CRED_DIF* VL_CRED_DISP* IND_DESC_CRED*:1! VL_CRED_DESC SLD_CRED*"
// The fields of M105 and M505, whose lines are identified among their parent's by NAT_BC_CRED with
// the CST field. NAT_BC_CRED*:2! is a required text of exactly two characters, limited to
// kNaturezaCredito, and the CST takes kCstCredito. QUANT_BC_T_TOT and QUANT_BC_T carry 3 decimals
// from their general entries, and DESC_CRED holds at most 60 characters.
#define BASE_CREDITO_CAMPOS(T)                                                                                      \
  "NAT_BC_CRED*:2! CST_" T "*#2! VL_BC_" T "_TOT VL_BC_" T "_CUM VL_BC_" T "_NC VL_BC_" T " QUANT_BC_" T "_TOT "    \
  "QUANT_BC_" T " DESC_CRED:60"
// The fields of M211 and M611, each allowed at most once under its parent. IND_TIP_COOP takes the
// closed list "01-06 99", which LerCodigos spells out as seven codes: 01 to 06 and 99. The VL_
// words are numbers sized with 2 decimals.
#define COOPERATIVA_CAMPOS "IND_TIP_COOP*#2! VL_BC_CONT_ANT_EXC_COOP* VL_EXC_COOP_GER VL_EXC_ESP_COOP VL_BC_CONT*"
// The fields of C120 and C199. COD_DOC_IMP*:1! is one required character and NUM_DOC_IMP*:15 a
// required text of at most 15. VL_PIS_IMP and VL_COFINS_IMP are numbers by their VL_ prefix, sized
// with 2 decimals.
#define IMPORTACAO_CAMPOS "COD_DOC_IMP*:1! NUM_DOC_IMP*:15 VL_PIS_IMP VL_COFINS_IMP NUM_ACDRAW:20"
// The fields of C181 and C185; C191 and C195 use the same fields with "CNPJ_CPF_PART:14 " put in
// front. With "PIS" the text reads CST_PIS*#2! CFOP*#4! VL_ITEM* VL_DESC VL_BC_PIS ALIQ_PIS
// QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_CTA:255. The keys of these four registers name CST_T,
// CFOP, ALIQ_T and ALIQ_T_QUANT from this text, so renaming a field here makes the constructor
// throw "field not in the forms".
#define CONSOLIDACAO_CAMPOS(T)                                                                                      \
  "CST_" T "*#2! CFOP*#4! VL_ITEM* VL_DESC VL_BC_" T " ALIQ_" T " QUANT_BC_" T " ALIQ_" T "_QUANT VL_" T " COD_CTA:255"
// The fields of C501, C505, D501 and D505. The CST field is required and limited to kCstAquisicao.
// NAT_BC_CRED:2! is not required, holds exactly two characters when filled, and its code list is
// kNaturezaCredito.
#define COMPLEMENTO_CAMPOS(T)                                                                                       \
  "CST_" T "*#2! VL_ITEM* NAT_BC_CRED:2! VL_BC_" T " ALIQ_" T " VL_" T " COD_CTA:255"

// CSTs of PIS/Pasep and COFINS: every code, the revenues, the acquisitions (49 for a returned purchase where the
// guide allows it) and the credits.
constexpr const char* kCstTodos = "01-09 49-56 60-67 70-75 98 99";
// The revenue CSTs, eleven codes: 01 to 09, 49 and 99. This is the closed list of CST_PIS and
// CST_COFINS in C181/C185, C481/C485 and C491/C495.
constexpr const char* kCstReceita = "01-09 49 99";
// The acquisition CSTs, 22 codes: 50–56, 60–66, 70–75, 98 and 99, each kept at two digits by the
// width of its range's lower bound. Used by C501/C505 and D501/D505.
constexpr const char* kCstAquisicao = "50-56 60-66 70-75 98 99";
// kCstAquisicao with 49 in front, 23 codes; used only by C191 and C195.
constexpr const char* kCstAquisicaoDevolucao = "49 50-56 60-66 70-75 98 99";
// The credit CSTs, 14 codes (50–56 and 60–66); used by M105 and M505.
constexpr const char* kCstCredito = "50-56 60-66";
// The natures of a credit base, "01" to "18". The lower bound's width gives each code two digits,
// matching the NAT_BC_CRED:2! fields it checks in A170, C501/C505, D501/D505, F100, M105 and M505.
constexpr const char* kNaturezaCredito = "01-18";

}  // namespace

// Builds the EFD Contribuições layout on the first call and returns that same object on every
// later one. The function-local static is initialized once even under concurrent first calls, as
// C++11 guarantees. If the constructor throws std::logic_error for a fault of the tables, no
// object is kept and the exception reaches that caller, so a later call runs the construction
// again and throws again.
const Leiaute& LeiauteContribuicoes() {
  // The arguments are, in order, the register rows, the keys, the code lists and the number sizes.
  // A row's position becomes its ordem, and a row naming a parent must come after that parent's
  // row or construction throws. A row with {} has no forms, so its field count goes unchecked and
  // it can take no key or code list. Among the sizes, an entry "REG FIELD" is looked up before the
  // plain field name: A170's ALIQ_PIS gets no limit and 2 decimals from "A170 ALIQ_PIS", while
  // C170's takes the general 8 characters with 4 decimals.
  static const Leiaute leiaute(TipoArquivo::Contribuicoes, {
      // Block 0
      {"0000", "", 0, T, U, {{0, "COD_VER*#3! TIPO_ESCRIT*#1! IND_SIT_ESP#1! NUM_REC_ANTERIOR:41! DT_INI* DT_FIN* "
                                 "NOME*:100 CNPJ*#14! UF*:2! COD_MUN*#7! SUFRAMA:9! IND_NAT_PJ#2! IND_ATIV*#1!"}}},
      {"0001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"0035", "0001", 0, T, N, {}},
      {"0100", "0001", 0, T, U, {{0, "NOME*:100 CPF*#11! CRC*:15 CNPJ#14! CEP#8! END:60 NUM:- COMPL:60 BAIRRO:60 FONE:11 "
                                     "FAX:11 EMAIL:- COD_MUN#7!"}}},
      {"0110", "0001", 0, T, U, {{0, "COD_INC_TRIB*#1! IND_APRO_CRED#1! COD_TIPO_CONT#1!"},
                                 {3, "COD_INC_TRIB*#1! IND_APRO_CRED#1! COD_TIPO_CONT#1! IND_REG_CUM#1!"}}},
      {"0111", "0110", 0, T, U, {{0, "REC_BRU_NCUM_TRIB_MI* REC_BRU_NCUM_NT_MI* REC_BRU_NCUM_EXP* REC_BRU_CUM* "
                                     "REC_BRU_TOTAL*"}}},
      {"0120", "0001", 0, T, N, {}},
      {"0140", "0001", 0, T, N, {{0, "COD_EST:60 NOME*:100 CNPJ*#14! UF*:2! IE:14 COD_MUN*#7! IM:- SUFRAMA:9!"}}},
      {"0145", "0140", 0, T, U, {{0, "COD_INC_TRIB#1! VL_REC_TOT VL_REC_ATIV VL_REC_DEMAIS_ATIV INFO_COMPL:-"}}},
      {"0150", "0140", 0, T, N, {{0, "COD_PART*:60 NOME*:100 COD_PAIS*#5 CNPJ#14! CPF#11! IE:14 COD_MUN#7! SUFRAMA:9! "
                                     "END:60 NUM:- COMPL:60 BAIRRO:60"}}},
      {"0190", "0140", 0, T, N, {{0, "UNID*:6 DESCR*:-"}}},
      {"0200", "0140", 0, T, N, {{0, "COD_ITEM*:60 DESCR_ITEM*:- COD_BARRA:- COD_ANT_ITEM:60 UNID_INV:6 TIPO_ITEM*#2! "
                                     "COD_NCM:8 EX_IPI:3 COD_GEN#2! COD_LST:5 ALIQ_ICMS"}}},
      {"0205", "0200", 0, T, N, {{0, "DESCR_ANT_ITEM:- DT_INI* DT_FIM* COD_ANT_ITEM:60"}}},
      {"0206", "0200", 0, T, U, {{0, "COD_COMB*:-"}}},
      {"0208", "0200", 0, T, U, {{0, "COD_TAB*:2 COD_GRU*:2 MARCA_COM*:60"}}},
      {"0400", "0140", 0, T, N, {{0, "COD_NAT*:10 DESCR_NAT*:-"}}},
      {"0450", "0140", 0, T, N, {{0, "COD_INF*:6 TXT*:-"}}},
      {"0500", "0001", 0, T, N, {{0, "DT_ALT* COD_NAT_CC*:2! IND_CTA*:1! NIVEL*#- COD_CTA*:255 NOME_CTA*:60 "
                                     "COD_CTA_REF:60 CNPJ_EST#14!"}}},
      {"0600", "0001", 0, T, N, {{0, "DT_ALT* COD_CCUS*:255 CCUS*:60"}}},
      {"0900", "0001", 0, T, U, {{0, "REC_TOTAL_BLOCO_A REC_NRB_BLOCO_A REC_TOTAL_BLOCO_C REC_NRB_BLOCO_C "
                                     "REC_TOTAL_BLOCO_D REC_NRB_BLOCO_D REC_TOTAL_BLOCO_F REC_NRB_BLOCO_F "
                                     "REC_TOTAL_BLOCO_I REC_NRB_BLOCO_I REC_TOTAL_BLOCO_1 REC_NRB_BLOCO_1 "
                                     "REC_TOTAL_PERIODO REC_TOTAL_NRB_PERIODO"}}},
      {"0990", "", 0, T, U, {{0, "QTD_LIN_0*"}}},
      // Block A (services)
      {"A001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"A010", "A001", 0, T, N, {{0, "CNPJ*#14!"}}},
      {"A100", "A010", 0, T, N, {{0, "IND_OPER*:1! IND_EMIT*:1! COD_PART:60 COD_SIT*#2! SER:20 SUB:20 NUM_DOC*:60 "
                                     "CHV_NFSE:60 DT_DOC^ DT_EXE_SERV VL_DOC* IND_PGTO*:1! VL_DESC VL_BC_PIS VL_PIS "
                                     "VL_BC_COFINS VL_COFINS VL_PIS_RET VL_COFINS_RET VL_ISS"}}},
      {"A110", "A100", 0, T, N, {{0, "COD_INF*:6 TXT_COMPL:-"}}},
      {"A111", "A100", 0, T, N, {{0, "NUM_PROC*:15 IND_PROC*:1!"}}},
      {"A120", "A100", 0, T, N, {{0, "VL_TOT_SERV VL_BC_PIS VL_PIS_IMP DT_PAG_PIS VL_BC_COFINS VL_COFINS_IMP "
                                     "DT_PAG_COFINS LOC_EXE_SERV:1"}}},
      {"A170", "A100", 0, T, N, {{0, "NUM_ITEM*#4 COD_ITEM*:60 DESCR_COMPL:- VL_ITEM* VL_DESC NAT_BC_CRED:2! "
                                     "IND_ORIG_CRED:1! CST_PIS*#2! VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS*#2! VL_BC_COFINS "
                                     "ALIQ_COFINS VL_COFINS COD_CTA:255 COD_CCUS:255"}}},
      {"A990", "", 0, T, U, {{0, "QTD_LIN_A*"}}},
      // Block C
      {"C001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"C010", "C001", 0, T, N, {{0, "CNPJ*#14! IND_ESCRI:1!"}}},
      {"C100", "C010", 0, T, N, {{0, C100_CAMPOS}}},
      {"C110", "C100", 0, T, N, {{0, "COD_INF*:6 TXT_COMPL:-"}}},
      {"C111", "C100", 0, T, N, {{0, "NUM_PROC*:20 IND_PROC*:1!"}}},
      {"C120", "C100", 0, T, N, {{0, IMPORTACAO_CAMPOS}}},
      {"C170", "C100", 0, T, N, {{0, C170_CAMPOS}}},
      {"C175", "C100", 0, T, N, {{0, "CFOP#4! VL_OPR VL_DESC CST_PIS#2! VL_BC_PIS ALIQ_PIS QUANT_BC_PIS "
                                     "ALIQ_PIS_QUANT VL_PIS CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "
                                     "ALIQ_COFINS_QUANT VL_COFINS COD_CTA:255 INFO_COMPL:-"}}},
      {"C180", "C010", 0, T, N, {{0, "COD_MOD*:2! DT_DOC_INI*@ DT_DOC_FIN*@ COD_ITEM*:60 COD_NCM:8! EX_IPI:3 "
                                     "VL_TOT_ITEM*"}}},
      {"C181", "C180", 0, T, N, {{0, CONSOLIDACAO_CAMPOS("PIS")}}},
      {"C185", "C180", 0, T, N, {{0, CONSOLIDACAO_CAMPOS("COFINS")}}},
      {"C188", "C180", 0, T, N, {}},
      {"C190", "C010", 0, T, N, {{0, "COD_MOD*:2! DT_REF_INI*@ DT_REF_FIN*@ COD_ITEM*:60 COD_NCM:8! EX_IPI:3 "
                                     "VL_TOT_ITEM*"}}},
      {"C191", "C190", 0, T, N, {{0, "CNPJ_CPF_PART:14 " CONSOLIDACAO_CAMPOS("PIS")}}},
      {"C195", "C190", 0, T, N, {{0, "CNPJ_CPF_PART:14 " CONSOLIDACAO_CAMPOS("COFINS")}}},
      {"C198", "C190", 0, T, N, {}},
      {"C199", "C190", 0, T, N, {{0, IMPORTACAO_CAMPOS}}},
      {"C380", "C010", 0, T, N, {{0, "COD_MOD:2! DT_DOC_INI DT_DOC_FIN NUM_DOC_INI#6 NUM_DOC_FIN#6 VL_DOC "
                                     "VL_DOC_CANC"}}},
      {"C381", "C380", 0, T, N, {{0, "CST_PIS#2! COD_ITEM:60 VL_ITEM VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT "
                                     "VL_PIS COD_CTA:255"}}},
      {"C385", "C380", 0, T, N, {{0, "CST_COFINS#2! COD_ITEM:60 VL_ITEM VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "
                                     "ALIQ_COFINS_QUANT VL_COFINS COD_CTA:255"}}},
      {"C395", "C010", 0, T, N, {{0, "COD_MOD:2! COD_PART:60 SER:3 SUB_SER:3 NUM_DOC:6 DT_DOC VL_DOC"}}},
      {"C396", "C395", 0, T, N, {{0, "COD_ITEM:60 VL_ITEM VL_DESC NAT_BC_CRED:2! CST_PIS#2! VL_BC_PIS ALIQ_PIS "
                                     "VL_PIS CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255"}}},
      {"C400", "C010", 0, T, N, {{0, "COD_MOD*:2! ECF_MOD*:20 ECF_FAB*:21 ECF_CX*#3"}}},
      {"C405", "C400", 0, T, N, {{0, "DT_DOC*@ CRO*#3 CRZ*#6 NUM_COO_FIN*#6 GT_FIN* VL_BRT*"}}},
      {"C481", "C405", 0, T, N, {{0, "CST_PIS*#2! VL_ITEM* VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "COD_ITEM:60 COD_CTA:255"}}},
      {"C485", "C405", 0, T, N, {{0, "CST_COFINS*#2! VL_ITEM* VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "
                                     "ALIQ_COFINS_QUANT VL_COFINS COD_ITEM:60 COD_CTA:255"}}},
      {"C489", "C400", 0, T, N, {}},
      {"C490", "C010", 0, T, N, {{0, "DT_DOC_INI*@ DT_DOC_FIN*@ COD_MOD*:2!"}}},
      {"C491", "C490", 0, T, N, {{0, "COD_ITEM:60 CST_PIS*#2! CFOP#4! VL_ITEM* VL_BC_PIS ALIQ_PIS QUANT_BC_PIS "
                                     "ALIQ_PIS_QUANT VL_PIS COD_CTA:255"}}},
      {"C495", "C490", 0, T, N, {{0, "COD_ITEM:60 CST_COFINS*#2! CFOP#4! VL_ITEM* VL_BC_COFINS ALIQ_COFINS "
                                     "QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA:255"}}},
      {"C499", "C490", 0, T, N, {}},
      {"C500", "C010", 0, T, N, {{0, C500_CAMPOS}, {6, C500_CAMPOS " CHV_DOCe#44!"}}},
      {"C501", "C500", 0, T, N, {{0, COMPLEMENTO_CAMPOS("PIS")}}},
      {"C505", "C500", 0, T, N, {{0, COMPLEMENTO_CAMPOS("COFINS")}}},
      {"C509", "C500", 0, T, N, {}},
      {"C600", "C010", 0, T, N, {{0, "COD_MOD:2! COD_MUN#7! SER:4 SUB#3 COD_CONS#2! QTD_CONS QTD_CANC DT_DOC VL_DOC "
                                     "VL_DESC CONS#- VL_FORN VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST "
                                     "VL_ICMS_ST VL_PIS VL_COFINS"}}},
      {"C601", "C600", 0, T, N, {{0, "CST_PIS#2! VL_ITEM VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA:255"}}},
      {"C605", "C600", 0, T, N, {{0, "CST_COFINS#2! VL_ITEM VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255"}}},
      {"C609", "C600", 0, T, N, {}},
      {"C800", "C010", 0, T, N, {{0, "COD_MOD*:2! COD_SIT*#2! NUM_CFE*#9 DT_DOC@ VL_CFE VL_PIS VL_COFINS CNPJ_CPF#14 "
                                     "NR_SAT*#9 CHV_CFE*#44! VL_DESC VL_MERC VL_OUT_DA VL_ICMS VL_PIS_ST VL_COFINS_ST"}}},
      {"C810", "C800", 0, T, N, {{0, "CFOP*#4! VL_ITEM* COD_ITEM:60 CST_PIS*#2! VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS*#2! "
                                     "VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255"}}},
      {"C820", "C800", 0, T, N, {{0, "CFOP*#4! VL_ITEM* COD_ITEM:60 CST_PIS*#2! QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "CST_COFINS*#2! QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA:255"}}},
      {"C830", "C800", 0, T, N, {}},
      {"C860", "C010", 0, T, N, {{0, "COD_MOD*:2! NR_SAT*#9 DT_DOC*@ DOC_INI*#9 DOC_FIM*#9"}}},
      {"C870", "C860", 0, T, N, {{0, "COD_ITEM:60 CFOP*#4! VL_ITEM* VL_DESC CST_PIS*#2! VL_BC_PIS ALIQ_PIS VL_PIS "
                                     "CST_COFINS*#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255"}}},
      {"C880", "C860", 0, T, N, {{0, "COD_ITEM:60 CFOP*#4! VL_ITEM* VL_DESC CST_PIS*#2! QUANT_BC_PIS ALIQ_PIS_QUANT "
                                     "VL_PIS CST_COFINS*#2! QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA:255"}}},
      {"C890", "C860", 0, T, N, {}},
      {"C990", "", 0, T, U, {{0, "QTD_LIN_C*"}}},
      // Block D
      {"D001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"D010", "D001", 0, T, N, {{0, "CNPJ*#14!"}}},
      {"D100", "D010", 0, T, N, {{0, "IND_OPER:1! IND_EMIT:1! COD_PART:60 COD_MOD:2! COD_SIT#2! SER:4 SUB:3 "
                                     "NUM_DOC#9 CHV_CTE#44! DT_DOC DT_A_P TP_CT-e#1! CHV_CTE_REF#44! VL_DOC VL_DESC "
                                     "IND_FRT:1! VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF:6 COD_CTA:255"}}},
      {"D101", "D100", 0, T, N, {{0, "IND_NAT_FRT:1! VL_ITEM CST_PIS#2! NAT_BC_CRED:2! VL_BC_PIS ALIQ_PIS VL_PIS "
                                     "COD_CTA:255"}}},
      {"D105", "D100", 0, T, N, {{0, "IND_NAT_FRT:1! VL_ITEM CST_COFINS#2! NAT_BC_CRED:2! VL_BC_COFINS ALIQ_COFINS "
                                     "VL_COFINS COD_CTA:255"}}},
      {"D111", "D100", 0, T, N, {}},
      {"D200", "D010", 0, T, N, {{0, "COD_MOD:2! COD_SIT#2! SER:4 SUB:3 NUM_DOC_INI#9 NUM_DOC_FIN#9 CFOP#4! DT_REF "
                                     "VL_DOC VL_DESC"}}},
      {"D201", "D200", 0, T, N, {{0, "CST_PIS#2! VL_ITEM VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA:255"}}},
      {"D205", "D200", 0, T, N, {{0, "CST_COFINS#2! VL_ITEM VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255"}}},
      {"D209", "D200", 0, T, N, {}},
      {"D300", "D010", 0, T, N, {{0, "COD_MOD:2! SER:4 SUB#3 NUM_DOC_INI#6 NUM_DOC_FIN#6 CFOP#4! DT_REF VL_DOC "
                                     "VL_DESC CST_PIS#2! VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS#2! VL_BC_COFINS "
                                     "ALIQ_COFINS VL_COFINS COD_CTA:255"}}},
      {"D309", "D300", 0, T, N, {}},
      {"D350", "D010", 0, T, N, {{0, "COD_MOD:2! ECF_MOD:20 ECF_FAB:21 DT_DOC CRO#3 CRZ#6 NUM_COO_FIN#6 GT_FIN "
                                     "VL_BRT CST_PIS#2! VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT "
                                     "VL_COFINS COD_CTA:255"}}},
      {"D359", "D350", 0, T, N, {}},
      {"D500", "D010", 0, T, N, {{0, "IND_OPER*:1! IND_EMIT*:1! COD_PART*:60 COD_MOD*:2! COD_SIT*#2! SER:4 SUB:3 "
                                     "NUM_DOC*#9 DT_DOC*^ DT_A_P*^ VL_DOC* VL_DESC VL_SERV* VL_SERV_NT VL_TERC VL_DA "
                                     "VL_BC_ICMS VL_ICMS COD_INF:6 VL_PIS VL_COFINS"}}},
      {"D501", "D500", 0, T, N, {{0, COMPLEMENTO_CAMPOS("PIS")}}},
      {"D505", "D500", 0, T, N, {{0, COMPLEMENTO_CAMPOS("COFINS")}}},
      {"D509", "D500", 0, T, N, {}},
      {"D600", "D010", 0, T, N, {{0, "COD_MOD:2! COD_MUN#7! SER:4 SUB#3 IND_REC#1! QTD_CONS DT_DOC_INI DT_DOC_FIN "
                                     "VL_DOC VL_DESC VL_SERV VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_PIS "
                                     "VL_COFINS"}}},
      {"D601", "D600", 0, T, N, {{0, "COD_CLASS#4! VL_ITEM VL_DESC CST_PIS#2! VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA:255"}}},
      {"D605", "D600", 0, T, N, {{0, "COD_CLASS#4! VL_ITEM VL_DESC CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS "
                                     "COD_CTA:255"}}},
      {"D609", "D600", 0, T, N, {}},
      {"D990", "", 0, T, U, {{0, "QTD_LIN_D*"}}},
      // Block F
      {"F001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"F010", "F001", 0, T, N, {{0, "CNPJ*#14!"}}},
      {"F100", "F010", 0, T, N, {{0, "IND_OPER*:1! COD_PART:60 COD_ITEM:60 DT_OPER*^ VL_OPER* CST_PIS*#2! VL_BC_PIS "
                                     "ALIQ_PIS VL_PIS CST_COFINS*#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS NAT_BC_CRED:2! "
                                     "IND_ORIG_CRED:1! COD_CTA:255 COD_CCUS:255 DESC_DOC_OPER:-"}}},
      {"F111", "F100", 0, T, N, {}},
      {"F120", "F010", 0, T, N, {{0, "NAT_BC_CRED:2! IDENT_BEM_IMOB#2! IND_ORIG_CRED:1! IND_UTIL_BEM_IMOB#1! "
                                     "VL_OPER_DEP PARC_OPER_NAO_BC_CRED CST_PIS#2! VL_BC_PIS ALIQ_PIS VL_PIS "
                                     "CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255 COD_CCUS:255 "
                                     "DESC_BEM_IMOB:-"}}},
      {"F129", "F120", 0, T, N, {}},
      {"F130", "F010", 0, T, N, {{0, "NAT_BC_CRED:2! IDENT_BEM_IMOB#2! IND_ORIG_CRED:1! IND_UTIL_BEM_IMOB#1! "
                                     "MES_OPER_AQUIS#6 VL_OPER_AQUIS PARC_OPER_NAO_BC_CRED VL_BC_CRED IND_NR_PARC#1! "
                                     "CST_PIS#2! VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS "
                                     "VL_COFINS COD_CTA:255 COD_CCUS:255 DESC_BEM_IMOB:-"}}},
      {"F139", "F130", 0, T, N, {}},
      {"F150", "F010", 0, T, N, {{0, "NAT_BC_CRED:2! VL_TOT_EST EST_IMP VL_BC_EST VL_BC_MEN_EST CST_PIS#2! ALIQ_PIS "
                                     "VL_CRED_PIS CST_COFINS#2! ALIQ_COFINS VL_CRED_COFINS DESC_EST:100 COD_CTA:255"}}},
      {"F200", "F010", 0, T, N, {{0, "IND_OPER#2! UNID_IMOB#2! IDENT_EMP:- DESC_UNID_IMOB:90 NUM_CONT:90 "
                                     "CPF_CNPJ_ADQU:14 DT_OPER VL_TOT_VEND VL_REC_ACUM VL_TOT_REC CST_PIS#2! "
                                     "VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS "
                                     "PERC_REC_RECEB IND_NAT_EMP#1! INF_COMP:90"}}},
      {"F205", "F200", 0, T, U, {{0, "VL_CUS_INC_ACUM_ANT VL_CUS_INC_PER_ESC VL_CUS_INC_ACUM VL_EXC_BC_CUS_INC_ACUM "
                                     "VL_BC_CUS_INC CST_PIS#2! ALIQ_PIS VL_CRED_PIS_ACUM VL_CRED_PIS_DESC_ANT "
                                     "VL_CRED_PIS_DESC VL_CRED_PIS_DESC_FUT CST_COFINS#2! ALIQ_COFINS "
                                     "VL_CRED_COFINS_ACUM VL_CRED_COFINS_DESC_ANT VL_CRED_COFINS_DESC "
                                     "VL_CRED_COFINS_DESC_FUT"}}},
      {"F210", "F200", 0, T, N, {{0, "VL_CUS_ORC VL_EXC VL_CUS_ORC_AJU VL_BC_CRED CST_PIS#2! ALIQ_PIS "
                                     "VL_CRED_PIS_UTIL CST_COFINS#2! ALIQ_COFINS VL_CRED_COFINS_UTIL"}}},
      {"F211", "F200", 0, T, N, {}},
      {"F500", "F010", 0, T, N, {{0, "VL_REC_CAIXA CST_PIS#2! VL_DESC_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS#2! "
                                     "VL_DESC_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_MOD:2! CFOP#4! "
                                     "COD_CTA:255 INFO_COMPL:-"}}},
      {"F509", "F500", 0, T, N, {}},
      {"F510", "F010", 0, T, N, {{0, "VL_REC_CAIXA CST_PIS#2! VL_DESC_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "CST_COFINS#2! VL_DESC_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS "
                                     "COD_MOD:2! CFOP#4! COD_CTA:255 INFO_COMPL:-"}}},
      {"F519", "F510", 0, T, N, {}},
      {"F525", "F010", 0, T, N, {{0, "VL_REC IND_REC:2! CNPJ_CPF:14 NUM_DOC:60 COD_ITEM:60 VL_REC_DET CST_PIS#2! "
                                     "CST_COFINS#2! INFO_COMPL:- COD_CTA:255"}}},
      {"F550", "F010", 0, T, N, {{0, "VL_REC_COMP CST_PIS#2! VL_DESC_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS#2! "
                                     "VL_DESC_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_MOD:2! CFOP#4! "
                                     "COD_CTA:255 INFO_COMPL:-"}}},
      {"F559", "F550", 0, T, N, {}},
      {"F560", "F010", 0, T, N, {{0, "VL_REC_COMP CST_PIS#2! VL_DESC_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS "
                                     "CST_COFINS#2! VL_DESC_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS "
                                     "COD_MOD:2! CFOP#4! COD_CTA:255 INFO_COMPL:-"}}},
      {"F569", "F560", 0, T, N, {}},
      {"F600", "F010", 0, T, N, {{0, "IND_NAT_RET*#2! DT_RET*@ VL_BC_RET* VL_RET* COD_REC:4 IND_NAT_REC#1! CNPJ#14! "
                                     "VL_RET_PIS VL_RET_COFINS IND_DEC#1!"}}},
      {"F700", "F010", 0, T, N, {{0, "IND_ORI_DED#2! IND_NAT_DED#1! VL_DED_PIS VL_DED_COFINS VL_BC_OPER CNPJ#14! "
                                     "INF_COMP:90"}}},
      {"F800", "F010", 0, T, N, {{0, "IND_NAT_EVEN#2! DT_EVEN CNPJ_SUCED#14! PA_CONT_CRED#6! COD_CRED#3! VL_CRED_PIS "
                                     "VL_CRED_COFINS PER_CRED_CIS"}}},
      {"F990", "", 0, T, U, {{0, "QTD_LIN_F*"}}},
      // Block I (financial institutions), from 2014
      {"I001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"I010", "I001", 0, T, N, {}},
      {"I100", "I010", 0, T, N, {{0, "VL_REC CST_PIS_COFINS#2! VL_TOT_DED_GER VL_TOT_DED_ESP VL_BC_PIS ALIQ_PIS "
                                     "VL_PIS VL_BC_COFINS ALIQ_COFINS VL_COFINS INFO_COMPL:-"}}},
      {"I199", "I100", 0, T, N, {}},
      {"I200", "I100", 0, T, N, {{0, "NUM_CAMPO:2! COD_DET:5! DET_VALOR COD_CTA:255 INFO_COMPL:-"}}},
      {"I299", "I200", 0, T, N, {}},
      {"I300", "I200", 0, T, N, {{0, "COD_COMP:60 DET_VALOR COD_CTA:255 INFO_COMPL:-"}}},
      {"I399", "I300", 0, T, N, {}},
      {"I990", "", 0, T, U, {{0, "QTD_LIN_I*"}}},
      // Block M (assessment)
      {"M001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"M100", "M001", 0, T, N, {{0, CREDITO_CAMPOS("PIS")}}},
      {"M105", "M100", 0, T, N, {{0, BASE_CREDITO_CAMPOS("PIS")}}},
      {"M110", "M100", 0, T, N, {{0, "IND_AJ:1! VL_AJ COD_AJ:2! NUM_DOC:- DESCR_AJ:- DT_REF"}}},
      {"M115", "M110", 0, T, N, {{0, "DET_VALOR_AJ CST_PIS#2! DET_BC_CRED DET_ALIQ DT_OPER_AJ DESC_AJ:- COD_CTA:255 "
                                     "INFO_COMPL:-"}}},
      {"M200", "M001", 0, T, U, {{0, APURACAO_CAMPOS("PIS")}}},
      {"M205", "M200", 0, T, N, {{0, "NUM_CAMPO*:2! COD_REC*:6! VL_DEBITO*"}}},
      {"M210", "M200", 0, T, N, {{0, CONTRIBUICAO_ANTIGA("PIS")}, {5, CONTRIBUICAO_2019("PIS")}}},
      {"M211", "M210", 0, T, U, {{0, COOPERATIVA_CAMPOS}}},
      {"M215", "M210", 0, T, N, {{0, "IND_AJ_BC:1! VL_AJ_BC COD_AJ_BC:2! NUM_DOC:- DESCR_AJ_BC:- DT_REF COD_CTA:255 "
                                     "CNPJ#14! INFO_COMPL:-"}}},
      {"M220", "M210", 0, T, N, {{0, "IND_AJ:1! VL_AJ COD_AJ:2! NUM_DOC:- DESCR_AJ:- DT_REF"}}},
      {"M225", "M220", 0, T, N, {{0, "DET_VALOR_AJ CST_PIS#2! DET_BC_CRED DET_ALIQ DT_OPER_AJ DESC_AJ:- COD_CTA:255 "
                                     "INFO_COMPL:-"}}},
      {"M230", "M210", 0, T, N, {{0, "CNPJ#14! VL_VEND VL_NAO_RECEB VL_CONT_DIF VL_CRED_DIF COD_CRED:3!"}}},
      {"M300", "M001", 0, T, N, {{0, "COD_CONT:2 VL_CONT_APUR_DIFER NAT_CRED_DESC:2 VL_CRED_DESC_DIFER "
                                     "VL_CONT_DIFER_ANT PER_APUR#6! DT_RECEB"}}},
      {"M350", "M001", 0, T, U, {{0, "VL_TOT_FOL VL_EXC_BC VL_TOT_BC ALIQ_PIS_FOL VL_TOT_CONT"}}},
      {"M400", "M001", 0, T, N, {{0, "CST_PIS*:2! VL_TOT_REC* COD_CTA:255 DESC_COMPL:-"}}},
      {"M410", "M400", 0, T, N, {{0, "NAT_REC*:3! VL_REC* COD_CTA:255 DESC_COMPL:-"}}},
      {"M500", "M001", 0, T, N, {{0, CREDITO_CAMPOS("COFINS")}}},
      {"M505", "M500", 0, T, N, {{0, BASE_CREDITO_CAMPOS("COFINS")}}},
      {"M510", "M500", 0, T, N, {{0, "IND_AJ:1! VL_AJ COD_AJ:2! NUM_DOC:- DESCR_AJ:- DT_REF"}}},
      {"M515", "M510", 0, T, N, {{0, "DET_VALOR_AJ CST_COFINS#2! DET_BC_CRED DET_ALIQ DT_OPER_AJ DESC_AJ:- "
                                     "COD_CTA:255 INFO_COMPL:-"}}},
      {"M600", "M001", 0, T, U, {{0, APURACAO_CAMPOS("COFINS")}}},
      {"M605", "M600", 0, T, N, {{0, "NUM_CAMPO*:2! COD_REC*:6! VL_DEBITO*"}}},
      {"M610", "M600", 0, T, N, {{0, CONTRIBUICAO_ANTIGA("COFINS")}, {5, CONTRIBUICAO_2019("COFINS")}}},
      {"M611", "M610", 0, T, U, {{0, COOPERATIVA_CAMPOS}}},
      {"M615", "M610", 0, T, N, {{0, "IND_AJ_BC:1! VL_AJ_BC COD_AJ_BC:2! NUM_DOC:- DESCR_AJ_BC:- DT_REF COD_CTA:255 "
                                     "CNPJ#14! INFO_COMPL:-"}}},
      {"M620", "M610", 0, T, N, {{0, "IND_AJ:1! VL_AJ COD_AJ:2! NUM_DOC:- DESCR_AJ:- DT_REF"}}},
      {"M625", "M620", 0, T, N, {{0, "DET_VALOR_AJ CST_COFINS#2! DET_BC_CRED DET_ALIQ DT_OPER_AJ DESC_AJ:- "
                                     "COD_CTA:255 INFO_COMPL:-"}}},
      {"M630", "M610", 0, T, N, {{0, "CNPJ#14! VL_VEND VL_NAO_RECEB VL_CONT_DIF VL_CRED_DIF COD_CRED:3!"}}},
      {"M700", "M001", 0, T, N, {{0, "COD_CONT:2 VL_CONT_APUR_DIFER NAT_CRED_DESC:2 VL_CRED_DESC_DIFER "
                                     "VL_CONT_DIFER_ANT PER_APUR#6! DT_RECEB"}}},
      {"M800", "M001", 0, T, N, {{0, "CST_COFINS*:2! VL_TOT_REC* COD_CTA:255 DESC_COMPL:-"}}},
      {"M810", "M800", 0, T, N, {{0, "NAT_REC*:3! VL_REC* COD_CTA:255 DESC_COMPL:-"}}},
      {"M990", "", 0, T, U, {{0, "QTD_LIN_M*"}}},
      // Block P (social security on gross revenue)
      {"P001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"P010", "P001", 0, T, N, {}},
      {"P100", "P010", 0, T, N, {{0, "DT_INI DT_FIN VL_REC_TOT_EST COD_ATIV_ECON:8! VL_REC_ATIV_ESTAB VL_EXC "
                                     "VL_BC_CONT ALIQ_CONT VL_CONT_APU COD_CTA:255 INFO_COMPL:-"}}},
      {"P110", "P100", 0, T, N, {{0, "NUM_CAMPO:2! COD_DET:8! DET_VALOR INF_COMPL:-"}}},
      {"P199", "P100", 0, T, N, {}},
      {"P200", "P001", 0, T, N, {{0, "PER_REF#6! VL_TOT_CONT_APU VL_TOT_AJ_REDUC VL_TOT_AJ_ACRES VL_TOT_CONT_DEV "
                                     "COD_REC:6!"}}},
      {"P210", "P200", 0, T, N, {{0, "IND_AJ:1! VL_AJ COD_AJ:2! NUM_DOC:- DESCR_AJ:- DT_REF"}}},
      {"P990", "", 0, T, U, {{0, "QTD_LIN_P*"}}},
      // Block 1
      {"1001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"1010", "1001", 0, T, N, {}},
      {"1011", "1010", 0, T, N, {{0, "REG_REF:4! CHAVE_DOC:90 COD_PART:60 COD_ITEM:60 DT_OPER VL_OPER CST_PIS#2! "
                                     "VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS#2! VL_BC_COFINS ALIQ_COFINS VL_COFINS "
                                     "CST_PIS_SUSP#2! VL_BC_PIS_SUSP ALIQ_PIS_SUSP VL_PIS_SUSP CST_COFINS_SUSP#2! "
                                     "VL_BC_COFINS_SUSP ALIQ_COFINS_SUSP VL_COFINS_SUSP COD_CTA:255 COD_CCUS:255 "
                                     "DESC_DOC_OPER:-"}}},
      {"1020", "1001", 0, T, N, {}},
      {"1050", "1001", 0, T, N, {{0, "DT_REF IND_AJ_BC:2! CNPJ#14! VL_AJ_TOT VL_AJ_CST01 VL_AJ_CST02 VL_AJ_CST03 "
                                     "VL_AJ_CST04 VL_AJ_CST05 VL_AJ_CST06 VL_AJ_CST07 VL_AJ_CST08 VL_AJ_CST09 "
                                     "VL_AJ_CST49 VL_AJ_CST99 IND_APROP:2! NUM_REC:80 INFO_COMPL:-"}}},
      {"1100", "1001", 0, T, N, {{0, "PER_APU_CRED#6 ORIG_CRED#2! CNPJ_SUC#14! COD_CRED#3! VL_CRED_APU "
                                     "VL_CRED_EXT_APU VL_TOT_CRED_APU VL_CRED_DESC_PA_ANT VL_CRED_PER_PA_ANT "
                                     "VL_CRED_DCOMP_PA_ANT SD_CRED_DISP_EFD VL_CRED_DESC_EFD VL_CRED_PER_EFD "
                                     "VL_CRED_DCOMP_EFD VL_CRED_TRANS VL_CRED_OUT SLD_CRED_FIM"}}},
      {"1101", "1100", 0, T, N, {{0, "COD_PART:60 COD_ITEM:60 COD_MOD:2! SER:4 SUB_SER:3 NUM_DOC#9 DT_OPER "
                                     "CHV_NFE#44! VL_OPER CFOP#4! NAT_BC_CRED:2! IND_ORIG_CRED:1! CST_PIS#2! "
                                     "VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA:255 COD_CCUS:255 DESC_COMPL:- PER_ESCRIT#6! "
                                     "CNPJ#14!"}}},
      {"1102", "1101", 0, T, U, {}},
      {"1200", "1001", 0, T, N, {{0, "PER_APUR_ANT#6! NAT_CONT_REC:2 VL_CONT_APUR VL_CRED_PIS_DESC VL_CONT_DEV "
                                     "VL_OUT_DED VL_CONT_EXT VL_MUL VL_JUR DT_RECOL"}}},
      {"1210", "1200", 0, T, N, {{0, "CNPJ#14! CST_PIS#2! COD_PART:60 DT_OPER VL_OPER VL_BC_PIS ALIQ_PIS VL_PIS "
                                     "COD_CTA:255 DESC_COMPL:-"}}},
      {"1220", "1200", 0, T, N, {{0, "PER_APU_CRED#6 ORIG_CRED#2! COD_CRED#3! VL_CRED"}}},
      {"1300", "1001", 0, T, N, {{0, "IND_NAT_RET#2! PR_REC_RET#6 VL_RET_APU VL_RET_DED VL_RET_PER VL_RET_DCOMP "
                                     "SLD_RET"}}},
      {"1500", "1001", 0, T, N, {{0, "PER_APU_CRED#6 ORIG_CRED#2! CNPJ_SUC#14! COD_CRED#3! VL_CRED_APU "
                                     "VL_CRED_EXT_APU VL_TOT_CRED_APU VL_CRED_DESC_PA_ANT VL_CRED_PER_PA_ANT "
                                     "VL_CRED_DCOMP_PA_ANT SD_CRED_DISP_EFD VL_CRED_DESC_EFD VL_CRED_PER_EFD "
                                     "VL_CRED_DCOMP_EFD VL_CRED_TRANS VL_CRED_OUT SLD_CRED_FIM"}}},
      {"1501", "1500", 0, T, N, {{0, "COD_PART:60 COD_ITEM:60 COD_MOD:2! SER:4 SUB_SER:3 NUM_DOC#9 DT_OPER "
                                     "CHV_NFE#44! VL_OPER CFOP#4! NAT_BC_CRED:2! IND_ORIG_CRED:1! CST_COFINS#2! "
                                     "VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA:255 COD_CCUS:255 DESC_COMPL:- "
                                     "PER_ESCRIT#6! CNPJ#14!"}}},
      {"1502", "1501", 0, T, U, {}},
      {"1600", "1001", 0, T, N, {{0, "PER_APUR_ANT#6! NAT_CONT_REC:2 VL_CONT_APUR VL_CRED_COFINS_DESC VL_CONT_DEV "
                                     "VL_OUT_DED VL_CONT_EXT VL_MUL VL_JUR DT_RECOL"}}},
      {"1610", "1600", 0, T, N, {{0, "CNPJ#14 CST_COFINS#2 COD_PART:60 DT_OPER VL_OPER VL_BC_COFINS ALIQ_COFINS "
                                     "VL_COFINS COD_CTA:255 DESC_COMPL:-"}}},
      {"1620", "1600", 0, T, N, {{0, "PER_APU_CRED#6 ORIG_CRED#2! COD_CRED#3! VL_CRED"}}},
      {"1700", "1001", 0, T, N, {{0, "IND_NAT_RET#2! PR_REC_RET#6 VL_RET_APU VL_RET_DED VL_RET_PER VL_RET_DCOMP "
                                     "SLD_RET"}}},
      {"1800", "1001", 0, T, N, {{0, "INC_IMOB:90 REC_RECEB_RET REC_FIN_RET BC_RET ALIQ_RET VL_REC_UNI DT_REC_UNI "
                                     "COD_REC:4"}}},
      {"1809", "1800", 0, T, N, {}},
      {"1900", "1001", 0, T, N, {{0, "CNPJ#14! COD_MOD:2! SER:4 SUB_SER#20 COD_SIT#2! VL_TOT_REC QUANT_DOC "
                                     "CST_PIS#2! CST_COFINS#2! CFOP#4! INF_COMPL:- COD_CTA:255"}}},
      {"1990", "", 0, T, U, {{0, "QTD_LIN_1*"}}},
      // Block 9
      {"9001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"9900", "9001", 0, T, N, {{0, "REG_BLC*:4! QTD_REG_BLC*"}}},
      {"9990", "", 0, T, U, {{0, "QTD_LIN_9*"}}},
      {"9999", "", 0, T, U, {{0, "QTD_LIN*"}}},
  },
  // What identifies a line among the lines of its parent, as the guide states it per register; a printer's
  // reduction Z by its counters.
  {
      {"0150", "COD_PART"}, {"0190", "UNID"}, {"0200", "COD_ITEM"}, {"0400", "COD_NAT"}, {"0450", "COD_INF"},
      {"0500", "DT_ALT COD_CTA COD_CTA_REF"},
      {"C181", "CST_PIS CFOP ALIQ_PIS ALIQ_PIS_QUANT"}, {"C185", "CST_COFINS CFOP ALIQ_COFINS ALIQ_COFINS_QUANT"},
      {"C191", "CNPJ_CPF_PART CST_PIS CFOP ALIQ_PIS ALIQ_PIS_QUANT"},
      {"C195", "CNPJ_CPF_PART CST_COFINS CFOP ALIQ_COFINS ALIQ_COFINS_QUANT"},
      {"C400", "COD_MOD ECF_MOD ECF_FAB"}, {"C405", "CRO CRZ"}, {"C800", "COD_SIT NUM_CFE NR_SAT"},
      {"C860", "COD_MOD NR_SAT DOC_INI DOC_FIM"},
      {"M105", "NAT_BC_CRED CST_PIS"}, {"M210", "COD_CONT ALIQ_PIS ALIQ_PIS_QUANT"},
      {"M410", "NAT_REC COD_CTA DESC_COMPL"},
      {"M505", "NAT_BC_CRED CST_COFINS"}, {"M610", "COD_CONT ALIQ_COFINS ALIQ_COFINS_QUANT"},
      {"M810", "NAT_REC COD_CTA DESC_COMPL"},
  },
  // Closed lists of codes ("Valores válidos" and the CST tables of each field). IND_PGTO took "2 - outros" for
  // "9 - sem pagamento" in July 2012 (003).
  {
      {"0000", "TIPO_ESCRIT", 0, T, "0 1"}, {"0000", "IND_SIT_ESP", 0, T, "0-4"},
      {"0000", "IND_NAT_PJ", 0, T, "00-05"}, {"0000", "IND_ATIV", 0, T, "0-4 9"},
      {"0110", "COD_INC_TRIB", 0, T, "1 2 3"}, {"0110", "IND_APRO_CRED", 0, T, "1 2"},
      {"0110", "COD_TIPO_CONT", 0, T, "1 2"}, {"0110", "IND_REG_CUM", 0, T, "1 2 9"},
      {"0200", "TIPO_ITEM", 0, T, "00-10 99"},
      {"0500", "COD_NAT_CC", 0, T, "01-05 09"}, {"0500", "IND_CTA", 0, T, "S A"},
      {"A100", "IND_OPER", 0, T, "0 1"}, {"A100", "IND_EMIT", 0, T, "0 1"}, {"A100", "COD_SIT", 0, T, "00 02"},
      {"A170", "NAT_BC_CRED", 0, T, kNaturezaCredito}, {"A170", "IND_ORIG_CRED", 0, T, "0 1"},
      {"A170", "CST_PIS", 0, T, kCstTodos}, {"A170", "CST_COFINS", 0, T, kCstTodos},
      {"C100", "IND_OPER", 0, T, "0 1"}, {"C100", "IND_EMIT", 0, T, "0 1"},
      {"C100", "COD_MOD", 0, T, "01 1B 04 55 65"}, {"C100", "COD_SIT", 0, T, "00-08"},
      {"C100", "IND_PGTO", 0, 2, "0 1 9"}, {"C100", "IND_PGTO", 3, T, "0 1 2"},
      {"C100", "IND_FRT", 0, T, "0 1 2 3 4 9"},
      {"C170", "IND_MOV", 0, T, "0 1"}, {"C170", "IND_APUR", 0, T, "0 1"},
      {"C170", "CST_PIS", 0, T, kCstTodos}, {"C170", "CST_COFINS", 0, T, kCstTodos},
      {"C180", "COD_MOD", 0, T, "55 65"}, {"C190", "COD_MOD", 0, T, "55"},
      {"C181", "CST_PIS", 0, T, kCstReceita}, {"C185", "CST_COFINS", 0, T, kCstReceita},
      {"C191", "CST_PIS", 0, T, kCstAquisicaoDevolucao}, {"C195", "CST_COFINS", 0, T, kCstAquisicaoDevolucao},
      {"C400", "COD_MOD", 0, T, "02 2D"}, {"C490", "COD_MOD", 0, T, "02 2D 59 60"},
      {"C481", "CST_PIS", 0, T, kCstReceita}, {"C485", "CST_COFINS", 0, T, kCstReceita},
      {"C491", "CST_PIS", 0, T, kCstReceita}, {"C495", "CST_COFINS", 0, T, kCstReceita},
      {"C500", "COD_MOD", 0, T, "06 28 29 55 66"}, {"C500", "COD_SIT", 0, T, "00 01 02 03 06 07 08"},
      {"C501", "CST_PIS", 0, T, kCstAquisicao}, {"C505", "CST_COFINS", 0, T, kCstAquisicao},
      {"C501", "NAT_BC_CRED", 0, T, kNaturezaCredito}, {"C505", "NAT_BC_CRED", 0, T, kNaturezaCredito},
      {"C800", "COD_SIT", 0, T, "00 01 02 03"},
      {"C810", "CST_PIS", 0, T, "01 02 04-09 49 99"}, {"C810", "CST_COFINS", 0, T, "01 02 04-09 49 99"},
      {"C820", "CST_PIS", 0, T, "03 05-09 49 99"}, {"C820", "CST_COFINS", 0, T, "03 05-09 49 99"},
      {"C870", "CST_PIS", 0, T, "01 02 04-09 49 99"}, {"C870", "CST_COFINS", 0, T, "01 02 04-09 49 99"},
      {"C880", "CST_PIS", 0, T, "03 05-09 49 99"}, {"C880", "CST_COFINS", 0, T, "03 05-09 49 99"},
      {"D500", "IND_OPER", 0, T, "0"}, {"D500", "IND_EMIT", 0, T, "0 1"}, {"D500", "COD_MOD", 0, T, "21 22"},
      {"D500", "COD_SIT", 0, T, "00 01 02 03 06 07 08"},
      {"D501", "CST_PIS", 0, T, kCstAquisicao}, {"D505", "CST_COFINS", 0, T, kCstAquisicao},
      {"D501", "NAT_BC_CRED", 0, T, kNaturezaCredito}, {"D505", "NAT_BC_CRED", 0, T, kNaturezaCredito},
      {"F100", "CST_PIS", 0, T, kCstTodos}, {"F100", "CST_COFINS", 0, T, kCstTodos},
      {"F100", "NAT_BC_CRED", 0, T, kNaturezaCredito}, {"F100", "IND_ORIG_CRED", 0, T, "0 1"},
      {"M100", "IND_CRED_ORI", 0, T, "0 1"}, {"M100", "IND_DESC_CRED", 0, T, "0 1"},
      {"M500", "IND_CRED_ORI", 0, T, "0 1"}, {"M500", "IND_DESC_CRED", 0, T, "0 1"},
      {"M105", "NAT_BC_CRED", 0, T, kNaturezaCredito}, {"M105", "CST_PIS", 0, T, kCstCredito},
      {"M505", "NAT_BC_CRED", 0, T, kNaturezaCredito}, {"M505", "CST_COFINS", 0, T, kCstCredito},
      {"M210", "COD_CONT", 0, T, "01 02 03 04 31 32 51 52 53 54 71 72"},
      {"M610", "COD_CONT", 0, T, "01 02 03 04 31 32 51 52 53 54 71 72"},
      {"M211", "IND_TIP_COOP", 0, T, "01-06 99"}, {"M611", "IND_TIP_COOP", 0, T, "01-06 99"},
      {"M400", "CST_PIS", 0, T, "04-09"}, {"M800", "CST_COFINS", 0, T, "04-09"},
  }, {
      // The numbers: characters with the comma (0: no limit) and decimals, from the guide's field tables;
      // a register's own size after the general ones.
      {"ALIQ_COFINS", 8, 4}, {"ALIQ_COFINS_QUANT", 0, 4}, {"ALIQ_ICMS", 6, 2}, {"ALIQ_IPI", 6, 2}, {"ALIQ_PIS", 8, 4},
      {"ALIQ_PIS_QUANT", 0, 4}, {"ALIQ_ST", 6, 2}, {"GT_FIN", 0, 2}, {"QTD", 0, 5}, {"QTD_LIN", 0, 0},
      {"QTD_LIN_0", 0, 0}, {"QTD_LIN_1", 0, 0}, {"QTD_LIN_9", 0, 0}, {"QTD_LIN_A", 0, 0}, {"QTD_LIN_C", 0, 0},
      {"QTD_LIN_D", 0, 0}, {"QTD_LIN_F", 0, 0}, {"QTD_LIN_I", 0, 0}, {"QTD_LIN_M", 0, 0}, {"QTD_LIN_P", 0, 0},
      {"QTD_REG_BLC", 0, 0}, {"QUANT_BC_COFINS", 0, 3}, {"QUANT_BC_COFINS_TOT", 0, 3}, {"QUANT_BC_PIS", 0, 3},
      {"QUANT_BC_PIS_TOT", 0, 3}, {"REC_BRU_CUM", 0, 2}, {"REC_BRU_NCUM_EXP", 0, 2}, {"REC_BRU_NCUM_NT_MI", 0, 2},
      {"REC_BRU_NCUM_TRIB_MI", 0, 2}, {"REC_BRU_TOTAL", 0, 2}, {"SLD_CRED", 0, 2}, {"VL_ABAT_NT", 0, 2},
      {"VL_AJUS_ACRES", 0, 2}, {"VL_AJUS_ACRES_BC_COFINS", 0, 2}, {"VL_AJUS_ACRES_BC_PIS", 0, 2},
      {"VL_AJUS_REDUC", 0, 2}, {"VL_AJUS_REDUC_BC_COFINS", 0, 2}, {"VL_AJUS_REDUC_BC_PIS", 0, 2},
      {"VL_BC_COFINS", 0, 2}, {"VL_BC_COFINS_CUM", 0, 2}, {"VL_BC_COFINS_NC", 0, 2}, {"VL_BC_COFINS_TOT", 0, 2},
      {"VL_BC_CONT", 0, 2}, {"VL_BC_CONT_AJUS", 0, 2}, {"VL_BC_CONT_ANT_EXC_COOP", 0, 2}, {"VL_BC_ICMS", 0, 2},
      {"VL_BC_ICMS_ST", 0, 2}, {"VL_BC_IPI", 0, 2}, {"VL_BC_PIS", 0, 2}, {"VL_BC_PIS_CUM", 0, 2},
      {"VL_BC_PIS_NC", 0, 2}, {"VL_BC_PIS_TOT", 0, 2}, {"VL_BC_RET", 0, 4}, {"VL_BRT", 0, 2}, {"VL_CFE", 0, 2},
      {"VL_COFINS", 0, 2}, {"VL_COFINS_IMP", 0, 2}, {"VL_COFINS_RET", 0, 2}, {"VL_COFINS_ST", 0, 2},
      {"VL_CONT_APUR", 0, 2}, {"VL_CONT_CUM_REC", 0, 2}, {"VL_CONT_DIFER", 0, 2}, {"VL_CONT_DIFER_ANT", 0, 2},
      {"VL_CONT_NC_REC", 0, 2}, {"VL_CONT_PER", 0, 2}, {"VL_CRED", 0, 2}, {"VL_CRED_DESC", 0, 2},
      {"VL_CRED_DIF", 0, 2}, {"VL_CRED_DISP", 0, 2}, {"VL_DA", 0, 2}, {"VL_DEBITO", 0, 2}, {"VL_DESC", 0, 2},
      {"VL_DOC", 0, 2}, {"VL_EXC_COOP_GER", 0, 2}, {"VL_EXC_ESP_COOP", 0, 2}, {"VL_FRT", 0, 2}, {"VL_ICMS", 0, 2},
      {"VL_ICMS_ST", 0, 2}, {"VL_IPI", 0, 2}, {"VL_ISS", 0, 2}, {"VL_ITEM", 0, 2}, {"VL_MERC", 0, 2},
      {"VL_OPER", 0, 2}, {"VL_OUT_DA", 0, 2}, {"VL_OUT_DED_CUM", 0, 2}, {"VL_OUT_DED_NC", 0, 2}, {"VL_PIS", 0, 2},
      {"VL_PIS_IMP", 0, 2}, {"VL_PIS_RET", 0, 2}, {"VL_PIS_ST", 0, 2}, {"VL_REC", 0, 2}, {"VL_REC_BRT", 0, 2},
      {"VL_RET", 0, 2}, {"VL_RET_COFINS", 0, 2}, {"VL_RET_CUM", 0, 2}, {"VL_RET_NC", 0, 2}, {"VL_RET_PIS", 0, 2},
      {"VL_SEG", 0, 2}, {"VL_SERV", 0, 2}, {"VL_SERV_NT", 0, 2}, {"VL_TERC", 0, 2}, {"VL_TOT_CONT_CUM_PER", 0, 2},
      {"VL_TOT_CONT_NC_DEV", 0, 2}, {"VL_TOT_CONT_NC_PER", 0, 2}, {"VL_TOT_CONT_REC", 0, 2},
      {"VL_TOT_CRED_DESC", 0, 2}, {"VL_TOT_CRED_DESC_ANT", 0, 2}, {"VL_TOT_ITEM", 0, 2}, {"VL_TOT_REC", 0, 2},
      {"F100 VL_BC_COFINS", 0, 4}, {"F100 VL_BC_PIS", 0, 4},
      // Numbers of the registers sized for the decimals the writers take from them; a number whose name does not
      // say so (REC_TOTAL_BLOCO_A, DET_ALIQ) is one by its register's entry.
      {"0900 REC_NRB_BLOCO_1", 0, 2}, {"0900 REC_NRB_BLOCO_A", 0, 2}, {"0900 REC_NRB_BLOCO_C", 0, 2},
      {"0900 REC_NRB_BLOCO_D", 0, 2}, {"0900 REC_NRB_BLOCO_F", 0, 2}, {"0900 REC_NRB_BLOCO_I", 0, 2},
      {"0900 REC_TOTAL_BLOCO_1", 0, 2}, {"0900 REC_TOTAL_BLOCO_A", 0, 2}, {"0900 REC_TOTAL_BLOCO_C", 0, 2},
      {"0900 REC_TOTAL_BLOCO_D", 0, 2}, {"0900 REC_TOTAL_BLOCO_F", 0, 2}, {"0900 REC_TOTAL_BLOCO_I", 0, 2},
      {"0900 REC_TOTAL_NRB_PERIODO", 0, 2}, {"0900 REC_TOTAL_PERIODO", 0, 2}, {"1011 VL_BC_COFINS", 0, 4},
      {"1011 VL_BC_PIS", 0, 4}, {"1100 SD_CRED_DISP_EFD", 0, 2}, {"1101 ALIQ_PIS", 0, 4}, {"1101 VL_BC_PIS", 0, 3},
      {"1210 ALIQ_PIS", 0, 4}, {"1210 VL_BC_PIS", 0, 3}, {"1500 SD_CRED_DISP_EFD", 0, 2}, {"1501 ALIQ_COFINS", 0, 4},
      {"1501 VL_BC_COFINS", 0, 3}, {"1610 ALIQ_COFINS", 0, 4}, {"1610 VL_BC_COFINS", 0, 3},
      {"1800 REC_FIN_RET", 0, 2}, {"1800 REC_RECEB_RET", 0, 2}, {"A170 ALIQ_COFINS", 6, 2}, {"A170 ALIQ_PIS", 0, 2},
      {"ALIQ_COFINS_SUSP", 8, 4}, {"ALIQ_CONT", 8, 4},
      {"ALIQ_PIS_FOL", 6, 2}, {"ALIQ_PIS_SUSP", 8, 4}, {"ALIQ_RET", 6, 2}, {"BC_RET", 0, 2},
      {"F120 PARC_OPER_NAO_BC_CRED", 0, 2}, {"F130 PARC_OPER_NAO_BC_CRED", 0, 2}, {"F150 EST_IMP", 0, 2},
      {"F200 PERC_REC_RECEB", 6, 2}, {"F510 ALIQ_COFINS_QUANT", 8, 4}, {"F510 ALIQ_PIS_QUANT", 8, 4},
      {"F560 ALIQ_COFINS_QUANT", 8, 4}, {"F560 ALIQ_PIS_QUANT", 8, 4}, {"F800 PER_CRED_CIS", 6, 2},
      {"I100 ALIQ_COFINS", 8, 2}, {"I100 ALIQ_PIS", 8, 2}, {"I200 DET_VALOR", 0, 2}, {"I300 DET_VALOR", 0, 2},
      {"M115 DET_ALIQ", 8, 4}, {"M115 DET_BC_CRED", 0, 3}, {"M115 DET_VALOR_AJ", 0, 2}, {"M225 DET_ALIQ", 8, 4},
      {"M225 DET_BC_CRED", 0, 3}, {"M225 DET_VALOR_AJ", 0, 2}, {"M515 DET_ALIQ", 8, 4}, {"M515 DET_BC_CRED", 0, 3},
      {"M515 DET_VALOR_AJ", 0, 2}, {"M625 DET_ALIQ", 8, 4}, {"M625 DET_BC_CRED", 0, 3}, {"M625 DET_VALOR_AJ", 0, 2},
      {"P110 DET_VALOR", 0, 2}, {"QTD_CANC", 0, 0}, {"QTD_CONS", 0, 0}, {"QUANT_DOC", 0, 0}, {"SLD_CRED_FIM", 0, 2},
      {"SLD_RET", 0, 2}, {"VL_AJ", 0, 2}, {"VL_AJ_BC", 0, 2}, {"VL_AJ_CST01", 0, 2}, {"VL_AJ_CST02", 0, 2},
      {"VL_AJ_CST03", 0, 2}, {"VL_AJ_CST04", 0, 2}, {"VL_AJ_CST05", 0, 2}, {"VL_AJ_CST06", 0, 2},
      {"VL_AJ_CST07", 0, 2}, {"VL_AJ_CST08", 0, 2}, {"VL_AJ_CST09", 0, 2}, {"VL_AJ_CST49", 0, 2},
      {"VL_AJ_CST99", 0, 2}, {"VL_AJ_TOT", 0, 2}, {"VL_BC_COFINS_SUSP", 0, 4}, {"VL_BC_CRED", 0, 2},
      {"VL_BC_CUS_INC", 0, 2}, {"VL_BC_EST", 0, 2}, {"VL_BC_MEN_EST", 0, 2}, {"VL_BC_OPER", 0, 2},
      {"VL_BC_PIS_SUSP", 0, 4}, {"VL_COFINS_SUSP", 0, 2}, {"VL_CONT_APU", 0, 2}, {"VL_CONT_APUR_DIFER", 0, 2},
      {"VL_CONT_DEV", 0, 2}, {"VL_CONT_DIF", 0, 2}, {"VL_CONT_EXT", 0, 2}, {"VL_CRED_APU", 0, 2},
      {"VL_CRED_COFINS", 0, 2}, {"VL_CRED_COFINS_ACUM", 0, 2}, {"VL_CRED_COFINS_DESC", 0, 2},
      {"VL_CRED_COFINS_DESC_ANT", 0, 2}, {"VL_CRED_COFINS_DESC_FUT", 0, 2}, {"VL_CRED_COFINS_UTIL", 0, 2},
      {"VL_CRED_DCOMP_EFD", 0, 2}, {"VL_CRED_DCOMP_PA_ANT", 0, 2}, {"VL_CRED_DESC_DIFER", 0, 2},
      {"VL_CRED_DESC_EFD", 0, 2}, {"VL_CRED_DESC_PA_ANT", 0, 2}, {"VL_CRED_EXT_APU", 0, 2}, {"VL_CRED_OUT", 0, 2},
      {"VL_CRED_PER_EFD", 0, 2}, {"VL_CRED_PER_PA_ANT", 0, 2}, {"VL_CRED_PIS", 0, 2}, {"VL_CRED_PIS_ACUM", 0, 2},
      {"VL_CRED_PIS_DESC", 0, 2}, {"VL_CRED_PIS_DESC_ANT", 0, 2}, {"VL_CRED_PIS_DESC_FUT", 0, 2},
      {"VL_CRED_PIS_UTIL", 0, 2}, {"VL_CRED_TRANS", 0, 2}, {"VL_CUS_INC_ACUM", 0, 2}, {"VL_CUS_INC_ACUM_ANT", 0, 2},
      {"VL_CUS_INC_PER_ESC", 0, 2}, {"VL_CUS_ORC", 0, 2}, {"VL_CUS_ORC_AJU", 0, 2}, {"VL_DED_COFINS", 0, 2},
      {"VL_DED_PIS", 0, 2}, {"VL_DESC_COFINS", 0, 2}, {"VL_DESC_PIS", 0, 2}, {"VL_DOC_CANC", 0, 2}, {"VL_EXC", 0, 2},
      {"VL_EXC_BC", 0, 2}, {"VL_EXC_BC_CUS_INC_ACUM", 0, 2}, {"VL_FORN", 0, 2}, {"VL_JUR", 0, 2}, {"VL_MUL", 0, 2},
      {"VL_NAO_RECEB", 0, 2}, {"VL_NT", 0, 2}, {"VL_OPER_AQUIS", 0, 2}, {"VL_OPER_DEP", 0, 2}, {"VL_OPR", 0, 2},
      {"VL_OUT_DED", 0, 2}, {"VL_PIS_SUSP", 0, 2}, {"VL_REC_ACUM", 0, 2}, {"VL_REC_ATIV", 0, 2},
      {"VL_REC_ATIV_ESTAB", 0, 2}, {"VL_REC_CAIXA", 0, 2}, {"VL_REC_COMP", 0, 2}, {"VL_REC_DEMAIS_ATIV", 0, 2},
      {"VL_REC_DET", 0, 2}, {"VL_REC_TOT", 0, 2}, {"VL_REC_TOT_EST", 0, 2}, {"VL_REC_UNI", 0, 2},
      {"VL_RET_APU", 0, 2}, {"VL_RET_DCOMP", 0, 2}, {"VL_RET_DED", 0, 2}, {"VL_RET_PER", 0, 2},
      {"VL_TOT_AJ_ACRES", 0, 2}, {"VL_TOT_AJ_REDUC", 0, 2}, {"VL_TOT_BC", 0, 2}, {"VL_TOT_CONT", 0, 2},
      {"VL_TOT_CONT_APU", 0, 2}, {"VL_TOT_CONT_DEV", 0, 2}, {"VL_TOT_CRED_APU", 0, 2}, {"VL_TOT_DED_ESP", 0, 2},
      {"VL_TOT_DED_GER", 0, 2}, {"VL_TOT_EST", 0, 2}, {"VL_TOT_FOL", 0, 2}, {"VL_TOT_SERV", 0, 2},
      {"VL_TOT_VEND", 0, 2}, {"VL_VEND", 0, 2},
  });
  // A reference to the static, valid for the rest of the program. Pointers from Registro and
  // FormaDa stay valid with it, because the Leiaute's only member that changes its tables,
  // Dimensionar, runs inside its constructor.
  return leiaute;
}

}  // namespace conferencia
