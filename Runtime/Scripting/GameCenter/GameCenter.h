#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Scripting/GameCenter/GameCenterScripts.h"

// The Game Center wrappers: the internal calls' bodies talk to the installed
// service (none: Game Center is absent) and answer through the script side,
// at once or through the per-frame queue, as fixed per result. Every
// completion of the service first hops to the main queue, so script code,
// the achievement cache, the photo counts and the banner flag are only ever
// touched on the main thread. Main thread.

void GameCenterAuthenticate();
bool GameCenterIsAuthenticated();
std::string GameCenterUserName();
std::string GameCenterUserID();
bool GameCenterIsUnderage();
GcImage GameCenterGetUserImage();
void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& ids);
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& identifier, double percent);
void GameCenterReportScore(int64_t value, const std::string& category);
void GameCenterLoadScores(const std::string& category);
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI(const std::string* category, int timeScope);
void GameCenterResetAllAchievements();
void GameCenterSetShowDefaultAchievementBanner(bool show);

// A leaderboard query of a GcLeaderboard script object (not owned; the
// caller keeps it alive while the query exists).
void* GameCenterCreateLeaderboardQuery(void* scriptObject, const std::string& category, int rangeStart,
                                       int rangeLength, int playerScope, int timeScope,
                                       const std::vector<std::string>* playerIDs);
bool GameCenterLeaderboardLoading(void* query);
void GameCenterDisposeLeaderboardQuery(void* query);

// Forgets the process-wide state: the local image, the cache, the banner flag
// (tests).
void ResetGameCenterForTesting();
bool GameCenterHasAchievementCacheForTesting();
