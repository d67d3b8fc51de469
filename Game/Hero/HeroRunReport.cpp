#include "Game/Hero/HeroRunReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PresentationServices.h"
#include "Game/Track/Track.h"
#include "Game/Cameras/CameraManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void HeroRunReport::Awake() {
    EventBus::Listen<Events::SceneReady>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::HeroPaceChanged>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::BossAimGesture>(sr::Ref<System::Object>(this));
}

void HeroRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void HeroRunReport::OnSceneReady() { OrvanEngine::RunSummary::Add(sr::Str(SceneReadyKey), 1); }

void HeroRunReport::OnHeroPaceChanged(sr::Ref<System::Object> pace) {
    const auto* told = dynamic_cast<const HeroPace*>(pace.get());
    OrvanEngine::RunSummary::Append(sr::Str(PacesKey),
                                    sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " zone " +
                                            (told != nullptr ? std::to_string(told->zone) : std::string("none"))));
}

void HeroRunReport::OnBossAimGesture(int32_t code) {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    std::string where;
    if (tracking != nullptr) {
        char height[32];
        std::snprintf(height, sizeof height, "%.2f", tracking->get_transform()->get_position().y);
        where = " lane " + std::to_string(tracking->GetLane()) + " height " + height;
    }
    OrvanEngine::RunSummary::Append(sr::Str(BossAimsKey), sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) +
                                                                   " code " + std::to_string(code) + where));
}

void HeroRunReport::ReportZone(const sr::Ref<CharacterSplineTracker>& tracking) {
    const bool inZone = tracking->get_InZone();
    if (inZone == lastInZone) return;
    lastInZone = inZone;
    OrvanEngine::RunSummary::Append(sr::Str(ZonesKey),
                                    sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) +
                                            (inZone ? " enter" : " exit")));
}

// The curve the run's track is laid by: read once the run is under way, when
// the saved runs that choose it have been loaded (the scene can be ready
// before the save is).
void HeroRunReport::ReportDifficulty() {
    if (Difficulty::Instance == nullptr) return;
    const OrvanEngine::Vector2 range = Difficulty::GetValueRange();
    OrvanEngine::RunSummary::Set(sr::Str(DifficultyKey), sr::Str(Difficulty::get_ModeLabel()->ToUtf8() + " " +
                                                                   std::to_string(range.x) + ".." +
                                                                   std::to_string(range.y)));
}

void HeroRunReport::LateUpdate() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const sr::Ref<CharacterSplineTracker> tracking = CharacterSplineTracker::runner;
    if (tracking == nullptr || tracking->get_Tracker() == nullptr || tracking->get_Motion() == nullptr ||
        !tracking->get_enabled())
        return;
    if (!reported) {
        reported = true;
        OrvanEngine::RunSummary::Set(sr::Str(FirstFrameKey), OrvanEngine::Time::get_frameCount());
        ReportDifficulty();
    }
    OrvanEngine::RunSummary::Append(sr::Str(LanesKey), tracking->GetLane());
    if (const sr::Ref<OrvanEngine::Camera> camera = MainCameraOrRig(); camera != nullptr) {
        const OrvanEngine::Vector3 seen = camera->WorldToViewportPoint(tracking->get_transform()->get_position());
        OrvanEngine::RunSummary::Append(sr::Str(ScreenXKey), std::round(seen.x * 1000.f) / 1000.f);
    }
    OrvanEngine::RunSummary::Append(sr::Str(DistanceKey), tracking->get_DistanceRun());
    OrvanEngine::RunSummary::Append(sr::Str(RunTimeKey), tracking->get_Motion()->runTime);
    const int32_t second = static_cast<int32_t>(tracking->get_Motion()->runTime);
    if (second < lastSecond) lastSecond = 0;  // a new run
    if (second > lastSecond) {
        lastSecond = second;
        OrvanEngine::RunSummary::Append(sr::Str(SecondDistanceKey), tracking->get_DistanceRun());
    }
    ReportMotion(tracking);
    ReportZone(tracking);
    ReportLockOn();
}

void HeroRunReport::ReportLockOn() {
    const sr::Ref<Track> track = Track::get_Instance();
    const sr::Ref<Track::TargetArray> targets = track != nullptr && track->get_IsTargeting() ? track->get_Targets()
                                                                                             : nullptr;
    sr::Ref<Enemy> locked;
    for (int32_t i = 0; targets != nullptr && i < targets->Length() && locked == nullptr; ++i)
        if ((*targets)[i]->Active) locked = sr::Ref<Enemy>(dynamic_cast<Enemy*>((*targets)[i]->Enemy.get()));
    if (locked.get() == lastLocked.get()) return;
    lastLocked = locked;
    const sr::Ref<OrvanEngine::Camera> camera = MainCameraOrRig();
    if (locked == nullptr || camera == nullptr) return;
    const OrvanEngine::Vector3 screen = camera->WorldToScreenPoint(locked->GetAimPoint());
    OrvanEngine::RunSummary::Append(
        sr::Str(LockOnsKey),
        sr::Str("frame " + std::to_string(OrvanEngine::Time::get_frameCount()) + " " +
                std::string(locked->GetClass()->Name()) + " lane " + std::to_string(locked->get_Lane()) + " at " +
                std::to_string(static_cast<int32_t>(screen.x)) + "," + std::to_string(static_cast<int32_t>(screen.y))));
}

void HeroRunReport::ReportMotion(const sr::Ref<CharacterSplineTracker>& tracking) {
    const sr::Ref<CharacterMotionStateMachine> machine = tracking->get_StateMachine();
    const sr::Ref<CharacterMotionState> top = machine != nullptr ? machine->Peek() : nullptr;
    const sr::Ref<System::String> state = sr::Str(top != nullptr ? std::string(top->GetClass()->Name()) : "none");
    if (lastMotionState == nullptr || lastMotionState != state) {
        lastMotionState = state;
        OrvanEngine::RunSummary::Append(sr::Str(MotionStatesKey), state);
    }
    const sr::Ref<CharacterAnimationControl> control = PlayerCharacter::get_AnimationControl();
    const sr::Ref<OrvanEngine::Animation> animation = control != nullptr ? control->Animation : nullptr;
    if (animation == nullptr) return;
    std::string playing;
    for (int32_t i = 0; i < animation->GetStateCount(); ++i) {
        const sr::Ref<OrvanEngine::AnimationState> clip = animation->GetStateAtIndex(i);
        if (!clip->get_enabled() || clip->get_weight() <= 0) continue;
        const sr::Ref<System::String> name = clip->get_name();
        if (name == control->RunSlowState || name == control->RunFastState) continue;
        playing += (playing.empty() ? "" : "+") + name->ToUtf8();
    }
    const sr::Ref<System::String> animations = sr::Str(playing);
    if (lastAnimations != nullptr && lastAnimations == animations) return;
    lastAnimations = animations;
    OrvanEngine::RunSummary::Append(sr::Str(AnimationsKey), animations);
}

}  // namespace Game
