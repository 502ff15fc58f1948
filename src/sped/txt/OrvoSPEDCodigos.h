#pragma once
// Validity checks of layout values, shared by both SPED writers: document numbers through the document
// validator, and fixed code lists (municipalities, item genres, consumption classes). None raises or reports.
#include <QString>
#include <cstdint>

bool CNPJValido(const QString& CNPJ);  // an empty text is valid
bool CPFValido(const QString& CPF);    // an empty text is valid
bool UFValida(const QString& UF);
bool IEValidaParaUF(const QString& IE, const QString& UF);
bool CEPValidoParaUF(const QString& CEP, const QString& UF);
bool CodigoMunicipioValido(std::int32_t Codigo);
bool CodigoGeneroValido(const QString& Codigo);
bool CodigoConsumoValido(const QString& Modelo, const QString& Classe);
QString CompletarZerosEsquerda(const QString& Texto, int Tamanho);  // pads with "0", never cuts
