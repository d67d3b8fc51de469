// The broadcast to active game objects, the tag and main-camera searches, the
// component searches and the text form of objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using CoreTest::MeshFilter;
using Orvan::Component;
using Orvan::GameObject;

// A game object under a chosen runtime ID, with a Transform and a MeshFilter.
GameObject* NewWithID(int instanceID, const char* name, bool active = true) {
    auto* go = static_cast<GameObject*>(Object::CreateByClassID(kClassGameObject, instanceID));
    go->Reset();
    go->SetName(name);
    go->OnAfterLoad(kAfterLoadCreatedFromCode);
    if (active) go->Activate();
    go->AddComponentInternal(CoreTest::CreateObject<Transform>());
    go->AddComponentInternal(CoreTest::CreateObject<Component>(kClassMeshFilter));
    return go;
}

MeshFilter* FilterOf(GameObject* go) { return go->QueryComponent<MeshFilter>(); }

TEST(GameObjectQueries, BroadcastGoesByAscendingInstanceID) {
    GameObject* later = NewWithID(-14, "later");
    GameObject* earlier = NewWithID(-20, "earlier");
    GameObject* asleep = NewWithID(-18, "asleep", false);
    std::vector<std::string> receivers;
    for (GameObject* go : {later, earlier, asleep})
        FilterOf(go)->onMessage = [&receivers](MeshFilter& f, const MessageIdentifier& m, MessageData&) {
            if (std::string(m.name) == "OnApplicationPause") receivers.push_back(f.GetName());
        };
    MessageData data = MessageData::Bool(true);
    SendMessageToActiveGameObjects(kOnApplicationPause, data);
    EXPECT_EQ(receivers, (std::vector<std::string>{"earlier", "later"}));

    // The first receiver deactivates the next one and wakes a sleeping one:
    // neither receives this broadcast.
    receivers.clear();
    FilterOf(earlier)->onMessage = [&](MeshFilter& f, const MessageIdentifier& m, MessageData&) {
        if (std::string(m.name) != "OnApplicationPause") return;
        receivers.push_back(f.GetName());
        later->Deactivate();
        asleep->Activate();
    };
    SendMessageToActiveGameObjects(kOnApplicationPause, data);
    EXPECT_EQ(receivers, std::vector<std::string>{"earlier"});
    for (GameObject* go : {later, earlier, asleep}) CoreTest::DestroyHierarchy(go);
}

TEST(GameObjectQueries, TagsFindActiveGameObjectsOldestFirst) {
    GameObject* first = CoreTest::NewGameObject("first");
    GameObject* untagged = CoreTest::NewGameObject("untagged");
    GameObject* second = CoreTest::NewGameObject("second");
    GameObject* inactive = CoreTest::NewGameObject("inactive", {}, false);
    for (GameObject* go : {first, second, inactive}) go->SetTag(20007);
    EXPECT_EQ(FindGameObjectWithTag(20007), first);
    std::vector<GameObject*> all;
    FindGameObjectsWithTag(20007, all);
    EXPECT_EQ(all, (std::vector<GameObject*>{first, second}));
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr);
    EXPECT_EQ(FindGameObjectWithTag(20007 + 65536), nullptr);
    for (GameObject* go : {first, untagged, second, inactive}) CoreTest::DestroyHierarchy(go);
}

TEST(GameObjectQueries, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    auto camera = [](GameObject* go) {
        auto* c = CoreTest::CreateObject<Component>(kClassCamera);
        go->AddComponentInternal(c);
        return static_cast<Behaviour*>(c);
    };
    GameObject* hidden = CoreTest::NewGameObject("hidden", {}, false);
    GameObject* a = CoreTest::NewGameObject("a");
    GameObject* b = CoreTest::NewGameObject("b");
    Behaviour* hiddenCamera = camera(hidden);
    Behaviour* cameraA = camera(a);
    Behaviour* cameraB = camera(b);
    for (GameObject* go : {hidden, a, b}) go->SetTag(5);
    ASSERT_NE(hiddenCamera, nullptr);
    EXPECT_EQ(FindMainCamera(), cameraA);
    cameraA->SetEnabled(false);
    EXPECT_EQ(FindMainCamera(), cameraB);
    b->Deactivate();
    EXPECT_EQ(FindMainCamera(), nullptr);
    for (GameObject* go : {hidden, a, b}) CoreTest::DestroyHierarchy(go);
}

TEST(GameObjectQueries, ComponentSearchesUpAndDownTheHierarchy) {
    GameObject* root = CoreTest::NewGameObject("root", {kClassMeshFilter, kClassLight});
    GameObject* off = CoreTest::NewGameObject("off", {kClassLight});
    GameObject* below = CoreTest::NewGameObject("below", {kClassLight});
    GameObject* on = CoreTest::NewGameObject("on", {kClassMeshFilter, kClassLight});
    CoreTest::Attach(off, root);
    CoreTest::Attach(below, off);
    CoreTest::Attach(on, root);
    off->Deactivate();

    auto names = [](const std::vector<Component*>& list) {
        std::vector<std::string> out;
        for (Component* c : list) out.push_back(std::string(c->GetName()) + "." + c->GetClassName());
        return out;
    };
    std::vector<Component*> found;
    GetComponentsInChildren(*root, false, kClassBehaviour, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"root.Light", "on.Light"}));
    found.clear();
    GetComponentsInChildren(*root, true, kClassBehaviour, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"root.Light", "off.Light", "below.Light", "on.Light"}));
    found.clear();
    GetComponentsOfExactClassInChildren(*root, kClassLight, found);
    EXPECT_EQ(found.size(), 4u);
    found.clear();
    GetComponentsOfExactClassInChildren(*root, kClassBehaviour, found);
    EXPECT_TRUE(found.empty());

    EXPECT_EQ(on->GetComponentInParents(kClassMeshFilter), on->QueryComponent<MeshFilter>());
    EXPECT_EQ(below->GetComponentInParents(kClassMeshFilter), root->QueryComponent<MeshFilter>());
    EXPECT_EQ(below->GetComponentInParents(kClassBehaviour), nullptr);  // exact class only
    EXPECT_EQ(GetComponent(*on, kClassBehaviour, nullptr), on->GetComponentAtIndex(2));
    DestroyObjectWithChecks(root, false);
}

TEST(GameObjectQueries, ScriptComponentsAndTextForms) {
    CoreTest::FakeScriptingHooks hooks;
    CoreTest::FakeScriptClass mover{"Mover", "Game"};
    CoreTest::FakeScriptClass fastMover{"FastMover", "", &mover};
    Object* asset = Object::CreateByClassID(kClassScriptAsset);
    hooks.assets[asset] = CoreTest::FakeScriptAsset{&mover};

    GameObject* hero = CreateGameObjectWithComponents("Hero", {"Transform"});
    Component* fast = AddComponent(*hero, kClassScriptBehaviour, &fastMover, nullptr);
    Component* plain = AddComponent(*hero, kClassScriptBehaviour, &mover, nullptr);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetComponent(*hero, kClassScriptBehaviour, asset), fast);  // a derived script counts
    EXPECT_EQ(GetComponent(*hero, kClassScriptBehaviour, nullptr), nullptr);
    EXPECT_EQ(DynamicCastToScriptBehaviour(fast), fast);
    EXPECT_EQ(DynamicCastToScriptBehaviour(hero), nullptr);
    EXPECT_EQ(DynamicCastToScriptBehaviour(nullptr), nullptr);

    EXPECT_EQ(ObjectToString(&hero->GetTransform()), "Hero (OrvanEngine.Transform)");
    EXPECT_EQ(ObjectToString(hero), "Hero (OrvanEngine.GameObject)");
    EXPECT_EQ(ObjectToString(plain), "Hero (Game.Mover)");
    EXPECT_EQ(ObjectToString(fast), "Hero (FastMover)");
    EXPECT_EQ(ObjectToString(nullptr), "null");
    DestroyObjectWithChecks(hero, false);
    DestroySingleObject(asset);
}

}  // namespace
