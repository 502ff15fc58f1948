#pragma once
// The main window's "Excluir" command: the current filing with every register of it.
class TFrmSPED;

void ExcluirArquivoComando(TFrmSPED& janela);
