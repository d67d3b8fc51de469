#pragma once

// What the player asks of shaders and materials. OrvanPlayerNullShaders has
// no procedural materials and no shader; the shader library takes its place
// when it lands.
namespace shader_services {

bool HasSubstanceSystem();
void SubstanceSystemUpdate();
// Shaders queued for unloading take the error shader's compiled form; then
// every material refreshes its shader state.
void UnloadQueuedShaders();
// Every material left releases its cached property data.
void ReleaseAllMaterialCachedProperties();
// The error shader's compiled form and the parser's tables.
void ReleaseShaderSystem();

}  // namespace shader_services
