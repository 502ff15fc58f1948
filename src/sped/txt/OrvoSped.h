#pragma once
// Block writer base of both SPED files: the period, the written flag and the register-tree lifecycle.
#include "sped/txt/OrvoTXTClass.h"

#include <functional>
#include <utility>

class EOrvoSPEDException : public Exception {
public:
    using Exception::Exception;
};

// Write events see (and may change) one line; a line left empty is not written.
using TWriteRegistroEvent = std::function<void(QString& ALinha)>;
// Check events see the register about to be written and may skip it (and what follows, while set).
using TCheckRegistroEvent = std::function<void(void* ARegistro, bool& AAbortar)>;
// One 9900 entry a block offers its file component: a register code and its line count.
using TEntrada9900 = std::function<void(const QString& REG_BLC, int QTD_REG_BLC)>;

// A block's registers with write events (Before, On and After each) are listed once, as a macro LISTA(X).
// SPED_EVENTOS(LISTA) declares the block writer's handlers; SPED_PORTADOR(LISTA) the face a file component
// gives them (a holder keeps each handler it is given and copies it into the block writer held at that moment,
// where the writers read it), whose setters SPED_PORTADOR_DEFINE(CLASSE, REG) defines in the holder's unit for
// a holder with a Bloco() giving that writer.
#define SPED_EVENTO(REG) TWriteRegistroEvent OnBeforeWriteRegistro##REG, OnWriteRegistro##REG, OnAfterWriteRegistro##REG;
#define SPED_EVENTOS(LISTA) LISTA(SPED_EVENTO)
#define SPED_PORTADOR_UM(ONDE, REG)                                                                                \
public:                                                                                                           \
    const TWriteRegistroEvent& ONDE##REG() const { return F##ONDE##REG; }                                         \
    void Set##ONDE##REG(TWriteRegistroEvent Value);                                                               \
                                                                                                                  \
private:                                                                                                          \
    TWriteRegistroEvent F##ONDE##REG;
#define SPED_PORTADOR_REG(REG)                                                                                     \
    SPED_PORTADOR_UM(OnBeforeWriteRegistro, REG) SPED_PORTADOR_UM(OnWriteRegistro, REG)                           \
    SPED_PORTADOR_UM(OnAfterWriteRegistro, REG)
#define SPED_PORTADOR(LISTA) LISTA(SPED_PORTADOR_REG) public:
#define SPED_PORTADOR_DEFINE_UM(CLASSE, ONDE, REG)                                                                 \
    void CLASSE::Set##ONDE##REG(TWriteRegistroEvent Value)                                                        \
    {                                                                                                             \
        F##ONDE##REG = Value;                                                                                     \
        if (auto* b = Bloco()) b->ONDE##REG = std::move(Value);                                                   \
    }
#define SPED_PORTADOR_DEFINE(CLASSE, REG)                                                                          \
    SPED_PORTADOR_DEFINE_UM(CLASSE, OnBeforeWriteRegistro, REG)                                                   \
    SPED_PORTADOR_DEFINE_UM(CLASSE, OnWriteRegistro, REG) SPED_PORTADOR_DEFINE_UM(CLASSE, OnAfterWriteRegistro, REG)

// A block's registers that block 9 books are listed once, in booking order, as a macro LISTA(X, COMO, SE):
//   X(REG)            the line counter RegistroREGCount, booked when above zero;
//   COMO(REG, OUTRO)  no counter of its own: booked with OUTRO's count (one C815 goes with each C810);
//   SE(REG, PAI)      the counter RegistroREGCount, booked only while PAI's count is above zero too.
// SPED_CONTADORES(LISTA), in the public part of the block writer, declares the counters and draws their reset
// and the block's 9900 entries from that same list, so no register can be counted and left out of block 9.
#define SPED_CONTADOR(REG) int Registro##REG##Count = 0;
#define SPED_CONTADOR_SE(REG, PAI) SPED_CONTADOR(REG)
#define SPED_ZERA(REG) Registro##REG##Count = 0;
#define SPED_ZERA_SE(REG, PAI) SPED_ZERA(REG)
#define SPED_ENTRADA(REG) Entrada(QStringLiteral(#REG), Registro##REG##Count);
#define SPED_ENTRADA_COMO(REG, OUTRO) Entrada(QStringLiteral(#REG), Registro##OUTRO##Count);
#define SPED_ENTRADA_SE(REG, PAI) Entrada(QStringLiteral(#REG), Registro##PAI##Count > 0 ? Registro##REG##Count : 0);
#define SPED_NADA(...)
#define SPED_CONTADORES(LISTA)                                                                                   \
    LISTA(SPED_CONTADOR, SPED_NADA, SPED_CONTADOR_SE)                                                            \
    void ZeraContadores() { LISTA(SPED_ZERA, SPED_NADA, SPED_ZERA_SE) }                                          \
    void ParaCadaEntrada(const TEntrada9900& Entrada) const override                                             \
    {                                                                                                            \
        LISTA(SPED_ENTRADA, SPED_ENTRADA_COMO, SPED_ENTRADA_SE)                                                  \
    }

class TOrvoSPED : public TOrvoTXTClass {
public:
    TDateTime DT_INI;
    TDateTime DT_FIN;
    bool Gravado = false;

    // What a file component drives to write and book the block (see TBlocosDoArquivo): its letter, the opener
    // with the tree below it, the closer, whether it has data, the closer's line count, what it books ahead of
    // its registers (the opener) and its registers with their counts.
    virtual QChar Letra() const { return {}; }
    virtual void EscreveAbertura() {}
    virtual void EscreveEncerramento() {}
    virtual bool ComDados() const { return false; }
    virtual int* LinhasDoBloco() { return nullptr; }
    virtual void RegistraAbertura(const TEntrada9900& Entrada) const { Entrada(Letra() + QStringLiteral("001"), 1); }
    virtual void ParaCadaEntrada(const TEntrada9900&) const {}
    // Lines the block's Before/After events added so far.
    int QuantidadeDeLinhasDeEvento() const
    {
        int n = 0;
        for (const auto& l : LinhasDeEvento) n += l.Quantidade;
        return n;
    }

    virtual void PreparaRegistros() {}
    virtual void DescartaRegistros() {}
    virtual void LimpaRegistros()
    {
        DescartaRegistros();
        Conteudo().clear();
        LinhasDeEvento.clear();
        PreparaRegistros();
    }

    // The shared list protocol: Before line, per item the line built by `linha`, the On event, Add,
    // QTD_LIN + 1, then the item's children; the After line; `Count` grows by the lines actually written.
    // A line that an On event empties is dropped and not counted, and the lines of Before and After events
    // are counted (see EscreverEvento), so block 9 always agrees with the file.
    template <class List, class BuildLine, class Children>
    void EscreverLista(List& lista, int& Count, int& QTD_LIN, BuildLine&& linha, Children&& filhos,
                       const TWriteRegistroEvent* OnBefore = nullptr, const TWriteRegistroEvent* OnWrite = nullptr,
                       const TWriteRegistroEvent* OnAfter = nullptr)
    {
        EscreverEvento(OnBefore, QTD_LIN);
        for (auto& item : lista) {
            if (EscreverLinha(QString(linha(item)), OnWrite)) {
                ++QTD_LIN;
                ++Count;
            }
            filhos(item);
        }
        EscreverEvento(OnAfter, QTD_LIN);
    }
    template <class List, class BuildLine>
    void EscreverLista(List& lista, int& Count, int& QTD_LIN, BuildLine&& linha,
                       const TWriteRegistroEvent* OnBefore = nullptr, const TWriteRegistroEvent* OnWrite = nullptr,
                       const TWriteRegistroEvent* OnAfter = nullptr)
    {
        EscreverLista(lista, Count, QTD_LIN, std::forward<BuildLine>(linha), [](auto&) {}, OnBefore, OnWrite, OnAfter);
    }

    // A list whose last register may get more children in the next pass (a printer whose reductions span
    // passes): lines go out for the registers not written yet, children for all; then only the last register
    // stays, its children freed by `esvaziar`, as the parent the next pass adds to. `Aberto` is that register,
    // kept by the block between passes (null after its trees are rebuilt).
    template <class List, class BuildLine, class Children, class Clear>
    void EscreverListaContinuada(List& lista, const void*& Aberto, int& Count, int& QTD_LIN, BuildLine&& linha,
                                 Children&& filhos, Clear&& esvaziar)
    {
        const bool continua = !lista.IsEmpty() && &lista.Items(0) == Aberto;
        bool primeiro = true;
        for (auto& item : lista) {
            if (!(primeiro && continua) && EscreverLinha(QString(linha(item)))) {
                ++QTD_LIN;
                ++Count;
            }
            primeiro = false;
            filhos(item);
        }
        Aberto = nullptr;
        if (lista.IsEmpty()) return;
        while (lista.Count() > 1) lista.Delete(0);
        esvaziar(lista.Last());
        Aberto = &lista.Last();
    }

    // One built line through the On event and Add; true when it reached the file.
    bool EscreverLinha(QString linha, const TWriteRegistroEvent* OnWrite = nullptr)
    {
        if (OnWrite && *OnWrite) (*OnWrite)(linha);
        return Add(std::move(linha), true) >= 0;
    }
    // A Before/After event: a non-empty text becomes a line of the block. It counts in the block's QTD_LIN
    // and is kept under its register code (its first field) in LinhasDeEvento, which the file component
    // books into 9900 with the block, so 9900, the closers and 9999 describe the file as written.
    void EscreverEvento(const TWriteRegistroEvent* Evento, int& QTD_LIN)
    {
        if (!Evento || !*Evento) return;
        QString texto;
        (*Evento)(texto);
        if (texto.isEmpty()) return;
        const QString REG = RegistroDaLinha(texto); // before Add, which may hand the line to the file
        if (Add(std::move(texto), true) < 0) return;
        ++QTD_LIN;
        ContarLinhaDeEvento(REG);
    }

    // A closer with events: Before, its line with the block's count (itself included), On, After. A closer line
    // an event empties is neither written nor counted; a line after the closer still belongs to the block: the
    // closer shows it not, 9900 and 9999 do.
    void EscreverEncerramento(const QString& REG, int& QTD_LIN, const TWriteRegistroEvent* OnBefore,
                              const TWriteRegistroEvent* OnWrite, const TWriteRegistroEvent* OnAfter)
    {
        EscreverEvento(OnBefore, QTD_LIN);
        QTD_LIN += 1;
        if (!EscreverLinha(Linha(REG).i(QTD_LIN), OnWrite)) QTD_LIN -= 1;
        EscreverEvento(OnAfter, QTD_LIN);
    }

    // Lines added by events since the block was started, per register code in the order first seen.
    struct TLinhaDeEvento {
        QString REG;
        int Quantidade = 0;
    };
    QList<TLinhaDeEvento> LinhasDeEvento;

private:
    // The register code of a line: its first field ("|XXXX|A" gives "XXXX"), after the blanks Add trims.
    QString RegistroDaLinha(const QString& Linha) const
    {
        const QString& d = Delimitador();
        qsizetype inicio = 0;
        if (TrimString())
            while (inicio < Linha.size() && Linha.at(inicio).unicode() <= 0x20) ++inicio;
        if (!d.isEmpty() && Linha.mid(inicio).startsWith(d)) inicio += d.size();
        const qsizetype fim = d.isEmpty() ? -1 : Linha.indexOf(d, inicio);
        return Linha.mid(inicio, fim < 0 ? -1 : fim - inicio);
    }
    void ContarLinhaDeEvento(const QString& REG)
    {
        for (TLinhaDeEvento& l : LinhasDeEvento)
            if (l.REG == REG) {
                ++l.Quantidade;
                return;
            }
        LinhasDeEvento.append({REG, 1});
    }
};
