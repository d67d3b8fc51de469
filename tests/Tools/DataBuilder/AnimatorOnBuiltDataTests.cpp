// The runner's animator assets of the first level (Data/mainData.json): the
// player loads them without complaint, and read as the player reads them
// they give the animation-set bindings their description implies; the
// avatars' showcase (strider, stick figure, skinned tube), built from its
// entries and its hierarchies, moves as its clips say. The engine runs in
// this binary with the player's modules, as the builder and the player
// start it.
#include <gtest/gtest.h>

#include <cmath>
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
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Player/Modules/IAnimation.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tools/DataBuilder/AnimatorSources.h"
#include "Tools/DataBuilder/FieldWriter.h"
#include "Tools/DataBuilder/TextValue.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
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

// The level's objects by local name, as the builder finds them.
struct LevelObjects {
    explicit LevelObjects(const TextValue& document) {
        for (const TextValue& entry : document.Find("objects")->elements)
            if (const TextValue* name = entry.Find("name"))
                objects.push_back({name->text, entry.Find("class")->text, -1, 0, entry.line, entry.Find("fields")});
    }
    const ObjectSource* Find(const std::string& name) const {
        for (const ObjectSource& object : objects)
            if (object.name == name) return &object;
        return nullptr;
    }
    std::vector<ObjectSource> objects;
};

// What the data builder writes for one source entry, with references to the
// entries already read.
Bytes Build(Object& object, const char* className, const TextValue& fields, const std::map<std::string, int>& objects,
            const LevelObjects* level = nullptr) {
    TypeTree tree;
    GenerateTypeTree(object, tree);
    FieldWriter::Hooks hooks;
    hooks.resolveReference = [&](const TextValue& value, const std::string&, const std::string&) {
        return objects.at(value.text);
    };
    hooks.loadBytes = [](const TextValue&, const std::string&) { return Bytes(); };
    AnimatorFieldExpander animator(
        "mainData.json", &fields, [&](const TextValue& name, const std::string&) { return objects.at(name.text); },
        [level](const std::string& name) { return level ? level->Find(name) : nullptr; });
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

namespace animator_built_data {

// A level transform and everything below it as game objects of this
// process, named and placed as the source says.
Orvan::GameObject* Instantiate(const LevelObjects& level, const std::string& transformName) {
    const TextValue& fields = *level.Find(transformName)->fields;
    const TextValue& owner = *level.Find(fields.Find("m_GameObject")->text)->fields;
    Orvan::GameObject* object = CoreTest::NewGameObject(owner.Find("m_Name")->text.c_str());
    auto numbers = [&](const char* name) {
        std::vector<float> out;
        for (const TextValue& v : fields.Find(name)->elements)
            out.push_back(float(v.kind == TextValue::Kind::Real ? v.real : double(v.integer)));
        return out;
    };
    Transform& transform = CoreTest::TransformOf(object);
    const std::vector<float> p = numbers("m_LocalPosition"), q = numbers("m_LocalRotation"), k = numbers("m_LocalScale");
    transform.SetLocalPosition(Vector3f(p[0], p[1], p[2]));
    transform.SetLocalRotation(Quaternionf(q[0], q[1], q[2], q[3]));
    transform.SetLocalScale(Vector3f(k[0], k[1], k[2]));
    if (const TextValue* children = fields.Find("m_Children"))
        for (const TextValue& child : children->elements) CoreTest::Attach(Instantiate(level, child.text), object);
    return object;
}

Orvan::GameObject* FindChild(Orvan::GameObject* root, const std::string& name) {
    if (name == root->GetName()) return root;
    Transform& t = CoreTest::TransformOf(root);
    for (int i = 0; i < t.GetChildrenCount(); ++i)
        if (Orvan::GameObject* found = FindChild(t.GetChild(i)->GetGameObjectPtr(), name)) return found;
    return nullptr;
}

// One of the level's animated objects, in this process: its clip,
// controller and avatar as the builder writes them, its hierarchy, and an
// Animator set as the source sets it.
struct Showcase {
    Showcase(const TextValue& document, const LevelObjects& level, const char* clip, const char* controller,
             const char* avatar, const char* root) {
        std::map<std::string, int> ids;
        const std::string clipEntry = std::string(clip) + "/AnimationClip";
        this->clip = NewLoaded<AnimationClip>(keep);
        Read(*this->clip, Build(*this->clip, "AnimationClip", *FindSource(document, clipEntry), ids));
        ids[clipEntry] = this->clip->GetInstanceID();
        const std::string controllerEntry = std::string(controller) + "/AnimatorController";
        auto* animatorController = NewLoaded<AnimatorController>(keep);
        Read(*animatorController, Build(*animatorController, "AnimatorController", *FindSource(document, controllerEntry), ids));
        this->avatar = NewLoaded<Avatar>(keep);
        Read(*this->avatar, Build(*this->avatar, "Avatar", *FindSource(document, avatar), ids, &level));
        object = Instantiate(level, std::string(root) + "/Transform");
        const TextValue& source = *FindSource(document, std::string(root) + "/Animator");
        animator = CoreTest::CreateObject<Animator>();
        animator->m_Controller = PPtr<RuntimeAnimatorController>(animatorController);
        animator->m_ApplyRootMotion = source.Find("m_ApplyRootMotion")->boolean;
        if (const TextValue* hierarchy = source.Find("m_HasTransformHierarchy"))
            animator->m_HasTransformHierarchy = hierarchy->boolean;
        animator->SetAvatar(this->avatar);
        object->AddComponentInternal(animator);
        animator->Update(0);
    }
    ~Showcase() {
        animator->SetAvatar(nullptr);
        CoreTest::DestroyHierarchy(object);
    }
    // Runs one second at 30 frames a second.
    void RunOneSecond() {
        for (int frame = 0; frame < 30; ++frame) animator->Update(1.0f / 30);
    }
    Vector3f Position(const char* name) { return CoreTest::TransformOf(FindChild(object, name)).GetPosition(); }

    std::vector<ObjectHolder> keep;
    AnimationClip* clip = nullptr;
    Avatar* avatar = nullptr;
    Orvan::GameObject* object = nullptr;
    Animator* animator = nullptr;
};

}  // namespace animator_built_data

TEST(AnimatorOnBuiltData, TheShowcaseAvatarsMoveAsTheirClipsSay) {
    const TextValue document =
        ParseTextDocument(ReadFile(std::string(ORVAN_DATA_SOURCE_DIR) + "/mainData.json"), "mainData.json");
    const LevelObjects level(document);
    {
        SCOPED_TRACE("the strider");
        Showcase strider(document, level, "StriderStep", "StriderMotion", "Strider/Avatar", "Strider");
        ASSERT_FALSE(strider.avatar->IsHuman());
        const kinetra::ClipMuscleConstant& clip = *strider.clip->GetRuntimeAsset();
        const float stride = clip.m_MotionStopX.t.z - clip.m_MotionStartX.t.z;
        ASSERT_GT(stride, 0.1f);
        // Turned to face +x, it moves right by the clip's motion each second,
        // also across the loop's end, and its body stays above it.
        float x = strider.Position("Strider").x;
        for (int second = 1; second <= 3; ++second) {
            strider.RunOneSecond();
            const Vector3f now = strider.Position("Strider");
            EXPECT_NEAR(now.x - x, stride, 1e-3f) << second;
            EXPECT_NEAR(now.z, 0.0f, 1e-3f);
            EXPECT_NEAR(strider.Position("StriderBody").x, now.x, 1e-3f);
            x = now.x;
        }
    }
    {
        SCOPED_TRACE("the stick figure");
        Showcase figure(document, level, "StickArmRaise", "StickMotion", "StickFigure/Avatar", "StickFigure");
        ASSERT_TRUE(figure.avatar->IsHuman());
        // "Left Arm Down-Up" goes from -1 to 1 in the first second: the left
        // hand rises all the way, a radian below the shoulder to a radian
        // above it; the right arm keeps its rest rotation, level.
        auto handOverShoulder = [&] { return figure.Position("StickLeftHand").y - figure.Position("StickLeftArm").y; };
        auto rightArmSlope = [&] {
            return figure.Position("StickRightForearm").y - figure.Position("StickRightArm").y;
        };
        const float reach = 0.44f * std::sin(1.0f);
        const float start = figure.Position("StickLeftHand").y;
        EXPECT_NEAR(handOverShoulder(), -reach, 2e-3f);
        float y = start;
        for (int frame = 1; frame <= 30; ++frame) {
            figure.animator->Update(1.0f / 30);
            const float now = figure.Position("StickLeftHand").y;
            EXPECT_GT(now, y) << frame;
            y = now;
            EXPECT_NEAR(rightArmSlope(), 0.0f, 1e-4f) << frame;
            // Half-way the arm is level, the rest pose: the clip holds the
            // body's centre where that pose has it, so the hips stand where
            // the hierarchy puts them.
            if (frame == 15) {
                const Vector3f hips = figure.Position("StickHips") - figure.Position("StickFigure");
                EXPECT_NEAR(hips.x, 0.0f, 1e-3f);
                EXPECT_NEAR(hips.y, 0.6f, 1e-3f);
                EXPECT_NEAR(hips.z, 0.0f, 1e-3f);
            }
        }
        EXPECT_NEAR(handOverShoulder(), reach, 2e-3f);
        // And back down in the next second.
        figure.RunOneSecond();
        EXPECT_NEAR(figure.Position("StickLeftHand").y, start, 1e-3f);
    }
    {
        SCOPED_TRACE("the tube");
        Showcase tube(document, level, "TubeBend", "TubeMotion", "Tube/Avatar", "Tube");
        ASSERT_TRUE(HasIAnimation());
        IAnimation* animation = &GetIAnimation();
        const uint32_t bones[3] = {ComputeCRC32("TubeRoot"), ComputeCRC32("TubeRoot/TubeMid"),
                                   ComputeCRC32("TubeRoot/TubeMid/TubeTip")};
        uint16_t indices[3];
        ASSERT_TRUE(animation->PathHashesToIndices(*tube.animator, bones, 3, indices));
        Matrix4x4f start[3], bent[3];
        ASSERT_TRUE(animation->CalculateSkinMatrices(*tube.animator, indices, 3, start));
        tube.RunOneSecond();
        ASSERT_TRUE(animation->CalculateSkinMatrices(*tube.animator, indices, 3, bent));
        // The root stays; the tip, 0.4 beyond the middle bone, has turned 70
        // degrees down from the straight tube, the middle 35.
        const Vector3f root = tube.Position("Tube");
        for (const Matrix4x4f* m : {start, bent}) {
            EXPECT_NEAR(m[0].Get(0, 3), root.x, 1e-4f);
            EXPECT_NEAR(m[0].Get(1, 3), root.y, 1e-4f);
        }
        EXPECT_NEAR(start[2].Get(1, 3), root.y, 1e-4f);
        EXPECT_NEAR(start[2].Get(0, 3), root.x + 0.8f, 1e-4f);
        const float turn = 35.0f * 3.14159265f / 180;
        EXPECT_NEAR(bent[2].Get(0, 3), root.x + 0.4f + 0.4f * std::cos(turn), 1e-3f);
        EXPECT_NEAR(bent[2].Get(1, 3), root.y - 0.4f * std::sin(turn), 1e-3f);
        EXPECT_NEAR(bent[2].Get(1, 0), -std::sin(2 * turn), 1e-3f);
        // The transforms are left as they were: there are none to write.
        EXPECT_EQ(CoreTest::TransformOf(tube.object).GetChildrenCount(), 0);
    }
}

#include "Runtime/Core/Misc/AnimationBindingRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Tools/DataBuilder/BuildError.h"

namespace animator_built_data {

// A clip whose curves go to the renderer's material and a controller that
// plays it, as a source folder gives them.
const char* const kGlowClip = R"({"m_Name": "Glow", "m_AnimationType": 2, "m_MuscleClip": {"$muscleClip": {
  "sampleRate": 1,
  "dense": [{"attribute": "material._Glow", "classID": 23, "customType": 22, "frames": [[0], [2]]},
            {"attribute": "material._Tint.g", "classID": 23, "customType": 22, "frames": [[1], [0]]}]}}})";
const char* const kGlowController = R"({"m_Name": "Glow", "m_Controller": {"$controller": {
  "layers": [{"name": "Base", "states": [{"name": "Glow", "clip": "Glow"}]}]}}})";

}  // namespace animator_built_data

TEST(AnimatorOnBuiltData, MaterialCurvesOfABuiltClipAnimateTheRenderersProperties) {
    // The engine started as the builder starts it has the renderer's
    // bindings, whose keys the built clip carries.
    ASSERT_NE(GetAnimationBindingRegistry().GetBinding(kBindingRendererMaterialProperty), nullptr);
    std::vector<ObjectHolder> keep;
    std::map<std::string, int> ids;
    AnimationClip* clip = NewLoaded<AnimationClip>(keep);
    Read(*clip, Build(*clip, "AnimationClip", ParseTextDocument(kGlowClip, "mainData.json"), ids));
    ids["Glow"] = clip->GetInstanceID();
    auto* controller = NewLoaded<AnimatorController>(keep);
    Read(*controller, Build(*controller, "AnimatorController", ParseTextDocument(kGlowController, "mainData.json"), ids));

    Orvan::GameObject* object = CoreTest::NewGameObject("Lamp");
    auto* renderer = NewObjectWithLabel<MeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                      kCreateObjectDefault);
    Object::AssignNewInstanceID(renderer);
    object->AddComponentInternal(renderer);
    auto* animator = CoreTest::CreateObject<Animator>();
    animator->m_Controller = PPtr<RuntimeAnimatorController>(controller);
    object->AddComponentInternal(animator);
    animator->Update(0.25f);
    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(block, nullptr);
    const float* glow = block->GetFloat(FastPropertyName("_Glow").index);
    ASSERT_NE(glow, nullptr);
    EXPECT_NEAR(*glow, 0.5f, 1e-5f);
    ColorRGBAf tint;
    ASSERT_TRUE(block->GetColor(FastPropertyName("_Tint").index, tint));
    EXPECT_NEAR(tint.g, 0.75f, 1e-5f);
    CoreTest::DestroyHierarchy(object);

    // A custom type without binding, or an attribute its binding does not
    // take, is refused where the curve stands.
    for (const char* curve : {R"("attribute": "material._Glow", "classID": 23, "customType": 19)",
                              R"("attribute": "glow", "classID": 23, "customType": 22)"}) {
        SCOPED_TRACE(curve);
        const std::string text = std::string(R"({"m_MuscleClip": {"$muscleClip": {"dense": [{)") + curve +
                                 R"(, "frames": [[0]]}]}}})";
        const TextValue fields = ParseTextDocument(text, "mainData.json");
        EXPECT_THROW(AnimatorFieldExpander("mainData.json", &fields, {}), BuildError);
    }
}
