#pragma once
// The game's own social platform. It takes the engine's place as the active
// platform and keeps the platform it replaced, to which it forwards every
// operation it does not handle itself (same arguments, same result). What it
// handles goes to the native social plug-in: the combined sign-in to the
// social network and Game Center, score reports to both, friend score lists
// with pictures, invitations, permissions, logout, the score-beaten push and
// the reset of Game Center achievements. The plug-in answers the "Community"
// object, whose SocialHub hands each reply to the operation below; the
// answers become platform results, the local user's login state and bus
// events.
//
// One sign-in, one score report and one score list at a time: a second one
// while the first waits is dropped and its callback never called. A reply
// shorter than its shape fails its half (the user's fields unchanged, one
// warning); a request the plug-in never finishes ends after kRequestTimeLimit
// seconds of real time, its unanswered halves counted as failures.
//
// The plug-in is set up once per run, after the first restrictions change
// that leaves the social network unblocked; a later block does not undo it.
// Main thread.
#include <cstdint>
#include <string>

#include "Game/Online/SocialFriendProfile.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

// The social plug-in's entry points the bridge calls, one table so that a
// test can put scripted ones in; the default is the native plug-in.
struct SocialPluginCalls {
    void (*initialise)(int64_t applicationId);
    void (*authenticateAll)();
    void (*loginRead)();
    void (*loginPublish)();
    void (*logout)();
    void (*closeSession)();
    void (*handleDidBecomeActive)();
    void (*requestReadPermissions)();
    void (*requestPublishPermissions)();
    void (*resetAchievements)();
    void (*inviteFriends)(const char* recipients, const char* title, const char* message);
    int32_t (*isShareUnavailable)();
    void (*sendScore)(const char* leaderboardId, int32_t score);
    void (*setCallbackReceiver)(const char* leaderboardId, int32_t maxCount);
    void (*removeCallbackReceiver)(const char* leaderboardId);
    void (*sendPush)(const char* recipients, const char* message);

    static const SocialPluginCalls& Native();
};

class SocialBridge : public OrvanEngine::SocialPlatforms::ISocialPlatform {
    SR_CLASS(SocialBridge, OrvanEngine::SocialPlatforms::ISocialPlatform);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;
    using BoolCallback = OrvanEngine::SocialPlatforms::BoolCallback;
    using PlatformRef = sr::Ref<OrvanEngine::SocialPlatforms::ISocialPlatform>;
    using ProfileTable = System::Collections::Generic::Dictionary<StringRef, sr::Ref<SocialFriendProfile>>;

    static constexpr float kRequestTimeLimit = 30.f;
    // The settings file holding the social network's application id.
    static inline constexpr std::string_view SettingsFile = "social.json";

    // The one bridge, made at the first call: it becomes the engine's active
    // platform, keeping the one active before (a bridge left over from an
    // earlier set of the game's statics is replaced, not kept).
    static sr::Ref<SocialBridge> Create();
    static sr::Ref<SocialBridge> get_Instance() { return instance; }
    sr::Ref<SocialLocalUser> get_LocalUser() const { return localUser; }

    // The plug-in's calls (the native ones unless a test put others).
    static const SocialPluginCalls& Plugin() { return *plugin; }
    static void SetPlugin(const SocialPluginCalls* calls) { plugin = calls != nullptr ? calls : &SocialPluginCalls::Native(); }

    // --- The platform's operations ---
    sr::Ref<OrvanEngine::SocialPlatforms::LocalUser> get_localUser() override;
    // The profiles of the ids the score lists made, at once; others are skipped.
    void LoadUsers(const sr::Ref<OrvanEngine::SocialPlatforms::StringArray>& userIDs,
                   const sr::Ref<OrvanEngine::SocialPlatforms::ProfilesCallback>& callback) override;
    void ReportProgress(const StringRef& achievementID, double progress, const sr::Ref<BoolCallback>& callback) override;
    void LoadAchievementDescriptions(const sr::Ref<OrvanEngine::SocialPlatforms::DescriptionsCallback>& callback) override;
    void LoadAchievements(const sr::Ref<OrvanEngine::SocialPlatforms::AchievementsCallback>& callback) override;
    sr::Ref<OrvanEngine::SocialPlatforms::Achievement> CreateAchievement() override;
    // To both networks; true when either took it.
    void ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) override;
    void LoadScores(const StringRef& leaderboardID,
                    const sr::Ref<OrvanEngine::SocialPlatforms::ScoresCallback>& callback) override;
    sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    // Both networks; true when either signed the player in.
    void Authenticate(const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser>& user,
                      const sr::Ref<BoolCallback>& callback) override;
    // Nothing asks for it; its callback is never called.
    void LoadFriends(const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser>&, const sr::Ref<BoolCallback>&) override {}
    // The friends' scores on both networks, through the native friends list.
    void LoadScores(const sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>& board,
                    const sr::Ref<BoolCallback>& callback) override;
    bool GetLoading(const sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>&) override { return false; }

    // --- The plug-in's replies ---
    // "true" or anything else, then the user id, first name, access token
    // and e-mail on lines of their own; success runs the login reward.
    void OnSocialAuthenticated(const StringRef& text, const sr::Ref<TextList>& permissions);
    // "true" or anything else, then the player id and alias.
    void OnGameCenterAuthenticated(const StringRef& text);
    void OnPublishAuthenticated(const StringRef& text);
    void OnPermissionsChanged(const sr::Ref<TextList>& permissions);
    void OnSocialScoreSent(const StringRef& text);
    void OnGameCenterScoreSent(const StringRef& text);
    void OnSocialLogout();
    void OnSocialSessionClosed();
    // The login states the text's lines name (the four words of SocialNames).
    void ApplyAuthenticationState(const StringRef& text, const sr::Ref<TextList>& permissions);
    // The friend-score list's routine (the hub runs it): scores and new
    // friend profiles for the board waiting, one new profile a frame; a
    // count of -1, or one the lines cannot hold, fails the list.
    sr::Coro ProcessScoreList(StringRef message);
    // Ends the waiting score list as failed and releases it natively.
    void OnScoreListFailed(const StringRef& listId);
    // The recipients (ids joined by ",") are told the player passed them.
    void SendScoreBeatenPush(const StringRef& recipients, const StringRef& scores, const StringRef& name,
                             const StringRef& score);

    // Ends the requests that waited longer than the time limit (the hub
    // asks every frame).
    void ExpireRequests(float now);

    // --- What the game asks ---
    // The restrictions owner's answer for the social network: a block logs
    // the player out of it.
    static void OnSocialFeatureBlocked(bool blocked);
    // The social network's session closed (page 1 also shows the signed-out
    // page): no social login, no permissions.
    void ClearSessionAndShowPage(int32_t page);
    static void ShowLoginState(bool loggedIn, bool openPage);
    sr::Ref<SocialFriendProfile> FindUserByName(const StringRef& name) const;

    static void Initialise();
    static void LoginRead() { Plugin().loginRead(); }
    // Through the deferred login-failed answer instead when the share sheet
    // is missing on the older devices.
    static void LoginPublish();
    static void Logout() { Plugin().logout(); }
    static void CloseSession() { Plugin().closeSession(); }
    static void HandleDidBecomeActive() { Plugin().handleDidBecomeActive(); }
    static void RequestReadPermissions() { Plugin().requestReadPermissions(); }
    static void RequestPublishPermissions() { Plugin().requestPublishPermissions(); }
    static void ResetAchievements() { Plugin().resetAchievements(); }
    // The friends who do not play yet, or one user.
    static void InviteFriends();
    static void InviteFriend(const StringRef& userId);
    static void ReservedHookA() {}
    static void ReservedHookB() {}

    SR_STATIC_FIELD(sr::Ref<SocialBridge>, instance);
    SR_STATIC_FIELD(int64_t, applicationId) = 0;  // from the settings, at the first Initialise

    SR_NONSERIALIZED_FIELD(PlatformRef, previous);
    SR_NONSERIALIZED_FIELD(sr::Ref<ProfileTable>, profiles);  // never emptied
    SR_NONSERIALIZED_FIELD(sr::Ref<SocialLocalUser>, localUser);
    SR_NONSERIALIZED_FIELD(bool, blocked) = true;
    SR_NONSERIALIZED_FIELD(bool, initialised) = false;
    SR_NONSERIALIZED_FIELD(bool, scoreSocialAnswered) = false;
    SR_NONSERIALIZED_FIELD(bool, scoreGameCenterAnswered) = false;
    SR_NONSERIALIZED_FIELD(bool, scoreSucceeded) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolCallback>, scoreCallback);
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolCallback>, boardCallback);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>, pendingBoard);
    SR_NONSERIALIZED_FIELD(bool, socialAnswered) = false;
    SR_NONSERIALIZED_FIELD(bool, gameCenterAnswered) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolCallback>, loginCallback);
    // When each pending request started (real time).
    SR_NONSERIALIZED_FIELD(float, loginStarted) = 0.f;
    SR_NONSERIALIZED_FIELD(float, scoreStarted) = 0.f;
    SR_NONSERIALIZED_FIELD(float, boardStarted) = 0.f;

private:
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnFeatureRestrictionsChanged();
    void InitialiseOnce();

    const PlatformRef& Previous() const;
    void CompleteAuthentication();
    void CompleteScoreReport();
    void CompleteScoreList(const sr::Ref<OrvanEngine::SocialPlatforms::ScoreArray>& scores, const StringRef& listId);
    static void Invite(const std::string& recipients);

    static inline const SocialPluginCalls* plugin = &SocialPluginCalls::Native();
};

}  // namespace Game
