#pragma once

#include <cstdint>
#include <string>

#include "Plugins/Social/SocialTypes.h"

// What the friends leaderboard needs of the social network: its friends'
// scores for a source, a post of the player's score, and the logged-in
// user's id. The social-network plugin answers unless a test installs a
// scripted one.
class SocialScoresProvider {
public:
    virtual void fetchFriendScores(LeaderboardSourceListener& source, uint32_t maxCount) = 0;
    virtual void postScore(int64_t score) = 0;
    virtual std::string userId() = 0;

protected:
    ~SocialScoresProvider() = default;
};
void SetSocialScoresProvider(SocialScoresProvider* provider);  // not owned; null: the plugin

// The friends leaderboards: for one id, the player's and his friends' scores
// from the social network and Game Center merged into one list (the player
// once, with the best of his scores, pushed to the service that lags
// behind), sent to "Community" as "OnRefreshSuccess":
//   "<id>\n-1\n" when both failed with no entry, else "<id>\n<count>\n" and
//   per record "<id>\n<name>\n<score>\n<sn|gc|mt>\n<1|0 picture ready>\n".
// A leaderboard stays loaded until released; its pictures are read with
// socialCopyPicture (Plugins/Include/NativeEntryPoints.h).
void ResetFriendLeaderboardsForTesting();
