#pragma once
// The first run's tutorial on the track. The generator plants markers and
// gates while it lays the stage templates of a guided run; the hero's
// tracker reports his distance every frame. Passing a marker shows a hint
// and withholds or gives back gestures; nearing a gate slows time along
// the approach curve until the hero does what the gate asks; the stages
// running out complete the tutorial, whose four flags are saved. Whatever
// must not happen in the first run asks get_IsInPlay first.
#include <cstdint>
#include <string>

#include "Game/Framework/GameFlowState.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Tutorial/TutorialRecords.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A requirement of a gate is the track's record of what lies there: its
// lane (the record's side) and its kind bits.
using GateRequirement = TrackTrigger;

// A place the runner passes: its kind (0 none, 1 to 22) and distance.
struct TutorialMarker {
    SR_STRUCT(TutorialMarker);

public:
    SR_FIELD(int32_t, kind) = 0;
    SR_FIELD(float, distance) = 0;
};

class TrackTutorial : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackTutorial, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ObjectArray = sr::Array<ObjectRef>;
    using SiblingSets = sr::Array<sr::Ref<ObjectArray>>;
    using MarkerArray = sr::Array<TutorialMarker>;
    using CountArray = sr::Array<int32_t>;
    using GateList = System::Collections::Generic::List<sr::Ref<TutorialGate>>;
    using StageArray = sr::Array<sr::Ref<TutorialStage>>;

    static constexpr int32_t kHintSlots = 13;
    static constexpr int32_t kLaneGate = 7;
    static constexpr int32_t kStopKind = 4;        // a first requirement of this kind stops time
    static constexpr int32_t kTargetKind = 1024;   // a target obstacle's requirement
    static constexpr int32_t kRewindKind = 22;

    // What the last input came from: 0 or 2 touches, 1 keys. The input
    // controller and the input choice write it; the prompts read it.
    SR_STATIC_FIELD(int32_t, inputMethod) = 0;

    SR_FIELD(bool, tutorialSkipped) = false;
    SR_NONSERIALIZED_FIELD(int32_t, markerCount) = 0;
    SR_FIELD(int32_t, markerCapacity) = 128;
    SR_NONSERIALIZED_FIELD(int32_t, nextMarker) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastPassedMarker) = -1;
    SR_NONSERIALIZED_FIELD(bool, runActive) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<MarkerArray>, markers);
    SR_NONSERIALIZED_FIELD(bool, timedHintArmed) = false;
    SR_FIELD(bool, timedHintRepeat) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, rememberedObject);
    SR_FIELD(float, markerBackOffset) = 30.f;
    // The hint slots: each root with its secondary object, and the root's
    // siblings (built at start).
    SR_FIELD(sr::Ref<ObjectArray>, hintRoots);
    SR_FIELD(sr::Ref<ObjectArray>, hintSecondaries);
    SR_NONSERIALIZED_FIELD(sr::Ref<SiblingSets>, hintSiblings);
    SR_NONSERIALIZED_FIELD(ObjectRef, extraRoot);
    SR_NONSERIALIZED_FIELD(ObjectRef, extraSecondary);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectArray>, extraSiblings);
    SR_NONSERIALIZED_FIELD(float, timedHintTimer) = -1.f;
    SR_FIELD(float, timedHintDelay) = 3.f;
    SR_NONSERIALIZED_FIELD(int32_t, pendingKind) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, stageCount) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<StageArray>, stages);
    SR_NONSERIALIZED_FIELD(int32_t, stageIndex) = 0;
    SR_FIELD(float, slowdownHold) = 0.5f;
    SR_NONSERIALIZED_FIELD(bool, slowdownHolding) = false;
    SR_NONSERIALIZED_FIELD(float, slowdownElapsed) = 0;
    SR_NONSERIALIZED_FIELD(bool, enabled) = true;
    SR_NONSERIALIZED_FIELD(bool, completed) = false;
    SR_NONSERIALIZED_FIELD(bool, savedFlagC) = false;
    SR_NONSERIALIZED_FIELD(bool, savedFlagD) = false;
    SR_NONSERIALIZED_FIELD(bool, stopped) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<CountArray>, passCountsTotal);
    SR_NONSERIALIZED_FIELD(sr::Ref<CountArray>, passCountsRun);
    SR_NONSERIALIZED_FIELD(float, slowValue) = 0;
    SR_FIELD(float, offsetKind7) = 0;
    SR_FIELD(float, distanceKind7) = 0;
    SR_FIELD(float, offsetKind1) = 0;
    SR_FIELD(float, distanceKind1) = 0;
    SR_FIELD(float, offsetKind4) = 0;
    SR_FIELD(float, distanceKind4) = 0;
    SR_FIELD(float, offsetKind10) = 0;
    SR_FIELD(float, distanceKind10) = 0;
    SR_FIELD(float, offsetKind18) = 0;
    SR_FIELD(float, distanceKind18) = 0;
    SR_FIELD(float, offsetKind15) = 0;
    SR_FIELD(float, gatePassMargin) = 5.f;
    SR_FIELD(float, gateApproachDistance) = 25.f;
    SR_FIELD(float, gateCurveSpan) = 7.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, approachCurve);
    SR_NONSERIALIZED_FIELD(bool, toggleFlag) = false;
    SR_NONSERIALIZED_FIELD(int32_t, countStateOne) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, countStateZero) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, failureCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, failurePending) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<TutorialGate>, currentGate);
    SR_NONSERIALIZED_FIELD(sr::Ref<GateCondition>, currentCondition);
    SR_NONSERIALIZED_FIELD(bool, targetPending) = false;
    SR_NONSERIALIZED_FIELD(bool, targetLogged) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<GateList>, gates);
    SR_NONSERIALIZED_FIELD(ObjectRef, currentRoot);
    SR_NONSERIALIZED_FIELD(ObjectRef, currentTarget);
    SR_NONSERIALIZED_FIELD(ObjectRef, currentSecondary);
    SR_NONSERIALIZED_FIELD(bool, stopPending) = false;
    SR_NONSERIALIZED_FIELD(float, tutorialTime) = 0;
    // The kind of play (0, 1 or 2) the menus' labels and sprites follow;
    // every run is of kind 0 until a mode sets another.
    SR_NONSERIALIZED_FIELD(int32_t, playKind) = 0;

    SR_STATIC_FIELD(sr::Ref<TrackTutorial>, Instance);
    SR_STATIC_FIELD(float, runDistance) = 0;  // the runner's distance as last reported
    // The conditions that need no state of the component, made at first use.
    SR_STATIC_FIELD(sr::Ref<GateCondition>, segmentCondition);
    SR_STATIC_FIELD(sr::Ref<GateCondition>, movementCondition);
    SR_STATIC_FIELD(sr::Ref<GateCondition>, secondMovementCondition);
    SR_STATIC_FIELD(sr::Ref<GateCondition>, eventCondition);

    // The queries the rest of the game asks: false, 1 and none without a
    // tutorial in the scene.
    static sr::Ref<TrackTutorial> get_Instance() { return Instance; }
    static bool get_Exists() { return Instance != nullptr; }
    static bool get_IsInPlay() { return Instance != nullptr && Instance->IsInPlay(); }
    bool IsInPlay() const { return enabled && !completed && !tutorialSkipped; }
    static bool get_TutorialSkipped() { return Instance != nullptr && Instance->tutorialSkipped; }
    static void SetTutorialSkipped(bool skipped);
    // The lock-on may reach farther ahead in the tutorial's target gates.
    static bool get_AllowsFarLocks();

    void Enable();
    void Disable();
    void Complete(bool notPlayedThrough);
    void Reset(bool full);
    void AdvanceStage();
    void LoadFlags();
    void LoadFlags(const sr::Ref<SaveDataSection>& section);
    void SaveFlags();
    void UpdateOwnChildren();
    void ResetRunCounts(bool keep);
    void CountStateEvent(int32_t value);
    void CountFailure();
    void RememberObject(const sr::Ref<System::Object>& o) {
        if (rememberedObject.get() == nullptr) rememberedObject = o;
    }
    sr::Ref<System::Object> get_RememberedObject() const { return rememberedObject; }
    void ToggleFlag() { toggleFlag = !toggleFlag; }
    bool get_ToggleFlag() const { return toggleFlag; }

    int32_t get_StageIndex() const { return stageIndex; }
    int32_t get_PlayKind() const { return playKind; }
    int32_t GetStageFirst(int32_t index) const;
    int32_t GetStageCount(int32_t index) const;
    int32_t GetStageOutcome() const;

    // Guidance, asked by the generator while it lays a guided run.
    void AddMarker(const StringRef& pieceName, float distance);
    void SetLastMarkerDistance(float distance);
    sr::Ref<TutorialGate> AddGate(const sr::Ref<GateRequirement>& requirement, const StringRef& pieceName,
                                  const sr::Ref<TutorialGate>& linked, float distance);
    bool get_IsTargetPending() const { return IsInPlay() && targetPending; }

    // Asked by the hero: his distance every frame (also the static form the
    // tracker calls), the rewind's checkpoint and its two steps.
    void UpdateDistance(float distance);
    static void ReportDistance(float distance) {
        if (Instance != nullptr) Instance->UpdateDistance(distance);
    }
    static float GetPreviousMarkerDistance();
    static void StepBackMarker();
    static void RewindToLinkedGate();
    void set_PendingKind(int32_t kind) { pendingKind = kind; }

    // The four gesture permissions of the hero's input.
    static void SetGesturesAllowed(bool allowed);
    static void SetSideSwipesAllowed(bool left, bool right);
    static void SetJumpAllowed(bool allowed);
    static void SetRollAllowed(bool allowed);
    static void SetJumpAndRollAllowed(bool allowed);
    static bool IsOutsideRun();

    // The time-scale factor of the moment (0 to 1), which the flow applies
    // in a run while the tutorial is in play.
    float GetTimeScaleFactor();
    static float CurrentTimeScaleFactor() { return Instance != nullptr ? Instance->GetTimeScaleFactor() : 1.f; }

    // Reactions to the hero's and the flow's events.
    void ArmNextGate();
    void RestartGates();
    void DismissHint();
    void ReshowHint();
    void ShowLateHint();
    void StartTimedHint();
    void ReleaseGestures();
    void FinishTutorialRun();
    void SetTargetPending(bool available) {
        if (available) targetPending = true;
    }
    void ClearTargetPending() { targetPending = false; }

    sr::Ref<TutorialGate> FindNextGate();
    void SetUpGateCondition();
    void UpdateGate(float x);
    // The approach curve's value (0 without a curve).
    float Approach(float t);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();

private:
    // The event handlers, bound by name; the hint messages, sent by name.
    SR_METHOD(OnCloudConflictResolved);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnPlayerStateEvent);
    SR_METHOD(OnHandlingEvent);
    SR_METHOD(OnTargetStruck);
    SR_METHOD(OnPlayerSequenceEvent);
    SR_METHOD(OnCharacterActionEvent);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnGestureReported);
    SR_METHOD(OnCharacterCueA);
    SR_METHOD(OnCharacterCueB);
    SR_METHOD(OnGamePaused);
    SR_METHOD(OnCountdownFinished);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnTargetAvailable);
    SR_METHOD(AllowJump);
    SR_METHOD(AllowSideSwipes);
    SR_METHOD(AllowLeftSwipeOnly);
    SR_METHOD(AllowRoll);
    void OnCloudConflictResolved() { LoadFlags(); }
    void OnSaveRequested() { SaveFlags(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFlags(root); }
    void OnPlayerStateEvent(int32_t value) { CountStateEvent(value); }
    void OnHandlingEvent() { CountFailure(); }
    void OnTargetStruck() { ClearTargetPending(); }
    void OnPlayerSequenceEvent() { ReshowHint(); }
    void OnCharacterActionEvent(sr::Ref<System::Object> o, int32_t) { RememberObject(o); }
    void OnRunStarted() { ArmNextGate(); }
    void OnGestureReported() { StartTimedHint(); }
    void OnCharacterCueA() { ShowLateHint(); }
    void OnCharacterCueB() { FinishTutorialRun(); }
    void OnGamePaused() { DismissHint(); }
    void OnCountdownFinished() { ArmNextGate(); }
    void OnGameFlowStateChanged(GameFlowState state);
    void OnTargetAvailable(bool available) { SetTargetPending(available); }
    void AllowJump() { SetJumpAllowed(true); }
    void AllowSideSwipes() { SetSideSwipesAllowed(true, true); }
    void AllowLeftSwipeOnly() { SetSideSwipesAllowed(true, false); }
    void AllowRoll() { SetRollAllowed(true); }

    sr::Coro BuildStages();
    sr::Coro SendAtDistance(sr::Ref<System::String> message, float distance);
    void ProcessPendingKind();
    void ShowSlot(int32_t slot);
    void ShowSet(const sr::Ref<ObjectArray>& set, bool shown);
    void HideAllSets();
    void HideCurrentHint();
    void ActivateRoot(const ObjectRef& root);
    ObjectRef RootOf(int32_t slot) const;
    ObjectRef SecondaryOf(int32_t slot) const;
    sr::Ref<ObjectArray> SiblingsOf(int32_t slot) const;
    static sr::Ref<ObjectArray> BuildSiblingSet(const ObjectRef& root);
    void SetChildrenActive(bool active);
    void ReportStep();
    int32_t FirstRequirementKind() const;
    bool ConditionUnmet();
    sr::Ref<GateCondition> LaneCondition();
    sr::Ref<GateCondition> TargetCondition();
    void SubscribeTarget(bool on);
};

// A hint slot's object: the tutorial shows a root and sends it OnActivate;
// a secondary object sent OnActivate takes the root it names away.
class TutorialHint : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialHint, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, hides);

private:
    SR_METHOD(OnActivate);
    void OnActivate() {
        if (hides != nullptr) hides->SetActive(false);
    }
};

// The tutorial's report in a headless run, under the run summary: each gate
// as it becomes current ("tutorial gates": its name and distance), each
// gate passed with the least time factor met on its approach ("tutorial
// gates passed"), and the time factor whenever it leaves or comes back to
// 1 while the tutorial is in play ("tutorial time": the frame and the
// factor), and the prompt texts up whenever they change ("tutorial
// prompts": the frame and the texts shown, joined by " + ", or "-").
class FirstRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FirstRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_NONSERIALIZED_FIELD(sr::Ref<TutorialGate>, gate);
    SR_NONSERIALIZED_FIELD(float, lowest) = 1.f;
    SR_NONSERIALIZED_FIELD(bool, slowed) = false;
    std::string lastPrompts;
    SR_METHOD(LateUpdate);
    void LateUpdate();
    void ReportPrompts();
};

}  // namespace Game
