#pragma once
#include <cstddef>

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/AfterLoadBuckets.h"

class Object;

// Runs OnAfterLoad on a batch of objects in the order of their buckets
// (AfterLoadBuckets.h, named by the class rows): managers first, script
// components last (ordered by execution order), so that every object can
// rely on the buckets before it being ready. Used after loading, cloning and
// activation. Main thread, except the batch registration, which takes the
// object lock.
class AfterLoadQueue {
public:
    static constexpr int kBucketCount = kAfterLoadBucketCount;
    using Bucket = AfterLoadBucket;
    using enum AfterLoadBucket;

    struct Entry {
        Object* object;
        int instanceID;
        int classID;
    };

    // The buckets' storage is allocated under `label` (the activation walk
    // uses the temporary stack).
    explicit AfterLoadQueue(MemoryLabel label = kMemSerialization);
    AfterLoadQueue(const AfterLoadQueue&) = delete;
    AfterLoadQueue& operator=(const AfterLoadQueue&) = delete;

    // The bucket the rows of the class's chain name, the nearest first.
    static int GetBucketForClass(int classID);

    void Reserve(size_t count);
    // Into the bucket of the object's class (the class ID of its object word).
    void Add(Object* object);
    // Buckets 0 to 7; bucket 7 first sorted by execution order (ascending),
    // equal orders by instance ID descending; the others in insertion order.
    // Each entry whose ID still finds an object gets OnAfterLoad(mode).
    void Run(int mode);
    // One bucket sorted by ascending instance ID, run, then emptied.
    void RunBucket(int bucket, int mode);
    // Enters every queued object in the instance-ID map under the object lock
    // (objects created by a loading thread).
    void RegisterAllObjects();
    void Clear();

    size_t GetSize() const;
    const DynamicArray<Entry>& GetBucket(int bucket) const { return m_Buckets[bucket]; }

private:
    void RunEntries(const DynamicArray<Entry>& entries, int mode);

    DynamicArray<Entry> m_Buckets[kBucketCount];
};
