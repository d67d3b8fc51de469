#include "Platform/ScriptRuntime/SharedStatics.h"

#include <deque>
#include <utility>

namespace sr {

namespace {

// A deque keeps every slot where it was made.
std::deque<Ref<System::Object>>& Slots() {
    static std::deque<Ref<System::Object>>* slots = new std::deque<Ref<System::Object>>();
    return *slots;
}

}  // namespace

Ref<System::Object>& SharedStaticBase::Slot() {
    Ref<System::Object>* slot = m_Slot.load(std::memory_order_acquire);
    if (!slot) {
        slot = &Slots().emplace_back();
        m_Slot.store(slot, std::memory_order_release);
    }
    return *slot;
}

void ClearSharedStatics() {
    std::deque<Ref<System::Object>>& slots = Slots();
    // An object's destructor may reach another shared object: take each one
    // out of its slot before letting it go.
    for (size_t i = slots.size(); i-- > 0;) {
        Ref<System::Object> held = std::move(slots[i]);
        slots[i] = nullptr;
    }
}

int SharedStaticCount() { return static_cast<int>(Slots().size()); }

int SharedStaticLiveCount() {
    int live = 0;
    for (const Ref<System::Object>& slot : Slots()) live += slot.get() != nullptr;
    return live;
}

namespace detail {

void VisitSharedStatics(void (*visit)(System::Object*, void*), void* user) {
    for (const Ref<System::Object>& slot : Slots())
        if (slot.get()) visit(slot.get(), user);
}

}  // namespace detail

}  // namespace sr
