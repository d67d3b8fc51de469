// The serialized forms of GameObject, Component, Transform, Behaviour and
// NamedObject through the four transfers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using Orvan::GameObject;
using Bytes = std::vector<uint8_t>;

Bytes Write(Object& object, int options = 0) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(options);
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(buffer.begin(), buffer.end());
}

// Returns the reader's final position.
size_t Read(Object& object, const Bytes& bytes, int options = 0) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(options);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

void Put32(Bytes& out, int32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

void PutFloat(Bytes& out, float v) {
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    Put32(out, bits);
}

// name:type(byteSize,metaFlag) and the children in braces.
std::string Dump(const TypeTree& node) {
    char head[256];
    std::snprintf(head, sizeof(head), "%s:%s(%d,0x%x)", node.m_Name.c_str(), node.m_Type.c_str(), node.m_ByteSize,
                  unsigned(node.m_MetaFlag));
    std::string out = head;
    if (!node.m_Children.empty()) {
        out += "{";
        bool first = true;
        for (const TypeTree& child : node.m_Children) {
            if (!first) out += " ";
            first = false;
            out += Dump(child);
        }
        out += "}";
    }
    return out;
}

TypeTree TreeOf(Object& object, int options = 0) {
    TypeTree root;
    TypeTreeTransfer transfer(options, root, &object, 512);
    object.TransferTypeTree(transfer);
    return root;
}

// Collects the references a remap transfer visits, renumbering by a table.
class Renumber : public GenerateIDFunctor {
public:
    int MapID(int instanceID, int metaFlags) override {
        seen.push_back({instanceID, metaFlags});
        auto it = table.find(instanceID);
        return it != table.end() ? it->second : instanceID;
    }
    std::map<int, int> table;
    std::vector<std::pair<int, int>> seen;
};

void ExpectPose(const Transform& t, const Vector3f& position, const Vector3f& scale) {
    EXPECT_EQ(t.GetLocalPosition(), position);
    EXPECT_EQ(t.GetLocalScale(), scale);
    EXPECT_EQ(t.GetLocalRotation(), Quaternionf::Identity());
}

class CoreTransfer : public ::testing::Test {
protected:
    void TearDown() override {
        for (GameObject* go : roots) CoreTest::DestroyHierarchy(go);
    }
    std::vector<GameObject*> roots;
};

TEST_F(CoreTransfer, GameObjectStreamLayout) {
    auto* go = CoreTest::CreateObject<GameObject>();
    auto* transform = CoreTest::CreateObject<Transform>();
    go->LinkComponent(transform);
    go->SetName("Hero");
    go->SetLayer(5);
    go->SetTag(3);
    go->Activate();
    roots.push_back(go);

    Bytes expected;
    Put32(expected, 1);
    Put32(expected, kClassTransform);
    Put32(expected, transform->GetInstanceID());
    Put32(expected, 0);
    Put32(expected, 5);
    Put32(expected, 4);
    for (char c : std::string("Hero")) expected.push_back(uint8_t(c));
    expected.push_back(3);
    expected.push_back(0);
    expected.push_back(1);
    const Bytes written = Write(*go);
    EXPECT_EQ(written.size(), 31u);
    EXPECT_EQ(written, expected);

    // Without the hierarchy links the component list is gone.
    const Bytes clone = Write(*go, kTransferSkipHierarchyLinks);
    EXPECT_EQ(clone, Bytes(expected.begin() + 16, expected.end()));
}

TEST_F(CoreTransfer, GameObjectRoundTripKeepsFieldsAndIDs) {
    GameObject* source = CoreTest::NewGameObject("Source name", {kClassMeshFilter});
    roots.push_back(source);
    source->SetLayer(31);
    const Bytes bytes = Write(*source);

    auto* copy = static_cast<GameObject*>(Object::CreateByClassID(kClassGameObject));
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    EXPECT_STREQ(copy->GetName(), "Source name");
    EXPECT_EQ(copy->GetLayer(), 31u);
    EXPECT_TRUE(copy->IsSelfActive());
    EXPECT_EQ(copy->GetActiveCacheInternal(), 255);  // the after-load hook decides
    ASSERT_EQ(copy->GetComponentCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->GetComponentClassIDAtIndex(i), source->GetComponentClassIDAtIndex(i));
        EXPECT_FALSE(copy->GetComponentContainerInternal()[size_t(i)].component.IsResolved());
        EXPECT_EQ(copy->GetComponentAtIndex(i), source->GetComponentAtIndex(i));
    }
    EXPECT_EQ(Write(*copy), bytes);
    // The copy borrowed the source's components for the comparison only.
    copy->GetComponentContainerInternal().clear();
    DestroySingleObject(copy);
}

TEST_F(CoreTransfer, DamagedCountsAndLengthsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes negativeCount;
    Put32(negativeCount, -1);
    Bytes hugeCount;
    Put32(hugeCount, 1000);
    Put32(hugeCount, 4);
    Bytes negativeLength;
    Put32(negativeLength, 0);
    Put32(negativeLength, 0);
    Put32(negativeLength, -5);
    Bytes longLength;
    Put32(longLength, 0);
    Put32(longLength, 0);
    Put32(longLength, 64);
    longLength.insert(longLength.end(), {'a', 'b', 'c', 'd'});
    const Case cases[] = {{"negative count", negativeCount},
                          {"count beyond the data", hugeCount},
                          {"negative length", negativeLength},
                          {"length beyond the data", longLength}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = static_cast<GameObject*>(Object::CreateByClassID(kClassGameObject));
        go->SetName("before");
        LogCapture log;
        Read(*go, c.bytes);
        EXPECT_EQ(go->GetComponentCount(), 0);
        EXPECT_STREQ(go->GetName(), "");
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_NE(log.Messages()[0].find("is corrupted"), std::string::npos) << log.Messages()[0];
        EXPECT_EQ(log.Entries()[0].mode & kLogError, kLogError);
        DestroySingleObject(go);
    }
}

TEST_F(CoreTransfer, GameObjectTypeTree) {
    auto* go = CoreTest::CreateObject<GameObject>();
    const TypeTree tree = TreeOf(*go);
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_EQ(Dump(tree),
              "Base:GameObject(-1,0x8000){"
              "m_Component:vector(-1,0x10041){Array:Array(-1,0x10041){size:int(4,0x10041) "
              "data:pair(12,0x10041){first:int(4,0x10041) second:PPtr<Component>(8,0x10041){"
              "m_FileID:int(4,0x10041) m_PathID:int(4,0x10041)}}}} "
              "m_Layer:unsigned int(4,0x0) "
              "m_Name:string(-1,0x8000){Array:Array(-1,0x4001){size:int(4,0x1) data:char(1,0x1)}} "
              "m_Tag:UInt16(2,0x0) m_IsActive:bool(1,0x0)}");
    const TypeTree clone = TreeOf(*go, kTransferSkipHierarchyLinks);
    EXPECT_EQ(clone.m_Children.front().m_Name, "m_Layer");
    DestroySingleObject(go);
}

TEST_F(CoreTransfer, TransformStreamLayoutAndRoundTrip) {
    GameObject* go = CoreTest::NewGameObject("root");
    roots.push_back(go);
    Transform& t = go->GetTransform();
    t.SetLocalTRS({1, 2, 3}, Quaternionf(0, 0, 0, 1), {2, 2, 2});

    Bytes expected;
    Put32(expected, go->GetInstanceID());
    Put32(expected, 0);
    for (float v : {0.f, 0.f, 0.f, 1.f, 1.f, 2.f, 3.f, 2.f, 2.f, 2.f}) PutFloat(expected, v);
    Put32(expected, 0);
    Put32(expected, 0);
    Put32(expected, 0);
    const Bytes written = Write(t);
    EXPECT_EQ(written.size(), 60u);
    EXPECT_EQ(written, expected);
    const Bytes clone(expected.begin() + 8, expected.begin() + 48);
    EXPECT_EQ(Write(t, kTransferSkipHierarchyLinks), clone);
    // Read back the same way: the ten floats, and the links left as they were.
    auto* fresh = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
    fresh->SetGameObjectInstanceIDInternal(go->GetInstanceID());
    EXPECT_EQ(Read(*fresh, clone, kTransferSkipHierarchyLinks), clone.size());
    EXPECT_EQ(fresh->GetGameObjectPtr(), go);
    ExpectPose(*fresh, {1, 2, 3}, {2, 2, 2});
    DestroySingleObject(fresh);

    // A child: its father and the parent's child list survive a round trip.
    GameObject* child = CoreTest::NewGameObject("child");
    CoreTest::Attach(child, go);
    auto* copy = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
    const Bytes childBytes = Write(child->GetTransform());
    EXPECT_EQ(Read(*copy, childBytes), childBytes.size());
    EXPECT_EQ(copy->GetParent(), &t);
    EXPECT_EQ(copy->GetGameObjectPtr(), child);
    EXPECT_EQ(Write(*copy), childBytes);
    auto* parentCopy = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
    Read(*parentCopy, Write(t));
    EXPECT_EQ(parentCopy->GetLocalScaleType(), UniformScale);
    ASSERT_EQ(parentCopy->GetChildrenCount(), 1);
    EXPECT_EQ(parentCopy->GetChild(0), &child->GetTransform());
    parentCopy->GetChildrenInternal().Clear();
    DestroySingleObject(copy);
    DestroySingleObject(parentCopy);
}

TEST_F(CoreTransfer, TransformTypeTreeAndRemap) {
    GameObject* go = CoreTest::NewGameObject("root");
    GameObject* child = CoreTest::NewGameObject("child");
    CoreTest::Attach(child, go);
    roots.push_back(go);
    Transform& t = go->GetTransform();

    const TypeTree tree = TreeOf(t);
    std::vector<std::string> fields;
    for (const TypeTree& f : tree.m_Children) fields.push_back(f.m_Name.c_str() + std::string(":") + f.m_Type.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_LocalRotation:Quaternionf",
                                                "m_LocalPosition:Vector3f", "m_LocalScale:Vector3f",
                                                "m_Children:vector", "m_Father:PPtr<Transform>"}));
    auto it = tree.m_Children.begin();
    EXPECT_EQ((++it)->m_MetaFlag, 0x200800);
    EXPECT_EQ(it->m_ByteSize, 16);
    std::advance(it, 3);
    EXPECT_EQ(it->m_MetaFlag, 0x10041);
    EXPECT_EQ((++it)->m_MetaFlag, 0x10001);
    EXPECT_EQ(TreeOf(t, kTransferSkipHierarchyLinks).m_Children.size(), 3u);

    // Remapping visits the game object, the children and the father with the
    // meta flags of their fields, and stores the answers unresolved.
    Renumber renumber;
    const int childTransformID = child->GetTransform().GetInstanceID();
    renumber.table[childTransformID] = 424242;
    RemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&renumber);
    t.TransferRemap(remap);
    EXPECT_EQ(renumber.seen, (std::vector<std::pair<int, int>>{
                                 {go->GetInstanceID(), 0x10041}, {childTransformID, 0x10041}, {0, 0x10001}}));
    EXPECT_FALSE(t.GetChildrenInternal()[0].IsResolved());
    EXPECT_EQ(t.GetChildrenInternal()[0].GetInstanceID(), 424242);
    t.GetChildrenInternal()[0] = &child->GetTransform();

    RemapTransfer cloneRemap(kTransferSkipHierarchyLinks, true);
    Renumber none;
    cloneRemap.SetGenerateIDFunctor(&none);
    t.TransferRemap(cloneRemap);
    go->TransferRemap(cloneRemap);
    EXPECT_TRUE(none.seen.empty());
}

TEST_F(CoreTransfer, BehaviourAndComponentStreams) {
    GameObject* go = CoreTest::NewGameObject("host");
    roots.push_back(go);
    auto* light = CoreTest::CreateObject<CoreTest::Light>();
    go->AddComponentInternal(light);
    light->SetEnabled(false);
    Bytes expected;
    Put32(expected, go->GetInstanceID());
    Put32(expected, 0);
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(Write(*light), expected);
    EXPECT_TRUE(Write(*light, kTransferSkipHierarchyLinks) == Bytes({0, 0, 0, 0}));
    EXPECT_EQ(Dump(TreeOf(*light)),
              "Base:Behaviour(9,0x8000){m_GameObject:PPtr<GameObject>(8,0x10041){m_FileID:int(4,0x10041) "
              "m_PathID:int(4,0x10041)} m_Enabled:UInt8(1,0x4101)}");

    auto* filter = CoreTest::CreateObject<CoreTest::MeshFilter>();
    EXPECT_TRUE(Write(*filter, kTransferSkipHierarchyLinks).empty());
    EXPECT_TRUE(TreeOf(*filter, kTransferSkipHierarchyLinks).m_Children.empty());
    DestroySingleObject(filter);
}

// A concrete named asset for the tests (NamedObject itself is abstract).
class TestAsset : public NamedObject {
public:
    using NamedObject::NamedObject;
    uintptr_t NameWord() const { return m_Name.GetWord(); }
};

TEST(NamedObject, NamesAndTheirStream) {
    TestAsset asset(kMemBaseObject, kCreateObjectDefault);
    EXPECT_STREQ(asset.GetName(), "");
    asset.SetName("abc");
    const uintptr_t word = asset.NameWord();
    asset.SetName("abc");
    EXPECT_EQ(asset.NameWord(), word);
    EXPECT_EQ(Write(asset), (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0}));
    asset.SetName("");
    EXPECT_EQ(Write(asset), (Bytes{0, 0, 0, 0}));

    TestAsset read(kMemBaseObject, kCreateObjectDefault);
    Read(read, Bytes{5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0});
    EXPECT_STREQ(read.GetName(), "hello");
}

}  // namespace
