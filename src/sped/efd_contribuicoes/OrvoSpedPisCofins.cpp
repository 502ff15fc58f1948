/*
 * Drives the writing of one EFD Contribuições text file. The constructor creates the ten block
 * writers and hands blocks 0 to 1, in file order, to a TBlocosDoArquivo table, with block 9 passed
 * to it separately. It then pushes the shared text settings into each block. Setters keep a copy
 * in the component and forward the value to every block, so all blocks write alike. IniciaGeracao
 * must succeed before any WriteBloco_* call. SaveFileTXT runs the whole sequence and always ends
 * with CancelaGeracao, which drops the output and the register trees.
 */
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Events.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_P_Class.h"
#include "sped/txt/OrvoBlocosDoArquivo.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/StrUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace efdpc {

namespace {

// The blocks in the file's order: the rows of the component's table.
enum : int { Bloco0, BlocoA, BlocoC, BlocoD, BlocoF, BlocoI, BlocoM, BlocoP, Bloco1 };

// The folder of the running program, used as the default FPath: the application's folder when a
// QCoreApplication exists, otherwise the folder that /proc/self/exe resolves to.
QString PastaDoPrograma()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // Passed through CaminhoComBarra, as SetPath does, because IniciaGeracao joins FPath and
    // FArquivo with nothing between them.
    return CaminhoComBarra(dir);
}

// Day/month/year text with two-digit day and month, used only to fill the period-check message.
QString DataCurta(TDateTime Data) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data); }

} // namespace

TOrvoSPEDPisCofins::TOrvoSPEDPisCofins()
{
    FOrvoTXT = std::make_unique<TOrvoTXTClass>();
    // IniciaGeracao copies this buffer size into every block, so a later SetLinhasBuffer call
    // reaches all blocks only if it is made before that start.
    FOrvoTXT->SetLinhasBuffer(1000);
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_A = std::make_unique<TBloco_A>();
    FBloco_C = std::make_unique<TBloco_C>();
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_F = std::make_unique<TBloco_F>();
    FBloco_I = std::make_unique<TBloco_I>();
    FBloco_M = std::make_unique<TBloco_M>();
    FBloco_P = std::make_unique<TBloco_P>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_9 = std::make_unique<TBloco_9>();
    // The table of blocks, in the file's order. Block I belongs to periods from 2014 on; block P to companies
    // under the contribution on gross revenue (0145), or it goes bare.
    FBlocos = std::make_unique<TBlocosDoArquivo<TBloco_9>>(
        std::vector<TBlocosDoArquivo<TBloco_9>::TBloco>{
            {[this]() -> TOrvoSPED& { return *FBloco_0; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_A; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_C; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_D; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_F; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_I; }, [this] { return BlocoINoArquivo(); }},
            {[this]() -> TOrvoSPED& { return *FBloco_M; }, {}},
            {[this]() -> TOrvoSPED& { return *FBloco_P; },
             [this] { return FBloco_0->Registro0145Count > 0 || FBloco_P->RegistroP001->IND_MOV == imSemDados; }},
            {[this]() -> TOrvoSPED& { return *FBloco_1; }, {}},
        },
        [this]() -> TBloco_9& { return *FBloco_9; }, false);
    // Needs the block objects built above, because it writes into their opener registers.
    SemDados();
    // Non-owning pointers so the other blocks can read block 0. FBloco_0 is declared before them,
    // so it is destroyed after them.
    FBloco_1->Bloco_0 = FBloco_0.get();
    FBloco_A->Bloco_0 = FBloco_0.get();
    FBloco_C->Bloco_0 = FBloco_0.get();
    FBloco_D->Bloco_0 = FBloco_0.get();
    FBloco_F->Bloco_0 = FBloco_0.get();
    FBloco_I->Bloco_0 = FBloco_0.get();
    FBloco_M->Bloco_0 = FBloco_0.get();
    FBloco_P->Bloco_0 = FBloco_0.get();
    FPath = PastaDoPrograma();
    // Set through the setters rather than the fields, so each block receives the same delimiter,
    // trimming and mask.
    SetDelimitador(QStringLiteral("|"));
    // A delimiter inside an ERP text must never add a field, so it is always removed from text values.
    SetReplaceDelimitador(true);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
    // Built last, once every block it might reach exists.
    FEventsBloco_C = std::make_unique<TEventsBloco_C>(this);
}

TOrvoSPEDPisCofins::~TOrvoSPEDPisCofins() = default;

// Runs f on all ten blocks in file order, with block 9 last. The FBlocos table holds only nine of
// them, so settings go through here and not through the table.
template <class F>
void TOrvoSPEDPisCofins::ParaTodosOsBlocos(F&& f)
{
    f(*FBloco_0);
    f(*FBloco_A);
    f(*FBloco_C);
    f(*FBloco_D);
    f(*FBloco_F);
    f(*FBloco_I);
    f(*FBloco_M);
    f(*FBloco_P);
    f(*FBloco_1);
    f(*FBloco_9);
}

// The blocks other than 0 and 9 start without data; a caller with documents switches them on.
void TOrvoSPEDPisCofins::SemDados()
{
    FBloco_A->RegistroA001->IND_MOV = imSemDados;
    FBloco_C->RegistroC001->IND_MOV = imSemDados;
    FBloco_D->RegistroD001->IND_MOV = imSemDados;
    FBloco_F->RegistroF001->IND_MOV = imSemDados;
    FBloco_I->RegistroI001->IND_MOV = imSemDados;
    FBloco_M->RegistroM001->IND_MOV = imSemDados;
    FBloco_P->RegistroP001->IND_MOV = imSemDados;
    FBloco_1->Registro1001->IND_MOV = imSemDados;
}

void TOrvoSPEDPisCofins::SetPath(const QString& Value) { FPath = CaminhoComBarra(Value); }

void TOrvoSPEDPisCofins::SetArquivo(const QString& Value)
{
    // Same text as the stored name: nothing changes. Otherwise the value is split at its last '/'
    // or '\\'. For "C:\\sped\\efd.txt", sep is 7, so the name becomes "efd.txt" and the path
    // "C:\\sped\\". With no separator, sep is -1: the whole value becomes the name and the path is
    // kept.
    if (Value == FArquivo) return;
    const qsizetype sep = std::max(Value.lastIndexOf(u'/'), Value.lastIndexOf(u'\\'));
    FArquivo = Value.mid(sep + 1);
    if (sep >= 0) SetPath(Value.left(sep + 1));
}

void TOrvoSPEDPisCofins::SetDelimitador(const QString& Value)
{
    FDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetDelimitador(Value); });
}

void TOrvoSPEDPisCofins::SetReplaceDelimitador(bool Value)
{
    FReplaceDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetReplaceDelimitador(Value); });
}

void TOrvoSPEDPisCofins::SetTrimString(bool Value)
{
    FTrimString = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetTrimString(Value); });
}

void TOrvoSPEDPisCofins::SetCurMascara(const QString& Value)
{
    FCurMascara = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetCurMascara(Value); });
}

// FOrvoTXT gets the handler as well, because the period checks in IniciaGeracao report through it.
void TOrvoSPEDPisCofins::SetOnError(TErrorEvent Value)
{
    FOnError = Value;
    FOrvoTXT->SetOnError(Value);
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetOnError(Value); });
}

void TOrvoSPEDPisCofins::SetOndeNoEditor(const TOndeNoEditor& Value)
{
    FOrvoTXT->SetOndeNoEditor(Value);
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetOndeNoEditor(Value); });
}

void TOrvoSPEDPisCofins::SetDT_INI(TDateTime Value)
{
    FDT_INI = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_INI = Value; });
    FBloco_0->Registro0000->DT_INI = Value;
}

void TOrvoSPEDPisCofins::SetDT_FIN(TDateTime Value)
{
    FDT_FIN = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_FIN = Value; });
    FBloco_0->Registro0000->DT_FIN = Value;
}

void TOrvoSPEDPisCofins::IniciaGeracao()
{
    // A second call while a file is being written is a no-op, so the WriteBloco_* callers can
    // start the file themselves.
    if (FInicializado) {
        // A finished file is never reopened or appended to: the caller ends it first.
        if (FBloco_9->Gravado)
            RaiseErro(QStringLiteral(
                "O arquivo anterior já foi concluído: chame \"CancelaGeracao\" antes de iniciar outro arquivo!"));
        return;
    }
    // Checked in this order: start date, end date, then name and path. The first failure is the
    // one reported.
    if (FDT_INI.IsZero()) RaiseErro(QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    if (FDT_FIN.IsZero()) RaiseErro(QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    if (Trim(FArquivo).isEmpty() || Trim(FPath).isEmpty())
        RaiseErro(QStringLiteral("Caminho ou nome do arquivo não informado!"));

    FOrvoTXT->SetNomeArquivo(FPath + FArquivo);
    // The new file is written beside the earlier one, which stays until the new one is complete.
    FBlocos->Inicia(FOrvoTXT->NomeArquivo());
    FOrvoTXT->Conteudo().clear();
    // Every block writes to the same file with the same buffer size. Gravado is reset so the table
    // treats each block as not yet written.
    ParaTodosOsBlocos([&](TOrvoSPED& b) {
        b.SetNomeArquivo(FOrvoTXT->NomeArquivo());
        b.SetLinhasBuffer(FOrvoTXT->LinhasBuffer());
        b.Gravado = false;
        b.Conteudo().clear();
        b.LinhasDeEvento.clear();
    });

    // Layout checks of the period: reported, never stopping the file. Dates only, times dropped.
    const TDateTime ini = DateOf(FDT_INI);
    const TDateTime fin = DateOf(FDT_FIN);
    const TDateTime hoje = Date();
    // These four checks only report. For a period from day 1 to day 30 of a 31-day month, only the
    // last check fails.
    FOrvoTXT->Check(DayOf(ini) == 1,
                    QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    FOrvoTXT->Check(fin >= ini, QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    FOrvoTXT->Check(hoje >= fin,
                    QStringLiteral("CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data atual \"%s\"!"),
                    {DataCurta(fin), DataCurta(hoje)});
    FOrvoTXT->Check(DayOf(fin) == DaysInMonth(fin),
                    QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    // Set only after every raising check has passed, so a failed start leaves the component
    // uninitialised and a retry repeats all the steps.
    FInicializado = true;
}

// Compares the full date-time: any start on or after the first day of 2014 counts. The same test
// decides block I's entry in the table.
bool TOrvoSPEDPisCofins::BlocoINoArquivo() const { return FDT_INI >= Data(2014, 1, 1); }

void TOrvoSPEDPisCofins::Escreve(int Bloco, bool FechaBloco)
{
    // A write is accepted once IniciaGeracao has run or block 0 is already marked as written.
    if (!FBloco_0->Gravado && !FInicializado) RaiseErro(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    // Bloco is the position in the table, so the unnamed enum must list the blocks in the same
    // order as the vector built in the constructor.
    FBlocos->Escreve(Bloco, FechaBloco);
}

// Only blocks A and C let the caller choose FechaBloco; every other block is closed when written.
void TOrvoSPEDPisCofins::WriteBloco_0() { Escreve(Bloco0); }
void TOrvoSPEDPisCofins::WriteBloco_A(bool FechaBloco) { Escreve(BlocoA, FechaBloco); }
void TOrvoSPEDPisCofins::WriteBloco_C(bool FechaBloco) { Escreve(BlocoC, FechaBloco); }
void TOrvoSPEDPisCofins::WriteBloco_D() { Escreve(BlocoD); }
void TOrvoSPEDPisCofins::WriteBloco_F() { Escreve(BlocoF); }

// Before 2014 a call for block I writes nothing, not even the blocks before it.
void TOrvoSPEDPisCofins::WriteBloco_I()
{
    if (BlocoINoArquivo()) Escreve(BlocoI);
}

// From 2014 block I sits between F and M in every file (bare opener and closer without data), so it can
// neither be left out nor land after M.
void TOrvoSPEDPisCofins::WriteBloco_M() { Escreve(BlocoM); }
void TOrvoSPEDPisCofins::WriteBloco_P() { Escreve(BlocoP); }
void TOrvoSPEDPisCofins::WriteBloco_1() { Escreve(Bloco1); }

void TOrvoSPEDPisCofins::WriteBloco_9()
{
    // Block 9 is not a row of the table: it is written through EscreveBloco9 under the same guard.
    if (!FBloco_0->Gravado && !FInicializado) RaiseErro(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    FBlocos->EscreveBloco9();
}

void TOrvoSPEDPisCofins::SaveFileTXT()
{
    try {
        IniciaGeracao();
        WriteBloco_0();
        // Only blocks whose opener says imComDados are called directly here; blocks 0 and 9 are
        // always called.
        if (FBloco_A->RegistroA001->IND_MOV == imComDados) WriteBloco_A(true);
        if (FBloco_C->RegistroC001->IND_MOV == imComDados) WriteBloco_C(true);
        if (FBloco_D->RegistroD001->IND_MOV == imComDados) WriteBloco_D();
        if (FBloco_F->RegistroF001->IND_MOV == imComDados) WriteBloco_F();
        if (FBloco_I->RegistroI001->IND_MOV == imComDados) WriteBloco_I();
        if (FBloco_M->RegistroM001->IND_MOV == imComDados) WriteBloco_M();
        if (FBloco_P->RegistroP001->IND_MOV == imComDados) WriteBloco_P();
        if (FBloco_1->Registro1001->IND_MOV == imComDados) WriteBloco_1();
        WriteBloco_9();
        if (FBlocos->Saida()) FBlocos->Substitui(); // the whole file in one call, in place at its end
    } catch (...) {
        // On any failure the output and the trees are dropped before the exception goes on. The
        // success path below drops them too.
        CancelaGeracao();
        throw;
    }
    CancelaGeracao();
}

void TOrvoSPEDPisCofins::LimpaRegistros()
{
    FBloco_0->LimpaRegistros();
    FBloco_1->LimpaRegistros();
    FBloco_9->LimpaRegistros();
    FBloco_A->LimpaRegistros();
    FBloco_C->LimpaRegistros();
    FBloco_D->LimpaRegistros();
    FBloco_F->LimpaRegistros();
    FBloco_I->LimpaRegistros();
    FBloco_M->LimpaRegistros();
    FBloco_P->LimpaRegistros();
    // Runs after the blocks are emptied, so the openers of the emptied trees are set back to no
    // data.
    SemDados();
    // The new 0000 carries the component's period, as the period setters do.
    FBloco_0->Registro0000->DT_INI = FDT_INI;
    FBloco_0->Registro0000->DT_FIN = FDT_FIN;
}

void TOrvoSPEDPisCofins::CancelaGeracao()
{
    // The unfinished output goes first, then the trees and the buffered lines. The flag is cleared
    // last, so the next IniciaGeracao runs every step again.
    FBlocos->Descarta();
    LimpaRegistros();
    FOrvoTXT->Conteudo().clear();
    FInicializado = false;
}

void TOrvoSPEDPisCofins::SeguraArquivoAnterior() { FBlocos->SeguraAnterior(); }

// Unlike SaveFileTXT's plain Substitui call, this one passes true.
void TOrvoSPEDPisCofins::SubstituiArquivo() { FBlocos->Substitui(true); }

void TOrvoSPEDPisCofins::ConfirmaArquivo() { FBlocos->Confirma(); }

bool TOrvoSPEDPisCofins::SubstituiAoConcluir() const { return FBlocos->SubstituiAoConcluir; }

// Stored in the table, not in the component, so the table reads it when block 9 completes.
void TOrvoSPEDPisCofins::SetSubstituiAoConcluir(bool Value) { FBlocos->SubstituiAoConcluir = Value; }

} // namespace efdpc
