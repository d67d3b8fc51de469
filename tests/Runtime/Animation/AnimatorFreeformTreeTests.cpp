// Freeform 2D blend trees built by the content library (as the data builder
// builds them) and played by an Animator: each child clip holds the cube at
// ten times its position in the tree, so the cube stands at the weighted
// mean of the children's places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Tools/AnimationContent/AnimationContent.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace animator_freeform_tree_tests {
using namespace AnimationContent;
using namespace animatortest;

namespace {

struct Child {
    float x, y;
};

struct TreeCase {
    const char* name;
    uint32_t blendType;
    std::vector<Child> children;
    float x, y;                       // the parameters' defaults
    std::vector<float> weights;  // what the tree's algorithm gives there
};

Vector3f Play(const TreeCase& c) {
    InitializeAnimatorAssetTables();
    std::vector<Owned<AnimationClip>> clips;
    Controller description;
    description.parameters = {{"X"}, {"Y"}};
    description.parameters[0].defaultFloat = c.x;
    description.parameters[1].defaultFloat = c.y;
    State state;
    state.name = "Blend";
    state.loop = true;
    state.hasTree = true;
    state.tree.blendType = c.blendType;
    state.tree.parameter = "X";
    state.tree.parameterY = "Y";
    for (size_t i = 0; i < c.children.size(); ++i) {
        const std::string name = "At" + std::to_string(i);
        MuscleClip at;
        at.sampleRate = 1;
        const float x = 10 * c.children[i].x, y = 10 * c.children[i].y;
        at.dense.push_back({{"", "m_LocalPosition"}, {{x, y, 0}, {x, y, 0}}});
        clips.push_back(MakeClip(name.c_str(), at));
        state.tree.children.push_back({name, 0, c.children[i].x, c.children[i].y});
    }
    Layer base;
    base.name = "Base";
    base.states = {state};
    description.layers = {base};
    kinetra::memory::ChainedAllocator allocator;
    BuiltController built = BuildController(description, allocator);
    std::vector<int> ids;
    for (const std::string& clip : built.clips) ids.push_back(clips[std::stoul(clip.substr(2))]->GetInstanceID());
    Owned<AnimatorController> controller = NewAsset<AnimatorController>("");
    AnimationTest::ReadObject(*controller, ControllerStream("Freeform", built, allocator, ids));
    controller->OnAfterLoad(0);

    Orvan::GameObject* cube = CoreTest::NewGameObject("Cube");
    auto* animator = CoreTest::CreateObject<Animator>();
    animator->m_Controller = PPtr<RuntimeAnimatorController>(controller.get());
    cube->AddComponentInternal(animator);
    animator->Update(0.1f);
    const Vector3f position = CoreTest::TransformOf(cube).GetLocalPosition();
    CoreTest::DestroyHierarchy(cube);
    return position;
}

}  // namespace

TEST(AnimatorFreeformTree, ChildrenWeighAsTheTreesAlgorithmSays) {
    const std::vector<Child> corner = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<Child> star = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const TreeCase cases[] = {
        {"cartesian at a child", 3, corner, 1, 0, {0, 1, 0}},
        {"cartesian between two", 3, corner, 0.5f, 0, {0.5f, 0.5f, 0}},
        {"cartesian inside", 3, corner, 0.25f, 0.25f, {0.6f, 0.2f, 0.2f}},
        {"cartesian beyond a child", 3, corner, 2, 0, {0, 1, 0}},
        {"directional at the centre", 2, star, 0, 0, {1, 0, 0, 0, 0}},
        {"directional at a child", 2, star, 0, 1, {0, 0, 1, 0, 0}},
        {"directional along a ray", 2, star, 0, -0.25f, {0.75f, 0, 0, 0, 0.25f}},
        {"directional beyond a child", 2, star, 2, 0, {0, 1, 0, 0, 0}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3f expected(0, 0, 0);
        for (size_t i = 0; i < c.children.size(); ++i)
            expected += Vector3f(10 * c.children[i].x, 10 * c.children[i].y, 0) * c.weights[i];
        const Vector3f position = Play(c);
        EXPECT_NEAR(position.x, expected.x, 1e-4f);
        EXPECT_NEAR(position.y, expected.y, 1e-4f);
    }
    // Between two directions of one magnitude the two share alike.
    const Vector3f diagonal = Play({"directional diagonal", 2, star, 0.7071068f, 0.7071068f, {}});
    EXPECT_GT(diagonal.x, 4.0f);
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-4f);
}

}  // namespace animator_freeform_tree_tests
