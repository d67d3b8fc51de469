#include "Runtime/Network/NetworkViewID.h"

#include <cstdio>

namespace {

void WriteField(OrvanNet::BitStream& s, uint32_t value, size_t bits) {
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    s.WriteBits(bytes, bits, true);
}

uint32_t ReadField(OrvanNet::BitStream& s, size_t bits) {
    uint8_t bytes[4] = {};
    s.ReadBits(bytes, bits, true);
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

}  // namespace

std::string NetworkViewIDToText(const NetworkViewID& id) {
    char text[64];
    if (id.m_Type == NetworkViewID::kScene)
        std::snprintf(text, sizeof text, "SceneID: %u Level Prefix: %u", id.m_ID, id.m_LevelPrefix);
    else
        std::snprintf(text, sizeof text, "AllocatedID: %u", id.m_ID);
    return text;
}

bool HasCompactForm(const NetworkViewID& id) {
    if (id.m_Type == NetworkViewID::kScene) return id.m_ID <= 16383 && id.m_LevelPrefix <= 32767;
    if (id.m_Type == NetworkViewID::kAllocated) return id.m_ID <= kMaxCompactAllocatedViewID;
    return false;
}

bool WriteCompactViewID(const NetworkViewID& id, OrvanNet::BitStream& s) {
    if (!HasCompactForm(id)) return false;
    if (id.m_Type == NetworkViewID::kScene) {
        if (id.m_ID <= 1023 && id.m_LevelPrefix <= 15) {
            s.WriteBit(false);
            s.WriteBit(false);
            WriteField(s, id.m_LevelPrefix, 4);
            WriteField(s, id.m_ID, 10);
        } else {
            s.WriteBit(true);
            s.WriteBit(false);
            s.WriteBit(false);
            WriteField(s, id.m_LevelPrefix, 15);
            WriteField(s, id.m_ID, 14);
        }
    } else if (id.m_ID <= 16383) {
        s.WriteBit(false);
        s.WriteBit(true);
        WriteField(s, id.m_ID, 14);
    } else {
        s.WriteBit(true);
        s.WriteBit(false);
        s.WriteBit(true);
        WriteField(s, id.m_ID, 29);
    }
    return true;
}

bool ReadCompactViewID(OrvanNet::BitStream& s, NetworkViewID& id) {
    id = NetworkViewID::Unassigned();
    if (s.GetNumberOfUnreadBits() < 16) return false;
    bool longForm = false, wide = false, allocated = false;
    s.ReadBit(longForm);
    if (!longForm) {
        s.ReadBit(allocated);
        if (allocated) {
            id.m_Type = NetworkViewID::kAllocated;
            id.m_ID = ReadField(s, 14);
        } else {
            id.m_Type = NetworkViewID::kScene;
            id.m_LevelPrefix = ReadField(s, 4);
            id.m_ID = ReadField(s, 10);
        }
        return true;
    }
    s.ReadBit(wide);
    if (s.GetNumberOfUnreadBits() < (wide ? 62u : 30u)) return false;
    s.ReadBit(allocated);
    id.m_Type = allocated ? NetworkViewID::kAllocated : NetworkViewID::kScene;
    if (wide) return true;  // reserved: only its type is known
    if (allocated) {
        id.m_ID = ReadField(s, 29);
    } else {
        id.m_LevelPrefix = ReadField(s, 15);
        id.m_ID = ReadField(s, 14);
    }
    return true;
}
