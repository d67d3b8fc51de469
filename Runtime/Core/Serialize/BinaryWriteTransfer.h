#pragma once
#include <cstdint>

#include "Runtime/Core/Serialize/CachedWriter.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Serialize/TransferBase.h"

// Writes fields through a CachedWriter: fixed-size values as their
// little-endian bytes, counts as int32 before their elements, strings as
// length and bytes followed by padding.
class BinaryWriteTransfer : public TransferBase {
public:
    explicit BinaryWriteTransfer(int flags = 0) : TransferBase(flags) {}

    static constexpr bool IsWriting() { return true; }

    // The build target the bytes are written for: this player's own (9)
    // unless a tool writes for another. A few classes leave fields out for
    // some targets.
    int GetTargetPlatform() const { return m_TargetPlatform; }
    void SetTargetPlatform(int target) { m_TargetPlatform = target; }

    // Open it on the sink (InitWrite) before transferring; complete it after.
    CachedWriter& GetCachedWriter() { return m_Writer; }

    template <class T>
    void Transfer(T& data, const char* name, int metaFlags = 0);
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, int metaFlags = 0) {
        Transfer(data, name, metaFlags);
    }

    void WriteDirect(const void* data, size_t size) { m_Writer.Write(data, size); }
    void Align() { m_Writer.Align(); }

    // Raw blocks: the int32 byte count, then the bytes and padding (nothing
    // at all for an empty block).
    void TransferTypeless(int32_t& byteCount, const char* name, int metaFlags = 0);
    void TransferTypelessData(int32_t byteCount, const void* data);

    // A reference, inside its opened node: (instance ID, 0), or the file-local
    // pair under kTransferReadWriteFromSerializedFile. Never changes the ID.
    bool TransferPPtr(int32_t& instanceID);

    // The string without the padding that the owner adds.
    template <class S>
    void TransferString(S& text) {
        TransferArray(text, 0);
    }
    template <class V>
    void TransferStringVector(V& list, const char* name, int metaFlags = 0) {
        Transfer(list, name, metaFlags);
    }

    // Hooks of SerializeTraits.
    template <class C>
    void TransferArray(C& container, int arrayMetaFlags);
    template <class M>
    void TransferMap(M& map);
    template <class E>
    void TransferFixedArray(E* elements, size_t count);

private:
    int m_TargetPlatform = 9;
    CachedWriter m_Writer;
};

template <class T>
void BinaryWriteTransfer::Transfer(T& data, const char*, int) {
    if constexpr (SerializeTraits<T>::kIsBasicType) m_Writer.WriteValue(data);
    else SerializeTraits<T>::Transfer(data, *this);
}

template <class C>
void BinaryWriteTransfer::TransferArray(C& container, int) {
    const int32_t count = int32_t(container.size());
    m_Writer.WriteValue(count);
    if constexpr (SerializeDetail::IsBlockCopyable<C>) {
        if (count > 0) m_Writer.Write(container.data(), size_t(count) * sizeof(typename C::value_type));
    } else {
        for (auto& element : container) Transfer(element, "data");
    }
}

template <class M>
void BinaryWriteTransfer::TransferMap(M& map) {
    const int32_t count = int32_t(map.size());
    m_Writer.WriteValue(count);
    for (auto& entry : map) {
        // Keys are const inside the map; writing only reads them.
        Transfer(const_cast<typename M::key_type&>(entry.first), "first");
        Transfer(entry.second, "second");
    }
}

template <class E>
void BinaryWriteTransfer::TransferFixedArray(E* elements, size_t count) {
    m_Writer.WriteValue(int32_t(count));
    if constexpr (SerializeTraits<E>::kIsBasicType && !std::is_same_v<E, bool>) {
        m_Writer.Write(elements, count * sizeof(E));
    } else {
        for (size_t i = 0; i < count; ++i) Transfer(elements[i], "data");
    }
}
