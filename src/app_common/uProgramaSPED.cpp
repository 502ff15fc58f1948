#include "app_common/uProgramaSPED.h"

IProgramaSPED* ProgramaSPED = nullptr;
