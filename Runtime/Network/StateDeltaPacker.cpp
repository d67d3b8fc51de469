#include "Runtime/Network/StateDeltaPacker.h"

#include <cmath>
#include <cstring>

StateDeltaPacker::StateDeltaPacker(OrvanNet::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* base,
                                   int32_t baseSize, bool reading)
    : m_Stream(stream), m_Base(base), m_BaseSize(base ? baseSize : 0), m_NewState(newState), m_Reading(reading) {}

StateDeltaPacker::StateDeltaPacker(OrvanNet::BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

template <typename T>
T StateDeltaPacker::TakeBase() {
    T value{};
    if (m_Base && m_BaseReadPos >= 0 && m_BaseReadPos + int32_t(sizeof(T)) <= m_BaseSize)
        std::memcpy(&value, m_Base + m_BaseReadPos, sizeof(T));
    m_BaseReadPos += int32_t(sizeof(T));
    return value;
}

template <typename T>
void StateDeltaPacker::Append(const T& value) {
    if (!m_NewState) return;
    size_t at = size_t(m_NewStateWritePos);
    if (m_NewState->size() < at + sizeof(T)) m_NewState->resize(at + sizeof(T));
    std::memcpy(m_NewState->data() + at, &value, sizeof(T));
    m_NewStateWritePos += int32_t(sizeof(T));
}

bool StateDeltaPacker::ChangeBit(bool changed) {
    if (!m_Reading) {
        m_Stream.WriteBit(changed);
        return changed;
    }
    bool bit = false;
    if (!m_Stream.ReadBit(bit)) m_ReadOK = false;
    return bit;
}

void StateDeltaPacker::SerializeBool(bool& value) {
    if (!m_NewState) {
        if (m_Reading) {
            bool v;
            if (m_Stream.ReadBit(v)) value = v; else m_ReadOK = false;
        } else {
            m_Stream.WriteBit(value);
            m_Written = true;
        }
        return;
    }
    bool base = TakeBase<uint8_t>() != 0;
    if (m_Reading) {
        bool v = base;
        if (!m_Stream.ReadBit(v)) { m_ReadOK = false; v = base; }
        value = v;
    } else {
        m_Stream.WriteBit(value);
        if (value != base) m_Written = true;
    }
    Append<uint8_t>(value ? 1 : 0);
}

void StateDeltaPacker::SerializeByte(uint8_t& value) {
    if (!m_NewState) {
        if (m_Reading) {
            uint8_t v;
            if (m_Stream.ReadU8(v)) value = v; else m_ReadOK = false;
        } else {
            m_Stream.WriteU8(value);
            m_Written = true;
        }
        return;
    }
    uint8_t base = TakeBase<uint8_t>();
    if (m_Reading) {
        uint8_t v = base;
        if (ChangeBit(false) && !m_Stream.ReadU8(v)) { m_ReadOK = false; v = base; }
        value = v;
    } else if (ChangeBit(value != base)) {
        m_Stream.WriteU8(value);
        m_Written = true;
    }
    Append(value);
}

void StateDeltaPacker::SerializeInt(int32_t& value) {
    if (!m_NewState) {
        if (m_Reading) {
            int32_t v;
            if (m_Stream.ReadI32(v)) value = v; else m_ReadOK = false;
        } else {
            m_Stream.WriteI32(value);
            m_Written = true;
        }
        return;
    }
    int32_t base = TakeBase<int32_t>();
    if (m_Reading) {
        int32_t v = base;
        if (ChangeBit(false) && !m_Stream.ReadI32(v)) { m_ReadOK = false; v = base; }
        value = v;
    } else if (ChangeBit(value != base)) {
        m_Stream.WriteI32(value);
        m_Written = true;
    }
    Append(value);
}

void StateDeltaPacker::SerializeFloat(float& value, float maxDelta) {
    if (!m_NewState) {
        if (m_Reading) {
            float v;
            if (m_Stream.ReadFloat(v)) value = v; else m_ReadOK = false;
        } else {
            m_Stream.WriteFloat(value);
            m_Written = true;
        }
        return;
    }
    float base = TakeBase<float>();
    if (m_Reading) {
        float v = base;
        if (ChangeBit(false) && !m_Stream.ReadFloat(v)) { m_ReadOK = false; v = base; }
        value = v;
        Append(value);
        return;
    }
    float difference = std::fabs(value - base);
    bool full = std::isnan(difference) || difference >= maxDelta;
    if (ChangeBit(full)) {
        m_Stream.WriteFloat(value);
        m_Written = true;
        Append(value);
    } else {
        Append(base);
    }
}

void StateDeltaPacker::SerializeVector3(NetVector3& v, float maxDelta) {
    SerializeFloat(v.x, maxDelta);
    SerializeFloat(v.y, maxDelta);
    SerializeFloat(v.z, maxDelta);
}

void StateDeltaPacker::SerializeQuaternion(NetQuaternion& q, float maxDelta) {
    SerializeFloat(q.x, maxDelta);
    SerializeFloat(q.y, maxDelta);
    SerializeFloat(q.z, maxDelta);
    SerializeFloat(q.w, maxDelta);
}

bool StateDeltaPacker::SerializeViewID(NetworkViewID& value) {
    if (!m_NewState) {
        if (m_Reading) {
            NetworkViewID v;
            if (ReadCompactViewID(m_Stream, v)) value = v; else m_ReadOK = false;
            return true;
        }
        if (!WriteCompactViewID(value, m_Stream)) return false;
        m_Written = true;
        return true;
    }
    NetworkViewID base;
    base.m_LevelPrefix = TakeBase<uint32_t>();
    base.m_ID = TakeBase<uint32_t>();
    base.m_Type = TakeBase<uint32_t>();
    if (m_Reading) {
        NetworkViewID v = base;
        if (ChangeBit(false) && !ReadCompactViewID(m_Stream, v)) { m_ReadOK = false; v = base; }
        value = v;
    } else {
        if (value != base && !HasCompactForm(value)) return false;
        if (ChangeBit(value != base)) {
            WriteCompactViewID(value, m_Stream);
            m_Written = true;
        }
    }
    Append(value.m_LevelPrefix);
    Append(value.m_ID);
    Append(value.m_Type);
    return true;
}

void StateDeltaPacker::SerializeBytes(uint8_t* bytes, size_t count) {
    if (m_Reading) {
        if (!m_Stream.ReadBytes(bytes, count)) m_ReadOK = false;
    } else {
        m_Stream.WriteBytes(bytes, count);
        m_Written = true;
    }
}
