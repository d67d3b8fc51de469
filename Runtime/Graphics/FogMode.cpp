#include "Runtime/Graphics/FogMode.h"

namespace {
FogMode s_FogMode = kFogDisabled;
}  // namespace

FogMode GetCurrentFogMode() { return s_FogMode; }
void SetCurrentFogMode(FogMode mode) { s_FogMode = mode; }
