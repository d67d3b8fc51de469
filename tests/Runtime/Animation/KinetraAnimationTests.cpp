#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/KinetraAnimation.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"

namespace kinetra_animation_tests {
using namespace animatortest;
using namespace kinetra;

namespace {


// A cube with a child "Bone" and an Avatar of the two: the bone's default
// pose lies 2 above the root.
struct Skinned {
    Skinned() {
        InitializeAnimatorAssetTables();
        avatar = NewAsset<Avatar>("Tube");
        AvatarConstant* constant = avatar->GetOrCreateStoredConstant();
        memory::Allocator& a = avatar->GetAllocator();
        Skeleton* skeleton = CreateSkeleton(2, 0, a);
        skeleton->m_Node.Get()[1].m_ParentId = 0;
        skeleton->m_ID.Get()[1] = ComputeCRC32("Bone");
        constant->m_AvatarSkeleton.Set(skeleton);
        constant->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, a));
        SkeletonPose* defaults = CreateSkeletonPose(*skeleton, a);
        defaults->m_X.Get()[1].t = {0, 2, 0, 0};
        constant->m_DefaultPose.Set(defaults);
        cube = CoreTest::NewGameObject("Cube");
        CoreTest::Attach(CoreTest::NewGameObject("Bone"), cube);
        CoreTest::TransformOf(cube).SetPosition(Vector3f(3, 0, 0));
        animator = CoreTest::CreateObject<Animator>();
        animator->SetAvatar(avatar.get());
        cube->AddComponentInternal(animator);
    }
    ~Skinned() { CoreTest::DestroyHierarchy(cube); }
    Owned<Avatar> avatar;
    Orvan::GameObject* cube = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST(KinetraAnimation, IsInstalledAndMapsBonesOnlyWithoutTransformHierarchy) {
    Animator::InitializeClass();
    ASSERT_TRUE(HasIAnimation());
    IAnimation* animation = &GetIAnimation();
    Skinned scene;
    const uint32_t hashes[3] = {ComputeCRC32("Bone"), 0, 12345};
    uint16_t indices[3] = {7, 7, 7};
    AnimationTest::LoggedTexts log;
    EXPECT_FALSE(animation->PathHashesToIndices(*scene.animator, hashes, 3, indices));
    EXPECT_EQ(indices[0], 7);  // untouched, nothing logged
    EXPECT_TRUE(AnimationTest::LoggedTexts::Texts().empty());

    scene.animator->m_HasTransformHierarchy = false;
    EXPECT_TRUE(animation->PathHashesToIndices(*scene.animator, hashes, 0, indices));
    EXPECT_TRUE(animation->PathHashesToIndices(*scene.animator, hashes, 2, indices));
    EXPECT_EQ(indices[0], 1);
    EXPECT_EQ(indices[1], 0);
    EXPECT_FALSE(animation->PathHashesToIndices(*scene.animator, hashes, 3, indices));
    EXPECT_EQ(indices[2], 0xFFFF);
    ASSERT_EQ(AnimationTest::LoggedTexts::Texts().size(), 1u);
    EXPECT_NE(AnimationTest::LoggedTexts::Texts()[0].find("The input bones do not match the skeleton of the Avatar(Tube).\nPlease check if the "
                               "Avatar is generated in optimized mode, or if the Avatar is valid for the attached "
                               "SkinnedMeshRenderer."),
              std::string::npos);
}

TEST(KinetraAnimation, SkinMatricesFromTheDefaultPoseAndTheJob) {
    KinetraAnimation animation;
    Skinned scene;
    const uint16_t bones[2] = {1, 0};
    Matrix4x4f matrices[2];
    matrices[0].SetIdentity();
    EXPECT_TRUE(animation.CalculateSkinMatrices(*scene.animator, bones, 0, matrices));
    EXPECT_EQ(matrices[0].Get(0, 3), 0.0f);  // nothing written
    // No evaluated pose: the default pose hung from the Animator's transform.
    EXPECT_EQ(animation.GetGlobalSpaceSkeletonPose(*scene.animator), nullptr);
    ASSERT_TRUE(animation.CalculateSkinMatrices(*scene.animator, bones, 2, matrices));
    EXPECT_NEAR(matrices[0].Get(0, 3), 3.0f, 1e-5f);
    EXPECT_NEAR(matrices[0].Get(1, 3), 2.0f, 1e-5f);
    EXPECT_NEAR(matrices[1].Get(0, 3), 3.0f, 1e-5f);
    scene.animator->SetAvatar(nullptr);
    EXPECT_FALSE(animation.CalculateSkinMatrices(*scene.animator, bones, 2, matrices));

    // The job: root x bone x bind pose; no bones, no work.
    memory::ChainedAllocator allocator;
    SkeletonPose* pose = CreateSkeletonPose(2, allocator);
    pose->m_X.Get()[1].t = {1, 0, 0, 0};
    pose->m_X.Get()[1].q = {0, 0, 2, 2};  // normalised on the way: 90 degrees about z
    Matrix4x4f bind[2], output[2];
    bind[0].SetIdentity();
    bind[0].Get(1, 3) = 5;  // a bind pose translating along y
    SkinMatrixJob job;
    job.pose = pose;
    const uint16_t one[1] = {1};
    job.skeletonIndices = one;
    job.rootMatrix.SetIdentity();
    job.rootMatrix.Get(2, 3) = 10;
    job.bindPoses = bind;
    job.output = output[0].GetPtr();
    job.boneCount = 0;
    EXPECT_EQ(animation.GetCalculateSkinMatricesTask()(&job), nullptr);
    job.boneCount = 1;
    animation.GetCalculateSkinMatricesTask()(&job);
    // (0, 5, 0) turned 90 degrees about z is (-5, 0, 0); then bone and root translations.
    EXPECT_NEAR(output[0].Get(0, 3), 1 - 5.0f, 1e-4f);
    EXPECT_NEAR(output[0].Get(1, 3), 0.0f, 1e-4f);
    EXPECT_NEAR(output[0].Get(2, 3), 10.0f, 1e-4f);
}

TEST(KinetraAnimation, AnEvaluatedPoseWithoutTransformHierarchy) {
    KinetraAnimation animation;
    Scene scene;  // "Bob" raises the root and its child "Arm"
    memory::ChainedAllocator scratch;
    Owned<Avatar> avatar = NewAsset<Avatar>("Bob");
    AvatarConstant* constant = avatar->GetOrCreateStoredConstant();
    Skeleton* skeleton = CreateSkeleton(2, 0, avatar->GetAllocator());
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    skeleton->m_ID.Get()[1] = ComputeCRC32("Arm");
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, avatar->GetAllocator()));
    constant->m_DefaultPose.Set(CreateSkeletonPose(*skeleton, avatar->GetAllocator()));
    scene.animator->SetAvatar(avatar.get());
    scene.animator->m_HasTransformHierarchy = false;
    scene.animator->Update(0.5f);
    const SkeletonPose* pose = animation.GetGlobalSpaceSkeletonPose(*scene.animator);
    ASSERT_NE(pose, nullptr);
    const uint16_t arm[1] = {1};
    Matrix4x4f matrix;
    ASSERT_TRUE(animation.CalculateSkinMatrices(*scene.animator, arm, 1, &matrix));
    // The clip's arm at (2, 0.5, 0) below the cube, which the root curve raised.
    EXPECT_NEAR(scene.CubePosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(matrix.Get(0, 3), 2.0f, 1e-5f);
    EXPECT_NEAR(matrix.Get(1, 3), 1.0f, 1e-5f);
    EXPECT_NEAR(scene.ArmPosition().y, 0.0f, 1e-6f);  // the transforms are not written
    scene.animator->SetAvatar(nullptr);
}

TEST(AvatarMemoryClone, OneBlockThatEvaluatesLikeTheOriginal) {
    memory::ChainedAllocator target;
    uint32_t size = 0;
    AvatarMemory bare;
    bare.m_PivotWeight = 0.25f;
    AvatarMemory* alone = CloneAvatarMemory(bare, target, size);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(size, sizeof(AvatarMemory));
    EXPECT_EQ(alone->m_ControllerMemory, nullptr);
    EXPECT_EQ(alone->m_PivotWeight, 0.25f);

    Scene scene;
    scene.animator->Update(0.25f);
    scene.animator->SetTrigger(AnimatorStringToHash("Go"));
    const AvatarMemory& original = *scene.animator->GetAvatarMemory();
    AvatarMemory* clone = CloneAvatarMemory(original, target, size);
    ASSERT_NE(clone, nullptr);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(clone);
    const uint8_t* inside = reinterpret_cast<const uint8_t*>(clone->m_ControllerMemory);
    EXPECT_TRUE(inside > begin && inside < begin + size);
    ASSERT_EQ(clone->m_ControllerMemory->m_LayerCount, original.m_ControllerMemory->m_LayerCount);

    // Both continue with workspaces of their own: the same values come out.
    const EvaluationConstant& constant = *scene.animator->GetGenericBindings()->m_EvaluationConstant;
    const ControllerConstant& controller = *scene.animator->GetControllerConstant();
    const AnimationSet& set = *constant.m_AnimationSet;
    auto run = [&](AvatarMemory& memory, memory::ChainedAllocator& a) {
        AvatarInput* input = CreateAvatarInput(a);
        CreateGotoStateInfos(*input, controller.m_LayerArray.count, a);
        input->m_DeltaTime = 0.5f;
        AvatarWorkspace* workspace = CreateAvatarWorkspace(a);
        workspace->m_ControllerWorkspace = CreateControllerWorkspace(controller, set, constant.m_Values, a);
        AvatarOutput* output = CreateAvatarOutput(a);
        output->m_Values = CreateValueArray(constant.m_Values, a);
        ClipMemorySet* clips = CreateClipMemorySet(set, scene.animator->GetGenericBindings()->m_ConstantMatch, a);
        EvaluateStateMachines(*input, memory, *workspace, &controller, set);
        EvaluateAnimation(constant, *input, *output, memory, *workspace, *clips);
        std::vector<float4> positions(output->m_Values->m_PositionValues.Get(),
                                      output->m_Values->m_PositionValues.Get() + output->m_Values->m_PositionCount);
        return positions;
    };
    memory::ChainedAllocator a1, a2;
    const std::vector<float4> fromClone = run(*clone, a1);
    const std::vector<float4> fromOriginal = run(const_cast<AvatarMemory&>(original), a2);
    ASSERT_EQ(fromClone.size(), fromOriginal.size());
    ASSERT_FALSE(fromClone.empty());
    for (size_t i = 0; i < fromClone.size(); ++i) EXPECT_EQ(std::memcmp(&fromClone[i], &fromOriginal[i], 16), 0) << i;
}

}  // namespace kinetra_animation_tests
