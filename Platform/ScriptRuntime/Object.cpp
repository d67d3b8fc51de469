#include "Platform/ScriptRuntime/Object.h"

#include <new>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace System {

Object::~Object() = default;

void* Object::operator new(std::size_t size) { return ::operator new(size); }

void Object::operator delete(void* memory) noexcept { ::operator delete(memory); }

void Object::VisitReferences(sr::RefVisitor& visitor) const {
    if (!m_Class) return;
    const char* base = reinterpret_cast<const char*>(this);
    for (int32_t offset : m_Class->ReferenceOffsets())
        if (auto* o = *reinterpret_cast<Object* const*>(base + offset)) visitor.Visit(o);
}

}  // namespace System

namespace sr {

namespace detail {
std::atomic<bool> g_LivenessInstalled{false};
}

namespace {
std::atomic<const Class*> g_LivenessBase{nullptr};
std::atomic<LivenessFunction> g_LivenessFunction{nullptr};
}  // namespace

void SetLivenessHook(const Class* base, LivenessFunction isAlive) {
    g_LivenessBase.store(base, std::memory_order_release);
    g_LivenessFunction.store(isAlive, std::memory_order_release);
    detail::g_LivenessInstalled.store(base && isAlive, std::memory_order_release);
}

LivenessFunction GetLivenessHook() { return g_LivenessFunction.load(std::memory_order_acquire); }

namespace detail {

bool IsDeadEngineObject(const System::Object* object) noexcept {
    const Class* base = g_LivenessBase.load(std::memory_order_acquire);
    LivenessFunction isAlive = g_LivenessFunction.load(std::memory_order_acquire);
    const Class* klass = object->GetClass();
    if (!base || !isAlive || !klass || !klass->IsSubclassOf(base)) return false;
    return !isAlive(object);
}

}  // namespace detail

}  // namespace sr
