#pragma once

class ModuleRegistry;

// The particle system component.
void RegisterParticlesModule(ModuleRegistry& registry);
