/*
 * Builds block C of the EFD ICMS/IPI text file as a tree of records under RegistroC001, then turns
 * that tree into text lines. The RegistroCxxxNew builders each append a record to the last record
 * of its parent level, so callers must add parents before children, in file order.
 * WriteRegistroC001 writes the opener and then walks the top-level lists in layout order; each
 * writer emits a record's line through Linha and Add, writes its children right after it, and
 * counts lines in RegistroC990->QTD_LIN_C and in a per-record counter. WriteRegistroC990 closes
 * the block with the total. Layout variants are chosen from DT_INI and from Bloco_0's Registro0000
 * version, state and profile, and optional check and event handlers come from the owner.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "sped/txt/OrvoSPEDCodigos.h"

#include "platform/core/Format.h"
#include "platform/core/StrUtils.h"

#include <QStringList>

namespace efdicms {

namespace {

// Message template for a model 55 document with a blank key: the first %s gets the trimmed key and
// the second gets the suffix built by DocumentoDoAviso, which is empty when the document has no
// identifying data.
const char* const kNFeSemChave =
    "Registro C100, campo CHV_NFE, valor \"%s\": NF-e (modelo 55) sem a chave de acesso, que o validador exige de "
    "toda nota que não seja de numeração inutilizada; informe a chave de 44 dígitos da nota no registro C100%s";

// Codes 02 to 05: cancelled, cancelled late, denied, voided number.
bool CodigoCancelado(TOrvoCodSit cod)
{
    // WriteRegistroC100 uses this to blank a document's dates and indicators and to write its zero
    // amounts as empty fields. Code 01 (late but regular) is not among these codes, so such
    // documents keep all their data.
    return cod == sdCancelado || cod == sdCanceladoExtemp || cod == sdDoctoDenegado || cod == sdDoctoNumInutilizada;
}

// The freight codes changed twice: periods 0 (before 2012), 1 (2012 to 2017) and 2 (from 2018).
QString IndFrtParaTexto(TOrvoIndFrt v, int periodo)
{
    // The table depends on the period, not on the document date. For example, tfPorContaTerceiros
    // gives "0" before 2012 and "2" from then on. tfNenhum, which is set on cancelled documents,
    // falls through to the empty string, so the field is left blank.
    switch (v) {
    case tfPorContaEmitente: return periodo == 0 ? QStringLiteral("1") : QStringLiteral("0");
    case tfPorContaDestinatario: return periodo == 0 ? QStringLiteral("2") : QStringLiteral("1");
    case tfPorContaTerceiros: return periodo == 0 ? QStringLiteral("0") : QStringLiteral("2");
    case tfProprioPorContaRemetente:
        // Own transport has no code of its own before 2018. It reuses the issuer and receiver
        // codes: "1" or "2" before 2012 and "0" or "1" up to 2017. From 2018 it gets its own
        // codes, "3" and "4".
        return periodo == 0 ? QStringLiteral("1") : periodo == 1 ? QStringLiteral("0") : QStringLiteral("3");
    case tfProprioPorContaDestinatario:
        return periodo == 0 ? QStringLiteral("2") : periodo == 1 ? QStringLiteral("1") : QStringLiteral("4");
    case tfSemCobrancaFrete: return QStringLiteral("9");
    case tfNenhum: break;
    }
    return QString();
}

// Every value has a code in both periods, computed per document: the old "sem pagamento" (9) and the later
// "outros" (2) are the same slot of the layout before and from 2012-07-01, so each stands for the other.
QString IndPgtoParaTexto(TOrvoIndPgto v, bool desde2012_07)
{
    // tpNenhum returns the empty string, which leaves the field blank. WriteRegistroC100 sets this
    // value on cancelled documents.
    switch (v) {
    case tpVista: return QStringLiteral("0");
    case tpPrazo: return QStringLiteral("1");
    case tpOutros:
    case tpSemPagamento: return desde2012_07 ? QStringLiteral("2") : QStringLiteral("9");
    case tpNenhum: break;
    }
    return QString();
}

// n, or n? (zero as the empty field).
TLinha& Valor(TLinha& l, Currency v, bool vazioSeZero) { return vazioSeZero ? l.nq(v) : l.n(v); }

} // namespace

// Builds the suffix that identifies a document in a warning, leaving out every empty part. For
// example, Especie "nota", Modelo "55", Numero "123" and everything else empty give " (nota modelo
// 55, número 123)". If every part is empty, the result is the empty string, so the message ends
// with no parenthesis at all.
QString DocumentoDoAviso(const char* Especie, const QString& Modelo, const QString& Serie, const QString& Numero,
                         TDateTime Data, const QString& Participante, const QString& Chave)
{
    QStringList partes;
    // Skips empty values, so a label such as "série" never appears without a value.
    const auto parte = [&partes](const char* padrao, const QString& valor) {
        if (!valor.isEmpty())
            partes << Format(QString::fromUtf8(padrao), {valor});
    };
    parte("modelo %s", Modelo);
    parte("série %s", Serie);
    parte("número %s", Numero);
    // A zero date becomes an empty string, so that part is dropped. A set date is written as
    // day/month/year.
    parte("de %s", Data.IsZero() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data));
    parte("participante %s", Participante);
    parte("chave %s", Chave);
    return partes.isEmpty() ? QString()
                            : QStringLiteral(" (") + QString::fromLatin1(Especie) + u' ' +
                                  partes.join(QStringLiteral(", ")) + u')';
}

// The call is qualified, so this class's own PreparaRegistros runs during construction.
TBloco_C::TBloco_C(TOrvoSPEDFiscal* AOwner) : Owner(AOwner) { TBloco_C::PreparaRegistros(); }

TBloco_C::~TBloco_C() = default;

// Starts a fresh block: a new C001 tree and a new closer whose line count starts where
// WriteRegistroC001 expects a first pass, with no open C400. It also resets the per-record
// counters.
void TBloco_C::PreparaRegistros()
{
    RegistroC001 = std::make_unique<TRegistroC001>();
    RegistroC990 = std::make_unique<TRegistroC990>();
    FC400Aberto = nullptr;
    ZeraContadores();
}

// After this call, RegistroC001 and RegistroC990 are null. The two block writers then return at
// once, but the builders and the record writers dereference RegistroC001 and RegistroC990
// directly, so PreparaRegistros must run again before the block is used.
void TBloco_C::DescartaRegistros()
{
    FC400Aberto = nullptr;
    RegistroC001.reset();
    RegistroC990.reset();
}

// Null when there is no owner. Writers then pass null handler pointers to EscreverLista.
TEventsBloco_C* TBloco_C::EventosC() const { return Owner ? Owner->EventsBloco_C() : nullptr; }

// ---- builders ---------------------------------------------------------------------------------------------------
// Levels without a check of their own raise the list's index error through Last(); nothing is appended then.

TRegistroC100& TBloco_C::UltimoC100() { return RegistroC001->RegistroC100.Last(); }
// Every C410 to C490 builder attaches to this record: the last C405 of the last C400.
TRegistroC405& TBloco_C::UltimoC405() { return RegistroC001->RegistroC400.Last().RegistroC405.Last(); }

// C100 sits directly under C001 and needs no parent check. Each later C1xx builder attaches to the
// C100 returned by UltimoC100.
TRegistroC100* TBloco_C::RegistroC100New() { return RegistroC001->RegistroC100.New(); }
TRegistroC101* TBloco_C::RegistroC101New() { return UltimoC100().RegistroC101.New(); }

TRegistroC105* TBloco_C::RegistroC105New()
{
    // Unlike most C1xx builders, C105 and C110 check for a parent C100 and throw
    // EOrvoSPEDFiscalException. The C3xx checks below throw Exception instead.
    if (RegistroC001->RegistroC100.IsEmpty())
        throw EOrvoSPEDFiscalException(
            QStringLiteral("O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"));
    // C105 is the only builder here that hands its parent record to New.
    TRegistroC100& c100 = UltimoC100();
    return c100.RegistroC105.New(&c100);
}

TRegistroC110* TBloco_C::RegistroC110New()
{
    if (RegistroC001->RegistroC100.IsEmpty())
        throw EOrvoSPEDFiscalException(
            QStringLiteral("O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"));
    return UltimoC100().RegistroC110.New();
}

// C111 to C116 hang under the last C110 of the last C100. There is no C100 or C110 check here, so
// a missing parent surfaces only through Last().
TRegistroC111* TBloco_C::RegistroC111New() { return UltimoC100().RegistroC110.Last().RegistroC111.New(); }
TRegistroC112* TBloco_C::RegistroC112New() { return UltimoC100().RegistroC110.Last().RegistroC112.New(); }
TRegistroC113* TBloco_C::RegistroC113New() { return UltimoC100().RegistroC110.Last().RegistroC113.New(); }
TRegistroC114* TBloco_C::RegistroC114New() { return UltimoC100().RegistroC110.Last().RegistroC114.New(); }
TRegistroC115* TBloco_C::RegistroC115New() { return UltimoC100().RegistroC110.Last().RegistroC115.New(); }
TRegistroC116* TBloco_C::RegistroC116New() { return UltimoC100().RegistroC110.Last().RegistroC116.New(); }
TRegistroC120* TBloco_C::RegistroC120New() { return UltimoC100().RegistroC120.New(); }
TRegistroC130* TBloco_C::RegistroC130New() { return UltimoC100().RegistroC130.New(); }
TRegistroC140* TBloco_C::RegistroC140New() { return UltimoC100().RegistroC140.New(); }
// C141 installments attach to the last C140 title. In the same way, C171 to C181 attach to the
// last C170 item, C191 to the last C190, and C197 to the last C195.
TRegistroC141* TBloco_C::RegistroC141New() { return UltimoC100().RegistroC140.Last().RegistroC141.New(); }
TRegistroC160* TBloco_C::RegistroC160New() { return UltimoC100().RegistroC160.New(); }
TRegistroC165* TBloco_C::RegistroC165New() { return UltimoC100().RegistroC165.New(); }
TRegistroC170* TBloco_C::RegistroC170New() { return UltimoC100().RegistroC170.New(); }
TRegistroC171* TBloco_C::RegistroC171New() { return UltimoC100().RegistroC170.Last().RegistroC171.New(); }
TRegistroC172* TBloco_C::RegistroC172New() { return UltimoC100().RegistroC170.Last().RegistroC172.New(); }
TRegistroC173* TBloco_C::RegistroC173New() { return UltimoC100().RegistroC170.Last().RegistroC173.New(); }
TRegistroC174* TBloco_C::RegistroC174New() { return UltimoC100().RegistroC170.Last().RegistroC174.New(); }
TRegistroC175* TBloco_C::RegistroC175New() { return UltimoC100().RegistroC170.Last().RegistroC175.New(); }
TRegistroC176* TBloco_C::RegistroC176New() { return UltimoC100().RegistroC170.Last().RegistroC176.New(); }
TRegistroC177* TBloco_C::RegistroC177New() { return UltimoC100().RegistroC170.Last().RegistroC177.New(); }
TRegistroC178* TBloco_C::RegistroC178New() { return UltimoC100().RegistroC170.Last().RegistroC178.New(); }
TRegistroC179* TBloco_C::RegistroC179New() { return UltimoC100().RegistroC170.Last().RegistroC179.New(); }
TRegistroC180* TBloco_C::RegistroC180New() { return UltimoC100().RegistroC170.Last().RegistroC180.New(); }
TRegistroC181* TBloco_C::RegistroC181New() { return UltimoC100().RegistroC170.Last().RegistroC181.New(); }
TRegistroC185* TBloco_C::RegistroC185New() { return UltimoC100().RegistroC185.New(); }
TRegistroC186* TBloco_C::RegistroC186New() { return UltimoC100().RegistroC186.New(); }
TRegistroC190* TBloco_C::RegistroC190New() { return UltimoC100().RegistroC190.New(); }
TRegistroC191* TBloco_C::RegistroC191New() { return UltimoC100().RegistroC190.Last().RegistroC191.New(); }
TRegistroC195* TBloco_C::RegistroC195New() { return UltimoC100().RegistroC195.New(); }
TRegistroC197* TBloco_C::RegistroC197New() { return UltimoC100().RegistroC195.Last().RegistroC197.New(); }

TRegistroC300* TBloco_C::RegistroC300New() { return RegistroC001->RegistroC300.New(); }

// The C3xx builders check each level in turn, so the message names the first missing level. For
// example, with a C300 whose last C320 has no C321, RegistroC330New reports the missing C321.
TRegistroC310* TBloco_C::RegistroC310New()
{
    TRegistroC300List& c300 = RegistroC001->RegistroC300;
    if (c300.IsEmpty())
        throw Exception(QStringLiteral("O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    return c300.Last().RegistroC310.New();
}

TRegistroC320* TBloco_C::RegistroC320New()
{
    TRegistroC300List& c300 = RegistroC001->RegistroC300;
    if (c300.IsEmpty())
        throw Exception(QStringLiteral("O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    return c300.Last().RegistroC320.New();
}

TRegistroC321* TBloco_C::RegistroC321New()
{
    TRegistroC300List& c300 = RegistroC001->RegistroC300;
    if (c300.IsEmpty())
        throw Exception(QStringLiteral("O registro C321 deve ser filho de um registro C320 filho de um registro C300, "
                                       "e não existe nenhum C300 pai!"));
    TRegistroC320List& c320 = c300.Last().RegistroC320;
    if (c320.IsEmpty())
        throw Exception(QStringLiteral("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"));
    return c320.Last().RegistroC321.New();
}

TRegistroC330* TBloco_C::RegistroC330New()
{
    TRegistroC300List& c300 = RegistroC001->RegistroC300;
    if (c300.IsEmpty())
        throw Exception(QStringLiteral("O registro C330 deve ser filho de um registro C321 filho de um registro C320 "
                                       "filho de um registro C300, e não existe nenhum C300 pai!"));
    TRegistroC320List& c320 = c300.Last().RegistroC320;
    if (c320.IsEmpty())
        throw Exception(QStringLiteral("O registro C330 deve ser filho do registro C321 filho de um registro C320, "
                                       "e não existe nenhum C320 pai!"));
    TRegistroC321List& c321 = c320.Last().RegistroC321;
    if (c321.IsEmpty())
        throw Exception(QStringLiteral("O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"));
    return c321.Last().RegistroC330.New();
}

// The C350 family has no checks of its own: C370 and C390 go under the last C350, and C380 under
// the last C370 of that C350.
TRegistroC350* TBloco_C::RegistroC350New() { return RegistroC001->RegistroC350.New(); }
TRegistroC370* TBloco_C::RegistroC370New() { return RegistroC001->RegistroC350.Last().RegistroC370.New(); }
TRegistroC380* TBloco_C::RegistroC380New()
{
    return RegistroC001->RegistroC350.Last().RegistroC370.Last().RegistroC380.New();
}
TRegistroC390* TBloco_C::RegistroC390New() { return RegistroC001->RegistroC350.Last().RegistroC390.New(); }

// A C405 attaches to the last C400, and every deeper record attaches through UltimoC405 to the
// last C405 of the last C400.
TRegistroC400* TBloco_C::RegistroC400New() { return RegistroC001->RegistroC400.New(); }
TRegistroC405* TBloco_C::RegistroC405New() { return RegistroC001->RegistroC400.Last().RegistroC405.New(); }
TRegistroC410* TBloco_C::RegistroC410New() { return UltimoC405().RegistroC410.New(); }
TRegistroC420* TBloco_C::RegistroC420New() { return UltimoC405().RegistroC420.New(); }
TRegistroC425* TBloco_C::RegistroC425New() { return UltimoC405().RegistroC420.Last().RegistroC425.New(); }
TRegistroC430* TBloco_C::RegistroC430New()
{
    return UltimoC405().RegistroC420.Last().RegistroC425.Last().RegistroC430.New();
}
TRegistroC460* TBloco_C::RegistroC460New() { return UltimoC405().RegistroC460.New(); }
TRegistroC465* TBloco_C::RegistroC465New() { return UltimoC405().RegistroC460.Last().RegistroC465.New(); }
TRegistroC470* TBloco_C::registroC470New() { return UltimoC405().RegistroC460.Last().RegistroC470.New(); }
TRegistroC480* TBloco_C::registroC480New()
{
    return UltimoC405().RegistroC460.Last().RegistroC470.Last().RegistroC480.New();
}
TRegistroC490* TBloco_C::RegistroC490New() { return UltimoC405().RegistroC490.New(); }
// C495 hangs directly under C001, not under a C400.
TRegistroC495* TBloco_C::RegistroC495New() { return RegistroC001->RegistroC495.New(); }

// The C500 to C890 families nest at most three levels deep, always under the last record of each
// level and without checks.
TRegistroC500* TBloco_C::RegistroC500New() { return RegistroC001->RegistroC500.New(); }
TRegistroC510* TBloco_C::RegistroC510New() { return RegistroC001->RegistroC500.Last().RegistroC510.New(); }
TRegistroC590* TBloco_C::RegistroC590New() { return RegistroC001->RegistroC500.Last().RegistroC590.New(); }
TRegistroC591* TBloco_C::RegistroC591New()
{
    return RegistroC001->RegistroC500.Last().RegistroC590.Last().RegistroC591.New();
}
TRegistroC595* TBloco_C::RegistroC595New() { return RegistroC001->RegistroC500.Last().RegistroC595.New(); }
TRegistroC597* TBloco_C::RegistroC597New()
{
    return RegistroC001->RegistroC500.Last().RegistroC595.Last().RegistroC597.New();
}

TRegistroC600* TBloco_C::RegistroC600New() { return RegistroC001->RegistroC600.New(); }
TRegistroC601* TBloco_C::RegistroC601New() { return RegistroC001->RegistroC600.Last().RegistroC601.New(); }
TRegistroC610* TBloco_C::RegistroC610New() { return RegistroC001->RegistroC600.Last().RegistroC610.New(); }
TRegistroC690* TBloco_C::RegistroC690New() { return RegistroC001->RegistroC600.Last().RegistroC690.New(); }
TRegistroC700* TBloco_C::RegistroC700New() { return RegistroC001->RegistroC700.New(); }
TRegistroC790* TBloco_C::RegistroC790New() { return RegistroC001->RegistroC700.Last().RegistroC790.New(); }
TRegistroC791* TBloco_C::registroC791New()
{
    return RegistroC001->RegistroC700.Last().RegistroC790.Last().RegistroC791.New();
}

TRegistroC800* TBloco_C::RegistroC800New() { return RegistroC001->RegistroC800.New(); }
TRegistroC810* TBloco_C::RegistroC810New() { return RegistroC001->RegistroC800.Last().RegistroC810.New(); }
TRegistroC850* TBloco_C::RegistroC850New() { return RegistroC001->RegistroC800.Last().RegistroC850.New(); }
TRegistroC860* TBloco_C::RegistroC860New() { return RegistroC001->RegistroC860.New(); }
TRegistroC890* TBloco_C::RegistroC890New() { return RegistroC001->RegistroC860.Last().RegistroC890.New(); }

// ---- opener and closer ------------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC001()
{
    // Null after DescartaRegistros: nothing is written.
    if (!RegistroC001) return;
    // Only the first pass writes the C001 line: the closer's count is 0 only then.
    if (RegistroC990->QTD_LIN_C == 0) {
        Add(Linha(QStringLiteral("C001")).i(RegistroC001->IND_MOV));
        // The count starts at 1 for the C001 line. Each written C100 adds one, and C990 adds
        // itself. For example, a block with one C100 that has no children closes with C990
        // reporting 3.
        RegistroC990->QTD_LIN_C = 1;
    }
    // When IND_MOV is anything but imComDados, only the C001 line is written. None of the lists is
    // walked, and this method does not clear them.
    if (RegistroC001->IND_MOV != imComDados) return;
    // Top-level writers in layout order; each frees its list after writing it, so a later pass writes only
    // what was added since.
    TRegistroC001& c001 = *RegistroC001;
    WriteRegistroC100(c001);
    WriteRegistroC300(c001);
    WriteRegistroC350(c001);
    WriteRegistroC400(c001);
    WriteRegistroC495(c001);
    WriteRegistroC500(c001);
    WriteRegistroC600(c001);
    WriteRegistroC700(c001);
    WriteRegistroC800(c001);
    WriteRegistroC860(c001);
}

void TBloco_C::WriteRegistroC990()
{
    if (!RegistroC990) return;
    // The block is done: no later pass continues the last printer.
    if (RegistroC001) RegistroC001->RegistroC400.Clear();
    FC400Aberto = nullptr;
    RegistroC990->QTD_LIN_C += 1; // the closer counts itself
    // The value written includes the C001 line and this C990 line.
    Add(Linha(QStringLiteral("C990")).i(RegistroC990->QTD_LIN_C));
}

// ---- C100 and C101 to C116 --------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC100(TRegistroC001& AC001)
{
    // Null when there is no owner. The per-document check handler is optional even when an owner
    // exists.
    const TChecksBloco_C* checks = Owner ? Owner->ChecksBloco_C() : nullptr;
    // DT_INI picks the freight table for the whole file. For example, DT_INI 2011-12-01 gives 0,
    // 2015-03-01 gives 1 and 2018-01-01 gives 2.
    const int periodoFrt = DT_INI < Data(2012, 1, 1) ? 0 : DT_INI < Data(2018, 1, 1) ? 1 : 2;
    // True from DT_INI 2012-07-01 inclusive, because the test is "not earlier than".
    const bool pgtoDesde2012_07 = !(DT_INI < Data(2012, 7, 1));

    // Set once per call: a handler that skips a document keeps skipping until it clears the flag itself.
    bool AAbortar = false;
    // Counts only the C100 records actually written. Skipped documents add nothing, either here or
    // to the line count.
    int escritos = 0;
    for (TRegistroC100& r : AC001.RegistroC100) {
        // The handler gets the record itself and the shared flag, so it can change fields before
        // they are written.
        if (checks && checks->OnCheckRegistroC100()) checks->OnCheckRegistroC100()(&r, AAbortar);
        // A skipped document's children are not written either. The list is still cleared at the
        // end, so a skipped document is dropped for good.
        if (AAbortar) continue;

        // Taken before a cancelled document's dates are blanked, so that the note names its date.
        if (r.COD_MOD == u"55" && r.COD_SIT != sdDoctoNumInutilizada && Trim(r.CHV_NFE).isEmpty())
            Check(false, QString::fromUtf8(kNFeSemChave),
                  {Trim(r.CHV_NFE), DocumentoDoAviso("nota", r.COD_MOD, r.SER, r.NUM_DOC, r.DT_DOC, r.COD_PART)});

        // The record is edited in place before the line is built. For a cancelled document the
        // dates become zero, and the two indicators map to empty text in IndFrtParaTexto and
        // IndPgtoParaTexto. Every amount passed to Valor with this flag is written empty when it
        // is zero.
        const bool cancelado = CodigoCancelado(r.COD_SIT);
        if (cancelado) {
            r.DT_DOC = TDateTime();
            r.DT_E_S = TDateTime();
            r.IND_FRT = tfNenhum;
            r.IND_PGTO = tpNenhum;
        }
        // For model 65, the ST base, the ST ICMS and the IPI amounts are written empty when zero,
        // even on a regular document.
        const bool nfce = r.COD_MOD == u"65";

        TLinha l = Linha(QStringLiteral("C100"));
        // The order of the chained calls is the column order of the C100 layout. The two
        // indicators sit right after VL_DOC and VL_MERC, so moving a call shifts every later
        // field.
        l.i(r.IND_OPER).i(r.IND_EMIT).t(r.COD_PART).t(r.COD_MOD).t(OrdinalParaTextoDoisDigitos(r.COD_SIT)).t(r.SER)
            .t(r.NUM_DOC).t(r.CHV_NFE).dq(r.DT_DOC).dq(r.DT_E_S);
        Valor(l, r.VL_DOC, cancelado).t(IndPgtoParaTexto(r.IND_PGTO, pgtoDesde2012_07));
        Valor(l, r.VL_DESC, cancelado);
        Valor(l, r.VL_ABAT_NT, cancelado);
        Valor(l, r.VL_MERC, cancelado).t(IndFrtParaTexto(r.IND_FRT, periodoFrt));
        Valor(l, r.VL_FRT, cancelado);
        Valor(l, r.VL_SEG, cancelado);
        Valor(l, r.VL_OUT_DA, cancelado);
        Valor(l, r.VL_BC_ICMS, cancelado);
        Valor(l, r.VL_ICMS, cancelado);
        Valor(l, r.VL_BC_ICMS_ST, cancelado || nfce);
        Valor(l, r.VL_ICMS_ST, cancelado || nfce);
        Valor(l, r.VL_IPI, cancelado || nfce);
        // PIS and COFINS are always written empty when zero, whatever the document's status.
        l.nq(r.VL_PIS).nq(r.VL_COFINS).nq(r.VL_PIS_ST).nq(r.VL_COFINS_ST);
        Add(l);

        // The children follow their C100 line in this fixed order. Each child writer adds its own
        // lines to the block count.
        WriteRegistroC101(r);
        WriteRegistroC105(r);
        WriteRegistroC110(r);
        WriteRegistroC120(r);
        WriteRegistroC130(r);
        WriteRegistroC140(r);
        WriteRegistroC160(r);
        WriteRegistroC165(r);
        WriteRegistroC170(r);
        WriteRegistroC185(r);
        WriteRegistroC186(r);
        WriteRegistroC190(r);
        WriteRegistroC195(r);
        // The C100 line itself is counted here, after its children. Only the total matters for
        // C990.
        RegistroC990->QTD_LIN_C += 1;
        ++escritos;
    }
    // The counter accumulates across passes, because the list is emptied right after. The next
    // call writes only documents added since.
    RegistroC100Count += escritos;
    AC001.RegistroC100.Clear();
}

void TBloco_C::WriteRegistroC101(TRegistroC100& AC100)
{
    // EscreverLista receives this record's counter and the block line count along with the line
    // builder.
    EscreverLista(AC100.RegistroC101, RegistroC101Count, RegistroC990->QTD_LIN_C, [&](TRegistroC101& i) {
        return Linha(QStringLiteral("C101")).n(i.VL_FCP_UF_DEST).n(i.VL_ICMS_UF_DEST).n(i.VL_ICMS_UF_REM);
    });
}

void TBloco_C::WriteRegistroC105(TRegistroC100& AC100)
{
    EscreverLista(AC100.RegistroC105, RegistroC105Count, RegistroC990->QTD_LIN_C, [&](TRegistroC105& i) {
        // Check runs before the line is built. The line is built with the same UF when Check
        // returns.
        Check(UFValida(i.UF), QStringLiteral("(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!"), {i.UF});
        return Linha(QStringLiteral("C105")).i(i.OPER).t(i.UF);
    });
}

void TBloco_C::WriteRegistroC110(TRegistroC100& AC100)
{
    // The first lambda builds each C110 line. The second writes that C110's children (C111 to
    // C116) in layout order.
    EscreverLista(
        AC100.RegistroC110, RegistroC110Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC110& i) { return Linha(QStringLiteral("C110")).t(i.COD_INF).t(i.TXT_COMPL); },
        [&](TRegistroC110& i) {
            WriteRegistroC111(i);
            WriteRegistroC112(i);
            WriteRegistroC113(i);
            WriteRegistroC114(i);
            WriteRegistroC115(i);
            WriteRegistroC116(i);
        });
}

void TBloco_C::WriteRegistroC111(TRegistroC110& AC110)
{
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC110.RegistroC111, RegistroC111Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC111& i) {
            // Process origins up to opJusticaEstadual are written as their ordinal, and every
            // later value becomes 9.
            const int proc = i.IND_PROC <= opJusticaEstadual ? int(i.IND_PROC) : 9;
            return Linha(QStringLiteral("C111")).t(i.NUM_PROC).i(proc);
        },
        ev ? &ev->OnBeforeWriteRegistroC111() : nullptr, ev ? &ev->OnWriteRegistroC111() : nullptr,
        ev ? &ev->OnAfterWriteRegistroC111() : nullptr);
}

void TBloco_C::WriteRegistroC112(TRegistroC110& AC110)
{
    EscreverLista(AC110.RegistroC112, RegistroC112Count, RegistroC990->QTD_LIN_C, [&](TRegistroC112& i) {
        return Linha(QStringLiteral("C112")).i(i.COD_DA).t(i.UF).t(i.NUM_DA).t(i.COD_AUT).n(i.VL_DA).dq(i.DT_VCTO)
            .dq(i.DT_PGTO);
    });
}

void TBloco_C::WriteRegistroC113(TRegistroC110& AC110)
{
    // Bloco_0 and its Registro0000 must exist here. From layout version 110, the line gains a
    // final key field; earlier files keep one field fewer.
    const bool comChave = Bloco_0->Registro0000->COD_VER >= vlVersao110;
    EscreverLista(AC110.RegistroC113, RegistroC113Count, RegistroC990->QTD_LIN_C, [&](TRegistroC113& i) {
        TLinha l = Linha(QStringLiteral("C113"));
        l.i(i.IND_OPER).i(i.IND_EMIT).t(i.COD_PART).t(i.COD_MOD).t(i.SER).t(i.SUB).t(i.NUM_DOC).dq(i.DT_DOC);
        if (comChave) l.t(i.CHV_DOCe);
        return l;
    });
}

void TBloco_C::WriteRegistroC114(TRegistroC110& AC110)
{
    EscreverLista(AC110.RegistroC114, RegistroC114Count, RegistroC990->QTD_LIN_C, [&](TRegistroC114& i) {
        return Linha(QStringLiteral("C114")).t(i.COD_MOD).t(i.ECF_FAB).t(i.ECF_CX).t(i.NUM_DOC).dq(i.DT_DOC);
    });
}

void TBloco_C::WriteRegistroC115(TRegistroC110& AC110)
{
    EscreverLista(AC110.RegistroC115, RegistroC115Count, RegistroC990->QTD_LIN_C, [&](TRegistroC115& i) {
        // ttOutros is written as 9 and every other load type as its ordinal.
        const int carga = i.IND_CARGA == ttOutros ? 9 : int(i.IND_CARGA);
        return Linha(QStringLiteral("C115")).i(carga).t(i.CNPJ_COL).t(i.IE_COL).t(i.CPF_COL).t(i.COD_MUN_COL)
            .t(i.CNPJ_ENTG).t(i.IE_ENTG).t(i.CPF_ENTG).t(i.COD_MUN_ENTG);
    });
}

void TBloco_C::WriteRegistroC116(TRegistroC110& AC110)
{
    EscreverLista(AC110.RegistroC116, RegistroC116Count, RegistroC990->QTD_LIN_C, [&](TRegistroC116& i) {
        return Linha(QStringLiteral("C116")).t(i.COD_MOD).t(i.NR_SAT).t(i.CHV_CFE).t(i.NUM_CFE).dq(i.DT_DOC);
    });
}

// ---- C120 to C165 -----------------------------------------------------------------------------------------------
// The direction rules run once per document with a non-empty list and always name both profiles.

void TBloco_C::WriteRegistroC120(TRegistroC100& AC100)
{
    // Only output operations trigger the C120 rule. C130, C160 and C165 are checked against input
    // operations instead.
    if (!AC100.RegistroC120.IsEmpty() && AC100.IND_OPER == tpSaidaPrestacao)
        Check(false,
              QStringLiteral("O RegistroC120, não deve ser gerado em movimentações de saída, no %s e no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilA", u"PerfilB"});
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC100.RegistroC120, RegistroC120Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC120& i) {
            return Linha(QStringLiteral("C120")).i(i.COD_DOC_IMP).t(i.NUM_DOC__IMP).n(i.PIS_IMP).n(i.COFINS_IMP)
                .t(i.NUM_ACDRAW);
        },
        ev ? &ev->OnBeforeWriteRegistroC120() : nullptr, ev ? &ev->OnWriteRegistroC120() : nullptr,
        ev ? &ev->OnAfterWriteRegistroC120() : nullptr);
}

void TBloco_C::WriteRegistroC130(TRegistroC100& AC100)
{
    if (!AC100.RegistroC130.IsEmpty() && AC100.IND_OPER == tpEntradaAquisicao)
        Check(false,
              QStringLiteral("O RegistroC130, não deve ser gerado em movimentações de entrada, no %s e no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilA", u"PerfilB"});
    EscreverLista(AC100.RegistroC130, RegistroC130Count, RegistroC990->QTD_LIN_C, [&](TRegistroC130& i) {
        TLinha l = Linha(QStringLiteral("C130"));
        // The seven amounts appear in this fixed column order.
        for (Currency v : {i.VL_SERV_NT, i.VL_BC_ISSQN, i.VL_ISSQN, i.VL_BC_IRRF, i.VL_IRRF, i.VL_BC_PREV, i.VL_PREV})
            l.n(v);
        return l;
    });
}

void TBloco_C::WriteRegistroC140(TRegistroC100& AC100)
{
    EscreverLista(
        AC100.RegistroC140, RegistroC140Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC140& i) {
            // tcOutros has its own code "99". Every other title type is written as two digits.
            const QString tit = i.IND_TIT == tcOutros ? QStringLiteral("99") : OrdinalParaTextoDoisDigitos(i.IND_TIT);
            // The installment count is written with width 2.
            return Linha(QStringLiteral("C140")).i(i.IND_EMIT).t(tit).t(i.DESC_TIT).t(i.NUM_TIT).i(i.QTD_PARC, 2)
                .n(i.VL_TIT);
        },
        [&](TRegistroC140& i) { WriteRegistroC141(i); });
}

void TBloco_C::WriteRegistroC141(TRegistroC140& AC140)
{
    EscreverLista(AC140.RegistroC141, RegistroC141Count, RegistroC990->QTD_LIN_C, [&](TRegistroC141& i) {
        return Linha(QStringLiteral("C141")).t(i.NUM_PARC).dq(i.DT_VCTO).n(i.VL_PARC);
    });
}

void TBloco_C::WriteRegistroC160(TRegistroC100& AC100)
{
    if (!AC100.RegistroC160.IsEmpty() && AC100.IND_OPER == tpEntradaAquisicao)
        Check(false,
              QStringLiteral("O RegistroC160, não deve ser gerado em movimentações de entrada, no %s e no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilA", u"PerfilB"});
    EscreverLista(AC100.RegistroC160, RegistroC160Count, RegistroC990->QTD_LIN_C, [&](TRegistroC160& i) {
        return Linha(QStringLiteral("C160")).t(i.COD_PART).t(i.VEIC_ID).i(i.QTD_VOL).n(i.PESO_BRT).n(i.PESO_LIQ)
            .t(i.UF_ID);
    });
}

void TBloco_C::WriteRegistroC165(TRegistroC100& AC100)
{
    if (!AC100.RegistroC165.IsEmpty() && AC100.IND_OPER == tpEntradaAquisicao)
        Check(false,
              QStringLiteral("O RegistroC165, não deve ser gerado em movimentações de entrada, no %s e no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilA", u"PerfilB"});
    EscreverLista(AC100.RegistroC165, RegistroC165Count, RegistroC990->QTD_LIN_C, [&](TRegistroC165& i) {
        return Linha(QStringLiteral("C165")).t(i.COD_PART).t(i.VEIC_ID).t(i.COD_AUT).t(i.NR_PASSE).t(i.HORA)
            .t(i.TEMPER).i(i.QTD_VOL).n(i.PESO_BRT).n(i.PESO_LIQ).t(i.NOM_MOT).t(i.CPF).t(i.UF_ID);
    });
}

// ---- C170 to C181 -----------------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC170(TRegistroC100& AC100)
{
    // Rates of PIS and COFINS in percent: two decimals before 2012, four from then on.
    const QString mascaraAliq = DT_INI < Data(2012, 1, 1) ? QStringLiteral("#0.00") : QStringLiteral("#0.0000");
    // The final VL_ABAT_NT column exists only from layout version 112. Earlier files keep one
    // field fewer.
    const bool abatimento = Bloco_0->Registro0000->COD_VER >= vlVersao112;
    // The state comes from the 0000 record, not from the document. It decides for the whole file
    // whether C177 is written.
    const bool pernambuco = Bloco_0->Registro0000->UF == u"PE";
    const QString mascaraQtd = QStringLiteral("#0.00000");
    const QString mascara3 = QStringLiteral("#0.000");
    const QString mascara4 = QStringLiteral("#0.0000");
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC100.RegistroC170, RegistroC170Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC170& i) {
            // Any assessment indicator other than monthly or ten-day is written as a single space,
            // not as an empty field.
            const QString apur = i.IND_APUR == iaMensal      ? QStringLiteral("0")
                                 : i.IND_APUR == iaDecendial ? QStringLiteral("1")
                                                             : QStringLiteral(" ");
            TLinha l = Linha(QStringLiteral("C170"));
            // The PIS and COFINS rates use mascaraAliq, so a rate of 1.65 gets two decimals before
            // 2012 and four from then on. The quantity bases use three decimals, and the rates in
            // reais use four.
            l.t(i.NUM_ITEM).t(i.COD_ITEM).t(i.DESCR_COMPL).n(i.QTD, mascaraQtd).t(i.UNID).n(i.VL_ITEM).n(i.VL_DESC)
                .i(i.IND_MOV).t(i.CST_ICMS, 3).t(i.CFOP, 4).t(i.COD_NAT).n(i.VL_BC_ICMS).n(i.ALIQ_ICMS).n(i.VL_ICMS)
                .n(i.VL_BC_ICMS_ST).n(i.ALIQ_ST).n(i.VL_ICMS_ST).t(apur).tq(i.CST_IPI, 2).t(i.COD_ENQ).vn(i.VL_BC_IPI)
                .vn(i.ALIQ_IPI).vn(i.VL_IPI).tq(i.CST_PIS, 2).nq(i.VL_BC_PIS).nq(i.ALIQ_PIS_PERC, mascaraAliq)
                .nq(i.QUANT_BC_PIS, mascara3).nq(i.ALIQ_PIS_R, mascara4).nq(i.VL_PIS).tq(i.CST_COFINS, 2)
                .nq(i.VL_BC_COFINS).nq(i.ALIQ_COFINS_PERC, mascaraAliq).nq(i.QUANT_BC_COFINS, mascara3)
                .nq(i.ALIQ_COFINS_R, mascara4).nq(i.VL_COFINS).t(i.COD_CTA);
            if (abatimento) l.nq(i.VL_ABAT_NT);
            return l;
        },
        [&](TRegistroC170& i) {
            WriteRegistroC171(i);
            WriteRegistroC172(i);
            WriteRegistroC173(i);
            WriteRegistroC174(i);
            WriteRegistroC175(i);
            WriteRegistroC176(i);
            if (pernambuco) WriteRegistroC177(i); // other states have no C177: neither written nor counted
            WriteRegistroC178(i);
            WriteRegistroC179(i);
            // C180 and C181 also receive the parent C100, because their direction check reads its
            // IND_OPER.
            WriteRegistroC180(AC100, i);
            WriteRegistroC181(AC100, i);
        },
        ev ? &ev->OnBeforeWriteRegistroC170() : nullptr, ev ? &ev->OnWriteRegistroC170() : nullptr,
        ev ? &ev->OnAfterWriteRegistroC170() : nullptr);
}

void TBloco_C::WriteRegistroC171(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC171, RegistroC171Count, RegistroC990->QTD_LIN_C, [&](TRegistroC171& i) {
        return Linha(QStringLiteral("C171")).t(i.NUM_TANQUE, 3).f(i.QTDE, 3);
    });
}

void TBloco_C::WriteRegistroC172(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC172, RegistroC172Count, RegistroC990->QTD_LIN_C, [&](TRegistroC172& i) {
        return Linha(QStringLiteral("C172")).n(i.VL_BC_ISSQN).n(i.ALIQ_ISSQN).n(i.VL_ISSQN);
    });
}

void TBloco_C::WriteRegistroC173(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC173, RegistroC173Count, RegistroC990->QTD_LIN_C, [&](TRegistroC173& i) {
        return Linha(QStringLiteral("C173")).t(i.LOTE_MED).f(i.QTD_ITEM, 3).dq(i.DT_FAB).dq(i.DT_VAL).i(i.IND_MED)
            .i(i.TP_PROD).n(i.VL_TAB_MAX);
    });
}

void TBloco_C::WriteRegistroC174(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC174, RegistroC174Count, RegistroC990->QTD_LIN_C, [&](TRegistroC174& i) {
        return Linha(QStringLiteral("C174")).i(i.IND_ARM).t(i.NUM_ARM).t(i.DESCR_COMPL);
    });
}

void TBloco_C::WriteRegistroC175(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC175, RegistroC175Count, RegistroC990->QTD_LIN_C, [&](TRegistroC175& i) {
        const int oper = i.IND_VEIC_OPER == tovVendaOutros ? 9 : int(i.IND_VEIC_OPER);
        return Linha(QStringLiteral("C175")).i(oper).t(i.CNPJ).t(i.UF).t(i.CHASSI_VEIC);
    });
}

void TBloco_C::WriteRegistroC176(TRegistroC170& AC170)
{
    // True from DT_INI 2017-01-01 inclusive. Before that date, the line ends at VL_UNIT_BC_ST.
    const bool cauda = !(DT_INI < Data(2017, 1, 1));
    const bool fcp = Bloco_0->Registro0000->COD_VER >= vlVersao112;
    EscreverLista(AC170.RegistroC176, RegistroC176Count, RegistroC990->QTD_LIN_C, [&](TRegistroC176& i) {
        TLinha l = Linha(QStringLiteral("C176"));
        l.t(i.COD_MOD_ULT_E).t(i.NUM_DOC_ULT_E).t(i.SER_ULT_E).dq(i.DT_ULT_E).t(i.COD_PART_ULT_E)
            .f(i.QUANT_ULT_E, 3).f(i.VL_UNIT_ULT_E, 3).f(i.VL_UNIT_BC_ST, 3);
        if (cauda) {
            l.t(i.CHAVE_NFE_ULT_E).t(i.NUM_ITEM_ULT_E).fq(i.VL_UNIT_BC_ICMS_ULT_E, 2).fq(i.ALIQ_ICMS_ULT_E, 2)
                .fq(i.VL_UNIT_LIMITE_BC_ICMS_ULT_E, 2).fq(i.VL_UNIT_ICMS_ULT_E, 3).fq(i.ALIQ_ST_ULT_E, 2)
                .fq(i.VL_UNIT_RES, 3).t(i.COD_RESP_RET).t(MotivoRessarcimentoParaTexto(i.COD_MOT_RES))
                .t(i.CHAVE_NFE_RET).t(i.COD_PART_NFE_RET).t(i.SER_NFE_RET).t(i.NUM_NFE_RET).t(i.ITEM_NFE_RET)
                .t(i.COD_DA).t(i.NUM_DA);
            // VL_UNIT_RES_FCP_ST is added only when both the 2017 tail and version 112 apply.
            if (fcp) l.n(i.VL_UNIT_RES_FCP_ST, 0, 3);
        }
        return l;
    });
}

void TBloco_C::WriteRegistroC177(TRegistroC170& AC170)
{
    const bool informacao = Bloco_0->Registro0000->COD_VER >= vlVersao112;
    EscreverLista(AC170.RegistroC177, RegistroC177Count, RegistroC990->QTD_LIN_C, [&](TRegistroC177& i) {
        TLinha l = Linha(QStringLiteral("C177"));
        // From version 112 the line carries only COD_INF_ITEM. Earlier versions write the IPI
        // stamp code and its quantity instead.
        if (informacao)
            l.t(i.COD_INF_ITEM);
        else
            l.t(i.COD_SELO_IPI).n(i.QT_SELO_IPI, 0, 0);
        return l;
    });
}

void TBloco_C::WriteRegistroC178(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC178, RegistroC178Count, RegistroC990->QTD_LIN_C, [&](TRegistroC178& i) {
        return Linha(QStringLiteral("C178")).t(i.CL_ENQ).n(i.VL_UNID).f(i.QUANT_PAD, 3);
    });
}

void TBloco_C::WriteRegistroC179(TRegistroC170& AC170)
{
    EscreverLista(AC170.RegistroC179, RegistroC179Count, RegistroC990->QTD_LIN_C, [&](TRegistroC179& i) {
        return Linha(QStringLiteral("C179")).n(i.BC_ST_ORIG_DEST).n(i.ICMS_ST_REP).n(i.ICMS_ST_COMPL).n(i.BC_RET)
            .n(i.ICMS_RET);
    });
}

// ---- C180 to C197 -----------------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC180(TRegistroC100& AC100, TRegistroC170& AC170)
{
    // The rule fires for output documents, or for every document when the 0000 profile is
    // pfPerfilC.
    if (!AC170.RegistroC180.IsEmpty()
        && (AC100.IND_OPER == tpSaidaPrestacao || Bloco_0->Registro0000->IND_PERFIL == pfPerfilC))
        Check(false,
              QStringLiteral("O RegistroC180, não deve ser gerado em movimentações de saída ou %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilC"});
    EscreverLista(AC170.RegistroC180, RegistroC180Count, RegistroC990->QTD_LIN_C, [&](TRegistroC180& i) {
        TLinha l = Linha(QStringLiteral("C180"));
        l.t(i.COD_RESP_RET).n(i.QUANT_CONV, 0, 6);
        l.t(i.UNID).n(i.VL_UNIT_CONV, 0, 6);
        // These four unit values share the same arguments as QUANT_CONV and VL_UNIT_CONV and
        // follow them in column order.
        for (double v : {i.VL_UNIT_ICMS_OP_CONV, i.VL_UNIT_BC_ICMS_ST_CONV, i.VL_UNIT_ICMS_ST_CONV, i.VL_UNIT_FCP_ST_CONV})
            l.n(v, 0, 6);
        return l.t(i.COD_DA).t(i.NUM_DA);
    });
}

void TBloco_C::WriteRegistroC181(TRegistroC100& AC100, TRegistroC170& AC170)
{
    // This is the same direction and profile rule as for C180, here applied to C181 under the same
    // C170.
    if (!AC170.RegistroC181.IsEmpty()
        && (AC100.IND_OPER == tpSaidaPrestacao || Bloco_0->Registro0000->IND_PERFIL == pfPerfilC))
        Check(false,
              QStringLiteral("O RegistroC181, não deve ser gerado em movimentações de saída ou %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilC"});
    EscreverLista(AC170.RegistroC181, RegistroC181Count, RegistroC990->QTD_LIN_C, [&](TRegistroC181& i) {
        TLinha l = Linha(QStringLiteral("C181"));
        l.t(i.COD_MOT_REST_COMPL).n(i.QUANT_CONV, 0, 6);
        // The fields from COD_MOD_SAIDA on describe the output document. The last four use vf,
        // like the closing fields of C185.
        return l.t(i.UNID).t(i.COD_MOD_SAIDA).t(i.SERIE_SAIDA).t(i.ECF_FAB_SAIDA).t(i.NUM_DOC_SAIDA).t(i.CHV_DFE_SAIDA)
            .dq(i.DT_DOC_SAIDA).t(i.NUM_ITEM_SAIDA).fq(i.VL_UNIT_CONV_SAIDA, 6)
            .fq(i.VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, 6).fq(i.VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA, 6)
            .fq(i.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, 6).fq(i.VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, 6)
            .fq(i.VL_UNIT_ICMS_OP_CONV_SAIDA, 6).vf(i.VL_UNIT_ICMS_ST_CONV_REST, 6).vf(i.VL_UNIT_FCP_ST_CONV_REST, 6)
            .vf(i.VL_UNIT_ICMS_ST_CONV_COMPL, 6).vf(i.VL_UNIT_FCP_ST_CONV_COMPL, 6);
    });
}

void TBloco_C::WriteRegistroC185(TRegistroC100& AC100)
{
    EscreverLista(AC100.RegistroC185, RegistroC185Count, RegistroC990->QTD_LIN_C, [&](TRegistroC185& i) {
        // Each unit value is written with six decimals through f, fq or vf.
        return Linha(QStringLiteral("C185")).t(i.NUM_ITEM).t(i.COD_ITEM).t(i.CST_ICMS).t(i.CFOP)
            .t(i.COD_MOT_REST_COMPL).f(i.QUANT_CONV, 6).t(i.UNID).f(i.VL_UNIT_CONV, 6)
            .fq(i.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6).fq(i.VL_UNIT_ICMS_OP_CONV, 6).f(i.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6)
            .f(i.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6).f(i.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6)
            .vf(i.VL_UNIT_ICMS_ST_CONV_REST, 6).vf(i.VL_UNIT_FCP_ST_CONV_REST, 6).vf(i.VL_UNIT_ICMS_ST_CONV_COMPL, 6)
            .vf(i.VL_UNIT_FCP_ST_CONV_COMPL, 6);
    });
}

void TBloco_C::WriteRegistroC186(TRegistroC100& AC100)
{
    EscreverLista(AC100.RegistroC186, RegistroC186Count, RegistroC990->QTD_LIN_C, [&](TRegistroC186& i) {
        TLinha l = Linha(QStringLiteral("C186"));
        l.t(i.NUM_ITEM).t(i.COD_ITEM).t(i.CST_ICMS).t(i.CFOP).t(i.COD_MOT_REST_COMPL);
        // QUANT_CONV takes the same arguments as the unit values in the loop below.
        l.n(i.QUANT_CONV, 0, 6);
        l.t(i.UNID).t(i.COD_MOD_ENTRADA).t(i.SERIE_ENTRADA).t(i.NUM_DOC_ENTRADA).t(i.CHV_DFE_ENTRADA)
            .dq(i.DT_DOC_ENTRADA).t(i.NUM_ITEM_ENTRADA);
        for (double v : {i.VL_UNIT_CONV_ENTRADA, i.VL_UNIT_ICMS_OP_CONV_ENTRADA, i.VL_UNIT_BC_ICMS_ST_CONV_ENTRADA,
                         i.VL_UNIT_ICMS_ST_CONV_ENTRADA, i.VL_UNIT_FCP_ST_CONV_ENTRADA})
            l.n(v, 0, 6);
        return l;
    });
}

void TBloco_C::WriteRegistroC190(TRegistroC100& AC100)
{
    // This flag is the same version 112 test as in C170 and C176, here deciding whether C191
    // exists.
    const bool fcp = Bloco_0->Registro0000->COD_VER >= vlVersao112;
    EscreverLista(
        AC100.RegistroC190, RegistroC190Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC190& i) {
            TLinha l = Linha(QStringLiteral("C190"));
            // ALIQ_ICMS is written through n with arguments 6 and 2. C197 uses the same arguments.
            l.t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2);
            return l.n(i.VL_OPR).n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).n(i.VL_RED_BC)
                .n(i.VL_IPI).t(i.COD_OBS);
        },
        [&](TRegistroC190& i) {
            if (fcp) WriteRegistroC191(i); // before 112 the C191 are neither written nor counted
        });
}

void TBloco_C::WriteRegistroC191(TRegistroC190& AC190)
{
    EscreverLista(AC190.RegistroC191, RegistroC191Count, RegistroC990->QTD_LIN_C, [&](TRegistroC191& i) {
        return Linha(QStringLiteral("C191")).n(i.VL_FCP_OP).n(i.VL_FCP_ST).n(i.VL_FCP_RET);
    });
}

void TBloco_C::WriteRegistroC195(TRegistroC100& AC100)
{
    // Each C195 observation is followed directly by its C197 adjustments.
    EscreverLista(
        AC100.RegistroC195, RegistroC195Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC195& i) { return Linha(QStringLiteral("C195")).t(i.COD_OBS).t(i.TXT_COMPL); },
        [&](TRegistroC195& i) { WriteRegistroC197(i); });
}

void TBloco_C::WriteRegistroC197(TRegistroC195& AC195)
{
    EscreverLista(AC195.RegistroC197, RegistroC197Count, RegistroC990->QTD_LIN_C, [&](TRegistroC197& i) {
        TLinha l = Linha(QStringLiteral("C197"));
        // The adjustment line carries the item code, the base, the rate, the ICMS amount and
        // VL_OUTROS, in that order.
        l.t(i.COD_AJ).t(i.DESCR_COMPL_AJ).t(i.COD_ITEM).n(i.VL_BC_ICMS).n(i.ALIQ_ICMS, 6, 2);
        return l.n(i.VL_ICMS).n(i.VL_OUTROS);
    });
}

} // namespace efdicms
