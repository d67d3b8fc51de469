#include "Game/Online/Social/LeaderboardScores.h"

#include <algorithm>

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/Social/SocialNames.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

namespace {

bool ScoresAuthenticated() {
    const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser> user = OrvanEngine::Social::get_localUser();
    return user.get() != nullptr && user->get_authenticated();
}

LeaderboardScores::RecordArray& Records() {
    if (LeaderboardScores::records.get() == nullptr)
        LeaderboardScores::records = LeaderboardScores::RecordArray::New(sr::EnumMemberCount<LeaderboardId>());
    return *LeaderboardScores::records;
}

bool OnBoard(LeaderboardId board) {
    return static_cast<uint32_t>(board) < static_cast<uint32_t>(Records().Length());
}

}  // namespace

void LeaderboardScores::Construct() {
    System::Object::Construct();
    Records();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::LeaderboardEvent>(self, EventBusPriority::First);
    EventBus::Listen<Events::RunScoreFinal>(self, EventBusPriority::First);
}

ScoreRecord LeaderboardScores::GetRecord(LeaderboardId board) { return OnBoard(board) ? Records()[int32_t(board)] : ScoreRecord(); }

void LeaderboardScores::ReportScore(LeaderboardId board, int64_t score) {
    if (!ScoresAuthenticated() || !OnBoard(board)) return;
    ScoreRecord& record = Records()[int32_t(board)];
    record.score = score;
    record.userName = OrvanEngine::Social::get_localUser()->get_userName();
    record.hasScore = true;
    OrvanEngine::Social::ReportScore(score, BoardId(board), nullptr);
}

void LeaderboardScores::ShowLeaderboardUI() { OrvanEngine::Social::ShowLeaderboardUI(); }

sr::Ref<System::String> LeaderboardScores::BoardId(LeaderboardId board) { return sr::EnumToString(board); }

void LeaderboardRanking::ApplyLocalBest(LeaderboardId board, const sr::Ref<LeaderboardEntryArray>& entries) {
    if (!ScoresAuthenticated() || entries.get() == nullptr || !OnBoard(board)) return;
    const ScoreRecord& record = Records()[int32_t(board)];
    if (!record.hasScore) return;
    sr::Ref<LeaderboardEntry> own;
    for (const sr::Ref<LeaderboardEntry>& entry : *entries)
        if (entry.get() != nullptr && entry->isLocalPlayer) {
            own = entry;
            break;
        }
    if (own.get() == nullptr || !(own->userName == record.userName) || own->score >= record.score) return;
    own->score = record.score;
    // Highest first; a missing entry after every present one.
    std::stable_sort(entries->begin(), entries->end(),
                     [](const sr::Ref<LeaderboardEntry>& a, const sr::Ref<LeaderboardEntry>& b) {
                         if (a.get() == nullptr) return false;
                         if (b.get() == nullptr) return true;
                         return a->score > b->score;
                     });
    for (int32_t i = 0; i < entries->Length(); ++i)
        if ((*entries)[i].get() != nullptr) (*entries)[i]->rank = i + 1;
}

}  // namespace Game
