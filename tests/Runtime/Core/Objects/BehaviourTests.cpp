#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"
#include "Runtime/Core/Support/TestPlayerLoop.h"

namespace {

using CoreTest::EventLog;
using CoreTest::Light;
using Orvan::GameObject;

class BehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = CoreTest::NewGameObject("host");
        CoreTest::ClearEventLog();
    }
    void TearDown() override { CoreTest::DestroyHierarchy(go); }

    // Added to the (active) game object: it joins its lists at once.
    Light* AddLight(const char* tag, int order, bool enabled = true) {
        auto* light = CoreTest::CreateObject<Light>();
        light->tag = tag;
        light->executionOrder = order;
        if (!enabled) light->SetEnabled(false);
        go->AddComponentInternal(light);
        return light;
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const std::string& e : EventLog())
            if (e.find("Update") != std::string::npos && e.find("Manager") == std::string::npos) calls.push_back(e);
        return calls;
    }

    GameObject* go;
};

TEST_F(BehaviourTest, PassesRunByOrderThenByAddition) {
    AddLight("zero", 0);
    AddLight("minus", -1);
    AddLight("zeroToo", 0);
    CoreTest::ClearEventLog();
    GetBehaviourManager().Update();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"minus.Update", "zero.Update", "zeroToo.Update"}));
}

TEST_F(BehaviourTest, RemovalDuringAPassSkipsAndAdditionWaitsForTheNextPass) {
    Light* first = AddLight("first", 0);
    Light* second = AddLight("second", 0);
    Light* late = AddLight("late", 5, false);
    first->onCall = [&](Light& self, const char*) {
        self.SetEnabled(false);    // itself: not called again in this pass
        second->SetEnabled(false);  // one still waiting: not called at all
        late->SetEnabled(true);     // a higher order: still only next pass
    };
    CoreTest::ClearEventLog();
    GetBehaviourManager().Update();
    EXPECT_EQ(Calls(), std::vector<std::string>{"first.Update"});
    EXPECT_FALSE(first->IsAddedToManager());

    first->onCall = nullptr;
    CoreTest::ClearEventLog();
    GetBehaviourManager().Update();
    EXPECT_EQ(Calls(), std::vector<std::string>{"late.Update"});
}

TEST_F(BehaviourTest, TheEnabledStateRule) {
    Light* light = AddLight("light", 0);
    EXPECT_TRUE(light->IsAddedToManager());
    CoreTest::ClearEventLog();
    light->SetEnabled(true);  // unchanged: nothing
    EXPECT_TRUE(EventLog().empty());

    go->Deactivate();
    EXPECT_EQ(EventLog(), std::vector<std::string>{"light.RemoveFromManager"});
    EXPECT_FALSE(light->IsAddedToManager());
    // Switching while the game object is inactive only stores the switch.
    light->SetEnabled(false);
    light->SetEnabled(true);
    EXPECT_EQ(EventLog().size(), 1u);
    go->Activate();
    EXPECT_EQ(EventLog().back(), "light.AddToManager");
    EXPECT_TRUE(light->IsAddedToManager());
    GetBehaviourManager().Update();
    EXPECT_EQ(Calls(), std::vector<std::string>{"light.Update"});
}

TEST(BehaviourManagerLists, AddingTwiceKeepsOneEntryAndRemovingAnUnlinkedNodeIsHarmless) {
    GameObject* go = CoreTest::NewGameObject("go");
    auto* light = CoreTest::CreateObject<Light>();
    light->joinsUpdate = false;
    go->AddComponentInternal(light);
    const int before = GetUpdateManager().GetBehaviourCount();
    GetUpdateManager().AddBehaviour(light->GetUpdateNode(), 3);
    GetUpdateManager().AddBehaviour(light->GetUpdateNode(), 3);
    EXPECT_EQ(GetUpdateManager().GetBehaviourCount(), before + 1);
    BaseBehaviourManager::RemoveBehaviour(light->GetUpdateNode());
    BaseBehaviourManager::RemoveBehaviour(light->GetUpdateNode());
    EXPECT_EQ(GetUpdateManager().GetBehaviourCount(), before);
    CoreTest::DestroyHierarchy(go);
}

TEST(BehaviourManagerLists, ADeletedBehaviourLeavesItsLists) {
    GameObject* go = CoreTest::NewGameObject("go");
    auto* light = CoreTest::CreateObject<Light>();
    go->AddComponentInternal(light);
    const int count = GetBehaviourManager().GetBehaviourCount();
    go->RemoveComponentAtIndex(go->GetComponentIndex(light));
    DestroySingleObject(light);
    EXPECT_EQ(GetBehaviourManager().GetBehaviourCount(), count - 1);
    CoreTest::DestroyHierarchy(go);
}

TEST(TestPlayerLoop, RunsTheUpdatePassesInTheLoopsOrder) {
    GameObject* go = CoreTest::NewGameObject("go");
    auto* light = CoreTest::CreateObject<Light>();
    light->tag = "all";
    light->joinsFixedUpdate = light->joinsLateUpdate = true;
    go->AddComponentInternal(light);
    auto* fourth = CoreTest::CreateObject<Light>();
    fourth->tag = "fourth";
    fourth->joinsUpdate = false;
    fourth->joinsUpdateManager = true;
    go->AddComponentInternal(fourth);
    CoreTest::ClearEventLog();
    CoreTest::RunTestPlayerLoopFrame(2);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"all.FixedUpdate", "all.FixedUpdate", "all.Update",
                                                    "all.LateUpdate", "fourth.Update"}));
    CoreTest::DestroyHierarchy(go);
}

TEST(ScriptComponent, JoinsTheListsOfItsScriptsMethodsAtItsOrder) {
    CoreTest::FakeScriptingHooks hooks;
    GameObject* go = CoreTest::NewGameObject("go");
    auto* script = CoreTest::CreateObject<ScriptBehaviour>();
    hooks.scripts[script].updateMethods = kScriptHasUpdate | kScriptHasLateUpdate;
    hooks.scripts[script].executionOrder = -7;
    hooks.scripts[script].gameObjectFlags = kGameObjectWantsAnimatorMove;
    const int updates = GetBehaviourManager().GetBehaviourCount();
    const int fixed = GetFixedBehaviourManager().GetBehaviourCount();
    const int late = GetLateBehaviourManager().GetBehaviourCount();
    go->AddComponentInternal(script);
    EXPECT_EQ(hooks.added, 1);
    EXPECT_EQ(GetBehaviourManager().GetBehaviourCount(), updates + 1);
    EXPECT_EQ(GetFixedBehaviourManager().GetBehaviourCount(), fixed);
    EXPECT_EQ(GetLateBehaviourManager().GetBehaviourCount(), late + 1);
    EXPECT_EQ(go->GetSupportedFlags(), uint32_t(kGameObjectWantsAnimatorMove));

    script->SetEnabled(false);
    EXPECT_EQ(hooks.removed, 1);
    EXPECT_EQ(GetBehaviourManager().GetBehaviourCount(), updates);
    EXPECT_EQ(GetLateBehaviourManager().GetBehaviourCount(), late);

    // Without a script instance it contributes no flag.
    hooks.scripts.erase(script);
    go->UpdateFlagsAndNotify();
    EXPECT_EQ(go->GetSupportedFlags(), 0u);
    CoreTest::DestroyHierarchy(go);
}

}  // namespace
