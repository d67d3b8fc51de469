#include "Platform/ScriptRuntime/GCHandle.h"

#include <mutex>
#include <vector>

namespace sr {

namespace {

constexpr uint32_t kIndexBits = 24;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

struct Slot {
    System::Object* target = nullptr;
    uint8_t generation = 1;
    bool used = false;
};

struct HandleTable {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t used = 0;
};

HandleTable& Table() {
    static HandleTable* table = new HandleTable;  // lives for the run
    return *table;
}

Slot* Find(HandleTable& t, GCHandle handle) {
    uint32_t index = handle & kIndexMask;
    uint8_t generation = static_cast<uint8_t>(handle >> kIndexBits);
    if (index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    return s.used && s.generation == generation ? &s : nullptr;
}

}  // namespace

GCHandle GCHandleNew(System::Object* object) {
    if (!object) return 0;
    object->AddRef();
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        if (index > kIndexMask) {
            object->Release();
            return 0;
        }
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.target = object;
    s.used = true;
    ++t.used;
    return (static_cast<uint32_t>(s.generation) << kIndexBits) | index;
}

System::Object* GCHandleGetTarget(GCHandle handle) {
    if (handle == 0) return nullptr;
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    Slot* s = Find(t, handle);
    return s ? s->target : nullptr;
}

void GCHandleFree(GCHandle handle) {
    if (handle == 0) return;
    System::Object* target = nullptr;
    {
        HandleTable& t = Table();
        std::lock_guard<std::mutex> lock(t.mutex);
        Slot* s = Find(t, handle);
        if (!s) return;
        target = s->target;
        s->target = nullptr;
        s->used = false;
        // Generation 0 would let a handle be 0; it is skipped.
        s->generation = static_cast<uint8_t>(s->generation == 255 ? 1 : s->generation + 1);
        t.freeSlots.push_back(handle & kIndexMask);
        --t.used;
    }
    target->Release();
}

size_t GCHandleCount() {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.used;
}

}  // namespace sr
