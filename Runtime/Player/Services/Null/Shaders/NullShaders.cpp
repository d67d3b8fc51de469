// The shaders stand-in: no procedural materials, no shader queued.
#include "Runtime/Player/Services/ShaderServices.h"

namespace shader_services {
bool HasSubstanceSystem() { return false; }
void SubstanceSystemUpdate() {}
void UnloadQueuedShaders() {}
void ReleaseAllMaterialCachedProperties() {}
void ReleaseShaderSystem() {}
}  // namespace shader_services
