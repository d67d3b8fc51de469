// Axes, key names, pointer, motion and composition of Input driven through
// the script API.
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TouchInput.h"
#include "ScriptAPI/Input.h"

namespace {

using OrvanEngine::Input;
using scenetest::Thrown;
using sr::Str;

constexpr int kKeyA = 97;

class InputAxes : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        scenetest::SceneFixture::SetUp();
        m_Input = GetInputManager();
        ASSERT_NE(m_Input, nullptr);
        m_SavedAxes = m_Input->m_Axes;
    }
    void TearDown() override {
        if (m_Input) {
            m_Input->m_Axes = m_SavedAxes;
            m_Input->ResetInputState();
        }
        ResetAcceleration();
        scenetest::SceneFixture::TearDown();
    }
    void AddAxis(const char* name, float value, int positiveButton = 0) {
        InputAxis axis(name);
        axis.value = axis.rawValue = value;
        axis.positiveButton = positiveButton;
        m_Input->m_Axes.push_back(axis);
    }
    InputManager* m_Input = nullptr;
    InputManager::AxisList m_SavedAxes;
};

TEST_F(InputAxes, AnAxisNameGivesTheValueOfLargestMagnitudeFirstOnTies) {
    struct Case {
        const char* name;
        float first, second, expected;
    };
    for (const Case& c : {Case{"Twin", 0.3f, -0.7f, -0.7f}, Case{"Tie", 0.5f, -0.5f, 0.5f}}) {
        AddAxis(c.name, c.first);
        AddAxis(c.name, c.second);
        EXPECT_EQ(Input::GetAxis(Str(c.name)), c.expected) << c.name;
        EXPECT_EQ(Input::GetAxisRaw(Str(c.name)), c.expected) << c.name;
    }
    EXPECT_EQ(Input::GetAxis(Str("No such axis")), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown(Str("No such axis")));
}

TEST_F(InputAxes, AKeyPressedAndReleasedInOneFrameReadsDownAndUp) {
    AddAxis("Jump", 0.0f, kKeyA);
    m_Input->SetKeyState(kKeyA, true);
    m_Input->SetKeyState(kKeyA, false);
    EXPECT_TRUE(Input::GetKey(kKeyA));
    EXPECT_TRUE(Input::GetKeyDown(kKeyA));
    EXPECT_TRUE(Input::GetKeyUp(kKeyA));
    EXPECT_TRUE(Input::GetKeyUp(Str("a")));
    EXPECT_TRUE(Input::GetButtonDown(Str("Jump")));
    m_Input->EndFrame();
    EXPECT_FALSE(Input::GetKeyUp(Str("a")));
    EXPECT_FALSE(Input::GetButtonDown(Str("Jump")));
    EXPECT_EQ(Thrown([] { Input::GetKeyUp(Str("no key")); }),
              "OrvanEngine.OrvanException: Input Key named: no key is unknown");
}

TEST_F(InputAxes, PointerMotionAndCompositionState) {
    m_Input->m_MousePosition = Vector2f(3, 4);
    m_Input->m_ScrollDelta = Vector2f(0, -2);
    const OrvanEngine::Vector3 mouse = Input::get_mousePosition();
    EXPECT_EQ(mouse.x, 3.0f);
    EXPECT_EQ(mouse.y, 4.0f);
    EXPECT_EQ(mouse.z, 0.0f);
    EXPECT_EQ(Input::get_mouseScrollDelta().y, -2.0f);

    SetAcceleration(0.5f, -1.0f, 0.25f, 1.0);
    const OrvanEngine::Vector3 a = Input::get_acceleration();
    EXPECT_EQ(a.x, 0.5f);
    EXPECT_EQ(a.y, -1.0f);
    EXPECT_EQ(a.z, 0.25f);

    Input::set_imeCompositionMode(OrvanEngine::IMECompositionMode::On);
    EXPECT_EQ(m_Input->m_CompositionMode, 1);
    Input::set_compositionCursorPos({7, 8});
    EXPECT_EQ(m_Input->m_CompositionCursorPos.y, 8.0f);
    m_Input->m_CompositionString = "kana";
    EXPECT_EQ(Input::get_compositionString()->ToUtf8(), "kana");

    ASSERT_EQ(Input::get_touchCount(), 0);
    EXPECT_EQ(Input::get_touches()->Length(), 0);
}

// The platform's side of orientation: counts the queries.
class OrientationPlatform final : public TouchPlatform {
public:
    const void* GetView(const void*) override { return nullptr; }
    int GetPhase(const void*) override { return 0; }
    double GetTimestamp(const void*) override { return 0; }
    int GetTapCount(const void*) override { return 0; }
    Vector2f GetLocationInView(const void*, const void*) override { return {0, 0}; }
    Vector2f GetPreviousLocationInView(const void*, const void*) override { return {0, 0}; }
    Vector2f GetViewSize(const void*) override { return {0, 0}; }
    const void* GetMainEngineView() override { return nullptr; }
    int GetDeviceOrientation() override {
        ++queries;
        return 3;
    }
    void StopDeviceOrientationNotifications() override {}
    int queries = 0;
};

TEST_F(InputAxes, TheDeviceOrientationComesFromThePlatform) {
    EXPECT_EQ(Input::get_deviceOrientation(), OrvanEngine::DeviceOrientation::Unknown);  // no platform
    OrientationPlatform platform;
    SetTouchPlatform(&platform);
    EXPECT_EQ(Input::get_deviceOrientation(), OrvanEngine::DeviceOrientation::LandscapeLeft);
    SetTouchPlatform(nullptr);
    EXPECT_EQ(platform.queries, 1);
}

}  // namespace
