#include "Game/Popups/RunPacingCondition.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace PopupTriggerParts {

void RollDayWindow(System::DateTime& start, int32_t& startRuns) {
    const System::DateTime now = System::DateTime::get_UtcNow();
    if (now.Subtract(start).get_TotalDays() > 1.0) {
        start = now;
        startRuns = RunPacingCondition::Runs();
    }
}

void LoadDayWindow(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, System::DateTime absent,
                   System::DateTime& start, int32_t& startRuns, bool& loaded) {
    const StringRef startKey = condition->SaveKey(SaveKeys::DayWindowStartSaveKey);
    const StringRef runsKey = condition->SaveKey(SaveKeys::DayWindowRunsSaveKey);
    const bool has = root != nullptr && root->HasKey(startKey);
    if (!has) start = absent;
    else if (!PopupCondition::TryReadDate(root->GetString(startKey), start))
        start = System::DateTime::get_UtcNow().AddYears(-1);
    startRuns = root != nullptr && root->HasKey(runsKey) ? root->GetInt(runsKey) : RunPacingCondition::Runs();
    loaded = true;
    RollDayWindow(start, startRuns);
}

void SaveDayWindow(const PopupCondition* condition, System::DateTime start, int32_t startRuns) {
    SaveData::SetString(condition->SaveKey(SaveKeys::DayWindowStartSaveKey), PopupCondition::DateText(start));
    SaveData::SetInt(condition->SaveKey(SaveKeys::DayWindowRunsSaveKey), startRuns);
}

bool DayWindowPasses(System::DateTime& start, int32_t& startRuns, bool loaded, int32_t minRuns) {
    if (!loaded) {
        start = System::DateTime::get_UtcNow();
        startRuns = RunPacingCondition::Runs();
        return false;
    }
    RollDayWindow(start, startRuns);
    return RunPacingCondition::Runs() - startRuns >= minRuns;
}

}  // namespace PopupTriggerParts

using PopupTriggerParts::DayWindowPasses;
using PopupTriggerParts::LoadDayWindow;
using PopupTriggerParts::SaveDayWindow;

int32_t RunPacingCondition::Runs() { return PlayerStats::GetStat(0); }

bool RunPacingCondition::IsSatisfied() {
    if (statThreshold >= 0 && PlayerStats::GetStat(1) <= statThreshold) return false;
    if (minRunsPerDay >= 0 && !DayWindowPasses(dayWindowStart, dayWindowStartRuns, loaded, minRunsPerDay)) return false;
    const int32_t runs = Runs();
    if (minTotalRuns >= 0 && runs < minTotalRuns) return false;
    return !(minRunsSinceShown >= 0 && runs - lastShownRuns < minRunsSinceShown);
}

void RunPacingCondition::OnShown() {
    lastShownRuns = dayWindowStartRuns = Runs();
    dayWindowStart = System::DateTime::get_UtcNow();
}

bool RunPacingCondition::ReadConfig() {
    minRunsSinceShown = GameConfig::GetInt(minRunsSinceShown, configSection, sr::Str(PopupNames::RunsSinceShownKey));
    minTotalRuns = GameConfig::GetInt(minTotalRuns, configSection, sr::Str(PopupNames::MinTotalRunsKey));
    statThreshold = GameConfig::GetInt(statThreshold, configSection, sr::Str(PopupNames::StatThresholdKey));
    minRunsPerDay = GameConfig::GetInt(minRunsPerDay, configSection, sr::Str(PopupNames::RunsPerDayKey));
    return !(minRunsSinceShown < 0 && minTotalRuns < 0 && statThreshold < 0 && minRunsPerDay < 0);
}

void RunPacingCondition::SaveState() {
    SaveData::SetInt(SaveKey(SaveKeys::LastShownRunsSaveKey), lastShownRuns);
    SaveDayWindow(this, dayWindowStart, dayWindowStartRuns);
}

void RunPacingCondition::LoadState(const sr::Ref<SaveDataSection>& root) {
    LoadDayWindow(this, root, System::DateTime::get_UtcNow().AddYears(-1), dayWindowStart, dayWindowStartRuns, loaded);
    const StringRef key = SaveKey(SaveKeys::LastShownRunsSaveKey);
    lastShownRuns = root != nullptr && root->HasKey(key) ? root->GetInt(key) : -1;
}

StringRef RunPacingCondition::ToString() const {
    return Describe({{"runs since shown", std::to_string(minRunsSinceShown)},
                     {"total runs", std::to_string(minTotalRuns)},
                     {"stat above", std::to_string(statThreshold)},
                     {"runs per day", std::to_string(minRunsPerDay)}});
}

}  // namespace Game
