#include "Plugins/Social/SocialNetworkPlugin.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "Platform/Host/HostLog.h"
#include "Platform/Services/SocialNetworkService.h"
#include "Platform/Services/SystemAlerts.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "Plugins/Social/ImageFetcher.h"

namespace {

using services::SnError;
using services::SnSessionState;
using services::SocialNetworkService;

constexpr const char* kPublishPermission = "publish_actions";
constexpr const char* kErrorAlertTitle = "Sign-in";
constexpr const char* kSessionInvalidText = "Your current session is no longer valid. Please log in again.";
constexpr const char* kIdPrefix = "sn-";

SocialNetworkService& Sdk() { return SocialNetworkService::shared(); }

class SocialCheck final : public SocialNetworkCheck {
public:
    void Check(const SocialFriendList& friends) override;
};

struct SocialState {
    bool blocked = true;
    bool scoreSwitch = true;
    uint64_t appId = 0;
    std::optional<std::string> userId, firstName, accessToken, email;
    SocialFriendList friends;
    SocialCheck check;
};

SocialState s_Social;
std::mutex s_PluginMutex;  // spans emptying the friend lists and starting the scores request
std::function<int32_t(int32_t)> s_Pick;  // the top-up's pick

// The pictures' downloads, one thread each; the fetcher stays until the
// process ends, so a late download never finds it gone.
ImageFetcher& Fetcher() {
    static ImageFetcher* fetcher = new ImageFetcher();
    return *fetcher;
}

// A value of an answer as text: a text as it is, a number in decimal.
std::string TextOf(const host::Value* value) {
    if (!value) return "";
    if (value->isString()) return value->stringValue();
    if (value->isNumber()) return std::to_string(value->int64Value());
    return "";
}

int64_t IntegerOf(const host::Value* value) {
    if (!value) return 0;
    if (value->isString()) return std::strtoll(value->stringValue().c_str(), nullptr, 10);
    return value->int64Value();
}

std::string UpToFirstSpace(const std::string& text) { return text.substr(0, text.find(' ')); }

const host::Value::Array* DataList(const host::Value* answer) {
    const host::Value* data = answer ? answer->find("data") : nullptr;
    return data && data->isArray() ? &data->arrayValue() : nullptr;
}

bool CachedTokenHolds(const std::string& permission) {
    const std::optional<services::SnToken>& token = Sdk().cachedToken;
    return token && token->holds(permission);
}

void SendReply(const char* method, const char* text) { SendToCommunity(method, text, text); }

class AuthenticationListener final : public ResultListener {
public:
    void OnResult(int32_t status) override {
        if (status != 0) return SendReply("OnSocialNetworkAuthenticateComplete", "false");
        const std::string text = "true\n" + ReplyName(s_Social.userId.value_or("")) + "\n" +
                                 ReplyName(s_Social.firstName.value_or("")) + "\n" +
                                 s_Social.accessToken.value_or("") + "\n" + s_Social.email.value_or("") + "|" +
                                 socialNetworkGetPermissionsText();
        SendToCommunity("OnSocialNetworkAuthenticateComplete", text, "true");  // the token stays out of the log
    }
};

class PermissionListener final : public ResultListener {
public:
    void OnResult(int32_t) override {
        SendReply("OnSocialNetworkPermissionReaskingComplete", socialNetworkGetPermissionsText().c_str());
    }
};

class ScoreListener final : public ResultListener {
public:
    void OnResult(int32_t status) override {
        SendReply("OnSocialNetworkSendScoreComplete", status == 0 ? "true" : "false");
    }
};

class InviteListener final : public ResultListener {
public:
    void OnResult(int32_t status) override {
        SendReply("OnSocialNetworkInviteFriendsComplete",
                  status == 0 ? "success" : status == 2 ? "cancelled" : "failed");
    }
};

class LogoutListener final : public ResultListener {
public:
    void OnResult(int32_t) override { SendReply("OnSocialNetworkLogout", "true"); }
};

AuthenticationListener s_AuthenticationListener;
PermissionListener s_PermissionListener;
ScoreListener s_ScoreListener;
InviteListener s_InviteListener;
LogoutListener s_LogoutListener;

void Start() {
    if (s_Social.blocked) return;
    {
        std::lock_guard<std::mutex> lock(s_PluginMutex);
        s_Social.friends = SocialFriendList();
    }
    Sdk().prefetchRecipients();
    host::HostLog("%s", "Social network plugin started");
}

void ShowErrorAlert(const SnError& error) {
    if (s_Social.blocked) return;
    std::string text;
    if (error.shouldNotifyUser)
        text = error.userMessage;
    else if (error.needsReopenSession)
        text = kSessionInvalidText;
    if (text.empty()) return;
    services::SystemAlerts::shared().show({kErrorAlertTitle, text, {"OK"}, nullptr});
}

void RequestMe(ResultListener* listener) {
    if (s_Social.blocked) return;
    Sdk().requestMe([listener](const host::Value* user, const SnError* error) {
        if (!user || error) {
            if (listener) listener->OnResult(1);
            return;
        }
        s_Social.userId = TextOf(user->find("id"));
        s_Social.firstName = TextOf(user->find("first_name"));
        s_Social.accessToken = Sdk().accessToken();
        const host::Value* email = user->find("email");
        s_Social.email = email ? std::optional<std::string>(TextOf(email)) : std::nullopt;
        NotifyLogin();  // the push client registers under the new id
        if (listener) listener->OnResult(0);
    });
}

void OpenReadSession(ResultListener* listener);

SocialNetworkService::StateHandler StateHandler(bool publish, ResultListener* listener) {
    return [publish, listener](SnSessionState state, const SnError* error) {
        if (s_Social.blocked) return;
        if (error) {
            if (publish) return OpenReadSession(listener);
            ShowErrorAlert(*error);
            if (listener) listener->OnResult(1);
            return;
        }
        if (state == SnSessionState::ClosedLoginFailed)
            Sdk().renewSystemCredentials();
        else if (state == SnSessionState::Open)
            RequestMe(listener);
    };
}

void OpenReadSession(ResultListener* listener) {
    std::vector<std::string> permissions = {"public_profile"};
    for (const char* held : {"user_friends", "email"})
        if (CachedTokenHolds(held)) permissions.push_back(held);
    if (!Sdk().openActiveSession(permissions, false, false, StateHandler(false, listener)) && listener)
        listener->OnResult(1);
}

void OpenPublishSession(bool loginScreen, ResultListener* listener) {
    std::vector<std::string> permissions;
    if (loginScreen) {
        permissions = {"public_profile", "user_friends", "email", kPublishPermission};
    } else {
        permissions = {"public_profile", kPublishPermission};
        for (const char* held : {"user_friends", "email"})
            if (CachedTokenHolds(held)) permissions.push_back(held);
    }
    if (!Sdk().openActiveSession(permissions, true, loginScreen, StateHandler(true, listener)) && !loginScreen)
        OpenReadSession(listener);
}

void Login(bool loginScreen, ResultListener* listener) {
    if (s_Social.blocked) return;
    if (loginScreen || CachedTokenHolds(kPublishPermission))
        OpenPublishSession(loginScreen, listener);
    else
        OpenReadSession(listener);
}

void RequestPermissions(const std::vector<std::string>& permissions, bool publish) {
    if (s_Social.blocked) return;
    Sdk().requestNewPermissions(permissions, publish, [](const SnError* error) {
        if (error)
            ShowErrorAlert(*error);
        else
            s_PermissionListener.OnResult(0);
    });
}

void ShowRequestsDialog(const std::string& title, const std::string& message,
                        const SocialNetworkService::Parameters& parameters) {
    Sdk().showRequestsDialog(message, title, parameters, [](bool completed, const SnError* error) {
        s_InviteListener.OnResult(error ? 1 : completed ? 0 : 2);
    });
}

void LoadPicture(const std::string& id, LeaderboardSourceListener* listener) {
    auto picture = std::make_shared<FriendPicture>();
    if (s_Social.blocked) {  // blocked meanwhile: the leaderboard still hears of every picture
        picture->failed = true;
        picture->done = true;
        listener->PictureReady(1, id, picture);
        return;
    }
    const std::string url = Sdk().pictureAddress + "/" + id + "/picture?width=" +
                            std::to_string(FriendPicture::kSide) + "&height=" + std::to_string(FriendPicture::kSide);
    Fetcher().fetchImageWithUrl(url, [picture, id, listener](const std::optional<FetchedImage>& image) {
        if (!image) {
            picture->failed = true;
            picture->done = true;
            listener->PictureReady(1, id, picture);
            return;
        }
        DrawFriendPicture(*image, *picture);
        listener->PictureReady(0, id, picture);
    });
}

void LoadFriendPictures(LeaderboardSourceListener* listener) {
    std::vector<std::string> ids;
    {
        std::lock_guard<std::mutex> lock(s_PluginMutex);
        ids = s_Social.friends.ids;
    }
    if (ids.empty()) return listener->Finished(0);
    for (const std::string& id : ids) LoadPicture(id, listener);
}

void TopUp(LeaderboardSourceListener* listener, uint32_t maxCount, uint32_t count) {
    Sdk().graphRequest(
        "GET", "me/friends", {{"fields", "id,name,installed"}},
        [listener, maxCount, count](const host::Value* answer, const SnError* error) mutable {
            if (error || !answer) return listener->Finished(1);
            std::vector<const host::Value*> candidates;
            if (const host::Value::Array* data = DataList(answer))
                for (const host::Value& user : *data) {
                    const std::string id = TextOf(user.find("id"));
                    const auto& ids = s_Social.friends.ids;
                    if (std::find(ids.begin(), ids.end(), id) == ids.end()) candidates.push_back(&user);
                }
            while (count < maxCount && !candidates.empty()) {
                const int32_t drawn = s_Pick ? s_Pick(static_cast<int32_t>(candidates.size())) : 0;
                const size_t pick = drawn >= 0 && static_cast<size_t>(drawn) < candidates.size() ? drawn : 0;
                const host::Value* user = candidates[pick];
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
                const std::string id = TextOf(user->find("id"));
                {
                    std::lock_guard<std::mutex> lock(s_PluginMutex);
                    s_Social.friends.ids.push_back(id);
                    s_Social.friends.scores.emplace_back();
                }
                listener->AddEntry(id, TextOf(user->find("name")), -1, nullptr);
                ++count;
            }
            LoadFriendPictures(listener);
        });
}

void SocialCheck::Check(const SocialFriendList& friends) {
    if (s_Social.blocked) return;
    std::string ids, scores;
    const std::string own = s_Social.userId.value_or("");
    for (size_t i = 0; i < friends.ids.size(); ++i) {
        const std::optional<SocialFriendScore>& score = friends.scores[i];
        const std::string text = score ? score->text : "1";
        const int32_t value = score ? score->value : 0;
        if (friends.ids[i] == own || value <= from || value >= to) continue;
        if (!ids.empty()) {
            ids += ",";
            scores += ",";
        }
        ids += kIdPrefix + ReplyName(friends.ids[i]);
        scores += text;
    }
    if (ids.empty()) return;
    const std::string text =
        ids + ";" + scores + ";" + ReplyName(s_Social.firstName.value_or("")) + ";" + std::to_string(to);
    SendToCommunity("GotScoreBeatenMessage", text, "");
}

}  // namespace

void socialNetworkSetAgeBlocked(bool blocked) {
    if (blocked == s_Social.blocked) return;
    s_Social.blocked = blocked;
    if (!blocked) Start();
}

bool socialNetworkIsBlocked() { return s_Social.blocked; }
void socialNetworkSetScoreSwitch(bool set) { s_Social.scoreSwitch = set; }
bool socialNetworkScoreSwitch() { return s_Social.scoreSwitch; }

bool socialNetworkIsSessionOpen() { return !s_Social.blocked && Sdk().sessionOpen(); }

std::string socialNetworkGetUserId() { return s_Social.blocked ? "" : s_Social.userId.value_or(""); }
std::string socialNetworkGetFirstName() { return s_Social.blocked ? "" : s_Social.firstName.value_or(""); }
std::string socialNetworkGetAccessToken() { return s_Social.blocked ? "" : s_Social.accessToken.value_or(""); }
std::string socialNetworkGetEmail() { return s_Social.blocked ? "" : s_Social.email.value_or(""); }

std::string socialNetworkGetPermissionsText() {
    if (s_Social.blocked) return "";
    std::string text;
    for (const std::string& p : Sdk().sessionPermissions()) text += (text.empty() ? "" : ",") + p;
    return text;
}

void socialNetworkPostScore(int64_t score, ResultListener* listener) {
    if (s_Social.blocked || !CachedTokenHolds(kPublishPermission)) return;
    const SocialNetworkService::Parameters parameters = {{"score", std::to_string(score)}};
    const std::string path = s_Social.userId.value_or("") + "/scores";
    Sdk().graphRequest("GET", path, parameters, [=](const host::Value* answer, const SnError* error) {
        if (!answer || error) {
            if (listener) listener->OnResult(1);
            return;
        }
        const host::Value::Array* data = DataList(answer);
        const int64_t stored = data && !data->empty() ? IntegerOf((*data)[0].find("score")) : 0;
        if (score <= stored) {
            if (listener) listener->OnResult(0);
            return;
        }
        Sdk().graphRequest("POST", path, parameters, [=](const host::Value* posted, const SnError* failed) {
            if (!posted || failed) {
                if (listener) listener->OnResult(1);
                return;
            }
            if (listener) listener->OnResult(0);
            s_Social.check.from = stored;
            s_Social.check.to = score;
            SocialFriendList friends;
            {
                std::lock_guard<std::mutex> lock(s_PluginMutex);
                friends = s_Social.friends;
            }
            s_Social.check.Check(friends);
        });
    });
}

void socialNetworkFetchFriendScores(LeaderboardSourceListener& source, uint32_t maxCount) {
    LeaderboardSourceListener* listener = &source;
    if (s_Social.blocked) return listener->Finished(1);
    {
        std::unique_lock<std::mutex> lock(s_PluginMutex);
        if (!Sdk().sessionOpen()) {
            lock.unlock();
            return listener->Finished(1);
        }
        s_Social.friends = SocialFriendList();
    }
    Sdk().graphRequest(
        "GET", std::to_string(s_Social.appId) + "/scores?fields=score,user", {},
        [listener, maxCount](const host::Value* answer, const SnError* error) {
            if (!answer || error) return listener->Finished(1);
            uint32_t count = 0;
            if (const host::Value::Array* data = DataList(answer))
                for (const host::Value& entry : *data) {
                    const host::Value* user = entry.find("user");
                    const host::Value* score = entry.find("score");
                    const int32_t value = static_cast<int32_t>(IntegerOf(score));
                    if (value < 0) continue;
                    const std::string id = UpToFirstSpace(TextOf(user ? user->find("id") : nullptr));
                    {
                        std::lock_guard<std::mutex> lock(s_PluginMutex);
                        s_Social.friends.ids.push_back(id);
                        s_Social.friends.scores.push_back(SocialFriendScore{TextOf(score), value});
                    }
                    listener->AddEntry(id, UpToFirstSpace(TextOf(user ? user->find("name") : nullptr)), value, nullptr);
                    if (++count >= maxCount) break;
                }
            if (count < maxCount)
                TopUp(listener, maxCount, count);
            else
                LoadFriendPictures(listener);
        });
}

SocialNetworkCheck& socialNetworkScoreCheck() { return s_Social.check; }
ResultListener& SocialNetworkScoreListener() { return s_ScoreListener; }

void SetSocialNetworkRandomPick(std::function<int32_t(int32_t)> pick) { s_Pick = std::move(pick); }

void SocialNetworkWaitForPictures() { Fetcher().waitForQueue(); }

void ResetSocialNetworkPluginForTesting() {
    SocialNetworkWaitForPictures();
    std::lock_guard<std::mutex> lock(s_PluginMutex);
    s_Social = SocialState();
}

extern "C" {

void socialInitialise(int64_t appId) {
    s_Social.appId = static_cast<uint64_t>(appId);
    Start();
}

void socialAuthenticateAll() {
    Login(false, &s_AuthenticationListener);
    gameCenterAuthenticate(&GameCenterAuthenticationListener());
}

void socialNetworkLoginRead() { Login(false, &s_AuthenticationListener); }

void socialNetworkLoginPublish() { Login(true, &s_AuthenticationListener); }

void socialNetworkRequestReadPermissions() { RequestPermissions({"public_profile", "user_friends", "email"}, false); }

void socialNetworkRequestPublishPermissions() { RequestPermissions({kPublishPermission}, true); }

void socialNetworkLogout() {
    if (s_Social.blocked) return;
    Sdk().closeAndClearToken();
    Sdk().dropSession();
    s_LogoutListener.OnResult(0);
}

void socialNetworkHandleDidBecomeActive() {
    if (!s_Social.blocked) Sdk().handleDidBecomeActive();
}

void socialNetworkCloseSession() {
    if (!s_Social.blocked) Sdk().closeSession();
}

int32_t socialNetworkHandleOpenUrl(const char* url, const char* sourceApplication) {
    if (s_Social.blocked) return 0;
    return Sdk().handleOpenUrl(plugins::PluginText(url), plugins::PluginText(sourceApplication)) ? 1 : 0;
}

void socialSendScore(const char* leaderboardId, int32_t score) {
    if (s_Social.scoreSwitch) return;
    socialNetworkPostScore(score, &s_ScoreListener);
    gameCenterReportScore(plugins::PluginText(leaderboardId), score, &GameCenterScoreListener());
}

int32_t socialIsSocialNetworkShareUnavailable() {
    if (s_Social.blocked) return 0;
    return Sdk().composeSheetExists && Sdk().composeSheetAvailable ? 0 : 1;
}

void socialNetworkInviteFriends(const char* recipients, const char* title, const char* message) {
    if (s_Social.blocked) return;
    const std::string to = plugins::PluginText(recipients);
    const std::string titleText = plugins::PluginText(title), messageText = plugins::PluginText(message);
    if (!to.empty()) return ShowRequestsDialog(titleText, messageText, {{"to", to}});
    Sdk().graphRequest("GET", "me/friends", {{"fields", "id,installed"}},
                       [titleText, messageText](const host::Value* answer, const SnError* error) {
                           if (!answer || error) return;
                           std::string suggestions;
                           if (const host::Value::Array* data = DataList(answer))
                               for (const host::Value& user : *data) {
                                   const host::Value* installed = user.find("installed");
                                   if (installed && installed->boolValue()) continue;
                                   suggestions += (suggestions.empty() ? "" : ",") + TextOf(user.find("id"));
                               }
                           SocialNetworkService::Parameters parameters;
                           if (!suggestions.empty()) parameters["suggestions"] = suggestions;
                           ShowRequestsDialog(titleText, messageText, parameters);
                       });
}

}  // extern "C"
