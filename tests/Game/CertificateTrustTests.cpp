// The game's server trust: the name rules, the verdict on a leaf, the work
// run with the rules installed, and the policies its requests carry against
// a loopback TLS server (names under ".test" resolved to 127.0.0.1, a test
// CA as the platform's store, another as the exempt host's own root): what
// is accepted, the text a refused certificate reports, and the trusted run
// covering the requests of its own thread only.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "Game/Online/CertificateTrust.h"
#include "Platform/Host/URLConnection.h"
#include "Platform/ScriptRuntime/HttpClient.h"
#include "Platform/ScriptRuntime/Thread.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/support/TlsLoopbackServer.h"

namespace gametest {
namespace {

using Game::CertificateTrust;
using testtls::KeyPair;
using testtls::TestCa;

// What a refused certificate reports.
constexpr const char* kNameRefused = "The server's certificate does not match the server's name.";
constexpr const char* kChainRefused = "The server's certificate chain is not trusted.";

CertificateTrust::Settings Trusting(std::string caFile = "", std::string ownRoot = "") {
    CertificateTrust::Settings settings;
    settings.trustedHosts = {"api.test", "*.cdn.test", "own.test"};
    settings.exemptHost = "own.test";
    settings.caFile = std::move(caFile);
    settings.ownRoot = std::move(ownRoot);
    return settings;
}

class CertificateTrustTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        CertificateTrust::UseSettings(Trusting());
    }
    void TearDown() override {
        while (CertificateTrust::get_InstallCount() > 0) CertificateTrust::Remove();
        CertificateTrust::UseSettings({});
        GameFrameTest::TearDown();
    }
};

TEST_F(CertificateTrustTest, AWildcardCoversTheBareDomainAndOneMoreLabel) {
    struct Case {
        const char* host;
        const char* name;
        bool matches;
    } cases[] = {
        {"api.test", "api.test", true},   {"API.Test", "api.TEST", true},  {"api.test", "apx.test", false},
        {"cdn.test", "*.cdn.test", true}, {"a.cdn.test", "*.cdn.test", true}, {"A.CDN.test", "*.cdn.test", true},
        {"a.b.cdn.test", "*.cdn.test", false}, {"a.cdx.test", "*.cdn.test", false}, {"test", "*.cdn.test", false},
        {"", "*.cdn.test", false},        {"a.cdn.test", "*.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CertificateTrust::HostMatches(c.host, c.name), c.matches) << c.host << " " << c.name;
}

TEST_F(CertificateTrustTest, TrustedNamesMustMatchTheHostOthersGetThePlatformsVerdict) {
    struct Case {
        const char* host;
        const char* name;
        int32_t errors;
        bool verdict;
    } cases[] = {
        {"other.example", "other.example", 0, true},  // outside the trusted set: the platform's verdict
        {"other.example", "other.example", 2, false},
        {"api.test", "api.test", 0, true},
        {"a.cdn.test", "*.cdn.test", 0, true},
        {"b.api.test", "api.test", 0, false},        // a trusted name for another host
        {"a.cdn.test", "*.cdn.test", 2, false},       // the platform's refusal stands
        {"own.test", "api.test", 0, false},           // the exempt host with another trusted host's leaf
        {"", "api.test", 0, true},                    // no web request
        {"", "api.test", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CertificateTrust::ValidateServerCertificate(c.host, c.name, c.errors), c.verdict)
            << c.host << " " << c.name << " " << c.errors;
    EXPECT_FALSE(CertificateTrust::AddRootCertificate(sr::Str("/tmp")));
}

TEST_F(CertificateTrustTest, WorkThatThrowsGoesToTheHandlerAndTheRulesAreRemovedInEveryCase) {
    std::vector<std::string> handled;
    const CertificateTrust::ErrorHandler keep = [&](const sr::ScriptError& error) { handled.push_back(error.what()); };
    int32_t insideCount = 0;
    EXPECT_TRUE(CertificateTrust::RunTrusted<bool>([&] {
        insideCount = CertificateTrust::get_InstallCount();
        return CertificateTrust::RunTrusted<bool>([] { return CertificateTrust::get_InstallCount() == 2; }, nullptr);
    }, keep));
    EXPECT_EQ(insideCount, 1);
    EXPECT_EQ(CertificateTrust::get_InstallCount(), 0);

    const std::function<bool()> failing = [] () -> bool { throw sr::Error<System::InvalidOperationException>("upload"); };
    EXPECT_FALSE(CertificateTrust::RunTrusted<bool>(failing, keep));
    const std::function<sr::Ref<System::String>()> failingText = []() -> sr::Ref<System::String> {
        throw sr::Error<System::InvalidOperationException>("upload");
    };
    EXPECT_EQ(CertificateTrust::RunTrusted<sr::Ref<System::String>>(failingText, keep).get(), nullptr);
    EXPECT_FALSE(CertificateTrust::RunTrusted<bool>(std::function<bool()>(), keep)) << "no work is a failed work";
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_NE(handled[0].find("upload"), std::string::npos);
    EXPECT_EQ(CertificateTrust::get_InstallCount(), 0);

    // A handler that throws, and the one-argument form, let it out after the removal.
    EXPECT_THROW(CertificateTrust::RunTrusted<bool>(failing, [](const sr::ScriptError&) {
        throw sr::Error<System::ArgumentException>("handler");
    }), sr::Error<System::ArgumentException>);
    EXPECT_EQ(CertificateTrust::get_InstallCount(), 0);
    EXPECT_THROW(CertificateTrust::RunTrusted<bool>(failing), sr::Error<System::InvalidOperationException>);
    EXPECT_EQ(CertificateTrust::get_InstallCount(), 0);
}

class TrustedRequestTest : public CertificateTrustTest {
protected:
    void SetUp() override {
        CertificateTrustTest::SetUp();
        std::ofstream(caFile) << platformCa.Root().certificate;
        CertificateTrust::UseSettings(Trusting(caFile, ownCa.Root().certificate));
    }
    void TearDown() override {
        host::SetURLHostAddresses({});
        std::filesystem::remove(caFile);
        CertificateTrustTest::TearDown();
    }
    // The request's error ("" when it succeeded), made inside a trusted run
    // or outside one.
    std::string Fetch(const KeyPair& leaf, const std::string& host, bool trusted = true) {
        testtls::TlsLoopbackServer server(leaf);
        host::SetURLHostAddresses({server.Address(host)});
        const std::string url = server.Url(host);
        return trusted ? CertificateTrust::RunTrusted<std::string>([&] { return Get(url); }) : Get(url);
    }
    // A request of the engine's URL loading, made now on this thread.
    std::string Get(const std::string& address) {
        const sr::Ref<System::String> url = sr::Str(address);
        sr::Ref<OrvanEngine::WWW> request = CertificateTrust::NewRequest(url, nullptr, nullptr);
        EXPECT_TRUE(FramesUntil([&] { return request->get_isDone(); }, 200));
        const sr::Ref<System::String> error = request->get_error();
        const std::string text = error.get() != nullptr ? error->ToUtf8() : std::string();
        if (text.empty()) EXPECT_EQ(request->get_text()->ToUtf8(), "ok");
        request->Dispose();
        return text;
    }

    TestCa platformCa{"Test platform root"};
    TestCa ownCa{"Test own root"};
    static inline int s_Files = 0;
    std::string caFile = (std::filesystem::temp_directory_path() /
                          ("game-trust-" + std::to_string(getpid()) + "-" + std::to_string(++s_Files) + ".pem"))
                             .string();
};

TEST_F(TrustedRequestTest, EachServerIsJudgedByItsPolicy) {
    struct Case {
        const char* name;
        KeyPair leaf;
        const char* host;
        const char* error;  // "" when it succeeds
    } cases[] = {
        {"a trusted host's leaf of the platform root", platformCa.Issue({"api.test"}), "api.test", ""},
        {"a trusted host's leaf for another name", platformCa.Issue({"api.test"}), "cdn.test", kNameRefused},
        {"a wildcard leaf", platformCa.Issue({"*.cdn.test"}), "a.cdn.test", ""},
        {"a wildcard leaf, two labels more", platformCa.Issue({"*.cdn.test"}), "a.b.cdn.test", kNameRefused},
        {"the exempt host's leaf of its own root", ownCa.Issue({"own.test"}), "own.test", ""},
        {"the exempt host self-signed", TestCa::SelfSigned({"own.test"}), "own.test", kChainRefused},
        {"the exempt host with a platform leaf", platformCa.Issue({"own.test"}), "own.test", kChainRefused},
        {"the exempt host with its own root's leaf of another trusted host", ownCa.Issue({"api.test"}), "own.test",
         kNameRefused},
        {"a host outside the set, platform leaf", platformCa.Issue({"web.example.test"}), "web.example.test", ""},
        {"a host outside the set, own-root leaf", ownCa.Issue({"web.example.test"}), "web.example.test", kChainRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(Fetch(c.leaf, c.host), c.error) << c.name;
    // Outside a trusted run the exempt host has no root of its own.
    EXPECT_EQ(Fetch(ownCa.Issue({"own.test"}), "own.test", false), kChainRefused);
}

TEST_F(TrustedRequestTest, WithPinsTheExemptHostsLeafMustCarryAPinnedKey) {
    const KeyPair pinned = ownCa.Issue({"own.test"});
    const KeyPair other = ownCa.Issue({"own.test"});  // the same root, another key
    CertificateTrust::Settings settings = Trusting(caFile, ownCa.Root().certificate);
    settings.ownRootPins = pinned.spkiPin;
    CertificateTrust::UseSettings(settings);
    EXPECT_EQ(Fetch(pinned, "own.test"), "");
    EXPECT_EQ(Fetch(other, "own.test"), kChainRefused);
    // The pins are the exempt host's: another trusted host is judged by the platform's store.
    EXPECT_EQ(Fetch(platformCa.Issue({"api.test"}), "api.test"), "");
}

// A trusted run covers the requests of its own thread: another thread's plain
// request to the exempt host, made while the run is inside, is refused, in
// either direction (the uploader's thread inside its run while the game
// makes its own requests, and the other way round).
TEST_F(TrustedRequestTest, ATrustedRunCoversTheRequestsOfItsOwnThreadOnly) {
    CertificateTrust::Settings settings = Trusting(caFile, ownCa.Root().certificate);
    settings.trustedHosts.insert("localhost");
    settings.exemptHost = "localhost";
    CertificateTrust::UseSettings(settings);
    testtls::TlsLoopbackServer server(ownCa.Issue({"localhost"}));
    const std::string url = server.Url("localhost");
    // A post as the uploader sends one: the policy is taken on the sending thread.
    const auto post = [&] {
        sr::HttpTrust trust;
        {
            sr::ScriptScope scope;
            const sr::Ref<OrvanEngine::WebTrust> policy = CertificateTrust::PolicyFor(sr::Str(url));
            if (policy->caFile.get() != nullptr) trust.caFile = policy->caFile->ToUtf8();
            if (policy->ownRoot.get() != nullptr) trust.ownRoot = policy->ownRoot->ToUtf8();
            if (policy->pinnedKeys.get() != nullptr) trust.pinnedKeys = policy->pinnedKeys->ToUtf8();
            trust.check = policy->check;
        }
        return sr::HttpSend(url, "POST", "x", &trust).error;
    };

    std::string inside, other;
    EXPECT_TRUE(CertificateTrust::RunTrusted<bool>([&] {
        inside = post();
        std::thread([&] { other = post(); }).join();
        return true;
    }));
    EXPECT_EQ(inside, "");
    EXPECT_EQ(other, kChainRefused) << "another thread's plain post during the run";

    std::atomic<bool> entered{false}, done{false};
    std::string runnerInside;
    std::thread runner([&] {
        CertificateTrust::RunTrusted<bool>([&] {
            runnerInside = post();
            entered = true;
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return true;
        });
    });
    while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(CertificateTrust::get_InstallCount(), 0);
    EXPECT_EQ(Get(url), kChainRefused) << "the main thread's plain request while another thread is inside";
    done = true;
    runner.join();
    EXPECT_EQ(runnerInside, "");
    EXPECT_EQ(CertificateTrust::RunTrusted<std::string>([&] { return Get(url); }), "");
}

// A download through the engine's bundle cache carries its trust as a
// plain request does: with the root its server's chain reaches it gets to
// the server (whose answer is no bundle), without it or with another root
// the chain is refused before anything is asked.
TEST_F(TrustedRequestTest, ACachedDownloadTrustsItsServerAsItsPolicySays) {
    const std::string otherFile = caFile + ".other.pem";
    std::ofstream(otherFile) << ownCa.Root().certificate;
    struct Case {
        const char* name;
        const char* root;  // the policy's CA file; none: no policy
        bool reached;
    } cases[] = {
        {"no policy: the engine's own store", nullptr, false},
        {"the server's root", caFile.c_str(), true},
        {"another root", otherFile.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testtls::TlsLoopbackServer server(platformCa.Issue({"bundles.test"}));
        host::SetURLHostAddresses({server.Address("bundles.test")});
        sr::Ref<OrvanEngine::WebTrust> trust;
        if (c.root != nullptr) {
            trust = sr::New<OrvanEngine::WebTrust>();
            trust->caFile = sr::Str(c.root);
        }
        const sr::Ref<OrvanEngine::WWW> download =
            OrvanEngine::WWW::LoadFromCacheOrDownload(sr::Str(server.Url("bundles.test") + "b.orvan3d"), 1, 0, trust);
        EXPECT_EQ(download->get_assetBundle(), nullptr);  // waits for the download's end
        const sr::Ref<System::String> error = download->get_error();
        const std::string text = error.get() != nullptr ? error->ToUtf8() : std::string();
        EXPECT_EQ(!server.Requests().empty(), c.reached) << text;
        EXPECT_EQ(text.find("certificate") == std::string::npos, c.reached) << text;
        download->Dispose();
    }
    std::filesystem::remove(otherFile);
}

}  // namespace
}  // namespace gametest
