#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Serialize/TransferBase.h"

// Visits only the object references of an object and passes each through a
// GenerateIDFunctor with the meta flags of the field it sits in. A field
// with meta flags is visited between PushMetaFlag(flags) and PopMetaFlag().
// With the assign flag each reference takes the functor's answer.
class RemapTransfer : public TransferBase {
public:
    RemapTransfer(int flags, bool assignIDs);

    static constexpr bool IsRemapping() { return true; }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    bool AssignsIDs() const { return m_AssignIDs; }

    // Pushes (flags | current flags) and makes it current.
    void PushMetaFlag(int flags);
    void PopMetaFlag();
    int GetMetaFlags() const { return m_CurrentMetaFlags; }

    template <class T>
    void Transfer(T& data, const char* name, int metaFlags = 0);
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, int metaFlags = 0) {
        Transfer(data, name, metaFlags);
    }

    void Align() {}
    void TransferTypeless(int32_t&, const char*, int = 0) {}
    void TransferTypelessData(int32_t, const void*) {}

    // A reference, inside its opened field: the functor sees (ID, current
    // flags). Returns true when the ID was replaced by the functor's answer.
    bool TransferPPtr(int32_t& instanceID);

    template <class S>
    void TransferString(S&) {}
    template <class V>
    void TransferStringVector(V&, const char*, int = 0) {}

    // Hooks of SerializeTraits.
    template <class C>
    void TransferArray(C& container, int arrayMetaFlags);
    template <class M>
    void TransferMap(M& map);
    template <class E>
    void TransferFixedArray(E* elements, size_t count);

private:
    GenerateIDFunctor* m_Functor = nullptr;
    std::vector<int32_t, STLAllocator<int32_t, kMemSerialization>> m_MetaFlagStack;
    int32_t m_CurrentMetaFlags = 0;
    bool m_AssignIDs;
};

template <class T>
void RemapTransfer::Transfer(T& data, const char*, int metaFlags) {
    if constexpr (SerializeTraits<T>::kMightContainPPtr) {
        if (metaFlags != 0) PushMetaFlag(metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        if (metaFlags != 0) PopMetaFlag();
    }
}

template <class C>
void RemapTransfer::TransferArray(C& container, int) {
    if constexpr (SerializeTraits<typename C::value_type>::kMightContainPPtr)
        for (auto& element : container) Transfer(element, "data");
}

template <class M>
void RemapTransfer::TransferMap(M& map) {
    using Key = typename M::key_type;
    if constexpr (SerializeTraits<Key>::kMightContainPPtr) {
        // Keys cannot change in place: take the entries out, remap, put back.
        using Entry = std::pair<Key, typename M::mapped_type>;
        std::vector<Entry, STLAllocator<Entry, kMemSerialization>> entries;
        entries.reserve(map.size());
        for (auto& entry : map) entries.emplace_back(entry.first, std::move(entry.second));
        map.clear();
        for (auto& entry : entries) {
            Transfer(entry, "data");
            map.emplace(std::move(entry));
        }
    } else if constexpr (SerializeTraits<typename M::mapped_type>::kMightContainPPtr) {
        for (auto& entry : map) Transfer(entry.second, "second");
    }
}

template <class E>
void RemapTransfer::TransferFixedArray(E* elements, size_t count) {
    if constexpr (SerializeTraits<E>::kMightContainPPtr)
        for (size_t i = 0; i < count; ++i) Transfer(elements[i], "data");
}
