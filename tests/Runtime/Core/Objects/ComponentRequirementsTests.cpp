// The component rules (required, conflicting and single-instance classes,
// script rules) and a game object's consistency with the single-transform rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/SingleTransformRule.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using Orvan::Component;
using Orvan::GameObject;

std::vector<int> ClassesOf(const GameObject& go) {
    std::vector<int> classes;
    for (int i = 0; i < go.GetComponentCount(); ++i) classes.push_back(go.GetComponentAtIndex(i)->GetClassID());
    return classes;
}

// A game object "G" with only a Transform (made by the rules themselves).
class ComponentRulesTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Discard(); }

    // A new "G" in place of the current one.
    void Fresh() {
        Discard();
        m_GameObject = CreateGameObjectWithComponents("G", {"Transform"});
        ASSERT_NE(m_GameObject, nullptr);
        m_ID = m_GameObject->GetInstanceID();
    }
    void Discard() {
        if (m_ID && Object::FindLoadedObject(m_ID)) DestroyObjectWithChecks(m_GameObject, true);
        m_ID = 0;
    }
    Component* Add(int classID, std::string* error = nullptr) {
        EngineString text;
        Component* c = AddComponent(*m_GameObject, classID, nullptr, &text);
        if (error) *error = text.c_str();
        return c;
    }
    Component* AddByName(const char* name, std::string* error = nullptr) {
        EngineString text;
        Component* c = AddComponent(*m_GameObject, name, &text);
        if (error) *error = text.c_str();
        return c;
    }

    GameObject* m_GameObject = nullptr;
    int m_ID = 0;
};

TEST(ComponentRuleTables, RulesExpandOverDerivedClasses) {
    EXPECT_EQ(GetRequiredComponentClasses(kClassHingeJoint), ComponentClassList{kClassRigidbody});
    EXPECT_EQ(GetRequiredComponentClasses(kClassTextMesh), (ComponentClassList{kClassTransform, kClassMeshRenderer}));
    EXPECT_EQ(GetRequiredComponentClasses(kClassHingeJoint2D), (ComponentClassList{kClassTransform, kClassRigidbody2D}));
    EXPECT_EQ(GetRequiredComponentClasses(kClassAudioEchoFilter), ComponentClassList{kClassAudioBehaviour});
    EXPECT_EQ(GetRequiredComponentClasses(kClassMeshRenderer), ComponentClassList{kClassTransform});
    EXPECT_TRUE(GetRequiredComponentClasses(kClassGameObject).empty());
    EXPECT_EQ(GetConflictingComponentClasses(kClassBoxCollider),
              (ComponentClassList{kClassRigidbody2D, kClassCollider2D, kClassJoint2D}));
    EXPECT_EQ(GetConflictingComponentClasses(kClassSpriteRenderer), (ComponentClassList{kClassMeshRenderer, kClassMeshFilter}));
    for (int classID : {kClassBoxCollider, kClassAudioSource, kClassScriptBehaviour, kClassHingeJoint})
        EXPECT_TRUE(DoesComponentAllowMultipleInclusion(classID)) << classID;
    for (int classID : {kClassRigidbody, kClassCamera, kClassAudioListener, kClassWheelCollider, kClassCollider})
        EXPECT_FALSE(DoesComponentAllowMultipleInclusion(classID)) << classID;
}

TEST_F(ComponentRulesTest, RequirementsAreAddedFirst) {
    struct Case {
        int classID;
        std::vector<int> after;
    };
    const Case cases[] = {
        {kClassHingeJoint, {kClassTransform, kClassRigidbody, kClassHingeJoint}},
        {kClassTextMesh, {kClassTransform, kClassMeshRenderer, kClassTextMesh}},
        {kClassHingeJoint2D, {kClassTransform, kClassRigidbody2D, kClassHingeJoint2D}},
        {kClassCanvas, {kClassRectTransform, kClassCanvas}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Object::ClassIDToString(c.classID));
        Fresh();
        Component* added = Add(c.classID);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetClassID(), c.classID);
        EXPECT_EQ(ClassesOf(*m_GameObject), c.after);
        EXPECT_EQ(added->GetGameObjectPtr(), m_GameObject);
    }
}

TEST_F(ComponentRulesTest, RefusalsNameTheirReasonAndAddNothing) {
    struct Case {
        std::vector<int> before;
        int classID;
        const char* message;
    };
    const Case cases[] = {
        {{}, kClassAudioEchoFilter,
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object "
         "'G' first."},
        {{kClassCircleCollider2D}, kClassBoxCollider,
         "Can't add component 'BoxCollider' to G because it conflicts with the existing 'CircleCollider2D' derived "
         "component!"},
        {{kClassRigidbody}, kClassHingeJoint2D,
         "Can't add component 'HingeJoint2D' to G because it conflicts with the existing 'Rigidbody' derived component!"},
        {{kClassRigidbody}, kClassRigidbody,
         "Can't add component 'Rigidbody' to G because such a component is already added to the game object!"},
        {{kClassWheelCollider}, kClassWheelCollider,
         "Can't add component 'WheelCollider' to G because such a component is already added to the game object!"},
        {{}, kClassRenderer,
         "Cannot add component of type 'Renderer' because it is abstract. Add component of type that is derived from "
         "'Renderer' instead."},
        {{}, kClassMaterial, "Can't add component because 'Material' is not derived from Component."},
        {{kClassCanvas}, kClassTransform,
         "Can't add component 'Transform' to G because such a component is already added to the game object!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Fresh();
        for (int classID : c.before) ASSERT_NE(Add(classID), nullptr);
        const std::vector<int> before = ClassesOf(*m_GameObject);
        std::string error;
        EXPECT_EQ(Add(c.classID, &error), nullptr);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(ClassesOf(*m_GameObject), before);
    }
}

TEST_F(ComponentRulesTest, SeveralOfAKindWhereAllowed) {
    ASSERT_NE(Add(kClassBoxCollider), nullptr);
    EXPECT_NE(Add(kClassBoxCollider), nullptr);
    EXPECT_NE(Add(kClassWheelCollider), nullptr);  // another class of collider
    EXPECT_NE(Add(kClassAudioSource), nullptr);
    EXPECT_NE(Add(kClassAudioSource), nullptr);
    EXPECT_NE(Add(kClassAudioEchoFilter), nullptr);  // an audio source is there now
}

TEST_F(ComponentRulesTest, ByName) {
    std::string error;
    Component* rigidbody = AddByName("OrvanEngine.Rigidbody", &error);
    ASSERT_NE(rigidbody, nullptr);
    EXPECT_EQ(rigidbody->GetClassID(), kClassRigidbody);
    EXPECT_EQ(AddByName("Material", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Material' is not derived from Component.");
    EXPECT_EQ(AddByName("NoSuchThing", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'NoSuchThing' doesn't exist!");

    // A second Transform through the creation step alone.
    EngineString direct;
    EXPECT_EQ(CreateAndAddComponent(*m_GameObject, kClassTransform, nullptr, &direct), nullptr);
    EXPECT_EQ(direct, "Can't add a Transform component because one is already added.");

    // Each failure of a list is logged as an error; the rest are still added.
    LogCapture log;
    AddComponentsByName(*m_GameObject, {"NoSuchThing", "MeshFilter", nullptr, "Light"});
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Can't add component because class 'NoSuchThing' doesn't exist!"});
    EXPECT_EQ(log.Entries()[0].mode, kLogError);
    EXPECT_EQ(log.Entries()[0].instanceID, 0);
    EXPECT_EQ(ClassesOf(*m_GameObject), (std::vector<int>{kClassTransform, kClassRigidbody, kClassMeshFilter}));
}

TEST_F(ComponentRulesTest, ARectTransformReplacesTheTransformAndKeepsItsPlace) {
    GameObject* parent = CreateGameObjectWithComponents("P", {"Transform"});
    GameObject* child = CreateGameObjectWithComponents("C", {"Transform"});
    CoreTest::Attach(m_GameObject, parent);
    CoreTest::Attach(child, m_GameObject);
    m_GameObject->GetTransform().SetLocalPosition(Vector3f(1, 2, 3));
    ASSERT_NE(Add(kClassMeshFilter), nullptr);

    Component* rect = Add(kClassRectTransform);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(ClassesOf(*m_GameObject), (std::vector<int>{kClassRectTransform, kClassMeshFilter}));
    auto& kept = static_cast<Transform&>(*rect);
    EXPECT_EQ(kept.GetParent(), &parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().GetChild(0), &kept);
    ASSERT_EQ(kept.GetChildrenCount(), 1);
    EXPECT_EQ(kept.GetChild(0), &child->GetTransform());
    EXPECT_EQ(child->GetTransform().GetParent(), &kept);
    EXPECT_EQ(kept.GetLocalPosition(), Vector3f(1, 2, 3));
    DestroyObjectWithChecks(parent, false);
}

// The script rules: check codes, one per game object, required script types.
class ScriptRulesTest : public ComponentRulesTest {
protected:
    Object* NewAsset(CoreTest::FakeScriptClass& scriptClass, const char* name, int checkCode = 0, bool editor = false) {
        Object* asset = Object::CreateByClassID(kClassScriptAsset);
        asset->SetName(name);
        hooks.assets[asset] = CoreTest::FakeScriptAsset{&scriptClass, checkCode, editor};
        m_Assets.push_back(asset);
        return asset;
    }
    void TearDown() override {
        ComponentRulesTest::TearDown();
        for (Object* asset : m_Assets) DestroySingleObject(asset);
        m_Assets.clear();
    }
    Component* AddScript(CoreTest::FakeScriptClass& scriptClass, std::string* error = nullptr) {
        EngineString text;
        Component* c = AddComponent(*m_GameObject, kClassScriptBehaviour, &scriptClass, &text);
        if (error) *error = text.c_str();
        return c;
    }

    CoreTest::FakeScriptingHooks hooks;
    std::vector<Object*> m_Assets;
};

TEST_F(ScriptRulesTest, CheckCodesRefuseUnusableScripts) {
    const struct {
        int code;
        bool editor;
        const char* message;
    } cases[] = {
        {-3, true, "Can't add script behaviour Bad. The scripts file name does not match the name of the class defined in "
                   "the script!"},
        {-4, true, "Can't add script behaviour Bad because it is an editor script. To attach a script it needs to be "
                   "outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Bad. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Bad. The script class can't be abstract!"},
        {-1, false, "Script Bad has not finished compilation yet. Please wait until compilation of the script has "
                    "finished and try again."},
        {-6, false, "Can't add script behaviour Bad. Generic ScriptBehaviours are not supported!"},
        {-2, false, "Can't add script behaviour Bad. The script needs to derive from ScriptBehaviour!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CoreTest::FakeScriptClass bad{"Bad"};
        NewAsset(bad, "Bad", c.code, c.editor);
        std::string error;
        EXPECT_EQ(AddScript(bad, &error), nullptr);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(m_GameObject->GetComponentCount(), 1);
        for (Object* asset : m_Assets) DestroySingleObject(asset);
        m_Assets.clear();
        hooks.assets.clear();
    }
}

TEST_F(ScriptRulesTest, RequiredTypesComeFirstInArrayOrder) {
    CoreTest::FakeScriptClass engineRigidbody{"Rigidbody", "orvanengine"};
    CoreTest::FakeScriptClass helper{"Helper"};
    CoreTest::FakeScriptClass unregistered{"Unregistered"};
    CoreTest::FakeScriptClass hero{"Hero", "Game"};
    hero.required = {&engineRigidbody, nullptr, &unregistered, &helper};
    NewAsset(helper, "Helper");
    NewAsset(hero, "Hero");

    Component* added = AddScript(hero);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ClassesOf(*m_GameObject),
              (std::vector<int>{kClassTransform, kClassRigidbody, kClassScriptBehaviour, kClassScriptBehaviour}));
    EXPECT_EQ(hooks.GetScriptClass(*static_cast<ScriptBehaviour*>(m_GameObject->GetComponentAtIndex(2))), &helper);
    EXPECT_EQ(hooks.GetScriptClass(*static_cast<ScriptBehaviour*>(added)), &hero);
    EXPECT_EQ(added, m_GameObject->GetComponentAtIndex(3));
    EXPECT_EQ(hooks.boundWith, (std::vector<std::string>{"script", "script"}));

    // A class without script object is bound by class alone.
    CoreTest::FakeScriptClass loose{"Loose"};
    ASSERT_NE(AddScript(loose), nullptr);
    EXPECT_EQ(hooks.boundWith.back(), "class");
}

TEST_F(ScriptRulesTest, OnePerGameObjectCountsDerivedScripts) {
    CoreTest::FakeScriptClass manager{"Manager"};
    manager.single = &manager;
    CoreTest::FakeScriptClass special{"SpecialManager", "", &manager};
    special.single = &manager;
    NewAsset(manager, "Manager");
    NewAsset(special, "SpecialManager");

    ASSERT_NE(AddScript(special), nullptr);
    std::string error;
    EXPECT_EQ(AddScript(manager, &error), nullptr);
    EXPECT_EQ(error,
              "Can't add 'Manager' to G because a 'SpecialManager' is already added to the game object!\nA GameObject can "
              "only contain one 'Manager' component");
    EXPECT_EQ(AddScript(special, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'SpecialManager' to G because a 'SpecialManager' is already added to the game object!\nA "
                     "GameObject can only contain one 'Manager' component");

    CoreTest::FakeScriptClass solo{"Solo"};
    solo.single = &solo;
    NewAsset(solo, "Solo");
    ASSERT_NE(AddScript(solo), nullptr);
    EXPECT_EQ(AddScript(solo, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Solo' to G because a 'Solo' is already added to the game object!");
}

TEST_F(ScriptRulesTest, AScriptThatDestroysItselfWhileBoundYieldsNothing) {
    CoreTest::FakeScriptClass selfish{"Selfish"};
    NewAsset(selfish, "Selfish");
    hooks.onBound = [](ScriptBehaviour& b) { DestroyObjectWithChecks(&b, true); };
    EXPECT_EQ(AddScript(selfish), nullptr);
    EXPECT_EQ(ClassesOf(*m_GameObject), std::vector<int>{kClassTransform});
}

TEST(GameObjectConsistency, AMissingTransformIsAddedFirst) {
    auto* go = CoreTest::CreateObject<GameObject>();
    go->SetName("Empty");
    LogCapture log;
    go->CheckConsistency();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Transform component could not be found on game object. Adding one!"});
    EXPECT_EQ(log.Entries()[0].instanceID, go->GetInstanceID());
    EXPECT_EQ(ClassesOf(*go), std::vector<int>{kClassTransform});

    // A transform behind another component moves to the front by a swap.
    auto* filter = CoreTest::CreateObject<Component>(kClassMeshFilter);
    auto* light = CoreTest::CreateObject<Component>(kClassLight);
    Transform* transform = go->QueryTransform();
    go->RemoveComponentAtIndex(0);
    go->LinkComponent(filter);
    go->LinkComponent(light);
    go->LinkComponent(transform);
    go->CheckConsistency();
    EXPECT_EQ(ClassesOf(*go), (std::vector<int>{kClassTransform, kClassLight, kClassMeshFilter}));
    DestroyObjectWithChecks(go, false);
}

TEST(GameObjectConsistency, BrokenEntriesAreDroppedOrRepaired) {
    GameObject* go = CoreTest::NewGameObject("go");
    GameObject* other = CoreTest::NewGameObject("other", {kClassMeshFilter});
    auto* foreign = other->QueryComponent<CoreTest::MeshFilter>();
    auto* orphan = CoreTest::CreateObject<CoreTest::MeshFilter>();
    GameObject::Container& list = go->GetComponentContainerInternal();
    list.push_back(GameObject::ComponentPair{kClassMeshFilter, foreign});
    list.push_back(GameObject::ComponentPair{kClassLight, nullptr});
    list.push_back(GameObject::ComponentPair{kClassMeshFilter, orphan});
    GameObject::ComponentPair unloadable{kClassLight, nullptr};
    unloadable.component.SetInstanceID(987654);
    list.push_back(unloadable);

    LogCapture log;
    go->CheckConsistency();
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Component Light could not be loaded when loading game object. Cleaning up!",
                                  "Component Light could not be loaded when loading game object. Cleaning up!",
                                  "Failed to load component (MeshFilter)! Removing it!",
                                  "Component (MeshFilter) has a broken GameObject reference. Fixing!"}));
    EXPECT_EQ(ClassesOf(*go), (std::vector<int>{kClassTransform, kClassMeshFilter}));
    EXPECT_EQ(orphan->GetGameObjectPtr(), go);
    // The other game object's component is hidden, not destroyed.
    EXPECT_EQ(foreign->GetHideFlags(), 13);
    EXPECT_EQ(foreign->GetGameObjectPtr(), other);
    DestroyObjectWithChecks(go, false);
    DestroyObjectWithChecks(other, false);
}

TEST(GameObjectConsistency, SurplusTransformsMergeIntoTheKeptOne) {
    // Two transforms: the later merges into the first, its children after the first's own.
    GameObject* go = CoreTest::NewGameObject("go");
    GameObject* a = CoreTest::NewGameObject("a");
    GameObject* b = CoreTest::NewGameObject("b");
    GameObject* holder = CoreTest::NewGameObject("holder");
    CoreTest::Attach(a, go);
    CoreTest::Attach(b, holder);
    Transform* first = go->QueryTransform();
    first->SetLocalPosition(Vector3f(1, 0, 0));
    Transform* second = &holder->GetTransform();
    second->SetLocalPosition(Vector3f(9, 9, 9));
    holder->RemoveComponentAtIndex(0);
    go->LinkComponent(second);
    const int secondID = second->GetInstanceID();
    go->CheckConsistency();
    EXPECT_EQ(ClassesOf(*go), std::vector<int>{kClassTransform});
    EXPECT_EQ(Object::FindLoadedObject(secondID), nullptr);
    ASSERT_EQ(first->GetChildrenCount(), 2);
    EXPECT_EQ(first->GetChild(0), &a->GetTransform());
    EXPECT_EQ(first->GetChild(1), &b->GetTransform());
    EXPECT_EQ(b->GetTransform().GetParent(), first);
    EXPECT_EQ(first->GetLocalPosition(), Vector3f(1, 0, 0));  // same class: no local values copied
    DestroyObjectWithChecks(go, false);
    DestroySingleObject(holder);

    // A persistent game object is left exactly as it is.
    GameObject* stored = CoreTest::NewGameObject("stored", {kClassMeshFilter});
    auto* extra = CoreTest::CreateObject<Transform>();
    stored->LinkComponent(extra);
    stored->SetIsPersistent(true);
    stored->CheckConsistency();
    EXPECT_EQ(ClassesOf(*stored), (std::vector<int>{kClassTransform, kClassMeshFilter, kClassTransform}));
    stored->SetIsPersistent(false);
    stored->RemoveComponentAtIndex(2);
    DestroySingleObject(extra);
    DestroyObjectWithChecks(stored, false);
}

TEST(GameObjectConsistency, ARectTransformWinsAClassMismatchWhicheverComesFirst) {
    for (bool rectFirst : {true, false}) {
        SCOPED_TRACE(rectFirst);
        GameObject* go = CoreTest::CreateObject<GameObject>();
        GameObject* root = CoreTest::NewGameObject("root");
        auto* plain = CoreTest::CreateObject<Transform>();
        auto* rect = CoreTest::CreateObject<Transform>(kClassRectTransform);
        go->LinkComponent(rectFirst ? rect : plain);
        go->LinkComponent(rectFirst ? plain : rect);
        plain->SetLocalPosition(Vector3f(4, 5, 6));
        root->GetTransform().GetChildrenInternal().push_back(plain);
        plain->SetParentInstanceIDInternal(root->GetTransform().GetInstanceID());
        go->CheckConsistency();
        EXPECT_EQ(ClassesOf(*go), std::vector<int>{kClassRectTransform});
        EXPECT_EQ(rect->GetParent(), &root->GetTransform());
        EXPECT_EQ(root->GetTransform().GetChild(0), rect);
        EXPECT_EQ(rect->GetLocalPosition(), Vector3f(4, 5, 6));
        DestroyObjectWithChecks(root, false);
    }
}

TEST(GameObjectConsistency, NearlyEqualUsesARelativeAndAnAbsoluteTolerance) {
    EXPECT_TRUE(NearlyEqual(Vector2f(1.0000001f, 2.0f), Vector2f(1.0f, 2.0f)));
    EXPECT_TRUE(NearlyEqual(Vector2f(0.0f, 0.0f), Vector2f(7e-5f, 0.0f)));
    EXPECT_FALSE(NearlyEqual(Vector2f(0.0f, 0.0f), Vector2f(9e-5f, 0.0f)));
    EXPECT_TRUE(NearlyEqual(Vector2f(1000.0f, 0.0f), Vector2f(1000.0009f, 0.0f)));
    EXPECT_FALSE(NearlyEqual(Vector2f(1000.0f, 0.0f), Vector2f(1000.01f, 0.0f)));
}

}  // namespace
