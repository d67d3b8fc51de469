#include "Platform/Net/BitStream.h"

#include <cstring>

namespace OrvanNet {

void BitStream::Reset() {
    m_Data.clear();
    m_Bits = 0;
    m_ReadBit = 0;
}

void BitStream::SetData(const uint8_t* data, size_t bytes) {
    m_Data.assign(data, data + bytes);
    m_Bits = bytes * 8;
    m_ReadBit = 0;
}

void BitStream::WriteBit(bool bit) {
    if ((m_Bits & 7) == 0) m_Data.push_back(0);
    if (bit) m_Data[m_Bits >> 3] |= uint8_t(0x80u >> (m_Bits & 7));
    ++m_Bits;
}

void BitStream::WriteBits(const uint8_t* src, size_t bits, bool rightAligned) {
    size_t whole = bits / 8;
    for (size_t i = 0; i < whole; ++i)
        for (int b = 7; b >= 0; --b) WriteBit((src[i] >> b) & 1);
    size_t rest = bits & 7;
    if (rest == 0) return;
    uint8_t last = src[whole];
    if (rightAligned) {
        for (int b = int(rest) - 1; b >= 0; --b) WriteBit((last >> b) & 1);
    } else {
        for (size_t b = 0; b < rest; ++b) WriteBit((last >> (7 - b)) & 1);
    }
}

void BitStream::WriteBytes(const void* src, size_t bytes) {
    WriteBits(static_cast<const uint8_t*>(src), bytes * 8);
}

void BitStream::WriteU16(uint16_t v) {
    uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
    WriteBits(b, 16);
}

void BitStream::WriteU32(uint32_t v) {
    uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    WriteBits(b, 32);
}

void BitStream::WriteU64(uint64_t v) {
    WriteU32(uint32_t(v >> 32));
    WriteU32(uint32_t(v));
}

void BitStream::WriteFloat(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    WriteU32(u);
}

void BitStream::WriteDouble(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    WriteU64(u);
}

bool BitStream::CopyBits(const BitStream& from, size_t startBit, size_t bits) {
    if (startBit > from.m_Bits || bits > from.m_Bits - startBit) return false;
    for (size_t i = 0; i < bits; ++i) WriteBit(from.BitAt(startBit + i));
    return true;
}

void BitStream::AlignWrite() {
    m_Bits = (m_Bits + 7) & ~size_t(7);
}

bool BitStream::ReadBit(bool& bit) {
    if (m_ReadBit >= m_Bits) return false;
    bit = BitAt(m_ReadBit++);
    return true;
}

bool BitStream::ReadBits(uint8_t* dst, size_t bits, bool rightAligned) {
    if (GetNumberOfUnreadBits() < bits) return false;
    size_t whole = bits / 8;
    for (size_t i = 0; i < whole; ++i) {
        uint8_t v = 0;
        for (int b = 0; b < 8; ++b) v = uint8_t((v << 1) | BitAt(m_ReadBit++));
        dst[i] = v;
    }
    size_t rest = bits & 7;
    if (rest) {
        uint8_t v = 0;
        for (size_t b = 0; b < rest; ++b) v = uint8_t((v << 1) | BitAt(m_ReadBit++));
        dst[whole] = rightAligned ? v : uint8_t(v << (8 - rest));
    }
    return true;
}

bool BitStream::ReadBytes(void* dst, size_t bytes) { return ReadBits(static_cast<uint8_t*>(dst), bytes * 8); }

bool BitStream::ReadU16(uint16_t& v) {
    uint8_t b[2];
    if (!ReadBits(b, 16)) return false;
    v = uint16_t((b[0] << 8) | b[1]);
    return true;
}

bool BitStream::ReadU32(uint32_t& v) {
    uint8_t b[4];
    if (!ReadBits(b, 32)) return false;
    v = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return true;
}

bool BitStream::ReadU64(uint64_t& v) {
    if (GetNumberOfUnreadBits() < 64) return false;
    uint32_t hi = 0, lo = 0;
    ReadU32(hi);
    ReadU32(lo);
    v = (uint64_t(hi) << 32) | lo;
    return true;
}

bool BitStream::ReadI32(int32_t& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool BitStream::ReadFloat(float& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
}

bool BitStream::ReadDouble(double& v) {
    uint64_t u;
    if (!ReadU64(u)) return false;
    std::memcpy(&v, &u, 8);
    return true;
}

bool BitStream::IgnoreBits(size_t bits) {
    if (GetNumberOfUnreadBits() < bits) return false;
    m_ReadBit += bits;
    return true;
}

}  // namespace OrvanNet
