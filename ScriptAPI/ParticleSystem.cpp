#include "ScriptAPI/ParticleSystem.h"

#include "ScriptAPI/BehaviourInternalCalls.h"
#include "ScriptAPI/GameObject.h"

namespace OrvanEngine {

float ParticleSystem::get_startDelay() { return BehaviourInternalCalls::ParticleSystem_GetStartDelay(this); }
bool ParticleSystem::get_isPlaying() { return BehaviourInternalCalls::ParticleSystem_GetIsPlaying(this); }
float ParticleSystem::get_duration() { return BehaviourInternalCalls::ParticleSystem_GetDuration(this); }
void ParticleSystem::set_startSpeed(float value) { BehaviourInternalCalls::ParticleSystem_SetStartSpeed(this, value); }
float ParticleSystem::get_startLifetime() { return BehaviourInternalCalls::ParticleSystem_GetStartLifetime(this); }

void ParticleSystem::Internal_Play(const sr::Ref<ParticleSystem>& self) {
    BehaviourInternalCalls::ParticleSystem_InternalPlay(self.get());
}
void ParticleSystem::Internal_Stop(const sr::Ref<ParticleSystem>& self) {
    BehaviourInternalCalls::ParticleSystem_InternalStop(self.get());
}
void ParticleSystem::Internal_Clear(const sr::Ref<ParticleSystem>& self) {
    BehaviourInternalCalls::ParticleSystem_InternalClear(self.get());
}
bool ParticleSystem::Internal_IsAlive(const sr::Ref<ParticleSystem>& self) {
    return BehaviourInternalCalls::ParticleSystem_InternalIsAlive(self.get());
}

sr::Ref<sr::Array<sr::Ref<ParticleSystem>>> ParticleSystem::Systems(bool withChildren) {
    const sr::Ref<ParticleSystem> self(this);
    if (!withChildren) {
        auto one = sr::Array<sr::Ref<ParticleSystem>>::New(1);
        (*one)[0] = self;
        return one;
    }
    // Inactive children too: a system switched off still gets stopped and
    // cleared with its parent.
    auto below = get_gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    int32_t others = 0;
    for (const sr::Ref<ParticleSystem>& system : *below)
        if (system.get() != this) ++others;
    auto all = sr::Array<sr::Ref<ParticleSystem>>::New(others + 1);
    (*all)[0] = self;
    int32_t at = 1;
    for (const sr::Ref<ParticleSystem>& system : *below)
        if (system.get() != this) (*all)[at++] = system;
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (const sr::Ref<ParticleSystem>& system : *Systems(withChildren)) Internal_Play(system);
}

void ParticleSystem::Stop(bool withChildren) {
    for (const sr::Ref<ParticleSystem>& system : *Systems(withChildren)) Internal_Stop(system);
}

void ParticleSystem::Clear(bool withChildren) {
    for (const sr::Ref<ParticleSystem>& system : *Systems(withChildren)) Internal_Clear(system);
}

bool ParticleSystem::IsAlive(bool withChildren) {
    for (const sr::Ref<ParticleSystem>& system : *Systems(withChildren))
        if (Internal_IsAlive(system)) return true;
    return false;
}

}  // namespace OrvanEngine
