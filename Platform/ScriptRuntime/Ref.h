#pragma once
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/Object.h"

namespace sr {

// Liveness of engine objects: once the bridge installs a function for a base
// class, a reference to an object of that class (or a derived one) compares
// equal to nullptr when the function says the object is gone. The object
// itself stays: get() keeps its identity and its fields stay readable.
using LivenessFunction = bool (*)(const System::Object* object);
void SetLivenessHook(const Class* base, LivenessFunction isAlive);
LivenessFunction GetLivenessHook();

namespace detail {
[[noreturn]] void ThrowNullReference();
bool IsDeadEngineObject(const System::Object* object) noexcept;
extern std::atomic<bool> g_LivenessInstalled;
// The installed function while a base class is set with it, else null.
extern std::atomic<LivenessFunction> g_LivenessOfBase;

// Every script class has System::Object as its first base, so the object
// begins at the same address; this keeps Ref usable with incomplete types
// (through void: the address is taken as it is, not as a base's).
template<class T>
const System::Object* AsObject(T* p) noexcept {
    return static_cast<const System::Object*>(static_cast<const void*>(p));
}
}  // namespace detail

// True for null and for an engine object whose native object is gone.
inline bool IsNullOrDead(const System::Object* object) noexcept {
    if (object == nullptr) return true;
    return detail::g_LivenessInstalled.load(std::memory_order_acquire) &&
           detail::IsDeadEngineObject(object);
}

// IsNullOrDead for an object the caller knows to be of the liveness hook's
// base class or one derived from it (an engine object a kit keeps, such as a
// component's own transform): the same answer without the class test.
inline bool IsNullOrDeadEngineObject(const System::Object* object) noexcept {
    if (object == nullptr) return true;
    const LivenessFunction isAlive = detail::g_LivenessOfBase.load(std::memory_order_acquire);
    return isAlive != nullptr && !isAlive(object);
}

// A counted reference to a script object: T is System::Object or a class
// derived from it, never an interface (hold those as Ref<System::Object>).
// Dereferencing null throws the script's NullReferenceException.
template<class T>
class Ref {
public:
    using element_type = T;

    constexpr Ref() noexcept = default;
    constexpr Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : m_Ptr(p) {
        if (m_Ptr) detail::AsObject(m_Ptr)->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.m_Ptr) {}
    Ref(Ref&& other) noexcept : m_Ptr(std::exchange(other.m_Ptr, nullptr)) {}
    // Only to another object class: an interface pointer is not the object's
    // address, which the count lives at.
    template<class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept : Ref(static_cast<T*>(other.get())) {
        static_assert(std::is_base_of_v<System::Object, T>, "hold an interface as Ref<System::Object>");
    }
    template<class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& other) noexcept : m_Ptr(static_cast<T*>(other.Detach())) {
        static_assert(std::is_base_of_v<System::Object, T>, "hold an interface as Ref<System::Object>");
    }
    ~Ref() {
        if (m_Ptr) detail::AsObject(m_Ptr)->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_Ptr, other.m_Ptr);
        return *this;
    }

    T* get() const noexcept { return m_Ptr; }
    T* operator->() const {
        if (!m_Ptr) detail::ThrowNullReference();
        return m_Ptr;
    }
    T& operator*() const {
        if (!m_Ptr) detail::ThrowNullReference();
        return *m_Ptr;
    }
    explicit operator bool() const noexcept { return !IsNullOrDead(detail::AsObject(m_Ptr)); }

    // Gives up the counted reference without releasing it.
    T* Detach() noexcept { return std::exchange(m_Ptr, nullptr); }
    // Takes over a reference that was already counted for it.
    static Ref Adopt(T* p) noexcept {
        Ref r;
        r.m_Ptr = p;
        return r;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) noexcept {
        return IsNullOrDead(detail::AsObject(a.m_Ptr));
    }
    // Identity, except that null and destroyed engine objects are all equal.
    template<class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
        const System::Object* x = detail::AsObject(a.get());
        const System::Object* y = detail::AsObject(b.get());
        if (x == y) return true;
        return IsNullOrDead(x) && IsNullOrDead(y);
    }

private:
    T* m_Ptr = nullptr;
};

template<class T>
struct IsRef : std::false_type {};
template<class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace sr

template<class T>
struct std::hash<sr::Ref<T>> {
    size_t operator()(const sr::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
