// Bodies of OrvanEngine.ParticleSystem, ParticleEmitter and ParticleAnimator.
#include "Runtime/Particles/Scripting/ParticlesScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

// Never touches a system while a job updates it.
ParticleSystem& SelfParticleSystem(ScriptingObjectPtr self) {
    ParticleSystem& system = *ScriptingObjectToNativeOrRaise<ParticleSystem>(self);
    ParticleSystem::CompletePendingUpdates(system);
    return system;
}

float ParticleSystem_get_startDelay(ScriptingObjectPtr self) { return SelfParticleSystem(self).GetStartDelay(); }
bool ParticleSystem_get_isPlaying(ScriptingObjectPtr self) { return SelfParticleSystem(self).IsPlaying(); }
float ParticleSystem_get_duration(ScriptingObjectPtr self) { return SelfParticleSystem(self).GetDuration(); }
void ParticleSystem_set_startSpeed(ScriptingObjectPtr self, float value) {
    SelfParticleSystem(self).SetStartSpeed(value);
}
float ParticleSystem_get_startLifetime(ScriptingObjectPtr self) { return SelfParticleSystem(self).GetStartLifetime(); }
void ParticleSystem_Internal_Play(ScriptingObjectPtr self) { ParticleSystem::Play(SelfParticleSystem(self), true); }
void ParticleSystem_Internal_Stop(ScriptingObjectPtr self) { ParticleSystem::Stop(SelfParticleSystem(self)); }
void ParticleSystem_Internal_Clear(ScriptingObjectPtr self) { ParticleSystem::Clear(SelfParticleSystem(self), true); }
bool ParticleSystem_Internal_IsAlive(ScriptingObjectPtr self) {
    return ParticleSystem::IsAlive(SelfParticleSystem(self));
}

void ParticleEmitter_set_emit(ScriptingObjectPtr self, bool value) {
    ScriptingObjectToNativeOrRaise<ParticleEmitter>(self)->SetEmit(value);
}
int ParticleEmitter_get_particleCount(ScriptingObjectPtr self) {
    return int(ScriptingObjectToNativeOrRaise<ParticleEmitter>(self)->GetParticleCount());
}
void ParticleAnimator_set_autodestruct(ScriptingObjectPtr self, bool value) {
    ScriptingObjectToNativeOrRaise<ParticleAnimator>(self)->SetAutodestruct(value);
}

void RegisterParticlesInternalCalls() {
    AddInternalCall("OrvanEngine.ParticleSystem::get_startDelay", &ParticleSystem_get_startDelay);
    AddInternalCall("OrvanEngine.ParticleSystem::get_isPlaying", &ParticleSystem_get_isPlaying);
    AddInternalCall("OrvanEngine.ParticleSystem::get_duration", &ParticleSystem_get_duration);
    AddInternalCall("OrvanEngine.ParticleSystem::set_startSpeed", &ParticleSystem_set_startSpeed);
    AddInternalCall("OrvanEngine.ParticleSystem::get_startLifetime", &ParticleSystem_get_startLifetime);
    AddInternalCall("OrvanEngine.ParticleSystem::Internal_Play", &ParticleSystem_Internal_Play);
    AddInternalCall("OrvanEngine.ParticleSystem::Internal_Stop", &ParticleSystem_Internal_Stop);
    AddInternalCall("OrvanEngine.ParticleSystem::Internal_Clear", &ParticleSystem_Internal_Clear);
    AddInternalCall("OrvanEngine.ParticleSystem::Internal_IsAlive", &ParticleSystem_Internal_IsAlive);
    AddInternalCall("OrvanEngine.ParticleEmitter::set_emit", &ParticleEmitter_set_emit);
    AddInternalCall("OrvanEngine.ParticleEmitter::get_particleCount", &ParticleEmitter_get_particleCount);
    AddInternalCall("OrvanEngine.ParticleAnimator::set_autodestruct", &ParticleAnimator_set_autodestruct);
}

}  // namespace

void RegisterParticlesScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterParticlesModule);
    registry.AddInternalCalls(&RegisterParticlesInternalCalls);
}
