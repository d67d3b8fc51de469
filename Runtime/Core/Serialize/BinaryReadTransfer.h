#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Serialize/TransferBase.h"

// Reads fields through a CachedReader, the mirror image of
// BinaryWriteTransfer. Counts and lengths read from the stream are checked
// before anything is allocated: a negative count, or one whose elements
// cannot fit in what is left of the object's range, fails the reader as
// corrupted and leaves the container empty.
class BinaryReadTransfer : public TransferBase {
public:
    explicit BinaryReadTransfer(int flags = 0) : TransferBase(flags) {}

    static constexpr bool IsReading() { return true; }

    // Prepare it over the object's byte range (InitRead) before transferring.
    CachedReader& GetCachedReader() { return m_Reader; }

    template <class T>
    void Transfer(T& data, const char* name, int metaFlags = 0);
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, int metaFlags = 0) {
        Transfer(data, name, metaFlags);
    }

    void ReadDirect(void* destination, size_t size) { m_Reader.Read(destination, size); }
    void Align() { m_Reader.Align(); }

    // Raw blocks: the checked int32 byte count (0 when refused), then the
    // bytes into the destination, or skipped when it is null, and padding.
    void TransferTypeless(int32_t& byteCount, const char* name, int metaFlags = 0);
    void TransferTypelessData(int32_t byteCount, void* destination);

    // A reference, inside its opened node: the instance ID, converted from the
    // file-local pair under kTransferReadWriteFromSerializedFile, else the
    // first integer (the second is dropped). Always sets the ID.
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
    void TransferFixedArray(E* elements, size_t capacity);

private:
    // Reads a count and checks it; 0 when refused or the reader has failed.
    int32_t ReadCount(size_t minElementSize);
    // The array handed over as a block of the pending resource image: count
    // and offset in the stream, the bytes in the image. Only byte arrays take
    // them; everything else keeps its value.
    template <class C>
    void TransferArrayFromResourceImage(C& container);
    uint8_t* FetchPendingImageBytes(size_t elementSize, int32_t& outCount);

    CachedReader m_Reader;
};

template <class T>
void BinaryReadTransfer::Transfer(T& data, const char*, int) {
    if constexpr (std::is_same_v<T, bool>) {
        // Any byte but 0 reads as true: a damaged byte never makes an invalid bool.
        uint8_t byte = 0;
        m_Reader.ReadValue(byte);
        data = byte != 0;
    } else if constexpr (SerializeTraits<T>::kIsBasicType) {
        m_Reader.ReadValue(data);
    } else {
        SerializeTraits<T>::Transfer(data, *this);
    }
}

template <class C>
void BinaryReadTransfer::TransferArrayFromResourceImage(C& container) {
    using Element = typename C::value_type;
    int32_t count = 0;
    uint8_t* bytes = FetchPendingImageBytes(sizeof(Element), count);
    if constexpr (SerializeDetail::IsBlockCopyable<C> && sizeof(Element) == 1 && !SerializeDetail::IsCharString<C>) {
        if (bytes) {
            SerializeDetail::ResizeContainer(container, size_t(count));
            if (count > 0) std::memcpy(container.data(), bytes, size_t(count));
        }
    }
}

template <class C>
void BinaryReadTransfer::TransferArray(C& container, int) {
    using Element = typename C::value_type;
    if (m_Reader.GetPendingResourceImage()) {
        TransferArrayFromResourceImage(container);
        return;
    }
    const int32_t count = ReadCount(SerializeTraits<Element>::kMinByteSize);
    if (count == 0) {
        SerializeDetail::ClearContainer(container);
        return;
    }
    SerializeDetail::ResizeContainer(container, size_t(count));
    if constexpr (SerializeDetail::IsBlockCopyable<C>) {
        m_Reader.Read(container.data(), size_t(count) * sizeof(Element));
    } else {
        for (auto& element : container) Transfer(element, "data");
    }
}

template <class M>
void BinaryReadTransfer::TransferMap(M& map) {
    using Entry = std::pair<typename M::key_type, typename M::mapped_type>;
    map.clear();
    const int32_t count = ReadCount(SerializeTraits<Entry>::kMinByteSize);
    for (int32_t i = 0; i < count; ++i) {
        Entry entry{};
        Transfer(entry, "data");
        map.emplace_hint(map.end(), std::move(entry));
    }
}

template <class E>
void BinaryReadTransfer::TransferFixedArray(E* elements, size_t capacity) {
    const int32_t count = ReadCount(SerializeTraits<E>::kMinByteSize);
    const size_t kept = size_t(count) < capacity ? size_t(count) : capacity;
    if constexpr (SerializeTraits<E>::kIsBasicType && !std::is_same_v<E, bool>) {
        m_Reader.Read(elements, kept * sizeof(E));
        // Elements beyond the capacity are passed over.
        if (size_t(count) > kept) m_Reader.Skip((size_t(count) - kept) * sizeof(E));
    } else {
        for (size_t i = 0; i < kept; ++i) Transfer(elements[i], "data");
        for (size_t i = kept; i < size_t(count); ++i) {
            E surplus{};
            Transfer(surplus, "data");
        }
    }
}
