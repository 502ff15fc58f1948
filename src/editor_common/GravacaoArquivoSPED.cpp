#include "editor_common/GravacaoArquivoSPED.h"

#include "app_common/uReservaEscrituracao.h"
#include "app_common/uRotinas.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "sped/txt/OrvoArquivoSaida.h"
#include "store_common/RelatorioGeracao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace gravacaosped {

namespace {
const char* const kPastaNaoCriada = "Não foi possível criar a pasta %1.\n\nMotivo: %2";
const char* const kNaoGravado = "O arquivo \"%1\" não foi gravado na pasta \"%2\".\n\nMotivo: %3\n\n%4";
// The commit failed after the new file took its place and the earlier file could not go back.
const char* const kGravadoSemTotais = "O arquivo \"%1\" foi gravado na pasta \"%2\", mas as contagens dele não foram "
                                      "gravadas na escrituração.\n\nMotivo: %3\n\nSalve o arquivo de novo.";
const char* const kGravadoTotaisIncertos =
    "O arquivo \"%1\" foi gravado na pasta \"%2\", mas as contagens dele podem não ter sido gravadas na "
    "escrituração.\n\nMotivo: %3\n\nSalve o arquivo de novo.";
// The connection dropped during the commit: the server may have committed before it went.
const char* const kTotaisIncertos =
    "As contagens do arquivo podem ter sido gravadas na escrituração antes da queda da conexão: salve o arquivo de "
    "novo.";
const char* const kAnteriorMantido = "O arquivo anterior com esse nome foi mantido como estava.";
const char* const kSemAnterior = "Não havia arquivo anterior com esse nome, e nenhum foi deixado na pasta.";
// What the folder shows has changed since the save began, by the hand of another.
const char* const kOutroNoLugar =
    "O arquivo que está na pasta com esse nome é o de outra gravação, feita ao mesmo tempo que esta.";
const char* const kAnteriorRemovido =
    "O arquivo anterior com esse nome foi removido da pasta por outro programa durante a gravação.";
const char* const kArquivoEmUso =
    "Outra gravação de um arquivo com esse nome (de outra escrituração do mesmo CNPJ e período) está colocando o "
    "arquivo dela na pasta e não terminou em %1 segundos. Tente novamente quando ela terminar.";
const char* const kPrefixoDaVez = "vireo-efd-arquivo:";
const char* const kConexaoPerdida = "a conexão com o banco de dados \"%1\" caiu";
const char* const kSemTotais = "as contagens do arquivo não foram gravadas na escrituração.";
const char* const kCaptionRelatorio = "Relatório da gravação";
const char* const kCabecalhoRelatorio = "O arquivo foi gravado com estas observações (%d):";
const char* const kArquivoDoRelatorio = "Arquivo: %s\nPasta: %s";
const char* const kNaoConferido = "O arquivo gravado não pôde ser conferido: %s";
const char* const kSemArquivoNovo = "o arquivo novo não está aberto para a leitura.";
constexpr int kCodigoConexaoPerdida = 2013;

const QRegularExpression kRegistroCampoValor(
    QStringLiteral("^Registro ([0-9A-Z]{4}), campo ([^,]+), valor \"([^\"]*)\": (.*)$"),
    QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kRegistro(QStringLiteral("^Registro ([0-9A-Z]{4}): (.*)$"),
                                   QRegularExpression::DotMatchesEverythingOption);
// "(0-0150) ...", "(A-100) ...", "(C-C105) ...": the block and the register, the short form without its letter.
const QRegularExpression kBlocoRegistro(QStringLiteral("^\\(([0-9A-Z])-([0-9A-Z]{3,4})\\)\\s*(.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kChecagemInicial(QStringLiteral("^CHECAGEM INICIAL: (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
// The writer's notes that break no rule of the file: lines of a register the file's layout does not have, left out
// (the file is whole without them). Any other note is a rule the file breaks, C425 in profile A among them (the
// register cannot be presented there).
const QRegularExpression kNaoRecusa(QStringLiteral("linha\\(s\\) não gravada\\(s\\)\\.?\\s*$"));

// The filings of one CNPJ and period share their file's name, and each holds only itself: one save at a time puts
// its file in that place, across program instances (a lock of the server named after the SPED database and the
// file's name, not its folder, which each machine may reach by a path of its own; it goes with the save's
// session). Held from just before the write-back of the counts (the file is written by then) until the earlier
// file kept aside is gone or back, so that what a save keeps aside and puts back is always what its own rename
// replaced, never another save's file.
class TVezDoArquivo {
public:
    TVezDoArquivo(Connection& Conexao, const QString& Arquivo) : FConexao(Conexao)
    {
        const QString chave = Conexao.Params().Database + u'/' + QFileInfo(Arquivo).fileName();
        FNome = QLatin1String(kPrefixoDaVez) +
                QString::fromLatin1(QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha1).toHex());
        const int espera = std::max(1, TReservaEscrituracao::EsperaPadrao); // as long as for a filing
        Dataset vez(&Conexao);
        vez.SetSQL(QStringLiteral("SELECT GET_LOCK(:NOME, :ESPERA) AS VEZ"));
        vez.ParamByName(QStringLiteral("NOME")).SetAsString(FNome);
        vez.ParamByName(QStringLiteral("ESPERA")).SetAsInteger(espera);
        vez.Open();
        if (vez.FieldByName(QStringLiteral("VEZ")).AsInteger() != 1)
            throw Exception(QString::fromUtf8(kArquivoEmUso).arg(espera));
        FTida = true;
    }
    ~TVezDoArquivo()
    {
        if (!FTida || !FConexao.Connected()) // a session that is gone took its lock with it
            return;
        try {
            Dataset vez(&FConexao);
            vez.SetSQL(QStringLiteral("SELECT RELEASE_LOCK(:NOME) AS VEZ"));
            vez.ParamByName(QStringLiteral("NOME")).SetAsString(FNome);
            vez.Open();
        } catch (...) {
        }
    }
    TVezDoArquivo(const TVezDoArquivo&) = delete;
    TVezDoArquivo& operator=(const TVezDoArquivo&) = delete;

private:
    Connection& FConexao;
    QString FNome;
    bool FTida = false;
};
} // namespace

QString PastaSaida(const QString& PastaPrograma, const QString& Subpasta)
{
    const QString pasta = PastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : PastaPrograma;
    QString r = QDir::fromNativeSeparators(pasta);
    if (!r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r + Subpasta;
}

QString NomeArquivo(Dataset& t, const QString& Prefixo)
{
    // Digits only and formatted dates: no stored text can lead the file out of the output folder.
    auto data = [&](const char* coluna) {
        return FormatDateTime(QStringLiteral("ddmmyyyy"), t.FieldByName(QLatin1String(coluna)).AsDateTime());
    };
    return Prefixo + SomenteNumeros(t.FieldByName(QStringLiteral("Empresa_CNPJ")).AsString()) + QLatin1Char('_') +
           data("DT_INI") + QLatin1Char('_') + data("DT_FIN") + QStringLiteral(".txt");
}

void CriarPasta(const QString& Pasta)
{
    const QString causa = CriarPastas(Pasta);
    if (!causa.isEmpty())
        throw Exception(QString::fromUtf8(kPastaNaoCriada).arg(Pasta, causa));
}

TGravacao::TGravacao(Connection& Conexao, qint64 Registro0000Id, QString Arquivo, TGravacao*& Atual)
    : FAtual(Atual), FConexao(Conexao), FRegistro0000Id(Registro0000Id), FArquivo(std::move(Arquivo)),
      FDoEscritor(std::make_unique<geracao::TRelatorioGeracao>())
{
    FAtual = this;
}

TGravacao::~TGravacao() { FAtual = nullptr; }

void TGravacao::IniciarRelatorio(geracao::TRelatorioGeracao& Relatorio) { Relatorio.Iniciar(); }

geracao::TRelatorioGeracao& TGravacao::DoEscritor()
{
    FDoEscritor->Iniciar();
    return *FDoEscritor;
}

QByteArray TGravacao::LerNovo(const TArquivoSaida* Saida)
{
    if (!Saida)
        throw Exception(QString::fromUtf8(kSemArquivoNovo));
    return Saida->Ler();
}

void TGravacao::ConferirNoRelatorio(geracao::TRelatorioGeracao& Relatorio, const std::function<QByteArray()>& Ler,
                                    const TConferir& Conferir)
{
    QString falha;
    if (Conferir)
        try {
            Conferir(Ler(), *FDoEscritor);
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
    // What the writer said and the check did not take goes in as it is, first.
    Relatorio.Acrescentar(*FDoEscritor);
    FDoEscritor->Iniciar();
    if (!falha.isNull())
        Relatorio.AnotarNoArquivo(QString(), QString(), QString(), Format(QString::fromUtf8(kNaoConferido), {falha}));
}

void TGravacao::Executar(const std::function<void()>& Gerar, const std::function<void()>& Segurar,
                         const std::function<void()>& Substituir, const std::function<void()>& Confirmar,
                         const std::function<void()>& Cancelar, const std::function<void()>& Conferir)
{
    FGravado = false;
    FColocado = false;
    FDesfazerTotais = nullptr;
    FInicial = IdentidadeDoArquivo(FArquivo);
    FNovo.clear();
    std::optional<TVezDoArquivo> vez; // let go once the earlier file is gone or back, and the failure told
    FTomarVez = [this, &vez, &Segurar] {
        if (vez)
            return;
        vez.emplace(FConexao, FArquivo);
        // What the rename will replace is this turn's to hold: another program's lock on it ends the run here.
        if (Segurar)
            Segurar();
    };
    FConferir = Conferir;
    struct Esquecer {
        std::function<void()>& f;
        std::function<void()>& g;
        ~Esquecer()
        {
            f = nullptr;
            g = nullptr;
        }
    } esquecer{FTomarVez, FConferir};
    try {
        TReservaEscrituracao reserva(FConexao, FRegistro0000Id);
        FReserva = &reserva;
        struct Soltar {
            TReservaEscrituracao*& r;
            ~Soltar() { r = nullptr; }
        } soltar{FReserva};
        // What killed saves of this file left beside it goes; what live saves (of other filings of the same
        // name) hold stays.
        TArquivoSaida::RemoverSobras(FArquivo);
        try {
            Gerar();
            if (!FGravado)
                throw Exception(QString::fromUtf8(kSemTotais));
            // The file takes its place while the filing is held, so the next save of it starts only after that,
            // and in its turn among the saves of other filings of that name (taken with the hold of the earlier
            // file before the write-back, see GravarTotais); the earlier file is kept aside in case the commit
            // fails. Nothing but the commit comes between the rename and the end: the file was checked before.
            FTomarVez();
            Substituir();
            FColocado = true;
            FNovo = IdentidadeDoArquivo(FArquivo);
            reserva.Concluir();
        } catch (...) {
            // The earlier file goes back before the filing is let go; the datasets follow the rollback.
            try {
                if (Cancelar)
                    Cancelar();
            } catch (...) {
            }
            reserva.Desfazer();
            if (FDesfazerTotais)
                FDesfazerTotais();
            throw;
        }
    } catch (...) {
        Falhar(Cancelar);
    }
    FColocado = false;
    FDesfazerTotais = nullptr;
    try {
        Confirmar();  // the earlier file kept aside goes; one that stays is removed by a later save
    } catch (...) {
    }
}

void TGravacao::Falhar(const std::function<void()>& Cancelar) const
{
    try {
        if (Cancelar)
            Cancelar();
    } catch (...) {  // dropping the unfinished file must not hide the run's own error
    }
    const bool perdida = !FConexao.Connected();
    const QString banco = FConexao.Params().Database;
    const QString causaPerdida = QString::fromUtf8(kConexaoPerdida).arg(banco);
    try {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const EDBEngineError& e) {
        const bool semConexao = perdida || Connection::IsConnectionLost(e);
        throw EDBEngineError(Mensagem(semConexao ? causaPerdida : e.Message(), semConexao),
                             semConexao && !Connection::IsConnectionLost(e) ? kCodigoConexaoPerdida : e.ErrorCode(),
                             QString(), banco);
    } catch (const EArquivoSaida& e) {
        throw EInOutError(Mensagem(e.Causa(), false));
    } catch (const Exception& e) {
        // A read the lost connection broke is reported as what it is, and keeps the kind the main window knows.
        if (perdida)
            throw EDBEngineError(Mensagem(causaPerdida, true), kCodigoConexaoPerdida, QString(), banco);
        throw Exception(Mensagem(e.Message(), false));
    } catch (const std::exception& e) {
        throw Exception(Mensagem(QString::fromLocal8Bit(e.what()), false));
    }
}

QString TGravacao::Mensagem(const QString& Causa, bool ConexaoPerdida) const
{
    // The commit failed after the new file took its place: the folder tells whether it is still there.
    if (FColocado && IdentidadeDoArquivo(FArquivo) == FNovo) {
        const QFileInfo info(FArquivo);
        return QString::fromUtf8(ConexaoPerdida ? kGravadoTotaisIncertos : kGravadoSemTotais)
            .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), Causa);
    }
    const QString mensagem = MensagemDeFalha(FArquivo, Causa, FInicial);
    return FColocado && ConexaoPerdida ? mensagem + QStringLiteral("\n\n") + QString::fromUtf8(kTotaisIncertos)
                                       : mensagem;
}

QString MensagemDeFalha(const QString& Arquivo, const QString& Causa, const QByteArray& Inicial)
{
    const QFileInfo info(Arquivo);
    const QByteArray agora = IdentidadeDoArquivo(Arquivo);
    const char* destino = agora == Inicial ? (agora.isEmpty() ? kSemAnterior : kAnteriorMantido)
                          : agora.isEmpty() ? kAnteriorRemovido
                                            : kOutroNoLugar;
    return QString::fromUtf8(kNaoGravado).arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), Causa,
                                              QString::fromUtf8(destino));
}

void TGravacao::GravarTotais(Dataset& t, Dataset& t9900, std::initializer_list<const char*> Colunas,
                             const std::function<void()>& Gravar)
{
    // The complete file is read while it is still without its name: a run stopped in the check leaves the earlier
    // file, and nothing is posted yet.
    if (FConferir)
        std::exchange(FConferir, nullptr)();
    // The file's turn and the earlier file are waited for before anything is posted: a save that does not get
    // them is told as soon as the wait is over, with nothing to put back.
    if (FTomarVez)
        FTomarVez();
    // The filing is held: the block 9 rows the server has now are the ones to replace, whatever the editor's
    // dataset read when it opened (another user's save may have replaced them since).
    if (t9900.Active())
        t9900.Refresh();
    else
        t9900.Open();

    const bool jaEditando = t.State() == dsEdit || t.State() == dsInsert;
    std::vector<QVariant> anteriores;
    for (const char* coluna : Colunas)
        anteriores.push_back(t.FieldByName(QLatin1String(coluna)).Value());
    // What the user has typed into the row and not posted yet: a commit that fails after the post loses it from
    // the row, so it is put back.
    std::vector<QVariant> pendentes;
    if (jaEditando)
        for (int i = 0; i < t.FieldCount(); ++i)
            pendentes.push_back(t.Fields(i).Value());

    const std::vector<const char*> colunas(Colunas);
    // Putting the datasets back once the transaction is rolled back is the best that can be done: a lost
    // connection must not hide the cause.
    auto desfazer = [&t, &t9900, jaEditando, colunas, anteriores, pendentes] {
        try {
            if (t9900.State() != dsBrowse && t9900.State() != dsInactive)
                t9900.Cancel();
            if (t.State() == dsEdit || t.State() == dsInsert) {
                if (jaEditando) {
                    // The user's pending values stay; only what this run assigned goes back.
                    size_t i = 0;
                    for (const char* coluna : colunas)
                        t.FieldByName(QLatin1String(coluna)).SetValue(anteriores[i++]);
                } else {
                    t.Cancel();
                }
            } else {
                // Posted, but the transaction did not commit: the row alone is read back, without moving off it,
                // so that nothing under it (the whole filing, in the editor's details) is read again.
                t.RefreshRecord();
                if (jaEditando && t.Active() && !t.IsEmpty()) {
                    t.Edit();
                    const QString chave = t.KeyField();
                    for (int i = 0; i < t.FieldCount(); ++i) {
                        Field& f = t.Fields(i);
                        if (f.FieldName().compare(chave, Qt::CaseInsensitive) != 0 &&
                            f.Value() != pendentes[size_t(i)])
                            f.SetValue(pendentes[size_t(i)]);
                    }
                }
            }
            t9900.Refresh();
        } catch (const std::exception&) {
        }
    };

    try {
        if (!jaEditando)
            t.Edit();
        Gravar();
        t.Post();
        if (!FReserva)
            FConexao.Commit();
    } catch (...) {
        if (FConexao.InTransaction())
            try {
                FConexao.Rollback();
            } catch (const Exception&) {
            }
        desfazer();
        throw;
    }
    FGravado = true;
    // The run commits once the file is in place, and undoes this when it cannot.
    if (FReserva)
        FDesfazerTotais = std::move(desfazer);
}

void InserirRegistro9900(Dataset& t9900, int Quantidade, const QString& Registro)
{
    t9900.Insert();
    t9900.FieldByName(QStringLiteral("QTD_REG_BLC")).SetAsInteger(Quantidade);
    t9900.FieldByName(QStringLiteral("REG_BLC")).SetAsString(Registro);
    t9900.Post();
}

void AnotarMensagemDoEscritor(geracao::TRelatorioGeracao& Relatorio, const QString& Mensagem)
{
    // The writer's checks are the layout's rules: the validator refuses the file while one fails. A note that only
    // says what was left out is not one of them.
    const geracao::TMotivo recusa{.Recusa = !kNaoRecusa.match(Mensagem).hasMatch()};
    QRegularExpressionMatch m = kRegistroCampoValor.match(Mensagem);
    if (m.hasMatch()) {
        Relatorio.Anotar(m.captured(1), m.captured(2), m.captured(3), m.captured(4), recusa);
        return;
    }
    if ((m = kRegistro.match(Mensagem)).hasMatch()) {
        Relatorio.Anotar(m.captured(1), QString(), QString(), m.captured(2), recusa);
        return;
    }
    if ((m = kBlocoRegistro.match(Mensagem)).hasMatch()) {
        const QString registro = m.captured(2).size() == 4 ? m.captured(2) : m.captured(1) + m.captured(2);
        // The field a message names, by its words (the file checker names the same refusal by it): a value the
        // writer refused, with the value ("ENTIDADE: O CNPJ "…" digitado é inválido!"), or a field it found empty,
        // without one (the quotes of "O Endereço do participante "…" é obrigatório!" hold the participant).
        struct TCampoDaMensagem {
            const char* Texto;
            const char* Campo;
            bool Vazio;
        };
        static const TCampoDaMensagem kCampos[] = {
            {"CNPJ", "CNPJ", false},
            {"CPF", "CPF", false},
            {"UF", "UF", false},
            {"inscrição estadual", "IE", false},
            {"Inscrição Estadual", "IE", false},
            {"código do município", "COD_MUN", false},
            {"código do item", "COD_ITEM", false},
            {"CEP", "CEP", false},
            {"código do gênero", "COD_GEN", false},
            {"código da natureza da conta/grupo de contas", "COD_NAT_CC", false},
            {"Endereço do participante", "END", true},
            {"nome do participante", "NOME", true},
            {"nome do contabilista/escritório", "NOME", true}};
        static const QRegularExpression campoDaMensagem = [] {
            QStringList textos;
            for (const auto& campo : kCampos)
                textos << QRegularExpression::escape(QString::fromUtf8(campo.Texto));
            return QRegularExpression(
                QStringLiteral("(?:^|[ ,:]) ?[OoAa] (%1)(?: \"([^\"]*)\")?").arg(textos.join(QLatin1Char('|'))));
        }();
        QString campo, valor;
        for (auto it = campoDaMensagem.globalMatch(m.captured(3)); it.hasNext() && campo.isEmpty();) {
            const QRegularExpressionMatch c = it.next();
            for (const auto& [texto, nome, vazio] : kCampos)
                if (c.captured(1) == QString::fromUtf8(texto) && (vazio || c.hasCaptured(2))) {
                    // The substitute's state and registration are fields of their own.
                    campo = registro == QLatin1String("0015") ? QString::fromUtf8(nome) + QStringLiteral("_ST")
                                                              : QString::fromUtf8(nome);
                    if (!vazio)
                        valor = c.captured(2);
                    break;
                }
        }
        Relatorio.Anotar(registro, campo, valor, m.captured(3), recusa);
        return;
    }
    // "O RegistroC425, não é obrigatório no PerfilA.": the register, and the note whole.
    static const QRegularExpression oRegistro(QStringLiteral("^O Registro([0-9A-Z]{4}),"));
    if ((m = oRegistro.match(Mensagem)).hasMatch()) {
        Relatorio.Anotar(m.captured(1), QString(), QString(), Mensagem, recusa);
        return;
    }
    if ((m = kChecagemInicial.match(Mensagem)).hasMatch()) {
        Relatorio.Anotar(QStringLiteral("0000"), QString(), QString(), m.captured(1), recusa);
        return;
    }
    Relatorio.Anotar(QString(), QString(), QString(), Mensagem, recusa);
}

std::unique_ptr<geracao::TRelatorioGeracao> NovoRelatorio(geracao::TEscrituracao Escrituracao)
{
    return std::make_unique<geracao::TRelatorioGeracao>(kCaptionRelatorio, kCabecalhoRelatorio, Escrituracao);
}

void MostrarRelatorio(QWidget* Janela, const geracao::TRelatorioGeracao& Relatorio, const QString& Arquivo)
{
    const QFileInfo info(Arquivo);
    Relatorio.Mostrar(Janela, Format(QString::fromUtf8(kArquivoDoRelatorio),
                                     {info.fileName(), QDir::toNativeSeparators(info.absolutePath())}));
}

QString SalvarNaJanela(QWidget* Janela, const std::function<QString()>& Salvar)
{
    try {
        return Salvar();
    } catch (const EDBEngineError& e) {
        if (Connection::IsConnectionLost(e))
            MessageBox(Janela, e.Message(), TMsgIcon::Error);
        throw;
    }
}

} // namespace gravacaosped
