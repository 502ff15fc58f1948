#include "store_icms_ipi/GeracaoEFDFiscalRecalculo.h"

#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <memory>

namespace {
const char* const kCaptionRelatorio = "Relatório do recálculo";
const char* const kCabecalhoRelatorio = "O bloco E foi recalculado com estas observações (%d):";
} // namespace

void RecalcularBlocoEComando(IProgramaSPED& programa)
{
    if (MessageBox(programa.Janela(), QStringLiteral("Tem certeza em recalcular o bloco E."), TMsgIcon::Information,
                   TMsgButtons::YesNo) != mrYes)
        return;
    Dataset& lista = programa.ListaArquivos();
    // Without a current filing the id reads 0, which the recalculation reports as unknown.
    const int id = (lista.Active() && !lista.IsEmpty()) ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
    // Links the server dropped while the program was idle (again, perhaps, since a failure reopened them and the
    // user read its boxes) are opened again before the datasets open: a recalculation the user was told to run
    // again runs, rather than failing on the first statement and asking to try again.
    TentarReabrirConexoesCaidas(programa);
    // Freed in reverse order of creation, also after a failure.
    auto modulo1 = std::make_unique<TDMSPEDFiscal>();
    std::unique_ptr<TDMSPEDFiscal2> modulo2;
    struct Liberar {
        std::unique_ptr<TDMSPEDFiscal>& m1;
        std::unique_ptr<TDMSPEDFiscal2>& m2;
        ~Liberar()
        {
            m2.reset();
            m1.reset();
        }
    } liberar{modulo1, modulo2};
    modulo1->_AbreQuery(Now(), Now(), false);
    modulo2 = std::make_unique<TDMSPEDFiscal2>();
    try {
        // The filing is held while block E is rebuilt: another user's save, import or delete waits for it.
        std::unique_ptr<TReservaEscrituracao> reserva;
        if (id > 0)
            reserva = std::make_unique<TReservaEscrituracao>(*modulo1->dbSped(), id);
        modulo1->RecalcularBlocoE(id);
        if (reserva)
            reserva->Concluir();
    } catch (const TDMSPEDFiscal::EAbort&) {
        return;  // already told
    }
    // Documents the assessment could not take, before the end is announced, under what was done.
    geracao::TRelatorioGeracao relatorio(kCaptionRelatorio, kCabecalhoRelatorio, geracao::TEscrituracao::IcmsIpi);
    relatorio.Acrescentar(modulo1->Relatorio());
    relatorio.Mostrar(programa.Janela());
    MessageBox(programa.Janela(), QStringLiteral("Operação efetuada com sucesso."), TMsgIcon::Information);
}
