#pragma once
// Coded values of the EFD ICMS/IPI registers, the converters several writers share, the opener base and the
// writer's exception. Ordinals count from 0 in declaration order; a writer that writes the ordinal writes these.
#include "sped/txt/OrvoSped.h"

#include <QString>
#include <cstdint>

namespace efdicms {

class EOrvoSPEDFiscalException : public EOrvoSPEDException {
public:
    using EOrvoSPEDException::EOrvoSPEDException;
};

// The registers with write events, per block (see SPED_EVENTOS).
#define EFD_EVENTOS_BLOCO_0(X) X(0000) X(0200) X(0206) X(0500) X(0600) X(0990)
#define EFD_EVENTOS_BLOCO_D(X) X(D100) X(D110) X(D510)
#define EFD_EVENTOS_BLOCO_E(X) X(E990)

// every opener IND_MOV
enum TOrvoIndMov : uint8_t { imComDados, imSemDados };
// 0000.IND_PERFIL
enum TOrvoIndPerfil : uint8_t { pfPerfilA, pfPerfilB, pfPerfilC, pfPerfilD, pfNenhum };
// 0000.IND_ATIV
enum TOrvoIndAtiv : uint8_t { atIndustrial, atOutros };
// 0000.COD_VER
enum TOrvoVersaoLeiauteSPEDFiscal : uint8_t { vlVersao100, vlVersao101, vlVersao102, vlVersao103, vlVersao104, vlVersao105, vlVersao106, vlVersao107, vlVersao108, vlVersao109, vlVersao110, vlVersao111, vlVersao112, vlVersao113, vlVersao114, vlVersao115, vlVersao116, vlVersao117, vlVersao118, vlVersao119, vlVersao120 };
// 0000.COD_FIN
enum TOrvoCodFin : uint8_t { raOriginal, raSubstituto };
// 0200.TIPO_ITEM
enum TOrvoTipoItem : uint8_t { tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto, tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras };
// B020.IND_OPER, B440.IND_OPER, C100.IND_OPER, C113.IND_OPER, C500.IND_OPER, D100.IND_OPER, D500.IND_OPER
enum TOrvoIndOper : uint8_t { tpEntradaAquisicao, tpSaidaPrestacao };
// B020.IND_EMIT, C100.IND_EMIT, C113.IND_EMIT, C140.IND_EMIT, C500.IND_EMIT, D100.IND_EMIT, D180.IND_EMIT, D500.IND_EMIT, G130.IND_EMIT
enum TOrvoIndEmit : uint8_t { edEmissaoPropria, edTerceiros };
// C100.IND_PGTO
enum TOrvoIndPgto : uint8_t { tpVista, tpPrazo, tpOutros, tpSemPagamento, tpNenhum };
// C100.IND_FRT, D100.IND_FRT
enum TOrvoIndFrt : uint8_t { tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaRemetente, tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum };
// D130.IND_FRT_RED
enum TOrvoTipoFreteRedespacho : uint8_t { frSemRedespacho, frPorContaEmitente, frPorContaDestinatario, frOutros, frNenhum };
// C111.IND_PROC, E112.IND_PROC, E116.IND_PROC, E230.IND_PROC, E250.IND_PROC, E312.IND_PROC, E316.IND_PROC
enum TOrvoOrigemProcesso : uint8_t { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };
// C105.OPER
enum TOrvoIndOperST : uint8_t { toCombustiveisLubrificantes, toLeasingVeiculos };
// C112.COD_DA
enum TOrvoDoctoArrecada : uint8_t { daEstadualArrecadacao, daGNRE };
// C115.IND_CARGA, D161.IND_CARGA
enum TOrvoTipoTransporte : uint8_t { ttRodoviario, ttFerroviario, ttRodoFerroviario, ttAquaviario, ttDutoviario, ttAereo, ttOutros };
// C120.COD_DOC_IMP
enum TOrvoDoctoImporta : uint8_t { diImportacao, diSimplificadaImport };
// C140.IND_TIT
enum TOrvoTipoTitulo : uint8_t { tcDuplicata, tcCheque, tcPromissoria, tcRecibo, tcOutros };
// C170.IND_MOV
enum TOrvoIndMovFisica : uint8_t { mfSim, mfNao };
// C170.IND_APUR, E500.IND_APUR
enum TOrvoApuracaoIPI : uint8_t { iaMensal, iaDecendial, iaNenhum };
// C173.IND_MED
enum TOrvoTipoBaseMedicamento : uint8_t { bmCalcTabeladoSugerido, bmCalMargemAgregado, bmCalListNegativa, bmCalListaPositiva, bmCalListNeutra };
// C173.TP_PROD
enum TOrvoTipoProduto : uint8_t { tpSimilar, tpGenerico, tpMarca };
// C174.IND_ARM
enum TOrvoTipoArmaFogo : uint8_t { tafPermitido, tafRestrito };
// C175.IND_VEIC_OPER
enum TOrvoIndVeicOper : uint8_t { tovVendaPConcess, tovFaturaDireta, tovVendaDireta, tovVendaDConcess, tovVendaOutros };
// 1510.IND_REC, C510.IND_REC
enum TOrvoIndRec : uint8_t { trPropria, trTerceiro };
// D140.IND_VEIC
enum TOrvoTipoVeiculo : uint8_t { tvEmbarcacao, tvEmpuradorRebocador };
// D140.IND_NAV
enum TOrvoTipoNavegacao : uint8_t { tnInterior, tnCabotagem };
// 1500.COD_SIT, B020.COD_SIT, C100.COD_SIT, C460.COD_SIT, C500.COD_SIT, C800.COD_SIT, D100.COD_SIT, D400.COD_SIT, D500.COD_SIT
enum TOrvoCodSit : uint8_t { sdRegular, sdExtempRegular, sdCancelado, sdCanceladoExtemp, sdDoctoDenegado, sdDoctoNumInutilizada, sdFiscalCompl, sdExtempCompl, sdRegimeEspecNEsp };
// D150.IND_TFA
enum TOrvoTipoTarifa : uint8_t { tipExp, tipEnc, tipCI, tipOutra };
// D170.IND_NAT_FRT
enum TOrvoNaturezaFrete : uint8_t { nfNegociavel, nfNaoNegociavel };
// D510.IND_REC
enum TOrvoIndReceita : uint8_t { recServicoPrestado, recCobrancaDebitos, recVendaMerc, recServicoPrePago, recOutrasProprias, recTerceiroCoFaturamento, recTerceiroOutras };
// D530.IND_SERV
enum TOrvoServicoPrestado : uint8_t { spTelefonia, spComunicacaoDados, spTVAssinatura, spAcessoInternet, spMultimidia, spOutros };
// E210.IND_MOV_ST
enum TOrvoMovimentoST : uint8_t { mstSemOperacaoST, mstComOperacaoST };
// E530.IND_AJ
enum TOrvoTipoAjuste : uint8_t { ajDebito, ajCredito };
// E530.IND_DOC
enum TOrvoOrigemDocto : uint8_t { odPorcessoJudicial, odProcessoAdminist, odPerDcomp, odDocumentoFiscal, odOutros };
// H010.IND_PROP
enum TOrvoIndProp : uint8_t { piInformante, piInformanteNoTerceiro, piTerceiroNoInformante };
// 1100.IND_DOC
enum TOrvoTipoDocto : uint8_t { docDeclaracaoExportacao, docDeclaracaoSimplesExportacao, docDeclaracaoUnicaExportacao };
// 1100.NAT_EXP
enum TOrvoExportacao : uint8_t { exDireta, exIndireta };
// K200.IND_EST, K280.IND_EST
enum TOrvoIndEstoque : uint8_t { estPropInformantePoder, estPropInformanteTerceiros, estPropTerceirosInformante };
// 1100.TP_CHC
enum TOrvoConhecEmbarque : uint8_t { ceAWB, ceMAWB, ceHAWB, ceCOMAT, ceRExpressas, ceEtiqREspressas, ceHrExpressas, ceAV7, ceBL, ceMBL, ceHBL, ceCTR, ceDSIC, ceComatBL, ceRWB, ceHRWB, ceTifDta, ceCP2, ceNaoIATA, ceMNaoIATA, ceHNaoIATA, ceCOutros };
// 1350.TIPO_MEDICAO
enum TOrvoMedicao : uint8_t { medAnalogico, medDigital };
// G125.TIPO_MOV
enum TOrvoMovimentoBens : uint8_t { mbcSI, mbcIM, mbcIA, mbcCI, mbcMC, mbcBA, mbcAT, mbcPE, mbcOT };
// 1500.COD_GRUPO_TENSAO, C500.COD_GRUPO_TENSAO
enum TOrvoGrupoTensao : uint8_t { gtNenhum, gtA1, gtA2, gtA3, gtA3a, gtA4, gtAS, gtB107, gtB108, gtB209, gtB2Rural, gtB2Irrigacao, gtB3, gtB4a, gtB4b };
// 1500.COD_CONS
enum TOrvoClasseConsumo : uint8_t { ccComercial, ccConsumoProprio, ccIluminacaoPublica, ccIndustrial, ccPoderPublico, ccResidencial, ccRural, ccServicoPublico };
// 1500.TP_LIGACAO, C500.TP_LIGACAO
enum TOrvoTpLigacao : uint8_t { tlNenhum, tlMonofasico, tlBifasico, tlTrifasico };
// 1700.COD_DISP
enum TOrvoDispositivo : uint8_t { cdaFormSeguranca, cdaFSDA, cdaNFe, cdaFormContinuo, cdaBlocos, cdaJogosSoltos };
// D500.TP_ASSINANTE
enum TOrvoTpAssinante : uint8_t { assNenhum, assComercialIndustrial, assPodrPublico, assResidencial, assPublico, assSemiPublico, assOutros };
// H005.MOT_INV
enum TOrvoMotInv : uint8_t { miFinalPeriodo, miMudancaTributacao, miBaixaCadastral, miRegimePagamento, miDeterminacaoFiscos, miControleMercadoriaSujeitaST };
// E310.IND_MOV_DIFAL
enum TOrvoMovimentoDIFAL : uint8_t { mDifalSemOperacaoICMS, mDifalComOperacaoICMS };
// B460.IND_DED
enum TOrvoIndicadorDeducao : uint8_t { tidCompensacaoISS, tidBeneficioFiscal, tidDecisaoAdministrativa, tidOutros };
// B460.IND_PROC
enum TOrvoIndicadorProcesso : uint8_t { tipSefin, tipJusticaFederal, tipJusticaEstadual, tipOutros };
// B460.IND_OBR
enum TOrvoIndicadorObrigacao : uint8_t { tioISSProprio, tioISSSubstituto, tioISSUniprofissionais };
// C500.FIN_DOCe
enum TOrvoFinalidadeEmissaoDocumentoEletronico : uint8_t { fedcNaoDefinida, fedcNormal, fedcSubstituicao, fedcNormalComAjuste };
// C500.IND_DEST
enum TOrvoIndicadorDestinatarioAcessante : uint8_t { iedaContribuinteICMS, iedaContribuinteIsentoInscricaoCadastroICMS, iedaNaoContribuinte };

// C176.COD_MOT_RES: the ordinals 0 (empty field), 1 to 6 and 9.
enum TOrvoMotivoRessarcimento : uint8_t {};

// Base of every block opener <X>001.
struct TOpenBlocos {
    TOrvoIndMov IND_MOV = imSemDados;
};

QString VersaoLeiauteParaTexto(TOrvoVersaoLeiauteSPEDFiscal Value);
QString PerfilParaTexto(TOrvoIndPerfil Value);
QString OrdinalParaTexto(int Ordinal);
QString OrdinalParaTextoDoisDigitos(int Ordinal);
QString OrdinalParaTextoDoisDigitosOuVazio(int Ordinal);
QString MovimentoBensParaTexto(TOrvoMovimentoBens Value);
QString MotivoRessarcimentoParaTexto(TOrvoMotivoRessarcimento Value);
QString IndicadorDeducaoParaTexto(TOrvoIndicadorDeducao Value);
QString IndicadorProcessoParaTexto(TOrvoIndicadorProcesso Value);
QString IndicadorObrigacaoParaTexto(TOrvoIndicadorObrigacao Value);
int TipoLigacaoParaInteiro(TOrvoTpLigacao Value);
QString FinalidadeEmissaoParaTexto(TOrvoFinalidadeEmissaoDocumentoEletronico Value);
int IndicadorDestinatarioParaInteiro(TOrvoIndicadorDestinatarioAcessante Value);

// A fixed date for the period and version gates (checked at compile time where constant).
constexpr TDateTime Data(int y, int m, int d)
{
    // Days from the civil date (proleptic Gregorian), shifted to the 1899-12-30 origin.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return TDateTime(double(era * 146097 + doe - 693899));
}
static_assert(Data(1899, 12, 30).Value == 0 && Data(2019, 1, 31).Value == 43496 && Data(2020, 3, 1).Value == 43891);

} // namespace efdicms
