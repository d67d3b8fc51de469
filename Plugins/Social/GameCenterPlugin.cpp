#include "Plugins/Social/GameCenterPlugin.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "Platform/Host/Device.h"
#include "Platform/Host/HostLog.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace {

using services::GameCenterService;
using services::GcPlayer;
using services::GcScore;

class CheckScoresBeaten final : public GameCenterCheck {
public:
    void Check(const std::vector<GcScore>& scores) override;
};

struct GameCenterState {
    std::optional<std::string> playerId;
    std::optional<std::string> alias;
    FriendPictureRef localPhoto;
    CheckScoresBeaten check;
};

GameCenterState s_GameCenter;

void CheckScoresBeaten::Check(const std::vector<GcScore>& scores) {
    std::string ids, values;
    for (const GcScore& score : scores) {
        if (score.value <= from || score.value >= to || score.playerID == s_GameCenter.playerId.value_or("")) continue;
        if (!ids.empty()) {
            ids += ",";
            values += ",";
        }
        ids += "gc-" + ReplyName(score.playerID);
        values += std::to_string(score.value);
    }
    if (!ids.empty()) {
        const std::string text =
            ids + ";" + values + ";" + ReplyName(s_GameCenter.alias.value_or("")) + ";" + std::to_string(to);
        SendToCommunity("GotScoreBeatenMessage", text, "");
    }
    from = to;
}

class AuthenticationListener final : public ResultListener {
public:
    void OnResult(int32_t status) override {
        const std::string text = status == 0 ? "true\n" + ReplyName(s_GameCenter.playerId.value_or("")) + "\n" +
                                                   ReplyName(s_GameCenter.alias.value_or(""))
                                             : std::string("false");
        SendToCommunity("OnGameCenterAuthenticateComplete", text, status == 0 ? "true" : "false");
    }
};

class ScoreListener final : public ResultListener {
public:
    void OnResult(int32_t status) override {
        const char* text = status == 0 ? "true" : "false";
        SendToCommunity("OnGameCenterSendScoreComplete", text, text);
    }
};

bool Authenticated() {
    const GameCenterService* service = GameCenterService::shared();
    return service && service->isAuthenticated();
}

void LoadPlayers(const std::vector<GcScore>& scores, std::optional<GcScore> local, LeaderboardSourceListener* listener,
                 GameCenterCheck* check) {
    std::vector<std::string> ids;
    for (const GcScore& score : scores) ids.push_back(score.playerID);
    GameCenterService::shared()->loadPlayers(
        ids, [scores, local, listener, check](std::vector<GcPlayer> players, const std::string& error) {
            if (!error.empty()) {
                if (listener) listener->Finished(1);
                return;
            }
            // Scores find their players by id: a score without one is left out.
            std::map<std::string, GcPlayer> byId;
            for (GcPlayer& p : players) byId.emplace(p.playerID, std::move(p));
            for (const GcScore& score : scores) {
                auto player = byId.find(score.playerID);
                if (player == byId.end() || !listener) continue;
                if (local && score.playerID == local->playerID) {
                    s_GameCenter.check.from = s_GameCenter.check.to = score.value;
                } else if (score.value >= 1) {
                    listener->AddEntry(score.playerID, player->second.alias, score.value,
                                       gameCenterLoadPlayerPhoto(player->second, listener));
                }
            }
            if (listener)
                listener->Finished(0);
            else if (check)
                check->Check(scores);
        });
}

}  // namespace

void gameCenterAuthenticate(ResultListener* listener) {
    GameCenterService* service = GameCenterService::shared();
    if (!service) {
        if (listener) listener->OnResult(1);
        return;
    }
    service->authenticate([listener](bool showSignIn, const std::string&) {
        if (showSignIn) return;  // the sign-in screen answers again once closed
        GameCenterService* gc = GameCenterService::shared();
        const bool authenticated = gc && gc->isAuthenticated();
        if (authenticated) {
            s_GameCenter.alias = gc->localPlayer.alias;
            s_GameCenter.playerId = gc->localPlayer.playerID;
            NotifyLogin();  // the push client registers under the new id
            gc->loadPlayers({gc->localPlayer.playerID}, [](std::vector<GcPlayer> players, const std::string& error) {
                if (error.empty() && !players.empty())
                    s_GameCenter.localPhoto = gameCenterLoadPlayerPhoto(players[0], nullptr);
            });
        }
        if (listener) listener->OnResult(authenticated ? 0 : 1);
    });
}

FriendPictureRef gameCenterLoadPlayerPhoto(const GcPlayer& player, LeaderboardSourceListener* listener) {
    auto picture = std::make_shared<FriendPicture>();
    if (!GameCenterService::shared()) {
        picture->failed = true;
        picture->done = true;
        return picture;
    }
    GameCenterService::shared()->loadPhoto(player, [picture, listener, id = player.playerID](
                                                       std::string png, const std::string& error) {
        std::optional<FetchedImage> image;
        if (error.empty()) image = DecodeFetchedImage(std::vector<uint8_t>(png.begin(), png.end()));
        if (!image) {
            picture->failed = true;
            picture->done = true;
            if (listener) listener->PictureReady(1, id, picture);
            return;
        }
        DrawFriendPicture(*image, *picture);
        if (listener) listener->PictureReady(0, id, picture);
    });
    return picture;
}

void gameCenterLoadFriendScores(const std::string& leaderboardId, LeaderboardSourceListener* listener,
                                GameCenterCheck* check, uint32_t maxCount) {
    if (!Authenticated()) {
        if (listener) listener->Finished(1);
        return;
    }
    services::GcLeaderboardQuery query;
    query.category = leaderboardId;
    // Systems before 7.0 take the category alone; the scopes and the range
    // are asked for from 7.0 on.
    if (std::atof(host::Device::current().systemVersion().c_str()) >= 7.0) {
        query.playerScope = 1;
        query.timeScope = 2;
        query.rangeStart = 1;
        query.rangeLength = maxCount < 100 ? static_cast<int>(maxCount) : 100;
    }
    GameCenterService::shared()->loadScores(
        query, [listener, check](services::GcLeaderboardResult result, const std::string& error) {
            if (!error.empty()) {
                if (listener) listener->Finished(1);
                return;
            }
            const std::optional<GcScore>& local = result.localPlayerScore;
            if (listener && local && !local->playerID.empty()) {
                FriendPictureRef photo = s_GameCenter.localPhoto;
                // The shared photo is handed on only once it loaded.
                if (photo && (!photo->done || photo->failed)) photo = nullptr;
                listener->AddEntry(local->playerID, s_GameCenter.alias.value_or(""), local->value, photo);
            }
            LoadPlayers(result.scores, local, listener, check);
        });
}

void gameCenterReportScore(const std::string& leaderboardId, int64_t score, ResultListener* listener) {
    if (s_GameCenter.check.to >= score) return;
    GameCenterService* service = GameCenterService::shared();
    if (!service) {
        if (listener) listener->OnResult(1);
        return;
    }
    GcScore report;
    report.category = leaderboardId;
    report.value = score;
    gameCenterLoadFriendScores(leaderboardId, nullptr, &s_GameCenter.check, 100);
    service->reportScore(report, [listener, score](const std::string& error) {
        if (!error.empty()) {
            if (listener) listener->OnResult(1);
            return;
        }
        if (listener) listener->OnResult(0);
        s_GameCenter.check.from = s_GameCenter.check.to;
        s_GameCenter.check.to = score;
    });
}

bool gameCenterIsAuthenticated() { return Authenticated(); }
std::string gameCenterGetPlayerId() { return s_GameCenter.playerId.value_or(""); }
std::string gameCenterGetAlias() { return s_GameCenter.alias.value_or(""); }
GameCenterCheck& gameCenterScoreCheck() { return s_GameCenter.check; }
FriendPictureRef gameCenterLocalPhoto() { return s_GameCenter.localPhoto; }

ResultListener& GameCenterAuthenticationListener() {
    static AuthenticationListener listener;
    return listener;
}

ResultListener& GameCenterScoreListener() {
    static ScoreListener listener;
    return listener;
}

void ResetGameCenterPluginForTesting() { s_GameCenter = GameCenterState(); }

extern "C" void gameCenterResetAchievements() {
    GameCenterService* service = GameCenterService::shared();
    if (!service) return;
    service->resetAchievements([](const std::string& error) {
        if (error.empty()) return;
        host::HostLog("%s", "Error when attempting to reset Game Center Achievements");
        host::HostLog("%s", error.c_str());
    });
}
