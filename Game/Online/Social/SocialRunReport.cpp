#include "Game/Online/Social/SocialRunReport.h"

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Progress/LocalTopScores.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialText.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void SocialRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    // Last, so that each line follows what the event's other listeners did.
    for (EventId name : {Events::GameCenterLoggedIn, Events::LeaderboardLoaded, Events::RunScoreFinal})
        EventBus::Listen(name, self, EventBusPriority::Last);
}

void SocialRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SocialRunReport::Note(const std::string& line) {
    OrvanEngine::RunSummary::Append(sr::Str("social events"), sr::Str(line));
    OrvanEngine::Debug::Log(
        sr::Str("SocialRunReport " + line + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

void SocialRunReport::OnGameCenterLoggedIn() {
    const sr::Ref<SocialBridge> bridge = SocialBridge::get_Instance();
    Note("GameCenterLoggedIn " + (bridge.get() != nullptr ? SocialText::Utf8(bridge->get_LocalUser()->get_GameCenterAlias()) : std::string()));
}

void SocialRunReport::OnLeaderboardLoaded(sr::Ref<System::String> key, bool hasScores) {
    std::string line = "LeaderboardLoaded " + SocialText::Utf8(key) + (hasScores ? " scores" : " empty");
    const sr::Ref<SocialHub> hub = SocialHub::get_Instance();
    if (hub != nullptr && hub->leaderboardLoader.get() != nullptr) {
        const sr::Ref<LeaderboardPage> page = hub->leaderboardLoader->currentPage;
        if (page.get() != nullptr && page->entries.get() != nullptr) {
            line += " rows " + std::to_string(page->entries->Length());
            for (const sr::Ref<LeaderboardEntry>& row : *page->entries)
                if (row->isLocalPlayer)
                    line += " own " + std::to_string(row->rank) + ":" + std::to_string(row->score);
        }
    }
    Note(line);
}

void SocialRunReport::OnRunScoreFinal(int32_t, int64_t) {
    std::string scores;
    for (int64_t score : *LocalTopScores::ToArray()) scores += (scores.empty() ? "" : " ") + std::to_string(score);
    OrvanEngine::RunSummary::Set(sr::Str("top scores"), sr::Str(scores));
}

}  // namespace Game
