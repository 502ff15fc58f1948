#pragma once
// The file a SPED writer produces. It is written beside its final name, in the same folder, and replaces the
// earlier file of that name only when the caller says it is complete: a failure, a full disk or a killed program
// never destroys the earlier file nor leaves a partial one under its name.
//
// Where the folder's file system allows it the new file has no name at all until it is complete (a program
// killed while writing leaves nothing behind); elsewhere, and between naming it and putting it in place, it is
// "<name>.<run's own mark>.incompleto". A caller that stores what the file counted holds the earlier file before
// it stores anything (another program's lock on it then ends the run with nothing to undo) and keeps it aside as
// "<name>.<run's own mark>.anterior" until the store is committed. Each run's names are its own, and the run
// holds a lock on the files under them for as long as it has them: another run for the same name never takes
// or removes them. What a killed run left (its locks went with it) is removed by RemoverSobras, which any run may
// call at any time. Every failure names its cause in Portuguese ("disco cheio", "sem permissão" ...).
#include "platform/core/Exceptions.h"

#include <QByteArray>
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
    // Opens the new file beside Destino; raises EArquivoSaida. Nothing else in the folder is touched.
    explicit TArquivoSaida(const QString& Destino);
    // Drops the new file, or puts the earlier file back when the new one took its place unconfirmed.
    ~TArquivoSaida();
    TArquivoSaida(const TArquivoSaida&) = delete;
    TArquivoSaida& operator=(const TArquivoSaida&) = delete;

    const QString& Destino() const { return FDestino; }
    // The unfinished file's name while it has one (empty while it is unnamed or once it is in place).
    QString NomeIncompleto() const { return FSubstituido ? QString() : FIncompleto; }

    // True (the default): the unfinished file stays unnamed where the file system allows it. False: it is always
    // named, as on a file system without unnamed files (how the tests take that road on any machine).
    static bool SemNomeQuandoPossivel;
    // Seconds a run waits for a lock another program holds on a file it must hold (the earlier file it keeps
    // aside); then it fails, naming the file.
    static int EsperaTrava;

    // Whether Nome (a bare file name) is one a run for Destino gives its unfinished file or the earlier file it
    // keeps aside (the name an unfinished file had before each run's names were its own included).
    static bool NomeDeSobra(const QString& Destino, const QString& Nome);
    // Removes from Destino's folder the unfinished and set-aside files of runs for Destino that no live run holds:
    // what runs killed before putting their file in place or confirming it left. A live run's files stay, however
    // long it has not written to them; where the file system keeps no locks, nothing can be told apart and
    // everything stays. An earlier file kept aside goes also when it is read-only. Returns how many went; a file
    // that cannot be removed stays, for a later run.
    static int RemoverSobras(const QString& Destino);

    // Appends Dados; raises EArquivoSaida (the file stays open, the caller decides).
    void Escrever(const char* Dados, qint64 Tamanho);
    // Everything written so far reaches the disk.
    void Sincronizar();
    // Everything written so far, read back from the new file itself (unnamed or not, in place or not yet);
    // raises EArquivoSaida.
    QByteArray Ler() const;
    // Holds the file now at Destino, the earlier file that Substituir(true) keeps aside, until Confirmar or
    // Descartar, waiting at most EsperaTrava for a lock another program keeps on it. Raises EArquivoSaida naming
    // it when that lock is not let go; nothing in the folder has changed then, and the new file stays open.
    void SegurarAnterior();
    // The complete file takes Destino's place in one step (synchronised first). GuardarAnterior: the earlier
    // file is kept aside until Confirmar, and Descartar puts it back; otherwise the replacement is final at once.
    // Raises EArquivoSaida when it cannot (the new file is dropped, the earlier file stays), also when another
    // program keeps the earlier file locked longer than EsperaTrava: where SegurarAnterior held it, that is only
    // when another program put another file at Destino since.
    void Substituir(bool GuardarAnterior = false);
    // The replacement is final: the earlier file kept aside goes.
    void Confirmar() noexcept;
    // Undoes what this run did to the folder: drops the new file, or, when it took Destino's place and was not
    // confirmed, puts the earlier file back (or removes the new one where there was none). Nothing is put back
    // over a file another run put in place meanwhile, and nothing can be put back where the file system could
    // not keep the earlier file aside: the folder then shows it (IdentidadeDoArquivo).
    void Descartar() noexcept;
    // True once the new file took Destino's place (confirmed or not, and not undone).
    bool Substituido() const { return FSubstituido; }

private:
    [[noreturn]] void Falha(const char* Padrao, int Erro) const;
    [[noreturn]] void Falha(const char* Padrao, const QString& Causa) const;
    // The cause of Erro in this run: a name gone from a folder that is there is the unfinished file's.
    QString CausaDaFalha(int Erro) const;
    bool DestinoEhEste() const;
    // Holds the file at Destino (none, or not a file: nothing to hold) and notes whether there is one; false when
    // another program's lock on it was not let go in EsperaTrava.
    bool TomarAnterior();
    void Fechar() noexcept;

    QString FDestino;
    QString FIncompleto;       // the unfinished file's name, once it has one
    QString FAnterior;         // where the earlier file is kept aside until Confirmar
    int FFd = -1;
    int FFdAnterior = -1;      // the earlier file, open while this run holds it (kept aside once FAnterior is set)
    bool FNomeado = false;     // FIncompleto names the new file
    bool FSubstituido = false; // the new file is at Destino
    bool FConfirmado = false;  // ... for good
    bool FHaviaAnterior = false;
};

// The cause of a failed file operation, in Portuguese, from the system's error number.
QString CausaDoErro(int Erro);

// Creates the folder Pasta with every missing folder of its path. Returns the cause in Portuguese when it cannot
// (a file in the way, no permission, ...), empty when the folder is there.
QString CriarPastas(const QString& Pasta);

// What tells the file Nome apart from another of the same name (its device and inode); empty when there is none.
QByteArray IdentidadeDoArquivo(const QString& Nome);

// Appends Dados to the file Nome (created when missing), opened and closed for this write alone.
void AcrescentarAoArquivo(const QString& Nome, const char* Dados, qint64 Tamanho);
