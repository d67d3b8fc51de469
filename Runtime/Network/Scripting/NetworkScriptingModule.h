#pragma once
class ModuleRegistry;

// The network module with its script side: the BitStream bodies, state
// serialization by scripts, RPCs reaching attributed script methods,
// "OnNetworkInstantiate" and the scripted destroy of network views.
void RegisterNetworkScriptingModule(ModuleRegistry& registry);
