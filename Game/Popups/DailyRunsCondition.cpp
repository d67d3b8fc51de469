#include "Game/Popups/DailyRunsCondition.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Popups/RunPacingCondition.h"
#include "Game/Save/SaveData.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

using PopupTriggerParts::LoadDayWindow;
using PopupTriggerParts::SaveDayWindow;
using PopupTriggerParts::DayWindowPasses;

using StringRef = sr::Ref<System::String>;

bool DailyRunsCondition::IsSatisfied() {
    return DayWindowPasses(dayWindowStart, dayWindowStartRuns, loaded, minRunsPerDay);
}

void DailyRunsCondition::OnShown() {
    dayWindowStart = System::DateTime::get_UtcNow();
    dayWindowStartRuns = RunPacingCondition::Runs();
}

bool DailyRunsCondition::ReadConfig() {
    minRunsPerDay = GameConfig::GetInt(minRunsPerDay, configSection, sr::Str(PopupNames::RunsPerDayKey));
    return minRunsPerDay != -1;
}

void DailyRunsCondition::SaveState() { SaveDayWindow(this, dayWindowStart, dayWindowStartRuns); }

void DailyRunsCondition::LoadState(const sr::Ref<SaveDataSection>& root) {
    LoadDayWindow(this, root, System::DateTime(1970, 1, 1, 0, 0, 0, System::DateTimeKind::Utc), dayWindowStart,
                  dayWindowStartRuns, loaded);
}

StringRef DailyRunsCondition::ToString() const { return Describe({{"runs per day", std::to_string(minRunsPerDay)}}); }

}  // namespace Game
