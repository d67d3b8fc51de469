#include <gtest/gtest.h>

#include <cstring>

#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

using namespace componenttest;

class SendMessage : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        receiver = Add(ReceiverScript::StaticClass());
        ASSERT_NE(receiver, nullptr);
    }
    ScriptingObjectPtr Int(int32_t value) {
        return ScriptingValueBox(ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "Int32"), &value);
    }
    ScriptBehaviour* receiver = nullptr;
};

TEST_F(SendMessage, AnIntArgumentToAFloatParameterArrivesConverted) {
    EXPECT_TRUE(SendMessageToGameObject(*gameObject, "TakeFloat", Int(3)));
    EXPECT_EQ(Joined(), "TakeFloat 3.000000");
}

// A boxed boolean is one byte followed by whatever the heap holds; the
// parameter must see only that byte.
TEST_F(SendMessage, ABoxedBooleanArrivesAsItsValue) {
    for (bool value : {false, true, false}) {
        sr::Ref<System::Object> boxed = sr::Box(value);
        std::memset(static_cast<char*>(sr::Unbox(boxed.get())) + 1, 0xff, 3);
        EXPECT_TRUE(SendMessageToGameObject(*gameObject, "TakeBool", boxed.get()));
    }
    EXPECT_EQ(Joined(), "TakeBool false,TakeBool true,TakeBool false");
}

TEST_F(SendMessage, ArgumentCountMismatchesAreLoggedAndCallNothing) {
    struct Case {
        const char* method;
        bool withArgument;
        const char* second;
    };
    const Case cases[] = {
        {"TakeTwo", true, "Calling function TakeTwo with 1 parameter but the function requires 2."},
        {"TakeFloat", false, "Calling function TakeFloat with no parameters but the function requires 1."},
    };
    for (const Case& c : cases) {
        log.entries.clear();
        EXPECT_TRUE(SendMessageToGameObject(*gameObject, c.method, c.withArgument ? Int(1) : nullptr));
        const std::string expected =
            std::string("Failed to call function ") + c.method + " of class ReceiverScript\n" + c.second;
        bool found = false;
        for (const scriptingtest::LogEntry& entry : log.entries)
            found = found || (entry.full.rfind(expected, 0) == 0 && (entry.mode & kLogError));
        EXPECT_TRUE(found) << c.method;
    }
    EXPECT_EQ(Joined(), "");
}

TEST_F(SendMessage, AnArgumentToAMethodWithoutParametersIsDroppedAndDisabledBehavioursReceive) {
    receiver->SetEnabled(false);
    EXPECT_TRUE(SendMessageToGameObject(*gameObject, "Ping", Int(1)));
    EXPECT_EQ(Joined(), "Ping");
    EXPECT_FALSE(SendMessageToGameObject(*gameObject, "NoSuchMethod", nullptr));
}

TEST_F(SendMessage, BroadcastReachesChildrenAndAnInactiveGameObjectReceivesNothing) {
    Orvan::GameObject* child = NewGameObject("Child");
    child->GetTransform().SetParent(&gameObject->GetTransform());
    ASSERT_NE(Add(ReceiverScript::StaticClass(), child), nullptr);
    EXPECT_TRUE(BroadcastMessageToHierarchy(*gameObject, "Ping", nullptr));
    EXPECT_EQ(Joined(), "Ping,Ping");
    Events().clear();
    gameObject->SetActiveState(false);
    EXPECT_FALSE(SendMessageToGameObject(*gameObject, "Ping", nullptr));
    EXPECT_EQ(Joined(), "");
}

TEST_F(SendMessage, AnEngineMessageReachesTheScriptsMethodByItsIndex) {
    MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    ASSERT_NE(registry, nullptr);
    const int index = registry->FindMessageIndex("OnBecameVisible");
    ASSERT_GE(index, 0);
    ScriptBehaviour* script = Add(scriptingtest::WellFormedScript::StaticClass(), NewGameObject("Visible"));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(CanHandleEngineMessage(*script, index));
    EXPECT_FALSE(CanHandleEngineMessage(*receiver, index));
    MessageData data;
    HandleEngineMessage(*script, index, data);
    EXPECT_TRUE(log.With("Exception").empty());
}

TEST_F(SendMessage, InvokeWithZeroDelayRunsAtTheNextDelayedCallUpdateNotDuringTheCall) {
    auto* instance = InstanceOf<OrvanEngine::ScriptBehaviour>(receiver);
    ASSERT_NE(instance, nullptr);
    const size_t before = calls->GetCallCount();
    instance->Invoke(sr::Str("Ping"), 0.0f);
    EXPECT_EQ(Joined(), "");
    EXPECT_EQ(calls->GetCallCount(), before + 1);
    calls->Update(kDelayedCallFrame);
    EXPECT_EQ(Joined(), "Ping");
    EXPECT_EQ(calls->GetCallCount(), before) << "repeat rate 0: once";
}
