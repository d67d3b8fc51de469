#include <gtest/gtest.h>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPITestSupport.h"

namespace {

using namespace OrvanEngine;
using apitest::Call;
using Args = std::vector<std::string>;

class GameObjectApi : public ::testing::Test {
protected:
    void SetUp() override {
        apitest::Scene().Reset();
        apitest::ClearCalls();
    }
    static std::vector<Call> Only(const InternalCallCellBase& cell) { return apitest::CallsTo(cell.Name()); }
};

TEST_F(GameObjectApi, ShorterOverloadsFillInTheDocumentedDefaults) {
    sr::Ref<GameObject> go = apitest::Scene().Add("Hero")->gameObject;
    sr::Ref<System::Object> value = sr::Box(int32_t{3});
    go->SendMessage(sr::Str("Jump"));
    go->SendMessage(sr::Str("Jump"), value);
    go->SendMessage(sr::Str("Jump"), SendMessageOptions::NoReceiverRequired);
    go->SendMessage(sr::Str("Jump"), nullptr, SendMessageOptions::NoReceiverRequired);
    go->BroadcastMessage(sr::Str("Hit"));
    go->BroadcastMessage(sr::Str("Hit"), SendMessageOptions::NoReceiverRequired);
    go->BroadcastMessage(sr::Str("Hit"), sr::Str("why"), SendMessageOptions::RequireReceiver);

    std::vector<Call> sends = Only(InternalCalls::GameObject_SendMessage);
    ASSERT_EQ(sends.size(), 4u);
    EXPECT_EQ(sends[0].args, (Args{"Hero", "\"Jump\"", "null", "options 0"}));
    EXPECT_EQ(sends[1].args, (Args{"Hero", "\"Jump\"", "Int32", "options 0"}));
    EXPECT_EQ(sends[2].args, (Args{"Hero", "\"Jump\"", "null", "options 1"}));
    EXPECT_EQ(sends[3].args, sends[2].args);  // the short form and the full form with the defaults agree
    std::vector<Call> broadcasts = Only(InternalCalls::GameObject_BroadcastMessage);
    ASSERT_EQ(broadcasts.size(), 3u);
    EXPECT_EQ(broadcasts[0].args, (Args{"Hero", "\"Hit\"", "null", "options 0"}));
    EXPECT_EQ(broadcasts[1].args, (Args{"Hero", "\"Hit\"", "null", "options 1"}));
    EXPECT_EQ(broadcasts[2].args, (Args{"Hero", "\"Hit\"", "\"why\"", "options 0"}));
}

TEST_F(GameObjectApi, ComponentQueriesPassTheirFlags) {
    apitest::FakeNode* root = apitest::Scene().Add("Root");
    apitest::FakeNode* hidden = apitest::Scene().Add("Hidden", root, false);
    apitest::FakeNode* shown = apitest::Scene().Add("Shown", root);
    apitest::Scene().AddComponent(root, Rigidbody::StaticClass());
    apitest::Scene().AddComponent(hidden, Rigidbody::StaticClass());
    apitest::Scene().AddComponent(shown, Rigidbody::StaticClass());
    sr::Ref<GameObject> go = root->gameObject;
    auto type = sr::GetSystemType<Rigidbody>();

    auto own = go->GetComponents(type);
    ASSERT_EQ(own->Length(), 1);
    EXPECT_EQ(own->GetClass(), sr::Array<sr::Ref<Component>>::StaticClass());  // a plain component array
    EXPECT_EQ(go->GetComponentsInChildren(type)->Length(), 2);  // the inactive child left out
    EXPECT_EQ(go->GetComponentsInChildren(type, true)->Length(), 3);
    sr::Ref<sr::Array<sr::Ref<Rigidbody>>> typed = go->GetComponents<Rigidbody>();
    ASSERT_EQ(typed->Length(), 1);
    EXPECT_EQ((*typed)[0].get(), root->components[1].get());

    std::vector<Call> calls = Only(InternalCalls::GameObject_GetComponentsInternal);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args, (Args{"Root", "typeof Rigidbody", "false", "false", "true", "false"}));
    EXPECT_EQ(calls[1].args, (Args{"Root", "typeof Rigidbody", "false", "true", "false", "false"}));
    EXPECT_EQ(calls[2].args, (Args{"Root", "typeof Rigidbody", "false", "true", "true", "false"}));
    EXPECT_EQ(calls[3].args, (Args{"Root", "typeof Rigidbody", "true", "false", "true", "false"}));
}

TEST_F(GameObjectApi, RenamedMembersCallTheirInternalCalls) {
    sr::Ref<GameObject> go = apitest::Scene().Add("Node")->gameObject;
    go->GetComponent(sr::Str("Rigidbody"));
    go->AddComponent(sr::GetSystemType<Collider>());
    GameObject::FindWithTag(sr::Str("Player"));
    EXPECT_EQ(Only(InternalCalls::GameObject_GetComponentByName)[0].args, (Args{"Node", "\"Rigidbody\""}));
    EXPECT_EQ(Only(InternalCalls::GameObject_AddComponentWithType)[0].args, (Args{"Node", "typeof Collider"}));
    EXPECT_EQ(Only(InternalCalls::GameObject_FindGameObjectWithTag)[0].args, (Args{"\"Player\""}));
    EXPECT_EQ(go->get_layer(), 7);
    go->set_layer(9);
    EXPECT_EQ(Only(InternalCalls::GameObject_SetLayer)[0].args, (Args{"Node", "9"}));
    EXPECT_EQ(go->get_tag(), "Untagged");
    EXPECT_TRUE(go->CompareTag(sr::Str("Untagged")));
    EXPECT_EQ(go->get_rigidbody(), nullptr);
    EXPECT_EQ(go->get_gameObject().get(), go.get());
    EXPECT_EQ(GameObject::Find(sr::Str("Node")).get(), go.get());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(sr::Str("x"))->Length(), 1);
}

TEST_F(GameObjectApi, ConstructorsCreateThenAddComponentsInOrder) {
    sr::Ref<GameObject> unnamed = sr::New<GameObject>();
    EXPECT_TRUE(unnamed);
    auto types = sr::NewArray<sr::Ref<System::Type>>(3);
    (*types)[0] = sr::GetSystemType<Rigidbody>();
    (*types)[1] = sr::GetSystemType<System::String>();  // no component: the engine gives null, the loop goes on
    (*types)[2] = sr::GetSystemType<Collider>();
    sr::Ref<GameObject> named = GameObject::Create(sr::Str("Crate"), types);
    EXPECT_NE(named->GetComponent<Collider>(), nullptr);

    std::vector<Call> creates = Only(InternalCalls::GameObject_CreateGameObject);
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].args[1], "null");
    EXPECT_EQ(creates[1].args, (Args{"Crate", "\"Crate\""}));
    std::vector<Call> adds = Only(InternalCalls::GameObject_AddComponentWithType);
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(adds[0].args[1], "typeof Rigidbody");
    EXPECT_EQ(adds[1].args[1], "typeof String");
    EXPECT_EQ(adds[2].args[1], "typeof Collider");

    apitest::ClearCalls();
    EXPECT_THROW(GameObject::Create(sr::Str("Empty"), nullptr), sr::Error<System::NullReferenceException>);
    EXPECT_EQ(Only(InternalCalls::GameObject_CreateGameObject).size(), 1u);  // the object exists first
}

TEST_F(GameObjectApi, ComponentInChildrenSkipsInactiveSubtrees) {
    apitest::FakeNode* root = apitest::Scene().Add("Root");
    apitest::FakeNode* off = apitest::Scene().Add("Off", root, false);
    apitest::FakeNode* underOff = apitest::Scene().Add("UnderOff", off);  // active itself, inactive in the hierarchy
    apitest::FakeNode* later = apitest::Scene().Add("Later", root);
    apitest::Scene().AddComponent(off, Camera::StaticClass());
    apitest::Scene().AddComponent(underOff, Camera::StaticClass());
    auto type = sr::GetSystemType<Camera>();

    EXPECT_EQ(off->gameObject->GetComponentInChildren(type), nullptr);
    EXPECT_EQ(root->gameObject->GetComponentInChildren(type), nullptr);
    // The walk still went through the inactive children.
    EXPECT_EQ(Only(InternalCalls::Transform_GetChild).size(), 4u);

    sr::Ref<Component> laterCamera = apitest::Scene().AddComponent(later, Camera::StaticClass());
    EXPECT_EQ(root->gameObject->GetComponentInChildren(type).get(), laterCamera.get());
    sr::Ref<Component> rootCamera = apitest::Scene().AddComponent(root, Camera::StaticClass());
    EXPECT_EQ(root->gameObject->GetComponentInChildren<Camera>().get(), rootCamera.get());  // itself first
}

TEST_F(GameObjectApi, ComponentInParentWalksUpThroughActiveParents) {
    apitest::FakeNode* root = apitest::Scene().Add("Root");
    apitest::FakeNode* middle = apitest::Scene().Add("Middle", root);
    apitest::FakeNode* leaf = apitest::Scene().Add("Leaf", middle);
    auto type = sr::GetSystemType<Light>();
    EXPECT_EQ(root->gameObject->GetComponentInParent(type), nullptr);  // a root without one: null, no error
    sr::Ref<Component> light = apitest::Scene().AddComponent(root, Light::StaticClass());
    EXPECT_EQ(leaf->gameObject->GetComponentInParent(type).get(), light.get());
    EXPECT_EQ(Only(InternalCalls::Transform_Parent).size(), 3u);  // root's, leaf's, middle's
}

}  // namespace
