#pragma once
// The main window's "Gerar EFD Fiscal" command: the generation dialog, the period's datasets, the IPI period
// stored in the ERP, the generation, and the list reopened on the new filing.
class IProgramaSPED;

void GerarEFDFiscalComando(IProgramaSPED& programa);
