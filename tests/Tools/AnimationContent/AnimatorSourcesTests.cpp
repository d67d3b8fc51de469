#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Kinetra/Muscle.h"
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

namespace {

// A level's objects as the builder reads them: local name, class, fields.
struct LevelObjects {
    explicit LevelObjects(const char* text) : document(ParseTextDocument(text, "level.json")) {
        for (const TextValue& entry : document.Find("objects")->elements)
            objects.push_back({entry.Find("name")->text, entry.Find("class")->text, -1, 0, entry.line,
                               entry.Find("fields")});
    }
    AnimatorFieldExpander::FindObject Finder() const {
        return [this](const std::string& name) -> const ObjectSource* {
            for (const ObjectSource& object : objects)
                if (object.name == name) return &object;
            return nullptr;
        };
    }
    TextValue document;
    std::vector<ObjectSource> objects;
};

// A figure whose arms hang from its spine; its right arm is turned 90
// degrees about y, its left one is its mirror image.
const char* const kFigureLevel = R"({"objects": [
  {"name": "F", "class": "Transform", "fields": {"m_Children": ["H"]}},
  {"name": "H", "class": "Transform", "fields": {"m_GameObject": "H/GO", "m_Father": "F", "m_LocalPosition": [0, 1, 0],
                                                   "m_Children": ["S", "LL", "RL"]}},
  {"name": "H/GO", "class": "GameObject", "fields": {"m_Name": "Hips"}},
  {"name": "S", "class": "Transform", "fields": {"m_GameObject": "S/GO", "m_LocalPosition": [0, 0.2, 0],
                                                   "m_Children": ["LA", "RA"]}},
  {"name": "S/GO", "class": "GameObject", "fields": {"m_Name": "Spine"}},
  {"name": "LL", "class": "Transform", "fields": {"m_GameObject": "LL/GO", "m_Father": "H", "m_LocalPosition": [-0.1, 0, 0]}},
  {"name": "LL/GO", "class": "GameObject", "fields": {"m_Name": "Left Leg"}},
  {"name": "RL", "class": "Transform", "fields": {"m_GameObject": "RL/GO", "m_LocalPosition": [0.1, 0, 0]}},
  {"name": "RL/GO", "class": "GameObject", "fields": {"m_Name": "Right Leg"}},
  {"name": "LA", "class": "Transform", "fields": {"m_GameObject": "LA/GO", "m_LocalPosition": [-0.2, 0.3, 0],
                                                    "m_LocalRotation": [0, -0.7071068, 0, 0.7071068], "m_Children": ["LH"]}},
  {"name": "LA/GO", "class": "GameObject", "fields": {"m_Name": "Left Arm"}},
  {"name": "LH", "class": "Transform", "fields": {"m_GameObject": "LH/GO", "m_LocalPosition": [0, 0, 0.3],
                                                    "m_LocalScale": [2, 2, 2]}},
  {"name": "LH/GO", "class": "GameObject", "fields": {"m_Name": "Left Hand"}},
  {"name": "RA", "class": "Transform", "fields": {"m_GameObject": "RA/GO", "m_LocalPosition": [0.2, 0.3, 0],
                                                    "m_LocalRotation": [0, 0.7071068, 0, 0.7071068], "m_Children": ["RH"]}},
  {"name": "RA/GO", "class": "GameObject", "fields": {"m_Name": "Right Arm"}},
  {"name": "RH", "class": "Transform", "fields": {"m_GameObject": "RH/GO", "m_LocalPosition": [0, 0, 0.3]}},
  {"name": "RH/GO", "class": "GameObject", "fields": {"m_Name": "Right Hand"}},
  {"name": "Lonely", "class": "Transform", "fields": {"m_Children": ["Stranger"]}},
  {"name": "Stranger", "class": "Transform", "fields": {"m_GameObject": "F"}},
  {"name": "Moved", "class": "Transform", "fields": {"m_Children": ["LL"]}},
  {"name": "Loop", "class": "Transform", "fields": {"m_GameObject": "H/GO", "m_Children": ["Loop"]}}
]})";

}  // namespace

TEST(AnimatorSources, AvatarsFromTheLevelsTransforms) {
    const LevelObjects level(kFigureLevel);
    const TextValue fields = ParseTextDocument(R"({"m_Avatar": {"$avatar": {"hierarchy": "F",
      "human": {"Hips": "Hips", "Spine": "Spine", "LeftUpperLeg": "Left Leg", "RightUpperLeg": "Right Leg",
                "LeftUpperArm": "Left Arm", "RightUpperArm": "Right Arm", "LeftHand": "Left Hand"}}}})",
                                               "figure.json");
    auto avatar = NewObject<Avatar>("");
    TypeTree tree;
    GenerateTypeTree(*avatar, tree);
    FieldWriter::Hooks hooks;
    AnimatorFieldExpander expander("figure.json", &fields, {}, level.Finder());
    hooks.expandField = [&](const TypeTree& node, const TextValue* value, const std::string& path, Bytes& out) {
        return expander.Expand(node, value, path, out);
    };
    const Bytes data = FieldWriter("figure.json", "Avatar", hooks).Apply(tree, CoreTest::WriteObject(*avatar), &fields);
    ASSERT_EQ(CoreTest::ReadObject(*avatar, data), data.size());
    ASSERT_TRUE(avatar->IsHuman());
    const kinetra::AvatarConstant& constant = *avatar->GetAvatarConstant();
    const kinetra::Skeleton& skeleton = *constant.m_AvatarSkeleton;
    // The root, then each transform after its parent in the order of m_Children.
    ASSERT_EQ(skeleton.m_NodeCount, 9u);
    const char* const paths[] = {"", "Hips", "Hips/Spine", "Hips/Spine/Left Arm", "Hips/Spine/Left Arm/Left Hand",
                                 "Hips/Spine/Right Arm", "Hips/Spine/Right Arm/Right Hand", "Hips/Left Leg",
                                 "Hips/Right Leg"};
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(skeleton.m_ID.Get()[i], ComputeCRC32(paths[i])) << paths[i];
    EXPECT_EQ(constant.m_SkeletonNameIDArray.Get()[4], ComputeCRC32("Left Hand"));
    EXPECT_EQ(avatar->StringFromID(ComputeCRC32("Hips/Left Leg")), "Hips/Left Leg");
    EXPECT_EQ(skeleton.m_Node.Get()[7].m_ParentId, 1);
    const kinetra::xform& hand = constant.m_AvatarSkeletonPose->m_X.Get()[4];
    EXPECT_EQ(hand.t.z, 0.3f);
    EXPECT_EQ(hand.s.y, 2.0f);
    EXPECT_NEAR(constant.m_DefaultPose->m_X.Get()[3].q.y, -0.7071068f, 1e-5f);

    // Muscles 0 keep the bind rotations; the arms, mirror images of each
    // other, rise alike for "Down-Up" 1 and fall for -1.
    const kinetra::Human& human = *constant.m_Human;
    const kinetra::Skeleton& humanSkeleton = *human.m_Skeleton;
    kinetra::memory::ChainedAllocator allocator;
    kinetra::SkeletonPose* pose = kinetra::CreateSkeletonPose(humanSkeleton, allocator);
    for (int32_t bone : {kinetra::kLeftUpperArm, kinetra::kRightUpperArm}) {
        SCOPED_TRACE(bone);
        const int32_t node = human.m_HumanBoneIndex[bone];
        const kinetra::float4 bind = human.m_SkeletonPose->m_X.Get()[node].q;
        // The hand's offset, (0, 0, 0.3) along the arm, as the spine sees it.
        auto hand = [&](float downUp) {
            kinetra::MuscleToLocalRotation(humanSkeleton, *pose, {0, 0, downUp, 0}, node);
            return kinetra::QuaternionRotate(pose->m_X.Get()[node].q, {0, 0, 0.3f, 0});
        };
        kinetra::MuscleToLocalRotation(humanSkeleton, *pose, {0, 0, 0, 0}, node);
        EXPECT_NEAR(std::fabs(kinetra::Dot3(pose->m_X.Get()[node].q, bind) + pose->m_X.Get()[node].q.w * bind.w), 1.0f,
                    1e-5f);
        const float side = bone == kinetra::kLeftUpperArm ? -1.0f : 1.0f;
        EXPECT_NEAR(hand(0).x, 0.3f * side, 1e-5f);
        EXPECT_NEAR(hand(1).y, 0.3f * std::sin(1.0f), 1e-3f);
        EXPECT_NEAR(hand(1).x, 0.3f * std::cos(1.0f) * side, 1e-3f);
        EXPECT_NEAR(hand(-1).y, -0.3f * std::sin(1.0f), 1e-3f);
    }

    // Faults name the transform at fault.
    for (const char* bad : {R"({"m_Avatar": {"$avatar": {"hierarchy": "Nowhere"}}})",
                            R"({"m_Avatar": {"$avatar": {"hierarchy": "H/GO"}}})",
                            R"({"m_Avatar": {"$avatar": {"hierarchy": "Lonely"}}})",
                            R"({"m_Avatar": {"$avatar": {"hierarchy": "Moved"}}})",
                            R"({"m_Avatar": {"$avatar": {"hierarchy": "Loop"}}})",
                            R"({"m_Avatar": {"$avatar": {"hierarchy": "F", "nodes": []}}})"}) {
        const TextValue value = ParseTextDocument(bad, "bad.json");
        EXPECT_THROW(AnimatorFieldExpander("bad.json", &value, {}, level.Finder()), BuildError) << bad;
    }
    const TextValue noLevel = ParseTextDocument(R"({"m_Avatar": {"$avatar": {"hierarchy": "F"}}})", "bad.json");
    EXPECT_THROW(AnimatorFieldExpander("bad.json", &noLevel, {}), BuildError);
}

// A freeform tree's pair data runs from every child to every other one: the
// builder derives it from the children's positions, so two children at one
// place are refused at the second one's line, and a blend node given field
// by field without it is refused at the node's line.
TEST(AnimatorSources, FreeformTreesWithoutTheirPairDataAreRefusedWhereTheyStand) {
    auto controllerOf = [](const std::string& type, const std::string& second) {
        return R"({"m_Controller": {"$controller": {
  "parameters": [{"name": "X"}, {"name": "Y"}],
  "layers": [{"name": "Base", "states": [{"name": "Move", "tree": {"type": ")" +
               type + R"(", "parameter": "X", "parameterY": "Y", "children": [
    {"clip": "Walk", "position": [1, 0]},
    )" + second + R"(
  ]}}]}]}}})";
    };
    std::map<std::string, int> objects{{"Walk", 1}};
    auto resolve = [&](const TextValue& name, const std::string&) { return objects.at(name.text); };
    for (const char* type : {"2D freeform directional", "2D freeform cartesian"}) {
        SCOPED_TRACE(type);
        const TextValue fine = ParseTextDocument(controllerOf(type, R"({"clip": "Walk", "position": [0, 1]})"), "c.json");
        EXPECT_NO_THROW(AnimatorFieldExpander("c.json", &fine, resolve));
        const TextValue twice = ParseTextDocument(controllerOf(type, R"({"clip": "Walk", "position": [1, 0]})"), "c.json");
        try {
            AnimatorFieldExpander("c.json", &twice, resolve);
            ADD_FAILURE() << "two children at one place were built";
        } catch (const BuildError& error) {
            EXPECT_EQ(error.GetLine(), 5);
            EXPECT_EQ(std::string(error.what()).rfind("c.json:5: ", 0), 0u) << error.what();
        }
    }
    // A simple directional tree needs no pair data.
    const TextValue simple =
        ParseTextDocument(controllerOf("2D simple directional", R"({"clip": "Walk", "position": [1, 0]})"), "c.json");
    EXPECT_NO_THROW(AnimatorFieldExpander("c.json", &simple, resolve));

    struct RawCase {
        const char* name;
        const char* node;
        bool refused;
    } raws[] = {
        {"no 2D data", R"({"m_BlendType": 3, "m_ChildIndices": [1, 2]})", true},
        {"no pair vectors", R"({"m_BlendType": 2, "m_ChildIndices": [1, 2], "m_Blend2dData": {"data": {
             "m_ChildPositionArray": [[1, 0], [0, 1]], "m_ChildMagnitudeArray": [1, 1],
             "m_ChildPairAvgMagInvArray": [0, 1, 1, 0], "m_ChildNeighborListArray": [[], []]}}})",
         true},
        {"short inverses", R"({"m_BlendType": 3, "m_ChildIndices": [1, 2], "m_Blend2dData": {"data": {
             "m_ChildPositionArray": [[1, 0], [0, 1]], "m_ChildPairVectorArray": [[0, 0], [1, -1], [-1, 1], [0, 0]],
             "m_ChildPairAvgMagInvArray": [0, 0.5], "m_ChildNeighborListArray": [[], []]}}})",
         true},
        {"a 1D node", R"({"m_BlendType": 0, "m_ChildIndices": [1, 2]})", false},
    };
    AnimatorFieldExpander expander("raw.json", nullptr, {});
    TypeTree node;
    node.m_Type = "BlendTreeNodeConstant";
    for (const RawCase& c : raws) {
        SCOPED_TRACE(c.name);
        const TextValue value = ParseTextDocument(std::string("\n\n") + c.node, "raw.json");
        Bytes out;
        if (!c.refused) {
            EXPECT_FALSE(expander.Expand(node, &value, "m_Controller.node", out));
            continue;
        }
        try {
            expander.Expand(node, &value, "m_Controller.node", out);
            ADD_FAILURE() << "the node was written";
        } catch (const BuildError& error) {
            EXPECT_EQ(error.GetLine(), 3) << error.what();
            EXPECT_NE(std::string(error.what()).find("m_Blend2dData"), std::string::npos) << error.what();
        }
    }
}
