#pragma once

class ModuleRegistry;

// The 2D physics script side: registers the 2D physics module, the script
// Collision2D its messages carry and the internal calls of its script classes.
void RegisterPhysics2DScriptingModule(ModuleRegistry& registry);
