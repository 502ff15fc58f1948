#include "store_contribuicoes/ConsultasERPContribuicoes.h"

#include "store_common/CuponsERP.h"
#include "store_common/ModuloRegistros.h"

namespace consultas_erp_contribuicoes {

#define PESSOA_ENDERECO                                                                                            \
    "SELECT P.*, U.SIGLA, M.CODIGOIBGE, E.LOGRADOURO, E.NUMERO, E.COMPLEMENTO, E.BAIRRO, PA.CODIGOBCEN FROM PESSOA P " \
    "LEFT JOIN PESSOA_ENDERECO E ON P.PESSOA_CONTROLE = E.PESSOA_CONTROLE AND E.ENTREGA = 1 AND E.STATUS = 1 "      \
    "LEFT JOIN UF U ON E.UF_CONTROLE = U.UF_CONTROLE "                                                               \
    "LEFT JOIN MUNICIPIO M ON E.MUNICIPIO_CONTROLE = M.MUNICIPIO_CONTROLE "                                          \
    "LEFT JOIN PAIS PA ON E.PAIS_CONTROLE = PA.PAIS_CONTROLE "

// The product of an item, served to every item that names it: the columns the generation reads and the link
// of its unit. EMBALAGEM is the product's own column, ahead of the unit's of the same name.
#define PRODUTO_EMBALAGEM                                                                                          \
    "SELECT P.PRODUTO_CONTROLE, P.NOME, P.ESTOQUE_UNIDADE_CONTROLE, P.EMBALAGEM, P.NCM, P.TIPO_ITEM, P.CODIGOANP, "   \
    "P.ICMS_CST_VENDA, P.ICMS_ALIQUOTA, P.ALIC_OUTROS, P.IPI_VALOR, U.SIGLA AS EMBALAGEM FROM PRODUTO P "            \
    "LEFT JOIN UNIDADE U ON P.ESTOQUE_UNIDADE_CONTROLE = U.UNIDADE_CONTROLE WHERE P.PRODUTO_CONTROLE = :PRODUTO_CONTROLE"

#define NF_EMITIDAS_INICIO                                                                                         \
    "SELECT N.*, SUM( COALESCE( I.PISSTVALOR, 0, 0 ) ) AS PISSTVALOR, "                                             \
    "SUM( COALESCE( I.COFINSSTVALOR, 0, 0 ) ) AS COFINSSTVALOR, C.CODIGO AS CFOP, D.UFSIGLA, D.PAISCODIGO "         \
    "FROM NF N LEFT JOIN NFITEM I ON N.NF_CONTROLE = I.NF_CONTROLE AND I.STATUS = 1 "                               \
    "LEFT JOIN CFOP C ON N.CFOP_CONTROLE = C.CFOP_CONTROLE "                                                        \
    "LEFT JOIN NFDESTINATARIO D ON N.NF_CONTROLE = D.NF_CONTROLE AND D.STATUS = 1 "                                 \
    "WHERE ( ( N.STATUS = 3 AND N.PROCESSADO = 1 ) OR N.STATUS = 4 OR N.STATUS = 5 ) AND N.TIPO_NOTA <> 0 "

const char* const kNFEmitidasPeriodo =
    NF_EMITIDAS_INICIO "AND ( ( ( N.ENTREGA >= :INICIO ) AND ( N.ENTREGA <= :FINAL ) ) OR "
                       "( ( N.EMISSAO >= :INICIO ) AND ( N.EMISSAO <= :FINAL ) ) ) "
                       "GROUP BY N.NF_CONTROLE ORDER BY N.NF_CONTROLE";

// A till's coupon of the period, or that may be: of its moment in the period, or of the device's emission stamp
// of a day of it (text parameters DIA_INICIAL and DIA_FINAL, "yyyymmdd"), or without moment; a
// sale (or of an operation the ERP lost) concluded, neither an NFC-e nor of a key of model 65. The generation places
// each by its own date, and names one of none.
#define CUPOM_DE_CAIXA_DO_PERIODO                                                                                  \
    "( ( C.DATAHORA >= :INICIO AND C.DATAHORA <= :FINAL ) OR "                                                      \
    CFE_EMITIDO_NO_PERIODO("C.") " OR C.DATAHORA IS NULL ) "                                                        \
    "AND ( C.OPERACAO = 2 OR C.OPERACAO IS NULL ) AND C.CONCLUIDO = 1 AND COALESCE( C.SAT, 0 ) NOT IN ( 3, 4 ) "    \
    "AND NOT ( C.SAT IS NULL AND " NFCE_PELA_CHAVE("C.") " ) "
// A CF-e: a coupon of a whole access key.
#define CFE(c) "CHAR_LENGTH( " DIGITOS_DA_CHAVE(c) " ) = 44"

const char* const kCaixasComCFe =
    "SELECT DISTINCT C.CAIXA_CONTROLE FROM CAIXACUPOM C WHERE " CUPOM_DE_CAIXA_DO_PERIODO "AND " CFE("C.");

const char* const kCuponsForaDosCaixas =
    "SELECT C.CAIXACUPOM_CONTROLE, C.CAIXA_CONTROLE, C.NUMERO, C.NUMERO_CUPOM_SAT, C.CHAVE_CONSULTA, C.DATAHORA, "
    "C.DATA_DE_EMISSAO, X.CAIXA_CONTROLE AS CAIXA, X.FECHADO, COALESCE( ( SELECT SUM( COALESCE( I.PRECOTOTALLIQUIDO, "
    "ROUND( I.QUANTIDADE * I.PRECOUNITARIO, 2 ), 0 ) + COALESCE( I.VALORACRESCUNITTOTAL, 0 ) - "
    "COALESCE( I.VALORDESCUNITTOTAL, 0 ) ) FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = C.CAIXACUPOM_CONTROLE "
    "AND I.STATUS = 1 ), C.VALORCUPOM ) AS VALOR FROM CAIXACUPOM C LEFT JOIN CAIXA X ON "
    "X.CAIXA_CONTROLE = C.CAIXA_CONTROLE WHERE ( X.CAIXA_CONTROLE IS NULL OR "
    "( ( X.FECHADO <> 1 OR COALESCE( X.DATA_ABERTURA, X.DATA, X.DATA_FECHAMENTO ) IS NULL ) AND "
    "NOT " CFE("C.") " ) ) "
    "AND " CUPOM_DE_CAIXA_DO_PERIODO "ORDER BY C.CAIXACUPOM_CONTROLE";

const TConsultaERP kConsultas[] = {
    {"TblNFEmitidas", NF_EMITIDAS_INICIO "GROUP BY N.NF_CONTROLE ORDER BY N.NF_CONTROLE", nullptr, nullptr},
    // The issued items are the month's most numerous ERP rows: only the columns the generation reads, with the
    // links of their details.
    {"TblNFItens",
     "SELECT I.NFITEM_CONTROLE, I.NF_CONTROLE, I.PRODUTO_CONTROLE, I.CFOP_CONTROLE, I.PRODUTOCODIGO, I.PRODUTONOME, "
     "I.NCM, I.QUANTIDADE, I.VALORUNITARIO, I.VALORTOTAL, I.DESCONTOVALOR, I.ICMSCST, I.ICMSBASECALCULO, "
     "I.ICMSALIQUOTA, I.ICMSVALOR, I.ICMSSTBASECALCULO, I.ICMSSTALIQUOTA, I.ICMSSTVALOR, I.IPICST, "
     "I.IPIENQUADRAMENTO, I.IPIBASECALCULO, I.IPIALIQUOTA, I.IPIVALOR, I.PISCST, I.PISBASECALCULO, I.PISALIQUOTA, "
     "I.PISVALOR, I.COFINSCST, I.COFINSBASECALCULO, I.COFINSALIQUOTA, I.COFINSVALOR, C.CODIGO AS CFOP "
     "FROM NFITEM I LEFT JOIN CFOP C ON I.CFOP_CONTROLE = C.CFOP_CONTROLE "
     "WHERE I.STATUS = 1 AND I.NF_CONTROLE = :NF_CONTROLE",
     "TblNFEmitidas", "NF_CONTROLE"},
    {"TblProdutos", PRODUTO_EMBALAGEM, "TblNFItens", "PRODUTO_CONTROLE"},
    {"TblUnidades", "SELECT * FROM UNIDADE WHERE UNIDADE_CONTROLE = :ESTOQUE_UNIDADE_CONTROLE", "TblProdutos",
     "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblNFLoteNF", "SELECT * FROM NFLOTENF WHERE STATUS = 1 AND NF_CONTROLE = :NF_CONTROLE",
     "TblNFEmitidas", "NF_CONTROLE"},
    {"TblNF_NFE",
     "SELECT L.*, E.TIPOEVENTO FROM NFLOTE L "
     "LEFT JOIN NFLOTEEVENTO LE ON L.NFLOTE_CONTROLE = LE.NFLOTE_CONTROLE "
     "LEFT JOIN NFEVENTO E ON LE.NFEVENTO_CONTROLE = E.NFEVENTO_CONTROLE "
     "WHERE L.STATUS = 1 AND L.NFLOTE_CONTROLE = :NFLOTE_CONTROLE",
     "TblNFLoteNF", "NFLOTE_CONTROLE"},
    {"TblCliente", PESSOA_ENDERECO "WHERE P.PESSOA_CONTROLE = :PESSOA_CONTROLE AND P.CLIENTE = 1", "TblNFEmitidas",
     "PESSOA_CONTROLE"},
    {"TblNFTerceiros",
     "SELECT N.*, C.CODIGO AS CFOP, SUM( COALESCE( I.PISSTVALOR, 0, 0 ) ) AS PISSTVALOR, "
     "SUM( COALESCE( I.COFINSSTVALOR, 0, 0 ) ) AS COFINSSTVALOR "
     "FROM NF N LEFT JOIN NFITEM I ON N.NF_CONTROLE = I.NF_CONTROLE AND I.STATUS = 1 "
     "LEFT JOIN CFOP C ON N.CFOP_CONTROLE = C.CFOP_CONTROLE "
     "WHERE N.TIPO_NOTA = 0 GROUP BY N.NF_CONTROLE ORDER BY N.NF_CONTROLE",
     nullptr, nullptr},
    {"TblFornecedor", PESSOA_ENDERECO "WHERE P.PESSOA_CONTROLE = :PESSOA_CONTROLE AND P.FORNECEDOR = 1",
     "TblNFTerceiros", "PESSOA_CONTROLE"},
    {"TblContaPagar", "SELECT D.* FROM DUPLICATA D WHERE D.STATUS = 1 AND D.OPERACAO = 1", nullptr, nullptr},
    {"TblContaPagarFornecedor", PESSOA_ENDERECO "WHERE P.PESSOA_CONTROLE = :PESSOA_CONTROLE AND P.FORNECEDOR = 1",
     "TblContaPagar", "PESSOA_CONTROLE"},
    {"TblCFOP", "SELECT * FROM CFOP WHERE CFOP_CONTROLE = :CFOP_CONTROLE", "TblNFItens", "CFOP_CONTROLE"},
    // Only counted (one instalment or more): the columns of its key and its link.
    {"TblNFReceitas",
     "SELECT DUPLICATA_CONTROLE, NF_CONTROLE FROM DUPLICATA WHERE STATUS = 1 AND OPERACAO = 2 AND NF_CONTROLE = :NF_CONTROLE",
     "TblNFEmitidas", "NF_CONTROLE"},
    {"TblNF", "SELECT * FROM NF WHERE NF_CONTROLE = :NF_CONTROLE", "TblNFItens", "NF_CONTROLE"},
    {"TblNFEmitidasDI", "SELECT * FROM NFITEMDI WHERE STATUS = 1 AND NFITEM_CONTROLE = :NFITEM_CONTROLE",
     "TblNFItens", "NFITEM_CONTROLE"},
    {"TblNFTerceirosItens",
     "SELECT I.*, P.ICMS_CST_VENDA, C.CODIGO AS CFOPENTRADA, C2.CODIGO AS CFOPPRODUTO, P.PIS_CST, P.COFINS_CST "
     "FROM NFITEM I LEFT JOIN PRODUTO P ON I.PRODUTO_CONTROLE = P.PRODUTO_CONTROLE "
     "LEFT JOIN CFOP C ON I.CFOPCODENTRADA = C.CFOP_CONTROLE LEFT JOIN CFOP C2 ON I.CFOP_CONTROLE = C2.CFOP_CONTROLE "
     "WHERE I.STATUS = 1 AND I.NF_CONTROLE = :NF_CONTROLE",
     "TblNFTerceiros", "NF_CONTROLE"},
    {"TblNFTerceirosNatureza", "SELECT * FROM CFOP WHERE CFOP_CONTROLE = :CFOP_CONTROLE", "TblNFTerceiros",
     "CFOP_CONTROLE"},
    {"TblNFTerceirosDespesas",
     "SELECT D.*, T.TIPO AS TIPODOCUMENTO FROM DUPLICATA D "
     "LEFT JOIN TIPODOCUMENTO T ON D.TIPODOCUMENTO_CONTROLE = T.TIPODOCUMENTO_CONTROLE "
     "WHERE D.STATUS = 1 AND D.OPERACAO = 1 AND D.NF_CONTROLE = :NF_CONTROLE",
     "TblNFTerceiros", "NF_CONTROLE"},
    {"TblNFTerceirosTipoDocumento", "SELECT * FROM TIPODOCUMENTO WHERE TIPODOCUMENTO_CONTROLE = :TIPODOCUMENTO_CONTROLE",
     "TblNFTerceirosDespesas", "TIPODOCUMENTO_CONTROLE"},
    {"TblNFTerceirosProduto", PRODUTO_EMBALAGEM, "TblNFTerceirosItens", "PRODUTO_CONTROLE"},
    {"TblNFTerceirosUnidades", "SELECT * FROM UNIDADE WHERE UNIDADE_CONTROLE = :ESTOQUE_UNIDADE_CONTROLE",
     "TblNFTerceirosProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"QryVireoGeral", nullptr, nullptr, nullptr},
    {"TblGeralCFOP", "SELECT * FROM CFOP WHERE STATUS = 1", nullptr, nullptr},
    // The period's NFC-e: authorised (SAT 3), or of an access key of model 65 where the ERP lost the device type (its
    // operation tells a sale from a cancelled one); a sale or its cancellation, or without operation; dated by their
    // closing, or their moment where the ERP has none; one row without item for one the ERP keeps without any.
    {"TblNFCe",
     "SELECT CC.CAIXACUPOM_CONTROLE, CC.NUMERO_CUPOM_SAT, CC.DATA_FECHAMENTO, CC.DATAHORA, CC.SAT, CC.OPERACAO, "
     "CC.CHAVE_CONSULTA, CC.VALORCUPOM, I.CAIXACUPOMITEM_CONTROLE, I.CODIGO, I.CFOP, I.PISCST, "
     "I.PISALIQUOTA, I.COFINSCST, I.COFINSALIQUOTA, I.QUANTIDADE, I.PRECOUNITARIO, I.PRECOTOTALLIQUIDO, "
     "I.VALORACRESCUNITTOTAL, I.VALORDESCUNITTOTAL, P.NOME, P.NCM, P.CODIGOANP, P.TIPO_ITEM, P.ICMS_ALIQUOTA, "
     "U.SIGLA AS EMBALAGEM, U.NOME AS UNIDADE FROM CAIXACUPOM CC "
     "LEFT JOIN CAIXACUPOMITEM I ON I.CAIXACUPOM_CONTROLE = CC.CAIXACUPOM_CONTROLE AND I.STATUS = 1 "
     "LEFT JOIN PRODUTO P ON P.PRODUTO_CONTROLE = I.PRODUTO_CONTROLE "
     "LEFT JOIN UNIDADE U ON U.UNIDADE_CONTROLE = P.ESTOQUE_UNIDADE_CONTROLE "
     "WHERE ( CC.SAT = 3 OR ( CC.SAT IS NULL AND " NFCE_PELA_CHAVE("CC.") " ) ) "
     "AND COALESCE( CC.OPERACAO, 2 ) IN ( 2, 3 ) AND CC.CONCLUIDO = 1 "
     "AND ( ( CC.DATA_FECHAMENTO >= :INICIO AND CC.DATA_FECHAMENTO <= :FINAL ) OR ( CC.DATA_FECHAMENTO IS NULL "
     "AND ( CC.DATAHORA >= :INICIO AND CC.DATAHORA <= :FINAL OR CC.DATAHORA IS NULL ) ) ) "
     "ORDER BY CC.CAIXACUPOM_CONTROLE, I.CAIXACUPOMITEM_CONTROLE",
     nullptr, nullptr},
    // Every till: one the ERP never marked closed for its CF-e alone, which the device issued all the same.
    {"tblPDV", "SELECT * FROM CAIXA", nullptr, nullptr},
    {"tblCaixa", "SELECT * FROM CAIXA WHERE CAIXA_CONTROLE = :CAIXA_CONTROLE", "tblPDV", "CAIXA_CONTROLE"},
    // The point of sale's number even when the ERP lost its device (ECF_CX is the till's).
    {"tblECF",
     "SELECT E.*, P.CODIGO FROM PDV P LEFT JOIN ECF E ON E.ECF_CONTROLE = P.ECF_CONTROLE "
     "WHERE P.PDV_CONTROLE = :PDV_CONTROLE",
     "tblPDV", "PDV_CONTROLE"},
    // The till's sales, and its coupons whose operation the ERP lost (named).
    {"tblCupom",
     "SELECT * FROM CAIXACUPOM WHERE CAIXA_CONTROLE = :CAIXA_CONTROLE AND ( OPERACAO = 2 OR OPERACAO IS NULL ) "
     "AND CONCLUIDO = 1 "
     "AND COALESCE( SAT, 0 ) NOT IN ( 3, 4 ) AND NOT ( SAT IS NULL AND " NFCE_PELA_CHAVE("") " )",
     "tblCaixa",
     "CAIXA_CONTROLE"},
    {"tblModeloDocFiscal", "SELECT * FROM MODELODOCUMENTO WHERE CODIGOFISCAL = '2D' OR CODIGOFISCAL = '59'", nullptr,
     nullptr},
    {"tblCupomItem",
     "SELECT I.*, C.CFOP_CONTROLE, PC.CODIGO FROM CAIXACUPOMITEM I LEFT JOIN CFOP C ON I.CFOP = C.CODIGO "
     "LEFT JOIN PRODUTOCODIGO PC ON I.PRODUTO_CODIGO_CONTROLE = PC.PRODUTOCODIGO_CONTROLE "
     "WHERE I.CAIXACUPOM_CONTROLE = :CAIXACUPOM_CONTROLE AND I.STATUS = 1",
     "tblCupom", "CAIXACUPOM_CONTROLE"},
    {"tblCupomItemProduto", PRODUTO_EMBALAGEM, "tblCupomItem", "PRODUTO_CONTROLE"},
    {"tblCupomItemProdutoUnidade", "SELECT * FROM UNIDADE WHERE UNIDADE_CONTROLE = :ESTOQUE_UNIDADE_CONTROLE",
     "tblCupomItemProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblECF_Tributacao", "SELECT * FROM ECF_TRIBUTACAO WHERE ECF_CONTROLE = :ECF_CONTROLE", "tblECF",
     "ECF_CONTROLE"},
    {"TblLocalizarProduto",
     "SELECT P.*,\nU.SIGLA AS EMBALAGEM,\nPC.CODIGO,\nPV.PRODUTOVARIANTE_CONTROLE\nFROM PRODUTO P\n"
     "LEFT JOIN PRODUTOVARIANTE PV ON P.PRODUTO_CONTROLE = PV.PRODUTO_CONTROLE AND PV.STATUS = 1\n"
     "INNER JOIN UNIDADE U ON P.ESTOQUE_UNIDADE_CONTROLE = U.UNIDADE_CONTROLE\n"
     "INNER JOIN PRODUTOCODIGO PC ON P.PRODUTO_CONTROLE = PC.PRODUTO_CONTROLE AND PC.STATUS = 1 AND\n"
     "( ( ( COALESCE( PV.PRODUTOVARIANTE_CONTROLE, 0, 0 ) > 0 ) AND "
     "( PC.PRODUTOVARIANTE_CONTROLE = PV.PRODUTOVARIANTE_CONTROLE ) ) OR "
     "( ( COALESCE( PV.PRODUTOVARIANTE_CONTROLE, 0, 0 ) = 0 ) AND ( PC.TIPO = 1 ) ) )\n"
     "WHERE P.STATUS = 1\nORDER BY PC.CODIGO",
     nullptr, nullptr},
    {"TblLocalizarProdutoUnidade", "SELECT *\nFROM UNIDADE\nWHERE UNIDADE_CONTROLE = :ESTOQUE_UNIDADE_CONTROLE",
     "TblLocalizarProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {nullptr, nullptr, nullptr, nullptr},
};

const modulosped::TLeituraDetalhe kLeiturasGeracao[] = {
    // rows of each document, read ahead for the next documents
    {"TblNFItens", modulosped::kJanelaDocumentos, "NF_CONTROLE", modulosped::kGuardarDocumentos},
    {"TblNFLoteNF", modulosped::kJanelaDocumentos, "NF_CONTROLE", modulosped::kGuardarDocumentos},
    {"TblNF_NFE", modulosped::kJanelaDocumentos, "NFLOTE_CONTROLE", modulosped::kGuardarItens},
    {"TblNFReceitas", modulosped::kJanelaDocumentos, "NF_CONTROLE", modulosped::kGuardarDocumentos},
    {"TblNF", modulosped::kJanelaDocumentos, "NF_CONTROLE", modulosped::kGuardarItens},
    {"TblNFEmitidasDI", modulosped::kJanelaDocumentos, "NFITEM_CONTROLE", modulosped::kGuardarItens},
    {"TblNFTerceirosItens", modulosped::kJanelaDocumentos, "NF_CONTROLE", modulosped::kGuardarDocumentos},
    {"TblNFTerceirosDespesas", modulosped::kJanelaDocumentos, "NF_CONTROLE", modulosped::kGuardarDocumentos},
    {"tblCaixa", modulosped::kJanelaDocumentos, "CAIXA_CONTROLE", modulosped::kGuardarDocumentos},
    {"tblCupom", modulosped::kJanelaDocumentos, "CAIXA_CONTROLE", modulosped::kGuardarDocumentos},
    {"tblCupomItem", modulosped::kJanelaDocumentos, "CAIXACUPOM_CONTROLE", modulosped::kGuardarItens},
    // lookups: held by key, the keys of the next documents read together
    {"TblCliente", modulosped::kJanelaDocumentos, "PESSOA_CONTROLE", 0},
    {"TblFornecedor", modulosped::kJanelaDocumentos, "PESSOA_CONTROLE", 0},
    {"TblContaPagarFornecedor", modulosped::kJanelaDocumentos, "PESSOA_CONTROLE", 0},
    {"TblProdutos", modulosped::kJanelaDocumentos, "PRODUTO_CONTROLE", 0},
    {"TblNFTerceirosProduto", modulosped::kJanelaDocumentos, "PRODUTO_CONTROLE", 0},
    {"tblCupomItemProduto", modulosped::kJanelaDocumentos, "PRODUTO_CONTROLE", 0},
    {"TblUnidades", 0, nullptr, 0},
    {"TblCFOP", 0, nullptr, 0},
    {"TblNFTerceirosNatureza", 0, nullptr, 0},
    {"TblNFTerceirosTipoDocumento", 0, nullptr, 0},
    {"TblNFTerceirosUnidades", 0, nullptr, 0},
    {"tblECF", 0, nullptr, 0},
    {"tblCupomItemProdutoUnidade", 0, nullptr, 0},
    {"TblECF_Tributacao", 0, nullptr, 0},
    {"TblLocalizarProdutoUnidade", 0, nullptr, 0},
    // read whole, reopened for every CFOP looked up
    {"TblGeralCFOP", 0, nullptr, 0},
    {nullptr, 0, nullptr, 0},
};

// The consolidations go from one item's or day's row to another (C180, C190, C405, C490, C860) item after item;
// block M's pass over the stored documents from one credit, contribution or revenue row to another. A detail read
// again there would send what waits first and read the rows it had, a query per item for rows that grow with
// the month.
const char* const kRegistrosProprios[] = {"TblC181", "TblC185", "TblC191", "TblC195", "TblC199", "TblC481",
                                          "TblC485", "TblC491", "TblC495", "TblC870", "TblM105", "TblM210",
                                          "TblM410", "TblM505", "TblM610", "TblM810", "TblCupomECFGeradoC405",
                                          "TblCupomECFGeradoC490", nullptr};
// A set let go would be read again from the server, what waits sent first, when its product next sells.
const char* const kRegistrosPorItem[] = {"TblC181", "TblC185", "TblC191", "TblC195", "TblC199", nullptr};

} // namespace consultas_erp_contribuicoes
