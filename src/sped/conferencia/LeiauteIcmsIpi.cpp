// EFD ICMS/IPI: registers in layout order, their parents and their fields per version (COD_VER 001 = 2008 ...
// 005 = 2012-01 to 2012-06, 006 = 2012-07 to 2012-12, 007 = 2013 ... 020 = 2026), the sizes of their text and
// code fields, what identifies a register among its siblings and the closed lists of codes. Registers this program
// never writes are listed for their place in the file only.
#include "Leiaute.h"

#include <string>

namespace conferencia {

namespace {

// Last version of a range that has no end yet. Registers and code lists still in the current
// layout run to T. Those that were dropped name their last COD_VER instead, as 0210 and 1600 do
// with 15. With 007 = 2013 from the header, 015 is 2013 + 8 = 2021, the year the block 1 comment
// gives for the end of both. Because 999 lies far above 020, the highest version the header names,
// a file of a later version still falls inside every 0-to-T range with no edit here.
constexpr int T = 999;  // "until the latest version"
// Fifth item of a register entry. True marks a register allowed once under each line of its
// parent. Every entry with an empty parent carries it: 0000, 0001, each block's opening and
// closing register, and 9999. So do single totals such as E110 under E100, E210 under E200 and
// E520 under E500. The flag is one value for the whole entry, so a register that starts in a later
// version, such as C101 from version 10, has the same flag in every version it exists.
constexpr bool U = true;  // once under its parent
// Value of the same flag for registers that may repeat under one parent line, such as the
// documents C100 under C001, their items C170, the analytic lines C190 and the adjustment chain
// E111, E112 and E113. Some of these also appear in the identifier table, as C190 does with
// CST_ICMS, CFOP and ALIQ_ICMS. For those, repetition is allowed, and that table names the fields
// whose values set one sibling apart from another.
constexpr bool N = false;

// Field texts used by more than one register.
#define ANALITICO_CAMPOS "CST_ICMS*#3! CFOP*#4! ALIQ_ICMS VL_OPR* VL_BC_ICMS* VL_ICMS*"
// Text of C490 and the base of the other analytic registers; ANALITICO_CAMPOS holds the six fields
// they share. It is a macro rather than a constant because the compiler only joins string literals
// written side by side; a const char* could not be glued to " COD_OBS:6" this way. Its three
// leading fields, CST_ICMS, CFOP and ALIQ_ICMS, are what the identifier table lists for C190,
// C320, C390, C490, C590, D190 and D590, whose texts all come from this macro. Renaming one of
// them here means renaming it there too.
constexpr const char* kAnalitico = ANALITICO_CAMPOS " COD_OBS:6";
// Analytic text with VL_RED_BC before COD_OBS, used by C320, C390 and D190. Each piece joined to
// ANALITICO_CAMPOS begins with a space because the macro ends on "VL_ICMS*" with none. Without it
// the join would give "VL_ICMS*VL_RED_BC*", one word in a list whose names are otherwise parted by
// spaces. C190, C590 and D590 join their longer tails directly to the macro and keep the same
// leading space.
constexpr const char* kAnaliticoReducao = ANALITICO_CAMPOS " VL_RED_BC* COD_OBS:6";
// Fields shared by E116, E250, E316 and 1926, the children of E110, E210, E310 and 1920. Holding
// one text keeps all four identical, so an edit here reaches each of them, from the version its
// own entry gives: 4 for E116 and E250, 10 for E316 and 0 for 1926. The code lists restrict COD_OR
// and IND_PROC for E116, and IND_PROC for E250, both with 0 1 2 9 for IND_PROC. E316 and 1926 take
// the same fields with no code list at all.
constexpr const char* kObrigacao =
    "COD_OR*:3! VL_OR* DT_VCTO* COD_REC*:- NUM_PROC:15 IND_PROC:1! PROC:- TXT_COMPL:- MES_REF*#6!";
// Fields of C197 and D197, the lines under C195 and D195. C597 under C595 writes its own copy of
// these seven names rather than using this constant, so a change made here does not reach it, and
// the reverse also holds. Among its numbers, ALIQ_ICMS has a general entry in the number table
// with a limit of 6 characters and 2 decimals. VL_BC_ICMS, VL_ICMS and VL_OUTROS have 2 decimals
// and no character limit.
constexpr const char* kAjusteDocumento =
    "COD_AJ*:10! DESCR_COMPL_AJ:- COD_ITEM:60 VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS";
// The 28 fields of C100, one text for every version. What changes across versions is not this list
// but the codes allowed in two of its fields. The code lists give IND_PGTO the set 0 1 9 for
// versions 0 to 5 and 0 1 2 from 6, and IND_FRT 0 1 2 9 up to version 11 and 0 1 2 3 4 9 from 12.
// So a C100 in a COD_VER 006 file is held to the later IND_PGTO set, in which 9 is absent.
// IND_OPER, IND_EMIT, COD_MOD and COD_SIT have single lists for all versions.
constexpr const char* kC100 =
    "IND_OPER*:1! IND_EMIT*:1! COD_PART:60 COD_MOD*:2! COD_SIT*#2! SER:3 NUM_DOC*#9 CHV_NFE#44! DT_DOC^ DT_E_S^ VL_DOC "
    "IND_PGTO:1! VL_DESC VL_ABAT_NT VL_MERC IND_FRT:1! VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST "
    "VL_ICMS_ST VL_IPI VL_PIS VL_COFINS VL_PIS_ST VL_COFINS_ST";
// Fields of C170: 36 up to version 12 and 37 from version 13, where VL_ABAT_NT is joined at the
// end. The backslashes continue the macro over several lines and the literals on them are joined
// into one. Each line's literal ends with a space so the last name of one line does not run into
// the first of the next. QTD here has two entries in the number table that can match it: the
// general one with 3 decimals and "C170 QTD" with 5. C425's QTD matches only the general one.
#define C170_CAMPOS                                                                                                 \
  "NUM_ITEM*#3 COD_ITEM*:60 DESCR_COMPL:- QTD* UNID*:6 VL_ITEM* VL_DESC IND_MOV:1! CST_ICMS*#3! CFOP*#4! "          \
  "COD_NAT:10 VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR:1! CST_IPI:2! COD_ENQ:3! "     \
  "VL_BC_IPI ALIQ_IPI VL_IPI CST_PIS#2! VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS#2! "       \
  "VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA:-"
// First eight fields of C176, the whole list up to version 10. Versions 11 and 13 keep these eight
// in front and join further pieces after them, so any field placed later in the register belongs
// in the tail rather than here. COD_MOD_ULT_E, the first field, has its own code list, 01 and 55,
// for every version. QUANT_ULT_E, VL_UNIT_ULT_E and VL_UNIT_BC_ST each get 3 decimals from general
// entries of the number table.
#define C176_CAMPOS                                                                                                 \
  "COD_MOD_ULT_E*:2! NUM_DOC_ULT_E*#9 SER_ULT_E:3 DT_ULT_E*^ COD_PART_ULT_E:60 QUANT_ULT_E* VL_UNIT_ULT_E* "         \
  "VL_UNIT_BC_ST*"
// The 17 fields C176 gains from version 11. Its list therefore counts 8 + 17 = 25 fields there and
// 26 from version 13, where VL_UNIT_RES_FCP_ST follows. The piece opens with a space because
// C176_CAMPOS ends on "VL_UNIT_BC_ST*" with none, and the version 13 addition carries its own
// leading space for the same reason. In the number table, ALIQ_ICMS_ULT_E and
// VL_UNIT_BC_ICMS_ULT_E have 2 decimals, and VL_UNIT_ICMS_ULT_E and VL_UNIT_RES have 3.
#define C176_CAUDA                                                                                                  \
  " CHAVE_NFE_ULT_E#44! NUM_ITEM_ULT_E#3 VL_UNIT_BC_ICMS_ULT_E ALIQ_ICMS_ULT_E VL_UNIT_LIMITE_BC_ICMS_ULT_E "        \
  "VL_UNIT_ICMS_ULT_E ALIQ_ST_ULT_E VL_UNIT_RES COD_RESP_RET#1! COD_MOT_RES#1! CHAVE_NFE_RET#44! "                    \
  "COD_PART_NFE_RET:60 SER_NFE_RET:3 NUM_NFE_RET#9 ITEM_NFE_RET#3 COD_DA:1! NUM_DA:-"
// The 26 fields of C500 in its first layout. Version 14 joins C500_2020 after them for 32 fields,
// and version 16 joins C500_2022 after that for 39, so the three pieces must stay in this order.
// 1500 lists the same 26 names but writes them out in its own text, so an edit here does not reach
// it. C500's IND_OPER and IND_EMIT have code lists of 0 and 1 for all versions.
#define C500_CAMPOS                                                                                                 \
  "IND_OPER*:1! IND_EMIT*:1! COD_PART:60 COD_MOD*:2! COD_SIT*#2! SER:4 SUB:3 COD_CONS:2! NUM_DOC*#9 DT_DOC^ "       \
  "DT_E_S^ VL_DOC VL_DESC VL_FORN VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST COD_INF:6 "  \
  "VL_PIS VL_COFINS TP_LIGACAO#1! COD_GRUPO_TENSAO:2!"
// Six fields C500 gains from version 14, which by the header's count (007 = 2013) is 2020. The
// text opens with a space to part CHV_DOCe from the preceding "COD_GRUPO_TENSAO:2!". It is
// appended to both the version 14 and the version 16 lists, so a change here alters both.
#define C500_2020 " CHV_DOCe#44! FIN_DOCe#1! CHV_DOCe_REF#44! IND_DEST#1! COD_MUN_DEST#7! COD_CTA:-"
// Seven fields C500 gains from version 16, 2022 by the same count. They follow C500_2020 in that
// version's list, never C500_CAMPOS directly, so the version 16 text holds 26 + 6 + 7 = 39 fields.
// ENER_INJET and OUTRAS_DED take 2 decimals from general entries of the number table.
#define C500_2022 " COD_MOD_DOC_REF:2! HASH_DOC_REF:32 SER_DOC_REF:4 NUM_DOC_REF#9 MES_DOC_REF#6! ENER_INJET OUTRAS_DED"
// The 22 fields of D100 up to version 11; version 12 joins COD_MUN_ORIG and COD_MUN_DEST after
// them for 24. D130, D140 and D150 under the same D100 carry fields of those two names in their
// own texts, which the version 12 change to D100 leaves as they were. D100's IND_OPER and IND_EMIT
// take the code list 0 and 1 in every version, as C100's, C500's and D500's do.
#define D100_CAMPOS                                                                                                 \
  "IND_OPER*:1! IND_EMIT*:1! COD_PART:60 COD_MOD*:2! COD_SIT*#2! SER:4 SUB:3 NUM_DOC*#9 CHV_CTE#44! DT_DOC^ "       \
  "DT_A_P^ TP_CT-e#1! CHV_CTE_REF#44! VL_DOC VL_DESC IND_FRT:1! VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF:6 "        \
  "COD_CTA:-"
// Six fields that open the document lines of E113, E240, E531 and 1923. Each register writes what
// follows on its own because the tails differ. E113 at version 3 puts CHV_NFE between this piece
// and COD_ITEM, drops it again at 4, and adds CHV_DOCe at the end from 11. E240 adds CHV_DOCe from
// 5. E531 ends with CHV_NFE and 1923 with CHV_DOCe. VL_AJ_ITEM, which all of them carry, has 2
// decimals in the number table.
#define DOCUMENTO_AJUSTE_CAMPOS "COD_PART:60 COD_MOD:2! SER:4 SUB#3 NUM_DOC#9 DT_DOC"
// The 16 fields of 1391 up to version 13; from version 14, COD_ITEM, TP_RESIDUO and QTD_RESIDUO
// follow. Several names here also occur elsewhere, and the number table keys them to the register.
// The general PERDA entry gives 4 decimals and is the only entry that can match 0210's PERDA,
// while "1391 PERDA" gives 2. CONS, SAIDAS and the other 1391 values are keyed the same way.
// ESTQ_INI, ESTQ_FIN, ESTQ_INI_MEL, QTD_MOID and QTD_PRODUZ have only general entries, with 2
// decimals.
#define PRODUCAO_USINA                                                                                              \
  "DT_REGISTRO:8! QTD_MOID ESTQ_INI QTD_PRODUZ ENT_ANID_HID OUTR_ENTR PERDA CONS SAI_ANI_HID SAIDAS ESTQ_FIN "       \
  "ESTQ_INI_MEL PROD_DIA_MEL UTIL_MEL PROD_ALC_MEL OBS:-"
// The nine fields of H010 up to version 8; version 9, 2015 by the header's count, joins
// VL_ITEM_IR. COD_ITEM, IND_PROP and COD_PART, all from this text, are what the identifier table
// uses to tell two H010 lines under one H005 apart. IND_PROP's code list allows 0, 1 and 2. In the
// number table's general entries, QTD has 3 decimals, VL_UNIT 6, and VL_ITEM and VL_ITEM_IR 2.
#define H010_CAMPOS "COD_ITEM*:60 UNID*:6 QTD* VL_UNIT* VL_ITEM* IND_PROP*:1! COD_PART:60 TXT_COMPL:- COD_CTA:-"
// The nine indicators of 1010 as the register first stands, from version 6. Version 13 joins
// IND_GIAF1, IND_GIAF3 and IND_GIAF4. Version 14 repeats those three with
// IND_REST_RESSARC_COMPL_ICMS after them, giving 9, 12 and 13 fields in turn. Each of the nine
// fields here has a code list of S and N running from version 0 to T.
#define E1010_CAMPOS                                                                                                \
  "IND_EXP*:1! IND_CCRF*:1! IND_COMB*:1! IND_USINA*:1! IND_VA*:1! IND_EE*:1! IND_CART*:1! IND_FORM*:1! IND_AER*:1!"
// The nine fields of 1310 up to version 19; version 20 joins CAP_TANQUE, which the number table
// gives 3 decimals. The eight values after NUM_TANQUE bear the same names as the last eight of
// 1300, written there in its own text. The general entries of the number table, 3 decimals each,
// size both registers alike. NUM_TANQUE is 1310's identifier among the lines of one 1300, as
// NUM_BICO is for 1320 under 1310.
#define TANQUE_CAMPOS                                                                                               \
  "NUM_TANQUE*:3 ESTQ_ABERT* VOL_ENTR* VOL_DISP* VOL_SAIDAS* ESTQ_ESCR* VAL_AJ_PERDA* VAL_AJ_GANHO* FECH_FISICO*"

// CST of ICMS: the origin (0 to 8) and the code of table B, or a code of the Simples Nacional (CSOSN).
const char* CstIcms() {
  // Built on the first call only. The immediately called lambda initialises a function-local
  // static, which C++ runs once even when several threads call at the same time, and every later
  // call goes straight to the return. The text is computed rather than written out because it is
  // the cross product of nine origins and fifteen codes, 135 entries, followed by ten codes of
  // another list.
  static const std::string codigos = [] {
    // Accumulates the codes separated by single spaces, the same form the literal code lists use,
    // such as "0 1 2".
    std::string c;
    // Origins run over the characters '0' to '8', which works as a loop because C++ guarantees the
    // digits are consecutive in the character set. For each origin every code of table B follows
    // it, so origin '2' with "60" gives "260 ". The outer loop is the origin, so the 135 entries
    // come grouped by origin: 000 002 up to 090, then 100 102 and onward.
    for (char origem = '0'; origem <= '8'; ++origem)
      for (const char* b : {"00", "02", "10", "15", "20", "30", "40", "41", "50", "51", "53", "60", "61", "70", "90"})
        c += std::string(1, origem) + b + " ";
    // Ten further codes join after the loop, and the last literal has no trailing space. The whole
    // text is 135 × 4 = 540 characters from the loop plus 10 × 3 + 9 = 39 here, 579 in all, with
    // no space at either end. The lambda's result becomes the static's value, and nothing writes
    // to it afterwards.
    return c + "101 102 103 201 202 203 300 400 500 900";
  }();
  // The pointer stays valid for the rest of the program and is the same on every call, since the
  // static string is never changed after it is built. The code lists of LeiauteIcmsIpi take it for
  // CST_ICMS in 13 registers, from C170 to H020, and all 13 calls return that one pointer.
  return codigos.c_str();
}
// CST values for IPI, written with dash ranges, as TIPO_ITEM's "00-10" and MOT_INV's "01-06" are.
// One constant serves both C170's CST_IPI and E510's CST_IPI. In E510 the same field is also part
// of the identifier, together with CFOP, that sets one E510 line apart from another under E500.
constexpr const char* kCstIpi = "00-05 49-55 99";
// CST values of PIS, given to both CST_PIS and CST_COFINS of C170. The two fields therefore accept
// exactly the same codes, and an edit here changes both. These are the only uses; no other
// register in the layout lists either field.
constexpr const char* kCstPis = "01-09 49-56 60-67 70-75 98 99";

}  // namespace

// Returns the layout of the EFD ICMS/IPI file, one object shared by every caller. Leiaute receives
// five parts, in this order: the file type, the registers, the identifier table, the closed code
// lists and the number sizes. A code list entry gives register, field, first and last version, and
// the allowed codes; the split ranges of IND_PGTO and IND_FRT meet without gap or overlap. A
// number entry gives a name, the character limit and the decimals, with a register code in front
// for a size held by that register only, as "C880 VL_UNIT_CONV" has 3 against the general 6.
const Leiaute& LeiauteIcmsIpi() {
  // Each register entry reads: code, parent code (empty for top-level registers), first version,
  // last version, the once-per-parent flag, and a list of field texts each headed by the version
  // from which it applies. A later text restates the whole field list, not only what was added;
  // 0200's version 11 text repeats its first eleven fields before CEST. An empty list marks a
  // register kept only for its place in the file, as the header says; B020 and C174 are such. A
  // field text may start later than its register, as E116's does at 4.
  static const Leiaute leiaute(TipoArquivo::IcmsIpi, {
      // Block 0
      {"0000", "", 0, T, U, {{0, "COD_VER*#3! COD_FIN*#1! DT_INI* DT_FIN* NOME*:100 CNPJ#14! CPF#11! UF*:2! IE*:14 "
                                 "COD_MUN*#7! IM:- SUFRAMA:9! IND_PERFIL*:1! IND_ATIV*#1!"}}},
      {"0001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"0002", "0001", 14, T, U, {{14, "CLAS_ESTAB_IND*#2!"}}},
      {"0005", "0001", 0, T, U, {{0, "FANTASIA*:60 CEP*#8! END*:60 NUM:10 COMPL:60 BAIRRO*:60 FONE:11 FAX:11 EMAIL:-"}}},
      {"0015", "0001", 0, T, N, {{0, "UF_ST*:2! IE_ST*:14"}}},
      {"0100", "0001", 0, T, U, {{0, "NOME*:100 CPF*#11! CRC*:15 CNPJ#14! CEP#8! END:60 NUM:- COMPL:60 BAIRRO:60 FONE:11 "
                                     "FAX:11 EMAIL:- COD_MUN*#7!"}}},
      {"0150", "0001", 0, T, N, {{0, "COD_PART*:60 NOME*:100 COD_PAIS*#5 CNPJ#14! CPF#11! IE:14 COD_MUN#7! SUFRAMA:9! "
                                     "END*:60 NUM:- COMPL:60 BAIRRO:60"}}},
      {"0175", "0150", 0, T, N, {{0, "DT_ALT* NR_CAMPO*#2! CONT_ANT*:100"}}},
      {"0190", "0001", 0, T, N, {{0, "UNID*:6 DESCR*:-"}}},
      {"0200", "0001", 0, T, N,
       {{0, "COD_ITEM*:60 DESCR_ITEM*:- COD_BARRA:- COD_ANT_ITEM:60 UNID_INV*:6 TIPO_ITEM*#2! COD_NCM:8! EX_IPI:3 "
            "COD_GEN#2! COD_LST:5 ALIQ_ICMS"},
        {11, "COD_ITEM*:60 DESCR_ITEM*:- COD_BARRA:- COD_ANT_ITEM:60 UNID_INV*:6 TIPO_ITEM*#2! COD_NCM:8! EX_IPI:3 "
             "COD_GEN#2! COD_LST:5 ALIQ_ICMS CEST#7!"}}},
      {"0205", "0200", 0, T, N, {{0, "DESCR_ANT_ITEM:- DT_INI* DT_FIM* COD_ANT_ITEM:60"}}},
      {"0206", "0200", 0, T, U, {{0, "COD_COMB*:-"}}},
      {"0210", "0200", 10, 15, N, {{10, "COD_ITEM_COMP*:60 QTD_COMP* PERDA*"}}},
      {"0220", "0200", 0, T, N, {{0, "UNID_CONV*:6 FAT_CONV*"}, {16, "UNID_CONV*:6 FAT_CONV* COD_BARRA:-"}}},
      {"0221", "0200", 17, T, N, {}},
      {"0300", "0001", 0, T, N, {{0, "COD_IND_BEM*:60 IDENT_MERC*#1! DESCR_ITEM*:- COD_PRNC:60 COD_CTA:- NR_PARC#3"}}},
      {"0305", "0300", 0, T, U, {{0, "COD_CCUS:- FUNC:- VIDA_UTIL#3"}}},
      {"0400", "0001", 0, T, N, {{0, "COD_NAT*:10 DESCR_NAT*:-"}}},
      {"0450", "0001", 0, T, N, {{0, "COD_INF*:6 TXT*:-"}}},
      {"0460", "0001", 0, T, N, {{0, "COD_OBS*:6 TXT*:-"}}},
      {"0500", "0001", 0, T, N, {{0, "DT_ALT* COD_NAT_CC*:2! IND_CTA*:1! NIVEL*#- COD_CTA*:- NOME_CTA*:-"}}},
      {"0600", "0001", 0, T, N, {{0, "DT_ALT* COD_CCUS*:- CCUS*:-"}}},
      {"0990", "", 0, T, U, {{0, "QTD_LIN_0*"}}},
      // Block B (ISS of the Federal District), from 2019
      {"B001", "", 13, T, U, {{13, "IND_DAD*#1!"}}},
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
      {"C001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"C100", "C001", 0, T, N, {{0, kC100}}},
      {"C101", "C100", 10, T, U, {{10, "VL_FCP_UF_DEST VL_ICMS_UF_DEST VL_ICMS_UF_REM"}}},
      {"C105", "C100", 0, T, U, {{0, "OPER*#1! UF*:2!"}}},
      {"C110", "C100", 0, T, N, {{0, "COD_INF*:6 TXT_COMPL:-"}}},
      {"C111", "C110", 0, T, N, {{0, "NUM_PROC*:15 IND_PROC*:1!"}}},
      {"C112", "C110", 0, T, N, {{0, "COD_DA*:1! UF*:2! NUM_DA:- COD_AUT:- VL_DA* DT_VCTO* DT_PGTO*"}}},
      {"C113", "C110", 0, T, N,
       {{4, "IND_OPER*:1! IND_EMIT*:1! COD_PART*:60 COD_MOD*:2! SER:4 SUB:3 NUM_DOC*#9 DT_DOC*"},
        {11, "IND_OPER*:1! IND_EMIT*:1! COD_PART*:60 COD_MOD*:2! SER:4 SUB:3 NUM_DOC*#9 DT_DOC* CHV_DOCe#44!"}}},
      {"C114", "C110", 0, T, N, {{0, "COD_MOD*:2! ECF_FAB*:21 ECF_CX*#3 NUM_DOC*#9 DT_DOC*"}}},
      {"C115", "C110", 0, T, N,
       {{0, "IND_CARGA*#1! CNPJ_COL#14! IE_COL:14 CPF_COL#11! COD_MUN_COL#7! CNPJ_ENTG#14! IE_ENTG:14 CPF_ENTG#11! "
            "COD_MUN_ENTG#7!"}}},
      {"C116", "C110", 0, T, N, {{0, "COD_MOD*:2! NR_SAT*#9 CHV_CFE*#44! NUM_CFE*#9 DT_DOC*"}}},
      {"C120", "C100", 0, T, N, {{0, "COD_DOC_IMP*:1! NUM_DOC__IMP*:15 PIS_IMP COFINS_IMP NUM_ACDRAW:20"}}},
      {"C130", "C100", 0, T, U, {{0, "VL_SERV_NT VL_BC_ISSQN VL_ISSQN VL_BC_IRRF VL_IRRF VL_BC_PREV VL_PREV"}}},
      {"C140", "C100", 0, T, U, {{0, "IND_EMIT*:1! IND_TIT*:2! DESC_TIT:- NUM_TIT*:- QTD_PARC*#2 VL_TIT*"}}},
      {"C141", "C140", 0, T, N, {{0, "NUM_PARC*#2 DT_VCTO* VL_PARC*"}}},
      {"C160", "C100", 0, T, U, {{0, "COD_PART:60 VEIC_ID:7 QTD_VOL PESO_BRT PESO_LIQ UF_ID:2!"}}},
      {"C165", "C100", 0, T, N, {{0, "COD_PART:60 VEIC_ID:7 COD_AUT:- NR_PASSE:- HORA#6! TEMPER QTD_VOL PESO_BRT "
                                     "PESO_LIQ NOM_MOT:60 CPF#11! UF_ID:2"}}},
      {"C170", "C100", 0, T, N, {{0, C170_CAMPOS}, {13, C170_CAMPOS " VL_ABAT_NT"}}},
      {"C171", "C170", 0, T, N, {{0, "NUM_TANQUE*:3 QTDE*"}}},
      {"C172", "C170", 0, T, U, {{0, "VL_BC_ISSQN ALIQ_ISSQN VL_ISSQN"}}},
      {"C173", "C170", 0, T, N, {{0, "LOTE_MED:- QTD_ITEM DT_FAB DT_VAL IND_MED:1! TP_PROD:1! VL_TAB_MAX"}}},
      {"C174", "C170", 0, T, N, {}},
      {"C175", "C170", 0, T, N, {}},
      {"C176", "C170", 0, T, N, {{0, C176_CAMPOS}, {11, C176_CAMPOS C176_CAUDA}, {13, C176_CAMPOS C176_CAUDA " VL_UNIT_RES_FCP_ST"}}},
      {"C177", "C170", 0, T, U, {{0, "COD_SELO_IPI:6 QT_SELO_IPI#12"}, {13, "COD_INF_ITEM*:8"}}},
      {"C178", "C170", 0, T, U, {{0, "CL_ENQ*:5 VL_UNID* QUANT_PAD*"}}},
      {"C179", "C170", 0, T, U, {{0, "BC_ST_ORIG_DEST ICMS_ST_REP ICMS_ST_COMPL BC_RET ICMS_RET"}}},
      {"C180", "C170", 13, T, U, {{13, "COD_RESP_RET#1! QUANT_CONV UNID:6 VL_UNIT_CONV VL_UNIT_ICMS_OP_CONV "
                                       "VL_UNIT_BC_ICMS_ST_CONV VL_UNIT_ICMS_ST_CONV VL_UNIT_FCP_ST_CONV COD_DA:1! "
                                       "NUM_DA:-"}}},
      {"C181", "C170", 13, T, N, {{13, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 COD_MOD_SAIDA:2! SERIE_SAIDA:3 "
                                       "ECF_FAB_SAIDA:21 NUM_DOC_SAIDA#9 CHV_DFE_SAIDA#44! DT_DOC_SAIDA "
                                       "NUM_ITEM_SAIDA#3 VL_UNIT_CONV_SAIDA VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA "
                                       "VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA "
                                       "VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA VL_UNIT_ICMS_OP_CONV_SAIDA "
                                       "VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
                                       "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"}}},
      {"C185", "C100", 14, T, N, {{14, "NUM_ITEM#3 COD_ITEM:60 CST_ICMS#3! CFOP#4! COD_MOT_REST_COMPL:5! QUANT_CONV "
                                       "UNID:6 VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                       "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                       "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                       "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL "
                                       "VL_UNIT_FCP_ST_CONV_COMPL"}}},
      {"C186", "C100", 14, T, N, {{14, "NUM_ITEM#3 COD_ITEM:60 CST_ICMS#3! CFOP#4! COD_MOT_REST_COMPL:5! QUANT_CONV "
                                       "UNID:6 COD_MOD_ENTRADA:2! SERIE_ENTRADA:3 NUM_DOC_ENTRADA#9 "
                                       "CHV_DFE_ENTRADA#44! DT_DOC_ENTRADA NUM_ITEM_ENTRADA#3 VL_UNIT_CONV_ENTRADA "
                                       "VL_UNIT_ICMS_OP_CONV_ENTRADA VL_UNIT_BC_ICMS_ST_CONV_ENTRADA "
                                       "VL_UNIT_ICMS_ST_CONV_ENTRADA VL_UNIT_FCP_ST_CONV_ENTRADA"}}},
      {"C190", "C100", 0, T, N, {{0, ANALITICO_CAMPOS " VL_BC_ICMS_ST* VL_ICMS_ST* VL_RED_BC* VL_IPI* COD_OBS:6"}}},
      {"C191", "C190", 13, T, U, {{13, "VL_FCP_OP VL_FCP_ST VL_FCP_RET"}}},
      {"C195", "C100", 0, T, N, {{0, "COD_OBS*:6 TXT_COMPL:-"}}},
      {"C197", "C195", 0, T, N, {{0, kAjusteDocumento}}},
      {"C300", "C001", 0, T, N, {{0, "COD_MOD:2! SER:4 SUB:3 NUM_DOC_INI#6 NUM_DOC_FIN#6 DT_DOC VL_DOC VL_PIS "
                                     "VL_COFINS COD_CTA:-"}}},
      {"C310", "C300", 0, T, N, {}},
      {"C320", "C300", 0, T, N, {{0, kAnaliticoReducao}}},
      {"C321", "C320", 0, T, N, {{0, "COD_ITEM:60 QTD UNID:6 VL_ITEM VL_DESC VL_BC_ICMS VL_ICMS VL_PIS VL_COFINS"}}},
      {"C330", "C320", 13, T, N, {{13, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 VL_UNIT_CONV "
                                       "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                       "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                       "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                       "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL "
                                       "VL_UNIT_FCP_ST_CONV_COMPL"}}},
      {"C350", "C001", 0, T, N, {{0, "SER:3 SUB_SER:3 NUM_DOC#6 DT_DOC CNPJ_CPF#14 VL_MERC VL_DOC VL_DESC VL_PIS "
                                     "VL_COFINS COD_CTA:-"}}},
      {"C370", "C350", 0, T, N, {{0, "NUM_ITEM#3 COD_ITEM:60 QTD UNID:6 VL_ITEM VL_DESC"}}},
      {"C380", "C370", 13, T, N, {{13, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 VL_UNIT_CONV "
                                       "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                       "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                       "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                       "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL "
                                       "VL_UNIT_FCP_ST_CONV_COMPL CST_ICMS#3! CFOP#4!"}}},
      {"C390", "C350", 0, T, N, {{0, kAnaliticoReducao}}},
      {"C400", "C001", 0, T, N, {{0, "COD_MOD*:2! ECF_MOD*:20 ECF_FAB*:21 ECF_CX*#3"}}},
      {"C405", "C400", 0, T, N, {{0, "DT_DOC*@ CRO*#3 CRZ*#6 NUM_COO_FIN*#9 GT_FIN* VL_BRT*"}}},
      {"C410", "C405", 0, T, U, {{0, "VL_PIS VL_COFINS"}}},
      {"C420", "C405", 0, T, N, {{0, "COD_TOT_PAR*:7 VLR_ACUM_TOT* NR_TOT#2 DESCR_NR_TOT:-"}}},
      {"C425", "C420", 0, T, N, {{0, "COD_ITEM*:60 QTD* UNID*:6 VL_ITEM* VL_PIS VL_COFINS"}}},
      {"C430", "C425", 13, T, N, {{13, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 VL_UNIT_CONV "
                                       "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                       "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                       "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                       "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL "
                                       "VL_UNIT_FCP_ST_CONV_COMPL CST_ICMS#3! CFOP#4!"}}},
      {"C460", "C405", 0, T, N, {{0, "COD_MOD*:2! COD_SIT*#2! NUM_DOC*#9 DT_DOC@ VL_DOC VL_PIS VL_COFINS CPF_CNPJ#14 "
                                     "NOM_ADQ:60"}}},
      {"C465", "C460", 0, T, U, {{0, "CHV_CFE*#44! NUM_CCF*#9"}}},
      {"C470", "C460", 0, T, N, {{0, "COD_ITEM*:60 QTD* QTD_CANC UNID*:6 VL_ITEM* CST_ICMS*#3! CFOP*#4! ALIQ_ICMS VL_PIS "
                                     "VL_COFINS"}}},
      {"C480", "C470", 13, T, N, {{13, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 VL_UNIT_CONV "
                                       "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                       "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                       "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                       "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL "
                                       "VL_UNIT_FCP_ST_CONV_COMPL CST_ICMS#3! CFOP#4!"}}},
      {"C490", "C405", 0, T, N, {{0, kAnalitico}}},
      {"C495", "C001", 0, T, N, {{0, "ALIQ_ICMS COD_ITEM*:60 QTD* QTD_CANC UNID*:6 VL_ITEM* VL_DESC VL_CANC VL_ACMO "
                                     "VL_BC_ICMS VL_ICMS VL_ISEN VL_NT VL_ICMS_ST"}}},
      {"C500", "C001", 0, T, N, {{0, C500_CAMPOS}, {14, C500_CAMPOS C500_2020}, {16, C500_CAMPOS C500_2020 C500_2022}}},
      {"C510", "C500", 0, T, N, {{0, "NUM_ITEM*#3 COD_ITEM*:60 COD_CLASS*:4! QTD UNID:6 VL_ITEM* VL_DESC CST_ICMS*#3! "
                                     "CFOP*#4! VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_REC*:1! "
                                     "COD_PART:60 VL_PIS VL_COFINS COD_CTA:-"}}},
      {"C590", "C500", 0, T, N, {{0, ANALITICO_CAMPOS " VL_BC_ICMS_ST* VL_ICMS_ST* VL_RED_BC* COD_OBS:6"}}},
      {"C591", "C590", 14, T, U, {{14, "VL_FCP_OP VL_FCP_ST"}}},
      {"C595", "C500", 0, T, N, {}},
      {"C597", "C595", 0, T, N, {{0, "COD_AJ:10! DESCR_COMPL_AJ:- COD_ITEM:60 VL_BC_ICMS ALIQ_ICMS VL_ICMS "
                                     "VL_OUTROS"}}},
      {"C600", "C001", 0, T, N, {{0, "COD_MOD:2! COD_MUN#7! SER:4 SUB#3 COD_CONS:2! QTD_CONS QTD_CANC DT_DOC VL_DOC "
                                     "VL_DESC CONS#- VL_FORN VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS "
                                     "VL_BC_ICMS_ST VL_ICMS_ST VL_PIS VL_COFINS"}}},
      {"C601", "C600", 0, T, N, {}},
      {"C610", "C600", 0, T, N, {{0, "COD_CLASS#4! COD_ITEM:60 QTD UNID:6 VL_ITEM VL_DESC CST_ICMS#3! CFOP#4! "
                                     "ALIQ_ICMS VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_PIS VL_COFINS "
                                     "COD_CTA:-"}}},
      {"C690", "C600", 0, T, N, {{0, "CST_ICMS#3! CFOP#4! ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC "
                                     "VL_BC_ICMS_ST VL_ICMS_ST COD_OBS:6"}}},
      {"C700", "C001", 0, T, N, {}},
      {"C790", "C700", 0, T, N, {{0, "CST_ICMS#3! CFOP#4! ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST "
                                     "VL_ICMS_ST VL_RED_BC COD_OBS:6"}}},
      {"C791", "C790", 0, T, N, {{0, "UF:2! VL_BC_ICMS_ST VL_ICMS_ST"}}},
      {"C800", "C001", 0, T, N, {{0, "COD_MOD*:2! COD_SIT*#2! NUM_CFE*#9 DT_DOC@ VL_CFE VL_PIS VL_COFINS CNPJ_CPF#14 "
                                     "NR_SAT*#9 CHV_CFE*#44! VL_DESC VL_MERC VL_OUT_DA VL_ICMS VL_PIS_ST VL_COFINS_ST"}}},
      {"C810", "C800", 0, T, N, {{0, "NUM_ITEM#3 COD_ITEM:60 QTD UNID:6 VL_ITEM CST_ICMS#3! CFOP#4!"}}},
      {"C815", "C810", 0, T, N, {{0, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 VL_UNIT_CONV "
                                     "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                     "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                     "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                     "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"}}},
      {"C850", "C800", 0, T, N, {{0, "CST_ICMS*#3! CFOP*#4! ALIQ_ICMS VL_OPR* VL_BC_ICMS VL_ICMS COD_OBS:6"}}},
      {"C855", "C850", 0, T, N, {}},
      {"C857", "C855", 0, T, N, {}},
      {"C860", "C001", 0, T, N, {{0, "COD_MOD*:2! NR_SAT*#9 DT_DOC*@ DOC_INI*#9 DOC_FIM*#9"}}},
      {"C870", "C860", 0, T, N, {{0, "COD_ITEM:60 QTD UNID:6 CST_ICMS#3! CFOP#4!"}}},
      {"C880", "C870", 0, T, N, {{0, "COD_MOT_REST_COMPL:5! QUANT_CONV UNID:6 VL_UNIT_CONV "
                                     "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV "
                                     "VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
                                     "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
                                     "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"}}},
      {"C890", "C860", 0, T, N, {{0, "CST_ICMS*#3! CFOP*#4! ALIQ_ICMS VL_OPR* VL_BC_ICMS VL_ICMS COD_OBS:6"}}},
      {"C895", "C890", 0, T, N, {}},
      {"C897", "C895", 0, T, N, {}},
      {"C990", "", 0, T, U, {{0, "QTD_LIN_C*"}}},
      // Block D
      {"D001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"D100", "D001", 0, T, N, {{0, D100_CAMPOS}, {12, D100_CAMPOS " COD_MUN_ORIG#7! COD_MUN_DEST#7!"}}},
      {"D101", "D100", 0, T, U, {{0, "VL_FCP_UF_DEST VL_ICMS_UF_DEST VL_ICMS_UF_REM"}}},
      {"D110", "D100", 0, T, N, {{0, "NUM_ITEM#3 COD_ITEM:60 VL_SERV VL_OUT"}}},
      {"D120", "D110", 0, T, N, {}},
      {"D130", "D100", 0, T, N, {{0, "COD_PART_CONSG:60 COD_PART_RED:60 IND_FRT_RED:1! COD_MUN_ORIG#7! "
                                     "COD_MUN_DEST#7! VEIC_ID:7 VL_LIQ_FRT VL_SEC_CAT VL_DESP VL_PEDG VL_OUT VL_FRT "
                                     "UF_ID:2"}}},
      {"D140", "D100", 0, T, U, {{0, "COD_PART_CONSG:60 COD_MUN_ORIG#7! COD_MUN_DEST#7! IND_VEIC:1! VEIC_ID:- "
                                     "IND_NAV:1! VIAGEM#- VL_FRT_LIQ VL_DESP_PORT VL_DESP_CAR_DESC VL_OUT VL_FRT_BRT "
                                     "VL_FRT_MM"}}},
      {"D150", "D100", 0, T, U, {{0, "COD_MUN_ORIG#7! COD_MUN_DEST#7! VEIC_ID:- VIAGEM#- IND_TFA:1! VL_PESO_TX "
                                     "VL_TX_TERR VL_TX_RED VL_OUT VL_TX_ADV"}}},
      {"D160", "D100", 0, T, N, {}},
      {"D161", "D160", 0, T, U, {}},
      {"D162", "D160", 0, T, N, {{0, "COD_MOD:2! SER:4 NUM_DOC#9 DT_DOC VL_DOC VL_MERC QTD_VOL PESO_BRT PESO_LIQ"}}},
      {"D170", "D100", 0, T, U, {{0, "COD_PART_CONSG:60 COD_PART_RED:60 COD_MUN_ORIG#7! COD_MUN_DEST#7! OTM:- "
                                     "IND_NAT_FRT:1! VL_LIQ_FRT VL_GRIS VL_PDG VL_OUT VL_FRT VEIC_ID:7 UF_ID:2"}}},
      {"D180", "D100", 0, T, N, {{0, "NUM_SEQ#- IND_EMIT:1! CNPJ_CPF_EMIT#14 UF_EMIT:2! IE_EMIT:14 COD_MUN_ORIG#7! "
                                     "CNPJ_CPF_TOM#14 UF_TOM:2! IE_TOM:14 COD_MUN_DEST#7! COD_MOD:2! SER:4 SUB#3 "
                                     "NUM_DOC#9 DT_DOC VL_DOC"}}},
      {"D190", "D100", 0, T, N, {{0, kAnaliticoReducao}}},
      {"D195", "D100", 0, T, N, {{0, "COD_OBS*:6 TXT_COMPL:-"}}},
      {"D197", "D195", 0, T, N, {{0, kAjusteDocumento}}},
      {"D300", "D001", 0, T, N, {{0, "COD_MOD:2! SER:4 SUB#4 NUM_DOC_INI#6 NUM_DOC_FIN#- CST_ICMS#3! CFOP#4! "
                                     "ALIQ_ICMS DT_DOC VL_OPR VL_DESC VL_SERV VL_SEG VL_OUT_DESP VL_BC_ICMS VL_ICMS "
                                     "VL_RED_BC COD_OBS:6 COD_CTA:-"}}},
      {"D301", "D300", 0, T, N, {}},
      {"D310", "D300", 0, T, N, {{0, "COD_MUN_ORIG#7! VL_SERV VL_BC_ICMS VL_ICMS"}}},
      {"D350", "D001", 0, T, N, {}},
      {"D355", "D350", 0, T, N, {{0, "DT_DOC CRO#3 CRZ#6 NUM_COO_FIN#9 GT_FIN VL_BRT"}}},
      {"D360", "D355", 0, T, U, {{0, "VL_PIS VL_COFINS"}}},
      {"D365", "D355", 0, T, N, {{0, "COD_TOT_PAR:7 VLR_ACUM_TOT NR_TOT#2 DESCR_NR_TOT:-"}}},
      {"D370", "D365", 0, T, N, {{0, "COD_MUN_ORIG#7! VL_SERV QTD_BILH VL_BC_ICMS VL_ICMS"}}},
      {"D390", "D355", 0, T, N, {{0, "CST_ICMS#3! CFOP#4! ALIQ_ICMS VL_OPR VL_BC_ISSQN ALIQ_ISSQN VL_ISSQN "
                                     "VL_BC_ICMS VL_ICMS COD_OBS:6"}}},
      {"D400", "D001", 0, T, N, {{0, "COD_PART:60 COD_MOD:2! COD_SIT#2! SER:4 SUB#3 NUM_DOC#6 DT_DOC VL_DOC VL_DESC "
                                     "VL_SERV VL_BC_ICMS VL_ICMS VL_PIS VL_COFINS COD_CTA:-"}}},
      {"D410", "D400", 0, T, N, {{0, "COD_MOD:2! SER:4 SUB#3 NUM_DOC_INI#6 NUM_DOC_FIN#- DT_DOC CST_ICMS#3! CFOP#4! "
                                     "ALIQ_ICMS VL_OPR VL_DESC VL_SERV VL_BC_ICMS VL_ICMS"}}},
      {"D411", "D410", 0, T, N, {}},
      {"D420", "D400", 0, T, N, {{0, "COD_MUN_ORIG#7! VL_SERV VL_BC_ICMS VL_ICMS"}}},
      {"D500", "D001", 0, T, N, {{0, "IND_OPER*:1! IND_EMIT*:1! COD_PART:60 COD_MOD*:2! COD_SIT*#2! SER:4 SUB:3 "
                                     "NUM_DOC*#9 DT_DOC^ DT_A_P^ VL_DOC VL_DESC VL_SERV VL_SERV_NT VL_TERC VL_DA "
                                     "VL_BC_ICMS VL_ICMS COD_INF:6 VL_PIS VL_COFINS COD_CTA:- TP_ASSINANTE#1!"}}},
      {"D510", "D500", 0, T, N, {{0, "NUM_ITEM#3 COD_ITEM:60 COD_CLASS#4! QTD UNID:6 VL_ITEM VL_DESC CST_ICMS#3! "
                                     "CFOP#4! VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_BC_ICMS_UF VL_ICMS_UF IND_REC:1! "
                                     "COD_PART:60 VL_PIS VL_COFINS COD_CTA:-"}}},
      {"D530", "D500", 0, T, N, {}},
      {"D590", "D500", 0, T, N, {{0, ANALITICO_CAMPOS " VL_BC_ICMS_UF* VL_ICMS_UF* VL_RED_BC* COD_OBS:6"}}},
      {"D600", "D001", 0, T, N, {}},
      {"D610", "D600", 0, T, N, {}},
      {"D690", "D600", 0, T, N, {}},
      {"D695", "D001", 0, T, N, {}},
      {"D696", "D695", 0, T, N, {{0, "CST_ICMS#3! CFOP#4! ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_UF "
                                     "VL_ICMS_UF VL_RED_BC COD_OBS:6"}}},
      {"D697", "D696", 0, T, N, {{0, "UF:2! VL_BC_ICMS VL_ICMS"}}},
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
      {"E001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"E100", "E001", 0, T, N, {{0, "DT_INI*@ DT_FIN*@"}}},
      {"E110", "E100", 0, T, U, {{0, "VL_TOT_DEBITOS* VL_AJ_DEBITOS* VL_TOT_AJ_DEBITOS* VL_ESTORNOS_CRED* VL_TOT_CREDITOS* "
                                     "VL_AJ_CREDITOS* VL_TOT_AJ_CREDITOS* VL_ESTORNOS_DEB* VL_SLD_CREDOR_ANT* "
                                     "VL_SLD_APURADO* VL_TOT_DED* VL_ICMS_RECOLHER* VL_SLD_CREDOR_TRANSPORTAR* "
                                     "DEB_ESP*"}}},
      {"E111", "E110", 0, T, N, {{0, "COD_AJ_APUR*:8! DESCR_COMPL_AJ:- VL_AJ_APUR*"}}},
      {"E112", "E111", 0, T, N, {{0, "NUM_DA:- NUM_PROC:15 IND_PROC:1! PROC:- TXT_COMPL:-"}}},
      {"E113", "E111", 0, T, N, {{0, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM"},
                                 {3, DOCUMENTO_AJUSTE_CAMPOS " CHV_NFE#44! COD_ITEM:60 VL_AJ_ITEM"},
                                 {4, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM"},
                                 {11, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM CHV_DOCe#44!"}}},
      {"E115", "E110", 0, T, N, {{0, "COD_INF_ADIC*:8! VL_INF_ADIC* DESCR_COMPL_AJ:-"}}},
      {"E116", "E110", 0, T, N, {{4, kObrigacao}}},
      {"E200", "E001", 0, T, N, {{0, "UF*:2! DT_INI*@ DT_FIN*@"}}},
      {"E210", "E200", 0, T, U, {{0, "IND_MOV_ST*#1! VL_SLD_CRED_ANT_ST* VL_DEVOL_ST* VL_RESSARC_ST* VL_OUT_CRED_ST* "
                                     "VL_AJ_CREDITOS_ST* VL_RETENCAO_ST* VL_OUT_DEB_ST* VL_AJ_DEBITOS_ST* "
                                     "VL_SLD_DEV_ANT_ST* VL_DEDUCOES_ST* VL_ICMS_RECOL_ST* "
                                     "VL_SLD_CRED_ST_TRANSPORTAR* DEB_ESP_ST*"}}},
      {"E220", "E210", 0, T, N, {{0, "COD_AJ_APUR:8! DESCR_COMPL_AJ:- VL_AJ_APUR"}}},
      {"E230", "E220", 0, T, N, {}},
      {"E240", "E220", 0, T, N, {{0, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM"},
                                 {5, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM CHV_DOCe#44!"}}},
      {"E250", "E210", 0, T, N, {{4, kObrigacao}}},
      {"E300", "E001", 10, T, N, {}},
      // The 2017 layout splits the assessment of DIFAL and FCP.
      {"E310", "E300", 10, T, U, {{10, "IND_MOV_DIFAL:1! VL_SLD_CRED_ANT_DIF VL_TOT_DEBITOS_DIFAL VL_OUT_DEB_DIFAL "
                                       "VL_TOT_DEB_FCP VL_TOT_CREDITOS_DIFAL VL_TOT_CRED_FCP VL_OUT_CRED_DIFAL "
                                       "VL_SLD_DEV_ANT_DIFAL VL_DEDUCOES_DIFAL VL_RECOL VL_SLD_CRED_TRANSPORTAR "
                                       "DEB_ESP_DIFAL"},
                                  {11, "IND_MOV_DIFAL:1! VL_SLD_CRED_ANT_DIF VL_TOT_DEBITOS_DIFAL VL_OUT_DEB_DIFAL "
                                       "VL_TOT_CREDITOS_DIFAL VL_OUT_CRED_DIFAL VL_SLD_DEV_ANT_DIFAL VL_DEDUCOES_DIFAL "
                                       "VL_RECOL_DIFAL VL_SLD_CRED_TRANSPORTAR_DIFAL DEB_ESP_DIFAL VL_SLD_CRED_ANT_FCP "
                                       "VL_TOT_DEB_FCP VL_OUT_DEB_FCP VL_TOT_CRED_FCP VL_OUT_CRED_FCP "
                                       "VL_SLD_DEV_ANT_FCP VL_DEDUCOES_FCP VL_RECOL_FCP VL_SLD_CRED_TRANSPORTAR_FCP "
                                       "DEB_ESP_FCP"}}},
      {"E311", "E310", 10, T, N, {{10, "COD_AJ_APUR:8! DESCR_COMPL_AJ:- VL_AJ_APUR"}}},
      {"E312", "E311", 10, T, N, {}},
      {"E313", "E311", 10, T, N, {{10, "COD_PART:60 COD_MOD:2! SER:4 SUB#3 NUM_DOC#9 CHV_DOCe#44! DT_DOC COD_ITEM:60 "
                                       "VL_AJ_ITEM"}}},
      {"E316", "E310", 10, T, N, {{10, kObrigacao}}},
      {"E500", "E001", 0, T, N, {{0, "IND_APUR*:1! DT_INI*@ DT_FIN*@"}}},
      {"E510", "E500", 0, T, N, {{0, "CFOP*#4! CST_IPI*:2! VL_CONT_IPI* VL_BC_IPI* VL_IPI*"}}},
      {"E520", "E500", 0, T, U, {{0, "VL_SD_ANT_IPI* VL_DEB_IPI* VL_CRED_IPI* VL_OD_IPI* VL_OC_IPI* VL_SC_IPI* VL_SD_IPI*"}}},
      {"E530", "E520", 0, T, N, {{0, "IND_AJ*:1! VL_AJ* COD_AJ*:3! IND_DOC:1! NUM_DOC:- DESCR_AJ*:-"}}},
      {"E531", "E530", 0, T, N, {{0, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM CHV_NFE#44!"}}},
      {"E990", "", 0, T, U, {{0, "QTD_LIN_E*"}}},
      // Block G (CIAP), from 2011
      {"G001", "", 4, T, U, {{4, "IND_MOV*#1!"}}},
      {"G110", "G001", 4, T, N, {{4, "DT_INI DT_FIN SALDO_IN_ICMS SOM_PARC VL_TRIB_EXP VL_TOTAL IND_PER_SAI "
                                     "ICMS_APROP SOM_ICMS_OC"}}},
      {"G125", "G110", 4, T, N, {{4, "COD_IND_BEM:60 DT_MOV TIPO_MOV:2! VL_IMOB_ICMS_OP VL_IMOB_ICMS_ST "
                                     "VL_IMOB_ICMS_FRT VL_IMOB_ICMS_DIF NUM_PARC#3 VL_PARC_PASS"}}},
      {"G126", "G125", 4, T, N, {{4, "DT_INI DT_FIN NUM_PARC#3 VL_PARC_PASS VL_TRIB_OC VL_TOTAL IND_PER_SAI "
                                     "VL_PARC_APROP"}}},
      {"G130", "G125", 4, T, N, {}},
      {"G140", "G130", 4, T, N, {{4, "NUM_ITEM#3 COD_ITEM:60"},
                                 {14, "NUM_ITEM#3 COD_ITEM:60 QTDE UNID:6 VL_ICMS_OP_APLICADO VL_ICMS_ST_APLICADO "
                                      "VL_ICMS_FRT_APLICADO VL_ICMS_DIF_APLICADO"}}},
      {"G990", "", 4, T, U, {{4, "QTD_LIN_G*"}}},
      // Block H: MOT_INV and H020 from 2012-07, VL_ITEM_IR from 2015
      {"H001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"H005", "H001", 0, T, N, {{0, "DT_INV*^ VL_INV*"}, {6, "DT_INV*^ VL_INV* MOT_INV*#2!"}}},
      {"H010", "H005", 0, T, N, {{0, H010_CAMPOS}, {9, H010_CAMPOS " VL_ITEM_IR"}}},
      {"H020", "H010", 6, T, U, {{6, "CST_ICMS*#3! BC_ICMS* VL_ICMS*"}}},
      {"H030", "H010", 14, T, U, {{14, "VL_ICMS_OP VL_BC_ICMS_ST VL_ICMS_ST VL_FCP"}}},
      {"H990", "", 0, T, U, {{0, "QTD_LIN_H*"}}},
      // Block K: in the layout from 2015, K010 from 2023
      {"K001", "", 9, T, U, {{9, "IND_MOV*#1!"}}},
      {"K010", "K001", 17, T, U, {{17, "IND_TP_LEIAUTE*#1!"}}},
      {"K100", "K001", 9, T, N, {{9, "DT_INI*@ DT_FIN*@"}}},
      {"K200", "K100", 9, T, N, {{9, "DT_EST* COD_ITEM*:60 QTD* IND_EST*:1! COD_PART:60"}}},
      {"K210", "K100", 11, T, N, {{11, "DT_INI_OS DT_FIN_OS COD_DOC_OS:30 COD_ITEM_ORI:60 QTD_ORI"}}},
      {"K215", "K210", 11, T, N, {{11, "COD_ITEM_DES:60 QTD_DES"}}},
      {"K220", "K100", 9, T, N, {{9, "DT_MOV*@ COD_ITEM_ORI*:60 COD_ITEM_DEST*:60 QTD*"},
                                 {12, "DT_MOV*@ COD_ITEM_ORI*:60 COD_ITEM_DEST*:60 QTD* QTD_DEST*"}}},
      {"K230", "K100", 9, T, N, {{9, "DT_INI_OP DT_FIN_OP COD_DOC_OP:30 COD_ITEM*:60 QTD_ENC*"}}},
      {"K235", "K230", 9, T, N, {{9, "DT_SAIDA* COD_ITEM*:60 QTD* COD_INS_SUBST:60"}}},
      {"K250", "K100", 9, T, N, {{9, "DT_PROD* COD_ITEM*:60 QTD*"}}},
      {"K255", "K250", 9, T, N, {{9, "DT_CONS* COD_ITEM*:60 QTD* COD_INS_SUBST:60"}}},
      {"K260", "K100", 11, T, N, {{11, "COD_OP_OS:30 COD_ITEM:60 DT_SAIDA QTD_SAIDA DT_RET QTD_RET"}}},
      {"K265", "K260", 11, T, N, {{11, "COD_ITEM:60 QTD_CONS QTD_RET"}}},
      {"K270", "K100", 11, T, N, {{11, "DT_INI_AP DT_FIN_AP COD_OP_OS:30 COD_ITEM:60 QTD_COR_POS QTD_COR_NEG "
                                       "ORIGEM:1!"}}},
      {"K275", "K270", 11, T, N, {{11, "COD_ITEM:60 QTD_COR_POS QTD_COR_NEG COD_INS_SUBST:60"}}},
      {"K280", "K100", 11, T, N, {{11, "DT_EST* COD_ITEM*:60 QTD_COR_POS QTD_COR_NEG IND_EST*:1! COD_PART:60"}}},
      {"K290", "K100", 12, T, N, {}},
      {"K291", "K290", 12, T, N, {{12, "COD_ITEM:60 QTD"}}},
      {"K292", "K290", 12, T, N, {{12, "COD_ITEM:60 QTD"}}},
      {"K300", "K100", 12, T, N, {}},
      {"K301", "K300", 12, T, N, {{12, "COD_ITEM:60 QTD"}}},
      {"K302", "K300", 12, T, N, {{12, "COD_ITEM:60 QTD"}}},
      {"K990", "", 9, T, U, {{9, "QTD_LIN_K*"}}},
      // Block 1: 1010 exists from 2012-07 and gains IND_GIAF1/3/4 in 2019 and IND_REST_RESSARC_COMPL_ICMS in 2020;
      // 1310 gains CAP_TANQUE in 2026; the payment institutions' totals (1601) exist from 2022, card totals before
      // that go in 1600, which ends with 2021 as 0210 does
      {"1001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"1010", "1001", 6, T, U, {{6, E1010_CAMPOS},
                                 {13, E1010_CAMPOS " IND_GIAF1*:1! IND_GIAF3*:1! IND_GIAF4*:1!"},
                                 {14, E1010_CAMPOS " IND_GIAF1*:1! IND_GIAF3*:1! IND_GIAF4*:1! "
                                                   "IND_REST_RESSARC_COMPL_ICMS*:1!"}}},
      {"1100", "1001", 0, T, N, {}},
      {"1105", "1100", 0, T, N, {}},
      {"1110", "1105", 0, T, N, {{0, "COD_PART:60 COD_MOD:2! SER:4 NUM_DOC#9 DT_DOC CHV_NFE#44! NR_MEMO#- QTD "
                                     "UNID:6"}}},
      {"1200", "1001", 0, T, N, {{0, "COD_AJ_APUR:8! SLD_CRED CRED_APR CRED_RECEB CRED_UTIL SLD_CRED_FIM"}}},
      {"1210", "1200", 0, T, N, {{0, "TIPO_UTIL:4! NR_DOC:- VL_CRED_UTIL CHV_DOCe#44!"}}},
      {"1250", "1001", 14, T, U, {{14, "VL_CREDITO_ICMS_OP VL_ICMS_ST_REST VL_FCP_ST_REST VL_ICMS_ST_COMPL "
                                       "VL_FCP_ST_COMPL"}}},
      {"1255", "1250", 14, T, N, {{14, "COD_MOT_REST_COMPL:5! VL_CREDITO_ICMS_OP_MOT VL_ICMS_ST_REST_MOT "
                                       "VL_FCP_ST_REST_MOT VL_ICMS_ST_COMPL_MOT VL_FCP_ST_COMPL_MOT"}}},
      {"1300", "1001", 0, T, N, {{0, "COD_ITEM*:60 DT_FECH*@ ESTQ_ABERT* VOL_ENTR* VOL_DISP* VOL_SAIDAS* ESTQ_ESCR* "
                                     "VAL_AJ_PERDA* VAL_AJ_GANHO* FECH_FISICO*"}}},
      {"1310", "1300", 0, T, N, {{0, TANQUE_CAMPOS}, {20, TANQUE_CAMPOS " CAP_TANQUE*"}}},
      {"1320", "1310", 0, T, N, {{0, "NUM_BICO*#- NR_INTERV:- MOT_INTERV:50 NOM_INTERV:30 CNPJ_INTERV#14! CPF_INTERV#11! "
                                     "VAL_FECHA* VAL_ABERT* VOL_AFERI VOL_VENDAS*"}}},
      {"1350", "1001", 0, T, N, {{0, "SERIE*:- FABRICANTE*:60 MODELO*:- TIPO_MEDICAO*#1!"}}},
      {"1360", "1350", 0, T, N, {{0, "NUM_LACRE*:20 DT_APLICACAO*"}}},
      {"1370", "1350", 0, T, N, {{0, "NUM_BICO*#- COD_ITEM*:60 NUM_TANQUE*:3"}}},
      {"1390", "1001", 0, T, N, {}},
      {"1391", "1390", 0, T, N, {{0, PRODUCAO_USINA}, {14, PRODUCAO_USINA " COD_ITEM:60 TP_RESIDUO#2! QTD_RESIDUO"}}},
      {"1400", "1001", 0, T, N, {{0, "COD_ITEM:60 MUN#7! VALOR"}}},
      {"1500", "1001", 0, T, N, {{0, "IND_OPER:1! IND_EMIT:1! COD_PART:60 COD_MOD:2! COD_SIT#2! SER:4 SUB#3 "
                                     "COD_CONS:2! NUM_DOC#9 DT_DOC DT_E_S VL_DOC VL_DESC VL_FORN VL_SERV_NT VL_TERC "
                                     "VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST COD_INF:6 VL_PIS VL_COFINS "
                                     "TP_LIGACAO#1! COD_GRUPO_TENSAO:2!"}}},
      {"1510", "1500", 0, T, N, {{0, "NUM_ITEM#3 COD_ITEM:60 COD_CLASS#4! QTD UNID:6 VL_ITEM VL_DESC CST_ICMS#3! "
                                     "CFOP#4! VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST "
                                     "IND_REC:1! COD_PART:60 VL_PIS VL_COFINS COD_CTA:-"}}},
      {"1600", "1001", 0, 15, N, {{0, "COD_PART*:60 TOT_CREDITO* TOT_DEBITO*"}}},
      {"1601", "1001", 16, T, N, {{16, "COD_PART_IP*:60 COD_PART_IT:60 TOT_VS* TOT_ISS* TOT_OUTROS*"}}},
      {"1700", "1001", 0, T, N, {}},
      {"1710", "1700", 0, T, N, {}},
      {"1800", "1001", 0, T, U, {{0, "VL_CARGA VL_PASS VL_FAT IND_RAT VL_ICMS_ANT VL_BC_ICMS VL_ICMS_APUR "
                                     "VL_BC_ICMS_APUR VL_DIF"}}},
      {"1900", "1001", 0, T, N, {}},
      {"1910", "1900", 0, T, N, {}},
      {"1920", "1910", 0, T, U, {{0, "VL_TOT_TRANSF_DEBITOS_OA VL_TOT_AJ_DEBITOS_OA VL_ESTORNOS_CRED_OA "
                                     "VL_TOT_TRANSF_CREDITOS_OA VL_TOT_AJ_CREDITOS_OA VL_ESTORNOS_DEB_OA "
                                     "VL_SLD_CREDOR_ANT_OA VL_SLD_APURADO_OA VL_TOT_DED VL_ICMS_RECOLHER_OA "
                                     "VL_SLD_CREDOR_TRANSP_OA DEB_ESP_OA"}}},
      {"1921", "1920", 0, T, N, {{0, "COD_AJ_APUR:8! DESCR_COMPL_AJ:- VL_AJ_APUR"}}},
      {"1922", "1921", 0, T, N, {}},
      {"1923", "1921", 0, T, N, {{0, DOCUMENTO_AJUSTE_CAMPOS " COD_ITEM:60 VL_AJ_ITEM CHV_DOCe#44!"}}},
      {"1925", "1920", 0, T, N, {{0, "COD_INF_ADIC:8! VL_INF_ADIC DESCR_COMPL_AJ:-"}}},
      {"1926", "1920", 0, T, N, {{0, kObrigacao}}},
      {"1960", "1001", 0, T, N, {}},
      {"1970", "1001", 0, T, N, {}},
      {"1975", "1970", 0, T, N, {}},
      {"1980", "1001", 0, T, U, {}},
      {"1990", "", 0, T, U, {{0, "QTD_LIN_1*"}}},
      // Block 9
      {"9001", "", 0, T, U, {{0, "IND_MOV*#1!"}}},
      {"9900", "9001", 0, T, N, {{0, "REG_BLC*:4! QTD_REG_BLC*"}}},
      {"9990", "", 0, T, U, {{0, "QTD_LIN_9*"}}},
      {"9999", "", 0, T, U, {{0, "QTD_LIN*"}}},
  },
  // What identifies a line among the lines of its parent: codes of block 0, the analytic registers of a document
  // or a day, the printer, its reductions Z and totalisers, the ST assessment of a state, the IPI by CFOP and CST,
  // inventory and stock of an item, a fuel's tanks and a tank's nozzles.
  {
      {"0150", "COD_PART"}, {"0190", "UNID"}, {"0200", "COD_ITEM"}, {"0400", "COD_NAT"}, {"0450", "COD_INF"},
      {"0460", "COD_OBS"}, {"0500", "COD_CTA"},
      {"C190", "CST_ICMS CFOP ALIQ_ICMS"}, {"C320", "CST_ICMS CFOP ALIQ_ICMS"}, {"C390", "CST_ICMS CFOP ALIQ_ICMS"},
      {"C400", "ECF_FAB"}, {"C405", "CRO CRZ"}, {"C420", "COD_TOT_PAR"}, {"C425", "COD_ITEM"},
      {"C490", "CST_ICMS CFOP ALIQ_ICMS"},
      {"C590", "CST_ICMS CFOP ALIQ_ICMS"}, {"C850", "CST_ICMS CFOP ALIQ_ICMS"}, {"C890", "CST_ICMS CFOP ALIQ_ICMS"},
      {"D190", "CST_ICMS CFOP ALIQ_ICMS"}, {"D590", "CST_ICMS CFOP ALIQ_ICMS"},
      {"E200", "UF DT_INI DT_FIN"}, {"E510", "CFOP CST_IPI"},
      {"H010", "COD_ITEM IND_PROP COD_PART"}, {"K200", "COD_ITEM IND_EST COD_PART"},
      {"1310", "NUM_TANQUE"}, {"1320", "NUM_BICO"},
  },
  // Closed lists of codes. IND_PGTO took "2 - outros" for "9 - sem pagamento" in July 2012 (006); IND_FRT took
  // 3 and 4 (own transport) in 2018 (012).
  {
      {"0000", "COD_FIN", 0, T, "0 1"}, {"0000", "IND_PERFIL", 0, T, "A B C"}, {"0000", "IND_ATIV", 0, T, "0 1"},
      {"0200", "TIPO_ITEM", 0, T, "00-10 99"},
      {"C100", "IND_OPER", 0, T, "0 1"}, {"C100", "IND_EMIT", 0, T, "0 1"},
      {"C100", "COD_MOD", 0, T, "01 1B 04 55 65"}, {"C100", "COD_SIT", 0, T, "00-08"},
      {"C100", "IND_PGTO", 0, 5, "0 1 9"}, {"C100", "IND_PGTO", 6, T, "0 1 2"},
      {"C100", "IND_FRT", 0, 11, "0 1 2 9"}, {"C100", "IND_FRT", 12, T, "0 1 2 3 4 9"},
      {"C170", "IND_MOV", 0, T, "0 1"}, {"C176", "COD_MOD_ULT_E", 0, T, "01 55"}, {"C170", "CST_ICMS", 0, T, CstIcms()}, {"C170", "IND_APUR", 0, T, "0 1"},
      {"C170", "CST_IPI", 0, T, kCstIpi}, {"C170", "CST_PIS", 0, T, kCstPis}, {"C170", "CST_COFINS", 0, T, kCstPis},
      {"C190", "CST_ICMS", 0, T, CstIcms()}, {"C320", "CST_ICMS", 0, T, CstIcms()},
      {"C390", "CST_ICMS", 0, T, CstIcms()}, {"C470", "CST_ICMS", 0, T, CstIcms()},
      {"C490", "CST_ICMS", 0, T, CstIcms()}, {"C510", "CST_ICMS", 0, T, CstIcms()},
      {"C590", "CST_ICMS", 0, T, CstIcms()}, {"C850", "CST_ICMS", 0, T, CstIcms()},
      {"C890", "CST_ICMS", 0, T, CstIcms()}, {"D190", "CST_ICMS", 0, T, CstIcms()},
      {"D590", "CST_ICMS", 0, T, CstIcms()}, {"H020", "CST_ICMS", 0, T, CstIcms()},
      {"C500", "IND_OPER", 0, T, "0 1"}, {"C500", "IND_EMIT", 0, T, "0 1"},
      {"D100", "IND_OPER", 0, T, "0 1"}, {"D100", "IND_EMIT", 0, T, "0 1"},
      {"D500", "IND_OPER", 0, T, "0 1"}, {"D500", "IND_EMIT", 0, T, "0 1"},
      {"E116", "COD_OR", 0, T, "000 003 004 005 006 090"}, {"E116", "IND_PROC", 0, T, "0 1 2 9"},
      {"E250", "IND_PROC", 0, T, "0 1 2 9"},
      {"E500", "IND_APUR", 0, T, "0 1"}, {"E510", "CST_IPI", 0, T, kCstIpi},
      {"H005", "MOT_INV", 0, T, "01-06"}, {"H010", "IND_PROP", 0, T, "0 1 2"},
      {"K010", "IND_TP_LEIAUTE", 0, T, "0 1 2"}, {"K200", "IND_EST", 0, T, "0 1 2"}, {"K280", "IND_EST", 0, T, "0 1 2"},
      {"1010", "IND_EXP", 0, T, "S N"}, {"1010", "IND_CCRF", 0, T, "S N"}, {"1010", "IND_COMB", 0, T, "S N"},
      {"1010", "IND_USINA", 0, T, "S N"}, {"1010", "IND_VA", 0, T, "S N"}, {"1010", "IND_EE", 0, T, "S N"},
      {"1010", "IND_CART", 0, T, "S N"}, {"1010", "IND_FORM", 0, T, "S N"}, {"1010", "IND_AER", 0, T, "S N"},
      {"1350", "TIPO_MEDICAO", 0, T, "0 1"},
  }, {
      // The numbers: characters with the comma (0: no limit) and decimals, from the guide's field tables;
      // a register's own size after the general ones.
      {"ALIQ_COFINS", 8, 4}, {"ALIQ_COFINS_QUANT", 0, 4}, {"ALIQ_ICMS", 6, 2}, {"ALIQ_ICMS_ULT_E", 0, 2},
      {"ALIQ_IPI", 6, 2}, {"ALIQ_ISSQN", 6, 2}, {"ALIQ_PIS", 8, 4}, {"ALIQ_PIS_QUANT", 0, 4}, {"ALIQ_ST", 0, 2},
      {"ALIQ_ST_ULT_E", 0, 2}, {"BC_ICMS", 0, 2}, {"CAP_TANQUE", 0, 3}, {"COFINS_IMP", 0, 2}, {"DEB_ESP", 0, 2},
      {"DEB_ESP_ST", 0, 2}, {"ENER_INJET", 0, 2}, {"ESTQ_ABERT", 0, 3}, {"ESTQ_ESCR", 0, 3}, {"FAT_CONV", 0, 6},
      {"FECH_FISICO", 0, 3}, {"GT_FIN", 0, 2}, {"OUTRAS_DED", 0, 2}, {"PERDA", 0, 4}, {"PESO_BRT", 0, 2},
      {"PESO_LIQ", 0, 2}, {"PIS_IMP", 0, 2}, {"QTD", 0, 3}, {"QTDE", 0, 3}, {"QTD_CANC", 0, 3}, {"QTD_COMP", 0, 6},
      {"QTD_COR_NEG", 0, 3}, {"QTD_COR_POS", 0, 3}, {"QTD_DEST", 0, 6}, {"QTD_ENC", 0, 6}, {"QTD_LIN", 0, 0},
      {"QTD_LIN_0", 0, 0}, {"QTD_LIN_1", 0, 0}, {"QTD_LIN_9", 0, 0}, {"QTD_LIN_B", 0, 0}, {"QTD_LIN_C", 0, 0},
      {"QTD_LIN_D", 0, 0}, {"QTD_LIN_E", 0, 0}, {"QTD_LIN_G", 0, 0}, {"QTD_LIN_H", 0, 0}, {"QTD_LIN_K", 0, 0},
      {"QTD_PARC", 2, 0}, {"QTD_REG_BLC", 0, 0}, {"QTD_VOL", 0, 0}, {"QT_SELO_IPI", 12, 0}, {"QUANT_BC_COFINS", 0, 3},
      {"QUANT_BC_PIS", 0, 3}, {"QUANT_PAD", 0, 3}, {"QUANT_ULT_E", 0, 3}, {"TOT_CREDITO", 0, 2}, {"TOT_DEBITO", 0, 2},
      {"TOT_ISS", 0, 2}, {"TOT_OUTROS", 0, 2}, {"TOT_VS", 0, 2}, {"VAL_ABERT", 0, 3}, {"VAL_AJ_GANHO", 0, 3},
      {"VAL_AJ_PERDA", 0, 3}, {"VAL_FECHA", 0, 3}, {"VLR_ACUM_TOT", 0, 2}, {"VL_ABAT_NT", 0, 2}, {"VL_ACMO", 0, 2},
      {"VL_AJ", 0, 2}, {"VL_AJ_APUR", 0, 2}, {"VL_AJ_CREDITOS", 0, 2}, {"VL_AJ_CREDITOS_ST", 0, 2}, {"VL_AJ_DEBITOS", 0, 2},
      {"VL_AJ_DEBITOS_ST", 0, 2}, {"VL_BC_COFINS", 0, 2}, {"VL_BC_ICMS", 0, 2}, {"VL_BC_ICMS_ST", 0, 2},
      {"VL_BC_ICMS_UF", 0, 2}, {"VL_BC_IPI", 0, 2}, {"VL_BC_IRRF", 0, 2}, {"VL_BC_ISSQN", 0, 2}, {"VL_BC_PIS", 0, 2},
      {"VL_BC_PREV", 0, 2}, {"VL_BRT", 0, 2}, {"VL_CANC", 0, 2}, {"VL_CFE", 0, 2}, {"VL_COFINS", 0, 2},
      {"VL_COFINS_ST", 0, 2}, {"VL_CONT_IPI", 0, 2}, {"VL_CRED_IPI", 0, 2}, {"VL_DA", 0, 2}, {"VL_DEB_IPI", 0, 2},
      {"VL_DEDUCOES_ST", 0, 2}, {"VL_DESC", 0, 2}, {"VL_DEVOL_ST", 0, 2}, {"VL_DOC", 0, 2},
      {"VL_ESTORNOS_CRED", 0, 2}, {"VL_ESTORNOS_DEB", 0, 2}, {"VL_FCP_OP", 0, 2}, {"VL_FCP_RET", 0, 2},
      {"VL_FCP_ST", 0, 2}, {"VL_FCP_UF_DEST", 0, 2}, {"VL_FORN", 0, 2}, {"VL_FRT", 0, 2}, {"VL_ICMS", 0, 2},
      {"VL_ICMS_RECOLHER", 0, 2}, {"VL_ICMS_RECOL_ST", 0, 2}, {"VL_ICMS_ST", 0, 2}, {"VL_ICMS_UF", 0, 2},
      {"VL_ICMS_UF_DEST", 0, 2}, {"VL_ICMS_UF_REM", 0, 2}, {"VL_INF_ADIC", 0, 2}, {"VL_INV", 0, 2}, {"VL_IPI", 0, 2},
      {"VL_IRRF", 0, 2}, {"VL_ISEN", 0, 2}, {"VL_ISSQN", 0, 2}, {"VL_ITEM", 0, 2}, {"VL_ITEM_IR", 0, 2},
      {"VL_MERC", 0, 2}, {"VL_NT", 0, 2}, {"VL_OC_IPI", 0, 2}, {"VL_OD_IPI", 0, 2}, {"VL_OPR", 0, 2}, {"VL_OR", 0, 2},
      {"VL_OUTROS", 0, 2}, {"VL_OUT_CRED_ST", 0, 2}, {"VL_OUT_DA", 0, 2}, {"VL_OUT_DEB_ST", 0, 2}, {"VL_PARC", 0, 2},
      {"VL_PIS", 0, 2}, {"VL_PIS_ST", 0, 2}, {"VL_PREV", 0, 2}, {"VL_RED_BC", 0, 2}, {"VL_RESSARC_ST", 0, 2},
      {"VL_RETENCAO_ST", 0, 2}, {"VL_SC_IPI", 0, 2}, {"VL_SD_ANT_IPI", 0, 2}, {"VL_SD_IPI", 0, 2}, {"VL_SEG", 0, 2},
      {"VL_SERV", 0, 2}, {"VL_SERV_NT", 0, 2}, {"VL_SLD_APURADO", 0, 2}, {"VL_SLD_CREDOR_ANT", 0, 2},
      {"VL_SLD_CREDOR_TRANSPORTAR", 0, 2}, {"VL_SLD_CRED_ANT_ST", 0, 2}, {"VL_SLD_CRED_ST_TRANSPORTAR", 0, 2},
      {"VL_SLD_DEV_ANT_ST", 0, 2}, {"VL_TERC", 0, 2}, {"VL_TIT", 0, 2}, {"VL_TOT_AJ_CREDITOS", 0, 2},
      {"VL_TOT_AJ_DEBITOS", 0, 2}, {"VL_TOT_CREDITOS", 0, 2}, {"VL_TOT_DEBITOS", 0, 2}, {"VL_TOT_DED", 0, 2},
      {"VL_UNID", 0, 2}, {"VL_UNIT", 0, 6}, {"VL_UNIT_BC_ICMS_ULT_E", 0, 2}, {"VL_UNIT_BC_ST", 0, 3},
      {"VL_UNIT_ICMS_ULT_E", 0, 3}, {"VL_UNIT_LIMITE_BC_ICMS_ULT_E", 0, 2}, {"VL_UNIT_RES", 0, 3},
      {"VL_UNIT_RES_FCP_ST", 0, 3}, {"VL_UNIT_ULT_E", 0, 3}, {"VOL_AFERI", 0, 3}, {"VOL_DISP", 0, 3},
      {"VOL_ENTR", 0, 3}, {"VOL_SAIDAS", 0, 3}, {"VOL_VENDAS", 0, 3}, {"C170 QTD", 0, 5}, {"C510 ALIQ_ST", 6, 2},
      {"K220 QTD", 0, 6}, {"K235 QTD", 0, 6}, {"K250 QTD", 0, 6}, {"K255 QTD", 0, 6}, {"K270 QTD_COR_NEG", 0, 6},
      {"K270 QTD_COR_POS", 0, 6}, {"K275 QTD_COR_NEG", 0, 6}, {"K275 QTD_COR_POS", 0, 6},
      // Numbers of the registers sized for the decimals the writers take from them; a number whose name does not
      // say so (CRED_APR, IND_RAT) is one by its register's entry.
      {"1200 CRED_APR", 0, 2}, {"1200 CRED_RECEB", 0, 2}, {"1200 CRED_UTIL", 0, 2}, {"1391 CONS", 0, 2},
      {"1391 ENT_ANID_HID", 0, 2}, {"1391 OUTR_ENTR", 0, 2}, {"1391 PERDA", 0, 2}, {"1391 PROD_ALC_MEL", 0, 2},
      {"1391 PROD_DIA_MEL", 0, 2}, {"1391 SAIDAS", 0, 2}, {"1391 SAI_ANI_HID", 0, 2}, {"1391 UTIL_MEL", 0, 2},
      {"1800 IND_RAT", 8, 6}, {"1920 DEB_ESP_OA", 0, 2}, {"BC_RET", 0, 2}, {"BC_ST_ORIG_DEST", 0, 2},
      {"C165 TEMPER", 0, 1}, {"C179 ICMS_RET", 0, 2}, {"C179 ICMS_ST_COMPL", 0, 2}, {"C179 ICMS_ST_REP", 0, 2},
      {"C600 QTD_CANC", 0, 0}, {"C810 QTD", 0, 5}, {"C870 QTD", 0, 5}, {"E310 DEB_ESP_DIFAL", 0, 2},
      {"E310 DEB_ESP_FCP", 0, 2}, {"ESTQ_FIN", 0, 2}, {"ESTQ_INI", 0, 2}, {"ESTQ_INI_MEL", 0, 2},
      {"G110 ICMS_APROP", 0, 2}, {"G110 IND_PER_SAI", 0, 8}, {"G110 SALDO_IN_ICMS", 0, 2},
      {"G110 SOM_ICMS_OC", 0, 2}, {"G110 SOM_PARC", 0, 2}, {"G126 IND_PER_SAI", 0, 8}, {"G140 QTDE", 0, 5},
      {"H030 VL_BC_ICMS_ST", 0, 6}, {"H030 VL_ICMS_ST", 0, 6}, {"K265 QTD_CONS", 0, 6}, {"K291 QTD", 0, 6},
      {"K292 QTD", 0, 6}, {"K301 QTD", 0, 6}, {"K302 QTD", 0, 6}, {"QTD_BILH", 0, 0}, {"QTD_CONS", 0, 0},
      {"QTD_DES", 0, 6}, {"QTD_ITEM", 0, 3}, {"QTD_MOID", 0, 2}, {"QTD_ORI", 0, 6}, {"QTD_PRODUZ", 0, 2},
      {"QTD_RESIDUO", 0, 2}, {"QTD_RET", 0, 6}, {"QTD_SAIDA", 0, 6}, {"QUANT_CONV", 0, 6}, {"SLD_CRED", 0, 2},
      {"SLD_CRED_FIM", 0, 2}, {"VALOR", 0, 2}, {"VL_AJ_ITEM", 0, 2}, {"VL_BC_ICMS_APUR", 0, 2}, {"VL_CARGA", 0, 2},
      {"VL_CREDITO_ICMS_OP", 0, 2}, {"VL_CREDITO_ICMS_OP_MOT", 0, 2}, {"VL_CRED_UTIL", 0, 2},
      {"VL_DEDUCOES_DIFAL", 0, 2}, {"VL_DEDUCOES_FCP", 0, 2}, {"VL_DESP", 0, 2}, {"VL_DESP_CAR_DESC", 0, 2},
      {"VL_DESP_PORT", 0, 2}, {"VL_DIF", 0, 2}, {"VL_ESTORNOS_CRED_OA", 0, 2}, {"VL_ESTORNOS_DEB_OA", 0, 2},
      {"VL_FAT", 0, 2}, {"H030 VL_FCP", 0, 6}, {"VL_FCP_ST_COMPL", 0, 2}, {"VL_FCP_ST_COMPL_MOT", 0, 2},
      {"VL_FCP_ST_REST", 0, 2}, {"VL_FCP_ST_REST_MOT", 0, 2}, {"VL_FRT_BRT", 0, 2}, {"VL_FRT_LIQ", 0, 2},
      {"VL_FRT_MM", 0, 2}, {"VL_GRIS", 0, 2}, {"VL_ICMS_ANT", 0, 2}, {"VL_ICMS_APUR", 0, 2},
      {"VL_ICMS_DIF_APLICADO", 0, 2}, {"VL_ICMS_FRT_APLICADO", 0, 2}, {"H030 VL_ICMS_OP", 0, 6},
      {"VL_ICMS_OP_APLICADO", 0, 2}, {"VL_ICMS_RECOLHER_OA", 0, 2}, {"VL_ICMS_ST_APLICADO", 0, 2},
      {"VL_ICMS_ST_COMPL", 0, 2}, {"VL_ICMS_ST_COMPL_MOT", 0, 2}, {"VL_ICMS_ST_REST", 0, 2},
      {"VL_ICMS_ST_REST_MOT", 0, 2}, {"VL_IMOB_ICMS_DIF", 0, 2}, {"VL_IMOB_ICMS_FRT", 0, 2},
      {"VL_IMOB_ICMS_OP", 0, 2}, {"VL_IMOB_ICMS_ST", 0, 2}, {"VL_LIQ_FRT", 0, 2}, {"VL_OUT", 0, 2},
      {"VL_OUT_CRED_DIFAL", 0, 2}, {"VL_OUT_CRED_FCP", 0, 2}, {"VL_OUT_DEB_DIFAL", 0, 2}, {"VL_OUT_DEB_FCP", 0, 2},
      {"VL_OUT_DESP", 0, 2}, {"VL_PARC_APROP", 0, 2}, {"VL_PARC_PASS", 0, 2}, {"VL_PASS", 0, 2}, {"VL_PDG", 0, 2},
      {"VL_PEDG", 0, 2}, {"VL_PESO_TX", 0, 2}, {"VL_RECOL", 0, 2}, {"VL_RECOL_DIFAL", 0, 2}, {"VL_RECOL_FCP", 0, 2},
      {"VL_SEC_CAT", 0, 2}, {"VL_SLD_APURADO_OA", 0, 2}, {"VL_SLD_CREDOR_ANT_OA", 0, 2},
      {"VL_SLD_CREDOR_TRANSP_OA", 0, 2}, {"VL_SLD_CRED_ANT_DIF", 0, 2}, {"VL_SLD_CRED_ANT_FCP", 0, 2},
      {"VL_SLD_CRED_TRANSPORTAR", 0, 2}, {"VL_SLD_CRED_TRANSPORTAR_DIFAL", 0, 2},
      {"VL_SLD_CRED_TRANSPORTAR_FCP", 0, 2}, {"VL_SLD_DEV_ANT_DIFAL", 0, 2}, {"VL_SLD_DEV_ANT_FCP", 0, 2},
      {"VL_TAB_MAX", 0, 2}, {"VL_TOTAL", 0, 2}, {"VL_TOT_AJ_CREDITOS_OA", 0, 2}, {"VL_TOT_AJ_DEBITOS_OA", 0, 2},
      {"VL_TOT_CREDITOS_DIFAL", 0, 2}, {"VL_TOT_CRED_FCP", 0, 2}, {"VL_TOT_DEBITOS_DIFAL", 0, 2},
      {"VL_TOT_DEB_FCP", 0, 2}, {"VL_TOT_TRANSF_CREDITOS_OA", 0, 2}, {"VL_TOT_TRANSF_DEBITOS_OA", 0, 2},
      {"VL_TRIB_EXP", 0, 2}, {"VL_TRIB_OC", 0, 2}, {"VL_TX_ADV", 0, 2}, {"VL_TX_RED", 0, 2}, {"VL_TX_TERR", 0, 2},
      {"VL_UNIT_BC_ICMS_ST_CONV", 0, 6}, {"VL_UNIT_BC_ICMS_ST_CONV_ENTRADA", 0, 6}, {"VL_UNIT_CONV", 0, 6},
      {"VL_UNIT_CONV_ENTRADA", 0, 6}, {"VL_UNIT_CONV_SAIDA", 0, 6}, {"VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", 0, 6},
      {"VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA", 0, 6}, {"VL_UNIT_FCP_ST_CONV", 0, 6},
      {"VL_UNIT_FCP_ST_CONV_COMPL", 0, 6}, {"VL_UNIT_FCP_ST_CONV_ENTRADA", 0, 6}, {"VL_UNIT_FCP_ST_CONV_REST", 0, 6},
      {"VL_UNIT_ICMS_NA_OPERACAO_CONV", 0, 6}, {"VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA", 0, 6},
      {"VL_UNIT_ICMS_OP_CONV", 0, 6}, {"VL_UNIT_ICMS_OP_CONV_ENTRADA", 0, 6}, {"VL_UNIT_ICMS_OP_CONV_SAIDA", 0, 6},
      {"VL_UNIT_ICMS_OP_ESTOQUE_CONV", 0, 6}, {"VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA", 0, 6},
      {"VL_UNIT_ICMS_ST_CONV", 0, 6}, {"VL_UNIT_ICMS_ST_CONV_COMPL", 0, 6}, {"VL_UNIT_ICMS_ST_CONV_ENTRADA", 0, 6},
      {"VL_UNIT_ICMS_ST_CONV_REST", 0, 6}, {"VL_UNIT_ICMS_ST_ESTOQUE_CONV", 0, 6},
      {"VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA", 0, 6}, {"C880 VL_UNIT_CONV", 0, 3},
      {"C880 VL_UNIT_ICMS_NA_OPERACAO_CONV", 0, 3}, {"C880 VL_UNIT_ICMS_OP_CONV", 0, 3},
      {"C880 VL_UNIT_ICMS_OP_ESTOQUE_CONV", 0, 3}, {"C880 VL_UNIT_ICMS_ST_ESTOQUE_CONV", 0, 3},
      {"C880 VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", 0, 3}, {"C880 VL_UNIT_ICMS_ST_CONV_REST", 0, 3},
      {"C880 VL_UNIT_FCP_ST_CONV_REST", 0, 3}, {"C880 VL_UNIT_ICMS_ST_CONV_COMPL", 0, 3},
      {"C880 VL_UNIT_FCP_ST_CONV_COMPL", 0, 3},
  });
  // The reference stays valid until the program ends, since the object is a function-local static.
  // The first call builds it once, with C++ making that construction run once even if calls race,
  // and every later call returns the same object without building its tables again. The CstIcms
  // calls inside the initializer run during that first construction, so CstIcms's own static is
  // built then as well.
  return leiaute;
}

}  // namespace conferencia
