#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

// The social platform over Game Center. Requests keep the caller's callback
// in a static slot and call the native layer, which answers later through
// the by-name methods below with plain records.
namespace OrvanEngine::SocialPlatforms::GameCenter {

struct GcUserProfileData {
    SR_STRUCT_IN("OrvanEngine.SocialPlatforms.GameCenter", GcUserProfileData);

public:
    SR_FIELD(StringRef, userName);
    SR_FIELD(StringRef, userID);
    SR_FIELD(int32_t, isFriend) = 0;
    SR_FIELD(sr::Ref<Texture2D>, image);

    sr::Ref<UserProfile> MakeUserProfile() const;
    // Logs and stores nothing for an index outside the array.
    void StoreProfileAt(sr::Ref<ProfileArray>& array, int32_t index) const;
};

struct GcAchievementDescriptionData {
    SR_STRUCT_IN("OrvanEngine.SocialPlatforms.GameCenter", GcAchievementDescriptionData);

public:
    SR_FIELD(StringRef, identifier);
    SR_FIELD(StringRef, title);
    SR_FIELD(sr::Ref<Texture2D>, image);
    SR_FIELD(StringRef, achievedDescription);
    SR_FIELD(StringRef, unachievedDescription);
    SR_FIELD(int32_t, hidden) = 0;
    SR_FIELD(int32_t, points) = 0;

    sr::Ref<AchievementDescription> MakeAchievementDescription() const;
};

struct GcAchievementData {
    SR_STRUCT_IN("OrvanEngine.SocialPlatforms.GameCenter", GcAchievementData);

public:
    SR_FIELD(StringRef, identifier);
    SR_FIELD(double, percentCompleted) = 0;
    SR_FIELD(int32_t, completed) = 0;
    SR_FIELD(int32_t, hidden) = 0;
    SR_FIELD(int32_t, lastReportedDate) = 0;

    sr::Ref<Achievement> MakeAchievement() const;
};

struct GcScoreData {
    SR_STRUCT_IN("OrvanEngine.SocialPlatforms.GameCenter", GcScoreData);

public:
    SR_FIELD(StringRef, category);
    SR_FIELD(int32_t, valueLow) = 0;
    SR_FIELD(int32_t, valueHigh) = 0;
    SR_FIELD(int32_t, date) = 0;
    SR_FIELD(StringRef, formattedValue);
    SR_FIELD(StringRef, playerID);
    SR_FIELD(int32_t, rank) = 0;

    int64_t Value() const { return int64_t((uint64_t(uint32_t(valueHigh)) << 32) | uint32_t(valueLow)); }
    sr::Ref<Score> MakeScore() const;
};

using ScoreDataArray = sr::Array<GcScoreData>;
using AchievementDataArray = sr::Array<GcAchievementData>;
using ProfileList = ProfileArray;

// One script leaderboard tied to one native query.
class GcLeaderboard final : public System::Object {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms.GameCenter", GcLeaderboard, System::Object);

public:
    GcLeaderboard() = default;
    explicit GcLeaderboard(sr::Ref<Leaderboard> board) : m_GenericLeaderboard(std::move(board)) {}
    ~GcLeaderboard() override;

    bool Contains(const sr::Ref<Leaderboard>& board) const { return m_GenericLeaderboard.get() == board.get(); }
    void SetScores(sr::Ref<ScoreDataArray> scores);
    void SetLocalScore(GcScoreData score);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(sr::Ref<System::String> title);

    void Internal_LoadScores(const StringRef& category, int32_t from, int32_t count, int32_t userScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(const StringRef& category, int32_t timeScope,
                                      const sr::Ref<StringArray>& userIDs);
    bool Loading();
    void Dispose();

    SR_METHOD(SetScores);
    SR_METHOD(SetLocalScore);
    SR_METHOD(SetMaxRange);
    SR_METHOD(SetTitle);

    // The native query; owned by the native layer.
    void* m_InternalLeaderboard = nullptr;

private:
    SR_PRIVATE_FIELD(sr::Ref<Leaderboard>, m_GenericLeaderboard);
};

class GameCenterPlatform final : public ISocialPlatform {
    SR_CLASS_IN("OrvanEngine.SocialPlatforms.GameCenter", GameCenterPlatform, ISocialPlatform);

public:
    sr::Ref<LocalUser> get_localUser() override;
    void LoadUsers(const sr::Ref<StringArray>& userIDs, const sr::Ref<ProfilesCallback>& callback) override;
    void ReportProgress(const StringRef& id, double progress, const sr::Ref<BoolCallback>& callback) override;
    void LoadAchievementDescriptions(const sr::Ref<DescriptionsCallback>& callback) override;
    void LoadAchievements(const sr::Ref<AchievementsCallback>& callback) override;
    sr::Ref<Achievement> CreateAchievement() override;
    void ReportScore(int64_t score, const StringRef& leaderboardID, const sr::Ref<BoolCallback>& callback) override;
    void LoadScores(const StringRef& leaderboardID, const sr::Ref<ScoresCallback>& callback) override;
    sr::Ref<Leaderboard> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void Authenticate(const sr::Ref<LocalUser>& user, const sr::Ref<BoolCallback>& callback) override;
    void LoadFriends(const sr::Ref<LocalUser>& user, const sr::Ref<BoolCallback>& callback) override;
    void LoadScores(const sr::Ref<Leaderboard>& board, const sr::Ref<BoolCallback>& callback) override;
    bool GetLoading(const sr::Ref<Leaderboard>& board) override;

    static void ResetAllAchievements(const sr::Ref<BoolCallback>& callback);
    static void ShowDefaultAchievementBanner(bool value);
    static void ShowLeaderboardUI(const StringRef& leaderboardID, TimeScope timeScope);

    // Called by the native layer by name.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t index);
    static void SetFriendImage(sr::Ref<Texture2D> texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void FriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData data, int32_t index);
    static void SetUserImage(sr::Ref<Texture2D> texture, int32_t index);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t index);
    static void SetAchievementDescriptionImage(sr::Ref<Texture2D> texture, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(sr::Ref<AchievementDataArray> result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(sr::Ref<ScoreDataArray> result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool success);

    SR_STATIC_METHOD(AuthenticateCallbackWrapper);
    SR_STATIC_METHOD(ClearFriends);
    SR_STATIC_METHOD(SetFriends);
    SR_STATIC_METHOD(SetFriendImage);
    SR_STATIC_METHOD(TriggerFriendsCallbackWrapper);
    SR_STATIC_METHOD(FriendsCallbackWrapper);
    SR_STATIC_METHOD(ClearUsers);
    SR_STATIC_METHOD(SetUser);
    SR_STATIC_METHOD(SetUserImage);
    SR_STATIC_METHOD(TriggerUsersCallbackWrapper);
    SR_STATIC_METHOD(ClearAchievementDescriptions);
    SR_STATIC_METHOD(SetAchievementDescription);
    SR_STATIC_METHOD(SetAchievementDescriptionImage);
    SR_STATIC_METHOD(TriggerAchievementDescriptionCallback);
    SR_STATIC_METHOD(AchievementCallbackWrapper);
    SR_STATIC_METHOD(ProgressCallbackWrapper);
    SR_STATIC_METHOD(ScoreCallbackWrapper);
    SR_STATIC_METHOD(ScoreLoaderCallbackWrapper);
    SR_STATIC_METHOD(LeaderboardCallbackWrapper);
    SR_STATIC_METHOD(TriggerResetAchievementCallback);

    // Back to the state of the class's first use (tests).
    static void ResetStatics();
    static sr::Ref<ProfileList> PendingFriendsForTesting();
    static int32_t BoardQueryCountForTesting();

private:
    static bool RequireSignIn();
    static void RefreshLocalPlayer();
    static void EnsureStatics();
};

}  // namespace OrvanEngine::SocialPlatforms::GameCenter
