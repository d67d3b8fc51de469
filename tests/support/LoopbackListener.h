#pragma once
// A listening TCP socket on a free loopback port, for tests' own servers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace testnet {

// The socket (-1 when none could be had), its port in port.
inline int ListenOnLoopback(int& port, int backlog = 1) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, backlog);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

}  // namespace testnet
