#include "tests/Game/TimeServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace gametest {

struct TimeServer::State {
    struct Reply {
        int status;
        std::string body;
        bool held;
    };
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool releasing = false;
    std::deque<Reply> replies;
    std::string lastBody = "0";
    int requests = 0;
};

TimeServer::TimeServer() : m_State(std::make_unique<State>()) {
    State& state = *m_State;
    state.server.Get(".*", [&state](const httplib::Request&, httplib::Response& response) {
        State::Reply reply{200, "", false};
        {
            std::unique_lock<std::mutex> lock(state.mutex);
            ++state.requests;
            reply.body = state.lastBody;
            if (!state.replies.empty()) {
                reply = state.replies.front();
                state.replies.pop_front();
            }
            if (reply.held) state.released.wait(lock, [&state] { return state.releasing; });
        }
        response.status = reply.status;
        response.set_content(reply.body, "text/plain");
    });
    // One request a connection, so that stopping waits for no idle one.
    state.server.set_keep_alive_max_count(1);
    state.port = state.server.bind_to_any_port("127.0.0.1");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    while (!state.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TimeServer::~TimeServer() {
    Release();
    m_State->server.stop();
    m_State->thread.join();
}

void TimeServer::Answer(int status, const std::string& body, bool held) {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->replies.push_back({status, body, held});
    m_State->lastBody = body;
}

void TimeServer::Release() {
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        m_State->releasing = true;
    }
    m_State->released.notify_all();
}

std::string TimeServer::Url() const { return "http://127.0.0.1:" + std::to_string(m_State->port) + "/now"; }

int TimeServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->requests;
}

SilentServer::SilentServer() {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(socket, 4);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
}

SilentServer::~SilentServer() { ::close(socket); }

}  // namespace gametest
