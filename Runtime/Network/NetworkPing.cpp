#include "Runtime/Network/NetworkPing.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/Net/NetSystem.h"
#include "Runtime/Core/Logging/LogMessage.h"

using namespace OrvanNet;

void PingTime::Retain() {
    MutexLock guard(m_Lock);
    ++m_RefCount;
}

void PingTime::Release() {
    m_Lock.Lock();
    const bool last = --m_RefCount == 0;
    m_Lock.Unlock();
    if (last) delete this;
}

int32_t PingTime::GetTime() {
    MutexLock guard(m_Lock);
    return m_Time;
}

bool PingTime::IsDone() {
    MutexLock guard(m_Lock);
    return m_IsDone;
}

std::string PingTime::GetIP() {
    MutexLock guard(m_Lock);
    return m_IP;
}

void PingTime::SetTime(int32_t time) {
    MutexLock guard(m_Lock);
    m_Time = time;
}

void PingTime::SetDone(bool done) {
    MutexLock guard(m_Lock);
    m_IsDone = done;
}

void PingTime::SetIP(const std::string& ip) {
    MutexLock guard(m_Lock);
    m_IP = ip;
}

int32_t PingTime::GetRefCount() {
    MutexLock guard(m_Lock);
    return m_RefCount;
}

uint16_t InternetChecksum(const uint8_t* data, size_t bytes) {
    uint32_t sum = 0;
    // 16-bit words in the order they lie in memory, as the receiver adds them.
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        uint16_t word;
        std::memcpy(&word, data + i, 2);
        sum += word;
    }
    if (bytes & 1) {
        uint16_t word = 0;
        std::memcpy(&word, data + bytes - 1, 1);
        sum += word;
    }
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

void BuildEchoRequest(uint8_t out[64]) {
    std::memset(out, 0, 64);
    out[0] = 8;
    std::memset(out + 8, 'X', 55);
    const uint16_t sum = InternetChecksum(out, 64);
    std::memcpy(out + 2, &sum, 2);
}

void RunPing(PingTime* record) {
    record->SetTime(-1);
    record->SetDone(false);
    const std::string ip = record->GetIP();
    if (ip.empty()) {
        LogMessage("No IP present in PingTime structure.", 0, "", 0, kLogError, 0, 0);
        record->Release();
        return;
    }
    std::unique_ptr<IcmpSocket> socket = GetNetSystem().openIcmpSocket();
    if (!socket) {
        PrintSystemError("Ping: Error creating socket");
        record->Release();
        return;
    }
    auto fail = [&](const char* text) {
        PrintSystemError(text);
        socket->Close();
        record->Release();
    };
    if (!socket->SetReceiveTimeout(1, 0)) return fail("Ping: Error setting socket options");
    in_addr address{};
    if (inet_pton(AF_INET, ip.c_str(), &address) != 1 || !socket->Connect(address.s_addr))
        return fail("Ping: Error during connect");
    uint8_t request[64];
    BuildEchoRequest(request);
    const uint64_t start = NetMilliseconds();
    if (socket->Send(request, sizeof request) != long(sizeof request)) return fail("Ping: Error sending ICMP packet");
    uint8_t reply[64];
    const long got = socket->Receive(reply, sizeof reply);
    int32_t time = -1;
    if (got < 0) {
        PrintSystemError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    } else if (got == 0) {
        // Nothing came back: the ping ends like a timed-out one, so a
        // waiter sees it finish.
        std::printf("Ping: Nothing to receive\n");
    } else {
        time = int32_t(NetMilliseconds() - start);
    }
    if (!socket->Close()) PrintSystemError("Ping: Error closing socket");
    record->SetTime(time);
    record->SetDone(true);
    record->Release();
}

void* PingThreadEntry(void* data) {
    RunPing(static_cast<PingTime*>(data));
    return nullptr;
}

int GetLocalIPv4Addresses(char buffer[kMaxLocalAddresses][16]) {
    std::memset(buffer, 0, kMaxLocalAddresses * 16);
    std::vector<InterfaceAddress> list;
    if (!GetNetSystem().listInterfaces(list)) {
        PrintSystemError("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (const InterfaceAddress& a : list) {
        if (!a.hasAddress || !a.up || !a.ipv4) continue;
        in_addr in{};
        in.s_addr = a.address;
        char* slot = buffer[count];
        if (!inet_ntop(AF_INET, &in, slot, 16)) {
            std::printf("%s: inet_ntop failed!\n", a.name.c_str());
            continue;
        }
        if (std::strcmp(slot, "127.0.0.1") == 0) {
            std::memset(slot, 0, 16);
            continue;
        }
        if (++count == kMaxLocalAddresses) break;
    }
    return count;
}
