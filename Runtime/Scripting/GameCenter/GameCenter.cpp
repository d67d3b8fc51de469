#include "Runtime/Scripting/GameCenter/GameCenter.h"

#include <map>
#include <memory>

#include "Platform/Host/Device.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Services/GameCenterService.h"
#include "Runtime/Player/GameCenterQueue.h"

namespace {

using services::GameCenterService;

struct GameCenterState {
    GcImage localUserImage = nullptr;
    std::unique_ptr<std::map<std::string, services::GcAchievement>> cache;
    bool banner = false;
};

GameCenterState& State() {
    static GameCenterState state;
    return state;
}

GameCenterService* Service() { return GameCenterService::shared(); }

bool Available() {
    return Service() && host::CompareNumericVersions(host::Device::current().systemVersion(), "4.1") >= 0;
}

bool AtLeast5() { return host::CompareNumericVersions(host::Device::current().systemVersion(), "5.0") >= 0; }

IGameCenterScripts* Scripts() { return GetGameCenterScripts(); }

// Completions may come from any thread: they only post to the main queue,
// where the result is handled.
template <class F>
void OnMain(F f) {
    host::RunLoop::main().post(std::move(f));
}

int32_t Seconds(double since1970) { return int32_t(since1970); }

GcImage PhotoToImage(const std::string& png, const std::string& error) {
    IGameCenterScripts* s = Scripts();
    if (!s) return nullptr;
    return error.empty() && !png.empty() ? s->MakeImage(png) : s->MakePlaceholderImage();
}

void CallInt(const char* method, int32_t value) {
    if (IGameCenterScripts* s = Scripts()) s->CallInt(method, value);
}

void TriggerCallback(bool friends) {
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallbackNoArgs("TriggerUsersCallbackWrapper");
}

void ProcessUsers(const std::vector<services::GcPlayer>& players, bool friends) {
    const int n = int(players.size());
    CallInt(friends ? "ClearFriends" : "ClearUsers", n);
    const bool photos = AtLeast5();
    for (int i = 0; i < n; ++i) {
        GcProfileRecord record;
        record.userName = players[size_t(i)].alias;
        record.userID = players[size_t(i)].playerID;
        record.isFriend = players[size_t(i)].isFriend ? 1 : 0;
        if (!photos && Scripts()) record.image = Scripts()->MakePlaceholderImage();
        if (IGameCenterScripts* s = Scripts()) s->CallProfile(friends ? "SetFriends" : "SetUser", record, i);
    }
    // A service gone meanwhile loads no photos.
    if (n == 0 || !photos || !Service()) return TriggerCallback(friends);
    // Each request counts its own photos.
    auto answered = std::make_shared<int>(0);
    for (int i = 0; i < n; ++i) {
        Service()->loadPhoto(players[size_t(i)], [answered, n, i, friends](std::string png, const std::string& error) {
            OnMain([answered, n, i, friends, png = std::move(png), error] {
                if (IGameCenterScripts* s = Scripts())
                    s->CallImage(friends ? "SetFriendImage" : "SetUserImage", PhotoToImage(png, error), i);
                if (++*answered == n) TriggerCallback(friends);
            });
        });
    }
}

void LoadUsers(const std::vector<std::string>& ids, bool friends) {
    if (ids.empty() || !Service()) return TriggerCallback(friends);
    Service()->loadPlayers(ids, [friends](std::vector<services::GcPlayer> players, const std::string& error) {
        OnMain([players = std::move(players), error, friends] {
            if (!error.empty()) return TriggerCallback(friends);
            ProcessUsers(players, friends);
        });
    });
}

GcAchievementRecord AchievementRecord(const services::GcAchievement& a) {
    GcAchievementRecord r;
    r.identifier = a.identifier;
    r.percentCompleted = a.percentComplete;
    r.completed = a.completed ? 1 : 0;
    r.hidden = a.hidden ? 1 : 0;
    r.lastReportedDate = Seconds(a.lastReportedDate);
    return r;
}

GcScoreRecord ScoreRecord(const services::GcScore& score) {
    GcScoreRecord r;
    r.category = score.category;
    const uint64_t bits = uint64_t(score.value);
    r.valueLow = int32_t(uint32_t(bits & 0xffffffffu));
    r.valueHigh = int32_t(uint32_t(bits >> 32));
    r.date = Seconds(score.date);
    r.formattedValue = score.formattedValue;
    r.playerID = score.playerID;
    r.rank = score.rank;
    return r;
}

void BuildCache(const std::vector<services::GcAchievement>& achievements) {
    auto cache = std::make_unique<std::map<std::string, services::GcAchievement>>();
    for (const services::GcAchievement& a : achievements) (*cache)[a.identifier] = a;
    State().cache = std::move(cache);
}

void ReportProgressWithCache(double percent, const std::string& identifier) {
    GameCenterState& state = State();
    auto& cache = *state.cache;
    auto found = cache.find(identifier);
    services::GcAchievement achievement;
    bool banner = false;
    if (found != cache.end()) {
        if (found->second.percentComplete >= 100.0 || found->second.percentComplete >= percent)
            return QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        found->second.percentComplete = percent;
        achievement = found->second;
    } else {
        achievement.identifier = identifier;
        achievement.percentComplete = percent;
        cache[identifier] = achievement;
        banner = AtLeast5() && state.banner;
    }
    Service()->reportAchievement(achievement, banner, [](const std::string& error) {
        OnMain([ok = error.empty()] { QueueGameCenterCallback("ProgressCallbackWrapper", ok ? 1 : 0); });
    });
}

struct LeaderboardQuery {
    void* scriptObject = nullptr;
    services::GcLeaderboardQuery query;
    bool loading = false;
};

// Mode 0 answers "ScoreLoaderCallbackWrapper"; mode 1 fills the query's
// script object and queues "LeaderboardCallbackWrapper".
void LoadLeaderboardScores(const services::GcLeaderboardQuery& query, std::weak_ptr<LeaderboardQuery> holder,
                           bool mode1) {
    if (auto live = holder.lock()) live->loading = true;
    Service()->loadScores(query, [holder, mode1](services::GcLeaderboardResult result, const std::string& error) {
        OnMain([holder, mode1, result = std::move(result), error] {
            std::shared_ptr<LeaderboardQuery> live = holder.lock();
            if (live) live->loading = false;
            std::vector<GcScoreRecord> records;
            IGameCenterScripts* s = Scripts();
            if (!error.empty()) {
                host::HostLog("Failed to load scores %s\n", error.c_str());
                if (mode1) QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
            } else {
                for (size_t i = 0; i < result.scores.size(); ++i) {
                    const services::GcScore& score = result.scores[i];
                    host::HostLog("Nr %d: %s - %s - %d\n", int(i), score.playerID.c_str(),
                                  score.formattedValue.c_str(), Seconds(score.date));
                    records.push_back(ScoreRecord(score));
                }
                if (mode1) {
                    // A query disposed meanwhile has no script object to fill.
                    if (live && s) {
                        s->BoardSetScores(live->scriptObject, records);
                        if (result.localPlayerScore)
                            s->BoardSetLocalScore(live->scriptObject, ScoreRecord(*result.localPlayerScore));
                        s->BoardSetMaxRange(live->scriptObject, result.maxRange);
                        s->BoardSetTitle(live->scriptObject, result.title);
                    }
                    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
                }
            }
            if (!mode1 && s) s->CallScores("ScoreLoaderCallbackWrapper", records);
        });
    });
}

}  // namespace

void GameCenterAuthenticate() {
    if (!Available()) return CallInt("AuthenticateCallbackWrapper", 0);
    if (Service()->isAuthenticated()) return CallInt("AuthenticateCallbackWrapper", 1);
    Service()->authenticate([](bool showSignIn, const std::string&) {
        OnMain([showSignIn] {
            GameCenterService* service = Service();
            if (!service) return;
            if (showSignIn) {
                // The service runs the handler again once the screen closes.
                service->presentScreen({"signIn", std::string(), 0}, nullptr);
                return;
            }
            if (!service->isAuthenticated()) return QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
            service->loadPhoto(service->localPlayer, [](std::string png, const std::string& error) {
                OnMain([png = std::move(png), error] {
                    State().localUserImage = PhotoToImage(png, error);
                    QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
                });
            });
        });
    });
}

bool GameCenterIsAuthenticated() { return Available() && Service()->isAuthenticated(); }

std::string GameCenterUserName() { return Available() ? Service()->localPlayer.alias : std::string(); }
std::string GameCenterUserID() { return Available() ? Service()->localPlayer.playerID : std::string(); }
bool GameCenterIsUnderage() { return Available() && Service()->underage; }

GcImage GameCenterGetUserImage() {
    GameCenterState& state = State();
    if (GameCenterIsAuthenticated() && state.localUserImage) return state.localUserImage;
    IGameCenterScripts* s = Scripts();
    state.localUserImage = s ? s->MakePlaceholderImage() : nullptr;
    return state.localUserImage;
}

void GameCenterLoadFriends() {
    if (!GameCenterIsAuthenticated()) return CallInt("FriendsCallbackWrapper", 0);
    Service()->loadFriends([](std::vector<std::string> ids, const std::string&) {
        // A failed identifier list completes the friends with nothing.
        OnMain([ids = std::move(ids)] { LoadUsers(ids, true); });
    });
}

void GameCenterLoadUsers(const std::vector<std::string>& ids) { LoadUsers(ids, false); }

void GameCenterLoadAchievementDescriptions() {
    if (!Service()) {
        QueueGameCenterCallback("ClearAchievementDescriptions", 0);
        return QueueGameCenterCallbackNoArgs("TriggerAchievementDescriptionCallback");
    }
    Service()->loadAchievementDescriptions([](std::vector<services::GcAchievementDescription> list,
                                              const std::string& error) {
        OnMain([list = std::move(list), error] {
            if (!error.empty()) {
                host::HostLog("Failed to load achievement descriptions %s\n", error.c_str());
                QueueGameCenterCallback("ClearAchievementDescriptions", 0);
                return QueueGameCenterCallbackNoArgs("TriggerAchievementDescriptionCallback");
            }
            const int n = Service() ? int(list.size()) : 0;
            CallInt("ClearAchievementDescriptions", n);
            if (n == 0) return QueueGameCenterCallbackNoArgs("TriggerAchievementDescriptionCallback");
            auto answered = std::make_shared<int>(0);
            for (int i = 0; i < n; ++i) {
                const services::GcAchievementDescription& d = list[size_t(i)];
                GcDescriptionRecord record;
                record.identifier = d.identifier;
                record.title = d.title;
                record.achievedDescription = d.achievedDescription;
                record.unachievedDescription = d.unachievedDescription;
                record.hidden = d.hidden ? 1 : 0;
                record.points = d.maximumPoints;
                if (IGameCenterScripts* s = Scripts()) s->CallDescription("SetAchievementDescription", record, i);
                Service()->loadImage(d, [answered, n, i](std::string png, const std::string& imageError) {
                    OnMain([answered, n, i, png = std::move(png), imageError] {
                        if (imageError.empty())
                            if (IGameCenterScripts* s = Scripts())
                                s->CallImage("SetAchievementDescriptionImage", s->MakeImage(png), i);
                        if (++*answered == n) QueueGameCenterCallbackNoArgs("TriggerAchievementDescriptionCallback");
                    });
                });
            }
        });
    });
}

void GameCenterLoadAchievements() {
    if (!Service()) {
        if (IGameCenterScripts* s = Scripts()) s->CallAchievements("AchievementCallbackWrapper", {});
        return;
    }
    Service()->loadAchievements([](std::vector<services::GcAchievement> list, const std::string& error) {
        OnMain([list = std::move(list), error] {
            std::vector<GcAchievementRecord> records;
            if (!error.empty()) {
                host::HostLog("Failed to load achievements %s\n", error.c_str());
            } else {
                BuildCache(list);
                for (size_t i = 0; i < list.size(); ++i) {
                    host::HostLog("Nr %d: %s - %d - %d\n", int(i), list[i].identifier.c_str(),
                                  list[i].completed ? 1 : 0, Seconds(list[i].lastReportedDate));
                    records.push_back(AchievementRecord(list[i]));
                }
            }
            if (IGameCenterScripts* s = Scripts()) s->CallAchievements("AchievementCallbackWrapper", records);
        });
    });
}

void GameCenterReportProgress(const std::string& identifier, double percent) {
    if (!Service()) return QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    if (State().cache) return ReportProgressWithCache(percent, identifier);
    Service()->loadAchievements([identifier, percent](std::vector<services::GcAchievement> list,
                                                      const std::string& error) {
        OnMain([identifier, percent, list = std::move(list), error] {
            if (!error.empty() || !Service()) return;
            if (!State().cache) BuildCache(list);
            ReportProgressWithCache(percent, identifier);
        });
    });
}

void GameCenterReportScore(int64_t value, const std::string& category) {
    if (!Service()) return QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    services::GcScore score;
    score.category = category;
    score.value = value;
    Service()->reportScore(score, [](const std::string& error) {
        OnMain([ok = error.empty()] { QueueGameCenterCallback("ScoreCallbackWrapper", ok ? 1 : 0); });
    });
}

void GameCenterLoadScores(const std::string& category) {
    if (!Service()) {
        if (IGameCenterScripts* s = Scripts()) s->CallScores("ScoreLoaderCallbackWrapper", {});
        return;
    }
    services::GcLeaderboardQuery query;
    query.category = category;
    query.timeScope = 2;
    query.rangeStart = 1;
    query.rangeLength = 1;
    LoadLeaderboardScores(query, std::weak_ptr<LeaderboardQuery>(), false);
}

void GameCenterShowAchievementsUI() {
    if (Service()) Service()->presentScreen({"achievements", std::string(), 0}, nullptr);
}

void GameCenterShowLeaderboardUI(const std::string* category, int timeScope) {
    if (!Service()) return;
    services::GameCenterService::Screen screen{"leaderboard", std::string(), 2};
    if (category) {
        screen.category = *category;
        screen.timeScope = timeScope;
    }
    Service()->presentScreen(screen, nullptr);
}

void GameCenterResetAllAchievements() {
    if (!Service()) return QueueGameCenterCallback("TriggerResetAchievementCallback", 0);
    Service()->resetAchievements([](const std::string& error) {
        OnMain([ok = error.empty()] { QueueGameCenterCallback("TriggerResetAchievementCallback", ok ? 1 : 0); });
    });
}

void GameCenterSetShowDefaultAchievementBanner(bool show) { State().banner = show; }

void* GameCenterCreateLeaderboardQuery(void* scriptObject, const std::string& category, int rangeStart,
                                       int rangeLength, int playerScope, int timeScope,
                                       const std::vector<std::string>* playerIDs) {
    auto holder = std::make_shared<LeaderboardQuery>();
    holder->scriptObject = scriptObject;
    holder->query.category = category;
    holder->query.timeScope = timeScope;
    if (playerIDs) {
        holder->query.playerIDs = *playerIDs;
        holder->query.rangeStart = 1;
        holder->query.rangeLength = 10;
        holder->query.playerScope = 0;
    } else {
        holder->query.rangeStart = rangeStart;
        holder->query.rangeLength = rangeLength;
        holder->query.playerScope = playerScope;
    }
    auto* handle = new std::shared_ptr<LeaderboardQuery>(holder);
    if (Service()) {
        LoadLeaderboardScores(holder->query, holder, true);
    } else {
        QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
    }
    return handle;
}

bool GameCenterLeaderboardLoading(void* query) {
    return query && (*static_cast<std::shared_ptr<LeaderboardQuery>*>(query))->loading;
}

void GameCenterDisposeLeaderboardQuery(void* query) { delete static_cast<std::shared_ptr<LeaderboardQuery>*>(query); }

void ResetGameCenterForTesting() { State() = GameCenterState(); }

bool GameCenterHasAchievementCacheForTesting() { return State().cache != nullptr; }
