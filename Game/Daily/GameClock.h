#pragma once
// The game's one clock for every day-based feature. It asks the time server
// (URL-table entry 0) for the Unix time at start and on every return from
// the background, runs on the device's UTC time until an answer comes or
// when none does, and between answers moves on by the real time of each
// frame, whatever the time scale, so a device clock changed while the game
// runs does not move it. Its state is static: callers need no reference.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Hours added to the clock while it runs on server time, moved by the
// developers' clock panel. Only a development build lets them be set
// (ORVAN_DEVELOPMENT_BUILD); in a release build they stay 0, so day and
// login rewards cannot be farmed by moving the clock.
class DebugClockOffset : public System::Object {
    SR_CLASS(DebugClockOffset, System::Object);

public:
    static bool get_IsAdjustable();
    static int32_t get_Hours() { return hours; }
    // Nothing in a release build.
    static void set_Hours(int32_t value);
    SR_STATIC_FIELD(int32_t, hours) = 0;
};

class GameClock : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameClock, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kTimeServerEntry = 0;
    static constexpr int32_t kShiftedRegion = 2;
    static constexpr double kRegionShiftHours = -8.0;
    static constexpr float kTicksPerSecond = 10000000.f;

    // The game's time: the stored time, eight hours earlier for a language
    // of region 2, plus the debug offset while on server time. Device UTC
    // before the clock has started.
    static System::DateTime GetNow();
    static System::DateTime GetStoredTime();
    static bool get_HasFetched() { return hasFetched; }
    static void set_HasFetched(bool value) { hasFetched = value; }
    static bool get_IsTicking() { return isTicking; }
    static void ResetToDeviceTime();
    // The time server's answer: whole seconds since 1970 as decimal text
    // (a sign, white space around it); false for anything else or a time
    // outside the calendar.
    static bool TryReadServerTime(const sr::Ref<System::String>& body, System::DateTime& time);
    // The number of requests made and finished since start (the run's report reads them).
    static int32_t get_FetchesStarted() { return fetchesStarted; }
    static int32_t get_FetchesFinished() { return fetchesFinished; }

    // Starts a request; one already running goes on, and each applies its
    // own answer when it finishes (the last to finish decides).
    void StartFetch();

    SR_STATIC_FIELD(System::DateTime, storedTime);
    SR_STATIC_FIELD(bool, started) = false;  // storedTime has been set
    SR_STATIC_FIELD(bool, isTicking) = false;
    SR_STATIC_FIELD(bool, hasFetched) = false;
    SR_STATIC_FIELD(int32_t, fetchesStarted) = 0;
    SR_STATIC_FIELD(int32_t, fetchesFinished) = 0;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnApplicationPause);
    void Start();
    void Update();
    void OnApplicationPause(bool paused);
    sr::Coro FetchServerTime();
};

}  // namespace Game
