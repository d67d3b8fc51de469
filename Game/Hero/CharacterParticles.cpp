#include "Game/Hero/CharacterParticles.h"

#include "Game/Framework/EventBus.h"
#include "ScriptAPI/Vector3.h"

using namespace OrvanEngine;

namespace Game {
namespace {

constexpr EventId kStopEvents[] = {Events::RunStarted, Events::RunEnded, Events::ParticlesSignal,
                                   Events::GameFlowStateSettled};

void StopOne(const sr::Ref<ParticleSystem>& system) {
    system->Stop();
    system->Clear();
}

}  // namespace

void CharacterParticles::StopAll() {
    StopOne(Effect01);
    StopOne(Effect02);
    StopOne(Effect03);
    StopOne(Effect04);
    StopOne(Effect05);
    StopOne(Effect06);
    StopOne(Effect07);
    StopOne(Effect17);
    StopOne(Effect18);
    StopOne(Effect19);
    StopOne(Effect20);
    StopOne(Effect08);
    StopOne(Effect09);
    StopOne(Effect10);
    StopOne(Effect11);
    StopOne(Effect12);
    StopOne(Effect13);
    StopOne(Effect14);
    StopOne(Effect15);
    StopOne(Effect16);
    StopOne(Effect21);
    StopOne(Effect22);
}

void CharacterParticles::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kStopEvents) EventBus::Listen(name, self);
    if (Effect03 != nullptr) Effect03->get_transform()->set_localPosition(Vector3::get_zero());
    if (Effect04 != nullptr) Effect04->get_transform()->set_localPosition(Vector3::get_zero());
    if (Effect16 != nullptr) Effect16->get_transform()->set_localPosition(Vector3(0, 0.3f, 0));
    get_transform()->set_localPosition(Vector3::get_zero());
}

void CharacterParticles::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
