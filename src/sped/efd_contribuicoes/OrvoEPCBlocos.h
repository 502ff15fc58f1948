#pragma once
// Coded values of the EFD Contribuições registers, the opener base, the converters to file codes and the
// few field helpers the block writers share. Ordinals count from 0 in declaration order.
//
// Field words as line-builder calls (see TLinha in OrvoTXTClass.h):
//   text .t(v)                 text(n) .t(v, n)            text(n), empty when empty .tq(v, n)
//   number .i(v)               number(n) .i(v, n)          number[(n)], empty when zero .iq(v[, n])
//   money .n(v)                money(n) .n(v, 0, n)        money[(n)], empty when zero .nq(v) / .nq(v, 0, n)
//   money("0.0000") .n(v, QStringLiteral("0.0000"))
//   money of a Variant .n(ValorVariant(v)) (with empty when zero: .nq(ValorVariant(v)))
//   decimal(n) .f(v, n)        decimal(n), empty when zero .fq(v, n)
//   optional decimal(n) .vf(v, n)                          optional money .vn(v)
//   date .dq(v) (a zero date is the empty field)
//   code(...) .t(converter(v)) or the block's own mapping.
#include "sped/txt/OrvoSped.h"

#include <QString>
#include <cstdint>

class QVariant;

namespace efdpc {

// every opener IND_MOV
enum TOrvoIndMov : uint8_t { imComDados, imSemDados };
// 0000.COD_VER
enum TOrvoCodVer : uint8_t { vlVersao100, vlVersao101, vlVersao200, vlVersao201, vlVersao202, vlVersao310, vlVersao320 };
// 0000.TIPO_ESCRIT
enum TOrvoTipoEscrit : uint8_t { tpEscrOriginal, tpEscrRetificadora };
// 0000.IND_SIT_ESP
enum TOrvoIndSitEsp : uint8_t { indSitAbertura, indSitCisao, indSitFusao, indSitIncorporacao, indSitEncerramento, indNenhum };
// 0000.IND_NAT_PJ
enum TOrvoIndNatPJ : uint8_t { indNatPJSocEmpresariaGeral, indNatPJSocCooperativa, indNatPJEntExclusivaFolhaSal, indNatPJSocEmpresariaGeralSCP, indNatPJSocCooperativaSCP, indNatPJSocContaParticante, indNatPJNenhum };
// 0000.IND_ATIV
enum TOrvoIndAtiv : uint8_t { indAtivIndustrial, indAtivPrestadorServico, indAtivComercio, indAtivoFincanceira, indAtivoImobiliaria, indAtivoOutros };
// 0110.COD_INC_TRIB
enum TOrvoCodIncTrib : uint8_t { codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos };
// 0110.IND_APRO_CRED
enum TOrvoIndAproCred : uint8_t { indMetodoApropriacaoDireta, indMetodoDeRateioProporcional };
// 0110.COD_TIPO_CONT
enum TOrvoCodTipoCont : uint8_t { codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas };
// 0110.IND_REG_CUM
enum TOrvoIndRegCum : uint8_t { codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada };
// 0200.TIPO_ITEM
enum TOrvoTipoItem : uint8_t { tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto, tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras };
// A100.IND_OPER, D500.IND_OPER
enum TOrvoIndOper : uint8_t { itoContratado, itoPrestado };
// A100.IND_EMIT, D100.IND_EMIT, D500.IND_EMIT
enum TOrvoIndEmit : uint8_t { iedfProprio, iedfTerceiro };
// A100.IND_PGTO, C100.IND_PGTO
enum TOrvoIndPgto : uint8_t { tpVista, tpPrazo, tpSemPagamento, tpNenhum };
// every NAT_BC_CRED
enum TOrvoNatBcCred : uint8_t { bccVazio, bccAqBensRevenda, bccAqBensUtiComoInsumo, bccAqServUtiComoInsumo, bccEnergiaEletricaTermica, bccAluguelPredios, bccAluguelMaqEquipamentos, bccArmazenagemMercadoria, bccConArrendamentoMercantil, bccMaqCredDepreciacao, bccMaqCredAquisicao, bccAmortizacaoDepreciacaoImoveis, bccDevolucaoSujeita, bccOutrasOpeComDirCredito, bccAtTransporteSubcontratacao, bccAtImobCustoIncorrido, bccAtImobCustoOrcado, bccAtPresServ, bccEstoqueAberturaBens };
// A170.IND_ORIG_CRED, F100.IND_ORIG_CRED
enum TOrvoIndOrigCred : uint8_t { opcMercadoInterno, opcImportacao, opcVazio };
// C100.IND_OPER
enum TOrvoIndTipoOper : uint8_t { tpEntradaAquisicao, tpSaidaPrestacao };
// C100.IND_EMIT
enum TOrvoEmitente : uint8_t { edEmissaoPropria, edTerceiros };
// C100.IND_FRT, D100.IND_FRT
enum TOrvoIndFrt : uint8_t { tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaEmitente, tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum };
// every IND_PROC of the process registers
enum TOrvoOrigemProcesso : uint8_t { opJusticaFederal, opSecexRFB, opOutros, opNenhum };
// C120.COD_DOC_IMP, C199.COD_DOC_IMP
enum TOrvoDoctoImporta : uint8_t { diImportacao, diSimplificadaImport };
// C170.IND_MOV
enum TOrvoIndMovFisica : uint8_t { mfSim, mfNao };
// C170.IND_APUR
enum TOrvoApuracaoIPI : uint8_t { iaMensal, iaDecendial, iaVazio };
// A100, C100, C500, C800, D100, D200, D500 COD_SIT
enum TOrvoCodSit : uint8_t { sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado, sdfDenegado, sdfInutilizado, sdfComplementar, sdfExtComplementar, sdfEspecial };
// 1900.COD_SIT
enum TOrvoCodSitF : uint8_t { csffRegular, csfCancelado, csfOutros };
// D101.IND_NAT_FRT, D105.IND_NAT_FRT
enum TOrvoNaturezaFrtContratado : uint8_t { nfcVendaOnusEstVendedor, nfcVendaOnusAdquirente, nfcCompraGeraCred, nfcCompraNaoGeraCred, nfcTransfAcabadosPJ, nfcTransfNaoAcabadosPJ, nfcOutras };
// 0500.COD_NAT_CC
enum TOrvoNaturezaConta : uint8_t { ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras };
// C170.CST_ICMS (144 values; the single-phase fuel codes x02, x15, x53 and x61 of 2023 come last)
enum TOrvoCstIcms : uint8_t { sticmsNenhum, sticmsTributadaIntegralmente, sticmsTributadaComCobracaPorST, sticmsComReducao, sticmsIsentaComCobracaPorST, sticmsIsenta, sticmsNaoTributada, sticmsSuspensao, sticmsDiferimento, sticmsCobradoAnteriormentePorST, sticmsComReducaoPorST, sticmsOutros, sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaComReducao, sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaIsenta, sticmsEstrangeiraImportacaoDiretaNaoTributada, sticmsEstrangeiraImportacaoDiretaSuspensao, sticmsEstrangeiraImportacaoDiretaDiferimento, sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST, sticmsEstrangeiraImportacaoDiretaComReducaoPorST, sticmsEstrangeiraImportacaoDiretaOutros, sticmsEstrangeiraAdqMercIntTributadaIntegralmente, sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST, sticmsEstrangeiraAdqMercIntComReducao, sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST, sticmsEstrangeiraAdqMercIntIsenta, sticmsEstrangeiraAdqMercIntNaoTributada, sticmsEstrangeiraAdqMercIntSuspensao, sticmsEstrangeiraAdqMercIntDiferimento, sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST, sticmsEstrangeiraAdqMercIntComReducaoPorST, sticmsEstrangeiraAdqMercIntOutros, csticms300, csticms310, csticms320, csticms330, csticms340, csticms341, csticms350, csticms351, csticms360, csticms370, csticms390, csticms400, csticms410, csticms420, csticms430, csticms440, csticms441, csticms450, csticms451, csticms460, csticms470, csticms490, csticms500, csticms510, csticms520, csticms530, csticms540, csticms541, csticms550, csticms551, csticms560, csticms570, csticms590, csticms600, csticms610, csticms620, csticms630, csticms640, csticms641, csticms650, csticms651, csticms660, csticms670, csticms690, csticms700, csticms710, csticms720, csticms730, csticms740, csticms741, csticms750, csticms751, csticms760, csticms770, csticms790, csticms800, csticms810, csticms820, csticms830, csticms840, csticms841, csticms850, csticms851, csticms860, csticms870, csticms890, sticmsSimplesNacionalTributadaComPermissaoCredito, sticmsSimplesNacionalTributadaSemPermissaoCredito, sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, sticmsSimplesNacionalTributadaComPermissaoCreditoComST, sticmsSimplesNacionalTributadaSemPermissaoCreditoComST, sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST, sticmsSimplesNacionalImune, sticmsSimplesNacionalNaoTributada, sticmsSimplesNacionalCobradoAnteriormentePorST, sticmsSimplesNacionalOutros, csticms002, csticms015, csticms053, csticms061, csticms115, csticms153, csticms161, csticms215, csticms253, csticms261, csticms302, csticms315, csticms353, csticms361, csticms402, csticms415, csticms453, csticms461, csticms502, csticms515, csticms553, csticms561, csticms602, csticms615, csticms653, csticms661, csticms702, csticms715, csticms753, csticms761, csticms802, csticms815, csticms853, csticms861 };
// C170.CST_IPI
enum TOrvoCstIpi : uint8_t { stipiEntradaRecuperacaoCredito, stipiEntradaTributradaZero, stipiEntradaIsenta, stipiEntradaNaoTributada, stipiEntradaImune, stipiEntradaComSuspensao, stipiOutrasEntradas, stipiSaidaTributada, stipiSaidaTributadaZero, stipiSaidaIsenta, stipiSaidaNaoTributada, stipiSaidaImune, stipiSaidaComSuspensao, stipiOutrasSaidas, stipiVazio };
// every CST_PIS
enum TOrvoCstPis : uint8_t { stpisValorAliquotaNormal, stpisValorAliquotaDiferenciada, stpisQtdeAliquotaUnidade, stpisMonofaticaAliquotaZero, stpisValorAliquotaPorST, stpisAliquotaZero, stpisIsentaContribuicao, stpisSemIncidenciaContribuicao, stpisSuspensaoContribuicao, stpisOutrasOperacoesSaida, stpisOperCredExcRecTribMercInt, stpisOperCredExcRecNaoTribMercInt, stpisOperCredExcRecExportacao, stpisOperCredRecTribNaoTribMercInt, stpisOperCredRecTribMercIntEExportacao, stpisOperCredRecNaoTribMercIntEExportacao, stpisOperCredRecTribENaoTribMercIntEExportacao, stpisCredPresAquiExcRecTribMercInt, stpisCredPresAquiExcRecNaoTribMercInt, stpisCredPresAquiExcExcRecExportacao, stpisCredPresAquiRecTribNaoTribMercInt, stpisCredPresAquiRecTribMercIntEExportacao, stpisCredPresAquiRecNaoTribMercIntEExportacao, stpisCredPresAquiRecTribENaoTribMercIntEExportacao, stpisOutrasOperacoes_CredPresumido, stpisOperAquiSemDirCredito, stpisOperAquiComIsensao, stpisOperAquiComSuspensao, stpisOperAquiAliquotaZero, stpisOperAqui_SemIncidenciaContribuicao, stpisOperAquiPorST, stpisOutrasOperacoesEntrada, stpisOutrasOperacoes, stpisNenhum };
// every CST_COFINS
enum TOrvoCstCofins : uint8_t { stcofinsValorAliquotaNormal, stcofinsValorAliquotaDiferenciada, stcofinsQtdeAliquotaUnidade, stcofinsMonofaticaAliquotaZero, stcofinsValorAliquotaPorST, stcofinsAliquotaZero, stcofinsIsentaContribuicao, stcofinsSemIncidenciaContribuicao, stcofinsSuspensaoContribuicao, stcofinsOutrasOperacoesSaida, stcofinsOperCredExcRecTribMercInt, stcofinsOperCredExcRecNaoTribMercInt, stcofinsOperCredExcRecExportacao, stcofinsOperCredRecTribNaoTribMercInt, stcofinsOperCredRecTribMercIntEExportacao, stcofinsOperCredRecNaoTribMercIntEExportacao, stcofinsOperCredRecTribENaoTribMercIntEExportacao, stcofinsCredPresAquiExcRecTribMercInt, stcofinsCredPresAquiExcRecNaoTribMercInt, stcofinsCredPresAquiExcExcRecExportacao, stcofinsCredPresAquiRecTribNaoTribMercInt, stcofinsCredPresAquiRecTribMercIntEExportacao, stcofinsCredPresAquiRecNaoTribMercIntEExportacao, stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao, stcofinsOutrasOperacoes_CredPresumido, stcofinsOperAquiSemDirCredito, stcofinsOperAquiComIsensao, stcofinsOperAquiComSuspensao, stcofinsOperAquiAliquotaZero, stcofinsOperAqui_SemIncidenciaContribuicao, stcofinsOperAquiPorST, stcofinsOutrasOperacoesEntrada, stcofinsOutrasOperacoes, stcofinsNenhum };
// I100.CST_PIS_COFINS
enum TOrvoCstPisCofins : uint8_t { stpiscofinsOperTribuComAliqBasica, stpiscofinsOperTribuAliqZero, stpiscofinsOperIsentaContribuicao, stpiscofinsOperSemIncidenciaContribuicao, stpiscofinsOperComSuspensaoContribuicao, stpiscofinsOutrasOperacoesSaida, stpiscofinsOutrasDespesas, stpiscofinsNenhum };
// A120.LOC_EXE_SERV
enum TOrvoLocalExecServico : uint8_t { lesExecutPais, lesExecutExterior };
// 0208.COD_TAB
enum TOrvoIndCodIncidencia : uint8_t { codIndiTabNaoTem, codIndTabI, codIndTabII, codIndTabIII, codIndTabIV, codIndTabV, codIndTabVI, codIndTabVII, codIndTabVIII, codIndTabIX, codIndTabX, codIndTabXI, codIndiTabXII };
// 0500.IND_CTA
enum TOrvoIndCTA : uint8_t { indCTASintetica, indCTAnalitica };
// C010.IND_ESCRI
enum TOrvoIndEscrituracao : uint8_t { IndEscriConsolidado, IndEscriIndividualizado };
// M110, M215, M220, M510, M615, M620 IND_AJ / IND_AJ_BC
enum TOrvoIndAJ : uint8_t { indAjReducao, indAjAcressimo };
// M110, M220, M510, M620 COD_AJ
enum TOrvoCodAj : uint8_t { codAjAcaoJudicial, codAjProAdministrativo, codAjLegTributaria, codAjEspRTI, codAjOutrasSituacaoes, codAjEstorno, codAjCPRBAdocaoRegCaixa, codAjCPRBDiferValRecPer, codAjCPRBAdicValDifPerAnt };
// M300.NAT_CRED_DESC, M700.NAT_CRED_DESC
enum TOrvoNatCredDesc : uint8_t { ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria };
// F800.COD_CRED
enum TOrvoCodCred : uint8_t { ccRTMIAliqBasica, ccRTMIAliqDiferenciada, ccRTMIAliqUnidProduto, ccRTMIEstAbertura, ccRTMIAquiEmbalagem, ccRTMIPreAgroindustria, ccRTMIImportacao, ccRTMIAtivImobiliaria, ccRTMIOutros, ccRNTMIAliqBasica, ccRNTMIAliqDiferenciada, ccRNTMIAliqUnidProduto, ccRNTMIEstAbertura, ccRNTMIAquiEmbalagem, ccRNTMIPreAgroindustria, ccRNTMIImportacao, ccRNTMIOutros, ccREAliqBasica, ccREAliqDiferenciada, ccREAliqUnidProduto, ccREEstAbertura, ccREAquiEmbalagem, ccREPreAgroindustria, ccREPreAgroindustriaPCR, ccREImportacao, ccREOutros };
// M211.IND_TIP_COOP, M611.IND_TIP_COOP
enum TOrvoIndTipCoop : uint8_t { itcProdAgropecuaria, itcConsumo, itcCredito, itcEletRural, itcTransCargas, itcMedicos, itcOutras };
// M100.IND_CRED_ORI, M500.IND_CRED_ORI
enum TOrvoIndCredOri : uint8_t { icoOperProprias, icoEvenFusaoCisao };
// D600.IND_REC
enum TOrvoIndRec : uint8_t { irPropServPrestados, irPropCobDebitos, irPropServPrePagAnterior, irPropServPrePagAtual, irPropServOutrosComunicacao, irCFaturamento, irServAFaturar, irNaoAcumulativa, irTerceiros, irOutras };
// M100.IND_DESC_CRED, M500.IND_DESC_CRED
enum TOrvoIndDescCred : uint8_t { idcTotal, idcParcial };
// M210, M300, M610, M700 COD_CONT
enum TOrvoCodCont : uint8_t { ccNaoAcumAliqBasica, ccNaoAcumAliqDiferenciada, ccNaoAcumAliqUnidProduto, ccNaoAcumAliqBasicaAtivImobiliaria, ccApuradaPorST, ccApuradaPorSTManaus, ccAcumAliqBasica, ccAcumAliqDiferenciada, ccAcumAliqUnidProduto, ccAcumAliqBasicaAtivImobiliaria, ccApuradaAtivImobiliaria, ccApuradaSCPNaoCumulativa, ccApuradaSCPCumulativa, ccPISPasepSalarios };
// F600.IND_NAT_RET
enum TOrvoIndNatRetFonte : uint8_t { indRetOrgAutarquiasFundFederais, indRetEntAdmPublicaFederal, indRetPesJuridicasDireitoPri, indRecolhimentoSociedadeCoop, indRetFabricanteMaqVeiculos, indOutrasRetencoes };
// F700.IND_ORI_DED
enum TOrvoIndOrigemDiversas : uint8_t { indCredPreMed, indCredAdmRegCumulativoBeb, indContribSTZFM, indSTNaoOCFatoGeradorPres, indOutrasDeducoes };
// F700.IND_NAT_DED
enum TOrvoIndNatDeducao : uint8_t { indNaoAcumulativa, indAcumulativa };
// F100.IND_OPER
enum TOrvoIndTpOperacaoReceita : uint8_t { indRepCustosDespesasEncargos, indRepReceitaAuferida, indRepReceitaNaoAuferida };
// F525.IND_REC
enum TOrvoInd_Rec : uint8_t { crCliente, crAdministradora, crTituloDeCredito, crDocumentoFiscal, crItemVendido, crOutros };
// 1050.IND_AJ_BC, M215.COD_AJ_BC, M615.COD_AJ_BC
enum TOrvoTabCodAjBaseCalcContrib : uint8_t { tcaVendasCanceladas, tcaDevolucoesVendas, tcaICMSaRecolher, tcaOutrVlrsDecJudicial, tcaOutrVlrsSemDecJudicial };
// 1050.IND_APROP
enum TOrvoIndicadorApropAjuste : uint8_t { iaaRefPisCofins, iaaUnicaPISPasep, iaaRefUnicaCofins };

// Base of every block opener <X>001: a new opener has data (the component sets its blocks without data).
struct TOpenBlocos {
    TOrvoIndMov IND_MOV = imComDados;
};

// Converters: each enumeration value to its file code; a value outside a converter's own table raises
// "Valor informado inválido para ser convertido em TOrvo<Type>".
QString CodVerParaTexto(TOrvoCodVer Value);
// The layout version a period must be filed in, the one in force on its last day: "002" (vlVersao200, the
// 2.00 layout, with block P) up to 2012-06, "003" (vlVersao201) from 2012-07, "004" (vlVersao202, no new field)
// from 2018-06, "005" (vlVersao310) for 2019 and "006" (vlVersao320) from 2020. The forms that follow it:
// 0110 without IND_REG_CUM before "003", M210/M610 with the adjustments of their base from "005", C500 with
// CHV_DOCe from "006".
TOrvoCodVer VersaoLeiauteDoPeriodo(TDateTime DT_FIN);
// The first day of the first period a version of the layout covers ("002", from 2011-04).
TDateTime InicioDoLeiaute();
QString CodSitParaTexto(TOrvoCodSit Value);
QString CodSitFParaTexto(TOrvoCodSitF Value);
QString OrigemProcessoParaTexto(TOrvoOrigemProcesso Value);
QString IndAJParaTexto(TOrvoIndAJ Value);
QString CodContParaTexto(TOrvoCodCont Value);
QString IndTipCoopParaTexto(TOrvoIndTipCoop Value);
QString CodAjBaseCalcParaTexto(TOrvoTabCodAjBaseCalcContrib Value);
QString IndicadorApropAjusteParaTexto(TOrvoIndicadorApropAjuste Value);
// NAT_BC_CRED: empty for bccVazio (or a value outside the list), then "01" to "18" in ordinal order.
QString NatBcCredParaTexto(TOrvoNatBcCred Value);
QString CstPisParaTexto(TOrvoCstPis Value);
QString CstCofinsParaTexto(TOrvoCstCofins Value);
QString CstPisCofinsParaTexto(TOrvoCstPisCofins Value);
QString CstIcmsParaTexto(TOrvoCstIcms Value);
QString CstIpiParaTexto(TOrvoCstIpi Value);
QString IndTipoOperParaTexto(TOrvoIndTipoOper Value);
QString IndFrtParaTexto(TOrvoIndFrt Value);

// Code tables indexed by the enumerations' ordinals.
extern const char16_t* const TabelaOrigemProcesso[4];
extern const char16_t* const CodigosCstPis[34];
extern const char16_t* const CodigosCstCofins[34];
extern const char16_t* const CodigosCstPisCofins[8];
extern const char16_t* const CodigosCstIcms[144];
extern const char16_t* const CodigosCstIpi[15];

// The plain exception of this writer's misuse and converters (message only).
[[noreturn]] void RaiseErro(const QString& Mensagem);
// "Valor informado inválido para ser convertido em <Tipo>".
[[noreturn]] void RaiseValorInvalido(const char16_t* Tipo);

// The numeric value of a "money of a Variant" field. Unassigned and Null both count as 0: a database NULL
// must not end the whole file. A text that is not a number raises the variant conversion error.
long double ValorVariant(const QVariant& Value);

// A fixed date of the period and version gates.
TDateTime Data(int Ano, int Mes, int Dia);

} // namespace efdpc
