#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the particles module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kParticlesClassRows[] = {
    ORVAN_CLASS_ROW(ParticleSystem, Component, kConcrete, 66, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(ParticleSystemRenderer, Renderer, kConcrete, 67, kCallbacksI, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(TrailRenderer, Renderer, kConcrete, 38, kCallbacksI),
    ORVAN_CLASS_ROW(LineRenderer, Renderer, kConcrete, 47, kCallbacksI),
    ORVAN_CLASS_ROW(WindZone, Behaviour, kConcrete, 75, kCallbacksNone),
    // The legacy family.
    ORVAN_CLASS_ROW(ParticleAnimator, Component, kConcrete, 9, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(EllipsoidParticleEmitter, ParticleEmitter, kConcrete, 11, kCallbacksIC,
                    .required = {kClassTransform}),
    ORVAN_CLASS_ROW(ParticleRenderer, Renderer, kConcrete, 20, kCallbacksNone),
    ORVAN_CLASS_ROW(WorldParticleCollider, Component, kConcrete, 30, kCallbacksNone, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(MeshParticleEmitter, ParticleEmitter, kConcrete, 33, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleEmitter, Component, kAbstract, 34, kCallbacksIC),
};

// Adds the rows alone. RegisterParticlesModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterParticlesClassRows(ModuleRegistry& registry) { registry.AddClassRows(kParticlesClassRows); }
