#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/MessageHandler.h"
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

}  // namespace animator_root_motion_tests
