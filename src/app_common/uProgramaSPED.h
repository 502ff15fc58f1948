#pragma once
// What the stores, the editors and the import need of the running program: both connections, the current
// company with its ERP row, the filing list, the ini file, the program folder, the keep-alive stamp and the
// window their dialogs belong to. The main window implements it and registers itself while it lives, so
// nothing below the application reaches the window itself.
#include <QString>

class Connection;
class Dataset;
class QWidget;
class TIniFile;

class IProgramaSPED {
public:
    virtual QWidget* Janela() = 0;           // owner of the commands' dialogs and message boxes
    virtual Connection& ConexaoSped() = 0;   // dbSped
    virtual Connection& ConexaoERP() = 0;    // dbQuorda
    virtual int EmpresaControle() const = 0; // FImpresaControle
    virtual Dataset& EmpresaERP() = 0;       // the ERP's EMPRESA row of the company (TblEmpresa2)
    virtual Dataset& ProdutoERP() = 0;       // the ERP product the import last found (TblProduto)
    virtual Dataset& ConsultaERP() = 0;      // a free query on the ERP connection (qryConsulta)
    virtual Dataset& ListaArquivos() = 0;    // the company's filings (qryRegistro0000)
    virtual TIniFile& INI() const = 0;       // "QuordaEFD.ini"
    virtual QString PastaPrograma() const = 0;
    virtual void Conectar() = 0;             // the keep-alive stamp of both connections

protected:
    ~IProgramaSPED() = default;
};

// Opens again the program's links that went down since their last use (a server that dropped them while the
// program was idle, or again after a failed command had them opened), before a command's first statement:
// nothing of it is under way yet, so a command the user was told to run again runs. Tries both; raises the
// first failure, in Portuguese, when the server cannot be reached.
void ReabrirConexoesCaidas(IProgramaSPED& programa);
// The same for a command whose datasets tell a server that is still down in their own way (they ask to try
// again): a failure here is left to them.
void TentarReabrirConexoesCaidas(IProgramaSPED& programa);

// The running program; null before the main window exists and after it is gone.
extern IProgramaSPED* ProgramaSPED;

// What the user is told when the connection to the database server was lost.
extern const char* const kQuedaConexao;
