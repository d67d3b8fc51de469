#pragma once
// The tutorial boss teaches the spring gestures. Once its intro wait is
// over it shows, flies in to the hero along its arrival curve and holds its
// place before him, and runs the drills of its step: each a pre-delay, a
// window in which the player must make the expected gesture, the boss's
// reaction to a good one (its clip and voice, a slow-down of time along
// the drill's curve), and a post delay, all counted at timeFactor times the
// frame time. A missed window or a wrong gesture spoils the drills: the
// boss then plays its failure (a camera move, its clips and voice) instead
// of its defeat. A ring spins and shrinks at the drill's target while a
// window is open, and the hero's model hovers between the reactions. When
// the drills end the boss goes back onto a lane, from where it can leave,
// it advances the sequencer and tells the hero's aiming how the drills
// went (TutorialAimStepDone, or TutorialAimTimeout after a mistake).
#include <cstdint>
#include <string_view>

#include "Game/Tutorial/SequenceStep.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class BossAnimator;
class BossAudio;
class BossMotion;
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
    // The message the hero's tracker object gets at a good attempt.
    static constexpr std::string_view GoodAttemptMessage = "OnTutorialGoodAttempt";
    static constexpr std::string_view MistakeRoutineName = "VoiceMistake";
    static constexpr int32_t kRingQueue = 3250;

    SR_NONSERIALIZED_FIELD(sr::Ref<BossMotion>, motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossVisuals>, visuals);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAudio>, audio);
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
    // Seconds since the good attempt, at the drills' pace.
    SR_NONSERIALIZED_FIELD(float, reactionElapsed) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, anchor);
    SR_FIELD(OrvanEngine::Vector3, arrivalStart);
    SR_FIELD(OrvanEngine::Vector3, arrivalEnd);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, arrivalPath);
    SR_FIELD(float, introWait) = 2.f;
    SR_FIELD(float, timeFactor) = 1.f;
    SR_FIELD(float, reactionSpeed) = 1.f;
    SR_FIELD(bool, bossHovering) = true;
    SR_FIELD(float, goodTiming) = 0.75f;
    SR_FIELD(sr::Ref<DrillList>, drills);
    // The drill's ring: drawn twice with two materials, spinning both ways,
    // from the larger scale down to the smaller as the window runs out.
    SR_FIELD(OrvanEngine::Color, ringColor) = OrvanEngine::Color(1, 1, 1, 1);
    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, ringMesh);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, ringMaterialA);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, ringMaterialB);
    SR_FIELD(float, ringScaleMin) = 0.5f;
    SR_FIELD(float, ringScaleMax) = 1.5f;
    SR_FIELD(float, ringAlpha) = 1.f;
    // The hero's model's wobble, as the boss's own.
    SR_FIELD(OrvanEngine::Vector3, heroHoverAmplitude);
    SR_FIELD(OrvanEngine::Vector3, heroHoverFrequency);
    SR_FIELD(float, heroHoverFadeSpeed) = 1.f;
    SR_NONSERIALIZED_FIELD(bool, heroHovering) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, heroHoverPhase);
    SR_NONSERIALIZED_FIELD(float, heroHoverWeight) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, heroHoverBase);
    // The failure: its camera move's four values and the wait before the
    // boss's failure clip.
    SR_FIELD(float, failureCameraA) = 0;
    SR_FIELD(float, failureCameraB) = 0;
    SR_FIELD(float, failureCameraC) = 0;
    SR_FIELD(float, failureCameraD) = 0;
    SR_FIELD(float, failureDelay) = 1.f;
    // Whether the boss has arrived and the drills have ended (the
    // sequencer was advanced), and how: defeated or failed.
    SR_NONSERIALIZED_FIELD(bool, arrived) = false;
    SR_NONSERIALIZED_FIELD(bool, finished) = false;
    SR_NONSERIALIZED_FIELD(bool, defeated) = false;
    SR_NONSERIALIZED_FIELD(bool, failed) = false;

    TutorialBossController() : drills(DrillList::New()) {}

    bool get_NoMistake() const { return noMistake; }
    bool IsWindowOpen() const;
    void BeginTutorial();
    // The gesture prompt's report of an attempt: its timing and gesture.
    void OnGestureAttempted(float timing, int32_t gesture);
    // One frame of the drills' counters with the scaled frame time; false
    // once the current item's post delay has run out.
    bool CountDown(float dt);
    // The time-scale factor for this point of the drills: the drill's slow
    // curve at the reaction's time while the slow-down runs, else 1.
    float SlowFactor() const;
    // Voices the drill just ended: praise without a mistake, else (after
    // half a second) the mistake line.
    void VoiceDrill();
    // The drill whose gesture kind is the current one; null past the list.
    sr::Ref<GestureDrill> CurrentDrill() const;
    // The slot of the reaction or the failure clip for the gesture kind.
    static int32_t ReactionSlot(int32_t kind);
    static int32_t FailureSlot(int32_t kind);

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnGestureAttempted);
    SR_METHOD(VoiceMistake);
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();
    void LateUpdate();
    sr::Coro Run();
    sr::Coro Arrive();
    sr::Coro RunDrills();
    sr::Coro Succeed();
    sr::Coro Fail();
    sr::Coro Hide(int32_t slot);
    sr::Coro VoiceMistake();
    // Takes the step's current item's timings; false without one.
    bool TakeItem(const sr::Ref<SequenceStep>& step);
    void ReactToGoodAttempt();
    void PlayReaction();
    void HoverHero(float dt);
    void HoldBeforeHero();
    void HandBackToLane();
    void DrawRing();
};

}  // namespace Game
