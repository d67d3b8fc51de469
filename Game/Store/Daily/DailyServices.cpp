#include "Game/Store/Daily/DailyServices.h"

#include <string>

#include "Game/Character/PlayerStats.h"
#include "Game/Services/AnalyticsEvents.h"
#include "Game/Store/Daily/DailyNames.h"

namespace Game {

namespace {

void DailyRecord(sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>& list, const std::string& text) {
    if (list.get() == nullptr) list = System::Collections::Generic::List<sr::Ref<System::String>>::New();
    list->Add(sr::Str(text));
}

std::string DailyText(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : ""; }

}  // namespace

void DailyAnalytics::LogDailyChallengeView(int32_t dayIndex) {
    RelayEvent()
        .Add("day", dayIndex)
        .Add("runs", PlayerStats::GetStat(0))
        .Add("days", PlayerStats::GetStat(98))
        .Log(DailyNames::DailyChallengeViewEvent);
}

void DailyAnalytics::LogProgress(std::string_view eventName, const sr::Ref<System::String>& value) {
    RelayEvent().Add("value", DailyText(value)).Add("runs", PlayerStats::GetStat(0)).Log(eventName);
}

}  // namespace Game
