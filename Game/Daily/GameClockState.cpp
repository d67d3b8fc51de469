#include "Game/Daily/GameClockState.h"

#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Online/WebRequest.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using System::DateTime;

void GameClockState::Construct() {
    System::Object::Construct();
    lastNow = GameClock::GetNow();
}

void GameClockState::Check(bool save) {
    const DateTime now = GameClock::GetNow();
    const bool ready = get_IsReady();
    const bool fetched = GameClock::get_HasFetched();
    const double hoursElapsed = (now - lastNow).get_TotalHours();
    const bool turnedBack = now < lastNow && !ready && !lastWasReady && fetched;
    const bool serverLost = hoursElapsed < kLockHoursBehind && !ready && lastWasReady && fetched;
    if (turnedBack || serverLost)
        DailyChallenges::ResetProgress(save);
    else if (ready && !lastWasReady)
        DailyChallenges::RestampDay();
    lastNow = GameClock::GetNow();
    lastWasReady = get_IsReady();
}

void GameClockState::Save() const {
    SaveData::SetString(sr::Str(SaveKeys::ClockLastNowKey), DailyDates::Write(lastNow, false));
    SaveData::SetBool(sr::Str(SaveKeys::ClockLastReadyKey), lastWasReady);
}

void GameClockState::Load(const sr::Ref<SaveDataSection>& section) {
    if (DailyDates::TryRead(section, SaveKeys::ClockLastNowKey, lastNow)) {
        lastWasReady = section->GetBool(sr::Str(SaveKeys::ClockLastReadyKey));
    } else {
        lastNow = DailyDates::YearBack();
        lastWasReady = get_IsReady();
    }
}

}  // namespace Game
