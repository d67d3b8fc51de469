#include "Runtime/Network/ConnectionTester.h"

#include "Platform/Net/NetSystem.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Network/NetworkManager.h"

using namespace OrvanNet;

ConnectionTester::ConnectionTester(NetworkManager& manager, const SystemAddress& tester, int testMode)
    : mode(testMode),
      natTypeDetection(std::make_unique<NatTypeDetectionClient>()),
      testerAddress(tester),
      startTime(NetSeconds()),
      m_Manager(manager) {
    peer.AttachPlugin(natTypeDetection.get());
}

ConnectionTester::~ConnectionTester() {
    peer.DetachPlugin(natTypeDetection.get());
    natTypeDetection.reset();
    peer.Shutdown(0);
}

bool ConnectionTester::Begin() {
    if (!peer.Startup(1, 0) ||
        !peer.Connect(testerAddress.ToString(false), testerAddress.port, "", 12, 500)) {
        mode = kFinished;
        status = kFailed;
        peer.Shutdown(0);
        return false;
    }
    return true;
}

void ConnectionTester::StartTest() {
    if (mode == kNatType) {
        m_Manager.LogNetworkEvent("Starting NAT connection test.");
        natTypeDetection->Detect(testerAddress);
        return;
    }
    const uint16_t port = m_Manager.GetInternalPort();
    BitStream out;
    out.WriteU8(253);
    out.WriteI32(port);
    peer.Send(out, kHighPriority, kReliable, 0, testerAddress, false);
    m_Manager.LogNetworkEvent(NetFormat("Connection Tester requesting test on external IP and port %d", int(port)));
}

void ConnectionTester::Finish(int32_t result) {
    status = result;
    mode = kFinished;
    peer.Shutdown(200);
}

void ConnectionTester::ReachedBack() {
    Finish(2);
}

int32_t ConnectionTester::Update() {
    if (mode > 0 && NetSeconds() - startTime > kTimeoutSeconds) {
        LogMessage("Timeout during connection test", 0, "", 0, kLogLog, 0, 0);
        mode = kFinished;
        return kFailed;
    }
    if (!peer.IsActive() || mode <= 0) return status;
    while (mode > 0 && peer.IsActive()) {
        std::unique_ptr<Packet> p = peer.Receive();
        if (!p) break;
        const uint8_t id = p->data[0];
        const std::string from = p->sender.ToString();
        switch (id) {
            case kIDConnectionRequestAccepted: StartTest(); break;
            case kIDConnectionAttemptFailed:
                m_Manager.LogNetworkEvent(NetFormat("Failed to connect to connection tester at %s", from.c_str()));
                Finish(kFailed);
                break;
            case kIDAlreadyConnected:
                m_Manager.LogNetworkEvent("Already connected to connection tester, attempting to trigger new test.");
                StartTest();
                break;
            case kIDNoFreeIncomingConnections:
                m_Manager.LogNetworkError("The connection tester is not accepting new connections, test finished.");
                Finish(kFailed);
                break;
            case kIDDisconnectionNotification:
                m_Manager.LogNetworkEvent("Disconnected from connection tester.");
                Finish(kFailed);
                break;
            case kIDConnectionLost:
                m_Manager.LogNetworkError("Lost connection to connection tester.");
                Finish(kFailed);
                break;
            case 22:
                m_Manager.LogNetworkEvent("The connection tester has banned this connection.");
                Finish(kFailed);
                break;
            case kIDNatTypeDetectionResult: {
                static const int32_t kResults[] = {2, 7, 8, 5, 6};
                if (p->data.size() < 2) {
                    m_Manager.LogNetworkError(NetFormat("Unhandled message %d from %s", int(id), from.c_str()));
                    break;
                }
                const uint8_t type = p->data[1];
                if (type > 4) m_Manager.LogNetworkError("Connection Tester returned invalid NAT type.");
                Finish(type <= 4 ? kResults[type] : kFailed);
                break;
            }
            case 254: Finish(3); break;
            default:
                m_Manager.LogNetworkEvent(
                    NetFormat("Received invalid message type %d from connection tester at %s", int(id), from.c_str()));
                break;
        }
    }
    return status;
}
