#include "Plugins/Social/FriendLeaderboard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "Plugins/Social/SocialNetworkPlugin.h"

namespace {

enum Source : int32_t { kSocialSource = 0, kGameCenterSource = 1, kBothSources = 2 };
constexpr int32_t kFriend = 1;
constexpr int32_t kLocalPlayer = 2;

// The social network's plugin, unless a test installs its own.
class SocialNetworkScores final : public SocialScoresProvider {
public:
    void fetchFriendScores(LeaderboardSourceListener& source, uint32_t maxCount) override {
        socialNetworkFetchFriendScores(source, maxCount);
    }
    void postScore(int64_t score) override { socialNetworkPostScore(score, nullptr); }
    std::string userId() override { return socialNetworkGetUserId(); }
};

SocialNetworkScores s_SocialNetwork;
SocialScoresProvider* s_Social = &s_SocialNetwork;

struct Entry {
    std::string id;
    std::string name;
    int64_t score = 0;
    int32_t kind = kFriend;
    int32_t source = kSocialSource;
    FriendPictureRef picture;
};

class FriendLeaderboard;

// One source of a leaderboard. While it waits for entries or pictures it
// keeps its leaderboard alive, so a late picture never finds it gone.
class BoardSource : public LeaderboardSourceListener {
public:
    BoardSource(FriendLeaderboard& board, int32_t source) : m_Board(board), m_Source(source) {}
    virtual ~BoardSource() = default;
    void Start(std::shared_ptr<FriendLeaderboard> self);
    void AddEntry(const std::string& id, const std::string& name, int64_t score, FriendPictureRef picture) override;
    void PictureReady(int32_t status, const std::string& id, FriendPictureRef picture) override;
    void Finished(int32_t status) override;
    bool done = false;
    int outstanding = 0;  // the social network's pictures still to come

private:
    void ReleaseIfIdle();
    FriendLeaderboard& m_Board;
    int32_t m_Source;
    std::shared_ptr<FriendLeaderboard> m_KeepAlive;
};

class FriendLeaderboard : public std::enable_shared_from_this<FriendLeaderboard> {
public:
    FriendLeaderboard(std::string id, uint32_t maxCount)
        : id(std::move(id)), maxCount(maxCount), social(*this, kSocialSource), gameCenter(*this, kGameCenterSource) {}
    void TryFinish();
    std::string RefreshText();

    const std::string id;
    const uint32_t maxCount;
    std::mutex mutex;
    std::vector<Entry> entries;
    std::vector<size_t> written;  // the records' entries, in record order
    bool failed = false;
    bool finished = false;
    BoardSource social;
    BoardSource gameCenter;
};

std::mutex s_MapsMutex;
std::map<std::string, std::shared_ptr<FriendLeaderboard>> s_Loading;
std::map<std::string, std::shared_ptr<FriendLeaderboard>> s_Loaded;

const char* SourceName(int32_t source) {
    switch (source) {
        case kSocialSource: return "sn";
        case kGameCenterSource: return "gc";
        case kBothSources: return "mt";
        default: return "";
    }
}

std::string OneLine(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

bool Before(const Entry& a, const Entry& b) {
    if (a.score != b.score) return a.score > b.score;
    if ((a.kind == kLocalPlayer) != (b.kind == kLocalPlayer)) return a.kind == kLocalPlayer;
    if (a.source != b.source) return a.source < b.source;
    return a.name < b.name;
}

void Finish(const std::shared_ptr<FriendLeaderboard>& board) {
    {
        std::lock_guard<std::mutex> maps(s_MapsMutex);
        auto loading = s_Loading.find(board->id);
        if (loading == s_Loading.end() || loading->second != board) return;
        loading->second = nullptr;
        s_Loaded[board->id] = board;
    }
    const std::string text = board->RefreshText();
    // The log shows the id and the count; the records name the friends.
    size_t second = text.find('\n');
    if (second != std::string::npos) second = text.find('\n', second + 1);
    SendToCommunity("OnRefreshSuccess", text, text.substr(0, second == std::string::npos ? text.size() : second + 1));
}

void BoardSource::Start(std::shared_ptr<FriendLeaderboard> self) {
    m_KeepAlive = std::move(self);
    if (m_Source == kGameCenterSource) {
        gameCenterLoadFriendScores(m_Board.id, this, nullptr, m_Board.maxCount);
    } else {
        s_Social->fetchFriendScores(*this, m_Board.maxCount);
    }
}

void BoardSource::AddEntry(const std::string& id, const std::string& name, int64_t score, FriendPictureRef picture) {
    const std::string own = m_Source == kGameCenterSource ? gameCenterGetPlayerId() : s_Social->userId();
    std::lock_guard<std::mutex> lock(m_Board.mutex);
    if (m_Source == kSocialSource) ++outstanding;  // its picture follows
    m_Board.entries.push_back({id, name, score, id == own ? kLocalPlayer : kFriend, m_Source, std::move(picture)});
}

// Game Center's pictures came with their entries (a photo may even end
// before its entry arrives); the social network's are attached here, and
// its last one finishes the source.
void BoardSource::PictureReady(int32_t, const std::string& id, FriendPictureRef picture) {
    bool last = false;
    if (m_Source == kSocialSource) {
        std::lock_guard<std::mutex> lock(m_Board.mutex);
        for (Entry& e : m_Board.entries)
            if (e.id == id && e.source == m_Source) {
                e.picture = picture;
                break;
            }
        last = --outstanding <= 0;
    }
    if (last) {
        Finished(0);
        return;
    }
    m_Board.TryFinish();
    ReleaseIfIdle();
}

void BoardSource::Finished(int32_t status) {
    {
        std::lock_guard<std::mutex> lock(m_Board.mutex);
        if (status == 1) m_Board.failed = true;
        done = true;
    }
    m_Board.TryFinish();
    ReleaseIfIdle();
}

void BoardSource::ReleaseIfIdle() {
    std::shared_ptr<FriendLeaderboard> last;
    {
        std::lock_guard<std::mutex> lock(m_Board.mutex);
        if (!done || outstanding > 0) return;
        for (const Entry& e : m_Board.entries)
            if (e.source == m_Source && e.picture && !e.picture->done) return;
        last = std::move(m_KeepAlive);  // may be the last reference: it goes after the lock
    }
}

void FriendLeaderboard::TryFinish() {
    std::vector<int64_t> socialPosts, gameCenterReports;
    std::shared_ptr<FriendLeaderboard> self;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (finished || !social.done || !gameCenter.done) return;
        for (const Entry& e : entries)
            if (e.picture && !e.picture->done) return;
        finished = true;
        // The player's best score goes to each service that knows less.
        for (int32_t source : {kSocialSource, kGameCenterSource}) {
            auto own = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.kind == kLocalPlayer && e.source == source; });
            if (own == entries.end()) continue;
            const int64_t skip = source == kSocialSource ? 0 : 1;
            int64_t best = own->score;
            for (const Entry& e : entries)
                if (e.kind == kLocalPlayer && e.score != skip && e.score > best) {
                    best = e.score;
                    (source == kSocialSource ? socialPosts : gameCenterReports).push_back(best);
                }
            own->score = best;
        }
        std::stable_sort(entries.begin(), entries.end(), Before);
        bool seen = false;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->kind != kLocalPlayer) {
                ++it;
            } else if (!seen) {
                seen = true;
                ++it;
            } else {
                std::find_if(entries.begin(), it, [](const Entry& e) { return e.kind == kLocalPlayer; })->source =
                    kBothSources;
                it = entries.erase(it);
            }
        }
        std::stable_sort(entries.begin(), entries.end(), Before);
        self = shared_from_this();
    }
    for (int64_t score : socialPosts) s_Social->postScore(score);
    for (int64_t score : gameCenterReports) gameCenterReportScore(id, score, nullptr);
    if (self) Finish(self);
}

std::string FriendLeaderboard::RefreshText() {
    std::lock_guard<std::mutex> lock(mutex);
    if (entries.empty() && failed) return id + "\n-1\n";
    std::string text = id + "\n" + std::to_string(entries.size()) + "\n";
    const size_t limit = std::max<size_t>(maxCount, 128);
    bool ownWritten = false;
    written.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.kind == kLocalPlayer) {
            if (ownWritten) continue;
            ownWritten = true;
        } else if (written.size() >= limit) {
            continue;
        }
        written.push_back(i);
        const bool ready = e.picture && e.picture->done && !e.picture->failed;
        text += OneLine(e.id) + "\n" + OneLine(e.name) + "\n" + std::to_string(e.score) + "\n" + SourceName(e.source) +
                "\n" + (ready ? "1" : "0") + "\n";
    }
    return text;
}

}  // namespace

void SetSocialScoresProvider(SocialScoresProvider* provider) { s_Social = provider ? provider : &s_SocialNetwork; }

void ResetFriendLeaderboardsForTesting() {
    std::map<std::string, std::shared_ptr<FriendLeaderboard>> loading, loaded;
    std::lock_guard<std::mutex> maps(s_MapsMutex);
    loading.swap(s_Loading);
    loaded.swap(s_Loaded);
}

extern "C" {

void socialSetCallbackReceiver(const char* leaderboardId, int32_t maxCount) {
    const std::string id = plugins::PluginText(leaderboardId);
    std::shared_ptr<FriendLeaderboard> board;
    {
        std::lock_guard<std::mutex> maps(s_MapsMutex);
        if (s_Loaded.count(id) && s_Loaded[id]) return;
        if (s_Loading.count(id) && s_Loading[id]) return;
        board = std::make_shared<FriendLeaderboard>(id, static_cast<uint32_t>(maxCount));
        s_Loading[id] = board;
    }
    // Started outside the maps' lock: a source may finish the board at once.
    board->social.Start(board);
    board->gameCenter.Start(board);
}

void socialRemoveCallbackReceiver(const char* leaderboardId) {
    std::shared_ptr<FriendLeaderboard> released;
    std::lock_guard<std::mutex> maps(s_MapsMutex);
    auto it = s_Loaded.find(plugins::PluginText(leaderboardId));
    if (it == s_Loaded.end()) return;
    released = std::move(it->second);
    s_Loaded.erase(it);
}

int32_t socialCopyPicture(const char* leaderboardId, int32_t index, uint8_t* buffer, int32_t size) {
    std::shared_ptr<FriendLeaderboard> board;
    {
        std::lock_guard<std::mutex> maps(s_MapsMutex);
        auto it = s_Loaded.find(plugins::PluginText(leaderboardId));
        if (it == s_Loaded.end() || !it->second) return 0;
        board = it->second;
    }
    std::lock_guard<std::mutex> lock(board->mutex);
    if (!buffer || size <= 0 || index < 0 || static_cast<size_t>(index) >= board->written.size()) return 0;
    const FriendPictureRef& picture = board->entries[board->written[index]].picture;
    if (!picture || !picture->done || picture->failed) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(size), FriendPicture::kBytes);
    std::memcpy(buffer, picture->pixels.data(), n);
    return static_cast<int32_t>(n);
}

}  // extern "C"
