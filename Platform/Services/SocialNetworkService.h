#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

namespace services {

// A login token as the social network's SDK caches it: its text and the
// permissions granted with it.
struct SnToken {
    std::string text;
    std::vector<std::string> permissions;
    bool holds(const std::string& permission) const;
};

// An error of the SDK: what it would tell the player (when it says the
// player should be told), and whether it is an authentication that needs
// the session opened again.
struct SnError {
    std::string description;
    std::string userMessage;
    bool shouldNotifyUser = false;
    bool needsReopenSession = false;
};

// The states a session being opened goes through, as far as its callers
// tell them apart.
enum class SnSessionState { Open, ClosedLoginFailed, Closed };

// Where completions run: posted to the main queue (the SDK's way), or
// inline before the request returns.
enum class SnDelivery { MainQueue, Inline };

// The social network's SDK (a recording fake): the cached token, the one
// active session, graph requests, the logged-in user's request, the
// requests dialog, the returning-URL handler and the system's compose
// sheet. A test scripts what it holds and answers; every call is kept as a
// line ("open read public_profile,email", "GET me/friends fields=id,installed").
// Main thread.
class SocialNetworkService {
public:
    using StateHandler = std::function<void(SnSessionState state, const SnError* error)>;
    // A graph answer: the parsed JSON body, or the error.
    using GraphCompletion = std::function<void(const host::Value* result, const SnError* error)>;
    using Done = std::function<void(const SnError* error)>;
    // The requests dialog: completed or closed by the player, or an error.
    using DialogCompletion = std::function<void(bool completed, const SnError* error)>;
    using Parameters = std::map<std::string, std::string>;

    // The installed SDK; a default one (no cached token, nothing answers)
    // until a test installs its own.
    static SocialNetworkService& shared();
    static void install(std::unique_ptr<SocialNetworkService> service);
    // The SDK a file describes, one line each (# starts a comment):
    // `player ID FIRSTNAME [email=ADDRESS]` the user the "me" request
    // answers; `signs-in [PERMISSION...]` the login screen grants a token
    // with those permissions (the publish login's four when none are
    // given); `signed-in [PERMISSION...]` a token cached from before (the
    // token's text: deploymentToken).
    // Null with the file's line and what is wrong in *error.
    static std::unique_ptr<SocialNetworkService> fromFile(const std::string& path, std::string* error);

    // --- What the SDK holds and answers (set before the requests) ---
    std::optional<SnToken> cachedToken;
    // What the login screen gives: the token of a player who signs in, none
    // when he closes it.
    std::optional<SnToken> loginScreenGrant;
    // Open attempts that end in the error, by kind ("read", "publish").
    std::map<std::string, SnError> openErrors;
    // The logged-in user as the "me" request answers him (JSON text); empty
    // fails the request.
    std::string me;
    // Graph answers (JSON text) by "<METHOD> <path>"; a request without one
    // fails. A POST without one succeeds with an empty object.
    std::map<std::string, std::string> answers;
    // What the application's scores request ("GET <application id>/scores")
    // answers without a scripted answer, whatever the application's id;
    // empty: it fails.
    std::string applicationScores;
    // Permission re-asks that fail ("read", "publish").
    std::set<std::string> failingPermissionRequests;
    // How the requests dialog ends.
    bool dialogCompletes = true;
    bool dialogFails = false;
    // The compose sheet: whether the system has it, and whether the social
    // network's service is set up on it.
    bool composeSheetExists = true;
    bool composeSheetAvailable = false;
    // The address profile pictures are fetched from ("<address>/<id>/picture"):
    // the deployment's ORVAN_SOCIAL_PICTURE_ADDRESS where it names one (the
    // game's own server standing in for the network), else the network's
    // public graph.
    static std::string deploymentPictureAddress();
    std::string pictureAddress = deploymentPictureAddress();
    // Where the network's scores are kept: the deployment's
    // ORVAN_SOCIAL_GRAPH_ADDRESS where it names one (the game's own server
    // standing in for the network's graph), else nowhere but here. With an
    // address the score requests ("<id>/scores", a player's GET and POST,
    // and the application's "<id>/scores?fields=score,user") go there over
    // HTTP(S); the application's answer keeps the player and his friends
    // (a friend's score the higher of the server's and this file's), highest
    // first, named as this file names them.
    static std::string deploymentGraphAddress();
    std::string graphAddress = deploymentGraphAddress();
    // The token text the network's login grants (a file's `signs-in` and
    // `signed-in`): the deployment's ORVAN_SOCIAL_TOKEN where it names one
    // (the token the game's own server made for the file's player), else
    // "token-login" and "token-cached". The score requests to the graph
    // address carry the open session's token as a bearer token.
    static std::string deploymentToken();
    // The scheme of the URLs the SDK takes back from the social network's
    // application; empty: it takes none.
    std::string urlScheme;
    SnDelivery delivery = SnDelivery::MainQueue;

    // --- The SDK's calls ---
    // Opens the active session with the permissions. Without the login
    // screen only a cached token opens it: false at once when there is none
    // (nothing else follows). With it the screen opens and its outcome
    // reaches the handler.
    bool openActiveSession(const std::vector<std::string>& permissions, bool publish, bool allowLoginUI,
                           StateHandler handler);
    bool sessionOpen() const;
    std::string accessToken() const;
    std::vector<std::string> sessionPermissions() const;
    void closeSession();
    // Closes it and forgets the cached token.
    void closeAndClearToken();
    void dropSession();
    void handleDidBecomeActive();
    void renewSystemCredentials();
    void requestNewPermissions(const std::vector<std::string>& permissions, bool publish, Done done);
    void requestMe(GraphCompletion done);
    void graphRequest(const std::string& method, const std::string& path, const Parameters& parameters,
                      GraphCompletion done);
    void showRequestsDialog(const std::string& message, const std::string& title, const Parameters& parameters,
                            DialogCompletion done);
    bool handleOpenUrl(const std::string& url, const std::string& sourceApplication);
    void prefetchRecipients();

    // --- What the SDK saw ---
    const std::vector<std::string>& calls() const { return m_Calls; }
    // How many lines begin with the text.
    size_t callCount(const std::string& prefix) const;
    void clearCalls() { m_Calls.clear(); }

private:
    void record(std::string line) { m_Calls.push_back(std::move(line)); }
    void complete(std::function<void()> completion);
    void answer(const std::string& key, bool emptyIsSuccess, GraphCompletion done);
    // A score request sent to graphAddress; its answer (or failure) completes it.
    void requestScores(const std::string& method, const std::string& path, const Parameters& parameters,
                       GraphCompletion done);

    struct Session {
        SnToken token;
        bool open = false;
    };
    std::optional<Session> m_Session;
    std::vector<std::string> m_Calls;
};

}  // namespace services
