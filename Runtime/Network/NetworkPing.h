#pragma once

// The ICMP echo the manager's ping thread runs, one at a time, and the
// list of this device's IPv4 addresses a host registration reports.
#include <cstdint>
#include <string>

#include "Runtime/Core/Threads/Mutex.h"

// Shared by whoever asked for the ping, the manager's queue and the ping
// thread; the last reference released frees it.
class PingTime {
public:
    explicit PingTime(const std::string& ip) : m_IP(ip) {}
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    void Release();
    int32_t GetTime();
    bool IsDone();
    std::string GetIP();
    void SetTime(int32_t time);
    void SetDone(bool done);
    void SetIP(const std::string& ip);
    int32_t GetRefCount();

private:
    ~PingTime() = default;
    int32_t m_Time = -1;
    bool m_IsDone = false;
    std::string m_IP;
    int32_t m_RefCount = 1;
    Mutex m_Lock;
};

// Runs one ping on the calling thread and releases `record`'s reference.
void RunPing(PingTime* record);
// The ping thread's entry: `data` is the record.
void* PingThreadEntry(void* data);

// The 64-byte echo request: type 8, code 0, identifier and sequence 0,
// bytes 8 to 62 'X', byte 63 0, and the Internet checksum over all of it.
void BuildEchoRequest(uint8_t out[64]);
// The Internet checksum of `bytes` bytes (an odd last byte padded with 0).
uint16_t InternetChecksum(const uint8_t* data, size_t bytes);

constexpr int kMaxLocalAddresses = 10;
// Up to ten dotted IPv4 addresses of interfaces that are up, each in a
// zero-padded 16-byte slot, 127.0.0.1 left out; the count.
int GetLocalIPv4Addresses(char buffer[kMaxLocalAddresses][16]);
