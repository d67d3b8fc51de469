#pragma once
// Writing, reading and describing objects through the four transfers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace cameratest {

using Bytes = std::vector<uint8_t>;

inline Bytes Write(Object& object) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(kTransferSkipHierarchyLinks);
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(buffer.begin(), buffer.end());
}

// The reader's final position.
inline size_t Read(Object& object, const Bytes& bytes) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(kTransferSkipHierarchyLinks);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

inline TypeTree TreeOf(Object& object) {
    TypeTree root;
    TypeTreeTransfer transfer(kTransferSkipHierarchyLinks, root, &object, 4096);
    object.TransferTypeTree(transfer);
    return root;
}

// The direct children of a node as "name:type".
inline std::vector<std::string> ChildFields(const TypeTree& node) {
    std::vector<std::string> out;
    for (const TypeTree& child : node.m_Children) out.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    return out;
}

inline const TypeTree* FindChild(const TypeTree& node, const char* name) {
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name) return &child;
    return nullptr;
}

// The references a remap transfer visits, in order.
class ReferenceLog : public GenerateIDFunctor {
public:
    int MapID(int instanceID, int) override {
        seen.push_back(instanceID);
        return instanceID;
    }
    std::vector<int> seen;
};

inline std::vector<int> RemappedReferences(Object& object) {
    ReferenceLog log;
    RemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&log);
    object.TransferRemap(transfer);
    return log.seen;
}

}  // namespace cameratest
