/*
 * Builds, checks and writes block K. Builders append under the last K100, or under the last
 * register of one of its lists, and Pai checks only the parent list named in the error.
 * WriteRegistroK001 writes the opener, an optional constant K010 line, then every K100 with its
 * ten child lists in a fixed order. Each writer validates a register before building its line, so
 * a broken rule throws and stops writing partway through the block. Most quantities take q()
 * decimals, chosen from the 0000 layout version. QTD_LIN_K is handed to every writer and closed by
 * WriteRegistroK990.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "platform/core/StrUtils.h"
#include "sped/txt/OrvoTXTRotinas.h"

namespace efdicms {

namespace {

// Block K raises the platform's base exception, a broken rule with its register and field; only the K210 rules
// raise the writer's own.
[[noreturn]] void Erro(const QString& Mensagem, const void* Registro, const char* Campo)
{
    // The register's address, not a copy, travels with the exception together with the field name.
    throw ERegraBlocoK(ConverterTexto(Mensagem), Registro, Campo);
}
// K210 errors carry only the converted message, with no register or field.
[[noreturn]] void ErroK210(const QString& Mensagem) { throw EOrvoSPEDFiscalException(ConverterTexto(Mensagem)); }

template <class List>
List& Pai(List& Lista, const char16_t* Filho, const char16_t* NomePai)
{
    // A non-empty list is returned as it is, so the caller can take Last(); an empty one goes to
    // SemPai with the child and parent names.
    if (Lista.IsEmpty()) SemPai(Filho, NomePai);
    return Lista;
}

// Both bounds are inclusive, so a date equal to DT_INI or DT_FIN passes.
bool NoPeriodo(TDateTime Data, const TRegistroK100& K100) { return Data >= K100.DT_INI && Data <= K100.DT_FIN; }
// A date whose Value is zero or negative counts as not informed. The optional order and service
// dates are tested this way.
bool Presente(TDateTime Data) { return Data.Value > 0; }

const QString DataForaDoK100 =
    QStringLiteral("A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");

// K230 and K290: the order's start date and document go together.
template <class R>
void ChecaOrdem(const R& r)
{
    // For example, a filled COD_DOC_OP with no dates fails here on DT_INI_OP. A DT_INI_OP alone
    // passes this rule and fails the next on COD_DOC_OP. An empty document with no dates passes
    // both.
    if ((!r.COD_DOC_OP.isEmpty() || Presente(r.DT_FIN_OP)) && !Presente(r.DT_INI_OP))
        Erro(QStringLiteral("O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP"),
             &r, "DT_INI_OP");
    if ((Presente(r.DT_INI_OP) || Presente(r.DT_FIN_OP)) && r.COD_DOC_OP.isEmpty())
        Erro(QStringLiteral("O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP"),
             &r, "COD_DOC_OP");
}

template <class R>
void ChecaQuantidade(const R& r, const char16_t* Registro)
{
    // The test is written as a negation, so zero and NaN fail too: QTD 0 is rejected although it
    // is not negative.
    if (!(r.QTD > 0))
        Erro(QStringLiteral("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do "
                            "Registro %1")
                 .arg(QString::fromUtf16(Registro)),
             &r, "QTD");
}

} // namespace

// The qualified call runs this class's version during construction, which leaves an empty K001, a
// zeroed K990 and reset counters.
TBloco_K::TBloco_K() { TBloco_K::PreparaRegistros(); }

TBloco_K::~TBloco_K() = default;

void TBloco_K::PreparaRegistros()
{
    RegistroK001 = std::make_unique<TRegistroK001>();
    RegistroK990 = std::make_unique<TRegistroK990>();
    ZeraContadores();
}

// Afterwards WriteRegistroK001 and WriteRegistroK990 return at once, because each tests its
// pointer first.
void TBloco_K::DescartaRegistros()
{
    RegistroK001.reset();
    RegistroK990.reset();
}

// Most quantities use 6 decimals from vlVersao112 on and 3 before, so QTD 1.5 is written to six or
// to three places. K200 and K280 always use 3. This needs Bloco_0 and its 0000.
int TBloco_K::q() const { return Bloco_0->Registro0000->COD_VER >= vlVersao112 ? 6 : 3; }

// ---- Builders

TRegistroK100* TBloco_K::RegistroK100New() { return RegistroK001->RegistroK100.New(); }

// Each of these builders checks that a K100 exists before appending to that K100's list.
TRegistroK200* TBloco_K::RegistroK200New() { return Pai(RegistroK001->RegistroK100, u"K200", u"K100").Last().RegistroK200.New(); }
TRegistroK210* TBloco_K::RegistroK210New() { return Pai(RegistroK001->RegistroK100, u"K210", u"K100").Last().RegistroK210.New(); }
TRegistroK220* TBloco_K::RegistroK220New() { return Pai(RegistroK001->RegistroK100, u"K220", u"K100").Last().RegistroK220.New(); }
TRegistroK230* TBloco_K::RegistroK230New() { return Pai(RegistroK001->RegistroK100, u"K230", u"K100").Last().RegistroK230.New(); }
TRegistroK250* TBloco_K::RegistroK250New() { return Pai(RegistroK001->RegistroK100, u"K250", u"K100").Last().RegistroK250.New(); }
TRegistroK260* TBloco_K::RegistroK260New() { return Pai(RegistroK001->RegistroK100, u"K260", u"K100").Last().RegistroK260.New(); }
TRegistroK270* TBloco_K::RegistroK270New() { return Pai(RegistroK001->RegistroK100, u"K270", u"K100").Last().RegistroK270.New(); }
TRegistroK280* TBloco_K::RegistroK280New() { return Pai(RegistroK001->RegistroK100, u"K280", u"K100").Last().RegistroK280.New(); }
TRegistroK290* TBloco_K::RegistroK290New() { return Pai(RegistroK001->RegistroK100, u"K290", u"K100").Last().RegistroK290.New(); }
TRegistroK300* TBloco_K::RegistroK300New() { return Pai(RegistroK001->RegistroK100, u"K300", u"K100").Last().RegistroK300.New(); }

// The K100 level comes from UltimoK100, and Pai checks only the intermediate list named in the
// message.
TRegistroK215* TBloco_K::RegistroK215New() { return Pai(UltimoK100().RegistroK210, u"K215", u"K210").Last().RegistroK215.New(); }
TRegistroK235* TBloco_K::RegistroK235New() { return Pai(UltimoK100().RegistroK230, u"K235", u"K230").Last().RegistroK235.New(); }
TRegistroK255* TBloco_K::RegistroK255New() { return Pai(UltimoK100().RegistroK250, u"K255", u"K250").Last().RegistroK255.New(); }
TRegistroK265* TBloco_K::RegistroK265New() { return Pai(UltimoK100().RegistroK260, u"K265", u"K260").Last().RegistroK265.New(); }
TRegistroK275* TBloco_K::RegistroK275New() { return Pai(UltimoK100().RegistroK270, u"K275", u"K270").Last().RegistroK275.New(); }
TRegistroK291* TBloco_K::RegistroK291New() { return Pai(UltimoK100().RegistroK290, u"K291", u"K290").Last().RegistroK291.New(); }
TRegistroK292* TBloco_K::RegistroK292New() { return Pai(UltimoK100().RegistroK290, u"K292", u"K290").Last().RegistroK292.New(); }
TRegistroK301* TBloco_K::RegistroK301New() { return Pai(UltimoK100().RegistroK300, u"K301", u"K300").Last().RegistroK301.New(); }
TRegistroK302* TBloco_K::RegistroK302New() { return Pai(UltimoK100().RegistroK300, u"K302", u"K300").Last().RegistroK302.New(); }

// ---- Opener and closer

void TBloco_K::WriteRegistroK001()
{
    if (!RegistroK001) return;
    // The K001 line is counted at once, so a block without data ends with 2 lines after K990.
    Add(Linha(QStringLiteral("K001")).i(RegistroK001->IND_MOV));
    RegistroK990->QTD_LIN_K += 1;
    if (RegistroK001->IND_MOV == imComDados) {
        // K010 has no register or list, so its line, its block count and its per-type counter are
        // all booked by hand here. It is written only from vlVersao116 on.
        if (ComRegistroK010()) {
            Add(Linha(QStringLiteral("K010")).i(2));
            RegistroK990->QTD_LIN_K += 1;
            RegistroK010Count += 1;
        }
        WriteRegistroK100(*RegistroK001);
    }
}

bool TBloco_K::ComRegistroK010() const { return Bloco_0->Registro0000->COD_VER >= vlVersao116; }

void TBloco_K::WriteRegistroK990()
{
    if (!RegistroK990) return;
    RegistroK990->QTD_LIN_K += 1; // the closer counts itself
    Add(Linha(QStringLiteral("K990")).i(RegistroK990->QTD_LIN_K));
}

// ---- Periods

void TBloco_K::WriteRegistroK100(TRegistroK001& K001)
{
    EscreverLista(
        K001.RegistroK100, RegistroK100Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK100& r) {
            // Both K100 dates are checked against block 0's own DT_INI and DT_FIN before the line
            // is built. A date outside the file period therefore throws before this K100's line is
            // returned.
            if (r.DT_INI < Bloco_0->DT_INI || r.DT_INI > Bloco_0->DT_FIN)
                Erro(QStringLiteral("A data inicial está fora do periodo do EFD!"), &r, "DT_INI");
            if (r.DT_FIN < Bloco_0->DT_INI || r.DT_FIN > Bloco_0->DT_FIN)
                Erro(QStringLiteral("A data final está fora do periodo do EFD!"), &r, "DT_FIN");
            return Linha(QStringLiteral("K100")).dq(r.DT_INI).dq(r.DT_FIN);
        },
        [&](TRegistroK100& r) {
            // Children are written for each K100 in this fixed order, whatever order they were
            // built in.
            WriteRegistroK200(r);
            WriteRegistroK210(r);
            WriteRegistroK220(r);
            WriteRegistroK230(r);
            WriteRegistroK250(r);
            WriteRegistroK260(r);
            WriteRegistroK270(r);
            WriteRegistroK280(r);
            WriteRegistroK290(r);
            WriteRegistroK300(r);
        });
}

// ---- Stock

void TBloco_K::WriteRegistroK200(TRegistroK100& K100)
{
    EscreverLista(K100.RegistroK200, RegistroK200Count, RegistroK990->QTD_LIN_K, [&](TRegistroK200& r) {
        // Stock must be dated exactly at the end of the K100's period.
        if (r.DT_EST != K100.DT_FIN)
            Erro(QStringLiteral("A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN "
                                "do Registro K100"),
                 &r, "DT_EST");
        // Trim makes a blank COD_PART count as empty, and only estPropInformantePoder exempts it.
        if (r.IND_EST != estPropInformantePoder && Trim(r.COD_PART).isEmpty())
            Erro(QStringLiteral("O campo COD_PART será obrigatório conforme informação do campo IND_EST"), &r,
                 "COD_PART");
        // QTD here keeps three decimals whatever the layout.
        return Linha(QStringLiteral("K200")).dq(r.DT_EST).t(r.COD_ITEM).f(r.QTD, 3).i(r.IND_EST).t(r.COD_PART);
    });
}

// ---- Taking apart and reclassifying

void TBloco_K::WriteRegistroK210(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK210, RegistroK210Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK210& r) {
            // The rules run in this order and the first broken one throws. A filled COD_DOC_OS
            // with DT_INI_OS missing, for example, fails the first rule before any period check.
            const bool temDoc = !r.COD_DOC_OS.isEmpty();
            if ((temDoc || Presente(r.DT_FIN_OS)) && !Presente(r.DT_INI_OS))
                ErroK210(QStringLiteral("O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou "
                                        "DT_FIN_OS"));
            if (Presente(r.DT_INI_OS) && !temDoc)
                ErroK210(QStringLiteral("O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS."));
            // The period checks apply only when COD_DOC_OS is filled. DT_INI_OS is bounded only
            // from above, by the K100's DT_FIN, while DT_FIN_OS must lie inside the whole period.
            if (temDoc && r.DT_INI_OS > K100.DT_FIN)
                ErroK210(QStringLiteral("O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100."));
            if (temDoc && !NoPeriodo(r.DT_FIN_OS, K100))
                ErroK210(QStringLiteral("O campo DT_FIN_OS deve estar compreendido no período de apuração do "
                                        "Registro K100"));
            // This rule holds even when there is no document.
            if (r.DT_INI_OS > r.DT_FIN_OS)
                ErroK210(QStringLiteral("O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS"));
            return Linha(QStringLiteral("K210")).dq(r.DT_INI_OS).dq(r.DT_FIN_OS).t(r.COD_DOC_OS).t(r.COD_ITEM_ORI)
                .f(r.QTD_ORI, q());
        },
        [&](TRegistroK210& r) { WriteRegistroK215(r); });
}

void TBloco_K::WriteRegistroK215(TRegistroK210& K210)
{
    EscreverLista(K210.RegistroK215, RegistroK215Count, RegistroK990->QTD_LIN_K, [&](TRegistroK215& r) {
        // K215 is written without checks, using q() decimals.
        return Linha(QStringLiteral("K215")).t(r.COD_ITEM_DES).f(r.QTD_DES, q());
    });
}

void TBloco_K::WriteRegistroK220(TRegistroK100& K100)
{
    EscreverLista(K100.RegistroK220, RegistroK220Count, RegistroK990->QTD_LIN_K, [&](TRegistroK220& r) {
        // DT_MOV must fall within the K100's period, bounds included.
        if (!NoPeriodo(r.DT_MOV, K100)) Erro(DataForaDoK100, &r, "DT_MOV");
        TLinha l = Linha(QStringLiteral("K220"));
        l.dq(r.DT_MOV).t(r.COD_ITEM_ORI).t(r.COD_ITEM_DEST).f(r.QTD, q());
        // QTD_DEST is appended only when the block's DT_INI reaches the cutoff, so earlier files
        // get a line one field shorter.
        if (DT_INI >= Data(2018, 1, 1)) l.f(r.QTD_DEST, q());
        return l;
    });
}

// ---- Production

void TBloco_K::WriteRegistroK230(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK230, RegistroK230Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK230& r) {
            // ChecaOrdem checks the order dates and document, and nothing ties them to the K100
            // period here.
            ChecaOrdem(r);
            return Linha(QStringLiteral("K230")).dq(r.DT_INI_OP).dq(r.DT_FIN_OP).t(r.COD_DOC_OP).t(r.COD_ITEM)
                .f(r.QTD_ENC, q());
        },
        [&](TRegistroK230& r) { WriteRegistroK235(r); });
}

void TBloco_K::WriteRegistroK235(TRegistroK230& K230)
{
    EscreverLista(K230.RegistroK235, RegistroK235Count, RegistroK990->QTD_LIN_K, [&](TRegistroK235& r) {
        // DT_SAIDA is compared with the parent's DT_INI_OP: an equal date passes and a day earlier
        // throws. If the parent has no DT_INI_OP, any informed DT_SAIDA passes.
        if (r.DT_SAIDA < K230.DT_INI_OP)
            Erro(QStringLiteral("A data de saída deve ser igual ou posterior ao início da produção, informado em "
                                "DT_INI_OP do Registro K230"),
                 &r, "DT_SAIDA");
        return Linha(QStringLiteral("K235")).dq(r.DT_SAIDA).t(r.COD_ITEM).f(r.QTD, q()).t(r.COD_INS_SUBST);
    });
}

void TBloco_K::WriteRegistroK250(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK250, RegistroK250Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK250& r) {
            // The production date must be inside the K100's period.
            if (!NoPeriodo(r.DT_PROD, K100)) Erro(DataForaDoK100, &r, "DT_PROD");
            return Linha(QStringLiteral("K250")).dq(r.DT_PROD).t(r.COD_ITEM).f(r.QTD, q());
        },
        [&](TRegistroK250& r) { WriteRegistroK255(r); });
}

void TBloco_K::WriteRegistroK255(TRegistroK250& K250)
{
    EscreverLista(K250.RegistroK255, RegistroK255Count, RegistroK990->QTD_LIN_K, [&](TRegistroK255& r) {
        // K255 is not checked, and DT_CONS is written as given.
        return Linha(QStringLiteral("K255")).dq(r.DT_CONS).t(r.COD_ITEM).f(r.QTD, q()).t(r.COD_INS_SUBST);
    });
}

// ---- Reprocessing and repair

void TBloco_K::WriteRegistroK260(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK260, RegistroK260Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK260& r) {
            // Only this upper bound is checked; DT_RET and the quantities are not.
            if (r.DT_SAIDA > K100.DT_FIN)
                Erro(QStringLiteral("A data de saída deve ser menor ou igual a DT_FIN do Registro K100"), &r,
                     "DT_SAIDA");
            return Linha(QStringLiteral("K260")).t(r.COD_OP_OS).t(r.COD_ITEM).dq(r.DT_SAIDA).f(r.QTD_SAIDA, q())
                .dq(r.DT_RET).f(r.QTD_RET, q());
        },
        [&](TRegistroK260& r) { WriteRegistroK265(r); });
}

void TBloco_K::WriteRegistroK265(TRegistroK260& K260)
{
    EscreverLista(K260.RegistroK265, RegistroK265Count, RegistroK990->QTD_LIN_K, [&](TRegistroK265& r) {
        return Linha(QStringLiteral("K265")).t(r.COD_ITEM).f(r.QTD_CONS, q()).f(r.QTD_RET, q());
    });
}

// ---- Corrections of earlier periods

void TBloco_K::WriteRegistroK270(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK270, RegistroK270Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK270& r) {
            // Correction quantities go through fq rather than f, with q() decimals.
            return Linha(QStringLiteral("K270")).dq(r.DT_INI_AP).dq(r.DT_FIN_AP).t(r.COD_OP_OS).t(r.COD_ITEM)
                .fq(r.QTD_COR_POS, q()).fq(r.QTD_COR_NEG, q()).t(r.ORIGEM);
        },
        [&](TRegistroK270& r) { WriteRegistroK275(r); });
}

void TBloco_K::WriteRegistroK275(TRegistroK270& K270)
{
    EscreverLista(K270.RegistroK275, RegistroK275Count, RegistroK990->QTD_LIN_K, [&](TRegistroK275& r) {
        return Linha(QStringLiteral("K275")).t(r.COD_ITEM).fq(r.QTD_COR_POS, q()).fq(r.QTD_COR_NEG, q())
            .t(r.COD_INS_SUBST);
    });
}

void TBloco_K::WriteRegistroK280(TRegistroK100& K100)
{
    EscreverLista(K100.RegistroK280, RegistroK280Count, RegistroK990->QTD_LIN_K, [&](TRegistroK280& r) {
        // The comparison is strict, so a DT_EST equal to the K100's DT_INI throws.
        if (r.DT_EST >= K100.DT_INI)
            Erro(QStringLiteral("A data do estoque que está sendo corrigido deve ser anterior à data informada no "
                                "campo DT_INI do Registro K100"),
                 &r, "DT_EST");
        // Quantities here use a fixed three decimals rather than q().
        return Linha(QStringLiteral("K280")).dq(r.DT_EST).t(r.COD_ITEM).fq(r.QTD_COR_POS, 3).fq(r.QTD_COR_NEG, 3)
            .i(r.IND_EST).t(r.COD_PART);
    });
}

// ---- Joint production

void TBloco_K::WriteRegistroK290(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK290, RegistroK290Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK290& r) {
            // The same order rules apply as for K230.
            ChecaOrdem(r);
            return Linha(QStringLiteral("K290")).dq(r.DT_INI_OP).dq(r.DT_FIN_OP).t(r.COD_DOC_OP);
        },
        [&](TRegistroK290& r) {
            // For each K290, K291 lines are written before K292.
            WriteRegistroK291(r);
            WriteRegistroK292(r);
        });
}

void TBloco_K::WriteRegistroK291(TRegistroK290& K290)
{
    EscreverLista(K290.RegistroK291, RegistroK291Count, RegistroK990->QTD_LIN_K, [&](TRegistroK291& r) {
        // QTD must be above zero. Zero throws, with the register name placed in the message.
        ChecaQuantidade(r, u"K291");
        return Linha(QStringLiteral("K291")).t(r.COD_ITEM).f(r.QTD, q());
    });
}

void TBloco_K::WriteRegistroK292(TRegistroK290& K290)
{
    EscreverLista(K290.RegistroK292, RegistroK292Count, RegistroK990->QTD_LIN_K, [&](TRegistroK292& r) {
        ChecaQuantidade(r, u"K292");
        return Linha(QStringLiteral("K292")).t(r.COD_ITEM).f(r.QTD, q());
    });
}

void TBloco_K::WriteRegistroK300(TRegistroK100& K100)
{
    EscreverLista(
        K100.RegistroK300, RegistroK300Count, RegistroK990->QTD_LIN_K,
        [&](TRegistroK300& r) {
            // This is the same inclusive period test as for K250.
            if (!NoPeriodo(r.DT_PROD, K100)) Erro(DataForaDoK100, &r, "DT_PROD");
            return Linha(QStringLiteral("K300")).dq(r.DT_PROD);
        },
        [&](TRegistroK300& r) {
            // For each K300, K301 lines are written before K302.
            WriteRegistroK301(r);
            WriteRegistroK302(r);
        });
}

void TBloco_K::WriteRegistroK301(TRegistroK300& K300)
{
    EscreverLista(K300.RegistroK301, RegistroK301Count, RegistroK990->QTD_LIN_K, [&](TRegistroK301& r) {
        ChecaQuantidade(r, u"K301");
        return Linha(QStringLiteral("K301")).t(r.COD_ITEM).f(r.QTD, q());
    });
}

void TBloco_K::WriteRegistroK302(TRegistroK300& K300)
{
    EscreverLista(K300.RegistroK302, RegistroK302Count, RegistroK990->QTD_LIN_K, [&](TRegistroK302& r) {
        // The same positive-quantity rule applies as for K301.
        ChecaQuantidade(r, u"K302");
        return Linha(QStringLiteral("K302")).t(r.COD_ITEM).f(r.QTD, q());
    });
}

} // namespace efdicms
