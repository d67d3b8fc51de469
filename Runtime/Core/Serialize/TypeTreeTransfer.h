#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Core/Serialize/TransferBase.h"
#include "Runtime/Core/Serialize/TypeTree.h"

// Builds the type tree of an object: one node per field, nested as the
// fields nest, with byte sizes, pre-order indices, meta flags and the
// field's offset inside the object.
class TypeTreeTransfer : public TransferBase {
public:
    // The caller resets `root` to a fresh node first; the object's address and
    // size give each field its byteOffset.
    TypeTreeTransfer(int flags, TypeTree& root, const void* objectStart, int32_t objectByteSize);

    static constexpr bool IsBuildingTypeTree() { return true; }

    // Opens a node under the current one (or fills in the root) and makes it
    // current. Its flags are `metaFlags` OR the father's, kMetaFlagAnyChildAligned excepted.
    void BeginTransfer(const char* name, const char* typeName, const void* fieldAddress, int metaFlags);
    // Closes the current node and adds its byteSize to the father's (-1 stays -1).
    void EndTransfer();
    // An array node with its "size" child; the caller then describes one "data" element.
    void BeginArrayTransfer(const char* name, const char* typeName, const void* sizeAddress, int metaFlags);
    void EndArrayTransfer();

    void SetVersion(int version) {
        if (m_ActiveFather) m_ActiveFather->m_Version = version;
    }
    void AddMetaFlag(int flags) {
        if (m_ActiveFather) m_ActiveFather->m_MetaFlag |= flags;
    }
    // Marks the last child as followed by padding (and the current node as
    // holding such a child); nothing when there is no child yet.
    void Align();
    TypeTree& GetActiveNode() { return *m_ActiveFather; }

    template <class T>
    void Transfer(T& data, const char* name, int metaFlags = 0) {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, int metaFlags = 0);

    // Raw blocks: (name, "TypelessData") array of "data" "UInt8", aligned.
    void TransferTypeless(int32_t& byteCount, const char* name, int metaFlags = 0);
    void TransferTypelessData(int32_t byteCount, const void* data);

    // A reference's two halves, "m_FileID" and "m_PathID" ("int", 4 bytes, flag 1).
    bool TransferPPtr(int32_t& instanceID);

    template <class S>
    void TransferString(S& text) {
        TransferArray(text, kMetaFlagInternal);
    }
    template <class V>
    void TransferStringVector(V& list, const char* name, int metaFlags = 0) {
        Transfer(list, name, metaFlags);
    }

    // Hooks of SerializeTraits: the element is described once, from a local.
    template <class C>
    void TransferArray(C&, int arrayMetaFlags) {
        BeginArrayTransfer("Array", "Array", nullptr, arrayMetaFlags);
        auto element = typename C::value_type();
        Transfer(element, "data");
        EndArrayTransfer();
    }
    template <class M>
    void TransferMap(M&) {
        BeginArrayTransfer("Array", "Array", nullptr, 0);
        std::pair<typename M::key_type, typename M::mapped_type> element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }
    template <class E>
    void TransferFixedArray(E*, size_t) {
        BeginArrayTransfer("Array", "Array", nullptr, 0);
        E element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }

    bool IsDescribingTypelessData() const { return m_DescribingTypelessData; }

private:
    TypeTree* m_Root;
    TypeTree* m_ActiveFather = nullptr;
    const char* m_ObjectStart;
    int32_t m_ObjectByteSize;
    int32_t m_NextIndex = 0;
    bool m_DescribingTypelessData = false;
};

template <class T>
void TypeTreeTransfer::TransferWithTypeString(T& data, const char* name, const char* typeName, int metaFlags) {
    BeginTransfer(name, typeName, &data, metaFlags);
    if constexpr (SerializeTraits<T>::kIsBasicType) m_ActiveFather->m_ByteSize = int32_t(sizeof(T));
    else SerializeTraits<T>::Transfer(data, *this);
    EndTransfer();
}
