#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/STLAllocator.h"

// Ray-cast results of particle collisions, shared by the segments that start
// in the same voxel cell (cells are four times taller than wide) and move
// mainly towards the same side. Each collision module owns one.
class VoxelCollisionCache {
public:
    VoxelCollisionCache();

    // Stores the result for the segment's cell and direction, replacing an
    // earlier one; always true. The two keys the map reserves for itself (the
    // cell (0, 0, 0) moving along +x has one) live in two side slots.
    bool Insert(const Vector3f& position, const Vector3f& movement, const float result[4], int32_t first,
                int32_t second, float cellSize);
    // Copies the stored result out; false when there is none.
    bool Find(const Vector3f& position, const Vector3f& movement, float cellSize, float outResult[4],
              int32_t& outFirst, int32_t& outSecond) const;

    size_t GetEntryCount() const { return m_Map.size() + size_t(m_SideUsed[0]) + size_t(m_SideUsed[1]); }

    // The key of a segment: the hash of its start cell with the face of its
    // main direction (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z) in the lowest bits.
    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& movement, float cellSize);
    // The main direction alone: x wins ties with y and z, y wins ties with z;
    // a zero or NaN component counts as not positive.
    static int ComputeFace(const Vector3f& movement);
    // The hash of the cell (2147483647, 2147483647, 2147483647) and of the
    // cell (0, 0, 0), without face.
    static uint64_t GetEmptyKey();
    static uint64_t GetDeletedKey();

private:
    struct Entry {
        float result[4];
        int32_t first;
        int32_t second;
    };

    // The map's own hash: keys are already well mixed.
    struct KeyHash {
        size_t operator()(uint64_t key) const { return size_t(key >> 32); }
    };

    // Buckets come from label STL, 16-byte aligned.
    using Map = google::dense_hash_map<uint64_t, Entry, KeyHash, std::equal_to<uint64_t>,
                                       STLAllocator<std::pair<const uint64_t, Entry>, kMemSTL>>;

    // 0 for the empty key, 1 for the deleted key, -1 for an ordinary key.
    static int SideSlotOf(uint64_t key) {
        if (key == GetEmptyKey()) return 0;
        if (key == GetDeletedKey()) return 1;
        return -1;
    }

    Map m_Map;
    Entry m_Side[2] = {};
    bool m_SideUsed[2] = {false, false};
};
