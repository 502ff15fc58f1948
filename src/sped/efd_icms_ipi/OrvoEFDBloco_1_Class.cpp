/*
 * Writes block 1 of the EFD ICMS/IPI file from the register tree held by TBloco_1. Callers first
 * fill the tree through the RegistroNNNNew builders; each builder appends an item and hangs
 * children on the last item of their parent list. WriteRegistro1001 then writes the opener and,
 * when the block has data, each top-level list in a fixed order. Each list writer descends into
 * its children through EscreverLista, and WriteRegistro1990 closes the block with the line total.
 * Columns and registers that depend on the layout are chosen through COD_VER, which reads block
 * 0's 0000 register, so block 0 must be linked before any write.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "platform/core/StrUtils.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include <iterator>

namespace efdicms {

namespace {

// Message for a list that the active layout lacks: the register code, the layout as text, the code
// used instead, and how many items were left out.
const QString kForaDoLeiaute =
    QStringLiteral("Registro %s: o leiaute %s não tem este registro (tem o %s); %d linha(s) não gravada(s).");

// Returns the parent list unchanged so the caller can take Last() from it. An empty list first
// makes it call SemPai with the child code and then the parent code.
template <class List>
List& Pai(List& Lista, const char16_t* Filho, const char16_t* NomePai)
{
    if (Lista.IsEmpty()) SemPai(Filho, NomePai);
    return Lista;
}

// 1100.TP_CHC: the codes skip "05" and "15".
QString ConhecEmbarqueParaTexto(TOrvoConhecEmbarque Value)
{
    // Indexed by the enum ordinal. Ordinal 4 gives 06 and ordinal 13 gives 16, because 05 and 15
    // are missing from the table.
    static const char* const Codes[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12",
                                        "13", "14", "16", "17", "18", "19", "20", "91", "92", "93", "99"};
    // Only the upper bound is tested: an ordinal of 22 or more yields an empty string and so an
    // empty column.
    return int(Value) < int(std::size(Codes)) ? QString::fromLatin1(Codes[Value]) : QString();
}

// 1500.COD_CONS: "01" for the first class.
QString ClasseConsumoParaTexto(TOrvoClasseConsumo Value) { return OrdinalParaTextoDoisDigitos(int(Value) + 1); }

// 1500.TP_LIGACAO: an unknown connection is written as single-phase.
int TipoLigacao1500(TOrvoTpLigacao Value) { return Value == tlNenhum ? 1 : int(Value); }

} // namespace

// The qualified call runs this class's PreparaRegistros, so a new block starts with an empty
// opener and a closer whose count is created at zero.
TBloco_1::TBloco_1() { TBloco_1::PreparaRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::PreparaRegistros()
{
    // Assigning new unique_ptrs destroys any previous opener and closer, together with every child
    // list they own, before ZeraContadores runs.
    Registro1001 = std::make_unique<TRegistro1001>();
    Registro1990 = std::make_unique<TRegistro1990>();
    ZeraContadores();
}

// Drops both registers; afterwards the two Write methods return without writing anything. The
// builders dereference Registro1001, so they need PreparaRegistros to run again first.
void TBloco_1::DescartaRegistros()
{
    Registro1001.reset();
    Registro1990.reset();
}

// Every version test in this file goes through here, so the layout set in block 0's 0000 register
// decides the columns and registers of block 1.
TOrvoVersaoLeiauteSPEDFiscal TBloco_1::COD_VER() const
{
    Q_ASSERT(Bloco_0 && Bloco_0->Registro0000); // the component links block 0 before any write
    return Bloco_0->Registro0000->COD_VER;
}

// ---- Builders

TRegistro1010* TBloco_1::Registro1010New() { return Registro1001->Registro1010.New(); }
// Each top-level builder appends to a list of the opener and returns the new item for the caller
// to fill; it needs the Registro1001 that PreparaRegistros creates.
TRegistro1100* TBloco_1::Registro1100New() { return Registro1001->Registro1100.New(); }
TRegistro1200* TBloco_1::Registro1200New() { return Registro1001->Registro1200.New(); }
TRegistro1250* TBloco_1::Registro1250New() { return Registro1001->Registro1250.New(); }
TRegistro1300* TBloco_1::Registro1300New() { return Registro1001->Registro1300.New(); }
TRegistro1350* TBloco_1::Registro1350New() { return Registro1001->Registro1350.New(); }
TRegistro1390* TBloco_1::Registro1390New() { return Registro1001->Registro1390.New(); }
TRegistro1400* TBloco_1::Registro1400New() { return Registro1001->Registro1400.New(); }
TRegistro1500* TBloco_1::Registro1500New() { return Registro1001->Registro1500.New(); }
TRegistro1600* TBloco_1::Registro1600New() { return Registro1001->Registro1600.New(); }
TRegistro1601* TBloco_1::Registro1601New() { return Registro1001->Registro1601.New(); }
TRegistro1700* TBloco_1::Registro1700New() { return Registro1001->Registro1700.New(); }
TRegistro1800* TBloco_1::Registro1800New() { return Registro1001->Registro1800.New(); }
TRegistro1900* TBloco_1::Registro1900New() { return Registro1001->Registro1900.New(); }
TRegistro1960* TBloco_1::Registro1960New() { return Registro1001->Registro1960.New(); }
TRegistro1970* TBloco_1::Registro1970New() { return Registro1001->Registro1970.New(); }
TRegistro1980* TBloco_1::Registro1980New() { return Registro1001->Registro1980.New(); }

// Each child builder attaches its new item to the last item of the parent list, so a parent must
// be created before its children. Pai calls SemPai when that parent list is empty.
TRegistro1105* TBloco_1::Registro1105New() { return Pai(Registro1001->Registro1100, u"1105", u"1100").Last().Registro1105.New(); }
TRegistro1210* TBloco_1::Registro1210New() { return Pai(Registro1001->Registro1200, u"1210", u"1200").Last().Registro1210.New(); }
TRegistro1255* TBloco_1::Registro1255New() { return Pai(Registro1001->Registro1250, u"1255", u"1250").Last().Registro1255.New(); }
TRegistro1310* TBloco_1::Registro1310New() { return Pai(Registro1001->Registro1300, u"1310", u"1300").Last().Registro1310.New(); }
TRegistro1360* TBloco_1::Registro1360New() { return Pai(Registro1001->Registro1350, u"1360", u"1350").Last().Registro1360.New(); }
// 1360 and 1370 both hang from the same last 1350.
TRegistro1370* TBloco_1::Registro1370New() { return Pai(Registro1001->Registro1350, u"1370", u"1350").Last().Registro1370.New(); }
TRegistro1391* TBloco_1::Registro1391New() { return Pai(Registro1001->Registro1390, u"1391", u"1390").Last().Registro1391.New(); }
TRegistro1510* TBloco_1::Registro1510New() { return Pai(Registro1001->Registro1500, u"1510", u"1500").Last().Registro1510.New(); }
TRegistro1710* TBloco_1::Registro1710New() { return Pai(Registro1001->Registro1700, u"1710", u"1700").Last().Registro1710.New(); }
TRegistro1910* TBloco_1::Registro1910New() { return Pai(Registro1001->Registro1900, u"1910", u"1900").Last().Registro1910.New(); }
TRegistro1975* TBloco_1::Registro1975New() { return Pai(Registro1001->Registro1970, u"1975", u"1970").Last().Registro1975.New(); }

// Grandchildren test only their direct parent: a missing grandparent is the list's index error.
TRegistro1110* TBloco_1::Registro1110New()
{
    return Pai(Registro1001->Registro1100.Last().Registro1105, u"1110", u"1105").Last().Registro1110.New();
}

TRegistro1320* TBloco_1::Registro1320New()
{
    return Pai(Registro1001->Registro1300.Last().Registro1310, u"1320", u"1310").Last().Registro1320.New();
}

// Walks Last() through 1900, 1910 and 1920 with no Pai check, so it needs at least one item at
// each of those levels.
TRegistro1920& TBloco_1::Ultimo1920() { return Registro1001->Registro1900.Last().Registro1910.Last().Registro1920.Last(); }

// A 1920 goes under the last 1910 of the last 1900, and neither parent is checked through Pai.
TRegistro1920* TBloco_1::Registro1920New() { return Registro1001->Registro1900.Last().Registro1910.Last().Registro1920.New(); }
TRegistro1921* TBloco_1::Registro1921New() { return Ultimo1920().Registro1921.New(); }
// 1922 and 1923 both attach to the last 1921 of the last 1920.
TRegistro1922* TBloco_1::Registro1922New() { return Ultimo1920().Registro1921.Last().Registro1922.New(); }
TRegistro1923* TBloco_1::Registro1923New() { return Ultimo1920().Registro1921.Last().Registro1923.New(); }
TRegistro1925* TBloco_1::Registro1925New() { return Ultimo1920().Registro1925.New(); }
TRegistro1926* TBloco_1::Registro1926New() { return Ultimo1920().Registro1926.New(); }

// ---- Opener and closer

void TBloco_1::WriteRegistro1001()
{
    // Once the opener is gone, nothing is written: neither the 1001 line nor its count.
    if (!Registro1001) return;
    TRegistro1001& r = *Registro1001;
    // Before the layout of 1010 a block with none of its other registers carries no data, whatever it says.
    const bool vazio = !ComRegistro1010() && r.Registro1100.IsEmpty() && r.Registro1200.IsEmpty() &&
                       r.Registro1250.IsEmpty() && r.Registro1300.IsEmpty() && r.Registro1350.IsEmpty() &&
                       r.Registro1390.IsEmpty() && r.Registro1400.IsEmpty() && r.Registro1500.IsEmpty() &&
                       r.Registro1600.IsEmpty() && r.Registro1601.IsEmpty() && r.Registro1700.IsEmpty() &&
                       r.Registro1800.IsEmpty() && r.Registro1900.IsEmpty();
    // Under a layout before vlVersao105 with every tested list empty, 1001 is written with
    // imSemDados even if IND_MOV claims data. From vlVersao105 on, ComRegistro1010() makes vazio
    // false, so IND_MOV goes out as set. The 1010 list and the lists 1960 to 1980 are never part
    // of the test.
    const TOrvoIndMov indMov = vazio ? imSemDados : r.IND_MOV;
    Add(Linha(QStringLiteral("1001")).i(indMov));
    // Only imComDados writes the children; any other indicator leaves the 1001 line alone ahead of
    // the closer.
    if (indMov == imComDados) {
        // 1010 is written only from vlVersao105 on. A filled 1010 list under an older layout is
        // skipped without any Check.
        if (ComRegistro1010())
            WriteRegistro1010(r);
        WriteRegistro1100(r);
        WriteRegistro1200(r);
        WriteRegistro1250(r);
        WriteRegistro1300(r);
        WriteRegistro1350(r);
        WriteRegistro1390(r);
        WriteRegistro1400(r);
        WriteRegistro1500(r);
        // One of the two card registers per layout: a list of the other one cannot go into the file, and is told.
        const QString versao = VersaoLeiauteParaTexto(COD_VER());
        // From vlVersao115 on, 1601 is written and any 1600 items are reported through Check with
        // their count; before that layout the two roles swap.
        if (ComRegistro1601()) {
            Check(r.Registro1600.IsEmpty(), kForaDoLeiaute, {u"1600", versao, u"1601", r.Registro1600.Count()});
            WriteRegistro1601(r);
        } else {
            Check(r.Registro1601.IsEmpty(), kForaDoLeiaute, {u"1601", versao, u"1600", r.Registro1601.Count()});
            WriteRegistro1600(r);
        }
        WriteRegistro1700(r);
        WriteRegistro1800(r);
        WriteRegistro1900(r);
        // The Pernambuco registers exist from layout 013 on, for that state only.
        if (COD_VER() >= vlVersao112 && Bloco_0->Registro0000->UF == QStringLiteral("PE")) {
            WriteRegistro1960(r);
            WriteRegistro1970(r);
            WriteRegistro1980(r);
        }
    }
    // Counts the 1001 line itself, whether or not any children were written.
    Registro1990->QTD_LIN_1 += 1;
}

// Thresholds for the two version-dependent registers; both read COD_VER, so both need block 0
// linked.
bool TBloco_1::ComRegistro1601() const { return COD_VER() >= vlVersao115; }
bool TBloco_1::ComRegistro1010() const { return COD_VER() >= vlVersao105; }

void TBloco_1::WriteRegistro1990()
{
    // Without a closer, as after DescartaRegistros, no 1990 line is written.
    if (!Registro1990) return;
    Registro1990->QTD_LIN_1 += 1; // the closer counts itself
    // For example, a block written with no data adds 1 for 1001 and 1 here, so a count that starts
    // at zero writes 1990 with 2.
    Add(Linha(QStringLiteral("1990")).i(Registro1990->QTD_LIN_1));
}

// ---- Indicators

void TBloco_1::WriteRegistro1010(TRegistro1001& R1001)
{
    // EscreverLista receives the list, this register's counter, the block line total, and a
    // builder that turns one item into its line.
    EscreverLista(R1001.Registro1010, Registro1010Count, Registro1990->QTD_LIN_1, [&](TRegistro1010& r) {
        TLinha l = Linha(QStringLiteral("1010"));
        l.t(r.IND_EXP).t(r.IND_CCRF).t(r.IND_COMB).t(r.IND_USINA).t(r.IND_VA).t(r.IND_EE).t(r.IND_CART).t(r.IND_FORM)
            .t(r.IND_AER);
        // The column count grows with the layout: nine indicators below vlVersao112, twelve from
        // vlVersao112, and thirteen from vlVersao113 on.
        if (COD_VER() >= vlVersao112) l.t(r.IND_GIAF1).t(r.IND_GIAF3).t(r.IND_GIAF4);
        if (COD_VER() >= vlVersao113) l.t(r.IND_REST_RESSARC_COMPL_ICMS);
        return l;
    });
}

// ---- Export

void TBloco_1::WriteRegistro1100(TRegistro1001& R1001)
{
    // The second lambda is called with each 1100 item and writes its 1105 children, which in turn
    // write their own 1110 items.
    EscreverLista(
        R1001.Registro1100, Registro1100Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1100& r) {
            // TP_CHC goes through ConhecEmbarqueParaTexto rather than i(), because the layout
            // codes do not follow the enum ordinals.
            return Linha(QStringLiteral("1100")).i(r.IND_DOC).t(r.NRO_DE).dq(r.DT_DE).i(r.NAT_EXP).t(r.NRO_RE)
                .dq(r.DT_RE).t(r.CHC_EMB).dq(r.DT_CHC).dq(r.DT_AVB).t(ConhecEmbarqueParaTexto(r.TP_CHC)).t(r.PAIS);
        },
        [&](TRegistro1100& r) { WriteRegistro1105(r); });
}

void TBloco_1::WriteRegistro1105(TRegistro1100& R1100)
{
    EscreverLista(
        R1100.Registro1105, Registro1105Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1105& r) {
            return Linha(QStringLiteral("1105")).t(r.COD_MOD).t(r.SERIE).t(r.NUM_DOC).t(r.CHV_NFE).dq(r.DT_DOC)
                .t(r.COD_ITEM);
        },
        [&](TRegistro1105& r) { WriteRegistro1110(r); });
}

void TBloco_1::WriteRegistro1110(TRegistro1105& R1105)
{
    // A leaf of the export tree, so there is no children lambda.
    EscreverLista(R1105.Registro1110, Registro1110Count, Registro1990->QTD_LIN_1, [&](TRegistro1110& r) {
        return Linha(QStringLiteral("1110")).t(r.COD_PART).t(r.COD_MOD).t(r.SER).t(r.NUM_DOC).dq(r.DT_DOC)
            .t(r.CHV_NFE).t(r.NR_MEMO).f(r.QTD, 3).t(r.UNID);
    });
}

// ---- Credits

void TBloco_1::WriteRegistro1200(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1200, Registro1200Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1200& r) {
            return Linha(QStringLiteral("1200")).t(r.COD_AJ_APUR).n(r.SLD_CRED).n(r.CRED_APR).n(r.CRED_RECEB)
                .n(r.CRED_UTIL).n(r.SLD_CRED_FIM);
        },
        [&](TRegistro1200& r) { WriteRegistro1210(r); });
}

void TBloco_1::WriteRegistro1210(TRegistro1200& R1200)
{
    // Called once per 1200 item from the children lambda of WriteRegistro1200.
    EscreverLista(R1200.Registro1210, Registro1210Count, Registro1990->QTD_LIN_1, [&](TRegistro1210& r) {
        return Linha(QStringLiteral("1210")).t(r.TIPO_UTIL).t(r.NR_DOC).n(r.VL_CRED_UTIL).t(r.CHV_DOCe);
    });
}

void TBloco_1::WriteRegistro1250(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1250, Registro1250Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1250& r) {
            return Linha(QStringLiteral("1250")).n(r.VL_CREDITO_ICMS_OP).n(r.VL_ICMS_ST_REST).n(r.VL_FCP_ST_REST)
                .n(r.VL_ICMS_ST_COMPL).n(r.VL_FCP_ST_COMPL);
        },
        [&](TRegistro1250& r) { WriteRegistro1255(r); });
}

void TBloco_1::WriteRegistro1255(TRegistro1250& R1250)
{
    // A leaf under 1250, called once per 1250 item.
    EscreverLista(R1250.Registro1255, Registro1255Count, Registro1990->QTD_LIN_1, [&](TRegistro1255& r) {
        return Linha(QStringLiteral("1255")).t(r.COD_MOT_REST_COMPL).n(r.VL_CREDITO_ICMS_OP_MOT).n(r.VL_ICMS_ST_REST_MOT)
            .n(r.VL_FCP_ST_REST_MOT).n(r.VL_ICMS_ST_COMPL_MOT).n(r.VL_FCP_ST_COMPL_MOT);
    });
}

// ---- Fuel

void TBloco_1::WriteRegistro1300(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1300, Registro1300Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1300& r) {
            return Linha(QStringLiteral("1300")).t(r.COD_ITEM).dq(r.DT_FECH).f(r.ESTQ_ABERT, 3).f(r.VOL_ENTR, 3)
                .f(r.VOL_DISP, 3).f(r.VOL_SAIDAS, 3).f(r.ESTQ_ESCR, 3).f(r.VAL_AJ_PERDA, 3).f(r.VAL_AJ_GANHO, 3)
                .f(r.FECH_FISICO, 3);
        },
        [&](TRegistro1300& r) { WriteRegistro1310(r); });
}

void TBloco_1::WriteRegistro1310(TRegistro1300& R1300)
{
    EscreverLista(
        R1300.Registro1310, Registro1310Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1310& r) {
            TLinha l = Linha(QStringLiteral("1310"));
            // The columns up to FECH_FISICO are the same in every layout. CAP_TANQUE, although
            // declared second in the struct, is only ever appended after them.
            l.t(r.NUM_TANQUE).f(r.ESTQ_ABERT, 3).f(r.VOL_ENTR, 3).f(r.VOL_DISP, 3).f(r.VOL_SAIDAS, 3)
                .f(r.ESTQ_ESCR, 3).f(r.VAL_AJ_PERDA, 3).f(r.VAL_AJ_GANHO, 3).f(r.FECH_FISICO, 3);
            // The tank's capacity entered the layout with version 020 (vlVersao119).
            if (COD_VER() >= vlVersao119) l.f(Currency(r.CAP_TANQUE), 3);
            return l;
        },
        [&](TRegistro1310& r) { WriteRegistro1320(r); });
}

void TBloco_1::WriteRegistro1320(TRegistro1310& R1310)
{
    // A leaf under 1310, reached through the children lambdas of both 1300 and 1310.
    EscreverLista(R1310.Registro1320, Registro1320Count, Registro1990->QTD_LIN_1, [&](TRegistro1320& r) {
        return Linha(QStringLiteral("1320")).t(r.NUM_BICO).t(r.NR_INTERV).t(r.MOT_INTERV).t(r.NOM_INTERV)
            .t(r.CNPJ_INTERV).t(r.CPF_INTERV).f(r.VAL_FECHA, 3).f(r.VAL_ABERT, 3).f(r.VOL_AFERI, 3)
            .f(r.VOL_VENDAS, 3);
    });
}

void TBloco_1::WriteRegistro1350(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1350, Registro1350Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1350& r) {
            return Linha(QStringLiteral("1350")).t(r.SERIE).t(r.FABRICANTE).t(r.MODELO).i(r.TIPO_MEDICAO);
        },
        [&](TRegistro1350& r) {
            // For each 1350, all of its 1360 items go out before any of its 1370 items.
            WriteRegistro1360(r);
            WriteRegistro1370(r);
        });
}

void TBloco_1::WriteRegistro1360(TRegistro1350& R1350)
{
    EscreverLista(R1350.Registro1360, Registro1360Count, Registro1990->QTD_LIN_1, [&](TRegistro1360& r) {
        return Linha(QStringLiteral("1360")).t(r.NUM_LACRE).dq(r.DT_APLICACAO);
    });
}

void TBloco_1::WriteRegistro1370(TRegistro1350& R1350)
{
    EscreverLista(R1350.Registro1370, Registro1370Count, Registro1990->QTD_LIN_1, [&](TRegistro1370& r) {
        return Linha(QStringLiteral("1370")).t(r.NUM_BICO).t(r.COD_ITEM).t(r.NUM_TANQUE);
    });
}

// ---- Sugar and alcohol

void TBloco_1::WriteRegistro1390(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1390, Registro1390Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1390& r) { return Linha(QStringLiteral("1390")).t(r.COD_PROD); },
        [&](TRegistro1390& r) { WriteRegistro1391(r); });
}

void TBloco_1::WriteRegistro1391(TRegistro1390& R1390)
{
    EscreverLista(R1390.Registro1391, Registro1391Count, Registro1990->QTD_LIN_1, [&](TRegistro1391& r) {
        TLinha l = Linha(QStringLiteral("1391"));
        l.dq(r.DT_REGISTRO).n(r.QTD_MOID).n(r.ESTQ_INI).n(r.QTD_PRODUZ).n(r.ENT_ANID_HID).n(r.OUTR_ENTR).n(r.PERDA)
            .n(r.CONS).n(r.SAI_ANI_HID).n(r.SAIDAS).n(r.ESTQ_FIN).n(r.ESTQ_INI_MEL).n(r.PROD_DIA_MEL).n(r.UTIL_MEL)
            .n(r.PROD_ALC_MEL).t(r.OBS);
        // From vlVersao113 on, three columns follow OBS: COD_ITEM, TP_RESIDUO as an integer, and
        // QTD_RESIDUO through n().
        if (COD_VER() >= vlVersao113) l.t(r.COD_ITEM).i(r.TP_RESIDUO).n(r.QTD_RESIDUO);
        return l;
    });
}

// ---- Municipalities, electricity, payments

void TBloco_1::WriteRegistro1400(TRegistro1001& R1001)
{
    // A flat list under 1001 with no children.
    EscreverLista(R1001.Registro1400, Registro1400Count, Registro1990->QTD_LIN_1, [&](TRegistro1400& r) {
        return Linha(QStringLiteral("1400")).t(r.COD_ITEM).t(r.MUN).n(r.VALOR);
    });
}

void TBloco_1::WriteRegistro1500(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1500, Registro1500Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1500& r) {
            // COD_SIT is written as its two-digit ordinal and COD_CONS as its ordinal plus one, so
            // a COD_CONS of ordinal 2 writes 03. TP_LIGACAO goes through TipoLigacao1500 and
            // COD_GRUPO_TENSAO through OrdinalParaTextoDoisDigitosOuVazio.
            return Linha(QStringLiteral("1500")).t(r.IND_OPER).t(r.IND_EMIT).t(r.COD_PART).t(r.COD_MOD)
                .t(OrdinalParaTextoDoisDigitos(r.COD_SIT)).t(r.SER).t(r.SUB).t(ClasseConsumoParaTexto(r.COD_CONS))
                .t(r.NUM_DOC).dq(r.DT_DOC).dq(r.DT_E_S).n(r.VL_DOC).n(r.VL_DESC).n(r.VL_FORN).n(r.VL_SERV_NT)
                .n(r.VL_TERC).n(r.VL_DA).n(r.VL_BC_ICMS).n(r.VL_ICMS).n(r.VL_BC_ICMS_ST).n(r.VL_ICMS_ST).t(r.COD_INF)
                .n(r.VL_PIS).n(r.VL_COFINS).i(TipoLigacao1500(r.TP_LIGACAO))
                .t(OrdinalParaTextoDoisDigitosOuVazio(r.COD_GRUPO_TENSAO));
        },
        [&](TRegistro1500& r) { WriteRegistro1510(r); });
}

void TBloco_1::WriteRegistro1510(TRegistro1500& R1500)
{
    EscreverLista(R1500.Registro1510, Registro1510Count, Registro1990->QTD_LIN_1, [&](TRegistro1510& r) {
        // Called once per 1500 item through the children lambda of WriteRegistro1500.
        return Linha(QStringLiteral("1510")).t(r.NUM_ITEM).t(r.COD_ITEM).t(r.COD_CLASS).f(r.QTD, 3).t(r.UNID)
            .n(r.VL_ITEM).n(r.VL_DESC).t(r.CST_ICMS, 3).t(r.CFOP, 4).n(r.VL_BC_ICMS).n(r.ALIQ_ICMS).n(r.VL_ICMS)
            .n(r.VL_BC_ICMS_ST).n(r.ALIQ_ST).n(r.VL_ICMS_ST).i(r.IND_REC).t(r.COD_PART).n(r.VL_PIS).n(r.VL_COFINS)
            .t(r.COD_CTA);
    });
}

void TBloco_1::WriteRegistro1600(TRegistro1001& R1001)
{
    // Reached only below vlVersao115, from the else branch of WriteRegistro1001.
    EscreverLista(R1001.Registro1600, Registro1600Count, Registro1990->QTD_LIN_1, [&](TRegistro1600& r) {
        return Linha(QStringLiteral("1600")).t(r.COD_PART).n(r.TOT_CREDITO).n(r.TOT_DEBITO);
    });
}

void TBloco_1::WriteRegistro1601(TRegistro1001& R1001)
{
    // Reached only from vlVersao115 on.
    EscreverLista(R1001.Registro1601, Registro1601Count, Registro1990->QTD_LIN_1, [&](TRegistro1601& r) {
        return Linha(QStringLiteral("1601")).t(r.COD_PART_IP).t(r.COD_PART_IT).n(r.TOT_VS).n(r.TOT_ISS).n(r.TOT_OUTROS);
    });
}

// ---- Documents in use

void TBloco_1::WriteRegistro1700(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1700, Registro1700Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1700& r) {
            // All three checks run before the line is built. Each tests the trimmed text, while
            // its message quotes the field as stored.
            Check(SoDigitos(Trim(r.NUM_DOC_INI)),
                  QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial"),
                  {r.NUM_DOC_INI});
            Check(SoDigitos(Trim(r.NUM_DOC_FIN)),
                  QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final"),
                  {r.NUM_DOC_FIN});
            Check(SoDigitos(Trim(r.NUM_AUT)),
                  QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização"),
                  {r.NUM_AUT});
            // COD_DISP is written as its two-digit ordinal with no offset, unlike COD_CONS in
            // 1500.
            return Linha(QStringLiteral("1700")).t(OrdinalParaTextoDoisDigitos(r.COD_DISP)).t(r.COD_MOD, 2)
                .t(r.SER, 4).t(r.SUB, 3).t(r.NUM_DOC_INI, 12).t(r.NUM_DOC_FIN, 12).t(r.NUM_AUT, 60);
        },
        [&](TRegistro1700& r) { WriteRegistro1710(r); });
}

void TBloco_1::WriteRegistro1710(TRegistro1700& R1700)
{
    EscreverLista(R1700.Registro1710, Registro1710Count, Registro1990->QTD_LIN_1, [&](TRegistro1710& r) {
        // The same digit checks as in 1700, applied to the two range bounds of each 1710 under its
        // 1700.
        Check(SoDigitos(Trim(r.NUM_DOC_INI)),
              QStringLiteral("(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial"),
              {r.NUM_DOC_INI});
        Check(SoDigitos(Trim(r.NUM_DOC_FIN)),
              QStringLiteral("(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final"),
              {r.NUM_DOC_FIN});
        return Linha(QStringLiteral("1710")).t(r.NUM_DOC_INI, 12).t(r.NUM_DOC_FIN, 12);
    });
}

// ---- Air transport

void TBloco_1::WriteRegistro1800(TRegistro1001& R1001)
{
    EscreverLista(R1001.Registro1800, Registro1800Count, Registro1990->QTD_LIN_1, [&](TRegistro1800& r) {
        // Every column here goes through nq instead of n. IND_RAT alone passes two extra
        // arguments, 8 and 6.
        return Linha(QStringLiteral("1800")).nq(r.VL_CARGA).nq(r.VL_PASS).nq(r.VL_FAT).nq(r.IND_RAT, 8, 6)
            .nq(r.VL_ICMS_ANT).nq(r.VL_BC_ICMS).nq(r.VL_ICMS_APUR).nq(r.VL_BC_ICMS_APUR).nq(r.VL_DIF);
    });
}

// ---- Other ICMS assessments

void TBloco_1::WriteRegistro1900(TRegistro1001& R1001)
{
    // Root of the deepest chain in the block: 1900 -> 1910 -> 1920 -> 1921 -> 1922 and 1923.
    EscreverLista(
        R1001.Registro1900, Registro1900Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1900& r) { return Linha(QStringLiteral("1900")).t(r.IND_APUR_ICMS, 1).t(r.DESCR_COMPL_OUT_APUR); },
        [&](TRegistro1900& r) { WriteRegistro1910(r); });
}

void TBloco_1::WriteRegistro1910(TRegistro1900& R1900)
{
    // DT_INI is written before DT_FIN, the reverse of their order in the struct.
    EscreverLista(
        R1900.Registro1910, Registro1910Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1910& r) { return Linha(QStringLiteral("1910")).dq(r.DT_INI).dq(r.DT_FIN); },
        [&](TRegistro1910& r) { WriteRegistro1920(r); });
}

void TBloco_1::WriteRegistro1920(TRegistro1910& R1910)
{
    EscreverLista(
        R1910.Registro1920, Registro1920Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1920& r) {
            return Linha(QStringLiteral("1920")).n(r.VL_TOT_TRANSF_DEBITOS_OA).n(r.VL_TOT_AJ_DEBITOS_OA)
                .n(r.VL_ESTORNOS_CRED_OA).n(r.VL_TOT_TRANSF_CREDITOS_OA).n(r.VL_TOT_AJ_CREDITOS_OA)
                .n(r.VL_ESTORNOS_DEB_OA).n(r.VL_SLD_CREDOR_ANT_OA).n(r.VL_SLD_APURADO_OA).n(r.VL_TOT_DED)
                .n(r.VL_ICMS_RECOLHER_OA).n(r.VL_SLD_CREDOR_TRANSP_OA).n(r.DEB_ESP_OA);
        },
        [&](TRegistro1920& r) {
            // The children of each 1920 go out in this order: all 1921 items with their own
            // children, then 1925, then 1926.
            WriteRegistro1921(r);
            WriteRegistro1925(r);
            WriteRegistro1926(r);
        });
}

void TBloco_1::WriteRegistro1921(TRegistro1920& R1920)
{
    EscreverLista(
        R1920.Registro1921, Registro1921Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1921& r) {
            return Linha(QStringLiteral("1921")).t(r.COD_AJ_APUR).t(r.DESCR_COMPL_AJ).n(r.VL_AJ_APUR);
        },
        [&](TRegistro1921& r) {
            // For each 1921, all of its 1922 items precede its 1923 items.
            WriteRegistro1922(r);
            WriteRegistro1923(r);
        });
}

void TBloco_1::WriteRegistro1922(TRegistro1921& R1921)
{
    EscreverLista(R1921.Registro1922, Registro1922Count, Registro1990->QTD_LIN_1, [&](TRegistro1922& r) {
        return Linha(QStringLiteral("1922")).t(r.NUM_DA).t(r.NUM_PROC).t(r.IND_PROC).t(r.PROC).t(r.TXT_COMPL);
    });
}

void TBloco_1::WriteRegistro1923(TRegistro1921& R1921)
{
    EscreverLista(R1921.Registro1923, Registro1923Count, Registro1990->QTD_LIN_1, [&](TRegistro1923& r) {
        return Linha(QStringLiteral("1923")).t(r.COD_PART).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC).dq(r.DT_DOC)
            .t(r.COD_ITEM).n(r.VL_AJ_ITEM).t(r.CHV_DOCe);
    });
}

void TBloco_1::WriteRegistro1925(TRegistro1920& R1920)
{
    EscreverLista(R1920.Registro1925, Registro1925Count, Registro1990->QTD_LIN_1, [&](TRegistro1925& r) {
        return Linha(QStringLiteral("1925")).t(r.COD_INF_ADIC).n(r.VL_INF_ADIC).t(r.DESCR_COMPL_AJ);
    });
}

void TBloco_1::WriteRegistro1926(TRegistro1920& R1920)
{
    EscreverLista(R1920.Registro1926, Registro1926Count, Registro1990->QTD_LIN_1, [&](TRegistro1926& r) {
        // The last leaf of the 1900 tree, written after the 1925 items of the same 1920.
        return Linha(QStringLiteral("1926")).t(r.COD_OR).n(r.VL_OR).dq(r.DT_VCTO).t(r.COD_REC).t(r.NUM_PROC)
            .t(r.IND_PROC).t(r.PROC).t(r.TXT_COMPL).t(r.MES_REF);
    });
}

// ---- Pernambuco

void TBloco_1::WriteRegistro1960(TRegistro1001& R1001)
{
    // Called only for PE from vlVersao112 on; see WriteRegistro1001.
    EscreverLista(R1001.Registro1960, Registro1960Count, Registro1990->QTD_LIN_1, [&](TRegistro1960& r) {
        return Linha(QStringLiteral("1960")).t(r.IND_AP).n(r.G1_01).n(r.G1_02).n(r.G1_03).n(r.G1_04).n(r.G1_05)
            .n(r.G1_06).n(r.G1_07).n(r.G1_08).n(r.G1_09).n(r.G1_10).n(r.G1_11);
    });
}

void TBloco_1::WriteRegistro1970(TRegistro1001& R1001)
{
    // 1975 items are written once per 1970 through the children lambda.
    EscreverLista(
        R1001.Registro1970, Registro1970Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1970& r) {
            return Linha(QStringLiteral("1970")).t(r.IND_AP).n(r.G3_01).n(r.G3_02).n(r.G3_03).n(r.G3_04).n(r.G3_05)
                .n(r.G3_06).n(r.G3_07).n(r.G3_T).n(r.G3_08).n(r.G3_09);
        },
        [&](TRegistro1970& r) { WriteRegistro1975(r); });
}

void TBloco_1::WriteRegistro1975(TRegistro1970& R1970)
{
    EscreverLista(R1970.Registro1975, Registro1975Count, Registro1990->QTD_LIN_1, [&](TRegistro1975& r) {
        return Linha(QStringLiteral("1975")).n(r.ALIQ_IMP_BASE).n(r.G3_10).n(r.G3_11).n(r.G3_12);
    });
}

void TBloco_1::WriteRegistro1980(TRegistro1001& R1001)
{
    // The last list of the block before the closer, again written only for PE from vlVersao112 on.
    EscreverLista(R1001.Registro1980, Registro1980Count, Registro1990->QTD_LIN_1, [&](TRegistro1980& r) {
        return Linha(QStringLiteral("1980")).t(r.IND_AP).n(r.G4_01).n(r.G4_02).n(r.G4_03).n(r.G4_04).n(r.G4_05)
            .n(r.G4_06).n(r.G4_07).n(r.G4_08).n(r.G4_09).n(r.G4_10).n(r.G4_11).n(r.G4_12);
    });
}

} // namespace efdicms
