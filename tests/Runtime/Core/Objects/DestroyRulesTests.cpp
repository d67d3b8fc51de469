// Immediate destruction with its safety rules, and the batched deletion of
// game-object hierarchies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Support/FakePersistentManager.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using CoreTest::MeshFilter;
using Orvan::Component;
using Orvan::GameObject;

GameObject* NewRuled(const char* name, std::initializer_list<const char*> components) {
    GameObject* go = CreateGameObjectWithComponents(name, {"Transform"});
    AddComponentsByName(*go, components);
    return go;
}

bool Alive(int instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }

TEST(DestroyRules, DependenciesProtectRequiredComponents) {
    struct Case {
        std::initializer_list<const char*> components;
        int destroyed;
        bool force;
        const char* message;  // null: destroyed
    };
    const Case cases[] = {
        {{"HingeJoint"}, kClassRigidbody, false, "Can't remove Rigidbody because HingeJoint depends on it"},
        {{"HingeJoint"}, kClassRigidbody, true, nullptr},
        {{"TextMesh"}, kClassMeshRenderer, false, "Can't remove MeshRenderer because TextMesh depends on it"},
        {{"AudioSource", "AudioEchoFilter"}, kClassAudioSource, false, nullptr},  // an abstract requirement never blocks
        {{"BoxCollider", "BoxCollider"}, kClassBoxCollider, false, nullptr},
        {{}, kClassTransform, false,
         "Can't destroy Transform component of 'G'. If you want to destroy the game object, please call 'Destroy' on "
         "the game object instead. Destroying the transform component is not allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : Object::ClassIDToString(c.destroyed));
        GameObject* go = NewRuled("G", c.components);
        Component* target = go->FindComponentOfExactClass(c.destroyed);
        ASSERT_NE(target, nullptr);
        const int id = target->GetInstanceID();
        LogCapture log;
        DestroyObjectWithChecks(target, c.force);
        if (c.message) {
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(log.Entries()[0].instanceID, id);
            EXPECT_EQ(log.Entries()[0].mode, kLogError);
            EXPECT_TRUE(Alive(id));
            EXPECT_GE(go->GetComponentIndex(target), 0);
        } else {
            EXPECT_TRUE(log.Messages().empty());
            EXPECT_FALSE(Alive(id));
        }
        DestroyObjectWithChecks(go, false);
    }
}

TEST(DestroyRules, AnotherOfTheSameKindSatisfiesTheDependents) {
    GameObject* go = NewRuled("G", {"HingeJoint"});
    auto* spare = CoreTest::CreateObject<Component>(kClassRigidbody);
    go->LinkComponent(spare);  // two rigidbodies, past the rules
    EngineString error;
    EXPECT_TRUE(CanRemoveComponent(*spare, &error));
    EXPECT_TRUE(error.empty());
    DestroyObjectWithChecks(spare, false);
    Component* last = go->FindComponentOfExactClass(kClassRigidbody);
    EXPECT_FALSE(CanRemoveComponent(*last, &error));
    EXPECT_EQ(error, "Can't remove Rigidbody because HingeJoint depends on it");
    DestroyObjectWithChecks(go, false);
}

TEST(DestroyRules, RectTransformAndAssetBundleAreRefusedEvenWithForce) {
    GameObject* go = NewRuled("UI", {"Canvas"});
    Component* rect = go->FindComponentOfExactClass(kClassRectTransform);
    LogCapture log;
    DestroyObjectWithChecks(rect, true);
    Object* bundle = Object::CreateByClassID(kClassAssetBundle);
    DestroyObjectWithChecks(bundle, true);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "Can't destroy RectTransform component of 'UI'. If you want to destroy the game object, please call "
                  "'Destroy' on the game object instead. Destroying the RectTransform component is not allowed.",
                  "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset "
                  "bundle."}));
    EXPECT_EQ(log.Entries()[1].instanceID, bundle->GetInstanceID());
    EXPECT_TRUE(Alive(rect->GetInstanceID()));
    DestroySingleObject(bundle);

    // Any other asset goes at once.
    Object* texture = Object::CreateByClassID(kClassTexture2D);
    const int textureID = texture->GetInstanceID();
    DestroyObjectWithChecks(texture, false);
    EXPECT_FALSE(Alive(textureID));
    DestroyObjectWithChecks(go, false);
}

TEST(DestroyRules, GuardsRefuseWhileCallbacksRun) {
    GameObject* go = CoreTest::NewGameObject("go", {kClassMeshFilter, kClassMeshFilter});
    auto* first = static_cast<MeshFilter*>(go->GetComponentAtIndex(1));
    auto* second = static_cast<MeshFilter*>(go->GetComponentAtIndex(2));
    const int goID = go->GetInstanceID();

    LogCapture log;
    SetDisallowImmediateDestroy(true);
    DestroyObjectWithChecks(first, false);
    DestroyObjectWithChecks(go, false);
    SetDisallowImmediateDestroy(false);

    // From inside the game object's deactivation walk, then from its destruction.
    first->onDeactivate = [&](MeshFilter&, int kind) {
        if (kind == kDeactivateNormal) DestroyObjectWithChecks(second, false);
    };
    go->Deactivate();
    first->onDeactivate = nullptr;
    go->Activate();
    first->onWillDestroy = [&](MeshFilter&) {
        DestroyObjectWithChecks(second, false);
        DestroyObjectWithChecks(go, false);
    };
    DestroyObjectWithChecks(go, false);

    const std::vector<std::string> expected = {
        "Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks "
        "or OnValidate. You must use Destroy instead.",
        "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks "
        "or OnValidate. You must use Destroy instead.",
        "Cannot destroy Component while GameObject is being activated or deactivated.",
        "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.",
        "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.",
    };
    EXPECT_EQ(log.Messages(), expected);
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].instanceID, goID);
    EXPECT_EQ(entries[2].instanceID, goID);
    EXPECT_EQ(entries[3].instanceID, 0);
    EXPECT_FALSE(Alive(goID));
}

TEST(DestroyRules, AScriptBeingDestroyedIsNotDestroyedTwice) {
    CoreTest::FakeScriptingHooks hooks;
    CoreTest::FakeScriptClass hero{"Hero"};
    GameObject* go = CoreTest::NewGameObject("go");
    auto* script = static_cast<ScriptBehaviour*>(AddComponent(*go, kClassScriptBehaviour, &hero, nullptr));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(GetComponentDisplayName(*script), "Hero (Script)");
    EXPECT_EQ(GetComponentDisplayName(go->GetTransform()), "Transform");
    script->SetBeingDestroyed();
    LogCapture log;
    DestroyObjectWithChecks(script, false);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Destroying object multiple times. Don't use DestroyImmediate on "
                                                       "the same object in OnDisable or OnDestroy."});
    EXPECT_EQ(log.Entries()[0].instanceID, 0);
    EXPECT_TRUE(Alive(script->GetInstanceID()));
    DestroyObjectWithChecks(go, false);
}

TEST(DestroyRules, ComponentsWithoutOrOutsideTheirGameObject) {
    CoreTest::ClearEventLog();
    auto* lone = CoreTest::CreateObject<MeshFilter>();
    lone->tag = "lone";
    const int loneID = lone->GetInstanceID();
    DestroyObjectWithChecks(lone, false);
    EXPECT_FALSE(Alive(loneID));
    EXPECT_EQ(CoreTest::EventLog(), std::vector<std::string>{"lone.WillDestroy"});

    // Claims a game object that does not list it.
    GameObject* go = CoreTest::NewGameObject("go");
    auto* stray = CoreTest::CreateObject<MeshFilter>();
    stray->SetGameObjectInternal(go);
    const int strayID = stray->GetInstanceID();
    LogCapture log;
    DestroyObjectWithChecks(stray, true);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Component Removing internal failure"});
    EXPECT_FALSE(Alive(strayID));
    DestroyObjectWithChecks(go, false);
}

TEST(DestroyRules, AHierarchyIsDeactivatedMarkedAndDeletedDeepestFirst) {
    CoreTest::FakePersistentManager files;
    GameObject* root = CoreTest::NewGameObject("R", {kClassMeshFilter});
    GameObject* a = CoreTest::NewGameObject("A", {kClassMeshFilter});
    GameObject* a1 = CoreTest::NewGameObject("A1", {kClassMeshFilter});
    GameObject* b = CoreTest::NewGameObject("B", {kClassMeshFilter});
    GameObject* outside = CoreTest::NewGameObject("Outside");
    CoreTest::Attach(root, outside);
    CoreTest::Attach(a, root);
    CoreTest::Attach(a1, a);
    CoreTest::Attach(b, root);
    a1->GetComponentAtIndex(1)->SetIsPersistent(true);

    std::vector<std::string> deleted;
    auto record = [](void* data, Object* object, int kind) {
        if (kind == 2)
            static_cast<std::vector<std::string>*>(data)->push_back(std::string(object->GetName()) + ":" +
                                                                   object->GetClassName());
    };
    for (GameObject* go : {root, a, a1, b})
        for (Object* object : {static_cast<Object*>(go), static_cast<Object*>(go->GetComponentAtIndex(0)),
                               static_cast<Object*>(go->GetComponentAtIndex(1))})
            Object::AddEventCallback(object, record, &deleted);
    const int persistentID = a1->GetComponentAtIndex(1)->GetInstanceID();

    CoreTest::ClearEventLog();
    DestroyObjectWithChecks(root, false);
    EXPECT_EQ(CoreTest::EventLog(),
              (std::vector<std::string>{"A1.Deactivate3", "A.Deactivate3", "B.Deactivate3", "R.Deactivate3",
                                        "R.WillDestroy", "A.WillDestroy", "A1.WillDestroy", "B.WillDestroy"}));
    EXPECT_EQ(deleted, (std::vector<std::string>{"A1:Transform", "A1:MeshFilter", "A1:GameObject", "A:Transform",
                                                 "A:MeshFilter", "A:GameObject", "B:Transform", "B:MeshFilter",
                                                 "B:GameObject", "R:Transform", "R:MeshFilter", "R:GameObject"}));
    ASSERT_EQ(files.unpersisted.size(), 1u);
    EXPECT_EQ(files.unpersisted[0].instanceID, persistentID);
    EXPECT_EQ(files.unpersisted[0].mode, 1);
    EXPECT_EQ(outside->GetTransform().GetChildrenCount(), 0);
    DestroyObjectWithChecks(outside, false);
}

TEST(DestroyRules, ADescendantInAnActivationWalkSurvivesAsARoot) {
    GameObject* root = CoreTest::NewGameObject("R");
    GameObject* child = CoreTest::NewGameObject("C", {kClassMeshFilter});
    GameObject* grandchild = CoreTest::NewGameObject("G");
    CoreTest::Attach(child, root);
    CoreTest::Attach(grandchild, child);
    const int rootID = root->GetInstanceID();
    auto* filter = static_cast<MeshFilter*>(child->GetComponentAtIndex(1));
    filter->onDeactivate = [&](MeshFilter&, int kind) {
        if (kind == kDeactivateNormal) DestroyObjectWithChecks(root, false);
    };
    LogCapture log;
    child->Deactivate();
    filter->onDeactivate = nullptr;

    EXPECT_FALSE(Alive(rootID));
    EXPECT_EQ(child->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(grandchild->GetTransform().GetParent(), &child->GetTransform());
    int refusals = 0;
    for (const LogCapture::Entry& entry : log.Entries())
        if (entry.text.rfind("Cannot destroy GameObject while it is being activated or deactivated.", 0) == 0) {
            ++refusals;
            EXPECT_EQ(entry.instanceID, child->GetInstanceID());
        }
    EXPECT_EQ(refusals, 2);  // once in each pass
    DestroyObjectWithChecks(child, false);
}

TEST(DestroyRules, DestroyByInstanceIDSkipsWhatIsGone) {
    Object* kept = Object::CreateByClassID(kClassMaterial);
    Object* gone = Object::CreateByClassID(kClassMaterial);
    const int ids[] = {kept->GetInstanceID(), gone->GetInstanceID(), 123456};
    DestroySingleObject(gone);
    DestroyObjectsByInstanceID(ids, 3);
    EXPECT_FALSE(Alive(ids[0]));
}

}  // namespace
