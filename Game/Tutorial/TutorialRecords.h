#pragma once
// What the track hands the tutorial: the gates it keeps along the run (the
// records of the objects that make each one), its stages and the condition
// a gate waits for.
#include <cstdint>

#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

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

}  // namespace Game
