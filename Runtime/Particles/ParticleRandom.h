#pragma once
#include <cstdint>
#include <cstring>

#include "Platform/Numeric/SaturatingCast.h"

// The particle code's small generator: four words, seeded from one.
struct XorShift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;

    XorShift128() = default;
    explicit XorShift128(uint32_t s) { Seed(s); }
    void Seed(uint32_t s) {
        x = s;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    uint32_t Next() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // [0, 1]: the 23 low bits times one step above 2^-23, so the largest draw is 1.0.
    static float ToClosedFloat(uint32_t v) {
        const uint32_t bits = 0x34000001u;
        float scale;
        std::memcpy(&scale, &bits, 4);
        return float(v & 0x7FFFFFu) * scale;
    }
    // [0, 1): the 23 low bits times 2^-23.
    static float ToHalfOpenFloat(uint32_t v) { return float(v & 0x7FFFFFu) * (1.0f / 8388608.0f); }
    // The top 8 of the same 23 bits.
    static uint8_t ToByte(uint32_t v) { return uint8_t((v >> 15) & 0xFFu); }

    float NextClosedFloat() { return ToClosedFloat(Next()); }
    uint8_t NextByte() { return ToByte(Next()); }
};

// Per-particle random values of the modules: the first draw of a generator
// seeded with (particle seed + property id).
inline float GenerateParticleRandom01(uint32_t seed, uint32_t id) {
    XorShift128 r(seed + id);
    return r.NextClosedFloat();
}
inline uint8_t GenerateParticleRandomByte(uint32_t seed, uint32_t id) {
    XorShift128 r(seed + id);
    return r.NextByte();
}

// The simulation's own per-particle value: one step from x = seed + offset, in [0, 1).
inline float ParticleRandom01(uint32_t seed, uint32_t offset) {
    const uint32_t x = seed + offset;
    const uint32_t w = x * 1790253981u + 1900727103u;
    const uint32_t t = x ^ (x << 11);
    return float((w ^ (w >> 19) ^ t ^ (t >> 8)) & 0x7FFFFFu) * (1.0f / 8388608.0f);
}

// Property ids of the per-particle random values.
namespace ParticleRandomId {
inline constexpr uint32_t kStartSpeed = 2527743459u;
inline constexpr uint32_t kClampVelocity = 0x13371337u;
inline constexpr uint32_t kColor = 0x591BC05Cu;
inline constexpr uint32_t kColorBySpeed = 0x40EB95E4u;
inline constexpr uint32_t kForce = 0x12460F3Bu;
inline constexpr uint32_t kMeshChoice = 3159510623u;
}  // namespace ParticleRandomId

// The process-wide seed counter of modules whose system has no random seed:
// incremented, then returned. Main thread.
uint32_t NextParticleSeed();

