#pragma once
// Stored codes of an EFD Contribuições filing turned into the writer's enumeration ordinals when the TXT file
// is written. The converters never fail: a code they do not know gets their fallback value.
#include <QString>

class Dataset;

namespace editorpc {

// Block 0 header codes.
int IndicadorIncidenciaTributaria(const QString& Codigo);
int IndicadorApropriacaoCreditos(const QString& Codigo);
int IndicadorTipoContribuicao(const QString& Codigo);
int IndicadorRegimeCumulativo(const QString& Codigo);
int NaturezaContaContabil(const QString& Codigo);

// Document codes of blocks A, C and M.
int SituacaoDocumento(const QString& Codigo);
int IndicadorPagamento(const QString& Codigo);
int NaturezaBaseCredito(const QString& Codigo);
int SituacaoTributariaICMS(const QString& Codigo);
int SituacaoTributariaPIS(const QString& Codigo);
int SituacaoTributariaCOFINS(const QString& Codigo);
int SituacaoTributariaIPI(const QString& Codigo);
int IndicadorFrete(const QString& Codigo);
int CodigoContribuicao(const QString& Codigo);

// A text that must be a whole number; anything else raises EConvertError.
int InteiroDeTexto(const QString& Texto);
// The whole number of a column: 0 when null; a text column must hold a whole number (EConvertError).
int Inteiro(Dataset& ds, const char* Coluna);
// A number column taken to the nearest whole number, halves to even; out of range raises EConvertError.
int InteiroArredondado(Dataset& ds, const char* Coluna);
// A stored whole number used as the ordinal of an enumeration of `Quantidade` values: 0 when null; a value
// outside the enumeration stops the file with a message naming the register and the column.
int Ordinal(Dataset& ds, const char* Coluna, int Quantidade, const char* Registro);
// IND_MOV of a block opener from its header combo: the code must be a whole number (EConvertError) and 0 or 1.
int IndicadorMovimento(const QString& Codigo, const char* Registro);
// The first 255 characters of a text column.
QString Texto255(Dataset& ds, const char* Coluna);

} // namespace editorpc
