// The runner's animator assets of the first level (Data/mainData.json): the
// player loads them without complaint, and read as the player reads them
// they give the animation-set bindings their description implies. The
// engine runs in this binary with the player's modules, as the builder and
// the player start it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/EngineModules.h"
#include "DataBuilderTestSupport.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tools/DataBuilder/AnimatorSources.h"
#include "Tools/DataBuilder/FieldWriter.h"
#include "Tools/DataBuilder/TextValue.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"

using namespace databuilder_test;

namespace animator_built_data {

using Bytes = std::vector<uint8_t>;

[[maybe_unused]] ::testing::Environment* const s_Engine = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterEngineModules}, EngineTestEnvironment::kWithoutGraphics));

struct Deleter {
    void operator()(Object* object) const { DestroySingleObject(object); }
};
using ObjectHolder = std::unique_ptr<Object, Deleter>;

template <class T>
T* NewLoaded(std::vector<ObjectHolder>& keep) {
    T* object = NewObjectWithLabel<T>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(object);
    keep.emplace_back(object);
    return object;
}


void Read(Object& object, const Bytes& bytes) {
    ASSERT_EQ(CoreTest::ReadObject(object, bytes), bytes.size());
    object.OnAfterLoad(0);
}

// The source entry of that name in the level's data file.
const TextValue* FindSource(const TextValue& document, const std::string& name) {
    for (const TextValue& entry : document.Find("objects")->elements) {
        const TextValue* entryName = entry.Find("name");
        if (entryName && entryName->text == name) return entry.Find("fields");
    }
    return nullptr;
}

// What the data builder writes for one source entry, with references to the
// entries already read.
Bytes Build(Object& object, const char* className, const TextValue& fields, const std::map<std::string, int>& objects) {
    TypeTree tree;
    GenerateTypeTree(object, tree);
    FieldWriter::Hooks hooks;
    hooks.resolveReference = [&](const TextValue& value, const std::string&, const std::string&) {
        return objects.at(value.text);
    };
    hooks.loadBytes = [](const TextValue&, const std::string&) { return Bytes(); };
    AnimatorFieldExpander animator("mainData.json", &fields, [&](const TextValue& name, const std::string&) {
        return objects.at(name.text);
    });
    hooks.expandField = [&](const TypeTree& node, const TextValue* value, const std::string& path, Bytes& out) {
        return animator.Expand(node, value, path, out);
    };
    FieldWriter writer("mainData.json", className, hooks);
    return writer.Apply(tree, CoreTest::WriteObject(object), &fields);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace animator_built_data

using namespace animator_built_data;

TEST(AnimatorOnBuiltData, ThePlayerLoadsTheControllersWithoutAnErrorLine) {
    TempFolder folder("animator");
    const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                        Quote((folder.Path() / "home").string()) + " --frames 3 --screen 320x240@1");
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        for (const char* word : {"The AnimatorController", "The AnimationClip", "Runner", "invalid"})
            EXPECT_EQ(line.find(word), std::string::npos) << line;
    }
}

TEST(AnimatorOnBuiltData, TheRunnersBindingsHoldTheValuesItsClipsAnimate) {
    const TextValue document =
        ParseTextDocument(ReadFile(std::string(ORVAN_DATA_SOURCE_DIR) + "/mainData.json"), "mainData.json");
    std::vector<ObjectHolder> keep;
    std::map<std::string, int> ids;
    std::map<std::string, AnimationClip*> clips;
    for (const char* name : {"RunnerIdle", "RunnerRun", "RunnerSprint"}) {
        SCOPED_TRACE(name);
        const std::string entry = std::string(name) + "/AnimationClip";
        const TextValue* fields = FindSource(document, entry);
        ASSERT_NE(fields, nullptr);
        AnimationClip* clip = NewLoaded<AnimationClip>(keep);
        Read(*clip, Build(*clip, "AnimationClip", *fields, ids));
        ASSERT_NE(clip->GetRuntimeAsset(), nullptr);
        ids[entry] = clip->GetInstanceID();
        clips[name] = clip;
    }
    const TextValue* controllerFields = FindSource(document, "Runner/AnimatorController");
    ASSERT_NE(controllerFields, nullptr);
    AnimatorController* controller = NewLoaded<AnimatorController>(keep);
    Read(*controller, Build(*controller, "AnimatorController", *controllerFields, ids));
    ids["Runner/AnimatorController"] = controller->GetInstanceID();
    ASSERT_NE(controller->GetControllerConstant(), nullptr);
    EXPECT_EQ(controller->StringFromID(ComputeCRC32("Base.Run")), "Base.Run");
    // Idle, and the two leaves of Run's tree.
    ASSERT_EQ(controller->m_AnimationClips.size(), 3u);

    const TextValue* overrideFields = FindSource(document, "RunnerFast/AnimatorOverrideController");
    ASSERT_NE(overrideFields, nullptr);
    AnimatorOverrideController* fast = NewLoaded<AnimatorOverrideController>(keep);
    Read(*fast, Build(*fast, "AnimatorOverrideController", *overrideFields, ids));

    struct Case {
        const char* name;
        RuntimeAnimatorController* controller;
        AnimationClip* runClip;
    } cases[] = {{"Runner", controller, clips["RunnerRun"]}, {"RunnerFast", fast, clips["RunnerSprint"]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PPtr<AnimationClip>> used = c.controller->GetAnimationClips();
        ASSERT_EQ(used.size(), 3u);
        EXPECT_EQ(used[0].GetInstanceID(), clips["RunnerIdle"]->GetInstanceID());
        EXPECT_EQ(used[2].GetInstanceID(), c.runClip->GetInstanceID());
        AnimationSetBindings* bindings = c.controller->GetAnimationSetBindings();
        ASSERT_NE(bindings, nullptr);
        ASSERT_NE(bindings->m_AnimationSet, nullptr);
        // Body's position, rotation and scale, and the Speed parameter.
        EXPECT_EQ(bindings->m_AnimationSet->m_DynamicFullValuesConstant->m_Count, 4u);
        // Body's position and rotation move, its scale is the same constant
        // in every clip and stays constant.
        EXPECT_EQ(bindings->m_TransformBindingCount, 3u);
        EXPECT_EQ(bindings->m_AnimatedTransformCount, 2u);
        EXPECT_EQ(bindings->m_AnimationSet->m_ClipCount, 3u);
        EXPECT_EQ(bindings->m_AnimationSet->m_ParameterCount, 2u);
        EXPECT_EQ(bindings->m_AnimationSet->m_ParameterMap[0], 0);  // Speed, driven by the clips
        EXPECT_EQ(bindings->m_AnimationSet->m_LeafCapacity, 4u);   // a largest tree of two clips
    }
}
