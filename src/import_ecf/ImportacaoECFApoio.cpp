/*
 * Implements the pieces both import roads share. TProgresso wraps the global progress window, and
 * EmTransacao wraps every write in a reservation of the filing. TDias and ExcluirReducoesZ remove
 * the coupon days an import replaces. TDestinoGravacao receives the reader's callbacks for one
 * accepted file: it skips reductions Z already stored or repeated and days the generation took
 * from the ERP, hands the rest to its subclass, and records counts and notes in
 * TRelatorioImportacao. Once every file is read, Relatorio turns the reader's file list and that
 * record into the closing box, and the remaining helpers fill 0200, C400 and C405 rows and read
 * the current ERP product.
 */
#include "import_ecf/ImportacaoECFApoio.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "app_common/uRotinas.h"
#include "import_ecf/ImportacaoECF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/AjusteCampos.h"
#include "store_common/Providencias.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

namespace importacaoecf {

namespace {

// The database's own words follow these.
const QString MsgGravacao =
    QStringLiteral("Erro ao gravar o registro %s da linha %d do arquivo %s. Nada foi importado.\n\n");
// Used by Etapa for a named step, and by Gravar with EtapaGravacao for a server fault, so such a
// message names no file line.
const QString MsgEtapa = QStringLiteral("Erro ao %s. Nada foi importado.\n\n");
const QString EtapaGravacao = QStringLiteral("gravar os registros dos arquivos");

// Report
const QString RelImportados = QStringLiteral("Arquivos importados:");
// Filled by LinhaDoArquivo: the file name (or a RelArquivos text for a group), the formatted CNPJ,
// the days text and what was stored.
const QString RelArquivo = QStringLiteral("- %s: estabelecimento %s; %s; %s.");
// Many files of one establishment read as one line, each file in the details.
const QString RelArquivos = QStringLiteral("%d arquivos (%s a %s)");
const QString RelUmAUm = QStringLiteral("Arquivos importados, um a um:");
const QString RelGravadosArquivo = QStringLiteral("gravados %s");
// The %d is the reduction Z count of the summary, and the last %s is the singular or plural word
// chosen by Contados.
const QString RelDias = QStringLiteral("dias %s a %s (%d %s)");
const QString RelSemDias = QStringLiteral("nenhuma redução Z datada");
const QString RelNadaGravado = QStringLiteral("nenhum registro novo");
const QString RelSomados = QStringLiteral("valores somados a registros existentes: %d");
// This text and RelDiasGerados begin with "; " because LinhaDoArquivo appends them to the text of
// what was stored.
const QString RelRepetidas = QStringLiteral("; reduções Z repetidas, não gravadas de novo: %d");
const QString RelDiasGerados =
    QStringLiteral("; reduções Z de dias cujos cupons a escrituração já tem do ERP, não somadas: %d");
const QString RelNadaNovo = QStringLiteral("Nenhum registro novo foi importado: os arquivos só trazem o que a "
                                           "escrituração já tem.");
const QString RelRecusados = QStringLiteral("Arquivos recusados (continuam na pasta de origem):");
const QString RelNenhum = QStringLiteral("Nenhum arquivo foi importado.");
// %s: where the editor adds the day's C481 and C485, or C491 and C495; where it takes their revenue in block M.
const QString RelDesconhecidos = QStringLiteral(
    "Itens que nem o ERP nem o estabelecimento conhecem: seus valores ficaram fora dos registros C481, C485, C491 "
    "e C495 e do bloco M. Cadastre-os no ERP, para as próximas escriturações, e, nesta, lance os seus valores no "
    "editor da escrituração, nos registros do dia (%s e %s, ou %s e %s), e a sua receita %s:");

// Builds the heading of the unknown items' list, with each register's route in the editor of an
// EFD Contribuições filing and where block M takes the revenue.
QString Desconhecidos()
{
    const auto rota = [](const char* registro) {
        return geracao::RotaNoEditor(geracao::TEscrituracao::Contribuicoes, QLatin1String(registro), "Adicionar");
    };
    return Format(RelDesconhecidos,
                  {rota("C481"), rota("C485"), rota("C491"), rota("C495"), geracao::ReceitaNoBlocoM()});
}
// File name, first line that named the item, and its code; RelOcorrencias follows when the item
// came more than once.
const QString RelDesconhecido = QStringLiteral("- %s, linha %d: item %s");
const QString RelGravados = QStringLiteral("%s: %d");
const QString RelOcorrencias = QStringLiteral(" (%d ocorrências)");
// The %d is the number of items left out of the box text beyond kMaxDesconhecidos.
const QString RelMaisDesconhecidos = QStringLiteral("- e mais %d %s: veja a lista completa nos detalhes.");
const QString RelNaoMovidos = QStringLiteral(
    "ATENÇÃO: os arquivos abaixo foram importados, mas não puderam ser movidos para a pasta Processado. Eles "
    "continuam na pasta de origem e NÃO devem ser importados de novo:");

// The notes on the values of the files
const char* const kCaptionValores = "Relatório da importação";
const char* const kCabecalhoValores = "Valores dos arquivos ajustados ou não gravados ao importar (%d):";
// Used when the subclass finds the reduction Z in the filing (ReducaoGravada); NotaRepetida is
// used when an earlier file or line of the same import brought it.
const QString NotaJaGravada =
    QStringLiteral("redução Z da impressora %s %s já está na escrituração: não gravada de novo");
const QString NotaRepetida =
    QStringLiteral("redução Z da impressora %s %s repetida (arquivo %s, linha %d): não gravada de novo");
// The value it follows names the day and the printer. The day stays as the generation made it: the import, a
// command the window does not offer, is not proposed again.
const QString NotaDiaGerado = QStringLiteral(
    "os cupons desta impressora neste dia já estão na escrituração, gerados do ERP: redução Z não somada de novo");
// A filing generated before the printers' days were kept: its consolidation (C490) of the day names no printer.
const QString NotaDiaGeradoSemImpressora = QStringLiteral(
    "os cupons deste dia já estão na escrituração, gerados do ERP num registro C490 que não diz de que impressoras "
    "eles são (escrituração gerada por uma versão anterior do programa): redução Z não somada de novo");
// A printer the ERP keeps without serial number: its day, whatever printer's file brings it.
const QString NotaDiaGeradoSemSerie = QStringLiteral(
    "os cupons deste dia já estão na escrituração, gerados do ERP de uma impressora que o ERP guarda sem número de "
    "série, que pode ser esta: redução Z não somada de novo");
// The value noted under C405 DT_DOC when a day is skipped as generated: the day and the printer's
// serial number.
const QString ValorDiaGerado = QStringLiteral("%s, impressora %s");

// The box text lists at most this many unknown items; with more, the full list goes only to the
// details.
constexpr int kMaxDesconhecidos = 50;
// More files than this are summed per establishment in the box.
constexpr int kMaxArquivos = 10;

// What one imported file (or the files of one establishment, summed) stored.
struct TResumoImportado {
    // Nome is the file name or, for an establishment's group, the RelArquivos text.
    QString Nome, Estabelecimento;
    // A zero date means no dated reduction Z.
    TDateTime PrimeiroDia, UltimoDia;
    // Reducoes comes from the reader's C405 count; the other counters come from the TArquivo the
    // storing filled.
    long long Reducoes = 0, Somados = 0, Repetidas = 0, Gerados = 0;
    std::map<QString, long long> Gravados;

    // Merges one file into a group. The first day ignores files without dates, so summing
    // 05/06–07/06, an undated file and 01/06–03/06 gives 01/06–07/06. The last day is the maximum,
    // and the counters and per-register rows add up.
    void Somar(const TResumoImportado& o)
    {
        if (!o.PrimeiroDia.IsZero() && (PrimeiroDia.IsZero() || o.PrimeiroDia < PrimeiroDia))
            PrimeiroDia = o.PrimeiroDia;
        if (o.UltimoDia > UltimoDia)
            UltimoDia = o.UltimoDia;
        Reducoes += o.Reducoes;
        Somados += o.Somados;
        Repetidas += o.Repetidas;
        Gerados += o.Gerados;
        for (const auto& [registro, n] : o.Gravados)
            Gravados[registro] += n;
    }
};

// The registers in the order the report lists them.
const char* const kOrdemRegistros[] = {"0200", "C400", "C405", "C410", "C420", "C425", "C460", "C470",
                                       "C481", "C485", "C490", "C491", "C495"};

// Raises the exception being handled again with `mensagem` in front of its text.
[[noreturn]] void Relancar(const QString& mensagem)
{
    // The code of a database refusal goes on with it: a lost connection must still be known as one.
    try {
        // A bare rethrow of the exception being handled, so this must only be called from inside a
        // catch block. The handlers are tried in this order, so the first matching type keeps its
        // kind, and anything not derived from Exception goes on unchanged.
        throw;
    } catch (const EDBEngineError& e) {
        // The error code is kept so callers can still tell a lost connection from a refused row.
        throw EDBEngineError(mensagem + e.Message(), e.ErrorCode());
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(mensagem + e.Message());
    } catch (const Exception& e) {
        throw Exception(mensagem + e.Message());
    }
}

} // namespace

// Any window still held by the global is freed first, so only one progress window exists at a
// time.
TProgresso::TProgresso(IProgramaSPED& programa)
{
    delete FrmProgresso;
    FrmProgresso = new TFrmProgresso(programa.Janela());
    FrmProgresso->Iniciar();
}

// The global is cleared after freeing, so no later code finds a freed window through it.
TProgresso::~TProgresso()
{
    delete FrmProgresso;
    FrmProgresso = nullptr;
}

void TProgresso::Total(long long total) { FrmProgresso->SetTotal(total); }

// Starts the count at zero each time the window is shown, so one object can show several passes.
void TProgresso::Mostrar()
{
    FAtual = 0;
    FrmProgresso->SetAtual(0);
    FrmProgresso->show();
}

// Advances by the number of registers done; RegistroC405 passes a skipped reduction's whole count,
// so the bar still reaches the total.
void TProgresso::Avancar(long long passos)
{
    FAtual += passos;
    FrmProgresso->SetAtual(FAtual);
}

// Leaves an already open dataset as it is and opens only a closed one.
void Abrir(Dataset& ds)
{
    if (!ds.Active())
        ds.Open();
}

// The reservation comes before the writes, and Concluir is reached only if `escrever` returns.
// When it raises, the reservation is left unconcluded, which is the rollback path the header
// describes.
void EmTransacao(Connection& sped, int id, const std::function<void()>& escrever)
{
    TReservaEscrituracao reserva(sped, id);
    escrever();
    reserva.Concluir();
}

// Any answer but Yes gives false.
bool PerguntarExclusaoCupons(IProgramaSPED& programa)
{
    return MessageBox(programa.Janela(), QStringLiteral("Excluir registros do cupom fiscal existentes ?"), TMsgIcon::Information,
                      TMsgButtons::YesNo) == mrYes;
}

// For example, 5 June 2025 becomes "05/06/2025".
QString TextoData(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

// For example, " bm0123 " becomes "BM0123", so serial numbers differing only in spaces or case
// match.
QString NomeImpressora(const QString& ECF_FAB) { return ECF_FAB.trimmed().toUpper(); }

// A U+001F separator sits between the name and the day's serial number without decimals. DateOf
// drops the time, so two times on the same day of one printer give one key.
QString ChaveDiaImpressora(const QString& ECF_FAB, TDateTime dia)
{
    return NomeImpressora(ECF_FAB) + QChar(u'\x1f') + QString::number(DateOf(dia).Value, 'f', 0);
}

// A file without a dated reduction Z adds no range; the times are dropped from both ends.
void TDias::Incluir(const ecftxt::TArquivoECF& arquivo)
{
    const ecftxt::TResumoArquivo& r = arquivo.Resumo;
    if (!r.PrimeiroDia.IsZero())
        FFaixas.emplace_back(DateOf(r.PrimeiroDia), DateOf(r.UltimoDia));
}

bool TDias::Contem(TDateTime dia) const { return Cruza(dia, dia); }

// An overlap test of [inicio, fim] against each range. With the range 01/06–05/06, Cruza(04/06,
// 10/06) is true (04 ≤ 05 and 10 ≥ 01), and Contem(06/06) is false; a zero date never crosses.
bool TDias::Cruza(TDateTime inicio, TDateTime fim) const
{
    if (inicio.IsZero() || fim.IsZero())
        return false;
    for (const auto& [de, ate] : FFaixas)
        if (DateOf(inicio) <= ate && DateOf(fim) >= de)
            return true;
    return false;
}

// For each C400, walks `c405` from its first row, as the rows of the current printer. Delete moves
// onto the next row, so Next is called only when nothing was deleted.
void ExcluirReducoesZ(Dataset& c400, Dataset& c405, const TDias& dias)
{
    Abrir(c400);
    Abrir(c405);
    c400.First();
    while (!c400.Eof()) {
        bool excluiu = false;
        c405.First();
        while (!c405.Eof())
            if (dias.Contem(c405.FieldByName("DT_DOC").AsDateTime())) {
                c405.Delete();  // the data module deletes what hangs from it
                excluiu = true;
            } else {
                c405.Next();
            }
        // A printer is deleted only when this pass emptied it, so a C400 that already had no
        // reductions Z stays.
        if (excluiu && c405.IsEmpty())
            c400.Delete();
        else
            c400.Next();
    }
}

TRelatorioImportacao::TRelatorioImportacao(geracao::TEscrituracao Escrituracao)
    : Valores(kCaptionValores, kCabecalhoValores, Escrituracao)
{
}

// For example, a C405 with 2 C410, 1 C490, one C420 holding 3 C425 and one C460 holding 2 C470
// gives 1+2+1+(1+3)+(1+2) = 10.
long long RegistrosDa(const ecftxt::TRegistroC405& r)
{
    long long n = 1 + r.RegistroC410.Count() + r.RegistroC490.Count();
    for (const ecftxt::TRegistroC420& t : r.RegistroC420)
        n += 1 + t.RegistroC425.Count();
    for (const ecftxt::TRegistroC460& c : r.RegistroC460)
        n += 1 + c.RegistroC470.Count();
    return n;
}

// One entry per file and code: a repeat only counts an occurrence and keeps the first line, so the
// same code in two files gives two entries.
void TRelatorioImportacao::Desconhecido(const QString& arquivo, long long linha, const QString& codigo)
{
    const auto chave = std::make_pair(arquivo, codigo);
    const auto i = IndiceDesconhecidos.find(chave);
    if (i != IndiceDesconhecidos.end()) {
        ++Desconhecidos[i->second].Ocorrencias;
        return;
    }
    // The index stores the vector position, which stays valid because entries are only ever
    // appended.
    IndiceDesconhecidos.emplace(chave, Desconhecidos.size());
    Desconhecidos.push_back({arquivo, linha, codigo, 1});
}

TDestinoGravacao::TDestinoGravacao(TProgresso& progresso, TRelatorioImportacao& relatorio)
    : FProgresso(progresso), FRelatorio(relatorio)
{
}

// Sets the current file and its result entry, keyed by path and created on first use. The file's
// fitted values are indexed by line as pointers into `arquivo.Ajustes`, so `arquivo` must outlive
// the read.
void TDestinoGravacao::Gravar(ecftxt::TSpedFiscalTXT& leitor, const ecftxt::TArquivoECF& arquivo,
                              const QString& estabelecimento)
{
    FArquivo = &arquivo;
    FResultado = &FRelatorio.Arquivos[arquivo.Caminho()];
    FResultado->Estabelecimento = estabelecimento;
    FEstabelecimento = estabelecimento;
    // What the reading fitted to the layout is told for the registers stored, when they are stored.
    FAjustes.clear();
    for (const ecftxt::TAjusteValor& a : arquivo.Ajustes)
        FAjustes.emplace(a.Linha, &a);
    // Reader errors and aborts pass unchanged. Any other Exception gets a text naming either the
    // storing step (for a server fault) or the register and line given by the last Gravando call.
    try {
        leitor.LerRegistros(arquivo, *this);
    } catch (const ecftxt::ESpedFiscalTXT&) {
        throw;  // names its file and line already
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // A fault of the server, or another user's work that met this one or held what it needed, is no line's of
        // the file.
        if (Connection::IsServerFault(e))
            Relancar(Format(MsgEtapa, {EtapaGravacao}));
        Relancar(Format(MsgGravacao, {FRegistro, FLinha, arquivo.Nome}));
    }
}

// The printer is set before GravarC400, so the C405 callbacks that follow check repeats and
// generated days against this printer.
void TDestinoGravacao::RegistroC400(const ecftxt::TRegistroC400& r)
{
    FImpressora = NomeImpressora(r.ECF_FAB);
    GravarC400(r);
}

// Repetition is tested first, so a reduction found to be repeated is not also counted as a
// generated day.
void TDestinoGravacao::RegistroC405(const ecftxt::TRegistroC405& r)
{
    if (ReducaoRepetida(r) || DiaDaGeracao(r)) {
        FProgresso.Avancar(RegistrosDa(r));
        return;
    }
    GravarC405(r);
}

// An undated reduction Z is never taken as a generated day. The note goes under the file line of
// the C405, and the header's three cases pick the note's text.
bool TDestinoGravacao::DiaDaGeracao(const ecftxt::TRegistroC405& r)
{
    const TDiaGerado gerado = r.DT_DOC.IsZero() ? TDiaGerado::Nao : DiaGerado(r);
    if (gerado == TDiaGerado::Nao)
        return false;
    FRelatorio.Valores.Documento(geracao::TDocumentoGeracao::LinhaDeArquivo(FArquivo->Nome, r.Linha));
    FRelatorio.Valores.Anotar(QStringLiteral("C405"), QStringLiteral("DT_DOC"),
                              Format(ValorDiaGerado, {TextoData(r.DT_DOC), FImpressora}),
                              gerado == TDiaGerado::DaImpressora ? NotaDiaGerado
                              : gerado == TDiaGerado::DoDia      ? NotaDiaGeradoSemImpressora
                                                                 : NotaDiaGeradoSemSerie);
    ++FResultado->DiasGerados;
    return true;
}

bool TDestinoGravacao::ReducaoRepetida(const ecftxt::TRegistroC405& r)
{
    const QString dia = r.DT_DOC.IsZero() ? QStringLiteral("sem data") : QStringLiteral("de ") + TextoData(r.DT_DOC);
    // The establishment too: what the filing has is looked for among its establishment's printers.
    const QString chave = FEstabelecimento + QChar(u'\x1f') + FImpressora + QChar(u'\x1f') +
                          QString::number(r.CRZ) + QChar(u'\x1f') + dia;
    QString nota;
    const auto lida = FReducoes.constFind(chave);
    if (lida != FReducoes.constEnd()) {
        nota = Format(NotaRepetida, {FImpressora, dia, lida->Arquivo, lida->Linha});
    } else {
        FReducoes.insert(chave, TLida{FArquivo->Nome, r.Linha});
        if (ReducaoGravada(r))
            nota = Format(NotaJaGravada, {FImpressora, dia});
    }
    // An empty note means the reduction is new to both the import and the filing.
    if (nota.isEmpty())
        return false;
    FRelatorio.Valores.Documento(geracao::TDocumentoGeracao::LinhaDeArquivo(FArquivo->Nome, r.Linha));
    FRelatorio.Valores.Anotar(QStringLiteral("C405"), QStringLiteral("CRZ"), QString::number(r.CRZ), nota);
    ++FResultado->ReducoesRepetidas;
    return true;
}

// Records the register and line for a failure message and points the notes at that line. The
// fitted values of the line are emitted and erased, so each is told once even if several registers
// share the line.
void TDestinoGravacao::Gravando(const char* registro, long long linha, bool ajustes)
{
    FRegistro = registro;
    FLinha = linha;
    geracao::TRelatorioGeracao& valores = FRelatorio.Valores;
    valores.Documento(geracao::TDocumentoGeracao::LinhaDeArquivo(FArquivo->Nome, linha));
    valores.Registro(QString::fromLatin1(registro));
    if (!ajustes)
        return;
    const auto [de, ate] = FAjustes.equal_range(linha);
    for (auto a = de; a != ate; ++a)
        valores.Anotar(a->second->Registro, a->second->Campo, a->second->Valor, a->second->Providencia);
    FAjustes.erase(de, ate);
}

// The map's operator[] starts a register not yet counted at zero.
void TDestinoGravacao::Gravado(const char* registro) { ++FResultado->Gravados[QString::fromLatin1(registro)]; }

void TDestinoGravacao::Somado() { ++FResultado->Somados; }

void TDestinoGravacao::Desconhecido(long long linha, const QString& codigo)
{
    FRelatorio.Desconhecido(FArquivo->Nome, linha, codigo);
}

// EAbort passes as is; any other Exception is raised again with the step's name in front, keeping
// its kind through Relancar.
void Etapa(const QString& nome, const std::function<void()>& executar)
{
    try {
        executar();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        Relancar(Format(MsgEtapa, {nome}));
    }
}

namespace {

// Only the registers in kOrdemRegistros are listed, in that order. For example, {C405: 3, 0200: 2}
// gives "gravados 0200: 2, C405: 3". With no rows stored, the sums or "nenhum registro novo" are
// shown instead.
QString LinhaDoArquivo(const TResumoImportado& a)
{
    QStringList gravados;
    for (const char* registro : kOrdemRegistros) {
        const auto n = a.Gravados.find(QString::fromLatin1(registro));
        if (n != a.Gravados.end())
            gravados << Format(RelGravados, {registro, n->second});
    }
    const QString dias =
        a.PrimeiroDia.IsZero() ? RelSemDias
                               : Format(RelDias, {TextoData(a.PrimeiroDia), TextoData(a.UltimoDia), a.Reducoes,
                                                  Contados(a.Reducoes, "redução Z", "reduções Z")});
    // A day of the consolidated form may only add to the rows of earlier days.
    QString oQue = !gravados.isEmpty() ? Format(RelGravadosArquivo, {gravados.join(QStringLiteral(", "))})
                   : a.Somados > 0     ? Format(RelSomados, {a.Somados})
                                       : RelNadaGravado;
    if (a.Repetidas > 0)
        oQue += Format(RelRepetidas, {a.Repetidas});
    if (a.Gerados > 0)
        oQue += Format(RelDiasGerados, {a.Gerados});
    return Format(RelArquivo, {a.Nome, FormatarCNPJ(a.Estabelecimento), dias, oQue});
}

} // namespace

// Walks the reader's files in their order. A refused file is listed by its reason, and an accepted
// file with no entry in `relatorio.Arquivos` is left out of the report.
TMessageBoxRequest Relatorio(const ecftxt::TSpedFiscalTXT& leitor, const TRelatorioImportacao& relatorio,
                             const QStringList& naoMovidos)
{
    TMessageBoxRequest r;
    QStringList recusados;
    std::vector<TResumoImportado> importados;
    bool algumNovo = false, semNovidade = false;  // some file stored something; some file brought what was there
    for (const ecftxt::TArquivoECF& a : leitor.Arquivos()) {
        if (!a.Aceito()) {
            recusados << QStringLiteral("- ") + a.Recusa;
            continue;
        }
        const auto gravado = relatorio.Arquivos.find(a.Caminho());
        if (gravado == relatorio.Arquivos.end())
            continue;
        TResumoImportado i;
        i.Nome = a.Nome;
        i.Estabelecimento = gravado->second.Estabelecimento;
        i.PrimeiroDia = a.Resumo.PrimeiroDia;
        i.UltimoDia = a.Resumo.UltimoDia;
        i.Reducoes = a.Resumo.Contador.BlocoC405Count;
        i.Somados = gravado->second.Somados;
        i.Repetidas = gravado->second.ReducoesRepetidas;
        i.Gerados = gravado->second.DiasGerados;
        for (const auto& [registro, n] : gravado->second.Gravados)
            i.Gravados[registro] = n;
        // New means rows stored or values summed. A file with nothing new, or with any reduction Z
        // skipped, makes the box a warning.
        const bool novo = !i.Gravados.empty() || i.Somados > 0;
        semNovidade = semNovidade || !novo || i.Repetidas > 0 || i.Gerados > 0;
        algumNovo = algumNovo || novo;
        importados.push_back(std::move(i));
    }

    QStringList linhas, umAUm;
    for (const TResumoImportado& i : importados)
        umAUm << LinhaDoArquivo(i);
    // Up to kMaxArquivos files get one line each and no details; with more, there is one line per
    // establishment and the per-file lines go to the details.
    if (importados.size() <= static_cast<size_t>(kMaxArquivos)) {
        linhas = umAUm;
        umAUm.clear();
    } else {
        // One line per establishment, in the order its first file came; the files one by one in the details.
        std::vector<std::pair<TResumoImportado, QStringList>> porEstabelecimento;
        // A linear search keeps the establishments in the order their first file came.
        for (const TResumoImportado& i : importados) {
            auto e = std::find_if(porEstabelecimento.begin(), porEstabelecimento.end(),
                                  [&i](const auto& p) { return p.first.Estabelecimento == i.Estabelecimento; });
            if (e == porEstabelecimento.end()) {
                TResumoImportado soma;
                soma.Estabelecimento = i.Estabelecimento;
                e = porEstabelecimento.insert(e, {soma, QStringList()});
            }
            e->first.Somar(i);
            e->second << i.Nome;
        }
        for (auto& [soma, nomes] : porEstabelecimento) {
            // Sorting gives the alphabetically first and last names. For example, 12 files "a.txt"
            // to "l.txt" of one CNPJ read "12 arquivos (a.txt a l.txt)".
            nomes.sort();
            soma.Nome = nomes.size() == 1 ? nomes.front()
                                          : Format(RelArquivos, {static_cast<long long>(nomes.size()), nomes.front(),
                                                                 nomes.back()});
            linhas << LinhaDoArquivo(soma);
        }
    }

    QStringList partes, detalhes;
    if (importados.empty())
        partes << RelNenhum;
    else
        partes << (algumNovo ? RelImportados : RelNadaNovo) + u'\n' + linhas.join(u'\n');
    if (!umAUm.isEmpty())
        detalhes << RelUmAUm + u'\n' + umAUm.join(u'\n');
    if (!recusados.isEmpty())
        partes << RelRecusados + u'\n' + recusados.join(u'\n');
    if (!relatorio.Desconhecidos.empty()) {
        QStringList itens;
        for (const TRelatorioImportacao::TDesconhecido& d : relatorio.Desconhecidos)
            itens << Format(RelDesconhecido, {d.Arquivo, d.Linha, d.Codigo}) +
                         (d.Ocorrencias > 1 ? Format(RelOcorrencias, {d.Ocorrencias}) : QString());
        // For example, 63 items put all 63 in the details, and the box text keeps 50 plus "e mais
        // 13 itens".
        if (itens.size() > kMaxDesconhecidos) {
            detalhes << Desconhecidos() + u'\n' + itens.join(u'\n');
            const qsizetype resto = itens.size() - kMaxDesconhecidos;
            itens.resize(kMaxDesconhecidos);
            itens << Format(RelMaisDesconhecidos, {static_cast<long long>(resto), Contados(resto, "item", "itens")});
        }
        partes << Desconhecidos() + u'\n' + itens.join(u'\n');
    }
    if (!naoMovidos.isEmpty())
        partes << RelNaoMovidos + u'\n' + naoMovidos.join(u'\n');
    r.Text = partes.join(QStringLiteral("\n\n"));
    r.Detalhes = detalhes.join(QStringLiteral("\n\n"));
    // The Information icon is used only when some file was imported and there is no refusal,
    // unknown item, unmoved file or skipped or empty file.
    const bool tudoCerto =
        recusados.isEmpty() && relatorio.Desconhecidos.empty() && naoMovidos.isEmpty() && !semNovidade;
    r.Icon = tudoCerto && !importados.empty() ? TMsgIcon::Information : TMsgIcon::Warning;
    return r;
}

// When the ERP knows the code, its product fills the row and the code also goes into COD_BARRA;
// otherwise the file's 0200 fills it. PorTexto, PorNCM and PorDigitos write into `valores` the
// notes on what they fit.
void PreencherItem(IProgramaSPED& programa, Dataset& t, const QString& codigo, const ecftxt::TRegistro0200& r,
                   geracao::TEscrituracao escrituracao, geracao::TRelatorioGeracao& valores)
{
    using namespace geracao;
    // EFD ICMS/IPI's 0200 wants the NCM's 8 digits; EFD Contribuições' takes up to 8.
    const bool oitoAlgarismos = escrituracao == TEscrituracao::IcmsIpi;
    t.FieldByName("COD_ITEM").SetAsString(codigo);
    // The lookup leaves the product in the program's ERP dataset, which ProdutoAtual then reads,
    // so it must come first.
    if (LocalizarProdutoCodigo(programa, codigo)) {
        const TProdutoERP p = ProdutoAtual(programa);
        PorTexto(t, "DESCR_ITEM", p.Nome, valores);
        t.FieldByName("COD_BARRA").SetAsString(codigo);
        PorTexto(t, "UNID_INV", p.Embalagem, valores);
        PorTexto(t, "TIPO_ITEM", p.TipoItem, valores);
        PorNCM(t, "COD_NCM", p.NCM, NomeDoItem(codigo, p.Nome), oitoAlgarismos, valores);
        // Only a fuel has a code of the ANP; any value here, even an empty one, makes a 0206 of the item.
        if (!p.CodigoANP.trimmed().isEmpty())
            PorTexto(t, "Registro0206COD_COMB", p.CodigoANP, valores);
        t.FieldByName("ALIQ_ICMS").SetAsCurrency(p.AliquotaICMS);
        return;
    }
    PorTexto(t, "DESCR_ITEM", r.DESCR_ITEM, valores);
    PorTexto(t, "COD_BARRA", r.COD_BARRA, valores);
    PorTexto(t, "COD_ANT_ITEM", r.COD_ANT_ITEM, valores);
    // These two are stored as read from the file, with no fitting and no note.
    t.FieldByName("UNID_INV").SetAsString(r.UNID_INV);
    t.FieldByName("TIPO_ITEM").SetAsString(r.TIPO_ITEM);
    PorNCM(t, "COD_NCM", r.COD_NCM, NomeDoItem(codigo, r.DESCR_ITEM), oitoAlgarismos, valores);
    PorTexto(t, "EX_IPI", r.EX_IPI, valores);
    PorDigitos(t, "COD_GEN", r.COD_GEN, valores);
    PorTexto(t, "COD_LST", r.COD_LST, valores);
}

// Searches case-insensitively by the trimmed serial number. When found, that row is left current
// and the result is false; otherwise a new row is inserted and posted.
bool LocalizarOuInserirC400(Dataset& c400, const ecftxt::TRegistroC400& r, geracao::TRelatorioGeracao& valores)
{
    if (c400.Locate("ECF_FAB", r.ECF_FAB.trimmed(), loCaseInsensitive))
        return false;
    c400.Insert();
    c400.FieldByName("COD_MOD").SetAsString(r.COD_MOD);
    geracao::PorTexto(c400, "ECF_MOD", r.ECF_MOD, valores);
    c400.FieldByName("ECF_FAB").SetAsString(r.ECF_FAB);
    c400.FieldByName("ECF_CX").SetAsInteger(r.ECF_CX);
    c400.Post();
    return true;
}

void InserirC405(Dataset& c405, const ecftxt::TRegistroC405& r)
{
    c405.Insert();
    c405.FieldByName("DT_DOC").SetAsDateTime(r.DT_DOC);
    c405.FieldByName("CRO").SetAsInteger(r.CRO);
    c405.FieldByName("CRZ").SetAsInteger(r.CRZ);
    c405.FieldByName("NUM_COO_FIN").SetAsInteger(r.NUM_COO_FIN);
    c405.FieldByName("GT_FIN").SetAsCurrency(r.GT_FIN);
    c405.FieldByName("VL_BRT").SetAsCurrency(r.VL_BRT);
    c405.Post();
}

// Scans every row from the first, comparing CRZ and the day without the time. The cursor is left
// on the match, or at the end when there is none.
bool ReducaoEntre(Dataset& c405, const ecftxt::TRegistroC405& r)
{
    Abrir(c405);
    for (c405.First(); !c405.Eof(); c405.Next())
        if (c405.FieldByName("CRZ").AsInteger() == r.CRZ &&
            DateOf(c405.FieldByName("DT_DOC").AsDateTime()) == DateOf(r.DT_DOC))
            return true;
    return false;
}

// Reads the current row of the ERP product dataset, so LocalizarProdutoCodigo must have found the
// product first. The name gets the variant's text appended, for example "Camiseta" + " Azul - P".
TProdutoERP ProdutoAtual(IProgramaSPED& programa)
{
    Dataset& p = programa.ProdutoERP();
    TProdutoERP r;
    r.Nome = p.FieldByName("NOME").AsString() +
             DescricaoVariante(programa, p.FieldByName("PRODUTO_CONTROLE").AsInteger(),
                               p.FieldByName("PRODUTOVARIANTE_CONTROLE").AsInteger());
    r.Embalagem = p.FieldByName("EMBALAGEM").AsString();
    r.Unidade = p.FieldByName("UNIDADE").AsString();
    r.NCM = p.FieldByName("CLASSIFICACAO_FISCAL").AsString();
    r.CodigoANP = p.FieldByName("CODIGOANP").AsString();
    r.TipoItem = p.FieldByName("TIPO_ITEM").AsString();
    r.CFOP = p.FieldByName("CFOP").AsString();
    r.CEST = p.FieldByName("CEST").AsString();
    r.AliquotaICMS = p.FieldByName("ICMS_ALIQUOTA").AsCurrency();
    r.CSTPIS = p.FieldByName("PIS_CST").AsString();
    r.AliquotaPIS = p.FieldByName("PIS_ALIQUOTA").AsCurrency();
    r.CSTCOFINS = p.FieldByName("COFINS_CST").AsString();
    r.AliquotaCOFINS = p.FieldByName("COFINS_ALIQUOTA").AsCurrency();
    return r;
}

} // namespace importacaoecf
