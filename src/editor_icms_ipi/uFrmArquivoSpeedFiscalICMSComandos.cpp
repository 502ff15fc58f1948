/*
 * Opens the editor on the filing under the main list's cursor, using fresh data modules filtered
 * to its Registro0000Id. In edit mode the list is put back afterwards; view mode leaves it
 * untouched.
 */
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMSComandos.h"

#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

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

    auto reabrirLista = [&] {
        if (Visualizar)
            return;
        if (!lista.Active())
            lista.Open();
        // The count and bookmark taken before opening let the list go back to the same row only
        // when its size is unchanged, for example 12 rows before and 12 after.
        if (lista.RecordCount() == total && lista.BookmarkValid(marca))
            lista.GotoBookmark(marca);
    };
    try {
        auto dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(Now(), Now(), false);
        auto dm2 = std::make_unique<TDMSPEDFiscal2>();
        Dataset& t0000 = *dm->Tbl0000;
        FiltrarEscrituracao(t0000, id);
        {
            // The form holds references to both modules, so its scope ends before dm2 and dm are
            // released.
            TFrmArquivoSpeedFiscalICMS form(*dm, *dm2, Programa.Janela(), Programa.PastaPrograma());
            if (Visualizar) {
                form.ModoVisualizacao();
                form.exec();
            } else {
                t0000.Edit();
                // On OK the list is closed so that reabrirLista reopens it with the saved filing.
                if (form.exec() == QDialog::Accepted)
                    lista.Close();
                else
                    t0000.Cancel();
            }
        }
        dm2.reset();
        dm.reset();
    } catch (...) {
        reabrirLista();
        throw;
    }
    reabrirLista();
}

}  // namespace

void EditarEFDFiscal(IProgramaSPED& Programa) { AbrirEditor(Programa, false); }

void VisualizarEFDFiscal(IProgramaSPED& Programa) { AbrirEditor(Programa, true); }
