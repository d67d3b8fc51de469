// Bodies of behaviours, particle systems, text assets and gizmos.
#include <cstring>

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Core/Objects/TextAsset.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

Behaviour& SelfBehaviour(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Behaviour>(self); }

bool Behaviour_get_enabled(ScriptingObjectPtr self) { return SelfBehaviour(self).GetEnabled(); }
void Behaviour_set_enabled(ScriptingObjectPtr self, bool value) { SelfBehaviour(self).SetEnabled(value); }
// The behaviour sits in its update lists exactly while it is enabled and its
// game object is active in the hierarchy.
bool Behaviour_get_isActiveAndEnabled(ScriptingObjectPtr self) { return SelfBehaviour(self).IsAddedToManager(); }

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

// The text ends at the first zero byte; the bytes keep every one.
ScriptingStringPtr TextAsset_get_text(ScriptingObjectPtr self) {
    return ScriptingStringNew(ScriptingObjectToNativeOrRaise<TextAsset>(self)->GetScript().c_str());
}
ScriptingArrayPtr TextAsset_get_bytes(ScriptingObjectPtr self) {
    const EngineString& script = ScriptingObjectToNativeOrRaise<TextAsset>(self)->GetScript();
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr byteClass = manager ? manager->GetCommonClasses().byteClass : nullptr;
    const int length = int(script.size());
    ScriptingArrayPtr bytes = ScriptingArrayNew(byteClass, 1, length);
    if (length > 0) std::memcpy(ScriptingArrayElementPtr(bytes, 0, 1), script.data(), size_t(length));
    return bytes;
}

// The player draws no gizmos; the calls take anything, null included.
void Gizmos_INTERNAL_CALL_DrawLine(const void*, const void*) {}
void Gizmos_INTERNAL_CALL_DrawIcon(const void*, ScriptingStringPtr, bool) {}
void Gizmos_INTERNAL_set_color(const void*) {}

}  // namespace

void RegisterBehaviourBindings() {
    AddInternalCall("OrvanEngine.Behaviour::get_enabled", &Behaviour_get_enabled);
    AddInternalCall("OrvanEngine.Behaviour::set_enabled", &Behaviour_set_enabled);
    AddInternalCall("OrvanEngine.Behaviour::get_isActiveAndEnabled", &Behaviour_get_isActiveAndEnabled);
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
    AddInternalCall("OrvanEngine.TextAsset::get_text", &TextAsset_get_text);
    AddInternalCall("OrvanEngine.TextAsset::get_bytes", &TextAsset_get_bytes);
    AddInternalCall("OrvanEngine.Gizmos::INTERNAL_CALL_DrawLine", &Gizmos_INTERNAL_CALL_DrawLine);
    AddInternalCall("OrvanEngine.Gizmos::INTERNAL_CALL_DrawIcon", &Gizmos_INTERNAL_CALL_DrawIcon);
    AddInternalCall("OrvanEngine.Gizmos::INTERNAL_set_color", &Gizmos_INTERNAL_set_color);
}
