#pragma once
// The one scene component the game reaches its social platform through, on
// the object the native social plug-ins answer ("Community"): it makes the
// game's social platform (SocialBridge) and owns the achievements, the
// leaderboard scores and the leaderboard loader. Once the save data is
// usable and the age gate answered it signs the player in (unless the
// social network is blocked); it starts the social-network logins, shows
// an invitation once a login it waited for succeeds, takes the plug-ins'
// replies by name and grants the login reward the configuration names (up
// to three store items) at the first social-network login.
//
// Event-bus bindings:
//   AppResumed                   the login's time-out; again the sign-in when reauthenticateOnResume
//   SocialSessionCleared (First) the loader forgets its pages
//   FeatureRestrictionsChanged   the login retry again
// The save data's loaded section reaches OnSaveDataLoaded (LoadFromSection).
// Its own resume message (OnApplicationPause false) sends AppResumed.
#include <cstdint>

#include "Game/Save/SaveKeys.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Game/Progress/GameCenterAchievements.h"
#include "Game/Online/Social/LeaderboardLoader.h"
#include "Game/Online/Social/LeaderboardScores.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class SocialHub : public Singleton<SocialHub> {
    SR_CLASS(SocialHub, Singleton<SocialHub>);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = SocialBridge::TextList;
    // authState's and socialMask's bits.
    static constexpr int32_t kAuthenticated = 0x1;
    static constexpr int32_t kSocialAuthenticated = 0x3;

    SR_STATIC_FIELD(sr::Ref<SocialBridge>, platform);
    SR_STATIC_FIELD(int32_t, socialMask) = 0;

    SR_NONSERIALIZED_FIELD(int32_t, authState) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<LeaderboardLoader>, leaderboardLoader);
    SR_NONSERIALIZED_FIELD(sr::Ref<LeaderboardScores>, leaderboardScores);
    SR_NONSERIALIZED_FIELD(bool, pendingInvite) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<GameCenterAchievements>, achievements);
    SR_NONSERIALIZED_FIELD(bool, loginInProgress) = false;
    // The login in progress asked for the publish permission.
    SR_NONSERIALIZED_FIELD(bool, publishLoginPending) = false;
    SR_NONSERIALIZED_FIELD(bool, saveLoaded) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<StoreItem>>>, rewardItems);  // resolved by the connect step
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<StringRef>>, rewardItemIds);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, rewardQuantities);
    SR_FIELD(StringRef, rewardSection) = sr::Str(SocialNames::LoginRewardSection);
    SR_FIELD(StringRef, rewardItemKeyPrefix) = sr::Str(SocialNames::LoginRewardItemKeyPrefix);
    SR_FIELD(StringRef, rewardQuantityKeyPrefix) = sr::Str(SocialNames::LoginRewardQuantityKeyPrefix);
    SR_FIELD(StringRef, rewardGrantedKey) = sr::Str(SaveKeys::LoginRewardGrantedKey);
    // Granted until the save data says otherwise.
    SR_NONSERIALIZED_FIELD(bool, rewardGranted) = true;
    SR_FIELD(bool, reauthenticateOnResume) = false;

    void LoadFromSection(const sr::Ref<SaveDataSection>& root);
    static bool HasSocialMask(int32_t mask) { return (socialMask & mask) == mask; }
    sr::Ref<LeaderboardLoader> get_LeaderboardLoader() const { return leaderboardLoader; }

    // The platform sign-in's answer.
    void OnAuthenticated(bool success);
    // The social-network login's answer (a plug-in reply or the time-out):
    // the status and fields, a bar, the granted permissions.
    void HandleLoginResult(const StringRef& text);
    // The reward configuration's three slots; valid when every id is given
    // and the first quantity is not 0.
    bool ReadRewardConfig();
    void ResolveRewardItems();
    static void GrantLoginReward();

    // Bound by name to buttons and screens.
    void ToggleConnection();
    void InviteOrLogin();
    void InviteWithData(const StringRef& data);
    void ShowSignedOutPage();
    void ShowSignedOutPageQuiet();
    static void Logout();
    static void RequestReadPermissions();
    static void RequestPublishPermissions();
    static void ApplyAuthenticationText(const StringRef& text, const sr::Ref<SocialBridge::BoolCallback>& callback);
    void StartFriendScoresLoad(const StringRef& message);
    void StartDeferredFlag(const StringRef& text);
    void SendSignal();
    void SendValueSignal(int32_t value);
    static void NotifyBecameActive(bool flag);
    static void CloseSession();
    void ForwardFriendScoresFailure(const StringRef& receiver);
    // A publish login that cannot start answers as failed a frame later.
    static void DeferLoginFailed();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(Update);
    void Awake() override;
    void Start();
    void OnDestroy();
    void OnApplicationPause(bool paused);
    // The bridge's requests that never finished end here.
    void Update();

private:
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnAppResumed);
    SR_METHOD(OnSocialSessionCleared);
    SR_METHOD(OnFeatureRestrictionsChanged);
    SR_METHOD(AuthenticationRoutine);
    SR_METHOD(LoginRetryRoutine);
    SR_METHOD(LoginTimeoutRoutine);
    SR_METHOD(ToggleConnection);
    SR_METHOD(InviteOrLogin);
    SR_METHOD(InviteWithData);
    SR_METHOD(ShowSignedOutPage);
    SR_METHOD(ShowSignedOutPageQuiet);
    SR_METHOD(StartDeferredFlag);
    SR_METHOD(SendSignal);
    SR_METHOD(SendValueSignal);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFromSection(root); }
    void OnAppResumed();
    void OnSocialSessionCleared();
    void OnFeatureRestrictionsChanged();
    sr::Coro AuthenticationRoutine();
    sr::Coro LoginRetryRoutine();
    sr::Coro LoginTimeoutRoutine();
    sr::Coro LoginFailedRoutine();
    sr::Coro DeferredFlagRoutine(StringRef text);
    void LoginStep();
    static void SendAlreadyConnected();

    // The plug-ins' replies, by the names they send.
    SR_METHOD(OnSocialNetworkAuthenticateComplete);
    SR_METHOD(OnGameCenterAuthenticateComplete);
    SR_METHOD(OnSocialNetworkSendScoreComplete);
    SR_METHOD(OnGameCenterSendScoreComplete);
    SR_METHOD(OnSocialNetworkInviteFriendsComplete);
    SR_METHOD(OnSocialNetworkLogout);
    SR_METHOD(OnSocialNetworkPermissionReaskingComplete);
    SR_METHOD(OnShareMessageComplete);
    SR_METHOD(OnRefreshSuccess);
    SR_METHOD(GotScoreBeatenMessage);
    void OnSocialNetworkAuthenticateComplete(StringRef text) { HandleLoginResult(text); }
    void OnGameCenterAuthenticateComplete(StringRef text);
    void OnSocialNetworkSendScoreComplete(StringRef text);
    void OnGameCenterSendScoreComplete(StringRef text);
    void OnSocialNetworkInviteFriendsComplete(StringRef text);
    void OnSocialNetworkLogout(StringRef text);
    void OnSocialNetworkPermissionReaskingComplete(StringRef text);
    void OnShareMessageComplete(StringRef text);
    void OnRefreshSuccess(StringRef text) { StartFriendScoresLoad(text); }
    void GotScoreBeatenMessage(StringRef text);
};

}  // namespace Game
