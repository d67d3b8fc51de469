#pragma once

class ModuleRegistry;

// The 3D physics script side: registers the physics module, the script
// objects its messages carry and the internal calls of its script classes.
void RegisterPhysicsScriptingModule(ModuleRegistry& registry);
