#include "Runtime/Core/Math/VoxelCollisionCache.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Misc/Hash.h"

namespace {

constexpr uint64_t kCellHashSeed = 0xDEADBEEF186726FEull;

uint64_t HashCell(const int32_t cell[3]) {
    unsigned char bytes[12];
    std::memcpy(bytes, cell, sizeof(bytes));
    return MurmurHash64A(bytes, sizeof(bytes), kCellHashSeed);
}

// floor(v) as a cell index, saturated at the int32 range; NaN gives cell 0.
int32_t ToCell(float v) {
    const float f = std::floor(v);
    if (!(f == f)) return 0;
    if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(f);
}

}  // namespace

VoxelCollisionCache::VoxelCollisionCache() {
    m_Map.set_empty_key(GetEmptyKey());
    m_Map.set_deleted_key(GetDeletedKey());
}

uint64_t VoxelCollisionCache::GetEmptyKey() {
    static const uint64_t key = [] {
        const int32_t cell[3] = {2147483647, 2147483647, 2147483647};
        return HashCell(cell);
    }();
    return key;
}

uint64_t VoxelCollisionCache::GetDeletedKey() {
    static const uint64_t key = [] {
        const int32_t cell[3] = {0, 0, 0};
        return HashCell(cell);
    }();
    return key;
}

int VoxelCollisionCache::ComputeFace(const Vector3f& d) {
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ay <= ax && az <= ax) return d.x > 0.0f ? 0 : 1;
    if (ay >= az) return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t VoxelCollisionCache::ComputeKey(const Vector3f& position, const Vector3f& movement, float cellSize) {
    const int32_t cell[3] = {ToCell(position.x / cellSize), ToCell(position.y / (4.0f * cellSize)),
                             ToCell(position.z / cellSize)};
    return HashCell(cell) ^ uint64_t(ComputeFace(movement));
}

bool VoxelCollisionCache::Insert(const Vector3f& position, const Vector3f& movement, const float result[4],
                                 int32_t first, int32_t second, float cellSize) {
    const uint64_t key = ComputeKey(position, movement, cellSize);
    const int side = SideSlotOf(key);
    if (side >= 0) m_SideUsed[side] = true;
    Entry& entry = side >= 0 ? m_Side[side] : m_Map[key];
    std::memcpy(entry.result, result, sizeof(entry.result));
    entry.first = first;
    entry.second = second;
    return true;
}

bool VoxelCollisionCache::Find(const Vector3f& position, const Vector3f& movement, float cellSize,
                               float outResult[4], int32_t& outFirst, int32_t& outSecond) const {
    const uint64_t key = ComputeKey(position, movement, cellSize);
    const Entry* entry = nullptr;
    const int side = SideSlotOf(key);
    if (side >= 0) {
        if (!m_SideUsed[side]) return false;
        entry = &m_Side[side];
    } else {
        const Map::const_iterator it = m_Map.find(key);
        if (it == m_Map.end()) return false;
        entry = &it->second;
    }
    std::memcpy(outResult, entry->result, sizeof(entry->result));
    outFirst = entry->first;
    outSecond = entry->second;
    return true;
}
