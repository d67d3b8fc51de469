#pragma once

// How reachable this host is: a peer of its own connects to a connection
// tester and either asks for this host's NAT type or asks the tester to
// reach this host's public address. The network manager updates it every
// frame and keeps its result.
#include <cstdint>
#include <memory>

#include "Platform/Net/NatPunchthrough.h"
#include "Platform/Net/Peer.h"

class NetworkManager;

class ConnectionTester {
public:
    enum Mode { kFinished = 0, kNatType = 1, kPublicAddress = 2 };
    // Results besides the tester's own status values.
    static constexpr int32_t kFailed = -2;
    static constexpr int32_t kUndetermined = -1;
    static constexpr int kTimeoutSeconds = 60;

    ConnectionTester(NetworkManager& manager, const OrvanNet::SystemAddress& tester, int mode);
    ~ConnectionTester();

    // Starts the peer and connects it to the tester; false (and finished,
    // failed) when either cannot begin.
    bool Begin();
    void StartTest();
    int32_t Update();
    // The tester reached this host's own peer.
    void ReachedBack();

    int32_t status = kUndetermined;
    int mode = kFinished;
    OrvanNet::Peer peer;
    std::unique_ptr<OrvanNet::NatTypeDetectionClient> natTypeDetection;
    OrvanNet::SystemAddress testerAddress;
    int64_t startTime = 0;

private:
    void Finish(int32_t result);
    NetworkManager& m_Manager;
};
