// The lap-racing mode registers from its header; this file keeps it in the race library.
#include "race/modes/GameModeRacing.h"
