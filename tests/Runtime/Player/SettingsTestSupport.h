#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

// Binary write and read of whole objects over a byte buffer, and their type
// trees, for the settings managers' tests (and the cameras', with their own
// transfer flags).
namespace settingstest {

using Bytes = std::vector<uint8_t>;

inline Bytes Write(Object& object, int flags = 0) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(buffer.begin(), buffer.end());
}

// The reader's end position.
inline size_t Read(Object& object, const Bytes& bytes, int flags = 0) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(flags);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

template <class T>
void BuildTypeTree(T& object, TypeTree& root) {
    TypeTreeTransfer transfer(0, root, &object, int32_t(sizeof(T)));
    object.TransferTypeTree(transfer);
}

inline std::string Name(const TypeTree& node) { return node.m_Name.c_str(); }
inline std::string Type(const TypeTree& node) { return node.m_Type.c_str(); }

inline std::vector<const TypeTree*> Children(const TypeTree& node) {
    std::vector<const TypeTree*> children;
    for (const TypeTree& child : node.m_Children) children.push_back(&child);
    return children;
}

inline const TypeTree* Child(const TypeTree& node, const std::string& name) {
    for (const TypeTree& child : node.m_Children)
        if (Name(child) == name) return &child;
    return nullptr;
}

// Byte offset of the named top-level field in a stream written with the
// tree's layout is not needed: tests patch values through the objects.
inline void PutInt32(Bytes& bytes, size_t at, int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
inline int32_t GetInt32(const Bytes& bytes, size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

}  // namespace settingstest
