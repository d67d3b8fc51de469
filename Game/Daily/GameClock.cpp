#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Save/SaveData.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using System::DateTime;

// --- The debug offset ------------------------------------------------------

bool DebugClockOffset::get_IsAdjustable() {
#if ORVAN_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

void DebugClockOffset::set_Hours(int32_t value) {
    if (get_IsAdjustable()) hours = value;
}

// --- The clock -------------------------------------------------------------

DateTime GameClock::GetStoredTime() { return started ? storedTime : DateTime::get_UtcNow(); }

DateTime GameClock::GetNow() {
    DateTime t = GetStoredTime();
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    if (language != nullptr && language->get_RegionCode() == kShiftedRegion) t = t.AddHours(kRegionShiftHours);
    if (!GameClockState::get_IsReady()) return t;
    return t.AddHours(DebugClockOffset::get_Hours());
}

void GameClock::ResetToDeviceTime() {
    storedTime = DateTime::get_UtcNow();
    started = true;
}

bool GameClock::TryReadServerTime(const sr::Ref<System::String>& body, DateTime& time) {
    int64_t seconds = 0;
    if (body.get() == nullptr ||
        !System::Int64::TryParse(body.get(), System::NumberStyles::Integer,
                                 System::Globalization::CultureInfo::get_InvariantCulture().get(), seconds))
        return false;
    try {
        time = DateTime(1970, 1, 1).AddSeconds(double(seconds));
    } catch (const sr::Error<System::ArgumentOutOfRangeException>&) {
        return false;
    }
    return true;
}

void GameClock::Start() {
    ResetToDeviceTime();
    isTicking = true;
    hasFetched = false;
    StartFetch();
}

void GameClock::Update() {
    if (!isTicking) return;
    // Single precision, as the frame's delta is, truncated to whole ticks.
    const float ticks = UnscaledTime::get_DeltaTime() * kTicksPerSecond;
    storedTime = storedTime.AddTicks(static_cast<int64_t>(ticks));
}

void GameClock::OnApplicationPause(bool paused) {
    if (paused)
        hasFetched = false;
    else
        StartFetch();
}

void GameClock::StartFetch() {
    isTicking = true;
    ++fetchesStarted;
    StartCoroutine(FetchServerTime());
}

sr::Coro GameClock::FetchServerTime() {
    const sr::Ref<WebRequest> request = WebRequest::Start(kTimeServerEntry, false);
    while (!request->get_IsDone()) co_yield request->get_Coroutine();
    hasFetched = true;
    ++fetchesFinished;
    DateTime server;
    if (!request->get_Failed() && TryReadServerTime(request->get_Text(), server)) {
        storedTime = server;
        started = true;
        GameClockState::set_IsReady(true);
    } else {
        ResetToDeviceTime();
        GameClockState::set_IsReady(false);
    }
}

// --- The tamper watch ------------------------------------------------------

}  // namespace Game
