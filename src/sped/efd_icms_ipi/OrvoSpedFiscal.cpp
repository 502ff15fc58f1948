/*
 * Drives an EFD ICMS/IPI file through its block writers and keeps their shared settings in sync.
 * Each setter stores the value and pushes it to all ten blocks through ParaTodosOsBlocos.
 * IniciaGeracao must run first: it checks the period and the file name, resets each block and
 * starts FBlocos. Each WriteBloco_X then passes its row of the block table to FBlocos,
 * WriteBloco_9 completes the file, and SaveFileTXT runs that whole sequence. Replacing a block
 * goes through Trocar, which copies the component's settings onto the new writer and rewires its
 * block 0 link.
 */
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/txt/OrvoBlocosDoArquivo.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/StrUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <type_traits>

namespace efdicms {

namespace {

// The blocks in the file's order: the rows of the component's table.
enum : int { Bloco0, BlocoB, BlocoC, BlocoD, BlocoE, BlocoG, BlocoH, BlocoK, Bloco1 };

// applicationDirPath needs a QCoreApplication instance. Without one, the directory of the running
// executable comes from /proc/self/exe, which exists only on Linux.
QString PastaDoPrograma()
{
    // Path separator is "/" on Linux; CaminhoComBarra appends it.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return CaminhoComBarra(dir);
}

} // namespace

// Every block must exist before the setters below run, because each setter dereferences all ten
// blocks. Block C gets this component because its writers read the event holders that are created
// last.
TOrvoSPEDFiscal::TOrvoSPEDFiscal()
{
    FOrvoTXT = std::make_unique<TOrvoTXTClass>();
    FOrvoTXT->SetLinhasBuffer(1000);
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_B = std::make_unique<TBloco_B>();
    FBloco_C = std::make_unique<TBloco_C>(this);
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_E = std::make_unique<TBloco_E>();
    FBloco_G = std::make_unique<TBloco_G>();
    FBloco_H = std::make_unique<TBloco_H>();
    FBloco_K = std::make_unique<TBloco_K>();
    FBloco_9 = std::make_unique<TBloco_9>();
    // The table of blocks, in the file's order, each with the first period it belongs to.
    const auto desde = [this](int Ano) { return [this, Ano] { return FDT_INI >= Data(Ano, 1, 1); }; };
    // Rows follow the block enum order of the anonymous namespace, so an Escreve index picks its
    // row. An empty predicate means the block always belongs to the file. A desde predicate reads
    // FDT_INI each time it is called, so a later SetDT_INI still counts: with the period starting
    // before 2019 begins, block B's predicate is false.
    FBlocos = std::make_unique<TBlocosDoArquivo<TBloco_9>>(
        std::vector<TBlocosDoArquivo<TBloco_9>::TBloco>{
            {[this]() -> TOrvoSPED& { return *FBloco_0; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_B; }, desde(2019)},
            {[this]() -> TOrvoSPED& { return *FBloco_C; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_D; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_E; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_G; }, desde(2011)},
            {[this]() -> TOrvoSPED& { return *FBloco_H; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_K; }, desde(2016)},
            {[this]() -> TOrvoSPED& { return *FBloco_1; }, {}},
        },
        [this]() -> TBloco_9& { return *FBloco_9; }, true);
    // Points blocks 1, B, C, D, E, G, H and K at this block 0 before any of them is written.
    LigarBloco0();
    FPath = PastaDoPrograma();
    // The default settings are pushed to every block through the setters, so they also reach
    // FDelimitador and its siblings.
    SetDelimitador(QStringLiteral("|"));
    // A delimiter inside an ERP text must never add a field, so it is always removed from text values.
    SetReplaceDelimitador(true);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
    FEventsBloco_0 = std::make_unique<TEventsBloco_0>(this);
    FEventsBloco_B = std::make_unique<TEventsBloco_B>(this);
    FEventsBloco_C = std::make_unique<TEventsBloco_C>(this);
    FChecksBloco_C = std::make_unique<TChecksBloco_C>(this);
    FEventsBloco_D = std::make_unique<TEventsBloco_D>(this);
    FEventsBloco_E = std::make_unique<TEventsBloco_E>(this);
}

// Members are destroyed in reverse order of declaration: the event holders first, then FBlocos
// (whose lambdas reach into the blocks), and then the blocks themselves.
TOrvoSPEDFiscal::~TOrvoSPEDFiscal() = default;

// Visits the ten blocks with block 9 last. Every setting and reset that goes through here reaches
// all of them.
template <class F>
void TOrvoSPEDFiscal::ParaTodosOsBlocos(F&& f)
{
    f(*FBloco_0);
    f(*FBloco_B);
    f(*FBloco_C);
    f(*FBloco_D);
    f(*FBloco_E);
    f(*FBloco_G);
    f(*FBloco_H);
    f(*FBloco_K);
    f(*FBloco_1);
    f(*FBloco_9);
}

// Copies what the setters gave every block. The file name, buffer and output are copied only while
// a generation is under way, because before IniciaGeracao those are not set yet.
void TOrvoSPEDFiscal::Ajustar(TOrvoSPED& Bloco) const
{
    Bloco.SetDelimitador(FDelimitador);
    Bloco.SetReplaceDelimitador(FReplaceDelimitador);
    Bloco.SetTrimString(FTrimString);
    Bloco.SetCurMascara(FCurMascara);
    Bloco.SetOnError(FOnError);
    Bloco.DT_INI = FDT_INI;
    Bloco.DT_FIN = FDT_FIN;
    if (FInicializado) { // the generation is under way: the new block writes into the same file
        Bloco.SetNomeArquivo(FOrvoTXT->NomeArquivo());
        Bloco.SetLinhasBuffer(FOrvoTXT->LinhasBuffer());
        Bloco.SetSaida(FBlocos->Saida());
    }
}

// A null writer is refused before anything changes. Blocks 0 and 9 have no Bloco_0 link, so the
// link is set only for the other types, at compile time. The assignment frees the writer being
// replaced.
template <class B>
void TOrvoSPEDFiscal::Trocar(std::unique_ptr<B>& Campo, std::unique_ptr<B> Valor)
{
    if (!Valor) throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Campo não pode ser vazio!")));
    Ajustar(*Valor);
    if constexpr (!std::is_same_v<B, TBloco_0> && !std::is_same_v<B, TBloco_9>) Valor->Bloco_0 = FBloco_0.get();
    Campo = std::move(Valor);
}

// After the swap, the 0000 register takes the component's period over whatever the new writer
// held. The eight other blocks still point at the freed block 0, so LigarBloco0 must run to point
// them at the new one.
void TOrvoSPEDFiscal::SetBloco_0(std::unique_ptr<TBloco_0> Value)
{
    Trocar(FBloco_0, std::move(Value));
    if (FBloco_0->Registro0000) { // the component's period is the file's, as its setters keep it
        FBloco_0->Registro0000->DT_INI = FDT_INI;
        FBloco_0->Registro0000->DT_FIN = FDT_FIN;
    }
    LigarBloco0();
}

// Blocks 1, B, C, D, E, G, H and K read block 0 (version, profile, period of 0000).
void TOrvoSPEDFiscal::LigarBloco0()
{
    // Block 9 is not in this list; it has no Bloco_0 link.
    for (TBloco_0** b : {&FBloco_1->Bloco_0, &FBloco_B->Bloco_0, &FBloco_C->Bloco_0, &FBloco_D->Bloco_0,
                         &FBloco_E->Bloco_0, &FBloco_G->Bloco_0, &FBloco_H->Bloco_0, &FBloco_K->Bloco_0})
        *b = FBloco_0.get();
}

void TOrvoSPEDFiscal::SetBloco_1(std::unique_ptr<TBloco_1> Value) { Trocar(FBloco_1, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_9(std::unique_ptr<TBloco_9> Value) { Trocar(FBloco_9, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_B(std::unique_ptr<TBloco_B> Value) { Trocar(FBloco_B, std::move(Value)); }

void TOrvoSPEDFiscal::SetBloco_C(std::unique_ptr<TBloco_C> Value)
{
    // Owner is set only on a non-null writer; a null one goes on to Trocar, which raises.
    if (Value) Value->Owner = this; // its writers read the component's event holders
    Trocar(FBloco_C, std::move(Value));
}

void TOrvoSPEDFiscal::SetBloco_D(std::unique_ptr<TBloco_D> Value) { Trocar(FBloco_D, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_E(std::unique_ptr<TBloco_E> Value) { Trocar(FBloco_E, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_G(std::unique_ptr<TBloco_G> Value) { Trocar(FBloco_G, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_H(std::unique_ptr<TBloco_H> Value) { Trocar(FBloco_H, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_K(std::unique_ptr<TBloco_K> Value) { Trocar(FBloco_K, std::move(Value)); }

// CaminhoComBarra appends the trailing separator, so FPath + FArquivo forms the full file name in
// IniciaGeracao.
void TOrvoSPEDFiscal::SetPath(const QString& Value)
{
    if (Value.isEmpty()) throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Campo não pode ser vazio!")));
    FPath = CaminhoComBarra(Value);
}

// Splits at the last '/': "/tmp/efd.txt" gives the name "efd.txt" and the path "/tmp/". A value
// without '/' sets only the name and keeps the current path.
void TOrvoSPEDFiscal::SetArquivo(const QString& Value)
{
    if (Value == FArquivo) return;
    const qsizetype sep = Value.lastIndexOf(u'/');
    FArquivo = Value.mid(sep + 1);
    if (sep >= 0) SetPath(Value.left(sep + 1));
}

void TOrvoSPEDFiscal::SetDelimitador(const QString& Value)
{
    if (Value.isEmpty()) throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Campo não pode ser vazio!")));
    FDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetDelimitador(Value); });
}

void TOrvoSPEDFiscal::SetReplaceDelimitador(bool Value)
{
    FReplaceDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetReplaceDelimitador(Value); });
}

void TOrvoSPEDFiscal::SetTrimString(bool Value)
{
    FTrimString = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetTrimString(Value); });
}

// An empty mask is refused; the message offers "#" as the way to write without a mask.
void TOrvoSPEDFiscal::SetCurMascara(const QString& Value)
{
    if (Value.isEmpty())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #")));
    FCurMascara = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetCurMascara(Value); });
}

void TOrvoSPEDFiscal::SetOnError(TErrorEvent Value)
{
    FOnError = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetOnError(Value); });
}

// The 0000 register is kept equal to the component's period. The new start date also moves the
// period predicates in the block table.
void TOrvoSPEDFiscal::SetDT_INI(TDateTime Value)
{
    FDT_INI = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_INI = Value; });
    if (FBloco_0->Registro0000) FBloco_0->Registro0000->DT_INI = Value;
}

void TOrvoSPEDFiscal::SetDT_FIN(TDateTime Value)
{
    FDT_FIN = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_FIN = Value; });
    if (FBloco_0->Registro0000) FBloco_0->Registro0000->DT_FIN = Value;
}

// A call while a generation is under way returns without effect, which lets SaveFileTXT follow
// blocks already written by hand. The zero-date and blank-name checks raise before anything is
// touched.
void TOrvoSPEDFiscal::IniciaGeracao()
{
    if (FInicializado) return;
    if (FDT_INI.IsZero())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("Informe a data inicial das informações contidas no arquivo!")));
    if (FDT_FIN.IsZero())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("Informe a data final das informações contidas no arquivo!")));
    if (Trim(FArquivo).isEmpty() || Trim(FPath).isEmpty())
        throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Caminho ou nome do arquivo não informado!")));

    FOrvoTXT->SetNomeArquivo(FPath + FArquivo);
    // The new file is written beside the earlier one, which stays until the new one is complete.
    FBlocos->Inicia(FOrvoTXT->NomeArquivo());
    FOrvoTXT->Conteudo().clear();
    // Resets each block for the new file: the shared file name and buffer, Gravado cleared, and
    // its content and event lines emptied.
    ParaTodosOsBlocos([&](TOrvoSPED& b) {
        b.SetNomeArquivo(FOrvoTXT->NomeArquivo());
        b.SetLinhasBuffer(FOrvoTXT->LinhasBuffer());
        b.Gravado = false;
        b.Conteudo().clear();
        b.LinhasDeEvento.clear();
    });

    // Period checks only report (through OnError) and never stop the generation.
    auto checagem = [&](bool ok, const QString& msg) {
        if (!ok && FOnError) FOnError(ConverterTexto(msg));
    };
    // A start on day 15 of a month is reported here, and so is an end on the 28th of a 29-day
    // February (DaysInMonth is 29).
    checagem(DayOf(FDT_INI) == 1,
             QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    checagem(FDT_FIN >= FDT_INI, QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    checagem(DayOf(FDT_FIN) == DaysInMonth(FDT_FIN),
             QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));
    // The flag is set only after every step above has passed, so a raise leaves it false and the
    // call can be repeated.
    FInicializado = true;
}

// The guard lets a write through once block 0 has been written, even after the flag is cleared.
// FechaBloco is passed on unchanged, and only WriteBloco_C exposes it.
void TOrvoSPEDFiscal::Escreve(int Bloco, bool FechaBloco)
{
    if (!FBloco_0->Gravado && !FInicializado)
        throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado")));
    FBlocos->Escreve(Bloco, FechaBloco);
}

void TOrvoSPEDFiscal::WriteBloco_0() { Escreve(Bloco0); }
void TOrvoSPEDFiscal::WriteBloco_B() { Escreve(BlocoB); }
void TOrvoSPEDFiscal::WriteBloco_C(bool FechaBloco) { Escreve(BlocoC, FechaBloco); }
void TOrvoSPEDFiscal::WriteBloco_D() { Escreve(BlocoD); }
void TOrvoSPEDFiscal::WriteBloco_E() { Escreve(BlocoE); }
void TOrvoSPEDFiscal::WriteBloco_G() { Escreve(BlocoG); }
void TOrvoSPEDFiscal::WriteBloco_H() { Escreve(BlocoH); }
void TOrvoSPEDFiscal::WriteBloco_K() { Escreve(BlocoK); }
void TOrvoSPEDFiscal::WriteBloco_1() { Escreve(Bloco1); }

// Same guard as Escreve; block 9 is not a row of the table and has its own call on FBlocos.
void TOrvoSPEDFiscal::WriteBloco_9()
{
    if (!FBloco_0->Gravado && !FInicializado)
        throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado")));
    FBlocos->EscreveBloco9();
}

// The catch and the normal path end the same way: trees, content and flag are cleared. On failure
// the unfinished file is also discarded first, and the original exception is rethrown.
void TOrvoSPEDFiscal::SaveFileTXT()
{
    try {
        IniciaGeracao();
        WriteBloco_0();
        WriteBloco_B();
        WriteBloco_C(true);
        WriteBloco_D();
        WriteBloco_E();
        WriteBloco_G();
        WriteBloco_H();
        WriteBloco_K();
        WriteBloco_1();
        WriteBloco_9();
        // Substitui is called only when FBlocos reports an output, and it is called here with no
        // argument.
        if (FBlocos->Saida()) FBlocos->Substitui(); // the whole file in one call, in place at its end
    } catch (...) {
        FBlocos->Descarta();
        LimpaRegistros();
        FOrvoTXT->Conteudo().clear();
        FInicializado = false;
        throw;
    }
    LimpaRegistros();
    FOrvoTXT->Conteudo().clear();
    FInicializado = false;
}

// Clears all ten register trees. The flag and the file are left alone, so this does not end a
// generation.
void TOrvoSPEDFiscal::LimpaRegistros()
{
    FBloco_0->LimpaRegistros();
    FBloco_1->LimpaRegistros();
    FBloco_B->LimpaRegistros();
    FBloco_C->LimpaRegistros();
    FBloco_D->LimpaRegistros();
    FBloco_E->LimpaRegistros();
    FBloco_G->LimpaRegistros();
    FBloco_H->LimpaRegistros();
    FBloco_K->LimpaRegistros();
    FBloco_9->LimpaRegistros();
}

// Unlike SaveFileTXT's cleanup, this leaves the component's own content list as it is.
void TOrvoSPEDFiscal::CancelaGeracao()
{
    FBlocos->Descarta();
    LimpaRegistros();
    FInicializado = false;
}

void TOrvoSPEDFiscal::SeguraArquivoAnterior() { FBlocos->SeguraAnterior(); }

void TOrvoSPEDFiscal::SubstituiArquivo() { FBlocos->Substitui(true); }

void TOrvoSPEDFiscal::ConfirmaArquivo() { FBlocos->Confirma(); }

bool TOrvoSPEDFiscal::SubstituiAoConcluir() const { return FBlocos->SubstituiAoConcluir; }

void TOrvoSPEDFiscal::SetSubstituiAoConcluir(bool Value) { FBlocos->SubstituiAoConcluir = Value; }

} // namespace efdicms
