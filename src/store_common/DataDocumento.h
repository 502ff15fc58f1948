#pragma once
// The date that dates an ERP document and places it in a period, where the ERP may hold it without its issue
// date: the rule both filing kinds' generations follow, so that such a document is written once, in one period,
// and named in the report, never left out without a word.
#include "platform/core/TDateTime.h"
#include "store_common/Escrituracao.h"

#include <QString>

namespace geracao {

class TRelatorioGeracao;

// True when the moment's day lies in [inicio, fim]: the whole last day counts; no date (0) never does.
bool NoPeriodo(TDateTime data, TDateTime inicio, TDateTime fim);

// A document's date: its issue; without one, the day it came in or left (`movimento`), which placed it in the
// period, noted under `registro`, field DT_DOC. Neither: none (0). An issue before 2000 is written as the ERP
// keeps it, noted: no document of this program's files is that old, the ERP took it wrong.
TDateTime DataDocumento(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao,
                        TDateTime movimento);

// A day before 2000 (08/06/1900): a date the ERP took wrong, which places no document.
bool DataImprovavel(TDateTime data);

// Where a third party's invoice (an entry) belongs, by the date each file's guide reads: in EFD ICMS/IPI the period
// of the day it came in (DT_E_S, required of an entry and never after the period), its issue where the ERP has no
// entry date; in EFD Contribuições the period of its issue (either date in the period is valid there), the day it
// came in where the ERP has no issue date, or one before 2000 (DataImprovavel) beside a date that is not. In that one
// period only; with neither date it belongs to no period (SemData): every generation names it and writes nothing
// of it.
struct TLugarEntrada {
    enum TLugar { Fora, Dentro, SemData } Lugar;
    TDateTime Data;  // the date that places it (none for SemData)
};
TLugarEntrada LugarDaEntrada(TEscrituracao escrituracao, TDateTime emissao, TDateTime entrada, TDateTime inicio,
                             TDateTime fim);

// The report's notes on the current document, an entry of the period [inicio, fim] (or of none), under
// `registro`: without the date that places it in `escrituracao`, or without its issue date (placed by its other
// date, or by no date at all); of a date before 2000 that does not place it; come in before it was issued (the
// guides refuse DT_E_S before DT_DOC); in EFD ICMS/IPI, issued in the period with an entry date beyond the month
// after it (13/06/2100), which places it where no generation near it reaches. A sound entry: none. Where the file
// writes the document without its dates (`comDatas` false: an NF-e the consolidated EFD Contribuições carries in
// C190/C191), an entry date before the issue is nothing the validator sees, and not named.
void NomearEntrada(TEscrituracao escrituracao, TRelatorioGeracao& relatorio, const QString& registro,
                   TDateTime emissao, TDateTime entrada, TDateTime inicio, TDateTime fim, bool comDatas = true);

// The report's note on the current document, one the company issued (an exit, or an entry of its own), under
// `registro`: gone out or in before it was issued, which the guides refuse (DT_E_S before DT_DOC). None otherwise.
void NomearEmitido(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao, TDateTime entradaSaida);

// An entry EFD ICMS/IPI places outside [inicio, fim] by an entry date beyond the month after it, though it was
// issued in it: NomearEntrada names it in the report of its issue's period.
bool EntradaAlemDoMesSeguinte(TEscrituracao escrituracao, TDateTime emissao, TDateTime entrada, TDateTime inicio,
                              TDateTime fim);

// The moment of a stamp "yyyymmddhhnnss" read part by part (a part that is no number reads 0); none (0) when the
// parts form no valid date and time.
TDateTime DataHoraDoCarimbo(const QString& carimbo);

// A CF-e's date in every file and form: its device's own emission stamp (DATA_DE_EMISSAO) when that is a real
// moment, else its moment in the ERP (`momento`). It dates the coupon and places it in a period, whatever its
// till's day. The ERP queries take the coupons that may be of a period by CFE_EMITIDO_NO_PERIODO (CuponsERP.h).
TDateTime DataDoCFe(const QString& emissao, TDateTime momento);

// The note of a CF-e of a till the ERP never marked closed, in every file and form: the device issued it, so it is
// written by its own date like any other.
inline constexpr const char* kCFeDeCaixaAberto =
    "CF-e de um caixa que o ERP não dá por fechado: escriturado pela data do próprio cupom, como todo CF-e que o SAT "
    "emitiu";

} // namespace geracao
