#pragma once
// Card operators of the filing: also used by the import of ECF files.
#include <QString>

class Dataset;
class TDMSPEDFiscal;

// `TblPart` stands on a card operator row (the columns of TblOperadoraCartao). Finds the operator's
// participant (0150) in the current filing by name, ignoring case, or adds it; returns its COD_PART.
QString ResgatarParticipante1600(TDMSPEDFiscal& dm, Dataset& TblPart);
