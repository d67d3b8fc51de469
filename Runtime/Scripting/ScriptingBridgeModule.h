#pragma once

class ModuleRegistry;

// The bridge: the script runtime manager, text and script assets, the script
// component's script side and its internal calls, and the script field
// transfers.
void RegisterScriptingBridgeModule(ModuleRegistry& registry);
