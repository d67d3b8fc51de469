#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/Hash.h"

class Object;

// The bucket storage of the instance-ID map (and of the other engine ID maps)
// comes from label 55 "STL".
template <class T>
using InstanceIDMapAllocator = STLAllocator<T, kMemSTL>;

// The process-wide map from instance ID to loaded object. Only the main
// thread enters objects, under the object lock (Object.h); any other thread
// reads it under that lock too, so the main thread's own lookups and walks
// may go without it. A loading thread's objects are entered when the main
// thread integrates them.
class InstanceIDMap {
public:
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr size_t kInitialBucketCount = 131072;

    using Map = google::dense_hash_map<int32_t, Object*, JenkinsIntegerHasher, std::equal_to<int32_t>,
                                       InstanceIDMapAllocator<std::pair<const int32_t, Object*>>>;

    InstanceIDMap();

    // Enters the pair unless the ID is taken: the entry already there stays
    // and false is returned.
    bool Insert(int32_t instanceID, Object* object);
    // Erases the ID only while it maps to this very object, so that an object
    // that never got its entry cannot take another object's.
    bool Erase(int32_t instanceID, const Object* object);
    Object* Find(int32_t instanceID) const {
        // The two reserved keys must never reach the table's lookup.
        if (instanceID == kEmptyKey || instanceID == kDeletedKey) return nullptr;
        auto it = m_Map.find(instanceID);
        return it != m_Map.end() ? it->second : nullptr;
    }

    // Changes whenever an entry is entered or erased, or a map is made or
    // freed: a search that kept what it found over the objects is still
    // right while this stays the same. Process-wide, so a map made again
    // never repeats an old map's figure.
    static uint64_t Version() { return s_Version.load(std::memory_order_relaxed); }

    // The IDs entered or erased since `version` (a figure Version() gave),
    // oldest first, an ID once for each change; false, with nothing
    // visited, when the changes since then are no longer all kept (the
    // last kChangesKept of them are, back to the map's making). Main
    // thread, as the map's changes.
    template<class F>
    static bool VisitChangesSince(uint64_t version, F&& visit) {
        const uint64_t now = Version();
        if (version > now || version < s_ChangesFloor || now - version > kChangesKept) return false;
        for (uint64_t v = version + 1; v <= now; ++v) visit(s_Changes[v % kChangesKept]);
        return true;
    }
    static constexpr uint64_t kChangesKept = 8192;

    // A list kept in instance-ID order brought up to the map as it stands
    // from the IDs entered or erased since `version`: each of those is judged
    // again (`take(id, list)` appends its entry when the map now holds one
    // for it), every other entry stays as it was (`idOf` reads an entry's
    // ID). False, with the list untouched, when the changes since then are
    // no longer all kept.
    template<class Entry, class IDOf, class Take>
    static bool MergeChangesSince(uint64_t version, std::vector<Entry>& kept, IDOf idOf, Take take) {
        std::vector<int32_t> changed;
        if (!VisitChangesSince(version, [&changed](int32_t id) { changed.push_back(id); })) return false;
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        std::vector<Entry> merged;
        merged.reserve(kept.size() + changed.size());
        size_t c = 0;
        for (const Entry& entry : kept) {
            const int32_t id = idOf(entry);
            for (; c < changed.size() && changed[c] < id; ++c) take(changed[c], merged);
            if (c < changed.size() && changed[c] == id) continue;  // judged as it is now, above or below
            merged.push_back(entry);
        }
        for (; c < changed.size(); ++c) take(changed[c], merged);
        kept.swap(merged);
        return true;
    }

    size_t Size() const { return m_Map.size(); }
    size_t BucketCount() const { return m_Map.bucket_count(); }
    Map::const_iterator begin() const { return m_Map.begin(); }
    Map::const_iterator end() const { return m_Map.end(); }

private:
    friend void CreateInstanceIDMap();
    friend void DestroyInstanceIDMap();
    static void NoteChange(int32_t instanceID);
    static inline std::atomic<uint64_t> s_Version{1};
    // The ID each version's change entered or erased, by version.
    static inline int32_t s_Changes[kChangesKept] = {};
    // The changes after this version are all kept (from the latest making
    // or freeing of a map on).
    static inline uint64_t s_ChangesFloor = 1;
    Map m_Map;
};

// Created with the class registry by the object system's start-up pair and
// freed by its clean-up; null outside that span.
void CreateInstanceIDMap();
void DestroyInstanceIDMap();
InstanceIDMap* GetInstanceIDMap();
