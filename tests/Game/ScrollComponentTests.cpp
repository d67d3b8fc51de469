// The scrolling components and the provider hub.
#include <cmath>
#include <vector>

#include "Game/Track/RunObjectRegistry.h"
#include "Game/Framework/ProviderHub.h"
#include "Game/Scene/SceneComponents.h"
#include "Game/Scene/ScrollComponents.h"
#include "Game/Scene/ScrollingPlane.h"
#include "Game/Scene/WorldTextureScroller.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::LocalScrollX;
using Game::ProviderHub;
using Game::ScrollingPlane;
using OrvanEngine::Vector3;

class AnsweringProvider : public Game::HubProvider {
    SR_CLASS(AnsweringProvider, Game::HubProvider);

public:
    int values = 0;
    bool OperationB() override { return true; }
    void OperationE(int32_t value) override { values += value; }
};

class ScrollComponents : TestClassesOf<AnsweringProvider>, public GameFrameTest {
protected:
    scriptingtest::LogRecorder log;
};

TEST_F(ScrollComponents, AStripWrapsByOneLengthAFrameOncePastItInEitherDirection) {
    struct Case {
        float speed, wrap;
        double frame;
        std::vector<float> offsets;  // after each frame
    } cases[] = {
        {2, 10, 1.0, {2, 4, 6, 8, 10, 2, 4}},
        {-2, -10, 1.0, {-2, -4, -6, -8, -10, -2}},
        {2, 10, 25.0, {40}},  // one wrap a frame: still beyond
    };
    for (const Case& c : cases) {
        sr::Ref<OrvanEngine::GameObject> strip = Make("strip");
        strip->get_transform()->set_localPosition(Vector3(3, 1, 2));
        sr::Ref<LocalScrollX> scroll = Add<LocalScrollX>(strip);
        scroll->speed = c.speed;
        scroll->wrapLength = c.wrap;
        for (float expected : c.offsets) {
            Frame(c.frame);
            EXPECT_NEAR(scroll->offset, expected, 1e-4f) << c.speed << " " << c.frame;
            EXPECT_NEAR(strip->get_transform()->get_localPosition().x, 3 + expected, 1e-4f);
        }
        EXPECT_EQ(strip->get_transform()->get_localPosition().z, 2.0f);
        scroll->set_enabled(false);
        EXPECT_EQ(strip->get_transform()->get_localPosition(), Vector3(3, 1, 2));
    }
}

TEST_F(ScrollComponents, MovingAPlaneShiftsItsTextureByItsSizeWhateverTheThirdValue) {
    std::vector<OrvanEngine::Vector4> results;
    for (float ignored : {0.0f, 123.0f}) {
        sr::Ref<OrvanEngine::GameObject> object = Make("plane");
        sr::Ref<ScrollingPlane> plane = Add<ScrollingPlane>(object);  // no mesh: its set-up fails
        plane->sizeX = 4;
        plane->sizeZ = 2;
        object->get_transform()->set_position(Vector3(0, 0, 5));
        plane->Move(1, 1, ignored, 3, 4);
        plane->Move(1, 1, ignored, 6, 7);
        results.push_back(plane->offsetColor);
        EXPECT_EQ(object->get_transform()->get_position(), Vector3(6, 7, 5));
    }
    EXPECT_FLOAT_EQ(results[0].x, -0.5f);
    EXPECT_FLOAT_EQ(results[0].y, std::fmod(-1.0f, 1.0f));
    EXPECT_EQ(results[0].x, results[1].x);
    EXPECT_EQ(results[0].y, results[1].y);
}

TEST_F(ScrollComponents, TheHubForwardsToTheProviderAtAnIndexAndRefusesOneOutside) {
    sr::Ref<OrvanEngine::GameObject> object = Make("hub");
    sr::Ref<AnsweringProvider> provider = Add<AnsweringProvider>(object);
    sr::Ref<ProviderHub> hub = Add<ProviderHub>(object);
    hub->providers = sr::Array<sr::Ref<Game::HubProvider>>::New(2);
    (*hub->providers)[0] = provider;
    EXPECT_TRUE(ProviderHub::CallB(0));
    ProviderHub::CallE(0, 5);
    EXPECT_EQ(provider->values, 5);
    EXPECT_THROW(ProviderHub::CallB(2), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(ProviderHub::CallD(1), sr::Error<System::NullReferenceException>);
    EXPECT_TRUE(MethodsFoundByName(ProviderHub::StaticClass(), {MessageReceiver("OnGameShutdown")}));
    object->BroadcastMessage(sr::Str("OnGameShutdown"));
    Frame();
    EXPECT_TRUE(hub == nullptr);
}

TEST_F(ScrollComponents, ASurfaceMovedByOneRepeatShiftsItsTextureByOneWholeRepeat) {
    using Game::WorldTextureScroller;
    const float width = 2.5f;
    for (float start : {0.25f, -0.5f, 3.75f}) {
        const Vector3 at(start * width, 0, 1);
        const OrvanEngine::Vector2 before = WorldTextureScroller::TextureOffset({0, 0}, at, width);
        const OrvanEngine::Vector2 after = WorldTextureScroller::TextureOffset({0, 0}, at + Vector3(width, 0, 0), width);
        const float shift = after.x - before.x;  // -1 before the wrap into (-1, 1) hides it
        EXPECT_TRUE(std::fabs(shift) < 1e-5f || std::fabs(shift + 1) < 1e-5f) << start << " " << shift;
        EXPECT_EQ(after.y, before.y);
    }
    // Without a target its start fails once; its frames then wait quietly.
    Add<WorldTextureScroller>(Make("surface"));
    log.entries.clear();
    Frame();
    EXPECT_EQ(log.With("NullReferenceException").size(), 1u);
    Frames(3);
    EXPECT_EQ(log.With("NullReferenceException").size(), 1u);
}

TEST_F(ScrollComponents, ARegistrantCountsItsObjectAmongTheRunsObjectsAsItStarts) {
    sr::Ref<OrvanEngine::GameObject> marker = Make("marker");
    Add<Game::SplineRegistrant>(marker);
    EXPECT_FALSE(Game::RunObjectRegistry::Registered().Contains(marker));
    Frame();
    EXPECT_TRUE(Game::RunObjectRegistry::Registered().Contains(marker));
}

}  // namespace
}  // namespace gametest
