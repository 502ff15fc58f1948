#pragma once
// Small text and file routines shared by the writers, the validators and the code lists.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Every message of the writers passes through here (unchanged).
QString ConverterTexto(const QString& Texto);
// A builder asked for a child register while its parent list is empty.
[[noreturn]] void SemPai(const char16_t* Filho, const char16_t* Pai);
// Number through a pattern with "," as decimal and "." as group separator; an empty mask means ",0.00".
QString FormatarDecimalVirgula(const QString& Mascara, long double Valor);
QString MascaraDecimal(int Decimais, bool Agrupado = false);
QString PreencherEsquerda(const QString& Texto, int Tamanho, QChar Caracter);
QString PreencherDireita(const QString& Texto, int Tamanho, QChar Caracter);
QString FiltrarDigitos(const QString& Texto);
QString FiltrarAlfanumericos(const QString& Texto);
QString RemoverMascara(const QString& Texto);
bool TextoNaLista(const QString& Texto, const QStringList& Lista);
bool SoLetrasEDigitos(const QString& Texto);
bool SoDigitos(const QString& Texto);
bool EhLetra(QChar C);
bool EhDigito(QChar C);
bool EhLetraOuDigito(QChar C);
inline bool TextoVazio(const QString& Texto) { return Texto.isEmpty(); }
inline bool TextoPreenchido(const QString& Texto) { return !Texto.isEmpty(); }
// Folder with its trailing separator; on Linux the separator is "/".
QString CaminhoComBarra(const QString& Caminho);
// Writes (or appends) bytes to a file, optionally creating missing folders; raises EInOutError on failure.
void GravarArquivoTexto(const QString& NomeArquivo, const QByteArray& Dados, bool Anexar, bool QuebraLinha,
                        bool CriarPastas);
