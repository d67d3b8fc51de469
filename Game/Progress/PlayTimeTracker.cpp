#include "Game/Progress/PlayTimeTracker.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

void PlayTimeTracker::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::PlayTimeRestart>(self);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::RunEnded>(self);
    EventBus::Send<Events::PlayTimeRestart>();
}

void PlayTimeTracker::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PlayTimeTracker::Update() {
    const float step = UnscaledTime::get_DeltaTime();
    CurrentPlayTime += step;
    TotalTime += step;
}

void PlayTimeTracker::StoreTotal() { SaveData::SetFloat(sr::Str(SaveKeys::TotalPlayTimeKey), TotalTime); }

void PlayTimeTracker::LoadTotal(const sr::Ref<SaveDataSection>& section) {
    if (section != nullptr) TotalTime = section->GetFloat(sr::Str(SaveKeys::TotalPlayTimeKey));
}

void PlayTimeTracker::ReportPlayTime() {
    ++reportsThisVisit;
    const auto add = [](std::string_view key, int64_t value) {
        NativeAnalytics::AddParameter(sr::Str(key), sr::Str(std::to_string(value)));
    };
    add(PlayTimeReport::EventIdParam, reportsThisVisit);
    add(PlayTimeReport::VisitParam, PlayerStats::GetStat(Stats::LoadCount));
    add(PlayTimeReport::CurrentSecondsParam, static_cast<int64_t>(CurrentPlayTime));
    add(PlayTimeReport::TotalSecondsParam, static_cast<int64_t>(TotalTime));
    add(PlayTimeReport::StatAParam, PlayerStats::GetStat(93));
    add(PlayTimeReport::StatBParam, PlayerStats::GetStat(77));
    NativeAnalytics::LogEventWithParameters(sr::Str(PlayTimeReport::Event));
}

void PlayTimeTracker::OnApplicationPause(bool paused) {
    if (paused && SaveData::get_PendingMode() != SaveData::NoPendingSave) SaveData::Save(0);
}

}  // namespace Game
