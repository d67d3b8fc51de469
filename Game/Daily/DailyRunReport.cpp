#include "Game/Daily/DailyRunReport.h"

#include "Game/Framework/EventBus.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Progress/RunStats.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

namespace {

// The two currencies' balances, as the summary notes them.
sr::Ref<System::String> DailyBalancesText() {
    return sr::Str("coins " + std::to_string(RunStats::get_CounterB()) + " gems " + std::to_string(RunStats::get_CounterA()));
}

}  // namespace

void DailyRunReport::Awake() {
    lastTokens = TokenList::New();
    const sr::Ref<System::Object> self(this);
    // Last, so that each line follows what the event's other listeners did.
    for (EventId name : {Events::DailyChallengeCollected, Events::DailyRewardClaimed, Events::ItemAwarded})
        EventBus::Listen(name, self, EventBusPriority::Last);
}

void DailyRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void DailyRunReport::Note(const std::string& line) {
    RunSummary::Append(sr::Str("daily events"), sr::Str(line));
    OrvanEngine::Debug::Log(sr::Str("DailyRunReport " + line + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

void DailyRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    if (GameClock::get_FetchesFinished() != fetchesSeen) {
        // The first answer comes after the save's load: the balances the
        // launch starts with, before any daily grant.
        if (fetchesSeen == 0) RunSummary::Set(sr::Str("daily balances before"), DailyBalancesText());
        fetchesSeen = GameClock::get_FetchesFinished();
        RunSummary::Set(sr::Str("game clock"),
                        sr::Str((GameClockState::get_IsReady() ? "ready " : "device ") +
                                DailyDates::Write(GameClock::GetStoredTime(), false)->ToUtf8()));
    }
    // A token in the list that was not there a frame ago was just placed.
    const sr::Ref<DailyChallenges> challenges = DailyChallenges::instance;
    if (challenges == nullptr) return;
    for (const sr::Ref<OrvanEngine::GameObject>& token : *challenges->tokens)
        if (token != nullptr && !lastTokens->Contains(token))
            RunSummary::Append(sr::Str("daily tokens placed"),
                               sr::Str(sr::ToUtf8(token->get_name().get()) + " frame " +
                                       std::to_string(OrvanEngine::Time::get_frameCount())));
    lastTokens->Clear();
    for (const sr::Ref<OrvanEngine::GameObject>& token : *challenges->tokens) lastTokens->Add(token);
}

void DailyRunReport::OnDailyChallengeCollected(int32_t challengeIndex) {
    Note("DailyChallengeCollected(" + std::to_string(challengeIndex) + ")");
    RunSummary::Set(sr::Str("daily flags"), DailyChallenges::GetDayData());
}

void DailyRunReport::OnDailyRewardClaimed() {
    Note("DailyRewardClaimed(streak " + std::to_string(DailyChallenges::get_Streak()) + ")");
    RunSummary::Set(sr::Str("daily balances"), DailyBalancesText());
}

void DailyRunReport::OnItemAwarded() {
    Note("ItemAwarded");
    RunSummary::Set(sr::Str("daily balances"), DailyBalancesText());
}

}  // namespace Game
