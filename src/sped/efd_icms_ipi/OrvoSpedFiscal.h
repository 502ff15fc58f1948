#pragma once
// The EFD ICMS/IPI file component: owns the ten block writers, writes them in the layout's order into one
// file and keeps the block 9 totals.
#include "sped/txt/OrvoSped.h"

#include <QString>
#include <QStringList>
#include <memory>

template <class B9>
class TBlocosDoArquivo;

namespace efdicms {

class TBloco_0;
class TBloco_1;
class TBloco_9;
class TBloco_B;
class TBloco_C;
class TBloco_D;
class TBloco_E;
class TBloco_G;
class TBloco_H;
class TBloco_K;
class TEventsBloco_0;
class TEventsBloco_B;
class TEventsBloco_C;
class TChecksBloco_C;
class TEventsBloco_D;
class TEventsBloco_E;

class TOrvoSPEDFiscal {
public:
    TOrvoSPEDFiscal();
    ~TOrvoSPEDFiscal();
    TOrvoSPEDFiscal(const TOrvoSPEDFiscal&) = delete;
    TOrvoSPEDFiscal& operator=(const TOrvoSPEDFiscal&) = delete;

    // Checks the period and the file name, starts the new file beside the earlier one and zeroes the line
    // counters.
    void IniciaGeracao();
    // Each block first writes any unwritten block before it (order 0, B, C, D, E, G, H, K, 1, 9).
    void WriteBloco_0();
    void WriteBloco_B();
    void WriteBloco_C(bool FechaBloco);
    void WriteBloco_D();
    void WriteBloco_E();
    void WriteBloco_G();
    void WriteBloco_H();
    void WriteBloco_K();
    void WriteBloco_1();
    void WriteBloco_9();
    // The whole file in one call; the trees are dropped afterwards, also when writing fails.
    void SaveFileTXT();
    // Drops every tree and the unfinished file and ends the generation, so IniciaGeracao can start a new file
    // (also after a failure); the earlier file stays as it was (or goes back, see SubstituiArquivo).
    void CancelaGeracao();
    void LimpaRegistros();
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
    TDateTime DT_INI() const { return FDT_INI; }
    void SetDT_INI(TDateTime Value);
    TDateTime DT_FIN() const { return FDT_FIN; }
    void SetDT_FIN(TDateTime Value);
    const QStringList& Conteudo() const { return FOrvoTXT->Conteudo(); }
    bool Inicializado() const { return FInicializado; }

    TBloco_0* Bloco_0() const { return FBloco_0.get(); }
    TBloco_1* Bloco_1() const { return FBloco_1.get(); }
    TBloco_9* Bloco_9() const { return FBloco_9.get(); }
    TBloco_B* Bloco_B() const { return FBloco_B.get(); }
    TBloco_C* Bloco_C() const { return FBloco_C.get(); }
    TBloco_D* Bloco_D() const { return FBloco_D.get(); }
    TBloco_E* Bloco_E() const { return FBloco_E.get(); }
    TBloco_G* Bloco_G() const { return FBloco_G.get(); }
    TBloco_H* Bloco_H() const { return FBloco_H.get(); }
    TBloco_K* Bloco_K() const { return FBloco_K.get(); }

    // A block writer may be replaced (a caller's own subclass): the new one takes the component's settings,
    // period, file and links, and the one it replaces is freed. A null writer is refused.
    void SetBloco_0(std::unique_ptr<TBloco_0> Value);
    void SetBloco_1(std::unique_ptr<TBloco_1> Value);
    void SetBloco_9(std::unique_ptr<TBloco_9> Value);
    void SetBloco_B(std::unique_ptr<TBloco_B> Value);
    void SetBloco_C(std::unique_ptr<TBloco_C> Value);
    void SetBloco_D(std::unique_ptr<TBloco_D> Value);
    void SetBloco_E(std::unique_ptr<TBloco_E> Value);
    void SetBloco_G(std::unique_ptr<TBloco_G> Value);
    void SetBloco_H(std::unique_ptr<TBloco_H> Value);
    void SetBloco_K(std::unique_ptr<TBloco_K> Value);

    TEventsBloco_0* EventsBloco_0() const { return FEventsBloco_0.get(); }
    TEventsBloco_B* EventsBloco_B() const { return FEventsBloco_B.get(); }
    TEventsBloco_C* EventsBloco_C() const { return FEventsBloco_C.get(); }
    TChecksBloco_C* ChecksBloco_C() const { return FChecksBloco_C.get(); }
    TEventsBloco_D* EventsBloco_D() const { return FEventsBloco_D.get(); }
    TEventsBloco_E* EventsBloco_E() const { return FEventsBloco_E.get(); }

private:
    template <class F>
    void ParaTodosOsBlocos(F&& f);
    void LigarBloco0();
    // Gives a new block writer what the component gave the one it replaces.
    void Ajustar(TOrvoSPED& Bloco) const;
    template <class B>
    void Trocar(std::unique_ptr<B>& Campo, std::unique_ptr<B> Valor);
    // Writes a block of the table (and any unwritten block before it); refused before IniciaGeracao.
    void Escreve(int Bloco, bool FechaBloco = true);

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
    std::unique_ptr<TBloco_1> FBloco_1;
    std::unique_ptr<TBloco_B> FBloco_B;
    std::unique_ptr<TBloco_C> FBloco_C;
    std::unique_ptr<TBloco_D> FBloco_D;
    std::unique_ptr<TBloco_E> FBloco_E;
    std::unique_ptr<TBloco_G> FBloco_G;
    std::unique_ptr<TBloco_H> FBloco_H;
    std::unique_ptr<TBloco_K> FBloco_K;
    std::unique_ptr<TBloco_9> FBloco_9;
    std::unique_ptr<TBlocosDoArquivo<TBloco_9>> FBlocos;

    std::unique_ptr<TEventsBloco_0> FEventsBloco_0;
    std::unique_ptr<TEventsBloco_B> FEventsBloco_B;
    std::unique_ptr<TEventsBloco_C> FEventsBloco_C;
    std::unique_ptr<TChecksBloco_C> FChecksBloco_C;
    std::unique_ptr<TEventsBloco_D> FEventsBloco_D;
    std::unique_ptr<TEventsBloco_E> FEventsBloco_E;
};

} // namespace efdicms
