#pragma once

// The tag vocabulary of subshaders and passes: tag names and tag values share
// one process-wide table of IDs 0, 1, 2, ... in order of first use. Lookups
// ignore ASCII case; the text kept is the first one registered. Main thread
// only.
namespace Tintwork {

int GetTagID(const char* text);
// "<unknown tag>" for an ID no text has.
const char* GetTagName(int id);

}  // namespace Tintwork
