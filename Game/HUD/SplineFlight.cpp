#include "Game/HUD/SplineFlight.h"

#include <string>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/SplineCamera.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Tween/TweenPath.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"

namespace Game {

void SplineFlight::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::CrashStarted>(self);
}

void SplineFlight::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SplineFlight::OnRunStarted() {
    CancelRunFlight();
    if (runStartDelay >= 0) runFlightWait = StartCoroutine(FlyAfter(runStartDelay));
}

void SplineFlight::CancelRunFlight() {
    if (runFlightWait != nullptr) StopCoroutine(runFlightWait);
    runFlightWait = nullptr;
}

sr::Coro SplineFlight::FlyAfter(float seconds) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(seconds);
    runFlightWait = nullptr;
    if (RunStartFlightAllowed()) Fly();
}

bool SplineFlight::RunStartFlightAllowed() const {
    // A run that ended while we waited gets no flight.
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return false;
    if (afterTutorialOnly && (TrackTutorial::get_IsInPlay() || TutorialSequencer::get_GuidedRunUnderWay()))
        return false;
    // Nor does one whose rig another shot has (a spring's, the special one).
    const sr::Ref<CameraManager> director = CameraManager::get_Instance();
    return director == nullptr || director->get_RunShotRequested();
}

void SplineFlight::Fly() {
    if (!flying) StartCoroutine(Flight());
}

void SplineFlight::Warn(std::string_view what) {
    OrvanEngine::Debug::LogWarning(
        sr::Str("SplineFlight on " + get_gameObject()->get_name()->ToUtf8() + ": " + std::string(what)));
}

sr::Ref<TweenPath> SplineFlight::PathNamed(const sr::Ref<System::String>& name) {
    if (name != nullptr) {
        for (const sr::Ref<TweenPath>& path : *GetComponents<TweenPath>())
            if (path->lookupName != nullptr && path->lookupName->Equals(name.get())) return path;
    }
    Warn("no path named " + (name != nullptr ? name->ToUtf8() : std::string("(none)")));
    return nullptr;
}

sr::Coro SplineFlight::Flight() {
    const sr::Ref<CameraManager> director = CameraManager::get_Instance();
    const sr::Ref<SplineCamera> shot = director != nullptr ? director->get_SplineCamera() : nullptr;
    if (shot == nullptr) {
        Warn("no run director with a spline shot");
        co_return;
    }
    const sr::Ref<TweenPath> along = PathNamed(positionPathName);
    const sr::Ref<TweenPath> look = PathNamed(lookPathName);
    if (along == nullptr || look == nullptr) co_return;
    shot->set_PositionPath(along);
    shot->set_LookPath(look);
    shot->set_Duration(duration);
    shot->Place(reverse);
    director->CutTo(shot);
    shot->Play(reverse, moveEase, lookEase);
    flying = true;
    while (shot != nullptr && shot->get_IsPlaying()) co_yield nullptr;
    flying = false;
    // Another shot asked for meanwhile, or the run's end, keeps the rig.
    if (director == nullptr || shot == nullptr || director->get_requestedCamera().get() != shot.get()) co_return;
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) co_return;
    // No blend time: a clean cut, the run shot at its own place at once.
    if (returnBlendTime > 0)
        director->RequestRunCamera(returnBlendTime);
    else
        director->CutToRunCamera();
}

}  // namespace Game
