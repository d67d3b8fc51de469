// The scene set-up components: the clean start beside or without the
// persistent root, and the attachment under the tagged parent.
#include <gtest/gtest.h>

#include <utility>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Scene/SceneSetup.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {
namespace scenesetup {

using Game::NearCameraHider;
using Game::SceneResetLoader;
using Game::TaggedParentAttacher;

// The tag's number, registered for the test when the table lacks it.
int TagNumber(const char* name) {
    int tag = StringToTag(name);
    if (tag < 0) {
        tag = kFirstUserTag + 900;
        while (!TagToString(tag).empty()) ++tag;
        RegisterDefaultTag(tag, name);
    }
    return tag;
}

void Tag(const sr::Ref<OrvanEngine::GameObject>& object, const char* name) {
    static_cast<Orvan::GameObject*>(object->GetCachedPtr())->SetTag(TagNumber(name));
}

class SceneSetupTest : public GameFrameTest {};

TEST_F(SceneSetupTest, TheAttacherMovesItsObjectUnderTheTaggedOneAndAlwaysRemovesItself) {
    TagNumber("MainCamera");
    const auto loose = Make("Loose");
    Add<TaggedParentAttacher>(loose);
    Frames(2);
    EXPECT_FALSE(loose->GetComponent<TaggedParentAttacher>());
    EXPECT_EQ(loose->get_transform()->get_parent(), nullptr);

    const auto rig = Make("Rig");
    Tag(rig, "MainCamera");
    const auto backdrop = Make("Backdrop");
    Add<TaggedParentAttacher>(backdrop);
    Frame();
    EXPECT_FALSE(backdrop->GetComponent<TaggedParentAttacher>());
    EXPECT_EQ(backdrop->get_transform()->get_parent(), rig->get_transform());
    EXPECT_TRUE(backdrop->get_activeSelf());  // the object itself stays
}

// The wall shows while the rig is further than its distance before it, hides
// within it and past it, and shows again once the rig is back; a run hides
// it all through.
TEST_F(SceneSetupTest, TheHiderHidesTheWallWhileTheRigIsNearOrPastIt) {
    TagNumber("MainCamera");
    const auto rig = Make("Rig");
    Tag(rig, "MainCamera");
    const auto wall = Make("Wall");
    wall->get_transform()->set_position(OrvanEngine::Vector3(0, 8, 100));
    const auto shape = OrvanEngine::GameObject::As<OrvanEngine::Renderer>(wall->AddComponent(sr::Str("MeshRenderer")));
    Add<NearCameraHider>(wall);  // 30 units by default
    const struct {
        float rigZ;
        bool shown;
    } cases[] = {{-6, true}, {69, true}, {71, false}, {150, false}, {40, true}};
    for (const auto& c : cases) {
        rig->get_transform()->set_position(OrvanEngine::Vector3(0, 3, c.rigZ));
        Frame();
        EXPECT_EQ(shape->get_enabled(), c.shown) << "rig at " << c.rigZ;
    }
    // In a run, played or paused, it is hidden wherever the rig is; back in
    // the menus it shows again.
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    flow->set_enabled(false);
    rig->get_transform()->set_position(OrvanEngine::Vector3(0, 3, -6));
    for (const auto& [state, shown] : {std::pair{Game::GameFlowState::Playing, false},
                                       std::pair{Game::GameFlowState::Paused, false},
                                       std::pair{Game::GameFlowState::Menu, true}}) {
        flow->currentState = state;
        Frame();
        EXPECT_EQ(shape->get_enabled(), shown) << int(state);
    }
}

TEST_F(SceneSetupTest, BesideThePersistentRootTheLoaderRemovesOnlyItself) {
    const auto root = Make("Persistent");
    Tag(root, "PersistentRoot");
    const auto other = Make("Other");
    const auto loaderObject = Make("Loader");
    Add<SceneResetLoader>(loaderObject);
    Frames(2);
    EXPECT_FALSE(loaderObject);
    EXPECT_TRUE(root);
    EXPECT_TRUE(other);
}

TEST_F(SceneSetupTest, WithoutThePersistentRootTheLoaderDestroysTheOtherRoots) {
    TagNumber("PersistentRoot");  // the tag exists; no object carries it
    const auto parent = Make("Parent");
    const auto child = Make("Child");
    child->get_transform()->set_parent(parent->get_transform());
    const auto loaderObject = Make("Loader");
    Add<SceneResetLoader>(loaderObject);
    Frame();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
}

}  // namespace scenesetup
}  // namespace
}  // namespace gametest
