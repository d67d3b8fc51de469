#include "Runtime/Core/Misc/Hash.h"

namespace {
inline uint32_t Load32LE(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t Load64LE(const uint8_t* p) { return uint64_t(Load32LE(p)) | uint64_t(Load32LE(p + 4)) << 32; }
}  // namespace

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed) {
    constexpr uint32_t m = 0x5BD1E995;
    constexpr int r = 24;
    auto mix = [](uint32_t& h, uint32_t k) {
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
    };
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const uint32_t totalLength = uint32_t(length);
    uint32_t h = seed;
    while (length >= 4) {
        mix(h, Load32LE(p));
        p += 4;
        length -= 4;
    }
    uint32_t tail = 0;
    switch (length) {
        case 3: tail ^= uint32_t(p[2]) << 16; [[fallthrough]];
        case 2: tail ^= uint32_t(p[1]) << 8; [[fallthrough]];
        case 1: tail ^= uint32_t(p[0]); break;
        default: break;
    }
    mix(h, tail);
    mix(h, totalLength);
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed) {
    constexpr uint64_t m = 0xC6A4A7935BD1E995ull;
    constexpr int r = 47;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint64_t h = seed ^ (uint64_t(length) * m);
    const uint8_t* blocksEnd = p + (length / 8) * 8;
    for (; p != blocksEnd; p += 8) {
        uint64_t k = Load64LE(p);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    switch (length & 7) {
        case 7: h ^= uint64_t(p[6]) << 48; [[fallthrough]];
        case 6: h ^= uint64_t(p[5]) << 40; [[fallthrough]];
        case 5: h ^= uint64_t(p[4]) << 32; [[fallthrough]];
        case 4: h ^= uint64_t(p[3]) << 24; [[fallthrough]];
        case 3: h ^= uint64_t(p[2]) << 16; [[fallthrough]];
        case 2: h ^= uint64_t(p[1]) << 8; [[fallthrough]];
        case 1:
            h ^= uint64_t(p[0]);
            h *= m;
            break;
        default: break;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

uint32_t JenkinsIntegerHash(uint32_t a) {
    a = (a + 0x7ED55D16) + (a << 12);
    a = (a ^ 0xC761C23C) ^ (a >> 19);
    a = (a + 0x165667B1) + (a << 5);
    a = (a + 0xD3A2646C) ^ (a << 9);
    a = (a + 0xFD7046C5) + (a << 3);
    a = (a ^ 0xB55A4F09) ^ (a >> 16);
    return a;
}
