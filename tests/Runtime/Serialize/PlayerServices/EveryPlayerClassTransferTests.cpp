// The class-wide transfer test over every class the player links: the core's,
// the rendering core's and the player's own.
#include "tests/Runtime/Serialize/EveryClassTransfer.h"
