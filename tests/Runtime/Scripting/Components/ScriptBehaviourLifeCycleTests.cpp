#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

using ScriptBehaviourLifeCycle = ComponentFixture;

TEST_F(ScriptBehaviourLifeCycle, AwakeAndOnEnableRunAtAddThenMainAndStartOnceBeforeTheFirstUpdate) {
    ScriptBehaviour* behaviour = Add(LifeCycleScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(Joined(), "Awake,OnEnable");
    RunFrame();
    EXPECT_EQ(Joined(), "Awake,OnEnable,Main,Start,Update");
    RunFrame();
    EXPECT_EQ(Joined(), "Awake,OnEnable,Main,Start,Update,Update");
}

TEST_F(ScriptBehaviourLifeCycle, TheDelayedStartIsQueuedAtTheFrameStartPointBeforeEveryZeroDelayCall) {
    ScriptBehaviour* behaviour = Add(LifeCycleScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    // Queued with mode 7 and delay -10: runs at point 4 already.
    calls->Update(kDelayedCallFrameStart);
    EXPECT_EQ(Joined(), "Awake,OnEnable,Main,Start");
    EXPECT_TRUE(behaviour->IsStarted());
}

TEST_F(ScriptBehaviourLifeCycle, ADisabledComponentGetsAwakeOnlyAndOnEnableStartAndUpdateWhenEnabled) {
    Orvan::GameObject* inactive = NewGameObject("Later", false);
    ScriptBehaviour* behaviour = Add(LifeCycleScript::StaticClass(), inactive);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(Joined(), "");
    behaviour->SetEnabled(false);
    inactive->Activate();
    EXPECT_EQ(Joined(), "Awake");
    RunFrame();
    EXPECT_EQ(Joined(), "Awake");
    behaviour->SetEnabled(true);
    EXPECT_EQ(Joined(), "Awake,OnEnable");
    RunFrame();
    EXPECT_EQ(Joined(), "Awake,OnEnable,Main,Start,Update");
}

TEST_F(ScriptBehaviourLifeCycle, AnAwakeThatThrowsIsLoggedDisablesTheBehaviourAndTheNextFrameRuns) {
    ScriptBehaviour* behaviour = Add(ThrowingAwakeScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_EQ(Joined(), "");
    bool logged = false;
    for (const scriptingtest::LogEntry& entry : log.entries)
        logged = logged || (entry.mode == kLogScriptingException && entry.instanceID == behaviour->GetInstanceID());
    EXPECT_TRUE(logged);
    ScriptBehaviour* other = Add(UpdateOnlyScript::StaticClass());
    ASSERT_NE(other, nullptr);
    RunFrame();
    EXPECT_EQ(Joined(), "Update");
}

TEST_F(ScriptBehaviourLifeCycle, UpdateListsFollowTheScriptsMethods) {
    ScriptBehaviour* updateOnly = Add(UpdateOnlyScript::StaticClass());
    ASSERT_NE(updateOnly, nullptr);
    EXPECT_TRUE(updateOnly->GetUpdateNode().IsInList());
    EXPECT_FALSE(updateOnly->GetFixedUpdateNode().IsInList());
    EXPECT_FALSE(updateOnly->GetLateUpdateNode().IsInList());
    EXPECT_FALSE(updateOnly->GetGUINode().IsInList());
    EXPECT_EQ(calls->GetCallCount(), 0u) << "no Start and no Main: no delayed start";

    const int guiBefore = GetGUIScriptCount();
    ScriptBehaviour* gui = Add(GUIScript::StaticClass());
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(gui->GetUpdateNode().IsInList());
    EXPECT_TRUE(gui->GetGUINode().IsInList());
    EXPECT_EQ(GetGUIScriptCount(), guiBefore + 1);
    EXPECT_TRUE(gui->GetUseGUILayout());
    gui->SetEnabled(false);
    EXPECT_FALSE(gui->GetGUINode().IsInList());
}

TEST_F(ScriptBehaviourLifeCycle, BehavioursJoinTheListsAtTheirScriptsExecutionOrder) {
    ASSERT_NE(Add(UpdateOnlyScript::StaticClass()), nullptr);
    ScriptBehaviour* early = Add(OrderedScript::StaticClass(), NewGameObject("Early"));
    ASSERT_NE(early, nullptr);
    ScriptAsset* script = GetScriptBehaviourScriptAsset(*early);
    ASSERT_NE(script, nullptr);
    script->SetExecutionOrder(-5);
    early->SetEnabled(false);
    early->SetEnabled(true);
    RunFrame();
    // The earlier order runs first although it joined later.
    EXPECT_EQ(Joined(), "Ordered,Update");
}

TEST_F(ScriptBehaviourLifeCycle, DisablingCallsOnDisableAndDestroyingCallsOnDestroyOnlyAfterAwake) {
    ScriptBehaviour* behaviour = Add(LifeCycleScript::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    behaviour->SetEnabled(false);
    EXPECT_EQ(Joined(), "Awake,OnEnable,OnDisable");
    EXPECT_EQ(calls->GetCallCount(), 0u) << "the delayed start is cancelled";
    Events().clear();
    DestroyObjectWithChecks(behaviour, true);
    EXPECT_EQ(Joined(), "OnDestroy");

    Events().clear();
    Orvan::GameObject* inactive = NewGameObject("Never", false);
    ScriptBehaviour* never = Add(LifeCycleScript::StaticClass(), inactive);
    ASSERT_NE(never, nullptr);
    DestroyObjectWithChecks(never, true);
    EXPECT_EQ(Joined(), "");
}

TEST_F(ScriptBehaviourLifeCycle, AScriptObjectGetsAwakeAndOnEnableAndNeverJoinsALIst) {
    ScriptingObjectPtr object = nullptr;
    {
        ScriptBehaviour* behaviour = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
        ASSERT_NE(behaviour, nullptr);
        AssignScriptClass(*behaviour, DataObject::StaticClass(), nullptr);
        ResetAndAwakeFromCode(*behaviour);
        object = GetScriptBehaviourInstance(*behaviour);
        EXPECT_FALSE(behaviour->GetUpdateNode().IsInList());
        DestroySingleObject(behaviour);
    }
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(Joined(), "Data Awake,Data OnEnable");
}
