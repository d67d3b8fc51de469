// The class-wide transfer test over the core's classes and this binary's own.
#include "tests/Runtime/Serialize/EveryClassTransfer.h"
