#include "Game/Map/MapSpinner.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {

// Played only while the game's effects are heard.
void SpinnerPlayEffect(const sr::Ref<OrvanEngine::AudioSource>& sound) {
    if (sound != nullptr && GameAudioManager::get_SfxEnabled() && GameAudioManager::IsUnmuted()) sound->Play();
}

}  // namespace

void MapSpinner::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    if (spinCurve != nullptr) return;
    auto keys = sr::NewArray<OrvanEngine::Keyframe>(2);
    (*keys)[0] = OrvanEngine::Keyframe(0.f, 0.f, 0.f, 1.f);
    (*keys)[1] = OrvanEngine::Keyframe(1.f, 360.f, 1.f, 0.f);
    spinCurve = sr::New<OrvanEngine::AnimationCurve>(keys);
}

void MapSpinner::Start() {
    baseRotation = get_transform()->get_rotation();
    resting = false;
    const int32_t keys = spinCurve != nullptr ? spinCurve->get_length() : 0;
    spinDuration = keys > 0 ? (*spinCurve->get_keys())[keys - 1].get_time() : 0.f;
}

void MapSpinner::Update() {
    if (!MayMove()) return;
    time += OrvanEngine::Time::get_unscaledDeltaTime();
    if (resting) {
        if (time >= pauseLength) {
            time = 0.f;
            resting = false;
        }
        previousTime = time;
        return;
    }
    const float angle = spinCurve != nullptr ? spinCurve->Evaluate(time) : 0.f;
    get_transform()->set_rotation(baseRotation * Quaternion::AngleAxis(angle, Vector3::get_up()));
    PlayMoments();
    if (time >= spinDuration) {
        pauseLength = OrvanEngine::Random::Range(pauseMin, pauseMax);
        time = 0.f;
        resting = true;
    }
    previousTime = time;
}

void MapSpinner::PlayMoments() {
    if (Passed(kStartMoment)) {
        SpinnerPlayEffect(startSound);
        if (startParticles != nullptr) startParticles->Play();
        if (OrvanEngine::Random::Range(0, 10) <= 3) SpinnerPlayEffect(extraSound);
    }
    if (Passed(kMidMoment)) {
        SpinnerPlayEffect(midSound);
        if (midParticles != nullptr) midParticles->Play();
    }
}

}  // namespace Game
