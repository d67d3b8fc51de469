#include <gtest/gtest.h>

#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/Components/ScriptableObjects.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

using ScriptAssets = ComponentFixture;

TEST_F(ScriptAssets, AScriptMadeAtRunTimeNamesItsAssemblyAndSharesItsCacheWithTheBehaviours) {
    ScriptBehaviour* behaviour = Add(LifeCycleScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    ScriptAsset* script = FindScriptAssetByClass(LifeCycleScript::StaticClass());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(GetScriptBehaviourScriptAsset(*behaviour), script);
    EXPECT_EQ(std::string(script->GetAssemblyName().c_str()), "ComponentTest.dll");
    EXPECT_EQ(script->GetPropertiesHash(), 0u);
    EXPECT_FALSE(script->IsEditorScript());
    EXPECT_EQ(script->GetCache(), GetScriptBehaviourCache(*behaviour));
    EXPECT_EQ(std::string(script->GetFullClassName().c_str()), "ComponentTest.LifeCycleScript");
    EXPECT_EQ(FindScriptAssetByClassName("LifeCycleScript"), script);
    EXPECT_EQ(FindScriptAssetByFullName("LifeCycleScript", "ComponentTest", "ComponentTest.dll"), script);
    EXPECT_EQ(script->GetScriptType(), kScriptTypeScriptBehaviour);
}

TEST_F(ScriptAssets, AScriptWhoseClassIsMissingAnswersNoClassAndTypeSeven) {
    auto* script = static_cast<ScriptAsset*>(Object::CreateByClassID(kClassScriptAsset));
    ASSERT_NE(script, nullptr);
    script->Init(EngineString(), "NoSuchClass", "", "ComponentTest.dll", false);
    script->LookUpClassAndBuildCache();
    EXPECT_EQ(script->GetClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), kScriptTypeMissing);
    EXPECT_EQ(std::string(script->GetFullClassName().c_str()), "NoSuchClass");
    const int id = script->GetInstanceID();
    DestroySingleObject(script);
    EXPECT_EQ(FindScriptAssetByClassName("NoSuchClass"), nullptr);
    EXPECT_EQ(manager->GetScripts().count(id), 0u) << "the dead entry left the set";
}

TEST_F(ScriptAssets, CreateInstanceRefusesComponentScriptsAndUnknownNames) {
    ASSERT_NE(Add(LifeCycleScript::StaticClass()), nullptr);
    EXPECT_EQ(CreateScriptableObjectByName("LifeCycleScript"), nullptr);
    EXPECT_EQ(log.With("Instance of LifeCycleScript couldn't be created. The the script class needs to derive from "
                       "ScriptableObject.")
                  .size(),
              1u);
    EXPECT_EQ(CreateScriptableObjectByName("Nobody"), nullptr);
    EXPECT_EQ(log.With("Instance of Nobody couldn't be created because there is no script with that name.").size(), 1u);
}

TEST_F(ScriptAssets, AScriptableObjectMadeWithItsConstructorGetsItsNativeObjectWithOneWarning) {
    const char* const warning =
        "ComponentTest.DataObject must be instantiated using the ScriptableObject.CreateInstance method instead of "
        "new DataObject.";
    std::vector<int> before;
    Object::FindAllDerivedObjectIDs(kClassScriptBehaviour, &before, false);

    sr::Ref<DataObject> made = sr::New<DataObject>();
    ASSERT_NE(made->GetInstanceID(), 0);
    Object* native = Object::FindLoadedObject(made->GetInstanceID());
    ASSERT_TRUE(Object::IsDerivedFrom(native, kClassScriptBehaviour));
    EXPECT_EQ(GetScriptBehaviourInstance(*static_cast<ScriptBehaviour*>(native)), made.get());
    EXPECT_EQ(made->GetCachedPtr(), native);
    EXPECT_EQ(log.With(warning).size(), 1u);

    sr::Ref<DataObject> created = OrvanEngine::ScriptableObject::CreateInstance<DataObject>();
    ASSERT_TRUE(created != nullptr);
    EXPECT_NE(created->GetInstanceID(), 0);
    EXPECT_EQ(log.With("must be instantiated").size(), 1u) << "CreateInstance warns of nothing";

    std::vector<int> after;
    Object::FindAllDerivedObjectIDs(kClassScriptBehaviour, &after, false);
    EXPECT_EQ(after.size(), before.size() + 2) << "one native object each";
    DestroySingleObject(native);
    DestroySingleObject(Object::FindLoadedObject(created->GetInstanceID()));
}

TEST_F(ScriptAssets, FindObjectsOfTypeGivesSceneComponentsInIDOrderAndAllIncludesInactiveOnes) {
    ScriptBehaviour* a = Add(UpdateOnlyScript::StaticClass());
    ScriptBehaviour* b = Add(UpdateOnlyScript::StaticClass(), NewGameObject("Second"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    b->SetEnabled(false);
    ScriptBehaviour* hidden = Add(UpdateOnlyScript::StaticClass(), NewGameObject("Hidden", false));
    ASSERT_NE(hidden, nullptr);
    ScriptingObjectPtr type = ScriptingClassGetSystemType(UpdateOnlyScript::StaticClass());

    auto ids = [](ScriptingArrayPtr array) {
        std::vector<int> out;
        for (int i = 0; i < ScriptingArrayLength(array); ++i)
            out.push_back(ScriptingObjectGetInstanceID(ScriptingArrayGetReference(array, i)));
        return out;
    };
    std::vector<int> scene = {a->GetInstanceID(), b->GetInstanceID()};
    std::sort(scene.begin(), scene.end());
    EXPECT_EQ(ids(FindAllObjectsOfType(type, kFindSceneObjects)), scene);
    std::vector<int> all = {a->GetInstanceID(), b->GetInstanceID(), hidden->GetInstanceID()};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(ids(FindAllObjectsOfType(type, kFindAllLoadedObjects)), all);
    EXPECT_EQ(FindAllObjectsOfType(nullptr, kFindSceneObjects), nullptr);
    EXPECT_EQ(log.With("FindAllObjectsOfType: Invalid Type").size(), 1u);
}

// The searches keep each class's loaded IDs between calls: what came, went
// or changed its activity since must still show in the next search.
TEST_F(ScriptAssets, FindObjectsOfTypeSeesObjectsMadeDestroyedOrActivatedSinceTheLastSearch) {
    ScriptingObjectPtr type = ScriptingClassGetSystemType(UpdateOnlyScript::StaticClass());
    auto ids = [&](int mode) {
        std::vector<int> out;
        ScriptingArrayPtr array = FindAllObjectsOfType(type, mode);
        for (int i = 0; i < ScriptingArrayLength(array); ++i)
            out.push_back(ScriptingObjectGetInstanceID(ScriptingArrayGetReference(array, i)));
        return out;
    };
    auto inOrder = [](std::vector<int> expected) {
        std::sort(expected.begin(), expected.end());
        return expected;
    };
    ScriptBehaviour* a = Add(UpdateOnlyScript::StaticClass());
    Orvan::GameObject* asleep = NewGameObject("Asleep", false);
    ScriptBehaviour* b = Add(UpdateOnlyScript::StaticClass(), asleep);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const uint64_t before = InstanceIDMap::Version();
    EXPECT_EQ(ids(kFindSceneObjects), std::vector<int>{a->GetInstanceID()});
    EXPECT_EQ(InstanceIDMap::Version(), before);

    asleep->Activate();
    EXPECT_EQ(ids(kFindSceneObjects), inOrder({a->GetInstanceID(), b->GetInstanceID()}));

    ScriptBehaviour* c = Add(UpdateOnlyScript::StaticClass(), NewGameObject("Third"));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(InstanceIDMap::Version(), before);
    const int cID = c->GetInstanceID();
    EXPECT_EQ(ids(kFindSceneObjects), inOrder({a->GetInstanceID(), b->GetInstanceID(), cID}));

    const int aID = a->GetInstanceID();
    DestroyObjectWithChecks(a, true);
    ASSERT_EQ(Object::FindLoadedObject(aID), nullptr);
    EXPECT_EQ(ids(kFindSceneObjects), inOrder({b->GetInstanceID(), cID}));
    EXPECT_EQ(ids(kFindAllLoadedObjects), inOrder({b->GetInstanceID(), cID}));
}

// Kept IDs brought up from the map's changes, a few or more than the map
// keeps: each search still finds exactly the live objects.
TEST_F(ScriptAssets, FindObjectsOfTypeFollowsManyChangesBetweenSearches) {
    ScriptingObjectPtr type = ScriptingClassGetSystemType(UpdateOnlyScript::StaticClass());
    auto found = [&] {
        std::vector<int> out;
        ScriptingArrayPtr array = FindAllObjectsOfType(type, kFindAllLoadedObjects);
        for (int i = 0; i < ScriptingArrayLength(array); ++i)
            out.push_back(ScriptingObjectGetInstanceID(ScriptingArrayGetReference(array, i)));
        return out;
    };
    std::vector<ScriptBehaviour*> live;
    auto expected = [&] {
        std::vector<int> out;
        for (ScriptBehaviour* b : live) out.push_back(b->GetInstanceID());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Each round: some made, some destroyed, other objects made and
    // destroyed between (the last ones past what the map keeps).
    const struct {
        int made, destroyed, others;
    } rounds[] = {{3, 0, 0}, {2, 1, 5}, {0, 2, 0}, {4, 1, 200}, {1, 3, int(InstanceIDMap::kChangesKept)}, {2, 0, 1}};
    EXPECT_EQ(found(), expected());
    for (const auto& round : rounds) {
        for (int i = 0; i < round.made; ++i) {
            live.push_back(Add(UpdateOnlyScript::StaticClass(), NewGameObject("Made")));
            ASSERT_NE(live.back(), nullptr);
        }
        for (int i = 0; i < round.others; ++i) DestroyObjectWithChecks(NewGameObject("Passing"), true);
        for (int i = 0; i < round.destroyed && !live.empty(); ++i) {
            DestroyObjectWithChecks(live.front(), true);
            live.erase(live.begin());
        }
        EXPECT_EQ(found(), expected()) << round.made << " made, " << round.destroyed << " destroyed, " << round.others
                                       << " others";
    }
}

TEST_F(ScriptAssets, RebindingToTheSameScriptKeepsTheInstance) {
    ScriptBehaviour* behaviour = Add(ReceiverScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    void* instance = behaviour->GetCachedScriptWrapper();
    AssignScript(*behaviour, behaviour->GetScriptInstanceID(), nullptr);
    EXPECT_EQ(behaviour->GetCachedScriptWrapper(), instance);
    ScriptAsset* other = FindScriptAssetByClass(UpdateOnlyScript::StaticClass());
    if (!other) other = CreateScriptAssetFromScriptingClass(UpdateOnlyScript::StaticClass());
    AssignScript(*behaviour, other->GetInstanceID(), nullptr);
    EXPECT_NE(behaviour->GetCachedScriptWrapper(), instance);
    EXPECT_EQ(GetScriptBehaviourClass(*behaviour), UpdateOnlyScript::StaticClass());
    EXPECT_TRUE(behaviour->GetUpdateNode().IsInList());
}
