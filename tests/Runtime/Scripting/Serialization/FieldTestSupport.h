#pragma once
// Streams, type trees and a byte walker for the script-field tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommand.h"
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/Serialization/FieldTestClasses.h"

namespace fieldtest {

using Bytes = std::vector<uint8_t>;

inline Bytes WriteFields(System::Object* object, ScriptAssetCache* cache = nullptr, int options = 0) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(options);
    transfer.GetCachedWriter().InitWrite(sink);
    TransferScriptFields(transfer, object, object->GetClass(), cache);
    transfer.GetCachedWriter().CompleteWriting();
    return Bytes(buffer.begin(), buffer.end());
}

struct ReadResult {
    size_t end = 0;
    bool failed = false;
};

inline ReadResult ReadFields(System::Object* object, const Bytes& bytes, int options = 0) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(options);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    TransferScriptFields(transfer, object, object->GetClass(), nullptr);
    ReadResult result;
    result.failed = transfer.GetCachedReader().HasFailed();
    result.end = transfer.GetCachedReader().End();
    return result;
}

inline TypeTree DescribeFields(System::Object* object) {
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    transfer.BeginTransfer("Base", "ScriptBehaviour", nullptr, 0);
    TransferScriptFields(transfer, object, object->GetClass(), nullptr);
    transfer.EndTransfer();
    return root;
}

inline const TypeTree* Child(const TypeTree& node, const std::string& name) {
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name.c_str() == name) return &child;
    return nullptr;
}

// Consumes the bytes one node describes, as a reader of the stored type
// tree would; false when the data ends first.
inline bool WalkNode(const TypeTree& node, const Bytes& data, size_t& position) {
    if (node.m_IsArray) {
        auto it = node.m_Children.begin();
        if (position + 4 > data.size()) return false;
        int32_t count = 0;
        std::memcpy(&count, data.data() + position, 4);
        position += 4;
        ++it;
        for (int32_t i = 0; i < count; ++i)
            if (!WalkNode(*it, data, position)) return false;
    } else if (node.m_Children.empty()) {
        position += size_t(node.m_ByteSize);
        if (position > data.size()) return false;
    } else {
        for (const TypeTree& child : node.m_Children)
            if (!WalkNode(child, data, position)) return false;
    }
    if (node.m_MetaFlag & kMetaFlagAlignBytes) position = (position + 3) & ~size_t(3);
    return true;
}

// Node for node: types, names, sizes, flags, versions and shapes.
inline bool IsEqualTypeTreeForTests(const TypeTree& a, const TypeTree& b) {
    if (a.m_Type != b.m_Type || a.m_Name != b.m_Name || a.m_ByteSize != b.m_ByteSize ||
        a.m_MetaFlag != b.m_MetaFlag || a.m_Version != b.m_Version || a.m_IsArray != b.m_IsArray ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    auto j = b.m_Children.begin();
    for (const TypeTree& child : a.m_Children)
        if (!IsEqualTypeTreeForTests(child, *j++)) return false;
    return true;
}

inline std::vector<std::string> RecordNames(const ScriptFieldCommandList& list) {
    std::vector<std::string> names;
    for (const ScriptFieldCommand& c : list.commands)
        if (c.field) names.push_back(c.name);
    return names;
}

inline ScriptFieldCommandList CollectList(const sr::Class* klass, uint16_t key) {
    ScriptFieldCommandList list;
    CollectScriptFieldCommands(klass, &GetScriptingManager()->GetCommonClasses(), 0, key, list, false);
    return list;
}

// Records every ID the remap passes and maps IDs through a table.
class RecordingFunctor : public GenerateIDFunctor {
public:
    int MapID(int instanceID, int metaFlags) override {
        seen.push_back(instanceID);
        flags.push_back(metaFlags);
        for (auto& [from, to] : mapping)
            if (from == instanceID) return to;
        return instanceID;
    }
    std::vector<int> seen, flags;
    std::vector<std::pair<int, int>> mapping;
};

class ScriptFieldTest : public ::testing::Test {
protected:
    scriptingtest::ScopedScriptManager manager{{"OrvanEngine.dll", "FieldTest.dll"}};
};

}  // namespace fieldtest
