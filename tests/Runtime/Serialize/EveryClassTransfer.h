#pragma once
// Every class the binary can produce describes exactly the bytes it writes
// and reads them back: its type tree drives a walker that consumes those
// bytes and nothing else, a second object reads them silently to their end,
// and writes the same bytes again. Classes join by being registered; each
// test binary that includes this runs it over the classes it links.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace {

// Consumes the bytes a node stands for; false when the tree and the bytes
// disagree (a variable-size leaf, a negative count, running past the end).
bool Walk(const TypeTree& node, const std::vector<uint8_t>& bytes, size_t& position) {
    // A class whose transfer opens no node (Object's own) describes nothing.
    if (!node.m_Father && node.m_Type.empty() && node.m_Children.empty()) return true;
    if (node.m_IsArray) {
        if (node.m_Children.size() != 2) return false;
        const TypeTree& element = node.m_Children.back();
        int32_t count = 0;
        if (position + 4 > bytes.size()) return false;
        std::memcpy(&count, bytes.data() + position, 4);
        position += 4;
        if (count < 0) return false;
        for (int32_t i = 0; i < count; ++i)
            if (!Walk(element, bytes, position)) return false;
    } else if (node.m_Children.empty()) {
        if (node.m_ByteSize < 0) return false;
        position += size_t(node.m_ByteSize);
    } else {
        for (const TypeTree& child : node.m_Children)
            if (!Walk(child, bytes, position)) return false;
    }
    if (node.m_MetaFlag & kMetaFlagAlignBytes) position = (position + 3) & ~size_t(3);
    return position <= bytes.size();
}

class EveryClass : public ::testing::TestWithParam<int> {};

TEST_P(EveryClass, TypeTreeAndBytesAgreeAndReadBackExactly) {
    const int classID = GetParam();
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (!info || !info->factory || info->isAbstract) GTEST_SKIP() << "no producible class " << classID;
    Object* object = Object::CreateByClassID(classID);
    if (!object) GTEST_SKIP() << "class " << classID << " produces nothing";
    SCOPED_TRACE(Object::ClassIDToString(classID));
    object->Reset();

    TypeTree tree;
    GenerateTypeTree(*object, tree);
    if (!tree.m_Type.empty()) {
        EXPECT_EQ(tree.m_Name, "Base");
    }
    DynamicArray<uint8_t> written;
    WriteObjectToVector(*object, written);
    const std::vector<uint8_t> bytes(written.begin(), written.end());

    size_t walked = 0;
    EXPECT_TRUE(Walk(tree, bytes, walked));
    EXPECT_EQ(walked, bytes.size());

    Object* second = Object::CreateByClassID(classID);
    ASSERT_NE(second, nullptr);
    LogCapture log;
    {
        MemoryCacheReader source(written);
        BinaryReadTransfer transfer(kTransferNoOptions);
        transfer.GetCachedReader().InitRead(source, 0, bytes.size());
        second->TransferRead(transfer);
        EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
    }
    // A script component read without its script says so; any other class
    // reads its own bytes silently.
    if (classID != 114) {
        EXPECT_TRUE(log.Messages().empty()) << log.Output();
    }
    DynamicArray<uint8_t> again;
    WriteObjectToVector(*second, again);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), bytes);

    DestroySingleObject(second);
    DestroySingleObject(object);
}

// Every concrete row of the class table: a class is produced by its own
// implementation or, until it has one, by a placeholder of its nearest base.
std::vector<int> ConcreteClassIDs() {
    std::vector<int> ids;
    for (const ClassTableEntry& row : GetClassTable())
        if (!row.isAbstract) ids.push_back(row.classID);
    return ids;
}

std::string ClassName(const ::testing::TestParamInfo<int>& param) {
    for (const ClassTableEntry& row : GetClassTable())
        if (row.classID == param.param) return std::string(row.name) + "_" + std::to_string(row.classID);
    return "ID" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(ClassTable, EveryClass, ::testing::ValuesIn(ConcreteClassIDs()), ClassName);

}  // namespace
