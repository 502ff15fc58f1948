/*
 * Builds the dataset for each C800–C890, D and K register table on the first module's SPED
 * connection. Each one hangs from a master, which is either the first module's Tbl0000 or another
 * register here, and its rules count inserted lines into one of three counters. It then builds the
 * block K ERP queries on the ERP connection and chains them master to detail. The constructor
 * creates everything in Criar, opens the register datasets and registers itself with the first
 * module. The destructor and Modulo1Liberado undo those links.
 */
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/RegrasRegistro.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

// Set by the default constructor and cleared by the destructor only while it still points to that
// instance.
TDMSPEDFiscal2* DMSPEDFiscal2 = nullptr;

namespace {

using regras::TDefRegistro;
using M = Dataset* TDMSPEDFiscal2::*;

// Counters: 'S' this module's _LinhasC, 'D' its _LinhasD, 'K' the first module's FLinhasK.
const TDefRegistro kRegistros[] = {
    {"TblC800", "C800", "Tbl0000", "0000", 'S', regras::qAoGravarInsercao, 1, true},
    {"TblC850", "C850", "TblC800", "C800", 'S', regras::qAoGravarInsercao, 1, true},
    {"TblC860", "C860", "Tbl0000", "0000", 'S', regras::qAoGravarInsercao, 1, true},
    {"TblC890", "C890", "TblC860", "C860", 'S', regras::qAoGravarInsercao, 1, true},
    {"TblD100", "D100", "Tbl0000", "0000", 'D', regras::qAoGravarInsercao, 1, true},
    {"TblD190", "D190", "TblD100", "D100", 'D', regras::qAoGravarInsercao, 1, true},
    {"TblD195", "D195", "TblD100", "D100", 'D', regras::qAoGravarInsercao, 1, true},
    {"TblD197", "D197", "TblD195", "D195", 'D', regras::qAoGravarInsercao, 1, true},
    {"TblD500", "D500", "Tbl0000", "0000", 'D', regras::qAoGravarInsercao, 1, true},
    {"TblD590", "D590", "TblD500", "D500", 'D', regras::qAoGravarInsercao, 1, true},
    {"TblK100", "K100", "Tbl0000", "0000", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK200", "K200", "TblK100", "K100", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK220", "K220", "TblK100", "K100", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK230", "K230", "TblK100", "K100", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK235", "K235", "TblK230", "K230", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK250", "K250", "TblK100", "K100", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK255", "K255", "TblK250", "K250", 'K', regras::qAoGravarInsercao, 1, true},
    {"TblK280", "K280", "TblK100", "K100", 'K', regras::qAoGravarInsercao, 1, true},
};

// DataModuleCreate's open order: children before parents.
const char* const kOrdemAbertura[] = {
    "TblC850", "TblC890", "TblC860", "TblC800", "TblD590", "TblD500", "TblD197", "TblD195", "TblD190",
    "TblD100", "TblK235", "TblK230", "TblK220", "TblK200", "TblK255", "TblK250", "TblK280", "TblK100",
};

// Novo stores a new dataset into the field whose name matches here exactly; a name not listed
// still gets a dataset, reachable only through Dataset_.
const std::pair<const char*, M> kMembros[] = {
    {"TblC800", &TDMSPEDFiscal2::TblC800}, {"TblC850", &TDMSPEDFiscal2::TblC850},
    {"TblC860", &TDMSPEDFiscal2::TblC860}, {"TblC890", &TDMSPEDFiscal2::TblC890},
    {"TblD100", &TDMSPEDFiscal2::TblD100}, {"TblD190", &TDMSPEDFiscal2::TblD190},
    {"TblD195", &TDMSPEDFiscal2::TblD195}, {"TblD197", &TDMSPEDFiscal2::TblD197},
    {"TblD500", &TDMSPEDFiscal2::TblD500}, {"TblD590", &TDMSPEDFiscal2::TblD590},
    {"TblK100", &TDMSPEDFiscal2::TblK100}, {"TblK200", &TDMSPEDFiscal2::TblK200},
    {"TblK220", &TDMSPEDFiscal2::TblK220}, {"TblK230", &TDMSPEDFiscal2::TblK230},
    {"TblK235", &TDMSPEDFiscal2::TblK235}, {"TblK250", &TDMSPEDFiscal2::TblK250},
    {"TblK255", &TDMSPEDFiscal2::TblK255}, {"TblK280", &TDMSPEDFiscal2::TblK280},
    {"TblDetalheCupom", &TDMSPEDFiscal2::TblDetalheCupom}, {"TblProdutoPesq", &TDMSPEDFiscal2::TblProdutoPesq},
    {"TblProdutoUnidadePesq", &TDMSPEDFiscal2::TblProdutoUnidadePesq}, {"TblEntrada", &TDMSPEDFiscal2::TblEntrada},
    {"TblProduto", &TDMSPEDFiscal2::TblProduto}, {"TblProdutoUnidade", &TDMSPEDFiscal2::TblProdutoUnidade},
    {"TblCabecalhoEntrada", &TDMSPEDFiscal2::TblCabecalhoEntrada},
    {"TblClienteEntrada", &TDMSPEDFiscal2::TblClienteEntrada}, {"TblFaseItensOF", &TDMSPEDFiscal2::TblFaseItensOF},
    {"TblProdutoOF", &TDMSPEDFiscal2::TblProdutoOF}, {"TblProdutoOFUnidade", &TDMSPEDFiscal2::TblProdutoOFUnidade},
    {"TblProdutoOFANP", &TDMSPEDFiscal2::TblProdutoOFANP}, {"TblPedidoFaseOF", &TDMSPEDFiscal2::TblPedidoFaseOF},
    {"TblCabecalhoFaseOF", &TDMSPEDFiscal2::TblCabecalhoFaseOF}, {"TblClienteFOF", &TDMSPEDFiscal2::TblClienteFOF},
    {"TblPedidoAcabado", &TDMSPEDFiscal2::TblPedidoAcabado}, {"TblMovimentacoes", &TDMSPEDFiscal2::TblMovimentacoes},
};

// One master-detail link: the Detalhe query follows the current row of Mestre through the field
// Campo.
struct TLigacaoERP {
    const char* Detalhe;
    const char* Mestre;
    const char* Campo;
};
// Applied only after every ERP query exists, so a master may be listed below its detail; every
// name must be a created query, since Dataset_'s result is used unchecked.
const TLigacaoERP kLigacoesERP[] = {
    {"TblEntrada", "TblDetalheCupom", "NFITEM_CONTROLE"},
    {"TblProduto", "TblDetalheCupom", "PRODUTO_CONTROLE"},
    {"TblFaseItensOF", "TblDetalheCupom", "CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE"},
    {"TblProdutoUnidade", "TblProduto", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblCabecalhoEntrada", "TblEntrada", "NF_CONTROLE"},
    {"TblClienteEntrada", "TblCabecalhoEntrada", "PESSOA_CONTROLE"},
    {"TblProdutoOF", "TblFaseItensOF", "CODIGO"},
    {"TblPedidoFaseOF", "TblFaseItensOF", "CABECALHO_OF_ITEM_CONTROLE"},
    {"TblProdutoOFUnidade", "TblProdutoOF", "ESTOQUE_UNIDADE_CONTROLE"},
    {"TblProdutoOFANP", "TblProdutoOF", "PRODUTO_CONTROLE"},
    {"TblCabecalhoFaseOF", "TblPedidoFaseOF", "CABECALHO_OF_CONTROLE"},
    {"TblPedidoAcabado", "TblCabecalhoFaseOF", "CABECALHO_OF_CONTROLE"},
    {"TblClienteFOF", "TblCabecalhoFaseOF", "CLIENTE_CONTROLE"},
    {"TblProdutoUnidadePesq", "TblProdutoPesq", "ESTOQUE_UNIDADE_CONTROLE"},
};

} // namespace

// Takes the global DMSPEDFiscal as first module, so that global must already be set; then
// publishes itself as DMSPEDFiscal2.
TDMSPEDFiscal2::TDMSPEDFiscal2() : TDMSPEDFiscal2(*DMSPEDFiscal) { DMSPEDFiscal2 = this; }

TDMSPEDFiscal2::TDMSPEDFiscal2(TDMSPEDFiscal& modulo1) : FModulo1(&modulo1)
{
    Criar();
    for (Dataset* ds : FRegistros)
        ds->Open();
    // The first module reaches its second one for the filing delete (an earlier one keeps its place); only once
    // open: a constructor that fails (a lost connection) must leave the first module no pointer to it.
    if (!FModulo1->Modulo2)
        FModulo1->Modulo2 = this;
}

// Closes the register datasets before FDatasets frees them, then clears each back pointer only
// when it still names this instance, so a module that took its place stays registered.
TDMSPEDFiscal2::~TDMSPEDFiscal2()
{
    for (Dataset* ds : FRegistros)
        ds->Close();
    FDatasets.clear();
    // FModulo1 is null after Modulo1Liberado, and then the first module is left untouched.
    if (FModulo1 && FModulo1->Modulo2 == this)
        FModulo1->Modulo2 = nullptr;
    if (DMSPEDFiscal2 == this)
        DMSPEDFiscal2 = nullptr;
}

// Only the register datasets are closed and stripped of their five handlers; the ERP queries stay
// as they are.
void TDMSPEDFiscal2::Modulo1Liberado()
{
    // The top-level datasets lose their master; the rules reach the first module no more.
    for (Dataset* ds : FRegistros) {
        ds->Close();
        ds->AfterInsert = nullptr;
        ds->BeforePost = nullptr;
        ds->BeforeDelete = nullptr;
        ds->BeforeInsert = nullptr;
        ds->AfterDelete = nullptr;
    }
    FModulo1 = nullptr;
}

// Copies the static table, so callers need no instance.
std::vector<regras::TDefRegistro> TDMSPEDFiscal2::Definicoes()
{
    return {std::begin(kRegistros), std::end(kRegistros)};
}

// FDatasets owns the dataset; the matching field receives a raw pointer, found by a case-sensitive
// name compare that stops at the first match.
Dataset* TDMSPEDFiscal2::Novo(Connection* conexao, const QString& nome)
{
    FDatasets.push_back(std::make_unique<Dataset>(conexao, nome));
    Dataset* ds = FDatasets.back().get();
    for (const auto& [n, membro] : kMembros)
        if (nome == QLatin1String(n)) {
            this->*membro = ds;
            break;
        }
    return ds;
}

// Linear search with a case-insensitive compare, first match wins: "tblk100" finds TblK100; null
// when no name matches.
Dataset* TDMSPEDFiscal2::Dataset_(const QString& nome) const
{
    for (const auto& ds : FDatasets)
        if (ds->Name().compare(nome, Qt::CaseInsensitive) == 0)
            return ds.get();
    return nullptr;
}

// Two passes over kRegistros: every register must exist before any SetMaster looks up its master,
// so the order within the table does not matter.
void TDMSPEDFiscal2::Criar()
{
    Connection* sped = FModulo1->dbSped();
    for (const TDefRegistro& def : kRegistros) {
        Dataset* ds = Novo(sped, def.Nome);
        ds->SetSQL(regras::SqlRegistro(def));
        ds->SetUpdateTable(regras::Tabela(def), regras::Chave(def));
    }
    // A pointer to the first module's own field, so the rules see later changes to the company
    // rather than a copy.
    const int* empresa = &FModulo1->EmpresaControleRef();
    for (const TDefRegistro& def : kRegistros) {
        Dataset* ds = Dataset_(def.Nome);
        Dataset* mestre = QLatin1String(def.Mestre) == QLatin1String("Tbl0000") ? FModulo1->Tbl0000
                                                                                 : Dataset_(def.Mestre);
        ds->SetMaster(mestre, regras::Ligacao(def), regras::Ligacao(def).toUpper());
        // Any letter other than 'S' or 'D' falls to the first module's FLinhasK; D195, marked 'D',
        // counts into _LinhasD.
        int* contador = def.Contador == 'S' ? &_LinhasC : def.Contador == 'D' ? &_LinhasD : &FModulo1->FLinhasK;
        // The first module's tables hold this one's, for its deletes as for the filing's.
        regras::Aplicar(*ds, def, mestre, contador, empresa, &FModulo1->FTabelas);
    }
    // FRegistros holds only the 18 register datasets, in kOrdemAbertura's order, which the
    // constructor opens, and the destructor and Modulo1Liberado close.
    for (const char* nome : kOrdemAbertura)
        FRegistros.push_back(Dataset_(nome));

    // The query list ends at an entry whose Nome is null; these queries run on dbQuorda, not on
    // the SPED connection.
    for (const consultas_erp::TConsultaERP* c = consultas_erp::kConsultasFiscal2; c->Nome; ++c)
        Novo(FModulo1->dbQuorda(), c->Nome)->SetSQL(QString::fromUtf8(c->SQL));
    for (const TLigacaoERP& l : kLigacoesERP)
        Dataset_(l.Detalhe)->SetMaster(Dataset_(l.Mestre), QString::fromLatin1(l.Campo));
}
