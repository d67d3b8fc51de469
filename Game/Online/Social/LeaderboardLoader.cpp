#include "Game/Online/Social/LeaderboardLoader.h"

#include <algorithm>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/FriendRankingList.h"
#include "Game/Online/SocialFriendProfile.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

using namespace OrvanEngine::SocialPlatforms;

namespace {

// The player's best score of all runs (the 64-bit statistics' entry 5).
constexpr int32_t kBestScoreStat = 5;

bool Authenticated() {
    const sr::Ref<LocalUser> user = OrvanEngine::Social::get_localUser();
    return user.get() != nullptr && user->get_authenticated();
}

// The profile of the user among the profiles, matched by id: the platform
// answers only for the users it knows, so its answer need not line up with
// the scores.
sr::Ref<UserProfile> ProfileOf(const sr::Ref<ProfileArray>& users, const sr::Ref<System::String>& userId) {
    if (users.get() == nullptr || userId.get() == nullptr) return nullptr;
    for (const sr::Ref<UserProfile>& profile : *users)
        if (profile.get() != nullptr && profile->get_id() == userId) return profile;
    return nullptr;
}

}  // namespace

void LeaderboardLoader::Construct() {
    System::Object::Construct();
    pages = PageList::New();
    pages->SetCapacity(1);
    reReported = ScoreTable::New();
    const sr::Ref<System::Object> self(this);
    for (EventId event : {Events::LeaderboardRequested, Events::LeaderboardEntriesRequested,
                          Events::FriendListRefreshRequested, Events::FriendRankingUpdated})
        EventBus::Listen(event, self, EventBusPriority::First);
}

void LeaderboardLoader::OnLeaderboardRequested(RequestRef request) {
    if (request.get() == nullptr) return;
    for (const PageRef& page : *pages)
        if (page->key == request->key) {
            page->loaded = false;
            Load(page, request);
            return;
        }
    auto page = sr::New<LeaderboardPage>();
    page->key = request->key;
    page->board = request->board;
    page->leaderboard = OrvanEngine::Social::CreateLeaderboard();
    page->leaderboard->set_id(LeaderboardScores::BoardId(static_cast<LeaderboardId>(request->board)));
    page->leaderboard->set_range(Range(1, request->count));
    pages->Add(page);
    Load(page, request);
}

void LeaderboardLoader::Load(const PageRef& page, const RequestRef& request) {
    // Offline, the page shows what it had.
    if (!NetworkStatus::IsInternetReachable()) return BuildRows(page, request);
    const sr::Ref<Leaderboard>& board = page->leaderboard;
    board->set_userScope(request->scope == 1 ? UserScope::FriendsOnly : UserScope::Global);
    board->set_range(Range(1, request->count));
    currentPage = page;
    if (page->loaded) return;
    const sr::Ref<LeaderboardLoader> self(this);
    board->LoadScores(BoolCallback::FromCallable(
        [self, page, request](bool success) { self->OnScoresLoaded(page, request, success); }));
}

void LeaderboardLoader::OnScoresLoaded(const PageRef& page, const RequestRef& request, bool success) {
    if (page->loaded) return;
    const sr::Ref<ScoreArray> scores = success ? page->leaderboard->get_scores() : nullptr;
    if (scores.get() == nullptr || scores->Length() == 0) return BuildRows(page, request);
    auto ids = StringArray::New(scores->Length());
    for (int32_t i = 0; i < scores->Length(); ++i) (*ids)[i] = (*scores)[i]->get_userID();
    const sr::Ref<LeaderboardLoader> self(this);
    OrvanEngine::Social::LoadUsers(ids, ProfilesCallback::FromCallable([self, page, request](sr::Ref<ProfileArray> users) {
        if (users.get() != nullptr && users->Length() > 0) page->users = users;
        self->BuildRows(page, request);
    }));
}

void LeaderboardLoader::BuildRows(const PageRef& page, const RequestRef& request) {
    const sr::Ref<ScoreArray> scores = page->leaderboard->get_scores();
    const int32_t scored = scores.get() != nullptr ? scores->Length() : 0;
    const int32_t n = scored > 0 ? scored : std::max(request->count, 0);
    auto rows = LeaderboardEntryArray::New(n + 1);
    for (sr::Ref<LeaderboardEntry>& row : *rows) row = sr::New<LeaderboardEntry>();
    const sr::Ref<SocialLocalUser> user = dynamic_cast<SocialLocalUser*>(OrvanEngine::Social::get_localUser().get());
    bool ownRow = false, ownScore = false;
    int64_t highest = 0;
    for (int32_t i = 0; i < n; ++i) {
        LeaderboardEntry& row = *(*rows)[i];
        const sr::Ref<Score> score = i < scored ? (*scores)[i] : nullptr;
        row.isFilled = true;
        const sr::Ref<UserProfile> profile = ProfileOf(page->users, score.get() != nullptr ? score->get_userID() : nullptr);
        if (profile.get() != nullptr) {
            row.userName = profile->get_userName();
            row.userId = profile->get_id();
            row.avatar = profile->get_image();
            row.state = profile->get_isFriend() ? 1 : 0;
            if (const auto* friendProfile = dynamic_cast<const SocialFriendProfile*>(profile.get())) row.kind = friendProfile->get_Source();
        } else {
            row.userName = sr::Str("");
            row.userId = nullptr;
            row.isFilled = false;
        }
        if (score.get() == nullptr || score->get_value() == 0) {
            row.rank = 0;
            row.score = 0;
            row.isFilled = false;
            continue;
        }
        row.rank = score->get_rank();
        row.score = score->get_value();
        if (row.isFilled && user.get() != nullptr && user->IsLocalPlayerId(score->get_userID())) {
            row.isLocalPlayer = true;
            row.state = 0;
            if (row.avatar == nullptr) row.avatar = user->get_image();
            highest = ownScore ? std::max(highest, row.score) : row.score;
            ownRow = ownScore = true;
        }
    }
    if (!ownRow) {
        LeaderboardEntry& reserved = *(*rows)[n];
        if (const sr::Ref<Score> local = page->leaderboard->get_localUserScore(); local.get() != nullptr) {
            reserved.rank = local->get_rank();
            reserved.score = local->get_value();
        }
        if (user.get() != nullptr) {
            reserved.userName = user->get_userName();
            reserved.userId = user->get_id();
            reserved.avatar = user->get_image();
        }
        if (reserved.rank >= 1) {
            reserved.isFilled = reserved.isLocalPlayer = true;
            highest = reserved.score;
            ownScore = true;
        }
    }
    const int64_t best = PlayerStats::GetLong(kBestScoreStat);
    if (ownScore && highest < best) ReportBest(page, best);
    page->entries = rows;
    page->loaded = true;
    EventBus::Send<Events::LeaderboardLoaded>(page->key, scored > 0);
}

// The platform holds less than the player's best: the best is reported
// again, and the page asked for once more only when this best is higher than
// the one last reported for it (the platform may go on answering the lower
// value for a while, and each page built from it reports again).
void LeaderboardLoader::ReportBest(const PageRef& page, int64_t best) {
    int64_t last = 0;
    reReported->TryGetValue(page->key, last);
    const bool reload = best > last;
    if (reload) reReported->Set(page->key, best);
    OrvanEngine::Social::ReportScore(best, page->key, BoolCallback::FromCallable([reload](bool success) {
        if (success && reload && GameFlowManager::Instance != nullptr) GameFlowManager::Instance->RequestLeaderboard(30);
    }));
}

void LeaderboardLoader::OnEntriesRequested(sr::Ref<System::String> key) {
    PageRef page;
    for (const PageRef& candidate : *pages)
        if (candidate->key == key) page = candidate;
    if (!Authenticated() || page.get() == nullptr || !page->loaded || page->entries.get() == nullptr ||
        page->entries->Length() == 0)
        return;
    LeaderboardRanking::ApplyLocalBest(static_cast<LeaderboardId>(page->board), page->entries);
    EventBus::Send<Events::LeaderboardEntriesReady>(key, page->entries);
    LeaderboardPanel::currentEntries = page->entries;
}

void LeaderboardLoader::OnFriendListRefreshRequested() { FriendRankingList::get_Instance()->Refresh(); }

void LeaderboardLoader::Reset() {
    pages = PageList::New();
    pages->SetCapacity(1);
    currentPage = nullptr;
}

}  // namespace Game
