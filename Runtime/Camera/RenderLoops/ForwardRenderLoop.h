#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/CulledLight.h"
#include "Runtime/Camera/RenderLoops/PassItemOrder.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"

class RenderTexture;
struct ShadowCullData;
struct ShadowedLight;
struct ForwardRunArrays;

// Frees a render loop's kept forward-run arrays (null is ignored).
void DeleteForwardRunArrays(ForwardRunArrays* arrays);

// Whether a pass of the object draws on the forward path.
bool ForwardPassFilter(uint32_t availableOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                       bool rgbmPasses, bool vertexLitFallback, bool hasPixelLights);

// The draw orders of a loop's pass items over the queue's entries. Both go
// by sorting layer, sorting order and queue first and end on the entry
// index. Opaque items then put an entry's first pass first, group by the
// loop's state keys and the pass, and draw front to back; transparent items
// draw back to front before that grouping. `firstBit` marks an entry's first
// pass in an item's word, whose low byte is the pass index; `stateKeys`
// orders two entries' state keys (negative, 0 or positive).
using StateKeyOrder = int (*)(const RenderQueueEntry&, const RenderQueueEntry&);
bool PassItemOpaqueLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x, const PassDrawItem& y,
                        uint32_t firstBit, StateKeyOrder stateKeys);
bool PassItemTransparentLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x,
                             const PassDrawItem& y, uint32_t firstBit, StateKeyOrder stateKeys);

// The forward loop's draw orders.
bool ForwardOpaqueLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x, const PassDrawItem& y);
bool ForwardTransparentLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x,
                            const PassDrawItem& y);

// Draws one queue pass by pass: base passes with ambient, SH, vertex and
// main-light lighting, one additive pass per further pixel light, handing
// consecutive equal set-ups to the batcher.
struct ForwardRenderLoop {
    static void Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue, bool opaque, bool disableBatching,
                    RenderTexture* existingMainShadowMap, const CulledLightSet& culledLights, bool linear,
                    bool clear);
    // Renders the record's shadow map (a temporary texture) for the loop's
    // view and keeps its world-to-shadow matrix; the keywords end in their
    // no-shadows state.
    static void RenderLightShadowMap(RenderLoop& loop, ShadowedLight& record, const ShadowCullData& shadowData,
                                     bool soft);
};
