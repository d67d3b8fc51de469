// The scene set-up components: the clean start beside or without the
// persistent root, and the attachment under the tagged parent.
#include <gtest/gtest.h>

#include "Game/Scene/SceneSetup.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {
namespace scenesetup {

using Game::CameraDepthFollower;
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

TEST_F(SceneSetupTest, TheDepthFollowerKeepsItsLeadOnTheRigAlongZOnly) {
    TagNumber("MainCamera");
    const auto rig = Make("Rig");
    Tag(rig, "MainCamera");
    rig->get_transform()->set_position(OrvanEngine::Vector3(0, 3, -6));
    const auto wall = Make("Wall");
    wall->get_transform()->set_position(OrvanEngine::Vector3(1, 8, 100));
    Add<CameraDepthFollower>(wall);
    Frame();
    // The rig runs on, turns and rises: the wall keeps 106 ahead, its own x, y
    // and rotation.
    rig->get_transform()->set_position(OrvanEngine::Vector3(2, 5, 94));
    rig->get_transform()->set_rotation(OrvanEngine::Quaternion::Euler(20, 30, 0));
    Frame();
    const OrvanEngine::Vector3 at = wall->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 8);
    EXPECT_FLOAT_EQ(at.z, 200);
    EXPECT_EQ(wall->get_transform()->get_rotation(), OrvanEngine::Quaternion::get_identity());

    // Without a rig it stays where it is.
    const auto loose = Make("Loose");
    loose->get_transform()->set_position(OrvanEngine::Vector3(0, 0, 50));
    Tag(rig, "Untagged");
    Add<CameraDepthFollower>(loose);
    Frames(2);
    EXPECT_FLOAT_EQ(loose->get_transform()->get_position().z, 50);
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
