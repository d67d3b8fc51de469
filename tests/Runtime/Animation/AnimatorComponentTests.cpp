#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Tools/AnimationContent/AnimationContent.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace animator_component_tests {
using namespace AnimationContent;
using CoreTest::NewGameObject;
using namespace animatortest;

namespace {

std::vector<std::string> s_Log;
void Capture(const char* text, int, const char*, int, int, int, int) {
    std::string line(text);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    s_Log.push_back(line);
}
struct LogCapture {
    LogCapture() {
        s_Log.clear();
        SetLogEntryCallback(&Capture);
    }
    ~LogCapture() { SetLogEntryCallback(nullptr); }
};

const TypeTree* FindNode(const TypeTree& node, const char* name) {
    for (const TypeTree& child : node.m_Children)
        if (std::string(child.m_Name.c_str()) == name) return &child;
    return nullptr;
}

}  // namespace

TEST(Animator, TypeTreeAndFlags) {
    Scene scene;
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    scene.animator->TransferTypeTree(transfer);
    EXPECT_EQ(std::string(root.m_Type.c_str()), "Animator");
    EXPECT_EQ(root.m_Version, 3);
    const char* order[] = {"m_GameObject", "m_Enabled", "m_Avatar", "m_Controller", "m_CullingMode", "m_UpdateMode",
                           "m_ApplyRootMotion", "m_HasTransformHierarchy", "m_AllowConstantClipSamplingOptimization"};
    ASSERT_EQ(root.m_Children.size(), std::size(order));
    size_t i = 0;
    for (const TypeTree& child : root.m_Children) EXPECT_EQ(std::string(child.m_Name.c_str()), order[i++]);
    EXPECT_EQ(std::string(FindNode(root, "m_Avatar")->m_Type.c_str()), "PPtr<Avatar>");
    EXPECT_TRUE(FindNode(root, "m_ApplyRootMotion")->m_MetaFlag & 0x800000);
    EXPECT_TRUE(FindNode(root, "m_ApplyRootMotion")->m_MetaFlag & kMetaFlagAlignBytes);
    EXPECT_TRUE(FindNode(root, "m_HasTransformHierarchy")->m_MetaFlag & 0x800000);
    EXPECT_FALSE(FindNode(root, "m_AllowConstantClipSamplingOptimization")->m_MetaFlag & kMetaFlagAlignBytes);
}

TEST(Animator, HooksFillTheirSlots) {
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    for (int slot : {kHookAnimatorFixedStepFirstPhase, kHookAnimatorFixedStepSecondPhase,
                     kHookAnimatorFrameFirstPhase, kHookAnimatorFrameSecondPhase})
        EXPECT_NE(hooks.slots[slot], nullptr) << slot;
    ASSERT_NE(GetAnimatorManager(), nullptr);
}

TEST(Animator, EvaluatesAndWritesTheHierarchy) {
    Scene scene;
    scene.animator->Update(0.25f);
    ASSERT_TRUE(scene.animator->IsBound());
    // The root follows its binding, the child its own.
    EXPECT_NEAR(scene.CubePosition().y, 0.25f, 1e-5f);
    EXPECT_NEAR(scene.ArmPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(scene.ArmPosition().y, 0.25f, 1e-5f);
    EXPECT_FALSE(scene.animator->GetAvatarMemory()->m_FirstEval);
    // The trigger switches to Slide at once, at the next first pass.
    EXPECT_EQ(scene.animator->SetTrigger(ComputeCRC32("Go")), Animator::kParameterOK);
    scene.animator->Update(0.5f);
    EXPECT_NEAR(scene.CubePosition().x, 5.0f, 1e-4f);
    scene.animator->Update(0.5f);
    EXPECT_NEAR(scene.CubePosition().x, 5.5f, 1e-4f);
    AnimatorStateInfo info;
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(uint32_t(info.nameHash), ComputeCRC32("Slide"));
    // Outside a transition the next-state record stays zero.
    AnimatorStateInfo next;
    EXPECT_FALSE(scene.animator->GetAnimatorStateInfo(0, false, next));
    EXPECT_EQ(next.nameHash, 0);
    EXPECT_EQ(next.length, 0.0f);
}

TEST(Animator, OwnTransformIsWrittenOnlyByTheRootBinding) {
    Scene scene;
    scene.animator->Update(0.5f);
    const AnimatorGenericBindings& bindings = *scene.animator->GetGenericBindings();
    ASSERT_TRUE(HasRootTransformBinding(bindings));
    kinetra::ValueArray& values = *scene.animator->GetAvatarOutput()->m_Values;
    for (uint32_t i = 0; i < values.m_PositionCount; ++i) values.m_PositionValues.Get()[i] = {9, 9, 9, 0};
    Transform& own = CoreTest::TransformOf(scene.cube);
    WriteTransformValues(bindings, values, &own);
    EXPECT_NEAR(scene.CubePosition().y, 0.5f, 1e-5f);
    EXPECT_EQ(scene.ArmPosition().x, 9.0f);
    WriteRootTransform(bindings, values, own);
    EXPECT_EQ(scene.CubePosition().x, 9.0f);
}

TEST(Animator, ConstantCurvesMatchingTheSceneAreNotBound) {
    Scene matching;
    matching.animator->Update(0.1f);
    const AnimatorGenericBindings& a = *matching.animator->GetGenericBindings();
    EXPECT_TRUE(a.m_ConstantMatch);
    EXPECT_EQ(a.m_TransformCount, 2u);  // the two animated positions
    Scene differing({2, 2, 2});
    differing.animator->Update(0.1f);
    const AnimatorGenericBindings& b = *differing.animator->GetGenericBindings();
    EXPECT_FALSE(b.m_ConstantMatch);
    EXPECT_EQ(b.m_TransformCount, 3u);
    EXPECT_EQ(CoreTest::TransformOf(differing.arm).GetLocalScale().x, 2.0f);
}

TEST(Animator, UnboundAndDestroyedTargetsAreNeverWritten) {
    Scene scene;
    scene.animator->Update(0.1f);
    // The arm goes between two frames: its bound values are cleared.
    CoreTest::DestroyHierarchy(scene.arm);
    scene.arm = nullptr;
    const AnimatorGenericBindings& bindings = *scene.animator->GetGenericBindings();
    int bound = 0;
    for (uint32_t i = 0; i < bindings.m_TransformCount; ++i) bound += bindings.m_TransformValues[i].target != nullptr;
    EXPECT_EQ(bound, 1);
    scene.animator->Update(0.1f);
    EXPECT_NEAR(scene.CubePosition().y, 0.2f, 1e-5f);
}

TEST(Animator, TriggersAndHashes) {
    EXPECT_EQ(AnimatorStringToHash(nullptr), 0u);
    EXPECT_EQ(AnimatorStringToHash(""), 0u);
    Scene scene;
    EXPECT_EQ(scene.animator->SetTrigger(ComputeCRC32("Go")), Animator::kParameterNotBound);
    scene.animator->Update(0);
    struct Case {
        const char* name;
        uint32_t result;
    };
    const Case cases[] = {{"Go", 0}, {"Walking", 0}, {"Speed", 1}, {"Nothing", 2}, {"Curve", 4}};
    for (const Case& c : cases) EXPECT_EQ(scene.animator->SetTrigger(ComputeCRC32(c.name)), c.result) << c.name;
    LogCapture log;
    scene.animator->ReportParameterError(1, "Speed");
    ASSERT_EQ(s_Log.size(), 1u);
    EXPECT_EQ(s_Log[0], "Parameter type 'Speed' does not match.");
}

TEST(Animator, GotoStateRequests) {
    Scene scene;
    scene.animator->Update(0.3f);
    const uint32_t bob = ComputeCRC32("Bob"), slide = ComputeCRC32("Slide");
    const float kNow = -std::numeric_limits<float>::infinity();
    AnimatorStateInfo info;
    // To the current state with "now": nothing restarts.
    scene.animator->GotoState(-1, bob, kNow, 0, 0);
    scene.animator->Update(0.1f);
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-5f);
    // With a time: restarts there.
    scene.animator->GotoState(0, bob, 0.5f, 0, 0);
    scene.animator->Update(0.1f);
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_NEAR(info.normalizedTime, 0.6f, 1e-5f);
    // Layer -1 finds the state's layer.
    scene.animator->GotoState(-1, slide, 0, 0, 0);
    scene.animator->Update(0.1f);
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(uint32_t(info.nameHash), slide);

    LogCapture log;
    scene.animator->GotoState(-1, ComputeCRC32("Nowhere"), 0, 0, 0);
    ASSERT_EQ(s_Log.size(), 2u);
    EXPECT_EQ(s_Log[0], "Animator.GotoState: State could not be found");
    EXPECT_EQ(s_Log[1], "Invalid Layer Index");
    s_Log.clear();
    EXPECT_FALSE(scene.animator->GetAnimatorStateInfo(3, true, info));
    EXPECT_EQ(s_Log, std::vector<std::string>{"Invalid Layer Index"});
}

TEST(Animator, ManagerListsFollowControllerStateAndMode) {
    AnimatorManager& manager = *GetAnimatorManager();
    size_t before = manager.GetNormalList().size();
    Scene without({1, 1, 1}, false);
    without.animator->AddToManager();
    EXPECT_EQ(without.animator->GetNormalListIndex(), -1);

    Scene a, b, c;
    for (Scene* s : {&a, &b, &c}) {
        s->animator->SetEnabled(true);
        s->animator->AddToManager();
    }
    ASSERT_EQ(manager.GetNormalList().size(), before + 3);
    int middle = b.animator->GetNormalListIndex();
    manager.RemoveAnimator(*b.animator);
    EXPECT_EQ(b.animator->GetNormalListIndex(), -1);
    EXPECT_EQ(c.animator->GetNormalListIndex(), middle);
    EXPECT_EQ(manager.GetNormalList()[size_t(middle)], c.animator);

    // A disabled Animator is not added; a fixed-mode one goes to the fixed list.
    b.animator->SetEnabled(false);
    manager.AddAnimator(*b.animator);
    EXPECT_EQ(b.animator->GetNormalListIndex(), -1);
    b.animator->SetEnabled(true);
    manager.RemoveAnimator(*b.animator);
    b.animator->m_UpdateMode = Animator::kUpdatePhysics;
    manager.AddAnimator(*b.animator);
    EXPECT_EQ(b.animator->GetFixedListIndex(), int(manager.GetFixedList().size()) - 1);
    EXPECT_EQ(b.animator->GetNormalListIndex(), -1);
}

TEST(Animator, UnscaledModeUpdateEvaluatesWithoutTimeButCountsAsEvaluated) {
    Scene scene;
    scene.animator->m_UpdateMode = Animator::kUpdateUnscaled;
    scene.animator->Update(0.5f);
    EXPECT_NEAR(scene.CubePosition().y, 0.0f, 1e-6f);
    EXPECT_FALSE(scene.animator->GetAvatarMemory()->m_FirstEval);
}

TEST(Animator, DeletingTheControllerUnbinds) {
    ResolveMessageHandlers();
    Scene scene;
    scene.animator->Update(0.1f);
    ASSERT_TRUE(scene.animator->IsBound());
    EXPECT_EQ(scene.controller->GetUserList().GetSize(), 1u);
    scene.controller.reset();
    EXPECT_FALSE(scene.animator->IsBound());
    scene.animator->Update(0.1f);
    EXPECT_FALSE(scene.animator->IsBound());
}

}  // namespace animator_component_tests

#include "Runtime/Core/Threads/JobScheduler.h"

namespace animator_component_tests {

TEST(Animator, WorkersChangeNoByte) {
    auto run = [](JobScheduler* scheduler) {
        SetAnimatorJobScheduler(scheduler, 1);
        std::vector<std::unique_ptr<Scene>> scenes;
        std::vector<Animator*> animators;
        for (int i = 0; i < 6; ++i) {
            scenes.push_back(std::make_unique<Scene>());
            scenes.back()->animator->InitializeVisibilityCulling();
            animators.push_back(scenes.back()->animator);
        }
        std::vector<float> out;
        for (int frame = 0; frame < 5; ++frame) {
            Animator::UpdateAnimators(animators.data(), int(animators.size()), true, true, 0.07f, 0.07f);
            for (auto& scene : scenes) {
                for (Vector3f p : {scene->CubePosition(), scene->ArmPosition()}) out.insert(out.end(), {p.x, p.y, p.z});
                const kinetra::ValueArray& values = *scene->animator->GetAvatarOutput()->m_Values;
                out.insert(out.end(), values.m_FloatValues.Get(), values.m_FloatValues.Get() + values.m_FloatCount);
            }
        }
        SetAnimatorJobScheduler(nullptr);
        return out;
    };
    std::vector<float> inline_ = run(nullptr);
    JobScheduler workers(3, 4);
    std::vector<float> threaded = run(&workers);
    ASSERT_EQ(inline_.size(), threaded.size());
    EXPECT_EQ(std::memcmp(inline_.data(), threaded.data(), inline_.size() * sizeof(float)), 0);
}

TEST(Animator, CulledWithoutRenderersAdvancesButLeavesTheHierarchy) {
    Scene scene;
    scene.animator->m_CullingMode = Animator::kCullBasedOnRenderers;
    scene.animator->InitializeVisibilityCulling();
    EXPECT_FALSE(scene.animator->IsVisible());
    EXPECT_EQ(scene.animator->GetCullingRendererCount(), 0);
    scene.animator->Update(0.25f);
    AnimatorStateInfo info;
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-5f);
    // The second pass skipped it: the child keeps the scene's pose.
    EXPECT_EQ(scene.ArmPosition().y, 0.0f);
    EXPECT_TRUE(scene.animator->GetAvatarMemory()->m_FirstEval);
}

}  // namespace animator_component_tests

#include "Runtime/Animation/AnimationEventDelivery.h"

namespace animator_component_tests {

namespace {
std::vector<Object*> s_Receivers;
bool s_DeactivateOnEvent = false;
bool RecordEvent(AnimationEvent&, AnimationState*, Object* receiver) {
    s_Receivers.push_back(receiver);
    if (s_DeactivateOnEvent) static_cast<Animator*>(receiver)->GetGameObjectPtr()->SetActiveState(false);
    return true;
}
}  // namespace

TEST(Animator, ClipEventsReachTheAnimatorAndMayDeactivateIt) {
    for (bool deactivate : {false, true}) {
        Scene first, second;
        AnimationEvent event;
        event.time = 0.1f;
        first.bobClip->m_Events.push_back(event);
        s_Receivers.clear();
        s_DeactivateOnEvent = deactivate;
        AnimationClip::SetEventDispatch(&RecordEvent);
        Animator* both[] = {first.animator, second.animator};
        Animator::UpdateAnimators(both, 2, true, true, 0.25f, 0.25f);
        AnimationClip::SetEventDispatch(&FireAnimationEvent);
        // Only the first scene's clip has the event.
        ASSERT_EQ(s_Receivers.size(), 1u);
        EXPECT_EQ(s_Receivers[0], first.animator);
        if (deactivate) {
            // The first unbound itself from its handler: nothing more ran for it.
            EXPECT_FALSE(first.animator->IsBound());
            EXPECT_EQ(first.CubePosition().y, 0.0f);
            EXPECT_NEAR(second.CubePosition().y, 0.25f, 1e-5f);
        } else {
            EXPECT_NEAR(first.CubePosition().y, 0.25f, 1e-5f);
        }
    }
    s_DeactivateOnEvent = false;
}

TEST(Animator, NestedAnimatorsWriteInListOrder) {
    // A second animated cube hangs below the first one's arm: the inner
    // Animator writes in the outer one's job, after it, with workers about.
    Scene outer;
    Scene inner;
    CoreTest::Attach(inner.cube, outer.arm);
    Animator* both[] = {outer.animator, inner.animator};
    SetAnimatorJobScheduler(nullptr);
    JobScheduler workers(3, 4);
    SetAnimatorJobScheduler(&workers, 1);
    for (int frame = 0; frame < 4; ++frame) Animator::UpdateAnimators(both, 2, true, true, 0.1f, 0.1f);
    SetAnimatorJobScheduler(nullptr);
    EXPECT_NEAR(outer.ArmPosition().y, 0.4f, 1e-5f);
    EXPECT_NEAR(inner.ArmPosition().y, 0.4f, 1e-5f);
    CoreTest::TransformOf(inner.cube).SetParent(nullptr, 0);
}

}  // namespace animator_component_tests

namespace animator_component_tests {

TEST(Animator, StoppedTimeEvaluatesNormalModeStillAndUnscaledModeOnward) {
    // A frame with time scale 0: delta 0, unscaled delta 0.5.
    Scene normal, unscaled;
    unscaled.animator->m_UpdateMode = Animator::kUpdateUnscaled;
    Animator* both[] = {normal.animator, unscaled.animator};
    Animator::UpdateAnimators(both, 2, true, true, 0.0f, 0.5f);
    EXPECT_EQ(normal.CubePosition().y, 0.0f);
    EXPECT_NEAR(unscaled.CubePosition().y, 0.5f, 1e-5f);
    // A batch of delta 0 leaves both counted as never evaluated.
    EXPECT_TRUE(normal.animator->GetAvatarMemory()->m_FirstEval);
}

}  // namespace animator_component_tests

#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Misc/AnimationBindingRegistry.h"

namespace animator_component_tests {

TEST(Animator, GotoStateOnASynchronizedLayerIsRefused) {
    Scene scene({1, 1, 1}, true, true);
    scene.animator->Update(0.25f);
    ASSERT_TRUE(scene.animator->IsBound());
    ASSERT_EQ(scene.animator->GetControllerConstant()->m_LayerArray.count, 2u);
    const uint32_t slide = ComputeCRC32("Slide");
    LogCapture log;
    scene.animator->GotoState(1, slide, 0, 0, 0);
    EXPECT_EQ(s_Log, std::vector<std::string>{"Calling Animator.GotoState on Synchronize layer"});
    scene.animator->Update(0.1f);
    AnimatorStateInfo info;
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(uint32_t(info.nameHash), ComputeCRC32("Bob"));
    EXPECT_NEAR(info.normalizedTime, 0.35f, 1e-5f);
    // The layer it follows takes the request.
    s_Log.clear();
    scene.animator->GotoState(0, slide, 0, 0, 0);
    scene.animator->Update(0.1f);
    EXPECT_TRUE(s_Log.empty());
    ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(uint32_t(info.nameHash), slide);
}

namespace {
int s_MoveCalls = 0;
void MoveTheCube(Object* receiver, int, MessageData&) {
    ++s_MoveCalls;
    auto* behaviour = static_cast<ScriptBehaviour*>(receiver);
    behaviour->GetGameObjectPtr()->GetTransform().SetPosition(Vector3f(7, 0, float(s_MoveCalls)));
}
}  // namespace

TEST(Animator, AnOnAnimatorMoveReceiverTakesOverRootMotion) {
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorMove, &MoveTheCube);
    ResolveMessageHandlers();
    s_MoveCalls = 0;
    {
        Scene scene;
        scene.cube->AddComponentInternal(CoreTest::CreateObject<ScriptBehaviour>());
        ASSERT_TRUE(scene.cube->WillHandleMessage(kOnAnimatorMove));
        for (int frame = 1; frame <= 3; ++frame) {
            scene.animator->Update(0.25f);
            EXPECT_EQ(s_MoveCalls, frame);
            // The root binding (Bob moves the cube up) wrote nothing: the
            // receiver's position stands, and the avatar's record has it.
            EXPECT_EQ(scene.CubePosition().x, 7.0f);
            EXPECT_EQ(scene.CubePosition().y, 0.0f);
            EXPECT_EQ(scene.CubePosition().z, float(frame));
            const kinetra::xform& x = scene.animator->GetAvatarMemory()->m_AvatarX;
            EXPECT_EQ(x.t.x, 7.0f);
            EXPECT_EQ(x.t.z, float(frame));
            // The child is still animated.
            EXPECT_NEAR(scene.ArmPosition().y, 0.25f * float(frame), 1e-5f);
        }
    }
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorMove, nullptr);
    ResolveMessageHandlers();
}

namespace {
// Records the after-load calls of script components.
class CountingDriver final : public ScriptBehaviourDriver {
public:
    void OnAfterLoad(ScriptBehaviour& behaviour, int mode) override { calls.emplace_back(&behaviour, mode); }
    void AddToManager(ScriptBehaviour&) override {}
    void RemoveFromManager(ScriptBehaviour&) override {}
    void CallUpdateMethod(ScriptBehaviour&, int) override {}
    void OnWillDestroy(ScriptBehaviour&) override {}
    void Deactivate(ScriptBehaviour&, int) override {}
    void ResetToDefaults(ScriptBehaviour&) override {}
    uint32_t GetSupportedMessages(ScriptBehaviour&) override { return 0; }
    void MainThreadCleanup(ScriptBehaviour&) override {}
    void Destroyed(ScriptBehaviour&) override {}
    void AssignScriptAfterRead(ScriptBehaviour&, int) override {}
    std::vector<std::pair<Object*, int>> calls;
};
}  // namespace

TEST(Animator, EachRunOfChangedValuesWithOneTargetIsNotifiedOnce) {
    CountingDriver driver;
    ScriptBehaviour* a = CoreTest::CreateObject<ScriptBehaviour>();
    ScriptBehaviour* b = CoreTest::CreateObject<ScriptBehaviour>();
    SetScriptBehaviourDriver(&driver);
    // Five float fields: a, a, b, a, an unbound one, a.
    float fields[6] = {};
    Object* targets[6] = {a, a, b, a, nullptr, a};
    BoundValue bound[6];
    for (int i = 0; i < 6; ++i) {
        bound[i].value = &fields[i];
        bound[i].target = targets[i];
        bound[i].kind = targets[i] ? 5 : 0;  // a float field, or nothing bound
    }
    kinetra::memory::ChainedAllocator allocator;
    kinetra::ValueArrayConstant* constant = kinetra::CreateValueArrayConstant(kinetra::kFloatType, 6, allocator);
    kinetra::ValueArray* values = kinetra::CreateValueArray(constant, allocator);
    AnimatorGenericBindings bindings;
    bindings.m_FloatValues = bound;
    bindings.m_FloatCount = 6;
    struct Case {
        const char* what;
        float next[6];
        std::vector<Object*> notified;
    };
    const Case cases[] = {
        {"all change", {1, 1, 1, 1, 1, 1}, {a, b, a}},
        {"nothing changes", {1, 1, 1, 1, 1, 1}, {}},
        {"an unchanged value of another target between two of a", {2, 1, 1, 1, 1, 2}, {a}},
        {"the unbound value alone", {2, 1, 1, 1, 9, 2}, {}},
        {"only b", {2, 1, 3, 1, 9, 2}, {b}},
        {"a after b", {2, 1, 4, 5, 9, 2}, {b, a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::copy(c.next, c.next + 6, values->m_FloatValues.Get());
        driver.calls.clear();
        WriteFloatValues(bindings, *values);
        std::vector<Object*> notified;
        for (const auto& [object, mode] : driver.calls) {
            EXPECT_EQ(mode, 16);
            notified.push_back(object);
        }
        EXPECT_EQ(notified, c.notified);
        EXPECT_EQ(fields[4], 0.0f);  // never written
    }
    SetScriptBehaviourDriver(nullptr);
    kinetra::DestroyValueArray(values, allocator);
    kinetra::DestroyValueArrayConstant(constant, allocator);
    DestroySingleObject(a);
    DestroySingleObject(b);
}

}  // namespace animator_component_tests

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Player/TimeManager.h"

namespace animator_component_tests {

TEST(Animator, ARendererBecomingVisibleEvaluatesAtOnceAndADestroyedOneLeavesTheList) {
    // A frame clock with a positive step, as during play.
    auto* time = NewObjectWithLabel<TimeManager>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                 kCreateObjectDefault);
    Object::AssignNewInstanceID(time);
    time->Reset();
    Object* previous = GetCoreServices().GetManagerByIndex(ICoreServices::kTimeManagerSlot);
    GetCoreServices().SetManagerByIndex(ICoreServices::kTimeManagerSlot, time);
    time->ResetClocks();
    time->OnLevelLoaded();
    for (int i = 0; i < 3 && time->GetDeltaTime() <= 0.0f; ++i) time->Update();
    const float delta = time->GetDeltaTime();
    ASSERT_GT(delta, 0.0f);
    {
        Scene scene;
        scene.animator->m_CullingMode = Animator::kCullBasedOnRenderers;
        auto* renderer =
            NewObjectWithLabel<MeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject, kCreateObjectDefault);
        Object::AssignNewInstanceID(renderer);
        scene.arm->AddComponentInternal(renderer);
        scene.animator->SetEnabled(true);
        scene.animator->AddToManager();
        scene.animator->InitializeVisibilityCulling();
        ASSERT_EQ(scene.animator->GetCullingRendererCount(), 1);
        // The flag keeps its value until a renderer event: start hidden.
        renderer->BecameInvisible();
        ASSERT_FALSE(scene.animator->IsVisible());
        ASSERT_FALSE(scene.animator->IsBound());

        // Never evaluated: both passes run now, one frame step on.
        renderer->BecameVisible();
        EXPECT_TRUE(scene.animator->IsVisible());
        ASSERT_TRUE(scene.animator->IsBound());
        EXPECT_NEAR(scene.ArmPosition().y, delta, 1e-5f);
        EXPECT_FALSE(scene.animator->GetAvatarMemory()->m_FirstEval);

        // Hidden, the states move on and the hierarchy stands; visible
        // again, only the second pass runs: the pose catches up, the
        // time does not move.
        renderer->BecameInvisible();
        EXPECT_FALSE(scene.animator->IsVisible());
        scene.animator->Update(0.25f);
        EXPECT_NEAR(scene.ArmPosition().y, delta, 1e-5f);
        renderer->BecameVisible();
        EXPECT_NEAR(scene.ArmPosition().y, delta + 0.25f, 1e-5f);
        AnimatorStateInfo info;
        ASSERT_TRUE(scene.animator->GetAnimatorStateInfo(0, true, info));
        EXPECT_NEAR(info.normalizedTime, delta + 0.25f, 1e-5f);

        // A destroyed renderer leaves the list; with none left it is hidden.
        for (int i = 0; i < scene.arm->GetComponentCount(); ++i)
            if (scene.arm->GetComponentAtIndex(i) == renderer) scene.arm->RemoveComponentAtIndex(i);
        ASSERT_EQ(scene.animator->GetCullingRendererCount(), 1);
        DestroySingleObject(renderer);
        EXPECT_EQ(scene.animator->GetCullingRendererCount(), 0);
        EXPECT_FALSE(scene.animator->IsVisible());
        scene.animator->RemoveFromManager();
    }
    GetCoreServices().SetManagerByIndex(ICoreServices::kTimeManagerSlot, previous);
    DestroySingleObject(time);
}

}  // namespace animator_component_tests

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/AnimationBinding.h"

namespace animator_component_tests {

// A clip that turns the cube's renderer red through its material's colour:
// the Animator writes the renderer's own property block, and deactivating it
// (with its game object, or as the component is removed) clears what it
// animated. Activated again it animates the block anew.
TEST(Animator, DeactivationClearsTheMaterialPropertiesItAnimated) {
    RegisterRendererAnimationBindings();
    IAnimationBinding* properties = GetAnimationBindingRegistry().GetBinding(kBindingRendererMaterialProperty);
    ASSERT_NE(properties, nullptr);
    MuscleClip glow;
    glow.sampleRate = 1;
    glow.dense.push_back({{"", "material._Color.r", 25, uint8_t(kBindingRendererMaterialProperty)}, {{0}, {1}}});
    Owned<AnimationClip> clip = MakeClip("Glow", glow);
    GenericBinding red;
    ASSERT_TRUE(properties->GenerateBinding("material._Color.r", false, red));
    EXPECT_EQ(clip->m_ClipBindingConstant.genericBindings[0].attribute, red.attribute);  // the builder's key

    Controller description;
    Layer base;
    base.name = "Base";
    State state;
    state.name = state.clip = "Glow";
    base.states = {state};
    description.layers = {base};
    kinetra::memory::ChainedAllocator allocator;
    BuiltController built = BuildController(description, allocator);
    Owned<AnimatorController> controller = NewAsset<AnimatorController>("");
    AnimationTest::ReadObject(*controller, ControllerStream("Glow", built, allocator, {clip->GetInstanceID()}));
    controller->OnAfterLoad(0);

    const int color = FastPropertyName("_Color").index;
    auto redOf = [&](const Renderer& renderer) {
        ColorRGBAf value;
        const MaterialPropertyBlock* block = renderer.GetCustomProperties();
        return block && block->GetColor(color, value) ? value.r : -1.0f;
    };
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "component removed" : "game object deactivated");
        Orvan::GameObject* cube = NewGameObject("Cube");
        auto* renderer =
            NewObjectWithLabel<MeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject, kCreateObjectDefault);
        Object::AssignNewInstanceID(renderer);
        cube->AddComponentInternal(renderer);
        auto* animator = CoreTest::CreateObject<Animator>();
        animator->m_Controller = PPtr<RuntimeAnimatorController>(controller.get());
        cube->AddComponentInternal(animator);
        animator->Update(0.5f);
        EXPECT_NEAR(redOf(*renderer), 0.5f, 1e-5f);
        if (removed) {
            animator->Deactivate(2);  // as destroying the component does
            EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
        } else {
            cube->SetActiveState(false);
            EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
            cube->SetActiveState(true);
            animator->Update(0.25f);
            EXPECT_NEAR(redOf(*renderer), 0.25f, 1e-5f);
        }
        CoreTest::DestroyHierarchy(cube);
    }

    UnregisterRendererAnimationBindings();
}

}  // namespace animator_component_tests
