#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/SocialPlatforms/DateTime.h"
#include "ScriptAPI/Texture.h"

// The platform-neutral social interface of game code: players, friends,
// achievements, leaderboards and scores, the platform they are used with,
// and the facade OrvanEngine.Social over the active platform.
namespace OrvanEngine::SocialPlatforms {

using StringRef = sr::Ref<System::String>;
using StringArray = sr::Array<StringRef>;

enum class UserState : int32_t { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
enum class UserScope : int32_t { Global = 0, FriendsOnly = 1 };
enum class TimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };

struct Range {
    SR_STRUCT_IN("OrvanEngine.SocialPlatforms", Range);

public:
    Range() = default;
    Range(int32_t fromValue, int32_t valueCount) : from(fromValue), count(valueCount) {}
    SR_FIELD(int32_t, from) = 0;
    SR_FIELD(int32_t, count) = 0;
};

class LocalUser;
class UserProfile;
class Achievement;
class AchievementDescription;
class Score;
class Leaderboard;

using BoolCallback = sr::Delegate<void(bool)>;
// The runtime's references point at an object's start, so the social
// objects travel as their classes rather than as secondary interfaces.
using ProfileArray = sr::Array<sr::Ref<UserProfile>>;
using AchievementArray = sr::Array<sr::Ref<Achievement>>;
using DescriptionArray = sr::Array<sr::Ref<AchievementDescription>>;
using ScoreArray = sr::Array<sr::Ref<Score>>;
using ProfilesCallback = sr::Delegate<void(sr::Ref<ProfileArray>)>;
using AchievementsCallback = sr::Delegate<void(sr::Ref<AchievementArray>)>;
using DescriptionsCallback = sr::Delegate<void(sr::Ref<DescriptionArray>)>;
using ScoresCallback = sr::Delegate<void(sr::Ref<ScoreArray>)>;

// The platform interface, as an abstract script class.
class ISocialPlatform : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", ISocialPlatform, System::Object);

public:
    virtual sr::Ref<LocalUser> get_localUser() = 0;
    virtual void LoadUsers(const sr::Ref<StringArray>& userIDs, const sr::Ref<ProfilesCallback>& callback) = 0;
    virtual void ReportProgress(const StringRef& achievementID, double progress,
                                const sr::Ref<BoolCallback>& callback) = 0;
    virtual void LoadAchievementDescriptions(const sr::Ref<DescriptionsCallback>& callback) = 0;
    virtual void LoadAchievements(const sr::Ref<AchievementsCallback>& callback) = 0;
    virtual sr::Ref<Achievement> CreateAchievement() = 0;
    virtual void ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) = 0;
    virtual void LoadScores(const StringRef& leaderboardID, const sr::Ref<ScoresCallback>& callback) = 0;
    virtual sr::Ref<Leaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void Authenticate(const sr::Ref<LocalUser>& user, const sr::Ref<BoolCallback>& callback) = 0;
    virtual void LoadFriends(const sr::Ref<LocalUser>& user, const sr::Ref<BoolCallback>& callback) = 0;
    virtual void LoadScores(const sr::Ref<Leaderboard>& board, const sr::Ref<BoolCallback>& callback) = 0;
    virtual bool GetLoading(const sr::Ref<Leaderboard>& board) = 0;

};

// The placeholder texts of new objects.
inline constexpr const char* kPlaceholderUserName = "Uninitialized";
inline constexpr const char* kPlaceholderUserID = "0";
inline constexpr const char* kPlaceholderAchievementID = "unknown";
inline constexpr const char* kPlaceholderLeaderboardID = "unkown";
inline constexpr const char* kPlaceholderLeaderboardTitle = "unkown";

class UserProfile : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", UserProfile, System::Object);

public:
    UserProfile() = default;
    // Placeholder name and ID, not a friend, state 3, a new 32 x 32 image.
    void Construct() override;
    UserProfile(StringRef name, StringRef id, bool isFriend, UserState state, sr::Ref<Texture2D> image);

    StringRef get_userName() { return m_UserName; }
    StringRef get_id() { return m_ID; }
    bool get_isFriend() { return m_IsFriend; }
    UserState get_state() { return m_State; }
    sr::Ref<Texture2D> get_image() { return m_Image; }
    void SetUserName(const StringRef& name) { m_UserName = name; }
    void SetUserID(const StringRef& id) { m_ID = id; }
    void SetImage(const sr::Ref<Texture2D>& image) { m_Image = image; }
    void SetIsFriend(bool value) { m_IsFriend = value; }
    // ID, name, friend flag and state, separated by " - ".
    StringRef ToString() const override;

protected:
    SR_PRIVATE_FIELD(StringRef, m_UserName);
    SR_PRIVATE_FIELD(StringRef, m_ID);
    bool m_IsFriend = false;
    UserState m_State = UserState::Offline;
    SR_PRIVATE_FIELD(sr::Ref<Texture2D>, m_Image);
};

// A platform may hand out a local user of its own class derived from this one.
class LocalUser : public UserProfile {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", LocalUser, UserProfile);

public:
    LocalUser() = default;
    void Construct() override;

    void Authenticate(const sr::Ref<BoolCallback>& callback);
    void LoadFriends(const sr::Ref<BoolCallback>& callback);
    sr::Ref<ProfileArray> get_friends() { return m_Friends; }
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }
    void SetFriends(const sr::Ref<ProfileArray>& friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

private:
    SR_PRIVATE_FIELD(sr::Ref<ProfileArray>, m_Friends);
    bool m_Authenticated = false;
    bool m_Underage = false;
};

class Achievement final : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", Achievement, System::Object);

public:
    Achievement() = default;
    void Construct() override;
    Achievement(StringRef id, double percent, bool completed, bool hidden, System::DateTime lastReportedDate);
    // Not completed, not hidden, reported at the smallest date-time.
    Achievement(StringRef id, double percent);

    StringRef get_id() { return m_ID; }
    void set_id(const StringRef& id) { m_ID = id; }
    double get_percentCompleted() { return m_PercentCompleted; }
    void set_percentCompleted(double value) { m_PercentCompleted = value; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    System::DateTime get_lastReportedDate() { return m_LastReportedDate; }
    void ReportProgress(const sr::Ref<BoolCallback>& callback);
    StringRef ToString() const override;

private:
    bool m_Completed = false;
    bool m_Hidden = false;
    System::DateTime m_LastReportedDate;
    SR_PRIVATE_FIELD(StringRef, m_ID);
    double m_PercentCompleted = 0;
};

class AchievementDescription final : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", AchievementDescription, System::Object);

public:
    AchievementDescription() = default;
    AchievementDescription(StringRef id, StringRef title, sr::Ref<Texture2D> image, StringRef achievedDescription,
                           StringRef unachievedDescription, bool hidden, int32_t points);

    StringRef get_id() { return m_ID; }
    void set_id(const StringRef& id) { m_ID = id; }
    StringRef get_title() { return m_Title; }
    sr::Ref<Texture2D> get_image() { return m_Image; }
    StringRef get_achievedDescription() { return m_AchievedDescription; }
    StringRef get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    void SetImage(const sr::Ref<Texture2D>& image) { m_Image = image; }
    StringRef ToString() const override;

private:
    SR_PRIVATE_FIELD(StringRef, m_Title);
    SR_PRIVATE_FIELD(sr::Ref<Texture2D>, m_Image);
    SR_PRIVATE_FIELD(StringRef, m_AchievedDescription);
    SR_PRIVATE_FIELD(StringRef, m_UnachievedDescription);
    bool m_Hidden = false;
    int32_t m_Points = 0;
    SR_PRIVATE_FIELD(StringRef, m_ID);
};

class Score final : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", Score, System::Object);

public:
    Score() = default;
    // A placeholder leaderboard and the value -1.
    void Construct() override;
    Score(StringRef leaderboardID, int64_t value, StringRef userID, System::DateTime date, StringRef formattedValue,
          int32_t rank);
    // The placeholder user, now, an empty formatted value and rank -1.
    Score(StringRef leaderboardID, int64_t value);

    StringRef get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(const StringRef& id) { m_LeaderboardID = id; }
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    StringRef get_userID() { return m_UserID; }
    System::DateTime get_date() { return m_Date; }
    StringRef get_formattedValue() { return m_FormattedValue; }
    int32_t get_rank() { return m_Rank; }
    void SetFormattedValue(const StringRef& value) { m_FormattedValue = value; }
    void SetUserID(const StringRef& id) { m_UserID = id; }
    void SetRank(int32_t rank) { m_Rank = rank; }
    StringRef ToString() const override;

private:
    System::DateTime m_Date;
    SR_PRIVATE_FIELD(StringRef, m_FormattedValue);
    SR_PRIVATE_FIELD(StringRef, m_UserID);
    int32_t m_Rank = -1;
    SR_PRIVATE_FIELD(StringRef, m_LeaderboardID);
    int64_t m_Value = 0;
};

class Leaderboard final : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", Leaderboard, System::Object);

public:
    Leaderboard() = default;
    // Range 1 to 10, global, all time, no user filter, placeholder texts.
    void Construct() override;

    StringRef get_id() { return m_ID; }
    void set_id(const StringRef& id) { m_ID = id; }
    UserScope get_userScope() { return m_UserScope; }
    void set_userScope(UserScope scope) { m_UserScope = scope; }
    Range get_range() { return m_Range; }
    void set_range(Range range) { m_Range = range; }
    TimeScope get_timeScope() { return m_TimeScope; }
    void set_timeScope(TimeScope scope) { m_TimeScope = scope; }
    sr::Ref<Score> get_localUserScore() { return m_LocalUserScore; }
    sr::Ref<ScoreArray> get_scores() { return m_Scores; }
    bool get_loading();
    StringRef get_title() { return m_Title; }
    uint32_t get_maxRange() { return m_MaxRange; }

    void LoadScores(const sr::Ref<BoolCallback>& callback);
    void SetLocalUserScore(const sr::Ref<Score>& score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(const sr::Ref<ScoreArray>& scores) { m_Scores = scores; }
    void SetTitle(const StringRef& title) { m_Title = title; }
    // Restricts the scores to these users (an empty filter loads by range).
    void SetUserFilter(const sr::Ref<StringArray>& userIDs) { m_UserIDs = userIDs; }
    sr::Ref<StringArray> GetUserFilter() { return m_UserIDs; }
    StringRef ToString() const override;

private:
    bool m_Loading = false;
    SR_PRIVATE_FIELD(sr::Ref<Score>, m_LocalUserScore);
    uint32_t m_MaxRange = 0;
    SR_PRIVATE_FIELD(sr::Ref<ScoreArray>, m_Scores);
    SR_PRIVATE_FIELD(StringRef, m_Title);
    SR_PRIVATE_FIELD(sr::Ref<StringArray>, m_UserIDs);
    SR_PRIVATE_FIELD(StringRef, m_ID);
    UserScope m_UserScope = UserScope::Global;
    Range m_Range;
    TimeScope m_TimeScope = TimeScope::AllTime;
};

// The active platform: a Game Center platform made on first use.
class SocialPlatformHolder final : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms", SocialPlatformHolder, System::Object);

public:
    static sr::Ref<ISocialPlatform> get_Platform();
    static void set_Platform(const sr::Ref<ISocialPlatform>& platform);

private:
    SR_STATIC_FIELD(sr::Ref<ISocialPlatform>, s_Active);
};

}  // namespace OrvanEngine::SocialPlatforms

namespace OrvanEngine {

// Game code's way to the active social platform.
struct Social {
    static sr::Ref<SocialPlatforms::ISocialPlatform> get_Active();
    static void set_Active(const sr::Ref<SocialPlatforms::ISocialPlatform>& platform);
    static sr::Ref<SocialPlatforms::LocalUser> get_localUser();
    static void LoadUsers(const sr::Ref<SocialPlatforms::StringArray>& userIDs,
                          const sr::Ref<SocialPlatforms::ProfilesCallback>& callback);
    static void ReportProgress(const SocialPlatforms::StringRef& achievementID, double progress,
                               const sr::Ref<SocialPlatforms::BoolCallback>& callback);
    static void LoadAchievementDescriptions(const sr::Ref<SocialPlatforms::DescriptionsCallback>& callback);
    static void LoadAchievements(const sr::Ref<SocialPlatforms::AchievementsCallback>& callback);
    static sr::Ref<SocialPlatforms::Achievement> CreateAchievement();
    static void ReportScore(int64_t score, const SocialPlatforms::StringRef& leaderboardID,
                            const sr::Ref<SocialPlatforms::BoolCallback>& callback);
    static void LoadScores(const SocialPlatforms::StringRef& leaderboardID,
                           const sr::Ref<SocialPlatforms::ScoresCallback>& callback);
    static sr::Ref<SocialPlatforms::Leaderboard> CreateLeaderboard();
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI();
};

}  // namespace OrvanEngine
