#pragma once

// Reaching peers behind address translation. The punch-through client asks
// a facilitator, to which both sides keep a connection, to introduce it to
// a target by GUID; both sides then send datagrams of ours to each other
// from their peer's socket until one gets through. The caller learns the
// outcome as a message: 74 [74][byte: this side initiated] from the other
// side's address, 73 [73][bit: this side initiated] when no datagram got
// through, and the facilitator's 69 or 71 [id][uint64 target GUID]. The
// NAT-type client asks a connection tester by datagram and hands its answer
// on as 108 [108][type 0 to 4].
#include <cstdint>
#include <vector>

#include "Platform/Net/Peer.h"

namespace OrvanNet {

// Between the punch-through client and the facilitator, over their connection.
enum NatMessageID : uint8_t {
    kIDNatOpenRequest = 66,  // client: [66][uint64 target GUID]
    kIDNatConnectAt = 68,    // facilitator: [68][uint64 other GUID][other's address][byte: you initiate]
};
// Datagrams of ours between the two sides and the tester.
enum NatDatagramKind : uint8_t {
    kDatagramPunch = 10,         // [uint64 sender's GUID]
    kDatagramPunchReply = 11,    // [uint64 sender's GUID]
    kDatagramNatTypeRequest = 12,
    kDatagramNatType = 13,       // [type]
};

class NatPunchthroughClient : public PeerPlugin {
public:
    // How long the datagrams are sent before the attempt counts as failed.
    static constexpr uint64_t kAttemptMs = 5000;
    static constexpr uint64_t kResendMs = 200;

    // Asks the facilitator, which the peer must be connected to, for a way
    // to the target. False when the request cannot go out.
    bool Open(Guid target, const SystemAddress& facilitator);
    // The facilitator whose introductions this side takes (a host waiting
    // to be reached sets it when it connects to one).
    void SetFacilitator(const SystemAddress& facilitator) { m_Facilitator = facilitator; }
    const SystemAddress& GetFacilitator() const { return m_Facilitator; }

    bool OnReceive(Peer& peer, const Packet& packet) override;
    bool OnDatagram(Peer& peer, uint8_t kind, const uint8_t* data, size_t bytes, const SystemAddress& from) override;
    void Update(Peer& peer) override;
    void OnDetach(Peer& peer) override;

private:
    struct Attempt {
        Guid other;
        SystemAddress address;
        bool initiator = false;
        uint64_t start = 0;
        uint64_t lastSend = 0;
    };
    void SendPunch(Peer& peer, Attempt& a, uint8_t kind);
    void Finish(Peer& peer, size_t index, bool success);

    SystemAddress m_Facilitator;
    std::vector<Attempt> m_Attempts;
};

class NatTypeDetectionClient : public PeerPlugin {
public:
    // Asks the tester for this side's NAT type.
    bool Detect(const SystemAddress& tester);
    bool OnDatagram(Peer& peer, uint8_t kind, const uint8_t* data, size_t bytes, const SystemAddress& from) override;

private:
    SystemAddress m_Tester;
};

}  // namespace OrvanNet
