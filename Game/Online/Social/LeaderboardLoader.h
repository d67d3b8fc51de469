#pragma once
// Pages of the platform's leaderboards, loaded on request: the scores, then
// their players' profiles, then the rows the leaderboard screens show (one
// more row for the local player when he is not among them). One page per
// key is kept for the session; a new request for a key reloads its page.
// The player's best score is reported again when the platform holds less.
//
// Event-bus bindings (priority First):
//   LeaderboardRequested          OnLeaderboardRequested (request)
//   LeaderboardEntriesRequested   OnEntriesRequested (key)
//   FriendListRefreshRequested    the friends list refreshes
//   FriendRankingUpdated          Reset
// Sent: LeaderboardLoaded (key, the board returned a score),
// LeaderboardEntriesReady (key, rows).
#include <cstdint>

#include "Game/Online/Social/LeaderboardScores.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

// A page someone wants: its key (the board's platform id), board, number of
// rows and scope (1 friends only, else everybody). The flow manager's own
// request sets requestFlag.
class LeaderboardRequest : public System::Object {
    SR_CLASS(LeaderboardRequest, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, key);
    SR_NONSERIALIZED_FIELD(int32_t, board) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, count) = 30;
    SR_NONSERIALIZED_FIELD(int32_t, scope) = 0;
    SR_NONSERIALIZED_FIELD(bool, requestFlag) = false;
};

class LeaderboardPage : public System::Object {
    SR_CLASS(LeaderboardPage, System::Object);

public:
    using ProfileArray = OrvanEngine::SocialPlatforms::ProfileArray;
    LeaderboardPage() : key(sr::Str("")) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, key);
    SR_NONSERIALIZED_FIELD(int32_t, board) = 0;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>, leaderboard);
    SR_NONSERIALIZED_FIELD(sr::Ref<ProfileArray>, users);
    SR_NONSERIALIZED_FIELD(sr::Ref<LeaderboardEntryArray>, entries);
};

class LeaderboardLoader : public System::Object {
    SR_CLASS(LeaderboardLoader, System::Object);

public:
    using PageRef = sr::Ref<LeaderboardPage>;
    using RequestRef = sr::Ref<LeaderboardRequest>;
    using PageList = System::Collections::Generic::List<PageRef>;
    using ScoreTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, int64_t>;

    void Construct() override;

    void OnLeaderboardRequested(RequestRef request);
    void OnEntriesRequested(sr::Ref<System::String> key);
    void OnFriendListRefreshRequested();
    // Forgets every page.
    void Reset();
    void BuildRows(const PageRef& page, const RequestRef& request);

    SR_NONSERIALIZED_FIELD(sr::Ref<PageList>, pages);
    SR_NONSERIALIZED_FIELD(PageRef, currentPage);
    // The best score last reported again, by page key: a page is asked for
    // again only when a higher one was reported (kept across a reset).
    SR_NONSERIALIZED_FIELD(sr::Ref<ScoreTable>, reReported);

private:
    SR_METHOD(OnLeaderboardRequested);
    SR_METHOD(OnLeaderboardEntriesRequested);
    SR_METHOD(OnFriendListRefreshRequested);
    SR_METHOD(OnFriendRankingUpdated);
    void OnLeaderboardEntriesRequested(sr::Ref<System::String> key) { OnEntriesRequested(std::move(key)); }
    void OnFriendRankingUpdated() { Reset(); }

    void Load(const PageRef& page, const RequestRef& request);
    void OnScoresLoaded(const PageRef& page, const RequestRef& request, bool success);
    void ReportBest(const PageRef& page, int64_t best);
};

}  // namespace Game
