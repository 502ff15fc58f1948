/*
 * Fills one list with the members of every group on the first call, then returns that same list on
 * each later call.
 */
#include "editor_icms_ipi/uFrmCadastroICMSRegistroMembros.h"

const std::vector<std::unique_ptr<TMembroCadastro>>& MembrosCadastroICMS()
{
    static const TListaMembros membros = [] {
        TListaMembros l;
        MembrosBloco0e1(l);
        MembrosBlocoCDocumentos(l);
        MembrosBlocoCCupons(l);
        MembrosBlocoDE(l);
        MembrosBlocoHK(l);
        return l;
    }();
    return membros;
}
