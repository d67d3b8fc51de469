#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <cstddef>

TypeTreeTransfer::TypeTreeTransfer(int flags, TypeTree& root, const void* objectStart, int32_t objectByteSize)
    : TransferBase(flags),
      m_Root(&root),
      m_ObjectStart(static_cast<const char*>(objectStart)),
      m_ObjectByteSize(objectByteSize) {}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, const void* fieldAddress, int metaFlags) {
    TypeTree* node;
    if (m_ActiveFather) {
        node = &m_ActiveFather->AddChild();
        node->m_MetaFlag = (metaFlags | m_ActiveFather->m_MetaFlag) & ~kMetaFlagAnyChildAligned;
    } else {
        node = m_Root;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    node->m_Type = typeName;
    node->m_Name = name;
    node->m_ByteSize = 0;
    if ((node->m_MetaFlag & kMetaFlagUnnumbered) && HasOption(kTransferOmitUnnumberedIndices)) node->m_Index = -1;
    else node->m_Index = m_NextIndex++;
    m_ActiveFather = node;

    // Only fields lying inside the object get an offset; locals (array
    // elements, map entries) and other objects keep -1.
    if (m_ObjectStart && fieldAddress) {
        const ptrdiff_t offset = static_cast<const char*>(fieldAddress) - m_ObjectStart;
        if (offset >= 0 && offset < ptrdiff_t(m_ObjectByteSize)) node->m_ByteOffset = int32_t(offset);
    }
    node->m_DirectPtr = const_cast<void*>(fieldAddress);
}

void TypeTreeTransfer::EndTransfer() {
    TypeTree* closed = m_ActiveFather;
    if (!closed) return;
    TypeTree* father = closed->m_Father;
    m_ActiveFather = father;
    if (!father) return;
    if (father->m_ByteSize == -1 || closed->m_ByteSize == -1) father->m_ByteSize = -1;
    else father->m_ByteSize += closed->m_ByteSize;
    if (closed->m_MetaFlag & kMetaFlagAnyChildAligned) father->m_MetaFlag |= kMetaFlagAnyChildAligned;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, const void* sizeAddress,
                                          int metaFlags) {
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_ActiveFather->m_IsArray = 1;
    BeginTransfer("size", "int", sizeAddress, 0);
    m_ActiveFather->m_ByteSize = 4;
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer() {
    if (m_ActiveFather) m_ActiveFather->m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::Align() {
    if (!m_ActiveFather || m_ActiveFather->m_Children.empty()) return;
    m_ActiveFather->m_Children.back().m_MetaFlag |= kMetaFlagAlignBytes;
    m_ActiveFather->m_MetaFlag |= kMetaFlagAnyChildAligned;
}

void TypeTreeTransfer::TransferTypeless(int32_t& byteCount, const char* name, int metaFlags) {
    BeginArrayTransfer(name, "TypelessData", &byteCount, metaFlags);
    BeginTransfer("data", "UInt8", nullptr, 0);
    m_ActiveFather->m_ByteSize = 1;
    EndTransfer();
    m_DescribingTypelessData = true;
    EndArrayTransfer();
    Align();
}

void TypeTreeTransfer::TransferTypelessData(int32_t, const void*) { m_DescribingTypelessData = false; }

bool TypeTreeTransfer::TransferPPtr(int32_t& instanceID) {
    BeginTransfer("m_FileID", "int", &instanceID, kMetaFlagInternal);
    m_ActiveFather->m_ByteSize = 4;
    EndTransfer();
    BeginTransfer("m_PathID", "int", nullptr, kMetaFlagInternal);
    m_ActiveFather->m_ByteSize = 4;
    EndTransfer();
    return false;
}
