// Block M of the TXT output: the stored credits, contributions and revenues without contribution, as stored.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "editor_common/ConversoesRegistro.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

using namespace efdpc;
using namespace editorpc;

namespace {
// Writes block M of the EFD Contribuições file from the stored rows of the current file. Each
// register table is read through a TRegistrosLidos and copied field by field into a new register
// of the writer's block M. Child rows are read with their parent's key right after the parent is
// created, so each parent is followed by its own children. Each child TTabela here is built with
// its parent's table (M105 with M100, M210 with M200, and so on). Revenue details without NAT_REC
// are still written, and each one is also noted in the generation report as refused, with the
// steps to mend it.
const TTabela M100{"M100"}, M105{"M105", &M100}, M200{"M200"}, M210{"M210", &M200}, M400{"M400"},
    M410{"M410", &M400}, M500{"M500"}, M505{"M505", &M500}, M600{"M600"}, M610{"M610", &M600}, M800{"M800"},
    M810{"M810", &M800};

// A revenue detail without its nature of revenue, which the validator refuses (the checker's required field).
// %s: what to do.
const char* const kSemNatureza = "receita sem natureza da receita (NAT_REC): %s";
const char* const kNaturezaNoERP =
    "informe a natureza da receita (NATUREZARECEITA) dos produtos do CST no ERP, pela tabela do CST";
// The PIS/Pasep and the COFINS detail of one revenue take the same code. %s: where the editor shows the M410, then
// the M810.
const char* const kNaturezaNoEditor =
    "informe NAT_REC, o mesmo código no M410 e no M810 da receita, %s, e %s";
// The four %s are the detail register, its total register, the CST as stored and the revenue
// value, in the order AnotarSemNatureza passes them.
const char* const kSemNaturezaLinha = "%s sob o %s de CST %s: receita %s";

// M200 and M600 are filled by this one reader because they have the same consolidation fields.
// Each value is read by column name from the current row of d.
void Consolidacao(TConsolidacaoContribuicao& r, TRegistrosLidos& d)
{
    Numero(r.VL_TOT_CONT_NC_PER, d, "VL_TOT_CONT_NC_PER");
    Numero(r.VL_TOT_CRED_DESC, d, "VL_TOT_CRED_DESC");
    Numero(r.VL_TOT_CRED_DESC_ANT, d, "VL_TOT_CRED_DESC_ANT");
    Numero(r.VL_TOT_CONT_NC_DEV, d, "VL_TOT_CONT_NC_DEV");
    Numero(r.VL_RET_NC, d, "VL_RET_NC");
    Numero(r.VL_OUT_DED_NC, d, "VL_OUT_DED_NC");
    Numero(r.VL_CONT_NC_REC, d, "VL_CONT_NC_REC");
    Numero(r.VL_TOT_CONT_CUM_PER, d, "VL_TOT_CONT_CUM_PER");
    Numero(r.VL_RET_CUM, d, "VL_RET_CUM");
    Numero(r.VL_OUT_DED_CUM, d, "VL_OUT_DED_CUM");
    Numero(r.VL_CONT_CUM_REC, d, "VL_CONT_CUM_REC");
    Numero(r.VL_TOT_CONT_REC, d, "VL_TOT_CONT_REC");
}

// M410 and M810 are both filled here. NAT_REC is copied as stored, even when empty, so that
// AnotarSemNatureza can check it after the register exists.
void ReceitaDetalhe(TReceitaIsentaDetalhe& r, TRegistrosLidos& d)
{
    r.NAT_REC = d.Texto("NAT_REC");
    Numero(r.VL_REC, d, "VL_REC");
    r.COD_CTA = d.Texto("COD_CTA");
    r.DESC_COMPL = d.Texto("DESC_COMPL");
}

// What to do about a revenue detail without nature, M410 or M810: the code in the ERP for the filings to come, and
// in both details of the revenue in this one.
QString ProvidenciaNatureza()
{
    using geracao::TEscrituracao;
    // The steps have two parts: the ERP step for later filings, and the editor step. The editor
    // step's two %s take the M410's place (NoEditor) and the M810's route (RotaNoEditor), in that
    // order.
    return geracao::Providencia(
        TEscrituracao::Contribuicoes, QString::fromUtf8(kNaturezaNoERP),
        Format(QString::fromUtf8(kNaturezaNoEditor),
               {geracao::NoEditor(TEscrituracao::Contribuicoes, QStringLiteral("M410")),
                geracao::RotaNoEditor(TEscrituracao::Contribuicoes, QStringLiteral("M810"))}));
}

// The save names it with where to mend it; the checker's entry of the empty field takes these words.
void AnotarSemNatureza(geracao::TRelatorioGeracao& Relatorio, const char* Detalhe, const char* Total,
                       const QString& CST, const TReceitaIsentaDetalhe& Receita)
{
    // A NAT_REC of only spaces counts as missing, because trimmed() leaves it empty.
    if (!Receita.NAT_REC.trimmed().isEmpty())
        return;
    const QString detalhe = QLatin1String(Detalhe), total = QLatin1String(Total);
    // The note has no field value. VL_REC is shown from its raw value with two decimals. Recusa
    // marks the line as one the validator refuses.
    Relatorio.AnotarNoArquivo(detalhe, QStringLiteral("NAT_REC"), QString(),
                              Format(QString::fromUtf8(kSemNaturezaLinha),
                                     {detalhe, total, CST, FormatFixedRaw4(Receita.VL_REC.raw(), 2, true)}),
                              {.Texto = Format(QString::fromUtf8(kSemNatureza), {ProvidenciaNatureza()}),
                               .Recusa = true,
                               .Regra = "obrigatorio"});
}

// The code maps to the enum by its position in kCodigos: "01" gives 0, "06" gives 5 and "99" gives
// 6, so the enum order has to match this table. Any other code goes to CodigoInvalido.
TOrvoIndTipCoop TipoCooperativa(const QString& Codigo)
{
    static const char* const kCodigos[] = {"01", "02", "03", "04", "05", "06", "99"};
    for (int i = 0; i < int(std::size(kCodigos)); ++i)
        if (Codigo == QLatin1String(kCodigos[i]))
            return TOrvoIndTipCoop(i);
    editorsped::CodigoInvalido(Codigo);
}
} // namespace

// M001 is created in every case, and its IND_MOV comes from BlocoMSemDados. Credits (M100/M105,
// M500/M505) are added first, then contributions (M200/M210, M600/M610/M611), then revenues
// without contribution (M400/M410, M800/M810), and the block is written once at the end.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoM()
{
    TBloco_M& b = *FOrvo->Bloco_M();
    const bool semDados = BlocoMSemDados();
    b.RegistroM001New()->IND_MOV = semDados ? imSemDados : imComDados;
    // When the header marks the block as without data, no table is opened and the block holds only
    // M001.
    if (semDados) {
        FOrvo->WriteBloco_M();
        return;
    }

    // One reader per table, each bound to the connection, its TTabela and the file id. All of them
    // exist before the loops because the child readers run inside their parents' callbacks.
    TRegistrosLidos tM100(Conexao(), M100, FArquivo), tM105(Conexao(), M105, FArquivo),
        tM200(Conexao(), M200, FArquivo), tM210(Conexao(), M210, FArquivo), tM400(Conexao(), M400, FArquivo),
        tM410(Conexao(), M410, FArquivo), tM500(Conexao(), M500, FArquivo), tM505(Conexao(), M505, FArquivo),
        tM600(Conexao(), M600, FArquivo), tM610(Conexao(), M610, FArquivo), tM800(Conexao(), M800, FArquivo),
        tM810(Conexao(), M810, FArquivo);
    // Runs once for each stored M100 of this file. Inside the callback, tM100 holds the current
    // row.
    tM100.ParaCada(FArquivo, [&] {
        TRegistrosLidos& d = tM100;
        TRegistroM100& r = *b.RegistroM100New();
        r.COD_CRED = d.Texto("COD_CRED");
        r.IND_CRED_ORI = TOrvoIndCredOri(d.Ordinal("IND_CRED_ORI", 2));
        Numero(r.VL_BC_PIS, d, "VL_BC_PIS");
        Numero(r.ALIQ_PIS, d, "ALIQ_PIS");
        Numero(r.QUANT_BC_PIS, d, "QUANT_BC_PIS");
        Numero(r.ALIQ_PIS_QUANT, d, "ALIQ_PIS_QUANT");
        Numero(r.VL_CRED, d, "VL_CRED");
        Numero(r.VL_AJUS_ACRES, d, "VL_AJUS_ACRES");
        Numero(r.VL_AJUS_REDUC, d, "VL_AJUS_REDUC");
        Numero(r.VL_CRED_DIF, d, "VL_CRED_DIF");
        Numero(r.VL_CRED_DISP, d, "VL_CRED_DISP");
        r.IND_DESC_CRED = TOrvoIndDescCred(d.Ordinal("IND_DESC_CRED", 2));
        Numero(r.VL_CRED_DESC, d, "VL_CRED_DESC");
        Numero(r.SLD_CRED, d, "SLD_CRED");
        // Only the M105 rows under the current M100's key are read, and each is created right
        // after its parent in the writer.
        tM105.ParaCada(tM100.Chave(), [&] {
            TRegistrosLidos& c = tM105;
            TRegistroM105& i = *b.RegistroM105New();
            i.NAT_BC_CRED = TOrvoNatBcCred(NaturezaBaseCredito(c.Texto("NAT_BC_CRED")));
            i.CST_PIS = TOrvoCstPis(SituacaoTributariaPIS(c.Texto("CST_PIS")));
            Numero(i.VL_BC_PIS_TOT, c, "VL_BC_PIS_TOT");
            Numero(i.VL_BC_PIS_CUM, c, "VL_BC_PIS_CUM");
            Numero(i.VL_BC_PIS_NC, c, "VL_BC_PIS_NC");
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.QUANT_BC_PIS_TOT, c, "QUANT_BC_PIS_TOT");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            i.DESC_CRED = c.Texto("DESC_CRED");
        });
    });

    // The COFINS counterpart of M100/M105. Note that the deferred credit field here is
    // VL_CRED_DIFER, while M100 uses VL_CRED_DIF.
    tM500.ParaCada(FArquivo, [&] {
        TRegistrosLidos& d = tM500;
        TRegistroM500& r = *b.RegistroM500New();
        r.COD_CRED = d.Texto("COD_CRED");
        r.IND_CRED_ORI = TOrvoIndCredOri(d.Ordinal("IND_CRED_ORI", 2));
        Numero(r.VL_BC_COFINS, d, "VL_BC_COFINS");
        Numero(r.ALIQ_COFINS, d, "ALIQ_COFINS");
        Numero(r.QUANT_BC_COFINS, d, "QUANT_BC_COFINS");
        Numero(r.ALIQ_COFINS_QUANT, d, "ALIQ_COFINS_QUANT");
        Numero(r.VL_CRED, d, "VL_CRED");
        Numero(r.VL_AJUS_ACRES, d, "VL_AJUS_ACRES");
        Numero(r.VL_AJUS_REDUC, d, "VL_AJUS_REDUC");
        Numero(r.VL_CRED_DIFER, d, "VL_CRED_DIFER");
        Numero(r.VL_CRED_DISP, d, "VL_CRED_DISP");
        r.IND_DESC_CRED = TOrvoIndDescCred(d.Ordinal("IND_DESC_CRED", 2));
        Numero(r.VL_CRED_DESC, d, "VL_CRED_DESC");
        Numero(r.SLD_CRED, d, "SLD_CRED");
        tM505.ParaCada(tM500.Chave(), [&] {
            TRegistrosLidos& c = tM505;
            TRegistroM505& i = *b.RegistroM505New();
            i.NAT_BC_CRED = TOrvoNatBcCred(NaturezaBaseCredito(c.Texto("NAT_BC_CRED")));
            i.CST_COFINS = TOrvoCstCofins(SituacaoTributariaCOFINS(c.Texto("CST_COFINS")));
            Numero(i.VL_BC_COFINS_TOT, c, "VL_BC_COFINS_TOT");
            Numero(i.VL_BC_COFINS_CUM, c, "VL_BC_COFINS_CUM");
            Numero(i.VL_BC_COFINS_NC, c, "VL_BC_COFINS_NC");
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.QUANT_BC_COFINS_TOT, c, "QUANT_BC_COFINS_TOT");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            i.DESC_CRED = c.Texto("DESC_CRED");
        });
    });

    // The M200 fields come from Consolidacao, and its M210 rows are read under the M200's key.
    tM200.ParaCada(FArquivo, [&] {
        Consolidacao(*b.RegistroM200New(), tM200);
        tM210.ParaCada(tM200.Chave(), [&] {
            TRegistrosLidos& c = tM210;
            TRegistroM210& i = *b.RegistroM210New();
            i.COD_CONT = TOrvoCodCont(CodigoContribuicao(c.Texto("COD_CONT")));
            Numero(i.VL_REC_BRT, c, "VL_REC_BRT");
            Numero(i.VL_BC_CONT, c, "VL_BC_CONT");
            // No adjustment of the base is stored (M215): the adjusted base of the 2019 layout is the base.
            i.VL_BC_CONT_AJUS = i.VL_BC_CONT;
            Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
            Numero(i.VL_CONT_APUR, c, "VL_CONT_APUR");
            Numero(i.VL_AJUS_ACRES, c, "VL_AJUS_ACRES");
            Numero(i.VL_AJUS_REDUC, c, "VL_AJUS_REDUC");
            Numero(i.VL_CONT_DIFER, c, "VL_CONT_DIFER");
            Numero(i.VL_CONT_DIFER_ANT, c, "VL_CONT_DIFER_ANT");
            Numero(i.VL_CONT_PER, c, "VL_CONT_PER");
        });
    });

    tM600.ParaCada(FArquivo, [&] {
        Consolidacao(*b.RegistroM600New(), tM600);
        tM610.ParaCada(tM600.Chave(), [&] {
            TRegistrosLidos& c = tM610;
            TRegistroM610& i = *b.RegistroM610New();
            i.COD_CONT = TOrvoCodCont(CodigoContribuicao(c.Texto("COD_CONT")));
            Numero(i.VL_REC_BRT, c, "VL_REC_BRT");
            Numero(i.VL_BC_CONT, c, "VL_BC_CONT");
            i.VL_BC_CONT_AJUS = i.VL_BC_CONT; // no M615 stored, as for M210
            Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
            Numero(i.VL_CONT_APUR, c, "VL_CONT_APUR");
            Numero(i.VL_AJUS_ACRES, c, "VL_AJUS_ACRES");
            Numero(i.VL_AJUS_REDUC, c, "VL_AJUS_REDUC");
            Numero(i.VL_CONT_DIFER, c, "VL_CONT_DIFER");
            Numero(i.VL_CONT_DIFER_ANT, c, "VL_CONT_DIFER_ANT");
            Numero(i.VL_CONT_PER, c, "VL_CONT_PER");
            // The M611 data is stored on the M610 row itself. An M611 is created only when
            // REGM611IND_TIP_COOP is non-empty, so TipoCooperativa never receives an empty code
            // from here.
            const QString cooperativa = c.Texto("REGM611IND_TIP_COOP");
            if (!cooperativa.isEmpty()) {
                TRegistroM611& r611 = *b.RegistroM611New();
                r611.IND_TIP_COOP = TipoCooperativa(cooperativa);
                Numero(r611.VL_BC_CONT_ANT_EXC_COOP, c, "R6VL_BC_CONT_ANT_EXC_COOP");
                Numero(r611.VL_EXC_COOP_GER, c, "R611VL_EXC_COOP_GER");
                Numero(r611.VL_EXC_ESP_COOP, c, "R611VL_EXC_ESP_COOP");
                Numero(r611.VL_BC_CONT, c, "R611VL_BC_CONT");
            }
        });
    });

    tM400.ParaCada(FArquivo, [&] {
        TRegistrosLidos& d = tM400;
        TRegistroM400& r = *b.RegistroM400New();
        r.CST_PIS = TOrvoCstPis(SituacaoTributariaPIS(d.Texto("CST_PIS")));
        Numero(r.VL_TOT_REC, d, "VL_TOT_REC");
        r.COD_CTA = d.Texto("COD_CTA");
        r.DESC_COMPL = d.Texto("DESC_COMPL");
        tM410.ParaCada(tM400.Chave(), [&] {
            TRegistroM410& i = *b.RegistroM410New();
            ReceitaDetalhe(i, tM410);
            // d is still the parent M400 row, so the note shows the CST under which the revenue
            // was stored.
            AnotarSemNatureza(*FRelatorio, "M410", "M400", d.Texto("CST_PIS"), i);
        });
    });

    tM800.ParaCada(FArquivo, [&] {
        TRegistrosLidos& d = tM800;
        TRegistroM800& r = *b.RegistroM800New();
        r.CST_COFINS = TOrvoCstCofins(SituacaoTributariaCOFINS(d.Texto("CST_COFINS")));
        Numero(r.VL_TOT_REC, d, "VL_TOT_REC");
        r.COD_CTA = d.Texto("COD_CTA");
        r.DESC_COMPL = d.Texto("DESC_COMPL");
        tM810.ParaCada(tM800.Chave(), [&] {
            TRegistroM810& i = *b.RegistroM810New();
            ReceitaDetalhe(i, tM810);
            // Same note as for M410, with the COFINS CST of the parent M800.
            AnotarSemNatureza(*FRelatorio, "M810", "M800", d.Texto("CST_COFINS"), i);
        });
    });

    // Writes every register created above, or only M001 when the block has no data.
    FOrvo->WriteBloco_M();
}

