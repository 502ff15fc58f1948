#pragma once
// Reading the stored register rows for the TXT output: the value conversions every block filler shares.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"

#include <QString>

namespace editorsped {

inline QString Texto(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)).AsString(); }
inline int Inteiro(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)).AsInteger(); }
inline double Real(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)).AsFloat(); }
inline TDateTime DataDe(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)).AsDateTime(); }
// Money: the stored value times 10000, rounded half to even.
inline Currency Dinheiro(Dataset& ds, const char* coluna) { return Currency(Real(ds, coluna)); }

// Every row of `ds` (a detail follows its master's current row), in the dataset's order.
template <class F>
void ParaCadaLinha(Dataset& ds, F&& f)
{
    ds.Open();
    ds.First();
    while (!ds.Eof()) {
        f();
        ds.Next();
    }
}

// Row count of a dataset (opened when closed).
inline int Linhas(Dataset& ds)
{
    ds.Open();
    return ds.RecordCount();
}

} // namespace editorsped
