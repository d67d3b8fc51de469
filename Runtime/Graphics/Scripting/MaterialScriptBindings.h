#pragma once
#include <string>
#include <vector>

// Adds the internal calls of OrvanEngine.Shader and OrvanEngine.Material to
// the internal-call table (RegisterGraphicsScriptingModule has the engine run
// it at its internal-call step).
void RegisterMaterialInternalCalls();
// The bodies' names, in registration order.
const std::vector<std::string>& MaterialInternalCallNames();
