#include "Platform/ScriptRuntime/Heap.h"

#include <mutex>
#include <new>
#include <string>
#include <vector>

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

}  // namespace

namespace detail {

void HeapAccess::Adopt(System::Object* object, const Class* klass) noexcept {
    object->m_Class = klass;
    g_LiveObjects.fetch_add(1, std::memory_order_relaxed);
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

size_t LiveObjectCount() { return g_LiveObjects.load(std::memory_order_relaxed); }

size_t PendingDestructionCount() {
    ZeroCountQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.objects.size();
}

}  // namespace sr
