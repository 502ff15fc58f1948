#pragma once
// Pieces both import roads share: the progress window of the storing step, the filing restricted in the data
// module's filing dataset, the one transaction around every write, the coupon days an import replaces, the
// reading of a file into the filing with failures named by file and register, the ERP product left by the
// lookup, and the closing report.
#include "import_ecf/USpedFiscalTXT.h"
#include "platform/core/Currency.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/Escrituracao.h"
#include "store_common/RelatorioGeracao.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class Connection;
class Dataset;
class IProgramaSPED;

namespace importacaoecf {

// The progress window while the registers are stored; freed (and its global cleared) on every way out.
class TProgresso {
public:
    explicit TProgresso(IProgramaSPED& programa);
    ~TProgresso();
    TProgresso(const TProgresso&) = delete;
    TProgresso& operator=(const TProgresso&) = delete;
    void Total(long long total);
    void Mostrar();  // Atual := 0 and shows the window
    void Avancar(long long passos = 1);

private:
    long long FAtual = 0;
};

// Runs `escrever` inside one transaction on `sped` that holds filing `id` against another user's command:
// committed when it returns, rolled back when it raises.
void EmTransacao(Connection& sped, int id, const std::function<void()>& escrever);

// "Excluir registros do cupom fiscal existentes ?": true for Yes.
bool PerguntarExclusaoCupons(IProgramaSPED& programa);

void Abrir(Dataset& ds);

// The days an import brings: each accepted file's first to last reduction Z. "Yes" replaces the coupon
// registers of these days only.
class TDias {
public:
    void Incluir(const ecftxt::TArquivoECF& arquivo);
    bool Vazio() const { return FFaixas.empty(); }
    bool Contem(TDateTime dia) const;
    bool Cruza(TDateTime inicio, TDateTime fim) const;  // some day of [inicio, fim] is among them

private:
    std::vector<std::pair<TDateTime, TDateTime>> FFaixas;
};

// A day as the import's messages and report write it: "05/06/2025".
QString TextoData(TDateTime d);

// A printer's serial number as the import compares it (ECF_FAB of a file, of C400, of what a C490 took): trimmed,
// in capitals.
QString NomeImpressora(const QString& ECF_FAB);
// A printer's day as the import looks it up: the printer's name and the day of `dia`.
QString ChaveDiaImpressora(const QString& ECF_FAB, TDateTime dia);

// Deletes the reductions Z (C405, with everything under them) of `dias` under every C400 of `c400`, and a C400
// left with none by that.
void ExcluirReducoesZ(Dataset& c400, Dataset& c405, const TDias& dias);

// What an import stored, file by file, the items it could not place, and the values of the files it fitted or
// left out (each named by file and line, register and field).
struct TRelatorioImportacao {
    // The report of an import into a filing of that kind.
    explicit TRelatorioImportacao(geracao::TEscrituracao Escrituracao);

    struct TArquivo {
        QString Estabelecimento;           // the CNPJ the registers went to
        std::map<QString, long long> Gravados;  // register code: rows stored from the file
        long long Somados = 0;             // values added to rows the filing had (C481 to C495)
        long long ReducoesRepetidas = 0;   // reductions Z the filing had already: not stored again
        long long DiasGerados = 0;         // reductions Z of days the generation took from the ERP: not added
    };
    struct TDesconhecido {
        QString Arquivo;  // file name
        long long Linha;  // first line that named it
        QString Codigo;
        long long Ocorrencias;
    };
    std::map<QString, TArquivo> Arquivos;  // by path
    std::vector<TDesconhecido> Desconhecidos;
    std::map<std::pair<QString, QString>, size_t> IndiceDesconhecidos;
    geracao::TRelatorioGeracao Valores;

    void Desconhecido(const QString& arquivo, long long linha, const QString& codigo);
};

// Registers of a reduction Z, itself included, for the progress.
long long RegistrosDa(const ecftxt::TRegistroC405& r);

// Base of both roads' destinations: one accepted file is read again into the filing; what is stored is counted
// for the report, and a failure names the file and the register being stored. A reduction Z (same printer, CRZ
// and day) that the filing already has, or that came earlier in the import, is not stored again: it is named in
// the report, so the same printer file under two names does not count its days twice, in any form the filing
// keeps its coupons. Nor is one of a printer and day whose coupons the generation took from the ERP: the file
// brings the same sales again.
class TDestinoGravacao : public ecftxt::TDestinoLeitura {
public:
    TDestinoGravacao(TProgresso& progresso, TRelatorioImportacao& relatorio);
    void Gravar(ecftxt::TSpedFiscalTXT& leitor, const ecftxt::TArquivoECF& arquivo, const QString& estabelecimento);

    void RegistroC400(const ecftxt::TRegistroC400& r) final;
    void RegistroC405(const ecftxt::TRegistroC405& r) final;

protected:
    virtual void GravarC400(const ecftxt::TRegistroC400& r) = 0;
    // A reduction Z new to the filing.
    virtual void GravarC405(const ecftxt::TRegistroC405& r) = 0;
    // Whether the filing has the reduction Z `r` of the printer being read from an earlier import.
    virtual bool ReducaoGravada(const ecftxt::TRegistroC405& r) = 0;
    // Whether the filing has the coupons of the printer being read on the day of `r` from the generation (the
    // ERP's coupons of that printer and day): by that printer and day, or by the day alone (a consolidation that
    // a generation before the printers' days were kept wrote, which names no printer; or the day of a printer the
    // ERP keeps without serial number, which may be this one).
    enum class TDiaGerado { Nao, DaImpressora, DoDia, SemSerie };
    virtual TDiaGerado DiaGerado(const ecftxt::TRegistroC405& r) = 0;
    // Serial number of the printer being read, trimmed and in capitals.
    const QString& Impressora() const { return FImpressora; }

    // The register being stored now, named if storing it fails and in the notes on its values; with `ajustes`
    // false the values of its line are not stored, so what the reading fitted in them is not told.
    void Gravando(const char* registro, long long linha, bool ajustes = true);
    // One more row of `registro` stored from the file.
    void Gravado(const char* registro);
    // A value of the file added to a row the filing had.
    void Somado();
    void Desconhecido(long long linha, const QString& codigo);
    // Where the notes on the values of the register being stored go.
    geracao::TRelatorioGeracao& Valores() { return FRelatorio.Valores; }
    TProgresso& FProgresso;

private:
    bool ReducaoRepetida(const ecftxt::TRegistroC405& r);
    bool DiaDaGeracao(const ecftxt::TRegistroC405& r);

    struct TLida {
        QString Arquivo;
        long long Linha;
    };
    TRelatorioImportacao& FRelatorio;
    TRelatorioImportacao::TArquivo* FResultado = nullptr;
    const ecftxt::TArquivoECF* FArquivo = nullptr;
    const char* FRegistro = "";
    long long FLinha = 0;
    QString FEstabelecimento;           // CNPJ the file's registers go to
    QString FImpressora;                // serial number of the printer being read
    QHash<QString, TLida> FReducoes;    // every reduction Z of the import: establishment, printer, CRZ and day
    std::multimap<long long, const ecftxt::TAjusteValor*> FAjustes;  // the file's, by line, until told
};

// Runs a step of the import that is not a register of a file (deleting, recalculating); a failure names it.
void Etapa(const QString& nome, const std::function<void()>& executar);

// The closing report as its box shows it: what each file stored or why it was refused, the unknown items (every
// one of them in the details when the text cannot hold them), the files not moved; a warning when any of these
// is there. The caption is the caller's.
TMessageBoxRequest Relatorio(const ecftxt::TSpedFiscalTXT& leitor, const TRelatorioImportacao& relatorio,
                             const QStringList& naoMovidos);

// The columns of a new item row (0200) of `codigo`, its parent key already set, in a filing of `escrituracao`: from
// the ERP product when the ERP knows the code, else from the file's own 0200. Texts too long for their columns are
// cut, digit fields keep their digits, and both are noted in `valores`; an NCM is never padded nor cut
// (geracao::PorNCM).
void PreencherItem(IProgramaSPED& programa, Dataset& Tbl0200, const QString& codigo, const ecftxt::TRegistro0200& r,
                   geracao::TEscrituracao escrituracao, geracao::TRelatorioGeracao& valores);
// The printer's C400 among the current parent's rows, found by its serial number (ECF_FAB) and made current, or
// else a new row of the file's values: a printer has one C400, whose reductions Z come from every file it
// exported. True when the row is new.
bool LocalizarOuInserirC400(Dataset& c400, const ecftxt::TRegistroC400& r, geracao::TRelatorioGeracao& valores);
// A C405 row of the file's values, inserted and posted under the current C400.
void InserirC405(Dataset& c405, const ecftxt::TRegistroC405& r);
// Whether a reduction Z of the same CRZ and day is among the rows of `c405` (the current printer's).
bool ReducaoEntre(Dataset& c405, const ecftxt::TRegistroC405& r);

// Current ERP product of LocalizarProdutoCodigo.
struct TProdutoERP {
    QString Nome;  // NOME followed by the variant's description
    QString Embalagem, Unidade, NCM, CodigoANP, TipoItem, CFOP, CEST;
    Currency AliquotaICMS;
    QString CSTPIS, CSTCOFINS;
    Currency AliquotaPIS, AliquotaCOFINS;
};
TProdutoERP ProdutoAtual(IProgramaSPED& programa);

}  // namespace importacaoecf
