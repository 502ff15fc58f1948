/*
 * Data module of the ICMS/IPI filing. It builds the register datasets on the SPED connection from
 * the definition table, binds each to its member pointer, its master and its rules, and builds the
 * ERP queries with their master links. _AbreQuery opens the ERP queries and the registers,
 * children first, and reads the block switches, and repeats the whole sequence while the user asks
 * to retry after an error. The block line counters FLinhas* are state shared with the register
 * rules, which receive pointers to them. ExcluirRegistro runs deletes in a transaction and hands
 * it a callback that puts the counters back and reloads the registers.
 */
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uProgramaSPED.h"
#include "app_common/uRotinas.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/DataDocumento.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RelatorioGeracao.h"
#include "store_common/uJanelaProgresso.h"
#include "store_icms_ipi/CascatasRegistro.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/UltimasEntradas.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <vector>

// Set only by the default constructor and cleared only by the destructor of that same instance;
// the constructor that takes its connections leaves it untouched.
TDMSPEDFiscal* DMSPEDFiscal = nullptr;

namespace {

using regras::TDefRegistro;
using M = Dataset* TDMSPEDFiscal::*;

// Register datasets of this module: dataset, code, master, parent code, counter, when counted, lines, and
// whether the rule sets the parent key after insert.
const TDefRegistro kRegistros[] = {
    {"Tbl0150", "0150", "Tbl0000", "0000", 0, regras::qNunca, 1, false},
    {"Tbl0190", "0190", "Tbl0000", "0000", '0', regras::qAoGravarInsercao, 1, false},
    {"Tbl0200", "0200", "Tbl0000", "0000", '0', regras::qAoGravarInsercao, 1, false},
    {"Tbl0210", "0210", "Tbl0200", "0200", '0', regras::qAoGravarInsercao, 1, true},
    {"Tbl0400", "0400", "Tbl0000", "0000", '0', regras::qAoGravarInsercao, 1, false},
    {"Tbl0450", "0450", "Tbl0000", "0000", '0', regras::qAoGravarInsercao, 1, false},
    {"Tbl0460", "0460", "Tbl0000", "0000", '0', regras::qAoGravarInsercao, 1, false},
    {"TblC100", "C100", "Tbl0000", "0000", 'C', regras::qAposInserir, 1, false},
    {"TblC105", "C105", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"TblC110", "C110", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"TblC114", "C114", "TblC110", "C110", 'C', regras::qAposInserir, 1, false},
    {"TblC115", "C115", "TblC110", "C110", 'C', regras::qAposInserir, 1, false},
    {"TblC116", "C116", "TblC110", "C110", 'C', regras::qAposInserir, 1, false},
    {"TblC120", "C120", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"TblC130", "C130", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"TblC140", "C140", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"TblC141", "C141", "TblC140", "C140", 'C', regras::qAposInserir, 1, false},
    {"TblC170", "C170", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"TblC171", "C171", "TblC170", "C170", 'C', regras::qAoGravarInsercao, 1, true},
    {"TblC176", "C176", "TblC170", "C170", 'C', regras::qAposInserir, 1, false},
    {"TblC190", "C190", "TblC100", "C100", 'C', regras::qAposInserir, 1, false},
    {"tblC001", "C001", "Tbl0000", "0000", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC400", "C400", "tblC001", "C001", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC405", "C405", "tblC400", "C400", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC410", "C410", "tblC405", "C405", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC420", "C420", "tblC405", "C405", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC425", "C425", "tblC420", "C420", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC460", "C460", "tblC405", "C405", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC470", "C470", "tblC460", "C460", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC490", "C490", "tblC405", "C405", 'C', regras::qAoGravarInsercaoEDescontar, 1, true},
    {"tblC990", "C990", "tblC001", "C001", 0, regras::qNunca, 1, true},
    {"TblC500", "C500", "Tbl0000", "0000", 'C', regras::qAoGravarInsercao, 1, true},
    {"TblC510", "C510", "TblC500", "C500", 'C', regras::qAoGravarInsercao, 1, true},
    {"TblC590", "C590", "TblC500", "C500", 'C', regras::qAoGravarInsercao, 1, true},
    // E100, E200 and E500 rows hold two registers each (E110, E210, E520 as columns).
    {"TblE100", "E100", "Tbl0000", "0000", 'E', regras::qAposInserir, 2, false},
    {"TblE116", "E116", "TblE100", "E100", 'E', regras::qAposInserir, 1, false},
    {"TblE200", "E200", "Tbl0000", "0000", 'E', regras::qAposInserir, 2, false},
    {"TblE250", "E250", "TblE200", "E200", 'E', regras::qAposInserir, 1, false},
    {"TblE500", "E500", "Tbl0000", "0000", 'E', regras::qAposInserir, 2, false},
    {"TblE510", "E510", "TblE500", "E500", 'E', regras::qAposInserir, 1, false},
    {"TblH005", "H005", "Tbl0000", "0000", 'H', regras::qAoGravarInsercao, 1, true},
    {"TblH010", "H010", "TblH005", "H005", 'H', regras::qAoGravarInsercao, 1, true},
    {"TblH020", "H020", "TblH010", "H010", 'H', regras::qAoGravarInsercao, 1, true},
    {"Tbl1010", "1010", "Tbl0000", "0000", 0, regras::qNunca, 1, false},
    {"Tbl1300", "1300", "Tbl0000", "0000", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl1310", "1310", "Tbl1300", "1300", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl1320", "1320", "Tbl1310", "1310", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl1350", "1350", "Tbl0000", "0000", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl1360", "1360", "Tbl1350", "1350", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl1370", "1370", "Tbl1350", "1350", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl1600", "1600", "Tbl0000", "0000", '1', regras::qAoGravarInsercao, 1, true},
    {"Tbl9900", "9900", "Tbl0000", "0000", 0, regras::qNunca, 1, true},
};

// The names Novo gives datasets, paired with the members LigarMembro sets to them. kRegistros,
// kLigacoesERP, kOrdemAbertura and the ERP lists all reach the datasets by these same names
// through Dataset_.
const std::pair<const char*, M> kMembros[] = {
    {"Tbl0000", &TDMSPEDFiscal::Tbl0000}, {"Tbl0150", &TDMSPEDFiscal::Tbl0150}, {"Tbl0190", &TDMSPEDFiscal::Tbl0190},
    {"Tbl0200", &TDMSPEDFiscal::Tbl0200}, {"Tbl0210", &TDMSPEDFiscal::Tbl0210}, {"Tbl0400", &TDMSPEDFiscal::Tbl0400},
    {"Tbl0450", &TDMSPEDFiscal::Tbl0450}, {"Tbl0460", &TDMSPEDFiscal::Tbl0460}, {"TblC100", &TDMSPEDFiscal::TblC100},
    {"TblC105", &TDMSPEDFiscal::TblC105}, {"TblC110", &TDMSPEDFiscal::TblC110}, {"TblC114", &TDMSPEDFiscal::TblC114},
    {"TblC115", &TDMSPEDFiscal::TblC115}, {"TblC116", &TDMSPEDFiscal::TblC116}, {"TblC120", &TDMSPEDFiscal::TblC120},
    {"TblC130", &TDMSPEDFiscal::TblC130}, {"TblC140", &TDMSPEDFiscal::TblC140}, {"TblC141", &TDMSPEDFiscal::TblC141},
    {"TblC170", &TDMSPEDFiscal::TblC170}, {"TblC171", &TDMSPEDFiscal::TblC171}, {"TblC176", &TDMSPEDFiscal::TblC176},
    {"TblC190", &TDMSPEDFiscal::TblC190}, {"TblIPIDoItem", &TDMSPEDFiscal::TblIPIDoItem},
    {"tblC001", &TDMSPEDFiscal::tblC001}, {"tblC400", &TDMSPEDFiscal::tblC400},
    {"tblC405", &TDMSPEDFiscal::tblC405}, {"tblC410", &TDMSPEDFiscal::tblC410}, {"tblC420", &TDMSPEDFiscal::tblC420},
    {"tblC425", &TDMSPEDFiscal::tblC425}, {"tblC460", &TDMSPEDFiscal::tblC460}, {"tblC470", &TDMSPEDFiscal::tblC470},
    {"tblC490", &TDMSPEDFiscal::tblC490}, {"tblC990", &TDMSPEDFiscal::tblC990}, {"TblC500", &TDMSPEDFiscal::TblC500},
    {"TblC510", &TDMSPEDFiscal::TblC510}, {"TblC590", &TDMSPEDFiscal::TblC590}, {"TblE100", &TDMSPEDFiscal::TblE100},
    {"TblE116", &TDMSPEDFiscal::TblE116}, {"TblE200", &TDMSPEDFiscal::TblE200}, {"TblE250", &TDMSPEDFiscal::TblE250},
    {"TblE500", &TDMSPEDFiscal::TblE500}, {"TblE510", &TDMSPEDFiscal::TblE510}, {"TblH005", &TDMSPEDFiscal::TblH005},
    {"TblH010", &TDMSPEDFiscal::TblH010}, {"TblH020", &TDMSPEDFiscal::TblH020}, {"Tbl1010", &TDMSPEDFiscal::Tbl1010},
    {"Tbl1300", &TDMSPEDFiscal::Tbl1300}, {"Tbl1310", &TDMSPEDFiscal::Tbl1310}, {"Tbl1320", &TDMSPEDFiscal::Tbl1320},
    {"Tbl1350", &TDMSPEDFiscal::Tbl1350}, {"Tbl1360", &TDMSPEDFiscal::Tbl1360}, {"Tbl1370", &TDMSPEDFiscal::Tbl1370},
    {"Tbl1600", &TDMSPEDFiscal::Tbl1600}, {"Tbl9900", &TDMSPEDFiscal::Tbl9900}, {"qryGeral", &TDMSPEDFiscal::qryGeral},
    {"TblNFEmitidas", &TDMSPEDFiscal::TblNFEmitidas}, {"TblCliente", &TDMSPEDFiscal::TblCliente},
    {"TblCFeReferenciada", &TDMSPEDFiscal::TblCFeReferenciada}, {"TblNFEmitidasDI", &TDMSPEDFiscal::TblNFEmitidasDI},
    {"TblNFItens", &TDMSPEDFiscal::TblNFItens}, {"TblProdutos", &TDMSPEDFiscal::TblProdutos},
    {"TblUnidades", &TDMSPEDFiscal::TblUnidades}, {"TblNFEEmitidasItensCFOP", &TDMSPEDFiscal::TblNFEEmitidasItensCFOP},
    {"TblNF", &TDMSPEDFiscal::TblNF}, {"TblNFLoteNF", &TDMSPEDFiscal::TblNFLoteNF},
    {"TblNF_NFE", &TDMSPEDFiscal::TblNF_NFE}, {"TblNFReceitas", &TDMSPEDFiscal::TblNFReceitas},
    {"TblNFTerceiros", &TDMSPEDFiscal::TblNFTerceiros}, {"TblFornecedor", &TDMSPEDFiscal::TblFornecedor},
    {"TblNFTerceirosItens", &TDMSPEDFiscal::TblNFTerceirosItens},
    {"TblNFTerceirosProduto", &TDMSPEDFiscal::TblNFTerceirosProduto},
    {"TblNFTerceirosDespesas", &TDMSPEDFiscal::TblNFTerceirosDespesas},
    {"TblNFTerceirosItensCFOP", &TDMSPEDFiscal::TblNFTerceirosItensCFOP},
    {"TblNFTerceirosCFOP", &TDMSPEDFiscal::TblNFTerceirosCFOP},
    {"TblTerceirosUnidades", &TDMSPEDFiscal::TblTerceirosUnidades},
    {"TblNFETipoDocumento", &TDMSPEDFiscal::TblNFETipoDocumento}, {"TblEstocagem", &TDMSPEDFiscal::TblEstocagem},
    {"TblContaPagar", &TDMSPEDFiscal::TblContaPagar},
    {"TblContaPagarFornecedor", &TDMSPEDFiscal::TblContaPagarFornecedor},
    {"TblBuscarCFOP", &TDMSPEDFiscal::TblBuscarCFOP}, {"TblBuscarCliente", &TDMSPEDFiscal::TblBuscarCliente},
    {"TblBuscarFornecedor", &TDMSPEDFiscal::TblBuscarFornecedor},
    {"TblNFEmitidas2", &TDMSPEDFiscal::TblNFEmitidas2}, {"TblNFItens2", &TDMSPEDFiscal::TblNFItens2},
    {"TblNFReceitas2", &TDMSPEDFiscal::TblNFReceitas2}, {"TblProdutos2", &TDMSPEDFiscal::TblProdutos2},
    {"TblUnidades2", &TDMSPEDFiscal::TblUnidades2},
    {"TblNFEEmitidasItensCFOP2", &TDMSPEDFiscal::TblNFEEmitidasItensCFOP2},
    {"QryInventarioProdutoDetalhe", &TDMSPEDFiscal::QryInventarioProdutoDetalhe},
    {"TblInventarioProduto", &TDMSPEDFiscal::TblInventarioProduto},
    {"TblInventarioProdutosUnidade", &TDMSPEDFiscal::TblInventarioProdutosUnidade},
    {"tblPDV", &TDMSPEDFiscal::tblPDV}, {"tblModeloDocFiscal", &TDMSPEDFiscal::tblModeloDocFiscal},
    {"tblECF", &TDMSPEDFiscal::tblECF}, {"tblCaixa", &TDMSPEDFiscal::tblCaixa}, {"tblCupom", &TDMSPEDFiscal::tblCupom},
    {"tblCupomItem", &TDMSPEDFiscal::tblCupomItem}, {"TblCupomItemCFOP", &TDMSPEDFiscal::TblCupomItemCFOP},
    {"tblCupomItemProduto", &TDMSPEDFiscal::tblCupomItemProduto},
    {"tblCupomItemProdutoUnidade", &TDMSPEDFiscal::tblCupomItemProdutoUnidade},
    {"TblFechamentoCaixa", &TDMSPEDFiscal::TblFechamentoCaixa},
    {"TblTipoPagamentoCaixa", &TDMSPEDFiscal::TblTipoPagamentoCaixa},
    {"TblOperadoraCartao", &TDMSPEDFiscal::TblOperadoraCartao},
    {"TblECF_Tributacao", &TDMSPEDFiscal::TblECF_Tributacao},
    {"TblMovimentoTanque", &TDMSPEDFiscal::TblMovimentoTanque},
    {"TblMovimentoTanqueProduto", &TDMSPEDFiscal::TblMovimentoTanqueProduto},
    {"TblMovimentoTanqueDetalhe", &TDMSPEDFiscal::TblMovimentoTanqueDetalhe},
    {"TblTanquePosto", &TDMSPEDFiscal::TblTanquePosto}, {"TblBombaCombustivel", &TDMSPEDFiscal::TblBombaCombustivel},
    {"TblBombaCombustivelLacre", &TDMSPEDFiscal::TblBombaCombustivelLacre}, {"TblBico", &TDMSPEDFiscal::TblBico},
    {"TblTanque", &TDMSPEDFiscal::TblTanque}, {"TblBicoProduto", &TDMSPEDFiscal::TblBicoProduto},
    {"TblBicoProdutoUnidade", &TDMSPEDFiscal::TblBicoProdutoUnidade}, {"qryPesquisa", &TDMSPEDFiscal::qryPesquisa},
    {"qryCLAS_ESTAB_IND", &TDMSPEDFiscal::qryCLAS_ESTAB_IND}, {"QryVireoGeral", &TDMSPEDFiscal::QryVireoGeral},
};

// Master links of the ERP queries: detail, master, master field feeding the parameter of the same name
// (empty: every parameter takes the master field of its own name).
struct TLigacaoERP {
    const char* Detalhe;
    const char* Mestre;
    const char* Campo;
};
// Both names are looked up with Dataset_ only after every ERP query has been created, so the order
// of this table does not need to follow the order of the query list.
const TLigacaoERP kLigacoesERP[] = {
    {"TblCliente", "TblNFEmitidas", "PESSOA_CONTROLE"},
    {"TblCFeReferenciada", "TblNFEmitidas", "NF_CONTROLE"},
    {"TblNFItens", "TblNFEmitidas", "NF_CONTROLE"},
    {"TblNFLoteNF", "TblNFEmitidas", "NF_CONTROLE"},
    {"TblNFReceitas", "TblNFEmitidas", "NF_CONTROLE"},
    {"TblNFEmitidasDI", "TblNFItens", "NFITEM_CONTROLE"},
    {"TblProdutos", "TblNFItens", "PRODUTO_CONTROLE"},
    {"TblNFEEmitidasItensCFOP", "TblNFItens", "CFOP_CONTROLE"},
    {"TblNF", "TblNFItens", "NF_CONTROLE"},
    {"TblUnidades", "TblProdutos", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblNF_NFE", "TblNFLoteNF", "NFLOTE_CONTROLE"},
    {"TblFornecedor", "TblNFTerceiros", "PESSOA_CONTROLE"},
    {"TblNFTerceirosItens", "TblNFTerceiros", "NF_CONTROLE"},
    {"TblNFTerceirosDespesas", "TblNFTerceiros", "NF_CONTROLE"},
    {"TblNFTerceirosCFOP", "TblNFTerceiros", "CFOP_CONTROLE"},
    {"TblNFTerceirosProduto", "TblNFTerceirosItens", "PRODUTO_CONTROLE"},
    {"TblEstocagem", "TblNFTerceirosItens", "LOCALESTOQUE_CONTROLE"},
    {"TblTerceirosUnidades", "TblNFTerceirosProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblNFETipoDocumento", "TblNFTerceirosDespesas", "TIPODOCUMENTO_CONTROLE"},
    {"TblContaPagarFornecedor", "TblContaPagar", "PESSOA_CONTROLE"},
    {"TblInventarioProduto", "QryInventarioProdutoDetalhe", "PRODUTO_CONTROLE"},
    {"TblInventarioProdutosUnidade", "TblInventarioProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"tblECF", "tblPDV", "PDV_CONTROLE"},
    {"tblCaixa", "tblPDV", "CAIXA_CONTROLE"},
    {"TblECF_Tributacao", "tblECF", "ECF_CONTROLE"},
    {"tblCupom", "tblCaixa", "CAIXA_CONTROLE"},
    {"TblFechamentoCaixa", "tblCaixa", "CAIXA_CONTROLE"},
    {"tblCupomItem", "tblCupom", "CAIXACUPOM_CONTROLE"},
    {"TblCupomItemCFOP", "tblCupomItem", "CFOP_CONTROLE"},
    {"tblCupomItemProduto", "tblCupomItem", "PRODUTO_CONTROLE"},
    {"tblCupomItemProdutoUnidade", "tblCupomItemProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblTipoPagamentoCaixa", "TblFechamentoCaixa", "CAIXA_CONTROLE"},
    {"TblOperadoraCartao", "TblTipoPagamentoCaixa", "NUMERARIO_CONTROLE"},
    {"TblMovimentoTanqueProduto", "TblMovimentoTanque", "PRODUTO_CONTROLE"},
    {"TblBombaCombustivelLacre", "TblBombaCombustivel", "BOMBACOMBUSTIVEL_CONTROLE"},
    {"TblBico", "TblBombaCombustivel", "BOMBACOMBUSTIVEL_CONTROLE"},
    {"TblTanque", "TblBico", "LOCALESTOQUE_CONTROLE"},
    {"TblBicoProduto", "TblBico", "PRODUTO_CONTROLE"},
    {"TblBicoProdutoUnidade", "TblBicoProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblNFItens2", "TblNFEmitidas2", "NF_CONTROLE"},
    {"TblNFReceitas2", "TblNFEmitidas2", "NF_CONTROLE"},
    {"TblProdutos2", "TblNFItens2", ""},
    {"TblNFEEmitidasItensCFOP2", "TblNFItens2", ""},
    {"TblUnidades2", "TblProdutos2", ""},
};

// Register datasets in the order _AbreQuery opens them: children before parents.
const char* const kOrdemAbertura[] = {
    "Tbl0150", "Tbl0190", "Tbl0210", "Tbl0400", "Tbl0450", "Tbl0460", "TblC105", "TblC115", "TblC116", "TblC114",
    "TblC110", "Tbl0200", "TblC510", "TblC590", "TblC500", "tblC410", "tblC425", "tblC420", "tblC470", "tblC460",
    "tblC490", "tblC405", "tblC400", "tblC990", "tblC001", "TblE116", "TblE100", "TblE250", "TblE200", "TblE510",
    "TblE500", "TblH020", "TblH010", "TblH005", "Tbl1010", "Tbl1320", "Tbl1310", "Tbl1300", "Tbl9900", "Tbl1370",
    "Tbl1360", "Tbl1350", "Tbl1600", "Tbl0000", "TblC190", "TblC176", "TblC171", "TblC170", "TblC141", "TblC140",
    "TblC130", "TblC120", "TblIPIDoItem", "TblC100",
};

// The IPI of the items whose C170 the file leaves out: no register, in a table of its own under the document, which
// it goes with. Failures name it as the item's register.
const TDefRegistro kIPIDoItem{"TblIPIDoItem", "C170", "TblC100", "C100", 0, regras::qNunca, 1, false};
// Used both for the cascade entry and for the dataset's update table in CriarRegistros. kIPIDoItem
// carries the register code C170, so the entry derived from it gets this table and key put in its
// place.
const char* const kTabelaIPIDoItem = "IPIDOITEM";
const char* const kChaveIPIDoItem = "IpiDoItemId";

// ERP queries _AbreQuery opens with AbreTudo, before and after setting the period (one step each).
const char* const kERPAntesPeriodo[] = {
    "TblCliente", "TblFornecedor", "TblCFeReferenciada", "TblNFEmitidasDI", "TblUnidades", "TblProdutos",
    "TblUnidades2", "TblProdutos2", "TblNF_NFE", "TblNFLoteNF", "TblNF", "TblNFEEmitidasItensCFOP",
    "TblNFEEmitidasItensCFOP2", "TblNFItens", "TblNFItens2",
};
// Opened after TblNFTerceiros gets its period filter. TblContaPagar, last here, has its INICIO and
// TERMINO parameters set before the first list opens.
const char* const kERPDepoisPeriodo[] = {
    "TblTerceirosUnidades", "TblNFTerceirosProduto", "TblNFTerceirosItensCFOP", "TblEstocagem",
    "TblNFTerceirosItens", "TblNFETipoDocumento", "TblNFTerceirosDespesas", "TblNFTerceirosCFOP", "TblNFTerceiros",
    "TblInventarioProdutosUnidade", "TblInventarioProduto", "TblOperadoraCartao",
    "TblTipoPagamentoCaixa", "TblFechamentoCaixa", "TblContaPagarFornecedor", "TblContaPagar",
};

// In the same order as the switches array in _AbreQuery: entry k is read into the k-th FGerarBloco
// flag, from B through 1.
const char* const kSwitches[] = {"SPED_BLOCO_B", "SPED_BLOCO_C", "SPED_BLOCO_D", "SPED_BLOCO_E",
                                 "SPED_BLOCO_G", "SPED_BLOCO_H", "SPED_BLOCO_K", "SPED_BLOCO_1"};

// The registers under the filing row in the order the filing delete empties them, each step with everything below
// it (the 0460 rows go in the 0450 step).
const char* const kPassosExclusao[][2] = {
    {"Tbl0150"}, {"Tbl0190"}, {"Tbl0200"}, {"Tbl0400"}, {"Tbl0450", "Tbl0460"}, {"tblC001"}, {"TblC100"},
    {"TblC500"}, {"TblC800"}, {"TblC860"}, {"TblD100"}, {"TblD500"}, {"TblE100"}, {"TblE200"}, {"TblE500"},
    {"TblH005"}, {"Tbl1010"}, {"Tbl1300"}, {"Tbl1350"}, {"Tbl1600"}, {"Tbl9900"}, {"TblK100"},
};

const char* const kCaptionErroAbrir = "Erro ao abrir query";
const char* const kPerguntaRepetir = "%s\n\nTentar abrir novamente?";
// Shown when the user declines to retry in _AbreQuery, just before it throws EAbort.
const char* const kInterrompida = "Operação interrompida: nada foi alterado.";
const char* const kInterrompidaSemConexao =
    "Operação interrompida: nada foi alterado. Refaça a operação quando a conexão com o banco de dados voltar.";

using modulosped::TextoFimDia;
using modulosped::TextoInicioDia;

// The yyyy-mm-dd hh:nn:ss text that TblContaPagar's INICIO and TERMINO parameters receive.
QString TextoDataHora(TDateTime valor) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), valor); }

} // namespace

// Connections, company and file list come from the ProgramaSPED global. The global pointer is set
// only after Criar has built every dataset.
TDMSPEDFiscal::TDMSPEDFiscal()
    : FSped(&ProgramaSPED->ConexaoSped()), FErp(&ProgramaSPED->ConexaoERP()),
      FEmpresaControle(ProgramaSPED->EmpresaControle()),
      FRelatorio(std::make_unique<geracao::TRelatorioGeracao>(geracao::TEscrituracao::IcmsIpi)),
      FUltimasEntradas(std::make_unique<TUltimasEntradas>())
{
    Criar(&ProgramaSPED->ListaArquivos());
    DMSPEDFiscal = this;
}

// Takes its connections, company and file list from the caller and does not register itself in
// DMSPEDFiscal.
TDMSPEDFiscal::TDMSPEDFiscal(Connection* sped, Connection* erp, int empresaControle, Dataset* listaArquivos)
    : FSped(sped), FErp(erp), FEmpresaControle(empresaControle),
      FRelatorio(std::make_unique<geracao::TRelatorioGeracao>(geracao::TEscrituracao::IcmsIpi)),
      FUltimasEntradas(std::make_unique<TUltimasEntradas>())
{
    Criar(listaArquivos);
}

TDMSPEDFiscal::~TDMSPEDFiscal()
{
    // The reconnect reader goes first, since its callback calls Registros() on this object, which
    // is being torn down.
    FReleitura.reset();
    // Tells the second module this one is going before any dataset closes.
    if (Modulo2)
        Modulo2->Modulo1Liberado();
    // Details close before their masters.
    for (Dataset* ds : FRegistros)
        if (ds != tblC001)
            ds->Close();
    // Runs only after the closing loop, dropping the datasets Novo added to FDatasets.
    FDatasets.clear();
    if (DMSPEDFiscal == this)
        DMSPEDFiscal = nullptr;
}

// Every dataset of the module comes through here. It is added to FDatasets under nome, and when
// kMembros lists nome, the matching member is set to it.
Dataset* TDMSPEDFiscal::Novo(Connection* conexao, const QString& nome)
{
    Dataset* ds = modulosped::NovoDataset(FDatasets, conexao, nome);
    modulosped::LigarMembro(*this, kMembros, nome, ds);
    return ds;
}

// Lookup by the name given to Novo.
Dataset* TDMSPEDFiscal::Dataset_(const QString& nome) const
{
    return modulosped::DatasetPorNome(FDatasets, nome);
}

// Registers come first, then the ERP queries. The reconnect reader exists only when there is a
// SPED connection, and it reaches the registers through Registros(), so it also sees the second
// module's registers as they stand when it runs.
void TDMSPEDFiscal::Criar(Dataset* listaArquivos)
{
    CriarRegistros(listaArquivos);
    CriarConsultasERP();
    if (FSped)
        FReleitura =
            std::make_unique<regras::TReleituraAoReconectar>(*FSped, FNaoRelidos, [this] { return Registros(); });
}

// Works in passes. It creates every register dataset with its SQL and update table. It then builds
// FTabelas, the list the cascades and the filing delete use. Only after that does it set masters
// and rules, because Aplicar receives a pointer to the finished FTabelas. It ends with the IPI
// table and with FRegistros in opening order.
void TDMSPEDFiscal::CriarRegistros(Dataset* listaArquivos)
{
    // The filing row: the company's filings; its rules count the 0000 line and delete the filing's registers.
    Novo(FSped, "Tbl0000");
    modulosped::PrepararTbl0000(*Tbl0000, "SELECT * FROM `REGISTRO0000` WHERE `EMPRESA_CONTROLE` = :EMPRESA_CONTROLE",
                                listaArquivos, FEmpresaControle);
    // Each inserted filing row counts one line in block 0.
    Tbl0000->AfterInsert = [this](Dataset&) { ++FLinhas0; };
    Tbl0000->BeforeDelete = [this](Dataset&) { Tbl0000_BeforeDelete(); };

    for (const TDefRegistro& def : kRegistros) {
        Dataset* ds = Novo(FSped, def.Nome);
        ds->SetSQL(regras::SqlRegistro(def));
        ds->SetUpdateTable(regras::Tabela(def), regras::Chave(def));
    }
    Novo(FSped, "qryGeral");

    // The tables the deletes reach, the second module's too, whether that module exists or not (its rules count
    // nothing back).
    for (const TDefRegistro& def : kRegistros)
        FTabelas.push_back(regras::TabelaArquivo(
            def, def.Quando == regras::qAoGravarInsercaoEDescontar ? Contador(def.Contador) : nullptr));
    // Unlike the loop above, which gives a counter only to the C001–C490 registers counted with
    // qAoGravarInsercaoEDescontar, these entries get none.
    for (const TDefRegistro& def : TDMSPEDFiscal2::Definicoes())
        FTabelas.push_back(regras::TabelaArquivo(def));
    // IPIDOITEM is a table of its own, so the entry built from kIPIDoItem has its table and key
    // replaced before it joins the list.
    regras::TTabelaArquivo ipi = regras::TabelaArquivo(kIPIDoItem);
    ipi.Tabela = QString::fromLatin1(kTabelaIPIDoItem);
    ipi.Chave = QString::fromLatin1(kChaveIPIDoItem);
    FTabelas.push_back(ipi);
    // Runs only once every table is in FTabelas, this module's, the second module's and IPIDOITEM.
    regras::MensagensDaCascata(FTabelas);

    for (const TDefRegistro& def : kRegistros) {
        Dataset* ds = Dataset_(def.Nome);
        Dataset* mestre = Dataset_(def.Mestre);
        // The link field doubles as the parameter name in upper case, matching the :PARAM that
        // SqlRegistro puts in the detail's SQL.
        ds->SetMaster(mestre, regras::Ligacao(def), regras::Ligacao(def).toUpper());

        // Null for counter 0, so 0150, C990, 1010 and 9900 count no lines through their rules.
        int* contador = Contador(def.Contador);

        std::function<void(Dataset&)> extras, antesInserir;
        const QString nome = QString::fromLatin1(def.Nome);
        // New tblC001 rows start with IND_MOV 1 and new 1600 rows with zero totals. Aplicar
        // receives these extras and decides when they run.
        if (nome == "tblC001")
            extras = [](Dataset& d) { d.FieldByName("IND_MOV").SetAsInteger(1); };
        else if (nome == "Tbl1600")
            extras = [](Dataset& d) {
                d.FieldByName("TOT_CREDITO").SetAsInteger(0);
                d.FieldByName("TOT_DEBITO").SetAsInteger(0);
            };
        if (nome == "tblC400" || nome == "tblC990")
            // Block C's opener: a filing without its C001 row gets one first.
            antesInserir = [this](Dataset&) {
                if (!tblC001->Active())
                    tblC001->Open();
                if (tblC001->IsEmpty()) {
                    tblC001->Insert();
                    tblC001->Post();
                }
            };
        regras::Aplicar(*ds, def, mestre, contador, &FEmpresaControle, &FTabelas, extras, antesInserir);
    }
    {
        Dataset* ds = Novo(FSped, QString::fromLatin1(kIPIDoItem.Nome));
        const QString ligacao = regras::Ligacao(kIPIDoItem).toUpper();
        // The parameter takes the upper-cased link column's name, so SetMaster below feeds it from
        // the TblC100 row.
        ds->SetSQL(QStringLiteral("SELECT * FROM `%1` WHERE `%2` = :%2").arg(QLatin1String(kTabelaIPIDoItem), ligacao));
        ds->SetUpdateTable(QString::fromLatin1(kTabelaIPIDoItem), QString::fromLatin1(kChaveIPIDoItem));
        ds->SetMaster(TblC100, regras::Ligacao(kIPIDoItem), ligacao);
        // Gets no counter, since the IPI table is not a register of the file.
        regras::Aplicar(*ds, kIPIDoItem, TblC100, nullptr, &FEmpresaControle, &FTabelas);
    }

    // FRegistros keeps kOrdemAbertura's order: _AbreQuery opens the registers in it and the
    // destructor closes them in it.
    for (const char* nome : kOrdemAbertura)
        FRegistros.push_back(Dataset_(nome));
}

void TDMSPEDFiscal::CriarConsultasERP()
{
    // kConsultasFiscal ends at an entry whose Nome is null.
    for (const consultas_erp::TConsultaERP* c = consultas_erp::kConsultasFiscal; c->Nome; ++c) {
        Dataset* ds = Novo(FErp, c->Nome);
        ds->SetSQL(QString::fromUtf8(c->SQL));
        FConsultasERP.push_back(ds);
    }
    // Run-time texts.
    FConsultasERP.push_back(Novo(FErp, "QryVireoGeral"));
    // Links are set only once every ERP query exists.
    for (const TLigacaoERP& l : kLigacoesERP)
        Dataset_(l.Detalhe)->SetMaster(Dataset_(l.Mestre), QString::fromLatin1(l.Campo));
}

// Reads an ERP setting by description. No row means true, and any value other than exactly "0" is
// true as well, so a missing switch leaves its block enabled.
bool TDMSPEDFiscal::LerParametroInteiro(const QString& Descricao)
{
    // Builders reuse qryPesquisa with texts of their own.
    const QString sql = QString::fromUtf8(consultas_erp::SqlDe(consultas_erp::kConsultasFiscal, "qryPesquisa"));
    // Puts the query's own text back when a builder left another one in it.
    if (qryPesquisa->SQL() != sql)
        qryPesquisa->SetSQL(sql);
    qryPesquisa->Close();
    qryPesquisa->ParamByName("DESCRICAO").SetAsString(Descricao);
    qryPesquisa->Open();
    if (qryPesquisa->IsEmpty())
        return true;
    return qryPesquisa->FieldByName("VALOR").AsString() != QLatin1String("0");
}

// Opens everything the generation reads. It returns only after the eight switches are read. After
// an error it reopens dropped connections and asks; Yes repeats every step from the start,
// including those that had already opened, and No throws EAbort.
void TDMSPEDFiscal::_AbreQuery(TDateTime DataInicial, TDateTime DataFinal, bool AbreTudo)
{
    TJanelaProgresso janela;
    for (;;) {
        try {
            int passo = 0;
            auto avancar = [&passo] { FrmProgresso->SetAtual(++passo, 1); };
            FrmProgresso->SetAtual(0, 1);
            // Without AbreTudo, the 62 steps are the 54 register datasets plus the 8 switches.
            FrmProgresso->SetTotal(AbreTudo ? 92 : 62, 1);
            FrmProgresso->SetMessage("Abrindo datasets...");
            ProcessarMensagens();

            if (AbreTudo) {
                // Set before any ERP list opens; TblContaPagar itself opens last, in
                // kERPDepoisPeriodo.
                TblContaPagar->ParamByName("INICIO").SetAsString(TextoDataHora(DataInicial));
                TblContaPagar->ParamByName("TERMINO").SetAsString(TextoDataHora(DataFinal));
                for (const char* nome : kERPAntesPeriodo) {
                    Dataset_(nome)->Open();
                    avancar();
                }
                // These two open without a progress step of their own.
                TblNFReceitas->Open();
                TblNFReceitas2->Open();

                // Closed before its SQL is replaced; the period query gets ORDER BY ENTREGA
                // appended to it each time.
                TblNFEmitidas->Close();
                TblNFEmitidas->SetSQL(QString::fromUtf8(consultas_erp::kNFEmitidasPeriodo) + " ORDER BY ENTREGA ");
                TblNFEmitidas->ParamByName("INICIO").SetAsString(TextoInicioDia(DataInicial));
                TblNFEmitidas->ParamByName("FINAL").SetAsString(TextoFimDia(DataFinal));
                TblNFEmitidas->Open();

                // The second invoice query keeps its own SQL and only gets the period.
                TblNFEmitidas2->ParamByName("INICIO").SetAsString(TextoInicioDia(DataInicial));
                TblNFEmitidas2->ParamByName("FINAL").SetAsString(TextoFimDia(DataFinal));
                TblNFEmitidas2->Open();

                // The period's entries by the dates themselves, not by a text: those that came in during it, those
                // the ERP holds without an entry date that were issued in it, and those without either, to be named;
                // and those issued in it whose entry date lies beyond the month after it, to be named too.
                TblNFTerceiros->SetFiltered(false);
                // The filter text is cleared so that only the callback below decides which rows
                // pass.
                TblNFTerceiros->SetFilter(QString());
                TblNFTerceiros->SetOnFilterRecord([DataInicial, DataFinal](Dataset& nf) {
                    const TDateTime emissao = geracao::ComoData(nf.FieldByName("EMISSAO"));
                    const TDateTime entrada = geracao::ComoData(nf.FieldByName("ENTREGA"));
                    const geracao::TLugarEntrada lugar = geracao::LugarDaEntrada(geracao::TEscrituracao::IcmsIpi,
                                                                                 emissao, entrada, DataInicial, DataFinal);
                    // A row passes when LugarDaEntrada places it anywhere but Fora, or when its
                    // entry date lies beyond the month after the period.
                    return lugar.Lugar != geracao::TLugarEntrada::Fora ||
                           geracao::EntradaAlemDoMesSeguinte(geracao::TEscrituracao::IcmsIpi, emissao, entrada,
                                                             DataInicial, DataFinal);
                });
                // Filtering is switched on only after the callback is in place; the dataset opens
                // later, in kERPDepoisPeriodo, after its details.
                TblNFTerceiros->SetFiltered(true);
                avancar();

                for (const char* nome : kERPDepoisPeriodo) {
                    Dataset_(nome)->Open();
                    avancar();
                }
            }

            // Registers open after the ERP queries, children before parents, in kOrdemAbertura's
            // order.
            for (Dataset* ds : FRegistros) {
                ds->Open();
                avancar();
            }

            bool* switches[] = {&FGerarBlocoB, &FGerarBlocoC, &FGerarBlocoD, &FGerarBlocoE,
                                &FGerarBlocoG, &FGerarBlocoH, &FGerarBlocoK, &FGerarBloco1};
            for (int k = 0; k < 8; ++k) {
                *switches[k] = LerParametroInteiro(QString::fromLatin1(kSwitches[k]));
                avancar();
            }
            return;
        } catch (const Exception& E) {
            // Reopen what is down, tell the user and let them try again or give up. The server drops both links
            // at once as a rule: the one that was idle is asked too, or the next statement would find it down.
            for (Connection* conexao : {FErp, FSped})
                if (conexao)
                    try { conexao->ReopenIfDropped(); } catch (const Exception&) {}
            // A lost link is told naming its database, in the data layer's words after the usual sentence.
            auto* perdida = dynamic_cast<const EDBEngineError*>(&E);
            const QString mensagem = perdida && Connection::IsConnectionLost(*perdida)
                                         ? QString::fromUtf8(kQuedaConexao) + QStringLiteral("\n\n") + E.Message()
                                         : E.Message();
            // A Yes leaves the catch and the for loop starts the whole sequence over, from step 0.
            const int resposta = MessageBox(FrmProgresso, Format(QString::fromUtf8(kPerguntaRepetir), {mensagem}),
                                            QString::fromUtf8(kCaptionErroAbrir), TMsgIcon::Error, TMsgButtons::YesNo);
            if (resposta != mrYes) {
                // No: the command ends here, before it wrote anything, and says so once; what was down was
                // reopened above (or still cannot be, which the message says), so nothing further is told.
                const bool semConexao = !FSped->Connected() || (FErp && !FErp->Connected());
                MessageBox(FrmProgresso, QString::fromUtf8(semConexao ? kInterrompidaSemConexao : kInterrompida),
                           QString::fromUtf8(kCaptionErroAbrir), TMsgIcon::Information);
                // The original error is not rethrown, so callers see only EAbort.
                throw ::EAbort();
            }
        }
    }
}

// Maps a block letter from kRegistros to its line counter. 0 and any letter not listed here give
// null; blocks B, D, G and K have counters that ExcluirRegistro restores but no register here
// counts into.
int* TDMSPEDFiscal::Contador(char bloco)
{
    switch (bloco) {
    case '0': return &FLinhas0;
    case 'C': return &FLinhasC;
    case 'E': return &FLinhasE;
    case 'H': return &FLinhasH;
    case '1': return &FLinhas1;
    default: return nullptr;
    }
}

void TDMSPEDFiscal::Tbl0000_BeforeDelete()
{
    // One statement per table, inside the transaction ExcluirRegistro holds: row by row a large filing took minutes.
    std::vector<QStringList> passos;
    // Each row has two slots, and single-name rows leave the second one null, which the inner loop
    // drops; {"Tbl0450", "Tbl0460"} becomes one group of two names.
    for (const auto& passo : kPassosExclusao) {
        QStringList grupo;
        for (const char* nome : passo)
            if (nome)
                grupo << QString::fromLatin1(nome);
        passos.push_back(grupo);
    }
    TJanelaProgresso janela;
    // Deletes by the current filing row's Registro0000Id, reaching the tables through FTabelas.
    regras::ExcluirDoArquivo(*FSped, Tbl0000->FieldByName("Registro0000Id").AsLargeInt(), FTabelas, passos);
}

// This module's registers in opening order, then the second module's when it exists. The list is
// built anew on each call, so the reconnect reader and the deletes see the second module as it is
// at that moment.
std::vector<Dataset*> TDMSPEDFiscal::Registros() const
{
    std::vector<Dataset*> registros = FRegistros;
    if (Modulo2)
        registros.insert(registros.end(), Modulo2->RegisterDatasets().begin(), Modulo2->RegisterDatasets().end());
    return registros;
}

// Takes a snapshot of every line counter, the second module's C and D counters included, so the
// transaction's callback can restore them and reload the registers from ds.
void TDMSPEDFiscal::ExcluirRegistro(Dataset& ds)
{
    std::vector<int*> contadores = {&FLinhas0, &FLinhasB, &FLinhasC, &FLinhasD, &FLinhasE,
                                    &FLinhasG, &FLinhasH, &FLinhas1, &FLinhasK};
    if (Modulo2) {
        contadores.push_back(&Modulo2->_LinhasC);
        contadores.push_back(&Modulo2->_LinhasD);
    }
    const regras::TContadores antes(contadores);
    regras::ExcluirEmTransacao(*FSped, ds, Registros(), FNaoRelidos, [&] {
        antes.Restaurar();
        RecarregarRegistros(&ds);
    });
}

// Does nothing unless a filing row is current.
void TDMSPEDFiscal::ExcluirArquivo()
{
    if (Tbl0000->Active() && !Tbl0000->IsEmpty())
        ExcluirRegistro(*Tbl0000);
}

void TDMSPEDFiscal::RelerPendentes(Dataset* escolhido, const char* nadaFeito)
{
    regras::RelerPendentes(FNaoRelidos, escolhido, nadaFeito);
}

// Reloads every register from raiz, with Tbl0000 as the filing row, and passes on what was not
// reread.
void TDMSPEDFiscal::RecarregarRegistros(Dataset* raiz)
{
    regras::Recarregar(Registros(), raiz, Tbl0000, FNaoRelidos);
}

// Deletes the 0200 items of the current filing that no register names, keeping the components of
// kept items. One UNION query gathers the codes in use and a second gathers each item's 0210
// components. A loop then spreads use to components until a pass adds nothing. Example: C170 names
// A, A's 0210 lists B, and B's lists C. The first pass adds B, and also C when B comes after A in
// itens; otherwise the second pass adds C, and the next pass finds nothing new and ends.
void TDMSPEDFiscal::DeletaCODITEM_SemUso()
{
    if (!Tbl0000->Active() || Tbl0000->IsEmpty())
        return;
    // Every register of the filing that names an item, each reached from the row (P) that carries the filing's
    // id: deleting an item one of them names would leave the file pointing at an item block 0 lacks.
    static const char* const kUsos[] = {
        "I.`COD_ITEM` FROM `REGISTROC170` I JOIN `REGISTROC100` P ON P.`RegistroC100Id` = I.`RegistroC100Id`",
        "I.`COD_ITEM` FROM `REGISTROC425` I JOIN `REGISTROC420` T ON T.`RegistroC420Id` = I.`RegistroC420Id` "
        "JOIN `REGISTROC405` R ON R.`RegistroC405Id` = T.`RegistroC405Id` "
        "JOIN `REGISTROC400` E ON E.`RegistroC400Id` = R.`RegistroC400Id` "
        "JOIN `REGISTROC001` P ON P.`RegistroC001Id` = E.`RegistroC001Id`",
        "I.`COD_ITEM` FROM `REGISTROC470` I JOIN `REGISTROC460` T ON T.`RegistroC460Id` = I.`RegistroC460Id` "
        "JOIN `REGISTROC405` R ON R.`RegistroC405Id` = T.`RegistroC405Id` "
        "JOIN `REGISTROC400` E ON E.`RegistroC400Id` = R.`RegistroC400Id` "
        "JOIN `REGISTROC001` P ON P.`RegistroC001Id` = E.`RegistroC001Id`",
        "I.`COD_ITEM` FROM `REGISTROD197` I JOIN `REGISTROD195` O ON O.`RegistroD195Id` = I.`RegistroD195Id` "
        "JOIN `REGISTROD100` P ON P.`RegistroD100Id` = O.`RegistroD100Id`",
        "I.`COD_ITEM` FROM `REGISTROH010` I JOIN `REGISTROH005` P ON P.`RegistroH005Id` = I.`RegistroH005Id`",
        "I.`CodigoItem` FROM `REGISTROK200` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id`",
        "I.`CodigoItemOrigem` FROM `REGISTROK220` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id`",
        "I.`CodigoItemDestino` FROM `REGISTROK220` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id`",
        "I.`CodigoItem` FROM `REGISTROK230` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id`",
        "I.`CodigoItem` FROM `REGISTROK235` I JOIN `REGISTROK230` O ON O.`RegistroK230Id` = I.`RegistroK230Id` "
        "JOIN `REGISTROK100` P ON P.`RegistroK100Id` = O.`RegistroK100Id`",
        "I.`CodigoInsumoSubstituido` FROM `REGISTROK235` I JOIN `REGISTROK230` O ON O.`RegistroK230Id` = "
        "I.`RegistroK230Id` JOIN `REGISTROK100` P ON P.`RegistroK100Id` = O.`RegistroK100Id`",
        "I.`CodigoItem` FROM `REGISTROK250` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id`",
        "I.`CodigoItem` FROM `REGISTROK255` I JOIN `REGISTROK250` O ON O.`RegistroK250Id` = I.`RegistroK250Id` "
        "JOIN `REGISTROK100` P ON P.`RegistroK100Id` = O.`RegistroK100Id`",
        "I.`CodigoInsumoSubstituido` FROM `REGISTROK255` I JOIN `REGISTROK250` O ON O.`RegistroK250Id` = "
        "I.`RegistroK250Id` JOIN `REGISTROK100` P ON P.`RegistroK100Id` = O.`RegistroK100Id`",
        "I.`COD_ITEM` FROM `REGISTROK280` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id`",
        "P.`COD_ITEM` FROM `REGISTRO1300` P",
        "I.`COD_ITEM` FROM `REGISTRO1370` I JOIN `REGISTRO1350` P ON P.`Registro1350Id` = I.`Registro1350Id`",
    };
    QStringList selecoes;
    for (const char* uso : kUsos)
        selecoes << QStringLiteral("SELECT ") + QString::fromLatin1(uso) + QStringLiteral(" WHERE P.`Registro0000Id` = :ID");
    const QVariant arquivo = Tbl0000->FieldByName("Registro0000Id").Value();
    // Codes compare as the database and the item lookups compare them, without letter case.
    QSet<QString> usados;
    {
        Dataset q(FSped, "qryItensUsados");
        q.SetSQL(selecoes.join(QStringLiteral(" UNION ")));
        q.ParamByName("ID").SetValue(arquivo);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            usados.insert(q.Fields(0).AsString().toCaseFolded());
    }
    // The components (0210) of an item that stays are in use as well, and so are theirs.
    QHash<qlonglong, QStringList> componentes;
    {
        Dataset q(FSped, "qryComponentesItens");
        q.SetSQL("SELECT C.`Registro0200Id`, C.`CodigoItemComponenteIns` FROM `REGISTRO0210` C "
                 "JOIN `REGISTRO0200` P ON P.`Registro0200Id` = C.`Registro0200Id` WHERE P.`Registro0000Id` = :ID");
        q.ParamByName("ID").SetValue(arquivo);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            componentes[q.Fields(0).AsLargeInt()] << q.Fields(1).AsString().toCaseFolded();
    }

    // Tbl0200 hangs under Tbl0000, so this walks only the current filing's items.
    if (!Tbl0200->Active())
        Tbl0200->Open();
    std::vector<std::pair<QVariant, QString>> itens;  // key and folded code of every item of the filing
    for (Tbl0200->First(); !Tbl0200->Eof(); Tbl0200->Next())
        itens.emplace_back(Tbl0200->FieldByName("Registro0200Id").Value(),
                           Tbl0200->FieldByName("COD_ITEM").AsString().toCaseFolded());
    // Items and components are both case-folded, so "ab" in a C170 keeps an item coded "AB".
    for (bool mais = true; mais;) {
        mais = false;
        for (const auto& [chave, codigo] : itens)
            if (usados.contains(codigo))
                for (const QString& componente : componentes.value(chave.toLongLong()))
                    if (!usados.contains(componente)) {
                        usados.insert(componente);
                        mais = true;
                    }
    }
    for (const auto& [chave, codigo] : itens)
        if (!usados.contains(codigo) && Tbl0200->Locate("Registro0200Id", chave))
            Tbl0200->Delete();  // its 0210 rows go by the cascade
}

// Rounds half away from zero at the power of ten that Digits names, after
// TruncarValorTexto(-Digits, Value). With Digits 2 and 1250, 1250/100 gives 12.5, +0.5 gives 13,
// and times 100 gives 1300; -1250 subtracts the 0.5 instead and gives -1300. A negative Digits
// rounds to decimal places.
long double TDMSPEDFiscal::TruncarCasas(int Digits, long double Value)
{
    const long double truncado = TruncarValorTexto(-Digits, Value);
    const long double fator = std::pow(10.0L, static_cast<long double>(Digits));
    return truncado < 0 ? std::trunc(truncado / fator - 0.5L) * fator : std::trunc(truncado / fator + 0.5L) * fator;
}

TDateTime TDMSPEDFiscal::TextoParaDataHora(const QString& Text)
{
    // The text is read as DataHoraDoCarimbo reads a stamp.
    return geracao::DataHoraDoCarimbo(Text);
}
