#pragma once

// The multiplayer layer's bit stream: bits are written and read most
// significant first; integers and floats go out most significant byte first
// (the host is little-endian, so their bytes are reversed). The n-bit fields
// of compact encodings use the right-aligned form of WriteBits.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace OrvanNet {

class BitStream {
public:
    BitStream() = default;
    BitStream(const uint8_t* data, size_t bytes) { SetData(data, bytes); }

    // Empties the stream: nothing written, nothing read.
    void Reset();
    // Rewinds the read position to the first bit.
    void ResetReadPointer() { m_ReadBit = 0; }
    // Replaces the contents with a byte copy of `data`; the read position rewinds.
    void SetData(const uint8_t* data, size_t bytes);

    void WriteBit(bool bit);
    // Writes `bits` bits of `src`. Right-aligned: the bytes are taken in
    // order, each whole byte as 8 bits, then the low (bits mod 8) bits of the
    // next byte, most significant first. Not right-aligned: the high bits of
    // the last partial byte are taken instead.
    void WriteBits(const uint8_t* src, size_t bits, bool rightAligned = true);
    void WriteBytes(const void* src, size_t bytes);
    void WriteU8(uint8_t v) { WriteBits(&v, 8); }
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteU64(uint64_t v);
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    // Appends `bits` bits of `from`, starting at its bit `startBit`.
    bool CopyBits(const BitStream& from, size_t startBit, size_t bits);
    // Pads the written part to a whole byte.
    void AlignWrite();

    bool ReadBit(bool& bit);
    // The reverse of WriteBits; `dst` must hold (bits + 7) / 8 bytes. Fails,
    // reading nothing, when fewer than `bits` bits remain.
    bool ReadBits(uint8_t* dst, size_t bits, bool rightAligned = true);
    bool ReadBytes(void* dst, size_t bytes);
    bool ReadU8(uint8_t& v) { return ReadBits(&v, 8); }
    bool ReadU16(uint16_t& v);
    bool ReadU32(uint32_t& v);
    bool ReadU64(uint64_t& v);
    bool ReadI32(int32_t& v);
    bool ReadFloat(float& v);
    bool ReadDouble(double& v);
    bool IgnoreBits(size_t bits);
    void AlignRead() { m_ReadBit = (m_ReadBit + 7) & ~size_t(7); }

    size_t GetNumberOfBitsUsed() const { return m_Bits; }
    size_t GetNumberOfBytesUsed() const { return (m_Bits + 7) / 8; }
    size_t GetReadOffset() const { return m_ReadBit; }
    void SetReadOffset(size_t bit) { m_ReadBit = bit < m_Bits ? bit : m_Bits; }
    size_t GetNumberOfUnreadBits() const { return m_ReadBit < m_Bits ? m_Bits - m_ReadBit : 0; }
    const uint8_t* GetData() const { return m_Data.data(); }
    const std::vector<uint8_t>& Bytes() const { return m_Data; }

private:
    bool BitAt(size_t index) const { return (m_Data[index >> 3] >> (7 - (index & 7))) & 1; }

    std::vector<uint8_t> m_Data;
    size_t m_Bits = 0;
    size_t m_ReadBit = 0;
};

}  // namespace OrvanNet
