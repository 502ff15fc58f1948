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

class TOrvoSPED : public TOrvoTXTClass {
public:
    TDateTime DT_INI;
    TDateTime DT_FIN;
    bool Gravado = false;

    virtual void PreparaRegistros() {}
    virtual void DescartaRegistros() {}
    virtual void LimpaRegistros()
    {
        DescartaRegistros();
        Conteudo().clear();
        PreparaRegistros();
    }

    // The shared list protocol: Before line (uncounted), per item the line built by `linha`, the On event,
    // Add, QTD_LIN + 1, then the item's children; the After line (uncounted); `Count` grows by the lines
    // actually written. A line that an On event empties is dropped and not counted, so block 9 always
    // agrees with the file.
    template <class List, class BuildLine, class Children>
    void EscreverLista(List& lista, int& Count, int& QTD_LIN, BuildLine&& linha, Children&& filhos,
                       const TWriteRegistroEvent* OnBefore = nullptr, const TWriteRegistroEvent* OnWrite = nullptr,
                       const TWriteRegistroEvent* OnAfter = nullptr)
    {
        EscreverEvento(OnBefore);
        for (auto& item : lista) {
            if (EscreverLinha(QString(linha(item)), OnWrite)) {
                ++QTD_LIN;
                ++Count;
            }
            filhos(item);
        }
        EscreverEvento(OnAfter);
    }
    template <class List, class BuildLine>
    void EscreverLista(List& lista, int& Count, int& QTD_LIN, BuildLine&& linha,
                       const TWriteRegistroEvent* OnBefore = nullptr, const TWriteRegistroEvent* OnWrite = nullptr,
                       const TWriteRegistroEvent* OnAfter = nullptr)
    {
        EscreverLista(lista, Count, QTD_LIN, std::forward<BuildLine>(linha), [](auto&) {}, OnBefore, OnWrite, OnAfter);
    }

    // One built line through the On event and Add; true when it reached the file.
    bool EscreverLinha(QString linha, const TWriteRegistroEvent* OnWrite = nullptr)
    {
        if (OnWrite && *OnWrite) (*OnWrite)(linha);
        return Add(std::move(linha), true) >= 0;
    }
    // A Before/After event: a non-empty text becomes an uncounted line.
    void EscreverEvento(const TWriteRegistroEvent* Evento)
    {
        if (!Evento || !*Evento) return;
        QString texto;
        (*Evento)(texto);
        if (!texto.isEmpty()) Add(texto, true);
    }
};
