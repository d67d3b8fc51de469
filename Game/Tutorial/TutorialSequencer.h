#pragma once
// The scripted sequence of a tutorial run, its boss fight included: steps
// that last a run distance (kinds 0 to 7) or a time (8 to 10; kind 8 waits
// for someone to advance it). The track starts it and reads its steps, the
// hero's tracker feeds it the run distance and asks which inputs the step
// allows, and every step change goes out on the bus. Consecutive steps of
// kind 4 or 6 are alternatives: each completed tutorial plays the next one.
#include <cstdint>

#include "Game/Tutorial/SequenceStep.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TutorialPromptPanel;

class TutorialSequencer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialSequencer, OrvanEngine::ScriptBehaviour);

public:
    using StepList = System::Collections::Generic::List<sr::Ref<SequenceStep>>;

    static constexpr int32_t kCompletedBranch0Stat = 110;
    static constexpr int32_t kCompletedBranch1Stat = 111;
    // The stage templates counted up to this one set every step's first value.
    static constexpr std::string_view FirstBossTemplate = "BossStart";

    SR_FIELD(int32_t, distanceUnit) = 1000;
    SR_FIELD(sr::Ref<StepList>, steps);
    // Lets the in-run read-out show the current step (scene data only).
    SR_FIELD(bool, showReadout) = false;
    // The prompts a boss spring's flight shows.
    SR_FIELD(sr::Ref<TutorialPromptPanel>, promptPanel);
    // Whether the drills are played in the air: the pass lays the boss's
    // spring where the steps before them end (scene data; off, they are
    // played on the ground).
    SR_FIELD(bool, drillsAloft) = false;
    SR_NONSERIALIZED_FIELD(int32_t, CurrentIndex) = -1;
    SR_NONSERIALIZED_FIELD(bool, Enabled) = false;
    SR_NONSERIALIZED_FIELD(bool, Running) = false;
    SR_NONSERIALIZED_FIELD(bool, BossReady) = false;
    SR_NONSERIALIZED_FIELD(int32_t, Mode) = 0;
    SR_NONSERIALIZED_FIELD(float, StartDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, StepDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, LastDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, StepTime) = 0;
    SR_NONSERIALIZED_FIELD(float, TotalTime) = 0;
    // The track distance the sequence's own track starts at: readings short
    // of it (the hero still on the track laid before, or in a flight over
    // its end) count for no step.
    SR_NONSERIALIZED_FIELD(float, CountFromDistance) = 0;
    SR_STATIC_FIELD(sr::Ref<TutorialSequencer>, Instance);

    TutorialSequencer() : steps(StepList::New()) {}

    static sr::Ref<TutorialSequencer> get_Instance() { return Instance; }
    // The kind of the current sequencer's step at the index; -1 without it.
    static int32_t GetStepKind(int32_t index);
    bool get_IsActive() const { return CurrentIndex >= 0; }
    // Its run is under way: begun by the track and neither finished nor
    // stopped. GuidedRunUnderWay asks it of the current sequencer (false
    // without one).
    bool get_IsGuiding() const { return get_IsActive() && Running; }
    static bool get_GuidedRunUnderWay() { return Instance != nullptr && Instance->get_IsGuiding(); }
    bool get_ShowReadout() const { return showReadout; }
    sr::Ref<TutorialPromptPanel> get_PromptPanel() const { return promptPanel; }
    // Distance within the current distance step and since the first reading;
    // time within the current timed step and over all timed steps.
    float get_StepDistance() const { return StepDistance; }
    float get_DistanceRun() const { return LastDistance; }
    float get_StepTime() const { return StepTime; }
    float get_TotalTime() const { return TotalTime; }
    int32_t get_StepCount() const { return steps->get_Count(); }
    sr::Ref<SequenceStep> GetStep(int32_t index) const;
    sr::Ref<SequenceStep> CurrentStep() const { return GetStep(CurrentIndex); }
    // The current step's kind, -1 without one.
    int32_t CurrentKind() const;
    int32_t GetFirstValue(int32_t index) const { return GetStep(index)->firstValue; }
    int32_t GetSecondValue(int32_t index) const { return GetStep(index)->secondValue; }
    bool IsInputAllowed(int32_t input) const;
    bool CurrentTrackerFlag() const;
    void EnableCounting() { Enabled = true; }
    void CountFrom(float distance) { CountFromDistance = distance; }

    void Begin();
    void Stop();
    void UpdateDistance(float distance);
    void Advance();
    int32_t NextStepIndex(int32_t index) const;
    // The run the steps from the first count before drills played in the
    // air begin (the distance steps' distances along the order they are
    // played in); far when the drills are played on the ground or the
    // first step that is not a distance step is no drill.
    float DistanceToDrills() const;
    // Enough springs hit for the second branch of alternatives.
    void EvaluateBossReady();
    // The template count of the database: stage templates before the named one.
    void CountTemplates();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnHeroStateExited);
    void Awake();
    void Start();
    void OnDestroy();
    // The end of a hero's timed action changes nothing here: the track's
    // tutorial pass enables the counting when it begins the steps, and a
    // run without the tutorial must not start counting them.
    void OnHeroStateExited() {}
    bool SameGroup(const SequenceStep& step, StepKind kind) const;
};

}  // namespace Game
