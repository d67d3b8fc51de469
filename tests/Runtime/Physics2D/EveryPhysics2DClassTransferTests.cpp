// Every class of this binary, the 2D physics classes among them, writes,
// describes and reads back its own bytes.
#include "tests/Runtime/Serialize/EveryClassTransfer.h"
