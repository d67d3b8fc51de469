#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

constexpr int kScriptID = 114;

// A script runtime of handler tables: per script component, its methods by
// name with their parameter kinds; every call is recorded.
class FakeScripts final : public IAnimationScriptBridge {
public:
    struct Call {
        Orvan::Component* behaviour;
        std::string name;
        ParameterKind parameter;
        AnimationState* sender;
        bool destroyDisallowed;
    };
    std::map<Orvan::Component*, std::map<std::string, ParameterKind>> methods;
    std::map<Orvan::Component*, const Object*> scripts;
    std::vector<Call> calls;
    std::function<void(Orvan::Component&)> onCall;

    bool HasScriptInstance(Orvan::Component& b) override { return methods.count(&b) != 0; }
    bool FindMethod(Orvan::Component& b, const char* name, ScriptMethod& out) override {
        auto it = methods[&b].find(name);
        if (it == methods[&b].end()) return false;
        out.method = &it->first;
        out.parameter = it->second;
        return true;
    }
    const char* GetScriptClassName(Orvan::Component&) override { return "Hero"; }
    void Invoke(Orvan::Component& b, const ScriptMethod& m, AnimationEvent& e) override {
        calls.push_back({&b, e.functionName.c_str(), m.parameter, e.stateSender, IsImmediateDestroyDisallowed()});
        if (onCall) onCall(b);
    }
    bool GetScriptInstanceData(Orvan::Component& b, const uint8_t*& data, size_t& size) override {
        data = reinterpret_cast<const uint8_t*>(&b);
        size = 8;
        return true;
    }
    bool IsScriptOfClass(Orvan::Component& b, const Object* script) override {
        auto it = scripts.find(&b);
        return it != scripts.end() && it->second == script;
    }
};

std::vector<std::string> s_DeliveryLog;
void RecordDeliveryLog(const char* text, int, const char*, int, int, int, int) { s_DeliveryLog.push_back(text); }

// A game object with an Animation and two script components.
struct Stage {
    FakeScripts scripts;
    IAnimationScriptBridge* previous = SetAnimationScriptBridge(&scripts);
    Orvan::GameObject* hero = CoreTest::NewGameObject("Hero", {111, kScriptID, kScriptID});
    Animation* animation = hero->QueryComponent<Animation>();
    Orvan::Component* first = hero->GetComponentAtIndex(2);
    Orvan::Component* second = hero->GetComponentAtIndex(3);
    Stage() { AnimationClip::SetEventDispatch(&FireAnimationEvent); }
    ~Stage() {
        CoreTest::DestroyHierarchy(hero);
        SetAnimationScriptBridge(previous);
    }
};

AnimationEvent NamedEvent(const char* name) {
    AnimationEvent event;
    event.functionName = name;
    return event;
}

}  // namespace

TEST(AnimationEventDelivery, EachScriptWithTheMethodIsCalledAndUnsupportedParametersLog) {
    Stage stage;
    stage.scripts.methods[stage.first] = {{"OnSwing", IAnimationScriptBridge::kParameterFloat}};
    stage.scripts.methods[stage.second] = {{"OnSwing", IAnimationScriptBridge::kParameterUnsupported},
                                           {"Other", IAnimationScriptBridge::kParameterNone}};
    AnimationEvent event = NamedEvent("OnSwing");
    AnimationState state;
    s_DeliveryLog.clear();
    SetLogEntryCallback(&RecordDeliveryLog);
    const bool delivered = FireAnimationEvent(event, &state, stage.animation);
    SetLogEntryCallback(nullptr);
    EXPECT_TRUE(delivered);
    ASSERT_EQ(stage.scripts.calls.size(), 1u);
    const FakeScripts::Call& call = stage.scripts.calls[0];
    EXPECT_EQ(call.behaviour, stage.first);
    EXPECT_EQ(call.parameter, IAnimationScriptBridge::kParameterFloat);
    EXPECT_EQ(call.sender, &state);  // set while the handler runs
    EXPECT_TRUE(call.destroyDisallowed);
    EXPECT_EQ(event.stateSender, nullptr);
    EXPECT_FALSE(IsImmediateDestroyDisallowed());
    ASSERT_EQ(s_DeliveryLog.size(), 1u);
    EXPECT_NE(s_DeliveryLog[0].find("Failed to call AnimationEvent OnSwing of class Hero.\nThe function must have "
                                    "either 0 or 1 parameters and the parameter can only be: string, float, int, "
                                    "enum, Object and AnimationEvent."),
              std::string::npos);

    // No receiver: silent, and still delivered.
    AnimationEvent missing = NamedEvent("Nobody");
    EXPECT_TRUE(FireAnimationEvent(missing, nullptr, stage.animation));
    EXPECT_EQ(stage.scripts.calls.size(), 1u);
}

TEST(AnimationEventDelivery, InactiveObjectsReceiveNothingAndHandlersMayAddReceivers) {
    Stage stage;
    stage.scripts.methods[stage.first] = {{"Spawn", IAnimationScriptBridge::kParameterNone}};
    // The first handler adds a script component that has the method too.
    Orvan::Component* added = nullptr;
    stage.scripts.onCall = [&](Orvan::Component& caller) {
        if (&caller != stage.first || added) return;
        added = CoreTest::CreateObject<Orvan::Component>(kScriptID);
        stage.hero->AddComponentInternal(added);
        stage.scripts.methods[added] = {{"Spawn", IAnimationScriptBridge::kParameterNone}};
    };
    AnimationEvent event = NamedEvent("Spawn");
    EXPECT_TRUE(FireAnimationEvent(event, nullptr, stage.animation));
    ASSERT_EQ(stage.scripts.calls.size(), 2u);
    EXPECT_EQ(stage.scripts.calls[1].behaviour, added);

    stage.hero->Deactivate();
    EXPECT_FALSE(FireAnimationEvent(event, nullptr, stage.animation));
    EXPECT_EQ(stage.scripts.calls.size(), 2u);
}

TEST(AnimationEventDelivery, ALoopingClipsEventAtZeroReachesTheScriptOncePerLoop) {
    Stage stage;
    stage.scripts.methods[stage.first] = {{"OnSwing", IAnimationScriptBridge::kParameterAnimationEvent}};
    auto swing = AnimationTest::NewNamedClip("Swing", {0.0f});
    swing->m_Events[0].functionName = "OnSwing";
    swing->m_WrapMode = AnimationState::kWrapLoop;
    stage.animation->m_Animations.push_back(PPtr<AnimationClip>(swing.get()));
    AnimationState::SetTimeSource(nullptr);
    stage.animation->Play("Swing", Animation::kStopAll);
    for (int frame = 0; frame <= 75; ++frame) stage.animation->UpdateAnimation(frame / 30.0);
    // 0 to 2.5 s: the start and the wraps at 1 s and 2 s.
    EXPECT_EQ(stage.scripts.calls.size(), 3u);
    for (const FakeScripts::Call& call : stage.scripts.calls) EXPECT_EQ(call.sender, stage.animation->GetState("Swing"));
}

TEST(AnimationEventDelivery, ScriptFieldsBindOnlyThroughTheBridge) {
    Stage stage;
    const Object* script = stage.animation;  // any object stands for the script
    stage.scripts.methods[stage.second] = {};
    stage.scripts.scripts[stage.second] = script;
    auto bind = [&](const Object* keyScript) {
        CurveKeySet set;
        CurveKey key{"", kScriptID, "m_Enabled", keyScript, 0};
        AddCurveKey(set, key);
        std::vector<LegacyBoundCurve> curves;
        std::vector<Transform*> transforms;
        uint32_t mask = 0;
        BuildBoundCurves(GetTypeTreeCache(), set, CoreTest::TransformOf(stage.hero), curves, transforms, mask);
        return curves[0];
    };
    const LegacyBoundCurve bound = bind(script);
    EXPECT_EQ(bound.boundType, kBoundBool);
    EXPECT_EQ(bound.target, stage.second);  // the component of that script, not the first
    EXPECT_EQ(bind(nullptr).boundType, kBoundUnbound);
    SetAnimationScriptBridge(nullptr);
    EXPECT_EQ(bind(script).boundType, kBoundUnbound);
    SetAnimationScriptBridge(&stage.scripts);
}

#include <cmath>

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/Transform/Transform.h"

namespace {
double s_PendulumNow = 0.0;
double PendulumNow() { return s_PendulumNow; }
bool PendulumNotFixed() { return false; }

Quaternionf AboutZDegrees(float degrees) {
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternionf(0, 0, std::sin(half), std::cos(half));
}
}  // namespace

// The first level's pendulum, in process: the legacy step turns the pivot
// as the clip says at each frame's time, and "OnSwing" reaches the pivot's
// script once per loop.
TEST(AnimationEventDelivery, ThePendulumFollowsSwingAndCallsItsScriptOncePerLoop) {
    Stage stage;
    stage.scripts.methods[stage.first] = {{"OnSwing", IAnimationScriptBridge::kParameterNone}};
    Orvan::GameObject* bob = CoreTest::NewGameObject("Bob");
    CoreTest::Attach(bob, stage.hero);
    CoreTest::TransformOf(bob).SetLocalPosition(Vector3f(0, -1.5f, 0));

    auto swing = AnimationTest::NewNamedClip("Swing", {0.0f});
    swing->m_PositionCurves.clear();
    swing->m_Events[0].functionName = "OnSwing";
    swing->m_WrapMode = AnimationState::kWrapLoop;
    QuaternionCurve rotation;
    const Quaternionf flat(0, 0, 0, 0);
    QuaternionKeyframe keys[3] = {QuaternionKeyframe(0.0f, AboutZDegrees(-40), flat, flat),
                                  QuaternionKeyframe(0.5f, AboutZDegrees(40), flat, flat),
                                  QuaternionKeyframe(1.0f, AboutZDegrees(-40), flat, flat)};
    rotation.curve.Assign(keys, keys + 3);
    swing->m_RotationCurves.push_back(rotation);
    swing->OnAfterLoad(0);

    const LegacyAnimationClock clock{&PendulumNow, &PendulumNotFixed};
    SetLegacyAnimationClock(&clock);
    s_PendulumNow = 0.0;
    AnimationState::SetTimeSource(&PendulumNow);
    stage.animation->m_Animations.push_back(PPtr<AnimationClip>(swing.get()));
    stage.animation->Play("Swing", Animation::kStopAll);
    ASSERT_TRUE(stage.animation->IsInUpdateList());
    const Transform& pivot = CoreTest::TransformOf(stage.hero);
    for (int frame = 0; frame <= 60; ++frame) {
        s_PendulumNow = frame / 30.0;
        UpdateLegacyAnimations();
        Quaternionf expected = swing->m_RotationCurves[0].curve.EvaluateClamp(float(std::fmod(s_PendulumNow, 1.0)));
        const float length = std::sqrt(expected.z * expected.z + expected.w * expected.w);
        const Quaternionf& actual = pivot.GetLocalRotation();
        EXPECT_NEAR(actual.z, expected.z / length, 1e-5f) << frame;
        EXPECT_NEAR(actual.w, expected.w / length, 1e-5f) << frame;
    }
    SetLegacyAnimationClock(nullptr);
    AnimationState::SetTimeSource(nullptr);
    // At 0 s, 1 s and 2 s.
    EXPECT_EQ(stage.scripts.calls.size(), 3u);
    // The turning points lie on both sides of the pivot's vertical.
    EXPECT_NEAR(pivot.GetLocalRotation().z, AboutZDegrees(-40).z, 1e-5f);
}
