#pragma once
#include <string>
#include <vector>

// Adds the internal calls of OrvanEngine.Renderer, MaterialPropertyBlock
// and Gradient to the internal-call table
// (RegisterGraphicsScriptingModule has the engine run it at its
// internal-call step).
void RegisterRendererInternalCalls();
// The bodies' names, in registration order.
const std::vector<std::string>& RendererInternalCallNames();
