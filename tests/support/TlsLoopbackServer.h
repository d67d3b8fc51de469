#pragma once
// An https server on 127.0.0.1 for tests: one thread, one certificate, any
// request answered "200 OK" with the body "ok" and kept (head and body) for
// the test to read. Names under ".test" reach
// it through the URL loading's host addresses (Address).
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCertificates.h"

namespace testtls {

class TlsLoopbackServer {
public:
    explicit TlsLoopbackServer(const KeyPair& identity);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    int Port() const { return m_Port; }
    // "HOST:PORT:127.0.0.1", for host::SetURLHostAddresses.
    std::string Address(const std::string& host) const;
    std::string Url(const std::string& host) const;
    int Handshakes() const { return m_Handshakes.load(); }
    // Every request received so far, in arrival order.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void Record(std::string request);
    void* m_Context = nullptr;  // SSL_CTX
    int m_Socket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Handshakes{0};
    mutable std::mutex m_RequestsMutex;
    std::vector<std::string> m_Requests;
    std::thread m_Thread;
};

}  // namespace testtls
