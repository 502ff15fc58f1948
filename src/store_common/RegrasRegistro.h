#pragma once
// Rules shared by the register datasets of every data module: the company stamp, the parent key
// taken after insert, the block line counters and the cascading delete of a row's children.
#include <QString>
#include <functional>
#include <vector>

class Dataset;

namespace regras {

// When a dataset counts its rows into its block's line counter.
enum TQuando {
    qNunca,
    qAposInserir,                // after insert
    qAoGravarInsercao,           // before the post of a row being inserted
    qAoGravarInsercaoEDescontar  // as above, and one line less after each delete
};

struct TDefRegistro {
    const char* Nome;      // dataset
    const char* Codigo;    // register code: table REGISTRO<code>, key Registro<code>Id
    const char* Mestre;    // master dataset
    const char* CodigoPai; // parent register: parent column Registro<code>Id, also the parameter's name
    char Contador;         // block of the line counter ('0', 'C', 'E', 'H', '1', 'K', 'D', 'S' C800 family; 0 none)
    TQuando Quando;
    int Passo;             // lines per row
    bool LigarAposInserir; // the parent key is set after insert by the rule
};

QString Tabela(const TDefRegistro& def);
QString Chave(const TDefRegistro& def);
QString Ligacao(const TDefRegistro& def);

// SELECT * of the rows of one parent.
QString SqlRegistro(const TDefRegistro& def);

struct TFilho {
    Dataset* Filho;
    int Barra;
    QString Mensagem;
};

// Attaches the rules of `def` to `ds`. `contador` may be null (not counted). `extras` run after the
// standard after-insert rule; `antesInserir` before an insert.
void Aplicar(Dataset& ds, const TDefRegistro& def, Dataset* mestre, int* contador, const int* empresa,
             std::vector<TFilho> filhos, std::function<void(Dataset&)> extras = {},
             std::function<void(Dataset&)> antesInserir = {});

// Deletes every row of `ds` (each row's own rules run), reporting on bar `barra` of the progress window
// when one exists.
void ExcluirTodos(Dataset& ds, int barra, const QString& mensagem);

} // namespace regras
