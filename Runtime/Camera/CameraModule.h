#pragma once

class ModuleRegistry;

// Cameras, lights, light probes, the render and graphics settings, and the
// player's rendering services. Registers the graphics module first.
void RegisterCameraModule(ModuleRegistry& registry);
