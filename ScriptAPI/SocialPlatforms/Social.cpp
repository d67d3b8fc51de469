#include "ScriptAPI/SocialPlatforms/Social.h"

#include <cstdio>

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptAPI/SocialPlatforms/GameCenterPlatform.h"

namespace OrvanEngine::SocialPlatforms {
namespace {

constexpr const char* kSeparator = " - ";

std::string Utf8(const StringRef& s) { return s ? s->ToUtf8() : std::string(); }
const char* Bool(bool value) { return value ? "True" : "False"; }
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void UserProfile::Construct() {
    System::Object::Construct();
    m_UserName = sr::Str(kPlaceholderUserName);
    m_ID = sr::Str(kPlaceholderUserID);
    m_IsFriend = false;
    m_State = UserState::Offline;
    m_Image = Texture2D::Create(32, 32, TextureFormat::RGBA32, true);  // a format the device takes as it is
}

UserProfile::UserProfile(StringRef name, StringRef id, bool isFriend, UserState state, sr::Ref<Texture2D> image)
    : m_UserName(std::move(name)), m_ID(std::move(id)), m_IsFriend(isFriend), m_State(state),
      m_Image(std::move(image)) {}

StringRef UserProfile::ToString() const {
    return sr::Str(Utf8(m_ID) + kSeparator + Utf8(m_UserName) + kSeparator + Bool(m_IsFriend) + kSeparator +
                   std::to_string(int(m_State)));
}

void LocalUser::Construct() {
    UserProfile::Construct();
    m_Friends = ProfileArray::New(0);
    m_Authenticated = false;
    m_Underage = false;
}

void LocalUser::Authenticate(const sr::Ref<BoolCallback>& callback) {
    SocialPlatformHolder::get_Platform()->Authenticate(sr::Ref<LocalUser>(this), callback);
}

void LocalUser::LoadFriends(const sr::Ref<BoolCallback>& callback) {
    SocialPlatformHolder::get_Platform()->LoadFriends(sr::Ref<LocalUser>(this), callback);
}

void Achievement::Construct() {
    System::Object::Construct();
    m_ID = sr::Str(kPlaceholderAchievementID);
    m_PercentCompleted = 0.0;
}

Achievement::Achievement(StringRef id, double percent, bool completed, bool hidden, System::DateTime lastReportedDate)
    : m_Completed(completed), m_Hidden(hidden), m_LastReportedDate(lastReportedDate), m_ID(std::move(id)),
      m_PercentCompleted(percent) {}

Achievement::Achievement(StringRef id, double percent) : m_ID(std::move(id)), m_PercentCompleted(percent) {}

void Achievement::ReportProgress(const sr::Ref<BoolCallback>& callback) {
    SocialPlatformHolder::get_Platform()->ReportProgress(m_ID, m_PercentCompleted, callback);
}

StringRef Achievement::ToString() const {
    return sr::Str(Utf8(m_ID) + kSeparator + Number(m_PercentCompleted) + kSeparator + Bool(m_Completed) +
                   kSeparator + Bool(m_Hidden) + kSeparator + DateText(m_LastReportedDate));
}

AchievementDescription::AchievementDescription(StringRef id, StringRef title, sr::Ref<Texture2D> image,
                                               StringRef achievedDescription, StringRef unachievedDescription,
                                               bool hidden, int32_t points)
    : m_Title(std::move(title)), m_Image(std::move(image)), m_AchievedDescription(std::move(achievedDescription)),
      m_UnachievedDescription(std::move(unachievedDescription)), m_Hidden(hidden), m_Points(points),
      m_ID(std::move(id)) {}

StringRef AchievementDescription::ToString() const {
    return sr::Str(Utf8(m_ID) + kSeparator + Utf8(m_Title) + kSeparator + Utf8(m_AchievedDescription) + kSeparator +
                   Utf8(m_UnachievedDescription) + kSeparator + std::to_string(m_Points) + kSeparator +
                   Bool(m_Hidden));
}

void Score::Construct() {
    System::Object::Construct();
    m_Date = DateNow();
    m_FormattedValue = sr::Str("");
    m_UserID = sr::Str(kPlaceholderUserID);
    m_Rank = -1;
    m_LeaderboardID = sr::Str(kPlaceholderLeaderboardID);
    m_Value = -1;
}

Score::Score(StringRef leaderboardID, int64_t value, StringRef userID, System::DateTime date, StringRef formattedValue,
             int32_t rank)
    : m_Date(date), m_FormattedValue(std::move(formattedValue)), m_UserID(std::move(userID)), m_Rank(rank),
      m_LeaderboardID(std::move(leaderboardID)), m_Value(value) {}

Score::Score(StringRef leaderboardID, int64_t value)
    : m_Date(DateNow()), m_FormattedValue(sr::Str("")), m_UserID(sr::Str(kPlaceholderUserID)),
      m_Rank(-1), m_LeaderboardID(std::move(leaderboardID)), m_Value(value) {}

StringRef Score::ToString() const {
    return sr::Str("Rank: '" + std::to_string(m_Rank) + "' Value: '" + std::to_string(m_Value) + "' Category: '" +
                   Utf8(m_LeaderboardID) + "' PlayerID: '" + Utf8(m_UserID) + "' Date: '" + DateText(m_Date) + "'");
}

void Leaderboard::Construct() {
    System::Object::Construct();
    m_ID = sr::Str(kPlaceholderLeaderboardID);
    m_Range = Range(1, 10);
    m_UserScope = UserScope::Global;
    m_TimeScope = TimeScope::AllTime;
    m_Loading = false;
    m_LocalUserScore = sr::New<Score>(sr::Str(kPlaceholderLeaderboardID), int64_t(0));
    m_MaxRange = 0;
    m_Scores = ScoreArray::New(0);
    m_Title = sr::Str(kPlaceholderLeaderboardTitle);
    m_UserIDs = StringArray::New(0);
}

bool Leaderboard::get_loading() { return SocialPlatformHolder::get_Platform()->GetLoading(sr::Ref<Leaderboard>(this)); }

void Leaderboard::LoadScores(const sr::Ref<BoolCallback>& callback) {
    SocialPlatformHolder::get_Platform()->LoadScores(sr::Ref<Leaderboard>(this), callback);
}

StringRef Leaderboard::ToString() const {
    return sr::Str("ID: '" + Utf8(m_ID) + "' Title: '" + Utf8(m_Title) + "' Loading: '" + Bool(m_Loading) +
                   "' Range: [" + std::to_string(m_Range.from) + "," + std::to_string(m_Range.count) +
                   "] MaxRange: '" + std::to_string(m_MaxRange) + "' Scores: '" +
                   std::to_string(m_Scores ? m_Scores->Length() : 0) + "' UserScope: '" +
                   std::to_string(int(m_UserScope)) + "' TimeScope: '" + std::to_string(int(m_TimeScope)) +
                   "' UserFilter: '" + std::to_string(m_UserIDs ? m_UserIDs->Length() : 0) + "'");
}

sr::Ref<ISocialPlatform> SocialPlatformHolder::get_Platform() {
    if (!s_Active) s_Active = sr::New<GameCenter::GameCenterPlatform>();
    return s_Active;
}

void SocialPlatformHolder::set_Platform(const sr::Ref<ISocialPlatform>& platform) { s_Active = platform; }

}  // namespace OrvanEngine::SocialPlatforms

namespace OrvanEngine {

using namespace SocialPlatforms;

sr::Ref<ISocialPlatform> Social::get_Active() { return SocialPlatformHolder::get_Platform(); }
void Social::set_Active(const sr::Ref<ISocialPlatform>& platform) { SocialPlatformHolder::set_Platform(platform); }
sr::Ref<LocalUser> Social::get_localUser() { return get_Active()->get_localUser(); }
void Social::LoadUsers(const sr::Ref<StringArray>& userIDs, const sr::Ref<ProfilesCallback>& callback) {
    get_Active()->LoadUsers(userIDs, callback);
}
void Social::ReportProgress(const StringRef& id, double progress, const sr::Ref<BoolCallback>& callback) {
    get_Active()->ReportProgress(id, progress, callback);
}
void Social::LoadAchievementDescriptions(const sr::Ref<DescriptionsCallback>& callback) {
    get_Active()->LoadAchievementDescriptions(callback);
}
void Social::LoadAchievements(const sr::Ref<AchievementsCallback>& callback) { get_Active()->LoadAchievements(callback); }
sr::Ref<Achievement> Social::CreateAchievement() { return get_Active()->CreateAchievement(); }
void Social::ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) {
    get_Active()->ReportScore(score, leaderboardID, callback);
}
void Social::LoadScores(const StringRef& leaderboardID, const sr::Ref<ScoresCallback>& callback) {
    get_Active()->LoadScores(leaderboardID, callback);
}
sr::Ref<Leaderboard> Social::CreateLeaderboard() { return get_Active()->CreateLeaderboard(); }
void Social::ShowAchievementsUI() { get_Active()->ShowAchievementsUI(); }
void Social::ShowLeaderboardUI() { get_Active()->ShowLeaderboardUI(); }

}  // namespace OrvanEngine
