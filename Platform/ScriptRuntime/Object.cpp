#include "Platform/ScriptRuntime/Object.h"

#include <new>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"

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

sr::Ref<String> Object::ToString() const {
    return m_Class ? String::FromUtf8(m_Class->FullName()) : String::FromUtf8("System.Object");
}

bool Object::Equals(const Object* other) const { return other == this; }

int32_t Object::GetHashCode() const { return IdentityHash(); }

int32_t Object::IdentityHash() const noexcept {
    // Objects are at least 8-byte aligned: the low bits carry nothing.
    uint64_t a = reinterpret_cast<uintptr_t>(this) >> 3;
    return static_cast<int32_t>(static_cast<uint32_t>(a ^ (a >> 32)));
}

}  // namespace System

namespace sr {

namespace detail {
std::atomic<bool> g_LivenessInstalled{false};
std::atomic<LivenessFunction> g_LivenessOfBase{nullptr};
}

namespace {
std::atomic<const Class*> g_LivenessBase{nullptr};
// Changed with the base: the classes' and the objects' kept answers of an
// earlier base are asked again. Runs from 1 to detail::kLivenessGenerations,
// which the objects' header bits hold (the classes keep it shifted by one bit).
std::atomic<uint32_t> g_LivenessGeneration{1};
std::atomic<LivenessFunction> g_LivenessFunction{nullptr};
}  // namespace

void SetLivenessHook(const Class* base, LivenessFunction isAlive) {
    g_LivenessBase.store(base, std::memory_order_release);
    g_LivenessFunction.store(isAlive, std::memory_order_release);
    // After the base: a test that reads the new generation reads the new base.
    const uint32_t next = g_LivenessGeneration.load(std::memory_order_relaxed) % detail::kLivenessGenerations + 1u;
    g_LivenessGeneration.store(next, std::memory_order_release);
    detail::g_LivenessInstalled.store(base && isAlive, std::memory_order_release);
    detail::g_LivenessOfBase.store(base ? isAlive : nullptr, std::memory_order_release);
}

LivenessFunction GetLivenessHook() { return g_LivenessFunction.load(std::memory_order_acquire); }

namespace {

// The first test of an object in a generation: the class's answer (kept
// with the class too, for the class's other objects) is kept with the
// object. Out of line, so that the test every reference comparison makes
// keeps nothing on the stack.
[[gnu::noinline]] bool IsDeadFirstAsked(const System::Object* object, uint32_t generation) noexcept {
    const Class* base = g_LivenessBase.load(std::memory_order_acquire);
    LivenessFunction isAlive = g_LivenessFunction.load(std::memory_order_acquire);
    const Class* klass = object->GetClass();
    if (!base || !isAlive || !klass) return false;
    const int kept = klass->KeptSubclassAnswer(generation);
    const bool ofBase = kept < 0 ? klass->IsSubclassOfKept(base, generation) : kept != 0;
    detail::HeapAccess::KeepLivenessAnswer(object, generation, ofBase);
    return ofBase && !isAlive(object);
}

}  // namespace

namespace detail {

bool IsDeadEngineObject(const System::Object* object) noexcept {
    const uint32_t generation = g_LivenessGeneration.load(std::memory_order_acquire);
    const uint32_t bits = HeapAccess::Bits(object);
    if ((bits >> kGCLivenessShift) != generation) return IsDeadFirstAsked(object, generation);
    if (!(bits & kGCLivenessBase)) return false;
    LivenessFunction isAlive = g_LivenessFunction.load(std::memory_order_acquire);
    return isAlive && !isAlive(object);
}

}  // namespace detail

}  // namespace sr
