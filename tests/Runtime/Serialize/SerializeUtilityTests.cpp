// Single objects through the transfers in memory: copies, type trees and the
// objects an object depends on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace {

using namespace SerializeTest;

TEST(SerializeUtility, CopySerializedCopiesStateAndKeepsTheGameObject) {
    Material* source = NewMaterial("source", 42);
    Material* target = NewMaterial("target", 1);
    Material* referenced = NewMaterial("referenced");
    source->m_Text = "copied text";
    source->m_Numbers = {5, 6};
    source->m_Follow = PPtr<Object>(referenced);
    ClearHookLog();
    LogCapture log;
    CopySerialized(*source, *target);
    EXPECT_STREQ(target->GetName(), "source");
    EXPECT_EQ(target->m_Value, 42);
    EXPECT_EQ(target->m_Text, "copied text");
    EXPECT_EQ(target->m_Numbers, (std::vector<int32_t>{5, 6}));
    // References keep pointing at the same objects.
    EXPECT_EQ(target->m_Follow.GetInstanceID(), referenced->GetInstanceID());
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[source].AfterLoad4"}));
    EXPECT_TRUE(log.Messages().empty());

    // A component keeps its own game object.
    auto* holderA = static_cast<Orvan::GameObject*>(Object::CreateByClassID(kClassGameObject));
    auto* holderB = static_cast<Orvan::GameObject*>(Object::CreateByClassID(kClassGameObject));
    auto* a = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
    auto* b = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
    a->SetGameObjectInternal(holderA);
    b->SetGameObjectInternal(holderB);
    a->SetLocalPosition(Vector3f(1, 2, 3));
    CopySerialized(*a, *b);
    EXPECT_EQ(b->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(b->GetGameObjectPtr(), holderB);

    // Different classes: nothing changes.
    log.Clear();
    const int before = target->m_Value;
    CopySerialized(*a, *target);
    EXPECT_EQ(target->m_Value, before);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Source and Destination Types do not match"}));

    a->SetGameObjectInternal(nullptr);
    b->SetGameObjectInternal(nullptr);
    for (Object* object : std::vector<Object*>{source, target, referenced, a, b, holderA, holderB})
        DestroySingleObject(object);
}

TEST(SerializeUtility, VectorRoundTripAndReadingPastTheEnd) {
    Material* source = NewMaterial("vector", 3);
    DynamicArray<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    Material* copy = NewMaterial("copy");
    LogCapture log;
    ReadObjectFromVector(*copy, bytes);
    EXPECT_STREQ(copy->GetName(), "vector");
    EXPECT_TRUE(log.Messages().empty());
    // A shorter array: the stream reports itself corrupted once and reads
    // zeros from there on.
    bytes.Resize(bytes.size() - 8);
    ReadObjectFromVector(*copy, bytes);
    const std::vector<std::string> messages = log.Messages();
    ASSERT_GE(messages.size(), 1u);
    EXPECT_NE(messages[0].find("is corrupted!"), std::string::npos);
    EXPECT_FALSE(copy->m_Flag);
    DestroySingleObject(source);
    DestroySingleObject(copy);
}

TEST(SerializeUtility, TypeTreesByPathAndTheirComparison) {
    auto* transform = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
    TypeTree tree;
    GenerateTypeTree(*transform, tree);
    EXPECT_EQ(tree.m_Type, "Transform");
    const TypeTree* x = FindTypeTreeByPath(tree, "m_LocalPosition.x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->m_Name, "x");
    EXPECT_EQ(x->m_Father->m_Name, "m_LocalPosition");
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_localposition.x"), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_LocalPosition.w"), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, ""), nullptr);

    TypeTree copy = tree;
    EXPECT_TRUE(IsEqualTypeTree(tree, copy));
    TypeTree& changed = const_cast<TypeTree&>(*FindTypeTreeByPath(copy, "m_LocalPosition.x"));
    changed.m_Index = 999;
    changed.m_MetaFlag |= kMetaFlagInternal;
    changed.m_ByteOffset = 3;
    EXPECT_TRUE(IsEqualTypeTree(tree, copy));
    changed.m_MetaFlag |= kMetaFlagAlignBytes;
    EXPECT_FALSE(IsEqualTypeTree(tree, copy));

    Material* material = NewMaterial("tree");
    TypeTree materialTree;
    GenerateTypeTree(*material, materialTree);
    EXPECT_FALSE(IsEqualTypeTree(tree, materialTree));
    const TypeTree* text = FindTypeTreeByPath(materialTree, "m_Text.Array");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->m_MetaFlag & kMetaFlagAlignBytes);
    DestroySingleObject(material);
    DestroySingleObject(transform);
}

TEST(SerializeUtility, CollectPPtrsFollowsOnlyFollowedReferencesAndEndsOnCycles) {
    Material* self = NewMaterial("self");
    self->m_Follow = PPtr<Object>(self);
    std::set<int> collected;
    CollectPPtrs(*self, collected);
    EXPECT_EQ(collected, (std::set<int>{self->GetInstanceID()}));

    Material* a = NewMaterial("a");
    Material* b = NewMaterial("b");
    Material* plain = NewMaterial("plain");
    a->m_Follow = PPtr<Object>(b);
    a->m_Plain = PPtr<Object>(plain);
    b->m_Follow = PPtr<Object>(a);
    collected.clear();
    CollectPPtrs(*a, collected);
    EXPECT_EQ(collected, (std::set<int>{a->GetInstanceID(), b->GetInstanceID()}));
    for (Material* m : {self, a, b, plain}) DestroySingleObject(m);
}

TEST(SerializeUtility, CollectPPtrsWalksLongChainsWithoutRecursion) {
    // Deep enough to exhaust the stack of a recursive walk.
    constexpr int kLength = 200000;
    std::vector<Material*> chain;
    chain.reserve(kLength);
    for (int i = 0; i < kLength; ++i) {
        chain.push_back(NewMaterial(""));
        if (i > 0) chain[size_t(i - 1)]->m_Follow = PPtr<Object>(chain.back());
    }
    std::set<int> collected;
    CollectPPtrs(*chain.front(), collected);
    EXPECT_EQ(collected.size(), size_t(kLength));
    for (Material* m : chain) DestroySingleObject(m);
}

}  // namespace
