#pragma once
#include <cstdint>

// --trace-objects: after each presented frame, one line per named game
// object: "trace frame=N time=T name=NAME pos=X,Y,Z" (T the time manager's
// time; four decimals). Names that match no game object print nothing.
void TraceObjectsOnPresent(int64_t frame);
