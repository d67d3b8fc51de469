#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Objects/Object.h"

// Type-tree name of a reference to T: "PPtr<" + T's class name + ">", built
// on first use and kept for the process lifetime.
template <class T>
const char* PPtrTypeString() {
    struct Name {
        char text[96];
        Name() {
            const char* className = T::kClassName;
            const size_t length = std::strlen(className);
            const size_t kept = length < sizeof(text) - 7 ? length : sizeof(text) - 7;
            std::memcpy(text, "PPtr<", 5);
            std::memcpy(text + 5, className, kept);
            text[5 + kept] = '>';
            text[6 + kept] = '\0';
        }
    };
    static const Name name;
    return name.text;
}

// Reference to an object of class T, held as the instance ID and resolved on
// every use (main thread).
template <class T>
class PPtr {
public:
    PPtr() = default;
    explicit PPtr(int instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}

    // The object behind an ID: the loaded one, else the one loaded from its
    // file; null for 0 or when nothing is found. Callers needing a class
    // check the result with Object::IsDerivedFrom.
    static Object* Resolve(int instanceID) { return ResolveInstanceID(instanceID); }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    // Null also when the object found is not a T.
    T* Get() const {
        Object* object = ResolveInstanceID(m_InstanceID);
        return Object::IsDerivedFrom(object, T::kClassID) ? static_cast<T*>(object) : nullptr;
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    bool IsNull() const { return Get() == nullptr; }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }

    static const char* GetTypeString() { return PPtrTypeString<T>(); }
    static constexpr size_t kMinSerializedByteSize = 8;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        int32_t id = m_InstanceID;
        const bool replaced = transfer.TransferPPtr(id);
        if constexpr (TransferFunction::IsReading()) {
            m_InstanceID = id;
        } else if constexpr (TransferFunction::IsRemapping()) {
            if (replaced) m_InstanceID = id;
        }
    }

private:
    int m_InstanceID = 0;
};

// One pointer-sized reference slot: 0 for none, the target's instance ID
// with bit 0 set while unresolved (IDs are even), else the target's address.
// Reading it resolves it and stores the result back, null included, so a
// failed resolution forgets the ID. Main thread only: reading writes.
template <class T>
class LazyObjectRef {
public:
    LazyObjectRef() = default;
    LazyObjectRef(T* object) : m_Value(reinterpret_cast<uintptr_t>(object)) {}
    LazyObjectRef& operator=(T* object) {
        m_Value = reinterpret_cast<uintptr_t>(object);
        return *this;
    }

    // Unresolved: looked up on the next read.
    void SetInstanceID(int instanceID) {
        m_Value = instanceID == 0 ? 0 : (uintptr_t(uint32_t(instanceID)) | 1u);
    }
    // The ID behind the slot without resolving it.
    int GetInstanceID() const {
        if (m_Value == 0 || (m_Value & 1u)) return int32_t(uint32_t(m_Value & ~uintptr_t(1)));
        return reinterpret_cast<const T*>(m_Value)->GetInstanceID();
    }
    bool IsResolved() const { return (m_Value & 1u) == 0; }
    uintptr_t GetRawValue() const { return m_Value; }

    T* Get() const {
        if (m_Value & 1u) {
            Object* object = ResolveInstanceID(int32_t(uint32_t(m_Value & ~uintptr_t(1))));
            T* target = Object::IsDerivedFrom(object, T::kClassID) ? static_cast<T*>(object) : nullptr;
            m_Value = reinterpret_cast<uintptr_t>(target);
        }
        return reinterpret_cast<T*>(m_Value);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

    static const char* GetTypeString() { return PPtrTypeString<T>(); }
    static constexpr size_t kMinSerializedByteSize = 8;
    // Written as the ID behind the slot; read and remapped back as an
    // unresolved ID.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        int32_t id = 0;
        if constexpr (!TransferFunction::IsReading()) id = GetInstanceID();
        const bool replaced = transfer.TransferPPtr(id);
        if constexpr (TransferFunction::IsReading()) {
            SetInstanceID(id);
        } else if constexpr (TransferFunction::IsRemapping()) {
            if (replaced) SetInstanceID(id);
        }
    }

private:
    mutable uintptr_t m_Value = 0;
};
