#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Plugins/Social/SocialTypes.h"

// The game's native social-network plugin over the social network's SDK
// (services::SocialNetworkService): the player's login and permissions, his
// details, logout, the score post and the friends it overtook, the friends'
// scores and pictures for the friends leaderboard, and the invitation
// dialog. Replies go to "Community"; the game's entry points are in
// Plugins/Include/NativeEntryPoints.h. Blocked for the player at start:
// every operation stays silent until the "SocialNetwork" switch is cleared.
// Main thread; pictures end on their download's thread.

// A friend's score as the social network returned it: its text and its
// value as a 32-bit integer.
struct SocialFriendScore {
    std::string text;
    int32_t value = 0;
};
// The friends of the last fetch, in answer order; a friend who does not
// play has no score.
struct SocialFriendList {
    std::vector<std::string> ids;
    std::vector<std::optional<SocialFriendScore>> scores;
};
using SocialNetworkCheck = ScoreBeatenCheck<SocialFriendList>;

// The "SocialNetwork" switch: clearing it starts the plugin afresh.
void socialNetworkSetAgeBlocked(bool blocked);
bool socialNetworkIsBlocked();
// The score-sending switch: set at start, it follows the "SocialNetwork"
// age-block switch (ageBlockFeature). While set, socialSendScore does nothing.
void socialNetworkSetScoreSwitch(bool set);
bool socialNetworkScoreSwitch();

// False while blocked.
bool socialNetworkIsSessionOpen();
// The stored details of the last login; empty while blocked or unknown.
std::string socialNetworkGetUserId();
std::string socialNetworkGetFirstName();
std::string socialNetworkGetAccessToken();
std::string socialNetworkGetEmail();
// The active session's permissions joined by ","; empty while blocked.
std::string socialNetworkGetPermissionsText();

// Posts the score when the player holds the publish permission and it beats
// his stored one; then tells the game which friends it overtook.
void socialNetworkPostScore(int64_t score, ResultListener* listener);
// The friends' scores (maxCount compared unsigned, so -1 is no limit), topped
// up with friends who do not play, then their pictures.
void socialNetworkFetchFriendScores(LeaderboardSourceListener& listener, uint32_t maxCount);
SocialNetworkCheck& socialNetworkScoreCheck();
// The listener whose replies go to "Community" as
// "OnSocialNetworkSendScoreComplete".
ResultListener& SocialNetworkScoreListener();

// The top-up's pick: a number in [0, count) (the shell installs the seeded
// generator); none picks the first candidate each time.
void SetSocialNetworkRandomPick(std::function<int32_t(int32_t count)> pick);

// Waits for the pictures still downloading (the exit and tests).
void SocialNetworkWaitForPictures();
// Back to the state at process start (tests).
void ResetSocialNetworkPluginForTesting();
