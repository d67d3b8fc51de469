#include "ScriptAPI/ParticleSystem.h"

#include "ScriptAPI/BehaviourInternalCalls.h"
#include <vector>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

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

namespace {

bool Alive(const Object* object) { return !Object::CompareBaseObjects(object, nullptr); }

// The particle systems below the transform, root first and depth first: a
// child without a particle system is skipped with everything below it.
void CollectChildParticleSystems(const sr::Ref<Transform>& root, std::vector<sr::Ref<ParticleSystem>>& out) {
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i) {
        sr::Ref<Transform> child = root->GetChild(i);
        sr::Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>();
        if (!Alive(system.get())) continue;
        out.push_back(system);
        CollectChildParticleSystems(child, out);
    }
}

}  // namespace

sr::Ref<sr::Array<sr::Ref<ParticleSystem>>> ParticleSystem::Systems(bool withChildren) {
    const sr::Ref<ParticleSystem> self(this);
    std::vector<sr::Ref<ParticleSystem>> systems{self};
    if (withChildren) CollectChildParticleSystems(get_transform(), systems);
    auto all = sr::Array<sr::Ref<ParticleSystem>>::New(int32_t(systems.size()));
    for (size_t i = 0; i < systems.size(); ++i) (*all)[int32_t(i)] = systems[i];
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
