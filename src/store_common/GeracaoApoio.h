#pragma once
// Small helpers shared by the generation units of both filing kinds' data modules.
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
// True when the column's text is not empty (0 counts as a value, NULL does not).
bool TemValor(const Field& campo);
// A column read as a date: a date column, or text in "dd/mm/yyyy hh:mm:ss" or ISO form; 0 when none.
TDateTime ComoData(const Field& campo);

} // namespace geracao
