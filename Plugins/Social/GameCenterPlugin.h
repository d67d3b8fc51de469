#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Services/GameCenterService.h"
#include "Plugins/Social/SocialTypes.h"

// The game's native Game Center plugin over the installed Game Center
// service (none: never authenticated): the local player, the friends'
// scores of a leaderboard with their photos, the player's score reported
// when it beats the best one known, and which friends it overtook
// ("Community" / "GotScoreBeatenMessage"). Main thread.
using GameCenterCheck = ScoreBeatenCheck<std::vector<services::GcScore>>;

// Answers "Community" / "OnGameCenterAuthenticateComplete".
void gameCenterAuthenticate(ResultListener* listener);
// Reports the score when it beats the best known one (the check's `to`).
void gameCenterReportScore(const std::string& leaderboardId, int64_t score, ResultListener* listener);
// The friends' scores, at most 100 (maxCount compared unsigned): entries to
// the listener, else the check runs on them.
void gameCenterLoadFriendScores(const std::string& leaderboardId, LeaderboardSourceListener* listener,
                                GameCenterCheck* check, uint32_t maxCount);
// The picture at once; it is done when the photo's load ended.
FriendPictureRef gameCenterLoadPlayerPhoto(const services::GcPlayer& player, LeaderboardSourceListener* listener);
bool gameCenterIsAuthenticated();
std::string gameCenterGetPlayerId();
std::string gameCenterGetAlias();
GameCenterCheck& gameCenterScoreCheck();
FriendPictureRef gameCenterLocalPhoto();

// The listeners whose replies go to "Community".
ResultListener& GameCenterAuthenticationListener();
ResultListener& GameCenterScoreListener();

void ResetGameCenterPluginForTesting();
