#pragma once
// Small helpers shared by the generation units of both filing kinds' data modules.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

#include <QHash>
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
// `aliquota` percent of `base`, rounded as `aliquota * base / 100` rounds it, and `a * b / c` the same way, worked
// out in 128 bits: ERP amounts and rates at their columns' limits never overflow midway. A result beyond a
// quarter of Currency's range (about 2.3 x 10^14, more than any register's column holds) is held there, so that
// sums of a few of them still hold; storing it fits it and notes it (PorExato). A zero `c` gives 0.
Currency Percentual(Currency base, Currency aliquota);
// `aliquota` percent of `base` in cents, rounded once, half up (away from zero), on the exact product: the value a
// document writes of its base and rate (1.002,12 at 1,65 % gives 16,53).
Currency PercentualEmCentavos(Currency base, Currency aliquota);
// `n` / `d` (`d` > 0) rounded half up (away from zero): exact products brought to the units a file writes.
__int128 DividirMetadeAcima(__int128 n, __int128 d);
Currency Proporcao(Currency a, Currency b, Currency c);
// An amount as the TXT writers print it (two decimals, or `casas` from 0 to 4, half up): totals that must
// equal the sum of the file's own lines add these.
Currency ValorNoArquivo(Currency valor, int casas = 2);
// True when the column's text is not empty (0 counts as a value, NULL does not).
bool TemValor(const Field& campo);
// A column read as a date: a date column, or text in "dd/mm/yyyy hh:mm:ss" or ISO form; 0 when none.
TDateTime ComoData(const Field& campo);

// One column of a dataset's current row, by name (a name it lacks raises, except with TxtSeHouver).
Field& Campo(Dataset& ds, const char* coluna);
QString Txt(Dataset& ds, const char* coluna);
QString TxtSeHouver(Dataset& ds, const char* coluna);  // "" when the dataset has no such column
Currency Exato(Dataset& ds, const char* coluna);       // as Exato of the field
double Num(Dataset& ds, const char* coluna);           // as Numero
bool Tem(Dataset& ds, const char* coluna);             // as TemValor
// The three columns all have values (the company's own booking of a tax: base, rate and value).
bool Completo(Dataset& ds, const char* a, const char* b, const char* c);
void PorTxt(Dataset& ds, const char* coluna, const QString& valor);
// During a generation a value beyond what its DECIMAL column holds is fitted and noted (AjusteCampos.h NaColuna).
void PorExato(Dataset& ds, const char* coluna, Currency valor);
// A rate of ICMS, IPI, PIS or COFINS as the ERP keeps it (PorExato), one the layout's field cannot hold named as
// the current document's `item` (AjusteCampos.h AliquotaAlemDoCampo).
void PorAliquota(Dataset& ds, const char* coluna, Currency valor, int item = 0);
void PorNum(Dataset& ds, const char* coluna, double valor);
void PorInt(Dataset& ds, const char* coluna, int valor);
void PorData(Dataset& ds, const char* coluna, TDateTime valor);
// The column plus `valor`, exact or as a float.
void Somar(Dataset& ds, const char* coluna, Currency valor);
void Somar(Dataset& ds, const char* coluna, double valor);
// The column plus `valor` as the file writes each: a total of rows (C190 of its C170) is the sum of what the
// rows write, whatever decimals the ERP gave them.
void SomarComoEscrito(Dataset& ds, const char* coluna, Currency valor);
// Half away from zero at two decimals, exact: running sums are rounded before the next value is added.
Currency R2(Currency valor);

// Opens the dataset when it is closed.
Dataset& Abrir(Dataset& ds);

// A whole number typed in a text column; 0 when it is none.
int Inteiro(const QString& texto);
// A number typed in a text column as the regional settings read it (decimal comma, no grouping); 0 when it is
// none, a point included.
float NumeroRegional(const QString& texto);

// The model code of an ERP document's MODELODOCUMENTO; anything outside the table counts as "55".
QString ModeloDocumento(Dataset& documento);
// The document's MODELODOCUMENTO is a code of that table: a model the program reads, not one taken for "55".
bool ModeloConhecido(Dataset& documento);

// The IPI codes of an entry, as both files write them. An exit code (50 to 55, 99) is the supplier's side of the
// operation; the entry's code that answers it: 50 gives 00, 51 to 55 give 01 to 05, 99 gives 49 (any other code as
// it is). An entry of use and consumption or of fixed assets (bought or transferred in) credits no IPI.
bool CSTIPIDeSaida(const QString& cst);
QString CSTIPIDeEntrada(const QString& cst);
bool CFOPUsoConsumoOuImobilizado(const QString& cfop);

// GERARCREDITODEBITOICMS of the ERP's CFOP rows in `cfops` (opened here) by their code's digits, the first row of a
// code counting: 1 where the CFOP's ICMS is a credit on entry and a debit on exit.
QHash<QString, int> CreditoDebitoPorCFOP(Dataset& cfops);

} // namespace geracao
