// The generic lookups and typed helpers over the engine's searches, and the
// object calls they end in.
#include <string>

#include "Platform/ScriptRuntime/List.h"
#include "Runtime/Core/Transform/Transform.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TypedHelpers.h"
#include "ScriptAPI/Vector3.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::Behaviour;
using OrvanEngine::Camera;
using OrvanEngine::Component;
using OrvanEngine::GameObject;
using OrvanEngine::Light;
using OrvanEngine::Object;
using OrvanEngine::Transform;
using scenetest::Thrown;
using sr::Str;
template <class T>
using ListOf = System::Collections::Generic::List<sr::Ref<T>>;

class GenericLookups : public scenetest::SceneFixture {
protected:
    // parent (light) > middle (light, inactive) > leaf (light)
    void SetUp() override {
        SceneFixture::SetUp();
        parent = GameObject::Create(Str("Parent"));
        middle = GameObject::Create(Str("Middle"));
        leaf = GameObject::Create(Str("Leaf"));
        middle->get_transform()->set_parent(parent->get_transform());
        leaf->get_transform()->set_parent(middle->get_transform());
        for (const sr::Ref<GameObject>& go : {parent, middle, leaf}) lights.push_back(go->AddComponent<Light>());
        middle->SetActive(false);
    }
    sr::Ref<GameObject> parent, middle, leaf;
    std::vector<sr::Ref<Light>> lights;
};

TEST_F(GenericLookups, ChildSearchesLeaveInactiveObjectsOutUnlessAsked) {
    EXPECT_EQ(parent->GetComponentsInChildren<Light>()->Length(), 1);
    auto all = parent->GetComponentsInChildren<Light>(true);
    ASSERT_EQ(all->Length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE((*all)[i] == lights[size_t(i)]) << i;
    // Through a component, and into a list.
    EXPECT_EQ(lights[0]->GetComponentsInChildren<Light>()->Length(), 1);
    sr::Ref<ListOf<Light>> list = ListOf<Light>::New();
    lights[0]->GetComponentsInChildren<Light>(true, list);
    EXPECT_EQ(list->Count(), 3);
    // The own-object search takes inactive objects.
    EXPECT_EQ(middle->GetComponents<Light>()->Length(), 1);
    EXPECT_EQ(lights[1]->GetComponents<Light>()->Length(), 1);
}

TEST_F(GenericLookups, SingleLookupsGiveATOrNull) {
    EXPECT_TRUE(parent->GetComponent<Behaviour>() == lights[0]);  // a base class
    EXPECT_TRUE(parent->GetComponent<Camera>() == nullptr);
    EXPECT_TRUE(lights[0]->GetComponent<Transform>() == parent->get_transform());
    EXPECT_TRUE(lights[0]->GetComponent<Camera>() == nullptr);
    EXPECT_TRUE(parent->GetComponentInChildren<Light>() == lights[0]);
    EXPECT_TRUE(lights[0]->GetComponentInChildren<Camera>() == nullptr);
    // An inactive object skips itself and its inactive ancestors.
    EXPECT_TRUE(leaf->GetComponentInParent<Light>() == lights[0]);
    sr::Ref<GameObject> below = GameObject::Create(Str("Below"));
    below->get_transform()->set_parent(leaf->get_transform());
    EXPECT_TRUE(below->GetComponentInParent<Light>() == lights[0]);
    sr::Ref<ListOf<Light>> list = ListOf<Light>::New();
    below->GetComponentsInParent<Light>(true, list);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_TRUE((*list)[0] == lights[2]);  // towards the root
    list = ListOf<Light>::New();
    leaf->GetComponents<Light>(list);
    EXPECT_EQ(list->Count(), 1);
}

TEST_F(GenericLookups, SceneSearchesSkipHiddenObjectsAndConvertByCasting) {
    auto found = Object::FindObjectsOfType<Light>();
    auto contains = [&](const sr::Ref<Light>& light) {
        for (const sr::Ref<Light>& l : *Object::FindObjectsOfType<Light>())
            if (l == light) return true;
        return false;
    };
    EXPECT_TRUE(found->Length() >= 1);
    EXPECT_TRUE(contains(lights[0]));
    EXPECT_FALSE(contains(lights[1]));  // inactive
    parent->set_hideFlags(OrvanEngine::HideFlags::DontSave);
    EXPECT_FALSE(contains(lights[0]));  // the flags reach the components
    parent->set_hideFlags(OrvanEngine::HideFlags::None);
    EXPECT_TRUE(contains(lights[0]));
    EXPECT_TRUE(Object::FindObjectOfType<OrvanEngine::GUIText>() == nullptr);

    EXPECT_TRUE(OrvanEngine::Resources::ConvertObjects<Light>(nullptr) == nullptr);
    auto mixed = sr::Array<sr::Ref<Component>>::New(2);
    (*mixed)[0] = lights[0];
    (*mixed)[1] = parent->get_transform();
    EXPECT_EQ(Thrown([&] { OrvanEngine::Resources::ConvertObjects<Light>(mixed); }).rfind("System.InvalidCastException", 0),
              0u);
    EXPECT_EQ(Thrown([&] { Object::FindObjectOfType(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(GenericLookups, InstantiateCopiesFillsTheArrayUnderTheSourcesParentAndRaisesForZero) {
    sr::Ref<sr::Array<sr::Ref<Light>>> copies;
    int32_t index = -1;
    OrvanEngine::InstantiateCopies<Light>(lights[2], copies, 3, index);
    ASSERT_EQ(copies->Length(), 3);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE((*copies)[0] == lights[2]);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE((*copies)[i] != nullptr);
        EXPECT_TRUE((*copies)[i]->get_transform()->get_parent() == middle->get_transform()) << i;
        EXPECT_EQ((*copies)[i]->get_gameObject()->get_name()->ToUtf8(), "Leaf(Clone)");
    }
    EXPECT_EQ(Thrown([&] { OrvanEngine::InstantiateCopies<Light>(lights[2], copies, 0, index); })
                  .rfind("System.IndexOutOfRangeException", 0),
              0u);
}

TEST_F(GenericLookups, TheCachedComponentIsKeptUntilItsObjectDiesAndAMissingOneRaises) {
    sr::Ref<GameObject> spare = GameObject::Create(Str("Spare"));
    spare->AddComponent<Light>();
    sr::Ref<Light> first = OrvanEngine::FindCachedComponent<Light>();
    ASSERT_TRUE(first != nullptr);
    EXPECT_TRUE(OrvanEngine::FindCachedComponent<Light>() == first);
    Object::DestroyImmediate(first->get_gameObject());
    sr::Ref<Light> next = OrvanEngine::FindCachedComponent<Light>();
    EXPECT_TRUE(next != nullptr);
    EXPECT_FALSE(next == first);
    EXPECT_EQ(Thrown([] { OrvanEngine::FindCachedComponent<OrvanEngine::GUIText>(); })
                  .rfind("System.NullReferenceException", 0),
              0u);
}

TEST_F(GenericLookups, TypedHelpers) {
    OrvanEngine::CheckArgumentType<Light>(nullptr);
    OrvanEngine::CheckArgumentType<Behaviour>(lights[0]);
    EXPECT_EQ(Thrown([&] { OrvanEngine::CheckArgumentType<Light>(parent->get_transform()); })
                  .rfind("System.ArgumentException: Invalid argument type: OrvanEngine.Transform", 0),
              0u);

    EXPECT_TRUE(OrvanEngine::IsEventTarget<Light>(lights[0]));
    EXPECT_FALSE(OrvanEngine::IsEventTarget<Light>(lights[1]));  // in an inactive object
    EXPECT_FALSE(OrvanEngine::IsEventTarget<Camera>(lights[0]));
    EXPECT_TRUE(OrvanEngine::IsEventTarget<Transform>(parent->get_transform()));  // no behaviour

    auto hasLight = [](const sr::Ref<GameObject>& go) { return go->GetComponent<Light>() != nullptr; };
    sr::Ref<GameObject> bare = GameObject::Create(Str("Bare"));
    bare->get_transform()->set_parent(leaf->get_transform());
    EXPECT_TRUE(OrvanEngine::FindEventHandler<Light>(bare, hasLight) == leaf);
    EXPECT_TRUE(OrvanEngine::FindEventHandler<Light>(nullptr, hasLight) == nullptr);

    // The object's own light is not searched; the parent's is found.
    EXPECT_TRUE(OrvanEngine::FindComponentInParents<Light>(leaf) == lights[1]);
    EXPECT_EQ(Thrown([&] { OrvanEngine::FindComponentInParents<Light>(parent); })
                  .rfind("System.NullReferenceException", 0),
              0u);

    auto byLight = [](const sr::Ref<Component>& c) { return sr::Ref<Component>(c->GetComponent<Light>().get()); };
    auto none = [](const sr::Ref<Component>&) { return sr::Ref<Component>(); };
    EXPECT_TRUE(OrvanEngine::FindComponentInHierarchy<Light>(bare->get_transform(), byLight, none) == lights[2]);
    // Found on the component itself, a root needs no parent; a miss on a root raises.
    EXPECT_TRUE(OrvanEngine::FindComponentInHierarchy<Light>(lights[0], byLight, none) == lights[0]);
    EXPECT_EQ(Thrown([&] { OrvanEngine::FindComponentInHierarchy<Camera>(parent->get_transform(), none, none); })
                  .rfind("System.NullReferenceException", 0),
              0u);
}

TEST_F(GenericLookups, AnInstantiatedCopyTakesThePlaceItIsGiven) {
    const OrvanEngine::Vector3 position(1, 2, 3);
    const OrvanEngine::Quaternion rotation = OrvanEngine::Quaternion::get_identity();
    sr::Ref<Object> copy = Object::Instantiate(lights[0], position, rotation);
    sr::Ref<Light> light = Object::As<Light>(copy);
    ASSERT_TRUE(light != nullptr);
    const Vector3f placed =
        static_cast<::Transform*>(light->get_transform()->GetCachedPtr())->GetPosition();
    EXPECT_EQ(placed.x, 1.0f);
    EXPECT_EQ(placed.z, 3.0f);
    EXPECT_EQ(Thrown([&] { Object::Instantiate(nullptr, position, rotation); }).rfind("System.ArgumentException", 0),
              0u);
    // A dead object is no null reference to the check but fails to resolve.
    Object::DestroyImmediate(lights[2]);
    EXPECT_EQ(Thrown([&] { Object::Instantiate(lights[2], position, rotation); })
                  .rfind("System.NullReferenceException", 0),
              0u);
    Object::DontDestroyOnLoad(lights[2]);  // dead: ignored
}

}  // namespace
