#pragma once
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"

// From an engine texture ID to the graphics device's native texture handle:
// the OpenGL ES and Metal devices consult it whenever a texture is bound or
// uploaded. Open addressing with one empty key (-1) and one deleted key (-2);
// buckets of 16 bytes under the label "STL". Main thread, no lock.
class TextureIDMap {
public:
    static constexpr int64_t kEmptyKey = -1;
    static constexpr int64_t kDeletedKey = -2;

    // The key's low 32 bits through Robert Jenkins' integer mix.
    struct Hasher {
        size_t operator()(uint64_t key) const { return JenkinsIntegerHash(uint32_t(key)); }
    };
    using Map = google::dense_hash_map<uint64_t, uint64_t, Hasher, std::equal_to<uint64_t>,
                                       InstanceIDMapAllocator<std::pair<const uint64_t, uint64_t>>>;
    using Iterator = Map::iterator;

    TextureIDMap();

    // 0 when the ID has no native texture.
    uint64_t Find(uint64_t textureID) const;
    // Room for `delta` more entries (a pending shrink runs first), so that the
    // inserts that follow never rehash.
    void ResizeDelta(size_t delta);
    // An existing entry of the ID stays; false then.
    bool InsertNoResize(uint64_t textureID, uint64_t nativeTexture);
    bool Erase(uint64_t textureID);

    size_t Size() const { return m_Map.size(); }
    size_t BucketCount() const { return m_Map.bucket_count(); }
    // Iteration skips empty and deleted buckets.
    Iterator begin() { return m_Map.begin(); }
    Iterator end() { return m_Map.end(); }

private:
    Map m_Map;
};

// Set up on first use.
TextureIDMap& GetTextureIDMap();
