#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/KinetraAnimation.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Serialize/BlobWriter.h"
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

namespace {

size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// Where an offset pointer of the blob points, as an offset into the blob
// (the pointer's own position plus its stored distance); 0 for null.
size_t Target(const std::vector<uint8_t>& blob, size_t at) {
    int64_t offset = 0;
    std::memcpy(&offset, blob.data() + at, 8);
    return offset ? size_t(int64_t(at) + offset) : 0;
}

std::vector<uint8_t> Blob(const AvatarMemory& memory, int options) {
    DynamicArray<uint8_t> out;
    BlobWriter writer(out, options, BlobWriter::kNativeTarget);
    TransferAvatarMemory(memory, writer);
    return std::vector<uint8_t>(out.begin(), out.end());
}

struct NoBlocks final : memory::Allocator {
    void* Allocate(uint64_t, uint64_t) override { return nullptr; }
    void Deallocate(void*) override {}
};

}  // namespace

TEST(AvatarMemoryClone, ABareMemoryAndAControllerWithoutLayers) {
    memory::ChainedAllocator target;
    uint32_t size = 0;
    AvatarMemory bare;
    bare.m_PivotWeight = 0.25f;
    bare.m_AvatarX.t = {1, 2, 3, 0};
    AvatarMemory* alone = CloneAvatarMemory(bare, target, size);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(size, sizeof(AvatarMemory));
    EXPECT_EQ(alone->m_ControllerMemory.Get(), nullptr);
    EXPECT_EQ(alone->m_PivotWeight, 0.25f);
    EXPECT_EQ(alone->m_AvatarX.t.y, 2.0f);
    EXPECT_TRUE(alone->m_FirstEval);
    NoBlocks none;
    EXPECT_EQ(CloneAvatarMemory(bare, none, size), nullptr);
    EXPECT_EQ(size, 0u);

    // No layers, no machines, two float parameters.
    memory::ChainedAllocator a;
    AvatarMemory memory;
    ControllerMemory* controller = Construct<ControllerMemory>(a);
    memory.m_ControllerMemory.Set(controller);
    ValueArray* values = Construct<ValueArray>(a);
    ResizeArray(a, values->m_FloatCount, values->m_FloatValues, 2);
    values->m_FloatValues[0] = 0.5f;
    values->m_FloatValues[1] = -4.0f;
    controller->m_Values.Set(values);
    AvatarMemory* clone = CloneAvatarMemory(memory, target, size);
    ASSERT_NE(clone, nullptr);
    const ControllerMemory& copied = *clone->m_ControllerMemory;
    EXPECT_EQ(copied.m_LayerCount, 0u);
    EXPECT_TRUE(copied.m_InteruptedTransitionsBlendingStateArray.IsNull());
    EXPECT_TRUE(copied.m_LayerWeights.IsNull());
    EXPECT_TRUE(copied.m_StateMachineMemory.IsNull());
    ASSERT_EQ(copied.m_Values->m_FloatCount, 2u);
    EXPECT_EQ(copied.m_Values->m_FloatValues[1], -4.0f);
    // Root, controller, value array, its floats: each after the last at
    // its own alignment.
    const size_t controllerAt = AlignUp(sizeof(AvatarMemory), 8);
    const size_t valuesAt = AlignUp(controllerAt + sizeof(ControllerMemory), 8);
    const size_t floatsAt = AlignUp(valuesAt + sizeof(ValueArray), 4);
    const auto* base = reinterpret_cast<const uint8_t*>(clone);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&copied) - base, ptrdiff_t(controllerAt));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(copied.m_Values.Get()) - base, ptrdiff_t(valuesAt));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(copied.m_Values->m_FloatValues.Get()) - base, ptrdiff_t(floatsAt));
    EXPECT_EQ(size, floatsAt + 2 * sizeof(float));

    // The other byte order: every multi-byte scalar and offset reversed.
    const std::vector<uint8_t> native = Blob(memory, 0), swapped = Blob(memory, BlobWriter::kOptionSwapBytes);
    ASSERT_EQ(native.size(), swapped.size());
    for (size_t at : {offsetof(AvatarMemory, m_PivotWeight), floatsAt + 4, size_t(0),
                      valuesAt + offsetof(ValueArray, m_FloatCount), controllerAt + offsetof(ControllerMemory, m_Values)}) {
        const size_t width = at == 0 || at == controllerAt + offsetof(ControllerMemory, m_Values) ? 8 : 4;
        SCOPED_TRACE(at);
        EXPECT_TRUE(std::equal(native.begin() + at, native.begin() + at + width,
                               std::make_reverse_iterator(swapped.begin() + at + width)));
    }
    EXPECT_EQ(native[offsetof(AvatarMemory, m_FirstEval)], swapped[offsetof(AvatarMemory, m_FirstEval)]);
}

TEST(AvatarMemoryClone, TheWholeTreeInOneBlockThatEvaluatesLikeTheOriginal) {
    memory::ChainedAllocator target;
    uint32_t size = 0;
    Scene scene;
    scene.animator->Update(0.25f);
    scene.animator->SetTrigger(AnimatorStringToHash("Go"));
    const AvatarMemory& original = *scene.animator->GetAvatarMemory();
    AvatarMemory* clone = CloneAvatarMemory(original, target, size);
    ASSERT_NE(clone, nullptr);
    const std::vector<uint8_t> blob = Blob(original, 0);
    ASSERT_EQ(blob.size(), size);
    EXPECT_EQ(std::memcmp(blob.data(), clone, size), 0);

    // Depth first: the controller memory after the root, its machine
    // pointers after it, then the first machine and its weights.
    const size_t controllerAt = Target(blob, offsetof(AvatarMemory, m_ControllerMemory));
    EXPECT_EQ(controllerAt, AlignUp(sizeof(AvatarMemory), 8));
    const size_t machinesAt = Target(blob, controllerAt + offsetof(ControllerMemory, m_StateMachineMemory));
    EXPECT_EQ(machinesAt, AlignUp(controllerAt + sizeof(ControllerMemory), 8));
    const ControllerMemory& from = *original.m_ControllerMemory;
    ASSERT_GE(from.m_StateMachineCount, 1u);
    const size_t machineAt = Target(blob, machinesAt);
    EXPECT_EQ(machineAt, AlignUp(machinesAt + from.m_StateMachineCount * sizeof(OffsetPtr<StateMachineMemory>), 8));
    if (from.m_StateMachineMemory[0]->m_MotionSetCount) {
        EXPECT_EQ(Target(blob, machineAt + offsetof(StateMachineMemory, m_MotionSetAutoWeightArray)),
                  AlignUp(machineAt + sizeof(StateMachineMemory), 4));
    }

    // Every record reached lies inside the block and holds what the
    // original holds; the clone's own clone is the same bytes.
    const auto* begin = reinterpret_cast<const uint8_t*>(clone);
    auto inside = [&](const void* p, size_t bytes) {
        const auto* at = static_cast<const uint8_t*>(p);
        return at > begin && at + bytes <= begin + size;
    };
    const ControllerMemory& to = *clone->m_ControllerMemory;
    ASSERT_TRUE(inside(&to, sizeof(ControllerMemory)));
    ASSERT_EQ(to.m_LayerCount, from.m_LayerCount);
    ASSERT_EQ(to.m_StateMachineCount, from.m_StateMachineCount);
    for (uint32_t i = 0; i < from.m_StateMachineCount; ++i) {
        const StateMachineMemory& a = *from.m_StateMachineMemory[i];
        const StateMachineMemory& b = *to.m_StateMachineMemory[i];
        ASSERT_TRUE(inside(&b, sizeof(b)));
        EXPECT_EQ(b.m_CurrentStateIndex, a.m_CurrentStateIndex);
        EXPECT_EQ(b.m_CurrentStatePreviousTime, a.m_CurrentStatePreviousTime);
        EXPECT_EQ(b.m_InTransition, a.m_InTransition);
        for (uint32_t k = 0; k < a.m_MotionSetCount; ++k)
            EXPECT_EQ(b.m_MotionSetAutoWeightArray[k], a.m_MotionSetAutoWeightArray[k]);
    }
    for (uint32_t i = 0; i < from.m_LayerCount; ++i) {
        EXPECT_EQ(to.m_LayerWeights[i], from.m_LayerWeights[i]);
        const BlendingState& state = to.m_InteruptedTransitionsBlendingStateArray[i];
        ASSERT_TRUE(inside(state.m_DynamicValuesBlending.Get(), sizeof(ValueArray)));
        ASSERT_TRUE(inside(state.m_DynamicValuesBlendingMask.Get(), sizeof(ValueArrayMask)));
        EXPECT_EQ(state.m_DynamicValuesBlending->m_PositionCount,
                  from.m_InteruptedTransitionsBlendingStateArray[i].m_DynamicValuesBlending->m_PositionCount);
    }
    ASSERT_TRUE(inside(to.m_Values.Get(), sizeof(ValueArray)));
    ASSERT_EQ(to.m_Values->m_BoolCount, from.m_Values->m_BoolCount);
    bool triggered = false;  // the trigger set before the copy
    for (uint32_t i = 0; i < from.m_Values->m_BoolCount; ++i) {
        EXPECT_EQ(to.m_Values->m_BoolValues[i], from.m_Values->m_BoolValues[i]);
        triggered = triggered || to.m_Values->m_BoolValues[i];
    }
    EXPECT_TRUE(triggered);
    const std::vector<uint8_t> again = Blob(*clone, 0);
    EXPECT_EQ(again, blob);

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
    // The trigger moved both machines alike.
    const StateMachineMemory& cloned = *clone->m_ControllerMemory->m_StateMachineMemory[0];
    const StateMachineMemory& own = *original.m_ControllerMemory->m_StateMachineMemory[0];
    EXPECT_EQ(cloned.m_CurrentStateIndex, own.m_CurrentStateIndex);
    EXPECT_EQ(cloned.m_NextStateIndex, own.m_NextStateIndex);
    EXPECT_EQ(cloned.m_InTransition, own.m_InTransition);
}

}  // namespace kinetra_animation_tests
