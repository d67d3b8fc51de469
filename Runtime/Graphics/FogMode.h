#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The scene's fog mode, which shader programs pick their fog variant by: the
// render settings' mode while their fog is on, else kFogDisabled.
FogMode GetCurrentFogMode();
void SetCurrentFogMode(FogMode mode);
