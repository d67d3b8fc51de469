#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorController.h"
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
