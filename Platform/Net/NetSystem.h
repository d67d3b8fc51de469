#pragma once

// What the multiplayer layer asks of the system beyond the transport: name
// lookup, the interface list, clocks, and the datagram socket of the echo
// ping. Each is a replaceable function, so tests give their own interfaces,
// socket and time instead of the machine's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvanNet {

struct InterfaceAddress {
    std::string name;
    bool hasAddress = true;
    bool up = true;
    bool ipv4 = true;
    uint32_t address = 0;  // IPv4, network byte order
};

// An IPv4 datagram socket for ICMP. Each call returns what the socket call
// it stands for returns; errno tells why one failed.
class IcmpSocket {
public:
    virtual ~IcmpSocket() = default;
    virtual bool SetReceiveTimeout(int seconds, int microseconds) = 0;
    virtual bool Connect(uint32_t address) = 0;  // network byte order, port 0
    virtual long Send(const uint8_t* data, size_t bytes) = 0;
    virtual long Receive(uint8_t* data, size_t capacity) = 0;
    virtual bool Close() = 0;
};

struct NetSystem {
    // The IPv4 address of a host name or dotted text (network byte order).
    std::function<bool(const std::string& host, uint32_t& address)> resolve;
    // False when the system cannot list its interfaces (errno tells why).
    std::function<bool(std::vector<InterfaceAddress>& out)> listInterfaces;
    // Whole seconds of the wall clock, like time().
    std::function<int64_t()> seconds;
    // Milliseconds of the transport's monotonic clock.
    std::function<uint64_t()> milliseconds;
    // Seconds of real time since start-up.
    std::function<double()> realtime;
    // Null when the socket cannot be opened (errno tells why).
    std::function<std::unique_ptr<IcmpSocket>()> openIcmpSocket;
};

// The system's own functions.
NetSystem DefaultNetSystem();
NetSystem& GetNetSystem();
// Replaces the functions; the ones left empty keep the system's.
void SetNetSystem(const NetSystem& system);

inline int64_t NetSeconds() { return GetNetSystem().seconds(); }
inline uint64_t NetMilliseconds() { return GetNetSystem().milliseconds(); }
inline double NetRealtime() { return GetNetSystem().realtime(); }

// Prints `text`, a colon and the description of errno to standard error.
void PrintSystemError(const char* text);

}  // namespace OrvanNet
