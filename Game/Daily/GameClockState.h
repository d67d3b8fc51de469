#pragma once
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Whether the clock's time came from the server (the static flag), and the
// daily challenges' watch over it (an instance): a reading earlier than the
// last one while on device time, or server time lost with the device more
// than 13 hours behind its last reading, locks the challenge day; a day
// begun on device time is re-anchored once the server answers.
class GameClockState : public System::Object {
    SR_CLASS(GameClockState, System::Object);

public:
    static constexpr double kLockHoursBehind = -13.0;

    static bool get_IsReady() { return IsReady; }
    static void set_IsReady(bool value) { IsReady = value; }
    SR_STATIC_FIELD(bool, IsReady) = false;

    void Construct() override;
    // Compares the clock with the last reading (the lock and re-stamp
    // rules), then takes a new reading.
    void Check(bool save);
    void Save() const;
    // An absent or unreadable reading: the date a year back, and the
    // clock's ready flag now.
    void Load(const sr::Ref<SaveDataSection>& section);

    SR_NONSERIALIZED_FIELD(System::DateTime, lastNow);
    SR_NONSERIALIZED_FIELD(bool, lastWasReady) = false;
};

}  // namespace Game
