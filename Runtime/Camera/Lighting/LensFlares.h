#pragma once
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector3f.h"

// The flares lights hold. The lens-flare renderer draws them once it exists;
// until then the records are kept here and nothing is drawn.
struct LensFlareRecord {
    int flare = 0;  // the flare asset's instance ID
    Vector3f position{0.f, 0.f, 0.f};  // a direction when directional
    bool directional = false;
    ColorRGBAf color;
    uint32_t layers = 0;
    uint32_t ignoreLayers = 0;
    float brightness = 0.f;
    float fadeSpeed = 0.f;
};

// A new handle (never -1).
int AddLensFlare();
// Unknown handles are ignored.
void UpdateLensFlare(int handle, const LensFlareRecord& record);
void DeleteLensFlare(int handle);
// Null for an unknown handle.
const LensFlareRecord* FindLensFlare(int handle);
int GetLensFlareCount();

// The halos lights hold; the halo manager answers 0 (no halo) until it
// exists, so a light never holds one.
int AddHalo();
