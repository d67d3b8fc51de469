#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/CulledLight.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class Light;
struct VisibleNode;

// Which lights light one object drawn by the forward loop and how: the main
// directional light, the pixel lights of the additive passes, up to four
// vertex lights of the base pass, and the rest folded into spherical
// harmonics with the ambient colour. Stored in the frame's byte buffer,
// directly followed by the pixel lights' then the vertex lights' pointers.
struct ObjectLightSetup {
    float sh[27];  // coefficient 0 red, green, blue, then coefficient 1, ...
    const CulledLight* mainLight;
    int32_t pixelLightCount;
    int32_t vertexLightCount;
    float pixelFade;
    float vertexFade;

    const CulledLight* const* GetLights() const { return reinterpret_cast<const CulledLight* const*>(this + 1); }
    const CulledLight* GetPixelLight(int i) const { return GetLights()[i]; }
    const CulledLight* GetVertexLight(int i) const { return GetLights()[pixelLightCount + i]; }
};

// Byte buffers of the render loops; blocks are addressed by offset because
// the storage moves while it grows.
using LightSetupBuffer = DynamicArray<uint8_t>;

inline const ObjectLightSetup& GetObjectLightSetup(const LightSetupBuffer& buffer, size_t offset) {
    return *reinterpret_cast<const ObjectLightSetup*>(buffer.data() + offset);
}

// An index into the culled lights with its score for one object.
struct LightImportance {
    int32_t index;
    float score;
};

// Scores the listed lights for an object at the centre and sorts them by
// descending score (ties in no defined order).
void SortLightsByImportance(DynamicArray<LightImportance>& out, const int* lightIndices, int count,
                            const CulledLightSet& set, const Vector3f& objectCenter);

// The vertex-lit loop's choice: an int32 count, then that many pointers
// (unaligned), the most important first, at most 8.
void CollectVertexLitLights(LightSetupBuffer& buffer, const int* lightIndices, int count, const CulledLightSet& set,
                            const VisibleNode& node);

// The forward loop's choice for one object; appends its ObjectLightSetup.
void CollectForwardLights(LightSetupBuffer& buffer, const int* lightIndices, int count, const CulledLightSet& set,
                          const VisibleNode& node, bool objectLightmapped, bool lightmapsModeIsOne,
                          bool vertexLitFallback, int pixelLightCount, bool noAdditivePass,
                          const ColorRGBAf& ambient);

void AddLightToSH(const VisibleNode& node, const Light& light, ObjectLightSetup& setup, float weight);
// The seven SH vectors of the device's built-in values.
void SetSHShaderParams(const float sh[27]);

// Before a base pass: SH, the four vertex lights (and "VERTEXLIGHT_ON"), the
// main light.
void SetupForwardBaseLights(const ObjectLightSetup& setup);
// Before an additive pass of one pixel light.
void SetupForwardAddLight(const Light& light, float fade);
// Before a vertex-lit pass: the device's fixed-function lights.
void SetupVertexLitLights(int count, const CulledLight* const* lights);

// Creates "VERTEXLIGHT_ON" (at start-up).
void InitializeVertexLightKeyword();
int GetVertexLightKeyword();
