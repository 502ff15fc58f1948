#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "Conferidor.h"
#include "editor_common/ConferenciaArquivo.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "editor_common/LeituraRegistros.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include "platform/data/Dataset.h"

#include <QCoreApplication>

using namespace efdicms;
using namespace editorsped;

namespace {
// Caption every progress line receives when a run ends, in the same "total | step" shape that
// ExibirProgresso builds.
const char* const kLegendaParada = " 0 | 0";

} // namespace

// Passed to NomearRecusas, so each refusal in the end-of-save report carries the editor route
// where it can be mended.
QString editoricms::OndeNoEditor(const QString& Registro, const QString& Campo)
{
    // A field of a register is changed through "Editar"; a register as a whole through the list's buttons.
    return geracao::RotaNoEditor(geracao::TEscrituracao::IcmsIpi, Registro,
                                 Campo.isEmpty() ? geracao::kBotoesDaLista : "Editar");
}

// Both pass sizes start at their defaults and may be changed before SalvarArquivo. The report
// object is created once here, not per run.
TArquivoSpeedFiscalICMS::TArquivoSpeedFiscalICMS(TDMSPEDFiscal& Modulo, TDMSPEDFiscal2& Modulo2,
                                                 const QString& PastaPrograma)
    : RegistrosPorPassada(kRegistrosPorPassada), ItensPorPassada(kItensPorPassada), FDM(Modulo), FDM2(Modulo2),
      FPastaPrograma(PastaPrograma), FRelatorio(gravacaosped::NovoRelatorio(geracao::TEscrituracao::IcmsIpi))
{
}

// Bundles this object's two pass sizes with the item tables that bound a pass; either table may be
// null.
TTamanhoPassada TArquivoSpeedFiscalICMS::Passada(const TTabela* Itens, const TTabela* OutrosItens) const
{
    return {RegistrosPorPassada, {Itens, OutrosItens}, ItensPorPassada};
}

TArquivoSpeedFiscalICMS::~TArquivoSpeedFiscalICMS() = default;

QString TArquivoSpeedFiscalICMS::PastaSaida() const
{
    return gravacaosped::PastaSaida(FPastaPrograma, QStringLiteral("SPEDFiscal/ICMS/"));
}

QString TArquivoSpeedFiscalICMS::NomeArquivo() const
{
    // The name is taken from the current row of Tbl0000, so that row must be the filing being
    // saved.
    return gravacaosped::NomeArquivo(*FDM.Tbl0000, QStringLiteral("EFDSPEDFiscal_"));
}

// TExecucaoUnica holds FEmExecucao for the whole scope. When it is not free, a run is already
// under way and this call returns an empty name.
QString TArquivoSpeedFiscalICMS::SalvarArquivo()
{
    const gravacaosped::TExecucaoUnica execucao(FEmExecucao);
    if (!execucao.Livre())
        return QString();

    // Read before anything is written: the run and its write-back are keyed to this filing's id.
    FArquivo = FDM.Tbl0000->FieldByName(QStringLiteral("Registro0000Id")).AsLargeInt();

    // A fresh writer per run: one left by a failed run is initialised with its blocks marked written.
    FOrvo = std::make_unique<TOrvoSPEDFiscal>();
    const QString arquivo = gravacaosped::PrepararEscritor(*FOrvo, PastaSaida(), NomeArquivo());
    // FGravacao is handed to the run, and GravarTotais calls through it, so GravarTotais only
    // works from inside Executar.
    gravacaosped::TGravacao gravacao(Conexao(), FArquivo, arquivo, FGravacao);
    // The first callback produces the content. The second checks the bytes written and adds each
    // refusal to the report with its editor route.
    gravacao.Executar(*FOrvo, *FRelatorio, [this] { GerarArquivoTXT(); },
                      [this](const QByteArray& conteudo, geracao::TRelatorioGeracao& escritor) {
                          const conferencia::Resultado r = gravacaosped::ConferirConteudo(conteudo);
                          gravacaosped::NomearRecusas(*FRelatorio, escritor, r, &editoricms::OndeNoEditor);
                      });
    return arquivo;
}

// The connection of the first data module, on which TGravacao runs.
Connection& TArquivoSpeedFiscalICMS::Conexao() const { return *FDM.dbSped(); }

int TArquivoSpeedFiscalICMS::IndicadorMovimento(const char* Coluna) const
{
    // The filing row is read as register 0000. The result starts as imComDados and keeps that
    // value when NaLinha does not call back.
    TRegistrosLidos t(*FDM.Tbl0000, QStringLiteral("0000"), "Registro0000Id");
    int movimento = imComDados;
    t.NaLinha([&] { movimento = t.Ordinal(Coluna, 2); });
    return movimento;
}

bool TArquivoSpeedFiscalICMS::BlocoKVisivel() const
{
    // Block K is written only for filings whose DT_INI is on or after 1 January 2016; the form
    // hides the K tab by the same test.
    return FDM.Tbl0000->FieldByName(QStringLiteral("DT_INI")).AsDateTime() >= EncodeDate(2016, 1, 1);
}

void TArquivoSpeedFiscalICMS::GerarArquivoTXT()
{
    if (OnPainelProgresso)
        OnPainelProgresso(true);
    IniciarProgresso(1, 13);
    // The destructor resets the captions and hides the panel on every exit, whether normal or by
    // exception.
    struct Encerrar {
        TArquivoSpeedFiscalICMS& a;
        ~Encerrar()
        {
            try {
                a.EncerrarProgresso();
            } catch (...) {  // a failing display must not hide the run's own error
            }
        }
    } encerrar{*this};

    AvancarProgresso(1);
    EscreverBloco0();
    AvancarProgresso(1);
    EscreverBlocoB();
    AvancarProgresso(1);
    EscreverBlocoC();
    AvancarProgresso(1);
    EscreverBlocoD();
    AvancarProgresso(1);
    EscreverBlocoE();
    AvancarProgresso(1);
    EscreverBlocoG();
    AvancarProgresso(1);
    EscreverBlocoH();
    AvancarProgresso(1);
    if (BlocoKVisivel())
        EscreverBlocoK();
    AvancarProgresso(1);
    EscreverBloco1();
    AvancarProgresso(1);
    EscreverBloco9();
    // Totals come last because they read the line counts the writer filled in while writing the
    // blocks.
    GravarTotais();
}

void TArquivoSpeedFiscalICMS::EscreverBloco9()
{
    // Block 9 is always marked as carrying data.
    FOrvo->Bloco_9()->Registro9001->IND_MOV = imComDados;
    FOrvo->WriteBloco_9();
}

void TArquivoSpeedFiscalICMS::GravarTotais()
{
    Dataset& t = *FDM.Tbl0000;
    Dataset& t9900 = *FDM.Tbl9900;
    // The columns the write-back sets, restored when it fails.
    const auto colunas = {
        "SPEDGERADO", "Registro0990QTD_LIN", "RegistroC990QTD_LIN_C", "RegistroD990QTD_LIN_D",
        "RegistroE990QTD_LIN_E", "RegistroG990QTD_LIN_G", "RegistroH990QTD_LIN_H", "RegistroK990QTD_LIN_K",
        "Registro1990QTD_LIN_1", "Registro9990_QTD_LIN_9", "Registro9999_QTD_LIN",
    };
    // The lambda sets SPEDGERADO and the block line counts, replaces the stored 9900 rows with the
    // writer's list, then sets the block 9 and file totals.
    FGravacao->GravarTotais(t, t9900, colunas, [&] {
        // Writes into the current row of Tbl0000, which is the filing row.
        auto gravar = [&](const char* coluna, int valor) { t.FieldByName(QLatin1String(coluna)).SetAsInteger(valor); };
        gravar("SPEDGERADO", 1);
        gravar("Registro0990QTD_LIN", FOrvo->Bloco_0()->Registro0990->QTD_LIN_0);
        gravar("RegistroC990QTD_LIN_C", FOrvo->Bloco_C()->RegistroC990->QTD_LIN_C);
        gravar("RegistroD990QTD_LIN_D", FOrvo->Bloco_D()->RegistroD990->QTD_LIN_D);
        gravar("RegistroE990QTD_LIN_E", FOrvo->Bloco_E()->RegistroE990->QTD_LIN_E);
        gravar("RegistroG990QTD_LIN_G", FOrvo->Bloco_G()->RegistroG990->QTD_LIN_G);
        gravar("RegistroH990QTD_LIN_H", FOrvo->Bloco_H()->RegistroH990->QTD_LIN_H);
        gravar("RegistroK990QTD_LIN_K", FOrvo->Bloco_K()->RegistroK990->QTD_LIN_K);
        gravar("Registro1990QTD_LIN_1", FOrvo->Bloco_1()->Registro1990->QTD_LIN_1);

        AvancarProgresso(1);
        // The stored 9900 rows are removed before the writer's rows are inserted, so rows from an
        // earlier save never mix in.
        AtualizarRegistro9900();
        AvancarProgresso(1);
        const TRegistro9900List& lista = *FOrvo->Bloco_9()->Registro9900;
        IniciarProgresso(2, lista.Count());
        for (int i = 0; i < lista.Count(); ++i) {
            AvancarProgresso(2);
            gravacaosped::InserirRegistro9900(t9900, lista[i].QTD_REG_BLC, lista[i].REG_BLC);
        }

        AvancarProgresso(1);
        gravar("Registro9990_QTD_LIN_9", FOrvo->Bloco_9()->Registro9990->QTD_LIN_9);
        gravar("Registro9999_QTD_LIN", FOrvo->Bloco_9()->Registro9999->QTD_LIN);
    });
}

void TArquivoSpeedFiscalICMS::AtualizarRegistro9900()
{
    Dataset& t9900 = *FDM.Tbl9900;
    t9900.Open();
    const int linhas = t9900.RecordCount();
    IniciarProgresso(2, linhas);
    for (int i = 0; i < linhas; ++i)
        AvancarProgresso(2);
    IniciarProgresso(3, linhas);
    t9900.First();
    while (!t9900.IsEmpty()) {
        AvancarProgresso(3);
        t9900.Delete();
    }
}

void TArquivoSpeedFiscalICMS::IniciarProgresso(int Linha, int Total)
{
    // Linha is 1-based, from 1 to 5, so it indexes both arrays at Linha - 1.
    iPasso[Linha - 1] = 0;
    iTotal[Linha - 1] = Total;
}

void TArquivoSpeedFiscalICMS::SomarProgresso(int Linha, int Total)
{
    iTotal[Linha - 1] += Total;
}

void TArquivoSpeedFiscalICMS::AvancarProgresso(int Linha)
{
    ++iPasso[Linha - 1];
    // The block steps show each; the row counters repaint about ten times a second, not per row.
    const auto agora = std::chrono::steady_clock::now();
    if (Linha > 1 && agora - FExibido < std::chrono::milliseconds(100))
        return;
    FExibido = agora;
    if (Linha == 1)
        ExibirProgresso(1);
    else
        for (int l = 2; l <= 5; ++l)
            ExibirProgresso(l);
    // Repaint only: no click or key may start a second command in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TArquivoSpeedFiscalICMS::ExibirProgresso(int Linha)
{
    if (OnProgresso)
        OnProgresso(Linha, QString::number(iTotal[Linha - 1]) + QStringLiteral(" | ") +
                               QString::number(iPasso[Linha - 1]));
}

void TArquivoSpeedFiscalICMS::EncerrarProgresso()
{
    // Reached from Encerrar's destructor. Each of the five lines gets kLegendaParada before the
    // panel is hidden.
    if (OnProgresso)
        for (int linha = 1; linha <= 5; ++linha)
            OnProgresso(linha, QString::fromLatin1(kLegendaParada));
    if (OnPainelProgresso)
        OnPainelProgresso(false);
}
