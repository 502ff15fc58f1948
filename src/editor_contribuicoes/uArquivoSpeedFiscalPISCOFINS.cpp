/*
 * Builds the EFD Contribuições TXT file from the file selected in the 0000 table, then checks the
 * result and records the outcome in a generation report. SalvarArquivo rejects a second concurrent
 * run and checks register 0110. It then creates a new writer and runs the block writers in file
 * order inside a TGravacao, which passes the produced content to ConferirArquivo. ConferirArquivo
 * turns the checker's account-code failures into per-register counts for the report and names the
 * remaining refusals. GravarTotais copies the writer's line counts and its 9900 list back into the
 * 0000 and 9900 tables. Blocks D, F and 1 get only their opening register, marked without data.
 */
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "Conferidor.h"
#include "editor_common/ConferenciaArquivo.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Dataset.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/ContasContabeis.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <algorithm>

using namespace efdpc;
using namespace editorpc;

namespace {
const char* const kIncidencia = "Código indicador da incidência tributária no período.";
const char* const kApropriacao =
    "Código indicador de método de apropriação de créditos\rcomuns, no caso de incidência no regime não cumulativo.";

} // namespace

// Campo is used only to pick the action and is not passed on.
QString editorpc::OndeNoEditor(const QString& Registro, const QString& Campo)
{
    // A field of a register is changed through "Editar"; a register as a whole through the list's buttons.
    return geracao::RotaNoEditor(geracao::TEscrituracao::Contribuicoes, Registro,
                                 Campo.isEmpty() ? geracao::kBotoesDaLista : "Editar");
}

// The report is created once, here, so every run of this object writes into the same report.
TArquivoSpeedFiscalPISCOFINS::TArquivoSpeedFiscalPISCOFINS(TDMSPEDPISCOFINS& Modulo, const QString& PastaPrograma)
    : RegistrosPorPassada(editorsped::kRegistrosPorPassada), ItensPorPassada(editorsped::kItensPorPassada), FDM(Modulo),
      FPastaPrograma(PastaPrograma), FRelatorio(gravacaosped::NovoRelatorio(geracao::TEscrituracao::Contribuicoes))
{
}

// Pass size for one child table: the default registers per pass, Itens with no second table, and
// the items per pass.
editorsped::TTamanhoPassada TArquivoSpeedFiscalPISCOFINS::Passada(const editorsped::TTabela* Itens) const
{
    return {RegistrosPorPassada, {Itens, nullptr}, ItensPorPassada};
}

TArquivoSpeedFiscalPISCOFINS::~TArquivoSpeedFiscalPISCOFINS() = default;

QString TArquivoSpeedFiscalPISCOFINS::PastaSaida() const
{
    return gravacaosped::PastaSaida(FPastaPrograma, QStringLiteral("SpedFiscal/PISCOFINS/"));
}

QString TArquivoSpeedFiscalPISCOFINS::NomeArquivo() const
{
    // The name is built from the current row of the 0000 table.
    return gravacaosped::NomeArquivo(*FDM.Tbl0000, QStringLiteral("EFDContribuições_"));
}

// An empty COD_INC_TRIB stops the save. Codes "1" and "3" also need IND_APRO_CRE, so "2" with
// IND_APRO_CRE empty passes. OnControleInvalido is optional and is called before the throw so the
// form can point at the control.
void TArquivoSpeedFiscalPISCOFINS::ConferirRegistro0110()
{
    const QString incidencia = Cabecalho("Registro0110COD_INC_TRIB");
    if (incidencia.isEmpty()) {
        if (OnControleInvalido)
            OnControleInvalido(QStringLiteral("dbcRegistro0110COD_INC_TRIB"));
        throw Exception(QString::fromUtf8(kIncidencia));
    }
    if ((incidencia == QLatin1String("1") || incidencia == QLatin1String("3")) &&
        Cabecalho("Registro0110IND_APRO_CRE").isEmpty()) {
        if (OnControleInvalido)
            OnControleInvalido(QStringLiteral("dbcRegistro0110IND_APRO_CRE"));
        throw Exception(QString::fromUtf8(kApropriacao));
    }
}

// Returns the path of the written file, or an empty string when another run already holds
// FEmExecucao.
QString TArquivoSpeedFiscalPISCOFINS::SalvarArquivo()
{
    const gravacaosped::TExecucaoUnica execucao(FEmExecucao);
    if (!execucao.Livre())
        return QString();

    // Runs before any writer or file is prepared, so a missing 0110 value leaves nothing half
    // made.
    ConferirRegistro0110();
    // Every block reader filters by this id, for example the readers in EscreverBlocoM.
    FArquivo = FDM.Tbl0000->FieldByName(QStringLiteral("Registro0000Id")).AsLargeInt();

    // A fresh writer per run: one left by a failed run keeps its started state and half-built trees.
    FOrvo = std::make_unique<TOrvoSPEDPisCofins>();
    // The writer's own messages point to a register as a whole, not to a field.
    FOrvo->SetOndeNoEditor([](const QString& Registro) {
        return geracao::NoEditor(geracao::TEscrituracao::Contribuicoes, Registro);
    });
    const QString arquivo = gravacaosped::PrepararEscritor(*FOrvo, PastaSaida(), NomeArquivo());
    gravacaosped::TGravacao gravacao(Conexao(), FArquivo, arquivo, FGravacao);
    // The dates are set before IniciaGeracao. GravarTotais comes last because it reads the closing
    // counts of every block written before it.
    gravacao.Executar(*FOrvo, *FRelatorio, [this] {
        Dataset& t = *FDM.Tbl0000;
        FOrvo->SetDT_INI(t.FieldByName(QStringLiteral("DT_INI")).AsDateTime());
        FOrvo->SetDT_FIN(t.FieldByName(QStringLiteral("DT_FIN")).AsDateTime());
        FOrvo->IniciaGeracao();
        FOrvo->SetLinhasBuffer(1000);

        EscreverBloco0();
        EscreverBlocoA();
        EscreverBlocoC();
        EscreverBlocoD();
        EscreverBlocoF();
        EscreverBlocoM();
        EscreverBloco1();
        EscreverBloco9();
        GravarTotais();
    }, [this](const QByteArray& conteudo, geracao::TRelatorioGeracao& escritor) {
        ConferirArquivo(conteudo, escritor);
    });
    return arquivo;
}

void TArquivoSpeedFiscalPISCOFINS::ConferirArquivo(const QByteArray& Arquivo, geracao::TRelatorioGeracao& DoEscritor)
{
    // The lines without account, which a file of a company that keeps none has on every line of revenue or credit,
    // are only counted.
    const char* const semConta = "conta_contabil";
    // Failures of the "conta_contabil" rule are only counted and grouped; other account failures
    // are reported one by one.
    conferencia::Opcoes opcoes;
    opcoes.soContar.insert(semConta);
    const conferencia::Resultado r = gravacaosped::ConferirConteudo(Arquivo, opcoes);
    // The account codes the validator refuses, per register in the order of the file.
    const auto daConta = [semConta](const conferencia::Falha& f) {
        return f.regra == semConta || (f.regra == "referencia" && f.campo == "COD_CTA");
    };
    contascontabeis::TContasDoArquivo contas;
    // Finds the entry for a register, or appends one with zero counts. A linear search, since
    // there are few registers.
    const auto doRegistro = [&contas](const std::string& reg) -> contascontabeis::TContasDoRegistro& {
        const QString registro = QString::fromStdString(reg);
        auto it = std::find_if(contas.Registros.begin(), contas.Registros.end(),
                               [&](const contascontabeis::TContasDoRegistro& c) { return c.Registro == registro; });
        if (it == contas.Registros.end())
            it = contas.Registros.insert(contas.Registros.end(), {registro, 0, 0});
        return *it;
    };
    // Adds linhas to the count and keeps the lowest line, where 0 means none yet. For example,
    // primeira 0 and linha 57 gives 57, and a later linha 12 gives 12.
    const auto contar = [](int& quantos, int& primeira, int linhas, int linha) {
        quantos += linhas;
        if (primeira == 0 || linha < primeira)
            primeira = linha;
    };
    // Grouped counts arrive with their number of lines and their first line. Only the no-account
    // rule is taken from them.
    for (const auto& [grupo, contagem] : r.contadas)
        if (std::get<0>(grupo) == semConta) {
            auto& c = doRegistro(std::get<1>(grupo));
            contar(c.SemConta, c.PrimeiraSemConta, contagem.linhas, contagem.primeira.linha);
        }
    // A no-account failure that is still listed adds one line. Any other account failure counts as
    // a code outside the plan.
    for (const conferencia::Falha& f : r.falhas)
        if (daConta(f)) {
            auto& c = doRegistro(f.reg);
            if (f.regra == semConta)
                contar(c.SemConta, c.PrimeiraSemConta, 1, f.linha);
            else
                contar(c.ForaDoPlano, c.PrimeiraForaDoPlano, 1, f.linha);
        }
    // The file's order: its blocks in turn, each block's registers by their code.
    const auto posicao = [](const QString& r) { return std::make_pair(QStringLiteral("0ACDFIMP19").indexOf(r[0]), r); };
    std::sort(contas.Registros.begin(), contas.Registros.end(), [&](const auto& a, const auto& b) {
        return posicao(a.Registro) < posicao(b.Registro);
    });
    const auto plano = r.registros.find("0500");
    // The number of 0500 registers in the file, or 0 when it has none.
    contas.Plano = plano == r.registros.end() ? 0 : plano->second;
    // Whether accounts are required depends on DT_FIN, COD_INC_TRIB and IND_REG_CUM of the header.
    contascontabeis::AnotarContas(*FRelatorio,
                                  contascontabeis::RegimeComContaObrigatoria(
                                      FDM.Tbl0000->FieldByName(QStringLiteral("DT_FIN")).AsDateTime(),
                                      Cabecalho("Registro0110COD_INC_TRIB"), Cabecalho("Registro0110IND_REG_CUM")),
                                  contas);
    // The remaining refusals are named with their place in the editor. daConta goes along as the
    // predicate for the account failures gathered above.
    gravacaosped::NomearRecusas(*FRelatorio, DoEscritor, r, &editorpc::OndeNoEditor, daConta);
}

Connection& TArquivoSpeedFiscalPISCOFINS::Conexao() const { return *FDM.dbSped(); }

QString TArquivoSpeedFiscalPISCOFINS::Cabecalho(const char* Coluna) const
{
    return FDM.Tbl0000->FieldByName(QLatin1String(Coluna)).AsString();
}

// Stays imComDados unless NaLinha runs its callback.
int TArquivoSpeedFiscalPISCOFINS::IndicadorMovimento(const char* Coluna) const
{
    editorsped::TRegistrosLidos t(*FDM.Tbl0000, QStringLiteral("0000"), "Registro0000Id");
    int movimento = efdpc::imComDados;
    t.NaLinha([&] { movimento = editorpc::IndicadorMovimento(t.Texto(Coluna)); });
    return movimento;
}

bool TArquivoSpeedFiscalPISCOFINS::BlocoMSemDados() const
{
    // Only "1", after trimming, means without data. Empty or any other value gives a block with
    // data.
    return Cabecalho("RegistroM001IND_MOV").trimmed() == QLatin1String("1");
}

// Block D always goes out without data. The same holds for blocks F and 1 below.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoD()
{
    FOrvo->Bloco_D()->RegistroD001New()->IND_MOV = imSemDados;
    FOrvo->WriteBloco_D();
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoF()
{
    FOrvo->Bloco_F()->RegistroF001New()->IND_MOV = imSemDados;
    FOrvo->WriteBloco_F();
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBloco1()
{
    FOrvo->Bloco_1()->Registro1001New()->IND_MOV = imSemDados;
    FOrvo->WriteBloco_1();
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBloco9()
{
    // 9001 is always marked with data.
    FOrvo->Bloco_9()->Registro9001->IND_MOV = imComDados;
    FOrvo->WriteBloco_9();
}

void TArquivoSpeedFiscalPISCOFINS::GravarTotais()
{
    Dataset& t = *FDM.Tbl0000;
    Dataset& t9900 = *FDM.Tbl9900;
    // The columns the write-back sets, restored when it fails.
    const auto colunas = {
        "SPEDGERADO", "Registro0990QTD_LIN", "RegistroA990QTD_LIN_A", "RegistroC990QTD_LIN_C",
        "RegistroD990QTD_LIN_D", "RegistroF990QTD_LIN_F", "RegistroM990QTD_LIN_M", "Registro1990QTD_LIN_1",
        "Registro9990_QTD_LIN_9", "Registro9999_QTD_LIN",
    };
    // The block counts are read from the writer after every block has been written.
    FGravacao->GravarTotais(t, t9900, colunas, [&] {
        auto gravar = [&](const char* coluna, int valor) { t.FieldByName(QLatin1String(coluna)).SetAsInteger(valor); };
        gravar("SPEDGERADO", 1);
        gravar("Registro0990QTD_LIN", FOrvo->Bloco_0()->Registro0990->QTD_LIN_0);
        gravar("RegistroA990QTD_LIN_A", FOrvo->Bloco_A()->RegistroA990->QTD_LIN_A);
        gravar("RegistroC990QTD_LIN_C", FOrvo->Bloco_C()->RegistroC990->QTD_LIN_C);
        gravar("RegistroD990QTD_LIN_D", FOrvo->Bloco_D()->RegistroD990->QTD_LIN_D);
        gravar("RegistroF990QTD_LIN_F", FOrvo->Bloco_F()->RegistroF990->QTD_LIN_F);
        gravar("RegistroM990QTD_LIN_M", FOrvo->Bloco_M()->RegistroM990->QTD_LIN_M);
        gravar("Registro1990QTD_LIN_1", FOrvo->Bloco_1()->Registro1990->QTD_LIN_1);

        // Empties the 9900 table so that the rows inserted next replace those of an earlier run.
        AtualizarRegistro9900();
        const TRegistro9900List& lista = *FOrvo->Bloco_9()->Registro9900;
        for (int i = 0; i < lista.Count(); ++i)
            gravacaosped::InserirRegistro9900(t9900, lista[i].QTD_REG_BLC, lista[i].REG_BLC);

        gravar("Registro9990_QTD_LIN_9", FOrvo->Bloco_9()->Registro9990->QTD_LIN_9);
        gravar("Registro9999_QTD_LIN", FOrvo->Bloco_9()->Registro9999->QTD_LIN);
    });
}

void TArquivoSpeedFiscalPISCOFINS::AtualizarRegistro9900()
{
    Dataset& t9900 = *FDM.Tbl9900;
    t9900.Open();
    t9900.First();
    // Deleting the current row each time until none is left removes every 9900 row, whichever file
    // it belonged to.
    while (!t9900.IsEmpty())
        t9900.Delete();
}
