#include "Game/Audio/SfxSequence.h"

#include "Game/Audio/GameAudioManager.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

void SfxSequence::Start() {
    const int32_t n = ClipCount();
    if (n <= 0) return;
    active = true;
    elapsed = 0.f;
    order = sr::Array<int32_t>::New(5 * n);
    for (int32_t& entry : *order) entry = OrvanEngine::Random::Range(0, n);
}

void SfxSequence::Update() {
    if (!active) return;
    const double r = double(rate) * double(rateScale);
    if (r > 0.000001 && elapsed >= 1.0 / r) {
        elapsed = 0.f;
        if (ClipCount() <= 0 || order.get() == nullptr) return;
        index = (index + 1) % order->Length();
        GameAudioManager::PlaySfx((*clips)[(*order)[index]], false);
        return;
    }
    elapsed += OrvanEngine::Time::get_deltaTime();
}

sr::Ref<OrvanEngine::AudioClip> SfxSequence::RandomClip() const {
    const int32_t n = ClipCount();
    return n > 0 ? (*clips)[OrvanEngine::Random::Range(0, n)] : nullptr;
}

void SingleSfxPlayer::PlayClip() {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

}  // namespace Game
