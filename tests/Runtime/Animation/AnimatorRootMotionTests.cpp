#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"

namespace animator_root_motion_tests {
using namespace AnimationContent;
using namespace animatortest;
using namespace kinetra;

namespace {

// A cube whose child "Body" is a generic avatar's root-motion bone. "Walk"
// moves the motion and the body one unit along x a second, the body at
// height 0.5; the controller loops it.
struct Walker {
    Walker() {
        InitializeAnimatorAssetTables();
        MuscleClip walk;
        walk.sampleRate = 1;
        walk.loopTime = true;
        walk.dense.push_back({{"", "MotionT.x", 95, 8}, {{0}, {1}}});
        walk.dense.push_back({{"Body", "m_LocalPosition"}, {{0, 0.5f, 0}, {1, 0.5f, 0}}});
        clip = MakeClip("Walk", walk);

        Controller description;
        Layer base;
        base.name = "Base";
        State state;
        state.name = state.clip = "Walk";
        state.loop = true;
        base.states = {state};
        description.layers = {base};
        memory::ChainedAllocator allocator;
        BuiltController built = BuildController(description, allocator);
        std::vector<int> ids(built.clips.size(), clip->GetInstanceID());
        controller = NewAsset<AnimatorController>("");
        AnimationTest::ReadObject(*controller, ControllerStream("Walker", built, allocator, ids));
        controller->OnAfterLoad(0);

        avatar = NewAsset<Avatar>("WalkerAvatar");
        AvatarConstant* constant = avatar->GetOrCreateStoredConstant();
        memory::Allocator& a = avatar->GetAllocator();
        Skeleton* skeleton = CreateSkeleton(2, 0, a);
        skeleton->m_Node.Get()[1].m_ParentId = 0;
        skeleton->m_ID.Get()[0] = 0;
        skeleton->m_ID.Get()[1] = ComputeCRC32("Body");
        constant->m_AvatarSkeleton.Set(skeleton);
        constant->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, a));
        constant->m_DefaultPose.Set(CreateSkeletonPose(*skeleton, a));
        constant->m_RootMotionBoneIndex = 1;
        Skeleton* chain = CreateSkeleton(2, 0, a);
        chain->m_Node.Get()[1].m_ParentId = 0;
        chain->m_ID.Get()[1] = skeleton->m_ID.Get()[1];
        constant->m_RootMotionSkeleton.Set(chain);
        constant->m_RootMotionSkeletonPose.Set(CreateSkeletonPose(*chain, a));
        ResizeArray(a, constant->m_RootMotionSkeletonIndexCount, constant->m_RootMotionSkeletonIndexArray, 2u);
        constant->m_RootMotionSkeletonIndexArray.Get()[0] = 0;
        constant->m_RootMotionSkeletonIndexArray.Get()[1] = 1;

        cube = CoreTest::NewGameObject("Cube");
        body = CoreTest::NewGameObject("Body");
        CoreTest::Attach(body, cube);
        animator = CoreTest::CreateObject<Animator>();
        animator->m_Controller = PPtr<RuntimeAnimatorController>(controller.get());
        animator->SetAvatar(avatar.get());
        cube->AddComponentInternal(animator);
    }
    ~Walker() {
        CoreTest::DestroyHierarchy(cube);
        controller.reset();
    }
    Vector3f CubePosition() const { return CoreTest::TransformOf(cube).GetPosition(); }
    Vector3f BodyLocal() const { return CoreTest::TransformOf(body).GetLocalPosition(); }

    Owned<AnimationClip> clip;
    Owned<AnimatorController> controller;
    Owned<Avatar> avatar;
    Orvan::GameObject* cube = nullptr;
    Orvan::GameObject* body = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST(AnimatorRootMotion, AGenericBoneMovesTheObjectAndStaysInPlace) {
    Walker walker;
    walker.animator->Update(0);
    walker.animator->Update(0.5f);
    EXPECT_NEAR(walker.CubePosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(walker.BodyLocal().x, 0.0f, 1e-4f);
    EXPECT_NEAR(walker.BodyLocal().y, 0.5f, 1e-4f);  // what the motion does not carry stays on the bone
    EXPECT_EQ(walker.avatar->GetUserList().GetSize(), 1u);

    // Over the loop's end the motion continues through the stop.
    walker.animator->Update(0.4f);
    walker.animator->Update(0.2f);
    EXPECT_NEAR(walker.CubePosition().x, 1.1f, 1e-4f);
    EXPECT_NEAR(walker.animator->GetDeltaPosition().x, 0.2f, 1e-4f);

    // Without applying root motion the object stays; the bone still loses its motion.
    walker.animator->m_ApplyRootMotion = false;
    walker.animator->Update(0.2f);
    EXPECT_NEAR(walker.CubePosition().x, 1.1f, 1e-4f);
    EXPECT_NEAR(walker.BodyLocal().x, 0.0f, 1e-4f);
}

TEST(AnimatorRootMotion, DeletingTheAvatarUnbinds) {
    Animator::InitializeClass();  // its handlers, resolved afresh
    ResolveMessageHandlers();
    Walker walker;
    walker.animator->Update(0.5f);
    ASSERT_TRUE(walker.animator->IsBound());
    walker.avatar.reset();
    EXPECT_FALSE(walker.animator->IsBound());
    walker.animator->Update(0.5f);  // binds again without root motion
    EXPECT_NEAR(walker.CubePosition().x, 0.5f, 1e-4f);
}

namespace {
// A body that takes the Animator's step: it keeps the records it is sent and
// moves the object by half the step itself.
std::vector<RootMotionRecord> s_Records;
bool s_TakeTheStep = true;
void TakeTheStep(Object* receiver, int, MessageData& data) {
    auto* record = static_cast<RootMotionRecord*>(data.data.pointer);
    s_Records.push_back(*record);
    if (!s_TakeTheStep) return;
    Transform& transform = static_cast<Orvan::Component*>(receiver)->GetGameObject().GetTransform();
    transform.SetPosition(transform.GetPosition() + record->deltaPosition * 0.5f);
    record->handled = true;
}
}  // namespace

// With root motion to apply, the Animator offers each step to the game
// object's components; one that takes it moves the object itself, and the
// Animator then leaves the transform where that component put it.
TEST(AnimatorRootMotion, ABodyThatTakesTheStepMovesTheObjectItself) {
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorMoveBuiltin, &TakeTheStep);
    ResolveMessageHandlers();
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "left");
        s_Records.clear();
        s_TakeTheStep = take;
        Walker walker;
        walker.cube->AddComponentInternal(CoreTest::CreateObject<ScriptBehaviour>());
        walker.animator->Update(0);
        walker.animator->Update(0.5f);
        ASSERT_EQ(s_Records.size(), 2u);
        const RootMotionRecord& record = s_Records.back();
        EXPECT_NEAR(record.deltaPosition.x, 0.5f, 1e-4f);
        EXPECT_NEAR(record.rotation.w, 1.0f, 1e-6f);
        EXPECT_EQ(record.gravityWeight, 0.0f);
        EXPECT_FALSE(record.handled);
        EXPECT_NEAR(walker.CubePosition().x, take ? 0.25f : 0.5f, 1e-4f);
        // The next step starts where the object stands.
        walker.animator->Update(0.2f);
        EXPECT_NEAR(walker.CubePosition().x, take ? 0.35f : 0.7f, 1e-4f);
    }
    // Without applying root motion nothing is offered.
    s_Records.clear();
    {
        Walker walker;
        walker.cube->AddComponentInternal(CoreTest::CreateObject<ScriptBehaviour>());
        walker.animator->m_ApplyRootMotion = false;
        walker.animator->Update(0.5f);
        EXPECT_TRUE(s_Records.empty());
    }
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorMoveBuiltin, nullptr);
    ResolveMessageHandlers();
}

}  // namespace animator_root_motion_tests
