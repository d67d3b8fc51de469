#pragma once
// The cameras' fixture: a rig tagged as the main camera with its engine
// Camera on a child, and plain shots that count the rig's calls.
#include <string_view>
#include <vector>

#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/EventBus.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {

inline void ExpectNear(OrvanEngine::Vector3 actual, OrvanEngine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// No listener of these events is the object any more.
inline void ExpectNoListener(const std::vector<Game::EventId>& events, const System::Object* object) {
    for (Game::EventId event : events) {
        const auto listeners = Game::EventBus::GetListeners(sr::Str(Game::EventName(event)), false);
        for (int32_t i = 0; listeners != nullptr && i < listeners->Count(); ++i)
            EXPECT_NE((*listeners)[i]->target.get(), object) << Game::EventName(event);
    }
}

// A shot standing where its object is, looking 5 units along z.
class TestShot : public Game::GameCamera {
    SR_CLASS(TestShot, Game::GameCamera);

public:
    SR_NONSERIALIZED_FIELD(bool, smoothed) = true;
    SR_NONSERIALIZED_FIELD(int32_t, activations) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, deactivations) = 0;
    std::vector<OrvanEngine::Vector3> lookOffsets;

    bool IsSmoothed() override { return smoothed; }
    void OnActivated(OrvanEngine::Vector3 offset) override {
        ++activations;
        lookOffsets.push_back(offset);
    }
    void OnDeactivated() override { ++deactivations; }
    void Place(OrvanEngine::Vector3 at) {
        get_transform()->set_position(at);
        lookAt = at + OrvanEngine::Vector3(0, 0, 5);
    }
};

class CameraFrameTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        RunSummaryStub::Install();  // the rig lists its shot changes
        rigObject = Make("Rig");
        static_cast<Orvan::GameObject*>(rigObject->GetCachedPtr())->SetTag(HeroTagNumber("MainCamera"));
        auto child = Make("RigCamera");
        child->get_transform()->set_parent(rigObject->get_transform());
        renderCamera = Add<OrvanEngine::Camera>(child);
        rig = Add<Game::MainCamera>(rigObject);
        Frame();  // the rig's Start
    }
    sr::Ref<TestShot> Shot(const char* name, OrvanEngine::Vector3 at, bool smoothed) {
        auto object = Make(name);
        auto shot = Add<TestShot>(object);
        Add<Game::CameraLens>(object);
        shot->smoothed = smoothed;
        shot->cameraName = sr::Str(name);
        shot->Place(at);
        return shot;
    }
    // The rig's late update alone, after a frame of that length.
    void LateFrame(double seconds = kFrame) {
        clock.RunFrame(seconds);
        GetLateBehaviourManager().Update();
    }

    sr::Ref<OrvanEngine::GameObject> rigObject;
    sr::Ref<OrvanEngine::Camera> renderCamera;
    sr::Ref<Game::MainCamera> rig;
};

}  // namespace gametest
