// Every class of this binary, the four UI classes among them, writes,
// describes and reads back its own bytes.
#include "tests/Runtime/Serialize/EveryClassTransfer.h"
