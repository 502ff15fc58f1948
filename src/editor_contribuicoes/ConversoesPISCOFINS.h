#pragma once
// Stored codes of an EFD Contribuições filing turned into the writer's enumeration ordinals when the TXT file is
// written. An empty code gets the field's default; a code outside the field's list is never written as another
// code: the conversion stops the file and the row reader names register, field and row.
#include <QString>

namespace editorsped {
class TRegistrosLidos;
}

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

// A text that must be a whole number; anything else stops the file.
int InteiroDeTexto(const QString& Texto);
// IND_MOV of a block opener from its header combo: a whole number, 0 or 1.
int IndicadorMovimento(const QString& Codigo);

// Values of the current row: a whole number (0 when null; a text column must hold one), a number column taken
// to the nearest whole number (halves to even), the first 255 characters of a text.
int Inteiro(editorsped::TRegistrosLidos& Linha, const char* Coluna);
int InteiroArredondado(editorsped::TRegistrosLidos& Linha, const char* Coluna);
QString Texto255(editorsped::TRegistrosLidos& Linha, const char* Coluna);

} // namespace editorpc
