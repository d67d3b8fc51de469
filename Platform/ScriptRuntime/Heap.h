#pragma once
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace sr {

template<class V>
class Boxed;
template<class T>
class Array;

namespace detail {

constexpr uint32_t kGCQueued = 1;    // in the zero-count queue
constexpr uint32_t kGCMarked = 2;    // reached by the running liveness walk
constexpr uint32_t kGCSlotFree = 4;  // holds no reference: left out of the cycle collection's live set
constexpr uint32_t kGCPlainSlots = 8;  // its references are its class's reference slots: read without the virtual call
// The liveness test's class answer kept with the object: the generation of
// the liveness hook it was asked under in the bits from kGCLivenessShift up
// (0: never asked), and kGCLivenessBase when the object's class derives from
// that generation's base. The test then reads the object's header only,
// not its class.
constexpr uint32_t kGCLivenessBase = 16;
constexpr int kGCLivenessShift = 5;
constexpr uint32_t kGCLivenessMask = ~0u << kGCLivenessShift;
// Generations run from 1 to this, so that each fits the bits above.
constexpr uint32_t kLivenessGenerations = (1u << (32 - kGCLivenessShift)) - 1u;

// Whether an object of C++ type T, of class klass, can hold no script
// reference at all, answered as its VisitReferences would: the default one
// walks the class's reference slots, a box the value class's, an array its
// elements; any other class of its own may report anything. Such an object
// is on no cycle, so the cycle collection need not list or read it.
template<class T>
struct SlotFreeType {
    static bool Of(const Class* klass) noexcept {
        using Default = void (System::Object::*)(RefVisitor&) const;
        if constexpr (requires { &T::VisitReferences; }) {
            if constexpr (std::is_same_v<decltype(&T::VisitReferences), Default>)
                return klass && klass->HoldsNoReferenceSlots();
        }
        return false;
    }
};
// Whether the references an object of C++ type T reports are its class's
// reference slots alone: T keeps the default VisitReferences. The cycle
// collection then walks the class's slot offsets itself.
template<class T>
constexpr bool PlainSlotsType() noexcept {
    using Default = void (System::Object::*)(RefVisitor&) const;
    if constexpr (requires { &T::VisitReferences; }) return std::is_same_v<decltype(&T::VisitReferences), Default>;
    else return false;
}

template<class V>
struct SlotFreeType<Boxed<V>> {
    static bool Of(const Class* klass) noexcept {
        if constexpr (std::is_class_v<V>) return klass && klass->HoldsNoReferenceSlots();
        else return true;
    }
};
template<class E>
struct SlotFreeType<Array<E>> {
    static bool Of(const Class* klass) noexcept {
        if constexpr (IsRef<E>::value) return false;
        else if constexpr (std::is_class_v<E>) return klass && klass->ElementClass() && klass->ElementClass()->HoldsNoReferenceSlots();
        else return true;
    }
};

struct HeapAccess {
    // Stamps the class into a newly constructed object and counts it live.
    // Given the object's own type, one that can hold no reference is left
    // out of the cycle collection, and one whose references are its class's
    // slots is read through them; given only System::Object, it is listed
    // and read through its VisitReferences.
    template<class T>
    static void Adopt(T* object, const Class* klass) noexcept {
        AdoptObject(object, klass, SlotFreeType<std::remove_cv_t<T>>::Of(klass),
                    PlainSlotsType<std::remove_cv_t<T>>());
    }
    static void Adopt(System::Object* object, const Class* klass) noexcept { AdoptObject(object, klass, false, false); }
    static void AdoptObject(System::Object* object, const Class* klass, bool slotFree, bool plainSlots) noexcept;
    static bool Mark(const System::Object* object) noexcept;  // false when already marked
    static void Unmark(const System::Object* object) noexcept;
    static uint32_t Bits(const System::Object* object) noexcept {
        return object->m_GCBits.load(std::memory_order_relaxed);
    }
    static bool SetQueued(const System::Object* object) noexcept;  // false when already queued
    // Keeps the liveness test's class answer for the generation, the other bits as they are.
    static void KeepLivenessAnswer(const System::Object* object, uint32_t generation, bool ofBase) noexcept;
    static void ClearQueued(const System::Object* object) noexcept;
};

// Refs and the header rely on System::Object being the first base of every
// script class; a class listing an interface first is refused here.
[[noreturn]] void ThrowObjectNotFirst(const Class* klass);
template<class T>
void CheckObjectFirst(T* object) {
    if (static_cast<void*>(static_cast<System::Object*>(object)) == static_cast<void*>(object)) return;
    delete object;
    ThrowObjectNotFirst(T::StaticClass());
}

// Puts an object with no counted reference into the zero-count queue, so
// that it is destroyed at the next safe point unless someone takes it.
void QueueIfUnreferenced(System::Object* object) noexcept;

}  // namespace detail

// Creates a script object (script code's "new T(args)"). Without arguments
// the script's parameterless constructor body, Construct(), runs too.
template<class T, class... A>
Ref<T> New(A&&... args) {
    static_assert(std::is_same_v<typename T::Self, T>, "the class lacks its own SR_CLASS");
    T* object = new T(std::forward<A>(args)...);
    detail::CheckObjectFirst(object);
    detail::HeapAccess::Adopt(object, T::StaticClass());
    Ref<T> ref(object);
    if constexpr (sizeof...(A) == 0) object->Construct();
    return ref;
}

// Allocation only, as the engine asks for it: the C++ constructor initialises
// the fields, Construct() does not run. The object has no counted reference
// and lives until the next safe point unless one is taken. Null for classes
// that cannot be made this way or when the C++ constructor threw.
System::Object* ObjectNew(const Class* klass);
// Script code's creation of an instance of a type by its parameterless
// constructor: allocated as ObjectNew, then Construct() runs. Null for
// classes that cannot be made this way.
Ref<System::Object> CreateInstance(const Class* klass);

// The main thread's safe point: destroys every object whose count is zero.
// Does nothing on other threads, inside a ScriptScope, or while another
// thread holds one. Returns the number of objects destroyed.
size_t RunDeferredDestruction();
// A full collection: the same, until nothing more is freed.
size_t GCCollect();

size_t LiveObjectCount();
size_t PendingDestructionCount();

}  // namespace sr
