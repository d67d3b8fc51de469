#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticlesClassRows.h"

void RegisterParticlesModule(ModuleRegistry& registry) {
    registry.Register(&RegisterParticlesClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<ParticleSystem>();
}
