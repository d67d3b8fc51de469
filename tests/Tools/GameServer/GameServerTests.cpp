#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Plugins/Push/PushClient.h"
#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Tools/GameServer/GameServer.h"

namespace fs = std::filesystem;
using gameserver::GameServer;
using gameserver::ServerOptions;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The body the telemetry SDK posts for an envelope: gzip, then Base64.
std::string SdkBody(const std::string& envelope) {
    const std::optional<TelemetryBytes> gzip = TelemetryGzip::compressGZip(TelemetryBytesOf(envelope));
    return gzip ? TelemetryBase64::encode(*gzip) : std::string();
}

constexpr const char* kServerAccountSecret = "account-secret-77";

// The header of a request made with the player's sign-in (the social
// network's, or the cloud account's).
httplib::Headers SignedIn(const std::string& player, const char* kind = "social") {
    return {{"Authorization", "Bearer " + gameserver::PlayerToken(kServerAccountSecret, kind, player)}};
}

class ServerFixture : public ::testing::Test {
protected:
    void Start(int failUploads = 0) {
        const char* tmp = std::getenv("ORVAN_TEST_TMP");
        root = (tmp ? fs::path(tmp) : fs::temp_directory_path()) / ("gameserver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "content" / "settings");
        std::ofstream(root / "content" / "settings" / "endpoint.json") << "{\"status\":0,\"group\":1}";
        ServerOptions options{root / "content", root / "store", "secret-token-123", failUploads, "push-app", "push-secret"};
        options.accountSecret = kServerAccountSecret;
        server = std::make_unique<GameServer>(options, [this](const std::string& line) {
            // A slow log (a loaded machine) must still hold a line before
            // its answer reaches the client.
            if (logDelay.count() > 0) std::this_thread::sleep_for(logDelay);
            std::lock_guard<std::mutex> lock(logLock);
            log.push_back(line);
        });
        port = server->Bind(0);
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server->Serve(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        // The first request may come before the listen loop runs.
        for (int i = 0; i < 200 && !client->Get("/settings/endpoint.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void TearDown() override {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }
    httplib::Result PostStream(const std::string& body, const std::string& token = "secret-token-123") {
        httplib::Headers headers{{"Authorization", "Bearer " + token}};
        return client->Post("/streams/run-stream/records", headers, body, "application/octet-stream");
    }
    std::vector<fs::path> Stored(const std::string& folder) {
        std::vector<fs::path> files;
        if (fs::exists(root / "store" / folder))
            for (const auto& entry : fs::directory_iterator(root / "store" / folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    // A request's line is in the log before its answer goes out: once the
    // client holds the answer, the log as it stands has the line.
    std::string AllLog() {
        std::lock_guard<std::mutex> lock(logLock);
        std::string all;
        for (const std::string& line : log) all += line + "\n";
        return all;
    }

    fs::path root;
    std::unique_ptr<GameServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    std::mutex logLock;
    std::vector<std::string> log;
    std::chrono::milliseconds logDelay{0};
};

}  // namespace

TEST_F(ServerFixture, TelemetryEnvelopesAreKeptAsTheJsonTheSdkEncoded) {
    Start();
    // Two envelopes, the second with text that needs JSON escapes and
    // bytes past ASCII: each comes back byte for byte.
    const std::string first = "{\"gid\":\"0000000001\",\"event_count\":2,\"l\":[{\"name\":\"initialboot\"},{\"name\":\"update\"}]}";
    const std::string second = "{\"event_count\":1,\"l\":[{\"name\":\"runended\",\"params\":{\"text\":\"caf\xc3\xa9 \\\"x\\\"\\n\"}}],\"ping\":\"no\"}";
    for (const std::string& envelope : {first, second}) {
        const httplib::Result r = PostStream(SdkBody(envelope));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
    // The older transport's form post carries the same body.
    const httplib::Result form = client->Post("/telemetry", SdkBody(first), "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    const std::vector<fs::path> files = Stored("telemetry");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(ReadFile(files[0]), first);
    EXPECT_EQ(ReadFile(files[1]), second);
    EXPECT_EQ(ReadFile(files[2]), first);
    EXPECT_EQ(server->TelemetryCount(), 3);
    const std::string log = AllLog();
    EXPECT_NE(log.find("POST /streams/run-stream/records 200"), std::string::npos) << log;
    EXPECT_NE(log.find("2 events"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-token"), std::string::npos) << "the token reached the log:\n" << log;
    EXPECT_EQ(log.find("initialboot"), std::string::npos) << "a body reached the log:\n" << log;
}

// However slow the log, a request's line is in it by the time the client
// has the answer: a download, a missing one and a refused upload.
TEST_F(ServerFixture, ARequestsLogLineIsWrittenBeforeItsAnswerGoesOut) {
    logDelay = std::chrono::milliseconds(300);
    Start();
    const size_t before = CountOf(AllLog(), "GET /settings/endpoint.json 200");
    const httplib::Result ok = client->Get("/settings/endpoint.json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(CountOf(AllLog(), "GET /settings/endpoint.json 200"), before + 1) << AllLog();
    const httplib::Result missing = client->Get("/settings/none.json");
    ASSERT_TRUE(missing);
    EXPECT_NE(AllLog().find("GET /settings/none.json 404"), std::string::npos) << AllLog();
    const httplib::Result refused = PostStream(SdkBody("{\"events\":[]}"), "guess");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_NE(AllLog().find("POST /streams/run-stream/records 401"), std::string::npos) << AllLog();
}

TEST_F(ServerFixture, MalformedUploadsAreRefusedWithAReason) {
    Start();
    const std::string envelope = "{\"events\":[]}";
    const std::string good = SdkBody(envelope);
    const std::optional<TelemetryBytes> raw = TelemetryGzip::compressGZip(TelemetryBytesOf(envelope));
    ASSERT_TRUE(raw);
    const std::string cut = TelemetryBase64::encode(raw->data(), raw->size() - 6);
    const std::optional<TelemetryBytes> notJson = TelemetryGzip::compressGZip(TelemetryBytesOf("{\"events\":[}"));
    const std::optional<TelemetryBytes> array = TelemetryGzip::compressGZip(TelemetryBytesOf("[1,2]"));
    struct Case {
        const char* what;
        std::string body;
        std::string token;
        int status;
        const char* reason;
    } cases[] = {
        {"wrong token", good, "guess", 401, "no valid token"},
        {"not Base64", "{\"events\":[]}", "secret-token-123", 400, "not Base64"},
        {"bad padding", "QQ==QQ==", "secret-token-123", 400, "padding"},
        {"not gzip", TelemetryBase64::encode(TelemetryBytesOf(envelope)), "secret-token-123", 400, "not a gzip stream"},
        {"gzip cut short", cut, "secret-token-123", 400, "cut short"},
        {"gzip of broken JSON", TelemetryBase64::encode(*notJson), "secret-token-123", 400, "not JSON"},
        {"gzip of a JSON array", TelemetryBase64::encode(*array), "secret-token-123", 400, "not a JSON object"},
        {"empty", "", "secret-token-123", 400, "empty"},
    };
    for (const Case& c : cases) {
        const httplib::Result r = PostStream(c.body, c.token);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
        EXPECT_NE(r->body.find(c.reason), std::string::npos) << c.what << ": " << r->body;
    }
    EXPECT_TRUE(Stored("telemetry").empty());
    // With line breaks between its groups, a Base64 body is still taken.
    std::string wrapped = good;
    for (size_t at = 64; at < wrapped.size(); at += 66) wrapped.insert(at, "\r\n");
    const httplib::Result r = PostStream(wrapped);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    const std::string refused = "refused: the stream record carries no valid token";
    EXPECT_NE(AllLog().find(refused), std::string::npos);
}

TEST_F(ServerFixture, AnalyticsBatchesAreCheckedLineByLine) {
    Start();
    const std::string head = "app=runner&kind=usage&name=head&tag=t1\n";
    const std::string batch = head + "app=runner&kind=usage&name=run%20ended&tag=t2\n";
    const httplib::Result ok = client->Post("/analytics/batch", batch, "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200) << ok->body;
    ASSERT_EQ(Stored("analytics").size(), 1u);
    EXPECT_EQ(ReadFile(Stored("analytics")[0]), batch);
    EXPECT_NE(AllLog().find("analytics batch, 2 records"), std::string::npos) << AllLog();

    std::vector<gameserver::BatchLine> lines;
    std::string reason;
    ASSERT_TRUE(gameserver::ParseAnalyticsBatch(batch, lines, reason));
    EXPECT_EQ(lines[1][2].second, "run ended");
    EXPECT_EQ(lines[1][3], (std::pair<std::string, std::string>{"tag", "t2"}));

    const std::pair<std::string, const char*> bad[] = {
        {"", "empty"},
        {"app=runner&tag=t1", "no line feed"},
        {head + "\n", "empty"},
        {head + "app=runner&name=x&kind=usage&tag=t\n", "other keys"},
        {"app=runner&bare&tag=t\n", "without a key"},
        {"app=%G1&tag=t\n", "percent escape"},
    };
    for (const auto& [body, why] : bad) {
        const httplib::Result r = client->Post("/analytics/batch", body, "");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
        EXPECT_NE(r->body.find(why), std::string::npos) << body << ": " << r->body;
    }
    EXPECT_EQ(Stored("analytics").size(), 1u);
}

TEST_F(ServerFixture, DownloadsStayInsideTheContentFolder) {
    Start();
    std::ofstream(root / "secret.txt") << "outside";
    const httplib::Result ok = client->Get("/settings/endpoint.json?cb=12&device=abc");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "{\"status\":0,\"group\":1}");
    for (const char* path : {"/../secret.txt", "/settings/../../secret.txt", "/settings/%2e%2e/%2e%2e/secret.txt", "/settings/"}) {
        const httplib::Result r = client->Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_TRUE(r->status == 400 || r->status == 404) << path << " " << r->status;
        EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
    }
    // A link inside the folder that leads out of it serves nothing.
    fs::create_symlink(root / "secret.txt", root / "content" / "settings" / "link.txt");
    const httplib::Result linked = client->Get("/settings/link.txt");
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->status, 404);
    EXPECT_EQ(linked->body.find("outside"), std::string::npos);
    const httplib::Result missing = client->Get("/bundles/none.orvan3d");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    const std::string log = AllLog();
    EXPECT_NE(log.find("GET /settings/endpoint.json 200 22 B (in 0 B) remote settings"), std::string::npos) << log;
    EXPECT_EQ(log.find("device=abc"), std::string::npos) << "a query reached the log:\n" << log;
}

// A bundle handed out in pieces (the slow network's pace) is logged with
// the length it is sent with, as one sent whole is.
TEST_F(ServerFixture, ABundleSentInPiecesIsLoggedWithItsLength) {
    Start();
    fs::create_directories(root / "content" / "bundles");
    const std::string bytes(2000, 'b');
    std::ofstream(root / "content" / "bundles" / "paced.orvan3d", std::ios::binary) << bytes;
    server->SetBundlePace(1);
    const httplib::Result paced = client->Get("/bundles/paced.orvan3d");
    ASSERT_TRUE(paced);
    EXPECT_EQ(paced->status, 200);
    EXPECT_EQ(paced->body, bytes);
    server->SetBundlePace(0);
    const httplib::Result whole = client->Get("/bundles/paced.orvan3d");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, bytes);
    EXPECT_EQ(CountOf(AllLog(), "GET /bundles/paced.orvan3d 200 2000 B (in 0 B) asset bundle"), 2u) << AllLog();
}

// The social network's profile pictures: "social/<id>.png" of the content
// folder as "/social/<id>/picture", the size asked for aside; none for a
// player without one, and an id that is no plain name leaves no folder.
TEST_F(ServerFixture, ProfilePicturesAreServedByPlayerAsPng) {
    Start();
    fs::create_directories(root / "content" / "social");
    std::ofstream(root / "content" / "social" / "7.png", std::ios::binary) << "\x89PNG picture";
    std::ofstream(root / "content" / "8.png", std::ios::binary) << "outside";
    const httplib::Result ok = client->Get("/social/7/picture?width=128&height=128");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "\x89PNG picture");
    EXPECT_EQ(ok->get_header_value("Content-Type"), "image/png");
    for (const auto& [path, status] : std::vector<std::pair<const char*, int>>{
             {"/social/9/picture", 404}, {"/social/%2e%2e/picture", 400}}) {
        const httplib::Result r = client->Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, status) << path;
        EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
    }
    const std::string log = AllLog();
    EXPECT_NE(log.find("GET /social/7/picture 200 12 B (in 0 B) profile picture"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /social/9/picture 404 26 B (in 0 B) refused: no picture of that player"), std::string::npos) << log;
}

// The page a shared score links to, and a picture of the content folder as
// a picture.
TEST_F(ServerFixture, TheSharedScorePageAndThePromotionsPictureAreServed) {
    Start();
    fs::create_directories(root / "content" / "promo");
    std::ofstream(root / "content" / "promo" / "a.png", std::ios::binary) << "\x89PNG promo";
    const httplib::Result page = client->Get("/share/score");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");
    EXPECT_NE(page->body.find("ORVAN RUNNER"), std::string::npos);
    const httplib::Result picture = client->Get("/promo/a.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    const std::string log = AllLog();
    EXPECT_NE(log.find("GET /share/score 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /promo/a.png 200 10 B (in 0 B) promotion picture"), std::string::npos) << log;
}

// The social network's scores as its graph keeps them: a player's best
// posted (a lower one leaves it), his own answered, every player's with
// their users highest first; a score or player that is malformed refused.
TEST_F(ServerFixture, SocialScoresKeepEachPlayersBestAndAnswerThemHighestFirst) {
    Start();
    const char* form = "application/x-www-form-urlencoded";
    EXPECT_EQ(client->Get("/social/5551/scores?score=300")->body, "{\"data\":[]}\n");
    for (const auto& [path, body] : std::vector<std::pair<const char*, const char*>>{
             {"/social/5551/scores", "score=300"}, {"/social/5552/scores", "score=5000"}, {"/social/5551/scores", "score=200"}})
        EXPECT_EQ(client->Post(path, SignedIn(std::string(path).substr(8, 4)), body, form)->status, 200) << path << " " << body;
    EXPECT_EQ(client->Get("/social/5551/scores?score=400")->body,
              "{\"data\":[{\"score\":300,\"user\":{\"id\":\"5551\"}}]}\n");
    EXPECT_EQ(client->Get("/social/77/scores?fields=score,user")->body,
              "{\"data\":[{\"score\":5000,\"user\":{\"id\":\"5552\"}},{\"score\":300,\"user\":{\"id\":\"5551\"}}]}\n");
    for (const auto& [path, body] : std::vector<std::pair<const char*, const char*>>{
             {"/social/5551/scores", "score=12x"}, {"/social/5551/scores", "points=12"}, {"/social/5551/scores", ""},
             {"/social/%2e%2e/scores", "score=1"}})
        EXPECT_EQ(client->Post(path, SignedIn("5551"), body, form)->status, 400) << path << " " << body;
    EXPECT_EQ(ReadFile(root / "store" / "social" / "scores.txt"), "5551 300\n5552 5000\n");
    const std::string log = AllLog();
    EXPECT_NE(log.find("POST /social/5551/scores 200 17 B (in 9 B) social score 300 kept"), std::string::npos) << log;
    EXPECT_NE(log.find("social score below the one kept"), std::string::npos) << log;
    EXPECT_NE(log.find("refused: the score is not a whole number"), std::string::npos) << log;
}

// A score is taken only from its own player: with no sign-in token, another
// player's, a token of another kind or made with another secret, the post
// is refused and the kept scores stay as they were; the token never reaches
// the log. A server with no account secret takes no score at all.
TEST_F(ServerFixture, ASocialScoreIsTakenOnlyWithItsOwnPlayersSignIn) {
    Start();
    const char* form = "application/x-www-form-urlencoded";
    ASSERT_EQ(client->Post("/social/5552/scores", SignedIn("5552"), "score=700", form)->status, 200);
    struct Case {
        const char* what;
        httplib::Headers headers;
        int status;
    };
    const std::string ada = gameserver::PlayerToken(kServerAccountSecret, "social", "5551");
    const Case cases[] = {
        {"no header", {}, 401},
        {"an empty bearer", {{"Authorization", "Bearer "}}, 401},
        {"another scheme", {{"Authorization", "Basic " + ada}}, 401},
        {"another player's token", SignedIn("5551"), 403},
        {"a token of another kind", {{"Authorization", "Bearer " + gameserver::PlayerToken(kServerAccountSecret, "cloud", "5552")}}, 403},
        {"another secret's token", {{"Authorization", "Bearer " + gameserver::PlayerToken("other", "social", "5552")}}, 403},
    };
    for (const Case& c : cases) {
        const httplib::Result r = client->Post("/social/5552/scores", c.headers, "score=90000", form);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
    }
    EXPECT_EQ(ReadFile(root / "store" / "social" / "scores.txt"), "5552 700\n");
    const std::string log = AllLog();
    EXPECT_NE(log.find("POST /social/5552/scores 401 37 B (in 11 B) refused: the request carries no sign-in token"), std::string::npos)
        << log;
    EXPECT_NE(log.find("POST /social/5552/scores 403"), std::string::npos) << log;
    EXPECT_EQ(log.find(ada), std::string::npos) << log;

    std::string why;
    EXPECT_EQ(gameserver::CheckPlayerToken("Bearer " + ada, "", "social", "5551", why), 401);
    EXPECT_EQ(why, "no sign-in is set up on this server");
    EXPECT_EQ(gameserver::CheckPlayerToken("Bearer " + ada, kServerAccountSecret, "social", "5551", why), 0);
}

// Cloud documents per player, each written and read only with its own
// player's sign-in: without one, or with another player's (or a social
// token of the same name), refused and left as they were.
TEST_F(ServerFixture, CloudDocumentsArePerPlayerAndStubsKeepJson) {
    Start();
    const auto one = SignedIn("player-1", "cloud"), two = SignedIn("player-2", "cloud");
    ASSERT_EQ(client->Put("/cloud/player-1/save.txt", one, "one", "text/plain")->status, 200);
    ASSERT_EQ(client->Put("/cloud/player-2/save.txt", two, "two", "text/plain")->status, 200);
    EXPECT_EQ(client->Get("/cloud/player-1/save.txt", one)->body, "one");
    EXPECT_EQ(client->Get("/cloud/player-2/save.txt", two)->body, "two");
    EXPECT_EQ(client->Get("/cloud/player-3/save.txt", SignedIn("player-3", "cloud"))->status, 404);
    EXPECT_EQ(client->Put("/cloud/.hidden/save.txt", one, "x", "text/plain")->status, 400);
    for (const auto& [what, headers, status] : std::vector<std::tuple<const char*, httplib::Headers, int>>{
             {"no token", {}, 401}, {"another player's", one, 403}, {"a social token", SignedIn("player-2"), 403}}) {
        EXPECT_EQ(client->Put("/cloud/player-2/save.txt", headers, "taken", "text/plain")->status, status) << what;
        EXPECT_EQ(client->Get("/cloud/player-2/save.txt", headers)->status, status) << what;
    }
    EXPECT_EQ(ReadFile(root / "store" / "cloud" / "player-2" / "save.txt"), "two");

    EXPECT_EQ(client->Post("/tournaments/entries", "{\"score\":12}", "application/json")->status, 200);
    EXPECT_EQ(client->Post("/tournaments/entries", "score=12", "")->status, 400);
    EXPECT_EQ(ReadFile(root / "store" / "tournaments" / "received.jsonl"), "{\"score\":12}\n");
}

TEST_F(ServerFixture, PushRequestsSignedByThePushClientAreKeptAndOthersRefused) {
    Start();
    // The push client itself, pointed at the server, signs and posts.
    PushClient::setDeployment({"push-app", "push-secret", "http://127.0.0.1:" + std::to_string(port) + "/push/"});
    PushClient::post("device/regist", {{"device_token", "0a1b2c3d"}, {"app_id", "push-app"}, {"guid", "player one"}});
    PushClient::waitForRequests();
    const std::string kept = ReadFile(root / "store" / "push" / "received.jsonl");
    EXPECT_NE(kept.find("\"request\":\"device/regist\""), std::string::npos) << kept;
    EXPECT_NE(kept.find("\"guid\":\"player one\""), std::string::npos) << kept;
    const std::string log = AllLog();
    EXPECT_NE(log.find("push device/regist kept, 3 fields"), std::string::npos) << log;
    EXPECT_EQ(log.find("0a1b2c3d"), std::string::npos) << "the device token reached the log:\n" << log;
    // Another secret, and an unsigned request: refused, nothing kept.
    PushClient::setDeployment({"push-app", "other-secret", "http://127.0.0.1:" + std::to_string(port) + "/push/"});
    PushClient::post("tag/regist", {{"app_id", "push-app"}, {"tags", "a"}});
    PushClient::waitForRequests();
    PushClient::setDeployment({});
    const httplib::Result unsigned_ = client->Post("/push/tag/regist", "app_id=push-app&tags=a", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 401);
    EXPECT_EQ(ReadFile(root / "store" / "push" / "received.jsonl"), kept);
    EXPECT_NE(AllLog().find("POST /push/tag/regist 401"), std::string::npos) << AllLog();
    std::string why;
    EXPECT_FALSE(gameserver::CheckPushSignature("http://h/push/tag/regist", "OAuth oauth_consumer_key=\"push-app\"", "a=1",
                                                "push-app", "", why));
    EXPECT_EQ(why, "no push application is set up on this server");
}

// The push client takes an answer only as the service's acceptance: a 2xx
// with its {"status":"ok"} (a registration then logs "registed"). An error
// status, an error page or another status text answered with a 200 is an
// error; an empty answer is nothing to load.
TEST(PushAnswers, OnlyTheServicesAcceptanceIsTaken) {
    struct Case {
        int status;
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {200, "{\"status\":\"ok\"}\n", "registed"},
        {200, "<html><body>502 Bad Gateway</body></html>", "Error = the answer is not the service's acceptance"},
        {200, "{\"status\":\"refused\"}", "Error = the answer is not the service's acceptance"},
        {500, "{\"status\":\"ok\"}", "Error = status 500"},
        {302, "", "Error = status 302"},
        {200, "", "Nothing to load"},
    };
    httplib::Server http;
    const Case* answering = &cases[0];
    http.Post("/push/device/regist", [&](const httplib::Request&, httplib::Response& res) {
        res.status = answering->status;
        res.set_content(answering->body, "application/json");
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { http.listen_after_bind(); });
    for (int i = 0; i < 500 && !http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::string log;
    host::SetHostLogSink([&](const std::string& line) { log += line + "\n"; });
    PushClient::setDeployment({"push-app", "push-secret", "http://127.0.0.1:" + std::to_string(port) + "/push/"});
    for (const Case& c : cases) {
        answering = &c;
        log.clear();
        PushClient::post("device/regist", {{"device_token", "0a1b2c3d"}, {"app_id", "push-app"}, {"guid", "sn-1"}});
        PushClient::waitForRequests();
        for (host::RunLoop& loop = host::RunLoop::main(); loop.pendingTaskCount() > 0;) loop.runTurn();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.status << " " << c.body << "\n" << log;
        if (std::string(c.logged) != "registed") EXPECT_EQ(log.find("registed"), std::string::npos) << c.body;
    }
    host::SetHostLogSink(nullptr);
    PushClient::setDeployment({});
    http.stop();
    serving.join();
}

TEST_F(ServerFixture, AFailingServerTakesNothing) {
    Start(500);
    const httplib::Result r = PostStream(SdkBody("{\"events\":[]}"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_TRUE(Stored("telemetry").empty());
    // Downloads still answer.
    EXPECT_EQ(client->Get("/settings/endpoint.json")->status, 200);
}

TEST(GameServerCodecs, JsonCheckTable) {
    const std::pair<const char*, bool> cases[] = {
        {"{}", true}, {" {\"a\":[1,-2.5e3,true,false,null,\"\\u00e9\"]} ", true}, {"{\"a\":1,}", false},
        {"{\"a\" 1}", false}, {"[1 2]", false}, {"01", false}, {"\"tab\there\"", false}, {"{} {}", false},
        {"-", false}, {"1.", false}, {"\"\\x\"", false}, {"", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(gameserver::IsJson(text), ok) << text;
}
