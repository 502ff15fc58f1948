// EFD ICMS/IPI: registers in layout order, their parents and their fields per version (COD_VER 001 = 2008 ...
// 005 = 2012-01 to 2012-06, 006 = 2012-07 to 2012-12, 007 = 2013 ... 020 = 2026). Registers this program never
// writes are listed for their place in the file only.
#include "Leiaute.h"

namespace conferencia {

namespace {

// An upper bound for a register's versions. It sits above every COD_VER used in this table (001 to
// 020), so every entry here passes T as its last version.
constexpr int T = 999;  // "until the latest version"
// Fifth element of each entry. For example, C101 and C105 take U under C100, while C100 itself and
// C170 take N, because a C001 holds many documents and a C100 holds many items. Block openings and
// closings (C001, C990) and the file's first and last registers (0000, 9999) take U too.
constexpr bool U = true;  // once under its parent
// Marks a register that may repeat under its parent, such as 0150 participants, 0200 items and
// 9900 counts.
constexpr bool N = false;

// Field texts used by more than one register.
constexpr const char* kAnalitico = "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS* VL_ICMS* COD_OBS";
// Shared by E116 and E250. Both take this list from version 4, not 0, while the registers
// themselves are listed from version 0.
constexpr const char* kObrigacao = "COD_OR* VL_OR* DT_VCTO* COD_REC* NUM_PROC IND_PROC PROC TXT_COMPL MES_REF*";
// A pointer constant, not a macro. It can be passed as a field list as is, but it cannot be joined
// to a literal by adjacency. That is why the lists that gain fields in later versions are macros
// instead.
constexpr const char* kC100 =
    "IND_OPER* IND_EMIT* COD_PART COD_MOD* COD_SIT* SER NUM_DOC* CHV_NFE DT_DOC^ DT_E_S^ VL_DOC IND_PGTO VL_DESC "
    "VL_ABAT_NT VL_MERC IND_FRT VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_IPI VL_PIS "
    "VL_COFINS VL_PIS_ST VL_COFINS_ST";
// A macro, so that `C170_CAMPOS " VL_ABAT_NT"` is joined by the compiler into one literal. Version
// 13 uses it to append VL_ABAT_NT after COD_CTA. The earlier list stays a prefix of the later one.
#define C170_CAMPOS                                                                                                 \
  "NUM_ITEM* COD_ITEM* DESCR_COMPL QTD* UNID* VL_ITEM* VL_DESC IND_MOV CST_ICMS* CFOP* COD_NAT VL_BC_ICMS ALIQ_ICMS " \
  "VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR CST_IPI COD_ENQ VL_BC_IPI ALIQ_IPI VL_IPI CST_PIS VL_BC_PIS "    \
  "ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS "                 \
  "ALIQ_COFINS_QUANT VL_COFINS COD_CTA"
// The eight fields C176 has from version 0. Later versions keep them first and add C176_CAUDA
// after them: at version 11 alone, and at version 13 followed by VL_UNIT_RES_FCP_ST.
#define C176_CAMPOS                                                                                                 \
  "COD_MOD_ULT_E* NUM_DOC_ULT_E* SER_ULT_E DT_ULT_E*^ COD_PART_ULT_E QUANT_ULT_E* VL_UNIT_ULT_E* VL_UNIT_BC_ST*"
// Begins with a space so that `C176_CAMPOS C176_CAUDA` keeps a separator between VL_UNIT_BC_ST*
// and CHAVE_NFE_ULT_E. Without it, the two names would run into one.
#define C176_CAUDA                                                                                                  \
  " CHAVE_NFE_ULT_E NUM_ITEM_ULT_E VL_UNIT_BC_ICMS_ULT_E ALIQ_ICMS_ULT_E VL_UNIT_LIMITE_BC_ICMS_ULT_E "              \
  "VL_UNIT_ICMS_ULT_E ALIQ_ST_ULT_E VL_UNIT_RES COD_RESP_RET COD_MOT_RES CHAVE_NFE_RET COD_PART_NFE_RET "            \
  "SER_NFE_RET NUM_NFE_RET ITEM_NFE_RET COD_DA NUM_DA"
// The C500 fields up to version 13. Version 14 appends C500_2020, and version 16 appends both
// C500_2020 and C500_2022 in that order, so each list extends the one before it.
#define C500_CAMPOS                                                                                                 \
  "IND_OPER* IND_EMIT* COD_PART COD_MOD* COD_SIT* SER SUB COD_CONS NUM_DOC* DT_DOC^ DT_E_S^ VL_DOC VL_DESC VL_FORN " \
  "VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST COD_INF VL_PIS VL_COFINS TP_LIGACAO "        \
  "COD_GRUPO_TENSAO"
// Leading space for the same joining reason as C176_CAUDA. It is used from version 14, which is
// 2020 in the numbering at the top of the file (007 = 2013).
#define C500_2020 " CHV_DOCe FIN_DOCe CHV_DOCe_REF IND_DEST COD_MUN_DEST COD_CTA"
// Used only after C500_2020, from version 16 (2022). The leading space separates its first name
// from COD_CTA.
#define C500_2022 " COD_MOD_DOC_REF HASH_DOC_REF SER_DOC_REF NUM_DOC_REF MES_DOC_REF ENER_INJET OUTRAS_DED"
// D100's list from version 0. Version 12 appends COD_MUN_ORIG and COD_MUN_DEST to it. The field
// name TP_CT-e keeps its hyphen inside the text, and the list is split on spaces only.
#define D100_CAMPOS                                                                                                 \
  "IND_OPER* IND_EMIT* COD_PART COD_MOD* COD_SIT* SER SUB NUM_DOC* CHV_CTE DT_DOC^ DT_A_P^ TP_CT-e CHV_CTE_REF "      \
  "VL_DOC VL_DESC IND_FRT VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF COD_CTA"
// H010's list from version 0. Version 9 (2015, per the block H note) appends VL_ITEM_IR.
#define H010_CAMPOS "COD_ITEM* UNID* QTD* VL_UNIT* VL_ITEM* IND_PROP* COD_PART TXT_COMPL COD_CTA"
// The fields of register 1010. Version 13 appends the three IND_GIAF fields, and version 14
// appends those three plus IND_REST_RESSARC_COMPL_ICMS, each as a full list rather than a
// difference.
#define E1010_CAMPOS "IND_EXP* IND_CCRF* IND_COMB* IND_USINA* IND_VA* IND_EE* IND_CART* IND_FORM* IND_AER*"
// The fields of 1310 before version 20. Version 20 (2026) appends CAP_TANQUE*. Register 1300
// repeats most of these names after COD_ITEM and DT_FECH but spells out its own list.
#define TANQUE_CAMPOS                                                                                               \
  "NUM_TANQUE* ESTQ_ABERT* VOL_ENTR* VOL_DISP* VOL_SAIDAS* ESTQ_ESCR* VAL_AJ_PERDA* VAL_AJ_GANHO* FECH_FISICO*"

}  // namespace

// Builds the EFD ICMS/IPI layout on the first call and returns that same object on every call. The
// returned reference refers to a function-local static, so it stays valid for the rest of the
// program. Initialization of such a static runs once even when the first calls come from several
// threads.
const Leiaute& LeiauteIcmsIpi() {
  // Each entry is {register, parent register, first version, last version, once flag, field
  // lists}. The parent is empty for 0000, 9999 and each block's opening and closing register.
  // Versions use the COD_VER numbering from the file's top comment; for example, B001 and C591
  // have 13 and 14, which are 2019 and 2020. An entry's field lists run in ascending version, and
  // each later list restates all earlier fields before the added ones. An entry with {} lists no
  // fields. Names end in markers such as *, ^ or @, which stay part of the text.
  static const Leiaute leiaute(TipoArquivo::IcmsIpi, {
      // Block 0
      {"0000", "", 0, T, U, {{0, "COD_VER* COD_FIN* DT_INI* DT_FIN* NOME* CNPJ CPF UF* IE* COD_MUN* IM SUFRAMA "
                                 "IND_PERFIL* IND_ATIV*"}}},
      {"0001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"0002", "0001", 14, T, U, {{14, "CLAS_ESTAB_IND*"}}},
      {"0005", "0001", 0, T, U, {{0, "FANTASIA* CEP* END* NUM COMPL BAIRRO FONE FAX EMAIL"}}},
      {"0015", "0001", 0, T, N, {{0, "UF_ST* IE_ST*"}}},
      {"0100", "0001", 0, T, U, {{0, "NOME* CPF* CRC* CNPJ CEP END NUM COMPL BAIRRO FONE FAX EMAIL COD_MUN"}}},
      {"0150", "0001", 0, T, N, {{0, "COD_PART* NOME* COD_PAIS* CNPJ CPF IE COD_MUN SUFRAMA END NUM COMPL BAIRRO"}}},
      {"0175", "0150", 0, T, N, {{0, "DT_ALT* NR_CAMPO* CONT_ANT*"}}},
      {"0190", "0001", 0, T, N, {{0, "UNID* DESCR*"}}},
      {"0200", "0001", 0, T, N,
       {{0, "COD_ITEM* DESCR_ITEM* COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM* COD_NCM EX_IPI COD_GEN COD_LST "
            "ALIQ_ICMS"},
        {11, "COD_ITEM* DESCR_ITEM* COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM* COD_NCM EX_IPI COD_GEN COD_LST "
             "ALIQ_ICMS CEST"}}},
      {"0205", "0200", 0, T, N, {{0, "DESCR_ANT_ITEM DT_INI* DT_FIM* COD_ANT_ITEM"}}},
      {"0206", "0200", 0, T, U, {{0, "COD_COMB*"}}},
      {"0210", "0200", 0, T, N, {{0, "COD_ITEM_COMP* QTD_COMP* PERDA*"}}},
      {"0220", "0200", 0, T, N, {{0, "UNID_CONV* FAT_CONV*"}, {16, "UNID_CONV* FAT_CONV* COD_BARRA"}}},
      {"0221", "0200", 17, T, N, {}},
      {"0300", "0001", 0, T, N, {{0, "COD_IND_BEM* IDENT_MERC* DESCR_ITEM* COD_PRNC COD_CTA NR_PARC"}}},
      {"0305", "0300", 0, T, U, {{0, "COD_CCUS FUNC VIDA_UTIL"}}},
      {"0400", "0001", 0, T, N, {{0, "COD_NAT* DESCR_NAT*"}}},
      {"0450", "0001", 0, T, N, {{0, "COD_INF* TXT*"}}},
      {"0460", "0001", 0, T, N, {{0, "COD_OBS* TXT*"}}},
      {"0500", "0001", 0, T, N, {{0, "DT_ALT* COD_NAT_CC* IND_CTA* NIVEL* COD_CTA* NOME_CTA*"}}},
      {"0600", "0001", 0, T, N, {{0, "DT_ALT* COD_CCUS* CCUS*"}}},
      {"0990", "", 0, T, U, {{0, "QTD_LIN_0*"}}},
      // Block B (ISS of the Federal District), from 2019
      {"B001", "", 13, T, U, {{13, "IND_DAD*"}}},
      {"B020", "B001", 13, T, N, {}},
      {"B025", "B020", 13, T, N, {}},
      {"B030", "B001", 13, T, N, {}},
      {"B035", "B030", 13, T, N, {}},
      {"B350", "B001", 13, T, N, {}},
      {"B420", "B001", 13, T, N, {}},
      {"B440", "B001", 13, T, N, {}},
      {"B460", "B001", 13, T, N, {}},
      {"B470", "B001", 13, T, U, {}},
      {"B500", "B001", 13, T, U, {}},
      {"B510", "B500", 13, T, N, {}},
      {"B990", "", 13, T, U, {{13, "QTD_LIN_B*"}}},
      // Block C
      {"C001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"C100", "C001", 0, T, N, {{0, kC100}}},
      {"C101", "C100", 10, T, U, {{10, "VL_FCP_UF_DEST VL_ICMS_UF_DEST VL_ICMS_UF_REM"}}},
      {"C105", "C100", 0, T, U, {{0, "OPER* UF*"}}},
      {"C110", "C100", 0, T, N, {{0, "COD_INF* TXT_COMPL"}}},
      {"C111", "C110", 0, T, N, {{0, "NUM_PROC* IND_PROC*"}}},
      {"C112", "C110", 0, T, N, {{0, "COD_DA* UF* NUM_DA COD_AUT VL_DA* DT_VCTO* DT_PGTO*"}}},
      {"C113", "C110", 0, T, N,
       {{4, "IND_OPER* IND_EMIT* COD_PART* COD_MOD* SER SUB NUM_DOC* DT_DOC*"},
        {11, "IND_OPER* IND_EMIT* COD_PART* COD_MOD* SER SUB NUM_DOC* DT_DOC* CHV_DOCe"}}},
      {"C114", "C110", 0, T, N, {{0, "COD_MOD* ECF_FAB* ECF_CX* NUM_DOC* DT_DOC*"}}},
      {"C115", "C110", 0, T, N,
       {{0, "IND_CARGA* CNPJ_COL IE_COL CPF_COL COD_MUN_COL CNPJ_ENTG IE_ENTG CPF_ENTG COD_MUN_ENTG"}}},
      {"C116", "C110", 0, T, N, {{0, "COD_MOD* NR_SAT* CHV_CFE* NUM_CFE* DT_DOC*"}}},
      {"C120", "C100", 0, T, N, {{0, "COD_DOC_IMP* NUM_DOC__IMP* PIS_IMP COFINS_IMP NUM_ACDRAW"}}},
      {"C130", "C100", 0, T, U, {{0, "VL_SERV_NT VL_BC_ISSQN VL_ISSQN VL_BC_IRRF VL_IRRF VL_BC_PREV VL_PREV"}}},
      {"C140", "C100", 0, T, U, {{0, "IND_EMIT* IND_TIT* DESC_TIT NUM_TIT* QTD_PARC* VL_TIT*"}}},
      {"C141", "C140", 0, T, N, {{0, "NUM_PARC* DT_VCTO* VL_PARC*"}}},
      {"C160", "C100", 0, T, U, {{0, "COD_PART VEIC_ID QTD_VOL PESO_BRT PESO_LIQ UF_ID"}}},
      {"C165", "C100", 0, T, N, {}},
      {"C170", "C100", 0, T, N, {{0, C170_CAMPOS}, {13, C170_CAMPOS " VL_ABAT_NT"}}},
      {"C171", "C170", 0, T, N, {{0, "NUM_TANQUE* QTDE*"}}},
      {"C172", "C170", 0, T, U, {{0, "VL_BC_ISSQN ALIQ_ISSQN VL_ISSQN"}}},
      {"C173", "C170", 0, T, N, {}},
      {"C174", "C170", 0, T, N, {}},
      {"C175", "C170", 0, T, N, {}},
      {"C176", "C170", 0, T, N, {{0, C176_CAMPOS}, {11, C176_CAMPOS C176_CAUDA}, {13, C176_CAMPOS C176_CAUDA " VL_UNIT_RES_FCP_ST"}}},
      {"C177", "C170", 0, T, U, {{0, "COD_SELO_IPI QT_SELO_IPI"}, {13, "COD_INF_ITEM*"}}},
      {"C178", "C170", 0, T, U, {{0, "CL_ENQ* VL_UNID* QUANT_PAD*"}}},
      {"C179", "C170", 0, T, U, {}},
      {"C180", "C170", 13, T, U, {}},
      {"C181", "C170", 13, T, N, {}},
      {"C185", "C100", 14, T, N, {}},
      {"C186", "C100", 14, T, N, {}},
      {"C190", "C100", 0, T, N, {{0, "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS* VL_ICMS* VL_BC_ICMS_ST* "
                                     "VL_ICMS_ST* VL_RED_BC* VL_IPI* COD_OBS"}}},
      {"C191", "C190", 13, T, U, {{13, "VL_FCP_OP VL_FCP_ST VL_FCP_RET"}}},
      {"C195", "C100", 0, T, N, {{0, "COD_OBS* TXT_COMPL"}}},
      {"C197", "C195", 0, T, N, {{0, "COD_AJ* DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"}}},
      {"C300", "C001", 0, T, N, {}},
      {"C310", "C300", 0, T, N, {}},
      {"C320", "C300", 0, T, N, {}},
      {"C321", "C320", 0, T, N, {}},
      {"C330", "C320", 13, T, N, {}},
      {"C350", "C001", 0, T, N, {}},
      {"C370", "C350", 0, T, N, {}},
      {"C380", "C370", 13, T, N, {}},
      {"C390", "C350", 0, T, N, {}},
      {"C400", "C001", 0, T, N, {{0, "COD_MOD* ECF_MOD* ECF_FAB* ECF_CX*"}}},
      {"C405", "C400", 0, T, N, {{0, "DT_DOC*@ CRO* CRZ* NUM_COO_FIN* GT_FIN* VL_BRT*"}}},
      {"C410", "C405", 0, T, U, {{0, "VL_PIS VL_COFINS"}}},
      {"C420", "C405", 0, T, N, {{0, "COD_TOT_PAR* VLR_ACUM_TOT* NR_TOT DESCR_NR_TOT"}}},
      {"C425", "C420", 0, T, N, {{0, "COD_ITEM* QTD* UNID* VL_ITEM* VL_PIS VL_COFINS"}}},
      {"C460", "C405", 0, T, N, {{0, "COD_MOD* COD_SIT* NUM_DOC* DT_DOC@ VL_DOC VL_PIS VL_COFINS CPF_CNPJ NOM_ADQ"}}},
      {"C465", "C460", 0, T, U, {{0, "CHV_CFE* NUM_CCF*"}}},
      {"C470", "C460", 0, T, N, {{0, "COD_ITEM* QTD* QTD_CANC UNID* VL_ITEM* CST_ICMS* CFOP* ALIQ_ICMS VL_PIS VL_COFINS"}}},
      {"C490", "C405", 0, T, N, {{0, kAnalitico}}},
      {"C495", "C001", 0, T, N, {{0, "ALIQ_ICMS COD_ITEM* QTD* QTD_CANC UNID* VL_ITEM* VL_DESC VL_CANC VL_ACMO VL_BC_ICMS "
                                     "VL_ICMS VL_ISEN VL_NT VL_ICMS_ST"}}},
      {"C500", "C001", 0, T, N, {{0, C500_CAMPOS}, {14, C500_CAMPOS C500_2020}, {16, C500_CAMPOS C500_2020 C500_2022}}},
      {"C510", "C500", 0, T, N, {{0, "NUM_ITEM* COD_ITEM* COD_CLASS* QTD UNID VL_ITEM* VL_DESC CST_ICMS* CFOP* VL_BC_ICMS "
                                     "ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_REC* COD_PART VL_PIS "
                                     "VL_COFINS COD_CTA"}}},
      {"C590", "C500", 0, T, N, {{0, "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS* VL_ICMS* VL_BC_ICMS_ST* VL_ICMS_ST* "
                                     "VL_RED_BC* COD_OBS"}}},
      {"C591", "C590", 14, T, U, {{14, "VL_FCP_OP VL_FCP_ST"}}},
      {"C595", "C500", 0, T, N, {}},
      {"C597", "C595", 0, T, N, {}},
      {"C600", "C001", 0, T, N, {}},
      {"C601", "C600", 0, T, N, {}},
      {"C610", "C600", 0, T, N, {}},
      {"C690", "C600", 0, T, N, {}},
      {"C700", "C001", 0, T, N, {}},
      {"C790", "C700", 0, T, N, {}},
      {"C791", "C790", 0, T, N, {}},
      {"C800", "C001", 0, T, N, {{0, "COD_MOD* COD_SIT* NUM_CFE* DT_DOC@ VL_CFE VL_PIS VL_COFINS CNPJ_CPF NR_SAT* CHV_CFE* "
                                     "VL_DESC VL_MERC VL_OUT_DA VL_ICMS VL_PIS_ST VL_COFINS_ST"}}},
      {"C810", "C800", 0, T, N, {}},
      {"C815", "C810", 0, T, N, {}},
      {"C850", "C800", 0, T, N, {{0, "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS VL_ICMS COD_OBS"}}},
      {"C855", "C850", 0, T, N, {}},
      {"C857", "C855", 0, T, N, {}},
      {"C860", "C001", 0, T, N, {{0, "COD_MOD* NR_SAT* DT_DOC*@ DOC_INI* DOC_FIM*"}}},
      {"C870", "C860", 0, T, N, {}},
      {"C880", "C870", 0, T, N, {}},
      {"C890", "C860", 0, T, N, {{0, "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS VL_ICMS COD_OBS"}}},
      {"C895", "C890", 0, T, N, {}},
      {"C897", "C895", 0, T, N, {}},
      {"C990", "", 0, T, U, {{0, "QTD_LIN_C*"}}},
      // Block D
      {"D001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"D100", "D001", 0, T, N, {{0, D100_CAMPOS}, {12, D100_CAMPOS " COD_MUN_ORIG COD_MUN_DEST"}}},
      {"D101", "D100", 0, T, U, {}},
      {"D110", "D100", 0, T, N, {}},
      {"D120", "D110", 0, T, N, {}},
      {"D130", "D100", 0, T, N, {}},
      {"D140", "D100", 0, T, U, {}},
      {"D150", "D100", 0, T, U, {}},
      {"D160", "D100", 0, T, N, {}},
      {"D161", "D160", 0, T, U, {}},
      {"D162", "D160", 0, T, N, {}},
      {"D170", "D100", 0, T, U, {}},
      {"D180", "D100", 0, T, N, {}},
      {"D190", "D100", 0, T, N, {{0, "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS* VL_ICMS* VL_RED_BC* COD_OBS"}}},
      {"D195", "D100", 0, T, N, {{0, "COD_OBS* TXT_COMPL"}}},
      {"D197", "D195", 0, T, N, {{0, "COD_AJ* DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"}}},
      {"D300", "D001", 0, T, N, {}},
      {"D301", "D300", 0, T, N, {}},
      {"D310", "D300", 0, T, N, {}},
      {"D350", "D001", 0, T, N, {}},
      {"D355", "D350", 0, T, N, {}},
      {"D360", "D355", 0, T, U, {}},
      {"D365", "D355", 0, T, N, {}},
      {"D370", "D365", 0, T, N, {}},
      {"D390", "D355", 0, T, N, {}},
      {"D400", "D001", 0, T, N, {}},
      {"D410", "D400", 0, T, N, {}},
      {"D411", "D410", 0, T, N, {}},
      {"D420", "D400", 0, T, N, {}},
      {"D500", "D001", 0, T, N, {{0, "IND_OPER* IND_EMIT* COD_PART COD_MOD* COD_SIT* SER SUB NUM_DOC* DT_DOC^ DT_A_P^ VL_DOC "
                                     "VL_DESC VL_SERV VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS COD_INF VL_PIS "
                                     "VL_COFINS COD_CTA TP_ASSINANTE"}}},
      {"D510", "D500", 0, T, N, {}},
      {"D530", "D500", 0, T, N, {}},
      {"D590", "D500", 0, T, N, {{0, "CST_ICMS* CFOP* ALIQ_ICMS VL_OPR* VL_BC_ICMS* VL_ICMS* VL_BC_ICMS_UF* VL_ICMS_UF* "
                                     "VL_RED_BC* COD_OBS"}}},
      {"D600", "D001", 0, T, N, {}},
      {"D610", "D600", 0, T, N, {}},
      {"D690", "D600", 0, T, N, {}},
      {"D695", "D001", 0, T, N, {}},
      {"D696", "D695", 0, T, N, {}},
      {"D697", "D696", 0, T, N, {}},
      {"D700", "D001", 16, T, N, {}},
      {"D730", "D700", 16, T, N, {}},
      {"D731", "D730", 16, T, U, {}},
      {"D735", "D700", 16, T, N, {}},
      {"D737", "D735", 16, T, N, {}},
      {"D750", "D001", 16, T, N, {}},
      {"D760", "D750", 16, T, N, {}},
      {"D761", "D760", 16, T, U, {}},
      {"D990", "", 0, T, U, {{0, "QTD_LIN_D*"}}},
      // Block E
      {"E001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"E100", "E001", 0, T, N, {{0, "DT_INI*@ DT_FIN*@"}}},
      {"E110", "E100", 0, T, U, {{0, "VL_TOT_DEBITOS* VL_AJ_DEBITOS* VL_TOT_AJ_DEBITOS* VL_ESTORNOS_CRED* VL_TOT_CREDITOS* "
                                     "VL_AJ_CREDITOS* VL_TOT_AJ_CREDITOS* VL_ESTORNOS_DEB* VL_SLD_CREDOR_ANT* "
                                     "VL_SLD_APURADO* VL_TOT_DED* VL_ICMS_RECOLHER* VL_SLD_CREDOR_TRANSPORTAR* "
                                     "DEB_ESP*"}}},
      {"E111", "E110", 0, T, N, {{0, "COD_AJ_APUR* DESCR_COMPL_AJ VL_AJ_APUR*"}}},
      {"E112", "E111", 0, T, N, {{0, "NUM_DA NUM_PROC IND_PROC PROC TXT_COMPL"}}},
      {"E113", "E111", 0, T, N, {}},
      {"E115", "E110", 0, T, N, {{0, "COD_INF_ADIC* VL_INF_ADIC* DESCR_COMPL_AJ"}}},
      {"E116", "E110", 0, T, N, {{4, kObrigacao}}},
      {"E200", "E001", 0, T, N, {{0, "UF* DT_INI*@ DT_FIN*@"}}},
      {"E210", "E200", 0, T, U, {{0, "IND_MOV_ST* VL_SLD_CRED_ANT_ST* VL_DEVOL_ST* VL_RESSARC_ST* VL_OUT_CRED_ST* "
                                     "VL_AJ_CREDITOS_ST* VL_RETENCAO_ST* VL_OUT_DEB_ST* VL_AJ_DEBITOS_ST* "
                                     "VL_SLD_DEV_ANT_ST* VL_DEDUCOES_ST* VL_ICMS_RECOL_ST* "
                                     "VL_SLD_CRED_ST_TRANSPORTAR* DEB_ESP_ST*"}}},
      {"E220", "E210", 0, T, N, {}},
      {"E230", "E220", 0, T, N, {}},
      {"E240", "E220", 0, T, N, {}},
      {"E250", "E210", 0, T, N, {{4, kObrigacao}}},
      {"E300", "E001", 10, T, N, {}},
      {"E310", "E300", 10, T, U, {}},
      {"E311", "E310", 10, T, N, {}},
      {"E312", "E311", 10, T, N, {}},
      {"E313", "E311", 10, T, N, {}},
      {"E316", "E310", 10, T, N, {}},
      {"E500", "E001", 0, T, N, {{0, "IND_APUR* DT_INI*@ DT_FIN*@"}}},
      {"E510", "E500", 0, T, N, {{0, "CFOP* CST_IPI* VL_CONT_IPI* VL_BC_IPI* VL_IPI*"}}},
      {"E520", "E500", 0, T, U, {{0, "VL_SD_ANT_IPI* VL_DEB_IPI* VL_CRED_IPI* VL_OD_IPI* VL_OC_IPI* VL_SC_IPI* VL_SD_IPI*"}}},
      {"E530", "E520", 0, T, N, {}},
      {"E531", "E530", 0, T, N, {}},
      {"E990", "", 0, T, U, {{0, "QTD_LIN_E*"}}},
      // Block G (CIAP), from 2011
      {"G001", "", 4, T, U, {{4, "IND_MOV*"}}},
      {"G110", "G001", 4, T, N, {}},
      {"G125", "G110", 4, T, N, {}},
      {"G126", "G125", 4, T, N, {}},
      {"G130", "G125", 4, T, N, {}},
      {"G140", "G130", 4, T, N, {}},
      {"G990", "", 4, T, U, {{4, "QTD_LIN_G*"}}},
      // Block H: MOT_INV and H020 from 2012-07, VL_ITEM_IR from 2015
      {"H001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"H005", "H001", 0, T, N, {{0, "DT_INV*^ VL_INV*"}, {6, "DT_INV*^ VL_INV* MOT_INV*"}}},
      {"H010", "H005", 0, T, N, {{0, H010_CAMPOS}, {9, H010_CAMPOS " VL_ITEM_IR"}}},
      {"H020", "H010", 6, T, U, {{6, "CST_ICMS* BC_ICMS* VL_ICMS*"}}},
      {"H030", "H010", 14, T, U, {}},
      {"H990", "", 0, T, U, {{0, "QTD_LIN_H*"}}},
      // Block K: in the layout from 2015, K010 from 2023
      {"K001", "", 9, T, U, {{9, "IND_MOV*"}}},
      {"K010", "K001", 17, T, U, {{17, "IND_TP_LEIAUTE*"}}},
      {"K100", "K001", 9, T, N, {{9, "DT_INI*@ DT_FIN*@"}}},
      {"K200", "K100", 9, T, N, {{9, "DT_EST* COD_ITEM* QTD* IND_EST* COD_PART"}}},
      {"K210", "K100", 11, T, N, {}},
      {"K215", "K210", 11, T, N, {}},
      {"K220", "K100", 9, T, N, {{9, "DT_MOV*@ COD_ITEM_ORI* COD_ITEM_DEST* QTD*"},
                                 {12, "DT_MOV*@ COD_ITEM_ORI* COD_ITEM_DEST* QTD* QTD_DEST*"}}},
      {"K230", "K100", 9, T, N, {{9, "DT_INI_OP DT_FIN_OP COD_DOC_OP COD_ITEM* QTD_ENC*"}}},
      {"K235", "K230", 9, T, N, {{9, "DT_SAIDA* COD_ITEM* QTD* COD_INS_SUBST"}}},
      {"K250", "K100", 9, T, N, {{9, "DT_PROD* COD_ITEM* QTD*"}}},
      {"K255", "K250", 9, T, N, {{9, "DT_CONS* COD_ITEM* QTD* COD_INS_SUBST"}}},
      {"K260", "K100", 11, T, N, {}},
      {"K265", "K260", 11, T, N, {}},
      {"K270", "K100", 11, T, N, {}},
      {"K275", "K270", 11, T, N, {}},
      {"K280", "K100", 11, T, N, {{11, "DT_EST* COD_ITEM* QTD_COR_POS QTD_COR_NEG IND_EST* COD_PART"}}},
      {"K290", "K100", 12, T, N, {}},
      {"K291", "K290", 12, T, N, {}},
      {"K292", "K290", 12, T, N, {}},
      {"K300", "K100", 12, T, N, {}},
      {"K301", "K300", 12, T, N, {}},
      {"K302", "K300", 12, T, N, {}},
      {"K990", "", 9, T, U, {{9, "QTD_LIN_K*"}}},
      // Block 1: 1010 gains IND_GIAF1/3/4 in 2019 and IND_REST_RESSARC_COMPL_ICMS in 2020; 1310 gains CAP_TANQUE in
      // 2026; the payment institutions' totals (1601) exist from 2022, card totals before that go in 1600
      {"1001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"1010", "1001", 0, T, U, {{0, E1010_CAMPOS},
                                 {13, E1010_CAMPOS " IND_GIAF1* IND_GIAF3* IND_GIAF4*"},
                                 {14, E1010_CAMPOS " IND_GIAF1* IND_GIAF3* IND_GIAF4* IND_REST_RESSARC_COMPL_ICMS*"}}},
      {"1100", "1001", 0, T, N, {}},
      {"1105", "1100", 0, T, N, {}},
      {"1110", "1105", 0, T, N, {}},
      {"1200", "1001", 0, T, N, {}},
      {"1210", "1200", 0, T, N, {}},
      {"1250", "1001", 14, T, U, {}},
      {"1255", "1250", 14, T, N, {}},
      {"1300", "1001", 0, T, N, {{0, "COD_ITEM* DT_FECH*@ ESTQ_ABERT* VOL_ENTR* VOL_DISP* VOL_SAIDAS* ESTQ_ESCR* "
                                     "VAL_AJ_PERDA* VAL_AJ_GANHO* FECH_FISICO*"}}},
      {"1310", "1300", 0, T, N, {{0, TANQUE_CAMPOS}, {20, TANQUE_CAMPOS " CAP_TANQUE*"}}},
      {"1320", "1310", 0, T, N, {{0, "NUM_BICO* NR_INTERV MOT_INTERV NOM_INTERV CNPJ_INTERV CPF_INTERV VAL_FECHA* "
                                     "VAL_ABERT* VOL_AFERI VOL_VENDAS*"}}},
      {"1350", "1001", 0, T, N, {{0, "SERIE* FABRICANTE* MODELO* TIPO_MEDICAO*"}}},
      {"1360", "1350", 0, T, N, {{0, "NUM_LACRE* DT_APLICACAO*"}}},
      {"1370", "1350", 0, T, N, {{0, "NUM_BICO* COD_ITEM* NUM_TANQUE*"}}},
      {"1390", "1001", 0, T, N, {}},
      {"1391", "1390", 0, T, N, {}},
      {"1400", "1001", 0, T, N, {}},
      {"1500", "1001", 0, T, N, {}},
      {"1510", "1500", 0, T, N, {}},
      {"1600", "1001", 0, T, N, {{0, "COD_PART* TOT_CREDITO* TOT_DEBITO*"}}},
      {"1601", "1001", 16, T, N, {{16, "COD_PART_IP* COD_PART_IT TOT_VS* TOT_ISS* TOT_OUTROS*"}}},
      {"1700", "1001", 0, T, N, {}},
      {"1710", "1700", 0, T, N, {}},
      {"1800", "1001", 0, T, U, {}},
      {"1900", "1001", 0, T, N, {}},
      {"1910", "1900", 0, T, N, {}},
      {"1920", "1910", 0, T, U, {}},
      {"1921", "1920", 0, T, N, {}},
      {"1922", "1921", 0, T, N, {}},
      {"1923", "1921", 0, T, N, {}},
      {"1925", "1920", 0, T, N, {}},
      {"1926", "1920", 0, T, N, {}},
      {"1960", "1001", 0, T, N, {}},
      {"1970", "1001", 0, T, N, {}},
      {"1975", "1970", 0, T, N, {}},
      {"1980", "1001", 0, T, U, {}},
      {"1990", "", 0, T, U, {{0, "QTD_LIN_1*"}}},
      // Block 9
      {"9001", "", 0, T, U, {{0, "IND_MOV*"}}},
      {"9900", "9001", 0, T, N, {{0, "REG_BLC* QTD_REG_BLC*"}}},
      {"9990", "", 0, T, U, {{0, "QTD_LIN_9*"}}},
      {"9999", "", 0, T, U, {{0, "QTD_LIN*"}}},
  });
  // The same static object on every call. Callers may keep the reference, because it is never
  // rebuilt or freed before the program ends.
  return leiaute;
}

}  // namespace conferencia
