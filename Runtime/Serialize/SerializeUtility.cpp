#include "Runtime/Serialize/SerializeUtility.h"

#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

void WriteObjectToVector(Object& object, DynamicArray<uint8_t>& data, int options) {
    data.Clear();
    MemoryCacheWriter sink(data);
    BinaryWriteTransfer transfer(options);
    CachedWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(sink);
    object.TransferWrite(transfer);
    const size_t position = writer.GetPosition();
    const bool completed = writer.CompleteWriting();
    if (!completed || position != size_t(data.size())) ErrorString("Error while writing serialized data.");
}

void ReadObjectFromVector(Object& object, const DynamicArray<uint8_t>& data, int options) {
    // The reader only reads through it.
    MemoryCacheReader source(const_cast<DynamicArray<uint8_t>&>(data));
    BinaryReadTransfer transfer(options);
    CachedReader& reader = transfer.GetCachedReader();
    reader.InitRead(source, 0, size_t(data.size()));
    object.TransferRead(transfer);
    if (reader.End() > size_t(data.size())) ErrorString("Error while reading serialized data.");
}

void CopySerialized(Object& source, Object& destination) {
    if (source.GetClassID() != destination.GetClassID()) {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    if (source.TypeTreeDependsOnInstance()) {
        TypeTree sourceTree;
        TypeTree destinationTree;
        GenerateTypeTree(source, sourceTree, kTransferSkipHierarchyLinks);
        GenerateTypeTree(destination, destinationTree, kTransferSkipHierarchyLinks);
        if (!IsEqualTypeTree(sourceTree, destinationTree)) {
            ErrorString("Source and Destination Types do not match");
            return;
        }
    }
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    WriteObjectToVector(source, buffer, kTransferSkipHierarchyLinks);
    ReadObjectFromVector(destination, buffer, kTransferSkipHierarchyLinks);
    buffer.Clear();
    destination.OnAfterLoad(kAfterLoadCreatedFromCode);
}

void GenerateTypeTree(Object& object, TypeTree& tree, int options) {
    tree.Reset();
    const ClassInfo* info = Object::GetClassInfo(object.GetClassID());
    const int32_t size = info ? int32_t(info->objectSize) : 0;
    TypeTreeTransfer transfer(options, tree, &object, size);
    object.TransferTypeTree(transfer);
}

const TypeTree* FindTypeTreeByPath(const TypeTree& tree, const char* path) {
    if (!path) return nullptr;
    const TypeTree* current = &tree;
    const char* component = path;
    for (;;) {
        const char* dot = std::strchr(component, '.');
        const size_t length = dot ? size_t(dot - component) : std::strlen(component);
        const TypeTree* match = nullptr;
        for (const TypeTree& child : current->m_Children) {
            if (child.m_Name.size() == length && std::memcmp(child.m_Name.data(), component, length) == 0) {
                match = &child;
                break;
            }
        }
        if (!match) return nullptr;
        current = match;
        if (!dot) return current;
        component = dot + 1;
    }
}

bool IsEqualTypeTree(const TypeTree& a, const TypeTree& b) {
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version ||
        (a.m_MetaFlag & kMetaFlagAlignBytes) != (b.m_MetaFlag & kMetaFlagAlignBytes) ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    auto other = b.m_Children.begin();
    for (const TypeTree& child : a.m_Children) {
        if (!IsEqualTypeTree(child, *other)) return false;
        ++other;
    }
    return true;
}

int IDCollectorFunctor::MapID(int instanceID, int metaFlags) {
    if (metaFlags & kMetaFlagFollowReference) m_Found.push_back(instanceID);
    return instanceID;
}

void IDCollectorFunctor::Collect(int instanceID) {
    // Pending IDs, the next one on top: children are pushed in reverse so
    // that they are visited in field order, as a recursive walk would.
    DynamicArray<int> pending(kMemSerialization);
    pending.push_back(instanceID);
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        Object* object = PPtr<Object>::Resolve(id);
        if (!object) continue;
        if (!m_Collected.insert(id).second) continue;
        m_Found.Resize(0);
        RemapTransfer transfer(kTransferNoOptions, false);
        transfer.SetGenerateIDFunctor(this);
        object->TransferRemap(transfer);
        for (size_t i = size_t(m_Found.size()); i > 0; --i) pending.push_back(m_Found[i - 1]);
    }
    m_Found.Clear();
}

void CollectPPtrs(Object& object, std::set<int>& collected) {
    IDCollectorFunctor collector(collected);
    collector.Collect(object.GetInstanceID());
}
