#pragma once
// The members of the EFD ICMS/IPI edit dialogs, built group by group.
#include "editor_common/MembrosCadastro.h"
#include "editor_icms_ipi/uFrmCadastroICMSRegistro.h"

// The members of each group of registers.
void MembrosBloco0e1(TListaMembros& lista);
void MembrosBlocoCDocumentos(TListaMembros& lista);
void MembrosBlocoCCupons(TListaMembros& lista);
void MembrosBlocoDE(TListaMembros& lista);
void MembrosBlocoHK(TListaMembros& lista);
