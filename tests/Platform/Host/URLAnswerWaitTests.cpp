// The wait for the answers of the URL loader's transfers, as a headless
// run on the virtual clock makes it before each refresh: an answer that
// comes late but comes is waited for; a server that says nothing, and a
// body coming in pieces far apart, are waited for no longer than the
// allowance and the quiet time (then the grace, when one is given); with
// nothing loading it returns at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Host/URLConnection.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/URLOutcome.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Answers the first connection on a loopback port with its pieces, each
// after its pause, then closes it; with hang set it then says nothing
// more until it is destroyed.
class PacedServer {
public:
    using Piece = std::pair<std::chrono::milliseconds, std::string>;
    PacedServer(std::vector<Piece> pieces, bool hang) {
        m_Listener = testnet::ListenOnLoopback(m_Port);
        m_Thread = std::thread([this, pieces = std::move(pieces), hang] {
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            (void)!read(client, request, sizeof request);
            for (const Piece& piece : pieces) {
                if (Pause(piece.first)) break;
                (void)!send(client, piece.second.data(), piece.second.size(), MSG_NOSIGNAL);
            }
            if (hang) Pause(60s);
            close(client);
        });
    }
    ~PacedServer() {
        m_Ending = true;
        shutdown(m_Listener, SHUT_RDWR);
        close(m_Listener);
        m_Thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

private:
    // True when the server is ending meanwhile.
    bool Pause(std::chrono::milliseconds pause) {
        for (const auto until = Clock::now() + pause; Clock::now() < until && !m_Ending;)
            std::this_thread::sleep_for(5ms);
        return m_Ending;
    }
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Ending{false};
    std::thread m_Thread;
};

class URLAnswerWaitTest : public ::testing::Test {
protected:
    // The events stay queued: only the loader's side is looked at.
    void SetUp() override { host::SetURLEventPoster([](std::function<void()>) {}); }
    void TearDown() override { host::SetURLEventPoster(nullptr); }
    // The wait's real time, in milliseconds.
    static long Wait(std::chrono::milliseconds allowance, std::chrono::milliseconds quiet,
                     std::chrono::milliseconds grace = 0ms) {
        const auto start = Clock::now();
        host::WaitForURLAnswers(allowance, quiet, grace);
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    }
    static host::URLRequest Request(const std::string& url) {
        host::URLRequest request;
        request.url = url;
        return request;
    }
};

const std::string kHead = "HTTP/1.0 200 OK\r\nContent-Length: 8\r\n\r\n";

}  // namespace

TEST_F(URLAnswerWaitTest, NothingLoadingReturnsAtOnce) { EXPECT_LT(Wait(5000ms, 50ms), 1000); }

TEST_F(URLAnswerWaitTest, AnAnswerThatComesLateIsWaitedForToItsEnd) {
    PacedServer server({{300ms, kHead + "settings"}}, false);
    testurl::URLOutcome outcome;
    host::URLConnection connection(Request(server.Url()), &outcome);
    EXPECT_GE(Wait(5000ms, 50ms), 250);
    EXPECT_EQ(connection.ResultCode(), 0);
}

TEST_F(URLAnswerWaitTest, ASilentServerIsWaitedForNoLongerThanTheAllowance) {
    PacedServer server({}, true);
    testurl::URLOutcome outcome;
    host::URLConnection connection(Request(server.Url()), &outcome);
    const long waited = Wait(300ms, 50ms);
    EXPECT_GE(waited, 250);
    EXPECT_LT(waited, 3000);
    EXPECT_EQ(connection.ResultCode(), -1);  // still under way: its own time-out decides
    // Past its allowance it holds nothing up any more, but for the grace.
    EXPECT_LT(Wait(300ms, 50ms), 200);
    EXPECT_GE(Wait(300ms, 50ms, 100ms), 90);
}

TEST_F(URLAnswerWaitTest, ABodyComingInPiecesFarApartIsWaitedForOnlyWhileItsPiecesComeClose) {
    PacedServer server({{0ms, kHead + "piec"}, {2000ms, "es"}}, true);
    testurl::URLOutcome outcome;
    host::URLConnection connection(Request(server.Url()), &outcome);
    const long waited = Wait(5000ms, 50ms);
    EXPECT_LT(waited, 1500);
    EXPECT_EQ(connection.ResultCode(), -1);
}
