#pragma once
#include "Runtime/Core/Objects/AfterLoadQueue.h"

// The queue that wakes loaded objects in class order (managers, assets,
// rigidbodies, canvases, game objects and components, animators, terrain
// data, script behaviours last), as the loading code names it. The buckets,
// the class rules and the registration are the core's AfterLoadQueue; this
// adds the two ways of waking a loaded batch.
class AwakeFromLoadQueue : public AfterLoadQueue {
public:
    explicit AwakeFromLoadQueue(MemoryLabel label = kMemSerialization) : AfterLoadQueue(label) {}

    // Enters every queued object in the instance-ID map under the object
    // lock (objects read on the loading thread).
    void RegisterObjectInstanceIDs() { RegisterAllObjects(); }
    // Bucket by bucket, each sorted by ascending instance ID; an object
    // destroyed since it was queued is skipped. The buckets are emptied.
    void AwakeFromLoad(int mode);
    void AwakeFromLoadBucket(int bucket, int mode) { RunBucket(bucket, mode); }
    // Bucket by bucket in insertion order, script behaviours by their
    // scripts' execution order (ties: the larger instance ID first).
    void AwakeFromLoadInExecutionOrder(int mode) { Run(mode); }
};

// The execution order of the script of a script behaviour; 0 for anything
// else and for an ID that does not resolve.
int GetScriptExecutionOrder(int instanceID);
