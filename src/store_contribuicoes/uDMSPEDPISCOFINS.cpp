/*
 * Data module for an EFD Contribuições filing. It creates one dataset per register table on the
 * SPED connection and one per ERP query on the ERP connection, and links them under the filing
 * row. It attaches the register rules: line counters, parent keys, per-register defaults and
 * zeroing of negatives. Both constructors build everything through Criar, and _AbreQuery then
 * opens the ERP queries (optionally) and the registers with progress. Deletes go through
 * ExcluirRegistro. Each dataset is found by name in FDatasets and is also bound to its like-named
 * member through kMembros.
 */
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uProgramaSPED.h"
#include "app_common/uRotinas.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RegrasRegistro.h"
#include "store_common/RelatorioGeracao.h"
#include "store_common/uJanelaProgresso.h"
#include "store_contribuicoes/AjusteContribuicoes.h"
#include "store_contribuicoes/ConsultasERPContribuicoes.h"

#include <algorithm>

// Set by the default constructor only. The destructor clears it only while it still points at that
// module.
TDMSPEDPISCOFINS* DMSPEDPISCOFINS = nullptr;

namespace {

using regras::TDefRegistro;
using M = Dataset* TDMSPEDPISCOFINS::*;

// Short names for the counting modes used in kRegistros. The qDescontar rows are also the ones
// whose delete table is given FLinhasC in CriarRegistros.
constexpr auto qGravar = regras::qAoGravarInsercao;
constexpr auto qDescontar = regras::qAoGravarInsercaoEDescontar;
// qNunca marks C990, 9900 and the annotation datasets, which also carry counter 0 and so get no
// line counter.
constexpr auto qNunca = regras::qNunca;

// Register datasets below the filing row: dataset, code, master, parent code, counter, when counted, lines, and
// whether the rule sets the parent key after insert.
const TDefRegistro kRegistros[] = {
    {"Tbl0140", "0140", "Tbl0000", "0000", '0', qGravar, 1, true},
    {"Tbl0150", "0150", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"Tbl0190", "0190", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"Tbl0200", "0200", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"Tbl0205", "0205", "Tbl0200", "0200", '0', qGravar, 1, true},
    {"Tbl0400", "0400", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"Tbl0450", "0450", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"Tbl0500", "0500", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"Tbl0600", "0600", "Tbl0140", "0140", '0', qGravar, 1, true},
    {"TblA010", "A010", "Tbl0000", "0000", 'A', qGravar, 1, true},
    {"TblA100", "A100", "TblA010", "A010", 'A', qGravar, 1, true},
    {"TblA110", "A110", "TblA100", "A100", 'A', qGravar, 1, true},
    {"TblA120", "A120", "TblA100", "A100", 'A', qGravar, 1, true},
    {"TblA170", "A170", "TblA100", "A100", 'A', qGravar, 1, true},
    {"TblC010", "C010", "Tbl0000", "0000", 'C', qGravar, 1, true},
    {"TblC001", "C001", "TblC010", "C010", 'C', qDescontar, 1, true},
    {"TblC400", "C400", "TblC001", "C001", 'C', qDescontar, 1, true},
    {"TblC405", "C405", "TblC400", "C400", 'C', qDescontar, 1, true},
    {"TblC481", "C481", "TblC405", "C405", 'C', qDescontar, 1, true},
    {"TblC485", "C485", "TblC405", "C405", 'C', qDescontar, 1, true},
    {"TblC490", "C490", "TblC001", "C001", 'C', qDescontar, 1, true},
    {"TblC491", "C491", "TblC490", "C490", 'C', qDescontar, 1, true},
    {"TblC495", "C495", "TblC490", "C490", 'C', qDescontar, 1, true},
    {"TblC990", "C990", "TblC001", "C001", 0, qNunca, 1, true},
    {"TblC100", "C100", "TblC010", "C010", 'C', qGravar, 1, true},
    {"TblC110", "C110", "TblC100", "C100", 'C', qGravar, 1, true},
    {"TblC120", "C120", "TblC100", "C100", 'C', qGravar, 1, true},
    {"TblC170", "C170", "TblC100", "C100", 'C', qGravar, 1, true},
    {"TblC180", "C180", "TblC010", "C010", 'C', qGravar, 1, true},
    {"TblC181", "C181", "TblC180", "C180", 'C', qGravar, 1, true},
    {"TblC185", "C185", "TblC180", "C180", 'C', qGravar, 1, true},
    {"TblC190", "C190", "TblC010", "C010", 'C', qGravar, 1, true},
    {"TblC191", "C191", "TblC190", "C190", 'C', qGravar, 1, true},
    {"TblC195", "C195", "TblC190", "C190", 'C', qGravar, 1, true},
    {"TblC199", "C199", "TblC190", "C190", 'C', qGravar, 1, true},
    {"TblC500", "C500", "TblC010", "C010", 'C', qGravar, 1, true},
    {"TblC501", "C501", "TblC500", "C500", 'C', qGravar, 1, true},
    {"TblC505", "C505", "TblC500", "C500", 'C', qGravar, 1, true},
    {"TblC800", "C800", "TblC010", "C010", 'C', qGravar, 1, true},
    {"TblC810", "C810", "TblC800", "C800", 'C', qGravar, 1, true},
    {"TblC820", "C820", "TblC800", "C800", 'C', qGravar, 1, true},
    {"TblC860", "C860", "TblC010", "C010", 'C', qGravar, 1, true},
    {"TblC870", "C870", "TblC860", "C860", 'C', qGravar, 1, true},
    {"TblC880", "C880", "TblC860", "C860", 'C', qGravar, 1, true},
    {"TblM100", "M100", "Tbl0000", "0000", 'M', qGravar, 1, true},
    {"TblM105", "M105", "TblM100", "M100", 'M', qGravar, 1, true},
    {"TblM200", "M200", "Tbl0000", "0000", 'M', qGravar, 1, true},
    {"TblM210", "M210", "TblM200", "M200", 'M', qGravar, 1, true},
    {"TblM400", "M400", "Tbl0000", "0000", 'M', qGravar, 1, true},
    {"TblM410", "M410", "TblM400", "M400", 'M', qGravar, 1, true},
    {"TblM500", "M500", "Tbl0000", "0000", 'M', qGravar, 1, true},
    {"TblM505", "M505", "TblM500", "M500", 'M', qGravar, 1, true},
    {"TblM600", "M600", "Tbl0000", "0000", 'M', qGravar, 1, true},
    {"TblM610", "M610", "TblM600", "M600", 'M', qGravar, 1, true},
    {"TblM800", "M800", "Tbl0000", "0000", 'M', qGravar, 1, true},
    {"TblM810", "M810", "TblM800", "M800", 'M', qGravar, 1, true},
    {"Tbl9900", "9900", "Tbl0000", "0000", 0, qNunca, 1, true},
};

// No registers of the file, in tables of their own, so that a printer's day is not counted twice: the reductions Z
// whose values the ECF import added to a C490 (REDUCAOZIMPORTADA), and the printers and days whose coupons the
// generation took from the ERP into a C405 or a C490 (CUPOMECFGERADO). They go with their row.
struct TDefAnotacao {
    // Gives the dataset name, master and link; in CriarRegistros, Tabela and Chave overwrite the
    // table and key that regras derives from it.
    TDefRegistro Def;
    const char* Tabela;
    const char* Chave;
};
// Both CUPOMECFGERADO datasets read the same table, one under C405 and one under C490, each
// filtered by its own master's link.
const TDefAnotacao kAnotacoes[] = {
    {{"TblReducaoZImportada", "C490", "TblC490", "C490", 0, qNunca, 1, true}, "REDUCAOZIMPORTADA",
     "ReducaoZImportadaId"},
    {{"TblCupomECFGeradoC405", "C405", "TblC405", "C405", 0, qNunca, 1, true}, "CUPOMECFGERADO", "CupomECFGeradoId"},
    {{"TblCupomECFGeradoC490", "C490", "TblC490", "C490", 0, qNunca, 1, true}, "CUPOMECFGERADO", "CupomECFGeradoId"},
};

// The registers under the filing row in the order the filing delete empties them, each with everything below it.
const char* const kPassosExclusao[] = {
    "Tbl0140", "TblA010", "TblC010", "TblM100", "TblM200", "TblM400", "TblM500", "TblM600", "TblM800", "Tbl9900",
};

// Pairs each dataset name with the member pointer that Novo hands to modulosped::LigarMembro
// together with the new dataset. A name used with Novo should appear here for its member to be
// set.
const std::pair<const char*, M> kMembros[] = {
    {"Tbl0000", &TDMSPEDPISCOFINS::Tbl0000}, {"Tbl0140", &TDMSPEDPISCOFINS::Tbl0140},
    {"Tbl0150", &TDMSPEDPISCOFINS::Tbl0150}, {"Tbl0190", &TDMSPEDPISCOFINS::Tbl0190},
    {"Tbl0200", &TDMSPEDPISCOFINS::Tbl0200}, {"Tbl0205", &TDMSPEDPISCOFINS::Tbl0205},
    {"Tbl0400", &TDMSPEDPISCOFINS::Tbl0400}, {"Tbl0450", &TDMSPEDPISCOFINS::Tbl0450},
    {"Tbl0500", &TDMSPEDPISCOFINS::Tbl0500}, {"Tbl0600", &TDMSPEDPISCOFINS::Tbl0600},
    {"TblA010", &TDMSPEDPISCOFINS::TblA010}, {"TblA100", &TDMSPEDPISCOFINS::TblA100},
    {"TblA110", &TDMSPEDPISCOFINS::TblA110}, {"TblA120", &TDMSPEDPISCOFINS::TblA120},
    {"TblA170", &TDMSPEDPISCOFINS::TblA170}, {"TblC010", &TDMSPEDPISCOFINS::TblC010},
    {"TblC001", &TDMSPEDPISCOFINS::TblC001}, {"TblC400", &TDMSPEDPISCOFINS::TblC400},
    {"TblC405", &TDMSPEDPISCOFINS::TblC405}, {"TblC481", &TDMSPEDPISCOFINS::TblC481},
    {"TblC485", &TDMSPEDPISCOFINS::TblC485}, {"TblC490", &TDMSPEDPISCOFINS::TblC490},
    {"TblC491", &TDMSPEDPISCOFINS::TblC491}, {"TblC495", &TDMSPEDPISCOFINS::TblC495},
    {"TblC990", &TDMSPEDPISCOFINS::TblC990}, {"TblC100", &TDMSPEDPISCOFINS::TblC100},
    {"TblC110", &TDMSPEDPISCOFINS::TblC110}, {"TblC120", &TDMSPEDPISCOFINS::TblC120},
    {"TblC170", &TDMSPEDPISCOFINS::TblC170}, {"TblC180", &TDMSPEDPISCOFINS::TblC180},
    {"TblC181", &TDMSPEDPISCOFINS::TblC181}, {"TblC185", &TDMSPEDPISCOFINS::TblC185},
    {"TblC190", &TDMSPEDPISCOFINS::TblC190}, {"TblC191", &TDMSPEDPISCOFINS::TblC191},
    {"TblC195", &TDMSPEDPISCOFINS::TblC195}, {"TblC199", &TDMSPEDPISCOFINS::TblC199},
    {"TblC500", &TDMSPEDPISCOFINS::TblC500}, {"TblC501", &TDMSPEDPISCOFINS::TblC501},
    {"TblC505", &TDMSPEDPISCOFINS::TblC505}, {"TblC800", &TDMSPEDPISCOFINS::TblC800},
    {"TblC810", &TDMSPEDPISCOFINS::TblC810}, {"TblC820", &TDMSPEDPISCOFINS::TblC820},
    {"TblC860", &TDMSPEDPISCOFINS::TblC860}, {"TblC870", &TDMSPEDPISCOFINS::TblC870},
    {"TblC880", &TDMSPEDPISCOFINS::TblC880}, {"TblM100", &TDMSPEDPISCOFINS::TblM100},
    {"TblM105", &TDMSPEDPISCOFINS::TblM105}, {"TblM200", &TDMSPEDPISCOFINS::TblM200},
    {"TblM210", &TDMSPEDPISCOFINS::TblM210}, {"TblM400", &TDMSPEDPISCOFINS::TblM400},
    {"TblM410", &TDMSPEDPISCOFINS::TblM410}, {"TblM500", &TDMSPEDPISCOFINS::TblM500},
    {"TblM505", &TDMSPEDPISCOFINS::TblM505}, {"TblM600", &TDMSPEDPISCOFINS::TblM600},
    {"TblM610", &TDMSPEDPISCOFINS::TblM610}, {"TblM800", &TDMSPEDPISCOFINS::TblM800},
    {"TblM810", &TDMSPEDPISCOFINS::TblM810}, {"Tbl9900", &TDMSPEDPISCOFINS::Tbl9900},
    {"TblReducaoZImportada", &TDMSPEDPISCOFINS::TblReducaoZImportada},
    {"TblCupomECFGeradoC405", &TDMSPEDPISCOFINS::TblCupomECFGeradoC405},
    {"TblCupomECFGeradoC490", &TDMSPEDPISCOFINS::TblCupomECFGeradoC490},
    {"TblNFEmitidas", &TDMSPEDPISCOFINS::TblNFEmitidas}, {"TblProdutos", &TDMSPEDPISCOFINS::TblProdutos},
    {"TblNFItens", &TDMSPEDPISCOFINS::TblNFItens}, {"TblUnidades", &TDMSPEDPISCOFINS::TblUnidades},
    {"TblNFLoteNF", &TDMSPEDPISCOFINS::TblNFLoteNF}, {"TblNF_NFE", &TDMSPEDPISCOFINS::TblNF_NFE},
    {"TblCliente", &TDMSPEDPISCOFINS::TblCliente}, {"TblFornecedor", &TDMSPEDPISCOFINS::TblFornecedor},
    {"TblContaPagarFornecedor", &TDMSPEDPISCOFINS::TblContaPagarFornecedor},
    {"TblCFOP", &TDMSPEDPISCOFINS::TblCFOP}, {"TblContaPagar", &TDMSPEDPISCOFINS::TblContaPagar},
    {"TblNFReceitas", &TDMSPEDPISCOFINS::TblNFReceitas}, {"TblNF", &TDMSPEDPISCOFINS::TblNF},
    {"TblNFTerceiros", &TDMSPEDPISCOFINS::TblNFTerceiros}, {"TblNFEmitidasDI", &TDMSPEDPISCOFINS::TblNFEmitidasDI},
    {"TblNFTerceirosItens", &TDMSPEDPISCOFINS::TblNFTerceirosItens},
    {"TblNFTerceirosNatureza", &TDMSPEDPISCOFINS::TblNFTerceirosNatureza},
    {"TblNFTerceirosDespesas", &TDMSPEDPISCOFINS::TblNFTerceirosDespesas},
    {"TblNFTerceirosTipoDocumento", &TDMSPEDPISCOFINS::TblNFTerceirosTipoDocumento},
    {"TblNFTerceirosProduto", &TDMSPEDPISCOFINS::TblNFTerceirosProduto},
    {"TblNFTerceirosUnidades", &TDMSPEDPISCOFINS::TblNFTerceirosUnidades},
    {"QryVireoGeral", &TDMSPEDPISCOFINS::QryVireoGeral}, {"TblGeralCFOP", &TDMSPEDPISCOFINS::TblGeralCFOP},
    {"TblNFCe", &TDMSPEDPISCOFINS::TblNFCe},
    {"tblPDV", &TDMSPEDPISCOFINS::tblPDV}, {"tblCaixa", &TDMSPEDPISCOFINS::tblCaixa},
    {"tblECF", &TDMSPEDPISCOFINS::tblECF}, {"tblCupom", &TDMSPEDPISCOFINS::tblCupom},
    {"tblModeloDocFiscal", &TDMSPEDPISCOFINS::tblModeloDocFiscal},
    {"tblCupomItem", &TDMSPEDPISCOFINS::tblCupomItem},
    {"tblCupomItemProduto", &TDMSPEDPISCOFINS::tblCupomItemProduto},
    {"tblCupomItemProdutoUnidade", &TDMSPEDPISCOFINS::tblCupomItemProdutoUnidade},
    {"TblECF_Tributacao", &TDMSPEDPISCOFINS::TblECF_Tributacao},
    {"TblLocalizarProduto", &TDMSPEDPISCOFINS::TblLocalizarProduto},
    {"TblLocalizarProdutoUnidade", &TDMSPEDPISCOFINS::TblLocalizarProdutoUnidade},
};

// The register datasets in the order _AbreQuery opens them, one progress step each (C001 comes twice).
const char* const kOrdemAbertura[] = {
    "TblReducaoZImportada", "TblCupomECFGeradoC405", "TblCupomECFGeradoC490",
    "Tbl9900", "TblM810", "TblM800", "TblM610", "TblM600", "TblM505", "TblM500", "TblM410", "TblM400", "TblM210",
    "TblM200", "TblM105", "TblM100", "TblC990", "TblC880", "TblC870", "TblC860", "TblC820", "TblC810", "TblC800",
    "TblC505", "TblC501", "TblC500", "TblC495", "TblC491", "TblC490", "TblC485", "TblC481", "TblC405", "TblC400",
    "TblC001", "TblC199", "TblC195", "TblC191", "TblC190", "TblC185", "TblC181", "TblC180", "TblC170", "TblC120",
    "TblC110", "TblC100", "TblC010", "TblA170", "TblA120", "TblA110", "TblA100", "TblA010", "TblC001", "Tbl0600",
    "Tbl0500", "Tbl0450", "Tbl0400", "Tbl0205", "Tbl0200", "Tbl0190", "Tbl0150", "Tbl0140", "Tbl0000",
};

// ERP queries opened, one step each, after the issued-invoice query is set to the period.
const char* const kERPGeracao[] = {
    "TblProdutos",           "TblUnidades",           "TblNFItens",
    "TblCFOP",               "TblNF",                 "TblNFEmitidasDI",
    "TblNF_NFE",             "TblNFLoteNF",           "TblNFTerceirosNatureza",
    "TblNFTerceiros",        "TblNFTerceirosProduto", "TblNFTerceirosUnidades",
    "TblNFTerceirosItens",   "TblNFTerceirosDespesas", "TblNFTerceirosTipoDocumento",
    "TblContaPagar",         "TblContaPagarFornecedor",
};

// The ERP queries in the order the module closes them when it is freed; the rest close after.
const char* const kOrdemFechamentoERP[] = {
    "TblCliente", "TblFornecedor", "TblNFEmitidas", "TblProdutos", "TblUnidades", "TblNFItens", "TblNFLoteNF",
    "TblCFOP", "TblNF", "TblNFEmitidasDI", "TblNF_NFE", "TblNFTerceirosProduto", "TblNFTerceirosUnidades",
    "TblNFTerceirosNatureza", "TblNFTerceiros", "TblNFTerceirosItens", "TblNFTerceirosDespesas",
    "TblNFTerceirosTipoDocumento", "TblContaPagar", "TblContaPagarFornecedor",
};

// The contribution totals that M200 and M600 start at zero on insert, through their extra rule in
// CriarRegistros.
const char* const kTotaisContribuicao[] = {
    "VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV",
    "VL_RET_NC",          "VL_OUT_DED_NC", "VL_CONT_NC_REC", "VL_TOT_CONT_CUM_PER",
    "VL_RET_CUM", "VL_OUT_DED_CUM", "VL_CONT_CUM_REC", "VL_TOT_CONT_REC",
};

using modulosped::TextoFimDia;
using modulosped::TextoInicioDia;

} // namespace

// Takes both connections, the company and the filing list from the global ProgramaSPED, then
// registers itself in DMSPEDPISCOFINS.
TDMSPEDPISCOFINS::TDMSPEDPISCOFINS()
    : FSped(&ProgramaSPED->ConexaoSped()), FErp(&ProgramaSPED->ConexaoERP()),
      FEmpresaControle(ProgramaSPED->EmpresaControle())
{
    Criar(&ProgramaSPED->ListaArquivos());
    DMSPEDPISCOFINS = this;
}

// Takes the connections, company and filing list from the caller and, unlike the default
// constructor, leaves DMSPEDPISCOFINS untouched.
TDMSPEDPISCOFINS::TDMSPEDPISCOFINS(Connection* sped, Connection* erp, int empresaControle, Dataset* listaArquivos)
    : FSped(sped), FErp(erp), FEmpresaControle(empresaControle)
{
    Criar(listaArquivos);
}

TDMSPEDPISCOFINS::~TDMSPEDPISCOFINS()
{
    // Released first, while FRegistros and FNaoRelidos, which its lambda and constructor refer to,
    // are still intact.
    FReleitura.reset();
    // DataModuleDestroy: the ERP queries first, then the registers.
    for (const char* nome : kOrdemFechamentoERP)
        Dataset_(nome)->Close();
    // kOrdemFechamentoERP only fixes which queries close first; this pass reaches every ERP query,
    // including ones already closed above.
    for (Dataset* ds : FConsultasERP)
        ds->Close();
    for (Dataset* ds : FRegistros)
        ds->Close();
    // Emptied only after every close, because each loop above reaches its datasets through
    // FDatasets or through pointers taken from it.
    FDatasets.clear();
    // A module built later through the default constructor may have replaced the global; only the
    // module it points at clears it.
    if (DMSPEDPISCOFINS == this)
        DMSPEDPISCOFINS = nullptr;
}

Dataset* TDMSPEDPISCOFINS::Novo(Connection* conexao, const QString& nome)
{
    // The new dataset is stored in FDatasets, which is where Dataset_ finds it again by the same
    // name.
    Dataset* ds = modulosped::NovoDataset(FDatasets, conexao, nome);
    modulosped::LigarMembro(*this, kMembros, nome, ds);
    return ds;
}

Dataset* TDMSPEDPISCOFINS::Dataset_(const QString& nome) const
{
    return modulosped::DatasetPorNome(FDatasets, nome);
}

// The order matters: Criar builds the registers, then the ERP queries, the block M document query
// and the report. The rereader comes last, because its lambda hands out FRegistros, which
// CriarRegistros fills.
void TDMSPEDPISCOFINS::Criar(Dataset* listaArquivos)
{
    CriarRegistros(listaArquivos);
    CriarConsultasERP();
    FDocumentosBlocoM = Novo(FSped, QStringLiteral("qryDocumentosBlocoM"));
    FRelatorio = std::make_unique<geracao::TRelatorioGeracao>(geracao::TEscrituracao::Contribuicoes);
    // Without a SPED connection, which only the four-argument constructor can give, no rereader
    // exists, and the destructor's reset does nothing.
    if (FSped)
        FReleitura =
            std::make_unique<regras::TReleituraAoReconectar>(*FSped, FNaoRelidos, [this] { return FRegistros; });
}

void TDMSPEDPISCOFINS::GarantirC001()
{
    // Block C's opener: an establishment without its C001 row gets one first (its own rules run).
    if (!TblC001->Active())
        TblC001->Open();
    // The empty row is posted at once with only what the C001 rules set: the filing key, or 0 when
    // there is no filing, and IND_MOV 1.
    if (TblC001->IsEmpty()) {
        TblC001->Insert();
        TblC001->Post();
    }
}

// Works in passes: it first creates each register with its SQL, then collects the delete tables,
// then attaches masters and rules. After that it adds the annotation datasets, hooks the filing
// delete and fixes the open list. Masters are looked up by name, so every register is created
// before the pass that links them.
void TDMSPEDPISCOFINS::CriarRegistros(Dataset* listaArquivos)
{
    Novo(FSped, "Tbl0000");
    modulosped::PrepararTbl0000(*Tbl0000,
                                "SELECT *\n  FROM `REGISTRO0000`\n  WHERE `EMPRESA_CONTROLE` = :EMPRESA_CONTROLE",
                                listaArquivos, FEmpresaControle);
    // The filing row stands for register 0000 and, with proportional apportionment, for its 0111 as well.
    Tbl0000->BeforePost = [this](Dataset& d) {
        // Every post, whether insert or edit, stamps the module's company on the filing row.
        d.FieldByName("EMPRESA_CONTROLE").SetAsInteger(FEmpresaControle);
        // With FApropriacaoCreditos 2 a new filing counts 2 lines (0000 and 0111), otherwise 1;
        // edits add nothing.
        if (d.State() == dsInsert)
            FLinhas0 += FApropriacaoCreditos == 2 ? 2 : 1;
    };

    for (const TDefRegistro& def : kRegistros) {
        Dataset* ds = Novo(FSped, def.Nome);
        // Three lines, as the editors show the text.
        const QString ligacao = regras::Ligacao(def).toUpper();
        // The uppercased link serves as both the column and the parameter name, which is the same
        // text that SetMaster receives as its third argument below.
        ds->SetSQL(QStringLiteral("SELECT *\n  FROM `%1`\n  WHERE `%2` = :%2").arg(regras::Tabela(def), ligacao));
        // Updates go to the register's own table, keyed by the key column that regras derives from
        // the definition.
        ds->SetUpdateTable(regras::Tabela(def), regras::Chave(def));
    }

    // The tables the deletes reach: every child of a row goes with it, the coupon registers counted back.
    for (const TDefRegistro& def : kRegistros)
        FTabelas.push_back(regras::TabelaArquivo(def, def.Quando == qDescontar ? &FLinhasC : nullptr));
    // The annotation tables join the delete list after the registers, so deleting a C405 or C490
    // row also reaches the markers under it.
    for (const TDefAnotacao& a : kAnotacoes) {
        regras::TTabelaArquivo t = regras::TabelaArquivo(a.Def);
        t.Tabela = QString::fromLatin1(a.Tabela);
        t.Chave = QString::fromLatin1(a.Chave);
        FTabelas.push_back(t);
    }

    for (const TDefRegistro& def : kRegistros) {
        Dataset* ds = Dataset_(def.Nome);
        Dataset* mestre = Dataset_(def.Mestre);
        const QString ligacao = regras::Ligacao(def);
        // The detail is filtered by the current row of its master, found by name; every master in
        // kRegistros is created either in this loop's first pass or as Tbl0000.
        ds->SetMaster(mestre, ligacao, ligacao.toUpper());

        int* contador = nullptr;
        // The register's block letter chooses which line counter its inserts feed. Counter 0, as
        // on C990 and 9900, leaves the pointer null.
        switch (def.Contador) {
        case '0': contador = &FLinhas0; break;
        case 'A': contador = &FLinhasA; break;
        case 'C': contador = &FLinhasC; break;
        case 'M': contador = &FLinhasM; break;
        default: break;
        }

        const QString nome = QString::fromLatin1(def.Nome);
        std::function<void(Dataset&)> proprias;
        // The establishment and participant codes are numbered by CodigoNumerado from the
        // dataset's RecordCount at the moment of the insert.
        if (nome == "Tbl0140")
            proprias = [](Dataset& d) { d.FieldByName("COD_EST").SetAsString(CodigoNumerado(d.RecordCount())); };
        else if (nome == "Tbl0150")
            proprias = [](Dataset& d) { d.FieldByName("COD_PART").SetAsString(CodigoNumerado(d.RecordCount())); };
        else if (nome == "TblC001")
            proprias = [this](Dataset& d) {
                // An empty filing gives C001 the key 0 rather than a null.
                d.FieldByName("Registro0000Id").SetValue(Tbl0000->IsEmpty() ? QVariant(0)
                                                                              : Tbl0000->FieldByName("Registro0000Id").Value());
                d.FieldByName("IND_MOV").SetAsInteger(1);
            };
        else if (nome == "TblC490")
            proprias = [this](Dataset& d) {
                // C490 hangs under C001 yet also records the C010 row current at insert, or 0 when
                // C010 is empty.
                d.FieldByName("RegistroC010Id").SetValue(TblC010->IsEmpty() ? QVariant(0)
                                                                              : TblC010->FieldByName("RegistroC010Id").Value());
            };
        else if (nome == "TblM200" || nome == "TblM600")
            proprias = [](Dataset& d) {
                for (const char* coluna : kTotaisContribuicao)
                    d.FieldByName(QLatin1String(coluna)).SetAsFloat(0);
            };
        // A master without a current row gives the key 0.
        auto extras = [ligacao, proprias](Dataset& d) {
            // Runs before the register's own extra rule, so that rule already sees a non-null
            // link.
            Field& chave = d.FieldByName(ligacao);
            if (chave.IsNull())
                chave.SetAsInteger(0);
            if (proprias)
                proprias(d);
        };

        std::function<void(Dataset&)> antesInserir;
        // C400 and C490 sit under C001, so the establishment's C001 is ensured before their insert
        // begins; C500 does it only after posting instead.
        if (nome == "TblC400" || nome == "TblC490")
            antesInserir = [this](Dataset&) { GarantirC001(); };

        // Installs the register's rules, including the BeforePost that the wrappers below capture,
        // so those wrappers must stay after this call.
        regras::Aplicar(*ds, def, mestre, contador, &FEmpresaControle, &FTabelas, extras, antesInserir);

        // The layout's numbers carry no sign: an ERP amount a generation copies negative is stored as zero and
        // listed. Block M is worked out from the stored documents, so it needs no net of its own.
        if (!nome.startsWith(QLatin1String("TblM")))
            ds->BeforePost = [gravar = ds->BeforePost](Dataset& d) {
                // Negatives are zeroed only when RelatorioAtivo returns a report to list them in;
                // otherwise the row posts as it is.
                if (geracao::TRelatorioGeracao* relatorio = geracao::RelatorioAtivo())
                    epc::ZerarNegativos(d, *relatorio);
                // The rule installed by Aplicar runs after the zeroing, so the row it sees already
                // has no negative amounts.
                gravar(d);
            };

        if (nome == "TblC500") {
            // A new C500 is counted first; then its establishment gets a C001 when it has none.
            ds->BeforePost = [this, gravar = ds->BeforePost](Dataset& d) {
                // Read before the chained rule runs, so only an insert leads to GarantirC001.
                const bool inserindo = d.State() == dsInsert;
                gravar(d);
                if (inserindo)
                    GarantirC001();
            };
        }
    }

    // The annotation datasets get no line counter and no extra rule, only the table and key given
    // in kAnotacoes.
    for (const TDefAnotacao& a : kAnotacoes) {
        Dataset* ds = Novo(FSped, QString::fromLatin1(a.Def.Nome));
        Dataset* mestre = Dataset_(a.Def.Mestre);
        const QString ligacao = regras::Ligacao(a.Def);
        ds->SetSQL(QStringLiteral("SELECT *\n  FROM `%1`\n  WHERE `%2` = :%2")
                       .arg(QString::fromLatin1(a.Tabela), ligacao.toUpper()));
        ds->SetUpdateTable(QString::fromLatin1(a.Tabela), QString::fromLatin1(a.Chave));
        // Linked to their C405 or C490 master the same way the registers are linked above.
        ds->SetMaster(mestre, ligacao, ligacao.toUpper());
        regras::Aplicar(*ds, a.Def, mestre, nullptr, &FEmpresaControle, &FTabelas);
    }

    // The filing: one statement per table, inside the transaction ExcluirRegistro holds (row by row a large filing
    // took minutes), each of its registers with all below it.
    Tbl0000->BeforeDelete = [this](Dataset& d) {
        // Each step is a one-table list, so the registers are emptied one group at a time in
        // kPassosExclusao order, with 9900 last.
        std::vector<QStringList> passos;
        for (const char* nome : kPassosExclusao)
            passos.push_back({QString::fromLatin1(nome)});
        TJanelaProgresso janela;
        // The filing's key comes from the row being deleted, read as a large integer for
        // ExcluirDoArquivo.
        regras::ExcluirDoArquivo(*FSped, d.FieldByName("Registro0000Id").AsLargeInt(), FTabelas, passos);
    };

    // kOrdemAbertura has 62 names with C001 twice, so FRegistros ends up with 61 distinct
    // datasets, in that order.
    for (const char* nome : kOrdemAbertura) {
        Dataset* ds = Dataset_(nome);
        if (std::find(FRegistros.begin(), FRegistros.end(), ds) == FRegistros.end())
            FRegistros.push_back(ds);
    }
}

void TDMSPEDPISCOFINS::CriarConsultasERP()
{
    using consultas_erp_contribuicoes::kConsultas;
    // kConsultas ends at the first entry whose name is null; every entry before it becomes an ERP
    // dataset kept in FConsultasERP.
    for (auto* c = kConsultas; c->Nome; ++c) {
        Dataset* ds = Novo(FErp, c->Nome);
        if (c->SQL)
            ds->SetSQL(QString::fromUtf8(c->SQL));
        FConsultasERP.push_back(ds);
    }
    // Masters are linked in a second pass, so a master may come after its detail in kConsultas.
    for (auto* c = kConsultas; c->Nome; ++c)
        if (c->Mestre)
            Dataset_(c->Nome)->SetMaster(Dataset_(c->Mestre), QString::fromLatin1(c->Campo));
}

void TDMSPEDPISCOFINS::ExcluirRegistro(Dataset& ds)
{
    // All seven line counters are saved before the delete; the callback handed to
    // ExcluirEmTransacao puts them back and reloads the registers with ds as the root.
    const regras::TContadores antes({&FLinhas0, &FLinhasA, &FLinhasC, &FLinhasD, &FLinhasF, &FLinhasM, &FLInhas1});
    regras::ExcluirEmTransacao(*FSped, ds, FRegistros, FNaoRelidos, [&] {
        antes.Restaurar();
        RecarregarRegistros(&ds);
    });
}

void TDMSPEDPISCOFINS::ExcluirArquivo()
{
    // Does nothing when the filing dataset is closed or empty; otherwise the delete reaches
    // Tbl0000's BeforeDelete from CriarRegistros.
    if (Tbl0000->Active() && !Tbl0000->IsEmpty())
        ExcluirRegistro(*Tbl0000);
}

void TDMSPEDPISCOFINS::RelerPendentes(Dataset* escolhido, const char* nadaFeito)
{
    regras::RelerPendentes(FNaoRelidos, escolhido, nadaFeito);
}

void TDMSPEDPISCOFINS::RecarregarRegistros(Dataset* raiz)
{
    // Tbl0000 and the rows still to be reread are passed along, so the reload can start from the
    // filing row.
    regras::Recarregar(FRegistros, raiz, Tbl0000, FNaoRelidos);
}

// Opens the ERP queries first, and only when AbreTudo is set. It then opens every register in
// kOrdemAbertura, details before masters, with Tbl0000 last.
void TDMSPEDPISCOFINS::_AbreQuery(TDateTime DataInicial, TDateTime DataFinal, bool AbreTudo)
{
    TJanelaProgresso janela;
    int passo = 0;
    auto avancar = [&passo] { FrmProgresso->SetAtual(++passo, 1); };
    FrmProgresso->SetAtual(0, 1);
    // For example, with AbreTudo the total is 62 + 17 = 79 steps. Customers, suppliers and issued
    // invoices open without a step, and C001's second open still advances, so the bar ends on the
    // total.
    const size_t passos = std::size(kOrdemAbertura) + (AbreTudo ? std::size(kERPGeracao) : 0);
    FrmProgresso->SetTotal(static_cast<int64_t>(passos), 1);
    FrmProgresso->SetMessage("Abrindo datasets...");
    // Lets the progress window paint before the opens begin.
    ProcessarMensagens();

    if (AbreTudo) {
        TblCliente->Open();
        TblFornecedor->Open();

        // Closed and given fresh SQL on every call, so a later call opens the query for its own
        // period.
        TblNFEmitidas->Close();
        TblNFEmitidas->ClearSQL();
        TblNFEmitidas->SetSQL(QString::fromUtf8(consultas_erp_contribuicoes::kNFEmitidasPeriodo));
        // Bound as text in a fixed form: the period never depends on the regional settings.
        TblNFEmitidas->ParamByName("INICIO").SetAsString(TextoInicioDia(DataInicial));
        TblNFEmitidas->ParamByName("FINAL").SetAsString(TextoFimDia(DataFinal));
        TblNFEmitidas->Open();

        for (const char* nome : kERPGeracao) {
            Dataset_(nome)->Open();
            avancar();
        }
    }

    // An already open dataset such as the second C001 is opened again and still counts a step.
    for (const char* nome : kOrdemAbertura) {
        Dataset_(nome)->Open();
        avancar();
    }
}

// Reads the text by position: four digits of year, then two each of month, day, hour, minute and
// second. Milliseconds are always 0.
TDateTime TDMSPEDPISCOFINS::_IncludeDate(const QString& DATA_DE_EMISSAO)
{
    auto parte = [&DATA_DE_EMISSAO](int inicio, int tamanho) {
        bool ok = false;
        // A part past the end of a short text is empty, fails toInt, and so becomes 0, as does any
        // part that is not numeric.
        const int v = DATA_DE_EMISSAO.mid(inicio, tamanho).toInt(&ok);
        return ok ? v : 0;
    };
    return EncodeDateTime(parte(0, 4), parte(4, 2), parte(6, 2), parte(8, 2), parte(10, 2), parte(12, 2), 0);
}
