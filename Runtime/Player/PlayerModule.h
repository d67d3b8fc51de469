#pragma once

class ModuleRegistry;

// The player core's managers: build, player and quality settings, input and
// time.
void RegisterPlayerModule(ModuleRegistry& registry);
