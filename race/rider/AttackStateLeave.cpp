#include "race/rider/AttackStateLeave.h"
