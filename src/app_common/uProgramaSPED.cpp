#include "app_common/uProgramaSPED.h"

IProgramaSPED* ProgramaSPED = nullptr;

const char* const kQuedaConexao = "Houve uma queda de conexão com o banco de dados, por favor tente refazer a operação";
