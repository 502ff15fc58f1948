/*
 * Turns the block-0 model held by TBloco_0 into lines of the file and validates fields on the way.
 * PreparaRegistros creates a fresh 0000, 0001 and 0990 and zeroes the counters. The builders then
 * hand callers either a new list entry or an existing singleton, hanging children on the most
 * recently added 0140 or 0200, so parents must be added before their children. WriteRegistro0001
 * walks the registers in layout order. Each writer adds its line through Add and raises both
 * QTD_LIN_0 and the register's counter. WriteRegistro0990 adds its own line to the total before
 * writing it, so it comes after all the others. Mapa turns enumeration ordinals into the layout's
 * codes.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/Format.h"
#include "platform/core/StrUtils.h"
#include "sped/txt/OrvoSPEDCodigos.h"

#include <QStringList>

namespace efdpc {

namespace {

// The code at an enumeration's ordinal; a value outside the mapping gives the empty field.
template <size_t N>
QString Mapa(const char16_t* const (&Tabela)[N], int Ordinal)
{
    // N comes from the array type, so each table bounds itself. For example, IndAtiv has six
    // entries: ordinal 5 gives "9", while ordinal 6 or -1 gives the empty field.
    return Ordinal >= 0 && Ordinal < int(N) ? QString::fromUtf16(Tabela[Ordinal]) : QString();
}

const char16_t* const TipoEscrit[] = {u"0", u"1"};
// The last entry is empty, so the final enumerator writes an empty field rather than a code;
// IndNatPJ ends the same way.
const char16_t* const IndSitEsp[] = {u"0", u"1", u"2", u"3", u"4", u""};
const char16_t* const IndNatPJ[] = {u"00", u"01", u"02", u"03", u"04", u"05", u""};
const char16_t* const IndAtiv[] = {u"0", u"1", u"2", u"3", u"4", u"9"};
const char16_t* const CodIncTrib[] = {u"1", u"2", u"3"};
const char16_t* const IndAproCred[] = {u"1", u"2"};
const char16_t* const CodTipoCont[] = {u"1", u"2"};
const char16_t* const IndRegCum[] = {u"1", u"2", u"9"};
const char16_t* const TipoItem[] = {u"00", u"01", u"02", u"03", u"04", u"05",
                                    u"06", u"07", u"08", u"09", u"10", u"99"};
// Ordinal 0 maps to the empty field here, and ordinals 1 to 12 map to the two-digit codes.
const char16_t* const CodTab[] = {u"", u"01", u"02", u"03", u"04", u"05", u"06",
                                  u"07", u"08", u"09", u"10", u"11", u"12"};
const char16_t* const CodNatCC[] = {u"01", u"02", u"03", u"04", u"05", u"09"};
const char16_t* const IndCTA[] = {u"S", u"A"};

// A rule of the accountant's register: field, value, what is wrong; what to do is the same for each.
// %s: the field, its value, what is wrong, where the editor shows the 0100.
const char* const k0100 =
    "Registro 0100, campo %s, valor \"%s\": %s; acerte-o %s, e nos dados do contador da empresa no ERP, para as "
    "próximas escriturações";

} // namespace

// ---- Look-ups

bool TRegistro0150List::LocalizaRegistro(const QString& Value) const
{
    for (const TRegistro0150& r : *this) {
        // The field is chosen from the searched value's length alone. A COD_PART of exactly 11 or
        // 14 characters is therefore compared against CPF or CNPJ, not against COD_PART.
        const QString& campo = Value.size() == 14 ? r.CNPJ : Value.size() == 11 ? r.CPF : r.COD_PART;
        if (campo == Value) return true;
    }
    return false;
}

bool TRegistro0190List::LocalizaRegistro(const QString& pUNID) const
{
    // Exact, case-sensitive QString comparison; the scan stops at the first match. The three
    // look-ups below work the same way on their own keys.
    for (const TRegistro0190& r : *this)
        if (r.UNID == pUNID) return true;
    return false;
}

bool TRegistro0200List::LocalizaRegistro(const QString& pCOD_ITEM) const
{
    for (const TRegistro0200& r : *this)
        if (r.COD_ITEM == pCOD_ITEM) return true;
    return false;
}

bool TRegistro0400List::LocalizaRegistro(const QString& pCOD_NAT) const
{
    for (const TRegistro0400& r : *this)
        if (r.COD_NAT == pCOD_NAT) return true;
    return false;
}

bool TRegistro0500List::LocalizaRegistro(const QString& ACOD_CTA) const
{
    for (const TRegistro0500& r : *this)
        if (r.COD_CTA == ACOD_CTA) return true;
    return false;
}

// ---- Lifecycle

TBloco_0::TBloco_0() { TBloco_0::PreparaRegistros(); }

TBloco_0::~TBloco_0() = default;

// Replacing the three pointers releases the old 0001 and, with it, every list and child it owned,
// so nothing from an earlier file survives.
void TBloco_0::PreparaRegistros()
{
    Registro0000 = std::make_unique<TRegistro0000>();
    Registro0001 = std::make_unique<TRegistro0001>();
    Registro0990 = std::make_unique<TRegistro0990>();
    ZeraContadores();
}

// After this, the pointers are null, and every builder and writer dereferences them, so
// PreparaRegistros must run again before any further use.
void TBloco_0::DescartaRegistros()
{
    Registro0000.reset();
    Registro0001.reset();
    Registro0990.reset();
}

// ---- Builders

TRegistro0035* TBloco_0::Registro0035New() { return Registro0001->Registro0035.New(); }
TRegistro0100* TBloco_0::Registro0100New() { return Registro0001->Registro0100.New(); }
// 0110 and 0111 exist from construction, so these return the same object on every call instead of
// adding one.
TRegistro0110* TBloco_0::Registro0110New() { return Registro0001->Registro0110.get(); }
TRegistro0111* TBloco_0::Registro0111New() { return Registro0001->Registro0110->Registro0111.get(); }
TRegistro0120* TBloco_0::Registro0120New() { return Registro0001->Registro0120.New(); }
TRegistro0140* TBloco_0::Registro0140New() { return Registro0001->Registro0140.New(); }
TRegistro0500* TBloco_0::Registro0500New() { return Registro0001->Registro0500.New(); }
TRegistro0600* TBloco_0::Registro0600New() { return Registro0001->Registro0600.New(); }

TRegistro0900* TBloco_0::Registro0900New()
{
    // Created on the first call only. Without any call, WriteRegistro0900 writes nothing and
    // leaves its counter at zero.
    if (!Registro0001->Registro0900) Registro0001->Registro0900 = std::make_unique<TRegistro0900>();
    return Registro0001->Registro0900.get();
}

TRegistro0140& TBloco_0::Ultimo0140(const char16_t* Filho)
{
    // Calls SemPai with the child's code and 0140 when no establishment has been added yet, before
    // Last is reached.
    if (Registro0001->Registro0140.IsEmpty()) SemPai(Filho, u"0140");
    return Registro0001->Registro0140.Last();
}

// The 0145 is the last establishment's singleton, so it is handed back rather than created.
TRegistro0145* TBloco_0::Registro0145New() { return Registro0001->Registro0140.Last().Registro0145.get(); }
TRegistro0150* TBloco_0::Registro0150New() { return Ultimo0140(u"0150").Registro0150.New(); }
TRegistro0190* TBloco_0::Registro0190New() { return Ultimo0140(u"0190").Registro0190.New(); }
TRegistro0200* TBloco_0::Registro0200New() { return Ultimo0140(u"0200").Registro0200.New(); }
TRegistro0400* TBloco_0::Registro0400New() { return Ultimo0140(u"0400").Registro0400.New(); }
TRegistro0450* TBloco_0::Registro0450New() { return Ultimo0140(u"0450").Registro0450.New(); }

TRegistro0205* TBloco_0::Registro0205New()
{
    // A 0205 always goes to the newest item of the newest establishment; SemPai is called when
    // that establishment has no item yet.
    TRegistro0200List& r0200 = Registro0001->Registro0140.Last().Registro0200;
    if (r0200.IsEmpty()) SemPai(u"0205", u"0200");
    return r0200.Last().Registro0205.New();
}

TRegistro0206* TBloco_0::Registro0206New()
{
    // Like 0208 below, a singleton of the newest item, returned as it stands.
    return Registro0001->Registro0140.Last().Registro0200.Last().Registro0206.get();
}

TRegistro0208* TBloco_0::Registro0208New()
{
    return Registro0001->Registro0140.Last().Registro0200.Last().Registro0208.get();
}

// ---- Writers

void TBloco_0::WriteRegistro0000()
{
    const TRegistro0000& r = *Registro0000;
    const QString numRec = r.TIPO_ESCRIT == tpEscrRetificadora ? r.NUM_REC_ANTERIOR : QString();
    // Each Check fills the message's %s from the list given; the three checks run before the line
    // is added.
    Check(CNPJValido(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"), {r.CNPJ});
    Check(UFValida(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    Check(CodigoMunicipioValido(r.COD_MUN),
          QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"),
          {QString::number(r.COD_MUN)});
    Add(Linha(QStringLiteral("0000"))
            .t(CodVerParaTexto(r.COD_VER))
            .t(Mapa(TipoEscrit, r.TIPO_ESCRIT))
            .t(Mapa(IndSitEsp, r.IND_SIT_ESP))
            .t(numRec)
            .dq(r.DT_INI)
            .dq(r.DT_FIN)
            .t(r.NOME)
            .t(r.CNPJ)
            .t(r.UF)
            .i(r.COD_MUN, 7)
            .tq(r.SUFRAMA, 9)
            .t(Mapa(IndNatPJ, r.IND_NAT_PJ))
            .t(Mapa(IndAtiv, r.IND_ATIV)));
    // Every writer adds one to QTD_LIN_0 per line, and this total becomes the 0990's count.
    Registro0990->QTD_LIN_0 += 1;
}

void TBloco_0::WriteRegistro0001()
{
    Add(Linha(QStringLiteral("0001")).i(Registro0001->IND_MOV));
    Registro0990->QTD_LIN_0 += 1;
    // A block without data gets the 0001 line and nothing else, whatever the lists hold.
    if (Registro0001->IND_MOV != imComDados) return;
    // This order is the order of the lines in the file; moving a call moves that register's lines.
    WriteRegistro0035();
    WriteRegistro0100();
    WriteRegistro0110();
    WriteRegistro0120();
    WriteRegistro0140();
    WriteRegistro0500();
    WriteRegistro0600();
    WriteRegistro0900();
}

void TBloco_0::WriteRegistro0035()
{
    // A period starting before the date given to Data skips every 0035, so Registro0035Count stays
    // unchanged.
    if (DT_INI < Data(2014, 3, 1)) return;
    // EscreverLista gets the list, this register's counter and the block's line count, together
    // with the lambda that builds one line.
    EscreverLista(Registro0001->Registro0035, Registro0035Count, Registro0990->QTD_LIN_0, [&](TRegistro0035& r) {
        return Linha(QStringLiteral("0035")).t(r.COD_SCP, 14).t(r.DESC_SCP).t(r.INF_COMP);
    });
}

void TBloco_0::WriteRegistro0100()
{
    EscreverLista(Registro0001->Registro0100, Registro0100Count, Registro0990->QTD_LIN_0, [&](TRegistro0100& r) {
        // The layout's rules in the save report's form (register, field, value, what to do).
        const QString quem = r.NOME.isEmpty() ? QString() : QStringLiteral(" ") + r.NOME;
        // Reports only on failure. It fills k0100 with the field name, the value, the message with
        // quem in its %s, and where the editor shows the 0100. For example, NOME "X" turns "o
        // contabilista%s" into "o contabilista X".
        const auto regra = [&](bool ok, const char* campo, const QString& valor, const char* texto) {
            if (!ok)
                Check(false, QString::fromUtf8(k0100), {QString::fromLatin1(campo), valor,
                                                        Format(QString::fromUtf8(texto), {quem}),
                                                        OndeNoEditor(QStringLiteral("0100"))});
        };
        // Passes when at least one of CPF and CNPJ has text after Trim.
        regra(!(Trim(r.CPF).isEmpty() && Trim(r.CNPJ).isEmpty()), "CPF", r.CPF,
              "o contabilista%s não tem CPF nem CNPJ, e o leiaute exige um deles");
        regra(!r.CRC.isEmpty(), "CRC", r.CRC, "o contabilista%s não tem o CRC, que o leiaute exige");
        regra(CPFValido(r.CPF), "CPF", r.CPF, "o CPF do contabilista%s é inválido");
        regra(CNPJValido(r.CNPJ), "CNPJ", r.CNPJ, "o CNPJ do contabilista%s é inválido");
        regra(CodigoMunicipioValido(r.COD_MUN), "COD_MUN", QString::number(r.COD_MUN),
              "o município do contabilista%s não está na tabela do IBGE");
        // An empty NOME also leaves quem empty, which is why this message takes no name.
        regra(!r.NOME.isEmpty(), "NOME", r.NOME,
              "o nome do contabilista ou do escritório, que o leiaute exige, está vazio");
        return Linha(QStringLiteral("0100"))
            .t(r.NOME)
            .t(r.CPF)
            .t(r.CRC)
            .t(r.CNPJ)
            .t(r.CEP, 8)
            .t(r.END)
            .t(r.NUM)
            .t(r.COMPL)
            .t(r.BAIRRO)
            .t(r.FONE, 10)
            .tq(r.FAX, 10)
            .t(r.EMAIL)
            .i(r.COD_MUN, 7);
    });
}

void TBloco_0::WriteRegistro0110()
{
    const TRegistro0110& r = *Registro0001->Registro0110;
    const TRegistro0000& r0000 = *Registro0000;
    const bool cumulativo = r.COD_INC_TRIB == codEscrOpIncCumulativo;
    TLinha l = Linha(QStringLiteral("0110"));
    l.t(Mapa(CodIncTrib, r.COD_INC_TRIB));
    // From vlVersao201, four fields are written. For example, a cumulative file with non-financial
    // activity writes the incidence code, an empty field, COD_TIPO_CONT and IND_REG_CUM. From
    // vlVersao101, the last field is dropped; older versions write IND_APRO_CRED even for
    // cumulative files.
    if (r0000.COD_VER >= vlVersao201) {
        l.t(cumulativo ? QString() : Mapa(IndAproCred, r.IND_APRO_CRED)).t(Mapa(CodTipoCont, r.COD_TIPO_CONT));
        const bool semRegime = !cumulativo || r0000.IND_ATIV == indAtivoFincanceira;
        l.t(semRegime ? QString() : Mapa(IndRegCum, r.IND_REG_CUM));
    } else if (r0000.COD_VER >= vlVersao101) {
        l.t(cumulativo ? QString() : Mapa(IndAproCred, r.IND_APRO_CRED)).t(Mapa(CodTipoCont, r.COD_TIPO_CONT));
    } else {
        l.t(Mapa(IndAproCred, r.IND_APRO_CRED)).t(Mapa(CodTipoCont, r.COD_TIPO_CONT));
    }
    Add(std::move(l));
    Registro0990->QTD_LIN_0 += 1;
    Registro0110Count += 1;

    // The 0111 follows only for non-cumulative or mixed incidence with proportional apportionment.
    // Since it is built with the 0110, the null test matters only after a reset.
    const bool rateio = (r.COD_INC_TRIB == codEscrOpIncNaoCumulativo || r.COD_INC_TRIB == codEscrOpIncAmbos) &&
                        r.IND_APRO_CRED == indMetodoDeRateioProporcional;
    if (!rateio || !r.Registro0111) return;
    const TRegistro0111& r0111 = *r.Registro0111;
    Add(Linha(QStringLiteral("0111"))
            .n(r0111.REC_BRU_NCUM_TRIB_MI)
            .n(r0111.REC_BRU_NCUM_NT_MI)
            .n(r0111.REC_BRU_NCUM_EXP)
            .n(r0111.REC_BRU_CUM)
            .n(r0111.REC_BRU_TOTAL));
    Registro0990->QTD_LIN_0 += 1;
    Registro0111Count += 1;
}

void TBloco_0::WriteRegistro0120()
{
    EscreverLista(Registro0001->Registro0120, Registro0120Count, Registro0990->QTD_LIN_0, [&](TRegistro0120& r) {
        return Linha(QStringLiteral("0120")).t(r.MES_DISPENSA, 6).t(r.INF_COMP);
    });
}

void TBloco_0::WriteRegistro0140()
{
    // The second lambda handles each establishment's children in this layout order: 0145,
    // participants, units, items, natures, then notes.
    EscreverLista(
        Registro0001->Registro0140, Registro0140Count, Registro0990->QTD_LIN_0,
        [&](TRegistro0140& r) {
            return Linha(QStringLiteral("0140"))
                .t(r.COD_EST)
                .t(r.NOME)
                .t(r.CNPJ)
                .t(r.UF)
                .t(r.IE)
                .i(r.COD_MUN, 7)
                .t(r.IM)
                .t(r.SUFRAMA);
        },
        [&](TRegistro0140& r) {
            WriteRegistro0145(r);
            WriteRegistro0150(r);
            WriteRegistro0190(r);
            WriteRegistro0200(r);
            WriteRegistro0400(r);
            WriteRegistro0450(r);
        });
}

void TBloco_0::WriteRegistro0145(TRegistro0140& R0140)
{
    // Only establishments under the gross-revenue contribution carry a 0145.
    if (!R0140.Registro0145 || R0140.Registro0145->COD_INC_TRIB.isEmpty()) return;
    const TRegistro0145& r = *R0140.Registro0145;
    Add(Linha(QStringLiteral("0145"))
            .t(r.COD_INC_TRIB)
            .n(r.VL_REC_TOT)
            .n(r.VL_REC_ATIV)
            .n(r.VL_REC_DEMAIS_ATIV)
            .t(r.INFO_COMPL));
    Registro0990->QTD_LIN_0 += 1;
    Registro0145Count += 1;
}

void TBloco_0::WriteRegistro0150(TRegistro0140& R0140)
{
    EscreverLista(R0140.Registro0150, Registro0150Count, Registro0990->QTD_LIN_0, [&](TRegistro0150& r) {
        // CNPJ and CPF are each validated only when filled, so a participant may have both
        // checked, or neither.
        if (!r.CNPJ.isEmpty())
            Check(CNPJValido(r.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                  {r.COD_PART, r.NOME, r.CNPJ});
        if (!r.CPF.isEmpty())
            Check(CPFValido(r.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                  {r.COD_PART, r.NOME, r.CPF});
        // The name check runs on every participant, with no value to fill in.
        Check(!r.NOME.isEmpty(), QStringLiteral("(0-0150) O nome do participante é obrigatório!"));
        TLinha l = Linha(QStringLiteral("0150"));
        l.t(r.COD_PART).t(r.NOME).t(r.COD_PAIS).t(r.CNPJ).t(r.CPF).t(r.IE);
        // The municipality belongs only to Brazilian participants.
        if (r.COD_PAIS == u"01058" || r.COD_PAIS == u"1058") l.i(r.COD_MUN, 7);
        else l.t(QString());
        l.t(r.SUFRAMA).t(r.END).t(r.NUM).t(r.COMPL).t(r.BAIRRO);
        return l;
    });
}

void TBloco_0::WriteRegistro0190(TRegistro0140& R0140)
{
    EscreverLista(R0140.Registro0190, Registro0190Count, Registro0990->QTD_LIN_0, [&](TRegistro0190& r) {
        return Linha(QStringLiteral("0190")).t(r.UNID).t(r.DESCR);
    });
}

void TBloco_0::WriteRegistro0200(TRegistro0140& R0140)
{
    EscreverLista(
        R0140.Registro0200, Registro0200Count, Registro0990->QTD_LIN_0,
        [&](TRegistro0200& r) {
            // The gender code is checked only when filled; an empty COD_GEN is written as it
            // stands.
            if (!r.COD_GEN.isEmpty())
                Check(CodigoGeneroValido(r.COD_GEN),
                      QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido!"), {r.COD_GEN});
            return Linha(QStringLiteral("0200"))
                .t(r.COD_ITEM)
                .t(r.DESCR_ITEM)
                .t(r.COD_BARRA)
                .t(r.COD_ANT_ITEM)
                .t(r.UNID_INV)
                .t(Mapa(TipoItem, r.TIPO_ITEM))
                .t(r.COD_NCM)
                .t(r.EX_IPI)
                .t(r.COD_GEN)
                .t(r.COD_LST)
                .vn(r.ALIQ_ICMS);
        },
        [&](TRegistro0200& r) {
            WriteRegistro0205(r);
            WriteRegistro0206(r);
            WriteRegistro0208(r);
        });
}

void TBloco_0::WriteRegistro0205(TRegistro0200& R0200)
{
    EscreverLista(R0200.Registro0205, Registro0205Count, Registro0990->QTD_LIN_0, [&](TRegistro0205& r) {
        return Linha(QStringLiteral("0205")).t(r.DESCR_ANT_ITEM).dq(r.DT_INI).dq(r.DT_FIM).t(r.COD_ANT_ITEM);
    });
}

void TBloco_0::WriteRegistro0206(TRegistro0200& R0200)
{
    if (!R0200.Registro0206 || Trim(R0200.Registro0206->COD_COMB).isEmpty()) return;
    Add(Linha(QStringLiteral("0206")).t(R0200.Registro0206->COD_COMB));
    Registro0990->QTD_LIN_0 += 1;
    Registro0206Count += 1;
}

void TBloco_0::WriteRegistro0208(TRegistro0200& R0200)
{
    // codIndiTabNaoTem means no table, so the 0208 is skipped along with its counter.
    if (!R0200.Registro0208 || R0200.Registro0208->COD_TAB == codIndiTabNaoTem) return;
    const TRegistro0208& r = *R0200.Registro0208;
    Add(Linha(QStringLiteral("0208")).t(Mapa(CodTab, r.COD_TAB)).t(r.COD_GRU).t(r.MARCA_COM));
    Registro0990->QTD_LIN_0 += 1;
    Registro0208Count += 1;
}

void TBloco_0::WriteRegistro0400(TRegistro0140& R0140)
{
    EscreverLista(R0140.Registro0400, Registro0400Count, Registro0990->QTD_LIN_0, [&](TRegistro0400& r) {
        return Linha(QStringLiteral("0400")).t(r.COD_NAT).t(r.DESCR_NAT);
    });
}

void TBloco_0::WriteRegistro0450(TRegistro0140& R0140)
{
    EscreverLista(R0140.Registro0450, Registro0450Count, Registro0990->QTD_LIN_0, [&](TRegistro0450& r) {
        return Linha(QStringLiteral("0450")).t(r.COD_INF).t(r.TXT);
    });
}

void TBloco_0::WriteRegistro0500()
{
    EscreverLista(Registro0001->Registro0500, Registro0500Count, Registro0990->QTD_LIN_0, [&](TRegistro0500& r) {
        const QString natureza = Mapa(CodNatCC, r.COD_NAT_CC);
        const QString indicador = Mapa(IndCTA, r.IND_CTA);
        // Built once per process and shared by every call; the mapped code is checked against it.
        static const QStringList naturezas = QStringLiteral("01,02,03,04,05,09,10,99").split(u',');
        Check(naturezas.contains(natureza),
              QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
              {natureza});
        // Only an ordinal outside IndCTA yields something other than S or A, and that produces an
        // empty indicator that fails here.
        Check(indicador == u"S" || indicador == u"A",
              QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"), {indicador});
        return Linha(QStringLiteral("0500"))
            .dq(r.DT_ALT)
            .t(natureza)
            .t(indicador, 1)
            .t(r.NIVEL)
            .t(r.COD_CTA)
            .t(r.NOME_CTA)
            .t(r.COD_CTA_REF)
            .t(r.CNPJ_EST);
    });
}

void TBloco_0::WriteRegistro0600()
{
    EscreverLista(Registro0001->Registro0600, Registro0600Count, Registro0990->QTD_LIN_0, [&](TRegistro0600& r) {
        return Linha(QStringLiteral("0600")).dq(r.DT_ALT).t(r.COD_CCUS).t(r.CCUS);
    });
}

void TBloco_0::WriteRegistro0900()
{
    // No 0900 line unless Registro0900New was called.
    if (!Registro0001->Registro0900) return;
    const TRegistro0900& r = *Registro0001->Registro0900;
    Add(Linha(QStringLiteral("0900"))
            .f(r.REC_TOTAL_BLOCO_A, 2)
            .vf(r.REC_NRB_BLOCO_A, 2)
            .f(r.REC_TOTAL_BLOCO_C, 2)
            .vf(r.REC_NRB_BLOCO_C, 2)
            .f(r.REC_TOTAL_BLOCO_D, 2)
            .vf(r.REC_NRB_BLOCO_D, 2)
            .f(r.REC_TOTAL_BLOCO_F, 2)
            .vf(r.REC_NRB_BLOCO_F, 2)
            .f(r.REC_TOTAL_BLOCO_I, 2)
            .vf(r.REC_NRB_BLOCO_I, 2)
            .f(r.REC_TOTAL_BLOCO_1, 2)
            .vf(r.REC_NRB_BLOCO_1, 2)
            .f(r.REC_TOTAL_PERIODO, 2)
            .vf(r.REC_TOTAL_NRB_PERIODO, 2));
    Registro0990->QTD_LIN_0 += 1;
    Registro0900Count += 1;
}

void TBloco_0::WriteRegistro0990()
{
    Registro0990->QTD_LIN_0 += 1; // the closer counts itself
    // For example, a block whose IND_MOV is not imComDados gets 0000 and 0001 counted by their
    // writers, plus one here, so it writes 3.
    Add(Linha(QStringLiteral("0990")).i(Registro0990->QTD_LIN_0));
}

} // namespace efdpc
