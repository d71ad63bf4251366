#include "race/combat/Weapon.h"
