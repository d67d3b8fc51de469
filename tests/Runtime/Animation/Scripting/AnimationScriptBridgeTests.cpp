// Animation events reaching a real script component through the script
// runtime: each handler gets the parameter its type asks for, and the event
// object a handler kept is out of scope once the call returned.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AnimationEvent.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace animation_bridge_test {

class EventReceiver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("AnimationBridgeTest", EventReceiver, OrvanEngine::ScriptBehaviour);

public:
    void OnStep(float value) { stepped = value; }
    void OnLabel(sr::Ref<System::String> text) { label = text; }
    void OnEvent(sr::Ref<OrvanEngine::AnimationEvent> event) {
        kept = event;
        eventFloat = event->get_floatParameter();
        eventName = event->get_functionName();
    }
    void OnTwice(double) {}
    SR_METHOD(OnStep);
    SR_METHOD(OnLabel);
    SR_METHOD(OnEvent);
    SR_METHOD(OnTwice);

    SR_FIELD(float, sway) = 0;  // driven by a clip's curve
    SR_NONSERIALIZED_FIELD(float, stepped) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, label);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AnimationEvent>, kept);
    SR_NONSERIALIZED_FIELD(float, eventFloat) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, eventName);
};

void RegisterImage() {
    [[maybe_unused]] static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("AnimationBridgeTest");
        i->Add<EventReceiver>();
        return i;
    }();
}

AnimationEvent NamedEvent(const char* name) {
    AnimationEvent event;
    event.functionName = name;
    return event;
}

class AnimationScriptBridge : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterImage();
        scriptingtest::LogRecorder quiet;  // a component without script asset says so
        gameObject = CreateGameObjectWithComponents("Dancer", {"Transform"});
        ASSERT_NE(gameObject, nullptr);
        EngineString error;
        behaviour = static_cast<ScriptBehaviour*>(
            CreateAndAddComponent(*gameObject, kClassScriptBehaviour, nullptr, &error));
        ASSERT_NE(behaviour, nullptr) << error.c_str();
        receiver = sr::Ref<EventReceiver>(static_cast<EventReceiver*>(ScriptingObjectNew(EventReceiver::StaticClass())));
        ASSERT_EQ(LinkScriptingWrapperToObject(receiver.get(), behaviour), receiver.get());
    }
    void TearDown() override {
        if (gameObject) DestroyObjectWithChecks(gameObject, true);
    }

    scriptingtest::ScopedScriptManager manager{{"OrvanEngine.dll"}};
    Orvan::GameObject* gameObject = nullptr;
    ScriptBehaviour* behaviour = nullptr;
    sr::Ref<EventReceiver> receiver;
};

TEST_F(AnimationScriptBridge, HandlersReceiveAFloatAStringAndTheEventForTheCallOnly) {
    ASSERT_NE(GetAnimationScriptBridge(), nullptr);

    AnimationEvent step = NamedEvent("OnStep");
    step.floatParameter = 2.5f;
    EXPECT_TRUE(FireAnimationEvent(step, nullptr, behaviour));
    EXPECT_EQ(receiver->stepped, 2.5f);

    AnimationEvent label = NamedEvent("OnLabel");
    label.data = "left foot";
    EXPECT_TRUE(FireAnimationEvent(label, nullptr, behaviour));
    ASSERT_TRUE(receiver->label.get());
    EXPECT_EQ(receiver->label->ToUtf8(), "left foot");

    AnimationEvent whole = NamedEvent("OnEvent");
    whole.floatParameter = 4.0f;
    EXPECT_TRUE(FireAnimationEvent(whole, nullptr, behaviour));
    EXPECT_EQ(receiver->eventFloat, 4.0f);
    ASSERT_TRUE(receiver->eventName.get());
    EXPECT_EQ(receiver->eventName->ToUtf8(), "OnEvent");
    ASSERT_TRUE(receiver->kept.get());
    EXPECT_EQ(scriptingtest::Thrown([&] { receiver->kept->get_floatParameter(); }),
              "System.NullReferenceException: Animation Event is out of scope");
}

TEST_F(AnimationScriptBridge, AnUnsupportedParameterLogsWithTheScriptsClassAndCallsNothing) {
    scriptingtest::LogRecorder log;
    AnimationEvent twice = NamedEvent("OnTwice");
    EXPECT_TRUE(FireAnimationEvent(twice, nullptr, behaviour));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].full.find("Failed to call AnimationEvent OnTwice of class EventReceiver."),
              std::string::npos)
        << log.entries[0].full;

    // A name no method has is silent.
    AnimationEvent nobody = NamedEvent("Nobody");
    EXPECT_TRUE(FireAnimationEvent(nobody, nullptr, behaviour));
    EXPECT_EQ(log.entries.size(), 1u);
}

// A clip's float curve on the script's "sway" field, bound through the
// script's asset and its instance's layout, writes the field each step.
TEST(AnimationScriptBridgeCurves, AScriptFloatFieldFollowsTheClipsCurve) {
    RegisterImage();
    scriptingtest::ScopedScriptManager manager{{"OrvanEngine.dll"}};
    scriptingtest::LogRecorder quiet;
    Orvan::GameObject* gameObject = CreateGameObjectWithComponents("Swayer", {"Transform"});
    ASSERT_NE(gameObject, nullptr);
    ScriptAsset* script = CreateScriptAssetFromScriptingClass(EventReceiver::StaticClass());
    ASSERT_NE(script, nullptr);
    script->SetClass(EventReceiver::StaticClass());  // the test image is in no assembly list
    EngineString error;
    auto* behaviour =
        static_cast<ScriptBehaviour*>(CreateAndAddComponent(*gameObject, kClassScriptBehaviour, nullptr, &error));
    ASSERT_NE(behaviour, nullptr) << error.c_str();
    AssignScript(*behaviour, script->GetInstanceID(), ScriptingObjectNew(EventReceiver::StaticClass()));
    auto* receiver = static_cast<EventReceiver*>(GetScriptBehaviourInstance(*behaviour));
    ASSERT_NE(receiver, nullptr) << (quiet.entries.empty() ? "" : quiet.entries.back().full);
    ASSERT_EQ(GetScriptBehaviourClass(*behaviour), EventReceiver::StaticClass());
    auto* animation = static_cast<Animation*>(CreateAndAddComponent(*gameObject, kClassAnimation, nullptr, &error));
    ASSERT_NE(animation, nullptr) << error.c_str();

    AnimationTest::ClipPtr clip = AnimationTest::NewNamedClip("Sway");
    clip->m_PositionCurves.clear();
    FloatCurve sway;
    sway.attribute = "sway";
    sway.classID = kClassScriptBehaviour;
    sway.script = PPtr<ScriptAssetReference>(script->GetInstanceID());
    KeyframeTpl<float> keys[2] = {{0.0f, 0.0f, 10.0f, 10.0f}, {1.0f, 10.0f, 10.0f, 10.0f}};
    sway.curve.Assign(keys, keys + 2);
    clip->m_FloatCurves.push_back(sway);
    clip->OnAfterLoad(0);
    animation->m_Animations.push_back(PPtr<AnimationClip>(clip.get()));

    AnimationState::SetTimeSource(nullptr);
    ASSERT_TRUE(animation->Play("Sway", Animation::kStopAll));
    for (double t : {0.0, 0.25, 0.5}) {
        animation->UpdateAnimation(t);
        EXPECT_NEAR(receiver->sway, float(10 * t), 1e-4f) << t;
    }
    DestroyObjectWithChecks(gameObject, true);
    DestroySingleObject(script);
}

}  // namespace animation_bridge_test
