#pragma once
// What the track hands the tutorial: the gates it keeps along the run (the
// records of the objects that make each one), its table of stages, the
// condition a gate waits for, and two small tasks the tutorial runs: the
// set-up of its one stage from the stage templates of the database, and a
// message sent once the tutorial's progress reaches a threshold.
#include <cstdint>
#include <functional>

#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"

namespace Game {

// What a gate waits for: true once its demand is met.
using GateCondition = sr::Delegate<bool()>;

// A place on the run the hero must pass as the tutorial asks, made of the
// records laid there.
class TutorialGate : public System::Object {
    SR_CLASS(TutorialGate, System::Object);

public:
    using RequirementList = System::Collections::Generic::List<sr::Ref<TrackTrigger>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<RequirementList>, requirements);
    SR_NONSERIALIZED_FIELD(float, distance) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, name);
    SR_NONSERIALIZED_FIELD(bool, passed) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<TutorialGate>, linkedGate);

    TutorialGate() : requirements(RequirementList::New()) {}
    TutorialGate(const sr::Ref<TrackTrigger>& requirement, const sr::Ref<System::String>& pieceName, float at);

    void AddRequirement(const sr::Ref<TrackTrigger>& requirement) { requirements->Add(requirement); }
    void SetLinkedGate(const sr::Ref<TutorialGate>& linked) { linkedGate = linked; }
};

// One stage of staged play: its first template, how many and its kind.
class TutorialStage : public System::Object {
    SR_CLASS(TutorialStage, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, first) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 1;
};

// The gates of a run and the tutorial's stage table, with its two tasks.
class TutorialLog : public System::Object {
    SR_CLASS(TutorialLog, System::Object);

public:
    using GateList = System::Collections::Generic::List<sr::Ref<TutorialGate>>;
    using StageArray = sr::Array<sr::Ref<TutorialStage>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<GateList>, gates);
    SR_NONSERIALIZED_FIELD(sr::Ref<StageArray>, stages);

    TutorialLog() : gates(GateList::New()) {}

    // A new gate of the requirement, or none when a gate already lies at
    // exactly that distance: the requirement then joins that gate.
    sr::Ref<TutorialGate> AddGate(const sr::Ref<TrackTrigger>& requirement, const sr::Ref<System::String>& pieceName,
                                  const sr::Ref<TutorialGate>& linked, float distance);
    int32_t get_StageCount() const { return stages == nullptr ? 0 : stages->Length(); }
    // -1 (0 for the count) for a stage past the table.
    int32_t GetStageFirst(int32_t stage) const;
    int32_t GetStageCount(int32_t stage) const;

    // Waits for the template database, then makes the one stage of all
    // stage templates.
    sr::Coro SetUpStages();
    // Waits while the progress is below the threshold, then sends the
    // method name to the target as a message.
    static sr::Coro SendWhenProgressed(sr::Ref<OrvanEngine::Component> target, sr::Ref<System::String> method,
                                       float threshold, std::function<float()> progress);
};

}  // namespace Game
