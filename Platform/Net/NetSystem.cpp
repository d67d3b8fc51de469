#include "Platform/Net/NetSystem.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "Platform/Net/Peer.h"

namespace OrvanNet {

namespace {

class SystemIcmpSocket : public IcmpSocket {
public:
    explicit SystemIcmpSocket(int fd) : m_Fd(fd) {}
    ~SystemIcmpSocket() override {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    bool SetReceiveTimeout(int seconds, int microseconds) override {
        timeval tv{};
        tv.tv_sec = seconds;
        tv.tv_usec = microseconds;
        return setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
    }
    bool Connect(uint32_t address) override {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = address;
        return ::connect(m_Fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    long Send(const uint8_t* data, size_t bytes) override { return long(::send(m_Fd, data, bytes, 0)); }
    long Receive(uint8_t* data, size_t capacity) override { return long(::recv(m_Fd, data, capacity, 0)); }
    bool Close() override {
        const int fd = m_Fd;
        m_Fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_Fd;
};

bool SystemResolve(const std::string& host, uint32_t& address) {
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

bool SystemInterfaces(std::vector<InterfaceAddress>& out) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        InterfaceAddress a;
        a.name = i->ifa_name ? i->ifa_name : "";
        a.hasAddress = i->ifa_addr != nullptr;
        a.up = (i->ifa_flags & IFF_UP) != 0;
        a.ipv4 = a.hasAddress && i->ifa_addr->sa_family == AF_INET;
        if (a.ipv4) a.address = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
        out.push_back(a);
    }
    freeifaddrs(list);
    return true;
}

std::unique_ptr<IcmpSocket> SystemOpenIcmp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) return nullptr;
    return std::make_unique<SystemIcmpSocket>(fd);
}

double SystemRealtime() { return double(GetTimeMs()) / 1000.0; }

}  // namespace

NetSystem DefaultNetSystem() {
    NetSystem s;
    s.resolve = &SystemResolve;
    s.listInterfaces = &SystemInterfaces;
    s.seconds = [] { return int64_t(std::time(nullptr)); };
    s.milliseconds = &GetTimeMs;
    s.realtime = &SystemRealtime;
    s.openIcmpSocket = &SystemOpenIcmp;
    return s;
}

NetSystem& GetNetSystem() {
    static NetSystem system = DefaultNetSystem();
    return system;
}

void SetNetSystem(const NetSystem& system) {
    NetSystem merged = DefaultNetSystem();
    if (system.resolve) merged.resolve = system.resolve;
    if (system.listInterfaces) merged.listInterfaces = system.listInterfaces;
    if (system.seconds) merged.seconds = system.seconds;
    if (system.milliseconds) merged.milliseconds = system.milliseconds;
    if (system.realtime) merged.realtime = system.realtime;
    if (system.openIcmpSocket) merged.openIcmpSocket = system.openIcmpSocket;
    GetNetSystem() = merged;
}

void PrintSystemError(const char* text) {
    const int error = errno;
    std::fprintf(stderr, "%s: %s\n", text, std::strerror(error));
}

}  // namespace OrvanNet
