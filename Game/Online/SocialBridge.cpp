#include "Game/Online/SocialBridge.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/NativeText.h"
#include "Game/Online/ServiceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Social/SocialLoginLabel.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialText.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WWW.h"

namespace Game {

using namespace OrvanEngine::SocialPlatforms;

namespace {

using SocialText::IsSuccessWord;
using SocialText::Lines;
using SocialText::Lower;

// The error log's text before the message of a platform that is no bridge.
constexpr std::string_view kNotTheBridgeText = "The social platform is not the game's: ";
// The device generations before the share sheet could be relied on.
constexpr int32_t kOldestGeneration = 1;
constexpr int32_t kNewestOldGeneration = 9;
constexpr int32_t kExceptedGeneration = 8;

template<class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

int32_t SourceOf(const std::string& kind) {
    const std::string word = Lower(kind);
    if (word == SocialNames::SocialKindWord) return SocialFriendProfile::kSocialNetwork;
    if (word == SocialNames::GameCenterKindWord) return SocialFriendProfile::kGameCenter;
    return SocialFriendProfile::kOther;
}

void BridgeWarn(const std::string& text) { OrvanEngine::Debug::LogWarning(sr::Str(text)); }

float BridgeNow() { return OrvanEngine::Time::get_realtimeSinceStartup(); }

sr::Ref<SocialBridge::TextList> BridgeOrEmpty(const sr::Ref<SocialBridge::TextList>& list) {
    return list.get() != nullptr ? list : SocialBridge::TextList::New();
}

void SendLoginResult(bool success, bool publish) {
    EventBus::Send<Events::SocialLoginResult>(success, publish);
}

// The string table's text of a key; a missing table is an error.
sr::Ref<System::String> BridgeLocalized(std::string_view key) {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (table == nullptr) throw sr::Error<System::NullReferenceException>();
    return table->GetText(sr::Str(key));
}

}  // namespace

const SocialPluginCalls& SocialPluginCalls::Native() {
    static const SocialPluginCalls calls{
        &socialInitialise,
        &socialAuthenticateAll,
        &socialNetworkLoginRead,
        &socialNetworkLoginPublish,
        &socialNetworkLogout,
        &socialNetworkCloseSession,
        &socialNetworkHandleDidBecomeActive,
        &socialNetworkRequestReadPermissions,
        &socialNetworkRequestPublishPermissions,
        &gameCenterResetAchievements,
        &socialNetworkInviteFriends,
        &socialIsSocialNetworkShareUnavailable,
        &socialSendScore,
        &socialSetCallbackReceiver,
        &socialRemoveCallbackReceiver,
        &pushSendToNetworkId,
    };
    return calls;
}

sr::Ref<SocialBridge> SocialBridge::Create() {
    if (instance.get() != nullptr) return instance;
    auto bridge = sr::New<SocialBridge>();
    PlatformRef active = OrvanEngine::Social::get_Active();
    while (const auto* stale = dynamic_cast<const SocialBridge*>(active.get())) active = stale->previous;
    bridge->previous = active;
    bridge->localUser = sr::New<SocialLocalUser>();
    bridge->profiles = ProfileTable::New();
    OrvanEngine::Social::set_Active(bridge);
    instance = bridge;
    EventBus::Listen<Events::FeatureRestrictionsChanged>(bridge);
    bridge->InitialiseOnce();  // still blocked: waits for the first restrictions change
    return bridge;
}

const SocialBridge::PlatformRef& SocialBridge::Previous() const {
    if (previous.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    return previous;
}

void SocialBridge::OnFeatureRestrictionsChanged() {
    blocked = FeatureRestrictions::IsFeatureBlocked(int32_t(FeatureId::SocialNetwork));
    InitialiseOnce();
}

void SocialBridge::InitialiseOnce() {
    if (blocked || initialised) return;
    initialised = true;
    Initialise();
}

void SocialBridge::Initialise() {
    if (applicationId == 0) {
        const ServiceSettings settings(SettingsFile);
        const std::string id = settings.Text("applicationId");
        if (!ParseNumber(id, applicationId)) applicationId = 0;
    }
    Plugin().initialise(applicationId);
}

void SocialBridge::OnSocialFeatureBlocked(bool isBlocked) {
    if (!isBlocked) return;
    const PlatformRef active = OrvanEngine::Social::get_Active();
    const auto* bridge = dynamic_cast<const SocialBridge*>(active.get());
    if (bridge == nullptr) {
        const sr::Error<System::InvalidCastException> error("Specified cast is not valid.");
        OrvanEngine::Debug::LogError(sr::Str(std::string(kNotTheBridgeText) + SocialText::Utf8(error.Exception()->message)));
        OrvanEngine::Debug::LogException(sr::Ref<System::Exception>(error.Exception()));
        return;
    }
    if (bridge->localUser->get_IsSocialLoggedIn()) SocialHub::Logout();
}

// --- The platform's operations -------------------------------------------------------

sr::Ref<LocalUser> SocialBridge::get_localUser() { return localUser; }

void SocialBridge::LoadUsers(const sr::Ref<StringArray>& userIDs, const sr::Ref<ProfilesCallback>& callback) {
    if (userIDs.get() == nullptr || callback.get() == nullptr) throw sr::Error<System::ArgumentNullException>();
    auto known = System::Collections::Generic::List<sr::Ref<UserProfile>>::New();
    for (const StringRef& id : *userIDs) {
        sr::Ref<SocialFriendProfile> profile;
        if (id.get() != nullptr && profiles->TryGetValue(id, profile)) known->Add(profile);
    }
    callback->Invoke(known->ToArray());
}

void SocialBridge::ReportProgress(const StringRef& id, double progress, const sr::Ref<BoolCallback>& callback) {
    Previous()->ReportProgress(id, progress, callback);
}

void SocialBridge::LoadAchievementDescriptions(const sr::Ref<DescriptionsCallback>& callback) {
    Previous()->LoadAchievementDescriptions(callback);
}

void SocialBridge::LoadAchievements(const sr::Ref<AchievementsCallback>& callback) {
    Previous()->LoadAchievements(callback);
}

sr::Ref<Achievement> SocialBridge::CreateAchievement() { return Previous()->CreateAchievement(); }

void SocialBridge::LoadScores(const StringRef& leaderboardID, const sr::Ref<ScoresCallback>& callback) {
    Previous()->LoadScores(leaderboardID, callback);
}

sr::Ref<Leaderboard> SocialBridge::CreateLeaderboard() { return Previous()->CreateLeaderboard(); }
void SocialBridge::ShowAchievementsUI() { Previous()->ShowAchievementsUI(); }
void SocialBridge::ShowLeaderboardUI() { Previous()->ShowLeaderboardUI(); }

void SocialBridge::Authenticate(const sr::Ref<LocalUser>&, const sr::Ref<BoolCallback>& callback) {
    if (loginCallback.get() != nullptr) return;
    socialAnswered = false;
    gameCenterAnswered = false;
    // A sign-in nobody waits for still holds the one slot.
    loginCallback = callback.get() != nullptr ? callback : BoolCallback::FromCallable([](bool) {});
    loginStarted = BridgeNow();
    Plugin().authenticateAll();
}

void SocialBridge::ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) {
    if (scoreCallback.get() != nullptr) return;
    // The plug-in posts nothing to a network the player is not signed in
    // to and never answers for it: that half counts as answered, so that a
    // report does not hold every later one until its time limit.
    scoreSocialAnswered = blocked || !localUser->get_IsSocialLoggedIn();
    scoreGameCenterAnswered = false;
    scoreSucceeded = false;
    scoreCallback = callback.get() != nullptr ? callback : BoolCallback::FromCallable([](bool) {});
    scoreStarted = BridgeNow();
    // The plug-in takes 32 bits: a larger score is reported as the largest it can carry.
    const int64_t carried = std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    Plugin().sendScore(NativeText(leaderboardID).get(), int32_t(carried));
}

void SocialBridge::LoadScores(const sr::Ref<Leaderboard>& board, const sr::Ref<BoolCallback>& callback) {
    if (boardCallback.get() != nullptr) return;
    if (board.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    boardCallback = callback.get() != nullptr ? callback : BoolCallback::FromCallable([](bool) {});
    pendingBoard = board;
    boardStarted = BridgeNow();
    Plugin().setCallbackReceiver(NativeText(board->get_id()).get(), board->get_range().count);
}

// --- The plug-in's replies --------------------------------------------------------------

void SocialBridge::OnSocialAuthenticated(const StringRef& text, const sr::Ref<TextList>& permissions) {
    const std::vector<std::string> lines = Lines(text);
    bool success = IsSuccessWord(lines[0]);
    if (success && lines.size() < 3) {
        BridgeWarn("Social-network login reply too short: taken as failed");
        success = false;
    }
    if (success) {
        localUser->SetSocialUser(sr::Str(lines[1]), sr::Str(lines[2]));
        if (lines.size() >= 4) localUser->set_AccessToken(sr::Str(lines[3]));
        if (lines.size() >= 5) localUser->set_Email(sr::Str(lines[4]));
    }
    localUser->SetSocialLoggedIn(success, BridgeOrEmpty(permissions));
    if (success) SocialHub::GrantLoginReward();
    SendLoginResult(success, false);
    if (loginCallback.get() == nullptr) return;
    socialAnswered = true;
    CompleteAuthentication();
}

void SocialBridge::OnGameCenterAuthenticated(const StringRef& text) {
    const std::vector<std::string> lines = Lines(text);
    bool success = IsSuccessWord(lines[0]);
    if (success && lines.size() < 3) {
        BridgeWarn("Game Center login reply too short: taken as failed");
        success = false;
    }
    if (success) {
        const StringRef id = sr::Str(lines[1]), alias = sr::Str(lines[2]);
        localUser->SetGameCenterUser(id, alias);
        if (!localUser->get_IsSocialLoggedIn()) {
            localUser->SetUserID(id);
            localUser->SetUserName(alias);
        }
    }
    localUser->SetGameCenterAuthenticated(success);
    if (loginCallback.get() == nullptr) return;
    gameCenterAnswered = true;
    CompleteAuthentication();
}

void SocialBridge::CompleteAuthentication() {
    if (loginCallback.get() == nullptr || !socialAnswered || !gameCenterAnswered) return;
    const bool result = localUser->get_IsSocialLoggedIn() || localUser->get_IsGameCenterAuthenticated();
    localUser->SetAuthenticated(result);
    const sr::Ref<BoolCallback> callback = loginCallback;
    loginCallback = nullptr;
    callback->Invoke(result);
}

void SocialBridge::OnPublishAuthenticated(const StringRef& text) { SendLoginResult(IsSuccessWord(Lines(text)[0]), true); }

void SocialBridge::OnPermissionsChanged(const sr::Ref<TextList>& permissions) {
    const sr::Ref<TextList> list = BridgeOrEmpty(permissions);
    localUser->SetSocialLoggedIn(localUser->get_IsSocialLoggedIn(), list);
    EventBus::Send<Events::SocialPermissionsUpdated>(list);
}

void SocialBridge::OnSocialScoreSent(const StringRef& text) {
    if (scoreCallback.get() == nullptr) return;
    scoreSocialAnswered = true;
    scoreSucceeded = scoreSucceeded || IsSuccessWord(Lines(text)[0]);
    CompleteScoreReport();
}

void SocialBridge::OnGameCenterScoreSent(const StringRef& text) {
    if (scoreCallback.get() == nullptr) return;
    scoreGameCenterAnswered = true;
    scoreSucceeded = scoreSucceeded || IsSuccessWord(Lines(text)[0]);
    CompleteScoreReport();
}

void SocialBridge::CompleteScoreReport() {
    if (scoreCallback.get() == nullptr || !scoreSocialAnswered || !scoreGameCenterAnswered) return;
    const sr::Ref<BoolCallback> callback = scoreCallback;
    scoreCallback = nullptr;
    callback->Invoke(scoreSucceeded);
}

void SocialBridge::OnSocialLogout() { ClearSessionAndShowPage(1); }

void SocialBridge::OnSocialSessionClosed() { ClearSessionAndShowPage(0); }

void SocialBridge::ClearSessionAndShowPage(int32_t page) {
    localUser->SetSocialLoggedIn(false, TextList::New());
    ShowLoginState(false, page == 1);
}

void SocialBridge::ShowLoginState(bool loggedIn, bool openPage) {
    if (!loggedIn && openPage) ScreenShortcuts::ShowScreenPage(SocialNames::SignedOutPage);
    SocialLoginLabel::UpdateLabel(loggedIn);
}

void SocialBridge::ApplyAuthenticationState(const StringRef& text, const sr::Ref<TextList>& permissions) {
    bool social = false, gameCenter = false;
    for (const std::string& line : Lines(text)) {
        const std::string word = Lower(line);
        if (word == SocialNames::SocialOnWord) social = true;
        if (word == SocialNames::SocialOffWord) social = false;
        if (word == SocialNames::GameCenterOnWord) gameCenter = true;
        if (word == SocialNames::GameCenterOffWord) gameCenter = false;
    }
    localUser->SetSocialLoggedIn(social, BridgeOrEmpty(permissions));
    localUser->SetGameCenterAuthenticated(gameCenter);
    localUser->SetAuthenticated(social || gameCenter);
    const sr::Ref<BoolCallback> pending = loginCallback;
    loginCallback = nullptr;
    if (pending.get() != nullptr) pending->Invoke(social || gameCenter);
}

// The record count is checked against the lines before anything is made: a
// list claiming more records than it carries fails as a whole.
sr::Coro SocialBridge::ProcessScoreList(StringRef message) {
    const std::vector<std::string> lines = Lines(message);
    const StringRef listId = sr::Str(lines[0]);
    int32_t count = -1;
    if (lines.size() < 2 || !ParseNumber(lines[1], count) || count < 0 || size_t(count) > (lines.size() - 2) / 5) {
        if (lines.size() < 2 || lines[1] != "-1") BridgeWarn("Friend score list malformed: taken as failed");
        OnScoreListFailed(listId);
        co_return;
    }
    auto scores = System::Collections::Generic::List<sr::Ref<Score>>::New();
    scores->SetCapacity(count);
    const sr::Ref<DefaultFriendPicture> defaults = OrvanEngine::Object::FindObjectOfType<DefaultFriendPicture>();
    const sr::Ref<OrvanEngine::Texture2D> fallback = defaults != nullptr ? defaults->picture : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const std::string* record = &lines[2 + 5 * size_t(i)];
        const StringRef id = sr::Str(record[0]);
        int64_t value = 0;
        ParseNumber(record[2], value);
        auto score = sr::New<Score>();
        score->set_leaderboardID(listId);
        score->SetUserID(id);
        score->set_value(value);
        score->SetRank(i + 1);
        score->SetFormattedValue(sr::Str(record[2]));
        scores->Add(score);
        if (profiles->ContainsKey(id)) continue;
        auto profile = sr::New<SocialFriendProfile>();
        profile->SetUserID(id);
        profile->SetUserName(sr::Str(record[1]));
        profile->SetIsFriend(true);
        profile->set_Source(SourceOf(record[3]));
        profile->SetImage(NativePicture::Load(sr::Str(record[4]), listId, i, fallback));
        profiles->Set(id, profile);
        co_yield nullptr;
    }
    CompleteScoreList(scores->ToArray(), listId);
}

void SocialBridge::CompleteScoreList(const sr::Ref<ScoreArray>& scores, const StringRef& listId) {
    if (pendingBoard.get() != nullptr) pendingBoard->SetScores(scores);
    const sr::Ref<BoolCallback> callback = boardCallback;
    boardCallback = nullptr;
    pendingBoard = nullptr;
    if (callback.get() != nullptr) callback->Invoke(true);
    Plugin().removeCallbackReceiver(NativeText(listId).get());
}

void SocialBridge::OnScoreListFailed(const StringRef& listId) {
    const sr::Ref<BoolCallback> callback = boardCallback;
    boardCallback = nullptr;
    pendingBoard = nullptr;
    if (callback.get() != nullptr) callback->Invoke(false);
    Plugin().removeCallbackReceiver(NativeText(listId).get());
}

void SocialBridge::ExpireRequests(float now) {
    if (loginCallback.get() != nullptr && now - loginStarted >= kRequestTimeLimit) {
        BridgeWarn("Social login unanswered: the silent network counts as failed");
        socialAnswered = gameCenterAnswered = true;
        CompleteAuthentication();
    }
    if (scoreCallback.get() != nullptr && now - scoreStarted >= kRequestTimeLimit) {
        BridgeWarn("Score report unanswered: the silent network counts as failed");
        scoreSocialAnswered = scoreGameCenterAnswered = true;
        CompleteScoreReport();
    }
    if (boardCallback.get() != nullptr && now - boardStarted >= kRequestTimeLimit) {
        BridgeWarn("Friend score list unanswered: taken as failed");
        OnScoreListFailed(pendingBoard.get() != nullptr ? pendingBoard->get_id() : nullptr);
    }
}

// --- What the game asks ----------------------------------------------------------------

sr::Ref<SocialFriendProfile> SocialBridge::FindUserByName(const StringRef& name) const {
    for (const auto& entry : *profiles)
        if (entry.Value.get() != nullptr && entry.Value->get_userName() == name) return entry.Value;
    return nullptr;
}

void SocialBridge::SendScoreBeatenPush(const StringRef& recipients, const StringRef&, const StringRef& name,
                                       const StringRef&) {
    const StringRef text = System::String::Format(BridgeLocalized(SocialNames::ScoreBeatenPushKey), name);
    Plugin().sendPush(NativeText(recipients).get(), NativeText(text).get());
}

void SocialBridge::LoginPublish() {
    const int32_t generation = OrvanEngine::iPhone::get_generation();
    const bool oldDevice =
        generation >= kOldestGeneration && generation <= kNewestOldGeneration && generation != kExceptedGeneration;
    if (Plugin().isShareUnavailable() == 1 && oldDevice) {
        SocialHub::DeferLoginFailed();
        return;
    }
    Plugin().loginPublish();
}

void SocialBridge::Invite(const std::string& recipients) {
    const StringRef title = BridgeLocalized(SocialNames::InviteTitleKey);
    const StringRef message = BridgeLocalized(SocialNames::InviteMessageKey);
    Plugin().inviteFriends(recipients.c_str(), NativeText(title).get(), NativeText(message).get());
}

void SocialBridge::InviteFriends() { Invite(std::string()); }

void SocialBridge::InviteFriend(const StringRef& userId) { Invite(SocialText::Utf8(userId)); }

}  // namespace Game
