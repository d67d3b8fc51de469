#include "tests/support/TlsLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace testtls {

namespace {

template<class T, class Read>
T* FromPem(const std::string& pem, Read read) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    T* object = read(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!object) throw std::runtime_error("bad PEM");
    return object;
}

// The head and as much of the body as its length announces.
std::string ReadRequest(SSL* ssl) {
    std::string request;
    char buffer[4096];
    size_t wanted = std::string::npos;
    while (wanted == std::string::npos || request.size() < wanted) {
        const int n = SSL_read(ssl, buffer, sizeof(buffer));
        if (n <= 0) break;
        request.append(buffer, size_t(n));
        const size_t headEnd = request.find("\r\n\r\n");
        if (wanted != std::string::npos || headEnd == std::string::npos) continue;
        wanted = headEnd + 4;
        std::string head = request.substr(0, headEnd);
        for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (const size_t at = head.find("\r\ncontent-length:"); at != std::string::npos)
            wanted += std::strtoul(head.c_str() + at + 17, nullptr, 10);
    }
    return request;
}

}  // namespace

std::vector<std::string> TlsLoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_RequestsMutex);
    return m_Requests;
}

void TlsLoopbackServer::Record(std::string request) {
    std::lock_guard<std::mutex> lock(m_RequestsMutex);
    m_Requests.push_back(std::move(request));
}

TlsLoopbackServer::TlsLoopbackServer(const KeyPair& identity) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up early
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    X509* certificate = FromPem<X509>(identity.certificate, PEM_read_bio_X509);
    EVP_PKEY* key = FromPem<EVP_PKEY>(identity.key, PEM_read_bio_PrivateKey);
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    m_Context = context;

    m_Socket = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_Socket, 8) != 0)
        throw std::runtime_error("no loopback port");
    socklen_t length = sizeof(address);
    getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
    m_Stop = true;
    if (m_Thread.joinable()) m_Thread.join();
    close(m_Socket);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_Context));
}

std::string TlsLoopbackServer::Address(const std::string& host) const {
    return host + ":" + std::to_string(m_Port) + ":127.0.0.1";
}

std::string TlsLoopbackServer::Url(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(m_Port) + "/";
}

void TlsLoopbackServer::Serve() {
    while (!m_Stop) {
        pollfd waiting{m_Socket, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept(m_Socket, nullptr, nullptr);
        if (client < 0) continue;
        timeval timeout{2, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_Context));
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) == 1) {
            ++m_Handshakes;
            Record(ReadRequest(ssl));
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            SSL_write(ssl, reply, int(sizeof(reply) - 1));
            SSL_shutdown(ssl);
        }
        ERR_clear_error();
        SSL_free(ssl);
        close(client);
    }
}

}  // namespace testtls
