#pragma once
// Registers a block's opener leaves out of the file: the writer writes nothing under an opener whose indicator
// says "Bloco sem dados informados", so rows stored there (printer registers imported into a filing whose C001
// says "sem dados") would silently be missing. Before "Salvar arquivo" writes, the form names them and the user
// decides.
#include <QString>
#include <QStringList>
#include <vector>

class Dataset;
class QWidget;

namespace forasped {

struct TBlocoIndicador {
    const char* Abertura;             // "C001"
    const char* Coluna;               // the opener's indicator in the filing row
    std::vector<Dataset*> Registros;  // the block's first registers; their children go with them
};

// "- C001: C400 com 2 linhas" for each block whose opener says "sem dados" while registers of it are stored.
QStringList RegistrosForaDoArquivo(Dataset& Tbl0000, const std::vector<TBlocoIndicador>& Blocos);

// The warning naming them (No being the default); true when there is nothing to warn about or the user wants the
// file written all the same.
bool ConfirmarRegistrosFora(QWidget* Form, const QStringList& Fora);

} // namespace forasped
