#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using CoreTest::Attach;
using CoreTest::EventLog;
using CoreTest::MeshFilter;
using CoreTest::NewGameObject;
using Orvan::GameObject;

MeshFilter* Filter(GameObject* go, const char* tag) {
    auto* f = go->QueryComponent<MeshFilter>();
    f->tag = tag;
    return f;
}

// root -> child -> grandchild, each with one recording component.
class Hierarchy : public ::testing::Test {
protected:
    void SetUp() override {
        root = NewGameObject("root", {kClassMeshFilter});
        child = NewGameObject("child", {kClassMeshFilter});
        grandchild = NewGameObject("grandchild", {kClassMeshFilter});
        Attach(child, root);
        Attach(grandchild, child);
        CoreTest::ClearEventLog();
    }
    void TearDown() override { CoreTest::DestroyHierarchy(root); }

    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
};

TEST_F(Hierarchy, DeactivationReachesTheDeepestComponentsFirst) {
    root->Deactivate(kDeactivateNormal);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"grandchild.Deactivate0", "child.Deactivate0",
                                                    "root.Deactivate0"}));
    EXPECT_FALSE(grandchild->IsActive());
    EXPECT_TRUE(grandchild->IsSelfActive());
    EXPECT_FALSE(root->GetActiveListNode().IsInList());

    // Activation only queues; the components wake after the walk.
    CoreTest::ClearEventLog();
    root->Activate();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"grandchild.AfterLoad8", "child.AfterLoad8", "root.AfterLoad8"}));
    EXPECT_TRUE(grandchild->IsActive());
    EXPECT_TRUE(grandchild->GetActiveListNode().IsInList());
}

TEST_F(Hierarchy, ScriptsWakeLastInExecutionOrder) {
    CoreTest::FakeScriptingHooks hooks;
    auto* late = CoreTest::CreateObject<ScriptBehaviour>();
    auto* early = CoreTest::CreateObject<ScriptBehaviour>();
    hooks.scripts[late].executionOrder = 5;
    hooks.scripts[early].executionOrder = -5;
    root->Deactivate();
    grandchild->AddComponentInternal(late);
    root->AddComponentInternal(early);
    CoreTest::ClearEventLog();

    hooks.onAdded = [&](ScriptBehaviour& b) {
        EventLog().push_back("script" + std::to_string(hooks.scripts[&b].executionOrder));
    };
    root->Activate();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"grandchild.AfterLoad8", "child.AfterLoad8", "root.AfterLoad8",
                                                    "script-5", "script5"}));
    EXPECT_TRUE(early->IsAddedToManager());
    EXPECT_TRUE(late->IsAddedToManager());
}

TEST_F(Hierarchy, ReenteringTheWalkIsRefusedAndTheOuterWalkCompletes) {
    // Switching its own game object back on from inside the deactivation.
    MeshFilter* f = Filter(child, "child");
    f->onDeactivate = [](MeshFilter& self, int) { self.GetGameObject().Activate(); };
    LogCapture log;
    root->Deactivate();
    ASSERT_EQ(log.Messages(), std::vector<std::string>{"GameObject is already being activated or deactivated."});
    EXPECT_EQ(log.Entries()[0].instanceID, child->GetInstanceID());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"grandchild.Deactivate0", "child.Deactivate0",
                                                    "root.Deactivate0"}));
    EXPECT_FALSE(root->IsActivating());
    EXPECT_FALSE(child->IsActive());
}

TEST_F(Hierarchy, OwnFlagChangesUnderAnInactiveParent) {
    root->Deactivate();
    CoreTest::ClearEventLog();
    // Only the own flag changes: no walk, nobody told.
    child->Deactivate();
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_TRUE(EventLog().empty());
    // The walk runs but the state stays inactive: nobody woken, nothing linked.
    child->Activate();
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsActive());
    EXPECT_TRUE(EventLog().empty());
    EXPECT_FALSE(child->GetActiveListNode().IsInList());
    // Activating an active object, or deactivating an inactive one, does nothing.
    root->Activate();
    CoreTest::ClearEventLog();
    root->Activate();
    child->Deactivate();
    child->Deactivate();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"grandchild.Deactivate0", "child.Deactivate0"}));
}

TEST(GameObject, AnUnknownStateCountsAsChangedAndPersistentObjectsAreInactive) {
    // An object of a loaded asset file stays inactive with its own flag set.
    auto* loaded = static_cast<GameObject*>(Object::CreateByClassID(kClassGameObject));
    loaded->SetIsPersistent(true);
    loaded->Activate();
    EXPECT_TRUE(loaded->IsSelfActive());
    EXPECT_FALSE(loaded->IsActive());

    // Never asked: the walk counts it as changed and tells its components.
    auto* fresh = static_cast<GameObject*>(Object::CreateByClassID(kClassGameObject));
    fresh->LinkComponent(CoreTest::CreateObject<Transform>());
    fresh->LinkComponent(CoreTest::CreateObject<MeshFilter>());
    Filter(fresh, "fresh");
    EXPECT_EQ(fresh->GetActiveCacheInternal(), 255);
    CoreTest::ClearEventLog();
    fresh->UpdateActivation(kDeactivateNormal);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"fresh.Deactivate0"});

    loaded->SetIsPersistent(false);
    CoreTest::DestroyHierarchy(loaded);
    CoreTest::DestroyHierarchy(fresh);
}

TEST(GameObject, AddingAComponentFollowsItsSteps) {
    GameObject* go = NewGameObject("go", {kClassMeshFilter});
    auto* listener = go->QueryComponent<MeshFilter>();
    go->SetHideFlags(0x5);
    CoreTest::ClearEventLog();
    listener->messages.clear();

    auto* added = CoreTest::CreateObject<MeshFilter>();
    added->tag = "added";
    added->contributedFlags = kGameObjectWantsVelocityChange;
    go->AddComponentInternal(added);
    EXPECT_EQ(added->GetHideFlags(), 0x5);
    EXPECT_EQ(added->GetGameObjectPtr(), go);
    EXPECT_EQ(go->GetComponentIndex(added), 2);
    EXPECT_EQ(listener->messages, std::vector<std::string>{"OnDidAddComponent"});
    // The transform adds its bit: a MeshFilter here handles "OnTransformChanged".
    EXPECT_EQ(go->GetSupportedFlags(), uint32_t(kGameObjectWantsVelocityChange | kGameObjectWantsTransformChanged));
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"added.AfterLoad8", "go.Flags40", "added.Flags40"}));

    // Removal tells nobody but refreshes the flags word.
    CoreTest::ClearEventLog();
    go->RemoveComponentAtIndex(2);
    EXPECT_EQ(added->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(go->GetSupportedFlags(), uint32_t(kGameObjectWantsTransformChanged));
    EXPECT_EQ(EventLog(), std::vector<std::string>{"go.Flags8"});
    EXPECT_EQ(go->CountComponentsDerivedFrom(kClassComponent), 2);
    EXPECT_EQ(go->FindComponentOfExactClass(kClassTransform), go->QueryTransform());
    EXPECT_EQ(go->FindComponentDerivedFrom(kClassBehaviour), nullptr);
    EXPECT_EQ(go->FindConflictingComponent(kClassMeshFilter), nullptr);  // no sprite renderer here

    // A component whose game object does not list it is appended again.
    LogCapture log;
    added->SetGameObjectInternal(go);
    added->CheckConsistency();
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"CheckConsistency: GameObject does not reference component MeshFilter. Fixing."});
    EXPECT_EQ(go->GetComponentIndex(added), 2);
    CoreTest::DestroyHierarchy(go);
}

TEST(GameObject, ComponentWithoutGameObject) {
    auto* lone = CoreTest::CreateObject<MeshFilter>();
    EXPECT_STREQ(lone->GetName(), "MeshFilter");
    lone->SetName("ignored");
    lone->SendMessage(kOnLayersChanged);
    LogCapture log;
    lone->CheckConsistency();
    EXPECT_TRUE(log.Messages().empty());
    DestroySingleObject(lone);
}

TEST(GameObject, LayerNameAndDestructionFlags) {
    GameObject* go = NewGameObject("go", {kClassMeshFilter});
    auto* f = go->QueryComponent<MeshFilter>();
    f->messages.clear();
    go->SetLayer(go->GetLayer());  // the same layer still notifies
    EXPECT_EQ(f->messages, std::vector<std::string>{"OnLayersChanged"});
    {
        LogCapture log;
        go->SetLayer(32);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                      "A game object can only be in one layer. The layer needs to be in the range "
                                      "[0...31]"});
        EXPECT_EQ(log.Entries()[0].instanceID, 0);
    }
    EXPECT_EQ(go->GetLayer(), 0u);
    EXPECT_EQ(f->messages.size(), 1u);

    go->SetName("renamed");
    EXPECT_STREQ(f->GetName(), "renamed");
    f->SetName("byComponent");
    EXPECT_STREQ(go->GetName(), "byComponent");

    // Under destruction the flags word drops to 0 and nobody hears of it.
    f->contributedFlags = 0x20;
    go->UpdateFlagsAndNotify();
    EXPECT_EQ(go->GetSupportedFlags(), 0x28u);
    CoreTest::ClearEventLog();
    go->MarkBeingDestroyed();
    go->UpdateFlagsAndNotify();
    EXPECT_EQ(go->GetSupportedFlags(), 0u);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"byComponent.WillDestroy"});
    CoreTest::DestroyHierarchy(go);
}

TEST(GameObject, ActiveListsKeepTheOrderOfLinking) {
    ASSERT_NE(Orvan::GetActiveGameObjectLists(), nullptr);
    List<GameObject>& tagged = Orvan::GetActiveGameObjectLists()->tagged;
    GameObject* a = NewGameObject("a");
    GameObject* b = NewGameObject("b");
    b->SetTag(5);
    a->SetTag(5);
    std::vector<GameObject*> order;
    for (auto* node = tagged.First(); node; node = tagged.Next(node)) order.push_back(node->GetOwner());
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], b);
    EXPECT_EQ(order.back(), a);
    a->Deactivate();
    EXPECT_FALSE(a->GetActiveListNode().IsInList());
    CoreTest::DestroyHierarchy(a);
    CoreTest::DestroyHierarchy(b);
}

}  // namespace
