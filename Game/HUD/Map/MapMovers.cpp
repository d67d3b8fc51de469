#include "Game/HUD/Map/MapMovers.h"

#include "Game/Cameras/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/Map/MapCamera.h"
#include "Game/HUD/Map/MapNames.h"
#include "Game/HUD/Map/MapProgressTracker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

float MapCamera::CurrentSizeRatio() {
    const sr::Ref<MapCamera> camera = get_Instance();
    return camera == nullptr ? 1.f : camera->sizeRatio;
}

bool MapCamera::InStageTransition() {
    const sr::Ref<MapCamera> camera = get_Instance();
    return camera != nullptr && camera->inTransition;
}

void MapSpinner::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    if (spinCurve != nullptr) return;
    auto keys = sr::NewArray<OrvanEngine::Keyframe>(2);
    (*keys)[0] = OrvanEngine::Keyframe(0.f, 0.f, 0.f, 1.f);
    (*keys)[1] = OrvanEngine::Keyframe(1.f, 360.f, 1.f, 0.f);
    spinCurve = sr::New<OrvanEngine::AnimationCurve>(keys);
}

void MapSpinner::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::AddListener(MapNames::MapShown, self);
    EventBus::AddListener(MapNames::MapHidden, self);
}

void MapSpinner::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapSpinner::Start() {
    baseRotation = get_transform()->get_rotation();
    resting = false;
    const int32_t keys = spinCurve != nullptr ? spinCurve->get_length() : 0;
    spinDuration = keys > 0 ? (*spinCurve->get_keys())[keys - 1].get_time() : 0.f;
}

void MapSpinner::Update() {
    if (!active || MapProgressTracker::get_Instance() == nullptr) return;
    if (MenuScreenManager::get_IsScreenOpen() || MapCamera::InStageTransition()) return;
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
        PlaySound(startSound);
        if (startParticles != nullptr) startParticles->Play();
        if (OrvanEngine::Random::Range(0, 10) <= 3) PlaySound(extraSound);
    }
    if (Passed(kMidMoment)) {
        PlaySound(midSound);
        if (midParticles != nullptr) midParticles->Play();
    }
}

void MapSpinner::PlaySound(const sr::Ref<OrvanEngine::AudioSource>& sound) {
    if (sound != nullptr && GameAudioManager::get_SfxEnabled() && GameAudioManager::IsUnmuted()) sound->Play();
}

void MapZoomScaler::Awake() {
    target = get_transform();
    baseScale = target->get_localScale();
    startRatio = ratio;
}

void MapZoomScaler::Update() {
    const float r = MapCamera::CurrentSizeRatio();
    if (OrvanEngine::Mathf::Approximately(r, ratio)) return;
    ratio = mirrorInTransition && MapCamera::InStageTransition() ? startRatio + (startRatio - r) : r;
    target->set_localScale(baseScale * ratio);
}

}  // namespace Game
