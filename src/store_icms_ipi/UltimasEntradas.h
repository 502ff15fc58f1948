#pragma once
// The entries of the products an own invoice of the period sells with ST, read from the ERP once per
// generation (one grouped query) and looked up in memory: C176 names the latest of them dated on or before
// its document.
#include "platform/core/TDateTime.h"

#include <QHash>
#include <QString>
#include <vector>

class Dataset;

struct TUltimasEntradas {
    bool Carregadas = false;

    // `entradas` holds one row per entry item, ordered by product code, date and ledger order.
    void Carregar(Dataset& entradas);
    // Moves `entradas` to the latest entry of `codigo` dated on or before `data`; false when there is none.
    bool Posicionar(Dataset& entradas, const QString& codigo, TDateTime data) const;

private:
    struct TEntrada {
        TDateTime Data;
        int Linha;
    };
    // By the code as the ERP's collation compares it: letter case and trailing blanks do not count.
    static QString Chave(const QString& codigo);
    QHash<QString, std::vector<TEntrada>> FPorProduto;
};
