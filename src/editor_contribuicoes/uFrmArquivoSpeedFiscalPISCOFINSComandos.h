#pragma once
// The main window's edit and view commands for an EFD Contribuições filing: the data module, the editor form on
// the list's current filing, and the list reopened afterwards.
class IProgramaSPED;

// Edit: the filing row is put into edit; OK keeps what was posted, any other end cancels its pending changes.
void EditarEFDContribuicoes(IProgramaSPED& Programa);
// View: "Salvar arquivo" and "Cancel" hidden, "&Fechar" shown, the header locked; nothing posted or cancelled.
void VisualizarEFDContribuicoes(IProgramaSPED& Programa);
