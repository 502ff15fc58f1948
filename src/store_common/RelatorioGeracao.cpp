#include "store_common/RelatorioGeracao.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Connection.h"
#include "platform/widgets/MessageBox.h"

#include <QStringList>

namespace geracao {

namespace {

const char* const kCaptionRelatorio = "Relatório da geração";
const char* const kCabecalho = "A escrituração foi gerada com estas observações (%d):";
const char* const kMaisLinhas = "... e mais %d (veja os detalhes).";
const char* const kErroDocumento = "Erro ao gerar o documento %s, registro %s:";
const char* const kErroDocumentoSemRegistro = "Erro ao gerar o documento %s:";
const char* const kErroRegistro = "Erro ao gerar o registro %s:";

// Lines shown in the box itself; the whole list is in its details.
constexpr int kLinhasVisiveis = 20;

TRelatorioGeracao* gAtivo = nullptr;

} // namespace

QString TDocumentoGeracao::Descricao() const
{
    QStringList partes;
    if (!Arquivo.isEmpty())
        partes << Arquivo;
    if (Linha > 0)
        partes << QStringLiteral("linha ") + QString::number(Linha);
    if (!Modelo.isEmpty())
        partes << QStringLiteral("modelo ") + Modelo;
    if (!Serie.isEmpty())
        partes << QStringLiteral("série ") + Serie;
    if (!Numero.isEmpty())
        partes << QStringLiteral("número ") + Numero;
    if (!Data.IsZero())
        partes << QStringLiteral("de ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data);
    return partes.join(QStringLiteral(", "));
}

QString TOcorrenciaGeracao::Texto() const
{
    QString onde;
    if (!Documento.Vazio())
        onde = (Documento.Arquivo.isEmpty() ? QStringLiteral("Documento ") : QStringLiteral("Arquivo ")) +
               Documento.Descricao() + QStringLiteral(" - ");
    if (!Registro.isEmpty())
        onde += QStringLiteral("registro ") + Registro;
    if (Item > 0)
        onde += QStringLiteral(", item ") + QString::number(Item);
    if (!Campo.isEmpty())
        onde += QStringLiteral(", campo ") + Campo;
    if (!Valor.isNull())
        onde += QStringLiteral(", valor \"") + Valor + QLatin1Char('"');
    return onde.isEmpty() ? Providencia : onde + QStringLiteral(": ") + Providencia;
}

TRelatorioGeracao::TRelatorioGeracao() : TRelatorioGeracao(kCaptionRelatorio, kCabecalho) {}

TRelatorioGeracao::TRelatorioGeracao(const char* caption, const char* cabecalho)
    : FCaption(caption), FCabecalho(cabecalho)
{
}

void TRelatorioGeracao::Iniciar()
{
    FDocumento = TDocumentoGeracao();
    FRegistro.clear();
    FOcorrencias.clear();
    FJaAnotadas.clear();
}

void TRelatorioGeracao::Documento(const TDocumentoGeracao& documento)
{
    FDocumento = documento;
    FRegistro.clear();
}

void TRelatorioGeracao::Anotar(const QString& registro, const QString& campo, const QString& valor,
                               const QString& providencia)
{
    const QString chave = FDocumento.Arquivo + QChar(0x1f) + registro + QChar(0x1f) + campo + QChar(0x1f) + valor +
                          QChar(0x1f) + providencia;
    if (FJaAnotadas.contains(chave))
        return;
    FJaAnotadas.insert(chave);
    FOcorrencias.push_back(TOcorrenciaGeracao{FDocumento, registro, campo, valor, providencia});
}

void TRelatorioGeracao::AnotarItem(const QString& registro, int item, const QString& campo, const QString& valor,
                                   const QString& providencia)
{
    const QChar s(0x1f);
    const QString chave = FDocumento.Descricao() + s + QString::number(item) + s + registro + s + campo + s + valor +
                          s + providencia;
    if (FJaAnotadas.contains(chave))
        return;
    FJaAnotadas.insert(chave);
    FOcorrencias.push_back(TOcorrenciaGeracao{FDocumento, registro, campo, valor, providencia, item});
}

void TRelatorioGeracao::AnotarNoArquivo(const QString& registro, const QString& campo, const QString& valor,
                                        const QString& providencia)
{
    const TDocumentoGeracao documento = FDocumento;
    FDocumento = TDocumentoGeracao();
    Anotar(registro, campo, valor, providencia);
    FDocumento = documento;
}

QString TRelatorioGeracao::Texto() const
{
    QStringList linhas;
    for (const TOcorrenciaGeracao& o : FOcorrencias)
        linhas << o.Texto();
    return linhas.join(QLatin1Char('\n'));
}

void TRelatorioGeracao::NomearErro(Exception& erro) const
{
    // A fault of the server (its settings, a lost connection) is no fault of the document in front when it came.
    if (Connection::IsServerFault(erro))
        return;
    QString onde;
    if (!FDocumento.Vazio())
        onde = FRegistro.isEmpty()
                   ? Format(QString::fromUtf8(kErroDocumentoSemRegistro), {FDocumento.Descricao()})
                   : Format(QString::fromUtf8(kErroDocumento), {FDocumento.Descricao(), FRegistro});
    else if (!FRegistro.isEmpty())
        onde = Format(QString::fromUtf8(kErroRegistro), {FRegistro});
    if (onde.isEmpty() || erro.Message().startsWith(onde))
        return;
    erro.SetMessage(onde + QStringLiteral("\r\n") + erro.Message());
}

void TRelatorioGeracao::Mostrar(QWidget* janela, const QString& antes) const
{
    if (FOcorrencias.empty())
        return;
    const int total = static_cast<int>(FOcorrencias.size());
    QStringList linhas{Format(QString::fromUtf8(FCabecalho), {total})};
    if (!antes.isEmpty())
        linhas.prepend(antes + QLatin1Char('\n'));
    for (int i = 0; i < total && i < kLinhasVisiveis; ++i)
        linhas << FOcorrencias[i].Texto();
    if (total > kLinhasVisiveis)
        linhas << Format(QString::fromUtf8(kMaisLinhas), {total - kLinhasVisiveis});
    TMessageBoxRequest pedido;
    pedido.Caption = QString::fromUtf8(FCaption);
    pedido.Text = linhas.join(QLatin1Char('\n'));
    pedido.Icon = TMsgIcon::Warning;
    pedido.Detalhes = Texto();
    MessageBox(janela, pedido);
}

TRelatorioGeracao* RelatorioAtivo() { return gAtivo; }

TGeracaoAtiva::TGeracaoAtiva(TRelatorioGeracao& relatorio) : FAnterior(gAtivo) { gAtivo = &relatorio; }

TGeracaoAtiva::~TGeracaoAtiva() { gAtivo = FAnterior; }

} // namespace geracao
