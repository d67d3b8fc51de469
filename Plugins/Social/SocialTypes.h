#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Plugins/Social/ImageFetcher.h"

// What the social plug-ins share: their listeners, the friend picture and
// the score-beaten check. Replies go to the scene object "Community".
inline constexpr const char* kCommunityObject = "Community";
// Queues the reply to "Community" and logs it as "Community.<method>(<logged>)"
// with line breaks written as \n; the logged text leaves out what the log
// must not hold (tokens, names).
void SendToCommunity(const char* method, const std::string& text, const std::string& logged);

// One outcome: 0 success, 1 failure (2 cancelled, for invitations).
class ResultListener {
public:
    virtual void OnResult(int32_t status) = 0;

protected:
    ~ResultListener() = default;
};

// A friend's picture: 128 x 128 RGBA, alpha premultiplied, 512 bytes a row,
// rows from the bottom up. Shared by whoever holds it; done (and failed) are
// set once the load ended.
struct FriendPicture {
    static constexpr int kSide = 128;
    static constexpr size_t kBytes = size_t(kSide) * kSide * 4;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kBytes, 0);
    std::atomic<bool> done = false;
    std::atomic<bool> failed = false;
};
using FriendPictureRef = std::shared_ptr<FriendPicture>;

// A source of leaderboard entries (the friends leaderboard implements it).
class LeaderboardSourceListener {
public:
    virtual void AddEntry(const std::string& id, const std::string& name, int64_t score, FriendPictureRef picture) = 0;
    // A picture asked for an entry ended: 0 loaded, 1 failed.
    virtual void PictureReady(int32_t status, const std::string& id, FriendPictureRef picture) = 0;
    // 0: no more entries; 1: the source failed.
    virtual void Finished(int32_t status) = 0;

protected:
    ~LeaderboardSourceListener() = default;
};

// Who a new score overtook: a friend counts when from < his score < to.
template <typename Scores>
class ScoreBeatenCheck {
public:
    virtual void Check(const Scores& scores) = 0;
    int64_t from = 0;
    int64_t to = 0;

protected:
    ~ScoreBeatenCheck() = default;
};

// Draws the picture scaled into the friend picture (rows bottom-up,
// premultiplied) and marks it done.
void DrawFriendPicture(const FetchedImage& image, FriendPicture& picture);
// A name as it may go into a reply: line breaks and the replies' separators
// ("|", ";", ",") become blanks.
std::string ReplyName(const std::string& name);

// Who hears of every social-network and Game Center login: the push client
// registers again under the new identifier. The observer runs on the main
// run loop, whatever thread the login ended on.
void SetLoginObserver(std::function<void()> observer);
void NotifyLogin();
