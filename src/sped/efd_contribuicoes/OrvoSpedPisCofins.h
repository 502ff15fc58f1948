#pragma once
// The EFD Contribuições file component: owns the ten block writers, writes them in the layout's order into
// one file and keeps the block 9 totals.
#include "sped/txt/OrvoSped.h"

#include <QString>
#include <QStringList>
#include <memory>

template <class B9>
class TBlocosDoArquivo;

namespace efdpc {

class TBloco_0;
class TBloco_1;
class TBloco_9;
class TBloco_A;
class TBloco_C;
class TBloco_D;
class TBloco_F;
class TBloco_I;
class TBloco_M;
class TBloco_P;
class TEventsBloco_C;

class TOrvoSPEDPisCofins {
public:
    TOrvoSPEDPisCofins();
    ~TOrvoSPEDPisCofins();
    TOrvoSPEDPisCofins(const TOrvoSPEDPisCofins&) = delete;
    TOrvoSPEDPisCofins& operator=(const TOrvoSPEDPisCofins&) = delete;

    // Checks the period and the file name, starts the new file beside the earlier one and zeroes the line
    // counters. Does nothing while a file is being written; raises once a complete file has been written (see
    // CancelaGeracao).
    void IniciaGeracao();
    // Each block first writes any unwritten block before it (order 0, A, C, D, F, [I], M, P, 1, 9).
    void WriteBloco_0();
    void WriteBloco_A(bool FechaBloco);
    void WriteBloco_C(bool FechaBloco);
    void WriteBloco_D();
    void WriteBloco_F();
    void WriteBloco_I();
    void WriteBloco_M();
    void WriteBloco_P();
    void WriteBloco_1();
    void WriteBloco_9();
    // The whole file in one call; the trees are dropped afterwards, also when writing fails.
    void SaveFileTXT();
    // Empties every register tree (the settings, the period and the output file stay).
    void LimpaRegistros();
    // Drops every tree and the unfinished file and ends the file being written, so IniciaGeracao can start a
    // new one; the earlier file stays as it was (or goes back, see SubstituiArquivo).
    void CancelaGeracao();
    // Block 9 completes the file, which then replaces the earlier file of its name at once; with
    // SubstituiAoConcluir off it waits for SubstituiArquivo (a caller that stores the counts first), which puts
    // it in place keeping the earlier file aside: ConfirmaArquivo makes it final, CancelaGeracao puts the earlier
    // file back. SeguraArquivoAnterior holds the earlier file before the caller stores anything (another program's
    // lock on it is told there, not after the store).
    bool SubstituiAoConcluir() const;
    void SetSubstituiAoConcluir(bool Value);
    void SeguraArquivoAnterior();
    void SubstituiArquivo();
    void ConfirmaArquivo();

    const QString& Path() const { return FPath; }
    void SetPath(const QString& Value);
    const QString& Arquivo() const { return FArquivo; }
    void SetArquivo(const QString& Value);
    int LinhasBuffer() const { return FOrvoTXT->LinhasBuffer(); }
    void SetLinhasBuffer(int Value) { FOrvoTXT->SetLinhasBuffer(Value); }
    const QString& Delimitador() const { return FDelimitador; }
    void SetDelimitador(const QString& Value);
    bool ReplaceDelimitador() const { return FReplaceDelimitador; }
    void SetReplaceDelimitador(bool Value);
    bool TrimString() const { return FTrimString; }
    void SetTrimString(bool Value);
    const QString& CurMascara() const { return FCurMascara; }
    void SetCurMascara(const QString& Value);
    const TErrorEvent& OnError() const { return FOnError; }
    void SetOnError(TErrorEvent Value);
    // Where the editor lets the user mend a register, for the notes of every block (TOrvoTXTClass::OndeNoEditor).
    void SetOndeNoEditor(const TOndeNoEditor& Value);
    TDateTime DT_INI() const { return FDT_INI; }
    void SetDT_INI(TDateTime Value);
    TDateTime DT_FIN() const { return FDT_FIN; }
    void SetDT_FIN(TDateTime Value);
    const QStringList& Conteudo() const { return FOrvoTXT->Conteudo(); }
    bool Inicializado() const { return FInicializado; }

    TBloco_0* Bloco_0() const { return FBloco_0.get(); }
    TBloco_1* Bloco_1() const { return FBloco_1.get(); }
    TBloco_9* Bloco_9() const { return FBloco_9.get(); }
    TBloco_A* Bloco_A() const { return FBloco_A.get(); }
    TBloco_C* Bloco_C() const { return FBloco_C.get(); }
    TBloco_D* Bloco_D() const { return FBloco_D.get(); }
    TBloco_F* Bloco_F() const { return FBloco_F.get(); }
    TBloco_I* Bloco_I() const { return FBloco_I.get(); }
    TBloco_M* Bloco_M() const { return FBloco_M.get(); }
    TBloco_P* Bloco_P() const { return FBloco_P.get(); }
    TEventsBloco_C* EventsBloco_C() const { return FEventsBloco_C.get(); }

private:
    template <class F>
    void ParaTodosOsBlocos(F&& f);
    void SemDados();
    // Writes a block of the table (and any unwritten block before it); refused before IniciaGeracao.
    void Escreve(int Bloco, bool FechaBloco = true);
    // Block I is part of the file only for periods from 2014 on.
    bool BlocoINoArquivo() const;

    std::unique_ptr<TOrvoTXTClass> FOrvoTXT;
    QString FArquivo;
    bool FInicializado = false;
    TErrorEvent FOnError;
    TDateTime FDT_INI;
    TDateTime FDT_FIN;
    QString FPath;
    QString FDelimitador;
    bool FReplaceDelimitador = false;
    bool FTrimString = false;
    QString FCurMascara;

    std::unique_ptr<TBloco_0> FBloco_0;
    std::unique_ptr<TBloco_A> FBloco_A;
    std::unique_ptr<TBloco_C> FBloco_C;
    std::unique_ptr<TBloco_D> FBloco_D;
    std::unique_ptr<TBloco_F> FBloco_F;
    std::unique_ptr<TBloco_I> FBloco_I;
    std::unique_ptr<TBloco_M> FBloco_M;
    std::unique_ptr<TBloco_P> FBloco_P;
    std::unique_ptr<TBloco_1> FBloco_1;
    std::unique_ptr<TBloco_9> FBloco_9;
    std::unique_ptr<TBlocosDoArquivo<TBloco_9>> FBlocos;
    // Declared last, so it goes first: it only forwards to Bloco_C.
    std::unique_ptr<TEventsBloco_C> FEventsBloco_C;
};

} // namespace efdpc
