#pragma once
// The EFD Contribuições data module: one dataset per register table of the SPED database with the rules that
// run on every insert, post and delete (company stamp, parent keys, block line counters, block C opener,
// cascading deletes), the ERP queries that generation reads, and the rebuilding of block M from the stored
// documents.
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <QString>
#include <QtCore/qcontainerfwd.h>
#include <memory>
#include <vector>

class Connection;
class Dataset;
enum TTipoItem : unsigned char;
namespace geracao {
class TRelatorioGeracao;
}
namespace regras {
struct TTabelaArquivo;
class TReleituraAoReconectar;
}

// What a document row's credit is of, for the description (DESC_CRED) a base of nature 13 takes: the model of its
// bill (C500 COD_MOD) or the service taken (A170), as the row tells them.
struct TOrigemCredito {
    QString Modelo{}, Servico{};
};

class TDMSPEDPISCOFINS {
public:
    // The program's module: the connections, the company and the filing list of the running program.
    TDMSPEDPISCOFINS();
    // A module on given connections. `listaArquivos` (may be null) is the list whose current row gives
    // Tbl0000 its EMPRESA_CONTROLE; without it Tbl0000 selects the filings of `empresaControle`.
    TDMSPEDPISCOFINS(Connection* sped, Connection* erp, int empresaControle, Dataset* listaArquivos = nullptr);
    ~TDMSPEDPISCOFINS();  // DataModuleDestroy
    TDMSPEDPISCOFINS(const TDMSPEDPISCOFINS&) = delete;
    TDMSPEDPISCOFINS& operator=(const TDMSPEDPISCOFINS&) = delete;

    // Opens the register datasets, details before masters and the filing dataset last; with AbreTudo the
    // issued-invoice query is set to the period and the ERP queries of the generation are opened first.
    void _AbreQuery(TDateTime DataInicial, TDateTime DataFinal, bool AbreTudo);
    // "YYYYMMDDhhnnss" of a CF-e; missing parts read 0; raises EConvertError when that is no valid moment.
    static TDateTime _IncludeDate(const QString& DATA_DE_EMISSAO);

    // Builds one filing of the period from the ERP, in one transaction on the SPED connection; returns its
    // Registro0000Id. Needs _AbreQuery(DataInicial, DataFinal, true) first. SitucaoEspecial -1: none.
    // A failure rolls everything back and raises naming the document and register it stopped at; what was
    // fitted or refused on the way is in Relatorio().
    int GerarEFDContribuicoes(TDateTime DataInicial, TDateTime DataFinal, int SitucaoEspecial, int Escrituracao,
                              const QString& NumeroReciboAnterior, int ApuracaoCreditos, int ApropriacaoCreditos,
                              const QString& ContribuicaoApurada, const QString& ApuracaoAdotado,
                              int IncidenciaTributaria, int PeriodoApuracaoIPI, bool GerarCupomFiscal,
                              bool ACupomSATConsolidado);
    // The report of the latest generation or block M recalculation: values cut or turned, documents refused, data
    // missing in the ERP, what block M could not take.
    geracao::TRelatorioGeracao& Relatorio() const { return *FRelatorio; }

    // Adds or updates the item (0200) of code GTIN under the current 0140 row; returns its COD_ITEM.
    QString ResgatarProdutoCodigo(const QString& Nome, const QString& GTIN, const QString& UnidadeSigla,
                                  const QString& UnidadeNome, const QString& NCM, const QString& EXTIPI,
                                  const QString& GeneroCodigo, const QString& ServicoCodigo, const QString& sCOD_COMB,
                                  TTipoItem TipoItem, long double ICMSAliquota);

    // Deletes the current filing of Tbl0000 with every register of it, in one transaction on the SPED
    // connection; on failure everything is rolled back, the datasets are re-read and the error is raised.
    void ExcluirArquivo();
    // Deletes the current row of `ds` (a register dataset of this module) with its whole cascade in one
    // transaction on the SPED connection, or in the caller's; stopped anywhere, its own transaction is rolled back,
    // the line counters and the rows of `ds` and what hangs from it are as before, and the error is raised.
    void ExcluirRegistro(Dataset& ds);
    // The register lists a failure left unread (a delete whose undo could not read them, the server down) are read
    // again: before each command of an editor, and as soon as the SPED connection opens again. `escolhido`: the list
    // whose current row the command works on, which must still be there (else the user is told another user deleted
    // it, followed by `nadaFeito`, and nothing is done).
    void RelerPendentes(Dataset* escolhido = nullptr, const char* nadaFeito = nullptr);
    // Reads `ds` and the lists under it again (a row another user deleted drops out); what cannot be read waits as
    // above.
    void RelerLista(Dataset& ds) { RecarregarRegistros(&ds); }

    // Throws away block M (M100 to M810) of the filing and builds it again from its stored documents, in one
    // transaction on the SPED connection; what the block could not take is in Relatorio(). An unknown filing: a
    // message, then EAbort with nothing changed.
    void RecalcularCompletoBlocoM(int ARegistro0000Id);
    // Block M of the filing on which Tbl0000 stands, built from its stored document registers under its own
    // incidence and closed: the one routine of generation and recalculation, so that a filing nobody edited
    // recalculates to the block it was generated with. The caller holds the transaction. Revenue left without a
    // contribution code, rows whose own PIS/COFINS is not their base times their rate, and contributions that
    // are not theirs are named in Relatorio().
    void CalcularBlocoM();
    // Deletes the items (0200) of the current filing that no document register of it uses.
    void DeletaCODITEM_SemUso();

    // Block M builders, also used by the generation. A credit's base is gathered until FecharBlocoM, which
    // apportions it by the period's revenue; NaturezaBaseCredito is the nature the row declares (empty: by CFOP).
    void MontarRegistroM100(const QString& CFOP, const QString& CST, double Base, double Aliquota, double Quantidade,
                            double AliquotaQuantidade, double Valor, int DI,
                            const QString& NaturezaBaseCredito = QString(), const TOrigemCredito& Origem = {});
    void MontarRegistroM500(const QString& CFOP, const QString& CST, double Base, double Aliquota, double Quantidade,
                            double AliquotaQuantidade, double Valor, int DI,
                            const QString& NaturezaBaseCredito = QString(), const TOrigemCredito& Origem = {});
    void MontarRegistroM210(const QString& CST, int IND_NAT_PJ, double TotalItem, double Base, double Aliquota,
                            double Quantidade, double AliquotaQuantidade, double Valor);
    void MontarRegistroM610(const QString& CST, int IND_NAT_PJ, double TotalItem, double Base, double Aliquota,
                            double Quantidade, double AliquotaQuantidade, double Valor);
    void MontarRegistroM400(const QString& CST, int Natureza, double Valor);
    void MontarRegistroM800(const QString& CST, int Natureza, double Valor);
    QString CodigoContribuicaoPIS(int CST, double Aliquota) const;
    QString CodigoContribuicaoCOFINS(int CST, double Aliquota) const;
    // Closes block M: M400/M800 as their details are written, the period's gross revenue (0111), the credits
    // gathered apportioned by it (M100/M105, M500/M505), the totals of M200 and M600 with the credits they take,
    // and the block M columns of the filing row.
    void FecharBlocoM();
    // The openers' IND_MOV of the current filing by the one rule (with data exactly when the block holds a
    // register under its opening): every block's, or those of `colunas` (the filing row's IND_MOV columns).
    void IndicarMovimento(const std::vector<const char*>& colunas = {});

    // The dataset of a name (register or ERP query); null when there is none.
    Dataset* Dataset_(const QString& nome) const;
    // Register datasets in the order _AbreQuery opens them (children before parents, Tbl0000 last).
    const std::vector<Dataset*>& RegisterDatasets() const { return FRegistros; }

    Connection* dbSped() const { return FSped; }
    Connection* dbQuorda() const { return FErp; }
    int EmpresaControle() const { return FEmpresaControle; }

    // --- register datasets (SPED database) ---------------------------------------------------------------
    Dataset *Tbl0000 = nullptr, *Tbl0140 = nullptr, *Tbl0150 = nullptr, *Tbl0190 = nullptr, *Tbl0200 = nullptr,
            *Tbl0205 = nullptr, *Tbl0400 = nullptr, *Tbl0450 = nullptr, *Tbl0500 = nullptr, *Tbl0600 = nullptr;
    Dataset *TblA010 = nullptr, *TblA100 = nullptr, *TblA110 = nullptr, *TblA120 = nullptr, *TblA170 = nullptr;
    Dataset *TblC010 = nullptr, *TblC001 = nullptr, *TblC400 = nullptr, *TblC405 = nullptr, *TblC481 = nullptr,
            *TblC485 = nullptr, *TblC490 = nullptr, *TblC491 = nullptr, *TblC495 = nullptr, *TblC990 = nullptr;
    Dataset *TblC100 = nullptr, *TblC110 = nullptr, *TblC120 = nullptr, *TblC170 = nullptr, *TblC180 = nullptr,
            *TblC181 = nullptr, *TblC185 = nullptr, *TblC190 = nullptr, *TblC191 = nullptr, *TblC195 = nullptr,
            *TblC199 = nullptr, *TblC500 = nullptr, *TblC501 = nullptr, *TblC505 = nullptr, *TblC800 = nullptr,
            *TblC810 = nullptr, *TblC820 = nullptr, *TblC860 = nullptr, *TblC870 = nullptr, *TblC880 = nullptr;
    Dataset *TblM100 = nullptr, *TblM105 = nullptr, *TblM200 = nullptr, *TblM210 = nullptr, *TblM400 = nullptr,
            *TblM410 = nullptr, *TblM500 = nullptr, *TblM505 = nullptr, *TblM600 = nullptr, *TblM610 = nullptr,
            *TblM800 = nullptr, *TblM810 = nullptr;
    Dataset* Tbl9900 = nullptr;
    // The reductions Z (printer, CRZ, day) the ECF import added to the current C490: no register of the file.
    Dataset* TblReducaoZImportada = nullptr;
    // The printers and days whose coupons the generation took from the ERP into the current C405 or C490
    // (CUPOMECFGERADO): no register of the file either.
    Dataset *TblCupomECFGeradoC405 = nullptr, *TblCupomECFGeradoC490 = nullptr;

    // --- ERP queries --------------------------------------------------------------------------------------
    Dataset *TblNFEmitidas = nullptr, *TblProdutos = nullptr, *TblNFItens = nullptr, *TblUnidades = nullptr,
            *TblNFLoteNF = nullptr, *TblNF_NFE = nullptr, *TblCliente = nullptr, *TblFornecedor = nullptr,
            *TblContaPagarFornecedor = nullptr, *TblCFOP = nullptr, *TblContaPagar = nullptr,
            *TblNFReceitas = nullptr, *TblNF = nullptr, *TblNFTerceiros = nullptr, *TblNFEmitidasDI = nullptr,
            *TblNFTerceirosItens = nullptr, *TblNFTerceirosNatureza = nullptr, *TblNFTerceirosDespesas = nullptr,
            *TblNFTerceirosTipoDocumento = nullptr, *TblNFTerceirosProduto = nullptr,
            *TblNFTerceirosUnidades = nullptr, *QryVireoGeral = nullptr, *TblGeralCFOP = nullptr,
            *TblNFCe = nullptr;
    Dataset *tblPDV = nullptr, *tblCaixa = nullptr, *tblECF = nullptr, *tblCupom = nullptr,
            *tblModeloDocFiscal = nullptr, *tblCupomItem = nullptr, *tblCupomItemProduto = nullptr,
            *tblCupomItemProdutoUnidade = nullptr, *TblECF_Tributacao = nullptr, *TblLocalizarProduto = nullptr,
            *TblLocalizarProdutoUnidade = nullptr;

    // --- line counters of the blocks (start at 0) ---------------------------------------------------------
    int FLinhas0 = 0, FLinhasA = 0, FLinhasC = 0, FLinhasD = 0, FLinhasF = 0, FLinhasM = 0, FLInhas1 = 0;

    // --- generation state -----------------------------------------------------------------------------------
    int FApropriacaoCreditos = 0;   // IND_APRO_CRED: 1 direct, 2 proportional
    int FIncidenciaTributaria = 0;  // COD_INC_TRIB: 1 non-cumulative, 2 cumulative, 3 both

private:
    void Criar(Dataset* listaArquivos);
    Dataset* Novo(Connection* conexao, const QString& nome);
    void CriarRegistros(Dataset* listaArquivos);
    void CriarConsultasERP();
    void GarantirC001();
    // After a rollback: re-reads `raiz` and the register datasets under it (all but the filing row when null); what
    // cannot be read waits in FNaoRelidos.
    void RecarregarRegistros(Dataset* raiz = nullptr);
    void DesfazerGeracao();
    void CalcularBlocoMDocumentos();
    void ConferirContribuicoes(bool cofins);

    struct TReceitaBruta;
    void MontarCredito(bool cofins, const QString& CFOP, const QString& CST, double Base, double Aliquota,
                       double Quantidade, double AliquotaQuantidade, double Valor, int DI, const QString& Natureza,
                       const TOrigemCredito& Origem);
    TReceitaBruta ApurarReceitaBruta();
    void GravarCreditos(bool cofins, const TReceitaBruta& receita);
    Currency DescontarCreditos(bool cofins, double contribuicao);
    void FecharReceitas(bool cofins);
    void MontarContribuicao(bool cofins, const QString& CST, int IND_NAT_PJ, double TotalItem, double Base,
                            double Aliquota, double Quantidade, double AliquotaQuantidade, double Valor);
    void MontarReceita(bool cofins, const QString& CST, int Natureza, double Valor);
    void TotalizarContribuicao(bool cofins);

    Connection* FSped = nullptr;
    Connection* FErp = nullptr;
    int FEmpresaControle = 0;
    std::vector<std::unique_ptr<Dataset>> FDatasets;
    std::vector<Dataset*> FRegistros;
    std::vector<Dataset*> FConsultasERP;
    // The register tables as the deletes reach them.
    std::vector<regras::TTabelaArquivo> FTabelas;
    // Register datasets a failure left unread, read again before the next command or once the server is back.
    std::vector<Dataset*> FNaoRelidos;
    std::unique_ptr<regras::TReleituraAoReconectar> FReleitura;
    // The document registers of a filing, one kind at a time, as block M reads them. It lives as long as the
    // module: a failure while its rows are being built upon is rolled back before its statements go.
    Dataset* FDocumentosBlocoM = nullptr;
    // The credit bases gathered until block M closes.
    struct TCreditosBlocoM;
    std::shared_ptr<TCreditosBlocoM> FCreditos;
    // While CalcularBlocoM runs: the document row its builders are working on and what they could not take.
    struct TConferenciaBlocoM;
    TConferenciaBlocoM* FConferenciaBlocoM = nullptr;
    std::unique_ptr<geracao::TRelatorioGeracao> FRelatorio;
    // While a generation runs at the pace of the server: the values each item row was last written with, so
    // that the documents selling it again with the same values leave it as it is. Keyed by the establishment's
    // CNPJ and the item code as Locate finds the row: its Registro0200Id changes when the writer flushes.
    std::unique_ptr<QHash<QString, QString>> FItensGravados;
};

// The one instance of the running command; null when none exists.
extern TDMSPEDPISCOFINS* DMSPEDPISCOFINS;
