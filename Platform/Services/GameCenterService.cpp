#include "Platform/Services/GameCenterService.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Platform/Host/RunLoop.h"
#include "Platform/Services/WordLines.h"

namespace services {
namespace {

std::unique_ptr<GameCenterService>& Installed() {
    static std::unique_ptr<GameCenterService> service;
    return service;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

std::string FailureText(const std::string& operation) { return "The requested operation could not be completed (" + operation + ")"; }

}  // namespace

GameCenterService::GameCenterService() = default;

GameCenterService::~GameCenterService() { waitForWorkers(); }

GameCenterService* GameCenterService::shared() { return Installed().get(); }

void GameCenterService::install(std::unique_ptr<GameCenterService> service) {
    if (Installed()) Installed()->waitForWorkers();
    Installed() = std::move(service);
}

void GameCenterService::count(const std::string& operation) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Requests[operation];
}

bool GameCenterService::fails(const std::string& operation) const { return failing.count(operation) != 0; }

int GameCenterService::requestCount(const std::string& operation) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Requests.find(operation);
    return it == m_Requests.end() ? 0 : it->second;
}

void GameCenterService::complete(std::function<void()> completion) {
    switch (delivery) {
        case GcDelivery::Inline: completion(); break;
        case GcDelivery::MainQueue: host::RunLoop::main().post(std::move(completion)); break;
        case GcDelivery::WorkerThread: {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Workers.emplace_back(std::move(completion));
            break;
        }
    }
}

void GameCenterService::waitForWorkers() {
    for (;;) {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            workers.swap(m_Workers);
        }
        if (workers.empty()) return;
        for (std::thread& worker : workers) worker.join();
    }
}

bool GameCenterService::isAuthenticated() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated;
}

void GameCenterService::authenticate(std::function<void(bool, const std::string&)> handler) {
    count("authenticate");
    if (needsSignInScreen && !isAuthenticated()) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_SignInHandler = handler;
        }
        complete([handler] { handler(true, std::string()); });
        return;
    }
    const bool ok = !fails("authenticate");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Authenticated = ok;
    }
    complete([handler, ok] { handler(false, ok ? std::string() : FailureText("authenticate")); });
}

void GameCenterService::closeSignInScreen() {
    std::function<void(bool, const std::string&)> handler;
    const bool ok = !fails("authenticate");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        handler.swap(m_SignInHandler);
        m_Authenticated = ok;
    }
    if (handler) complete([handler, ok] { handler(false, ok ? std::string() : FailureText("authenticate")); });
}

void GameCenterService::loadFriends(std::function<void(std::vector<std::string>, const std::string&)> done) {
    count("loadFriends");
    if (fails("loadFriends")) return complete([done] { done({}, FailureText("loadFriends")); });
    std::vector<std::string> ids = friendIDs;
    complete([done, ids] { done(ids, std::string()); });
}

void GameCenterService::loadPlayers(const std::vector<std::string>& ids,
                                    std::function<void(std::vector<GcPlayer>, const std::string&)> done) {
    count("loadPlayers");
    if (fails("loadPlayers")) return complete([done] { done({}, FailureText("loadPlayers")); });
    std::vector<GcPlayer> found;
    for (const std::string& id : ids) {
        auto it = players.find(id);
        if (it == players.end()) continue;
        GcPlayer player = it->second;
        player.isFriend = std::find(friendIDs.begin(), friendIDs.end(), id) != friendIDs.end();
        found.push_back(player);
    }
    complete([done, found] { done(found, std::string()); });
}

void GameCenterService::loadPhoto(const GcPlayer& player, std::function<void(std::string, const std::string&)> done) {
    count("loadPhoto");
    std::string png;
    const bool ok = !fails("loadPhoto") && !player.photoPath.empty() && ReadFile(player.photoPath, png);
    complete([done, png, ok] { done(ok ? png : std::string(), ok ? std::string() : FailureText("loadPhoto")); });
}

void GameCenterService::loadAchievements(std::function<void(std::vector<GcAchievement>, const std::string&)> done) {
    count("loadAchievements");
    if (fails("loadAchievements")) return complete([done] { done({}, FailureText("loadAchievements")); });
    std::vector<GcAchievement> list = achievements;
    complete([done, list] { done(list, std::string()); });
}

void GameCenterService::loadAchievementDescriptions(
    std::function<void(std::vector<GcAchievementDescription>, const std::string&)> done) {
    count("loadAchievementDescriptions");
    if (fails("loadAchievementDescriptions"))
        return complete([done] { done({}, FailureText("loadAchievementDescriptions")); });
    std::vector<GcAchievementDescription> list = descriptions;
    complete([done, list] { done(list, std::string()); });
}

void GameCenterService::loadImage(const GcAchievementDescription& description,
                                  std::function<void(std::string, const std::string&)> done) {
    count("loadImage");
    std::string png;
    const bool ok = !fails("loadImage") && !description.imagePath.empty() && ReadFile(description.imagePath, png);
    complete([done, png, ok] { done(ok ? png : std::string(), ok ? std::string() : FailureText("loadImage")); });
}

void GameCenterService::reportAchievement(const GcAchievement& achievement, bool showsCompletionBanner, Done done) {
    count("reportAchievement");
    const bool ok = !fails("reportAchievement");
    if (ok) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Reported.push_back(achievement);
        m_Banner = showsCompletionBanner;
    }
    complete([done, ok] { done(ok ? std::string() : FailureText("reportAchievement")); });
}

void GameCenterService::resetAchievements(Done done) {
    count("resetAchievements");
    const bool ok = !fails("resetAchievements");
    complete([done, ok] { done(ok ? std::string() : FailureText("resetAchievements")); });
}

void GameCenterService::placeBest(const std::string& category, const std::string& playerID, const GcScore& score) {
    auto board = leaderboards.find(category);
    if (board == leaderboards.end() || playerID.empty()) return;
    std::vector<GcScore>& scores = board->second.scores;
    auto own = std::find_if(scores.begin(), scores.end(), [&](const GcScore& entry) { return entry.playerID == playerID; });
    if (own != scores.end() && own->value >= score.value) return;
    GcScore best = score;
    best.category = category;
    best.playerID = playerID;
    if (best.formattedValue.empty()) best.formattedValue = std::to_string(best.value);
    if (own == scores.end())
        scores.push_back(best);
    else
        *own = best;
    std::stable_sort(scores.begin(), scores.end(), [](const GcScore& a, const GcScore& b) { return a.value > b.value; });
    for (size_t i = 0; i < scores.size(); ++i) scores[i].rank = int(i) + 1;
    if (board->second.localPlayerScore && playerID == localPlayer.playerID) {
        const auto mine = std::find_if(scores.begin(), scores.end(), [&](const GcScore& entry) { return entry.playerID == playerID; });
        board->second.localPlayerScore = *mine;
    }
}

void GameCenterService::reportScore(const GcScore& score, Done done) {
    count("reportScore");
    const bool ok = !fails("reportScore");
    bool raised = false;
    if (ok) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_ReportedScores.push_back(score);
        if (!localPlayer.playerID.empty()) {
            auto [kept, added] = m_Kept.try_emplace({score.category, localPlayer.playerID}, score.value);
            raised = added || kept->second < score.value;
            if (raised) kept->second = score.value;
        }
    }
    // As the service keeps a board: the local player's best on it, the
    // board ranked again; later loads (and, with a store, later launches)
    // answer with it.
    if (ok) placeBest(score.category, localPlayer.playerID, score);
    if (raised) writeScoreStore();
    complete([done, ok] { done(ok ? std::string() : FailureText("reportScore")); });
}

void GameCenterService::writeScoreStore() {
    if (scoreStore.empty()) return;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& [key, value] : m_Kept) text += "best " + key.first + " " + key.second + " " + std::to_string(value) + "\n";
    }
    // Written whole under another name and moved over the old one: a process
    // stopped meanwhile leaves the earlier bests, never half a file.
    const std::string written = scoreStore + ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return;
    }
    std::rename(written.c_str(), scoreStore.c_str());
}

bool GameCenterService::loadScoreStore(std::string* error) {
    if (scoreStore.empty()) return true;
    if (!std::ifstream(scoreStore)) return true;  // nothing kept yet
    std::vector<std::pair<std::pair<std::string, std::string>, int64_t>> bests;
    const bool read = ReadWordLines(scoreStore, error, [&](const std::string& what, auto rest) -> std::string {
        if (what != "best") return std::string("unknown line \"" + what + "\"");
        if (rest.size() != 3) return std::string("best needs CATEGORY PLAYERID VALUE");
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(rest[2].data(), rest[2].data() + rest[2].size(), value);
        if (ec != std::errc() || end != rest[2].data() + rest[2].size()) return std::string("bad score \"" + rest[2] + "\"");
        bests.push_back({{rest[0], rest[1]}, value});
        return {};
    });
    if (!read) return false;
    for (const auto& [key, value] : bests) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            int64_t& kept = m_Kept[key];
            kept = std::max(kept, value);
        }
        GcScore score;
        score.value = value;
        placeBest(key.first, key.second, score);
    }
    return true;
}

void GameCenterService::loadScores(const GcLeaderboardQuery& query,
                                   std::function<void(GcLeaderboardResult, const std::string&)> done) {
    count("loadScores");
    auto finish = [done](GcLeaderboardResult result, std::string error) { done(std::move(result), error); };
    auto board = leaderboards.find(query.category);
    if (fails("loadScores") || board == leaderboards.end())
        return complete([finish] { finish({}, FailureText("loadScores")); });
    GcLeaderboardResult result;
    result.title = board->second.title;
    result.localPlayerScore = board->second.localPlayerScore;
    for (const GcScore& score : board->second.scores) {
        const bool listed = query.playerIDs.empty() ||
                            std::find(query.playerIDs.begin(), query.playerIDs.end(), score.playerID) !=
                                query.playerIDs.end();
        if (!listed) continue;
        if (query.playerScope == 1 && score.playerID != localPlayer.playerID &&
            std::find(friendIDs.begin(), friendIDs.end(), score.playerID) == friendIDs.end())
            continue;
        ++result.maxRange;
        const int rank = int(result.maxRange);
        if (rank >= query.rangeStart && rank < query.rangeStart + query.rangeLength) result.scores.push_back(score);
    }
    complete([finish, result] { finish(result, std::string()); });
}

void GameCenterService::presentScreen(Screen screen, std::function<void()> onClose) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Screens.push_back(OpenScreen{std::move(screen), std::move(onClose)});
}

std::vector<GameCenterService::Screen> GameCenterService::openScreens() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<Screen> screens;
    for (const OpenScreen& open : m_Screens) screens.push_back(open.screen);
    return screens;
}

bool GameCenterService::closeScreen(const std::string& kind) {
    std::function<void()> onClose;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = std::find_if(m_Screens.rbegin(), m_Screens.rend(),
                               [&](const OpenScreen& open) { return open.screen.kind == kind; });
        if (it == m_Screens.rend()) return false;
        onClose = std::move(it->onClose);
        m_Screens.erase(std::next(it).base());
    }
    if (onClose) onClose();
    if (kind == "signIn") closeSignInScreen();
    return true;
}

std::vector<GcAchievement> GameCenterService::reportedAchievements() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reported;
}

std::vector<GcScore> GameCenterService::reportedScores() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ReportedScores;
}

bool GameCenterService::lastBannerFlag() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Banner;
}

std::unique_ptr<GameCenterService> GameCenterService::fromFile(const std::string& path, std::string* error) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    auto photo = [&](const std::string& word, std::string& out) {
        if (word.rfind("photo=", 0) != 0) return false;
        const std::string file = word.substr(6);
        out = !file.empty() && file[0] == '/' ? file : folder + "/" + file;
        return true;
    };
    auto service = std::make_unique<GameCenterService>();
    const bool read = ReadWordLines(path, error, [&](const std::string& what, auto rest) -> std::string {
        if (what == "player" || what == "friend" || what == "user") {
            if (rest.size() < 2) return std::string(what + " needs ALIAS ID");
            GcPlayer player{rest[0], rest[1], what == "friend", std::string()};
            for (size_t i = 2; i < rest.size(); ++i) {
                if (rest[i] == "underage" && what == "player")
                    service->underage = true;
                else if (!photo(rest[i], player.photoPath))
                    return std::string("unexpected \"" + rest[i] + "\"");
            }
            if (what == "player")
                service->localPlayer = player;
            else
                service->players[player.playerID] = player;
            if (what == "friend") service->friendIDs.push_back(player.playerID);
        } else if (what == "leaderboard") {
            if (rest.size() < 2) return std::string("leaderboard needs CATEGORY TITLE");
            std::string title = rest[1];
            for (size_t i = 2; i < rest.size(); ++i) title += " " + rest[i];
            service->leaderboards[rest[0]].category = rest[0];
            service->leaderboards[rest[0]].title = title;
        } else if (what == "score") {
            if (rest.size() != 4) return std::string("score needs CATEGORY VALUE RANK PLAYERID");
            GcScore score;
            score.category = rest[0];
            try {
                score.value = std::stoll(rest[1]);
                score.rank = std::stoi(rest[2]);
            } catch (...) {
                return std::string("bad score numbers");
            }
            score.playerID = rest[3];
            score.formattedValue = rest[1];
            service->leaderboards[rest[0]].category = rest[0];
            service->leaderboards[rest[0]].scores.push_back(score);
        } else if (what == "achievement") {
            if (rest.size() != 2) return std::string("achievement needs ID PERCENT");
            GcAchievement achievement;
            achievement.identifier = rest[0];
            try {
                achievement.percentComplete = std::stod(rest[1]);
            } catch (...) {
                return std::string("bad percent");
            }
            achievement.completed = achievement.percentComplete >= 100;
            service->achievements.push_back(achievement);
        } else if (what == "fail") {
            if (rest.size() != 1) return std::string("fail needs OPERATION");
            service->failing.insert(rest[0]);
        } else if (what == "store") {
            if (rest.size() != 1) return std::string("store needs FILE");
            service->scoreStore = !rest[0].empty() && rest[0][0] == '/' ? rest[0] : folder + "/" + rest[0];
        } else if (what == "delivery") {
            if (rest.size() != 1) return std::string("delivery needs worker, main or inline");
            if (rest[0] == "worker")
                service->delivery = GcDelivery::WorkerThread;
            else if (rest[0] == "main")
                service->delivery = GcDelivery::MainQueue;
            else if (rest[0] == "inline")
                service->delivery = GcDelivery::Inline;
            else
                return std::string("delivery needs worker, main or inline");
        } else {
            return std::string("unknown line \"" + what + "\"");
        }
        return {};
    });
    if (!read || !service->loadScoreStore(error)) return nullptr;
    return service;
}

}  // namespace services
