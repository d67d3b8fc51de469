#pragma once
// What the menu widgets read of the game beyond the menus, in the least
// form until their own screens fill them: the run summary a card shows, a
// cool-down gate kept in the save data and the stage's ready flag.
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// One run's summary: whose run, its value, its score and a picture.
class RunSummaryRecord : public System::Object {
    SR_CLASS(RunSummaryRecord, System::Object);

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(int32_t, value) = 0;
    SR_FIELD(int64_t, score) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, picture);
};

// The summary record the cards show; none until a screen sets one.
class RunSummary : public System::Object {
    SR_CLASS(RunSummary, System::Object);

public:
    SR_STATIC_FIELD(sr::Ref<RunSummaryRecord>, current);
    static sr::Ref<RunSummaryRecord> get_Current() { return current; }
    static void set_Current(const sr::Ref<RunSummaryRecord>& record) { current = record; }
};

// Holds something back until an interval has passed since the time kept in
// the save data under its key (in UTC, invariant, as the pop-up conditions
// keep their times); a time
// that does not read counts as long ago. Unarmed, nothing is held back.
class CooldownGate : public Singleton<CooldownGate> {
    SR_CLASS(CooldownGate, Singleton<CooldownGate>);

public:
    static constexpr std::string_view DefaultKey = "CooldownGateTime";

    SR_FIELD(double, intervalSeconds) = 0;
    SR_FIELD(bool, armed) = false;
    SR_FIELD(sr::Ref<System::String>, saveKey);

    bool get_Armed() const { return armed; }
    bool IsIntervalOver() const;
    // Keeps now as the gate's time, arms it and tells the listeners.
    void Arm();
    sr::Ref<System::String> Key() const;
};

// The stage's controller: Ready once its stage is set for a match.
class StageController : public Singleton<StageController> {
    SR_CLASS(StageController, Singleton<StageController>);

public:
    SR_FIELD(bool, Ready) = false;
    bool get_Ready() const { return Ready; }
};

}  // namespace Game
