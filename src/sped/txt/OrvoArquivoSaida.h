#pragma once
// The file a SPED writer produces. It is written beside its final name, in the same folder, and replaces the
// earlier file of that name only when the caller says it is complete: a failure, a full disk or a killed program
// never destroys the earlier file nor leaves a partial one under its name.
//
// Where the folder's file system allows it the new file has no name at all until it is complete (a program
// killed while writing leaves nothing behind); elsewhere it is written as "<name>.incompleto", which the next run
// for that name removes. Every failure names its cause in Portuguese ("disco cheio", "sem permissão" ...).
#include "platform/core/Exceptions.h"

#include <QString>

// A failure of the file system: the message names the file and the cause; Causa() is the cause alone.
class EArquivoSaida : public EInOutError {
public:
    EArquivoSaida(const QString& Mensagem, QString Causa) : EInOutError(Mensagem), FCausa(std::move(Causa)) {}
    const QString& Causa() const { return FCausa; }

private:
    QString FCausa;
};

class TArquivoSaida {
public:
    // Opens the new file beside Destino (removing what an earlier run for Destino left); raises EArquivoSaida.
    explicit TArquivoSaida(const QString& Destino);
    // Drops the new file unless it replaced the earlier one.
    ~TArquivoSaida();
    TArquivoSaida(const TArquivoSaida&) = delete;
    TArquivoSaida& operator=(const TArquivoSaida&) = delete;

    const QString& Destino() const { return FDestino; }
    // The name an unfinished file has where it cannot stay unnamed.
    static QString NomeIncompleto(const QString& Destino);

    // Appends Dados; raises EArquivoSaida (the file stays open, the caller decides).
    void Escrever(const char* Dados, qint64 Tamanho);
    // Everything written so far reaches the disk.
    void Sincronizar();
    // The complete file takes Destino's place (synchronised first); the earlier file is replaced in one step.
    void Substituir();
    // Drops the new file; the earlier one stays as it was.
    void Descartar() noexcept;
    bool Substituido() const { return FSubstituido; }

private:
    [[noreturn]] void Falha(const char* Padrao, int Erro) const;

    QString FDestino;
    QString FIncompleto;
    int FFd = -1;
    bool FNomeado = false;     // written under FIncompleto (no unnamed file on this file system)
    bool FSubstituido = false;
};

// The cause of a failed file operation, in Portuguese, from the system's error number.
QString CausaDoErro(int Erro);

// Appends Dados to the file Nome (created when missing), opened and closed for this write alone.
void AcrescentarAoArquivo(const QString& Nome, const char* Dados, qint64 Tamanho);
