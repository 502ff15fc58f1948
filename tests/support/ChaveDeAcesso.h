#pragma once
// Access keys of the tests' own documents, with the check digit the layouts verify.
#include <QString>

namespace vireo::test {

// The 44-digit key of its first 43 digits: the check digit is modulo 11 with weights 2 to 9 from the right.
inline QString ChaveComDigito(const QString& chave43)
{
    int soma = 0, peso = 2;
    for (int i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return chave43 + QString::number(resto < 2 ? 0 : 11 - resto);
}

} // namespace vireo::test
