/*
 * Writes block A in one or more passes. A pass writes the A001 opener once. It then writes the
 * establishments not yet written, or re-enters the last one, and under each establishment writes
 * its documents and their four child lists. Converters in the anonymous namespace turn the block's
 * coded fields into layout text and return an empty string for any value they do not map. Each
 * written line adds to RegistroA990->QTD_LIN_A and to its per-type counter. Each A100 list is
 * emptied after it is written, so a later pass sees only the documents added since.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdpc {

namespace {

// The converters return an empty string for values they do not cover; only COD_SIT is checked, and
// the others pass the empty text on as the field.
QString IndOperParaTexto(TOrvoIndOper v)
{
    switch (v) {
    case itoContratado: return QStringLiteral("0");
    case itoPrestado: return QStringLiteral("1");
    }
    return QString();
}

QString IndEmitParaTexto(TOrvoIndEmit v)
{
    switch (v) {
    case iedfProprio: return QStringLiteral("0");
    case iedfTerceiro: return QStringLiteral("1");
    }
    return QString();
}

// Service documents know only the regular and the cancelled situation.
QString CodSitA100ParaTexto(TOrvoCodSit v)
{
    switch (v) {
    case sdfRegular: return QStringLiteral("00");
    case sdfCancelado: return QStringLiteral("02");
    default: return QString();
    }
}

// Services have no period rule: "sem pagamento" is always 9.
QString IndPgtoParaTexto(TOrvoIndPgto v)
{
    switch (v) {
    case tpVista: return QStringLiteral("0");
    case tpPrazo: return QStringLiteral("1");
    case tpSemPagamento: return QStringLiteral("9");
    // tpNenhum deliberately yields an empty field; WriteRegistroA100 sets it on cancelled
    // documents.
    case tpNenhum: break;
    }
    return QString();
}

QString LocalExecServicoParaTexto(TOrvoLocalExecServico v)
{
    switch (v) {
    case lesExecutPais: return QStringLiteral("0");
    case lesExecutExterior: return QStringLiteral("1");
    }
    return QString();
}


QString IndOrigCredParaTexto(TOrvoIndOrigCred v)
{
    switch (v) {
    case opcMercadoInterno: return QStringLiteral("0");
    case opcImportacao: return QStringLiteral("1");
    // opcVazio likewise gives an empty field.
    case opcVazio: break;
    }
    return QString();
}

} // namespace

// The qualified call keeps virtual dispatch out of the constructor, so this class's own
// PreparaRegistros runs.
TBloco_A::TBloco_A() { TBloco_A::PreparaRegistros(); }

TBloco_A::~TBloco_A() = default;

void TBloco_A::PreparaRegistros()
{
    RegistroA001 = std::make_unique<TRegistroA001>();
    RegistroA990 = std::make_unique<TRegistroA990>();
    // Resetting the counters also resets RegistroA010Count, so a freshly prepared block starts
    // writing at the first establishment.
    ZeraContadores();
}

// The counters are left alone here; only PreparaRegistros zeroes them.
void TBloco_A::DescartaRegistros()
{
    RegistroA001.reset();
    RegistroA990.reset();
}

// ---- Builders

TRegistroA010* TBloco_A::RegistroA010New() { return RegistroA001->RegistroA010.New(); }
// Appends under the last establishment; if there is none yet, Last fails and nothing is appended.
TRegistroA100* TBloco_A::RegistroA100New() { return RegistroA001->RegistroA010.Last().RegistroA100.New(); }
TRegistroA110* TBloco_A::RegistroA110New() { return UltimoA100().RegistroA110.New(); }
TRegistroA111* TBloco_A::RegistroA111New() { return UltimoA100().RegistroA111.New(); }
TRegistroA120* TBloco_A::RegistroA120New() { return UltimoA100().RegistroA120.New(); }
TRegistroA170* TBloco_A::RegistroA170New() { return UltimoA100().RegistroA170.New(); }

// ---- Writers

void TBloco_A::WriteRegistroA001()
{
    // Written in several passes: the opener only on the first.
    if (RegistroA990->QTD_LIN_A == 0) {
        Add(Linha(QStringLiteral("A001")).i(RegistroA001->IND_MOV));
        RegistroA990->QTD_LIN_A += 1;
    }
    // With imSemDados only the opener line is written.
    if (RegistroA001->IND_MOV == imComDados) WriteRegistroA010(*RegistroA001);
}

void TBloco_A::WriteRegistroA010(TRegistroA001& A001)
{
    TRegistroA010List& lista = A001.RegistroA010;
    const int N = lista.Count();
    // Example: the first pass has 2 establishments with Count = 0, so it writes items 0 and 1 and
    // sets Count = 2. If a later pass finds N = 2 still, it takes the else branch and writes the
    // new documents under item 1.
    if (RegistroA010Count < N) {
        for (int i = RegistroA010Count; i < N; ++i) {
            TRegistroA010& r = lista.Items(i);
            // A failed check reports the bad CNPJ, and writing goes on with the line anyway.
            Check(CNPJValido(r.CNPJ), QStringLiteral("(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            // The total grows only when EscreverLinha reports that the line went out.
            if (EscreverLinha(Linha(QStringLiteral("A010")).t(r.CNPJ, 14))) RegistroA990->QTD_LIN_A += 1;
            WriteRegistroA100(r);
        }
        RegistroA010Count = N;
    } else if (N > 0) {
        // No new establishment: the documents added since the last pass go under the last one written.
        WriteRegistroA100(lista.Items(RegistroA010Count - 1));
    }
    // With data announced but no establishment there is nothing to write below the opener.
}

void TBloco_A::WriteRegistroA100(TRegistroA010& A010)
{
    // EscreverLista receives the list, the A100 type counter and the block total, followed by a
    // line builder and a writer for each item's children.
    EscreverLista(
        A010.RegistroA100, RegistroA100Count, RegistroA990->QTD_LIN_A,
        [&](TRegistroA100& r) {
            const QString codSit = CodSitA100ParaTexto(r.COD_SIT);
            // An empty converter result means the situation is neither regular nor cancelled; the
            // message shows the situation's general code text next to the document number.
            Check(!codSit.isEmpty(),
                  QStringLiteral("(A-100) DOCUMENTO: A situação \"%s\" do documento \"%s\" não existe no registro A100 "
                                 "(somente 00 ou 02)!"),
                  {CodSitParaTexto(r.COD_SIT), r.NUM_DOC});
            const bool cancelado = r.COD_SIT == sdfCancelado;
            if (cancelado) {
                // A cancelled document carries no key, dates or payment; its zero values are empty fields.
                r.CHV_NFSE.clear();
                r.DT_DOC = TDateTime();
                r.DT_EXE_SERV = TDateTime();
                r.IND_PGTO = tpNenhum;
            }
            TLinha l = Linha(QStringLiteral("A100"));
            // Every money field of the document goes through this lambda. A Null VL_DOC becomes 0;
            // it is written with nq for a cancelled document and with n for any other.
            auto valor = [&](const QVariant& v) {
                const long double n = ValorVariant(v);
                cancelado ? l.nq(n) : l.n(n);
            };
            l.t(IndOperParaTexto(r.IND_OPER)).t(IndEmitParaTexto(r.IND_EMIT)).t(r.COD_PART).t(codSit).t(r.SER)
                .t(r.SUB).t(r.NUM_DOC).t(r.CHV_NFSE).dq(r.DT_DOC).dq(r.DT_EXE_SERV);
            valor(r.VL_DOC);
            l.t(IndPgtoParaTexto(r.IND_PGTO));
            // The loop order is the field order of the line, so it must keep matching the struct's
            // member order.
            for (const QVariant* v : {&r.VL_DESC, &r.VL_BC_PIS, &r.VL_PIS, &r.VL_BC_COFINS, &r.VL_COFINS, &r.VL_PIS_RET,
                                      &r.VL_COFINS_RET, &r.VL_ISS})
                valor(*v);
            return l;
        },
        [&](TRegistroA100& r) {
            // Children are written in a fixed order: A110, A111, A120, then A170.
            WriteRegistroA110(r);
            WriteRegistroA111(r);
            WriteRegistroA120(r);
            WriteRegistroA170(r);
        });
    // Emptying the list lets a pass that re-enters this establishment see only the documents
    // appended since; RegistroA100Count keeps the running total.
    A010.RegistroA100.Clear();
}

void TBloco_A::WriteRegistroA110(TRegistroA100& A100)
{
    EscreverLista(A100.RegistroA110, RegistroA110Count, RegistroA990->QTD_LIN_A, [&](TRegistroA110& r) {
        return Linha(QStringLiteral("A110")).t(r.COD_INF).t(r.TXT_COMPL);
    });
}

void TBloco_A::WriteRegistroA111(TRegistroA100& A100)
{
    EscreverLista(A100.RegistroA111, RegistroA111Count, RegistroA990->QTD_LIN_A, [&](TRegistroA111& r) {
        return Linha(QStringLiteral("A111")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_A::WriteRegistroA120(TRegistroA100& A100)
{
    EscreverLista(A100.RegistroA120, RegistroA120Count, RegistroA990->QTD_LIN_A, [&](TRegistroA120& r) {
        // A120 applies no cancellation rule: each amount goes through n, with Null read as 0.
        return Linha(QStringLiteral("A120")).n(ValorVariant(r.VL_TOT_SERV)).n(ValorVariant(r.VL_BC_PIS))
            .n(ValorVariant(r.VL_PIS_IMP)).dq(r.DT_PAG_PIS).n(ValorVariant(r.VL_BC_COFINS))
            .n(ValorVariant(r.VL_COFINS_IMP)).dq(r.DT_PAG_COFINS).t(LocalExecServicoParaTexto(r.LOC_EXE_SERV));
    });
}

void TBloco_A::WriteRegistroA170(TRegistroA100& A100)
{
    EscreverLista(A100.RegistroA170, RegistroA170Count, RegistroA990->QTD_LIN_A, [&](TRegistroA170& r) {
        // NUM_ITEM goes out as an integer, and the coded fields go through their converters in the
        // layout's order.
        return Linha(QStringLiteral("A170")).i(r.NUM_ITEM).t(r.COD_ITEM).t(r.DESCR_COMPL).n(ValorVariant(r.VL_ITEM))
            .n(ValorVariant(r.VL_DESC)).t(NatBcCredParaTexto(r.NAT_BC_CRED)).t(IndOrigCredParaTexto(r.IND_ORIG_CRED))
            .t(CstPisParaTexto(r.CST_PIS)).n(ValorVariant(r.VL_BC_PIS)).n(ValorVariant(r.ALIQ_PIS))
            .n(ValorVariant(r.VL_PIS)).t(CstCofinsParaTexto(r.CST_COFINS)).n(ValorVariant(r.VL_BC_COFINS))
            .n(ValorVariant(r.ALIQ_COFINS)).n(ValorVariant(r.VL_COFINS)).t(r.COD_CTA).t(r.COD_CCUS);
    });
}

// Example: an opener, one A010, two A100 lines and this closer give QTD_LIN_A = 5.
void TBloco_A::WriteRegistroA990()
{
    RegistroA990->QTD_LIN_A += 1; // the closer counts itself
    Add(Linha(QStringLiteral("A990")).i(RegistroA990->QTD_LIN_A));
}

} // namespace efdpc
