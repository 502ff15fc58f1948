#pragma once
// The run of one EFD Contribuições generation: its state and the builders of the filing row, block 0, the
// documents of blocks A and C, working on the datasets of the data module.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "store_common/CamposC100.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class Dataset;
class TDMSPEDPISCOFINS;
enum TTipoItem : unsigned char;

class TGeracaoEFDContribuicoes {
public:
    explicit TGeracaoEFDContribuicoes(TDMSPEDPISCOFINS& dm) : DM(dm) {}

    TDateTime FPeriodoInicial, FPeriodoFinal;
    int FSitucaoEspecial = 0;
    int FEscrituracao = 0;
    QString FNumeroReciboAnterior;
    int FApuracaoCreditos = 0;
    QString FContribuicaoApurada;
    QString FApuracaoAdotado;
    int FPeriodoApuracaoIPI = 0;
    bool FCupomSATConsolidado = false;
    // The credit flag of the ERP's active CFOPs by their digits (the first row of each), read once when an IPI
    // taxpayer's entry asks.
    std::optional<QHash<QString, int>> FCreditoCFOP;
    QString FSituacaoNota;  // COD_SIT of the current issued invoice
    // COD_PART of the current invoice's customer or supplier, once an item of it asked (the invoice's C100
    // is found again by every item of it).
    QString FParticipanteNota;
    bool FParticipanteNotaLido = false;
    // The invoice's person that the ERP holds outside the role its participant is read in, when ResgatarParticipante
    // found none for a document that asked (named with the document).
    camposc100::TPessoaForaDoPapel FPessoaForaDoPapel;
    int FContParticipante = 0;
    int FContEstabelecimento = 0;
    bool bImpostoEntradaICMS = false, bImpostoEntradaPIS = false, bImpostoEntradaCOFINS = false,
         bImpostoEntradaPISST = false, bImpostoEntradaCOFINSST = false;

    // The whole walk over the period's documents; the caller holds the transaction.
    void Executar(bool GerarCupomFiscal);

    void MontarRegistro0000();
    void MontarRegistro0140();
    // The 0150 of the customer or supplier row `Pessoa` (found or new); empty when there is none. Where `Pessoa` has no
    // row, the person of the ERP document `Documento` held outside that role is kept in FPessoaForaDoPapel.
    QString ResgatarParticipante(Dataset& Pessoa, Dataset* Documento = nullptr);
    // The country the 0150 of the customer or supplier row `Pessoa` carries (COD_PAIS): 1058 for a person of Brazil,
    // else its address's (a customer without one: the recipient's of the current issued invoice), or none.
    QString PaisDoParticipante(Dataset& Pessoa);
    // The person of `Pessoa` (a row of it) is one its 0150 places outside Brazil.
    bool ParticipanteNoExterior(Dataset& Pessoa);
    QString ResgatarUnidade(const QString& Sigla, const QString& Nome);
    QString ResgatarNaturezaOperacao(const QString& CFOP, const QString& Descricao);
    QString ResgatarInformacaoComplementar(const QString& NumeroDocumento, const QString& Texto);
    void ResgatarCFOP(const QString& Digitos, QString& CFOP);
    // The ERP's description of the active CFOP of these digits; empty when there is none.
    QString DescricaoCFOP(const QString& Digitos);
    void FecharBloco0();
    void FecharBlocoD();
    void FecharBlocoF();
    void FecharBloco1();

    void MontarBlocoA(bool Emitida, int Item);
    // The current issued item goes to block A (a service of an invoice with a number and service values); every
    // other one to block C, so that none is in neither.
    bool ItemEmitidoDeBlocoA();
    void MontarRegistroC010();
    void MontarBlocoCNota(bool Emitida, int Item);
    void MontarRegistroC500();

    void MontarBlocoCupom(bool GerarCupomFiscal, bool ACupomSAT = true);
    void MontarBlocoNFCe();

    // True when the moment lies in the period; the whole last day counts.
    bool NoPeriodo(TDateTime data) const;

    // A printer the ERP keeps without serial number (its C400, written with ECF_FAB empty) and the coupons stored
    // under it, named as refused once the coupons are in.
    struct TImpressoraSemSerie {
        QString Serie;   // as the ERP has it (empty, or blanks)
        int Caixa = 0;   // ECF_CX
        QString Modelo;  // ECF_MOD
        long long UltimoCupom = 0;  // CAIXACUPOM_CONTROLE of the last coupon counted
        long long Cupons = 0;
        Currency Valor;
    };

private:
    // One item of an issued NF-e or NFC-e as the consolidation (C180 family) takes it; [0] PIS, [1] COFINS.
    struct TItemConsolidado {
        QString Modelo, CodItem, Nome, NCM, CFOP;
        Currency Valor, Desconto;
        QString CST[2];
        Currency Aliquota[2], Base[2], Imposto[2];
    };
    void MontarRegistroC180(const TItemConsolidado& item);
    void FecharBlocoC();
    void ProcessarItemEntrada(int item);
    void ProcessarItemEmitido(int item);
    // The filing row's columns set to these whole numbers, posted only when one of them changes: the block
    // closings run after every item and nearly always find the row as it is.
    void GravarNoArquivo(std::initializer_list<std::pair<const char*, int>> valores);
    void FecharBlocoSemRegistros(const char* quantidade, int linhas);
    bool TemDI(int nfItem);
    // The A170 just posted under the current A100, of an import (IND_ORIG_CRED 1) under any CST, when the document has
    // no A120, which the ERP does not hold: named with the document and its person `Pessoa` (a row of it), taken from
    // abroad when `exterior`, else under import declarations.
    void AnotarSemA120(Dataset& Pessoa, bool exterior);
    QString CFOPEntrada();
    // The value (VL_ITEM) of the current invoice item `i`, its `item`-th: the ERP's, else its quantity times its
    // unit price (noted under `registro`), else 0, named under `registro` (nothing noted with `registro` null).
    Currency ValorItem(Dataset& i, const char* registro, int item);
    // A tax code of the current entry item (or of the entry item row `i`): its entry code, else the supplier's, else
    // the company's default.
    QString CSTEntrada(const char* entrada, const char* item, const char* padrao, Dataset* i = nullptr);
    // The IPI code of the current entry item of CFOP `cfop`, as the EFD ICMS/IPI file writes it: an IPI taxpayer's
    // entry never takes an exit code; any other company's as CSTEntrada gives it.
    QString CSTIPIEntrada(const QString& cfop);
    void MontarCupomItem(bool IsECF, bool IsSAT);
    void NomearCuponsForaDosCaixas();
    void AbrirCuponsDoPeriodo(Dataset& q, const char* sql);
    // The closed tills that hold a CF-e of the period (by its own date), whatever their day.
    QSet<qlonglong> CaixasComCFe();
    // The current coupon is a sale with items; one whose operation or items the ERP lost is named with its value.
    bool CupomDeVenda(bool sat);
    // The day of the current till (its opening; without one, its date or its closing) and its closing, in
    // FAberturaCaixa and FFechamentoCaixa: false for a till of no day in the period. A closing past the period's
    // last day is taken as that day.
    bool DiaDoCaixa(Dataset& caixa);
    TDateTime FAberturaCaixa, FFechamentoCaixa;
    // The current till has no opening: noted once its printer's coupons take the day it was given.
    bool FCaixaSemAbertura = false;
    void AnotarCaixaSemAbertura(Dataset& caixa);
    void MontarItemNFCe(int nItem);
    Currency AliquotaECF(const QString& codigo);
    QString ItemCupom();
    void MontarRegistroC400(Currency P, Currency vPIS, Currency vCOFINS);
    void ContarCupomSemSerie(const QString& serie, int caixa, const QString& modelo, Currency P);
    std::vector<TImpressoraSemSerie> FImpressorasSemSerie;
    void MontarRegistroC490(Currency P, Currency vPIS, Currency vCOFINS);
    void MontarRegistroC800(Currency P, Currency vPIS, Currency vCOFINS);
    void MontarRegistroC860(Currency P, Currency vPIS, Currency vCOFINS);
    void MontarItemSAT(Dataset& detalhe, Currency P, Currency vPIS, Currency vCOFINS);
    void AcumularItemECF(Dataset& d, bool cofins, bool consolidado, Currency P, Currency valor);
    QString FModeloCupom;
    Currency FPrecoItem;  // the price of the coupon item being stored (its PRECOTOTALLIQUIDO or what stands for it)
    // The PIS [0] and COFINS [1] codes the registers of the coupon item being stored hold (CSTDoItem's).
    QString FCSTCupom[2];
    void NotaEntradaA(int Item);
    void NotaEmitidaA(int Item);
    void MontarRegistroA010();
    QString SituacaoNFe();
    void NotaEntradaC(int Item);
    void NotaEmitidaC(int Item);
    QString ItemC(Dataset& produto, Dataset& unidades, Dataset& item);
    QString NaturezaDoItem(const QString& cfop);
    // False, with nothing written, for an item whose product has no code (listed).
    bool AcumularC190(Dataset& produto, Dataset& item, const QString& modelo, Currency valor);

    // A return of purchase among the current issued invoice's items (its exit CFOP one of a return of purchase),
    // gathered item by item and named once the document's items are in: the credit taken on the returned goods is to
    // be reversed, which the file does not do. [0] PIS, [1] COFINS.
    struct TDevolucaoCompra {
        long long Nota = 0;  // NF_CONTROLE of the return; 0 for none gathered
        QStringList CFOPs;
        QStringList Compras;  // the purchases the ERP ties it to, as the report names documents
        bool CompraNoPeriodo = true;  // every one of them is a purchase of this file's period
        // By product: the credit rates of the tied purchases' items, in percent and in reais per unit (0 for an
        // item that took no such credit).
        struct TAliquotas {
            Currency Percentual[2], Reais[2];
        };
        QHash<long long, TAliquotas> Aliquotas;
        // The items of a product of those purchases and the others: their returned values and credits, those of the
        // tied items by value and by unit.
        int ItensLigados = 0, ItensProprios = 0;
        Currency ValorLigado, ValorProprio;
        Currency CreditoPorValor[2], CreditoPorUnidade[2], CreditoProprio[2];
    };
    TDevolucaoCompra FDevolucaoCompra;
    void AcumularDevolucaoDeCompra(int Item, const QString& cfop);
    void LerComprasDevolvidas();
    void NomearDevolucaoDeCompra();

    TDMSPEDPISCOFINS& DM;
};

// ERP values written into the filing's columns, fitted to them and noted in the running generation's report:
// a text cut to the column's width, a digit field (NCM, CNPJ, CEP, key ...) reduced to its digits.
namespace epc {
void GravarTexto(Dataset& ds, const char* coluna, const QString& valor);
void GravarDigitos(Dataset& ds, const char* coluna, const QString& valor);
// A tax code of an entry item row: the company's booking (`entrada`), else the supplier's (`doFornecedor`), else the
// company's default (`padrao`, a column of its ERP row).
QString CSTDaEntrada(Dataset& item, const char* entrada, const char* doFornecedor, const char* padrao);
// The CFOP of an entry item row (its CFOPENTRADA and CFOPPRODUTO): its own entry CFOP; without one, the entry
// counterpart of the supplier's exit CFOP (5 -> 1, 6 -> 2, 7 -> 3, told to `trocado` with both), else the supplier's
// as it is; else the company's default for entries. Each as `resgatar` gives the ERP's CFOP of its digits (empty:
// none).
QString CFOPDaEntrada(Dataset& item, const std::function<QString(const QString& digitos)>& resgatar,
                      const std::function<void(const QString& digitos, const QString& entrada)>& trocado = {});
} // namespace epc

// The text with every carriage return made a blank and every line feed removed.
QString LimparQuebrasLinha(const QString& texto);
// An invoice's complementary information followed by the system's message, trimmed.
QString TextoComplementar(Dataset& nf);
