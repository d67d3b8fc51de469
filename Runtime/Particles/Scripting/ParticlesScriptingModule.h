#pragma once

class ModuleRegistry;

// The script side of particle systems: registers the particles module, then
// the bodies of OrvanEngine.ParticleSystem and of the legacy emitter and
// animator.
void RegisterParticlesScriptingModule(ModuleRegistry& registry);
