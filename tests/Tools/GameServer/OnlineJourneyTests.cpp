// The game's first launch played by the player against the game server:
// the telemetry envelopes of the run reach the server, decoded to the JSON
// the SDK cached; without the server (or with one answering 500) they stay
// in the SDK's cache and go up at the next launch with the server back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <atomic>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "Tools/GameServer/GameServer.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Runtime/Camera/GoldenImage.h"

namespace fs = std::filesystem;

namespace online_journey {

constexpr const char* kToken = "journey-token-7f3a";
// The push client's application on the server, and its signing secret.
constexpr const char* kPushApp = "journey-push";
constexpr const char* kPushSecret = "journey-push-secret-51c2";
// The secret the server makes its players' sign-in tokens with, and the
// social network's player the journeys sign in (5551 of social-network.txt
// and social-friends.txt), whose token the network's login grants.
constexpr const char* kAccountSecret = "journey-account-secret-c07e";
constexpr const char* kSocialPlayer = "5551";

// The device's cloud account signed in (the deployment's ORVAN_CLOUD_ACCOUNT,
// with the sign-in token the journeys' servers take for it, ORVAN_CLOUD_TOKEN)
// for the players a test starts while it lives.
struct SignedInAccount {
    explicit SignedInAccount(const char* name) {
        setenv("ORVAN_CLOUD_ACCOUNT", name, 1);
        setenv("ORVAN_CLOUD_TOKEN", gameserver::PlayerToken(kAccountSecret, "cloud", name).c_str(), 1);
    }
    ~SignedInAccount() {
        unsetenv("ORVAN_CLOUD_ACCOUNT");
        unsetenv("ORVAN_CLOUD_TOKEN");
    }
    SignedInAccount(const SignedInAccount&) = delete;
    SignedInAccount& operator=(const SignedInAccount&) = delete;
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

fs::path TestFolder(const std::string& name) {
    const char* tmp = std::getenv("ORVAN_TEST_TMP");
    const fs::path folder = (tmp ? fs::path(tmp) : fs::temp_directory_path()) / ("online-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A certificate and key for HTTPS: both PEM files.
struct Tls {
    fs::path certificate, key;
};

// A self-signed certificate for 127.0.0.1 (its own root), made for the
// test: a P-256 key, a month's validity from an hour ago.
Tls MakeCertificate(const fs::path& folder, const std::string& name) {
    static long serial = 1;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600L * 24 * 30);
    X509_set_pubkey(certificate, key);
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate, subject);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {{NID_subject_alt_name, "IP:127.0.0.1"},
                                                      {NID_basic_constraints, "critical,CA:TRUE"},
                                                      {NID_key_usage, "critical,digitalSignature,keyCertSign"}};
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(certificate, key, EVP_sha256());
    const Tls files{folder / (name + ".pem"), folder / (name + ".key")};
    FILE* out = std::fopen(files.certificate.c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen(files.key.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return files;
}

// A server of our own on a free port, serving and keeping in the folder
// (over HTTPS with a certificate and key).
class RunningServer {
public:
    explicit RunningServer(const fs::path& folder, int failUploads = 0,
                           const fs::path& content = fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", const Tls& tls = {}) {
        gameserver::ServerOptions options{content, folder, kToken, failUploads, kPushApp, kPushSecret};
        options.tlsCertificate = tls.certificate;
        options.tlsKey = tls.key;
        options.accountSecret = kAccountSecret;
        m_Server = std::make_unique<gameserver::GameServer>(options, [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Log += line + "\n";
        });
        m_Port = m_Server->Bind(0);
        m_Thread = std::thread([this] { m_Server->Serve(); });
    }
    ~RunningServer() {
        m_Server->Stop();
        m_Thread.join();
    }
    int Port() const { return m_Port; }
    void SetBundlePace(int milliseconds) { m_Server->SetBundlePace(milliseconds); }
    std::string Log() {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Log;
    }

private:
    std::unique_ptr<gameserver::GameServer> m_Server;
    std::thread m_Thread;
    std::mutex m_Lock;
    std::string m_Log;
    int m_Port = -1;
};

// Plays the script on the home with the telemetry sent to the port; the
// player's status, its output in folder/<name>.log. With a root, the game
// server (the telemetry's and the analytics' collection with it) is named
// as an https one whose chain must reach that root; with no port (-1), no
// game server is named.
int Play(const fs::path& folder, const fs::path& home, const std::string& script, int port, const std::string& name,
         const fs::path& root = {}, const std::string& extra = {}, int frames = 3000,
         const std::string& now = "2026-01-01T12:00:00Z") {
    const std::string server = (root.empty() ? "http" : "https") + std::string("://127.0.0.1:") + std::to_string(port);
    setenv("ORVAN_TELEMETRY_STREAM_ENDPOINT", server.c_str(), 1);
    setenv("ORVAN_TELEMETRY_STREAM", "runner", 1);
    setenv("ORVAN_TELEMETRY_STREAM_TOKEN", kToken, 1);
    setenv("ORVAN_ANALYTICS_COLLECTION_URL", (server + "/analytics/batch").c_str(), 1);
    if (port >= 0) {
        setenv("ORVAN_GAME_SERVER_ADDRESS", (server + "/").c_str(), 1);
        setenv("ORVAN_PUSH_APP_ID", kPushApp, 1);
        setenv("ORVAN_PUSH_SECRET", kPushSecret, 1);
        setenv("ORVAN_PUSH_BASE_ADDRESS", (server + "/push/").c_str(), 1);
        setenv("ORVAN_SOCIAL_PICTURE_ADDRESS", (server + "/social").c_str(), 1);
        setenv("ORVAN_SOCIAL_GRAPH_ADDRESS", (server + "/social").c_str(), 1);
        setenv("ORVAN_SOCIAL_TOKEN", gameserver::PlayerToken(kAccountSecret, "social", kSocialPlayer).c_str(), 1);
    }
    if (!root.empty()) setenv("ORVAN_GAME_SERVER_ROOT", root.c_str(), 1);
    const fs::path log = folder / (name + ".log");
    const std::string command = std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_GAME_BUNDLE_DIR + "' --home '" +
                                home.string() + "' --screen 320x240@1 --frames " + std::to_string(frames) + " --now " + now + " --seed 7 --input '" +
                                (fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs" / script).string() + "' --summary '" +
                                (folder / (name + "-summary.json")).string() + "' " + extra + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    unsetenv("ORVAN_TELEMETRY_STREAM_ENDPOINT");
    unsetenv("ORVAN_TELEMETRY_STREAM");
    unsetenv("ORVAN_TELEMETRY_STREAM_TOKEN");
    unsetenv("ORVAN_ANALYTICS_COLLECTION_URL");
    unsetenv("ORVAN_GAME_SERVER_ADDRESS");
    unsetenv("ORVAN_GAME_SERVER_ROOT");
    for (const char* name : {"ORVAN_PUSH_APP_ID", "ORVAN_PUSH_SECRET", "ORVAN_PUSH_BASE_ADDRESS", "ORVAN_SOCIAL_PICTURE_ADDRESS",
                             "ORVAN_SOCIAL_GRAPH_ADDRESS", "ORVAN_SOCIAL_TOKEN"})
        unsetenv(name);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The SDK's cached envelopes in the home, by file name.
std::map<std::string, std::string> CachedEnvelopes(const fs::path& home) {
    std::map<std::string, std::string> files;
    if (!fs::exists(home)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        const fs::path path = entry.path();
        if (path.parent_path().filename() != "Cache" || path.parent_path().parent_path().filename() != "Metrics") continue;
        if (path.extension() == ".data") continue;  // the period in progress and the ping
        files[path.filename().string()] = ReadWhole(path);
    }
    return files;
}

std::vector<std::string> Received(const fs::path& store) {
    std::vector<fs::path> paths;
    if (fs::exists(store / "telemetry"))
        for (const auto& entry : fs::directory_iterator(store / "telemetry")) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> bodies;
    for (const fs::path& path : paths) bodies.push_back(ReadWhole(path));
    return bodies;
}

// A port nothing listens on: a server's, taken and given back.
int ClosedPort(const fs::path& folder) {
    RunningServer probe(folder / "probe");
    return probe.Port();
}

// The event lines the analytics batches carried (their plain records'
// details), in the order they came.
std::vector<std::string> BatchedEvents(const fs::path& store) {
    std::vector<fs::path> paths;
    if (fs::exists(store / "analytics"))
        for (const auto& entry : fs::directory_iterator(store / "analytics")) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> events;
    for (const fs::path& path : paths) {
        std::vector<gameserver::BatchLine> lines;
        std::string reason;
        EXPECT_TRUE(gameserver::ParseAnalyticsBatch(ReadWhole(path), lines, reason)) << reason;
        for (const gameserver::BatchLine& line : lines) {
            std::map<std::string, std::string> pairs(line.begin(), line.end());
            if (pairs["name"] == "value") events.push_back(pairs["detail"]);
        }
    }
    return events;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& bodies, const std::string& text) {
    return std::any_of(bodies.begin(), bodies.end(), [&](const std::string& b) { return b.find(text) != std::string::npos; });
}

// A captured frame's file name.
fs::path FrameFile(const fs::path& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return folder / name;
}

// The pixels of a frame within a few steps of the colour (0xRRGGBB).
int PixelsNear(const fs::path& png, uint32_t colour) {
    golden::Image image;
    if (!golden::ReadPNG(png.string(), image)) return 0;
    const int want[3] = {int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF)};
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(int(image.rgba[i + size_t(c)]) - want[c]) <= 12;
        count += near;
    }
    return count;
}

// The places of a frame where the colour jumps from one pixel to the next
// on its row (some channel by 100 or more): the sharper the drawing, the more.
int HardEdges(const fs::path& png) {
    golden::Image image;
    if (!golden::ReadPNG(png.string(), image)) return 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x + 1 < image.width; ++x) {
            const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
            int jump = 0;
            for (size_t c = 0; c < 3; ++c) jump = std::max(jump, std::abs(int(image.rgba[at + c]) - int(image.rgba[at + 4 + c])));
            count += jump >= 100;
        }
    return count;
}

// The push side's requests the server took, in their order: each its
// request ("device/regist", ...) and its fields; with `only`, those of that
// request alone.
std::vector<nlohmann::json> PushRequests(const fs::path& store, const std::string& only = std::string()) {
    std::vector<nlohmann::json> requests;
    for (const std::string& line : Lines(ReadWhole(store / "push" / "received.jsonl"))) {
        nlohmann::json request = nlohmann::json::parse(line);
        if (only.empty() || request["request"] == only) requests.push_back(std::move(request));
    }
    return requests;
}

// The friends board's rows as a player reads them, top to bottom: each
// "RANK NAME SCORE" from the labels of the snapshot.
std::vector<std::string> BoardRowsTopDown(const labellayout::Snapshot& snapshot) {
    std::map<double, std::map<std::string, std::string>, std::greater<>> rows;  // by the row's top, highest first
    const std::string part = "/Leaderboard/Rows/";
    for (const labellayout::LaidOutLabel& label : snapshot.labels) {
        const size_t at = label.path.find(part);
        if (at == std::string::npos) continue;
        const std::string rest = label.path.substr(at + part.size());  // "Row01/Name"
        rows[label.y1][rest.substr(rest.find('/') + 1)] = label.text;
    }
    std::vector<std::string> read;
    for (auto& [top, fields] : rows) read.push_back(fields["Rank"] + " " + fields["Name"] + " " + fields["Score"]);
    return read;
}

// The device's token as the player's shell grants it.
constexpr const char* kDeviceToken = "0a1b2c3d";

}  // namespace online_journey

using namespace online_journey;

TEST(OnlineJourney, WithoutTheServerTheEnvelopesWaitForTheNextLaunch) {
    const fs::path folder = TestFolder("later");
    const fs::path home = folder / "home";
    // No server: the run's envelopes stay in the cache.
    ASSERT_EQ(Play(folder, home, "online-first-run.input", ClosedPort(folder), "absent"), 0) << ReadWhole(folder / "absent.log");
    // The game went on with its own texts.
    EXPECT_NE(ReadWhole(folder / "absent-summary.json").find("the remote settings: the game's own copy"), std::string::npos);
    const std::map<std::string, std::string> afterAbsent = CachedEnvelopes(home);
    ASSERT_GE(afterAbsent.size(), 2u);
    // A server answering 500 takes nothing: the cache keeps them all.
    std::map<std::string, std::string> afterFailing;
    {
        RunningServer failing(folder / "failing-store", 500);
        ASSERT_EQ(Play(folder, home, "online-relaunch.input", failing.Port(), "failing"), 0)
            << ReadWhole(folder / "failing.log");
        EXPECT_NE(failing.Log().find("POST /streams/runner/records 500"), std::string::npos) << failing.Log();
        afterFailing = CachedEnvelopes(home);
    }
    EXPECT_TRUE(Received(folder / "failing-store").empty());
    for (const auto& [name, envelope] : afterAbsent) EXPECT_EQ(afterFailing.count(name), 1u) << name;
    ASSERT_GT(afterFailing.size(), afterAbsent.size());
    // The server back: every cached envelope goes up, byte for byte.
    std::vector<std::string> received;
    {
        RunningServer server(folder / "store");
        ASSERT_EQ(Play(folder, home, "online-relaunch.input", server.Port(), "back"), 0) << ReadWhole(folder / "back.log");
        received = Received(folder / "store");
    }
    for (const auto& [name, envelope] : afterFailing)
        EXPECT_NE(std::find(received.begin(), received.end(), envelope), received.end()) << "cached " << name << " not received";
    const std::map<std::string, std::string> left = CachedEnvelopes(home);
    for (const auto& [name, envelope] : afterFailing) EXPECT_EQ(left.count(name), 0u) << name << " still cached";
    // The first launch's run went up with the others.
    EXPECT_TRUE(Has(received, "{\"e\":\"runend\""));
}

// A server whose answer is spoilt: the game names and refuses it, and goes
// on with its own copy of that text (the others still the server's).
TEST(OnlineJourney, ASpoiltAnswerIsRefusedAndTheGamesOwnCopyIsUsed) {
    const fs::path folder = TestFolder("spoilt");
    const fs::path content = folder / "content";
    fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", content, fs::copy_options::recursive);
    fs::remove(content / "store" / "overrides-b.txt");
    std::ofstream(content / "store" / "overrides-b.txt") << "<html><body>502 Bad Gateway</body></html>\n";
    // The game configuration's primary text spoilt, its fallback missing.
    fs::remove(content / "config" / "primary.txt");
    std::ofstream(content / "config" / "primary.txt") << "<html><body>502 Bad Gateway</body></html>\n";
    fs::remove(content / "config" / "fallback.txt");
    std::string log;
    {
        RunningServer server(folder / "store", 0, content);
        ASSERT_EQ(Play(folder, folder / "home", "online-relaunch.input", server.Port(), "player"), 0)
            << ReadWhole(folder / "player.log");
        log = server.Log();
    }
    EXPECT_NE(log.find("GET /store/overrides-b.txt 200"), std::string::npos) << log;
    const std::string player = ReadWhole(folder / "player.log");
    EXPECT_NE(player.find("the store overrides B from the game server (http://127.0.0.1:"), std::string::npos) << player;
    EXPECT_NE(player.find("is refused: the document does not read as sections"),
              std::string::npos)
        << player;
    const std::string summary = ReadWhole(folder / "player-summary.json");
    EXPECT_NE(summary.find("the store overrides B: the game's own copy"), std::string::npos) << summary;
    EXPECT_NE(summary.find("the store overrides A: the game server"), std::string::npos) << summary;
    // The game configuration likewise: the game's own texts stand in for
    // the spoilt one and the missing one.
    EXPECT_NE(summary.find("the game configuration: the game's own copy"), std::string::npos) << summary;
    EXPECT_NE(summary.find("the game configuration's fallback: the game's own copy"), std::string::npos) << summary;
    EXPECT_NE(player.find("the game configuration from the game server (http://127.0.0.1:"), std::string::npos) << player;
    // On the game's own texts, which promote nothing, no promotion's picture is asked for.
    EXPECT_EQ(log.find("GET /promo/"), std::string::npos) << log;
}

// The pack list the data builder wrote for the server: each line's size and
// CRC-32 are those of its file, and every file of the folder is listed.
TEST(OnlineJourney, TheServersPackListMatchesItsFolder) {
    const fs::path packs = fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw" / "packs";
    const auto crc32 = [](const std::string& bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    std::vector<std::string> listed;
    for (const std::string& line : Lines(ReadWhole(packs / "list.txt"))) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream fields(line);
        std::string path, checksum;
        size_t size = 0;
        ASSERT_TRUE(fields >> path >> size >> checksum) << line;
        const std::string bytes = ReadWhole(packs / path);
        EXPECT_EQ(bytes.size(), size) << path;
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", crc32(bytes));
        EXPECT_EQ(checksum, hex) << path;
        listed.push_back(path);
    }
    for (const auto& entry : fs::recursive_directory_iterator(packs)) {
        const std::string path = fs::relative(entry.path(), packs).generic_string();
        if (entry.is_regular_file() && path != "list.txt")
            EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path << " is not listed";
    }
}

// The server's content-pack list names a newer demo pack: its descriptor is
// checked against the list and taken at the first launch, and after the
// next launch's run the server's pack is the current one, with its own
// target and texts (checked too), its state saved.
TEST(OnlineJourney, TheServersNewerPackIsCheckedAndBecomesCurrentAfterTheNextRun) {
    const fs::path folder = TestFolder("pack");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    const std::string first = ReadWhole(folder / "first-summary.json");
    for (const char* taken : {"list.txt: the game server", "demo.txt: the game server"})
        EXPECT_NE(first.find(taken), std::string::npos) << taken << " in " << first;
    for (const char* path : {"packs/list.txt", "packs/demo.txt"})
        EXPECT_NE(server.Log().find(std::string("GET /") + path + " 200"), std::string::npos) << path << " in " << server.Log();

    ASSERT_EQ(Play(folder, home, "online-pack.input", server.Port(), "second"), 0)
        << ReadWhole(folder / "second.log");
    const std::string second = ReadWhole(folder / "second-summary.json");
    EXPECT_NE(second.find("demo_text/DemoText.txt: the game server"), std::string::npos) << second;
    EXPECT_EQ(second.find("refused"), std::string::npos) << second;
    // The entries' texts without their frames.
    const auto texts = [&](const std::string& key) {
        std::vector<std::string> found;
        for (const std::string& entry : gamerun::SummaryList(second, key)) found.push_back(entry.substr(entry.find(' ') + 1));
        return found;
    };
    EXPECT_EQ(texts("pack current"), std::vector<std::string>{"demo"}) << second;
    EXPECT_EQ(texts("pack popups"), std::vector<std::string>{"1 demo"}) << second;
    // The server's version: twelve tokens, where the shipped one has ten.
    EXPECT_EQ(texts("pack panel"), std::vector<std::string>{"0/12"}) << second;
    const std::string save = ReadWhole(home / "Documents" / "save.txt");
    EXPECT_NE(save.find("__demospringPackState"), std::string::npos) << save;
}

// A server folder whose descriptor does not match its list (a test's edit
// of a copy; the game's content stays as shipped): another checksum at the
// same size, or another size, and the descriptor is refused with its path
// and the reason, and the game goes on.
TEST(OnlineJourney, APackDescriptorThatDoesNotMatchItsListIsRefusedAndTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* target;  // replaces "Target = 12"
        const char* refusal;
    };
    for (const Case& spoilt : {Case{"checksum", "Target = 99", "its checksum "}, Case{"size", "Target = 120", "its size "}}) {
        SCOPED_TRACE(spoilt.name);
        const fs::path folder = TestFolder(std::string("pack-refused-") + spoilt.name);
        const fs::path content = folder / "content";
        fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", content, fs::copy_options::recursive);
        std::string descriptor = ReadWhole(content / "packs" / "demo.txt");
        const size_t target = descriptor.find("Target = 12");
        ASSERT_NE(target, std::string::npos);
        descriptor.replace(target, 11, spoilt.target);
        fs::remove(content / "packs" / "demo.txt");
        std::ofstream(content / "packs" / "demo.txt", std::ios::binary) << descriptor;
        {
            RunningServer server(folder / "store", 0, content);
            ASSERT_EQ(Play(folder, folder / "home", "online-first-run.input", server.Port(), "player"), 0)
                << ReadWhole(folder / "player.log");
            EXPECT_NE(server.Log().find("GET /packs/demo.txt 200"), std::string::npos) << server.Log();
        }
        const std::string player = ReadWhole(folder / "player.log");
        EXPECT_NE(player.find(std::string("Content packs: demo.txt from the game server is refused: ") + spoilt.refusal),
                  std::string::npos)
            << player;
        const std::string summary = ReadWhole(folder / "player-summary.json");
        EXPECT_NE(summary.find(std::string("demo.txt: refused (") + spoilt.refusal), std::string::npos) << summary;
        EXPECT_NE(summary.find("list.txt: the game server"), std::string::npos) << summary;
        // Nothing of it was kept for a later launch.
        EXPECT_EQ(ReadWhole(folder / "home" / "Documents" / "save.txt").find("packs/demo.txt"), std::string::npos);
    }
}

// The game server over HTTPS with a certificate the test makes: named with
// that certificate as its root, the game takes the server's texts and
// packs, and its telemetry and analytics batches go up to it; named with
// another (a second certificate the server does not
// hold), the connection is refused with the trust's text and the game goes
// on with its own copies.
TEST(OnlineJourney, OverHttpsTheServerIsTrustedOnlyThroughTheRootItIsNamedWith) {
    const fs::path folder = TestFolder("https");
    const Tls served = MakeCertificate(folder, "server"), other = MakeCertificate(folder, "other");
    RunningServer server(folder / "store", 0, fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", served);
    ASSERT_GT(server.Port(), 0);
    ASSERT_EQ(Play(folder, folder / "home", "online-first-run.input", server.Port(), "trusted", served.certificate), 0)
        << ReadWhole(folder / "trusted.log");
    const std::string trusted = ReadWhole(folder / "trusted-summary.json");
    for (const char* text : {"the remote settings: the game server", "the store overrides B: the game server",
                             "list.txt: the game server", "demo.txt: the game server"})
        EXPECT_NE(trusted.find(text), std::string::npos) << text << " in " << trusted;
    // The telemetry and the analytics batches trust the same root.
    for (const char* request : {"GET /settings/endpoint.json 200", "POST /streams/runner/records 200", "POST /analytics/batch 200"})
        EXPECT_NE(server.Log().find(request), std::string::npos) << request << " in " << server.Log();
    EXPECT_TRUE(CachedEnvelopes(folder / "home").empty());

    const size_t before = server.Log().size();
    ASSERT_EQ(Play(folder, folder / "other-home", "online-relaunch.input", server.Port(), "refused", other.certificate), 0)
        << ReadWhole(folder / "refused.log");
    const std::string refused = ReadWhole(folder / "refused-summary.json");
    EXPECT_NE(refused.find("the remote settings: the game's own copy"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("list.txt: the game server"), std::string::npos) << refused;
    EXPECT_NE(ReadWhole(folder / "refused.log").find("The server's certificate chain is not trusted."), std::string::npos)
        << ReadWhole(folder / "refused.log");
    EXPECT_EQ(server.Log().substr(before).find(" 200 "), std::string::npos) << server.Log().substr(before);
}

// The save's value of a key ("" when it has none): the save file holds a
// key's line, then its value's.
std::string SavedValue(const fs::path& home, const std::string& key) {
    const std::vector<std::string> lines = Lines(ReadWhole(home / "Documents" / "save.txt"));
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == key) return lines[i + 1];
    return {};
}

// Two homes of one player (the deployment's account, signed in on both for
// the test alone) and the game server that keeps his cloud copy.
struct TwoHomes {
    TwoHomes(const std::string& name, const std::string& player)
        : folder(TestFolder(name)), first(folder / "first-home"), second(folder / "second-home"),
          copy(folder / "store" / "cloud" / player / "keyvalue"), server(folder / "store"), account(player.c_str()) {}
    const fs::path folder, first, second, copy;  // copy: the account's copy on the server
    RunningServer server;
    const SignedInAccount account;
};

// A save comparison's screens as the player saw them: every label whole on
// the screen (720 units high, 4:3) and none over another.
void ExpectTheLabelsWholeAndApart(const labellayout::Snapshot& shown) {
    for (const std::string& crossing : labellayout::Crossings(shown)) ADD_FAILURE() << crossing;
    for (const labellayout::LaidOutLabel& label : shown.labels)
        EXPECT_TRUE(label.x0 >= -480 && label.x1 <= 480 && label.y0 >= -360 && label.y1 <= 360)
            << "off screen: " << labellayout::Describe(label);
}

// Cloud saves through the game server, for one player (the deployment's
// account) on two homes: the first home's first launch puts its save up as
// the account's copy, and a second home (a new device) starts with that
// progress; its run's save goes up in its turn, as the copy the first home
// will find.
TEST(OnlineJourney, ASecondHomeOfTheSamePlayerGetsTheFirstsProgress) {
    TwoHomes homes("cloud", "player-7");
    const fs::path &folder = homes.folder, &firstHome = homes.first, &secondHome = homes.second, &copy = homes.copy;
    RunningServer& server = homes.server;
    ASSERT_EQ(Play(folder, firstHome, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    const std::string firstStamp = SavedValue(firstHome, "CloudStamp");
    ASSERT_FALSE(firstStamp.empty());
    EXPECT_NE(ReadWhole(copy).find("\"CloudStamp\":\"" + firstStamp + "\""), std::string::npos) << ReadWhole(copy);

    ASSERT_EQ(Play(folder, secondHome, "online-relaunch.input", server.Port(), "second"), 0) << ReadWhole(folder / "second.log");
    // The first home's progress (its run, its missions) on the second home.
    for (const char* key : {"CloudStamp", "I000", "MissionCompletedCount"}) {
        EXPECT_FALSE(SavedValue(firstHome, key).empty()) << key;
        EXPECT_EQ(SavedValue(secondHome, key), SavedValue(firstHome, key)) << key;
    }

    ASSERT_EQ(Play(folder, secondHome, "online-pack.input", server.Port(), "second-run"), 0)
        << ReadWhole(folder / "second-run.log");
    const std::string secondStamp = SavedValue(secondHome, "CloudStamp");
    EXPECT_NE(secondStamp, firstStamp);
    EXPECT_NE(ReadWhole(copy).find("\"CloudStamp\":\"" + secondStamp + "\""), std::string::npos);
}

// A text of the account's copy on the server ("" when it has none).
std::string CopiedValue(const fs::path& copy, const std::string& key) {
    const std::string text = ReadWhole(copy), opening = "\"" + key + "\":\"";
    const size_t at = text.find(opening);
    if (at == std::string::npos) return {};
    const size_t from = at + opening.size();
    return text.substr(from, text.find('"', from) - from);
}

// A conflict between two homes of one player: the first home's launch puts
// its save up; the second home takes it and plays a later run (a better
// score), whose save goes up in its turn; meanwhile the first home, with
// the server out of reach, buys in the store (more coins). Its next launch
// through the server finds the other copy when it comes back to the front:
// the save comparison opens with the cloud's copy recommended. A copy of
// the home answered with TAKE takes the cloud copy at once, merged into the
// home's save (what only this home holds stays); the home itself answered
// with KEEP is asked to confirm, and its YES puts its own copy up instead.
TEST(OnlineJourney, TwoHomesThatBothMovedOnAreAskedWhichCopyToKeepAndKeepingTheUnrecommendedOneIsConfirmed) {
    TwoHomes homes("conflict", "player-7");
    const fs::path &folder = homes.folder, &first = homes.first, &second = homes.second, &copy = homes.copy;
    RunningServer& server = homes.server;
    ASSERT_EQ(Play(folder, first, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    ASSERT_EQ(Play(folder, second, "online-relaunch.input", server.Port(), "second"), 0) << ReadWhole(folder / "second.log");
    ASSERT_EQ(Play(folder, second, "missions.input", server.Port(), "second-run"), 0) << ReadWhole(folder / "second-run.log");
    // The results put the save up as they finish; the boosts their reward
    // pop-ups grant after that (headstarts, Row03, and the second upgrade
    // row's count, Row02) go up when that home next comes back to the
    // front, and so the cloud's copy holds all of its progress however late
    // the results finished.
    ASSERT_EQ(Play(folder, second, "online-back-to-front.input", server.Port(), "second-again"), 0)
        << ReadWhole(folder / "second-again.log");
    const fs::path ads = folder / "video-completed.json";
    std::ofstream(ads) << R"({"video": true, "status": "completed"})";
    ASSERT_EQ(Play(folder, first, "store.input", ClosedPort(folder), "offline-store", {}, "--video-ads '" + ads.string() + "'"),
              0)
        << ReadWhole(folder / "offline-store.log");
    // Each copy ahead in something: the cloud's in the best score, this
    // home's in coins; and only this home owns the store's gift.
    const std::string cloudStamp = CopiedValue(copy, "CloudStamp");
    ASSERT_EQ(cloudStamp, SavedValue(second, "CloudStamp"));
    ASSERT_NE(SavedValue(first, "CloudStamp"), cloudStamp);
    ASSERT_GT(std::stoi(CopiedValue(copy, "BestScore")), std::stoi(SavedValue(first, "BestScore")));
    ASSERT_GT(std::stoi(SavedValue(first, "RingBalance")), std::stoi(CopiedValue(copy, "RingBalance")));
    const std::string ownedHere = SavedValue(first, "StoreOwnedItems");
    ASSERT_FALSE(ownedHere.empty());
    ASSERT_TRUE(CopiedValue(copy, "StoreOwnedItems").empty());
    const std::string cloudCopy = ReadWhole(copy);
    const fs::path taker = folder / "taking-home";
    fs::copy(first, taker, fs::copy_options::recursive);

    // The same home on a device signed in to no cloud account: back at the
    // front no comparison opens, nothing of the cloud is asked for or put
    // up, and the home plays on with its own progress.
    const fs::path signedOut = folder / "signed-out-home";
    fs::copy(first, signedOut, fs::copy_options::recursive);
    const size_t cloudRequests = Count(server.Log(), " /cloud/");
    unsetenv("ORVAN_CLOUD_ACCOUNT");
    const int signedOutStatus = Play(folder, signedOut, "online-no-account.input", server.Port(), "no-account", {},
                                     "--capture '" + (folder / "no-account-frames").string() + "'");
    setenv("ORVAN_CLOUD_ACCOUNT", "player-7", 1);
    ASSERT_EQ(signedOutStatus, 0) << ReadWhole(folder / "no-account.log");
    const std::string signedOutSummary = ReadWhole(folder / "no-account-summary.json");
    const std::vector<std::string> signedOutMenus = gamerun::SummaryList(signedOutSummary, "menu events");
    EXPECT_EQ(std::count(signedOutMenus.begin(), signedOutMenus.end(), "ScreenClosing(CloudConflictScreen)"), 0)
        << signedOutSummary;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(signedOutSummary))
        for (const labellayout::LaidOutLabel& label : shown.labels)
            EXPECT_EQ(label.path.find("/CloudConflict"), std::string::npos) << "frame " << shown.frame << ": " << label.path;
    EXPECT_EQ(Count(server.Log(), " /cloud/"), cloudRequests) << server.Log();
    for (const char* key : {"CloudStamp", "BestScore", "RingBalance", "StoreOwnedItems"})
        EXPECT_EQ(SavedValue(signedOut, key), SavedValue(first, key)) << key;
    EXPECT_EQ(ReadWhole(copy), cloudCopy);

    // A copy of the home answered with TAKE (the recommended copy, so no
    // confirmation): the cloud's copy merged into its save, the gift only
    // this home holds kept, and nothing put up (the account's copy is the
    // other home's).
    ASSERT_EQ(Play(folder, taker, "online-conflict-take.input", server.Port(), "take"), 0) << ReadWhole(folder / "take.log");
    const std::vector<std::string> taken = gamerun::SummaryList(ReadWhole(folder / "take-summary.json"), "menu events");
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "ScreenClosing(CloudConflictScreen)"), 1);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "ScreenClosing(CloudConflictConfirmScreen)"), 0);
    for (const char* key : {"CloudStamp", "BestScore", "RingBalance", "Row02", "Row03"})
        EXPECT_EQ(SavedValue(taker, key), CopiedValue(copy, key)) << key;
    EXPECT_EQ(SavedValue(taker, "StoreOwnedItems"), ownedHere);
    EXPECT_EQ(ReadWhole(copy), cloudCopy);

    // The home itself answered with KEEP: this home's copy is not the
    // recommended one, so KEEP asks to confirm (what the cloud's copy holds
    // that would be lost), and its YES puts this home's copy up as the
    // account's, its coins and gift with it, stamped anew.
    const std::string keptRings = SavedValue(first, "RingBalance"), keptBest = SavedValue(first, "BestScore");
    const std::string ringsAhead = "+" + std::to_string(std::stoi(keptRings) - std::stoi(CopiedValue(copy, "RingBalance")));
    ASSERT_EQ(Play(folder, first, "online-conflict.input", server.Port(), "conflict", {},
                   "--capture '" + (folder / "conflict-frames").string() + "'"),
              0)
        << ReadWhole(folder / "conflict.log");
    const std::string summary = ReadWhole(folder / "conflict-summary.json");
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(CloudConflictScreen)"), 1) << summary;
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(CloudConflictConfirmScreen)"), 1) << summary;
    // Both screens as the player saw them: each side's rows a line each,
    // every label whole on the screen and none over another.
    bool sidesShown = false, lostShown = false, ringsShown = false;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary)) {
        const auto has = [&](const std::string& part) {
            return std::any_of(shown.labels.begin(), shown.labels.end(),
                               [&](const labellayout::LaidOutLabel& l) { return l.path.find(part) != std::string::npos; });
        };
        if (!has("/CloudConflict")) continue;
        SCOPED_TRACE("the labels of frame " + std::to_string(shown.frame));
        if (!sidesShown && has("/LocalGrid/00_") && has("/CloudGrid/01_")) {
            // Each row with its kind's icon: the cloud's records a gold cup on
            // a purple disc, its missions a pennant on a red one.
            const fs::path frame = FrameFile(folder / "conflict-frames", shown.frame);
            EXPECT_GT(PixelsNear(frame, 0x7E57C2), 10) << frame;
            EXPECT_GT(PixelsNear(frame, 0xE53935), 10) << frame;
        }
        // This home's side counts the rings it has more than the cloud's copy.
        for (const labellayout::LaidOutLabel& label : shown.labels)
            if (label.path.ends_with("/LocalGrid/00_Rings/Amount")) {
                EXPECT_EQ(label.text, ringsAhead);
                ringsShown = true;
            }
        sidesShown = sidesShown || (has("/LocalGrid/00_") && has("/CloudGrid/01_"));
        lostShown = lostShown || has("/LostGrid/00_");
        ExpectTheLabelsWholeAndApart(shown);
    }
    EXPECT_TRUE(sidesShown);
    EXPECT_TRUE(lostShown);
    EXPECT_TRUE(ringsShown);
    for (const char* key : {"CloudStamp", "RingBalance", "StoreOwnedItems"})
        EXPECT_EQ(CopiedValue(copy, key), SavedValue(first, key)) << key;
    EXPECT_EQ(SavedValue(first, "RingBalance"), keptRings);
    EXPECT_EQ(SavedValue(first, "BestScore"), keptBest);
    EXPECT_NE(CopiedValue(copy, "CloudStamp"), cloudStamp);
}

// The menu's high-resolution art on a tablet whose screen has twice the
// pixels (the third tablet, 1024x768 at twice the pixels), on a home reached
// by play (the first launch, without the server): with the server the
// bundle cache fetches the first start-up bundle, checked against the
// server's list, and the store's atlas and font and the loadout's atlas draw
// from it; the store the player opens shows the same screen with sharper
// icons and texts. The same launch without the server draws the game's own
// art, and a phone (the first launch with the server) fetches no start-up
// bundle at all.
TEST(OnlineJourney, OnATabletWithTwiceThePixelsTheStoreDrawsTheServersHighResolutionArt) {
    const fs::path folder = TestFolder("hd-art");
    const fs::path home = folder / "home", own = folder / "own-art-home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    EXPECT_EQ(server.Log().find("hdui"), std::string::npos) << "a phone fetched the start-up bundle\n" << server.Log();
    fs::copy(home, own, fs::copy_options::recursive);
    const std::string tablet = " --screen 1024x768@2 --model iPad3,1 --capture-frames 400-560 --capture '";
    ASSERT_EQ(Play(folder, home, "online-hd.input", server.Port(), "hd", {}, tablet + (folder / "hd").string() + "'"), 0)
        << ReadWhole(folder / "hd.log");
    ASSERT_EQ(Play(folder, own, "online-hd.input", ClosedPort(folder), "own", {}, tablet + (folder / "own").string() + "'"), 0)
        << ReadWhole(folder / "own.log");
    EXPECT_EQ(Count(server.Log(), "GET /bundles/hdui-1.orvan3d 200"), 1u) << server.Log();
    const std::string hd = ReadWhole(folder / "hd.log");
    for (const char* swapped : {"the atlas of StoreAtlas draws from storeatlas_hd", "the font of StoreAtlas draws from storeatlas_hd",
                                "the atlas of LoadoutAtlas draws from loadoutatlas_hd"})
        EXPECT_NE(hd.find(std::string("HdAssetSwap: ") + swapped), std::string::npos) << swapped << "\n" << hd;
    EXPECT_EQ(ReadWhole(folder / "own.log").find("HdAssetSwap: "), std::string::npos);
    // The items page a second after its tab, in both launches.
    const std::string summary = ReadWhole(folder / "hd-summary.json");
    const int shown = gamerun::InputLineFrame(summary, "frame 360 tap-object ItemsTab") + 60;
    ASSERT_EQ(shown, gamerun::InputLineFrame(ReadWhole(folder / "own-summary.json"), "frame 360 tap-object ItemsTab") + 60);
    const fs::path sharp = FrameFile(folder / "hd", shown), plain = FrameFile(folder / "own", shown);
    ASSERT_TRUE(fs::exists(sharp) && fs::exists(plain)) << sharp;
    const int sharpEdges = HardEdges(sharp), plainEdges = HardEdges(plain);
    EXPECT_GT(sharpEdges, plainEdges + plainEdges / 10) << sharp << " " << sharpEdges << ", " << plain << " " << plainEdges;
}

// The friends' leaderboard of a player signed in to the social network on
// an earlier launch (social-friends.txt, a home reached by the first launch
// with the server): the network's profile pictures of his friends come from
// the game's server, which has Bo's (drawn by the data builder) and answers
// 404 for Cy's; the home's board lists both, Bo with his picture, Cy with
// the board's own placeholder.
TEST(OnlineJourney, TheFriendsLeaderboardShowsTheFriendsPicturesTheServerHasAndThePlaceholderForTheOthers) {
    const fs::path folder = TestFolder("friends");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    const std::string network = " --social-network '" +
                                (fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs" / "social-friends.txt").string() + "'";
    const std::string capture = " --screen 320x240@2 --capture-frames 299 --capture '" + (folder / "frames").string() + "'";
    ASSERT_EQ(Play(folder, home, "online-friends.input", server.Port(), "board", {}, network + capture, 300), 0)
        << ReadWhole(folder / "board.log");
    const std::string log = server.Log();
    const auto drawn = fs::file_size(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw" / "social" / "5552.png");
    EXPECT_EQ(Count(log, "GET /social/5552/picture 200 " + std::to_string(drawn) + " B (in 0 B) profile picture"), 1u) << log;
    EXPECT_EQ(Count(log, "GET /social/5553/picture 404"), 1u) << log;
    EXPECT_NE(ReadWhole(folder / "board.log").find("Community.OnRefreshSuccess(MainScore\\n2\\n)"), std::string::npos);
    const std::string summary = ReadWhole(folder / "board-summary.json");
    const int filled = gamerun::InputLineFrame(summary, "frame 1 wait-object Row01 600");
    ASSERT_GT(filled, 0) << summary;
    ASSERT_LT(filled, 299);
    const std::vector<labellayout::Snapshot> layouts = labellayout::Snapshots(summary);
    ASSERT_FALSE(layouts.empty());
    EXPECT_EQ(labellayout::LabelsUnder(layouts.back(), "/Leaderboard/Rows/"),
              (std::vector<std::string>{"Row00/Name Bo", "Row00/Rank 1", "Row00/Score 5,000", "Row01/Name Cy",
                                        "Row01/Rank 2", "Row01/Score 900"}));
    // The pictures left of the ranks: Bo's pale yellow ground and green
    // jumper; Cy's the placeholder's blue squares, none of Bo's colours.
    golden::Image shown;
    ASSERT_TRUE(golden::ReadPNG(FrameFile(folder / "frames", 299).string(), shown));
    const auto near = [&](int top, uint32_t colour) {
        int count = 0;
        for (int y = top; y < top + 16; ++y)
            for (int x = 462; x < 478; ++x) {
                const uint8_t* p = &shown.rgba[(size_t(y) * size_t(shown.width) + size_t(x)) * 4];
                count += std::abs(p[0] - int(colour >> 16)) + std::abs(p[1] - int(colour >> 8 & 0xFF)) +
                             std::abs(p[2] - int(colour & 0xFF)) < 60;
            }
        return count;
    };
    ASSERT_EQ(shown.width, 640);
    EXPECT_GT(near(110, 0xF6E27A), 20);
    EXPECT_GT(near(110, 0x2E9E5B), 5);
    EXPECT_EQ(near(130, 0xF6E27A) + near(130, 0x2E9E5B), 0);
    EXPECT_GT(near(130, 0x78A0DC) + near(130, 0x3C5A96), 80);
}

// A run's score on the social network: the player of social-friends.txt,
// signed in on an earlier launch (the network's cached token holds the
// publish permission), plays the boss's guided run on the home the first
// launch with the server left (online-social-score.input). The game's
// server stands in for the network's graph: asked for his score, it has
// none, and the run's goes up and is kept; the board the home loads again
// after the run lists him with it between his two friends, in the order of
// their scores, where before the run it listed the friends alone.
TEST(OnlineJourney, ARunsScoreGoesToTheSocialNetworkOnTheServerAndTheFriendsBoardListsIt) {
    const fs::path folder = TestFolder("social-score");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    const std::string network = " --social-network '" +
                                (fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs" / "social-friends.txt").string() + "'";
    const std::string capture = " --screen 320x240@2 --capture-frames 40,1799 --capture '" + (folder / "frames").string() + "'";
    ASSERT_EQ(Play(folder, home, "online-social-score.input", server.Port(), "score", {}, network + capture, 1800), 0)
        << ReadWhole(folder / "score.log");
    const std::string summary = ReadWhole(folder / "score-summary.json");
    const std::vector<double> scores = gamerun::SummaryNumbers(summary, "run scores");
    ASSERT_FALSE(scores.empty());
    const long long score = std::llround(scores.back());
    ASSERT_GT(score, 900);  // above Cy's, below Bo's
    ASSERT_LT(score, 5000);
    ASSERT_EQ(gamerun::EventCount(summary, "RunEnded"), 1u) << summary.substr(0, 4000);
    const std::string log = server.Log();
    const size_t asked = log.find("GET /social/5551/scores 200 12 B (in 0 B) a player's social score");
    const size_t posted = log.find("POST /social/5551/scores 200 17 B (in " + std::to_string(("score=" + std::to_string(score)).size()) +
                                   " B) social score " + std::to_string(score) + " kept");
    ASSERT_NE(asked, std::string::npos) << log;
    ASSERT_NE(posted, std::string::npos) << log;
    EXPECT_LT(asked, posted);
    EXPECT_EQ(Count(log, "POST /social/"), 1u) << log;
    EXPECT_EQ(ReadWhole(folder / "store" / "social" / "scores.txt"), "5551 " + std::to_string(score) + "\n");
    const std::string player = ReadWhole(folder / "score.log");
    EXPECT_NE(player.find("Community.OnSocialNetworkSendScoreComplete(true)"), std::string::npos) << player;
    // The score went with Ada's sign-in token, written in neither log.
    const std::string token = gameserver::PlayerToken(kAccountSecret, "social", kSocialPlayer);
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(player.find(token), std::string::npos);
    EXPECT_EQ(summary.find(token), std::string::npos);
    // The board before the run and after it, as the labels read.
    const std::vector<labellayout::Snapshot> layouts = labellayout::Snapshots(summary);
    const int played = gamerun::FirstEventFrame(summary, "RunStarted");
    const auto before = std::find_if(layouts.rbegin(), layouts.rend(), [&](const auto& l) { return l.frame < played; });
    ASSERT_NE(before, layouts.rend());
    EXPECT_EQ(BoardRowsTopDown(*before), (std::vector<std::string>{"1 Bo 5,000", "2 Cy 900"}));
    ASSERT_FALSE(layouts.empty());
    const auto thousands = [](std::string digits) {
        for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
        return digits;
    };
    EXPECT_EQ(BoardRowsTopDown(layouts.back()),
              (std::vector<std::string>{"1 Bo 5,000", "2 Ada " + thousands(std::to_string(score)), "3 Cy 900"}));
    const std::vector<std::string> social = gamerun::SummaryList(summary, "social events");
    ASSERT_FALSE(social.empty());
    EXPECT_EQ(social.back(), "LeaderboardLoaded MainScore scores rows 4 own 2:" + std::to_string(score)) << summary.substr(0, 4000);
    EXPECT_GT(layouts.back().frame, gamerun::EventFrames(summary, "RunEnded").back());
    // The home's right column with the friends' board and the current pack's
    // badge both up: every label apart from the others, and every picture
    // (the pack's art among them) over none but as meant.
    ASSERT_FALSE(labellayout::LabelsUnder(layouts.back(), "/PackBadge/").empty());
    EXPECT_EQ(labellayout::Crossings(layouts.back()), std::vector<std::string>{});
    const std::vector<labellayout::WidgetSnapshot> widgets = labellayout::WidgetSnapshots(summary);
    ASSERT_FALSE(widgets.empty());
    EXPECT_EQ(labellayout::WidgetFaults(widgets.back(), 4.0 / 3), std::vector<std::string>{});
    // The frame: the board's second row in the light digits of a score.
    golden::Image shown;
    ASSERT_TRUE(golden::ReadPNG(FrameFile(folder / "frames", 1799).string(), shown));
    ASSERT_EQ(shown.width, 640);
    int light = 0;
    for (const labellayout::LaidOutLabel& label : layouts.back().labels) {
        if (!label.path.ends_with("/Leaderboard/Rows/Row01/Score")) continue;
        for (int y = int((360 - label.y1) * 2 / 3); y < int((360 - label.y0) * 2 / 3); ++y)
            for (int x = int((label.x0 + 480) * 2 / 3); x < int((label.x1 + 480) * 2 / 3); ++x) {
                const uint8_t* p = &shown.rgba[(size_t(y) * size_t(shown.width) + size_t(x)) * 4];
                light += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
    }
    EXPECT_GT(light, 20);
}

// The special offers, off in the game's own settings, turned on by the game
// server's: on a home reached by play (the first launch, with no server),
// a launch through the server: the home's OFFER shows the offer its list holds for the player
// (the headstart), and BUY buys it with the coins the store's free gift
// paid for; the offer's show is counted and saved, reported to analytics
// and in the telemetry that went up. Without the server the same script's
// OFFER shows nothing and nothing is bought.
TEST(OnlineJourney, TheServersSettingsTurnTheSpecialOfferOnAndItIsShownAndBought) {
    const fs::path folder = TestFolder("special-offer");
    const fs::path home = folder / "home", offline = folder / "offline-home";
    std::vector<std::string> received;
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    fs::copy(home, offline, fs::copy_options::recursive);
    {
        RunningServer server(folder / "store");
        const int headstarts = std::stoi(SavedValue(home, "Row03").substr(SavedValue(home, "Row03").find(',') + 1));
        const std::string rings = SavedValue(home, "RingBalance");
        ASSERT_EQ(Play(folder, home, "special-offer.input", server.Port(), "offer"), 0) << ReadWhole(folder / "offer.log");
        const std::string summary = ReadWhole(folder / "offer-summary.json");
        EXPECT_NE(summary.find("the settings override A: the game server"), std::string::npos) << summary;
        const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
        EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(SpecialOfferScreen)"), 1) << summary;
        const std::vector<std::string> bought = gamerun::SummaryList(summary, "purchase events");
        ASSERT_GE(bought.size(), 3u) << summary;
        EXPECT_EQ((std::vector<std::string>(bought.end() - 3, bought.end())),
                  (std::vector<std::string>{"StorePurchaseStarted(headstart)", "BalanceDelta(-500)",
                                            "StorePurchaseCompleted(headstart, Succeeded)"}))
            << summary;
        const std::string after = std::to_string(std::stoi(rings) + 1500 - 500);
        EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances before"), "\"coins " + rings + " gems 0\"");
        EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances"), "\"coins " + after + " gems 0\"");
        EXPECT_EQ(SavedValue(home, "RingBalance"), after);
            EXPECT_EQ(SavedValue(home, "SpecialOfferItem"), "headstart");
        EXPECT_EQ(SavedValue(home, "SpecialOfferShowCount"), "1");
        const std::string kept = ReadWhole(home / "Documents" / "analytics-events.jsonl");
        EXPECT_NE(kept.find(R"({"name":"SpecialOfferShown","parameters":{"offer":"headstart_offer","context":"Popup","priceStandard":500)"),
                  std::string::npos)
            << kept;
        received = Received(folder / "store");
    }
    EXPECT_TRUE(Has(received, R"("e":"specialofferreport","p":{"name":"Headstart offer")"));
    EXPECT_TRUE(Has(received, R"("e":"itembought","p":{"nextpaymenttype":"Standard","paidprice":"500")"));

    // No server: the game's own settings keep the offers off.
    EXPECT_EQ(Play(folder, offline, "special-offer.input", ClosedPort(folder), "offline"), 3) << ReadWhole(folder / "offline.log");
    const std::string summary = ReadWhole(folder / "offline-summary.json");
    EXPECT_NE(summary.find("OfferBuy"), std::string::npos) << summary;  // the wait that found no offer
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(SpecialOfferScreen)"), 0) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "purchase events").back(), "StorePurchaseCompleted(coins_small, Succeeded)");
    EXPECT_EQ(SavedValue(offline, "SpecialOfferShowCount"), "0");
}


// A game server whose settings leave the revive tokens' item in the game
// (setting 20 at 0) sells no revive: a death offers the rewarded video
// alone (online-revive-video.input, the video service filling every
// request). The store's packs, looked at before the run, asked for a video;
// the death's offer shows WATCH alone with its countdown and NO THANKS, no
// REVIVE and no price; the video watched to its end revives the hero, the
// next death offers WATCH alone again and its NO THANKS ends the run. The
// save counts one video revive and two offers, nothing bought. With the
// server's own settings the same death offers REVIVE beside the video.
TEST(OnlineJourney, TheServersSettingsWithoutTheBoughtReviveOfferTheVideoAloneAndItsWatchRevives) {
    const fs::path folder = TestFolder("video-revive");
    const fs::path home = folder / "home";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    const fs::path served = folder / "served", both = folder / "both-home";
    fs::copy(home, both, fs::copy_options::recursive);
    fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", served, fs::copy_options::recursive);
    std::string settings = ReadWhole(served / "settings" / "override-a.txt");
    ASSERT_NE(settings.rfind('}'), std::string::npos) << settings;
    settings.insert(settings.rfind('}'), "\tsetting20 = 0\n");
    fs::remove(served / "settings" / "override-a.txt");
    std::ofstream(served / "settings" / "override-a.txt") << settings;
    std::ofstream(folder / "video.json") << R"({"video": true, "status": "completed", "delay": 0})";
    const std::string video = "--video-ads '" + (folder / "video.json").string() + "'";
    const auto number = [](const fs::path& at, const std::string& key) {
        const std::string value = SavedValue(at, key);
        return value.empty() ? 0 : std::stoi(value);
    };
    std::map<std::string, int> before;
    for (const char* stat : {"I055", "I056", "I057", "I058", "I060"}) before[stat] = number(home, stat);
    {
        RunningServer server(folder / "store", 0, served);
        ASSERT_EQ(Play(folder, home, "online-revive-video.input", server.Port(), "video", {}, video, 2600), 0)
            << ReadWhole(folder / "video.log");
    }
    const std::string summary = ReadWhole(folder / "video-summary.json");
    EXPECT_NE(summary.find("the settings override A: the game server"), std::string::npos) << summary;
    const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
    const std::vector<int> offers = frames("ReviveOfferToggle"), revived = frames("HeroRevived"),
                           granted = frames("GrantRequested"), declined = frames("ReviveDeclined"),
                           ended = frames("RunEnded");
    ASSERT_EQ(frames("RunStarted").size(), 1u) << summary;
    ASSERT_EQ(revived.size(), 1u) << summary;
    ASSERT_EQ(declined.size(), 1u) << summary;
    EXPECT_EQ(revived, granted);
    EXPECT_EQ(ended, declined);
    ASSERT_GE(offers.size(), 3u) << summary;  // shown, armed by the revive, shown again
    EXPECT_LT(offers.front(), revived[0]);
    EXPECT_LT(revived[0] + 60, declined[0]);
    EXPECT_EQ(gamerun::SummaryList(summary, "revive videos"), std::vector<std::string>{"completed"});
    EXPECT_TRUE(frames("ReviveTokensNeeded").empty()) << summary;
    EXPECT_TRUE(gamerun::SummaryList(summary, "purchase events").empty()) << summary;
    // Every frame of the offer the player saw: WATCH and NO THANKS, never a
    // REVIVE or a price; in both offers.
    std::vector<int> watching;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        bool watch = false;
        for (const labellayout::LaidOutLabel& label : shot.labels) {
            if (!label.path.starts_with("Run Panels/ReviveOffer/")) continue;
            EXPECT_TRUE(label.path == "Run Panels/ReviveOffer/VideoShown" || label.path == "Run Panels/ReviveOffer/ReviveDeclineButton")
                << "frame " << shot.frame << ": " << label.path << " " << label.text;
            watch = watch || (label.path == "Run Panels/ReviveOffer/VideoShown" && label.text == "WATCH");
        }
        if (watch) watching.push_back(shot.frame);
    }
    EXPECT_TRUE(std::any_of(watching.begin(), watching.end(), [&](int f) { return f > offers.front() && f < revived[0]; }))
        << summary.substr(0, 3000);
    EXPECT_TRUE(std::any_of(watching.begin(), watching.end(), [&](int f) { return f > revived[0] && f < declined[0]; }))
        << summary.substr(0, 3000);
    const auto grew = [&](const std::string& key) { return number(home, key) - before[key]; };
    EXPECT_EQ(grew("I055"), 1);
    EXPECT_EQ(grew("I056"), 1);
    EXPECT_EQ(grew("I057"), 0);
    EXPECT_EQ(grew("I058"), 1);
    EXPECT_EQ(grew("I060"), 2);

    // The server's own settings: the same look at the store and the same
    // death offer the bought revive beside the video (the script, waiting
    // for the WATCH alone, stops there).
    {
        RunningServer server(folder / "store-both");
        EXPECT_EQ(Play(folder, both, "online-revive-video.input", server.Port(), "both", {}, video, 2600), 3)
            << ReadWhole(folder / "both.log");
    }
    const std::string bothSummary = ReadWhole(folder / "both-summary.json");
    bool paidShown = false;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(bothSummary))
        for (const labellayout::LaidOutLabel& label : shot.labels)
            paidShown = paidShown || (label.path.starts_with("Run Panels/ReviveOffer/PaidVideo") && label.text == "REVIVE");
    EXPECT_TRUE(paidShown) << bothSummary.substr(0, 3000);
}

// A game server whose settings ask the loadout to fill its slots by itself
// (setting 22 at 1): on a first launch through it (online-pick-boosts.input)
// the post-run PICK BOOSTS opens the loadout, which puts a boost (the seed's pick) in
// its first slot with no tap of the player's (the boost's present and the
// boost given follow), and GO starts the second run with that boost alone.
// With the server's own settings the same invitation leaves every slot
// empty, and the script, waiting for the present, stops there.
TEST(OnlineJourney, TheServersSettingsHaveTheLoadoutFillItsFirstSlotByItself) {
    const fs::path folder = TestFolder("auto-fill");
    const fs::path served = folder / "served";
    fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", served, fs::copy_options::recursive);
    std::string settings = ReadWhole(served / "settings" / "override-a.txt");
    ASSERT_NE(settings.rfind('}'), std::string::npos) << settings;
    settings.insert(settings.rfind('}'), "\tsetting22 = 1\n");
    fs::remove(served / "settings" / "override-a.txt");
    std::ofstream(served / "settings" / "override-a.txt") << settings;
    {
        RunningServer server(folder / "store", 0, served);
        ASSERT_EQ(Play(folder, folder / "home", "online-pick-boosts.input", server.Port(), "filled", {}, {}, 2600), 0)
            << ReadWhole(folder / "filled.log");
    }
    const std::string summary = ReadWhole(folder / "filled-summary.json");
    EXPECT_NE(summary.find("the settings override A: the game server"), std::string::npos) << summary;
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    const auto loadout = std::find(menus.begin(), menus.end(), "PanelShown(BoostLoadout)");
    ASSERT_NE(loadout, menus.end()) << summary;
    std::vector<std::string> bought, started;
    for (const std::string& line : gamerun::SummaryList(summary, "analytics relay")) {
        if (line.rfind("ItemBought(", 0) == 0) bought.push_back(line.substr(line.find("boughtItemId=")));
        if (line.rfind("RunStart(", 0) == 0) started.push_back(line);
    }
    // The fill picks among the boosts the player can have at random (the
    // run's seed decides which; the new player's gift has given him units
    // of each, so nothing need be bought): the second run starts with that
    // one boost alone.
    ASSERT_EQ(started.size(), 2u) << summary;
    const size_t equipped = started[1].find("equipped=Row1");
    ASSERT_NE(equipped, std::string::npos) << started[1];
    const char row = started[1][equipped + 13];
    EXPECT_TRUE(row >= '1' && row <= '5') << started[1];
    EXPECT_EQ(started[1].substr(equipped + 14, 18), "|NoneText|NoneText") << started[1];
    EXPECT_LE(bought.size(), 1u) << summary;
    // The player tapped nothing on the loadout before GO: the present's and
    // the given boost's buttons are the only taps between the invitation
    // and GO.
    std::vector<std::string> taps;
    bool after = false;
    for (const auto& line : gamerun::ParsedSummary(summary).at("input")) {
        const std::string text = line.at("text").get<std::string>();
        if (text.find("tap-object BoostPromptShown") != std::string::npos) after = true;
        else if (after && text.find(" tap") != std::string::npos) taps.push_back(text.substr(text.find(" tap")));
        if (text.find("tap 160 203") != std::string::npos) break;
    }
    EXPECT_EQ(taps, (std::vector<std::string>{" tap-object ContinueButton", " tap-object PlainContinue", " tap 160 203"}));

    // The server's own settings: the invitation's loadout fills nothing.
    {
        RunningServer server(folder / "store-own");
        EXPECT_EQ(Play(folder, folder / "own-home", "online-pick-boosts.input", server.Port(), "own", {}, {}, 2600), 3)
            << ReadWhole(folder / "own.log");
    }
    const std::string own = ReadWhole(folder / "own-summary.json");
    EXPECT_EQ(own.find("ItemBought("), std::string::npos) << own;
    const std::vector<std::string> ownMenus = gamerun::SummaryList(own, "menu events");
    EXPECT_NE(std::find(ownMenus.begin(), ownMenus.end(), "PanelShown(BoostLoadout)"), ownMenus.end()) << own;
}

// Pixels of a captured frame's box (left, top, right, bottom exclusive)
// whose colour passes the test.
template <typename Test>
int CountIn(const fs::path& frame, int left, int top, int right, int bottom, Test test) {
    golden::Image shown;
    EXPECT_TRUE(golden::ReadPNG(frame.string(), shown)) << frame;
    int count = 0;
    for (int y = top; y < bottom && y < shown.height; ++y)
        for (int x = left; x < right && x < shown.width; ++x) {
            const uint8_t* p = &shown.rgba[(size_t(y) * size_t(shown.width) + size_t(x)) * 4];
            count += test(int(p[0]), int(p[1]), int(p[2]));
        }
    return count;
}

// The home's offers in one journey, on a home reached by play and through
// the game server (whose settings turn the special offers on), the ad
// service's video watched to its end: after the player's sixth run the
// store's offer of its free gift comes up and its BUY takes the ten gems;
// the coin bag turns them into coins, which buy the special offer the
// home's OFFER shows (the headstart); the second promo card sells one
// magnet for a ring; the rewarded offer's DOUBLE RINGS is claimed once its
// video has played. The summary's balances, the save and the telemetry the
// SDK cached and sent up agree on each step.
TEST(OnlineJourney, TheHomesOffersAreShownByTheirRulesAndBoughtOneAfterTheOther) {
    const fs::path folder = TestFolder("offers");
    const fs::path home = folder / "home", frames = folder / "frames";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    ASSERT_EQ(SavedValue(home, "SecondCurrencyBalance"), "0");
    const std::string rings = SavedValue(home, "RingBalance");
    const fs::path video = folder / "video.json";
    std::ofstream(video) << R"({"video": true, "status": "completed", "delay": 0})";
    fs::create_directories(frames);
    std::vector<std::string> received;
    std::string summary;
    {
        RunningServer server(folder / "store");
        ASSERT_EQ(Play(folder, home, "offers.input", server.Port(), "offers", {},
                       "--video-ads '" + video.string() + "' --capture '" + frames.string() +
                           "' --draw captured --capture-frames 4100-5200",
                       6000),
                  0)
            << ReadWhole(folder / "offers.log");
        summary = ReadWhole(folder / "offers-summary.json");
        received = Received(folder / "store");
    }
    EXPECT_EQ(gamerun::SummaryList(summary, "store offers"), std::vector<std::string>{"shown free_gift"}) << summary;
    // The home's first card is the one the cards' shuffle puts first, its
    // seed the game clock's as the home first shows them (the runner's card
    // here); the next is the magnet's, which is bought.
    EXPECT_EQ(gamerun::SummaryList(summary, "promo cards"),
              (std::vector<std::string>{"shown promo_character", "shown promo_magnet", "buy boost_magnet"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "purchase events"),
              (std::vector<std::string>{
                  "StorePurchaseStarted(free_gift)", "CounterChanged(10, 0)", "StorePurchaseCompleted(free_gift, Succeeded)",
                  "StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)", "BalanceDelta(1500)",
                  "StorePurchaseCompleted(coins_small, Succeeded)", "StorePurchaseStarted(headstart)", "BalanceDelta(-500)",
                  "StorePurchaseCompleted(headstart, Succeeded)", "StorePurchaseStarted(boost_magnet)", "BalanceDelta(-1)",
                  "StorePurchaseCompleted(boost_magnet, Succeeded)", "StorePurchaseStarted(rewardedofferitem)",
                  "StorePurchaseCompleted(rewardedofferitem, Pending)"}))
        << summary;
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    for (const char* screen : {"ScreenClosing(StoreOfferPopupScreen)", "ScreenClosing(SpecialOfferScreen)", "ScreenClosing(RatePromptScreen)"})
        EXPECT_EQ(std::count(menus.begin(), menus.end(), screen), 1) << screen << "\n" << summary;
    EXPECT_EQ(gamerun::EventFrames(summary, "ActionItemAwarded").size(), 1u) << summary;

    // The balances before and after, and the save holding the same.
    const std::string after = std::to_string(std::stoi(rings) + 1500 - 500 - 1);
    EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances before"), "\"coins " + rings + " gems 0\"");
    EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances"), "\"coins " + after + " gems 0\"");
    EXPECT_EQ(SavedValue(home, "RingBalance"), after);
    EXPECT_EQ(SavedValue(home, "SecondCurrencyBalance"), "0");
    EXPECT_EQ(SavedValue(home, "StoreOwnedItems"), "free_gift");
    EXPECT_EQ(SavedValue(home, "I000"), "6");
    EXPECT_EQ(SavedValue(home, "OfferShowCount"), "1");
    EXPECT_EQ(SavedValue(home, "SpecialOfferItem"), "headstart");
    EXPECT_EQ(SavedValue(home, "SpecialOfferShowCount"), "1");
    EXPECT_EQ(SavedValue(home, "RewardedOfferClaimCount"), "1");

    // The economy's events, as the SDK cached them and the server took them.
    for (const char* event :
         {R"("resourcename":"SecondCurrencyName","resourcekind":"Pack","amount":"10","balance":"10","source":"free item")",
          R"("e":"itembought","p":{"nextpaymenttype":"Premium","paidprice":"10","paidbalance":"10","resourcekind":"Pack")",
          R"("e":"specialofferreport","p":{"name":"Headstart offer")",
          R"("e":"itembought","p":{"nextpaymenttype":"Standard","paidprice":"500")",
          R"("nextpaymenttype":"Standard","paidprice":"1")", R"("boughtitemid":"boost_magnet")",
          R"("e":"rewardedadstart","p":{"adprovider":"1","rewardname":"DeviceGated","rewardamount":"rewardedofferitem"})"})
        EXPECT_TRUE(Has(received, event)) << event;

    // What the player sees at each offer (found by the taps' frames, which
    // move with the server's answers): the gift's card with its gold title
    // and green BUY; the special offer's white title, the headstart's green
    // round icon and the white BUY; the magnet's card with its price
    // (yellow) above its BUY (green).
    const auto frame = [&](const char* line, int offset) {
        return FrameFile(frames, gamerun::InputLineFrame(summary, line) + offset);
    };
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 170 && b < 120; };
    const auto green = [](int r, int g, int b) { return r < 150 && g > 200 && b < 150; };
    const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    const fs::path gift = frame("frame 30 tap-object StoreOfferBuy", -1);
    EXPECT_GT(CountIn(gift, 100, 76, 220, 92, gold), 50);
    EXPECT_GT(CountIn(gift, 100, 146, 140, 161, green), 10);
    const fs::path special = frame("frame 30 tap-object OfferBuy", -1);
    EXPECT_GT(CountIn(special, 100, 40, 220, 58, white), 50);
    EXPECT_GT(CountIn(special, 140, 85, 185, 130, [](int r, int g, int b) { return r < 120 && g > 150 && b < 160; }), 300);
    EXPECT_GT(CountIn(special, 96, 186, 144, 200, white), 200);
    const fs::path magnet = frame("frame 121 tap-object BuyButton", -1);
    EXPECT_GT(CountIn(magnet, 225, 137, 270, 149, [](int r, int g, int b) { return r > 200 && g > 180 && b < 130; }), 10);
    EXPECT_GT(CountIn(magnet, 210, 150, 260, 168, green), 20);
    // The rewarded offer above STATS, under the cross-promotion the server's
    // list brings to the home's left column: before the claim, DOUBLE
    // RINGS's purple plate whole in its place and GET's green one above it,
    // none of the plate's purple among GET's; once claimed, the plate gone
    // and its claimed line (white) in its place.
    const auto purple = [](int r, int g, int b) { return r > 100 && r < 160 && g < 100 && b > 160; };
    const auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    const auto plateGreen = [](int r, int g, int b) { return r < 100 && g > 140 && b < 110; };
    const int claim = gamerun::InputLineFrame(summary, "frame 0 tap-object RewardedOffer/Available/Claim/Button");
    const fs::path offered = FrameFile(frames, claim - 1);
    EXPECT_GT(CountIn(offered, 5, 164, 72, 190, purple), 400);
    EXPECT_GT(CountIn(offered, 15, 152, 52, 162, plateGreen), 150);
    EXPECT_EQ(CountIn(offered, 15, 152, 52, 162, purple), 0);
    const fs::path claimed = FrameFile(frames, claim + 40);
    EXPECT_EQ(CountIn(claimed, 5, 164, 72, 190, purple), 0);
    EXPECT_GT(CountIn(claimed, 5, 164, 72, 190, light), 20);
    EXPECT_GT(CountIn(claimed, 15, 152, 52, 162, plateGreen), 150);
    bool claimedLine = false;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : shown.labels)
            if (shown.frame > claim && label.path.ends_with("/RewardedOffer/Claimed/Text"))
                claimedLine = claimedLine || label.text == "RINGS x2 NEXT RUN";
    EXPECT_TRUE(claimedLine) << summary;
}
// The server's character and bundle lists: each line's size is its
// bundle's, and every bundle of the folder is listed (the checksums are the
// engine's, proven by the download journeys below).
TEST(OnlineJourney, TheServersCharacterAndBundleListsMatchTheirFolders) {
    for (const char* name : {"characters", "bundles"}) {
        SCOPED_TRACE(name);
        const fs::path folder = fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw" / name;
        std::vector<std::string> listed;
        for (const std::string& line : Lines(ReadWhole(folder / "list.txt"))) {
            if (line.empty() || line[0] == '#') continue;
            std::stringstream fields(line);
            std::string file, checksum;
            size_t size = 0;
            int version = 0;
            ASSERT_TRUE(fields >> file >> size >> checksum >> version) << line;
            EXPECT_EQ(ReadWhole(folder / file).size(), size) << file;
            EXPECT_EQ(checksum.size(), 8u) << line;
            listed.push_back(file);
        }
        EXPECT_FALSE(listed.empty());
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "list.txt")
                EXPECT_NE(std::find(listed.begin(), listed.end(), entry.path().filename().string()), listed.end())
                    << entry.path() << " is not listed";
    }
}

namespace online_journey {

// The pixels below the HUD's counters, anywhere across the track, that a
// test of a hero's colour takes for his: the camera keeps the hero off
// centre by a lane's width or so, and how brightly his body is lit depends
// on how he is turned.
int HeroPixelsOfColour(const fs::path& png, bool (*hers)(const uint8_t* rgb)) {
    golden::Image image;
    std::string error;
    EXPECT_TRUE(golden::ReadPNG(png.string(), image, &error)) << error << " " << png;
    int count = 0;
    for (int y = 40; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += hers(&image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4]);
    return count;
}

// The pixels of the hero's green body (the downloaded character's) in the
// captured frame of a run. The model's green keeps its hue in light and
// shade; the grass's own green has more red in it.
int GreenHeroPixels(const fs::path& png) {
    return HeroPixelsOfColour(png, [](const uint8_t* p) { return p[1] > 120 && p[1] > 3 * p[0] && 2 * p[1] > 5 * p[2]; });
}

// The pixels of the download screen's bar filled green (its row below the
// screen's middle).
int BarPixels(const fs::path& png) {
    golden::Image image;
    if (!golden::ReadPNG(png.string(), image)) return 0;
    int count = 0;
    for (int y = 138; y < 152 && y < image.height; ++y)
        for (int x = 90; x < 230 && x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            count += p[1] > 170 && p[0] < 130 && p[2] < 140;
        }
    return count;
}

// The hero's green pixels 90 frames into the run, a frame that must come
// before the run's pause (whose panel has green buttons of its own).
int HeroPixelsInTheRun(const fs::path& frames, const std::string& summary, int started) {
    const int paused = gamerun::FirstEventFrame(summary, "GamePaused");
    EXPECT_LT(started + 90, paused) << "the run was paused before the frame looked at";
    return GreenHeroPixels(FrameFile(frames, started + 90));
}

// The downloaded model's two materials bound to the application's own
// shader of their shader's name once it is worn.
constexpr const char* kReboundModel =
    "the downloaded model's materials have the application's shaders: HeroBody05 (Instance) with Game/Character, "
    "HeroHead05 (Instance) with Game/Character";

// Whether the player's log has the hero wear the character's model before
// the run starts (the frames of the run's start then show him in it).
bool WornBeforeTheRun(const std::string& log, int character) {
    const size_t worn = log.find("the hero wears CharacterModel of character " + std::to_string(character));
    const size_t run = log.find("FlowRunReport RunStarted");
    return worn != std::string::npos && run != std::string::npos && worn < run;
}

}  // namespace online_journey

// A character bought on its offer screen has its model downloaded from the
// server in the background, checked against the server's list, and runs
// with it (its green body is the hero's, its materials on the application's
// own shaders); its bundle's version is kept with
// the bundle cache's, and the purchase's save is synced to the player's
// cloud copy at once (the run is left from its pause, which syncs nothing).
// The next launch takes the model from the cache: the bundle is not asked
// for again, and the hero runs green again. A second home of the player
// owns the character through the cloud copy and downloads it when chosen.
TEST(OnlineJourney, ABoughtCharacterIsDownloadedRunWithAndTakenFromTheCacheAtTheNextLaunch) {
    const fs::path folder = TestFolder("character");
    const fs::path home = folder / "home";
    const fs::path copy = folder / "store" / "cloud" / "player-5" / "keyvalue";
    const SignedInAccount account("player-5");
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-character.input", server.Port(), "bought", {},
                   "--capture '" + (folder / "bought").string() + "'"),
              0)
        << ReadWhole(folder / "bought.log");
    const std::string bought = ReadWhole(folder / "bought-summary.json");
    const std::vector<std::string> purchases = gamerun::SummaryList(bought, "purchase events");
    ASSERT_FALSE(purchases.empty()) << bought;
    EXPECT_EQ(purchases.back(), "StorePurchaseCompleted(character_05, Succeeded)");
    EXPECT_EQ(gamerun::SummaryList(bought, "character events").back(), "CharacterSelected(12)") << bought;
    const std::string log = server.Log();
    EXPECT_EQ(Count(log, "GET /characters/character05.orvan3d 200"), 1u) << log;
    EXPECT_NE(log.find("GET /characters/list.txt 200"), std::string::npos) << log;
    const std::string player = ReadWhole(folder / "bought.log");
    for (const char* line : {"fetching the bundle character05.orvan3d of character 12 in the background",
                             "character 12 loaded from the bundle character05.orvan3d",
                             "the hero wears CharacterModel of character 12", kReboundModel})
        EXPECT_NE(player.find(line), std::string::npos) << line;
    const int started = gamerun::FirstEventFrame(bought, "RunStarted");
    ASSERT_GT(started, 0) << bought;
    EXPECT_TRUE(WornBeforeTheRun(player, 12)) << player;
    EXPECT_GT(HeroPixelsInTheRun(folder / "bought", bought, started), 300);
    const std::string versions = ReadWhole(home / "Documents" / "bundle-versions.txt");
    EXPECT_NE(versions.find("character05.orvan3d"), std::string::npos) << versions;
    // The sixth character's unlock flag in the cloud copy, as in the save.
    EXPECT_EQ(CopiedValue(copy, "CharacterUnlockFlags").substr(0, 6), "100001") << ReadWhole(copy);
    EXPECT_EQ(CopiedValue(copy, "CloudStamp"), SavedValue(home, "CloudStamp"));

    ASSERT_EQ(Play(folder, home, "online-character-relaunch.input", server.Port(), "again", {},
                   "--capture '" + (folder / "again").string() + "'"),
              0)
        << ReadWhole(folder / "again.log");
    const std::string again = ReadWhole(folder / "again-summary.json");
    EXPECT_EQ(Count(server.Log().substr(log.size()), "GET /characters/character05.orvan3d"), 0u) << server.Log();
    EXPECT_NE(ReadWhole(folder / "again.log").find("character 12 loaded from the bundle character05.orvan3d"), std::string::npos);
    EXPECT_NE(ReadWhole(folder / "again.log").find(kReboundModel), std::string::npos);
    const std::vector<std::string> menus = gamerun::SummaryList(again, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(CharacterDownloadScreen)"), 0) << again;
    const int restarted = gamerun::FirstEventFrame(again, "RunStarted");
    ASSERT_GT(restarted, 0) << again;
    EXPECT_TRUE(WornBeforeTheRun(ReadWhole(folder / "again.log"), 12));
    EXPECT_GT(HeroPixelsInTheRun(folder / "again", again, restarted), 300);

    // A second home of the player: the cloud copy makes the character its
    // own, but its model is not there. Chosen, it is downloaded while the
    // download screen shows its bar, and the run starts with it. The server
    // hands the bundle out slowly, piece by piece: the bar grows over the
    // frames as they come.
    const size_t seen = server.Log().size();
    server.SetBundlePace(120);
    ASSERT_EQ(Play(folder, folder / "second-home", "online-character-second-home.input", server.Port(), "second", {},
                   "--capture '" + (folder / "second").string() + "'"),
              0)
        << ReadWhole(folder / "second.log");
    const std::string second = ReadWhole(folder / "second-summary.json");
    EXPECT_EQ(Count(server.Log().substr(seen), "GET /characters/character05.orvan3d 200"), 1u) << server.Log();
    EXPECT_EQ(gamerun::SummaryList(second, "character events").back(), "CharacterSelected(12)") << second;
    const std::vector<std::string> shown = gamerun::SummaryList(second, "menu events");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "ScreenClosing(CharacterDownloadScreen)"), 1) << second;
    const int chosen = gamerun::EventFrames(second, "CharacterSelected").back();
    const int run = gamerun::FirstEventFrame(second, "RunStarted");
    ASSERT_GT(run, chosen) << second;
    std::vector<int> bars;
    for (int frame = chosen; frame <= run; ++frame) bars.push_back(BarPixels(FrameFile(folder / "second", frame)));
    const int full = *std::max_element(bars.begin(), bars.end());
    EXPECT_GT(full, 200) << "no frame of the download screen's full bar between " << chosen << " and " << run;
    // From the empty bar (the choice's screen, whose green button meets the
    // bar's place, gone) to the full one, at least three widths, each wider
    // than the last.
    std::vector<int> growing;
    const auto empty = std::find(bars.begin(), bars.end(), 0);
    for (auto bar = empty; bar != bars.end() && *bar != full; ++bar)
        if (*bar > 0 && (growing.empty() || *bar > growing.back())) growing.push_back(*bar);
    EXPECT_GE(growing.size(), 3u) << "the bar's widths before the full one: " << ::testing::PrintToString(bars);
    EXPECT_TRUE(WornBeforeTheRun(ReadWhole(folder / "second.log"), 12));
    EXPECT_GT(HeroPixelsInTheRun(folder / "second", second, run), 300);
}

namespace online_journey {

// The pixels of PIM's violet body in a captured frame of a run: blue above
// red above green, red well above green (the sky and the hills' blues have
// little red; the track's white and the grass have as much green as red).
int VioletHeroPixels(const fs::path& png) {
    return HeroPixelsOfColour(png, [](const uint8_t* p) { return p[2] > 110 && p[2] > p[0] && p[0] > 70 && 2 * p[1] < p[0] + 10; });
}

// The pixels of QUILLA's orange body left of the track's middle in a
// captured frame of a run (the run's orange block stands right of it at
// the frame the test takes).
int OrangeHeroPixels(const fs::path& png) {
    golden::Image image;
    std::string error;
    EXPECT_TRUE(golden::ReadPNG(png.string(), image, &error)) << error << " " << png;
    int count = 0;
    for (int y = 40; y < image.height; ++y)
        for (int x = 0; x < image.width * 5 / 8; ++x) {
            const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            count += p[0] > 170 && p[1] > 50 && p[1] < 150 && p[2] < 70 && 10 * p[1] < 7 * p[0];
        }
    return count;
}

// The phone's and the tablet's screens a home's layout is checked at
// besides the journey's own.
struct LayoutScreen {
    const char* name;
    const char* option;
    double halfWidth;  // the UI root's, 720 units high
};
constexpr LayoutScreen kLayoutScreens[] = {{"phone", "375x667@1", 360 * 667.0 / 375.0}, {"tablet", "1024x768@1", 480}};

}  // namespace online_journey

// The cross-promotion's labels on the home clear of every other label
// (below); the number of layouts that showed them.
int ExpectThePromotionClearOfTheHome(const std::string& summary, double halfWidth);

// A year after the second shipped pack has ended, the game server's crew
// pack is the current one once a run has let the packs be looked for: its
// start pop-up offers PIM. Five steps back through the carousel pass the
// last runner to the pack's four, SELA, RASKO, QUILLA and PIM, each locked
// with her price; PIM's offer buys her for 200 of the coins the gift's gems
// bought, she is unlocked in the carousel at once (OWNED, RUN AS PIM!),
// her model comes from the server and she runs. The home shows the pack's
// badge and the server's cross-promotion apart. Home again, the carousel
// steps on to QUILLA, whose offer buys her too: her own model comes from
// the server and she runs in it; then RASKO and SELA, one step on each,
// are bought and run with in their own models.
TEST(OnlineJourney, TheServersCrewPackShowsItsFourRunnersInTheCarouselAndOneBoughtRuns) {
    const fs::path folder = TestFolder("crew");
    const fs::path home = folder / "home";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    for (const LayoutScreen& screen : kLayoutScreens) fs::copy(home, folder / (std::string(screen.name) + "-home"), fs::copy_options::recursive);
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-crew.input", server.Port(), "crew", {},
                   "--capture '" + (folder / "crew").string() + "'", 7400, "2028-01-15T12:00:00Z"),
              0)
        << ReadWhole(folder / "crew.log");
    const std::string summary = ReadWhole(folder / "crew-summary.json");
    for (const char* path : {"packs/crew.txt", "packs/crew_text/CrewText.txt"})
        EXPECT_NE(server.Log().find(std::string("GET /") + path + " 200"), std::string::npos) << path;
    const auto texts = [&](const std::string& key) {
        std::vector<std::string> found;
        for (const std::string& entry : gamerun::SummaryList(summary, key)) found.push_back(entry.substr(entry.find(' ') + 1));
        return found;
    };
    // Current until SELA, the last of its four, is bought: then it has
    // nothing more to offer.
    EXPECT_EQ(texts("pack current"), (std::vector<std::string>{"crew", "-"})) << summary.substr(0, 4000);
    EXPECT_EQ(texts("pack popups"), std::vector<std::string>{"1 crew"});
    // The server's cross-promotion shows on this home beside the pack's
    // badge, each clear of the other; on the phone's and the tablet's
    // screen too, up to the home after the pack's pop-up (the carousel's
    // swipes are this screen's).
    EXPECT_GT(ExpectThePromotionClearOfTheHome(summary, 480), 0);
    for (const LayoutScreen& screen : kLayoutScreens) {
        SCOPED_TRACE(screen.name);
        ASSERT_EQ(Play(folder, folder / (std::string(screen.name) + "-home"), "online-crew.input", server.Port(), screen.name, {},
                       "--screen " + std::string(screen.option), 2150, "2028-01-15T12:00:00Z"),
                  0)
            << ReadWhole(folder / (std::string(screen.name) + ".log"));
        EXPECT_GT(ExpectThePromotionClearOfTheHome(ReadWhole(folder / (std::string(screen.name) + "-summary.json")), screen.halfWidth), 0);
    }
    // The labels the player sees: the pop-up's reward and its price, then
    // each runner the carousel stands on with the panel's price or state.
    std::vector<std::string> centred;
    std::string reward, offer;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        std::map<std::string, std::string> shown;
        for (const labellayout::LaidOutLabel& l : shot.labels) shown[l.path] = l.text;
        if (const auto caption = shown.find("MenuScreens/PopupContent/Panels/Started/Reward/Caption"); caption != shown.end())
            reward = caption->second;
        if (const auto price = shown.find("MenuScreens/PopupContent/Offer/Price"); price != shown.end()) offer = price->second;
        const auto name = shown.find("Menu UI/Home/Carousel/CentreName");
        if (name == shown.end()) continue;
        const auto price = shown.find("Menu UI/Home/CharacterPanels/Panel0/Price/PriceLabel");
        const std::string panel = shown.count("Menu UI/Home/CharacterPanels/Panel0/Owned") ? "OWNED"
                                  : price != shown.end()                                    ? price->second
                                                                                            : "-";
        const std::string entry = name->second + " " + panel;
        if (centred.empty() || centred.back() != entry) centred.push_back(entry);
        // A locked runner's card shows its offer, with no sentence over it
        // naming another runner.
        if (price != shown.end())
            EXPECT_EQ(shown.count("Menu UI/Home/PlayerCorner/CharacterName"), 0u) << shot.frame << " " << entry;
        // The layout check: no two of the home's texts over each other
        // (the second panel's CONTENT LOADED, the next runner's name and
        // the pack's count among them).
        EXPECT_EQ(labellayout::Crossings(shot), std::vector<std::string>{}) << shot.frame;
    }
    EXPECT_EQ(reward, "PIM");
    EXPECT_EQ(offer, "200");
    // TOBIN, the last runner, has no store item: nothing under his name.
    EXPECT_EQ(centred, (std::vector<std::string>{"ARO OWNED", "TOBIN -", "SELA 500", "RASKO 400", "QUILLA 300",
                                                 "PIM 200", "PIM OWNED", "QUILLA 300", "QUILLA OWNED", "RASKO 400",
                                                 "RASKO OWNED", "SELA 500", "SELA OWNED"}))
        << summary.substr(0, 4000);
    std::vector<std::string> bought;
    for (const std::string& event : gamerun::SummaryList(summary, "purchase events"))
        if (event.rfind("StorePurchaseCompleted(character_", 0) == 0) bought.push_back(event);
    EXPECT_EQ(bought, (std::vector<std::string>{"StorePurchaseCompleted(character_15, Succeeded)",
                                                "StorePurchaseCompleted(character_16, Succeeded)",
                                                "StorePurchaseCompleted(character_17, Succeeded)",
                                                "StorePurchaseCompleted(character_18, Succeeded)"}));
    std::vector<std::string> selected;
    for (const std::string& event : gamerun::SummaryList(summary, "character events"))
        if (event.rfind("CharacterSelected(", 0) == 0) selected.push_back(event);
    EXPECT_EQ(selected, (std::vector<std::string>{"CharacterSelected(7)", "CharacterSelected(22)", "CharacterSelected(23)",
                                                   "CharacterSelected(24)", "CharacterSelected(25)"}));
    const std::string unlocks = SavedValue(home, "CharacterUnlockFlags");
    ASSERT_GT(unlocks.size(), 18u) << unlocks;
    EXPECT_EQ(unlocks.substr(15, 4), "1111") << unlocks;
    // Her model from the server, worn before her run starts; her violet in
    // the run's frames.
    const std::string player = ReadWhole(folder / "crew.log");
    const size_t fetched = player.find("fetching the bundle character15.orvan3d of character 22");
    ASSERT_NE(fetched, std::string::npos) << player;
    EXPECT_NE(player.find("character 22 loaded from the bundle character15.orvan3d"), std::string::npos) << player;
    EXPECT_TRUE(WornBeforeTheRun(player.substr(fetched), 22)) << player;
    // QUILLA's own bundle, fetched once she is bought and worn before her run.
    const size_t second = player.find("fetching the bundle character16.orvan3d of character 23");
    ASSERT_NE(second, std::string::npos) << player;
    EXPECT_GT(second, fetched);
    EXPECT_NE(player.find("character 23 loaded from the bundle character16.orvan3d"), std::string::npos) << player;
    EXPECT_TRUE(WornBeforeTheRun(player.substr(second), 23)) << player;
    EXPECT_EQ(Count(server.Log(), "GET /characters/character16.orvan3d 200"), 1u) << server.Log();
    // RASKO's and SELA's bundles after hers, each fetched once and worn
    // before that runner's own run.
    size_t previous = second;
    for (const int character : {24, 25}) {
        const std::string bundle = "character" + std::to_string(character - 7) + ".orvan3d";
        const size_t at = player.find("fetching the bundle " + bundle + " of character " + std::to_string(character));
        ASSERT_NE(at, std::string::npos) << bundle << "\n" << player;
        EXPECT_GT(at, previous) << bundle;
        EXPECT_NE(player.find("character " + std::to_string(character) + " loaded from the bundle " + bundle), std::string::npos)
            << player;
        EXPECT_TRUE(WornBeforeTheRun(player.substr(at), character)) << bundle;
        EXPECT_EQ(Count(server.Log(), "GET /characters/" + bundle + " 200"), 1u) << server.Log();
        previous = at;
    }
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 5u) << summary.substr(0, 4000);
    // About 160 as the camera swings round her at the start; none of ARO
    // in the first run (the boss's crystal is a darker, bluer violet).
    EXPECT_GT(VioletHeroPixels(FrameFile(folder / "crew", started[1] + 90)), 80);
    EXPECT_LT(VioletHeroPixels(FrameFile(folder / "crew", started[0] + 90)), 20);
    // QUILLA's orange where PIM's violet was, at the same moment of her run
    // (about 80; none in PIM's).
    EXPECT_GT(OrangeHeroPixels(FrameFile(folder / "crew", started[2] + 90)), 40);
    EXPECT_LT(OrangeHeroPixels(FrameFile(folder / "crew", started[1] + 90)), 10);
}

// A server whose character list gives the bundle another checksum or
// another version (a test's edit of a copy of its folder): the engine
// refuses the download by its checksum, the loader one at another version
// before asking for it; the refusal names the bundle and nothing is kept
// in the cache. The SELECT that asked for the character starts no run: the
// download screen closes, the shipped character's model comes back and the
// error page tells of the failure; the carousel stands on the first
// character, whose SELECT runs with the shipped model and who becomes the
// saved choice.
TEST(OnlineJourney, ACharacterBundleWhoseChecksumOrVersionDoesNotMatchItsListIsRefusedAndStartsNoRun) {
    struct Case {
        const char* name;
        int field;  // of the list's line: 2 the checksum, 3 the version
        const char* refusal;
        bool fetched;
    };
    for (const Case& spoilt : {Case{"checksum", 2, "CRC Mismatch", true},
                               Case{"version", 3, "its version 1 does not match the list's 2", false}}) {
        SCOPED_TRACE(spoilt.name);
        const fs::path folder = TestFolder(std::string("character-refused-") + spoilt.name);
        const fs::path home = folder / "home", content = folder / "content";
        fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", content, fs::copy_options::recursive);
        std::string list = ReadWhole(content / "characters" / "list.txt");
        const size_t line = list.find("character05.orvan3d ");
        ASSERT_NE(line, std::string::npos);
        size_t at = line;
        for (int field = 0; field < spoilt.field; ++field) at = list.find(' ', at) + 1;
        if (spoilt.field == 3)
            list.replace(at, list.find('\n', at) - at, "2");
        else
            list[at] = list[at] == '0' ? '1' : '0';
        fs::remove(content / "characters" / "list.txt");
        std::ofstream(content / "characters" / "list.txt", std::ios::binary) << list;
        // The purchase's journey up to the owned character's SELECT, then the
        // error page's close and SELECT again, the carousel on the first
        // character (online-character-refused.input).
        ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
        RunningServer server(folder / "store", 0, content);
        EXPECT_EQ(Play(folder, home, "online-character-refused.input", server.Port(), "refused", {},
                       "--capture '" + (folder / "refused").string() + "'"),
                  0)
            << ReadWhole(folder / "refused.log");
        const std::string player = ReadWhole(folder / "refused.log");
        EXPECT_NE(player.find("the bundle character05.orvan3d of character 12 is refused: " + std::string(spoilt.refusal)),
                  std::string::npos)
            << player;
        EXPECT_EQ(player.find("loaded from the bundle"), std::string::npos) << player;
        EXPECT_EQ(Count(player, "MenuActions: no run"), 1u) << player;
        // The model at start-up and the one that came back: the run wears it.
        EXPECT_EQ(Count(player, "the hero wears CharacterModel of character 7"), 2u) << player;
        EXPECT_EQ(server.Log().find("GET /characters/character05.orvan3d") != std::string::npos, spoilt.fetched)
            << server.Log();
        const std::string summary = ReadWhole(folder / "refused-summary.json");
        EXPECT_EQ(gamerun::SummaryList(summary, "purchase events").back(), "StorePurchaseCompleted(character_05, Succeeded)");
        const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
        const auto closed = std::find(menus.begin(), menus.end(), "ScreenClosing(CharacterDownloadScreen)");
        const auto page = std::find(closed, menus.end(), "ScreenClosing(InfoPageScreen)");
        EXPECT_LT(page, std::find(page, menus.end(), "PanelShown(Pause)")) << summary;
        // Back on the first character, its card names him, not the refused one.
        const int refusedAt = gamerun::InputLineFrame(summary, "frame 30 tap-object CloseButton");
        ASSERT_GT(refusedAt, 0) << summary.substr(0, 4000);
        std::vector<std::string> headers;
        for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
            if (shot.frame < refusedAt) continue;
            std::map<std::string, std::string> shown;
            for (const labellayout::LaidOutLabel& l : shot.labels) shown[l.path] = l.text;
            const auto centre = shown.find("Menu UI/Home/Carousel/CentreName");
            const auto header = shown.find("Menu UI/Home/PlayerCorner/CharacterName");
            if (centre == shown.end() || header == shown.end()) continue;
            const std::string entry = centre->second + ": " + header->second;
            if (headers.empty() || headers.back() != entry) headers.push_back(entry);
        }
        EXPECT_EQ(headers, std::vector<std::string>{"ARO: RUN AS ARO!"}) << summary.substr(0, 4000);
        // One run, the one the first character's SELECT started.
        EXPECT_EQ(gamerun::SummaryList(summary, "flow states"),
                  (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}));
        EXPECT_EQ(ReadWhole(home / "Documents" / "bundle-versions.txt").find("character05"), std::string::npos);
        // The first character, who ran, is the saved choice: the next launch
        // opens on him, not on another try of the refused download.
        EXPECT_EQ(SavedValue(home, "SelectedCharacter"), "0");
    }
}

// A character bundle over HTTPS comes through the engine's bundle cache,
// whose download trusts the game server as the game's other requests do:
// through the root the server is named with (a certificate the test
// makes, in no system store).
TEST(OnlineJourney, OverHttpsABoughtCharactersBundleComesThroughTheServersRoot) {
    const fs::path folder = TestFolder("https-character");
    const Tls served = MakeCertificate(folder, "server");
    ASSERT_EQ(Play(folder, folder / "home", "first-run.input", ClosedPort(folder), "first"), 0)
        << ReadWhole(folder / "first.log");
    RunningServer server(folder / "store", 0, fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", served);
    ASSERT_GT(server.Port(), 0);
    ASSERT_EQ(Play(folder, folder / "home", "online-character.input", server.Port(), "trusted", served.certificate), 0)
        << ReadWhole(folder / "trusted.log");
    EXPECT_EQ(Count(server.Log(), "GET /characters/character05.orvan3d 200"), 1u) << server.Log();
    const std::string trusted = ReadWhole(folder / "trusted.log");
    EXPECT_NE(trusted.find("character 12 loaded from the bundle character05.orvan3d"), std::string::npos) << trusted;
    EXPECT_EQ(trusted.find("certificate"), std::string::npos) << trusted;
}

// A home's first launch with the game server fetches the bundles the
// game's configuration names: the cache waits for the configuration before
// its categories (its list file is still empty then), so both language
// bundles come in that launch, once each, and are written to the list;
// the next launch takes them from the engine's cache.
TEST(OnlineJourney, TheFirstLaunchWithTheServerFetchesTheConfiguredBundlesAndTheNextNone) {
    const fs::path folder = TestFolder("first-bundles");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    const std::string log = server.Log();
    EXPECT_EQ(Count(log, "GET /bundles/list.txt 200"), 1u) << log;
    for (const char* file : {"langtext-2.orvan3d", "langfont-2.orvan3d"})
        EXPECT_EQ(Count(log, "GET /bundles/" + std::string(file) + " 200"), 1u) << file << "\n" << log;
    const std::string first = ReadWhole(folder / "first.log");
    EXPECT_EQ(first.find("Bundle download failed"), std::string::npos) << first;
    EXPECT_EQ(first.find("no configuration loaded"), std::string::npos) << first;
    const std::string list = ReadWhole(home / "Documents" / "bundles.txt");
    for (const char* entry : {"langtext-2 = langtext-2.orvan3d", "langfont-2 = langfont-2.orvan3d"})
        EXPECT_NE(list.find(entry), std::string::npos) << entry << "\n" << list;

    ASSERT_EQ(Play(folder, home, "purchase-killed-relaunch.input", server.Port(), "next"), 0)
        << ReadWhole(folder / "next.log");
    EXPECT_EQ(Count(server.Log().substr(log.size()), ".orvan3d"), 0u) << server.Log().substr(log.size());
    EXPECT_EQ(ReadWhole(folder / "next.log").find("Bundle download failed"), std::string::npos);
}

// The bundle cache's bundles come from the game server's folder "bundles/"
// once a server is named, each checked against the server's list: on a
// home whose first run had no server (its list file names the language
// bundles) and whose engine cache was emptied, the next launch fetches
// both from the server, and the launch after takes them from the cache. A
// list that gives a bundle another checksum has it refused, named in the
// log, and the game goes on.
TEST(OnlineJourney, TheBundleCachesBundlesComeFromTheServerAsItsListSaysAndFromTheCacheAfter) {
    const fs::path folder = TestFolder("bundles");
    const fs::path home = folder / "home";
    ASSERT_EQ(Play(folder, home, "first-run.input", -1, "first"), 0) << ReadWhole(folder / "first.log");
    ASSERT_NE(ReadWhole(home / "Documents" / "bundles.txt").find("langtext-2 = langtext-2.orvan3d"), std::string::npos);
    fs::copy(home, folder / "spoilt-home", fs::copy_options::recursive);
    fs::remove_all(home / "Library" / "OrvanCache");
    fs::remove_all(folder / "spoilt-home" / "Library" / "OrvanCache");
    {
        RunningServer server(folder / "store");
        ASSERT_EQ(Play(folder, home, "purchase-killed-relaunch.input", server.Port(), "fetched"), 0)
            << ReadWhole(folder / "fetched.log");
        const std::string log = server.Log();
        EXPECT_EQ(Count(log, "GET /bundles/list.txt 200"), 1u) << log;
        for (const char* file : {"langtext-2.orvan3d", "langfont-2.orvan3d"})
            EXPECT_EQ(Count(log, "GET /bundles/" + std::string(file) + " 200"), 1u) << file << "\n" << log;
        EXPECT_EQ(ReadWhole(folder / "fetched.log").find("Bundle download failed"), std::string::npos)
            << ReadWhole(folder / "fetched.log");

        const size_t seen = server.Log().size();
        ASSERT_EQ(Play(folder, home, "purchase-killed-relaunch.input", server.Port(), "cached"), 0)
            << ReadWhole(folder / "cached.log");
        EXPECT_EQ(Count(server.Log().substr(seen), ".orvan3d"), 0u) << server.Log().substr(seen);
        EXPECT_EQ(ReadWhole(folder / "cached.log").find("Bundle download failed"), std::string::npos);
    }

    const fs::path content = folder / "content";
    fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", content, fs::copy_options::recursive);
    std::string list = ReadWhole(content / "bundles" / "list.txt");
    const size_t line = list.find("langfont-2.orvan3d ");
    ASSERT_NE(line, std::string::npos);
    const size_t checksum = list.find(' ', list.find(' ', line) + 1) + 1;
    list[checksum] = list[checksum] == '0' ? '1' : '0';
    fs::remove(content / "bundles" / "list.txt");
    std::ofstream(content / "bundles" / "list.txt", std::ios::binary) << list;
    RunningServer spoilt(folder / "spoilt-store", 0, content);
    ASSERT_EQ(Play(folder, folder / "spoilt-home", "purchase-killed-relaunch.input", spoilt.Port(), "spoilt"), 0)
        << ReadWhole(folder / "spoilt.log");
    const std::string refused = ReadWhole(folder / "spoilt.log");
    EXPECT_NE(refused.find("Bundle download failed: http://127.0.0.1:" + std::to_string(spoilt.Port()) +
                           "/bundles/langfont-2.orvan3d error: CRC Mismatch"),
              std::string::npos)
        << refused;
    EXPECT_EQ(refused.find("/bundles/langtext-2.orvan3d error"), std::string::npos) << refused;
}

// The post-run map from the game server: the game's configuration names
// map data version 1, so the first launch, once its configuration is in,
// fetches the server's stage list, reward tracks and stage files, checks
// each, and commits them; the map the player meets is the server's (its
// reward tracks in, the greener first stage). The next launch takes the
// same files from the copies of that download and fetches none.
TEST(OnlineJourney, TheServersMapDataIsFetchedCheckedAndTakenFromTheCopiesNextLaunch) {
    const fs::path folder = TestFolder("map");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first", {},
                   "--network wifi --capture '" + (folder / "frames").string() + "'"),
              0)
        << ReadWhole(folder / "first.log");
    const std::string log = server.Log();
    for (const char* file : {"stages.txt", "tracks.txt", "stage_0.txt", "stage_1.txt"})
        EXPECT_EQ(Count(log, "GET /MapStages/" + std::string(file) + " 200 "), 1u) << file << "\n" << log;
    for (const std::string& line : Lines(log))
        if (line.find("GET /MapStages/") == 0) EXPECT_NE(line.find(") map data"), std::string::npos) << line;
    const std::string first = ReadWhole(folder / "first-summary.json");
    const std::vector<std::string> events = gamerun::SummaryList(first, "map events");
    // The game's own stages at the start (no track file among them), then
    // the server's, tracks and all, before the map shows.
    const auto at = [&](const std::string& event) { return std::find(events.begin(), events.end(), event) - events.begin(); };
    ASSERT_LT(at("MapDataLoaded(2 sections)"), long(events.size())) << first;
    EXPECT_LT(at("MapDataLoaded(0 sections)"), at("MapDataLoaded(2 sections)"));
    EXPECT_LT(at("MapDataLoaded(2 sections)"), at("MapShown(stage 0)"));
    EXPECT_EQ(ReadWhole(folder / "first.log").find("MapDataLoader: rejected"), std::string::npos);
    const std::string prefs = ReadWhole(home / "Library" / "Preferences" / "org.orvan.player.plist");
    EXPECT_NE(prefs.find("<key>MapCachedVersion</key>\n\t<integer>1</integer>"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("<key>MapCachedStageCount</key>\n\t<integer>2</integer>"), std::string::npos) << prefs;

    ASSERT_EQ(Play(folder, home, "online-relaunch.input", server.Port(), "next", {}, "--network wifi"), 0)
        << ReadWhole(folder / "next.log");
    const std::string later = server.Log().substr(log.size());
    EXPECT_EQ(Count(later, "/MapStages/"), 0u) << later;
    EXPECT_EQ(gamerun::SummaryList(ReadWhole(folder / "next-summary.json"), "map events").front(), "MapDataLoaded(2 sections)");
}

// The server's newer pack used in the launch that takes it: on the home the
// first launch left, the second launch fetches the pack's list, descriptor
// and text from the server and checks them; after the guided run the
// server's pack (its own target of twelve) becomes current and its start
// pop-up opens, and the event's run started from its details plays as the
// pack's event run, all in this one launch.
TEST(OnlineJourney, TheServersNewerPackIsTakenAndItsEventRunPlayedInTheSameLaunch) {
    const fs::path folder = TestFolder("pack-run");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    const size_t firstLog = server.Log().size();
    ASSERT_EQ(Play(folder, home, "online-event-run.input", server.Port(), "second"), 0) << ReadWhole(folder / "second.log");
    const std::string log = server.Log().substr(firstLog);
    // The list and the descriptor at every scan (each return to the menu),
    // the pack's text once.
    for (const char* path : {"packs/list.txt", "packs/demo.txt"})
        EXPECT_GE(Count(log, std::string("GET /") + path + " 200"), 1u) << path << "\n" << log;
    EXPECT_EQ(Count(log, "GET /packs/demo_text/DemoText.txt 200"), 1u) << log;
    const std::string summary = ReadWhole(folder / "second-summary.json");
    for (const char* taken : {"list.txt: the game server", "demo.txt: the game server", "DemoText.txt: the game server"})
        EXPECT_NE(summary.find(taken), std::string::npos) << taken;
    EXPECT_EQ(summary.find("refused"), std::string::npos);
    const auto texts = [&](const std::string& key) {
        std::vector<std::pair<int, std::string>> found;
        for (const std::string& entry : gamerun::SummaryList(summary, key))
            found.emplace_back(std::stoi(entry), entry.substr(entry.find(' ') + 1));
        return found;
    };
    const auto current = texts("pack current");
    ASSERT_EQ(current.size(), 1u) << summary.substr(0, 4000);
    EXPECT_EQ(current[0].second, "demo");
    ASSERT_FALSE(texts("pack panel").empty());
    EXPECT_EQ(texts("pack panel").front().second, "0/12");  // the server's target; the shipped pack's is 10
    // The pack's event run: after the guided run and the pack's arrival.
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 2u) << summary.substr(0, 4000);
    const auto eventRuns = texts("pack event runs");
    ASSERT_EQ(eventRuns.size(), 1u) << summary.substr(0, 4000);
    EXPECT_EQ(eventRuns[0].second, "demo");
    EXPECT_GT(started[1], current[0].first);
    EXPECT_GE(eventRuns[0].first, started[1]);
    EXPECT_EQ(gamerun::EventFrames(summary, "ResultsShown").size(), 2u);
}

// A tournament's run on the home the first launch left: the result the game
// submits to the tournament service reaches the game server's tournament
// side as well, one JSON entry with the match and the run's final score.
// The player is signed in to Game Center: the same score goes to its board,
// and the friends' board of the home he comes back to ranks him first with
// it, ahead of Bo.
TEST(OnlineJourney, ATournamentRunsResultReachesTheServersTournamentSideAndTheFriendsBoard) {
    const fs::path folder = TestFolder("tournament");
    const fs::path home = folder / "home";
    RunningServer server(folder / "store");
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    // Game Center signs the player in at the launch; his board: Bo ahead
    // of him.
    std::ofstream(folder / "gamekit.txt") << "player Ada G:1\nuser Ada G:1\nfriend Bo G:2\nleaderboard MainScore Main score\n"
                                             "score MainScore 500 1 G:2\nscore MainScore 300 2 G:1\ndelivery worker\n"
                                             "store gamekit-scores.txt\n";
    const std::string service =
        "--network wifi --tournament '" + (fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs" / "tournament.txt").string() +
        "' --gamekit '" + (folder / "gamekit.txt").string() + "' --screen 320x240@2 --capture-frames 1250-1340 --capture '" +
        (folder / "frames").string() + "'";
    ASSERT_EQ(Play(folder, home, "online-tournament.input", server.Port(), "match", {}, service), 0)
        << ReadWhole(folder / "match.log");
    const std::string matchSummary = ReadWhole(folder / "match-summary.json");
    // The entry's button told the manager it shows with the home, that it
    // went as the run replaced the home, and came back with the home.
    const std::vector<std::string> button = gamerun::SummaryList(matchSummary, "tournament button");
    ASSERT_EQ(button.size(), 3u) << matchSummary.substr(0, 4000);
    EXPECT_TRUE(button[0].ends_with(" shown")) << button[0];
    EXPECT_TRUE(button[1].ends_with(" hidden")) << button[1];
    EXPECT_TRUE(button[2].ends_with(" shown")) << button[2];
    EXPECT_LT(std::stoi(button[0]), gamerun::FirstEventFrame(matchSummary, "RunStarted")) << button[0];
    const std::vector<std::string> submitted = gamerun::SummaryList(matchSummary, "tournament submissions");
    ASSERT_EQ(submitted.size(), 1u);
    const std::string score = submitted[0].substr(submitted[0].rfind(' ') + 1);  // "T1 M1 SCORE"
    ASSERT_GT(std::stoll(score), 0);
    EXPECT_EQ(Count(server.Log(), "POST /tournaments/entries 200"), 1u) << server.Log();
    const std::vector<std::string> entries = Lines(ReadWhole(folder / "store" / "tournaments" / "received.jsonl"));
    ASSERT_EQ(entries.size(), 1u);
    const auto entry = nlohmann::json::parse(entries[0]);
    EXPECT_EQ(entry["tournamentID"], "T1") << entries[0];
    EXPECT_EQ(entry["matchID"], "M1") << entries[0];
    EXPECT_EQ(entry["score"], score) << entries[0];
    EXPECT_NE(ReadWhole(folder / "match.log").find("tournament: the entry went to the game server"), std::string::npos);
    // Game Center took the run's score (after the board's own report of the
    // first run's best, which it lacked), and the board the home loaded
    // again on the way back lists it: Ada first, then Bo.
    const std::vector<std::string> reported = gamerun::SummaryList(matchSummary, "gamekit scores");
    ASSERT_FALSE(reported.empty()) << matchSummary.substr(0, 4000);
    EXPECT_EQ(reported.back(), "MainScore " + score);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "MainScore " + score), 1);
    const std::vector<std::string> social = gamerun::SummaryList(matchSummary, "social events");
    ASSERT_FALSE(social.empty());
    EXPECT_EQ(social.back(), "LeaderboardLoaded MainScore scores rows 3 own 1:" + score) << matchSummary.substr(0, 4000);
    EXPECT_GT(gamerun::FirstEventFrame(matchSummary, "ResultsShown"), 0);
    const std::vector<labellayout::Snapshot> layouts = labellayout::Snapshots(matchSummary);
    ASSERT_FALSE(layouts.empty());
    const labellayout::Snapshot& last = layouts.back();
    const auto thousands = [](std::string digits) {
        for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
        return digits;
    };
    EXPECT_EQ(labellayout::LabelsUnder(last, "/Leaderboard/Rows/"),
              (std::vector<std::string>{"Row00/Name Ada", "Row00/Rank 1", "Row00/Score " + thousands(score), "Row01/Name Bo",
                                        "Row01/Rank 2", "Row01/Score 500"}));
    // In the frame before the game goes to the background, the score's
    // label box holds its light digits.
    const int shownAt = gamerun::InputLineFrame(matchSummary, "frame 120 app resign") - 1;
    const fs::path frame = FrameFile(folder / "frames", shownAt);
    golden::Image shown;
    ASSERT_TRUE(golden::ReadPNG(frame.string(), shown)) << frame;
    ASSERT_EQ(shown.width, 640);
    int light = 0;
    for (const labellayout::LaidOutLabel& label : last.labels) {
        if (!label.path.ends_with("/Leaderboard/Rows/Row00/Score")) continue;
        for (int y = int((360 - label.y1) * 2 / 3); y < int((360 - label.y0) * 2 / 3); ++y)
            for (int x = int((label.x0 + 480) * 2 / 3); x < int((label.x1 + 480) * 2 / 3); ++x) {
                const uint8_t* p = &shown.rgba[(size_t(y) * size_t(shown.width) + size_t(x)) * 4];
                light += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
    }
    EXPECT_GT(light, 20) << frame;
    // The entry asked whether the game may send notifications; the player
    // allowed them, and the device's token went to the server's push side,
    // signed and taken, under the Game Center player he is signed in as
    // (the HTTPS push journey has the same entry with no one signed in).
    const std::string match = ReadWhole(folder / "match.log");
    EXPECT_NE(match.find("Alert \"Stay in the race\": \"Allow\" tapped"), std::string::npos) << match;
    EXPECT_NE(match.find("registed"), std::string::npos) << match;
    EXPECT_EQ(Count(server.Log(), "POST /push/device/regist 200"), 1u) << server.Log();
    // The device's tags follow its registration and may or may not reach the
    // server before the journey quits: the registration is what counts here.
    const std::vector<nlohmann::json> pushed = PushRequests(folder / "store", "device/regist");
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0]["request"], "device/regist") << pushed[0];
    EXPECT_EQ(pushed[0]["fields"]["device_token"], kDeviceToken) << pushed[0];
    EXPECT_EQ(pushed[0]["fields"]["app_id"], kPushApp) << pushed[0];
    EXPECT_EQ(pushed[0]["fields"]["guid"], "gc-G:1") << pushed[0];
    EXPECT_EQ(server.Log().find(kDeviceToken), std::string::npos) << server.Log();

    // The next launch, Game Center's account the same (its file and the
    // store it names): the board lists Ada first with the run's score from
    // the launch before, and the game reports nothing, Game Center holding
    // her best already (without the store its board would have her 300 and
    // the game would report the best again).
    EXPECT_EQ(ReadWhole(folder / "gamekit-scores.txt"), "best MainScore G:1 " + score + "\n");
    const std::string again = "--gamekit '" + (folder / "gamekit.txt").string() + "' --screen 320x240@2 --capture-frames 299 --capture '" +
                              (folder / "again-frames").string() + "'";
    ASSERT_EQ(Play(folder, home, "online-gamekit-relaunch.input", server.Port(), "again", {}, again, 300), 0)
        << ReadWhole(folder / "again.log");
    const std::string againSummary = ReadWhole(folder / "again-summary.json");
    EXPECT_TRUE(gamerun::SummaryList(againSummary, "gamekit scores").empty()) << againSummary.substr(0, 4000);
    const int filled = gamerun::InputLineFrame(againSummary, "frame 1 wait-object Row01 600");
    ASSERT_GT(filled, 0) << againSummary.substr(0, 4000);
    ASSERT_LT(filled, 299);
    const std::vector<labellayout::Snapshot> againLayouts = labellayout::Snapshots(againSummary);
    ASSERT_FALSE(againLayouts.empty());
    EXPECT_EQ(BoardRowsTopDown(againLayouts.back()), (std::vector<std::string>{"1 Ada " + thousands(score), "2 Bo 500"}));
    EXPECT_EQ(gamerun::SummaryList(againSummary, "social events").back(), "LeaderboardLoaded MainScore scores rows 3 own 1:" + score);
}

namespace online_journey {

constexpr const char* kJourneyAccount = "player-3";
// The player of social-network.txt as the push side knows him once signed in.
constexpr const char* kNetworkPlayer = "sn-5551";
// The journey's last run, the character's, falls in these frames.
constexpr const char* kCharacterRunFrames = "4000-6000";

// The reminder the event's tickets leave with the platform: its title and text.
const std::string kTicketReminder = "Play|Your event tickets are full again. Come back and play the event!";

// Whether a local-notifications entry ("FRAME what YYYY-MM-DD HH:MM:SS
// TEXT") is the tickets' reminder, of that kind, for the refill the save
// holds, at the refill's own second.
bool IsTicketReminder(const std::string& entry, const std::string& what, const std::string& refill) {
    const auto seconds = [](const std::string& text) {
        std::tm time{};
        if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday, &time.tm_hour,
                        &time.tm_min, &time.tm_sec) != 6)
            return int64_t{-1};
        time.tm_year -= 1900;
        time.tm_mon -= 1;
        return int64_t(timegm(&time));
    };
    const size_t at = entry.find(' ' + what + ' ');
    if (at == std::string::npos || entry.size() < at + what.size() + 2 + 19) return false;
    const std::string date = entry.substr(at + what.size() + 2, 19);
    return seconds(date) >= 0 && seconds(date) == seconds(refill) && entry.substr(at + what.size() + 2 + 19) == " " + kTicketReminder;
}

// The whole first launch (online.input) on a new home, signed in to the
// social network through its file, the tournament service of its file,
// the frames of the character's run captured under folder/<name>.
int PlayJourney(const fs::path& folder, const fs::path& home, int port, const std::string& name) {
    const fs::path runs = fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs";
    return Play(folder, home, "online.input", port, name, {},
                "--social-network '" + (runs / "social-network.txt").string() + "' --tournament '" +
                    (runs / "tournament.txt").string() + "' --capture '" + (folder / name).string() +
                    "' --capture-frames " + kCharacterRunFrames,
                8000);
}

// What a journey's launch must show of its runs, its sign-in, its pack and
// its character, whether or not the server stayed to the end.
void ExpectTheJourneysPlay(const fs::path& folder, const fs::path& home, const std::string& name) {
    const std::string summary = ReadWhole(folder / (name + "-summary.json"));
    const std::string player = ReadWhole(folder / (name + ".log"));
    // Signed in at the home before the first run: the login reward's
    // screen, the reward granted once.
    const std::vector<int> signedIn = gamerun::EventFrames(summary, "SocialNetworkLoggedIn");
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(signedIn.size(), 1u) << summary.substr(0, 4000);
    ASSERT_EQ(started.size(), 4u) << summary.substr(0, 4000);
    EXPECT_LT(signedIn[0], started[0]);
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(RewardsScreen)"), 1) << summary.substr(0, 4000);
    EXPECT_EQ(SavedValue(home, "LoginRewardGranted"), "True");
    // The signed-in player's friends' board (its own clipped panel) shows and
    // hides with the home: it is not drawn through the runs or over the
    // results' map, and no two labels of any screen cross.
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        const bool home = !labellayout::LabelsUnder(shot, "Menu UI/Home/PlayButton").empty();
        if (!home) EXPECT_EQ(labellayout::LabelsUnder(shot, "Menu UI/Home/Leaderboard/"), std::vector<std::string>{}) << shot.frame;
        EXPECT_EQ(labellayout::Crossings(shot), std::vector<std::string>{}) << shot.frame;
    }
    // Four runs, each to its end: the two guided ones, the pack's event
    // run, the bought character's.
    EXPECT_EQ(gamerun::EventCount(summary, "RunEnded"), 4u) << summary.substr(0, 4000);
    EXPECT_EQ(gamerun::EventCount(summary, "TutorialCompleted"), 1u);
    // The server's newer pack, its text taken, current after the guided
    // runs; its event run the third.
    EXPECT_NE(summary.find("demo_text/DemoText.txt: the game server"), std::string::npos);
    EXPECT_EQ(summary.find("refused"), std::string::npos);
    const std::vector<std::string> current = gamerun::SummaryList(summary, "pack current");
    const std::vector<std::string> eventRuns = gamerun::SummaryList(summary, "pack event runs");
    ASSERT_EQ(current.size(), 1u) << summary.substr(0, 4000);
    ASSERT_EQ(eventRuns.size(), 1u) << summary.substr(0, 4000);
    EXPECT_EQ(current[0].substr(current[0].find(' ') + 1), "demo");
    EXPECT_EQ(eventRuns[0].substr(eventRuns[0].find(' ') + 1), "demo");
    EXPECT_LT(started[1], std::stoi(current[0]));
    EXPECT_GE(std::stoi(eventRuns[0]), started[2]);
    EXPECT_LT(std::stoi(eventRuns[0]), started[3]);
    // The sixth character bought with the store's gift, its model from the
    // server's bundle worn in the last run: his green body in its frames.
    // (A gem picked up on a run's track after it counts as the pickup's,
    // source 8.)
    std::vector<std::string> purchases;
    for (const std::string& event : gamerun::SummaryList(summary, "purchase events"))
        if (event != "CounterChanged(1, 8)") purchases.push_back(event);
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(purchases.back(), "StorePurchaseCompleted(character_05, Succeeded)");
    EXPECT_EQ(gamerun::SummaryList(summary, "character events").back(), "CharacterSelected(12)");
    EXPECT_NE(player.find("character 12 loaded from the bundle character05.orvan3d"), std::string::npos) << player;
    const size_t worn = player.find("the hero wears CharacterModel of character 12");
    ASSERT_NE(worn, std::string::npos) << player;
    EXPECT_LT(worn, player.rfind("FlowRunReport RunStarted"));
    // (Seven seconds in: the run's fly-through from two seconds to five,
    // its blend back over by six, has the run shot's close view again.)
    EXPECT_GT(GreenHeroPixels(FrameFile(folder / name, started[3] + 210)), 300);
    EXPECT_LT(started[3] + 210, gamerun::EventFrames(summary, "RunEnded").back());
    // The feature restrictions allow adverts for this player: the ads
    // plug-in starts once, and the interstitials and native cards of the
    // results are asked of it.
    EXPECT_EQ(Count(player, "Ads plugin started"), 1u) << player;
    const std::vector<std::string> ads = gamerun::SummaryList(summary, "ads calls");
    for (const char* call : {"adsShowDefaultInterstitial", "adsShowNativeAd"})
        EXPECT_NE(std::find(ads.begin(), ads.end(), call), ads.end()) << call << " in " << summary.substr(0, 4000);
    // Leaving the game after the runs: the event's tickets, one short of
    // full after its run, are full again at the next refill, and the
    // platform is asked to remind the player then; coming back takes the
    // reminder away again, and leaving once more leaves it again. Nothing
    // else is scheduled or cancelled.
    const std::vector<std::string> reminders = gamerun::SummaryList(summary, "local notifications");
    const struct {
        const char* line;
        const char* what;
    } expected[] = {{"frame 201 app background", "scheduled"},
                    {"frame 211 app active", "cancelled"},
                    {"frame 281 app background", "scheduled"}};
    ASSERT_EQ(reminders.size(), std::size(expected)) << summary.substr(0, 4000);
    for (size_t i = 0; i < reminders.size(); ++i) {
        EXPECT_EQ(std::stoi(reminders[i]), gamerun::InputLineFrame(summary, expected[i].line)) << reminders[i];
        EXPECT_TRUE(IsTicketReminder(reminders[i], expected[i].what, SavedValue(home, "PackTicketNextRefill")))
            << reminders[i] << " for the refill at " << SavedValue(home, "PackTicketNextRefill");
    }
}

}  // namespace online_journey

// The first launch against the game server, the whole of it: the sign-in,
// the two guided runs, the server's pack taken and its event run played,
// the sixth character bought, downloaded and run with. The telemetry of the
// runs reaches the server, decoded to the JSON the SDK cached; the
// analytics lines go up in batches as the service kept them; the save
// goes up as the player's cloud copy, the last one the home's own.
TEST(OnlineJourney, TheFirstLaunchsWholeJourneyReachesTheServer) {
    const fs::path folder = TestFolder("first-launch");
    const fs::path home = folder / "home";
    const SignedInAccount account(kJourneyAccount);
    std::vector<std::string> received;
    std::string log;
    {
        RunningServer server(folder / "store");
        ASSERT_GT(server.Port(), 0);
        ASSERT_EQ(PlayJourney(folder, home, server.Port(), "player"), 0) << ReadWhole(folder / "player.log");
        log = server.Log();
        received = Received(folder / "store");
    }
    ExpectTheJourneysPlay(folder, home, "player");
    for (const char* path : {"packs/list.txt", "packs/demo.txt", "characters/list.txt"})
        EXPECT_NE(log.find(std::string("GET /") + path + " 200"), std::string::npos) << path << " in " << log;
    EXPECT_EQ(Count(log, "GET /packs/demo_text/DemoText.txt 200"), 1u) << log;
    EXPECT_EQ(Count(log, "GET /characters/character05.orvan3d 200"), 1u) << log;

    // Every envelope carries the envelope's reserved keys (the headless
    // device has a value for each), its event list whenever it counts
    // events; the session pings are envelopes of their own ("ping" "yes").
    std::vector<std::string> periods;
    for (const std::string& envelope : received) {
        ASSERT_TRUE(gameserver::IsJson(envelope)) << envelope;
        const auto keys = nlohmann::json::parse(envelope);
        for (const char* key : {"session_id", "dv_t", "dvs_t", "dvss_t", "lang", "dv", "bv", "sdkv", "osv", "bi", "bsv", "gid",
                                "key_identifier", "idfv", "tracking_limited", "event_count", "platform", "country_short", "ntwk"})
            EXPECT_TRUE(keys.contains(key)) << key << " in " << envelope;
        EXPECT_EQ(keys.value("gid", ""), "0000000001") << envelope;
        EXPECT_EQ(keys.value("platform", ""), "APME") << envelope;
        EXPECT_EQ(keys.contains("l"), keys.value("event_count", 0) > 0) << envelope;
        if (envelope.find("\"ping\":\"no\"") != std::string::npos) periods.push_back(envelope);
    }
    // The background entry after the runs and the quit each end a period.
    ASSERT_EQ(periods.size(), 2u) << log;
    for (const std::string& envelope : periods) EXPECT_NE(envelope.find("\"saved_event\":\"no\""), std::string::npos);
    // The SDK's own session events, and the game's runs through the relay.
    for (const char* event : {"initialboot", "runstart", "tutorialstep", "runend", "sessionended"})
        EXPECT_NE(periods[0].find("{\"e\":\"" + std::string(event) + "\""), std::string::npos) << event << " in " << periods[0];
    // Each run ends once, as it ended: leaving its post-run panel ends
    // nothing more (no "ended by quit" record).
    EXPECT_EQ(Count(periods[0] + periods[1], "{\"e\":\"runend\""), 4u) << periods[0];
    EXPECT_EQ(Count(periods[0], "\"endedbyquit\":\"0\""), 4u) << periods[0];
    EXPECT_EQ(Count(periods[0] + periods[1], "\"endedbyquit\":\"1\""), 0u) << periods[0];
    EXPECT_NE(periods[1].find("{\"e\":\"sessionended\""), std::string::npos) << periods[1];
    EXPECT_NE(log.find("POST /streams/runner/records 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
    // The remote settings and the store's overrides came from the server,
    // each taken after its check.
    const std::string summary = ReadWhole(folder / "player-summary.json");
    for (const char* path : {"settings/endpoint.json", "settings/override-a.txt", "settings/override-b.txt",
                             "store/overrides-a.txt", "store/overrides-b.txt"})
        EXPECT_NE(log.find(std::string("GET /") + path + " 200"), std::string::npos) << path << " in " << log;
    for (const char* text : {"the remote settings", "the settings override A", "the settings override B",
                             "the store overrides A", "the store overrides B"})
        EXPECT_NE(summary.find(std::string(text) + ": the game server"), std::string::npos) << text << " in " << summary;
    // Everything went up: nothing waits in the cache.
    EXPECT_TRUE(CachedEnvelopes(home).empty());

    // The event-analytics service's lines went up in batches, as it kept
    // them, the runs' ends among them.
    const std::vector<std::string> kept = Lines(ReadWhole(home / "Documents" / "analytics-events.jsonl"));
    const std::vector<std::string> batched = BatchedEvents(folder / "store");
    ASSERT_FALSE(batched.empty()) << log;
    ASSERT_LE(batched.size(), kept.size());
    EXPECT_EQ(batched, std::vector<std::string>(kept.begin(), kept.begin() + long(batched.size())));
    EXPECT_EQ(std::count_if(batched.begin(), batched.end(),
                            [](const std::string& line) { return line.find("{\"name\":\"RunEndNormal\"") != std::string::npos; }),
              4)
        << log;
    EXPECT_NE(log.find("POST /analytics/batch 200"), std::string::npos) << log;
    // The run's end as the server has it: the run's seconds, and where the
    // post-run map's marker stands once the map is in (its stage's place,
    // the share of it, the strip's length).
    bool mapReported = false;
    for (const std::string& line : batched) {
        const auto record = nlohmann::json::parse(line);
        if (record["name"] != "RunEndNormal") continue;
        const auto& parameters = record["parameters"];
        EXPECT_GT(parameters["runValues"]["runValueEntry"].get<int>(), 0) << line;
        const auto& map = parameters["mapProgress"];
        if (map["mapTotal"].get<int>() < 0) continue;
        mapReported = true;
        EXPECT_GE(map["mapLevel"].get<int>(), 0) << line;
        EXPECT_GE(map["mapTotal"].get<int>(), 100) << line;  // at least the two authored stages
        EXPECT_GE(map["mapPercent"].get<int>(), 0) << line;
        EXPECT_LE(map["mapPercent"].get<int>(), 100) << line;
    }
    EXPECT_TRUE(mapReported) << log;

    // The player's cloud copy on the server is the home's last save: the
    // sign-in's reward and the bought character in it.
    const fs::path copy = folder / "store" / "cloud" / kJourneyAccount / "keyvalue";
    EXPECT_NE(log.find(std::string("PUT /cloud/") + kJourneyAccount + "/keyvalue 200"), std::string::npos) << log;
    EXPECT_EQ(CopiedValue(copy, "CloudStamp"), SavedValue(home, "CloudStamp"));
    EXPECT_EQ(CopiedValue(copy, "LoginRewardGranted"), "True") << ReadWhole(copy);
    EXPECT_EQ(CopiedValue(copy, "CharacterUnlockFlags").substr(0, 6), "100001") << ReadWhole(copy);

    // Home after the runs, the tournament's entry asked whether the game may
    // send notifications; the player allowed them, and the device's token
    // went to the server's push side under the signed-in player (the
    // network's id), never written in the server's log.
    EXPECT_NE(ReadWhole(folder / "player.log").find("Alert \"Stay in the race\": \"Allow\" tapped"), std::string::npos);
    EXPECT_EQ(Count(log, "POST /push/device/regist 200"), 1u) << log;
    const std::vector<nlohmann::json> pushed = PushRequests(folder / "store");
    ASSERT_EQ(pushed.size(), 1u) << log;
    EXPECT_EQ(pushed[0]["request"], "device/regist") << pushed[0];
    EXPECT_EQ(pushed[0]["fields"]["device_token"], kDeviceToken) << pushed[0];
    EXPECT_EQ(pushed[0]["fields"]["guid"], kNetworkPlayer) << pushed[0];
    EXPECT_EQ(log.find(kDeviceToken), std::string::npos) << log;
}

// The server goes away in the middle of the journey's last run (the
// character's, its model in): the run still ends as a run ends, its save
// is written, and what it had to send waits: the telemetry and analytics
// in their caches, the save's cloud copy in the home. At the next launch,
// with the server back, all of it goes up: the run's envelopes, the
// analytics lines, and the home's copy as the player's (no other device
// wrote meanwhile, so nothing is to be compared); nothing is left waiting.
TEST(OnlineJourney, AServerStoppedDuringTheJourneyLosesNothingAndAllGoesUpNextLaunch) {
    const fs::path folder = TestFolder("stopped");
    const fs::path home = folder / "home";
    const fs::path copy = folder / "store" / "cloud" / kJourneyAccount / "keyvalue";
    const SignedInAccount account(kJourneyAccount);
    auto server = std::make_unique<RunningServer>(folder / "store");
    std::atomic<int> status{-1};
    std::atomic<bool> ended{false};
    std::thread player([&] {
        status = PlayJourney(folder, home, server->Port(), "stopped");
        ended = true;
    });
    bool running = false;
    for (int wait = 0; wait < 12000 && !running && !ended; ++wait) {
        const std::string log = ReadWhole(folder / "stopped.log");
        const size_t worn = log.find("the hero wears CharacterModel of character 12");
        running = worn != std::string::npos && log.find("FlowRunReport RunStarted", worn) != std::string::npos;
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool stoppedInTime = running && !ended;
    const std::string firstLog = server->Log();
    server.reset();  // stopped while the player goes on
    player.join();
    ASSERT_TRUE(stoppedInTime) << "the character's run was not under way when the server stopped\n" << firstLog;
    ASSERT_EQ(status.load(), 0) << ReadWhole(folder / "stopped.log");
    ExpectTheJourneysPlay(folder, home, "stopped");

    // The run ended and was saved; what it had to send waits.
    const std::string stamp = SavedValue(home, "CloudStamp");
    ASSERT_FALSE(stamp.empty());
    EXPECT_NE(CopiedValue(copy, "CloudStamp"), stamp) << "the copy went up with the server gone";
    const std::map<std::string, std::string> waiting = CachedEnvelopes(home);
    ASSERT_FALSE(waiting.empty());
    const std::vector<std::string> kept = Lines(ReadWhole(home / "Documents" / "analytics-events.jsonl"));
    const auto lastEnd = std::find_if(kept.rbegin(), kept.rend(),
                                      [](const std::string& line) { return line.find("{\"name\":\"RunEndNormal\"") != std::string::npos; });
    ASSERT_NE(lastEnd, kept.rend()) << "the run's end not kept for the relay";
    EXPECT_NE(ReadWhole(home / "Documents" / "analytics-pending.jsonl"), "");

    // The next launch, the server back on its store: all of it goes up.
    std::vector<std::string> received, batched;
    std::string backLog;
    {
        RunningServer back(folder / "store");
        ASSERT_EQ(Play(folder, home, "online-relaunch.input", back.Port(), "back"), 0) << ReadWhole(folder / "back.log");
        received = Received(folder / "store");
        batched = BatchedEvents(folder / "store");
        backLog = back.Log();
    }
    for (const auto& [name, envelope] : waiting)
        EXPECT_NE(std::find(received.begin(), received.end(), envelope), received.end()) << "cached " << name << " not received";
    EXPECT_NE(std::find(batched.begin(), batched.end(), *lastEnd), batched.end()) << "the last run's end never went up";
    EXPECT_TRUE(CachedEnvelopes(home).empty());
    EXPECT_EQ(ReadWhole(home / "Documents" / "analytics-pending.jsonl"), "") << "analytics lines still waiting";
    EXPECT_NE(backLog.find(std::string("PUT /cloud/") + kJourneyAccount + "/keyvalue 200"), std::string::npos) << backLog;
    EXPECT_EQ(CopiedValue(copy, "CloudStamp"), SavedValue(home, "CloudStamp"));
    EXPECT_EQ(SavedValue(home, "CloudStamp"), stamp);
    EXPECT_EQ(CopiedValue(copy, "CharacterUnlockFlags").substr(0, 6), "100001") << ReadWhole(copy);
    // The bought character, the saved choice, wears its model from the cache.
    const std::string back = ReadWhole(folder / "back.log");
    EXPECT_NE(back.find("character 12 loaded from the bundle character05.orvan3d"), std::string::npos) << back;
    // The tickets' reminder, still to come, was kept by the platform after
    // the game ended in the background; the game cancels it as it starts.
    const std::string backSummary = ReadWhole(folder / "back-summary.json");
    const std::vector<std::string> reminders = gamerun::SummaryList(backSummary, "local notifications");
    ASSERT_EQ(reminders.size(), 1u) << backSummary.substr(0, 4000);
    EXPECT_TRUE(IsTicketReminder(reminders[0], "cancelled", SavedValue(home, "PackTicketNextRefill")))
        << reminders[0] << " for the refill at " << SavedValue(home, "PackTicketNextRefill");
    const nlohmann::json* input = gamerun::SummaryEntry(backSummary, "input");
    ASSERT_TRUE(input != nullptr && !input->empty() && (*input)[0].contains("found")) << backSummary.substr(0, 4000);
    EXPECT_LE(std::stoi(reminders[0]), (*input)[0]["found"].get<int>()) << "cancelled after the home took touches";
}

// The push side over HTTPS, trusted as the telemetry is: through the root
// the game server is named with. The tournament's entry on the first
// launch's home asks about notifications, the player allows them and the
// device registers (no login yet: no player named). At the next launch the
// device registers again with the token it kept, and once the player signs
// in to the social network (social-login.input), again under him. Named
// with another root (a certificate the server does not hold), the next
// launch's registration is refused and the server takes none.
TEST(OnlineJourney, OverHttpsThePushSideIsTrustedThroughTheServersRootAndEachLoginRegistersAgain) {
    const fs::path folder = TestFolder("https-push");
    const fs::path home = folder / "home";
    const fs::path runs = fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs";
    const Tls served = MakeCertificate(folder, "server"), other = MakeCertificate(folder, "other");
    RunningServer server(folder / "store", 0, fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", served);
    ASSERT_GT(server.Port(), 0);
    ASSERT_EQ(Play(folder, home, "online-first-run.input", server.Port(), "first", served.certificate), 0)
        << ReadWhole(folder / "first.log");
    ASSERT_EQ(Play(folder, home, "online-tournament.input", server.Port(), "match", served.certificate,
                   "--network wifi --tournament '" + (runs / "tournament.txt").string() + "'"),
              0)
        << ReadWhole(folder / "match.log");
    std::vector<nlohmann::json> pushed = PushRequests(folder / "store");
    ASSERT_EQ(pushed.size(), 1u) << server.Log();
    EXPECT_FALSE(pushed[0]["fields"].contains("guid")) << pushed[0];

    ASSERT_EQ(Play(folder, home, "social-login.input", server.Port(), "login", served.certificate,
                   "--social-network '" + (runs / "social-network.txt").string() + "'"),
              0)
        << ReadWhole(folder / "login.log");
    EXPECT_EQ(gamerun::EventCount(ReadWhole(folder / "login-summary.json"), "SocialNetworkLoggedIn"), 1u);
    pushed = PushRequests(folder / "store");
    ASSERT_EQ(pushed.size(), 3u) << server.Log();
    for (const nlohmann::json& request : pushed) {
        EXPECT_EQ(request["request"], "device/regist") << request;
        EXPECT_EQ(request["fields"]["device_token"], kDeviceToken) << request;
    }
    EXPECT_FALSE(pushed[1]["fields"].contains("guid")) << pushed[1];  // the launch's, before the sign-in
    EXPECT_EQ(pushed[2]["fields"]["guid"], kNetworkPlayer) << pushed[2];
    EXPECT_EQ(Count(server.Log(), "POST /push/device/regist 200"), 3u) << server.Log();
    EXPECT_EQ(server.Log().find(kDeviceToken), std::string::npos) << server.Log();

    const size_t before = server.Log().size();
    ASSERT_EQ(Play(folder, home, "online-relaunch.input", server.Port(), "refused", other.certificate), 0)
        << ReadWhole(folder / "refused.log");
    EXPECT_EQ(PushRequests(folder / "store").size(), 3u) << server.Log().substr(before);
    EXPECT_EQ(server.Log().substr(before).find("/push/"), std::string::npos) << server.Log().substr(before);
    const std::string refused = ReadWhole(folder / "refused.log");
    const size_t sent = refused.find("METHOD: POST, URL: https://127.0.0.1:" + std::to_string(server.Port()) + "/push/device/regist");
    ASSERT_NE(sent, std::string::npos) << refused;
    EXPECT_NE(refused.find("Error = ", sent), std::string::npos) << refused;
    EXPECT_EQ(refused.find("registed"), std::string::npos) << refused;
}

// Two homes that both moved on, the other device ahead in what weighs most:
// it took the store's gifts (its rings went up with its next run's save,
// the run's records and mission with them), while this home spun the
// prize wheel out of the server's reach (a gem). The
// comparison recommends the cloud's copy, which stands first with its
// button (TAKE) under it and this home's (KEEP) under this home's; KEEP
// asks for the confirmation, whose BACK returns to the comparison, and
// TAKE takes the cloud's copy at once.
TEST(OnlineJourney, TheCloudsCopyAheadInWhatWeighsMostIsRecommendedAndStandsFirstWithItsButton) {
    TwoHomes homes("conflict-cloud", "player-8");
    const fs::path &folder = homes.folder, &first = homes.first, &second = homes.second, &copy = homes.copy;
    RunningServer& server = homes.server;
    const fs::path ads = folder / "video-completed.json";
    std::ofstream(ads) << R"({"video": true, "status": "completed"})";
    ASSERT_EQ(Play(folder, first, "online-first-run.input", server.Port(), "first"), 0) << ReadWhole(folder / "first.log");
    ASSERT_EQ(Play(folder, second, "online-relaunch.input", server.Port(), "second"), 0) << ReadWhole(folder / "second.log");
    ASSERT_EQ(Play(folder, second, "store.input", ClosedPort(folder), "second-store", {}, "--video-ads '" + ads.string() + "'"), 0)
        << ReadWhole(folder / "second-store.log");
    ASSERT_EQ(Play(folder, second, "missions.input", server.Port(), "second-run"), 0) << ReadWhole(folder / "second-run.log");
    // The wheel's spin on the launch seed that lands on the gem on a home
    // whose next run is the boss's guided one (the track that home lays
    // behind its menus draws from the same random stream first).
    ASSERT_EQ(Play(folder, first, "wheel.input", ClosedPort(folder), "offline-wheel", {}, "--seed 20"), 0)
        << ReadWhole(folder / "offline-wheel.log");
    ASSERT_GT(std::stoi(CopiedValue(copy, "RingBalance")), std::stoi(SavedValue(first, "RingBalance")));
    ASSERT_FALSE(CopiedValue(copy, "StoreOwnedItems").empty());
    const std::string cloudCopy = ReadWhole(copy);

    ASSERT_EQ(Play(folder, first, "online-conflict-cloud.input", server.Port(), "conflict"), 0) << ReadWhole(folder / "conflict.log");
    const std::string summary = ReadWhole(folder / "conflict-summary.json");
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(CloudConflictScreen)"), 2) << summary;
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(CloudConflictConfirmScreen)"), 1) << summary;
    // KEEP's confirmation, and BACK's comparison, is there and takes a touch
    // as soon as the screens change over (the tap is taken the frame after
    // it lands, the change takes a frame, and a panel's readiness follows
    // its real time): the half second of a panel's animation, which neither
    // has, no longer shows a bare home between (it took 17 and 32 frames).
    // (The parsed summary is kept: a loop over a member of a temporary
    // would read a destroyed value.)
    const nlohmann::json played = nlohmann::json::parse(summary)["input"];
    int tapped = 0;
    for (const auto& line : played) {
        const std::string text = line["text"];
        if (text.find("tap-object") != std::string::npos) tapped = line["frame"];
        if (text.find("wait-object CancelButton") != std::string::npos ||
            text.find("wait-pressable TakeCloud") != std::string::npos) {
            ASSERT_TRUE(line.contains("found")) << text;
            EXPECT_LE(line["found"].get<int>(), tapped + 5) << text << " after the tap at " << tapped;
        }
    }
    // The cloud's rows on the left half, this home's on the right, every
    // label whole on the screen and none over another.
    bool sidesShown = false;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary)) {
        if (std::none_of(shown.labels.begin(), shown.labels.end(), [](const labellayout::LaidOutLabel& l) {
                return l.path.find("/CloudConflict") != std::string::npos;
            }))
            continue;
        SCOPED_TRACE("the labels of frame " + std::to_string(shown.frame));
        for (const labellayout::LaidOutLabel& label : shown.labels) {
            if (label.path.find("/CloudGrid/") != std::string::npos) EXPECT_LT(label.x1, 0) << labellayout::Describe(label);
            if (label.path.find("/LocalGrid/") != std::string::npos) EXPECT_GT(label.x0, 0) << labellayout::Describe(label);
            sidesShown = sidesShown || label.path.find("/LocalGrid/00_") != std::string::npos;
        }
        ExpectTheLabelsWholeAndApart(shown);
    }
    EXPECT_TRUE(sidesShown);
    // Each button under its side: TAKE on the left, KEEP on the right (the
    // screen is 320 wide).
    for (const auto& line : played) {
        const std::string text = line["text"];
        if (text.find("tap-object TakeCloud") != std::string::npos) EXPECT_LT(line["x"].get<double>(), 160) << text;
        if (text.find("tap-object KeepLocal") != std::string::npos) EXPECT_GT(line["x"].get<double>(), 160) << text;
    }
    for (const char* key : {"CloudStamp", "BestScore", "RingBalance", "StoreOwnedItems"})
        EXPECT_EQ(SavedValue(first, key), CopiedValue(copy, key)) << key;
    EXPECT_EQ(ReadWhole(copy), cloudCopy);
}

// The cross-promotion's labels on the home, each at least a margin from
// every other label (OFFER below them, the carousel's names beside them),
// so that a person reads each apart, and whole on a screen of that half
// width; the number of layouts that showed them.
int ExpectThePromotionClearOfTheHome(const std::string& summary, double halfWidth) {
    constexpr double kMargin = 16;
    int shown = 0;
    for (const labellayout::Snapshot& layout : labellayout::Snapshots(summary)) {
        const auto promo = [](const labellayout::LaidOutLabel& l) { return l.path.starts_with("Menu UI/Home/CrossPromo/"); };
        if (std::none_of(layout.labels.begin(), layout.labels.end(), promo)) continue;
        ++shown;
        for (const labellayout::LaidOutLabel& a : layout.labels) {
            if (!promo(a)) continue;
            EXPECT_TRUE(a.x0 >= -halfWidth && a.x1 <= halfWidth && a.y0 >= -360 && a.y1 <= 360)
                << "frame " << layout.frame << ", off screen: " << labellayout::Describe(a);
            labellayout::LaidOutLabel wide = a;
            wide.x0 -= kMargin, wide.y0 -= kMargin, wide.x1 += kMargin, wide.y1 += kMargin;
            for (const labellayout::LaidOutLabel& b : layout.labels)
                if (!promo(b))
                    EXPECT_FALSE(labellayout::Cross(wide, b))
                        << "frame " << layout.frame << ": " << labellayout::Describe(a) << " beside " << labellayout::Describe(b);
        }
    }
    return shown;
}

// A month on from the first run, the server's configuration switches on
// the promotion of our other game (online-cross-promo.input): its
// invitation opens over the home, VISIT opens the link, and back from the
// background the visit's reward (five gems, the promotion's own item) is
// given once and saved, with the promotion's claim (a second return from
// the background gives nothing more, nor does the next launch, which
// offers it no more); the home then shows the cross-promotion's panel with the server's text and
// picture, whose GET is logged to analytics, clear of OFFER and the
// carousel's names (also on the phone's and the tablet's screen, where the
// script plays alike). The share sheet's link is the server's page for a
// shared score. Without the server the game's own configuration has
// neither: the script finds no invitation.
TEST(OnlineJourney, TheServersPromotionIsShownTakenAndRewardedAndItsPanelTapsThrough) {
    const fs::path folder = TestFolder("cross-promo");
    const fs::path home = folder / "home", offline = folder / "offline-home", frames = folder / "frames";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    fs::copy(home, offline, fs::copy_options::recursive);
    for (const LayoutScreen& screen : kLayoutScreens) fs::copy(home, folder / (std::string(screen.name) + "-home"), fs::copy_options::recursive);
    const std::string gemsBefore = SavedValue(home, "SecondCurrencyBalance");
    std::string log;
    int port = 0;
    {
        RunningServer server(folder / "store");
        port = server.Port();
        std::string captured;
        for (int frame = 180; frame <= 600; frame += 30) captured += (captured.empty() ? "" : ",") + std::to_string(frame);
        ASSERT_EQ(Play(folder, home, "online-cross-promo.input", port, "promo", {},
                       "--now 2026-02-02T12:00:00Z --capture '" + frames.string() + "' --capture-frames " + captured, 1200),
                  0)
            << ReadWhole(folder / "promo.log");
        log = server.Log();
        // The next launch, the promotion claimed: no invitation opens again,
        // and a return from the background gives nothing.
        ASSERT_EQ(Play(folder, home, "online-cross-promo-relaunch.input", port, "again", {},
                       "--now 2026-02-02T12:20:00Z --capture '" + (folder / "again-frames").string() + "' --capture-frames 200",
                       600),
                  0)
            << ReadWhole(folder / "again.log");
        for (const LayoutScreen& screen : kLayoutScreens) {
            SCOPED_TRACE(screen.name);
            ASSERT_EQ(Play(folder, folder / (std::string(screen.name) + "-home"), "online-cross-promo.input", port, screen.name, {},
                           "--now 2026-02-02T12:00:00Z --screen " + std::string(screen.option), 1200),
                      0)
                << ReadWhole(folder / (std::string(screen.name) + ".log"));
            const std::string played = ReadWhole(folder / (std::string(screen.name) + "-summary.json"));
            EXPECT_EQ(gamerun::SummaryList(played, "reward events"), std::vector<std::string>{"Notice(0, promo_reward, 5, 0)"});
            EXPECT_GT(ExpectThePromotionClearOfTheHome(played, screen.halfWidth), 0) << played;
        }
    }
    EXPECT_NE(log.find("GET /config/primary.txt 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /promo/orvan-drift.png 200"), std::string::npos) << log;
    const std::string summary = ReadWhole(folder / "promo-summary.json");
    EXPECT_GT(ExpectThePromotionClearOfTheHome(summary, 480), 0);
    EXPECT_NE(summary.find("the game configuration: the game server"), std::string::npos) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "promo links"), std::vector<std::string>{"https://promo.orvan-games.example/orvan-drift/m4x9"});
    EXPECT_EQ(gamerun::SummaryList(summary, "reward events"), std::vector<std::string>{"Notice(0, promo_reward, 5, 0)"});
    const std::vector<std::string> relay = gamerun::SummaryList(summary, "analytics relay");
    std::vector<std::string> steps;
    for (const std::string& event : relay)
        for (const char* name : {"PromoShown(", "PromoAccepted(", "PromoRewarded(", "CrossPromoClickEvent("})
            if (event.rfind(name, 0) == 0) steps.push_back(event.substr(0, event.find('(')));
    EXPECT_EQ(steps, (std::vector<std::string>{"PromoShown", "PromoAccepted", "PromoRewarded", "CrossPromoClickEvent"})) << summary;
    EXPECT_TRUE(Has(relay, "CrossPromoClickEvent(CrossPromoParamName=TRY ORVAN DRIFT,")) << summary;
    const int gems = std::stoi(gemsBefore.empty() ? "0" : gemsBefore) + 5;
    EXPECT_EQ(std::stoi(SavedValue(home, "SecondCurrencyBalance")), gems);
    EXPECT_EQ(SavedValue(home, "Promo_orvan-drift-2026"), "Rewarded");
    // The reward is the promotion's own item: its grant is the claim, saved,
    // and the relaunch after it neither offers nor grants it again.
    EXPECT_EQ(SavedValue(home, "PromoClaimed"), "1");
    const std::string again = ReadWhole(folder / "again-summary.json");
    EXPECT_TRUE(gamerun::SummaryList(again, "reward events").empty()) << again;
    EXPECT_TRUE(gamerun::SummaryList(again, "promo links").empty()) << again;
    for (const std::string& event : gamerun::SummaryList(again, "analytics relay"))
        EXPECT_NE(event.rfind("Promo", 0), 0u) << event;
    EXPECT_EQ(std::stoi(SavedValue(home, "SecondCurrencyBalance")), std::stoi(gemsBefore.empty() ? "0" : gemsBefore) + 5);
    // The reward's gain is the five gems, once, and its notice names them.
    const std::string gain = "ResourceGained(resourceName=SecondCurrencyName,resourceKind=Pack,amount=5,balance=" +
                             std::to_string(gems) + ",source=orvan-drift-2026_promo,";
    EXPECT_EQ(std::count_if(relay.begin(), relay.end(), [](const std::string& e) { return e.rfind("ResourceGained(", 0) == 0; }), 1)
        << summary;
    EXPECT_TRUE(Has(relay, gain)) << summary;
    std::vector<std::string> amounts;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : shown.labels)
            if (label.path.ends_with("RewardNotice/PlainNotice/Amount")) amounts.push_back(label.text);
    EXPECT_FALSE(amounts.empty()) << summary;
    for (const std::string& shown : amounts) EXPECT_EQ(shown, "5 gems");
    // The panel's picture (the server's, its evening orange) on the home.
    int orange = 0;
    for (const auto& entry : fs::directory_iterator(frames)) orange = std::max(orange, PixelsNear(entry.path(), 0xF29A38));
    EXPECT_GT(orange, 200);
    const std::string player = ReadWhole(folder / "promo.log");
    EXPECT_NE(player.find("with the link \"http://127.0.0.1:" + std::to_string(port) + "/share/score\""), std::string::npos) << player;

    // Without the server: no invitation to wait for, no picture asked.
    EXPECT_EQ(Play(folder, offline, "online-cross-promo.input", ClosedPort(folder), "offline", {}, "--now 2026-02-02T12:00:00Z", 1200), 3)
        << ReadWhole(folder / "offline.log");
    EXPECT_NE(ReadWhole(folder / "offline-summary.json").find("VisitButton"), std::string::npos);
    EXPECT_TRUE(gamerun::SummaryList(ReadWhole(folder / "offline-summary.json"), "promo links").empty());
    EXPECT_EQ(SavedValue(offline, "PromoClaimed"), "");
}

// A copy of the game's online content in folder/name, its server
// configuration changed by the edit.
fs::path ServerContent(const fs::path& folder, const std::string& name, const std::function<void(std::string&)>& edit) {
    const fs::path content = folder / name;
    fs::copy(fs::path(ORVAN_GAME_ONLINE_DIR) / "Data" / "Raw", content, fs::copy_options::recursive);
    const fs::path config = content / "config" / "primary.txt";
    std::string text = ReadWhole(config);
    edit(text);
    std::ofstream(config, std::ios::binary) << text;
    return content;
}

// The server's content with its promotion's link number set to the given
// one.
fs::path ContentWithPromoLink(const fs::path& folder, int link) {
    return ServerContent(folder, "content-link-" + std::to_string(link), [link](std::string& text) {
        const std::string shipped = "\tlink = 1\n";
        const size_t at = text.find(shipped);
        EXPECT_NE(at, std::string::npos) << "no link number in the server's configuration";
        if (at != std::string::npos) text.replace(at, shipped.size(), "\tlink = " + std::to_string(link) + "\n");
    });
}

// The promotion's link goes round the game's links by the server's number,
// so a link that has become public is retired by counting up. Declined on
// one day (online-promo-declined.input), the invitation offers the shipped
// number's link and gives nothing; the next day the server's number has
// moved on, and the invitation offers, and VISIT opens, the next link
// (online-promo-next-link.input), whose visit is rewarded and claimed once.
// A launch after that, the server on yet another link, offers nothing and
// grants nothing again, the claim kept.
TEST(OnlineJourney, ThePromotionsLinkMovesOnWithTheServersNumberBetweenLaunchesAndIsClaimedOnce) {
    const fs::path folder = TestFolder("promo-link");
    const fs::path home = folder / "home";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    const std::string saved = SavedValue(home, "SecondCurrencyBalance");
    const int gemsBefore = std::stoi(saved.empty() ? "0" : saved);
    const auto frames = [&](const std::string& name, const std::string& list) {
        return " --capture '" + (folder / (name + "-frames")).string() + "' --capture-frames " + list;
    };
    {
        RunningServer server(folder / "store-1");
        ASSERT_EQ(Play(folder, home, "online-promo-declined.input", server.Port(), "declined", {},
                       "--now 2026-02-02T12:00:00Z" + frames("declined", "60,100,150"), 1200),
                  0)
            << ReadWhole(folder / "declined.log");
    }
    const std::string declined = ReadWhole(folder / "declined-summary.json");
    EXPECT_EQ(gamerun::SummaryList(declined, "promo offers"),
              std::vector<std::string>{"https://promo.orvan-games.example/orvan-drift/m4x9"})
        << declined;
    EXPECT_TRUE(gamerun::SummaryList(declined, "promo links").empty()) << declined;
    EXPECT_TRUE(gamerun::SummaryList(declined, "reward events").empty()) << declined;
    EXPECT_EQ(SavedValue(home, "Promo_orvan-drift-2026"), "");
    EXPECT_EQ(SavedValue(home, "PromoClaimed"), "");

    {
        RunningServer server(folder / "store-2", 0, ContentWithPromoLink(folder, 2));
        ASSERT_EQ(Play(folder, home, "online-promo-next-link.input", server.Port(), "next", {},
                       "--now 2026-02-03T12:00:00Z" + frames("next", "60,150,215,270"), 1200),
                  0)
            << ReadWhole(folder / "next.log");
    }
    const std::string next = ReadWhole(folder / "next-summary.json");
    const std::vector<std::string> nextLink{"https://promo.orvan-games.example/orvan-drift/t2c6"};
    EXPECT_EQ(gamerun::SummaryList(next, "promo offers"), nextLink) << next;
    EXPECT_EQ(gamerun::SummaryList(next, "promo links"), nextLink) << next;
    EXPECT_EQ(gamerun::SummaryList(next, "reward events"), std::vector<std::string>{"Notice(0, promo_reward, 5, 0)"});
    EXPECT_EQ(SavedValue(home, "Promo_orvan-drift-2026"), "Rewarded");
    EXPECT_EQ(SavedValue(home, "PromoClaimed"), "1");
    EXPECT_EQ(std::stoi(SavedValue(home, "SecondCurrencyBalance")), gemsBefore + 5);

    {
        RunningServer server(folder / "store-3", 0, ContentWithPromoLink(folder, 3));
        ASSERT_EQ(Play(folder, home, "online-cross-promo-relaunch.input", server.Port(), "after", {},
                       "--now 2026-02-04T12:00:00Z" + frames("after", "60,200"), 600),
                  0)
            << ReadWhole(folder / "after.log");
    }
    const std::string after = ReadWhole(folder / "after-summary.json");
    for (const char* list : {"promo offers", "promo links", "reward events"})
        EXPECT_TRUE(gamerun::SummaryList(after, list).empty()) << list << ": " << after;
    EXPECT_EQ(SavedValue(home, "PromoClaimed"), "1");
    EXPECT_EQ(std::stoi(SavedValue(home, "SecondCurrencyBalance")), gemsBefore + 5);
}

// The screens the summary's label snapshots show the path's labels on.
int FramesWithLabel(const std::string& summary, const std::string& path) {
    int frames = 0;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary))
        frames += std::any_of(shown.labels.begin(), shown.labels.end(),
                              [&](const labellayout::LaidOutLabel& label) { return label.path.find(path) != std::string::npos; });
    return frames;
}

// The server's configuration switches the news link on and names a page of
// ours (with blanks around it, as an editor may leave them). On the home
// after the second run the prompt "NEWS FOR YOU" opens once: OPEN opens the
// page (online-remote-link.input) and reports it opened; on a copy of that
// home NO THANKS opens nothing and reports it declined
// (online-remote-link-declined.input). Either way the prompt is seen: the
// next launch offers it no more. On the home after the first run alone
// (one run played) it is not offered.
TEST(OnlineJourney, TheServersNewsLinkIsOfferedOnceAfterTheSecondRunOpenedOrDeclined) {
    const fs::path folder = TestFolder("remote-link");
    const fs::path home = folder / "home", declined = folder / "declined-home", firstRun = folder / "first-run-home";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    fs::copy(home, firstRun, fs::copy_options::recursive);
    ASSERT_EQ(Play(folder, home, (fs::path(ORVAN_SOURCE_DIR) / "tests" / "Game" / "guided-second-run.input").string(),
                   ClosedPort(folder), "guided", {}, "--draw captured", 5000),
              0)
        << ReadWhole(folder / "guided.log");
    fs::copy(home, declined, fs::copy_options::recursive);
    const std::string page = "https://links.example.invalid/news/spring-update";
    RunningServer server(folder / "store", 0, ServerContent(folder, "content", [&](std::string& text) {
                             text += "section = RemoteLink\n{\n\tEnabled = true\n\tUrl =   " + page + "  \n}\n";
                         }));
    // The prompt's answers the home's analytics kept (1 opened, 0 declined).
    const auto answers = [](const fs::path& played) {
        std::vector<std::string> found;
        for (const std::string& line : Lines(ReadWhole(played / "Documents" / "analytics-events.jsonl")))
            if (line.find("\"name\":\"LinkPromptAnswer\"") != std::string::npos) found.push_back(line);
        return found;
    };
    const std::vector<std::string> openedAnswer{R"({"name":"LinkPromptAnswer","parameters":{"answer":1}})"},
        declinedAnswer{R"({"name":"LinkPromptAnswer","parameters":{"answer":0}})"};

    ASSERT_EQ(Play(folder, home, "online-remote-link.input", server.Port(), "open", {},
                   "--capture '" + (folder / "open-frames").string() + "' --capture-frames 60,100,150", 1200),
              0)
        << ReadWhole(folder / "open.log");
    const std::string opened = ReadWhole(folder / "open-summary.json");
    EXPECT_GT(FramesWithLabel(opened, "RemoteLinkContent/Title"), 0) << opened;
    EXPECT_EQ(gamerun::SummaryList(opened, "menu links"), std::vector<std::string>{"opened " + page}) << opened;
    EXPECT_EQ(answers(home), openedAnswer);
    EXPECT_TRUE(Has(gamerun::SummaryList(opened, "analytics relay"), "LinkOpened")) << opened;
    EXPECT_EQ(SavedValue(home, "RemoteLinkSeen"), "True");

    ASSERT_EQ(Play(folder, declined, "online-remote-link-declined.input", server.Port(), "no", {},
                   "--capture '" + (folder / "no-frames").string() + "' --capture-frames 60,100", 1200),
              0)
        << ReadWhole(folder / "no.log");
    const std::string no = ReadWhole(folder / "no-summary.json");
    EXPECT_TRUE(gamerun::SummaryList(no, "menu links").empty()) << no;
    EXPECT_EQ(answers(declined), declinedAnswer);
    EXPECT_EQ(SavedValue(declined, "RemoteLinkSeen"), "True");

    // Seen once, never again; and never before a second run.
    for (const fs::path& again : {home, declined, firstRun}) {
        SCOPED_TRACE(again.filename().string());
        ASSERT_EQ(Play(folder, again, "online-relaunch.input", server.Port(), "again", {}, {}, 1200), 0)
            << ReadWhole(folder / "again.log");
        const std::string summary = ReadWhole(folder / "again-summary.json");
        EXPECT_EQ(FramesWithLabel(summary, "RemoteLinkContent/Title"), 0) << summary;
        EXPECT_TRUE(answers(again).empty());
        EXPECT_TRUE(gamerun::SummaryList(summary, "menu links").empty()) << summary;
    }
    EXPECT_EQ(SavedValue(firstRun, "RemoteLinkSeen"), "");
}

// The server's configuration switches the link card and its prompt on,
// with an id that has a blank in it. On the home after the first run
// "VISIT OUR PAGE" opens, and GO opens our page for that id, the id
// percent-encoded (online-link-card.input), and the visit is counted in
// the save; a second launch that day offers it no more; the next day it
// is offered again, and LATER opens nothing (online-link-card-later.input).
TEST(OnlineJourney, TheServersLinkCardOpensItsEncodedPageOnceADayAndLaterOpensNothing) {
    const fs::path folder = TestFolder("link-card");
    const fs::path home = folder / "home";
    ASSERT_EQ(Play(folder, home, "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    RunningServer server(folder / "store", 0, ServerContent(folder, "content", [](std::string& text) {
                             text += "section = LinkCard\n{\n\tDisabled = false\n\tId = spring update\n\tFlag = 1\n\tPrompt = 1\n}\n";
                         }));
    ASSERT_EQ(Play(folder, home, "online-link-card.input", server.Port(), "go", {},
                   "--capture '" + (folder / "go-frames").string() + "' --capture-frames 60,100", 1200),
              0)
        << ReadWhole(folder / "go.log");
    const std::string go = ReadWhole(folder / "go-summary.json");
    EXPECT_GT(FramesWithLabel(go, "LinkCardContent/Title"), 0) << go;
    EXPECT_EQ(gamerun::SummaryList(go, "menu links"),
              std::vector<std::string>{"opened https://links.example.invalid/promo/spring%20update?from=game"})
        << go;
    EXPECT_EQ(SavedValue(home, "LinkCardVisits"), "1");
    // The answer reported with the visits so far: accepted, one.
    EXPECT_TRUE(Has(gamerun::SummaryList(go, "analytics relay"), "MenuAction(menuItem=Context0,menuValue=1,menuCounter=1,")) << go;

    ASSERT_EQ(Play(folder, home, "online-relaunch.input", server.Port(), "again", {}, "--now 2026-01-01T12:30:00Z", 1200), 0)
        << ReadWhole(folder / "again.log");
    const std::string again = ReadWhole(folder / "again-summary.json");
    EXPECT_EQ(FramesWithLabel(again, "LinkCardContent/Title"), 0) << again;
    EXPECT_TRUE(gamerun::SummaryList(again, "menu links").empty()) << again;

    ASSERT_EQ(Play(folder, home, "online-link-card-later.input", server.Port(), "later", {},
                   "--now 2026-01-02T12:00:00Z --capture '" + (folder / "later-frames").string() + "' --capture-frames 60,100",
                   1200),
              0)
        << ReadWhole(folder / "later.log");
    const std::string later = ReadWhole(folder / "later-summary.json");
    EXPECT_GT(FramesWithLabel(later, "LinkCardContent/Title"), 0) << later;
    EXPECT_TRUE(gamerun::SummaryList(later, "menu links").empty()) << later;
    EXPECT_TRUE(Has(gamerun::SummaryList(later, "analytics relay"), "MenuAction(menuItem=Context0,menuValue=0,menuCounter=1,"))
        << later;
    EXPECT_EQ(SavedValue(home, "LinkCardVisits"), "1");
}

namespace online_journey {
namespace {

// The frames from..to that show the loading page (its teal over the whole
// screen, seen at its corner).
int LoadingPageFrames(const fs::path& frames, int from, int to) {
    int count = 0;
    for (int frame = from; frame <= to; ++frame) {
        golden::Image image;
        if (!golden::ReadPNG(FrameFile(frames, frame).string(), image)) continue;
        const uint8_t* p = &image.rgba[(size_t(10) * size_t(image.width) + 10) * 4];
        count += p[0] == 30 && p[1] == 150 && p[2] == 130;
    }
    return count;
}

// The frame the input line with the text was played at (its "found" frame
// for a wait), or -1.
int PlayedAt(const std::string& summary, const std::string& text, const char* key = "frame") {
    const nlohmann::json played = nlohmann::json::parse(summary);
    for (const auto& line : played["input"])
        if (line["text"].get<std::string>().find(text) != std::string::npos && line.contains(key)) return line[key];
    return -1;
}

}  // namespace
}  // namespace online_journey

// The native plug-ins' replies that the home hears, on a home past the
// first run, against the server: the trip to the background tells the
// reply receiver that the app left it, and the system's memory warning
// reaches it and asks for a memory release. The default device drops the
// release at the home (the home stays on screen); a device whose release is
// on releases there and starts the game again from its save (the loading
// page, then the home, which takes touches again). A push message that came
// during the start-up is held: the first home's loading transition lets go
// before the alerts are on, so its alert shows only when the restart's
// transition lets go of the home.
TEST(OnlineJourney, TheHomeHearsThePlugInsThatTheAppLeftTheBackgroundAndThatMemoryIsShort) {
    const fs::path folder = TestFolder("plugin-replies");
    const SignedInAccount account("player-21");
    ASSERT_EQ(Play(folder, folder / "first", "first-run.input", ClosedPort(folder), "first"), 0) << ReadWhole(folder / "first.log");
    RunningServer server(folder / "store");
    struct Case {
        const char* device;
        const char* release;
        bool restarted;
    };
    for (const Case& c : {Case{"", "at the home: no release on this device", false},
                          Case{"iPad1,1", "releasing at the home, then restarting", true}}) {
        SCOPED_TRACE(c.device);
        const std::string name = c.restarted ? "released" : "kept";
        const fs::path home = folder / (name + "-home");
        fs::copy(folder / "first", home, fs::copy_options::recursive);
        std::string extra = "--capture '" + (folder / name).string() + "'";
        if (*c.device) extra += std::string(" --model ") + c.device;
        ASSERT_EQ(Play(folder, home, "online-plugin-replies.input", server.Port(), name, {}, extra, 1200), 0)
            << ReadWhole(folder / (name + ".log"));
        const std::string log = ReadWhole(folder / (name + ".log"));
        const std::string summary = ReadWhole(folder / (name + "-summary.json"));
        EXPECT_EQ(log.find("SendMessage: object"), std::string::npos) << log;
        EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
        // Each native message, then the receiver's answer to it: the
        // background's (the exit sends one more, after the last frame).
        for (const auto& [sent, heard] : {std::pair{"PlugIns.AppLeavesBackground()", "PluginReplyReceiver: back from the background"},
                                          std::pair{"PlugIns.AppMemoryWarning()", "PluginReplyReceiver: memory warning"}}) {
            const size_t at = log.find(sent);
            ASSERT_NE(at, std::string::npos) << sent << "\n" << log;
            EXPECT_NE(log.find(heard, at), std::string::npos) << heard << "\n" << log;
            EXPECT_EQ(Count(log, heard), 1u) << heard;
        }
        const int warned = PlayedAt(summary, "app memwarn");
        ASSERT_GT(warned, 0) << summary;
        EXPECT_EQ(gamerun::SummaryList(summary, "memory releases"),
                  (std::vector<std::string>{std::to_string(warned + 1) + " release asked for",
                                            std::to_string(warned + 2) + " " + c.release}))
            << summary;
        const int back = PlayedAt(summary, "wait-pressable PlayButton 300", "found");
        ASSERT_GT(back, warned) << summary;
        const int loading = LoadingPageFrames(folder / name, warned, back);
        if (c.restarted)
            EXPECT_GT(loading, 10) << "no loading page between frames " << warned << " and " << back;
        else
            EXPECT_EQ(loading, 0);
        const char* held = "Alert \"Race day\": Your friends are out running";
        EXPECT_EQ(Count(log, held), c.restarted ? 1u : 0u) << log;
        if (c.restarted) EXPECT_GT(log.find(held), log.find("GameRestarter: release asked for")) << log;
    }
}

namespace online_journey {

// The pixels of the frame in the native advert's picture's pure red.
int PictureRedPixels(const fs::path& png) {
    golden::Image image;
    if (!golden::ReadPNG(png.string(), image)) return 0;
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        count += image.rgba[i] == 255 && image.rgba[i + 1] == 0 && image.rgba[i + 2] == 0;
    return count;
}

}  // namespace online_journey

// The first launch against the server on a device whose phone services
// stand in for the platform's: Game Center (a --gamekit file's) signs the
// player in, and the friends' board loads its scores with the player's
// own row; the native advert's fields (a --native-ad file's) reach the
// game flattened, the title's leading blank dropped, and its card shows
// beside the first run's results with its title, text, action and
// picture.
TEST(OnlineJourney, GameCenterSignsThePlayerInAndTheNativeAdvertsCardShowsBesideTheFirstResults) {
    const fs::path folder = TestFolder("phone-services");
    const SignedInAccount account("player-22");
    RunningServer server(folder / "store");
    std::ofstream(folder / "gamekit.txt") << "player Ada G:1\nuser Ada G:1\nfriend Bo G:2\nleaderboard MainScore Main score\n"
                                             "score MainScore 500 1 G:2\nscore MainScore 300 2 G:1\ndelivery worker\n"
                                             "store gamekit-scores.txt\n";
    const std::string picture =
        "file://" + (fs::path(ORVAN_GAME_BUNDLE_DIR) / "Data" / "Raw" / "ads" / "native-card.gif").string();
    std::ofstream(folder / "native-ad.json") << R"({"title": " Sky Rally", "body": "Race the clouds", "cta": "Play now", )"
                                             << R"("rating": "4.5", "image": ")" << picture << R"(", "icon": ")" << picture
                                             << R"("})";
    ASSERT_EQ(Play(folder, folder / "home", "online-first-run.input", server.Port(), "first", {},
                   "--gamekit '" + (folder / "gamekit.txt").string() + "' --native-ad '" +
                       (folder / "native-ad.json").string() + "' --capture '" + (folder / "frames").string() + "'"),
              0)
        << ReadWhole(folder / "first.log");
    const std::string log = ReadWhole(folder / "first.log");
    const std::string summary = ReadWhole(folder / "first-summary.json");
    EXPECT_EQ(log.find("SendMessage: object"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sky Rally"), std::string::npos) << log;  // the advert's fields are never logged
    EXPECT_NE(log.find("Community.OnGameCenterAuthenticateComplete(true"), std::string::npos) << log;
    // The board loads at the sign-in, and again at the home after the first
    // run, whose score Game Center took: the player first with it.
    const std::string firstScore = std::to_string(std::lround(gamerun::SummaryNumbers(summary, "RunScoreFinal").at(0)));
    EXPECT_EQ(gamerun::SummaryList(summary, "gamekit scores"), (std::vector<std::string>{"MainScore " + firstScore}));
    EXPECT_EQ(gamerun::SummaryList(summary, "social events"),
              (std::vector<std::string>{"GameCenterLoggedIn Ada", "LeaderboardLoaded MainScore scores rows 3 own 2:300",
                                        "LeaderboardLoaded MainScore scores rows 3 own 1:" + firstScore}))
        << summary;
    EXPECT_GE(Count(log, "NativeAdManager: advert received, 6 fields"), 1u) << log;
    const std::vector<std::string> calls = gamerun::SummaryList(summary, "ads calls");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "adsShowNativeAd"), 1) << summary;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "adsNativeAdImpression"), 1) << summary;
    // The card's labels the first time the results show it, and its
    // picture's red in that frame; none of the red in the run before.
    int shownAt = -1;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary)) {
        const std::vector<std::string> card = labellayout::LabelsUnder(shown, "/NativeAdIconCard(Clone)/Root/");
        if (card.empty()) continue;
        EXPECT_EQ(card, (std::vector<std::string>{"Action Play now", "Body Race the clouds", "ButtonA OPEN", "Choices i",
                                                  "Title Sky Rally"}));
        shownAt = shown.frame;
        break;
    }
    ASSERT_GT(shownAt, 0) << summary;
    EXPECT_GT(PictureRedPixels(FrameFile(folder / "frames", shownAt)), 300);
    const int started = gamerun::FirstEventFrame(summary, "RunStarted");
    ASSERT_GT(started, 0) << summary;
    EXPECT_EQ(PictureRedPixels(FrameFile(folder / "frames", started + 90)), 0);
}
