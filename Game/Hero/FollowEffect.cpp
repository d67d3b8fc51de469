#include "Game/Hero/FollowEffect.h"

#include "Game/Hero/EffectRegistry.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

using namespace OrvanEngine;

namespace Game {

void FollowEffect::Update(int32_t mode, const sr::Ref<Transform>& anchor, float value) {
    if (Effect == nullptr) return;
    if (Playing) {
        if (mode == 2 && !Effect->IsAlive()) {
            Playing = false;
        } else if (mode == 1) {
            Effect->Stop();
            Playing = false;
        }
    } else if (mode == 0) {
        Play();
    }
    const sr::Ref<Transform> transform = Effect->get_transform();
    if (Playing) transform->set_position(anchor->get_position() + (AlongUp ? anchor->get_up() * -value : Vector3::get_zero()));
    transform->set_rotation(Quaternion::LookRotation(-anchor->get_forward(), anchor->get_up()));
}

void FollowEffect::Play() {
    if (Effect == nullptr) return;
    Playing = true;
    EffectRegistry::Play(Effect);
}

void FollowEffect::Stop() {
    if (Effect == nullptr) return;
    Playing = false;
    Effect->Stop();
}

}  // namespace Game
