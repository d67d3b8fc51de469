#pragma once
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace sr {

namespace detail {

constexpr uint32_t kGCQueued = 1;  // in the zero-count queue
constexpr uint32_t kGCMarked = 2;  // reached by the running liveness walk

struct HeapAccess {
    // Stamps the class into a newly constructed object and counts it live.
    static void Adopt(System::Object* object, const Class* klass) noexcept;
    static bool Mark(const System::Object* object) noexcept;  // false when already marked
    static void Unmark(const System::Object* object) noexcept;
    static uint32_t Bits(const System::Object* object) noexcept;
    static bool SetQueued(const System::Object* object) noexcept;  // false when already queued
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
