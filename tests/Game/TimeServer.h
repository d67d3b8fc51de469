#pragma once
// Local servers for the remote texts' tests. A time server on 127.0.0.1: each request takes
// the next scripted answer (status, body, and whether it waits for Release
// before it answers); without one it answers 200 with the last body.
#include <memory>
#include <string>

namespace gametest {

class TimeServer {
public:
    TimeServer();
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    void Answer(int status, const std::string& body, bool held = false);
    // Lets the held answers go.
    void Release();
    std::string Url() const;
    int Requests() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

// A server on 127.0.0.1 that takes connections and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port = 0;

private:
    int socket = -1;
};

}  // namespace gametest
