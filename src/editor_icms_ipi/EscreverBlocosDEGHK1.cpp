// Blocks D, E, G, H, K and 1 of the TXT output from the stored registers.
#include "editor_common/LeituraRegistros.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/ObrigacaoICMS.h"

#include <QHash>
#include <utility>

using namespace efdicms;
using namespace editoricms;
using namespace editorsped;

namespace {
// Message template for the report when a stored 1600 row is written as a 1601; EscreverBloco1
// fills %1 with the layout version text from register 0000, one entry per converted row.
const char* const k1600Como1601 =
    "gravado como registro 1601 (o leiaute %1 não tem o 1600): COD_PART_IP e COD_PART_IT com este participante, "
    "TOT_VS com a soma de TOT_CREDITO e TOT_DEBITO";

// The second argument names the table a register nests under. Tables that have one are read per
// parent row, as in t190.ParaCada(id100). Tables without one (D100, D500) are read per file, as in
// t100.ParaCada(FArquivo).
const TTabela D100{"D100"}, D190{"D190", &D100}, D195{"D195", &D100}, D197{"D197", &D195}, D500{"D500"},
    D590{"D590", &D500};
// E110, E210 and E520 have no table of their own here; they are filled from the stored E100, E200
// and E500 rows.
const TTabela E100{"E100"}, E116{"E116", &E100}, E200{"E200"}, E250{"E250", &E200}, E500{"E500"},
    E510{"E510", &E500};
// H020 sits two levels down: it is read per H010 key, and each H010 is read per H005 key.
const TTabela H005{"H005"}, H010{"H010", &H005}, H020{"H020", &H010};
// K235 and K255 are read per K230 and K250 row. Every other K table is read per K100 row.
const TTabela K100{"K100"}, K200{"K200", &K100}, K220{"K220", &K100}, K230{"K230", &K100}, K235{"K235", &K230},
    K250{"K250", &K100}, K255{"K255", &K250}, K280{"K280", &K100};
// R1010 and R1600 have no parent. 1010 is read only at its first stored row of the file, and 1600
// rows are read per file.
const TTabela R1010{"1010"}, R1300{"1300"}, R1310{"1310", &R1300}, R1320{"1320", &R1310}, R1350{"1350"},
    R1360{"1360", &R1350}, R1370{"1370", &R1350}, R1600{"1600"};

// The stored rows block K's registers were built from: the writer checks its rules only as it writes, after the
// rows were read, and tells the register object and the field that broke one.
class TOrigensK {
public:
    // Keys on the address of the register object that Bloco_K created, so the object must stay
    // alive until WriteBloco_K has run. The register name and key come from the reader's current
    // row, so this must be called inside that reader's ParaCada body, right after the register is
    // created.
    void Anotar(const void* Registro, const TRegistrosLidos& Linhas)
    {
        // QHash::insert replaces any earlier entry for the same address, so each object keeps only
        // the row it was last annotated with.
        FLinhas.insert(Registro, {Linhas.Registro(), Linhas.Chave()});
    }
    // The writer's error at the row it came from (its stored column); anything else passes unchanged.
    [[noreturn]] void Erro(const ERegraBlocoK& e) const
    {
        // e.Registro is the address of the register object the writer rejected; it is looked up
        // among the annotated ones.
        const auto it = FLinhas.constFind(e.Registro);
        // A register that was never annotated cannot be traced to a row, so the same error goes on
        // to the caller.
        if (it == FLinhas.cend()) throw e;
        // Reports the error at the stored table and row key, with the layout field name turned
        // into that table's column name.
        ErroNoRegistro(it->first, it->second, Coluna(it->first, e.Campo), e.Message());
    }

private:
    // K280 stores the layout's names; the other tables name their columns descriptively.
    static QString Coluna(const QString& Registro, const char* Campo)
    {
        // Pairs of register, layout field and stored column, listed only where the stored name
        // differs. For example, Coluna("K200", "COD_PART") gives "CodigoParticipante".
        static const struct {
            const char *registro, *campo, *coluna;
        } colunas[] = {
            {"K100", "DT_INI", "DataInicial"},         {"K100", "DT_FIN", "DataFinal"},
            {"K200", "DT_EST", "DataEstoqueFinal"},    {"K200", "COD_PART", "CodigoParticipante"},
            {"K220", "DT_MOV", "DataMovimentoInterna"}, {"K230", "DT_INI_OP", "DataInicioProducao"},
            {"K230", "COD_DOC_OP", "CodigoOrdemProducao"}, {"K235", "DT_SAIDA", "DataSaida"},
            {"K250", "DT_PROD", "DataProducaoTerceiro"},
        };
        // This is a linear scan over a handful of entries, and the first match on both register
        // and field wins.
        for (const auto& c : colunas)
            if (Registro == QLatin1String(c.registro) && qstrcmp(Campo, c.campo) == 0)
                return QString::fromLatin1(c.coluna);
        // Any unlisted pair falls back to the layout name, so Coluna("K280", "COD_PART") gives
        // "COD_PART", which is K280's own column.
        return QString::fromLatin1(Campo);
    }

    // Maps each register object's address to its stored register name and row key, as read from
    // TRegistrosLidos::Registro() and Chave().
    QHash<const void*, std::pair<QString, qint64>> FLinhas;
};
} // namespace

void TArquivoSpeedFiscalICMS::EscreverBlocoD()
{
    // Each register below is created with a New call inside the loop over its stored rows.
    // Children are therefore created right after their parent and before the parent's next
    // sibling.
    TBloco_D& b = *FOrvo->Bloco_D();
    // D001's movement indicator is looked up by this key string and cast straight to the enum.
    b.RegistroD001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroD001IND_MOV"));
    // One reader per table, all bound to the same connection and file FArquivo.
    TRegistrosLidos t100(Conexao(), D100, FArquivo), t190(Conexao(), D190, FArquivo), t195(Conexao(), D195, FArquivo),
        t197(Conexao(), D197, FArquivo), t500(Conexao(), D500, FArquivo), t590(Conexao(), D590, FArquivo);
    // Level 2 counts the block's top-level rows. Its total starts at the D100 count and grows by
    // the D500 count below. For example, 3 D100 and 2 D500 rows give 5 steps.
    IniciarProgresso(2, t100.Quantidade(FArquivo));
    t100.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroD100& r = *b.RegistroD100New();
        r.IND_OPER = t100.OrdinalDe<TOrvoIndOper>("IND_OPER", 2);
        r.IND_EMIT = t100.OrdinalDe<TOrvoIndEmit>("IND_EMIT", 2);
        r.COD_PART = t100.Texto("COD_PART");
        r.COD_MOD = t100.Texto("COD_MOD");
        r.COD_SIT = t100.OrdinalDe<TOrvoCodSit>("COD_SIT", 9);
        r.SER = t100.Texto("SER");
        r.SUB = t100.Texto("SUB");
        r.NUM_DOC = t100.Texto("NUM_DOC");
        r.CHV_CTE = t100.Texto("CHV_CTE");
        r.DT_DOC = t100.Data("DT_DOC");
        r.DT_A_P = t100.Data("DT_A_P");
        // The stored column keeps the hyphen ("TP_CT-e"), while the register field uses an
        // underscore.
        r.TP_CT_e = t100.Texto("TP_CT-e");
        r.CHV_CTE_REF = t100.Texto("CHV_CTE_REF");
        r.VL_DOC = t100.Dinheiro("VL_DOC");
        r.VL_DESC = t100.Dinheiro("VL_DESC");
        // The stored integer goes through IndicadorFreteD100 rather than a plain ordinal cast.
        r.IND_FRT = IndicadorFreteD100(t100.Inteiro("IND_FRT"));
        r.VL_SERV = t100.Dinheiro("VL_SERV");
        r.VL_BC_ICMS = t100.Dinheiro("VL_BC_ICMS");
        r.VL_ICMS = t100.Dinheiro("VL_ICMS");
        r.VL_NT = t100.Dinheiro("VL_NT");
        r.COD_INF = t100.Texto("COD_INF");
        r.COD_CTA = t100.Texto("COD_CTA");
        // The current D100 row's key, which selects its D190 and D195 children.
        const qint64 id100 = t100.Chave();
        // Level 3 restarts for each D100 with its D190 count. The D195 count is added after those
        // are written, so the level covers both child kinds of this one D100.
        IniciarProgresso(3, t190.Quantidade(id100));
        t190.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroD190& c = *b.RegistroD190New();
            c.CST_ICMS = t190.Texto("CST_ICMS");
            c.SetCFOP(t190.Texto("CFOP"));
            c.ALIQ_ICMS = t190.Dinheiro("ALIQ_ICMS");
            c.VL_OPR = t190.Dinheiro("VL_OPR");
            c.VL_BC_ICMS = t190.Dinheiro("VL_BC_ICMS");
            c.VL_ICMS = t190.Dinheiro("VL_ICMS");
            c.VL_RED_BC = t190.Dinheiro("VL_RED_BC");
            c.COD_OBS = t190.Texto("COD_OBS");
        });
        // This adds to level 3 instead of restarting it, so the D190 steps already advanced still
        // count toward the total.
        SomarProgresso(3, t195.Quantidade(id100));
        t195.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroD195& c = *b.RegistroD195New();
            c.COD_OBS = t195.Texto("COD_OBS");
            c.TXT_COMPL = t195.Texto("TXT_COMPL");
            const qint64 id195 = t195.Chave();
            // Level 4 restarts per D195, counting only that D195's D197 rows.
            IniciarProgresso(4, t197.Quantidade(id195));
            t197.ParaCada(id195, [&] {
                AvancarProgresso(4);
                TRegistroD197& n = *b.RegistroD197New();
                n.COD_AJ = t197.Texto("COD_AJ");
                n.DESCR_COMPL_AJ = t197.Texto("DESCR_COMPL_AJ");
                n.COD_ITEM = t197.Texto("COD_ITEM");
                n.VL_BC_ICMS = t197.Dinheiro("VL_BC_ICMS");
                n.ALIQ_ICMS = t197.Dinheiro("ALIQ_ICMS");
                n.VL_ICMS = t197.Dinheiro("VL_ICMS");
                n.VL_OUTROS = t197.Dinheiro("VL_OUTROS");
            });
        });
    });
    SomarProgresso(2, t500.Quantidade(FArquivo));
    t500.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroD500& r = *b.RegistroD500New();
        r.IND_OPER = t500.OrdinalDe<TOrvoIndOper>("IND_OPER", 2);
        r.IND_EMIT = t500.OrdinalDe<TOrvoIndEmit>("IND_EMIT", 2);
        r.COD_PART = t500.Texto("COD_PART");
        r.COD_MOD = t500.Texto("COD_MOD");
        r.COD_SIT = t500.OrdinalDe<TOrvoCodSit>("COD_SIT", 9);
        r.SER = t500.Texto("SER");
        r.SUB = t500.Texto("SUB");
        r.NUM_DOC = t500.Texto("NUM_DOC");
        r.DT_DOC = t500.Data("DT_DOC");
        r.DT_A_P = t500.Data("DT_A_P");
        r.VL_DOC = t500.Dinheiro("VL_DOC");
        // Records this D500 row's participant in the generation report. The last argument is true
        // only when the stored IND_EMIT integer is 1.
        AnotarParticipanteGravado(*FRelatorio, QStringLiteral("D500"), t500, t500.Inteiro("IND_EMIT") == 1);
        r.VL_DESC = t500.Dinheiro("VL_DESC");
        r.VL_SERV = t500.Dinheiro("VL_SERV");
        r.VL_SERV_NT = t500.Dinheiro("VL_SERV_NT");
        r.VL_TERC = t500.Dinheiro("VL_TERC");
        r.VL_DA = t500.Dinheiro("VL_DA");
        r.VL_BC_ICMS = t500.Dinheiro("VL_BC_ICMS");
        r.VL_ICMS = t500.Dinheiro("VL_ICMS");
        r.COD_INF = t500.Texto("COD_INF");
        r.VL_PIS = t500.Dinheiro("VL_PIS");
        r.VL_COFINS = t500.Dinheiro("VL_COFINS");
        // TP_ASSINANTE is read with a bound of 7, while the other ordinals in this block use 2 or
        // 9.
        r.TP_ASSINANTE = t500.OrdinalDe<TOrvoTpAssinante>("TP_ASSINANTE", 7);
        r.COD_CTA = t500.Texto("COD_CTA");
        // The D500 key selects only that document's D590 rows.
        const qint64 id500 = t500.Chave();
        IniciarProgresso(3, t590.Quantidade(id500));
        t590.ParaCada(id500, [&] {
            AvancarProgresso(3);
            TRegistroD590& c = *b.RegistroD590New();
            c.CST_ICMS = t590.Texto("CST_ICMS");
            c.CFOP = t590.Texto("CFOP");
            c.ALIQ_ICMS = t590.Dinheiro("ALIQ_ICMS");
            c.VL_OPR = t590.Dinheiro("VL_OPR");
            c.VL_BC_ICMS = t590.Dinheiro("VL_BC_ICMS");
            c.VL_ICMS = t590.Dinheiro("VL_ICMS");
            c.VL_BC_ICMS_UF = t590.Dinheiro("VL_BC_ICMS_UF");
            c.VL_ICMS_UF = t590.Dinheiro("VL_ICMS_UF");
            c.VL_RED_BC = t590.Dinheiro("VL_RED_BC");
            c.COD_OBS = t590.Texto("COD_OBS");
        });
    });

    // Writes block D only after every register above has been created, so all of its records exist
    // when it is written.
    FOrvo->WriteBloco_D();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoE()
{
    // Block E is filled the same way as block D: top-level rows per file, children per parent key,
    // then one write at the end.
    TBloco_E& b = *FOrvo->Bloco_E();
    b.RegistroE001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroE001IND_MOV"));
    // The obligations are told only where the file carries the assessment and its layout has E116.
    const QString versao = VersaoLeiauteParaTexto(FOrvo->Bloco_0()->Registro0000->COD_VER);
    // True only when E001 was set to imComDados above and the layout version has E116. When false,
    // the sums below are still built but nothing is reported.
    const bool comObrigacoes = b.RegistroE001->IND_MOV == imComDados && obrigacaoicms::LeiauteComE116(versao);
    TRegistrosLidos t100(Conexao(), E100, FArquivo), t116(Conexao(), E116, FArquivo), t200(Conexao(), E200, FArquivo),
        t250(Conexao(), E250, FArquivo), t500(Conexao(), E500, FArquivo), t510(Conexao(), E510, FArquivo);
    IniciarProgresso(2, t100.Quantidade(FArquivo));
    t100.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroE100& r = *b.RegistroE100New();
        r.DT_INI = t100.Data("DT_INI");
        r.DT_FIN = t100.Data("DT_FIN");
        // One E110 is created for each E100, filled from columns of the same stored E100 row.
        TRegistroE110& e = *b.RegistroE110New();
        e.VL_TOT_DEBITOS = t100.Dinheiro("VL_TOT_DEBITOS");
        e.VL_AJ_DEBITOS = t100.Dinheiro("VL_AJ_DEBITOS");
        e.VL_TOT_AJ_DEBITOS = t100.Dinheiro("VL_TOT_AJ_DEBITOS");
        e.VL_ESTORNOS_CRED = t100.Dinheiro("VL_ESTORNOS_CRED");
        e.VL_TOT_CREDITOS = t100.Dinheiro("VL_TOT_CREDITOS");
        e.VL_AJ_CREDITOS = t100.Dinheiro("VL_AJ_CREDITOS");
        e.VL_TOT_AJ_CREDITOS = t100.Dinheiro("VL_TOT_AJ_CREDITOS");
        e.VL_ESTORNOS_DEB = t100.Dinheiro("VL_ESTORNOS_DEB");
        e.VL_SLD_CREDOR_ANT = t100.Dinheiro("VL_SLD_CREDOR_ANT");
        e.VL_SLD_APURADO = t100.Dinheiro("VL_SLD_APURADO");
        e.VL_TOT_DED = t100.Dinheiro("VL_TOT_DED");
        e.VL_ICMS_RECOLHER = t100.Dinheiro("VL_ICMS_RECOLHER");
        e.VL_SLD_CREDOR_TRANSPORTAR = t100.Dinheiro("VL_SLD_CREDOR_TRANSPORTAR");
        e.DEB_ESP = t100.Dinheiro("DEB_ESP");
        const qint64 id100 = t100.Chave();
        // What the file says is owed against the obligations it carries, as it writes them.
        obrigacaoicms::TApuracaoICMS apuracao{
            r.DT_INI, r.DT_FIN, geracao::ValorNoArquivo(e.VL_ICMS_RECOLHER) + geracao::ValorNoArquivo(e.DEB_ESP),
            Currency(), 0};
        IniciarProgresso(3, t116.Quantidade(id100));
        t116.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroE116& c = *b.RegistroE116New();
            // The stored obligation code is converted through CodigoObrigacaoE116 rather than
            // copied as text.
            c.COD_OR = CodigoObrigacaoE116(t116.Texto("COD_OR"));
            c.VL_OR = t116.Dinheiro("VL_OR");
            c.DT_VCTO = t116.Data("DT_VCTO");
            c.COD_REC = t116.Texto("COD_REC");
            // IND_PROC is always opNenhum; no stored column is read for it.
            c.IND_PROC = opNenhum;
            c.TXT_COMPL = t116.Texto("TXT_COMPL");
            c.MES_REF = t116.Texto("MES_REF");
            // Sums the value as the file will carry it. For example, two E116 of 70.00 and 50.00
            // give Obrigacoes 120.00 and QuantidadeE116 2, matching the 120.00 owed above.
            apuracao.Obrigacoes += geracao::ValorNoArquivo(c.VL_OR);
            ++apuracao.QuantidadeE116;
        });
        // Reported once per E100, after all of its E116 rows are summed, including when it has
        // none and the count is still 0.
        if (comObrigacoes)
            obrigacaoicms::AnotarObrigacao(*FRelatorio, apuracao);
    });
    SomarProgresso(2, t200.Quantidade(FArquivo));
    t200.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroE200& r = *b.RegistroE200New();
        r.DT_INI = t200.Data("DT_INI");
        r.DT_FIN = t200.Data("DT_FIN");
        r.UF = t200.Texto("UF");
        // One E210 per E200, taken from the same stored E200 row, like E110 above.
        TRegistroE210& e = *b.RegistroE210New();
        e.IND_MOV_ST = t200.OrdinalDe<TOrvoMovimentoST>("IND_MOV_ST", 2);
        e.VL_SLD_CRED_ANT_ST = t200.Dinheiro("VL_SLD_CRED_ANT_ST");
        e.VL_DEVOL_ST = t200.Dinheiro("VL_DEVOL_ST");
        e.VL_RESSARC_ST = t200.Dinheiro("VL_RESSARC_ST");
        e.VL_OUT_CRED_ST = t200.Dinheiro("VL_OUT_CRED_ST");
        e.VL_AJ_CREDITOS_ST = t200.Dinheiro("VL_AJ_CREDITOS_ST");
        e.VL_RETENCAO_ST = t200.Dinheiro("VL_RETENCAO_ST");
        e.VL_OUT_DEB_ST = t200.Dinheiro("VL_OUT_DEB_ST");
        e.VL_AJ_DEBITOS_ST = t200.Dinheiro("VL_AJ_DEBITOS_ST");
        e.VL_SLD_DEV_ANT_ST = t200.Dinheiro("VL_SLD_DEV_ANT_ST");
        e.VL_DEDUCOES_ST = t200.Dinheiro("VL_DEDUCOES_ST");
        e.VL_ICMS_RECOL_ST = t200.Dinheiro("VL_ICMS_RECOL_ST");
        // The stored column name is shorter than the register field (TRANSPORTA versus
        // TRANSPORTAR).
        e.VL_SLD_CRED_ST_TRANSPORTAR = t200.Dinheiro("VL_SLD_CRED_ST_TRANSPORTA");
        e.DEB_ESP_ST = t200.Dinheiro("DEB_ESP_ST");
        const qint64 id200 = t200.Chave();
        IniciarProgresso(3, t250.Quantidade(id200));
        t250.ParaCada(id200, [&] {
            AvancarProgresso(3);
            TRegistroE250& c = *b.RegistroE250New();
            c.COD_OR = t250.Texto("COD_OR");
            c.VL_OR = t250.Dinheiro("VL_OR");
            c.DT_VCTO = t250.Data("DT_VCTO");
            c.COD_REC = t250.Texto("COD_REC");
            c.NUM_PROC = t250.Texto("NUM_PROC");
            // The stored integer is mapped through OrigemProcessoE250, while the E116 rows above
            // always get opNenhum.
            c.IND_PROC = OrigemProcessoE250(t250.Inteiro("IND_PROC"));
            c.PROC = t250.Texto("PROC");
            c.TXT_COMPL = t250.Texto("TXT_COMPL");
            c.MES_REF = t250.Texto("MES_REF");
        });
    });
    SomarProgresso(2, t500.Quantidade(FArquivo));
    t500.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroE500& r = *b.RegistroE500New();
        r.DT_INI = t500.Data("DT_INI");
        r.DT_FIN = t500.Data("DT_FIN");
        // IND_APUR is read as an ordinal with a bound of 3.
        r.IND_APUR = t500.OrdinalDe<TOrvoApuracaoIPI>("IND_APUR", 3);
        const qint64 id500 = t500.Chave();
        IniciarProgresso(3, t510.Quantidade(id500));
        t510.ParaCada(id500, [&] {
            AvancarProgresso(3);
            TRegistroE510& c = *b.RegistroE510New();
            c.CFOP = t510.Texto("CFOP");
            c.CST_IPI = t510.Texto("CST_IPI");
            c.VL_CONT_IPI = t510.Dinheiro("VL_CONT_IPI");
            c.VL_BC_IPI = t510.Dinheiro("VL_BC_IPI");
            c.VL_IPI = t510.Dinheiro("VL_IPI");
        });

        // E520 is created after all of this E500's E510 rows, from the E500's own columns, so each
        // E500 is followed by its E510s and then its E520.
        TRegistroE520& e = *b.RegistroE520New();
        e.VL_SD_ANT_IPI = t500.Dinheiro("VL_SD_ANT_IPI");
        e.VL_DEB_IPI = t500.Dinheiro("VL_DEB_IPI");
        e.VL_CRED_IPI = t500.Dinheiro("VL_CRED_IPI");
        e.VL_OD_IPI = t500.Dinheiro("VL_OD_IPI");
        e.VL_OC_IPI = t500.Dinheiro("VL_OC_IPI");
        e.VL_SC_IPI = t500.Dinheiro("VL_SC_IPI");
        e.VL_SD_IPI = t500.Dinheiro("VL_SD_IPI");
    });

    FOrvo->WriteBloco_E();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoG()
{
    // Block G gets only its G001 opening register with the stored movement indicator, and no other
    // G registers.
    FOrvo->Bloco_G()->RegistroG001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroG001IND_MOV"));
    FOrvo->WriteBloco_G();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoH()
{
    TBloco_H& b = *FOrvo->Bloco_H();
    b.RegistroH001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroH001IND_MOV"));
    TRegistrosLidos t005(Conexao(), H005, FArquivo), t010(Conexao(), H010, FArquivo), t020(Conexao(), H020, FArquivo);
    IniciarProgresso(2, t005.Quantidade(FArquivo));
    t005.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroH005& r = *b.RegistroH005New();
        r.DT_INV = t005.Data("DT_INV");
        r.VL_INV = t005.Dinheiro("VL_INV");
        // The stored motive text is converted through MotivoInventario.
        r.MOT_INV = MotivoInventario(t005.Texto("MOT_INV"));
        const qint64 id005 = t005.Chave();
        IniciarProgresso(3, t010.Quantidade(id005));
        t010.ParaCada(id005, [&] {
            AvancarProgresso(3);
            TRegistroH010& c = *b.RegistroH010New();
            c.COD_ITEM = t010.Texto("COD_ITEM");
            c.UNID = t010.Texto("UNID");
            // QTD, VL_UNIT and VL_ITEM_IR are read as Real, while VL_ITEM is read as Dinheiro.
            c.QTD = t010.Real("QTD");
            c.VL_UNIT = t010.Real("VL_UNIT");
            c.VL_ITEM = t010.Dinheiro("VL_ITEM");
            c.IND_PROP = t010.OrdinalDe<TOrvoIndProp>("IND_PROP", 3);
            c.COD_PART = t010.Texto("COD_PART");
            c.TXT_COMPL = t010.Texto("TXT_COMPL");
            c.COD_CTA = t010.Texto("COD_CTA");
            c.VL_ITEM_IR = t010.Real("VL_ITEM_IR");
            const qint64 id010 = t010.Chave();
            // H020 rows add to level 3, not level 4, so that level grows as each H010 is reached.
            // For example, 2 H010 rows with one H020 each start the level at 2 and end it at 4.
            SomarProgresso(3, t020.Quantidade(id010));
            t020.ParaCada(id010, [&] {
                AvancarProgresso(3);
                TRegistroH020& n = *b.RegistroH020New();
                n.CST_ICMS = t020.Texto("CST_ICMS");
                n.BC_ICMS = t020.Dinheiro("BC_ICMS");
                n.VL_ICMS = t020.Dinheiro("VL_ICMS");
            });
        });
    });

    FOrvo->WriteBloco_H();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoK()
{
    // Block K is built like the other blocks, but each register object is also annotated with its
    // stored row, because the writer checks its rules only in WriteBloco_K.
    TBloco_K& b = *FOrvo->Bloco_K();
    b.RegistroK001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroK001IND_MOV"));
    TRegistrosLidos t100(Conexao(), K100, FArquivo), t200(Conexao(), K200, FArquivo), t220(Conexao(), K220, FArquivo),
        t230(Conexao(), K230, FArquivo), t235(Conexao(), K235, FArquivo), t250(Conexao(), K250, FArquivo),
        t255(Conexao(), K255, FArquivo), t280(Conexao(), K280, FArquivo);
    // Must outlive the WriteBloco_K call below, because that call's errors are traced back through
    // the addresses annotated here.
    TOrigensK origens;
    IniciarProgresso(2, t100.Quantidade(FArquivo));
    t100.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistroK100& r = *b.RegistroK100New();
        // Annotated right after creation, while t100 still stands on this row.
        origens.Anotar(&r, t100);
        r.DT_INI = t100.Data("DataInicial");
        r.DT_FIN = t100.Data("DataFinal");
        const qint64 id100 = t100.Chave();
        IniciarProgresso(3, t200.Quantidade(id100));
        t200.ParaCada(id100, [&] {
            AvancarProgresso(3);
            // Rows with a quantity of zero or less create no K200 and no annotation, though their
            // progress step is still advanced. For example, a stored quantity of 0 leaves no K200
            // for that item.
            if (t200.Real("Quantidade") <= 0)
                return;
            TRegistroK200& c = *b.RegistroK200New();
            origens.Anotar(&c, t200);
            c.DT_EST = t200.Data("DataEstoqueFinal");
            c.COD_ITEM = t200.Texto("CodigoItem");
            c.QTD = t200.Real("Quantidade");
            // TipoEstoque is read as an ordinal with a bound of 3; K280's IND_EST below uses the
            // same enum and bound.
            c.IND_EST = t200.OrdinalDe<TOrvoIndEstoque>("TipoEstoque", 3);
            c.COD_PART = t200.Texto("CodigoParticipante");
        });
        SomarProgresso(3, t220.Quantidade(id100));
        t220.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroK220& c = *b.RegistroK220New();
            origens.Anotar(&c, t220);
            c.DT_MOV = t220.Data("DataMovimentoInterna");
            c.COD_ITEM_ORI = t220.Texto("CodigoItemOrigem");
            c.COD_ITEM_DEST = t220.Texto("CodigoItemDestino");
            c.QTD = t220.Real("QuantidadeMovimentada");
        });
        SomarProgresso(3, t230.Quantidade(id100));
        t230.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroK230& c = *b.RegistroK230New();
            origens.Anotar(&c, t230);
            c.DT_INI_OP = t230.Data("DataInicioProducao");
            c.DT_FIN_OP = t230.Data("DataFinalProducao");
            c.COD_DOC_OP = t230.Texto("CodigoOrdemProducao");
            c.COD_ITEM = t230.Texto("CodigoItem");
            c.QTD_ENC = t230.Real("QuantidadeAcabada");
            // The K230 key selects its K235 rows; level 4 restarts for each K230.
            const qint64 id230 = t230.Chave();
            IniciarProgresso(4, t235.Quantidade(id230));
            t235.ParaCada(id230, [&] {
                AvancarProgresso(4);
                TRegistroK235& n = *b.RegistroK235New();
                origens.Anotar(&n, t235);
                n.DT_SAIDA = t235.Data("DataSaida");
                n.COD_ITEM = t235.Texto("CodigoItem");
                n.QTD = t235.Real("Quantidade");
                n.COD_INS_SUBST = t235.Texto("CodigoInsumoSubstituido");
            });
        });
        SomarProgresso(3, t250.Quantidade(id100));
        t250.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroK250& c = *b.RegistroK250New();
            origens.Anotar(&c, t250);
            c.DT_PROD = t250.Data("DataProducaoTerceiro");
            c.COD_ITEM = t250.Texto("CodigoItem");
            c.QTD = t250.Real("QuantidadeProduzida");
            // The K250 key selects its K255 rows; level 4 restarts for each K250, as for K230
            // above.
            const qint64 id250 = t250.Chave();
            IniciarProgresso(4, t255.Quantidade(id250));
            t255.ParaCada(id250, [&] {
                AvancarProgresso(4);
                TRegistroK255& n = *b.RegistroK255New();
                origens.Anotar(&n, t255);
                n.DT_CONS = t255.Data("DataConsumo");
                n.COD_ITEM = t255.Texto("CodigoItem");
                n.QTD = t255.Real("Quantidade");
                n.COD_INS_SUBST = t255.Texto("CodigoInsumoSubstituido");
            });
        });
        SomarProgresso(3, t280.Quantidade(id100));
        t280.ParaCada(id100, [&] {
            AvancarProgresso(3);
            TRegistroK280& c = *b.RegistroK280New();
            origens.Anotar(&c, t280);
            // K280 reads its columns by layout names, unlike the other K tables.
            c.DT_EST = t280.Data("DT_EST");
            c.COD_ITEM = t280.Texto("COD_ITEM");
            c.QTD_COR_POS = t280.Real("QTD_COR_POS");
            c.QTD_COR_NEG = t280.Real("QTD_COR_NEG");
            c.IND_EST = t280.OrdinalDe<TOrvoIndEstoque>("IND_EST", 3);
            c.COD_PART = t280.Texto("COD_PART");
        });
    });

    // Only ERegraBlocoK errors are translated to a stored row; any other exception from the writer
    // passes unchanged.
    try {
        FOrvo->WriteBloco_K();
    } catch (const ERegraBlocoK& e) {
        // Erro never returns: it either reports at the stored row or passes the error on.
        origens.Erro(e);
    }
}

void TArquivoSpeedFiscalICMS::EscreverBloco1()
{
    // Block 1 follows the same pattern, with two exceptions: 1010 comes from a single row, and
    // stored 1600 rows may become 1601 registers depending on the layout.
    TBloco_1& b = *FOrvo->Bloco_1();
    b.Registro1001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("Registro1001IND_MOV"));
    TRegistrosLidos t1300(Conexao(), R1300, FArquivo), t1310(Conexao(), R1310, FArquivo), t1320(Conexao(),
        R1320, FArquivo), t1350(Conexao(), R1350, FArquivo), t1360(Conexao(), R1360, FArquivo), t1370(Conexao(),
        R1370, FArquivo), t1600(Conexao(), R1600, FArquivo);

    // Exactly one 1010, from the filing's first row (not whichever row a grid last stood on); without a stored
    // row every indicator is "N".
    TRegistro1010& r1010 = *b.Registro1010New();
    // Pairs each 1010 field with the stored column of the same name, so the defaulting and the
    // copy below walk the same twelve entries.
    const std::pair<QString*, const char*> indicadores[] = {
        {&r1010.IND_EXP, "IND_EXP"},     {&r1010.IND_CCRF, "IND_CCRF"},   {&r1010.IND_COMB, "IND_COMB"},
        {&r1010.IND_USINA, "IND_USINA"}, {&r1010.IND_VA, "IND_VA"},       {&r1010.IND_EE, "IND_EE"},
        {&r1010.IND_CART, "IND_CART"},   {&r1010.IND_FORM, "IND_FORM"},   {&r1010.IND_AER, "IND_AER"},
        {&r1010.IND_GIAF1, "IND_GIAF1"}, {&r1010.IND_GIAF3, "IND_GIAF3"}, {&r1010.IND_GIAF4, "IND_GIAF4"},
    };
    // Defaults are set first, so all twelve fields have a value even when NoPrimeiro finds no row
    // and never runs its body.
    for (const auto& [campo, coluna] : indicadores) *campo = IndicadorSimNao(QString());
    TRegistrosLidos t1010(Conexao(), R1010, FArquivo);
    // Runs the body only for this file's first stored 1010 row, overwriting the defaults with its
    // values.
    t1010.NoPrimeiro(FArquivo, [&] {
        for (const auto& [campo, coluna] : indicadores) *campo = IndicadorSimNao(t1010.Texto(coluna));
    });
    // Always "N"; no stored column is read for this indicator.
    r1010.IND_REST_RESSARC_COMPL_ICMS = QStringLiteral("N");
    IniciarProgresso(2, t1300.Quantidade(FArquivo));
    t1300.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro1300& r = *b.Registro1300New();
        r.COD_ITEM = t1300.Texto("COD_ITEM");
        r.DT_FECH = t1300.Data("DT_FECH");
        r.ESTQ_ABERT = t1300.Real("ESTQ_ABERT");
        r.VOL_ENTR = t1300.Real("VOL_ENTR");
        r.VOL_DISP = t1300.Real("VOL_DISP");
        r.VOL_SAIDAS = t1300.Real("VOL_SAIDAS");
        r.ESTQ_ESCR = t1300.Real("ESTQ_ESCR");
        r.VAL_AJ_PERDA = t1300.Real("VAL_AJ_PERDA");
        r.VAL_AJ_GANHO = t1300.Real("VAL_AJ_GANHO");
        r.FECH_FISICO = t1300.Real("FECH_FISICO");
        // The 1300 key selects its 1310 tank rows, and each 1310 key in turn selects its 1320
        // nozzle rows.
        const qint64 id1300 = t1300.Chave();
        IniciarProgresso(3, t1310.Quantidade(id1300));
        t1310.ParaCada(id1300, [&] {
            AvancarProgresso(3);
            TRegistro1310& c = *b.Registro1310New();
            c.NUM_TANQUE = t1310.Texto("NUM_TANQUE");
            c.ESTQ_ABERT = t1310.Real("ESTQ_ABERT");
            c.VOL_ENTR = t1310.Real("VOL_ENTR");
            c.VOL_DISP = t1310.Real("VOL_DISP");
            c.VOL_SAIDAS = t1310.Real("VOL_SAIDAS");
            c.ESTQ_ESCR = t1310.Real("ESTQ_ESCR");
            c.VAL_AJ_PERDA = t1310.Real("VAL_AJ_PERDA");
            c.VAL_AJ_GANHO = t1310.Real("VAL_AJ_GANHO");
            c.FECH_FISICO = t1310.Real("FECH_FISICO");
            // CAP_TANQUE is read as Inteiro, while the tank's volume fields are read as Real.
            c.CAP_TANQUE = t1310.Inteiro("CAP_TANQUE");
            const qint64 id1310 = t1310.Chave();
            IniciarProgresso(4, t1320.Quantidade(id1310));
            t1320.ParaCada(id1310, [&] {
                AvancarProgresso(4);
                TRegistro1320& n = *b.Registro1320New();
                n.NUM_BICO = t1320.Texto("NUM_BICO");
                n.VAL_FECHA = t1320.Real("VAL_FECHA");
                n.VAL_ABERT = t1320.Real("VAL_ABERT");
                n.VOL_AFERI = t1320.Real("VOL_AFERI");
                n.VOL_VENDAS = t1320.Real("VOL_VENDAS");
            });
        });
    });
    SomarProgresso(2, t1350.Quantidade(FArquivo));
    t1350.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro1350& r = *b.Registro1350New();
        r.SERIE = t1350.Texto("SERIE");
        r.FABRICANTE = t1350.Texto("FABRICANTE");
        r.MODELO = t1350.Texto("MODELO");
        // TIPO_MEDICAO is read as an ordinal with a bound of 2.
        r.TIPO_MEDICAO = t1350.OrdinalDe<TOrvoMedicao>("TIPO_MEDICAO", 2);
        const qint64 id1350 = t1350.Chave();
        IniciarProgresso(3, t1360.Quantidade(id1350));
        t1360.ParaCada(id1350, [&] {
            AvancarProgresso(3);
            TRegistro1360& c = *b.Registro1360New();
            c.NUM_LACRE = t1360.Texto("NUM_LACRE");
            c.DT_APLICACAO = t1360.Data("DT_APLICACAO");
        });
        // The 1370 count adds to the 1360 count on level 3, so that level covers both child kinds
        // of one 1350.
        SomarProgresso(3, t1370.Quantidade(id1350));
        t1370.ParaCada(id1350, [&] {
            AvancarProgresso(3);
            TRegistro1370& c = *b.Registro1370New();
            c.NUM_BICO = t1370.Texto("NUM_BICO");
            c.COD_ITEM = t1370.Texto("COD_ITEM");
            c.NUM_TANQUE = t1370.Texto("NUM_TANQUE");
        });
    });
    // The stored card totals are a 1600 up to layout 015 and a 1601 from 016, as the period's version writes.
    const bool com1601 = b.ComRegistro1601();
    // The 1600 count adds to the 1300 and 1350 counts already on level 2, whichever register each
    // row becomes.
    SomarProgresso(2, t1600.Quantidade(FArquivo));
    t1600.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        // Without 1601, the stored fields are copied one to one into a 1600 and no report entry is
        // made.
        if (!com1601) {
            TRegistro1600& r = *b.Registro1600New();
            r.COD_PART = t1600.Texto("COD_PART");
            r.TOT_CREDITO = t1600.Dinheiro("TOT_CREDITO");
            r.TOT_DEBITO = t1600.Dinheiro("TOT_DEBITO");
            return;
        }
        TRegistro1601& r = *b.Registro1601New();
        // Both participant fields of the 1601 come from the same stored COD_PART.
        r.COD_PART_IP = t1600.Texto("COD_PART");
        r.COD_PART_IT = t1600.Texto("COD_PART");
        // TOT_VS is the sum of the two stored totals read as Real and wrapped in Currency. For
        // example, 150.25 credit and 49.75 debit give 200.00.
        r.TOT_VS = Currency(t1600.Real("TOT_CREDITO") + t1600.Real("TOT_DEBITO"));
        // TOT_ISS and TOT_OUTROS are set to a default-built Currency, since the stored row has
        // nothing for them.
        r.TOT_ISS = Currency();
        r.TOT_OUTROS = Currency();
        // The user sees what became of the stored register.
        FRelatorio->Anotar(QStringLiteral("1600"), QStringLiteral("COD_PART"), r.COD_PART_IP,
                           QString::fromUtf8(k1600Como1601)
                               .arg(VersaoLeiauteParaTexto(FOrvo->Bloco_0()->Registro0000->COD_VER)));
    });

    // Written after all of block 1's registers, including the 1600 or 1601 rows, have been
    // created.
    FOrvo->WriteBloco_1();
}
