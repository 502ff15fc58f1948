#pragma once
// The main window's "Recalcular SPED" command for an EFD Contribuições filing: block M built again.
class TFrmSPED;

void RecalcularBlocoMComando(TFrmSPED& janela);
