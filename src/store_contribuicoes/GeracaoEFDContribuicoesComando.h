#pragma once
// The main window's "Gerar EFD Contribuições" command.
class IProgramaSPED;
class TFrmSPEDContribuicaoGeracao;

// Presets the dialog from the ERP company row (each only when the column holds text).
void PreencherGeracaoContribuicoes(TFrmSPEDContribuicaoGeracao& dialogo, IProgramaSPED& programa);
void GerarEFDContribuicoesComando(IProgramaSPED& programa);
