#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/MuscleChannels.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tools/DataBuilder/AnimatorSources.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/FieldWriter.h"

#include "tests/Runtime/Core/Support/StreamHelpers.h"

namespace {

using Bytes = std::vector<uint8_t>;


struct SourceDeleter {
    void operator()(Object* object) const { DestroySingleObject(object); }
};
template <class T>
std::unique_ptr<T, SourceDeleter> NewObject(const char* name) {
    T* object = NewObjectWithLabel<T>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(object);
    object->SetName(name);
    return std::unique_ptr<T, SourceDeleter>(object);
}

// What the data builder does with one object's fields: the class's type tree
// and defaults, the source's fields in place, read into the object.
Bytes Build(Object& object, const char* className, const TextValue& fields, std::map<std::string, int> objects) {
    TypeTree tree;
    GenerateTypeTree(object, tree);
    FieldWriter::Hooks hooks;
    hooks.resolveReference = [&](const TextValue& value, const std::string&, const std::string&) {
        return objects.at(value.text);
    };
    hooks.loadBytes = [](const TextValue&, const std::string&) { return Bytes(); };
    AnimatorFieldExpander animator("test.json", &fields, [&](const TextValue& name, const std::string&) {
        return objects.at(name.text);
    });
    hooks.expandField = [&](const TypeTree& node, const TextValue* value, const std::string& path, Bytes& out) {
        return animator.Expand(node, value, path, out);
    };
    FieldWriter writer("test.json", className, hooks);
    return writer.Apply(tree, CoreTest::WriteObject(object), &fields);
}

const char* const kClipSource = R"({
  "m_Name": "Walk",
  "m_AnimationType": 2,
  "m_MuscleClip": {"$muscleClip": {
    "sampleRate": 10,
    "dense": [
      {"path": "Hips", "attribute": "m_LocalPosition", "frames": [[0, 0, 0], [0, 1, 0]]},
      {"attribute": "Speed", "classID": 95, "frames": [[1], [2]]}
    ],
    "constant": [{"path": "Hips", "attribute": "m_LocalScale", "value": [1, 1, 1]}]
  }}
})";

const char* const kControllerSource = R"({
  "m_Name": "Runner",
  "m_Controller": {"$controller": {
    "parameters": [{"name": "Speed"}, {"name": "Jump", "type": "trigger"}, {"name": "X"}, {"name": "Y"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "Walk", "transitions": [{"to": "Run", "conditions": [{"mode": "greater", "parameter": "Speed", "threshold": 0.5}]}]},
      {"name": "Run", "tree": {"type": "1D", "parameter": "Speed", "children": [{"clip": "Walk", "threshold": 0}, {"clip": "Walk", "threshold": 1}]}},
      {"name": "Dodge", "tree": {"type": "2D freeform cartesian", "parameter": "X", "parameterY": "Y",
        "children": [{"clip": "Walk", "position": [0, 1]}, {"clip": "Walk", "position": [1, 0]}]}}
    ], "anyState": [{"to": "Idle", "conditions": [{"mode": "if", "parameter": "Jump"}]}]}]
  }}
})";

}  // namespace

TEST(AnimatorSources, ClipAndControllerFromCompactFieldsReadBackIdentical) {
    auto clip = NewObject<AnimationClip>("");
    const TextValue clipFields = ParseTextDocument(kClipSource, "clip.json");
    const Bytes clipData = Build(*clip, "AnimationClip", clipFields, {});
    ASSERT_EQ(CoreTest::ReadObject(*clip, clipData), clipData.size());
    EXPECT_EQ(CoreTest::WriteObject(*clip), clipData);
    ASSERT_NE(clip->GetRuntimeAsset(), nullptr);
    EXPECT_EQ(clip->m_ClipBindingConstant.genericBindings.size(), 3u);
    EXPECT_EQ(clip->m_ClipBindingConstant.genericBindings[0].path, ComputeCRC32("Hips"));
    EXPECT_EQ(clip->GetMuscleAllocator().GetBlockCount(), 1u);  // the measured size holds the clip

    auto controller = NewObject<AnimatorController>("");
    const TextValue controllerFields = ParseTextDocument(kControllerSource, "controller.json");
    const Bytes data = Build(*controller, "AnimatorController", controllerFields, {{"Walk", clip->GetInstanceID()}});
    ASSERT_EQ(CoreTest::ReadObject(*controller, data), data.size());
    EXPECT_EQ(CoreTest::WriteObject(*controller), data);
    EXPECT_EQ(controller->GetAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(controller->m_AnimationClips.size(), 5u);  // one per leaf
    EXPECT_EQ(controller->StringFromID(ComputeCRC32("Base.Dodge")), "Base.Dodge");
    ASSERT_NE(controller->GetControllerConstant(), nullptr);
    controller->OnAfterLoad(0);
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    // Hips position (animated), Hips scale (constant) and the Speed curve.
    EXPECT_EQ(bindings->m_AnimationSet->m_DynamicFullValuesConstant->m_Count, 3u);
    EXPECT_EQ(bindings->m_AnimatedTransformCount, 1u);
    EXPECT_EQ(bindings->m_AnimationSet->m_ParameterMap[0], 0);
    EXPECT_EQ(bindings->m_AnimationSet->m_LeafCapacity, 4u);
}

TEST(AnimatorSources, HashesAndFaults) {
    AnimatorFieldExpander expander("x.json", nullptr, {});
    TypeTree node;
    node.m_Type = "unsigned int";
    node.m_ByteSize = 4;
    const TextValue value = ParseTextDocument(R"({"$crc32": "m_IsActive"})", "x.json");
    Bytes out;
    ASSERT_TRUE(expander.Expand(node, &value, "path", out));
    EXPECT_EQ(out, (Bytes{0xF6, 0x22, 0x5A, 0x7C}));
    node.m_Type = "float";
    EXPECT_THROW(expander.Expand(node, &value, "path", out), BuildError);

    const TextValue unknown = ParseTextDocument(
        R"({"m_Controller": {"$controller": {"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "B"}]}]}]}}})",
        "c.json");
    EXPECT_THROW(AnimatorFieldExpander("c.json", &unknown, {}), BuildError);
    const TextValue badMode = ParseTextDocument(
        R"({"m_Controller": {"$controller": {"layers": [{"name": "L", "anyState": [{"to": "A", "conditions": [{"mode": "sometimes"}]}]}]}}})",
        "c.json");
    EXPECT_THROW(AnimatorFieldExpander("c.json", &badMode, {}), BuildError);
}

namespace {

const char* const kStickFigure = R"({
  "m_Name": "Stick",
  "m_Avatar": {"$avatar": {"nodes": [
    {"name": "Hips", "position": [0, 1, 0]},
    {"name": "LeftLeg", "parent": "Hips", "position": [-0.1, 0, 0]},
    {"name": "RightLeg", "parent": "Hips", "position": [0.1, 0, 0]},
    {"name": "Spine", "parent": "Hips", "position": [0, 0.2, 0]},
    {"name": "LeftArm", "parent": "Spine", "position": [-0.2, 0.3, 0]},
    {"name": "LeftForearm", "parent": "LeftArm", "position": [-0.3, 0, 0]},
    {"name": "RightArm", "parent": "Spine", "position": [0.2, 0.3, 0]}
  ], "human": {"Hips": "Hips", "LeftUpperLeg": "LeftLeg", "RightUpperLeg": "RightLeg", "Spine": "Spine",
               "LeftUpperArm": "LeftArm", "LeftLowerArm": "LeftForearm", "RightUpperArm": "RightArm"}}}
})";

}  // namespace

TEST(AnimatorSources, AvatarsFromAHierarchy) {
    auto avatar = NewObject<Avatar>("");
    const TextValue fields = ParseTextDocument(kStickFigure, "stick.json");
    const Bytes data = Build(*avatar, "Avatar", fields, {});
    ASSERT_EQ(CoreTest::ReadObject(*avatar, data), data.size());
    avatar->CheckConsistency();
    EXPECT_EQ(CoreTest::WriteObject(*avatar), data);
    ASSERT_TRUE(avatar->IsHuman());
    EXPECT_EQ(avatar->GetAllocator().GetBlockCount(), 1u);  // the measured size holds the blob
    const kinetra::AvatarConstant& constant = *avatar->GetAvatarConstant();
    const kinetra::Skeleton& skeleton = *constant.m_AvatarSkeleton;
    ASSERT_EQ(skeleton.m_NodeCount, 8u);
    EXPECT_EQ(skeleton.m_ID.Get()[5], ComputeCRC32("Hips/Spine/LeftArm"));
    EXPECT_EQ(constant.m_SkeletonNameIDArray.Get()[5], ComputeCRC32("LeftArm"));
    EXPECT_EQ(avatar->StringFromID(ComputeCRC32("Hips/Spine/LeftArm")), "Hips/Spine/LeftArm");
    EXPECT_EQ(constant.m_AvatarSkeletonPose->m_X.Get()[6].t.x, -0.3f);
    const kinetra::Human& human = *constant.m_Human;
    EXPECT_EQ(human.m_HumanBoneIndex[kinetra::kLeftLowerArm], 6);
    EXPECT_EQ(human.m_HumanBoneIndex[kinetra::kHead], -1);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[kinetra::kHips], 12.0f / 82.5f);
    EXPECT_NEAR(kinetra::GetNodeAxes(*human.m_Skeleton, 5)->m_Length, 0.3f, 1e-6f);
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray.Get()[3], 3);

    // A generic root-motion bone by name; faults name what is wrong.
    const TextValue walker = ParseTextDocument(
        R"({"m_Avatar": {"$avatar": {"nodes": [{"name": "Body", "position": [0, 0.5, 0]}], "rootMotionBone": "Body"}}})",
        "walker.json");
    auto generic = NewObject<Avatar>("");
    const Bytes genericData = Build(*generic, "Avatar", walker, {});
    ASSERT_EQ(CoreTest::ReadObject(*generic, genericData), genericData.size());
    EXPECT_FALSE(generic->IsHuman());
    EXPECT_EQ(generic->GetAvatarConstant()->m_RootMotionBoneIndex, 1);
    EXPECT_EQ(generic->GetAvatarConstant()->m_RootMotionSkeleton->m_NodeCount, 2u);
    for (const char* bad : {R"({"m_Avatar": {"$avatar": {"nodes": [{"name": "A", "parent": "B"}]}}})",
                            R"({"m_Avatar": {"$avatar": {"nodes": [{"name": "A"}], "rootMotionBone": "Z"}}})",
                            R"({"m_Avatar": {"$avatar": {"nodes": [{"name": "A"}], "human": {"Hips": "A"}}}})",
                            R"({"m_Avatar": {"$avatar": {"nodes": [{"name": "A"}], "human": {"Tail": "A"}}}})"}) {
        const TextValue value = ParseTextDocument(bad, "bad.json");
        EXPECT_THROW(AnimatorFieldExpander("bad.json", &value, {}), BuildError) << bad;
    }
}

TEST(AnimatorSources, HumanoidCurvesByChannelName) {
    auto clip = NewObject<AnimationClip>("");
    const TextValue fields = ParseTextDocument(R"({"m_AnimationType": 3, "m_MuscleClip": {"$muscleClip": {
      "sampleRate": 1, "loopTime": true,
      "dense": [{"muscle": "Left Arm Down-Up", "frames": [[-1], [1]]}, {"muscle": "MotionT.x", "frames": [[0], [2]]}]}}})",
                                               "arm.json");
    const Bytes data = Build(*clip, "AnimationClip", fields, {});
    ASSERT_EQ(CoreTest::ReadObject(*clip, data), data.size());
    const kinetra::ClipMuscleConstant* constant = clip->GetRuntimeAsset();
    ASSERT_NE(constant, nullptr);
    InitializeMuscleChannelNames();
    EXPECT_EQ(constant->m_IndexArray[FindMuscleChannelByHash(ComputeCRC32("Left Arm Down-Up"))], 0);
    EXPECT_EQ(constant->m_IndexArray[0], 1);
    EXPECT_NEAR(constant->m_MotionStopX.t.x, 2.0f, 1e-6f);
    const TextValue unknown = ParseTextDocument(
        R"({"m_MuscleClip": {"$muscleClip": {"dense": [{"muscle": "Tail Wag", "frames": [[0]]}]}}})", "bad.json");
    EXPECT_THROW(AnimatorFieldExpander("bad.json", &unknown, {}), BuildError);
}
