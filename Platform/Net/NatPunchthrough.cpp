#include "Platform/Net/NatPunchthrough.h"

#include <memory>

namespace OrvanNet {

bool NatPunchthroughClient::Open(Guid target, const SystemAddress& facilitator) {
    if (!m_Peer || !m_Peer->IsConnected(facilitator)) return false;
    m_Facilitator = facilitator;
    BitStream out;
    out.WriteU8(kIDNatOpenRequest);
    out.WriteU64(target.value);
    return m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, facilitator, false);
}

bool NatPunchthroughClient::OnReceive(Peer& peer, const Packet& packet) {
    // Introductions come only from the facilitator this side uses.
    if (packet.data.empty() || packet.data[0] != kIDNatConnectAt || m_Facilitator.IsUnassigned() ||
        packet.sender != m_Facilitator)
        return false;
    BitStream in(packet.data.data(), packet.data.size());
    Attempt a;
    uint8_t id = 0, initiator = 0;
    if (!in.ReadU8(id) || !in.ReadU64(a.other.value) || !ReadWireAddress(in, a.address) || !in.ReadU8(initiator))
        return true;
    a.initiator = initiator != 0;
    a.start = GetTimeMs();
    for (size_t i = 0; i < m_Attempts.size(); ++i)
        if (m_Attempts[i].address == a.address) m_Attempts.erase(m_Attempts.begin() + long(i));
    m_Attempts.push_back(a);
    SendPunch(peer, m_Attempts.back(), kDatagramPunch);
    return true;
}

void NatPunchthroughClient::SendPunch(Peer& peer, Attempt& a, uint8_t kind) {
    BitStream out;
    out.WriteU64(peer.GetGuid().value);
    peer.SendDatagram(a.address, kind, out.GetData(), out.GetNumberOfBytesUsed());
    a.lastSend = GetTimeMs();
}

bool NatPunchthroughClient::OnDatagram(Peer& peer, uint8_t kind, const uint8_t*, size_t, const SystemAddress& from) {
    if (kind != kDatagramPunch && kind != kDatagramPunchReply) return false;
    for (size_t i = 0; i < m_Attempts.size(); ++i) {
        if (m_Attempts[i].address != from) continue;
        if (kind == kDatagramPunch) SendPunch(peer, m_Attempts[i], kDatagramPunchReply);
        Finish(peer, i, true);
        return true;
    }
    // A punch from a side whose attempt has finished still gets its reply.
    if (kind == kDatagramPunch) {
        BitStream out;
        out.WriteU64(peer.GetGuid().value);
        peer.SendDatagram(from, kDatagramPunchReply, out.GetData(), out.GetNumberOfBytesUsed());
    }
    return true;
}

void NatPunchthroughClient::Finish(Peer& peer, size_t index, bool success) {
    const Attempt a = m_Attempts[index];
    m_Attempts.erase(m_Attempts.begin() + long(index));
    auto p = std::make_unique<Packet>();
    p->sender = a.address;
    p->guid = a.other;
    if (success) {
        p->data = {kIDNatPunchthroughSucceeded, uint8_t(a.initiator ? 1 : 0)};
    } else {
        BitStream out;
        out.WriteU8(kIDNatPunchthroughFailed);
        out.WriteBit(a.initiator);
        p->data = out.Bytes();
        p->data.resize(out.GetNumberOfBytesUsed());
    }
    peer.PushPacket(std::move(p));
}

void NatPunchthroughClient::Update(Peer& peer) {
    const uint64_t now = GetTimeMs();
    for (size_t i = 0; i < m_Attempts.size();) {
        if (now - m_Attempts[i].start >= kAttemptMs) {
            Finish(peer, i, false);
            continue;
        }
        if (now - m_Attempts[i].lastSend >= kResendMs) SendPunch(peer, m_Attempts[i], kDatagramPunch);
        ++i;
    }
}

void NatPunchthroughClient::OnDetach(Peer& peer) {
    m_Attempts.clear();
    PeerPlugin::OnDetach(peer);
}

bool NatTypeDetectionClient::Detect(const SystemAddress& tester) {
    if (!m_Peer) return false;
    m_Tester = tester;
    return m_Peer->SendDatagram(tester, kDatagramNatTypeRequest, nullptr, 0);
}

bool NatTypeDetectionClient::OnDatagram(Peer& peer, uint8_t kind, const uint8_t* data, size_t bytes,
                                        const SystemAddress& from) {
    if (kind != kDatagramNatType) return false;
    // Answers count only from the tester that was asked.
    if (from != m_Tester || bytes < 1) return true;
    auto p = std::make_unique<Packet>();
    p->data = {kIDNatTypeDetectionResult, data[0]};
    p->sender = from;
    peer.PushPacket(std::move(p));
    return true;
}

}  // namespace OrvanNet
