#include "Game/Online/Social/SocialHub.h"

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Popups/RewardsGrantedScreen.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Online/Social/SocialText.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

constexpr int32_t kRewardSlots = 3;

using SocialText::Utf8;

std::vector<std::string> Parts(const std::string& text, char separator) {
    return SocialText::Split(text, separator, true);
}

sr::Ref<SocialHub::TextList> TextListOf(const std::vector<std::string>& parts) {
    auto list = SocialHub::TextList::New();
    for (const std::string& part : parts) list->Add(sr::Str(part));
    return list;
}

bool SocialBlocked() { return FeatureRestrictions::IsFeatureBlocked(int32_t(FeatureId::SocialNetwork)); }

bool LoggedIn() {
    return SocialHub::platform.get() != nullptr && SocialHub::platform->get_LocalUser()->get_IsSocialLoggedIn();
}

void HubLog(const std::string& text) { OrvanEngine::Debug::Log(sr::Str(text)); }

}  // namespace

// --- Life cycle -------------------------------------------------------------------

void SocialHub::Awake() {
    Singleton<SocialHub>::Awake();
    if (platform.get() == nullptr) platform = SocialBridge::Create();
}

void SocialHub::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::AppResumed>(self);
    EventBus::Listen<Events::SocialSessionCleared>(self, EventBusPriority::First);
    EventBus::Listen<Events::FeatureRestrictionsChanged>(self);
    leaderboardLoader = sr::New<LeaderboardLoader>();
    leaderboardScores = sr::New<LeaderboardScores>();
    achievements = sr::New<GameCenterAchievements>();
    StartCoroutine(sr::Str("AuthenticationRoutine"));
}

void SocialHub::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void SocialHub::Update() {
    if (platform.get() != nullptr) platform->ExpireRequests(OrvanEngine::Time::get_realtimeSinceStartup());
}

void SocialHub::OnApplicationPause(bool paused) {
    if (!paused) EventBus::Send<Events::AppResumed>();
}

void SocialHub::LoadFromSection(const sr::Ref<SaveDataSection>& root) {
    saveLoaded = true;
    rewardGranted = root.get() != nullptr && root->GetBool(rewardGrantedKey);
}

// --- The platform sign-in ------------------------------------------------------------

sr::Coro SocialHub::AuthenticationRoutine() {
    while (!SaveDataLoader::get_StateFlag()) co_yield nullptr;
    while (!AnalyticsManager::HasAgeGateAnswer()) co_yield nullptr;
    // A saved answer is there from the first frames, before the
    // configuration has allowed the network; the sign-in waits for that.
    while (SocialBlocked()) co_yield nullptr;
    const sr::Ref<SocialHub> self(this);
    OrvanEngine::Social::get_localUser()->Authenticate(
        SocialBridge::BoolCallback::FromCallable([self](bool success) { self->OnAuthenticated(success); }));
}

void SocialHub::OnAuthenticated(bool success) {
    if (!success) {
        socialMask &= ~kSocialAuthenticated;
        authState &= ~kAuthenticated;
        return;
    }
    if (achievements.get() != nullptr) achievements->LoadAchievements();
    socialMask |= kSocialAuthenticated;
    if (GameFlowManager::Instance != nullptr) GameFlowManager::Instance->RequestLeaderboard(30);
    authState |= kAuthenticated;
}

void SocialHub::OnAppResumed() {
    StartCoroutine(LoginTimeoutRoutine());
    if (!reauthenticateOnResume) return;
    StopCoroutine(sr::Str("AuthenticationRoutine"));
    StartCoroutine(sr::Str("AuthenticationRoutine"));
}

void SocialHub::OnSocialSessionCleared() {
    if (leaderboardLoader.get() != nullptr) leaderboardLoader->Reset();
}

void SocialHub::OnFeatureRestrictionsChanged() {
    StopCoroutine(sr::Str("LoginRetryRoutine"));
    StartCoroutine(sr::Str("LoginRetryRoutine"));
}

sr::Coro SocialHub::LoginRetryRoutine() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(1.0f);
    if (platform.get() != nullptr && !SocialBlocked() && !LoggedIn()) platform->LoginRead();
}

void SocialHub::DeferLoginFailed() {
    const sr::Ref<SocialHub> hub = get_Instance();
    if (hub != nullptr) hub->StartCoroutine(hub->LoginFailedRoutine());
}

sr::Coro SocialHub::LoginFailedRoutine() {
    co_yield nullptr;
    HandleLoginResult(sr::Str(SocialNames::LoginFailedResult));
}

sr::Coro SocialHub::LoginTimeoutRoutine() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(1.0f);
    if (loginInProgress) HandleLoginResult(sr::Str(SocialNames::LoginTimeoutResult));
}

// --- The social-network login ------------------------------------------------------

void SocialHub::HandleLoginResult(const StringRef& text) {
    loginInProgress = false;
    const bool publish = publishLoginPending;
    publishLoginPending = false;
    if (platform.get() == nullptr) {
        pendingInvite = false;
        return;
    }
    const std::vector<std::string> parts = Parts(Utf8(text), SocialNames::AuthResultSeparator);
    const sr::Ref<TextList> permissions =
        TextListOf(parts.size() >= 2 ? Parts(parts[1], SocialNames::ListSeparator) : std::vector<std::string>());
    const StringRef result = sr::Str(parts.empty() ? std::string() : parts[0]);
    platform->OnSocialAuthenticated(result, permissions);
    // The publish login answers through the same reply.
    if (publish) platform->OnPublishAuthenticated(result);
    // The invitation that waited for this login, once it succeeded.
    if (pendingInvite && LoggedIn()) platform->InviteFriends();
    pendingInvite = false;
}

void SocialHub::LoginStep() {
    if (LoggedIn()) return SendAlreadyConnected();
    SaveData::Save(0);
    if (platform.get() == nullptr) return;
    loginInProgress = true;
    publishLoginPending = true;
    SocialBridge::LoginPublish();
}

void SocialHub::SendAlreadyConnected() {
    auto value = sr::Array<bool>::New(1);
    (*value)[0] = true;
    EventBus::Send<Events::SocialAlreadyConnected>(value);
}

void SocialHub::ToggleConnection() {
    if (LoggedIn()) {
        if (platform.get() != nullptr) platform->Logout();
        return;
    }
    if (!ReadRewardConfig()) return;
    ResolveRewardItems();
    LoginStep();
}

void SocialHub::InviteOrLogin() { InviteWithData(nullptr); }

void SocialHub::InviteWithData(const StringRef& data) {
    if (!LoggedIn()) {
        pendingInvite = true;
        return LoginStep();
    }
    if (data.get() != nullptr)
        platform->InviteFriend(data);
    else
        platform->InviteFriends();
}

// --- The login reward ---------------------------------------------------------------

bool SocialHub::ReadRewardConfig() {
    rewardItemIds = sr::Array<StringRef>::New(kRewardSlots);
    rewardQuantities = sr::Array<int32_t>::New(kRewardSlots);
    const StringRef end = sr::Str(SocialNames::ConfigListEnd);
    bool valid = true;
    for (int32_t i = 0; i < kRewardSlots; ++i) {
        const std::string slot = std::to_string(i + 1);
        (*rewardItemIds)[i] = GameConfig::GetString(end, rewardSection, rewardItemKeyPrefix + sr::Str(slot));
        (*rewardQuantities)[i] = GameConfig::GetInt(0, rewardSection, rewardQuantityKeyPrefix + sr::Str(slot));
        valid = valid && !((*rewardItemIds)[i] == end);
    }
    return valid && (*rewardQuantities)[0] != 0;
}

void SocialHub::ResolveRewardItems() {
    rewardItems = sr::Array<sr::Ref<StoreItem>>::New(kRewardSlots);
    for (int32_t i = 0; i < kRewardSlots; ++i) {
        const StringRef& id = (*rewardItemIds)[i];
        if (id.get() != nullptr && id->get_Length() > 0) (*rewardItems)[i] = Store::GetItemEntry(id, true);
    }
}

void SocialHub::GrantLoginReward() {
    const sr::Ref<SocialHub> hub = get_Instance();
    if (hub == nullptr || hub->rewardGranted || !hub->saveLoaded) return;
    auto ids = TextList::New();
    int32_t only = -1;
    // Nothing when the reward was never resolved (a login the connect step did not start).
    if (hub->rewardItems.get() != nullptr && hub->rewardQuantities.get() != nullptr)
        for (int32_t i = 0; i < kRewardSlots; ++i)
            if ((*hub->rewardQuantities)[i] > 0 && (*hub->rewardItems)[i].get() != nullptr) {
                ids->Add((*hub->rewardItems)[i]->id);
                if (only < 0) only = i;
            }
    if (ids->get_Count() > 0) {
        hub->rewardGranted = true;
        SaveData::SetBool(hub->rewardGrantedKey, true);
    }
    if (ids->get_Count() > 1) {
        RewardsGrantedScreen::ShowRewardsTitled(sr::Str(SocialNames::LoginRewardsPage), ids, nullptr);
    } else if (ids->get_Count() == 1) {
        PurchaseFlow::Buy((*hub->rewardItems)[only]->id, (*hub->rewardQuantities)[only], SocialNames::LoginRewardReason, 0,
                          sr::Str(SocialNames::LoginRewardSourceLabel), 0);
    }
    SaveData::Save(0);
}

// --- Operations reached by name -----------------------------------------------------

void SocialHub::ShowSignedOutPage() {
    if (platform.get() == nullptr) return;
    platform->ClearSessionAndShowPage(1);
    EventBus::Send<Events::SocialSessionCleared>();
}

void SocialHub::ShowSignedOutPageQuiet() {
    if (platform.get() != nullptr) platform->ClearSessionAndShowPage(0);
}

void SocialHub::Logout() {
    if (platform.get() != nullptr) platform->Logout();
}

void SocialHub::RequestReadPermissions() {
    if (platform.get() != nullptr) platform->RequestReadPermissions();
}

void SocialHub::RequestPublishPermissions() {
    if (platform.get() != nullptr) platform->RequestPublishPermissions();
}

void SocialHub::ApplyAuthenticationText(const StringRef& text, const sr::Ref<SocialBridge::BoolCallback>& callback) {
    if (platform.get() == nullptr) return;
    platform->ApplyAuthenticationState(text, platform->get_LocalUser()->get_FriendIds());
    if (callback.get() != nullptr) callback->Invoke(platform->get_LocalUser()->get_authenticated());
}

void SocialHub::StartFriendScoresLoad(const StringRef& message) {
    if (platform.get() != nullptr) StartCoroutine(platform->ProcessScoreList(message));
}

void SocialHub::ForwardFriendScoresFailure(const StringRef& receiver) {
    if (platform.get() != nullptr) platform->OnScoreListFailed(receiver);
}

void SocialHub::StartDeferredFlag(const StringRef& text) { StartCoroutine(DeferredFlagRoutine(text)); }

sr::Coro SocialHub::DeferredFlagRoutine(StringRef text) {
    co_yield nullptr;
    const std::string word = SocialText::Lower(SocialText::Trimmed(Utf8(text)));
    if (word != "true" && word != "false") co_return;
    EventBus::Send<Events::DeferredFlagParsed>(word == "true");
}

void SocialHub::SendSignal() { EventBus::Send<Events::SocialHubSignal>(); }

void SocialHub::SendValueSignal(int32_t value) {
    EventBus::Send<Events::SocialHubValueSignal>(value);
}

void SocialHub::NotifyBecameActive(bool flag) {
    if (platform.get() != nullptr && flag) platform->HandleDidBecomeActive();
}

void SocialHub::CloseSession() {
    if (platform.get() != nullptr) platform->CloseSession();
}

// --- The plug-ins' replies --------------------------------------------------------------

void SocialHub::OnGameCenterAuthenticateComplete(StringRef text) {
    if (platform.get() != nullptr) platform->OnGameCenterAuthenticated(text);
}

void SocialHub::OnSocialNetworkSendScoreComplete(StringRef text) {
    if (platform.get() != nullptr) platform->OnSocialScoreSent(text);
}

void SocialHub::OnGameCenterSendScoreComplete(StringRef text) {
    if (platform.get() != nullptr) platform->OnGameCenterScoreSent(text);
}

void SocialHub::OnSocialNetworkInviteFriendsComplete(StringRef text) { HubLog("Social invitation: " + Utf8(text)); }

void SocialHub::OnSocialNetworkLogout(StringRef) {
    if (platform.get() != nullptr) platform->OnSocialLogout();
}

void SocialHub::OnShareMessageComplete(StringRef text) { HubLog("Share sheet: " + Utf8(text)); }

void SocialHub::OnSocialNetworkPermissionReaskingComplete(StringRef text) {
    if (platform.get() != nullptr) platform->OnPermissionsChanged(TextListOf(Parts(Utf8(text), SocialNames::ListSeparator)));
}

void SocialHub::GotScoreBeatenMessage(StringRef text) {
    const std::vector<std::string> fields = SocialText::Split(Utf8(text), SocialNames::ScoreBeatenSeparator);
    if (fields.size() < 4 || platform.get() == nullptr) return;
    platform->SendScoreBeatenPush(sr::Str(fields[0]), sr::Str(fields[1]), sr::Str(fields[2]), sr::Str(fields[3]));
}

}  // namespace Game
