#pragma once
// The game's own social platform, in the least form the social hub needs
// until its owner fills it: it takes the engine's place as the active
// platform and keeps the platform it replaced, to which it forwards what it
// does not handle. It hands out the game's local user, signs the player in
// through that platform's Game Center (the social network's half counts as
// answered, not logged in, until the social-network plug-in answers for
// it), loads friends-only boards through the native friends leaderboard and
// every other board through the platform, and turns the plug-ins' replies
// into the local user's state. The social network's own requests (logins,
// invitations, permissions, session) are only recorded, by name, in calls.
// Main thread.
#include <cstdint>
#include <string>

#include "Game/Store/Social/SocialLocalUser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

class SocialBridge : public OrvanEngine::SocialPlatforms::ISocialPlatform {
    SR_CLASS(SocialBridge, OrvanEngine::SocialPlatforms::ISocialPlatform);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;
    using BoolCallback = OrvanEngine::SocialPlatforms::BoolCallback;
    using PlatformRef = sr::Ref<OrvanEngine::SocialPlatforms::ISocialPlatform>;
    using ProfileTable = System::Collections::Generic::Dictionary<StringRef, sr::Ref<FriendProfile>>;

    // The one bridge, made at the first call: it becomes the engine's active
    // platform, keeping the one active before (a bridge left over from an
    // earlier set of the game's statics is replaced, not kept).
    static sr::Ref<SocialBridge> Create();
    static sr::Ref<SocialBridge> get_Instance() { return instance; }
    sr::Ref<SocialLocalUser> get_LocalUser() const { return localUser; }

    // --- The platform's operations ---
    sr::Ref<OrvanEngine::SocialPlatforms::LocalUser> get_localUser() override;
    void LoadUsers(const sr::Ref<OrvanEngine::SocialPlatforms::StringArray>& userIDs,
                   const sr::Ref<OrvanEngine::SocialPlatforms::ProfilesCallback>& callback) override;
    void ReportProgress(const StringRef& achievementID, double progress, const sr::Ref<BoolCallback>& callback) override;
    void LoadAchievementDescriptions(const sr::Ref<OrvanEngine::SocialPlatforms::DescriptionsCallback>& callback) override;
    void LoadAchievements(const sr::Ref<OrvanEngine::SocialPlatforms::AchievementsCallback>& callback) override;
    sr::Ref<OrvanEngine::SocialPlatforms::Achievement> CreateAchievement() override;
    void ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) override;
    void LoadScores(const StringRef& leaderboardID,
                    const sr::Ref<OrvanEngine::SocialPlatforms::ScoresCallback>& callback) override;
    sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    // One sign-in at a time: a second one while the first waits is dropped.
    void Authenticate(const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser>& user,
                      const sr::Ref<BoolCallback>& callback) override;
    void LoadFriends(const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser>&, const sr::Ref<BoolCallback>&) override {}
    // One friends list at a time.
    void LoadScores(const sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>& board,
                    const sr::Ref<BoolCallback>& callback) override;
    bool GetLoading(const sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>&) override { return false; }

    // --- The plug-ins' replies ---
    // "true" or anything else, then the user id, first name, access token
    // and e-mail on lines of their own; success runs the login reward.
    void OnSocialAuthenticated(const StringRef& text, const sr::Ref<TextList>& permissions);
    // "true" or anything else, then the player id and alias.
    void OnGameCenterAuthenticated(const StringRef& text);
    void OnSocialScoreSent(const StringRef& text);
    void OnGameCenterScoreSent(const StringRef& text);
    // The login states the text's lines name (the four words of SocialNames).
    void ApplyAuthenticationText(const StringRef& text, const sr::Ref<BoolCallback>& callback);
    void SetPermissions(const sr::Ref<TextList>& permissions);
    // The friend-score list's routine (the hub runs it): scores and new
    // friend profiles for the board waiting, one new profile a frame.
    sr::Coro LoadFriendScoresRoutine(StringRef message);
    // Ends the waiting friends list as failed and releases it natively.
    void FailFriendScoresLoad(const StringRef& receiver);
    void CompleteFriendScoresLoad(const sr::Ref<OrvanEngine::SocialPlatforms::ScoreArray>& scores,
                                  const StringRef& receiver);
    static void RemoveCallbackReceiver(const StringRef& receiver);

    // --- What the hub asks ---
    static void ApplyRestrictions(bool network, bool extras, bool sharing);
    void ClearSessionAndShowPage(int32_t page);
    sr::Ref<FriendProfile> FindProfileByName(const StringRef& name) const;
    // The player's name, pushed as overtaken to the recipients (ids joined
    // by ","); the scores are not read.
    void ShowScoreBeaten(const StringRef& recipients, const StringRef& scores, const StringRef& name,
                         const StringRef& score);
    void LoginRead() { Note("LoginRead"); }
    void LoginPublish() { Note("LoginPublish"); }
    void Logout() { Note("Logout"); }
    void CloseSession() { Note("CloseSession"); }
    void HandleDidBecomeActive() { Note("HandleDidBecomeActive"); }
    void RequestReadPermissions() { Note("RequestReadPermissions"); }
    void RequestPublishPermissions() { Note("RequestPublishPermissions"); }
    void InviteFriends() { Note("InviteFriends"); }
    void InviteFriendsWithData(const StringRef& data);

    SR_STATIC_FIELD(sr::Ref<SocialBridge>, instance);
    SR_STATIC_FIELD(bool, networkBlocked) = true;
    SR_STATIC_FIELD(bool, extrasBlocked) = true;
    SR_STATIC_FIELD(bool, sharingBlocked) = true;
    SR_STATIC_FIELD(int32_t, applied) = 0;
    SR_STATIC_FIELD(sr::Ref<TextList>, calls);  // the social network's requests, made at first use

    SR_NONSERIALIZED_FIELD(PlatformRef, previous);
    SR_NONSERIALIZED_FIELD(sr::Ref<SocialLocalUser>, localUser);
    SR_NONSERIALIZED_FIELD(sr::Ref<ProfileTable>, profiles);
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolCallback>, loginCallback);
    SR_NONSERIALIZED_FIELD(bool, socialAnswered) = false;
    SR_NONSERIALIZED_FIELD(bool, gameCenterAnswered) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolCallback>, scoreCallback);
    SR_NONSERIALIZED_FIELD(bool, scoreSocialAnswered) = false;
    SR_NONSERIALIZED_FIELD(bool, scoreGameCenterAnswered) = false;
    SR_NONSERIALIZED_FIELD(bool, scoreSucceeded) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolCallback>, boardCallback);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::SocialPlatforms::Leaderboard>, pendingBoard);
    SR_NONSERIALIZED_FIELD(bool, initialised) = false;

private:
    // The plug-in is set up once, when the social network is first allowed.
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnFeatureRestrictionsChanged();

    static void Note(const std::string& call);
    const PlatformRef& Previous() const;
    void CompleteAuthentication();
    void CompleteScoreReport();
};

}  // namespace Game
