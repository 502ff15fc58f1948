#pragma once
// The main window's edit and view commands for an EFD ICMS/IPI filing: both data modules, the editor form on the
// list's current filing, and the list reopened afterwards.
class IProgramaSPED;

// Edit: the filing row is put into edit; OK keeps what was posted, any other end cancels its pending changes.
void EditarEFDFiscal(IProgramaSPED& Programa);
// View: the same form with "Salvar arquivo" and "Cancel" hidden and "&Fechar" shown; nothing posted or cancelled.
void VisualizarEFDFiscal(IProgramaSPED& Programa);
