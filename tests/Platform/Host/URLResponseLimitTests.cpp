// The response size limit of a URL request: a body announced over the limit
// (a file's length, a server's Content-Length) and one that grows past it
// without announcing its length both fail with the limit's text; one of
// exactly the limit arrives whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/socket.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "Platform/Host/URLConnection.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/URLOutcome.h"

namespace {

using testurl::URLOutcome;

// One HTTP/1.0 answer to the first connection on a loopback port: the
// header text given, then the body, then the connection closes.
class OneAnswerServer {
public:
    OneAnswerServer(std::string head, std::string body) : m_Answer(std::move(head) + "\r\n" + std::move(body)) {
        m_Listener = testnet::ListenOnLoopback(m_Port);
        m_Thread = std::thread([this] {
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            (void)!read(client, request, sizeof request);
            size_t sent = 0;
            while (sent < m_Answer.size()) {
                const ssize_t n = send(client, m_Answer.data() + sent, m_Answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            close(client);
        });
    }
    ~OneAnswerServer() {
        shutdown(m_Listener, SHUT_RDWR);
        close(m_Listener);
        m_Thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

private:
    std::string m_Answer;
    int m_Listener = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

class URLResponseLimitTest : public ::testing::Test {
protected:
    void SetUp() override { host::SetURLEventPoster([](std::function<void()>) {}); }
    void TearDown() override {
        host::SetURLEventPoster(nullptr);
        std::filesystem::remove(file);
    }
    URLOutcome Fetch(const std::string& url, uint64_t maxBytes) {
        host::URLRequest request;
        request.url = url;
        request.maxBytes = maxBytes;
        URLOutcome outcome;
        host::URLConnection connection(std::move(request), &outcome);
        while (!connection.IsFinished()) {
            connection.WaitForEvents();
            connection.DeliverEvents();
        }
        return outcome;
    }

    std::string file = (std::filesystem::temp_directory_path() /
                        ("url-limit-" + std::to_string(getpid()) + ".bin"))
                           .string();
};

TEST_F(URLResponseLimitTest, BodiesOverTheLimitFailWhetherAnnouncedOrNot) {
    const std::string body(1000, 'x');
    const std::string refused = "the response is over its limit of 999 bytes";
    std::ofstream(file, std::ios::binary) << body;
    EXPECT_EQ(Fetch("file://" + file, 999).end, refused);
    URLOutcome whole = Fetch("file://" + file, 1000);
    EXPECT_EQ(whole.end, "finished");
    EXPECT_EQ(whole.body, body);

    {
        OneAnswerServer announced("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n", body);
        EXPECT_EQ(Fetch(announced.Url(), 999).end, refused);
    }
    {
        // No length: the body is cut off where it passes the limit.
        OneAnswerServer unannounced("HTTP/1.0 200 OK\r\n", body);
        URLOutcome cut = Fetch(unannounced.Url(), 999);
        EXPECT_EQ(cut.end, refused);
        EXPECT_LE(cut.body.size(), 999u);
    }
    {
        OneAnswerServer unannounced("HTTP/1.0 200 OK\r\n", body);
        EXPECT_EQ(Fetch(unannounced.Url(), 1000).end, "finished");
    }
}

TEST_F(URLResponseLimitTest, ARequestWithoutALimitHasTheDefaultOne) {
    // A sparse file one byte over the default: refused from its length.
    std::ofstream(file, std::ios::binary).close();
    std::filesystem::resize_file(file, host::kDefaultMaxResponseBytes + 1);
    EXPECT_EQ(Fetch("file://" + file, 0).end,
              "the response is over its limit of " + std::to_string(host::kDefaultMaxResponseBytes) + " bytes");
}

}  // namespace
