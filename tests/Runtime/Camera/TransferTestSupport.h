#pragma once
// Writing, reading and describing objects through the four transfers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace cameratest {

using settingstest::Bytes;

inline Bytes Write(Object& object) { return settingstest::Write(object, kTransferSkipHierarchyLinks); }

// The reader's final position.
inline size_t Read(Object& object, const Bytes& bytes) {
    return settingstest::Read(object, bytes, kTransferSkipHierarchyLinks);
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

inline const TypeTree* FindChild(const TypeTree& node, const char* name) { return settingstest::Child(node, name); }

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
