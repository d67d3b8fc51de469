#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Services/GameCenterService.h"
#include "Plugins/Push/PushClient.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "tests/Plugins/PluginTestSupport.h"
#include "tests/Plugins/Social/SocialTestSupport.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"

namespace {

constexpr const char* kSecret = "s3cretS3cretS3cretS3cretS3cretS3cretS3cr";

std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Done the server's way: the request's own parameters and its OAuth ones,
// sorted byte-wise (no two keys differ only in case here), each encoded.
std::string ServerEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::string("-._~").find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string ServerSignature(const std::string& url, std::map<std::string, std::string> params, const std::string& key) {
    std::string normal;
    for (const auto& [k, v] : params) normal += (normal.empty() ? "" : "&") + k + "=" + ServerEncode(v);
    const std::string base = "POST&" + ServerEncode(url) + "&" + ServerEncode(normal);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(base.data()),
         base.size(), digest, &length);
    unsigned char text[64] = {};
    EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return reinterpret_cast<char*>(text);
}

class PushClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        PushClient::resetForTesting();
        PushClient::setDeployment({"dodidozuz.live", kSecret, server.url("/api/")});
        host::SetHostLogSink([this](const std::string& line) { log += line + "\n"; });
    }
    void TearDown() override {
        PushClient::resetForTesting();
        sntest::UninstallSocialNetwork();
        host::SetHostLogSink(nullptr);
    }
    // The requests after the client's have ended, their answers logged.
    std::vector<telemetrytest::LoopbackServer::Request> Requests() {
        PushClient::waitForRequests();
        host::RunLoop& loop = host::RunLoop::main();
        while (loop.pendingTaskCount() > 0) loop.runTurn();
        return server.requests();
    }
    static std::map<std::string, std::string> Body(const std::string& body) {
        std::map<std::string, std::string> params;
        for (const std::string& pair : Split(body, "&")) {
            const size_t eq = pair.find('=');
            params[pair.substr(0, eq)] = PercentDecode(pair.substr(eq + 1));
        }
        return params;
    }

    plugintest::HostApplication host;
    telemetrytest::LoopbackServer server;
    std::string log;
};

TEST_F(PushClientTest, ATokenGrantedWhileBlockedRegistersOnceTheBlockIsCleared) {
    // Logged in to the social network as user 12345 (while blocked the login
    // registers nothing).
    sntest::LogIn(*sntest::InstallSocialNetwork(), R"({"id":"12345","first_name":"Ann"})");
    PushClient::OnPushPermissionsGranted({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71});
    EXPECT_EQ(host::UserDefaults::standard().objectForKey("device_token").stringValue(), "0a1b2c3d4e5f6071");
    PushClient::sendMessageCounter("m-1");  // held back while blocked
    PushClient::AgeBlockFeature(true);      // no change: nothing
    EXPECT_TRUE(Requests().empty());
    PushClient::AgeBlockFeature(false);
    std::vector<telemetrytest::LoopbackServer::Request> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/api/device/regist");
    std::map<std::string, std::string> body = Body(sent[0].body);
    EXPECT_EQ(body["guid"], "sn-12345");
    EXPECT_EQ(body["device_token"], "0a1b2c3d4e5f6071");
    EXPECT_EQ(body["api_version"], "1.7.0");
    EXPECT_EQ(body["os"], "1");
    EXPECT_EQ(host::UserDefaults::standard().objectForKey("userGUID").stringValue(), "sn-12345");
    EXPECT_NE(log.find("Nothing to load"), std::string::npos) << log;  // the loopback answers 200 with no body
    PushClient::AgeBlockFeature(true);
    Requests();  // one at a time, so they arrive in order
    PushClient::AgeBlockFeature(false);
    sent = Requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].path, "/api/device/unregist");
    EXPECT_EQ(sent[2].path, "/api/device/regist");
    // Neither the token nor the secret nor the signature reach the log.
    for (const char* secret : {"0a1b2c3d4e5f6071", kSecret, "oauth_signature"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(PushClientTest, BodiesAreSortedAndEncodedAndTheServerCanCheckTheSignature) {
    PushClient::OnPushPermissionsGranted({0xab, 0xcd});
    PushClient::AgeBlockFeature(false);
    PushClient::SendPushWithNetworkID("sn-7", "Beat me: 900 m & more!");
    PushClient::SendPushWithNetworkID("", "nobody");  // no receiver: nothing
    std::vector<telemetrytest::LoopbackServer::Request> sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        std::vector<std::string> keys;
        for (const std::string& pair : Split(request.body, "&")) keys.push_back(pair.substr(0, pair.find('=')));
        std::vector<std::string> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), [](std::string a, std::string b) {
            std::transform(a.begin(), a.end(), a.begin(), ::tolower);
            std::transform(b.begin(), b.end(), b.begin(), ::tolower);
            return a < b;
        });
        EXPECT_EQ(keys, sorted) << request.body;

        const std::string header = request.header("Authorization");
        ASSERT_TRUE(header.starts_with("OAuth ")) << header;
        std::map<std::string, std::string> oauth;
        for (const std::string& entry : Split(header.substr(6), ", ")) {
            const size_t eq = entry.find('=');
            oauth[PercentDecode(entry.substr(0, eq))] = PercentDecode(entry.substr(eq + 2, entry.size() - eq - 3));
        }
        EXPECT_EQ(oauth.size(), 6u) << header;
        EXPECT_EQ(oauth["oauth_consumer_key"], "dodidozuz.live");
        EXPECT_EQ(request.header("Accept"), "*/*");
        std::map<std::string, std::string> signed_ = Body(request.body);
        for (const auto& [k, v] : oauth)
            if (k != "oauth_signature") signed_[k] = v;
        EXPECT_EQ(ServerSignature(server.url(request.path), signed_, std::string(kSecret) + "&"),
                  oauth["oauth_signature"]);
    }
    auto message = std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.path == "/api/message/regist"; });
    ASSERT_NE(message, sent.end());  // the two requests run at once: either may come first
    EXPECT_NE(message->body.find("message=Beat%20me%3A%20900%20m%20%26%20more%21"), std::string::npos) << message->body;
    EXPECT_EQ(Body(message->body)["sender_guid"], "abcd");
    EXPECT_EQ(Body(message->body)["receiver_guids"], "sn-7");
}

TEST_F(PushClientTest, TagsWaitForTheBlockToClearAndBroadcastsDoNot) {
    EXPECT_EQ(PushClient::getTagsString({1, -1, 3}), "1,,3");
    EXPECT_EQ(PushClient::getTagsString({}), "");
    PushClient::sendSingleTag(4, 1, "");  // blocked: they carry the advertising identifier
    PushClient::notificationRegist("Sale on", "1", {{"badge", "2"}, {"message", "override"}});
    std::vector<telemetrytest::LoopbackServer::Request> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/api/notification/regist");
    EXPECT_EQ(Body(sent[0].body), (std::map<std::string, std::string>{{"api_version", "1.7.0"},
                                                                        {"app_id", "dodidozuz.live"},
                                                                        {"badge", "2"},
                                                                        {"message", "override"},
                                                                        {"send_os", "1"}}));
    PushClient::AgeBlockFeature(false);  // no token: no registration
    const struct {
        std::function<void()> send;
        std::map<std::string, std::string> body;
    } cases[] = {
        {[] { PushClient::sendSingleTag(-1, 3, ""); }, {{"app_id", "dodidozuz.live"}, {"tag3", ""}}},
        {[] { PushClient::sendTags("a,b", "sn-1"); }, {{"app_id", "dodidozuz.live"}, {"guid", "sn-1"}, {"tags", "a,b"}}},
        {[] { PushClient::sendTagsAndSingleTag("c", {5, -2}, ""); },
         {{"app_id", "dodidozuz.live"}, {"tag1", "5"}, {"tag2", ""}, {"tags", "c"}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].send();
        sent = Requests();
        ASSERT_EQ(sent.size(), i + 2);
        EXPECT_EQ(sent.back().path, "/api/tag/regist");
        EXPECT_EQ(Body(sent.back().body), cases[i].body) << i;
    }
}

// A social-network or Game Center login registers the device again, under
// that login's id, once the main run loop gets to it.
TEST_F(PushClientTest, EachLoginRegistersTheDeviceAgainUnderItsId) {
    SetLoginObserver(&PushClient::RegisterDevice);
    PushClient::OnPushPermissionsGranted({0xab});
    PushClient::AgeBlockFeature(false);
    ASSERT_EQ(Requests().size(), 1u);  // no login: the advertising identifier, none here

    const auto runPostedRegistration = [] {
        host::RunLoop& loop = host::RunLoop::main();
        while (loop.pendingTaskCount() > 0) loop.runTurn();
    };
    sntest::LogIn(*sntest::InstallSocialNetwork(), R"({"id":"77","first_name":"Bo"})");
    runPostedRegistration();
    Requests();
    auto gc = std::make_unique<services::GameCenterService>();
    gc->delivery = services::GcDelivery::Inline;
    gc->localPlayer = {"Cy", "G:5", false, ""};
    services::GameCenterService::install(std::move(gc));
    socialNetworkLogout();
    gameCenterAuthenticate(nullptr);
    runPostedRegistration();
    const std::vector<telemetrytest::LoopbackServer::Request> sent = Requests();
    SetLoginObserver(nullptr);
    services::GameCenterService::install(nullptr);
    ResetGameCenterPluginForTesting();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Body(sent[1].body)["guid"], "sn-77");
    EXPECT_EQ(Body(sent[2].body)["guid"], "gc-G:5");
}

TEST_F(PushClientTest, AnErrorStatusIsLoggedAndIsNoRegistration) {
    server.setStatus(500);
    PushClient::OnPushPermissionsGranted({0x01});
    PushClient::AgeBlockFeature(false);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_NE(log.find("Error = status 500"), std::string::npos) << log;
    EXPECT_EQ(log.find("registed"), std::string::npos) << log;
}

}  // namespace
