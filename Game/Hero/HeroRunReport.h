#pragma once
// The hero's lines in a headless run's summary: how often a character scene
// was set up; from the frame the hero is first on the track, the difficulty
// curve the run is laid by, and in each frame his lane, the distance he has
// run and the run's time; the motion state on top of the hero's machine
// and the animations he plays besides the run cycles, each when it changes;
// the enemy the lock-on holds, each time the lock goes to another, with the
// frame and the screen point its reticules are drawn at; each time he enters
// or leaves a zone piece, and each change of pace he tells, with the frame
// and the pace's zone; each aim code his gestures give on the boss's spring.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterSplineTracker;

class HeroRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HeroRunReport, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view SceneReadyKey = "hero scene ready";
    static constexpr std::string_view LanesKey = "hero lanes";
    // Per frame, where the hero stands across the picture of the camera
    // that films him: 0 at the left edge, 1 at the right (a fraction, so
    // whatever the screen's size).
    static constexpr std::string_view ScreenXKey = "hero screen x";
    static constexpr std::string_view DistanceKey = "hero distances";
    // The distance run at each whole second of the run's clock.
    static constexpr std::string_view SecondDistanceKey = "distance";
    static constexpr std::string_view RunTimeKey = "hero run times";
    static constexpr std::string_view FirstFrameKey = "hero first frame";
    static constexpr std::string_view DifficultyKey = "difficulty";
    static constexpr std::string_view MotionStatesKey = "hero motion states";
    static constexpr std::string_view AnimationsKey = "hero animations";
    static constexpr std::string_view LockOnsKey = "hero lock-ons";
    static constexpr std::string_view ZonesKey = "hero zones";
    static constexpr std::string_view PacesKey = "hero paces";
    // Each aim code the hero's gestures give at the top of the boss's
    // spring, with the frame, his lane and his height.
    static constexpr std::string_view BossAimsKey = "hero boss aims";

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnSceneReady);
    SR_METHOD(OnHeroPaceChanged);
    SR_METHOD(OnBossAimGesture);
    void Awake();
    void OnDestroy();
    void LateUpdate();
    void OnSceneReady();
    void OnHeroPaceChanged(sr::Ref<System::Object> pace);
    void OnBossAimGesture(int32_t code);
    void ReportZone(const sr::Ref<CharacterSplineTracker>& tracking);
    void ReportDifficulty();
    void ReportMotion(const sr::Ref<CharacterSplineTracker>& tracking);
    void ReportLockOn();

    SR_PRIVATE_FIELD(sr::Ref<System::String>, lastMotionState);
    SR_PRIVATE_FIELD(sr::Ref<System::String>, lastAnimations);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Component>, lastLocked);

    SR_PRIVATE_FIELD(bool, reported) = false;
    SR_PRIVATE_FIELD(bool, lastInZone) = false;
    SR_PRIVATE_FIELD(int32_t, lastSecond) = 0;
};

}  // namespace Game
