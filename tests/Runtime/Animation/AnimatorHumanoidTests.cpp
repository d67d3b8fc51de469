#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Kinetra/Human.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"

namespace animator_humanoid_tests {
using namespace AnimationContent;
using namespace animatortest;
using namespace kinetra;

namespace {

constexpr uint16_t kAnimatorClass = 95;
constexpr uint8_t kMuscleChannel = 8;

// A stick figure facing +z, its left along -x: hips one unit up, legs of two
// 0.45 segments, a spine carrying the arms (two 0.25 segments each) and the
// head. Every node plays the human bone of its name.
std::vector<AvatarNode> FigureNodes() {
    auto node = [](const char* name, const char* parent, float x, float y) {
        AvatarNode n;
        n.name = name;
        n.parent = parent;
        n.position[0] = x;
        n.position[1] = y;
        return n;
    };
    return {node("Hips", "", 0, 1),
            node("LeftUpperLeg", "Hips", -0.1f, 0),     node("LeftLowerLeg", "LeftUpperLeg", 0, -0.45f),
            node("LeftFoot", "LeftLowerLeg", 0, -0.45f), node("RightUpperLeg", "Hips", 0.1f, 0),
            node("RightLowerLeg", "RightUpperLeg", 0, -0.45f), node("RightFoot", "RightLowerLeg", 0, -0.45f),
            node("Spine", "Hips", 0, 0.1f),              node("LeftUpperArm", "Spine", -0.2f, 0.4f),
            node("LeftLowerArm", "LeftUpperArm", -0.25f, 0), node("LeftHand", "LeftLowerArm", -0.25f, 0),
            node("RightUpperArm", "Spine", 0.2f, 0.4f),  node("RightLowerArm", "RightUpperArm", 0.25f, 0),
            node("RightHand", "RightLowerArm", 0.25f, 0), node("Head", "Spine", 0, 0.55f)};
}

Binding Channel(const char* name) { return {"", name, kAnimatorClass, kMuscleChannel}; }

struct FigureOptions {
    uint32_t layers = 1;
    int ikPassLayer = -1;  // the only layer with an IK pass; -1 for none
    bool genericAvatar = false;
    float humanScale = 1;
    bool rootHeight = true;  // the clip holds the body centre at the rest pose's
    // Channels added to "Raise" (dense: one row per second) and the clip's
    // and state's looping.
    std::vector<DenseCurve> dense;
    std::vector<ConstantCurve> constants;
    bool loop = false;
    bool ikOnFeet = false;
    bool transformHierarchy = true;
    bool additiveLayers = false;  // layers above the first add to it
};

// The figure playing "Raise": "Left Arm Down-Up" from -1 at 0 s to 1 at
// 1 s, the body root held where the rest pose has its centre. Every layer
// plays it.
struct Figure {
    explicit Figure(const FigureOptions& options = {}) {
        InitializeAnimatorAssetTables();
        avatar = NewAsset<Avatar>("Figure");
        AvatarDescription description;
        description.nodes = FigureNodes();
        if (!options.genericAvatar)
            for (const AvatarNode& n : description.nodes) description.human.push_back({n.name, n.name});
        {
            memory::ChainedAllocator allocator;
            BuiltAvatar built = BuildAvatar(description, allocator);
            centre = built.bodyCentre[1];
            if (Human* human = built.constant->m_Human.Get()) human->m_Scale = options.humanScale;
            AnimationTest::ReadObject(*avatar, NamedConstantStream("Figure", built, allocator));
        }
        if (!options.genericAvatar) {
            EXPECT_NEAR(centre, RestCentre(), 1e-6f);
        }

        MuscleClip raise;
        raise.sampleRate = 1;
        raise.dense.push_back({Channel("Left Arm Down-Up"), {{-1}, {1}}});
        if (options.rootHeight) raise.constants.push_back({Channel("RootT.y"), {centre}});
        raise.dense.insert(raise.dense.end(), options.dense.begin(), options.dense.end());
        raise.constants.insert(raise.constants.end(), options.constants.begin(), options.constants.end());
        raise.loopTime = options.loop;
        clip = MakeClip("Raise", raise);
        clip->m_AnimationType = AnimationClip::kHumanoid;

        Controller controller;
        for (uint32_t l = 0; l < options.layers; ++l) {
            Layer layer;
            layer.name = "Layer" + std::to_string(l);
            if (l > 0 && options.additiveLayers) layer.blendingMode = 1;
            State state;
            state.name = state.clip = "Raise";
            state.loop = options.loop;
            state.ikOnFeet = options.ikOnFeet;
            layer.states = {state};
            controller.layers.push_back(layer);
        }
        memory::ChainedAllocator allocator;
        BuiltController built = BuildController(controller, allocator);
        for (uint32_t l = 0; l < built.constant->m_LayerArray.count; ++l)
            built.constant->m_LayerArray[l]->m_IKPass = int(l) == options.ikPassLayer;
        std::vector<int> ids(built.clips.size(), clip->GetInstanceID());
        this->controller = NewAsset<AnimatorController>("");
        AnimationTest::ReadObject(*this->controller, ControllerStream("Figure", built, allocator, ids));
        this->controller->OnAfterLoad(0);

        root = CoreTest::NewGameObject("Figure");
        objects.push_back(root);
        for (const AvatarNode& n : description.nodes) {
            Orvan::GameObject* object = CoreTest::NewGameObject(n.name.c_str());
            Orvan::GameObject* parent = n.parent.empty() ? root : Find(n.parent);
            CoreTest::Attach(object, parent);
            CoreTest::TransformOf(object).SetLocalPosition(Vector3f(n.position[0], n.position[1], n.position[2]));
            objects.push_back(object);
        }
        animator = CoreTest::CreateObject<Animator>();
        animator->m_Controller = PPtr<RuntimeAnimatorController>(this->controller.get());
        animator->SetAvatar(avatar.get());
        animator->m_HasTransformHierarchy = options.transformHierarchy;
        root->AddComponentInternal(animator);
    }
    ~Figure() {
        CoreTest::DestroyHierarchy(root);
        controller.reset();
    }

    // The body centre of the avatar's rest pose.
    float RestCentre() const {
        const Human& human = *avatar->GetAvatarConstant()->m_Human;
        memory::ChainedAllocator scratch;
        SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton, scratch);
        SkeletonPoseComputeGlobal(*human.m_Skeleton, *human.m_SkeletonPose, *global);
        return HumanComputeMassCenter(human, *global).y;
    }
    Orvan::GameObject* Find(const std::string& name) const {
        for (Orvan::GameObject* object : objects)
            if (name == object->GetName()) return object;
        return nullptr;
    }
    Vector3f World(const char* name) const { return CoreTest::TransformOf(Find(name)).GetPosition(); }
    // The left hand against the shoulder it hangs from.
    Vector3f LeftHandFromShoulder() const { return World("LeftHand") - World("LeftUpperArm"); }

    Owned<Avatar> avatar;
    Owned<AnimationClip> clip;
    Owned<AnimatorController> controller;
    Orvan::GameObject* root = nullptr;
    std::vector<Orvan::GameObject*> objects;
    Animator* animator = nullptr;
    float centre = 0;
};

}  // namespace

TEST(AnimatorHumanoid, AMuscleClipRaisesTheLeftArmOfAStickFigure) {
    Figure figure;
    ASSERT_TRUE(figure.avatar->IsHuman());
    figure.animator->Update(0);
    ASSERT_TRUE(figure.animator->IsBound());
    // Down-Up -1: one radian below the horizontal, the forearm straight.
    Vector3f hand = figure.LeftHandFromShoulder();
    EXPECT_NEAR(hand.x, -0.5f * std::cos(1.0f), 2e-3f);
    EXPECT_NEAR(hand.y, -0.5f * std::sin(1.0f), 2e-3f);
    EXPECT_NEAR(hand.z, 0, 1e-4f);
    // The other limbs keep their rest rotations.
    EXPECT_NEAR(figure.World("RightHand").y - figure.World("RightUpperArm").y, 0, 1e-4f);
    EXPECT_NEAR(figure.World("LeftFoot").y - figure.World("LeftUpperLeg").y, -0.9f, 1e-4f);

    // Half-way the arm is level: the rest pose, whose body centre the clip
    // holds, puts the hips back where they were built.
    figure.animator->Update(0.5f);
    EXPECT_NEAR(figure.LeftHandFromShoulder().y, 0, 1e-4f);
    EXPECT_NEAR(figure.World("Hips").y, 1, 1e-4f);
    EXPECT_NEAR(figure.World("Hips").x, 0, 1e-4f);
    figure.animator->Update(0.5f);
    hand = figure.LeftHandFromShoulder();
    EXPECT_NEAR(hand.x, -0.5f * std::cos(1.0f), 2e-3f);
    EXPECT_NEAR(hand.y, 0.5f * std::sin(1.0f), 2e-3f);
    // The figure itself did not move.
    EXPECT_NEAR(CoreTest::TransformOf(figure.root).GetPosition().y, 0, 1e-5f);
}

TEST(AnimatorHumanoid, TheRetargetPutsTheRootOnTheBaseAndTheBodyCentreOnIt) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        FigureOptions options;
        options.humanScale = scale;
        Figure figure(options);
        figure.animator->Update(0);
        const AvatarOutput& output = *figure.animator->GetAvatarOutput();
        // The avatar stands at the origin unturned: the output root is the
        // base pose's with its translation scaled.
        EXPECT_NEAR(output.m_HumanPose->m_RootX.t.y, scale * output.m_BaseHumanPose->m_RootX.t.y, 1e-5f);
        EXPECT_NEAR(output.m_BaseHumanPose->m_RootX.t.y, figure.centre, 1e-5f);
        EXPECT_NEAR(output.m_HumanPose->m_RootX.q.w, 1, 1e-5f);
        // The feet goals (none in the clip: the root's origin) are moved by
        // the foot length along their x axis; the hand goals stay.
        EXPECT_NEAR(output.m_HumanPose->m_GoalArray[kLeftHandGoal].m_X.t.x, 0, 1e-6f);
        EXPECT_NEAR(output.m_HumanPose->m_GoalArray[kLeftHandGoal].m_X.t.y,
                    scale * output.m_BaseHumanPose->m_GoalArray[kLeftHandGoal].m_X.t.y, 1e-5f);
        EXPECT_NEAR(output.m_BaseHumanPose->m_GoalArray[kLeftHandGoal].m_X.t.y, figure.centre, 1e-5f);
        const Human& human = *figure.animator->GetAvatarConstant()->m_Human;
        const float footLength =
            GetNodeAxes(*human.m_Skeleton, human.m_HumanBoneIndex[kLeftFoot])->m_Length;
        EXPECT_NEAR(output.m_HumanPose->m_GoalArray[kLeftFootGoal].m_X.t.x, -footLength, 1e-6f);
        // The body centre of the written skeleton lands on the root.
        memory::ChainedAllocator scratch;
        const Skeleton& skeleton = *figure.animator->GetAvatarConstant()->m_AvatarSkeleton;
        SkeletonPose* global = CreateSkeletonPose(skeleton, scratch);
        SkeletonPoseComputeGlobal(skeleton, *output.m_SkeletonPose, *global);
        const float4 centre = HumanComputeMassCenter(human, *global);
        EXPECT_NEAR(centre.y, output.m_HumanPose->m_RootX.t.y, 1e-4f);
        EXPECT_NEAR(centre.x, 0, 1e-4f);
    }
}

TEST(AnimatorHumanoid, TheBodyRootMovesTheFigureUnlessTheLoopBlendsKeepIt) {
    // The root walks one unit along x a second; the clip loops, and the
    // frames cross its end.
    for (bool blends : {false, true}) {
        SCOPED_TRACE(blends);
        FigureOptions options;
        options.dense = {{Channel("RootT.x"), {{0}, {1}}}};
        options.loop = true;
        Figure figure(options);
        ClipMuscleConstant& clip = *figure.clip->GetRuntimeAsset();
        clip.m_LoopBlend = blends;
        clip.m_LoopBlendOrientation = clip.m_LoopBlendPositionY = clip.m_LoopBlendPositionXZ = blends;
        figure.animator->Update(0);
        float x = 0;
        for (int frame = 0; frame < 5; ++frame) {
            figure.animator->Update(0.3f);
            const xform& dx = figure.animator->GetAvatarOutput()->m_Motion->m_DX;
            if (blends) {
                EXPECT_EQ(dx.t.x, 0.0f);
                EXPECT_EQ(dx.t.y, 0.0f);
                EXPECT_EQ(dx.t.z, 0.0f);
                EXPECT_NEAR(dx.q.w, 1.0f, 1e-5f);
            } else {
                x += 0.3f;  // on through the stop
                EXPECT_NEAR(dx.t.x, 0.3f, 1e-4f);
            }
            // The motion moves the figure and the body with it; blended, the
            // loop spreads the root's travel back over the cycle and the
            // body stays too (the swinging arm shifts the hips by
            // millimetres).
            EXPECT_NEAR(CoreTest::TransformOf(figure.root).GetPosition().x, x, 1e-4f);
            EXPECT_NEAR(figure.World("Hips").x, x, 1e-2f);
        }
    }
}

TEST(AnimatorHumanoid, TheFeetPivotLeansToTheStillFootAndSkipsTheFirstEvaluation) {
    // The left foot moves one unit a second, the right stands; both stand
    // 0.3 to the side of the root, so a pivot at its initial origin would
    // shift the first frame's motion.
    FigureOptions options;
    options.dense = {{Channel("LeftFootT.x"), {{0.3f}, {1.3f}}}};
    options.constants = {{Channel("RightFootT.x"), {0.3f}}};
    Figure figure(options);
    figure.animator->Update(0.25f);
    const AvatarMemory& bound = *figure.animator->GetAvatarMemory();
    EXPECT_EQ(figure.animator->GetAvatarOutput()->m_Motion->m_DX.t.x, 0.0f);
    EXPECT_NEAR(bound.m_PivotWeight, 2.5f * 0.5f / 1.5f, 1e-5f);
    EXPECT_FALSE(bound.m_FirstEval);
    // From then on the pivot follows the feet: no shift while the root stands.
    figure.animator->Update(0.25f);
    EXPECT_NEAR(figure.animator->GetAvatarOutput()->m_Motion->m_DX.t.x, 0, 1e-5f);
    EXPECT_NEAR(bound.m_Pivot.x, 0.3f + 0.5f * (1 - bound.m_PivotWeight), 1e-4f);
    EXPECT_NEAR(CoreTest::TransformOf(figure.root).GetPosition().x, 0, 1e-5f);
}

TEST(AnimatorHumanoid, WithoutTransformsTheSkeletonPoseCarriesTheBody) {
    FigureOptions options;
    options.transformHierarchy = false;
    Figure figure(options);
    const Vector3f built = figure.World("LeftHand");
    figure.animator->Update(0);
    figure.animator->Update(1);
    const SkeletonPose* pose = figure.animator->GetSkeletonPoseOutput();
    ASSERT_NE(pose, nullptr);
    // Node order follows the description after the root.
    auto node = [](const char* name) {
        const std::vector<AvatarNode> nodes = FigureNodes();
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name) return i + 1;
        return size_t(0);
    };
    const float4 hand = pose->m_X.Get()[node("LeftHand")].t;
    const float4 shoulder = pose->m_X.Get()[node("LeftUpperArm")].t;
    EXPECT_NEAR(hand.y - shoulder.y, 0.5f * std::sin(1.0f), 2e-3f);
    EXPECT_NEAR(pose->m_X.Get()[node("Hips")].t.y, 1.0f, 0.05f);
    // The transforms are left alone.
    EXPECT_EQ(figure.World("LeftHand").y, built.y);
}

TEST(AnimatorHumanoid, FeetIKPutsTheFeetOnTheClipGoals) {
    // The goals name the ankle plus the foot's length along x, relative to
    // the body root: the right one where the rest pose has it, the left one
    // lifted by 0.1, which bends the straight leg in its own plane.
    Figure rest;
    const float centre = rest.centre;
    FigureOptions options;
    options.dense = {{Channel("LeftFootT.y"), {{0.2f - centre}}}};
    options.constants = {{Channel("LeftFootT.x"), {0}},
                         {Channel("RightFootT.x"), {0.2f}},
                         {Channel("RightFootT.y"), {0.1f - centre}}};
    options.ikOnFeet = true;
    Figure figure(options);
    figure.animator->Update(0);
    const Vector3f left = figure.World("LeftFoot"), right = figure.World("RightFoot");
    EXPECT_NEAR(left.x, -0.1f, 1e-3f);
    EXPECT_NEAR(left.y, 0.2f, 1e-3f);
    EXPECT_NEAR(left.z, 0, 1e-3f);
    EXPECT_NEAR(right.x, 0.1f, 1e-3f);
    EXPECT_NEAR(right.y, 0.1f, 1e-3f);
    EXPECT_NEAR(right.z, 0, 1e-3f);
    // The IK cleared its weights and kept the feet for the next frame.
    const AvatarOutput& output = *figure.animator->GetAvatarOutput();
    EXPECT_EQ(output.m_HumanPose->m_GoalArray[kLeftFootGoal].m_WeightT, 0.0f);
    EXPECT_NEAR(figure.animator->GetAvatarMemory()->m_LeftFootX.t.y, 0.2f, 1e-3f);
}

TEST(AnimatorHumanoid, AnAdditiveLayerAddsItsPoseBeyondTheClipsFirstFrame) {
    // The second layer adds "Raise" less its first frame: nothing at 0 s,
    // one more unit of the arm muscle half-way, and never the body root.
    FigureOptions options;
    options.layers = 2;
    options.additiveLayers = true;
    Figure figure(options);
    figure.animator->Update(0);
    EXPECT_NEAR(figure.LeftHandFromShoulder().y, -0.5f * std::sin(1.0f), 2e-3f);
    EXPECT_NEAR(figure.World("Hips").y, 1, 0.05f);
    figure.animator->Update(0.5f);
    EXPECT_NEAR(figure.LeftHandFromShoulder().y, 0.5f * std::sin(1.0f), 2e-3f);
    EXPECT_NEAR(figure.World("Hips").y, 1, 0.05f);
    EXPECT_NEAR(CoreTest::TransformOf(figure.root).GetPosition().y, 0, 1e-5f);
}

TEST(AnimatorHumanoid, TheMemoryCloneCarriesTheFrozenHumanPoses) {
    Figure figure;
    figure.animator->Update(0.5f);
    const AvatarMemory& memory = *figure.animator->GetAvatarMemory();
    BlendingState& state = memory.m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
    ASSERT_NE(state.m_HumanPoseBlending.Get(), nullptr);
    state.m_HumanPoseBlending->m_DoFArray[36] = 0.75f;
    memory::ChainedAllocator target;
    uint32_t size = 0;
    AvatarMemory* clone = CloneAvatarMemory(memory, target, size);
    ASSERT_NE(clone, nullptr);
    const HumanPose* pose = clone->m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_HumanPoseBlending.Get();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->m_DoFArray[36], 0.75f);
    const auto* begin = reinterpret_cast<const uint8_t*>(clone);
    const auto* at = reinterpret_cast<const uint8_t*>(pose);
    EXPECT_TRUE(at > begin && at + sizeof(HumanPose) <= begin + size);
}

TEST(AnimatorHumanoid, TheMatchTargetAtTheEndIsTheStopRootUnsampled) {
    // The clip's recorded stop root (5 along x) differs from its last
    // sample (1): the frame's target is the one recorded.
    FigureOptions options;
    options.dense = {{Channel("RootT.x"), {{0}, {1}}}};
    options.humanScale = 2;
    Figure figure(options);
    ClipMuscleConstant& clip = *figure.clip->GetRuntimeAsset();
    clip.m_DeltaPose.m_RootX.t.x = -5;
    figure.animator->Update(0);
    figure.animator->Update(0.25f);
    // Relative to this frame's motion, in the avatar's scale.
    EXPECT_NEAR(figure.animator->GetAvatarOutput()->m_Motion->m_TargetX.t.x, 2 * (5 - 0.25f), 1e-4f);
}

namespace {
std::vector<int> s_IKLayers;
void RecordIK(Object*, int, MessageData& data) { s_IKLayers.push_back(data.data.intValue); }
}  // namespace

TEST(AnimatorHumanoid, OnAnimatorIKGoesOutOncePerFrameForEachIKPassLayer) {
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorIK, &RecordIK);
    ResolveMessageHandlers();
    for (bool generic : {false, true}) {
        SCOPED_TRACE(generic);
        s_IKLayers.clear();
        FigureOptions options;
        options.layers = 3;
        options.ikPassLayer = 2;
        options.genericAvatar = generic;
        Figure figure(options);
        figure.root->AddComponentInternal(CoreTest::CreateObject<ScriptBehaviour>());
        ASSERT_TRUE(figure.root->WillHandleMessage(kOnAnimatorIK));
        for (int frame = 0; frame < 3; ++frame) figure.animator->Update(0.25f);
        const std::vector<int> expected = generic ? std::vector<int>{} : std::vector<int>{2, 2, 2};
        EXPECT_EQ(s_IKLayers, expected);
    }
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorIK, nullptr);
    ResolveMessageHandlers();
}

namespace {
Animator* s_Unbinding = nullptr;
void DropTheAvatar(Object*, int, MessageData& data) {
    s_IKLayers.push_back(data.data.intValue);
    s_Unbinding->SetAvatar(nullptr);
}
}  // namespace

TEST(AnimatorHumanoid, AnOnAnimatorIKReceiverMayUnbindTheAnimator) {
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorIK, &DropTheAvatar);
    ResolveMessageHandlers();
    s_IKLayers.clear();
    {
        FigureOptions options;
        options.ikPassLayer = 0;
        Figure figure(options);
        s_Unbinding = figure.animator;
        figure.root->AddComponentInternal(CoreTest::CreateObject<ScriptBehaviour>());
        figure.animator->Update(0.25f);
        EXPECT_FALSE(figure.animator->IsBound());
        // Bound again without an avatar: no humanoid stages, no message.
        figure.animator->Update(0.25f);
        EXPECT_TRUE(figure.animator->IsBound());
        EXPECT_EQ(s_IKLayers, std::vector<int>{0});
    }
    RegisterMessageHandler(ScriptBehaviour::kClassID, kOnAnimatorIK, nullptr);
    ResolveMessageHandlers();
}

}  // namespace animator_humanoid_tests

namespace animator_humanoid_tests {

TEST(AnimatorHumanoid, ALayerPoseKeepsToTheHandsTheHumanHasAndTheRootBitForTheBase) {
    HumanPose layer;
    layer.m_LeftHandPose.m_DoFArray[0] = 1;
    layer.m_DoFArray[36] = 1;
    for (bool hasLeftHand : {false, true}) {
        for (bool rootBit : {false, true}) {
            SCOPED_TRACE(testing::Message() << hasLeftHand << rootBit);
            Human human;
            human.m_HasLeftHand = hasLeftHand;
            HumanPoseMask mask = HumanPoseMask::Full();
            mask.Set(HumanPoseMask::kRootBit, rootBit);
            HumanPose output, base;
            output.m_LeftHandPose.m_DoFArray[0] = 0.25f;
            BlendHumanPoseLayer(human, layer, mask, 1, false, output, base, 1);
            EXPECT_EQ(output.m_LeftHandPose.m_DoFArray[0], hasLeftHand ? 1.0f : 0.25f);
            EXPECT_EQ(output.m_DoFArray[36], 1.0f);
            EXPECT_EQ(base.m_DoFArray[36], rootBit ? 1.0f : 0.0f);
            // A layer without weight lays nothing.
            HumanPose untouched;
            BlendHumanPoseLayer(human, layer, mask, 1, false, untouched, base, 0);
            EXPECT_EQ(untouched.m_DoFArray[36], 0.0f);
        }
    }
}

}  // namespace animator_humanoid_tests
