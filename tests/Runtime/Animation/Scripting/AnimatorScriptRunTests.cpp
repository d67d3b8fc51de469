// An Animator driven by a real script component, frame by frame as the
// player runs it: the hierarchy holds what the evaluation gave at each
// frame, a clip event reaches the script, and what the script asks of its
// Animator (SetTrigger, Play) acts at the next first pass.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace animator_script_run {

namespace SE = OrvanEngine;

// Bob's event "OnTop" asks for Slide; a later call of Restart plays Bob again.
class Conductor : public SE::ScriptBehaviour {
    SR_CLASS_IN("AnimatorScriptRun", Conductor, SE::ScriptBehaviour);

public:
    void OnTop() {
        ++tops;
        GetComponent<SE::Animator>()->SetTrigger(sr::Str("Go"));
    }
    void Restart() { GetComponent<SE::Animator>()->Play(sr::Str("Bob")); }
    SR_METHOD(OnTop);

    SR_NONSERIALIZED_FIELD(int, tops) = 0;
};

void RegisterImage() {
    [[maybe_unused]] static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("AnimatorScriptRun");
        i->Add<Conductor>();
        return i;
    }();
}

uint32_t CurrentState(Animator& animator) {
    AnimatorStateInfo info;
    return animator.GetAnimatorStateInfo(0, true, info) ? uint32_t(info.nameHash) : 0;
}

}  // namespace animator_script_run

using namespace animator_script_run;

TEST(AnimatorScriptRun, AClipEventReachesTheScriptWhoseTriggerAndPlayActAtTheNextFirstPass) {
    RegisterImage();
    scriptingtest::ScopedScriptManager manager{{"OrvanEngine.dll"}};
    animatortest::Scene scene;
    AnimationEvent top;
    top.time = 0.5f;
    top.functionName = "OnTop";
    scene.bobClip->m_Events.push_back(top);

    sr::Ref<Conductor> conductor;
    {
        scriptingtest::LogRecorder quiet;  // a component without script asset says so
        EngineString error;
        auto* behaviour = static_cast<ScriptBehaviour*>(
            CreateAndAddComponent(*scene.cube, kClassScriptBehaviour, nullptr, &error));
        ASSERT_NE(behaviour, nullptr) << error.c_str();
        conductor = sr::Ref<Conductor>(static_cast<Conductor*>(ScriptingObjectNew(Conductor::StaticClass())));
        ASSERT_EQ(LinkScriptingWrapperToObject(conductor.get(), behaviour), conductor.get());
    }

    const float dt = 1.0f / 30.0f;
    Animator* animators[] = {scene.animator};
    auto frame = [&] {
        // The manager's two passes of one frame.
        Animator::UpdateAnimators(animators, 1, true, false, dt, dt);
        Animator::UpdateAnimators(animators, 1, false, true, dt, dt);
    };
    const uint32_t bob = ComputeCRC32("Bob"), slide = ComputeCRC32("Slide");

    // Bob rises one unit a second; the event at 0.5 s is crossed in frame 15.
    for (int n = 1; n <= 15; ++n) {
        frame();
        EXPECT_NEAR(scene.CubePosition().y, n * dt, 1e-4f) << n;
        EXPECT_EQ(scene.CubePosition().x, 0.0f) << n;
        EXPECT_EQ(CurrentState(*scene.animator), bob) << n;
        EXPECT_EQ(conductor->tops, n < 15 ? 0 : 1) << n;
    }
    // The trigger set from the handler takes Bob -> Slide at the next
    // frame, which shows Slide's start; from then on Slide runs.
    frame();
    EXPECT_EQ(CurrentState(*scene.animator), slide);
    EXPECT_NEAR(scene.CubePosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(scene.CubePosition().y, 0.0f, 1e-5f);
    for (int n = 1; n <= 4; ++n) {
        frame();
        EXPECT_NEAR(scene.CubePosition().x, 5.0f + n * dt, 1e-4f) << n;
    }
    EXPECT_EQ(conductor->tops, 1);  // Slide has no event

    // Play asked between frames: the next first pass starts Bob over.
    conductor->Restart();
    EXPECT_EQ(CurrentState(*scene.animator), slide);
    frame();
    EXPECT_EQ(CurrentState(*scene.animator), bob);
    EXPECT_EQ(scene.CubePosition().x, 0.0f);
    EXPECT_LT(scene.CubePosition().y, 2 * dt);
}
