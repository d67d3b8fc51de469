#pragma once
// The menus' list of the friends' scores: a fixed number of rows built once
// from a prefab, filled from the score page the flow asked for, the local
// player's row highlighted and scrolled into view. Offline it shows the last
// answer kept; with nobody signed in, the sign-in prompt.
#include <cstdint>
#include <functional>
#include <string_view>

#include "Game/Online/Social/LeaderboardScores.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class LeaderboardListPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LeaderboardListPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using RowList = System::Collections::Generic::List<GameObjectRef>;
    using EntryArray = LeaderboardEntryArray;

    static constexpr std::string_view RowNamePrefix = "Row";
    static constexpr std::string_view RowLabelName = "Name";
    static constexpr std::string_view RowScore = "Score";
    static constexpr std::string_view RowRank = "Rank";
    static constexpr std::string_view RowHighlight = "Highlight";
    static constexpr std::string_view RowNoScore = "NoScore";
    static constexpr std::string_view RowAvatar = "Avatar";
    static constexpr std::string_view RowFrame = "Frame";
    static constexpr std::string_view RowMarkerOn = "MarkerOn";
    static constexpr std::string_view RowMarkerOff = "MarkerOff";
    static constexpr std::string_view StaleRowSuffix = "Stale";
    static constexpr std::string_view LocalRowSuffix = "Local";
    static constexpr std::string_view NoLocalRow = "NoLocalRow";
    static constexpr std::string_view NoRankText = "-";
    // The invite button's markers, one per social permission missing: the
    // friends list (A) and publishing (B).
    static constexpr std::string_view InviteMarkerA = "InviteMarkerA";
    static constexpr std::string_view InviteMarkerB = "InviteMarkerB";
    static constexpr std::string_view SocialPermissionA = "user_friends";
    static constexpr std::string_view SocialPermissionB = "publish_actions";
    static constexpr int32_t kEntryCountStat = 123;
    static constexpr int32_t kLocalRankStat = 124;
    static constexpr int32_t kSecondaryLayer = 11;

    SR_NONSERIALIZED_FIELD(bool, built) = false;
    SR_NONSERIALIZED_FIELD(bool, initialised) = false;
    SR_NONSERIALIZED_FIELD(bool, rowsReady) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIScrollView>, ScrollView);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIGrid>, Grid);
    SR_NONSERIALIZED_FIELD(sr::Ref<RowList>, Rows);
    SR_NONSERIALIZED_FIELD(GameObjectRef, LeaderboardBadge);
    SR_FIELD(int32_t, RowCount) = 11;
    SR_FIELD(GameObjectRef, RowPrefab);
    SR_FIELD(GameObjectRef, BadgePrefab);
    SR_FIELD(sr::Ref<OrvanEngine::Texture2D>, AvatarPlaceholder);
    SR_FIELD(GameObjectRef, LoadingIndicator);
    SR_FIELD(GameObjectRef, ScrollHint);
    SR_FIELD(GameObjectRef, SignInPrompt);
    SR_FIELD(int32_t, ScrollHintThreshold) = 4;
    SR_FIELD(GameObjectRef, FriendsButton);
    SR_FIELD(GameObjectRef, InviteButton);
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryArray>, lastEntries);
    // The row the last list scrolled to the top, -1 for none.
    SR_NONSERIALIZED_FIELD(int32_t, scrolledToRow) = -1;

    SR_STATIC_FIELD(bool, RebuildRequested) = false;
    SR_STATIC_FIELD(sr::Ref<EntryArray>, lastAnswer);

    // The device's reachability and the game service's sign-in (tests may
    // put others in).
    static std::function<bool()> internetReachable;
    static std::function<bool()> signedIn;
    // Whether the social network granted the permission (the local user's
    // granted list).
    static std::function<bool(std::string_view)> hasPermission;

    SR_METHOD(Refresh);
    SR_METHOD(HideRows);
    SR_METHOD(ShowLoading);
    SR_METHOD(RequestLeaderboard);
    SR_METHOD(AskMissingPermissions);
    void Refresh();
    // The invite button: the friends-list permission asked when it is
    // missing, else the publishing one.
    void AskMissingPermissions();
    void HideRows();
    void ShowLoading();
    void RequestLeaderboard();
    void ApplyAnswer(const sr::Ref<EntryArray>& entries);
    void BuildList(int32_t count, const sr::Ref<EntryArray>& entries);
    GameObjectRef FillRow(int32_t rank, const sr::Ref<LeaderboardEntry>& entry, GameObjectRef row);

    SR_METHOD(OnLeaderboardLoaded);
    SR_METHOD(OnLeaderboardEntriesReady);
    SR_METHOD(OnLeaderboardRequested);
    void OnLeaderboardLoaded(sr::Ref<System::Object> key, bool hasScores);
    void OnLeaderboardEntriesReady(sr::Ref<System::Object> key, sr::Ref<System::Object> entries);
    void OnLeaderboardRequested(sr::Ref<System::Object>) { ShowLoading(); }
    // A sign-in the player made while the board stands: the prompt gives
    // way to the friends' scores at once, not at the next launch.
    SR_METHOD(OnSocialLoginResult);
    void OnSocialLoginResult(bool success, bool publish);
    // A run ended: the home shown next refreshes the board, so that the
    // player coming back sees the run's score on it.
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnPanelShown);
    void OnRunEnded() { staleAfterRun = true; }
    void OnPanelShown(sr::Ref<System::Object> key);
    SR_NONSERIALIZED_FIELD(bool, staleAfterRun) = false;

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    void OnEnable();
    void OnDestroy();
    sr::Coro BuildRowsTask();
    sr::Coro RefreshTask();
    // Once the rows stand: the answer kept, or the sign-in prompt; the page
    // itself comes with the flow's own score request (or a refresh).
    void ShowKept();
    GameObjectRef NewRow(int32_t index);
    static bool Counted(const sr::Ref<LeaderboardEntry>& entry) { return entry != nullptr && entry->isFilled; }
};

}  // namespace Game
