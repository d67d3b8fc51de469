#include <gtest/gtest.h>

#include <cstdio>

#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "SerializeTestSupport.h"
#include "TransferTestTypes.h"

using namespace SerializeTest;

namespace {

// name:type(byteSize,metaFlag hex)#index followed by the children in braces.
std::string DumpTree(const TypeTree& node, bool withIndex = false) {
    char head[256];
    std::snprintf(head, sizeof(head), "%s:%s(%d,0x%x)", node.m_Name.c_str(), node.m_Type.c_str(), node.m_ByteSize,
                  unsigned(node.m_MetaFlag));
    std::string out = head;
    if (withIndex) out += "#" + std::to_string(node.m_Index);
    if (!node.m_Children.empty()) {
        out += "{";
        bool first = true;
        for (const TypeTree& child : node.m_Children) {
            if (!first) out += " ";
            first = false;
            out += DumpTree(child, withIndex);
        }
        out += "}";
    }
    return out;
}

template <class T>
TypeTree TreeOf(T& value, int options = 0, int rootFlags = 0) {
    TypeTree root;
    TypeTreeTransfer transfer(options, root, &value, int32_t(sizeof(T)));
    transfer.TransferWithTypeString(value, "Base", SerializeTraits<T>::GetTypeString(), rootFlags);
    return root;
}

template <class T>
struct Field {
    T v{};
    static const char* GetTypeString() { return "Holder"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(v, "m_Field");
    }
};

struct Numbered {
    int32_t a = 0;
    TwoInts hidden;
    int32_t b = 0;
    static const char* GetTypeString() { return "Numbered"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(a, "a");
        transfer.Transfer(hidden, "hidden", kMetaFlagUnnumbered);
        transfer.Transfer(b, "b");
        transfer.Align();
    }
};

}  // namespace

TEST(TypeTreeTest, ShapesOfEveryConstruct) {
    struct Case {
        const char* what;
        std::string tree;
        std::string expected;
    };
    Field<std::string> text;
    Field<std::vector<float>> floats;
    Field<std::map<int32_t, uint8_t>> table;
    Field<TestRef> ref;
    Field<int16_t[3]> fixed;
    Field<std::vector<std::string>> strings;
    TwoInts two;
    const Case cases[] = {
        {"struct of two ints", DumpTree(TreeOf(two)), "Base:TwoInts(8,0x0){a:int(4,0x0) b:int(4,0x0)}"},
        {"string", DumpTree(TreeOf(text)),
         "Base:Holder(-1,0x8000){m_Field:string(-1,0x8000){Array:Array(-1,0x4001){size:int(4,0x1) "
         "data:char(1,0x1)}}}"},
        {"vector", DumpTree(TreeOf(floats)),
         "Base:Holder(-1,0x0){m_Field:vector(-1,0x0){Array:Array(-1,0x0){size:int(4,0x0) data:float(4,0x0)}}}"},
        {"map", DumpTree(TreeOf(table)),
         "Base:Holder(-1,0x0){m_Field:map(-1,0x0){Array:Array(-1,0x0){size:int(4,0x0) "
         "data:pair(5,0x0){first:int(4,0x0) second:UInt8(1,0x0)}}}}"},
        {"reference", DumpTree(TreeOf(ref)),
         "Base:Holder(8,0x0){m_Field:PPtr<Object>(8,0x0){m_FileID:int(4,0x1) m_PathID:int(4,0x1)}}"},
        {"fixed array", DumpTree(TreeOf(fixed)),
         "Base:Holder(-1,0x0){m_Field:staticvector(-1,0x0){Array:Array(-1,0x0){size:int(4,0x0) "
         "data:SInt16(2,0x0)}}}"},
        {"vector of strings", DumpTree(TreeOf(strings)),
         "Base:Holder(-1,0x8000){m_Field:vector(-1,0x8000){Array:Array(-1,0x8000){size:int(4,0x0) "
         "data:string(-1,0x8000){Array:Array(-1,0x4001){size:int(4,0x1) data:char(1,0x1)}}}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.tree, c.expected);
    }
}

TEST(TypeTreeTest, ArraysMakeEveryEnclosingNodeVariableAndAlignBitsClimb) {
    Sample sample;
    TypeTree root = TreeOf(sample);
    EXPECT_EQ(root.m_ByteSize, -1);
    EXPECT_TRUE(root.m_MetaFlag & kMetaFlagAnyChildAligned);
    // "inner" holds a vector: -1; "flag" is followed by padding.
    for (const TypeTree& child : root.m_Children) {
        if (child.m_Name == "inner") {
            EXPECT_EQ(child.m_ByteSize, -1);
        }
        if (child.m_Name == "flag") {
            EXPECT_EQ(child.m_MetaFlag, kMetaFlagAlignBytes);
        }
        if (child.m_Name == "blob") {
            EXPECT_EQ(DumpTree(child), "blob:TypelessData(-1,0x4000){size:int(4,0x0) data:UInt8(1,0x0)}");
        }
        if (child.m_Name == "inners") {
            // Given flags reach every descendant.
            EXPECT_EQ(child.m_MetaFlag, kMetaFlagHierarchyLink);
            EXPECT_EQ(child.m_Children.front().m_Children.back().m_MetaFlag, kMetaFlagHierarchyLink);
        }
    }
}

TEST(TypeTreeTest, RootFlagsAreExactAndChildrenInheritAllButTheAlignBit) {
    Field<std::string> text;
    TypeTree root = TreeOf(text, 0, 0x10);
    // Opened with 0x10; gets 0x8000 from the string below it, never passes it down.
    EXPECT_EQ(root.m_MetaFlag, 0x10 | kMetaFlagAnyChildAligned);
    const TypeTree& string = root.m_Children.front();
    EXPECT_EQ(string.m_MetaFlag, 0x10 | kMetaFlagAnyChildAligned);
    EXPECT_EQ(string.m_Children.front().m_MetaFlag, 0x10 | kMetaFlagInternal | kMetaFlagAlignBytes);

    // Align right after opening a node with no children marks nothing.
    TypeTree empty;
    TypeTreeTransfer transfer(0, empty, nullptr, 0);
    transfer.BeginTransfer("Base", "Empty", nullptr, 0);
    transfer.Align();
    transfer.EndTransfer();
    EXPECT_EQ(empty.m_MetaFlag, 0);
    EXPECT_EQ(empty.m_ByteSize, 0);
}

TEST(TypeTreeTest, IndicesRunInPreOrderAndFlaggedNodesCanStayUnnumbered) {
    Numbered n;
    EXPECT_EQ(DumpTree(TreeOf(n), true),
              "Base:Numbered(16,0x8000)#0{a:int(4,0x0)#1 hidden:TwoInts(8,0x1000)#2{a:int(4,0x1000)#3 "
              "b:int(4,0x1000)#4} b:int(4,0x4000)#5}");
    EXPECT_EQ(DumpTree(TreeOf(n, kTransferOmitUnnumberedIndices), true),
              "Base:Numbered(16,0x8000)#0{a:int(4,0x0)#1 hidden:TwoInts(8,0x1000)#-1{a:int(4,0x1000)#-1 "
              "b:int(4,0x1000)#-1} b:int(4,0x4000)#2}");
}

TEST(TypeTreeTest, FieldsOfTheObjectGetOffsetsAndLocalsDoNot) {
    Sample sample;
    TypeTree root = TreeOf(sample);
    EXPECT_EQ(root.m_ByteOffset, 0);
    EXPECT_EQ(root.m_DirectPtr, &sample);
    for (const TypeTree& child : root.m_Children) {
        if (child.m_Name == "ratio") {
            EXPECT_EQ(child.m_ByteOffset, int32_t(reinterpret_cast<char*>(&sample.ratio) - reinterpret_cast<char*>(&sample)));
            EXPECT_EQ(child.m_DirectPtr, &sample.ratio);
        }
        if (child.m_Name == "ints") {
            const TypeTree& array = child.m_Children.front();
            EXPECT_EQ(array.m_ByteOffset, -1);
            EXPECT_EQ(array.m_Children.back().m_ByteOffset, -1);  // the element is a local
            EXPECT_EQ(array.m_IsArray, 1);
        }
    }
}

TEST(TypeTreeTest, CopiesAreDeepAndChildrenPointAtTheirNewFathers) {
    Sample sample;
    TypeTree original = TreeOf(sample);
    TypeTree copy;
    copy = original;
    EXPECT_EQ(DumpTree(copy, true), DumpTree(original, true));
    std::function<void(const TypeTree&)> check = [&](const TypeTree& node) {
        for (const TypeTree& child : node.m_Children) {
            EXPECT_EQ(child.m_Father, &node);
            check(child);
        }
    };
    check(copy);
    TypeTree moved(std::move(copy));
    check(moved);
    EXPECT_EQ(DumpTree(moved), DumpTree(original));
    moved.Reset();
    EXPECT_TRUE(moved.m_Children.empty());
    EXPECT_EQ(moved.m_Version, 1);
    EXPECT_EQ(moved.m_ByteSize, -1);
}

TEST(TransferFieldRenameTest, FormerNamesCollectPerClassAndCurrentName) {
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphic", "m_Orthographic");
    const FieldRenameSet* renames = GetFieldRenames("Projector", "m_Orthographic");
    ASSERT_NE(renames, nullptr);
    ASSERT_EQ(renames->size(), 2u);
    EXPECT_STREQ(*renames->begin(), "m_IsOrthoGraphic");
    EXPECT_EQ(GetFieldRenames("Camera", "m_Orthographic"), nullptr);
}
