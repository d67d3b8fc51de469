#include <gtest/gtest.h>

#include <string>

#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTree.h"

namespace {
// Property IDs by name, for the material attribute table.
int32_t TestPropertyID(const char* name, size_t length) {
    const std::string text(name, length);
    return text == "_Color" ? 7 : text == "_MainTex" ? 9 : 1;
}
}  // namespace

TEST(HashCurveKey, ElfHashOfPathAndAttributeWithTheConstantFour) {
    CurveKey position;
    position.attribute = "m_LocalPosition";
    EXPECT_EQ(HashCurveKey(position), 0x05D9BE6Au);
    // The class takes no part in the hash; the bytes are signed.
    CurveKey other = position;
    other.classID = 114;
    EXPECT_EQ(HashCurveKey(other), HashCurveKey(position));
    CurveKey high;
    high.path = "\xE9";
    EXPECT_EQ(HashCurveKey(high), 0x0FFFFF1Du);  // unsigned bytes would give 0xED
    // Nothing hashes to the set's markers.
    CurveKey empty;
    EXPECT_GE(HashCurveKey(empty), 2u);
}

TEST(CurveKeySet, EqualKeysShareASlotInOrderOfFirstInsertion) {
    CurveKeySet set;
    CurveKey a{"Pivot", 4, "m_LocalRotation", nullptr, 0};
    CurveKey b{"Pivot", 4, "m_LocalPosition", nullptr, 0};
    CurveKey a2{"Pivot", 4, "m_LocalRotation", nullptr, 0};
    CurveKey missing{"No/Such", 4, "m_LocalRotation", nullptr, 0};
    EXPECT_EQ(AddCurveKey(set, a), 0);
    EXPECT_EQ(AddCurveKey(set, b), 1);
    EXPECT_EQ(AddCurveKey(set, a2), 0);
    EXPECT_EQ(AddCurveKey(set, missing), 2);
    EXPECT_NE(a.hash, 0u);  // cached with the curve
    EXPECT_EQ(set.size(), 3u);
}

TEST(MaterialCurveAttribute, KindsComponentsAndSlots) {
    struct Case {
        const char* attribute;
        bool ok;
        int kind;
        int component;
        int slot;
    };
    const Case cases[] = {
        {"_Color.a", true, 12, 3, 0},     {"[2]._Color.a", true, 12, 3, 2}, {"_Color.r", true, 12, 0, 0},
        {"_Color.g", true, 12, 1, 0},     {"_Color", true, 11, 0, 0},      {"_MainTex.offset.y", true, 13, 3, 0},
        {"_MainTex.scale.x", true, 13, 0, 0}, {"_Color.rg", false, 0, 0, 0}, {"[2", false, 0, 0, 0},
        {"_Color.q", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t boundType = -1, slot = -1;
        EXPECT_EQ(ParseMaterialCurveAttribute(c.attribute, &TestPropertyID, boundType, slot), c.ok) << c.attribute;
        if (!c.ok) {
            EXPECT_EQ(boundType, 0) << c.attribute;
            continue;
        }
        EXPECT_EQ(boundType & 0xF, c.kind) << c.attribute;
        EXPECT_EQ(uint32_t(boundType) >> 28, uint32_t(c.component)) << c.attribute;
        EXPECT_EQ(slot, c.slot) << c.attribute;
        EXPECT_EQ((boundType >> 4) & 0xFFFFFF, c.attribute[0] == '_' && c.attribute[1] == 'M' ? 9 : 7);
    }
}

TEST(CurveBindingNodes, KindsByTypeAndTheBooleanFlag) {
    TypeTree root;
    root.m_Type = "Transform";
    TypeTree& position = root.AddChild();
    position.m_Name = "m_LocalPosition";
    position.m_Type = "Vector3f";
    TypeTree& x = position.AddChild();
    x.m_Name = "x";
    x.m_Type = "float";
    EXPECT_EQ(FindNodeByPath(root, "m_LocalPosition.x"), &x);
    EXPECT_EQ(FindNodeByPath(root, "m_LocalPosition.w"), nullptr);
    EXPECT_EQ(BoundKindOfNode(x), kBoundFloat);

    struct Case {
        const char* type;
        int metaFlags;
        int kind;
    };
    const Case cases[] = {{"bool", 0, 6},           {"UInt8", kMetaFlagBoolean, 6}, {"UInt8", 0, 0},
                          {"PPtr<Material>", 0, 9}, {"PPtr<Sprite>", 0, 10},         {"int", 0, 0}};
    for (const Case& c : cases) {
        TypeTree node;
        node.m_Type = c.type;
        node.m_MetaFlag = c.metaFlags;
        EXPECT_EQ(BoundKindOfNode(node), c.kind) << c.type << " " << c.metaFlags;
    }
}

TEST(SetBoundCurveFloat, FloatsBoolsAndTheThreshold) {
    float f = 0;
    uint8_t b = 7;
    LegacyBoundCurve floatCurve{1, &f, kBoundFloat, 0, nullptr};
    LegacyBoundCurve boolCurve{1, &b, kBoundBool, 0, nullptr};
    LegacyBoundCurve reference{1, &f, kBoundMaterialReference, 0, nullptr};
    EXPECT_TRUE(SetBoundCurveFloat(floatCurve, 0.25f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(SetBoundCurveFloat(boolCurve, 0.0005f));
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(SetBoundCurveFloat(boolCurve, -0.002f));
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(SetBoundCurveFloat(reference, 3.0f));
    EXPECT_EQ(f, 0.25f);
}
