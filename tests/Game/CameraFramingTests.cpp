// Camera framing: the window two markers frame, and the orthographic view
// of a fixed pixel width.
#include <utility>

#include "Game/Cameras/MarkerFramedCamera.h"
#include "Game/Cameras/PixelWidthOrthoCamera.h"
#include "Runtime/Graphics/Scripting/DrawingScriptBindings.h"
#include "Runtime/Player/ScreenManager.h"
#include "ScriptAPI/Graphics.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using OrvanEngine::Camera;
using OrvanEngine::Rect;
using OrvanEngine::Vector3;

class CameraFraming : public GameTest {
protected:
    void SetUp() override {
        // The binary's engine has no graphics module: the screen's script
        // bodies are added once, for these tests.
        static const bool screenCalls = (RegisterDrawingInternalCalls(), true);
        (void)screenCalls;
        GetScreenManager();
        saved = GetIPhoneScreenState();
    }
    void TearDown() override {
        GetIPhoneScreenState() = saved;
        GameTest::TearDown();
    }
    static void SetScreen(int width, int height) {
        GetIPhoneScreenState().currentWidth = width;
        GetIPhoneScreenState().currentHeight = height;
    }
    sr::Ref<Camera> MakeCamera(const char* name, Vector3 position) {
        auto object = Make(name);
        object->get_transform()->set_position(position);
        sr::Ref<Camera> camera = object->AddComponent<Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(5);
        return camera;
    }
    sr::Ref<OrvanEngine::Transform> Marker(const char* name, Vector3 position) {
        auto object = Make(name);
        object->get_transform()->set_position(position);
        return object->get_transform();
    }
    static void Frame(const sr::Ref<OrvanEngine::Component>& component) {
        component->SendMessage(sr::Str("LateUpdate"));
    }
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.width, expected.width);
        EXPECT_FLOAT_EQ(actual.height, expected.height);
    }

    IPhoneScreenState saved;
};

TEST_F(CameraFraming, TheWindowBetweenTheMarkersScreenPoints) {
    struct Case {
        Vector3 topLeft, bottomRight;
        Rect rect;
    };
    const Case cases[] = {
        {{100, 700, 0}, {500, 300, 0}, {0.125f, 0.3f, 0.5f, 0.4f}},
        {{500, 300, 0}, {100, 700, 0}, {0.625f, 0.7f, -0.5f, -0.4f}},  // swapped: negative as they come
    };
    for (const Case& c : cases) ExpectRect(Game::MarkerFramedCamera::FramedRect(c.topLeft, c.bottomRight, 800, 1000), c.rect);
}

TEST_F(CameraFraming, TheFramedCameraFollowsItsMarkersThroughTheReferenceCamera) {
    SetScreen(800, 1000);
    sr::Ref<Camera> reference = MakeCamera("reference", {0, 0, -10});
    sr::Ref<Camera> own = MakeCamera("framed", {100, 0, -10});
    auto framed = own->get_gameObject()->AddComponent<Game::MarkerFramedCamera>();
    framed->sizeFactor = 2;
    framed->referenceCamera = reference;
    framed->SendMessage(sr::Str("Start"));

    Frame(framed);  // no markers: nothing changes
    ExpectRect(own->get_rect(), Rect(0, 0, 1, 1));
    EXPECT_EQ(own->get_orthographicSize(), 5);

    framed->topLeftMarker = Marker("topLeft", {-2, 3, 0});
    framed->bottomRightMarker = Marker("bottomRight", {1, -1, 0});
    const Vector3 a = reference->WorldToScreenPoint(framed->topLeftMarker->get_position());
    const Vector3 b = reference->WorldToScreenPoint(framed->bottomRightMarker->get_position());
    const Rect expected = Game::MarkerFramedCamera::FramedRect(a, b, 800, 1000);
    ASSERT_GT(expected.width, 0);
    ASSERT_GT(expected.height, 0);
    Frame(framed);
    ExpectRect(own->get_rect(), expected);
    EXPECT_FLOAT_EQ(own->get_orthographicSize(), 2 * expected.height);
    // Each value that drifts is written back.
    own->set_orthographicSize(1);
    own->set_rect(Rect(0.5f, expected.y, expected.width, expected.height));
    Frame(framed);
    ExpectRect(own->get_rect(), expected);
    EXPECT_FLOAT_EQ(own->get_orthographicSize(), 2 * expected.height);
    // Swapped markers: width, height and size negative.
    std::swap(framed->topLeftMarker, framed->bottomRightMarker);
    Frame(framed);
    EXPECT_LT(own->get_rect().width, 0);
    EXPECT_LT(own->get_rect().height, 0);
    EXPECT_FLOAT_EQ(own->get_orthographicSize(), 2 * own->get_rect().height);
}

TEST_F(CameraFraming, WithoutACameraOfItsOwnOrAReferenceCameraEveryFrameFails) {
    ASSERT_EQ(Camera::get_main(), nullptr);
    sr::Ref<Camera> reference = MakeCamera("reference", {0, 0, -10});
    // No camera on its object; a camera of its own but no reference camera
    // and no main camera.
    auto withoutOwn = Add<Game::MarkerFramedCamera>(Make("no camera"));
    withoutOwn->referenceCamera = reference;
    auto withoutReference = MakeCamera("own", {0, 0, -10})->get_gameObject()->AddComponent<Game::MarkerFramedCamera>();
    for (const auto& framed : {withoutOwn, withoutReference}) {
        framed->topLeftMarker = Marker("topLeft", {-2, 3, 0});
        framed->bottomRightMarker = Marker("bottomRight", {1, -1, 0});
        framed->SendMessage(sr::Str("Start"));
        scriptingtest::LogRecorder log;
        Frame(framed);
        Frame(framed);
        EXPECT_EQ(log.With("NullReferenceException").size(), 2u);
    }
}

TEST_F(CameraFraming, AFixedPixelWidthGivesTheOrthographicSize) {
    struct Case {
        int width, height;
        int32_t referenceHeight;
        float size;
    };
    const Case cases[] = {{1136, 640, 361, 1.805f}, {640, 1136, 1136, 5.68f}, {640, 960, 960, 4.8f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::PixelWidthOrthoCamera::ReferenceHeight(640, c.width, c.height), c.referenceHeight);
        EXPECT_FLOAT_EQ(Game::PixelWidthOrthoCamera::OrthographicSize(c.referenceHeight, 100), c.size);
    }
    // Halves go to the even neighbour: 2.5 rounds to 2, 3.5 to 4.
    EXPECT_EQ(Game::PixelWidthOrthoCamera::ReferenceHeight(1, 2, 5), 2);
    EXPECT_EQ(Game::PixelWidthOrthoCamera::ReferenceHeight(1, 2, 7), 4);

    SetScreen(1136, 640);
    sr::Ref<Camera> camera = MakeCamera("ortho", {0, 0, -10});
    auto fitted = camera->get_gameObject()->AddComponent<Game::PixelWidthOrthoCamera>();
    fitted->SendMessage(sr::Str("Start"));
    EXPECT_EQ(fitted->targetCamera.get(), camera.get());
    Frame(fitted);
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 1.805f);
    camera->set_orthographicSize(3);
    Frame(fitted);  // written every frame
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 1.805f);
}

TEST_F(CameraFraming, TheFrameStepsAreFoundByName) {
    for (const sr::Class* klass : {sr::ClassOf<Game::MarkerFramedCamera>(), sr::ClassOf<Game::PixelWidthOrthoCamera>()})
        EXPECT_TRUE(MethodsFoundByName(klass, {MessageReceiver("Start"), MessageReceiver("LateUpdate")}));
}

}  // namespace
}  // namespace gametest
