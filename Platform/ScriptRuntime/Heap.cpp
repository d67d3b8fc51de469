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

    // The slots as they stand, with the hash that places an object among
    // them: the cycle collection's index of every live object.
    struct Slots {
        std::vector<const System::Object*> slots;
        size_t count = 0;  // the objects among them
        size_t mask = 0;
        int shift = 64;

        static constexpr size_t kNone = SIZE_MAX;
        // The slot that holds the object, or kNone when it is not listed.
        size_t Find(const System::Object* object) const noexcept {
            if (slots.empty() || !object) return kNone;
            for (size_t i = Hash(object, shift); slots[i]; i = (i + 1) & mask)
                if (slots[i] == object) return i;
            return kNone;
        }
    };

    Slots Snapshot() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Slots{m_Slots, m_Count, m_Mask, m_Shift};
    }

private:
    static size_t Hash(const System::Object* object, int shift) noexcept {
        const uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x >> shift);
    }
    size_t Home(const System::Object* object) const noexcept { return Hash(object, m_Shift); }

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

void HeapAccess::AdoptObject(System::Object* object, const Class* klass, bool slotFree, bool plainSlots) noexcept {
    object->m_Class = klass;
    g_LiveObjects.fetch_add(1, std::memory_order_relaxed);
    // An object that can hold no reference is on no cycle: nothing to list.
    // A reference to it counts as one to an outside object, which keeps
    // nothing else alive, and it goes by its count with what holds it.
    const uint32_t bits = (slotFree ? kGCSlotFree : 0u) | (plainSlots ? kGCPlainSlots : 0u);
    if (bits) object->m_GCBits.fetch_or(bits, std::memory_order_relaxed);
    if (!slotFree) LiveObjects().Insert(object);
}

bool HeapAccess::Mark(const System::Object* object) noexcept {
    return (object->m_GCBits.fetch_or(kGCMarked, std::memory_order_relaxed) & kGCMarked) == 0;
}

void HeapAccess::Unmark(const System::Object* object) noexcept {
    object->m_GCBits.fetch_and(~kGCMarked, std::memory_order_relaxed);
}

bool HeapAccess::SetQueued(const System::Object* object) noexcept {
    return (object->m_GCBits.fetch_or(kGCQueued, std::memory_order_acq_rel) & kGCQueued) == 0;
}

void HeapAccess::ClearQueued(const System::Object* object) noexcept {
    object->m_GCBits.fetch_and(~kGCQueued, std::memory_order_acq_rel);
}

void HeapAccess::KeepLivenessAnswer(const System::Object* object, uint32_t generation, bool ofBase) noexcept {
    const uint32_t kept = (generation << kGCLivenessShift) | (ofBase ? kGCLivenessBase : 0u);
    uint32_t bits = object->m_GCBits.load(std::memory_order_relaxed);
    while (!object->m_GCBits.compare_exchange_weak(bits, (bits & ~(kGCLivenessMask | kGCLivenessBase)) | kept,
                                                   std::memory_order_relaxed)) {
    }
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

namespace {

// One trial deletion over the objects live when it began (see
// FindGarbage). It reads the objects a slice at a time, at the main
// thread's safe points, while the frames between the slices change counts
// and links: what it judges from those readings is only a list of
// candidates, and each candidate is judged again, on the counts and links
// it has when the cycle ends, before anything is freed.
class CycleScan {
public:
    bool Active() const noexcept { return m_Active; }

    // Copies the live set; nothing is read from the objects yet.
    void Begin() {
        m_Live = LiveObjects().Snapshot();
        const size_t n = m_Live.slots.size();
        m_Flags.resize(n);
        const System::Object* const* slots = m_Live.slots.data();
        uint8_t* const flags = m_Flags.data();
        static_assert(kListed == 1);
        for (size_t i = 0; i < n; ++i) flags[i] = slots[i] != nullptr;
        m_Outside.assign(n, 0);
        m_First.assign(n + 1, 0);
        m_Read.clear();
        m_Read.reserve(m_Live.count);
        m_Edges.clear();
        m_Edges.reserve(m_Live.count * 2);
        m_Next = 0;
        m_Slices = 0;
        m_Active = true;
    }

    void End() noexcept { m_Active = false; }

    size_t Objects() const noexcept { return m_Live.count; }

    // An object destroyed while the cycle runs is read no more, and a new
    // object later made at its address is none of the cycle's.
    void Destroyed(const System::Object* object) noexcept {
        if (!m_Active) return;
        if (size_t i = m_Live.Find(object); i != LiveObjectSet::Slots::kNone) m_Flags[i] |= kGone;
    }

    // Reads up to `budget` objects: each one's count, less the references
    // the others hold on it, and the objects it references. True when every
    // object is read.
    bool Read(size_t budget) {
        ++m_Slices;
        const size_t n = m_Live.slots.size();
        // Half the slots or more are empty: the walk over them keeps its
        // state in locals, so that an empty slot costs a flag test and the
        // start of its (empty) run of edges.
        const System::Object* const* slots = m_Live.slots.data();
        uint8_t* const flags = m_Flags.data();
        int64_t* const outside = m_Outside.data();
        uint32_t* const first = m_First.data();
        const LiveObjectSet::Slots& live = m_Live;
        std::vector<uint32_t>& edges = m_Edges;
        size_t next = m_Next;
        uint32_t edgeCount = static_cast<uint32_t>(edges.size());
        for (size_t read = 0; next < n && read < budget; ++next) {
            // The slots hold the objects in hash order, each somewhere else
            // in memory: ask for the header of one some slots ahead, so that
            // its count and first fields are in the cache when it is read.
            if (const size_t ahead = next + kReadAhead; ahead < n && flags[ahead] == kListed)
                __builtin_prefetch(slots[ahead]);
            first[next] = edgeCount;
            if (flags[next] != kListed) continue;
            ++read;
            m_Read.push_back(static_cast<uint32_t>(next));
            const System::Object* o = slots[next];
            const uint32_t count = o->GetRefCount();
            outside[next] += static_cast<int64_t>(count);
            if (count == 0) flags[next] |= kZeroCount;
            ForEachReference(o, [&](System::Object* target) {
                const size_t t = live.Find(target);
                if (t == LiveObjectSet::Slots::kNone || (flags[t] & kGone)) return;
                --outside[t];
                edges.push_back(static_cast<uint32_t>(t));
            });
            edgeCount = static_cast<uint32_t>(edges.size());
        }
        m_Next = next;
        if (next < n) return false;
        first[n] = edgeCount;
        return true;
    }

    // Once every object is read: what the readings leave held by nothing
    // outside, then each of them judged again as it stands now. False when
    // nothing can be judged.
    bool Garbage(std::vector<Ref<System::Object>>& garbage) {
        // Read in one slice, the readings are the heap as it stands, and a
        // count below the references seen means a class reports one it does
        // not count. Across slices the frames between moved references
        // about, and only the second judgement can tell.
        const bool whole = m_Slices == 1;
        // The walks over every slot keep their arrays in locals (see Read).
        uint8_t* const flags = m_Flags.data();
        const int64_t* const outside = m_Outside.data();
        const uint32_t* const first = m_First.data();
        const uint32_t* const edges = m_Edges.data();
        std::vector<uint32_t> pending;
        // Only a slot read can be judged: any other was empty or its object
        // gone before its turn. The read ones are in slot order.
        for (const uint32_t i : m_Read) {
            const uint8_t f = flags[i];
            if (f != kListed && f != (kListed | kZeroCount)) continue;
            if (outside[i] < 0 && whole) return false;
            // An object with no count at all waits for a safe point (another
            // thread made it): it is not the collection's.
            if (outside[i] > 0 || (f & kZeroCount)) pending.push_back(static_cast<uint32_t>(i));
        }
        while (!pending.empty()) {
            const uint32_t i = pending.back();
            pending.pop_back();
            if (flags[i] & kHeld) continue;
            flags[i] |= kHeld;
            for (uint32_t e = first[i]; e < first[i + 1]; ++e)
                if (!(flags[edges[e]] & kHeld)) pending.push_back(edges[e]);
        }
        std::vector<const System::Object*> candidates;
        const System::Object* const* slots = m_Live.slots.data();
        for (const uint32_t i : m_Read)
            if (flags[i] == kListed) candidates.push_back(slots[i]);
        return Confirm(candidates, garbage);
    }

private:
    static constexpr uint8_t kListed = 1, kZeroCount = 2, kHeld = 4, kGone = 8;
    static constexpr size_t kReadAhead = 16;  // slots, about eight objects at half load

    // The same trial deletion over the candidates alone, on their counts
    // and links as they are now: a reference from anything outside them
    // keeps a candidate and all it reaches, so what is left is held by
    // nothing but the others left.
    static bool Confirm(std::vector<const System::Object*>& candidates, std::vector<Ref<System::Object>>& garbage) {
        std::sort(candidates.begin(), candidates.end());
        const size_t m = candidates.size();
        auto indexOf = [&candidates](const System::Object* o) -> size_t {
            auto at = std::lower_bound(candidates.begin(), candidates.end(), o);
            return at != candidates.end() && *at == o ? static_cast<size_t>(at - candidates.begin()) : SIZE_MAX;
        };
        std::vector<uint32_t> inside(m), first(m + 1), edges;
        for (size_t j = 0; j < m; ++j) {
            first[j] = static_cast<uint32_t>(edges.size());
            ForEachReference(candidates[j], [&](System::Object* target) {
                if (size_t t = indexOf(target); t != SIZE_MAX) {
                    ++inside[t];
                    edges.push_back(static_cast<uint32_t>(t));
                }
            });
        }
        first[m] = static_cast<uint32_t>(edges.size());
        std::vector<bool> held(m);
        std::vector<uint32_t> pending;
        for (size_t j = 0; j < m; ++j) {
            const uint32_t count = candidates[j]->GetRefCount();
            if (count < inside[j]) return false;  // a reference reported that is not counted
            if (count > inside[j] || count == 0) pending.push_back(static_cast<uint32_t>(j));
        }
        while (!pending.empty()) {
            const uint32_t j = pending.back();
            pending.pop_back();
            if (held[j]) continue;
            held[j] = true;
            for (uint32_t e = first[j]; e < first[j + 1]; ++e)
                if (!held[edges[e]]) pending.push_back(edges[e]);
        }
        garbage.reserve(garbage.size() + m);
        for (size_t j = 0; j < m; ++j)
            if (!held[j]) garbage.emplace_back(const_cast<System::Object*>(candidates[j]));
        return true;
    }

    LiveObjectSet::Slots m_Live;
    std::vector<uint8_t> m_Flags;
    std::vector<int64_t> m_Outside;
    // The listed objects each one references, slot i's run from m_First[i]
    // to m_First[i + 1].
    std::vector<uint32_t> m_First, m_Edges;
    std::vector<uint32_t> m_Read;  // the slots read, in slot order
    size_t m_Next = 0;
    int m_Slices = 0;
    bool m_Active = false;
};

// The cycle collection that runs across safe points (main thread only).
CycleScan& Sliced() {
    static CycleScan* scan = new CycleScan;  // lives for the run
    return *scan;
}

}  // namespace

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
            if (!(detail::HeapAccess::Bits(object) & detail::kGCSlotFree)) {
                Sliced().Destroyed(object);
                LiveObjects().Erase(object);
            }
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
// cycles, and what only they reach; each is kept by a reference of ours,
// in address order. False when nothing can be judged. The caller holds the
// world.
bool FindGarbage(std::vector<Ref<System::Object>>& garbage) {
    CycleScan scan;
    scan.Begin();
    scan.Read(SIZE_MAX);
    return scan.Garbage(garbage);
}

// The unlisted objects that hold no reference which the garbage
// references, in address order, each once with the references the garbage
// holds on it. Those it alone holds are garbage too, freed with it.
std::vector<std::pair<System::Object*, uint32_t>> SlotFreeHeldBy(const std::vector<Ref<System::Object>>& garbage) {
    std::vector<System::Object*> held;
    for (const Ref<System::Object>& object : garbage)
        ForEachReference(object.get(), [&held](System::Object* target) {
            if (detail::HeapAccess::Bits(target) & detail::kGCSlotFree) held.push_back(target);
        });
    std::sort(held.begin(), held.end());
    std::vector<std::pair<System::Object*, uint32_t>> counted;
    for (System::Object* o : held) {
        if (!counted.empty() && counted.back().first == o) ++counted.back().second;
        else counted.emplace_back(o, 1);
    }
    return counted;
}

// Our references keep every garbage object while every slot lets go, so
// none is destroyed while another's slots are cleared; then ours go, in
// address order, and the safe point destroys them as any other. What
// holds no reference and the garbage references is kept by ours as well,
// so that it goes in the same order among them as when it was listed.
size_t DestroyGarbage(std::vector<Ref<System::Object>>& garbage) {
    const std::vector<std::pair<System::Object*, uint32_t>> slotFree = SlotFreeHeldBy(garbage);
    if (!slotFree.empty()) {
        std::vector<Ref<System::Object>> all;
        all.reserve(garbage.size() + slotFree.size());
        size_t g = 0;
        for (const auto& [object, references] : slotFree) {
            for (; g < garbage.size() && garbage[g].get() < object; ++g) all.push_back(std::move(garbage[g]));
            all.emplace_back(object);
        }
        for (; g < garbage.size(); ++g) all.push_back(std::move(garbage[g]));
        garbage.swap(all);
    }
    for (const Ref<System::Object>& object : garbage) ReleaseReferenceSlots(object.get());
    garbage.clear();
    return DestroyQueued();
}

struct WorldUnlock {
    ~WorldUnlock() { detail::UnlockWorld(); }
};

}  // namespace

size_t CollectCycles() {
    if (!IsMainThread() || detail::InScriptScope()) return 0;
    if (!detail::TryLockWorld()) return 0;
    WorldUnlock unlock;
    Sliced().End();  // this one sees everything the sliced one would
    size_t destroyed = DestroyQueued();
    std::vector<Ref<System::Object>> garbage;
    if (!FindGarbage(garbage)) return destroyed;
    return destroyed + DestroyGarbage(garbage);
}

bool BeginSlicedCycleCollection() {
    if (!IsMainThread() || Sliced().Active()) return false;
    Sliced().Begin();
    return true;
}

SlicedCycleCollection StepSlicedCycleCollection(size_t budget, size_t* destroyed) {
    if (destroyed) *destroyed = 0;
    CycleScan& scan = Sliced();
    if (!scan.Active() || !IsMainThread()) return SlicedCycleCollection::kIdle;
    if (detail::InScriptScope() || !detail::TryLockWorld()) return SlicedCycleCollection::kRunning;
    WorldUnlock unlock;
    if (budget == 0) budget = std::max<size_t>(kMinCycleSlice, scan.Objects() / kCycleSlices + 1);
    if (!scan.Read(budget)) return SlicedCycleCollection::kRunning;
    std::vector<Ref<System::Object>> garbage;
    const bool judged = scan.Garbage(garbage);
    scan.End();
    const size_t freed = judged ? DestroyGarbage(garbage) : 0;
    if (destroyed) *destroyed = freed;
    return SlicedCycleCollection::kFinished;
}

bool SlicedCycleCollectionRunning() { return Sliced().Active(); }

std::map<std::string, size_t> CycleGarbageByClass() {
    std::map<std::string, size_t> counts;
    if (!IsMainThread() || detail::InScriptScope()) return counts;
    if (!detail::TryLockWorld()) return counts;
    WorldUnlock unlock;
    DestroyQueued();
    std::vector<Ref<System::Object>> garbage;
    if (!FindGarbage(garbage)) return counts;
    for (const Ref<System::Object>& object : garbage) {
        const Class* klass = object->GetClass();
        ++counts[klass ? klass->FullName() : std::string("?")];
    }
    for (const auto& [object, references] : SlotFreeHeldBy(garbage)) {
        if (object->GetRefCount() != references) continue;  // held from outside as well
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
