// SendMouseEvents over a camera looking down +z at colliders: the sequences
// of mouse messages a recorder receives, frame by frame.
#include <string>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/SendMouseEvents.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using Messages = std::vector<std::string>;

class MouseEvents : public physicstest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ASSERT_NE(GetInputManager(), nullptr);
        GetInputManager()->ResetInputState();
        first = AddCamera("Eye", 0);
        box = Make("Box", {"BoxCollider"}, Vector3f(0, 0, 0));
        sr::Ref<OrvanEngine::GameObject> wrapper(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(box)));
        wrapper->AddComponent<physicstest::MouseRecorder>();
        const OrvanEngine::Rect rect = first->get_pixelRect();
        onBox = Vector2f(rect.x + rect.width / 2, rect.y + rect.height / 2);
        offBox = Vector2f(rect.x + 1, rect.y + 1);
        // Leave the pointer's previous frame empty.
        Frame(offBox, false);
        physicstest::Received().clear();
    }
    void TearDown() override {
        Frame(offBox, false);
        GetInputManager()->ResetInputState();
        PhysicsFixture::TearDown();
    }
    sr::Ref<OrvanEngine::Camera> AddCamera(const char* name, float depth) {
        Orvan::GameObject* o = Make(name, {"Camera"}, Vector3f(0, 0, -10));
        sr::Ref<OrvanEngine::Camera> camera(
            static_cast<OrvanEngine::Camera*>(GetOrCreateScriptingWrapper(o->FindComponentDerivedFrom(kClassCamera))));
        camera->set_depth(depth);
        return camera;
    }
    // One frame: the pointer at the position, button 0 held or not; the
    // messages the frame sent.
    Messages Frame(Vector2f at, bool held, int32_t mouseUsed = 0) {
        InputManager& input = *GetInputManager();
        input.m_MousePosition = at;
        input.SetKeyState(kKeyCodeMouse0, held);
        physicstest::Received().clear();
        OrvanEngine::SendMouseEvents::DoSendMouseEvents(mouseUsed, 1);
        input.EndFrame();
        return physicstest::Received();
    }
    sr::Ref<OrvanEngine::Camera> first;
    Orvan::GameObject* box = nullptr;
    Vector2f onBox, offBox;
};

TEST_F(MouseEvents, PressMoveOffAndReleaseDragsThenReleasesWithoutButtonRelease) {
    EXPECT_EQ(Frame(onBox, false), (Messages{"Box:OnMouseEnter", "Box:OnMouseOver"}));
    EXPECT_EQ(Frame(onBox, true), (Messages{"Box:OnMouseDown", "Box:OnMouseOver"}));
    EXPECT_EQ(Frame(onBox, true), (Messages{"Box:OnMouseDrag", "Box:OnMouseOver"}));
    EXPECT_EQ(Frame(offBox, true), (Messages{"Box:OnMouseDrag", "Box:OnMouseExit"}));
    EXPECT_EQ(Frame(offBox, true), (Messages{"Box:OnMouseDrag"}));
    EXPECT_EQ(Frame(offBox, false), (Messages{"Box:OnMouseUp"}));
    EXPECT_EQ(Frame(offBox, false), Messages{});
}

TEST_F(MouseEvents, PressAndReleaseOnTheSameColliderIsAButtonRelease) {
    Frame(onBox, false);
    EXPECT_EQ(Frame(onBox, true), (Messages{"Box:OnMouseDown", "Box:OnMouseOver"}));
    EXPECT_EQ(Frame(onBox, false), (Messages{"Box:OnMouseUpAsButton", "Box:OnMouseUp", "Box:OnMouseOver"}));
}

TEST_F(MouseEvents, WithTheMouseUsedByTheGUIThePressedAndHoveredObjectGetReleaseAndExit) {
    Frame(onBox, true);
    EXPECT_EQ(Frame(onBox, false, 1), (Messages{"Box:OnMouseUp", "Box:OnMouseExit"}));
}

// A second camera drawn later that sees nothing under the pointer: a solid
// clear hides the first camera's hit, a depth-only clear keeps it.
TEST_F(MouseEvents, ALaterCameraThatClearsHidesTheEarlierHit) {
    sr::Ref<OrvanEngine::Camera> second = AddCamera("Second", 1);
    second->set_cullingMask(0);
    second->set_clearFlags(OrvanEngine::CameraClearFlags::SolidColor);
    EXPECT_EQ(Frame(onBox, false), Messages{});
    second->set_clearFlags(OrvanEngine::CameraClearFlags::Depth);
    EXPECT_EQ(Frame(onBox, false), (Messages{"Box:OnMouseEnter", "Box:OnMouseOver"}));
    EXPECT_EQ(Frame(onBox, false), (Messages{"Box:OnMouseOver"}));
}

TEST_F(MouseEvents, ACameraWithEventMaskZeroCastsNothing) {
    first->set_eventMask(0);
    EXPECT_EQ(Frame(onBox, false), Messages{});
}

// The cast's length is the clip range over the ray's z, so a camera looking
// down +z misses a box beyond its far plane; a ray with no z at all casts
// unbounded and reaches one as far along x.
TEST_F(MouseEvents, ARayWithoutZCastsUnbounded) {
    box->GetTransform().SetPosition(Vector3f(0, 0, 5000));
    EXPECT_EQ(Frame(onBox, false), Messages{});
    Orvan::GameObject* camera = static_cast<Orvan::Component*>(ScriptingObjectGetCachedPtr(first.get()))->GetGameObjectPtr();
    camera->GetTransform().SetPosition(Vector3f(0, 0, 0));
    camera->GetTransform().SetRotation(EulerToQuaternion(Vector3f(0, 1.5707964f, 0)));
    box->GetTransform().SetPosition(Vector3f(5000, 0, 0));
    const OrvanEngine::Ray ray = first->ScreenPointToRay(OrvanEngine::Vector3(onBox.x, onBox.y, 0));
    ASSERT_NEAR(ray.get_direction().x, 1.0f, 1e-5f);
    EXPECT_EQ(Frame(onBox, false), (Messages{"Box:OnMouseEnter", "Box:OnMouseOver"}));
}

}  // namespace
