#pragma once
// The EFD ICMS/IPI data module: one dataset per register table of the SPED database with the rules that run
// on every insert, post and delete (company stamp, parent keys, block line counters, block C opener,
// cascading deletes), and the ERP queries that generation reads.
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <QString>
#include <QtCore/qcontainerfwd.h>
#include <memory>
#include <vector>

class Connection;
class Currency;
class Dataset;
class TDMSPEDFiscal2;
enum TTipoItem : unsigned char;
struct TUltimasEntradas;
namespace geracao {
class TRelatorioGeracao;
}
namespace regras {
struct TTabelaArquivo;
class TReleituraAoReconectar;
}

class TDMSPEDFiscal {
public:
    // The program's module: the connections, the company and the filing list of the running program.
    TDMSPEDFiscal();
    // A module on given connections. `listaArquivos` (may be null) is the list whose current row gives
    // Tbl0000 its EMPRESA_CONTROLE; without it Tbl0000 selects the filings of `empresaControle`.
    TDMSPEDFiscal(Connection* sped, Connection* erp, int empresaControle, Dataset* listaArquivos = nullptr);
    ~TDMSPEDFiscal();  // DataModuleDestroy
    TDMSPEDFiscal(const TDMSPEDFiscal&) = delete;
    TDMSPEDFiscal& operator=(const TDMSPEDFiscal&) = delete;

    // Opens the datasets a command needs and reads the block switches. With AbreTudo the ERP queries are
    // set to the period and opened as well. A failed attempt is reported ("Erro ao abrir query") with the
    // choice to try again or give up; giving up raises the error.
    void _AbreQuery(TDateTime DataInicial, TDateTime DataFinal, bool AbreTudo);
    // A block switch: on unless the ERP's PARAMETRO row holds the text "0".
    bool LerParametroInteiro(const QString& Descricao);

    // Deletes the current filing of Tbl0000 with every register of it, in one transaction on the SPED
    // connection; on failure everything is rolled back, the datasets are re-read and the error is raised.
    void ExcluirArquivo();
    // Deletes the current row of `ds` (a register dataset of this module or of the second one) with its whole
    // cascade in one transaction on the SPED connection, or in the caller's; stopped anywhere, its own transaction
    // is rolled back, the line counters and the rows of `ds` and what hangs from it are as before, and the error
    // is raised.
    void ExcluirRegistro(Dataset& ds);
    // The register lists a failure left unread (a delete whose undo could not read them, the server down) are read
    // again: before each command of an editor, and as soon as the SPED connection opens again. `escolhido`: the list
    // whose current row the command works on, which must still be there (else the user is told another user deleted
    // it, followed by `nadaFeito`, and nothing is done).
    void RelerPendentes(Dataset* escolhido = nullptr, const char* nadaFeito = nullptr);
    // Reads `ds` and the lists under it again (a row another user deleted drops out); what cannot be read waits as
    // above.
    void RelerLista(Dataset& ds) { RecarregarRegistros(&ds); }
    // Deletes the open filing's items (0200, with their 0210) that no register of the filing names.
    void DeletaCODITEM_SemUso();

    static long double TruncarCasas(int Digits, long double Value);
    static TDateTime TextoParaDataHora(const QString& Text);

    // The dataset of a name (register, ERP query or run-time query); null when there is none.
    Dataset* Dataset_(const QString& nome) const;
    // Register datasets, children before parents (the order _AbreQuery opens them in).
    const std::vector<Dataset*>& RegisterDatasets() const { return FRegistros; }

    Connection* dbSped() const { return FSped; }
    Connection* dbQuorda() const { return FErp; }
    int EmpresaControle() const { return FEmpresaControle; }
    const int& EmpresaControleRef() const { return FEmpresaControle; }

    // The second module, once it exists (it registers itself), for the filing delete.
    TDMSPEDFiscal2* Modulo2 = nullptr;

    // --- register datasets (SPED database) ---------------------------------------------------------------
    Dataset *Tbl0000 = nullptr, *Tbl0150 = nullptr, *Tbl0190 = nullptr, *Tbl0200 = nullptr, *Tbl0210 = nullptr,
            *Tbl0400 = nullptr, *Tbl0450 = nullptr, *Tbl0460 = nullptr;
    Dataset *TblC100 = nullptr, *TblC105 = nullptr, *TblC110 = nullptr, *TblC114 = nullptr, *TblC115 = nullptr,
            *TblC116 = nullptr, *TblC120 = nullptr, *TblC130 = nullptr, *TblC140 = nullptr, *TblC141 = nullptr,
            *TblC170 = nullptr, *TblC171 = nullptr, *TblC176 = nullptr, *TblC190 = nullptr;
    // The IPI of the items a document's C170 leaves out (IPIDOITEM): no register of the file, read by block E.
    Dataset* TblIPIDoItem = nullptr;
    Dataset *tblC001 = nullptr, *tblC400 = nullptr, *tblC405 = nullptr, *tblC410 = nullptr, *tblC420 = nullptr,
            *tblC425 = nullptr, *tblC460 = nullptr, *tblC470 = nullptr, *tblC490 = nullptr, *tblC990 = nullptr;
    Dataset *TblC500 = nullptr, *TblC510 = nullptr, *TblC590 = nullptr;
    Dataset *TblE100 = nullptr, *TblE116 = nullptr, *TblE200 = nullptr, *TblE250 = nullptr, *TblE500 = nullptr,
            *TblE510 = nullptr;
    Dataset *TblH005 = nullptr, *TblH010 = nullptr, *TblH020 = nullptr;
    Dataset *Tbl1010 = nullptr, *Tbl1300 = nullptr, *Tbl1310 = nullptr, *Tbl1320 = nullptr, *Tbl1350 = nullptr,
            *Tbl1360 = nullptr, *Tbl1370 = nullptr, *Tbl1600 = nullptr, *Tbl9900 = nullptr;
    Dataset* qryGeral = nullptr;  // SPED connection, SQL set at run time

    // --- ERP queries --------------------------------------------------------------------------------------
    Dataset *TblNFEmitidas = nullptr, *TblCliente = nullptr, *TblCFeReferenciada = nullptr,
            *TblNFEmitidasDI = nullptr, *TblNFItens = nullptr, *TblProdutos = nullptr, *TblUnidades = nullptr,
            *TblNFEEmitidasItensCFOP = nullptr, *TblNF = nullptr, *TblNFLoteNF = nullptr, *TblNF_NFE = nullptr,
            *TblNFReceitas = nullptr;
    Dataset *TblNFTerceiros = nullptr, *TblFornecedor = nullptr, *TblNFTerceirosItens = nullptr,
            *TblNFTerceirosProduto = nullptr, *TblNFTerceirosDespesas = nullptr, *TblNFTerceirosItensCFOP = nullptr,
            *TblNFTerceirosCFOP = nullptr, *TblTerceirosUnidades = nullptr, *TblNFETipoDocumento = nullptr,
            *TblEstocagem = nullptr;
    Dataset *TblContaPagar = nullptr, *TblContaPagarFornecedor = nullptr;
    Dataset *TblBuscarCFOP = nullptr, *TblBuscarCliente = nullptr, *TblBuscarFornecedor = nullptr;
    Dataset *TblNFEmitidas2 = nullptr, *TblNFItens2 = nullptr, *TblNFReceitas2 = nullptr, *TblProdutos2 = nullptr,
            *TblUnidades2 = nullptr, *TblNFEEmitidasItensCFOP2 = nullptr;
    // The inventory: the stock positions at its date (one row each) and the product of the current one.
    Dataset *QryInventarioProdutoDetalhe = nullptr, *TblInventarioProduto = nullptr,
            *TblInventarioProdutosUnidade = nullptr;
    Dataset *tblPDV = nullptr, *tblModeloDocFiscal = nullptr, *tblECF = nullptr, *tblCaixa = nullptr,
            *tblCupom = nullptr, *tblCupomItem = nullptr, *TblCupomItemCFOP = nullptr,
            *tblCupomItemProduto = nullptr, *tblCupomItemProdutoUnidade = nullptr, *TblFechamentoCaixa = nullptr,
            *TblTipoPagamentoCaixa = nullptr, *TblOperadoraCartao = nullptr, *TblECF_Tributacao = nullptr;
    Dataset *TblMovimentoTanque = nullptr, *TblMovimentoTanqueProduto = nullptr,
            *TblMovimentoTanqueDetalhe = nullptr, *TblTanquePosto = nullptr, *TblBombaCombustivel = nullptr,
            *TblBombaCombustivelLacre = nullptr, *TblBico = nullptr, *TblTanque = nullptr,
            *TblBicoProduto = nullptr, *TblBicoProdutoUnidade = nullptr;
    Dataset *qryPesquisa = nullptr, *qryCLAS_ESTAB_IND = nullptr, *QryVireoGeral = nullptr;

    // --- line counters of the blocks (start at 0; only the block 0 generator resets FLinhas0) -------------
    int FLinhas0 = 0, FLinhasB = 0, FLinhasC = 0, FLinhasD = 0, FLinhasE = 0, FLinhasG = 0, FLinhasH = 0,
        FLinhas1 = 0, FLinhasK = 0;

    // --- generation settings --------------------------------------------------------------------------------
    TDateTime FPeriodoInicial, FPeriodoFinal;
    int FFinalidade = 0, FPerfil = 0, FPeriodoApuracaoIPI = 0, FContParticipante = 0;
    bool FGerarC170 = false, FCupomSATConsolidado = false;
    bool FGerarBlocoB = true, FGerarBlocoC = true, FGerarBlocoD = true, FGerarBlocoE = true, FGerarBlocoG = true,
         FGerarBlocoH = true, FGerarBlocoK = true, FGerarBloco1 = true;
    bool FRecalcularBaseNota = false;
    int FGerarInvetario = 0;
    TDateTime FDataInicialInventario, FDataFinalInventario;
    QString FMotivoInv, FDataVectICMSRecolher, FCodigoICMSRecolher, FDescricaoICMSRecolher;
    bool bImpostoEntradaICMS = false, bImpostoEntradaIPI = false, bImpostoEntradaPIS = false,
         bImpostoEntradaCOFINS = false;
    // Own documents (by their C100 key, documentos_c100) with an item whose CFOP books no ICMS: their ICMS totals
    // are those of the items that book it, taken from their C190 rows once block C is stored.
    std::unique_ptr<QSet<QString>> FC100ICMSDosItens;

    // Dataset rule of the filing row, run by ExcluirArquivo inside its transaction: deletes every register of the
    // filing, one statement per table.
    void Tbl0000_BeforeDelete();

    // --- generation of a filing from the ERP (GeracaoEFDFiscal*.cpp) --------------------------------------
    // Inserts the filing row and fills its registers block by block, in one transaction on the SPED
    // connection: a failure rolls everything back and raises with the document and register it stopped at.
    // Returns the new filing's Registro0000Id; what was fitted or refused on the way is in Relatorio().
    int GerarEFDFiscal(TDateTime DataInicial, TDateTime DataFinal, int Finalidade, int Perfil,
                       int PeriodoApuracaoIPI, bool GerarCupomFiscal, bool GerarC170, bool ACupomSATConsolidado,
                       int ARegimeTributario);
    // The report of the latest generation: values cut or turned, documents refused, data missing in the ERP.
    geracao::TRelatorioGeracao& Relatorio() const { return *FRelatorio; }
    void AtualizarRegistro0990();
    // The openers' IND_MOV of the current filing by the one rule (with data exactly when the block holds a
    // register under its opening): every block's, or those of `colunas` (the filing row's IND_MOV columns).
    void IndicarMovimento(const std::vector<const char*>& colunas = {});
    void FecharBlocoB();
    void FecharBlocoD();
    void FecharBlocoG();

    // Block 0: the filing row and the find-or-add builders; each returns the code documents refer to.
    void GerarRegistro0000();
    static QString CodigoVersaoLeiaute(TDateTime Data);
    static TDateTime InicioDoLeiaute();  // the first day of the first period a version of the layout covers
    QString GerarRegistro0150(Dataset& Pessoa);
    // COD_MUN of the 0150 row being inserted: the code's digits, or empty when the ERP has none; a Brazilian
    // participant without municipality or address is listed.
    void EnderecoParticipante(const QString& Endereco, const QString& CodigoIBGE, const QString& Nome,
                              bool Brasileiro);
    QString GerarRegistro0190(const QString& Unidade, const QString& Descricao);
    QString ResgatarProdutoCodigo(const QString& Nome, const QString& GTIN, const QString& UnidadeSigla,
                                  const QString& UnidadeNome, const QString& NCM, const QString& EXTIPI,
                                  const QString& GeneroCodigo, const QString& ServicoCodigo,
                                  const QString& sCOD_COMB, TTipoItem TipoItem, long double ICMSAliquota, int CEST,
                                  bool CriarBloco);
    // UNID of a document's item line (C170, H010) just after ResgatarProdutoCodigo: its item's unit (UNID_INV of
    // the 0200 row left current); a product without unit leaves it empty, named for item `Item` of the document.
    void UnidadeDoItem(Dataset& Linha, int Item);
    QString GerarRegistro0400(const QString& Codigo, const QString& Descricao);
    QString GerarRegistro0450(const QString& Codigo, const QString& Texto);
    QString GerarRegistro0460(const QString& Codigo, const QString& Texto);
    static QString LimparQuebrasLinha(const QString& Texto);
    QString FMsg;  // progress text shown when an item is removed

    // Block C of one invoice item: entries (ASaida false) and own invoices (ASaida true).
    void GerarRegistrosNF(bool ASaida, int AItem);
    void GerarRegistroC176();
    // Moves QryVireoGeral to the latest entry of a product dated on or before `Data` (the entries are read
    // once per generation); false when there is none.
    bool PesquisarUltimaEntrada(const QString& Codigo, TDateTime Data);
    static QString AjustarCSTC190(const QString& CST);

    // Builders of the other blocks the generation calls, each in the generation unit of its block.
    void GerarRegistrosNFCe(bool ASaida, int AItem);
    void GerarRegistrosComplementaresC100(bool ASaida);
    void GerarRegistroC500();
    void GerarRegistroD500();
    void GerarBlocoH();
    void GerarRegistro1010();
    void GerarBlocoCSAT(bool AGerarCupomFiscal, bool AGerarCupomSAT);
    void GerarBloco1Combustiveis();
    void GerarBlocoK();
    // The generation runs GerarBlocoK for an industrial activity or one equated to it (the company's IND_ATIV 0 or
    // 2, empty read as 0); another filing row holds an empty block K.
    static bool AtividadeComBlocoK();

    // Block E (GeracaoEFDFiscalBlocoE.cpp), worked out from the stored registers of the current filing row, as
    // its file will carry them: E100/E110, E200/E210/E250 of the company's state, E500/E510/E520 of an industry.
    // The former block E rows of the filing go first. Generation and recalculation both come here.
    void ApurarBlocoE(int IndApur);
    // The filing's company assesses the IPI: its 0000 IND_ATIV is 0, industrial or equated to it. Its entries
    // credit IPI under CST 00 alone, and block E holds E500 to E520.
    bool ContribuinteIPI();
    // GERARCREDITODEBITOICMS of the active ERP CFOP whose digits are those of `CFOP` (1: its ICMS is a credit
    // on entry, a debit on exit); 0 when there is none.
    int GerarCreditoDebitoCFOP(const QString& CFOP);
    // Whether the ERP has an active row for the CFOP, and whether its ICMS is booked: where the ERP has no row
    // the document's ICMS stands (the generation lists the CFOP); only a row that says so takes it away.
    bool CFOPCadastrado(const QString& CFOP);
    bool CFOPComICMS(const QString& CFOP) { return GerarCreditoDebitoCFOP(CFOP) == 1 || !CFOPCadastrado(CFOP); }
    // The ERP account of a C170 or H010 line: the filing keeps no chart of accounts (0500), so a COD_CTA would
    // name nothing in the file. The field stays empty and the account is listed, once per register.
    void ContaAnaliticaSemPlano(const QString& Registro, const QString& Conta);
    // The state of a participant of the filing (0150) found among the ERP's clients, then its suppliers.
    QString UFParticipante(const QString& COD_PART);
    static int NumeroCST(const QString& Texto);
    static bool CFOPDevolucaoST(const QString& CFOP);
    // Rebuilds block E of a stored filing, in one transaction on the SPED connection (or inside the caller's),
    // with the company's IPI period. An unknown filing: a message, then EAbort with nothing changed. Documents
    // left out of the assessment are in Relatorio().
    void RecalcularBlocoE(int ARegistro0000Id);
    // Ends a command without a message of its own: the user was already told.
    class EAbort : public Exception {
    public:
        EAbort() : Exception(QString()) {}
    };

private:
    friend class TDMSPEDFiscal2;
    void Criar(Dataset* listaArquivos);
    Dataset* Novo(Connection* conexao, const QString& nome);
    void CriarRegistros(Dataset* listaArquivos);
    void CriarConsultasERP();
    // After a rollback: re-reads `raiz` and the register datasets of both modules under it (all but the filing row
    // when null); what cannot be read waits in FNaoRelidos.
    void RecarregarRegistros(Dataset* raiz = nullptr);
    // The register datasets of both modules.
    std::vector<Dataset*> Registros() const;
    void DesfazerGeracao();
    // The line counter of a block ('0', 'C', 'E', 'H', '1'); null for any other.
    int* Contador(char bloco);

    Connection* FSped = nullptr;
    Connection* FErp = nullptr;
    int FEmpresaControle = 0;
    std::vector<std::unique_ptr<Dataset>> FDatasets;
    std::vector<Dataset*> FRegistros;
    std::vector<Dataset*> FConsultasERP;
    // The register tables of both modules as the deletes reach them.
    std::vector<regras::TTabelaArquivo> FTabelas;
    // Register datasets a failure left unread, read again before the next command or once the server is back.
    std::vector<Dataset*> FNaoRelidos;
    std::unique_ptr<regras::TReleituraAoReconectar> FReleitura;
    std::unique_ptr<geracao::TRelatorioGeracao> FRelatorio;
    std::unique_ptr<TUltimasEntradas> FUltimasEntradas;
    std::unique_ptr<QHash<QString, int>> FFlagsCFOP;  // GERARCREDITODEBITOICMS by the CFOP's digits
    // The first ERP client, then supplier, of each CPF/CNPJ's digits: its place in that order and its state
    std::unique_ptr<QHash<QString, std::pair<int, QString>>> FSiglasPessoas;
};

// The one instance of the running command; null when none exists.
extern TDMSPEDFiscal* DMSPEDFiscal;
