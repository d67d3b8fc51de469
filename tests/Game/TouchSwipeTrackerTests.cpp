// The touch and swipe tracker over a scripted pointer: frames of touches
// played one Update each, the swipe and tap outputs read after every frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Game/Gestures/PointerSource.h"
#include "Game/Gestures/TouchSwipeTracker.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::PointerSource;
using Game::TouchSwipeTracker;
using OrvanEngine::Touch;
using OrvanEngine::Vector2;

constexpr int kBegan = 0, kMoved = 1, kStationary = 2, kEnded = 3;

// A touch of one frame: its finger, phase, position and movement.
Touch T(int finger, int phase, float x, float y, float dx = 0, float dy = 0) {
    Touch touch;
    touch.m_FingerId = finger;
    touch.m_Phase = phase;
    touch.m_Position = Vector2(x, y);
    touch.m_PositionDelta = Vector2(dx, dy);
    return touch;
}

using Frame = std::vector<Touch>;

// The pointer a test scripts: the touches of the present frame, a frame
// time of 0.02 s and a screen of 326 dpi, 640 pixels wide unless set.
class ScriptedPointer : public PointerSource {
    SR_CLASS(ScriptedPointer, PointerSource);

public:
    Frame frame;
    float frameTime = 0.02f;
    float dpi = 326;
    int32_t width = 640;

    int32_t TouchCount() override { return int32_t(frame.size()); }
    sr::Ref<sr::Array<Touch>> Touches() override {
        sr::Ref<sr::Array<Touch>> touches = sr::Array<Touch>::New(int32_t(frame.size()));
        for (size_t i = 0; i < frame.size(); ++i) (*touches)[int32_t(i)] = frame[i];
        return touches;
    }
    float FrameTime() override { return frameTime; }
    float ScreenDpi() override { return dpi; }
    int32_t ScreenWidth() override { return width; }
};

class TouchTracker : public GameTest {
protected:
    sr::Ref<ScriptedPointer> pointer = sr::New<ScriptedPointer>();
    sr::Ref<TouchSwipeTracker> tracker = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(pointer));

    // This frame's outputs: "U", "D", "L", "R" for a swipe, then "T" for a tap.
    std::string Step(const Frame& frame) {
        pointer->frame = frame;
        tracker->Update();
        std::string out;
        if (tracker->get_SwipedUp()) out += "U";
        if (tracker->get_SwipedDown()) out += "D";
        if (tracker->get_SwipedLeft()) out += "L";
        if (tracker->get_SwipedRight()) out += "R";
        if (tracker->get_Tapped()) out += "T";
        EXPECT_EQ(tracker->get_HasGesture(), !out.empty());
        return out;
    }
    std::vector<std::string> Play(const std::vector<Frame>& frames) {
        std::vector<std::string> outputs;
        for (const Frame& frame : frames) outputs.push_back(Step(frame));
        return outputs;
    }
    float Threshold() const { return tracker->SwipeThreshold(); }
};

TEST_F(TouchTracker, TheDistancesComeFromTheDensityElseFromTheWidth) {
    struct Case {
        float dpi;
        int32_t width;
        float threshold, tolerance;
    } cases[] = {
        {326, 640, 89.842514f, 80.858261f},
        {0, 640, 64.0f, 57.6f},
        {3, 640, 64.0f, 57.6f},  // 3 dpi is less than a pixel for 7 mm
        {-1, 320, 32.0f, 28.8f},
    };
    for (const Case& c : cases) {
        pointer->dpi = c.dpi;
        pointer->width = c.width;
        sr::Ref<TouchSwipeTracker> made = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(pointer));
        EXPECT_EQ(made->SwipeThreshold(), c.threshold) << c.dpi;
        EXPECT_EQ(made->TapMoveTolerance(), c.tolerance) << c.dpi;
        // Computed once: a later change of screen does not move them.
        pointer->dpi = 500;
        made->Update();
        EXPECT_EQ(made->SwipeThreshold(), c.threshold) << c.dpi;
    }
}

TEST_F(TouchTracker, SwipesAreReportedOnceADirectionPassesTheThreshold) {
    const float t = Threshold();
    const float above = std::nextafter(t, 1000.0f);
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<std::string> outputs;
    } cases[] = {
        {"exactly the threshold", {{T(0, kBegan, 0, 0)}, {T(0, kMoved, t, 0, t, 0)}, {}}, {"", "", ""}},
        {"a little more", {{T(0, kBegan, 0, 0)}, {T(0, kMoved, above, 0, above, 0)}}, {"", "R"}},
        {"a little more downwards", {{T(0, kBegan, 0, 0)}, {T(0, kMoved, 0, -above, 0, -above)}}, {"", "D"}},
        {"equal parts up and left", {{T(0, kBegan, 0, 0)}, {T(0, kMoved, -100, 100, -100, 100)}}, {"", "L"}},
        {"equal parts down and right", {{T(0, kBegan, 0, 0)}, {T(0, kMoved, 100, -100, 100, -100)}}, {"", "R"}},
        // The first sample already moved past the threshold.
        {"a flick", {{T(0, kMoved, 0, 120, 0, 120)}, {T(0, kMoved, 0, 240, 0, 120)}}, {"U", ""}},
        // Measured from where the finger was a frame before the gesture began.
        {"the start frame's movement counts",
         {{T(0, kMoved, 60, 0, 60, 0)}, {T(0, kMoved, 60 + t - 50, 0, t - 50, 0)}},
         {"", "R"}},
        {"on in the same direction",
         {{T(0, kBegan, 0, 0)}, {T(0, kMoved, 100, 0, 100, 0)}, {T(0, kMoved, 200, 0, 100, 0)},
          {T(0, kMoved, 300, 0, 100, 0)}, {T(0, kMoved, 400, 0, 100, 0)}},
         {"", "R", "", "", ""}},
        // A turn is a second swipe; after two, nothing until a finger lifts.
        {"two turns",
         {{T(0, kBegan, 0, 0)}, {T(0, kMoved, 100, 0, 100, 0)}, {T(0, kMoved, 100, 100, 0, 100)},
          {T(0, kMoved, 100, 200, 0, 100)}, {T(0, kMoved, 0, 200, -100, 0)}, {T(0, kMoved, -100, 200, -100, 0)},
          {}, {T(1, kBegan, 0, 0)}, {T(1, kMoved, -100, 0, -100, 0)}},
         {"", "R", "", "U", "", "", "", "", "L"}},
        // A change of the touch count starts the count of swipes afresh.
        {"a second finger lands",
         {{T(0, kBegan, 0, 0)}, {T(0, kMoved, 100, 0, 100, 0)}, {T(0, kMoved, 200, 0, 100, 0), T(1, kBegan, 500, 500)},
          {T(0, kMoved, 300, 0, 100, 0), T(1, kStationary, 500, 500)}},
         {"", "R", "", "R"}},
    };
    for (const Case& c : cases) {
        tracker = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(pointer));
        std::vector<std::string> outputs = Play(c.frames);
        EXPECT_EQ(outputs, c.outputs) << c.name;
        for (const std::string& out : outputs) EXPECT_LE(out.size(), 1u) << c.name;
    }
}

// Swipes as the player's input script makes them and the engine shows
// them: each a touch from the screen's centre, 30 pixels a frame for four
// frames (began, three moves, ended), in the lowest free slot, whose number
// is its finger id; a slot is free again the frame after its end was shown,
// so a finger put down then gets the same id as the one just lifted.
std::vector<Frame> ScriptedSwipes(const std::vector<std::pair<int, Vector2>>& swipes, int frames) {
    constexpr int kSteps = 4;
    std::vector<Frame> out(static_cast<size_t>(frames));
    std::vector<int> slotFreeFrom(8, 0);
    for (const auto& [start, step] : swipes) {
        int slot = 0;
        while (slotFreeFrom[static_cast<size_t>(slot)] > start) ++slot;
        slotFreeFrom[static_cast<size_t>(slot)] = start + kSteps + 1;
        for (int k = 0; k <= kSteps && start + k < frames; ++k) {
            const Vector2 at = Vector2(160, 120) + step * float(k);
            const Vector2 moved = k == 0 ? Vector2(0, 0) : step;
            const int phase = k == 0 ? kBegan : (k < kSteps ? kMoved : kEnded);
            out[static_cast<size_t>(start + k)].push_back(T(slot, phase, at.x, at.y, moved.x, moved.y));
        }
    }
    // The engine lists the touches by slot.
    for (Frame& frame : out)
        std::sort(frame.begin(), frame.end(),
                  [](const Touch& a, const Touch& b) { return a.get_fingerId() < b.get_fingerId(); });
    return out;
}

// Two quick swipes, apart by a few frames: each is reported once, the way
// its finger went, and never a swipe the other way (the jump back of the
// primary finger's place to the centre is no swipe). While the two touches
// overlap the tracker follows the finger that moves most, and reports at
// least one swipe and never one no finger made.
TEST_F(TouchTracker, TwoQuickSwipesAreTwoSwipesTheWayTheFingersWent) {
    const Vector2 right(30, 0), left(-30, 0), up(0, 30);
    struct Pair {
        const char* name;
        Vector2 first, second;
        std::string expected;
    } pairs[] = {
        {"right, right", right, right, "RR"}, {"left, left", left, left, "LL"},   {"right, left", right, left, "RL"},
        {"left, right", left, right, "LR"},   {"right, up", right, up, "RU"},
    };
    // 326 dpi: a 90 pixel threshold, met in the swipe's last move; 163 dpi:
    // 45 pixels, met in its second.
    for (const float dpi : {326.f, 163.f}) {
        pointer->dpi = dpi;
        for (const Pair& pair : pairs) {
            for (int spacing = 1; spacing <= 12; ++spacing) {
                tracker = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(pointer));
                std::string seen;
                for (const std::string& out : Play(ScriptedSwipes({{2, pair.first}, {2 + spacing, pair.second}}, 30)))
                    seen += out;
                const std::string where = std::string(pair.name) + ", " + std::to_string(spacing) + " frames apart, " +
                                          std::to_string(int(dpi)) + " dpi";
                if (spacing > 4) {
                    EXPECT_EQ(seen, pair.expected) << where;
                } else {
                    EXPECT_FALSE(seen.empty()) << where;
                    EXPECT_LE(seen.size(), 2u) << where;
                    for (char c : seen) EXPECT_NE(pair.expected.find(c), std::string::npos) << where << ": " << seen;
                }
            }
        }
    }
}

// A drag too slow to pass the threshold within 2 s is given up and measured
// afresh from where the finger then is.
TEST_F(TouchTracker, ASlowDragIsMeasuredAfreshEveryTwoSeconds) {
    const auto drag = [&](float frameTime, int frames) {
        pointer->frameTime = frameTime;
        tracker = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(pointer));
        Step({T(0, kBegan, 0, 0)});
        bool heldTooLong = false;
        for (int i = 1; i <= frames; ++i) {
            if (!Step({T(0, kMoved, float(i), 0, 1, 0)}).empty()) return i;
            heldTooLong = heldTooLong || tracker->get_IsHeldTooLong();
        }
        EXPECT_TRUE(heldTooLong);
        return 0;
    };
    // 1 pixel a frame: 90 pixels take 0.9 s here, 4.5 s there.
    EXPECT_EQ(drag(0.01f, 300), 90);
    EXPECT_EQ(drag(0.05f, 300), 0);
}

TEST_F(TouchTracker, TheCharacterScreenReadsWhereTheSwipeStarted) {
    Play({{T(0, kBegan, 500, 40)}, {T(0, kMoved, 450, 40, -50, 0)}});
    EXPECT_EQ(Step({T(0, kMoved, 350, 40, -100, 0)}), "L");
    EXPECT_EQ(tracker->get_StartPosition(), Vector2(500, 40));
}

TEST_F(TouchTracker, AFingerTapsWhenItLetsGoNearWhereItWasFirstSeenAndSoon) {
    const float tolerance = tracker->TapMoveTolerance();
    std::vector<Frame> heldTooLong{{T(0, kBegan, 10, 10)}};
    for (int i = 0; i < 16; ++i) heldTooLong.push_back({T(0, kStationary, 10, 10)});  // 0.32 s
    heldTooLong.push_back({T(0, kEnded, 10, 10)});
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::string last;  // the last frame's outputs
    } cases[] = {
        {"still", {{T(0, kBegan, 10, 10)}, {T(0, kStationary, 10, 10)}, {T(0, kEnded, 10, 10)}}, "T"},
        {"within the tolerance",
         {{T(0, kBegan, 10, 10)}, {T(0, kMoved, 10 + tolerance, 10, tolerance, 0)}, {T(0, kEnded, 10, 10)}},
         "T"},
        {"out and back",
         {{T(0, kBegan, 10, 10)}, {T(0, kMoved, 11 + tolerance, 10, 1 + tolerance, 0)},
          {T(0, kMoved, 10, 10, -1 - tolerance, 0)}, {T(0, kEnded, 10, 10)}},
         ""},
        {"held too long", heldTooLong, ""},
        // Only the release frame moves: a swipe and a tap together.
        {"a jump as it lets go",
         {{T(0, kBegan, 10, 10)}, {T(0, kStationary, 10, 10)}, {T(0, kEnded, 210, 10, 200, 0)}},
         "RT"},
        // First seen already ended: it taps when it is gone.
        {"ended when first seen", {{T(0, kEnded, 10, 10)}, {}}, "T"},
        {"just vanished", {{T(0, kBegan, 10, 10)}, {}}, "T"},
    };
    for (const Case& c : cases) {
        tracker = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(pointer));
        EXPECT_EQ(Play(c.frames).back(), c.last) << c.name;
        if (c.last == "T") {
            EXPECT_EQ(Vector2(tracker->get_TapX(), tracker->get_TapY()), Vector2(10, 10)) << c.name;
        }
    }
}

TEST_F(TouchTracker, OneTapAFrameAtTheFingerSeenFirst) {
    // Finger 7 comes first; in the release frame the engine lists 3 first.
    Play({{T(7, kBegan, 70, 70)}, {T(3, kBegan, 30, 30), T(7, kStationary, 70, 70)}});
    EXPECT_EQ(Step({T(3, kEnded, 30, 30), T(7, kEnded, 70, 70)}), "T");
    EXPECT_EQ(Vector2(tracker->get_TapX(), tracker->get_TapY()), Vector2(70, 70));
    // The other finger's tap is gone, and the position stays after the flag drops.
    EXPECT_EQ(Step({}), "");
    EXPECT_EQ(Vector2(tracker->get_TapX(), tracker->get_TapY()), Vector2(70, 70));
}

TEST_F(TouchTracker, ASixthFingerIsNotFollowedForTaps) {
    Frame down, held;
    for (int finger = 0; finger < 6; ++finger) {
        down.push_back(T(finger, kBegan, 10.0f * float(finger), 10));
        held.push_back(T(finger, kStationary, 10.0f * float(finger), 10));
    }
    Play({down, held});
    Frame sixthUp = held;
    sixthUp[5].m_Phase = kEnded;
    const Frame five(held.begin(), held.begin() + 5);
    EXPECT_EQ(Play({sixthUp, five}), (std::vector<std::string>{"", ""}));
    Frame firstUp = five;
    firstUp[0].m_Phase = kEnded;
    EXPECT_EQ(Step(firstUp), "T");
    EXPECT_EQ(tracker->get_TapX(), 0.0f);
}

TEST_F(TouchTracker, ResetWhileAFingerIsHeldRestartsTheSwipeSideOnly) {
    // Finger 0 swipes right; finger 1 rests, a tap in the making.
    Play({{T(0, kBegan, 0, 0), T(1, kBegan, 300, 300)}});
    EXPECT_EQ(Step({T(0, kMoved, 100, 0, 100, 0), T(1, kStationary, 300, 300)}), "R");
    tracker->Reset();
    EXPECT_FALSE(tracker->get_HasGesture());
    // On to the right: a fresh gesture reports it again at once.
    EXPECT_EQ(Step({T(0, kMoved, 200, 0, 100, 0), T(1, kStationary, 300, 300)}), "R");
    EXPECT_EQ(tracker->get_StartPosition(), Vector2(200, 0));
    EXPECT_EQ(Step({T(0, kStationary, 200, 0), T(1, kEnded, 300, 300)}), "T");
    EXPECT_EQ(Vector2(tracker->get_TapX(), tracker->get_TapY()), Vector2(300, 300));
}

TEST_F(TouchTracker, ThePointerIsTakenForAMouseAfterAnUpdateWithoutTouches) {
    EXPECT_FALSE(PointerSource::mouseInUse);
    Step({});
    EXPECT_TRUE(PointerSource::mouseInUse);
    Step({T(0, kBegan, 0, 0)});
    EXPECT_FALSE(PointerSource::mouseInUse);
    // Each tracker keeps its own state; the flag follows the last update.
    sr::Ref<TouchSwipeTracker> other = sr::New<TouchSwipeTracker>(sr::Ref<PointerSource>(sr::New<ScriptedPointer>()));
    other->Update();
    EXPECT_TRUE(PointerSource::mouseInUse);
    EXPECT_EQ(Step({T(0, kMoved, 100, 0, 100, 0)}), "R");
}

}  // namespace
}  // namespace gametest
