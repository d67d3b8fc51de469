#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace System {
class Object;
class String;
}  // namespace System

namespace sr {

class Class;
template<class T>
class Ref;

// Bytes before the first field of every script object: the vtable pointer,
// the class, then the reference count and the collector bits. Field offsets
// count them; nothing outside the runtime reads these words.
constexpr int kObjectHeaderSize = 24;

// Receives the script references an object holds (the liveness walk).
class RefVisitor {
public:
    virtual void Visit(System::Object* referenced) = 0;

protected:
    ~RefVisitor() = default;
};

namespace detail {
struct HeapAccess;
void OnZeroCount(const System::Object* object) noexcept;
}  // namespace detail

}  // namespace sr

namespace System {

// The root of every script object. Objects are made by sr::New (or by the
// runtime for the engine), counted by sr::Ref and destroyed on the main thread
// at the next safe point after their count reaches zero, never earlier: a raw
// pointer stays valid until that safe point.
class Object {
public:
    using Self = Object;

    Object() noexcept = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static const sr::Class* StaticClass();
    const sr::Class* GetClass() const noexcept { return m_Class; }

    // The body of the script's parameterless constructor. The C++ constructor
    // of a script class only initialises fields (it may run on the loading
    // thread); whatever calls the engine belongs here, after the base's
    // Construct().
    virtual void Construct() {}

    // Every script reference the object holds. The default walks the fields
    // registered with the reflection macros.
    virtual void VisitReferences(sr::RefVisitor& visitor) const;

    // The script object's own text, equality and hash. The defaults are the
    // class's full name, identity and an identity hash.
    virtual sr::Ref<String> ToString() const;
    virtual bool Equals(const Object* other) const;
    virtual int32_t GetHashCode() const;
    // The hash the default GetHashCode gives, whatever the class overrides.
    int32_t IdentityHash() const noexcept;

    void AddRef() const noexcept { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) sr::detail::OnZeroCount(this);
    }
    uint32_t GetRefCount() const noexcept { return m_RefCount.load(std::memory_order_acquire); }

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* memory) noexcept;
    static void operator delete(void*, void*) noexcept {}

private:
    friend struct sr::detail::HeapAccess;

    const sr::Class* m_Class = nullptr;
    mutable std::atomic<uint32_t> m_RefCount{0};
    mutable std::atomic<uint32_t> m_GCBits{0};
};

}  // namespace System

static_assert(sizeof(System::Object) == sr::kObjectHeaderSize, "the object header is three words");
