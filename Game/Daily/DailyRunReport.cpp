#include "Game/Daily/DailyRunReport.h"

#include "Game/Framework/EventBus.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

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
}

void DailyRunReport::OnItemAwarded() { Note("ItemAwarded"); }

}  // namespace Game
