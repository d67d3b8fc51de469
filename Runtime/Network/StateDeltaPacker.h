#pragma once

// Writes values into, or reads them from, a bit stream; with a base record
// (the state last sent or received) a value equal to, or for floats close
// to, the base costs one bit. One routine serves both directions: every
// operation takes its value by reference.
#include <cstdint>
#include <vector>

#include "Platform/Net/BitStream.h"
#include "Runtime/Network/NetworkViewID.h"

struct NetVector3 {
    float x = 0, y = 0, z = 0;
};
struct NetQuaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

class StateDeltaPacker {
public:
    // With delta: `newState` receives the record being built (may be null for
    // no delta), `base` is the previous record.
    StateDeltaPacker(OrvanNet::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* base,
                     int32_t baseSize, bool reading);
    StateDeltaPacker(OrvanNet::BitStream& stream, bool reading);

    void SerializeBool(bool& value);
    void SerializeByte(uint8_t& value);
    void SerializeInt(int32_t& value);
    void SerializeFloat(float& value, float maxDelta = 0.0f);
    void SerializeVector3(NetVector3& value, float maxDelta = 0.0f);
    void SerializeQuaternion(NetQuaternion& value, float maxDelta = 0.0f);
    // False when writing an ID the compact encoding cannot carry.
    bool SerializeViewID(NetworkViewID& value);
    void SerializeBytes(uint8_t* bytes, size_t count);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    bool HasWritten() const { return m_Written; }
    bool ReadOK() const { return m_ReadOK; }
    bool HasDelta() const { return m_NewState != nullptr; }
    OrvanNet::BitStream& Stream() { return m_Stream; }

private:
    template <typename T>
    T TakeBase();
    template <typename T>
    void Append(const T& value);
    bool ChangeBit(bool changed);  // writes or reads the change bit

    OrvanNet::BitStream& m_Stream;
    int32_t m_BaseReadPos = 0;
    const uint8_t* m_Base = nullptr;
    int32_t m_BaseSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    int32_t m_NewStateWritePos = 0;
    bool m_Written = false;
    bool m_Reading = false;
    bool m_ReadOK = true;
};
