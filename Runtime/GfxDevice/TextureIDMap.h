#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"

// From a device texture ID to what stands behind it on the device (the GL
// texture name for the OpenGL ES devices, the native handle elsewhere); the
// devices consult it whenever a texture is bound or uploaded. Open
// addressing with the library's own sizing (32 buckets at least, rebuilt
// before it would be more than half full), empty key -1 and deleted key -2,
// buckets of 16 bytes under the label "STL". Only the thread that owns the
// device uses it.
class TextureIDMap {
public:
    // The key's low 32 bits through Robert Jenkins' integer mix.
    struct Hasher {
        size_t operator()(int64_t key) const { return JenkinsIntegerHash(uint32_t(uint64_t(key))); }
    };
    using Allocator = InstanceIDMapAllocator<std::pair<const int64_t, uint64_t>>;
    using Map = google::dense_hash_map<int64_t, uint64_t, Hasher, std::equal_to<int64_t>, Allocator>;
    using Iterator = Map::iterator;

    static constexpr int64_t kEmptyKey = -1;
    static constexpr int64_t kDeletedKey = -2;

    // Sets the empty and deleted keys once; later calls do nothing. Every
    // operation that adds entries sets them first.
    void SetKeysOnce();
    bool KeysSet() const { return m_KeysSet; }

    // The value of the ID; false when it has none.
    bool Find(int64_t id, uint64_t& value) const;
    // The value, 0 when the ID has none (0 also stands for "no native name").
    uint64_t Get(int64_t id) const;
    // Overwrites the value of a present ID in place, else inserts.
    void Assign(int64_t id, uint64_t value);
    // Room for `delta` more entries (a pending shrink runs first), so that
    // the inserts that follow never rehash.
    void ResizeDelta(size_t delta);
    // An existing entry of the ID stays; false then, and for the reserved keys.
    bool InsertNoResize(int64_t id, uint64_t value);
    // 1 when the ID was present (its entry becomes a deleted one), else 0.
    size_t Erase(int64_t id);

    // Counts the changes of what the IDs stand for (an insert, an
    // overwrite, an erase): while it stays, every answer stays.
    uint64_t Version() const { return m_Version; }

    size_t Size() const { return m_Map.size(); }
    size_t BucketCount() const { return m_Map.bucket_count(); }
    // Iteration skips empty and deleted buckets.
    Iterator begin() { return m_Map.begin(); }
    Iterator end() { return m_Map.end(); }

private:
    static bool IsReservedKey(int64_t id) { return id == kEmptyKey || id == kDeletedKey; }

    Map m_Map;
    uint64_t m_Version = 0;
    bool m_KeysSet = false;
};

// The process-wide map, shared by every device; it outlives them.
TextureIDMap& GetTextureIDMap();

// Runs as the last step of every device's construction: the first device
// of the process sets the map's keys up; later ones find it as it is.
void InitTextureIDMap();
// The map and its entries outlive every device.
void CleanupTextureIDMap();
