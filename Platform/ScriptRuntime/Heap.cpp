#include "Platform/ScriptRuntime/Heap.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/CycleCollection.h"
#include "Platform/ScriptRuntime/Liveness.h"
#include "Platform/ScriptRuntime/Thread.h"

namespace sr {

namespace {

std::atomic<size_t> g_LiveObjects{0};

struct ZeroCountQueue {
    std::mutex mutex;
    std::vector<const System::Object*> objects;
};

ZeroCountQueue& Queue() {
    static ZeroCountQueue* queue = new ZeroCountQueue;  // lives for the run
    return *queue;
}

// Every live object, for the cycle collection: an open-addressing set of
// addresses (linear probing, half full at most; an erase shifts the run
// after it back, so no slot is ever a tombstone).
class LiveObjectSet {
public:
    void Insert(const System::Object* object) noexcept {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if ((m_Count + 1) * 2 > m_Slots.size() && !Grow()) return;  // unlisted: its references count as outside ones
        size_t i = Home(object);
        for (; m_Slots[i]; i = (i + 1) & m_Mask)
            if (m_Slots[i] == object) return;
        m_Slots[i] = object;
        ++m_Count;
    }

    void Erase(const System::Object* object) noexcept {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Slots.empty()) return;
        size_t i = Home(object);
        for (; m_Slots[i] != object; i = (i + 1) & m_Mask)
            if (!m_Slots[i]) return;
        for (size_t j = (i + 1) & m_Mask; m_Slots[j]; j = (j + 1) & m_Mask) {
            // An entry may move back into the hole only when its home is not
            // inside the cyclic range (i, j].
            const size_t home = Home(m_Slots[j]);
            const bool homeInRange = i < j ? (home > i && home <= j) : (home > i || home <= j);
            if (homeInRange) continue;
            m_Slots[i] = m_Slots[j];
            i = j;
        }
        m_Slots[i] = nullptr;
        --m_Count;
    }

    std::vector<const System::Object*> Snapshot() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<const System::Object*> objects;
        objects.reserve(m_Count);
        for (const System::Object* o : m_Slots)
            if (o) objects.push_back(o);
        return objects;
    }

private:
    size_t Home(const System::Object* object) const noexcept {
        const uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x >> m_Shift);
    }

    bool Grow() noexcept {
        std::vector<const System::Object*> old;
        try {
            old.assign(std::max<size_t>(m_Slots.size() * 2, 1024), nullptr);
        } catch (...) {
            return false;
        }
        old.swap(m_Slots);
        m_Mask = m_Slots.size() - 1;
        m_Shift = 64 - static_cast<int>(__builtin_ctzll(m_Slots.size()));
        for (const System::Object* o : old) {
            if (!o) continue;
            size_t i = Home(o);
            while (m_Slots[i]) i = (i + 1) & m_Mask;
            m_Slots[i] = o;
        }
        return true;
    }

    std::mutex m_Mutex;
    std::vector<const System::Object*> m_Slots;
    size_t m_Count = 0, m_Mask = 0;
    int m_Shift = 64;
};

LiveObjectSet& LiveObjects() {
    static LiveObjectSet* set = new LiveObjectSet;  // lives for the run
    return *set;
}

}  // namespace

namespace detail {

void HeapAccess::Adopt(System::Object* object, const Class* klass) noexcept {
    object->m_Class = klass;
    g_LiveObjects.fetch_add(1, std::memory_order_relaxed);
    LiveObjects().Insert(object);
}

bool HeapAccess::Mark(const System::Object* object) noexcept {
    return (object->m_GCBits.fetch_or(kGCMarked, std::memory_order_relaxed) & kGCMarked) == 0;
}

void HeapAccess::Unmark(const System::Object* object) noexcept {
    object->m_GCBits.fetch_and(~kGCMarked, std::memory_order_relaxed);
}

uint32_t HeapAccess::Bits(const System::Object* object) noexcept {
    return object->m_GCBits.load(std::memory_order_relaxed);
}

bool HeapAccess::SetQueued(const System::Object* object) noexcept {
    return (object->m_GCBits.fetch_or(kGCQueued, std::memory_order_acq_rel) & kGCQueued) == 0;
}

void HeapAccess::ClearQueued(const System::Object* object) noexcept {
    object->m_GCBits.fetch_and(~kGCQueued, std::memory_order_acq_rel);
}

void ThrowObjectNotFirst(const Class* klass) {
    throw std::logic_error("script class " + (klass ? klass->FullName() : std::string("?")) +
                           " must list its script base before its interfaces");
}

void OnZeroCount(const System::Object* object) noexcept {
    if (!HeapAccess::SetQueued(object)) return;
    ZeroCountQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.objects.push_back(object);
}

void QueueIfUnreferenced(System::Object* object) noexcept {
    if (object && object->GetRefCount() == 0) OnZeroCount(object);
}

}  // namespace detail

System::Object* ObjectNew(const Class* klass) {
    if (!klass || !klass->NewObjectFunction()) return nullptr;
    System::Object* object = nullptr;
    try {
        object = klass->NewObjectFunction()();
    } catch (...) {
        return nullptr;
    }
    detail::QueueIfUnreferenced(object);
    return object;
}

Ref<System::Object> CreateInstance(const Class* klass) {
    Ref<System::Object> object(ObjectNew(klass));
    if (object) object->Construct();
    return object;
}

static size_t DestroyQueued() {
    ZeroCountQueue& q = Queue();
    size_t destroyed = 0;
    std::vector<const System::Object*> batch;
    // Destructors release what the objects held, which queues more; a
    // bounded number of rounds keeps a destructor that keeps making garbage
    // from holding the safe point forever.
    for (int round = 0; round < 100000; ++round) {
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            if (q.objects.empty()) break;
            batch.swap(q.objects);
        }
        for (const System::Object* object : batch) {
            // Clearing the bit first lets a later release queue it again.
            detail::HeapAccess::ClearQueued(object);
            if (object->GetRefCount() != 0) continue;
            LiveObjects().Erase(object);
            delete object;
            g_LiveObjects.fetch_sub(1, std::memory_order_relaxed);
            ++destroyed;
        }
        batch.clear();
    }
    return destroyed;
}

size_t RunDeferredDestruction() {
    if (!IsMainThread() || detail::InScriptScope()) return 0;
    if (!detail::TryLockWorld()) return 0;
    size_t destroyed = DestroyQueued();
    detail::UnlockWorld();
    return destroyed;
}

size_t GCCollect() { return RunDeferredDestruction(); }

namespace {

// Lets go of what a garbage object's own reference slots hold: its class's
// fields, or an array's reference elements. Whatever else it holds (a
// collection's entries, a delegate's target) it lets go of when it is
// destroyed; every cycle through such an object also runs through a slot
// somewhere, unless it is made of collections and delegates alone.
void ReleaseReferenceSlots(const System::Object* object) {
    const Class* klass = object->GetClass();
    if (!klass || klass->IsValueType()) return;  // a box: its value keeps its references
    char* base = reinterpret_cast<char*>(const_cast<System::Object*>(object));
    auto release = [](System::Object** slot) {
        if (System::Object* held = std::exchange(*slot, nullptr)) held->Release();
    };
    if (klass->IsArray()) {
        const Class* element = klass->ElementClass();
        if (!element || !element->IsReferenceClass()) return;
        auto* array = static_cast<const System::Array*>(object);
        auto** slots = reinterpret_cast<System::Object**>(base + System::Array::kDataOffset);
        for (int32_t i = 0; i < array->Length(); ++i) release(slots + i);
        return;
    }
    for (int32_t offset : klass->ReferenceOffsets()) release(reinterpret_cast<System::Object**>(base + offset));
}

// Trial deletion over every live object: take away from each object's
// count the references the others hold on it. What keeps a count above
// that (a C++ holder, a static, a handle, a thread) is held from outside,
// and so is everything it reaches. What is left is held only by itself:
// cycles, and what only they reach; each is kept by a reference of ours.
// False when nothing can be judged. The caller holds the world.
bool FindCycleGarbage(std::vector<Ref<System::Object>>& garbage) {
    std::vector<const System::Object*> objects = LiveObjects().Snapshot();
    std::sort(objects.begin(), objects.end());
    auto indexOf = [&objects](const System::Object* o) -> size_t {
        auto at = std::lower_bound(objects.begin(), objects.end(), o);
        return at != objects.end() && *at == o ? static_cast<size_t>(at - objects.begin()) : SIZE_MAX;
    };
    std::vector<int64_t> outside(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) outside[i] = objects[i]->GetRefCount();
    for (const System::Object* o : objects) {
        ForEachReference(o, [&](System::Object* target) {
            if (size_t t = indexOf(target); t != SIZE_MAX) --outside[t];
        });
    }
    std::vector<size_t> pending;
    for (size_t i = 0; i < objects.size(); ++i) {
        // A count below the references seen means a class reports one it
        // does not count: then nothing can be judged, and nothing is freed.
        if (outside[i] < 0) return false;
        // An object with no count at all waits for a safe point (another
        // thread made it): it is not the collection's.
        if (outside[i] > 0 || objects[i]->GetRefCount() == 0) pending.push_back(i);
    }
    std::vector<bool> held(objects.size());
    while (!pending.empty()) {
        const size_t i = pending.back();
        pending.pop_back();
        if (held[i]) continue;
        held[i] = true;
        ForEachReference(objects[i], [&](System::Object* target) {
            if (size_t t = indexOf(target); t != SIZE_MAX && !held[t]) pending.push_back(t);
        });
    }
    for (size_t i = 0; i < objects.size(); ++i)
        if (!held[i]) garbage.emplace_back(const_cast<System::Object*>(objects[i]));
    return true;
}

}  // namespace

size_t CollectCycles() {
    if (!IsMainThread() || detail::InScriptScope()) return 0;
    if (!detail::TryLockWorld()) return 0;
    struct WorldUnlock {
        ~WorldUnlock() { detail::UnlockWorld(); }
    } unlock;
    size_t destroyed = DestroyQueued();
    std::vector<Ref<System::Object>> garbage;
    if (!FindCycleGarbage(garbage)) return destroyed;
    // Our references keep every garbage object while every slot lets go,
    // so none is destroyed while another's slots are cleared; then ours go
    // and the safe point destroys them as any other.
    for (const Ref<System::Object>& object : garbage) ReleaseReferenceSlots(object.get());
    garbage.clear();
    return destroyed + DestroyQueued();
}

std::map<std::string, size_t> CycleGarbageByClass() {
    std::map<std::string, size_t> counts;
    if (!IsMainThread() || detail::InScriptScope()) return counts;
    if (!detail::TryLockWorld()) return counts;
    struct WorldUnlock {
        ~WorldUnlock() { detail::UnlockWorld(); }
    } unlock;
    DestroyQueued();
    std::vector<Ref<System::Object>> garbage;
    if (!FindCycleGarbage(garbage)) return counts;
    for (const Ref<System::Object>& object : garbage) {
        const Class* klass = object->GetClass();
        ++counts[klass ? klass->FullName() : std::string("?")];
    }
    return counts;  // our references go: each object is back at its own count
}

size_t LiveObjectCount() { return g_LiveObjects.load(std::memory_order_relaxed); }

size_t PendingDestructionCount() {
    ZeroCountQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.objects.size();
}

}  // namespace sr
