// Registers the test scenes' manager with the race library.
#include "race/rider/TestManager.h"
