#pragma once
// The main window's "Recalcular SPED" command for an EFD Contribuições filing: block M built again.
class IProgramaSPED;

void RecalcularBlocoMComando(IProgramaSPED& programa);
