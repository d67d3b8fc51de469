#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace services {

// A Game Center player as the service knows it. The photo is a PNG file;
// empty means the player has none.
struct GcPlayer {
    std::string alias;
    std::string playerID;
    bool isFriend = false;
    std::string photoPath;
};

struct GcAchievement {
    std::string identifier;
    double percentComplete = 0;
    bool completed = false;
    bool hidden = false;
    double lastReportedDate = 0;  // seconds since 1970
};

struct GcAchievementDescription {
    std::string identifier, title, achievedDescription, unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
    std::string imagePath;  // PNG; empty: the image fails to load
};

struct GcScore {
    std::string category;
    int64_t value = 0;
    double date = 0;  // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int rank = 0;
};

struct GcLeaderboardData {
    std::string category;
    std::string title;
    std::vector<GcScore> scores;  // by rank
    std::optional<GcScore> localPlayerScore;
};

// A leaderboard query as the caller sets it up.
struct GcLeaderboardQuery {
    std::string category;
    std::vector<std::string> playerIDs;  // empty: every player
    int playerScope = 0;                 // 0 global, 1 friends only
    int timeScope = 2;                   // 0 today, 1 week, 2 all time
    int rangeStart = 1, rangeLength = 10;
};

struct GcLeaderboardResult {
    std::vector<GcScore> scores;
    std::optional<GcScore> localPlayerScore;
    unsigned maxRange = 0;
    std::string title;
};

// Where completions run: on a worker thread of the service, posted to the
// main queue, or inline before the request returns.
enum class GcDelivery { WorkerThread, MainQueue, Inline };

// The Game Center fake: a local player, friends, players, achievements with
// descriptions and images, leaderboards with scores. Requests answer through
// completions with an error text (empty on success). Any operation can be
// made to fail by name (the names are the methods'); photos and images fail
// when their file cannot be read. Every request is counted by name.
class GameCenterService {
public:
    using Done = std::function<void(const std::string& error)>;

    GameCenterService();
    ~GameCenterService();
    GameCenterService(const GameCenterService&) = delete;
    GameCenterService& operator=(const GameCenterService&) = delete;

    // The installed service; null when the device has no Game Center (the
    // default).
    static GameCenterService* shared();
    static void install(std::unique_ptr<GameCenterService> service);
    // Reads a service description (the host's --gamekit FILE); see the
    // docs/PLAYER.md for its lines. False with a reason on a bad file.
    static std::unique_ptr<GameCenterService> fromFile(const std::string& path, std::string* error);

    // --- What the service holds (set before the requests) ---
    GcPlayer localPlayer;
    bool underage = false;
    // Whether signing in needs the sign-in screen first: the first
    // authentication answer then hands it over, and closing it signs in.
    bool needsSignInScreen = false;
    std::vector<std::string> friendIDs;
    std::map<std::string, GcPlayer> players;  // by player ID, friends included
    std::vector<GcAchievement> achievements;
    std::vector<GcAchievementDescription> descriptions;
    std::map<std::string, GcLeaderboardData> leaderboards;
    std::set<std::string> failing;  // operation names that answer with an error
    GcDelivery delivery = GcDelivery::WorkerThread;
    // Where the service keeps the scores it was sent, as Game Center keeps
    // them for the account: each player's best on each board, a line
    // `best CATEGORY PLAYERID VALUE`, rewritten after every report that
    // raises one. Empty: they last for the process only.
    std::string scoreStore;
    // Puts the bests kept in scoreStore on the boards (fromFile does it
    // once the boards are read); false with the line and what is wrong.
    bool loadScoreStore(std::string* error);

    // --- Requests ---
    bool isAuthenticated() const;
    // The handler runs with showSignIn set when the sign-in screen must be
    // presented (it runs again after the screen closes), else once with the
    // outcome.
    void authenticate(std::function<void(bool showSignIn, const std::string& error)> handler);
    void closeSignInScreen();
    void loadFriends(std::function<void(std::vector<std::string> ids, const std::string& error)> done);
    void loadPlayers(const std::vector<std::string>& ids,
                     std::function<void(std::vector<GcPlayer> players, const std::string& error)> done);
    // The PNG bytes of the player's photo.
    void loadPhoto(const GcPlayer& player, std::function<void(std::string png, const std::string& error)> done);
    void loadAchievements(std::function<void(std::vector<GcAchievement>, const std::string& error)> done);
    void loadAchievementDescriptions(
        std::function<void(std::vector<GcAchievementDescription>, const std::string& error)> done);
    void loadImage(const GcAchievementDescription& description,
                   std::function<void(std::string png, const std::string& error)> done);
    void reportAchievement(const GcAchievement& achievement, bool showsCompletionBanner, Done done);
    void resetAchievements(Done done);
    // Kept as a report; on its board the local player's score becomes it
    // when it beats his best there (or he has none), the board ranked again.
    void reportScore(const GcScore& score, Done done);
    void loadScores(const GcLeaderboardQuery& query,
                    std::function<void(GcLeaderboardResult, const std::string& error)> done);

    // --- Screens (recorded; a test closes them) ---
    struct Screen {
        std::string kind;  // "signIn", "achievements", "leaderboard"
        std::string category;
        int timeScope = 0;
    };
    void presentScreen(Screen screen, std::function<void()> onClose);
    std::vector<Screen> openScreens() const;
    // Closes the newest screen of the kind; false when none is open.
    bool closeScreen(const std::string& kind);

    // --- What the service saw ---
    int requestCount(const std::string& operation) const;
    std::vector<GcAchievement> reportedAchievements() const;
    std::vector<GcScore> reportedScores() const;
    bool lastBannerFlag() const;
    // Waits until every worker completion has run (tests).
    void waitForWorkers();

private:
    void count(const std::string& operation);
    // The player's score on its board becomes the value when it beats his
    // best there (or he has none), the board ranked again.
    void placeBest(const std::string& category, const std::string& playerID, const GcScore& score);
    void writeScoreStore();
    bool fails(const std::string& operation) const;
    void complete(std::function<void()> completion);

    mutable std::mutex m_Mutex;
    std::map<std::string, int> m_Requests;
    std::vector<GcAchievement> m_Reported;
    std::vector<GcScore> m_ReportedScores;
    std::map<std::pair<std::string, std::string>, int64_t> m_Kept;  // (board, player) -> best, for scoreStore
    bool m_Banner = false;
    bool m_Authenticated = false;
    std::function<void(bool, const std::string&)> m_SignInHandler;
    struct OpenScreen {
        Screen screen;
        std::function<void()> onClose;
    };
    std::vector<OpenScreen> m_Screens;
    std::vector<std::thread> m_Workers;
};

}  // namespace services
