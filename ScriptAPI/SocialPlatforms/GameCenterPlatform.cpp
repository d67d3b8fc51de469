#include "ScriptAPI/SocialPlatforms/GameCenterPlatform.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SocialPlatforms/GameCenterInternalCalls.h"

namespace OrvanEngine::SocialPlatforms::GameCenter {
namespace IC = GameCenterInternalCalls;
namespace {

void Log(const char* text) { Debug::Log(sr::Ref<System::Object>(sr::Str(text))); }

System::DateTime DateOf(int32_t seconds) { return DateFromUnixSeconds(double(seconds)); }

// The class's static state, as its initialiser leaves it.
struct Statics {
    sr::Ref<BoolCallback> signIn, friends, progress, scoreReport, boardScores, reset;
    sr::Ref<DescriptionsCallback> descriptions;
    sr::Ref<AchievementsCallback> achievements;
    sr::Ref<ScoresCallback> scoreList;
    sr::Ref<ProfilesCallback> users;
    sr::Ref<DescriptionArray> pendingDescriptions;
    sr::Ref<ProfileList> pendingFriends;
    sr::Ref<ProfileList> pendingUsers;
    sr::Ref<LocalUser> currentLocalUser;
    std::vector<sr::Ref<GcLeaderboard>> boardQueries;
    bool made = false;
};

Statics& S() {
    static Statics statics;
    if (!statics.made) {
        statics.made = true;
        statics.pendingDescriptions = DescriptionArray::New(0);
        statics.pendingFriends = ProfileList::New(0);
        statics.pendingUsers = ProfileList::New(0);
    }
    return statics;
}

template <class Array>
void Resize(sr::Ref<Array>& array, int32_t size) {
    if (!array || array->Length() != size) array = Array::New(size);
}

void SetProfileImage(sr::Ref<ProfileList>& array, const sr::Ref<Texture2D>& texture, int32_t index) {
    if (!array) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    if (index < 0 || index >= array->Length()) {
        Log("Failed to set user image: index out of range");
        Log(("Index: " + std::to_string(index) + " Count: " + std::to_string(array->Length())).c_str());
        return;
    }
    if (auto* profile = dynamic_cast<UserProfile*>((*array)[index].get())) profile->SetImage(texture);
}

template <class T>
sr::Ref<sr::Array<sr::Ref<T>>> EmptyOf() {
    return sr::Array<sr::Ref<T>>::New(0);
}

}  // namespace

// --- records ---------------------------------------------------------------

sr::Ref<UserProfile> GcUserProfileData::MakeUserProfile() const {
    return sr::New<UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image);
}

void GcUserProfileData::StoreProfileAt(sr::Ref<ProfileList>& array, int32_t index) const {
    if (!array) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    if (index < 0 || index >= array->Length()) {
        Log("Failed to store user profile: index out of range");
        return;
    }
    (*array)[index] = MakeUserProfile();
}

sr::Ref<AchievementDescription> GcAchievementDescriptionData::MakeAchievementDescription() const {
    return sr::New<AchievementDescription>(identifier, title, image, achievedDescription, unachievedDescription,
                                           hidden != 0, points);
}

sr::Ref<Achievement> GcAchievementData::MakeAchievement() const {
    return sr::New<Achievement>(identifier, percentCompleted, completed != 0, hidden != 0, DateOf(lastReportedDate));
}

sr::Ref<Score> GcScoreData::MakeScore() const {
    return sr::New<Score>(category, Value(), playerID, DateOf(date), formattedValue, rank);
}

// --- GcLeaderboard -----------------------------------------------------------

GcLeaderboard::~GcLeaderboard() {
    // The finaliser: the native query goes with the object.
    if (m_InternalLeaderboard) IC::GcLeaderboard_Dispose(this);
}

void GcLeaderboard::SetScores(sr::Ref<ScoreDataArray> scores) {
    if (!m_GenericLeaderboard) return;
    if (!scores) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    auto converted = ScoreArray::New(scores->Length());
    for (int32_t i = 0; i < scores->Length(); ++i) (*converted)[i] = (*scores)[i].MakeScore();
    m_GenericLeaderboard->SetScores(converted);
}

void GcLeaderboard::SetLocalScore(GcScoreData score) {
    if (m_GenericLeaderboard) m_GenericLeaderboard->SetLocalUserScore(score.MakeScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange) {
    if (m_GenericLeaderboard) m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(sr::Ref<System::String> title) {
    if (m_GenericLeaderboard) m_GenericLeaderboard->SetTitle(title);
}

void GcLeaderboard::Internal_LoadScores(const StringRef& category, int32_t from, int32_t count, int32_t userScope,
                                        int32_t timeScope) {
    IC::GcLeaderboard_LoadScores(this, category.get(), from, count, userScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(const StringRef& category, int32_t timeScope,
                                                 const sr::Ref<StringArray>& userIDs) {
    IC::GcLeaderboard_LoadScoresWithUsers(this, category.get(), timeScope, userIDs.get());
}

bool GcLeaderboard::Loading() { return IC::GcLeaderboard_Loading(this); }
void GcLeaderboard::Dispose() { IC::GcLeaderboard_Dispose(this); }

// --- GameCenterPlatform --------------------------------------------------------

void GameCenterPlatform::EnsureStatics() { S(); }

void GameCenterPlatform::ResetStatics() {
    Statics& s = S();
    s = Statics();
    S();
}

sr::Ref<ProfileList> GameCenterPlatform::PendingFriendsForTesting() { return S().pendingFriends; }
int32_t GameCenterPlatform::BoardQueryCountForTesting() { return int32_t(S().boardQueries.size()); }

bool GameCenterPlatform::RequireSignIn() {
    Statics& s = S();
    if (!s.currentLocalUser) s.currentLocalUser = sr::New<LocalUser>();
    if (IC::GC_Authenticated() && s.currentLocalUser->get_id() == kPlaceholderUserID) RefreshLocalPlayer();
    if (s.currentLocalUser->get_authenticated()) return true;
    Log("Not authenticated to Game Center: call Authenticate first");
    return false;
}

void GameCenterPlatform::RefreshLocalPlayer() {
    Statics& s = S();
    if (!s.currentLocalUser) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    s.currentLocalUser->SetAuthenticated(IC::GC_Authenticated());
    s.currentLocalUser->SetUserName(sr::Ref<System::String>(IC::GC_UserName()));
    s.currentLocalUser->SetUserID(sr::Ref<System::String>(IC::GC_UserID()));
    s.currentLocalUser->SetUnderage(IC::GC_Underage());
    s.currentLocalUser->SetImage(sr::Ref<Texture2D>(static_cast<Texture2D*>(IC::GC_UserImage())));
}

sr::Ref<LocalUser> GameCenterPlatform::get_localUser() {
    Statics& s = S();
    if (!s.currentLocalUser) s.currentLocalUser = sr::New<LocalUser>();
    if (IC::GC_Authenticated() && s.currentLocalUser->get_id() == kPlaceholderUserID) RefreshLocalPlayer();
    return s.currentLocalUser;
}

void GameCenterPlatform::LoadUsers(const sr::Ref<StringArray>& userIDs, const sr::Ref<ProfilesCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(EmptyOf<UserProfile>());
    S().users = callback;
    IC::GC_LoadUsers(userIDs.get());
}

void GameCenterPlatform::ReportProgress(const StringRef& id, double progress, const sr::Ref<BoolCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(false);
    S().progress = callback;
    IC::GC_ReportProgress(id.get(), progress);
}

void GameCenterPlatform::LoadAchievementDescriptions(const sr::Ref<DescriptionsCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(EmptyOf<AchievementDescription>());
    S().descriptions = callback;
    IC::GC_LoadAchievementDescriptions();
}

void GameCenterPlatform::LoadAchievements(const sr::Ref<AchievementsCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(EmptyOf<Achievement>());
    S().achievements = callback;
    IC::GC_LoadAchievements();
}

sr::Ref<Achievement> GameCenterPlatform::CreateAchievement() { return sr::New<Achievement>(); }

void GameCenterPlatform::ReportScore(int64_t score, const StringRef& leaderboardID,
                                     const sr::Ref<BoolCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(false);
    S().scoreReport = callback;
    IC::GC_ReportScore(score, leaderboardID.get());
}

void GameCenterPlatform::LoadScores(const StringRef& leaderboardID, const sr::Ref<ScoresCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(EmptyOf<Score>());
    S().scoreList = callback;
    IC::GC_LoadScores(leaderboardID.get());
}

sr::Ref<Leaderboard> GameCenterPlatform::CreateLeaderboard() { return sr::New<Leaderboard>(); }
void GameCenterPlatform::ShowAchievementsUI() { IC::GC_ShowAchievementsUI(); }
void GameCenterPlatform::ShowLeaderboardUI() { IC::GC_ShowLeaderboardUI(); }

void GameCenterPlatform::Authenticate(const sr::Ref<LocalUser>&, const sr::Ref<BoolCallback>& callback) {
    S().signIn = callback;
    IC::GC_Authenticate();
}

void GameCenterPlatform::LoadFriends(const sr::Ref<LocalUser>&, const sr::Ref<BoolCallback>& callback) {
    S().friends = callback;
    IC::GC_LoadFriends();
}

void GameCenterPlatform::LoadScores(const sr::Ref<Leaderboard>& board, const sr::Ref<BoolCallback>& callback) {
    if (!RequireSignIn()) return callback->Invoke(false);
    Statics& s = S();
    s.boardScores = callback;
    Leaderboard* generic = dynamic_cast<Leaderboard*>(board.get());
    if (!generic) throw sr::Error<System::InvalidCastException>("Specified cast is not valid.");
    sr::Ref<Leaderboard> leaderboard(generic);
    auto query = sr::New<GcLeaderboard>(leaderboard);
    s.boardQueries.push_back(query);
    sr::Ref<StringArray> filter = leaderboard->GetUserFilter();
    if (!filter) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    if (filter->Length() > 0)
        query->Internal_LoadScoresWithUsers(leaderboard->get_id(), int32_t(leaderboard->get_timeScope()), filter);
    else
        query->Internal_LoadScores(leaderboard->get_id(), leaderboard->get_range().from,
                                   leaderboard->get_range().count, int32_t(leaderboard->get_userScope()),
                                   int32_t(leaderboard->get_timeScope()));
}

bool GameCenterPlatform::GetLoading(const sr::Ref<Leaderboard>& board) {
    if (!RequireSignIn()) return false;
    Leaderboard* generic = dynamic_cast<Leaderboard*>(board.get());
    if (!generic) throw sr::Error<System::InvalidCastException>("Specified cast is not valid.");
    for (const sr::Ref<GcLeaderboard>& query : S().boardQueries)
        if (query->Contains(sr::Ref<Leaderboard>(generic))) return query->Loading();
    return false;
}

void GameCenterPlatform::ResetAllAchievements(const sr::Ref<BoolCallback>& callback) {
    S().reset = callback;
    IC::GC_ResetAllAchievements();
}

void GameCenterPlatform::ShowDefaultAchievementBanner(bool value) { IC::GC_ShowDefaultAchievementBanner(value); }

void GameCenterPlatform::ShowLeaderboardUI(const StringRef& leaderboardID, TimeScope timeScope) {
    IC::GC_ShowSpecificLeaderboardUI(leaderboardID.get(), int32_t(timeScope));
}

// --- by-name methods -------------------------------------------------------------

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result) {
    Statics& s = S();
    if (!s.signIn) return;
    if (!s.currentLocalUser) s.currentLocalUser = sr::New<LocalUser>();
    RefreshLocalPlayer();
    s.signIn->Invoke(result == 1);
}

void GameCenterPlatform::ClearFriends(int32_t size) { Resize(S().pendingFriends, size); }
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index) {
    data.StoreProfileAt(S().pendingFriends, index);
}
void GameCenterPlatform::SetFriendImage(sr::Ref<Texture2D> texture, int32_t index) {
    SetProfileImage(S().pendingFriends, texture, index);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result) {
    Statics& s = S();
    if (s.pendingFriends) {
        if (!s.currentLocalUser)
            throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
        // The local user shares the array itself.
        s.currentLocalUser->SetFriends(s.pendingFriends);
    }
    if (s.friends) s.friends->Invoke(result == 1);
}

// Loading friends while signed out answers here: the friends callback hears
// false and the friends stay as they are.
void GameCenterPlatform::FriendsCallbackWrapper(int32_t result) {
    if (S().friends) S().friends->Invoke(result == 1);
}

void GameCenterPlatform::ClearUsers(int32_t size) { Resize(S().pendingUsers, size); }
void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index) { data.StoreProfileAt(S().pendingUsers, index); }
void GameCenterPlatform::SetUserImage(sr::Ref<Texture2D> texture, int32_t index) {
    SetProfileImage(S().pendingUsers, texture, index);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper() {
    Statics& s = S();
    if (s.users) s.users->Invoke(s.pendingUsers);
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size) { Resize(S().pendingDescriptions, size); }

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index) {
    (*S().pendingDescriptions)[index] = data.MakeAchievementDescription();
}

void GameCenterPlatform::SetAchievementDescriptionImage(sr::Ref<Texture2D> texture, int32_t index) {
    auto& pending = S().pendingDescriptions;
    if (!pending || index < 0 || index >= pending->Length()) {
        Log("Achievement description image index out of range");
        return;
    }
    if (auto* description = dynamic_cast<AchievementDescription*>((*pending)[index].get()))
        description->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback() {
    Statics& s = S();
    if (!s.descriptions || !s.pendingDescriptions) return;
    if (s.pendingDescriptions->Length() == 0) Log("No achievement descriptions returned");
    s.descriptions->Invoke(s.pendingDescriptions);
}

void GameCenterPlatform::AchievementCallbackWrapper(sr::Ref<AchievementDataArray> result) {
    Statics& s = S();
    if (!s.achievements) return;
    if (!result || result->Length() == 0) Log("No achievements returned");
    const int32_t n = result ? result->Length() : 0;
    auto converted = AchievementArray::New(n);
    for (int32_t i = 0; i < n; ++i) (*converted)[i] = (*result)[i].MakeAchievement();
    s.achievements->Invoke(converted);
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success) {
    if (S().progress) S().progress->Invoke(success);
}
void GameCenterPlatform::ScoreCallbackWrapper(bool success) {
    if (S().scoreReport) S().scoreReport->Invoke(success);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(sr::Ref<ScoreDataArray> result) {
    Statics& s = S();
    if (!s.scoreList) return;
    const int32_t n = result ? result->Length() : 0;
    auto converted = ScoreArray::New(n);
    for (int32_t i = 0; i < n; ++i) (*converted)[i] = (*result)[i].MakeScore();
    s.scoreList->Invoke(converted);
}

void GameCenterPlatform::LeaderboardCallbackWrapper(bool success) {
    if (S().boardScores) S().boardScores->Invoke(success);
}
void GameCenterPlatform::TriggerResetAchievementCallback(bool success) {
    if (S().reset) S().reset->Invoke(success);
}

}  // namespace OrvanEngine::SocialPlatforms::GameCenter
