#pragma once
#include <string>
#include <vector>

// Adds the internal calls of OrvanEngine.QualitySettings,
// OrvanEngine.RenderSettings and OrvanEngine.Skybox to the internal-call table
// (RegisterGraphicsScriptingModule has the engine run it).
void RegisterSettingsInternalCalls();
// The bodies' names, in registration order.
const std::vector<std::string>& SettingsInternalCallNames();
