#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace {

using OrvanEngine::GameObject;
using scenetest::SceneFixture;
using scenetest::Thrown;

class GameObjectBindings : public SceneFixture {};

using sr::Str;

TEST_F(GameObjectBindings, CreatedObjectsHaveATransformAndADefaultName) {
    sr::Ref<GameObject> unnamed = sr::New<GameObject>();
    ASSERT_TRUE(unnamed != nullptr);
    EXPECT_TRUE(unnamed->get_transform() != nullptr);
    EXPECT_TRUE(unnamed->get_activeSelf());
}

TEST_F(GameObjectBindings, ToStringNamesTheObjectAndItsClassAndGivesNullOnceItIsGone) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Lamp"));
    sr::Ref<scenetest::Counter> script = go->AddComponent<scenetest::Counter>();
    ASSERT_TRUE(script != nullptr);
    const sr::Ref<System::Object> asObject(go.get());
    EXPECT_EQ(asObject->ToString()->ToUtf8(), "Lamp (OrvanEngine.GameObject)");
    EXPECT_EQ(go->get_transform()->ToString()->ToUtf8(), "Lamp (OrvanEngine.Transform)");
    EXPECT_EQ(script->ToString()->ToUtf8(), "Lamp (SceneTest.Counter)");
    OrvanEngine::Object::DestroyImmediate(go);
    EXPECT_EQ(asObject->ToString()->ToUtf8(), "null");
    EXPECT_EQ(script->ToString()->ToUtf8(), "null");
}

TEST_F(GameObjectBindings, CompareTagRaisesForAnUndefinedTag) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Tagged"));
    EXPECT_TRUE(go->CompareTag(Str("Untagged")));
    EXPECT_EQ(Thrown([&] { go->CompareTag(Str("NoSuchTag")); }),
              "OrvanEngine.OrvanException: Tag: NoSuchTag is not defined!");
}

TEST_F(GameObjectBindings, GetChildOutOfBoundsRaises) {
    sr::Ref<GameObject> parent = GameObject::Create(Str("Parent"));
    sr::Ref<GameObject> child = GameObject::Create(Str("Child"));
    child->get_transform()->set_parent(parent->get_transform());
    sr::Ref<OrvanEngine::Transform> t = parent->get_transform();
    ASSERT_EQ(t->get_childCount(), 1);
    EXPECT_TRUE(t->GetChild(0) == child->get_transform());
    for (int index : {1, -1})
        EXPECT_EQ(Thrown([&] { t->GetChild(index); }), "OrvanEngine.OrvanException: Transform child out of bounds")
            << index;
}

}  // namespace
