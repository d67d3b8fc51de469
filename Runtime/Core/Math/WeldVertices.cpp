#include "Runtime/Core/Math/WeldVertices.h"

#include <cstring>

namespace {

constexpr uint64_t kMaxWeldVertices = 65536;

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices, DynamicArray<uint16_t>& remap) {
    const uint64_t n = positions.size();
    if (n == 0) return false;
    // Indices come from mesh data: a 16-bit remap cannot name more vertices,
    // and an index past the positions would read outside the table.
    if (n > kMaxWeldVertices) return false;
    for (uint16_t index : indices)
        if (index >= n) return false;

    uint32_t buckets = 1;
    while (buckets < n) buckets <<= 1;
    int32_t* table = new int32_t[size_t(buckets + n)];
    int32_t* heads = table;
    int32_t* links = table + buckets;
    for (uint32_t b = 0; b < buckets; ++b) heads[b] = -1;
    remap.Resize(n);

    uint32_t kept = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Vector3f p = positions[i];
        uint32_t h = (Bits(p.x) + 11u * Bits(p.y) - 17u * Bits(p.z)) & 0x7FFFFFFFu;
        const uint32_t bucket = (h ^ (h >> 12) ^ (h >> 22)) & (buckets - 1);
        int32_t found = -1;
        for (int32_t k = heads[bucket]; k != -1; k = links[k]) {
            const Vector3f& q = positions[uint32_t(k)];
            if (q.x == p.x && q.y == p.y && q.z == p.z) {
                found = k;
                break;
            }
        }
        if (found >= 0) {
            remap[i] = uint16_t(found);
            continue;
        }
        positions[kept] = p;
        remap[i] = uint16_t(kept);
        links[kept] = heads[bucket];
        heads[bucket] = int32_t(kept);
        ++kept;
    }
    delete[] table;

    if (kept == n) return false;
    positions.Resize(kept);
    for (uint16_t& index : indices) index = remap[index];
    return true;
}
