#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Player/InputManager.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace {

using settingstest::Bytes;
using settingstest::Child;
using settingstest::Name;
using settingstest::Type;

constexpr float kFrame = 1.0f / 60.0f;

struct InputManagerTest : ::testing::Test {
    InputManager input{kMemBaseObject, kCreateObjectDefault};

    InputAxis& Axis(int index) { return input.m_Axes[size_t(index)]; }
    // n frames of one axis with the keys as they are; each frame ends as the
    // player loop ends it, so a press counts only in its own frame.
    void Frames(InputAxis& axis, int n) {
        for (int i = 0; i < n; ++i) {
            axis.Update(input, kFrame);
            input.EndFrame();
        }
    }
};

TEST_F(InputManagerTest, TheEighteenDefaultAxes) {
    const char* names[] = {"Horizontal", "Vertical", "Fire1",  "Fire2",  "Fire3",  "Jump",
                           "Mouse X",    "Mouse Y",  "Mouse ScrollWheel", "Horizontal", "Vertical", "Fire1",
                           "Fire2",      "Fire3",    "Jump",   "Submit", "Submit", "Cancel"};
    const int types[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(input.m_Axes.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(Axis(i).m_Name, names[i]) << i;
        EXPECT_EQ(Axis(i).type, types[i]) << i;
        EXPECT_TRUE(Axis(i).descriptiveName.empty());
    }
    const InputAxis& horizontal = Axis(0);
    EXPECT_EQ(horizontal.positiveButton, 275);
    EXPECT_EQ(horizontal.negativeButton, 276);
    EXPECT_EQ(horizontal.altPositiveButton, 'd');
    EXPECT_EQ(horizontal.altNegativeButton, 'a');
    EXPECT_TRUE(horizontal.snap);
    EXPECT_FLOAT_EQ(horizontal.dead, 0.001f);
    const InputAxis& fire1 = Axis(2);
    EXPECT_EQ(fire1.positiveButton, 306);
    EXPECT_EQ(fire1.altPositiveButton, 323);
    EXPECT_EQ(fire1.negativeButton, 0);
    EXPECT_FLOAT_EQ(fire1.gravity, 1000.0f);
    EXPECT_EQ(Axis(8).axis, 2);
    EXPECT_FLOAT_EQ(Axis(8).dead, 0.0f);
    const InputAxis& vertical = Axis(10);
    EXPECT_TRUE(vertical.invert);
    EXPECT_FLOAT_EQ(vertical.dead, 0.19f);
    EXPECT_EQ(vertical.axis, 1);
    EXPECT_EQ(Axis(14).positiveButton, 333);
    EXPECT_EQ(Axis(16).positiveButton, 271);
    EXPECT_EQ(Axis(16).altPositiveButton, 32);
    EXPECT_EQ(Axis(17).altPositiveButton, 331);
    EXPECT_TRUE(input.m_SimulateMouseWithTouches);
}

TEST_F(InputManagerTest, KeyStatesWithinAndAcrossFrames) {
    input.SetKeyState(32, true);
    input.SetKeyState(32, true);  // repeated: nothing more
    input.SetKeyState(32, false);
    EXPECT_TRUE(input.GetKey(32));  // the press shorter than a frame still counts
    EXPECT_TRUE(input.GetKeyDown(32));
    EXPECT_TRUE(input.GetKeyUp(32));
    EXPECT_FALSE(input.m_KeysHeld.Test(32));
    input.EndFrame();
    EXPECT_FALSE(input.GetKey(32));
    EXPECT_FALSE(input.GetKeyUp(32));

    input.SetKeyState(13, true);
    input.EndFrame();
    EXPECT_TRUE(input.GetKey(13));
    EXPECT_FALSE(input.GetKeyDown(13));
    input.SetKeyState(13, false);
    input.SetKeyState(13, false);
    EXPECT_TRUE(input.GetKeyUp(13));
    // Codes outside the key space are never set.
    input.SetKeyState(570, true);
    input.SetKeyState(-1, true);
    EXPECT_FALSE(input.GetKey(570));
    EXPECT_FALSE(input.GetKey(-1));
}

TEST_F(InputManagerTest, KeyAxisSpeedGravityAndSnap) {
    InputAxis& horizontal = Axis(0);
    input.SetKeyState(275, true);  // "right"
    Frames(horizontal, 10);
    EXPECT_NEAR(horizontal.value, 0.5f, 1e-5f);
    EXPECT_EQ(horizontal.rawValue, 1.0f);
    Frames(horizontal, 10);
    EXPECT_NEAR(horizontal.value, 1.0f, 1e-5f);
    Frames(horizontal, 10);
    EXPECT_EQ(horizontal.value, 1.0f);  // held at 1

    // Both directions: the value stays.
    input.SetKeyState(276, true);
    Frames(horizontal, 5);
    EXPECT_EQ(horizontal.value, 1.0f);
    EXPECT_EQ(horizontal.rawValue, 0.0f);

    // Left alone: back to 0 at once (snap), then down to -1.
    input.SetKeyState(275, false);
    Frames(horizontal, 1);
    EXPECT_EQ(horizontal.value, 0.0f);
    Frames(horizontal, 20);
    EXPECT_NEAR(horizontal.value, -1.0f, 1e-5f);

    // Released: gravity brings it back within a third of a second, not past 0.
    input.SetKeyState(276, false);
    Frames(horizontal, 10);
    EXPECT_NEAR(horizontal.value, -0.5f, 1e-5f);
    Frames(horizontal, 15);
    EXPECT_EQ(horizontal.value, 0.0f);
}

TEST_F(InputManagerTest, JoystickAxisDeadZoneInversionAndCombination) {
    InputAxis& vertical = Axis(10);
    input.SetJoystickAxis(0, 1, 0.5f);
    vertical.Update(input, kFrame);
    EXPECT_FLOAT_EQ(vertical.rawValue, -0.5f);
    EXPECT_NEAR(vertical.value, -(0.5f - 0.19f) / 0.81f, 1e-6f);
    EXPECT_NEAR(vertical.value, -0.3827f, 1e-4f);
    input.SetJoystickAxis(0, 1, 0.1f);
    vertical.Update(input, kFrame);
    EXPECT_EQ(vertical.value, 0.0f);

    // Row 0 is rebuilt from the joysticks; the larger magnitude wins, the
    // lower joystick on ties.
    input.SetJoystickAxis(2, 4, -0.8f);
    input.SetJoystickAxis(3, 4, 0.6f);
    input.SetJoystickAxis(5, 6, 0.3f);
    input.SetJoystickAxis(6, 6, -0.3f);
    input.UpdateAxes();
    EXPECT_FLOAT_EQ(input.GetJoystickAxis(0, 4), -0.8f);
    EXPECT_FLOAT_EQ(input.GetJoystickAxis(0, 6), 0.3f);
    EXPECT_EQ(input.GetJoystickAxis(0, 1), 0.0f);  // the value written to row 0 itself is gone
    // Outside the table: ignored, read as 0.
    input.SetJoystickAxis(12, 0, 1.0f);
    input.SetJoystickAxis(0, 20, 1.0f);
    EXPECT_EQ(input.GetJoystickAxis(12, 0), 0.0f);
    EXPECT_EQ(input.GetJoystickAxis(-1, 0), 0.0f);
}

TEST_F(InputManagerTest, AxisQueriesByName) {
    Axis(0).value = 0.4f;   // the key "Horizontal"
    Axis(9).value = -0.7f;  // the joystick "Horizontal"
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.7f);
    Axis(9).value = -0.4f;  // equal magnitudes: the first in the list
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.4f);
    EXPECT_EQ(input.GetAxis("horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Nothing"), 0.0f);

    input.m_MouseDelta = Vector2f(12.0f, -3.0f);
    input.m_ScrollDelta = Vector2f(0.0f, 2.0f);
    for (InputAxis& axis : input.m_Axes) axis.Update(input, kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.2f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), input.GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -0.3f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);

    // Only key axes answer the button query.
    input.SetJoystickAxis(1, 0, 1.0f);
    input.UpdateAxes();
    EXPECT_FALSE(input.GetButtonDown("Horizontal"));
    input.SetKeyState(32, true);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    input.EndFrame();
    EXPECT_FALSE(input.GetButtonDown("Jump"));
}

TEST_F(InputManagerTest, AClickWithinOneFrameReachesButtonAndAxis) {
    input.SetKeyState(323, true);
    input.SetKeyState(323, false);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    InputAxis& fire1 = Axis(2);
    fire1.Update(input, kFrame);
    EXPECT_EQ(fire1.value, 1.0f);
}

TEST_F(InputManagerTest, MouseButtonNumbersOutsideTheButtonRangeAnswerFalse) {
    // Keys that lie where a wrong number would reach: "undo" below mouse 0,
    // the last joystick button at the top of the range.
    input.SetKeyState(322, true);
    input.SetKeyState(569, true);
    struct Case {
        int button;
        bool held;
    } cases[] = {{-1, false}, {-323, false}, {-400, false}, {246, true},
                 {247, false}, {253, false}, {100000, false}, {0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(input.GetMouseButton(c.button), c.held) << c.button;
        EXPECT_EQ(input.GetMouseButtonDown(c.button), c.held) << c.button;
        EXPECT_FALSE(input.GetMouseButtonUp(c.button)) << c.button;
    }
}

TEST_F(InputManagerTest, ResetAndConsistency) {
    input.SetKeyState(32, true);
    input.SetJoystickAxis(1, 1, 0.5f);
    input.m_MouseDelta = Vector2f(1.0f, 1.0f);
    Axis(0).value = 0.5f;
    input.m_MousePosition = Vector2f(4.0f, 5.0f);
    input.CheckConsistency();
    EXPECT_FALSE(input.GetKey(32));
    EXPECT_EQ(input.GetJoystickAxis(1, 1), 0.0f);
    EXPECT_EQ(input.m_MouseDelta, Vector2f(0.0f, 0.0f));
    EXPECT_EQ(Axis(0).value, 0.0f);
    EXPECT_EQ(input.m_MousePosition, Vector2f(4.0f, 5.0f));

    input.m_Axes.resize(2);
    input.m_CompositionString = "abc";
    input.Reset();
    EXPECT_EQ(input.m_Axes.size(), 18u);
    EXPECT_TRUE(input.m_CompositionString.empty());
}

TEST(InputManagerSerialization, TypeTree) {
    InputManager input(kMemBaseObject, kCreateObjectDefault);
    TypeTree root;
    settingstest::BuildTypeTree(input, root);
    EXPECT_EQ(Type(root), "InputManager");
    EXPECT_EQ(root.m_Version, 2);
    const TypeTree* axes = Child(root, "m_Axes");
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(Type(*axes), "vector");
    EXPECT_EQ(axes->m_MetaFlag & 0x800, 0x800);
    const TypeTree* array = Child(*axes, "Array");
    ASSERT_NE(array, nullptr);
    const TypeTree* element = Child(*array, "data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Type(*element), "InputAxis");
    EXPECT_EQ(element->m_Version, 3);

    const char* fields[][2] = {
        {"m_Name", "string"},          {"descriptiveName", "string"},   {"descriptiveNegativeName", "string"},
        {"negativeButton", "string"},  {"positiveButton", "string"},    {"altNegativeButton", "string"},
        {"altPositiveButton", "string"}, {"gravity", "float"},          {"dead", "float"},
        {"sensitivity", "float"},      {"snap", "bool"},                {"invert", "bool"},
        {"type", "int"},               {"axis", "int"},                 {"joyNum", "int"},
    };
    ASSERT_EQ(element->m_Children.size(), std::size(fields));
    auto it = element->m_Children.begin();
    for (const auto& f : fields) {
        EXPECT_EQ(Name(*it), f[0]);
        EXPECT_EQ(Type(*it), f[1]) << f[0];
        // The two bools are padded to four bytes.
        EXPECT_EQ((it->m_MetaFlag & kMetaFlagAlignBytes) != 0, Name(*it) == "invert") << f[0];
        ++it;
    }
}

TEST(InputManagerSerialization, RoundTripByKeyNames) {
    InputManager source(kMemBaseObject, kCreateObjectDefault);
    source.m_Axes.resize(2);
    InputAxis& custom = source.m_Axes[1];
    custom.m_Name = "Dash";
    custom.descriptiveName = "forward";
    custom.positiveButton = 350;  // "joystick 1 button 0"
    custom.negativeButton = 37;   // no name: written as ""
    custom.altPositiveButton = 0;
    custom.altNegativeButton = 127;
    custom.gravity = 2.5f;
    custom.dead = 0.25f;
    custom.sensitivity = 7.0f;
    custom.snap = true;
    custom.invert = true;
    custom.type = 2;
    custom.axis = 5;
    custom.joyNum = 3;
    const Bytes bytes = settingstest::Write(source);

    InputManager copy(kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(settingstest::Read(copy, bytes), bytes.size());
    ASSERT_EQ(copy.m_Axes.size(), 2u);
    const InputAxis& read = copy.m_Axes[1];
    EXPECT_EQ(read.m_Name, "Dash");
    EXPECT_EQ(read.descriptiveName, "forward");
    EXPECT_EQ(read.positiveButton, 350);
    EXPECT_EQ(read.negativeButton, 0);
    EXPECT_EQ(read.altNegativeButton, 127);
    EXPECT_EQ(read.gravity, 2.5f);
    EXPECT_EQ(read.dead, 0.25f);
    EXPECT_EQ(read.sensitivity, 7.0f);
    EXPECT_TRUE(read.snap);
    EXPECT_TRUE(read.invert);
    EXPECT_EQ(read.type, 2);
    EXPECT_EQ(read.axis, 5);
    EXPECT_EQ(read.joyNum, 3);
    EXPECT_EQ(copy.m_Axes[0].positiveButton, 275);
    EXPECT_EQ(settingstest::Write(copy), bytes);
}

TEST(InputManagerSerialization, AStoredCapitalNameIsNoButtonAndAnEmptyListStaysEmpty) {
    InputManager source(kMemBaseObject, kCreateObjectDefault);
    source.m_Axes.resize(6);  // ends with "Jump" on "space"
    Bytes bytes = settingstest::Write(source);
    const std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find("space");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'S';
    InputManager copy(kMemBaseObject, kCreateObjectDefault);
    settingstest::Read(copy, bytes);
    ASSERT_EQ(copy.m_Axes.size(), 6u);
    EXPECT_EQ(copy.m_Axes[5].positiveButton, 0);

    source.m_Axes.clear();
    settingstest::Read(copy, settingstest::Write(source));
    EXPECT_TRUE(copy.m_Axes.empty());
}

}  // namespace
