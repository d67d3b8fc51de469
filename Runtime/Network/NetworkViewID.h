#pragma once

// A network view's identity, its text form and its compact bit encoding.
#include <cstdint>
#include <string>

#include "Platform/Net/BitStream.h"

struct NetworkViewID {
    enum { kAllocated = 0, kScene = 1 };
    uint32_t m_LevelPrefix = 0;  // scene IDs only; never stored in files
    uint32_t m_ID = 0;
    uint32_t m_Type = 0;

    static NetworkViewID Unassigned() { return {}; }
    static NetworkViewID Scene(uint32_t id) { return {0, id, kScene}; }
    static NetworkViewID Allocated(uint32_t id) { return {0, id, kAllocated}; }
    bool IsUnassigned() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == 0; }
    bool IsScene() const { return m_Type == kScene; }
    bool operator==(const NetworkViewID& o) const {
        return m_LevelPrefix == o.m_LevelPrefix && m_ID == o.m_ID && m_Type == o.m_Type;
    }
    bool operator!=(const NetworkViewID& o) const { return !(*this == o); }

    // Files keep the number and the type; the level prefix is given at load.
    static const char* GetTypeString() { return "NetworkViewID"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// The largest allocated ID the compact encoding can carry.
inline constexpr uint32_t kMaxCompactAllocatedViewID = 536870911u;

std::string NetworkViewIDToText(const NetworkViewID& id);
// Whether the compact encoding has a form for `id`.
bool HasCompactForm(const NetworkViewID& id);
// Writes the first compact form that fits; an ID without one writes nothing
// and answers false, so a caller refuses the whole message.
bool WriteCompactViewID(const NetworkViewID& id, OrvanNet::BitStream& stream);
// Reads a compact ID; on failure `id` is the unassigned ID.
bool ReadCompactViewID(OrvanNet::BitStream& stream, NetworkViewID& id);
