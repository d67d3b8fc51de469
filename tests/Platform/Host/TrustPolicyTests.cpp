// A request's trust policy over the real TLS client, against a loopback
// server whose names under ".test" resolve to 127.0.0.1: the client's own
// verification of chain and name always holds, the policy's CA file, own
// root and pins narrow it, and its added check can only refuse. Results are
// the client's codes (0 ok, 60 the peer's certificate refused, 90 a pinned
// key missing, 1 a scheme refused); a refused certificate fails with the
// text of its kind: its name, or its chain (a missing pin among them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <openssl/crypto.h>

#include "Platform/Host/URLConnection.h"
#include "tests/support/TlsLoopbackServer.h"
#include "tests/support/URLOutcome.h"

namespace {

using host::TrustPolicy;
using testtls::KeyPair;
using testtls::TestCa;
using testtls::TlsLoopbackServer;
using testurl::URLOutcome;

class TrustPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Events are delivered on the waiting thread.
        host::SetURLEventPoster([](std::function<void()>) {});
        std::ofstream(caFile) << platformCa.Root().certificate;
    }
    void TearDown() override {
        host::SetURLHostAddresses({});
        host::SetURLEventPoster(nullptr);
        std::filesystem::remove(caFile);
    }
    // The result code of one request to the host on a server with the leaf.
    int Fetch(const KeyPair& leaf, const std::string& host, std::shared_ptr<TrustPolicy> trust,
              const std::string& scheme = "https") {
        TlsLoopbackServer server(leaf);
        host::SetURLHostAddresses({server.Address(host)});
        host::URLRequest request;
        request.url = scheme + "://" + host + ":" + std::to_string(server.Port()) + "/";
        request.trust = std::move(trust);
        URLOutcome collect;
        host::URLConnection connection(std::move(request), &collect);
        while (!connection.IsFinished()) {
            connection.WaitForEvents();
            connection.DeliverEvents();
        }
        if (connection.ResultCode() == 0) {
            EXPECT_EQ(collect.body, "ok");
        }
        lastEnd = collect.end;
        return connection.ResultCode();
    }
    std::shared_ptr<TrustPolicy> Platform() {
        auto trust = std::make_shared<TrustPolicy>();
        trust->caFile = caFile;
        return trust;
    }

    static constexpr const char* kName = "The server's certificate does not match the server's name.";
    static constexpr const char* kChain = "The server's certificate chain is not trusted.";
    std::string lastEnd;  // how the last fetch ended: "finished" or its failure
    TestCa platformCa{"Test platform root"};
    TestCa ownCa{"Test own root"};
    // A file name of its own for each test's CA: the client keeps the store
    // it read from a CA file by the file's name.
    static inline int s_Files = 0;
    std::string caFile = (std::filesystem::temp_directory_path() /
                          ("trust-ca-" + std::to_string(getpid()) + "-" + std::to_string(++s_Files) + ".pem"))
                             .string();
};

TEST_F(TrustPolicyTest, TheChainTheNameTheOwnRootAndThePinsEachHold) {
    const KeyPair api = platformCa.Issue({"api.test"});
    const KeyPair wild = platformCa.Issue({"*.cdn.test"});
    const KeyPair own = ownCa.Issue({"own.test"});
    const KeyPair self = TestCa::SelfSigned({"own.test"});
    auto ownRoot = std::make_shared<TrustPolicy>();
    ownRoot->ownRoot = ownCa.Root().certificate;
    auto pinned = std::make_shared<TrustPolicy>(*ownRoot);
    pinned->pinnedKeys = own.spkiPin;
    auto wrongPin = std::make_shared<TrustPolicy>(*ownRoot);
    wrongPin->pinnedKeys = api.spkiPin;
    struct Case {
        const char* name;
        const KeyPair& leaf;
        const char* host;
        std::shared_ptr<TrustPolicy> trust;
        int code;
        const char* end;
    } cases[] = {
        {"leaf of the platform root", api, "api.test", Platform(), 0, "finished"},
        {"wrong name", api, "other.test", Platform(), 60, kName},
        {"wildcard, one label more", wild, "a.cdn.test", Platform(), 0, "finished"},
        {"wildcard, two labels more", wild, "a.b.cdn.test", Platform(), 60, kName},
        {"own root's leaf, platform store", own, "own.test", Platform(), 60, kChain},
        {"own root's leaf under its own root", own, "own.test", ownRoot, 0, "finished"},
        {"self-signed under the own root", self, "own.test", ownRoot, 60, kChain},
        {"platform leaf under the own root", api, "api.test", ownRoot, 60, kChain},
        {"own root pinned", own, "own.test", pinned, 0, "finished"},
        {"another key pinned", own, "own.test", wrongPin, 90, kChain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fetch(c.leaf, c.host, c.trust), c.code) << c.name;
        EXPECT_EQ(lastEnd, c.end) << c.name;
    }
}

TEST_F(TrustPolicyTest, TheAddedCheckSeesTheLeafAndCanOnlyRefuse) {
    const KeyPair api = platformCa.Issue({"api.test", "alt.test"});
    std::vector<TrustPolicy::Leaf> seen;
    const auto checked = [&](bool answer) {
        auto trust = Platform();
        trust->check = [&seen, answer](const TrustPolicy::Leaf& leaf) {
            seen.push_back(leaf);
            return answer;
        };
        return trust;
    };
    EXPECT_EQ(Fetch(api, "api.test", checked(true)), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].host, "api.test");
    EXPECT_EQ(seen[0].dnsNames, (std::vector<std::string>{"api.test", "alt.test"}));
    EXPECT_TRUE(seen[0].chainVerified);
    EXPECT_EQ(Fetch(api, "api.test", checked(false)), 60);
    EXPECT_EQ(lastEnd, kName) << "the check refuses a verified chain for its name";
    // A check that accepts everything does not make an unknown chain good.
    const KeyPair self = TestCa::SelfSigned({"api.test"});
    seen.clear();
    EXPECT_EQ(Fetch(self, "api.test", checked(true)), 60);
    EXPECT_EQ(lastEnd, kChain);
    seen.clear();
    EXPECT_EQ(Fetch(self, "api.test", checked(false)), 60);
    EXPECT_EQ(lastEnd, kChain) << "a refused chain keeps its reason when the check refuses too";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].chainVerified);
    // https only.
    EXPECT_EQ(Fetch(api, "api.test", Platform(), "http"), 1);
}

// OpenSSL's clean-up at the exit comes after the URL loader's teardown: it is
// registered before the loader is made, also when the loading thread (libcurl's
// set-up) is the first to use the library. Run in a fresh process, where
// nothing else has set OpenSSL up: a handler registered once the loader has
// started runs before the loader's teardown at the exit, and must still find
// the library up (once cleaned up, its set-up answers 0).
TEST(URLLoaderExit, OpenSSLIsStillUpWhenTheLoadersTeardownComes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        host::SetURLEventPoster([](std::function<void()>) {});
        host::StartURLLoading();
        std::atexit([] {
            if (OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr) != 1) std::_Exit(5);
        });
        // A request to the end: the loading thread has set libcurl up.
        const std::string file =
            (std::filesystem::temp_directory_path() / ("loader-exit-" + std::to_string(getpid()) + ".txt")).string();
        std::ofstream(file) << "ok";
        URLOutcome collect;
        host::URLRequest request;
        request.url = "file://" + file;
        {
            host::URLConnection connection(std::move(request), &collect);
            while (!connection.IsFinished()) {
                connection.WaitForEvents();
                connection.DeliverEvents();
            }
        }
        std::filesystem::remove(file);
        std::exit(collect.body == "ok" ? 0 : 4);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// The threads of this process.
int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The engine stops URL loading before it lets go of its memory at the quit:
// the loading thread is gone when the call returns, also with a transfer
// under way (to a listener that never answers), which fails, and a request
// made after it fails at once instead of starting the thread again. In a fresh process,
// since the loader is the process's one.
TEST(URLLoaderExit, StoppingEndsTheThreadAndLaterRequestsFailAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        host::SetURLEventPoster([](std::function<void()>) {});
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 4) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::_Exit(3);
        const int before = ThreadCount();
        URLOutcome silent;
        host::URLRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        host::URLConnection waiting(std::move(request), &silent);
        while (ThreadCount() == before) std::this_thread::yield();
        host::StopURLLoading();
        if (ThreadCount() != before) std::_Exit(4);
        if (host::GetActiveURLConnectionCount() != 0) std::_Exit(5);
        // The transfer under way has failed: a thread waiting on it returns.
        waiting.WaitForEvents();
        waiting.DeliverEvents();
        if (silent.end != "URL loading has stopped" || !waiting.IsFinished()) std::_Exit(7);

        URLOutcome late;
        host::URLRequest file;
        file.url = "file:///dev/null";
        host::URLConnection after(std::move(file), &late);
        after.WaitForEvents();
        after.DeliverEvents();
        if (late.end != "Could not start the request" || ThreadCount() != before) std::_Exit(6);
        host::StopURLLoading();
        close(listener);
        // The teardown at the exit finds the loader stopped.
        std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
