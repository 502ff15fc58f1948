#pragma once
// Small helpers shared by the generation units of both filing kinds' data modules.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

#include <QString>

class Dataset;
class Field;

namespace geracao {

// The ERP company row of the running program; raises when there is no running program.
Dataset& Empresa();
// The keep-alive stamp of both connections, when the program runs.
void Conectar();
// A message on the progress window, when one is shown, with the events pumped.
void Mensagem(const QString& texto);
void Barra(int barra, long long atual);
void BarraTotal(int barra, long long total);

// Rounded to two decimals, half away from zero.
double R2(double valor);
// A float of a column whatever its type: NULL, empty or non-numeric text give 0.
double Numero(const Field& campo);
// Money or a quantity of a column, exact (four decimals): a DECIMAL as the server holds it, text read as a
// decimal; NULL, empty or non-numeric text give 0. The generators compute with these, never with floats.
Currency Exato(const Field& campo);
// Half up (away from zero) at `casas` decimals (0 to 4), on the exact value: 139813.5555 gives 139813.556.
Currency Arredondar(Currency valor, int casas);
// Cut at `casas` decimals (0 to 4).
Currency Truncar(Currency valor, int casas);
// An amount as the TXT writers print it (two decimals, half to even): totals that must equal the sum of the
// file's own lines add these.
Currency ValorNoArquivo(Currency valor);
// True when the column's text is not empty (0 counts as a value, NULL does not).
bool TemValor(const Field& campo);
// A column read as a date: a date column, or text in "dd/mm/yyyy hh:mm:ss" or ISO form; 0 when none.
TDateTime ComoData(const Field& campo);

} // namespace geracao
