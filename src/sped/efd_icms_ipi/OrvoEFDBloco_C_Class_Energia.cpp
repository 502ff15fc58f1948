// Block C: electricity, water and gas bills (C500 to C597).
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"
#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdicms {

namespace {

const char* const kModeloC500 =
    "Registro C500, campo COD_MOD, valor \"%s\": o registro C500 é de contas de energia elétrica (modelo 06), gás "
    "canalizado (28) e água canalizada (29); corrija o modelo da conta no registro C500%s";
const char* const kClasseConsumoC500 =
    "Registro C500, campo COD_CONS, valor \"%s\": %s; corrija a classe de consumo da conta no registro C500 ou "
    "deixe o campo vazio%s";
const char* const kClassesEnergiaGas =
    "a classe de consumo de energia elétrica (modelo 06) ou de gás canalizado (28) é um dos códigos 01 a 08";
const char* const kClassesAgua = "a classe de consumo de água canalizada (modelo 29) é um código da Tabela 4.4.2 "
                                 "(00 a 07, 20 a 27, 80, 90 a 97 ou 99)";

// The bill a rule is quoted about.
QString ContaDoAviso(const TRegistroC500& i)
{
    return DocumentoDoAviso("conta", i.COD_MOD, i.SER, i.NUM_DOC, i.DT_DOC, i.COD_PART, i.CHV_DOCe);
}

} // namespace

void TBloco_C::WriteRegistroC500(TRegistroC001& AC001)
{
    // Three line forms: up to layout 013 the line ends with the tension group; 014 and 015 add the electronic
    // bill's key and destination; from 016 on the reference document and the injected energy follow.
    const TOrvoVersaoLeiauteSPEDFiscal versao = Bloco_0->Registro0000->COD_VER;
    const bool comChave = versao >= vlVersao113;
    const bool comReferencia = versao >= vlVersao115;
    EscreverLista(
        AC001.RegistroC500, RegistroC500Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC500& i) {
            // The layout's rules in the save report's form (register, field, value, what to do), the bill named
            // after them.
            const bool modeloValido = i.COD_MOD == u"06" || i.COD_MOD == u"28" || i.COD_MOD == u"29";
            if (!modeloValido)
                Check(false, QString::fromUtf8(kModeloC500), {i.COD_MOD, ContaDoAviso(i)});
            // The class is filled where the bill gives it (OC): an empty one passes, a filled one must be of the
            // bill's model. Against a model outside the list no class can be judged; its own rule names it.
            if (modeloValido && !i.COD_CONS.isEmpty() && !CodigoConsumoValido(i.COD_MOD, i.COD_CONS))
                Check(false, QString::fromUtf8(kClasseConsumoC500),
                      {i.COD_CONS,
                       QString::fromUtf8(i.COD_MOD == u"29" ? kClassesAgua : kClassesEnergiaGas),
                       ContaDoAviso(i)});

            TLinha l = Linha(QStringLiteral("C500"));
            l.i(i.IND_OPER).i(i.IND_EMIT).t(i.COD_PART).t(i.COD_MOD, 2).t(OrdinalParaTextoDoisDigitos(i.COD_SIT))
                .t(i.SER).t(i.SUB).t(i.COD_CONS).t(i.NUM_DOC, 9).dq(i.DT_DOC).dq(i.DT_E_S).n(i.VL_DOC).n(i.VL_DESC)
                .n(i.VL_FORN).n(i.VL_SERV_NT).n(i.VL_TERC).n(i.VL_DA).n(i.VL_BC_ICMS).n(i.VL_ICMS)
                .n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).t(i.COD_INF).nq(i.VL_PIS).nq(i.VL_COFINS)
                .iq(TipoLigacaoParaInteiro(i.TP_LIGACAO)).t(OrdinalParaTextoDoisDigitosOuVazio(i.COD_GRUPO_TENSAO));
            if (comChave) {
                // The purpose exists only for the electronic bill (model 66), the recipient only for exits.
                l.t(i.CHV_DOCe).t(i.COD_MOD == u"66" ? FinalidadeEmissaoParaTexto(i.FIN_DOCe) : QString())
                    .t(i.CHV_DOCe_REF);
                if (i.IND_OPER == tpSaidaPrestacao)
                    l.iq(IndicadorDestinatarioParaInteiro(i.IND_DEST));
                else
                    l.t(QString());
                l.t(i.COD_MUN_DEST).t(i.COD_CTA);
            }
            if (comReferencia)
                l.t(i.COD_MOD_DOC_REF).t(i.HASH_DOC_REF).t(i.SER_DOC_REF).t(i.NUM_DOC_REF).t(i.MES_DOC_REF)
                    .vn(i.ENER_INJET).vn(i.OUTRAS_DED);
            return l;
        },
        [&](TRegistroC500& i) {
            WriteRegistroC510(i);
            WriteRegistroC590(i);
            WriteRegistroC595(i);
        });
    AC001.RegistroC500.Clear();
}

void TBloco_C::WriteRegistroC510(TRegistroC500& AC500)
{
    if (!AC500.RegistroC510.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false,
              QStringLiteral("O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no %s , "
                             "conforme ATO COTEPE 09/08%s"),
              {u"PerfilB", ContaDoAviso(AC500)});
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC500.RegistroC510, RegistroC510Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC510& i) {
            return Linha(QStringLiteral("C510")).t(i.NUM_ITEM, 3).t(i.COD_ITEM).t(i.COD_CLASS, 4).f(i.QTD, 3)
                .t(i.UNID).n(i.VL_ITEM).n(i.VL_DESC).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.VL_BC_ICMS).n(i.ALIQ_ICMS)
                .n(i.VL_ICMS).n(i.VL_BC_ICMS_ST).n(i.ALIQ_ST).n(i.VL_ICMS_ST).i(i.IND_REC).t(i.COD_PART).n(i.VL_PIS)
                .n(i.VL_COFINS).t(i.COD_CTA);
        },
        ev ? &ev->OnBeforeWriteRegistroC510() : nullptr, ev ? &ev->OnWriteRegistroC510() : nullptr,
        ev ? &ev->OnAfterWriteRegistroC510() : nullptr);
}

void TBloco_C::WriteRegistroC590(TRegistroC500& AC500)
{
    EscreverLista(
        AC500.RegistroC590, RegistroC590Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC590& i) {
            return Linha(QStringLiteral("C590")).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_OPR)
                .n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).n(i.VL_RED_BC).t(i.COD_OBS);
        },
        [&](TRegistroC590& i) { WriteRegistroC591(i); });
}

void TBloco_C::WriteRegistroC591(TRegistroC590& AC590)
{
    EscreverLista(AC590.RegistroC591, RegistroC591Count, RegistroC990->QTD_LIN_C, [&](TRegistroC591& i) {
        return Linha(QStringLiteral("C591")).n(i.VL_FCP_OP).n(i.VL_FCP_ST);
    });
}

void TBloco_C::WriteRegistroC595(TRegistroC500& AC500)
{
    EscreverLista(
        AC500.RegistroC595, RegistroC595Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC595& i) { return Linha(QStringLiteral("C595")).t(i.COD_OBS).t(i.TXT_COMPL); },
        [&](TRegistroC595& i) { WriteRegistroC597(i); });
}

void TBloco_C::WriteRegistroC597(TRegistroC595& AC595)
{
    EscreverLista(AC595.RegistroC597, RegistroC597Count, RegistroC990->QTD_LIN_C, [&](TRegistroC597& i) {
        return Linha(QStringLiteral("C597")).t(i.COD_AJ).t(i.DESCR_COMPL_AJ).t(i.COD_ITEM).n(i.VL_BC_ICMS)
            .n(i.ALIQ_ICMS, 6, 2).n(i.VL_ICMS).n(i.VL_OUTROS);
    });
}

} // namespace efdicms
