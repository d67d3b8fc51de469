#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class Object;
class String;
}  // namespace System

namespace OrvanEngine {
class Texture2D;
namespace SocialPlatforms::GameCenter {
class GcLeaderboard;
}

// The 22 calls of the Game Center platform and its leaderboard queries.
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_GAMECENTER_INTERNAL_CALLS(X)                                                           \
    X(GC_Authenticate, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate()", void()) \
    X(GC_Authenticated, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated()",      \
      bool())                                                                                                     \
    X(GC_UserName, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName()",                \
      System::String*())                                                                                          \
    X(GC_UserID, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID()", System::String*()) \
    X(GC_Underage, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage()", bool())        \
    X(GC_UserImage, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage()",              \
      System::Object*())                                                                                          \
    X(GC_LoadFriends, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends()", void())  \
    X(GC_LoadAchievementDescriptions,                                                                             \
      "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions()", void()) \
    X(GC_LoadAchievements, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements()", \
      void())                                                                                                     \
    X(GC_ReportProgress,                                                                                          \
      "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress(System.String,"          \
      "System.Double)",                                                                                           \
      void(System::String*, double))                                                                              \
    X(GC_ReportScore,                                                                                             \
      "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore(System.Int64,System.String)", \
      void(int64_t, System::String*))                                                                             \
    X(GC_LoadScores, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores(System.String)", \
      void(System::String*))                                                                                      \
    X(GC_ShowAchievementsUI, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI()", \
      void())                                                                                                     \
    X(GC_ShowLeaderboardUI, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI()", \
      void())                                                                                                     \
    X(GC_LoadUsers, "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers(System.String[])", \
      void(System::Array*))                                                                                       \
    X(GC_ResetAllAchievements,                                                                                    \
      "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements()", void())        \
    X(GC_ShowDefaultAchievementBanner,                                                                            \
      "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner("         \
      "System.Boolean)",                                                                                          \
      void(bool))                                                                                                 \
    X(GC_ShowSpecificLeaderboardUI,                                                                               \
      "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI("            \
      "System.String,System.Int32)",                                                                              \
      void(System::String*, int32_t))                                                                             \
    X(GcLeaderboard_LoadScores,                                                                                   \
      "OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,System.Int32,"     \
      "System.Int32,System.Int32,System.Int32)",                                                                  \
      void(SocialPlatforms::GameCenter::GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t))     \
    X(GcLeaderboard_LoadScoresWithUsers,                                                                          \
      "OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers(System.String,"         \
      "System.Int32,System.String[])",                                                                            \
      void(SocialPlatforms::GameCenter::GcLeaderboard*, System::String*, int32_t, System::Array*))               \
    X(GcLeaderboard_Loading, "OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()",                   \
      bool(SocialPlatforms::GameCenter::GcLeaderboard*))                                                          \
    X(GcLeaderboard_Dispose, "OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()",                   \
      void(SocialPlatforms::GameCenter::GcLeaderboard*))

namespace GameCenterInternalCalls {
ORVAN_SCRIPT_API_GAMECENTER_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace GameCenterInternalCalls

std::vector<std::string> GameCenterInternalCallNames();

}  // namespace OrvanEngine
