#include "Runtime/Animation/PackedBitVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

uint64_t LowMask(int bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& data) : m_Data(data) {}
    void Write(uint32_t value, int bits) {
        uint64_t v = uint64_t(value) & LowMask(bits);
        while (bits > 0) {
            const int byte = int(m_Bit >> 3), shift = int(m_Bit & 7);
            const int taken = std::min(8 - shift, bits);
            m_Data[size_t(byte)] |= uint8_t((v & LowMask(taken)) << shift);
            v >>= taken;
            bits -= taken;
            m_Bit += uint64_t(taken);
        }
    }

private:
    std::vector<uint8_t>& m_Data;
    uint64_t m_Bit = 0;
};

class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& data) : m_Data(data) {}
    uint32_t Read(int bits) {
        uint64_t v = 0;
        int done = 0;
        while (done < bits) {
            const size_t byte = size_t(m_Bit >> 3);
            const int shift = int(m_Bit & 7);
            const int taken = std::min(8 - shift, bits - done);
            // Bits past the end of a short stream read as 0.
            const uint64_t source = byte < m_Data.size() ? m_Data[byte] : 0;
            v |= ((source >> shift) & LowMask(taken)) << done;
            done += taken;
            m_Bit += uint64_t(taken);
        }
        return uint32_t(v & LowMask(bits));
    }

private:
    const std::vector<uint8_t>& m_Data;
    uint64_t m_Bit = 0;
};

void ResetData(std::vector<uint8_t>& data, uint32_t count, int bits) {
    data.assign(size_t((uint64_t(count) * uint64_t(bits) + 7) / 8), 0);
}

int QuaternionComponentBits(int component, int largest) { return component == (largest + 1) % 4 ? 9 : 10; }

}  // namespace

void PackedBitVector::StoreIntegers(const uint32_t* values, uint32_t count) {
    m_NumItems = count;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i) largest = std::max(largest, values[i]);
    // The exact width: every value up to 2^32 - 1 keeps all its bits.
    const int bits = int(std::bit_width(largest));
    m_BitSize = uint8_t(bits);
    ResetData(m_Data, count, bits);
    BitWriter writer(m_Data);
    for (uint32_t i = 0; i < count; ++i) writer.Write(values[i], bits);
}

void PackedBitVector::LoadIntegers(uint32_t* output) const {
    BitReader reader(m_Data);
    const int bits = std::min<int>(m_BitSize, 32);
    for (uint32_t i = 0; i < m_NumItems; ++i) output[i] = reader.Read(bits);
}

void PackedBitVector::StoreQuaternions(const Quaternionf* values, uint32_t count) {
    m_NumItems = count;
    ResetData(m_Data, count, 32);
    BitWriter writer(m_Data);
    for (uint32_t i = 0; i < count; ++i) {
        const float c[4] = {values[i].x, values[i].y, values[i].z, values[i].w};
        int largest = 0;
        for (int j = 1; j < 4; ++j)
            if (std::fabs(c[j]) > std::fabs(c[largest])) largest = j;
        writer.Write(uint32_t(largest + (c[largest] < 0.0f ? 4 : 0)), 3);
        for (int j = 0; j < 4; ++j) {
            if (j == largest) continue;
            const int bits = QuaternionComponentBits(j, largest);
            float t = (c[j] + 1.0f) * 0.5f;
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            writer.Write(uint32_t(float((1u << bits) - 1) * t), bits);
        }
    }
}

void PackedBitVector::LoadQuaternions(Quaternionf* output) const {
    BitReader reader(m_Data);
    for (uint32_t i = 0; i < m_NumItems; ++i) {
        const uint32_t header = reader.Read(3);
        const int largest = int(header % 4);
        float c[4] = {0, 0, 0, 0};
        double sum = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == largest) continue;
            const int bits = QuaternionComponentBits(j, largest);
            c[j] = float(double(reader.Read(bits)) / (double((1u << bits) - 1) * 0.5) - 1.0);
            sum += double(c[j]) * double(c[j]);
        }
        // Quantisation can push the other three slightly past unit length.
        const double rest = 1.0 - sum;
        c[largest] = float(std::sqrt(rest > 0.0 ? rest : 0.0));
        if (header & 4) c[largest] = -c[largest];
        output[i] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

void PackedBitVector::StoreFloats(const float* values, uint32_t count, int bitSize) {
    float start = std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
    for (uint32_t i = 0; i < count; ++i) {
        start = std::min(start, values[i]);
        top = std::max(top, values[i]);
    }
    m_Range = top - start;
    m_Start = start;
    m_NumItems = count;
    const int bits = std::min(bitSize, 32);
    m_BitSize = uint8_t(bits);
    ResetData(m_Data, count, bits);
    BitWriter writer(m_Data);
    const float scale = 1.0f / m_Range;
    const float maxValue = float(LowMask(bits));
    for (uint32_t i = 0; i < count; ++i) {
        float x = (values[i] - start) * scale;
        uint32_t packed = 0;
        if (!std::isnan(x)) {
            x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
            const float scaled = maxValue * x;
            packed = scaled >= 4294967295.0f ? 0xFFFFFFFFu : uint32_t(scaled);
        }
        writer.Write(packed, bits);
    }
}

void PackedBitVector::LoadFloats(float* output) const {
    BitReader reader(m_Data);
    const int bits = std::min<int>(m_BitSize, 32);
    const float divisor = (1.0f / m_Range) * float(LowMask(bits));
    for (uint32_t i = 0; i < m_NumItems; ++i) {
        const uint32_t packed = reader.Read(bits);
        // With a range of 0 the divisor is infinite and every item is the start.
        output[i] = std::isinf(divisor) ? m_Start : float(packed) / divisor + m_Start;
    }
}
