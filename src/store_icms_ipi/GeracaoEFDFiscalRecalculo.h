#pragma once
// The main window's "Recalcular SPED" command on an EFD ICMS/IPI filing: block E rebuilt from the filing's
// stored documents, after the user confirms.
class IProgramaSPED;

void RecalcularBlocoEComando(IProgramaSPED& programa);
