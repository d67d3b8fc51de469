#pragma once
#include <cstdint>
#include <map>
#include <string>

// --trace-objects: after each presented frame, one line per named game
// object: "trace frame=N time=T name=NAME pos=X,Y,Z" (T the time manager's
// time; four decimals). Names that match no game object print nothing.
void TraceObjectsOnPresent(int64_t frame);

// The last position traced of each name, and its frame (the run summary's).
struct TracedPosition {
    int64_t frame = 0;
    float x = 0, y = 0, z = 0;
};
const std::map<std::string, TracedPosition>& LastTracedPositions();
