// Cloning assets and game-object hierarchies: names, remapped references,
// placement and waking, and the block stream the copies go through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ObjectCloning.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using CoreTest::MeshFilter;
using CoreTest::WorldParticleCollider;
using Orvan::Component;
using Orvan::GameObject;

WorldParticleCollider* AddReferences(GameObject* go) {
    auto* c = CoreTest::CreateObject<WorldParticleCollider>();
    go->AddComponentInternal(c);
    return c;
}

TEST(ObjectCloning, AnAssetIsClonedAloneWithItsNameSuffixed) {
    Object* material = Object::CreateByClassID(kClassMaterial);
    material->SetName("Shiny");
    material->SetHideFlags(2);
    Object* clone = CloneObject(material);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, material);
    EXPECT_EQ(clone->GetStoredClassID(), kClassMaterial);
    EXPECT_LT(clone->GetInstanceID(), 0);
    EXPECT_STREQ(clone->GetName(), "Shiny(Clone)");
    EXPECT_EQ(clone->GetHideFlags(), 0);
    Object* cloneOfClone = CloneObject(clone);
    EXPECT_STREQ(cloneOfClone->GetName(), "Shiny(Clone)(Clone)");
    EXPECT_EQ(CloneObject(nullptr), nullptr);
    for (Object* o : {material, clone, cloneOfClone}) DestroySingleObject(o);
}

TEST(ObjectCloning, ReferencesIntoTheClonedHierarchyAreRemapped) {
    GameObject* parent = CoreTest::NewGameObject("P");
    GameObject* root = CoreTest::NewGameObject("R", {kClassMeshFilter});
    GameObject* child = CoreTest::NewGameObject("A");
    CoreTest::Attach(root, parent);
    CoreTest::Attach(child, root);
    Object* asset = Object::CreateByClassID(kClassMaterial);
    WorldParticleCollider* rootRefs = AddReferences(root);
    WorldParticleCollider* childRefs = AddReferences(child);
    rootRefs->target = childRefs;       // inside
    rootRefs->other = asset;            // an asset
    rootRefs->number = 42;
    childRefs->target = parent;         // outside: the source's parent
    childRefs->other = &root->GetTransform();  // inside
    root->SetHideFlags(2);

    CoreTest::ClearEventLog();
    Object* cloned = CloneObject(rootRefs);  // a component clones its whole game object
    auto* cloneRefs = dynamic_cast<WorldParticleCollider*>(cloned);
    ASSERT_NE(cloneRefs, nullptr);
    GameObject* rootClone = cloneRefs->GetGameObjectPtr();
    ASSERT_NE(rootClone, nullptr);
    EXPECT_NE(rootClone, root);
    EXPECT_STREQ(rootClone->GetName(), "R(Clone)");
    EXPECT_EQ(rootClone->GetComponentCount(), 3);
    EXPECT_EQ(rootClone->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(rootClone->GetHideFlags(), 0);
    EXPECT_TRUE(rootClone->IsActive());
    ASSERT_EQ(rootClone->GetTransform().GetChildrenCount(), 1);
    GameObject* childClone = rootClone->GetTransform().GetChild(0)->GetGameObjectPtr();
    ASSERT_NE(childClone, nullptr);
    EXPECT_NE(childClone, child);
    EXPECT_STREQ(childClone->GetName(), "A");
    auto* childCloneRefs = childClone->QueryComponent<WorldParticleCollider>();
    ASSERT_NE(childCloneRefs, nullptr);

    EXPECT_EQ(cloneRefs->target.GetInstanceID(), childCloneRefs->GetInstanceID());
    EXPECT_EQ(cloneRefs->other.GetInstanceID(), asset->GetInstanceID());
    EXPECT_EQ(cloneRefs->number, 42);
    EXPECT_EQ(childCloneRefs->target.GetInstanceID(), parent->GetInstanceID());
    EXPECT_EQ(childCloneRefs->other.GetInstanceID(), rootClone->GetTransform().GetInstanceID());
    // The sources are untouched.
    EXPECT_EQ(rootRefs->target.GetInstanceID(), childRefs->GetInstanceID());
    EXPECT_EQ(root->GetTransform().GetParent(), &parent->GetTransform());
    // The clones woke up as created from code.
    const std::vector<std::string>& log = CoreTest::EventLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "R(Clone).AfterLoad4"), log.end());

    DestroyObjectWithChecks(rootClone, false);
    DestroyObjectWithChecks(parent, false);
    DestroySingleObject(asset);
}

TEST(ObjectCloning, AChildIsClonedWithItsDescendantsOnlyAndPlacedBeforeWaking) {
    GameObject* root = CoreTest::NewGameObject("R");
    GameObject* child = CoreTest::NewGameObject("C", {kClassMeshFilter});
    GameObject* grandchild = CoreTest::NewGameObject("G", {kClassMeshFilter});
    CoreTest::Attach(child, root);
    CoreTest::Attach(grandchild, child);
    root->GetTransform().SetPosition(Vector3f(10, 0, 0));

    std::vector<Vector3f> seenAtWake;
    MeshFilter::onAnyAfterLoad = [&](MeshFilter& f, int mode) {
        if (mode == kAfterLoadCreatedFromCode) seenAtWake.push_back(f.GetGameObject().GetTransform().GetPosition());
    };
    Object* cloned = InstantiateObject(child, Vector3f(1, 2, 3), Quaternionf::Identity());
    MeshFilter::onAnyAfterLoad = nullptr;
    auto* clone = DynamicCastToGameObject(cloned);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), "C(Clone)");
    EXPECT_EQ(clone->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(clone->GetTransform().GetPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(clone->GetTransform().GetChildrenCount(), 1);
    EXPECT_STREQ(clone->GetTransform().GetChild(0)->GetName(), "G");
    ASSERT_EQ(seenAtWake.size(), 2u);
    EXPECT_EQ(seenAtWake[0], Vector3f(1, 2, 3));
    EXPECT_EQ(DynamicCastToComponent(clone), nullptr);
    EXPECT_EQ(DynamicCastToGameObject(nullptr), nullptr);
    DestroyObjectWithChecks(clone, false);
    DestroyObjectWithChecks(root, false);
}

TEST(ObjectCloning, AGameObjectWithoutTransformKeepsItsComponents) {
    auto* go = CoreTest::CreateObject<GameObject>();
    go->SetName("Bare");
    go->LinkComponent(CoreTest::CreateObject<Component>(kClassMeshFilter));
    auto* clone = DynamicCastToGameObject(CloneObject(go));
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetComponentCount(), 1);
    EXPECT_EQ(clone->GetComponentClassIDAtIndex(0), kClassMeshFilter);
    EXPECT_EQ(clone->GetComponentAtIndex(0)->GetGameObjectPtr(), clone);
    DestroyObjectWithChecks(clone, false);
    DestroyObjectWithChecks(go, false);
}

TEST(ObjectCloning, RemapTableKeepsOnePairPerSource) {
    CloneRemapTable table;
    table.Insert(-20, -100);
    table.Insert(-40, -102);
    table.Insert(-20, -104);  // the first pair stays
    table.Insert(5000, -106);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.GetPairs().front().first, -40);
    EXPECT_EQ(table.Find(-20), -100);
    EXPECT_EQ(table.Find(7), 0);
    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(functor.MapID(5000, 0), -106);
    EXPECT_EQ(functor.MapID(6000, 0), 6000);
}

TEST(ObjectCloning, BlockStreamKeepsOnlyTheBlocksItNeeds) {
    BlockMemoryCacheWriter stream(kMemTempAlloc);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    stream.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(stream.GetBlockCount(), 3u);
    EXPECT_EQ(end - begin, 256);
    EXPECT_EQ(stream.GetLockCount(), 1);
    stream.UnlockCacheBlock(2);
    EXPECT_EQ(stream.GetLockCount(), 0);
    EXPECT_TRUE(stream.CompleteWriting(600));
    EXPECT_EQ(stream.GetBlockCount(), 3u);
    EXPECT_EQ(stream.GetFileLength(), 600u);
    EXPECT_TRUE(stream.CompleteWriting(255));
    EXPECT_EQ(stream.GetBlockCount(), 1u);
    EXPECT_STREQ(stream.GetPathName(), "MemoryStream");
    EXPECT_EQ(stream.GetCacheSize(), 256u);
    LogCapture log;
    EXPECT_EQ(stream.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"GetAddressOfMemory called on CacheWriterBase which does not support it"});
}

}  // namespace
