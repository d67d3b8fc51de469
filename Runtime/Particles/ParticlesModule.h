#pragma once

class ModuleRegistry;

// Particle systems, and the player's particle update.
void RegisterParticlesModule(ModuleRegistry& registry);
