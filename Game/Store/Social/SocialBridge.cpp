#include "Game/Store/Social/SocialBridge.h"

#include <charconv>
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/LocalizedStringTable.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Services/NativeText.h"
#include "Game/Store/Settings/FeatureRestrictions.h"
#include "Game/Store/Social/SocialButtons.h"
#include "Game/Store/Social/SocialHub.h"
#include "Game/Store/Social/SocialNames.h"
#include "Game/Store/Social/SocialText.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Object.h"

namespace Game {

using namespace OrvanEngine::SocialPlatforms;

namespace {

using SocialText::IsSuccessWord;
using SocialText::Lines;
using SocialText::Lower;

template<class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// The kind of a friend-score record's flags text.
int32_t KindOf(const std::string& flags) {
    const std::string word = Lower(flags);
    if (word == SocialNames::FriendFlagTextA) return 0;
    if (word == SocialNames::FriendFlagTextB) return 1;
    return 3;
}

}  // namespace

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
    EventBus::AddListener(StoreNames::FeatureRestrictionsChanged, bridge);
    return bridge;
}

void SocialBridge::Note(const std::string& call) {
    if (calls.get() == nullptr) calls = TextList::New();
    calls->Add(sr::Str(call));
}

const SocialBridge::PlatformRef& SocialBridge::Previous() const {
    if (previous.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    return previous;
}

void SocialBridge::OnFeatureRestrictionsChanged() {
    if (initialised || FeatureRestrictions::IsFeatureBlocked(int32_t(FeatureId::SocialNetwork))) return;
    initialised = true;
    Note("Initialise");
}

// --- The platform's operations -------------------------------------------------------

sr::Ref<LocalUser> SocialBridge::get_localUser() { return localUser; }

void SocialBridge::LoadUsers(const sr::Ref<StringArray>& userIDs, const sr::Ref<ProfilesCallback>& callback) {
    if (userIDs.get() == nullptr || callback.get() == nullptr) throw sr::Error<System::ArgumentNullException>();
    // The friends of a friends list are known here; anyone else the platform knows.
    auto known = ProfileArray::New(userIDs->Length());
    for (int32_t i = 0; i < userIDs->Length(); ++i) {
        sr::Ref<FriendProfile> profile;
        if ((*userIDs)[i].get() == nullptr || !profiles->TryGetValue((*userIDs)[i], profile))
            return Previous()->LoadUsers(userIDs, callback);
        (*known)[i] = profile;
    }
    callback->Invoke(known);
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

void SocialBridge::ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) {
    // A report nobody waits for still gets an answer to go to.
    Previous()->ReportScore(score, leaderboardID,
                            callback.get() != nullptr ? callback : BoolCallback::FromCallable([](bool) {}));
}

void SocialBridge::LoadScores(const StringRef& leaderboardID, const sr::Ref<ScoresCallback>& callback) {
    Previous()->LoadScores(leaderboardID, callback);
}

sr::Ref<Leaderboard> SocialBridge::CreateLeaderboard() { return Previous()->CreateLeaderboard(); }
void SocialBridge::ShowAchievementsUI() { Previous()->ShowAchievementsUI(); }
void SocialBridge::ShowLeaderboardUI() { Previous()->ShowLeaderboardUI(); }

void SocialBridge::Authenticate(const sr::Ref<LocalUser>&, const sr::Ref<BoolCallback>& callback) {
    if (loginCallback.get() != nullptr) return;
    loginCallback = callback;
    // No social-network plug-in answers yet: its half counts as answered.
    socialAnswered = true;
    gameCenterAnswered = false;
    const PlatformRef& platform = Previous();
    const sr::Ref<SocialBridge> self(this);
    platform->Authenticate(platform->get_localUser(), BoolCallback::FromCallable([self](bool success) {
        const sr::Ref<LocalUser> player = self->Previous()->get_localUser();
        std::string text(success ? SocialNames::SuccessWord : "false");
        if (success && player.get() != nullptr)
            text += "\n" + (player->get_id().get() != nullptr ? player->get_id()->ToUtf8() : std::string()) + "\n" +
                    (player->get_userName().get() != nullptr ? player->get_userName()->ToUtf8() : std::string());
        self->OnGameCenterAuthenticated(sr::Str(text));
    }));
}

void SocialBridge::LoadScores(const sr::Ref<Leaderboard>& board, const sr::Ref<BoolCallback>& callback) {
    if (board.get() == nullptr) throw sr::Error<System::ArgumentNullException>();
    if (board->get_userScope() != UserScope::FriendsOnly) return Previous()->LoadScores(board, callback);
    if (boardCallback.get() != nullptr) return;
    boardCallback = callback;
    pendingBoard = board;
    socialSetCallbackReceiver(NativeText(board->get_id()).get(), board->get_range().count);
}

// --- The plug-ins' replies --------------------------------------------------------------

void SocialBridge::OnSocialAuthenticated(const StringRef& text, const sr::Ref<TextList>& permissions) {
    const std::vector<std::string> lines = Lines(text);
    const bool success = IsSuccessWord(lines[0]);
    if (success && lines.size() >= 3) {
        localUser->SetSocialUser(sr::Str(lines[1]), sr::Str(lines[2]));
        if (lines.size() >= 4) localUser->set_AccessToken(sr::Str(lines[3]));
        if (lines.size() >= 5) localUser->set_Email(sr::Str(lines[4]));
    }
    localUser->SetSocialLoggedIn(success, permissions.get() != nullptr ? permissions : TextList::New());
    if (success) SocialHub::GrantLoginReward();
    auto args = sr::Array<sr::Ref<System::Object>>::New(2);
    (*args)[0] = sr::Box(success);
    (*args)[1] = sr::Box(false);
    EventBus::SendWithArgs(sr::Str(Names::SocialLoginResult), args);
    if (loginCallback.get() == nullptr) return;
    socialAnswered = true;
    CompleteAuthentication();
}

void SocialBridge::OnGameCenterAuthenticated(const StringRef& text) {
    const std::vector<std::string> lines = Lines(text);
    const bool success = IsSuccessWord(lines[0]);
    if (success && lines.size() >= 3) {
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
    if (!scoreSocialAnswered || !scoreGameCenterAnswered) return;
    const sr::Ref<BoolCallback> callback = scoreCallback;
    scoreCallback = nullptr;
    callback->Invoke(scoreSucceeded);
}

void SocialBridge::ApplyAuthenticationText(const StringRef& text, const sr::Ref<BoolCallback>& callback) {
    bool social = false, gameCenter = false;
    for (const std::string& line : Lines(text)) {
        const std::string word = Lower(line);
        if (word == SocialNames::SocialOnWord) social = true;
        if (word == SocialNames::SocialOffWord) social = false;
        if (word == SocialNames::GameCenterOnWord) gameCenter = true;
        if (word == SocialNames::GameCenterOffWord) gameCenter = false;
    }
    localUser->SetSocialLoggedIn(social, localUser->friendIds);
    localUser->SetGameCenterAuthenticated(gameCenter);
    localUser->SetAuthenticated(social || gameCenter);
    const sr::Ref<BoolCallback> pending = loginCallback;
    loginCallback = nullptr;
    if (pending.get() != nullptr) pending->Invoke(social || gameCenter);
    if (callback.get() != nullptr) callback->Invoke(social || gameCenter);
}

void SocialBridge::SetPermissions(const sr::Ref<TextList>& permissions) {
    const sr::Ref<TextList> list = permissions.get() != nullptr ? permissions : TextList::New();
    localUser->SetSocialLoggedIn(localUser->get_IsSocialLoggedIn(), list);
    EventBus::SendWithArgument(SocialNames::SocialPermissionsUpdated, list);
}

// The record count is checked against the lines before anything is made: a
// list claiming more records than it carries fails as a whole.
sr::Coro SocialBridge::LoadFriendScoresRoutine(StringRef message) {
    const std::vector<std::string> lines = Lines(message);
    const StringRef receiver = sr::Str(lines[0]);
    int32_t count = -1;
    if (lines.size() < 2 || !ParseNumber(lines[1], count) || count < 0 ||
        size_t(count) > (lines.size() - 2) / 5) {
        FailFriendScoresLoad(receiver);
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
        score->set_leaderboardID(receiver);
        score->SetUserID(id);
        score->set_value(value);
        score->SetRank(i + 1);
        score->SetFormattedValue(sr::Str(record[2]));
        scores->Add(score);
        if (profiles->ContainsKey(id)) continue;
        auto profile = sr::New<FriendProfile>();
        profile->SetUserID(id);
        profile->SetUserName(sr::Str(record[1]));
        profile->SetIsFriend(true);
        profile->SetKind(KindOf(record[3]));
        profile->SetImage(NativePicture::Load(sr::Str(record[4]), receiver, i, fallback));
        profiles->Set(id, profile);
        co_yield nullptr;
    }
    CompleteFriendScoresLoad(scores->ToArray(), receiver);
}

void SocialBridge::CompleteFriendScoresLoad(const sr::Ref<ScoreArray>& scores, const StringRef& receiver) {
    if (pendingBoard.get() != nullptr) pendingBoard->SetScores(scores);
    const sr::Ref<BoolCallback> callback = boardCallback;
    boardCallback = nullptr;
    pendingBoard = nullptr;
    if (callback.get() != nullptr) callback->Invoke(true);
    RemoveCallbackReceiver(receiver);
}

void SocialBridge::FailFriendScoresLoad(const StringRef& receiver) {
    const sr::Ref<BoolCallback> callback = boardCallback;
    boardCallback = nullptr;
    pendingBoard = nullptr;
    if (callback.get() != nullptr) callback->Invoke(false);
    RemoveCallbackReceiver(receiver);
}

void SocialBridge::RemoveCallbackReceiver(const StringRef& receiver) {
    socialRemoveCallbackReceiver(NativeText(receiver).get());
}

// --- What the hub asks ----------------------------------------------------------------

void SocialBridge::ApplyRestrictions(bool network, bool extras, bool sharing) {
    networkBlocked = network;
    extrasBlocked = extras;
    sharingBlocked = sharing;
    ++applied;
    if (network && instance.get() != nullptr && instance->localUser->get_IsSocialLoggedIn()) SocialHub::Logout();
}

void SocialBridge::ClearSessionAndShowPage(int32_t page) {
    localUser->SetSocialLoggedIn(false, TextList::New());
    if (page == 1) ScreenShortcuts::ShowScreenPage(SocialNames::SignedOutPage);
    SocialLoginLabel::UpdateLabel(false);
}

sr::Ref<FriendProfile> SocialBridge::FindProfileByName(const StringRef& name) const {
    for (const auto& entry : *profiles)
        if (entry.Value.get() != nullptr && entry.Value->get_userName() == name) return entry.Value;
    return nullptr;
}

void SocialBridge::ShowScoreBeaten(const StringRef& recipients, const StringRef&, const StringRef& name,
                                   const StringRef&) {
    Note("ShowScoreBeaten " + SocialText::Utf8(recipients) + " " + SocialText::Utf8(name));
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (table == nullptr) return;
    const StringRef text = System::String::Format(table->GetText(sr::Str(SocialNames::ScoreBeatenPushKey)), name);
    pushSendToNetworkId(NativeText(recipients).get(), NativeText(text).get());
}

void SocialBridge::InviteFriendsWithData(const StringRef& data) {
    Note("InviteFriend " + (data.get() != nullptr ? data->ToUtf8() : std::string()));
}

}  // namespace Game
