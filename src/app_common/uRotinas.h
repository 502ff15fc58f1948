#pragma once
// General number and text routines of the program (rounding, truncation, CNPJ mask, GTIN check, version).
#include <QByteArray>
#include <QString>

QString SomenteNumeros(const QString& Texto);
long double TruncarValor(int Casas, long double Valor);
long double TruncarValorTexto(int Casas, long double Valor);
long double ArredondarValor(int Casas, bool TruncarAntes, long double Valor);
long double ArredondarValorTexto(int Casas, long double Valor);
QString FormatarCNPJ(const QString& Texto);
// A code the program numbers itself (participants, establishments): at least six digits grouped by three with
// the point ("#,000,000").
QString CodigoNumerado(qint64 Numero);
bool ValidarGTIN(const QString& GTIN);
// The program's own version; "FileVersion" (the only name asked) gives the build's version.
QString LerInformacaoVersao(const QString& Nome);

// Text of a value in the general format with 15 significant digits, '.' as separator, never an exponent.
QString TextoGeral15(long double Valor);
