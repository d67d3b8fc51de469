#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Plugins/Social/SocialTypes.h"

namespace sourcetest {

// What a leaderboard source hears, as lines ("entry <id> <name> <score>",
// with " picture" when one came along; "picture <id> <status>";
// "finished <status>"), and the pictures by id. Pictures may end on their
// downloads' threads.
struct RecordingSource final : LeaderboardSourceListener {
    std::mutex mutex;
    std::vector<std::string> heard;
    std::map<std::string, FriendPictureRef> pictures;
    void AddEntry(const std::string& id, const std::string& name, int64_t score, FriendPictureRef picture) override {
        std::lock_guard<std::mutex> lock(mutex);
        heard.push_back("entry " + id + " " + name + " " + std::to_string(score) + (picture ? " picture" : ""));
    }
    void PictureReady(int32_t status, const std::string& id, FriendPictureRef picture) override {
        std::lock_guard<std::mutex> lock(mutex);
        heard.push_back("picture " + id + " " + std::to_string(status));
        pictures[id] = std::move(picture);
    }
    void Finished(int32_t status) override {
        std::lock_guard<std::mutex> lock(mutex);
        heard.push_back("finished " + std::to_string(status));
    }
};

}  // namespace sourcetest
