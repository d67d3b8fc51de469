#include "Runtime/Core/Serialize/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Math/Quaternionf.h"

namespace {

size_t BytesFor(uint64_t items, uint32_t bits) { return size_t((items * bits + 7) / 8); }

// Writes into zero-filled data by OR-ing.
void WriteBits(PackedBitData& data, uint64_t& bitPosition, uint32_t value, int bits) {
    int written = 0;
    while (written < bits) {
        const size_t byte = size_t(bitPosition / 8);
        const int offset = int(bitPosition % 8);
        const int take = std::min(8 - offset, bits - written);
        const uint32_t part = (value >> written) & ((1u << take) - 1u);
        data[byte] = uint8_t(data[byte] | (part << offset));
        written += take;
        bitPosition += uint64_t(take);
    }
}

// Bits beyond the data read as 0.
uint32_t ReadBits(const PackedBitData& data, uint64_t& bitPosition, int bits) {
    uint32_t value = 0;
    int read = 0;
    while (read < bits) {
        const size_t byte = size_t(bitPosition / 8);
        const int offset = int(bitPosition % 8);
        const int take = std::min(8 - offset, bits - read);
        const uint32_t part = byte < data.size() ? (uint32_t(data[byte]) >> offset) & ((1u << take) - 1u) : 0u;
        value |= part << read;
        read += take;
        bitPosition += uint64_t(take);
    }
    return value;
}

int BitCount(uint32_t value) {
    int bits = 0;
    while (value) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

double MaxOfBits(int bits) { return double((uint64_t(1) << bits) - 1); }

template <class T>
void PackInts(PackedBitVectorInt& v, const T* values, uint32_t count) {
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i) largest = std::max<uint32_t>(largest, values[i]);
    v.m_NumItems = count;
    v.m_BitSize = uint8_t(BitCount(largest));
    v.m_Data.assign(BytesFor(count, v.m_BitSize), 0);
    uint64_t position = 0;
    for (uint32_t i = 0; i < count; ++i) WriteBits(v.m_Data, position, uint32_t(values[i]), v.m_BitSize);
}

template <class T>
void UnpackInts(const PackedBitVectorInt& v, T* out) {
    const int bits = std::min<int>(v.m_BitSize, 32);
    uint64_t position = 0;
    for (uint32_t i = 0; i < v.m_NumItems; ++i) out[i] = T(ReadBits(v.m_Data, position, bits));
}

}  // namespace

// --- Floats

void PackedBitVectorFloat::Pack(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                                bool adjustBitSize) {
    itemsPerChunk = std::max(itemsPerChunk, 0);
    chunkCount = std::max(chunkCount, 0);
    const uint8_t* chunks = reinterpret_cast<const uint8_t*>(values);
    auto item = [&](int chunk, int i) {
        float f;
        std::memcpy(&f, chunks + size_t(chunk) * size_t(chunkStride) + size_t(i) * sizeof(float), sizeof(f));
        return f;
    };

    float smallest = std::numeric_limits<float>::infinity();
    float largest = -std::numeric_limits<float>::infinity();
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i) {
            smallest = std::min(smallest, item(c, i));
            largest = std::max(largest, item(c, i));
        }
    const bool any = itemsPerChunk > 0 && chunkCount > 0;
    m_Start = any ? smallest : 0.f;
    m_Range = any ? largest - smallest : 0.f;
    // A zero or non-finite range has no usable adjustment: equal values all
    // pack to 0.
    const bool ranged = m_Range > 0.f && std::isfinite(m_Range);
    int64_t bits = bitSize;
    if (adjustBitSize && ranged) bits += int64_t(std::ceil(std::log2(double(m_Range))));
    bits = std::clamp<int64_t>(bits, 0, 32);
    m_BitSize = uint8_t(bits);
    m_NumItems = uint32_t(itemsPerChunk) * uint32_t(chunkCount);
    m_Data.assign(BytesFor(m_NumItems, m_BitSize), 0);

    const float inverseRange = ranged ? 1.f / m_Range : 0.f;
    const double maximum = MaxOfBits(m_BitSize);
    uint64_t position = 0;
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i) {
            uint32_t q = 0;
            if (ranged) {
                const float t = std::clamp((item(c, i) - m_Start) * inverseRange, 0.f, 1.f);
                q = uint32_t(std::min(maximum * double(t), maximum));
            }
            WriteBits(m_Data, position, q, m_BitSize);
        }
}

void PackedBitVectorFloat::PackRun(const float* values, uint32_t count, int bitSize) {
    float start = std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
    for (uint32_t i = 0; i < count; ++i) {
        start = std::min(start, values[i]);
        top = std::max(top, values[i]);
    }
    m_Range = top - start;
    m_Start = start;
    m_NumItems = count;
    m_BitSize = uint8_t(std::clamp(bitSize, 0, 32));
    m_Data.assign(BytesFor(count, m_BitSize), 0);
    const float scale = 1.0f / m_Range;
    const float maximum = float(MaxOfBits(m_BitSize));
    uint64_t position = 0;
    for (uint32_t i = 0; i < count; ++i) {
        float x = (values[i] - start) * scale;
        uint32_t q = 0;
        if (!std::isnan(x)) {
            x = std::clamp(x, 0.f, 1.f);
            const float scaled = maximum * x;
            q = scaled >= 4294967295.0f ? 0xFFFFFFFFu : uint32_t(scaled);
        }
        WriteBits(m_Data, position, q, m_BitSize);
    }
}

void PackedBitVectorFloat::Unpack(float* out, int itemsPerChunk, int chunkStride, int firstItem,
                                  int chunkCount) const {
    if (itemsPerChunk <= 0) return;
    if (chunkCount == -1) chunkCount = int(m_NumItems / uint32_t(itemsPerChunk));
    const int bits = std::min<int>(m_BitSize, 32);
    const bool constant = bits == 0 || !(m_Range > 0.f) || !std::isfinite(m_Range);
    const float scale = constant ? 0.f : (1.f / m_Range) * float(MaxOfBits(bits));
    uint64_t position = uint64_t(std::max(firstItem, 0)) * uint64_t(bits);
    uint8_t* chunks = reinterpret_cast<uint8_t*>(out);
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i) {
            float value = m_Start;
            if (!constant) value = float(ReadBits(m_Data, position, bits)) / scale + m_Start;
            std::memcpy(chunks + size_t(c) * size_t(chunkStride) + size_t(i) * sizeof(float), &value, sizeof(value));
        }
}

bool PackedBitVectorFloat::HasDataFor(uint32_t items) const {
    return m_NumItems >= items && m_Data.size() >= BytesFor(m_NumItems, std::min<uint32_t>(m_BitSize, 32));
}

// --- Integers

void PackedBitVectorInt::Pack(const uint32_t* values, uint32_t count) { PackInts(*this, values, count); }
void PackedBitVectorInt::Pack(const uint16_t* values, uint32_t count) { PackInts(*this, values, count); }
void PackedBitVectorInt::Unpack(uint32_t* out) const { UnpackInts(*this, out); }
void PackedBitVectorInt::Unpack(uint16_t* out) const { UnpackInts(*this, out); }

bool PackedBitVectorInt::HasDataFor(uint32_t items) const {
    return m_NumItems >= items && m_Data.size() >= BytesFor(m_NumItems, std::min<uint32_t>(m_BitSize, 32));
}

// --- Quaternions

namespace {
int QuatComponentWidth(int largest, int component) { return component == (largest + 1) % 4 ? 9 : 10; }
}  // namespace

void PackedBitVectorQuat::Pack(const Quaternionf* values, uint32_t count) {
    m_NumItems = count;
    m_Data.assign(size_t(count) * 4, 0);
    uint64_t position = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const float c[4] = {values[i].x, values[i].y, values[i].z, values[i].w};
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(c[k]) > std::fabs(c[largest])) largest = k;
        WriteBits(m_Data, position, uint32_t(largest + (c[largest] < 0.f ? 4 : 0)), 3);
        for (int k = 0; k < 4; ++k) {
            if (k == largest) continue;
            const int width = QuatComponentWidth(largest, k);
            const float t = std::clamp((c[k] + 1.f) * 0.5f, 0.f, 1.f);
            WriteBits(m_Data, position, uint32_t(float((1u << width) - 1) * t), width);
        }
    }
}

void PackedBitVectorQuat::Unpack(Quaternionf* out) const {
    uint64_t position = 0;
    for (uint32_t i = 0; i < m_NumItems; ++i) {
        const uint32_t header = ReadBits(m_Data, position, 3);
        const int largest = int(header & 3);
        float c[4] = {0, 0, 0, 0};
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            if (k == largest) continue;
            const int width = QuatComponentWidth(largest, k);
            const double value = double(ReadBits(m_Data, position, width)) / (MaxOfBits(width) * 0.5) - 1.0;
            c[k] = float(value);
            sum += double(c[k]) * double(c[k]);
        }
        // Rounding may lift the other three just past 1: the largest is then 0.
        c[largest] = float(std::sqrt(std::max(0.0, 1.0 - sum)));
        if (header & 4) c[largest] = -c[largest];
        out[i] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

bool PackedBitVectorQuat::HasDataFor(uint32_t items) const {
    return m_NumItems >= items && m_Data.size() >= size_t(m_NumItems) * 4;
}
