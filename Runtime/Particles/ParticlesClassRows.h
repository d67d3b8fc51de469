#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the particles module: ID, base, name, kind, list and callbacks.
inline constexpr ClassRow kParticlesClassRows[] = {
    ORVAN_CLASS_ROW(ParticleSystem, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleSystemRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(TrailRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(LineRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(WindZone, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    // The legacy family.
    ORVAN_CLASS_ROW(ParticleAnimator, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(EllipsoidParticleEmitter, ParticleEmitter, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleRenderer, Renderer, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(WorldParticleCollider, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(MeshParticleEmitter, ParticleEmitter, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleEmitter, Component, kAbstract, kClassListCore, kCallbacksIC),
};

// Adds the rows alone. RegisterParticlesModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterParticlesClassRows(ModuleRegistry& registry) { registry.AddClassRows(kParticlesClassRows); }
