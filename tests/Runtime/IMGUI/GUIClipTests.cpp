#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIClip.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace {

void ExpectRect(const Rectf& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

struct GUIClip : ::testing::Test {
    GUIClipState clip;
    InputEvent event;
    GUIClip() {
        event.type = InputEvent::kMouseDown;
        event.mousePosition = Vector2f(30, 20);
        event.delta = Vector2f(4, 2);
        clip.BeginOnGUI(event);
    }
    void Push(const Rectf& r, Vector2f scroll = {0, 0}, Vector2f offset = {0, 0}, bool reset = false) {
        clip.Push(event, r, scroll, offset, reset);
    }
};

TEST_F(GUIClip, TheRootCoversEveryTargetInGUISpace) {
    ASSERT_EQ(clip.GetClips().size(), 1u);
    const GUIClipEntry& root = clip.GetClips()[0];
    ExpectRect(root.physicalRect, -10000, -10000, 40000, 40000);
    EXPECT_EQ(root.scrollOffset, Vector2f(10000, 10000));
    EXPECT_EQ(event.mousePosition, Vector2f(30, 20));
    EXPECT_TRUE(clip.IsEnabled());
}

TEST_F(GUIClip, APushedAreaMovesTheMouseIntoItsContentSpace) {
    Push(Rectf(10, 10, 100, 50));
    const GUIClipEntry& top = clip.GetClips().back();
    ExpectRect(top.physicalRect, 10, 10, 100, 50);
    EXPECT_EQ(top.scrollOffset, Vector2f(0, 0));
    ExpectRect(clip.GetVisibleRect(), 0, 0, 100, 50);
    EXPECT_EQ(event.mousePosition, Vector2f(20, 10));
    EXPECT_EQ(event.delta, Vector2f(4, 2));
    EXPECT_TRUE(clip.IsEnabled());

    clip.Pop(event);
    EXPECT_EQ(event.mousePosition, Vector2f(30, 20));
    clip.EndOnGUI(event);
    EXPECT_TRUE(clip.GetClips().empty());
}

TEST_F(GUIClip, CutOffPartsGoIntoTheScrollAndOutsideAreasAreEmpty) {
    Push(Rectf(10, 10, 100, 50));
    // Starts 5 left of and 3 above its parent: content stays where it was.
    Push(Rectf(-5, -3, 20, 20), Vector2f(1, 1));
    const GUIClipEntry& cut = clip.GetClips().back();
    ExpectRect(cut.physicalRect, 10, 10, 15, 17);
    EXPECT_EQ(cut.scrollOffset, Vector2f(-4, -2));
    ExpectRect(clip.GetVisibleRect(), 4, 2, 15, 17);
    EXPECT_EQ(event.mousePosition, Vector2f(24, 12));
    clip.Pop(event);

    Push(Rectf(200, 70, 10, 10));
    ExpectRect(clip.GetClips().back().physicalRect, 210, 80, 0, 0);
    EXPECT_FALSE(clip.IsEnabled());
}

TEST_F(GUIClip, RenderOffsetsAccumulateUnlessReset) {
    Push(Rectf(10, 10, 100, 50), Vector2f(0, 0), Vector2f(1, 2));
    EXPECT_EQ(clip.GetClips().back().renderOffset, Vector2f(1, 2));
    Push(Rectf(5, 5, 20, 20), Vector2f(3, 0), Vector2f(1, 1));
    EXPECT_EQ(clip.GetClips().back().renderOffset, Vector2f(2, 3));
    EXPECT_EQ(clip.GetClips().back().globalScrollOffset, Vector2f(3, 0));
    Push(Rectf(1, 1, 5, 5), Vector2f(2, 2), Vector2f(1, 1), true);
    // Own scroll + absolute origin + offset: (2 + 19 + 1, 2 + 16 + 1).
    EXPECT_EQ(clip.GetClips().back().renderOffset, Vector2f(22, 19));
}

TEST_F(GUIClip, AScrollWheelKeepsItsDelta) {
    event.type = InputEvent::kScrollWheel;
    event.delta = Vector2f(0, 3);
    Push(Rectf(10, 10, 100, 50));
    EXPECT_EQ(event.delta, Vector2f(0, 3));
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, scale);
    EXPECT_EQ(event.delta, Vector2f(0, 3));
    // The mouse is taken back through the matrix: (30, 20) / 2 - (10, 10).
    EXPECT_EQ(event.mousePosition, Vector2f(5, 0));
}

TEST_F(GUIClip, RefusedChangesLeaveTheStackAndMatrixAsTheyWere) {
    logtest::LogCapture log;
    clip.Pop(event);
    EXPECT_EQ(clip.GetClips().size(), 1u);

    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, scale);
    Matrix4x4f singular;
    singular.SetScale(Vector3f(1, 1, 0));
    clip.SetMatrix(event, singular);
    EXPECT_FLOAT_EQ(clip.GetMatrix().Get(0, 0), 2.f);
    EXPECT_FLOAT_EQ(clip.GetInverseMatrix().Get(0, 0), 0.5f);

    clip.Clear();
    Push(Rectf(0, 0, 1, 1));
    EXPECT_TRUE(clip.GetClips().empty());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Invalid GUIClip stack popping",
                                  "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. "
                                  "Did you scale by 0 on Z-axis?",
                                  "GUIClip pushing empty stack not allowed.",
                              }));
}

TEST_F(GUIClip, UnbalancedPassesAreReportedOnceAtTheEnd) {
    logtest::LogCapture log;
    Push(Rectf(10, 10, 100, 50));
    Push(Rectf(1, 1, 10, 10));
    clip.EndOnGUI(event);
    EXPECT_EQ(clip.GetClips().size(), 2u);
    EXPECT_EQ(event.mousePosition, Vector2f(30, 20));
    EXPECT_EQ(event.delta, Vector2f(4, 2));

    // Ignored and used events are not reported.
    for (int type : {InputEvent::kIgnore, InputEvent::kUsed}) {
        clip.BeginOnGUI(event);
        Push(Rectf(1, 1, 10, 10));
        event.type = type;
        clip.EndOnGUI(event);
    }
    event.type = InputEvent::kRepaint;
    clip.Clear();
    clip.EndOnGUI(event);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)",
                  "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)",
              }));
}

TEST(GUIClipTransform, PointsDivideByWAndCollapseWhenItVanishes) {
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(3, 3) = 2.f;
    EXPECT_EQ(GUITransformPoint(m, Vector2f(4, 6)), Vector2f(2, 3));
    m.Get(3, 3) = 0.f;
    EXPECT_EQ(GUITransformPoint(m, Vector2f(4, 6)), Vector2f(0, 0));
    EXPECT_EQ(GUIRound(-0.5f), 0.f);
    EXPECT_EQ(GUIRound(-0.6f), -1.f);
}

}  // namespace
