/*
 * Opens the editor form on the filing at the main window list's current row, inside a data module
 * created for this call, identified by the Registro0000Id read from the list first. In edit mode
 * the filtered Tbl0000 row is put into edit before the form opens. OK closes the list; any other
 * end cancels the row's pending changes. View mode does neither.
 */
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINSComandos.h"

#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <memory>

namespace {

void AbrirEditor(IProgramaSPED& Programa, bool Visualizar)
{
    Dataset& lista = Programa.ListaArquivos();
    if (!lista.Active() || lista.IsEmpty())
        return;
    const int total = lista.RecordCount();
    const TBookmark marca = lista.GetBookmark();
    const qint64 id = lista.FieldByName("Registro0000Id").AsLargeInt();

    // Runs after a normal return and after a throw. It goes back to the remembered row only when
    // the reopened list has the same count.
    auto reabrirLista = [&] {
        if (Visualizar)
            return;
        if (!lista.Active())
            lista.Open();
        if (lista.RecordCount() == total && lista.BookmarkValid(marca))
            lista.GotoBookmark(marca);
    };
    try {
        auto dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(Now(), Now(), false);
        Dataset& t0000 = *dm->Tbl0000;
        FiltrarEscrituracao(t0000, id);
        {
            TFrmArquivoSpeedFiscalPISCOFINS form(*dm, Programa.Janela(), Programa.PastaPrograma());
            if (Visualizar) {
                form.ModoVisualizacao();
                form.exec();
            } else {
                t0000.Edit();
                if (form.exec() == QDialog::Accepted)
                    lista.Close();
                else if (t0000.State() != dsBrowse)
                    t0000.Cancel();
            }
        }
        // The form holds the module by reference, so its scope closes first.
        dm.reset();
    } catch (...) {
        reabrirLista();
        throw;
    }
    reabrirLista();
}

}  // namespace

void EditarEFDContribuicoes(IProgramaSPED& Programa) { AbrirEditor(Programa, false); }

void VisualizarEFDContribuicoes(IProgramaSPED& Programa) { AbrirEditor(Programa, true); }
