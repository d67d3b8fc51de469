#include "Runtime/Core/Objects/AfterLoadQueue.h"

#include <algorithm>

#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"

AfterLoadQueue::AfterLoadQueue(MemoryLabel label)
    : m_Buckets{DynamicArray<Entry>(label), DynamicArray<Entry>(label), DynamicArray<Entry>(label),
                DynamicArray<Entry>(label), DynamicArray<Entry>(label), DynamicArray<Entry>(label),
                DynamicArray<Entry>(label), DynamicArray<Entry>(label)} {}

int AfterLoadQueue::GetBucketForClass(int classID) {
    for (const ClassInfo* info = Object::GetClassInfo(classID); info; info = info->base) {
        const ClassTableEntry* row = FindClassTableEntry(info->classID);
        if (row && row->rules.afterLoadBucket != kBucketOfBase) return row->rules.afterLoadBucket;
    }
    return kBucketOtherObjects;
}

void AfterLoadQueue::Reserve(size_t count) {
    // The kinds of a batch are not known up front: the common ones get room.
    m_Buckets[kBucketComponents].Reserve(m_Buckets[kBucketComponents].size() + count);
    m_Buckets[kBucketOtherObjects].Reserve(m_Buckets[kBucketOtherObjects].size() + count / 4);
}

void AfterLoadQueue::Add(Object* object) {
    if (!object) return;
    const int classID = object->GetStoredClassID();
    m_Buckets[GetBucketForClass(classID)].push_back(Entry{object, object->GetInstanceID(), classID});
}

void AfterLoadQueue::RunEntries(const DynamicArray<Entry>& entries, int mode) {
    // By index and by ID: an object deleted by an earlier entry's hook is
    // skipped, and nothing is held across a hook.
    for (size_t i = 0; i < size_t(entries.size()); ++i) {
        if (Object* object = Object::FindLoadedObject(entries[i].instanceID)) object->OnAfterLoad(mode);
    }
}

void AfterLoadQueue::Run(int mode) {
    DynamicArray<Entry>& scripts = m_Buckets[kBucketScripts];
    if (scripts.size() > 1) {
        struct Keyed {
            int order;
            Entry entry;
        };
        DynamicArray<Keyed> keyed(scripts.label());
        keyed.Reserve(scripts.size());
        ScriptingHooks& hooks = GetScriptingHooks();
        for (const Entry& entry : scripts) {
            Object* object = Object::FindLoadedObject(entry.instanceID);
            const int order = Object::IsDerivedFrom(object, kClassScriptBehaviour)
                                  ? hooks.GetExecutionOrder(*static_cast<ScriptBehaviour*>(object))
                                  : 0;
            keyed.push_back(Keyed{order, entry});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.order != b.order) return a.order < b.order;
            return a.entry.instanceID > b.entry.instanceID;
        });
        for (size_t i = 0; i < keyed.size(); ++i) scripts[i] = keyed[i].entry;
    }
    for (int bucket = 0; bucket < kBucketCount; ++bucket) RunEntries(m_Buckets[bucket], mode);
}

void AfterLoadQueue::RunBucket(int bucket, int mode) {
    if (bucket < 0 || bucket >= kBucketCount) return;
    DynamicArray<Entry>& entries = m_Buckets[bucket];
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; });
    RunEntries(entries, mode);
    entries.Clear();
}

void AfterLoadQueue::RegisterAllObjects() {
    ObjectCreationLock lock;
    for (DynamicArray<Entry>& bucket : m_Buckets)
        for (const Entry& entry : bucket) Object::RegisterLoadedObject(entry.object);
}

void AfterLoadQueue::Clear() {
    for (DynamicArray<Entry>& bucket : m_Buckets) bucket.Clear();
}

size_t AfterLoadQueue::GetSize() const {
    size_t total = 0;
    for (const DynamicArray<Entry>& bucket : m_Buckets) total += size_t(bucket.size());
    return total;
}
