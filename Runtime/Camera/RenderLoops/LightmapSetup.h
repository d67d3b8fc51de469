#pragma once
#include <cstdint>
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

class Material;
class Texture;

// One lightmap index: the lightmap, the second of a dual or directional
// pair, a third texture.
struct LightmapEntry {
    Texture* textures[3] = {nullptr, nullptr, nullptr};
};

// What the render loops read of the level's lightmap settings. The lightmap
// settings manager installs its own view; until then the level has none.
struct LightmapSettingsView {
    const LightmapEntry* lightmaps = nullptr;
    int count = 0;
    int mode = 0;  // 0 single, 1 dual, 2 directional
    bool useDualInForward = false;
    Texture* defaultLightmap = nullptr;  // stands in for a missing second or third texture
};

const LightmapSettingsView& GetLightmapSettingsView();
// Null restores the empty view. Not owned.
void SetLightmapSettingsView(const LightmapSettingsView* view);

// The four lightmap keywords (created with the light keywords at start-up).
void InitializeLightmapKeywords();
int GetLightmapOnKeyword();
int GetLightmapOffKeyword();
int GetDirLightmapOnKeyword();
int GetDirLightmapOffKeyword();

// The world matrix and its type on the device.
void SetObjectMatrix(const Matrix4x4f& matrix, int transformType);
// The quality level's soft vegetation.
bool IsSoftVegetationEnabled();
// Requirement flags of a pass: bit 0 soft vegetation.
bool IsPassRequirementAllowedByQuality(uint32_t requiredOptions);
// The pass of the material's shader's active subshader.
bool IsPassAllowedByQuality(int passIndex, Material& material);
// Binds the renderer's lightmap and switches the lightmap keywords; false
// (keywords off, nothing bound) when the index names no lightmap.
bool SetupLightmaps(const LightmapSettingsView& settings, int lightmapIndex, const Vector4f& scaleOffset,
                    bool setMatrix);
