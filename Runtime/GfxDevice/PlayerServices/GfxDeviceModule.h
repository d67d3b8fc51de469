#pragma once

class ModuleRegistry;

// The player's graphics services over the process device.
void RegisterGfxDeviceModule(ModuleRegistry& registry);
