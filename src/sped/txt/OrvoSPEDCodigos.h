#pragma once
// Validity checks of layout values, shared by both SPED writers: document numbers through the document
// validator, and fixed code lists (municipalities, item genres, consumption classes). None raises or reports.
#include <QString>
#include <cstdint>

bool CNPJValido(const QString& CNPJ);  // an empty text is valid
bool CPFValido(const QString& CPF);    // an empty text is valid
// What keeps the number of a CNPJ or CPF field, as a file writes it (digits only), from being one, in the program's
// own words ("tem o dígito verificador errado", "tem 13 algarismos; um CNPJ tem 14" ...): empty when it is one, and
// for an empty number. The field's name tells which: CNPJ..., CPF..., and one of either (CNPJ_CPF_PART, CPF_CNPJ) by
// the number's length, 14 a CNPJ and 11 a CPF. The check digits are the document validator's.
QString FalhaDoCNPJouCPF(const QString& Campo, const QString& Numero);
bool UFValida(const QString& UF);
bool IEValidaParaUF(const QString& IE, const QString& UF);
bool CEPValidoParaUF(const QString& CEP, const QString& UF);
bool CodigoMunicipioValido(std::int32_t Codigo);
bool CodigoGeneroValido(const QString& Codigo);
bool CodigoConsumoValido(const QString& Modelo, const QString& Classe);
QString CompletarZerosEsquerda(const QString& Texto, int Tamanho);  // pads with "0", never cuts
