#pragma once
// The tutorial boss teaches the spring gestures: once shown it runs the
// drills of its step, each a pre-delay, a window in which the player must
// make the expected gesture, the boss's reaction to a good one and a post
// delay, all counted at timeFactor times the frame time; a missed window
// or a wrong gesture spoils the drills. When they end it advances the
// sequencer.
#include <cstdint>

#include "Game/Enemies/TutorialSequencer.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class BossVisuals;

// One gesture kind's drill: the boss's child it points at and the timings
// of the reaction to a good attempt.
class GestureDrill : public System::Object {
    SR_CLASS(GestureDrill, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, childName);
    SR_FIELD(float, reactionDelay) = 0;
    SR_FIELD(float, slowDuration) = 0;
    SR_FIELD(float, speedUpTime) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, slowCurve);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, target);
};

class TutorialBossController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialBossController, OrvanEngine::ScriptBehaviour);

public:
    using DrillList = System::Collections::Generic::List<sr::Ref<GestureDrill>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<BossVisuals>, visuals);
    SR_NONSERIALIZED_FIELD(int32_t, drillIndex) = -1;
    SR_NONSERIALIZED_FIELD(bool, noMistake) = true;
    SR_NONSERIALIZED_FIELD(float, reward) = 0;
    SR_NONSERIALIZED_FIELD(float, windowLeft) = 0;
    SR_NONSERIALIZED_FIELD(float, preDelay) = 0;
    SR_NONSERIALIZED_FIELD(float, windowTime) = 0;
    SR_NONSERIALIZED_FIELD(float, postDelay) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, expectedGesture) = 0;
    SR_NONSERIALIZED_FIELD(float, reactionDelay) = 0;
    SR_NONSERIALIZED_FIELD(float, slowDuration) = 0;
    SR_FIELD(float, introWait) = 2.f;
    SR_FIELD(float, timeFactor) = 1.f;
    SR_FIELD(float, goodTiming) = 0.75f;
    SR_FIELD(sr::Ref<DrillList>, drills);
    // Whether the drills have ended (the sequencer was advanced).
    SR_NONSERIALIZED_FIELD(bool, finished) = false;

    TutorialBossController() : drills(DrillList::New()) {}

    bool get_NoMistake() const { return noMistake; }
    bool IsWindowOpen() const;
    void BeginTutorial();
    // The gesture prompt's report of an attempt: its timing and gesture.
    void OnGestureAttempted(float timing, int32_t gesture);
    // One frame of the drills' counters with the scaled frame time; false
    // once the current item's post delay has run out.
    bool CountDown(float dt);

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnGestureAttempted);
    void Start();
    void OnEnable();
    void OnDisable();
    sr::Coro Run();
    sr::Coro RunDrills();
    // Takes the step's current item's timings; false without one.
    bool TakeItem(const sr::Ref<SequenceStep>& step);
    void PlayReaction();
};

}  // namespace Game
