#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/CulledLight.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

// The vertex-lit pass word: bits 0-7 the pass index, bit 16 the entry's first
// drawn pass, bit 17 set on every pass of an entry that draws more than one.
enum : uint32_t { kVertexLitFirstBit = 1u << 16, kVertexLitMultipleBit = 1u << 17 };

// Whether a pass of the object draws on the vertex-lit path.
bool VertexLitPassFilter(uint32_t availableOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                         bool rgbmPasses);

// Whether the renderer's lightmap index names a lightmap of the level's
// settings that has its first texture.
bool IsVertexLitLightmapped(int lightmapIndex, const LightmapSettingsView& lightmaps);

// Draws one queue with per-vertex lighting (up to the device's lights) and
// lightmaps; no additive passes and no shadows.
struct VertexLitRenderLoop {
    static void Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue, bool opaque,
                    const CulledLightSet& culledLights, bool linear, bool clear);
};
