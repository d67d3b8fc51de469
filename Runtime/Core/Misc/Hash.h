#pragma once
#include <cstddef>
#include <cstdint>

// The published MurmurHash2A (32-bit; 4-byte little-endian blocks, the tail
// and the length mixed in last).
uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed);
// The published 64-bit MurmurHash2 (MurmurHash64A; 8-byte little-endian
// blocks).
uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed);

// Robert Jenkins' 32-bit integer mix: spreads neighbouring keys (instance
// IDs) over the whole range.
uint32_t JenkinsIntegerHash(uint32_t key);

struct JenkinsIntegerHasher {
    size_t operator()(int32_t key) const { return JenkinsIntegerHash(uint32_t(key)); }
};
