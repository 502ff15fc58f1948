#pragma once
// The date that dates an ERP document and places it in a period, where the ERP may hold it without its issue
// date: the rule both filing kinds' generations follow, so that such a document is written once, in one period,
// and named in the report, never left out without a word.
#include "platform/core/TDateTime.h"

#include <QString>

namespace geracao {

class TRelatorioGeracao;

// True when the moment's day lies in [inicio, fim]: the whole last day counts; no date (0) never does.
bool NoPeriodo(TDateTime data, TDateTime inicio, TDateTime fim);

// A document's date: its issue; without one, the day it came in or left (`movimento`), which placed it in the
// period, noted under `registro`, field DT_DOC. Neither: none (0).
TDateTime DataDocumento(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao,
                        TDateTime movimento);

// Where a third party's invoice (an entry) belongs: in the period of its issue; one the ERP holds without its issue
// date, in the period of the day it came in (`entrada`), and in that one only. With neither it belongs to no
// period (SemData): every generation names it and writes nothing of it.
struct TLugarEntrada {
    enum TLugar { Fora, Dentro, SemData } Lugar;
    TDateTime Data;  // the date that places it (none for SemData)
};
TLugarEntrada LugarDaEntrada(TDateTime emissao, TDateTime entrada, TDateTime inicio, TDateTime fim);

// The report's note on the current document, an entry of the period (or of none) without its issue date, under
// `registro`, field DT_DOC: placed by the day it came in, or by no date at all. One with its issue date: none.
void NomearEntrada(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao, TDateTime entrada);

} // namespace geracao
