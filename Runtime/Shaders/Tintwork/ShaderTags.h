#pragma once

// The tag vocabulary of subshaders and passes: tag names and tag values share
// one process-wide table of IDs 0, 1, 2, ... in order of first use. Lookups
// ignore ASCII case; the text kept is the first one registered. Main thread
// only.
namespace Tintwork {

int GetTagID(const char* text);
// "<unknown tag>" for an ID no text has.
const char* GetTagName(int id);
// Empties the table (engine shutdown); IDs handed out before mean nothing
// afterwards.
void CleanupTagTable();

// The tag names and values the runtime reads, each looked up once per table.
enum KnownTag : int {
    kTagQueue,                // "QUEUE"
    kTagIgnoreProjector,      // "IGNOREPROJECTOR"
    kTagForceNoShadowCasting, // "ForceNoShadowCasting"
    kTagShadowSupport,        // "SHADOWSUPPORT"
    kTagLightMode,            // "LIGHTMODE"
    kTagRequireOptions,       // "REQUIREOPTIONS"
    kTagShadowCaster,         // value "SHADOWCASTER"
    kTagShadowCollector,      // value "SHADOWCOLLECTOR"
    kTagVertexLMRGBM,         // value "VertexLMRGBM"
    kKnownTagCount,
};
int GetKnownTagID(KnownTag tag);

}  // namespace Tintwork
