// The gesture library's spine: the direction arithmetic, the manager's
// per-finger events and segment tracking over scripted touches, the touch
// slots, and the mouse manager's button and wheel.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Gestures/Library/SwipeGestures.h"
#include "tests/Game/GestureTestSupport.h"

namespace gesturetest {
namespace {

using Game::MoveState;
using Game::SwipeDirection;
using D = SwipeDirection;

TEST(GestureDirections, VectorsFallInTheirSectorsAndAZeroVectorIsUp) {
    const struct {
        Vector2 to;
        SwipeDirection expected;
    } cases[] = {
        {{10, 0}, D::Right},   {{0, 10}, D::Up},     {{-10, -10}, D::DownLeft}, {{10, -2}, D::Right},
        {{0, 0}, D::Up},       {{10, 10}, D::UpRight}, {{-10, 10}, D::UpLeft},  {{-10, 0}, D::Left},
        {{0, -10}, D::Down},   {{10, -10}, D::DownRight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GestureManager::GetDirection({0, 0}, c.to), c.expected) << c.to.x << "," << c.to.y;
    // From another start: only the difference counts.
    EXPECT_EQ(GestureManager::GetDirection({100, 100}, {100, 40}), D::Down);
}

TEST(GestureDirections, NeighboursMatchButRulesAndNoneStandAlone) {
    const struct {
        SwipeDirection a, b;
        bool match;
    } cases[] = {
        {D::Up, D::UpLeft, true},   {D::Up, D::UpRight, true},   {D::Up, D::Left, false},
        {D::None, D::Any, false},   {D::Any, D::Left, true},     {D::UpLeft, D::Up, true},
        {D::None, D::None, true},   {D::Horizontal, D::Left, false}, {D::Horizontal, D::Any, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GestureManager::DirectionsMatch(c.a, c.b), c.match) << int(c.a) << " " << int(c.b);
    const sr::Ref<sr::Array<SwipeDirection>> up = GestureManager::GetNeighbours(D::Up);
    EXPECT_EQ((*up)[0], D::UpLeft);
    EXPECT_EQ((*up)[1], D::UpRight);
}

TEST(GestureDirections, RulesMatchTheirSetsAndOppositesSwap) {
    const struct {
        SwipeDirection direction, rule;
        bool match;
    } cases[] = {
        {D::UpLeft, D::DiagonalDown, true}, {D::Up, D::DiagonalDown, false}, {D::Left, D::AnyStraight, true},
        {D::None, D::Any, true},            {D::None, D::None, true},        {D::Up, D::Right, false},
        {D::UpRight, D::DiagonalUp, true},  {D::Down, D::Vertical, true},    {D::Left, D::Horizontal, true},
        {D::DownLeft, D::AnyDiagonal, true}, {D::Up, D::AnyDiagonal, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::MatchesDirection(c.direction, c.rule), c.match) << int(c.direction) << " " << int(c.rule);
    EXPECT_EQ(Game::OppositeDirection(D::None), D::Any);
    EXPECT_EQ(Game::OppositeDirection(D::DownRight), D::UpLeft);
    EXPECT_EQ(Game::OppositeDirection(D::Up), D::Down);
    EXPECT_EQ(Game::DirectionOrOpposite(false, D::Right), D::Left);
}

TEST(GestureUsers, RemovingMoreUsersThanAddedClampsAndTwoFingerStaysOnWhileEitherHasUsers) {
    GestureManager::RemovePinchUser();
    EXPECT_EQ(GestureManager::pinchUsers, 0);
    EXPECT_FALSE(GestureManager::pinchEnabled);
    GestureManager::AddPinchUser();
    GestureManager::AddRotationUser();
    GestureManager::RemovePinchUser();
    EXPECT_FALSE(GestureManager::pinchEnabled);
    EXPECT_TRUE(GestureManager::twoFingerEnabled);
    GestureManager::RemoveRotationUser();
    EXPECT_FALSE(GestureManager::twoFingerEnabled);
}

class GestureEvents : public GestureFrameTest {
protected:
    void SetUp() override {
        GestureFrameTest::SetUp();
        MakeManager();
    }
};

TEST_F(GestureEvents, TheFirstMoveBeyondFivePixelsEndsTheRestAndBeginsTheDragAtThePress) {
    for (bool tracking : {true, false}) {
        SCOPED_TRACE(tracking);
        if (tracking) GestureManager::AddSegmentUser();
        EventRecorder recorder;
        Step({T(1, kBegan, {100, 100})});
        EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Touch+ 0", "FingerDown 0"}));
        // Within the 5-pixel circle: still resting.
        Step({T(1, kMoved, {104, 103}, {4, 3})});
        EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"FingerMoved 0", "Stationary 0"}));
        Step({T(1, kMoved, {120, 100}, {16, -3})});
        EXPECT_EQ(recorder.Take(),
                  (std::vector<std::string>{"FingerMoved 0", "StationaryEnd 0", "MoveBegin 0 at 100", "DragBegin 0",
                                            tracking ? "SegmentDirection 0" : "SegmentTrackEnded", "Move 0",
                                            "Drag 0"}));
        EXPECT_FALSE(FingerAt(0).isTapCandidate);
        // Having dragged, a finger that holds still reports nothing more.
        Step({T(1, kStationary, {120, 100})});
        Step({T(1, kMoved, {120, 100})});
        EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"FingerMoved 0"}));
        Step({T(1, kEnded, {120, 100})});
        const std::vector<std::string> release = recorder.Take();
        ASSERT_GE(release.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(release.end() - 3, release.end()),
                  (std::vector<std::string>{"DragEnd 0", "Touch- 0", "FingerUp 0"}));
        Step({});
        EXPECT_TRUE(recorder.Take().empty());
        if (tracking) GestureManager::RemoveSegmentUser();
    }
}

TEST_F(GestureEvents, ATapRestsFromItsPressAndStaysATapCandidate) {
    EventRecorder recorder;
    Step({T(3, kBegan, {50, 60})});
    Step({T(3, kStationary, {50, 60})});
    Step({T(3, kEnded, {51, 60})});
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Touch+ 0", "FingerDown 0", "Stationary 0",
                                                         "StationaryEnd 0", "Touch- 0", "FingerUp 0"}));
    EXPECT_TRUE(FingerAt(0).isTapCandidate);
    EXPECT_FALSE(FingerAt(0).isDown);
    EXPECT_EQ(FingerAt(0).startPosition, Vector2(50, 60));
    EXPECT_EQ(FingerAt(0).moveState, MoveState::Idle);
}

TEST_F(GestureEvents, AHandlerAddedTwiceRunsTwiceAndRemovedOnceRunsOnce) {
    int calls = 0;
    const sr::Ref<GestureManager::FingerDownHandler> handler =
        GestureManager::FingerDownHandler::FromCallable([&calls](sr::Ref<Finger>) { ++calls; });
    GestureManager::AddFingerDown(handler);
    GestureManager::AddFingerDown(handler);
    Step({T(1, kBegan, {10, 10})});
    EXPECT_EQ(calls, 2);
    GestureManager::RemoveFingerDown(handler);
    Step({T(1, kEnded, {10, 10})});
    Step({T(1, kBegan, {10, 10})});
    EXPECT_EQ(calls, 3);
}

// Two fingers spreading apart horizontally, one frame.
std::vector<Touch> Spread(float half, float step, int extra = 0) {
    std::vector<Touch> touches{T(1, kMoved, {200 - half, 100}, {-step, 0}), T(2, kMoved, {200 + half, 100}, {step, 0})};
    for (int i = 0; i < extra; ++i) touches.push_back(T(3 + i, kStationary, {50, 50}));
    return touches;
}

TEST_F(GestureEvents, APinchNeedsExactlyTwoFingersAndEndsWhenTheCountLeavesTwo) {
    GestureManager::AddPinchUser();
    EventRecorder recorder;
    auto pinchEvents = [&] {
        std::vector<std::string> pinch;
        for (const std::string& e : recorder.Take())
            if (e.rfind("Pinch", 0) == 0) pinch.push_back(e.substr(0, e.find(' ')));
        return pinch;
    };
    // Three fingers down: nothing.
    Step({T(1, kBegan, {190, 100}), T(2, kBegan, {210, 100}), T(3, kBegan, {50, 50})});
    for (int i = 1; i <= 4; ++i) Step(Spread(10 + 10 * i, 10, 1));
    EXPECT_TRUE(pinchEvents().empty());
    Step({T(1, kEnded, {150, 100}), T(2, kEnded, {250, 100}), T(3, kEnded, {50, 50})});
    Step({});
    // Two fingers: begin, pinch; a third finger ends it.
    Step({T(1, kBegan, {190, 100}), T(2, kBegan, {210, 100})});
    for (int i = 1; i <= 3; ++i) Step(Spread(10 + 10 * i, 10));
    EXPECT_EQ(pinchEvents(), (std::vector<std::string>{"PinchBegin", "Pinch", "Pinch"}));
    Step({T(1, kStationary, {160, 100}), T(2, kStationary, {240, 100}), T(3, kBegan, {50, 50})});
    EXPECT_EQ(pinchEvents(), (std::vector<std::string>{"PinchEnd"}));
}

TEST_F(GestureEvents, FingersMovingTheSameWayReportNoPinchOrRotation) {
    GestureManager::AddPinchUser();
    GestureManager::AddRotationUser();
    EventRecorder recorder;
    Step({T(1, kBegan, {100, 100}), T(2, kBegan, {200, 100})});
    for (int i = 1; i <= 4; ++i)
        Step({T(1, kMoved, {100.f + 10 * i, 100}, {10, 0}), T(2, kMoved, {200.f + 12 * i, 100}, {12, 0})});
    for (const std::string& e : recorder.Take()) {
        EXPECT_NE(e.rfind("Pinch", 0), 0u) << e;
        EXPECT_NE(e.rfind("Rotate", 0), 0u) << e;
    }
}

TEST_F(GestureEvents, ATouchKeepsItsSlotWhenALowerTouchLifts) {
    Step({T(7, kBegan, {10, 10}), T(8, kBegan, {300, 300})});
    Step({T(7, kEnded, {10, 10}), T(8, kStationary, {300, 300})});
    // The engine's array now holds the second touch first.
    Step({T(8, kStationary, {300, 300})});
    EXPECT_FALSE(FingerAt(0).isDown);
    EXPECT_TRUE(FingerAt(1).isDown);
    EXPECT_EQ(FingerAt(1).position, Vector2(300, 300));
    // A new touch takes the first free slot.
    Step({T(8, kStationary, {300, 300}), T(9, kBegan, {40, 40})});
    EXPECT_TRUE(FingerAt(0).isDown);
    EXPECT_EQ(FingerAt(0).startPosition, Vector2(40, 40));
    // Slots past the touches poll as cancelled.
    EXPECT_FALSE(FingerAt(3).Poll());
    EXPECT_EQ(FingerAt(3).phase, 4);
}

// Segments.

class GestureSegments : public GestureEvents {
protected:
    void SetUp() override {
        GestureEvents::SetUp();
        GestureManager::AddSegmentUser();
    }
    sr::Ref<Game::FingerSegmentList> CompletedList(const EventRecorder& recorder) {
        if (recorder.completed.size() != 1) return nullptr;
        return (*recorder.completed[0])[0];
    }
};

TEST_F(GestureSegments, AStraightDragGivesOneSegmentOfItsLength) {
    EventRecorder recorder;
    Stroke(1, {{100, 100}, {400, 100}});
    const sr::Ref<Game::FingerSegmentList> list = CompletedList(recorder);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->At(0)->direction, D::Right);
    EXPECT_FLOAT_EQ(list->At(0)->length, 300);
    EXPECT_EQ(recorder.completedCounts[0], 1);
    const auto complete = std::find(recorder.events.begin(), recorder.events.end(), "SegmentsComplete");
    ASSERT_NE(complete, recorder.events.end());
    EXPECT_EQ(*(complete + 1), "SegmentTrackEnded");
    EXPECT_FALSE(GestureManager::get_SegmentsInProgress());
}

TEST_F(GestureSegments, ADragThatTurnsUpSplitsWhereTheTurnBegan) {
    EventRecorder recorder;
    Stroke(1, {{100, 100}, {220, 100}, {220, 300}});
    const sr::Ref<Game::FingerSegmentList> list = CompletedList(recorder);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    ASSERT_GE(recorder.added.size(), 2u);
    // The first segment was announced when it split off.
    EXPECT_EQ(recorder.added[0], list->At(0));
    EXPECT_EQ(list->At(0)->direction, D::Right);
    EXPECT_EQ(list->At(1)->direction, D::Up);
    // The split point is four frames (40 px) behind where the turn was seen,
    // at or just after the corner.
    const Vector2 split = list->At(1)->startPoint;
    EXPECT_FLOAT_EQ(split.x, 220);
    EXPECT_LE(split.y, 140);
    EXPECT_EQ(list->At(0)->endPoint, split);
    EXPECT_EQ(list->At(1)->get_Previous(), list->At(0));
}

TEST_F(GestureSegments, AWobbleWithinTheFirstFiftyPixelsOnlyTurnsTheSegment) {
    EventRecorder recorder;
    Stroke(1, {{100, 100}, {130, 120}, {300, 130}});
    const sr::Ref<Game::FingerSegmentList> list = CompletedList(recorder);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->At(0)->direction, D::Right);
}

TEST_F(GestureSegments, AOnePixelFinalPieceIsDroppedAndThePathStillCompletes) {
    // Right for 200 px, then four frames up by a quarter pixel: the turn is
    // seen, the Up piece splits off at the corner one pixel behind the
    // finger, which lifts there.
    EventRecorder recorder;
    Step({T(1, kBegan, {100, 100})});
    for (int i = 1; i <= 20; ++i) Step({T(1, kMoved, {100.f + 10 * i, 100}, {10, 0})});
    for (int i = 1; i <= 4; ++i) Step({T(1, kMoved, {300, 100 + 0.25f * i}, {0, 0.25f})});
    ASSERT_EQ(recorder.added.size(), 1u);
    Step({T(1, kEnded, {300, 101})});
    ASSERT_EQ(recorder.completed.size(), 1u);
    const sr::Ref<Game::FingerSegmentList> list = (*recorder.completed[0])[0];
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->At(0)->direction, D::Right);
    EXPECT_FLOAT_EQ(list->At(0)->length, 200);
    EXPECT_EQ(FingerAt(0).endPosition, Vector2(300, 100));
}

TEST_F(GestureSegments, AShortFinalPieceMergedIntoThePieceBeforeKeepsThatPiece) {
    // A jump splits a piece off where the finger is, in the direction the
    // piece before was finished with; the release one pixel on merges the
    // two, and the merged piece stays.
    EventRecorder recorder;
    Step({T(1, kBegan, {100, 100})});
    for (int i = 1; i <= 12; ++i) Step({T(1, kMoved, {100.f + 10 * i, 100}, {10, 0})});
    Step({T(1, kMoved, {220, 310}, {0, 210})});
    ASSERT_EQ(recorder.added.size(), 1u);
    Step({T(1, kEnded, {221, 310})});
    ASSERT_EQ(recorder.completed.size(), 1u);
    const sr::Ref<Game::FingerSegmentList> list = (*recorder.completed[0])[0];
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->At(0), recorder.added[0]);
    EXPECT_EQ(list->At(0)->direction, D::UpRight);
}

TEST_F(GestureSegments, ATapCancelsTheTrackAndTwoFingersCompleteTogether) {
    EventRecorder recorder;
    Step({T(1, kBegan, {100, 100}), T(2, kBegan, {100, 300})});
    for (int i = 1; i <= 10; ++i)
        Step({T(1, kMoved, {100.f + 10 * i, 100}, {10, 0}), T(2, kMoved, {100.f + 10 * i, 300}, {10, 0})});
    recorder.Take();
    Step({T(1, kEnded, {200, 100}), T(2, kMoved, {210, 300}, {10, 0})});
    EXPECT_EQ(recorder.events[0], "SegmentTrackEnded");
    EXPECT_TRUE(recorder.completed.empty());
    Step({T(2, kEnded, {210, 300})});
    ASSERT_EQ(recorder.completed.size(), 1u);
    EXPECT_EQ(recorder.completedCounts[0], 2);
    EXPECT_NE((*recorder.completed[0])[0], nullptr);
    EXPECT_NE((*recorder.completed[0])[1], nullptr);
    Step({});
    recorder.Take();
    // A tap of one finger cancels what another is drawing.
    Step({T(1, kBegan, {100, 100})});
    for (int i = 1; i <= 5; ++i) Step({T(1, kMoved, {100.f + 10 * i, 100}, {10, 0})});
    Step({T(1, kMoved, {160, 100}, {10, 0}), T(2, kBegan, {50, 50})});
    Step({T(1, kMoved, {170, 100}, {10, 0}), T(2, kEnded, {50, 50})});
    EXPECT_FALSE(GestureManager::get_SegmentsInProgress());
    Step({T(1, kEnded, {170, 100})});
    EXPECT_EQ(recorder.completed.size(), 1u);
}

TEST_F(GestureSegments, SimplifyingJoinsPiecesThatNeverReallyTurn) {
    Stroke(1, {{100, 100}, {100, 100}});
    sr::Ref<Game::FingerSegmentList> list = sr::New<Game::FingerSegmentList>();
    sr::Ref<Game::SwipeSegment> a = sr::New<Game::SwipeSegment>(sr::Ref<Game::SwipeSegment>());
    a->startPoint = {0, 0};
    a->endPoint = {150, 0};
    a->direction = D::Right;
    a->length = 150;
    sr::Ref<Game::SwipeSegment> b = sr::New<Game::SwipeSegment>(a);
    b->startPoint = {150, 0};
    b->endPoint = {200, 60};
    b->direction = D::UpRight;
    b->length = 78;
    list->Add(a);
    list->Add(b);
    const sr::Ref<Game::FingerSegmentList> simple = manager->SimplifySegments(list);
    ASSERT_EQ(simple->Count(), 1);
    EXPECT_EQ(simple->At(0), a);
    EXPECT_EQ(a->endPoint, Vector2(200, 60));
    // A long piece in another direction is a real turn.
    b->direction = D::Up;
    b->length = 150;
    a->endPoint = {150, 0};
    EXPECT_EQ(manager->SimplifySegments(list), list);
}

// Mouse.

class GestureMouse : public GestureFrameTest {
protected:
    void SetUp() override {
        GestureFrameTest::SetUp();
        MakeManager(true);
    }
};

TEST_F(GestureMouse, AHeldButtonBeginsThenRestsAndAReleaseEndsForOneFrame) {
    input->mouse = {50, 50};
    input->button = input->buttonDown = true;
    Frame();
    EXPECT_TRUE(FingerAt(0).isDown);
    input->buttonDown = false;
    input->mouse = {50.5f, 50};
    Frame();
    EXPECT_EQ(FingerAt(0).phase, kStationary);
    input->button = false;
    Frame();
    EXPECT_EQ(FingerAt(0).phase, kEnded);
    EXPECT_FALSE(FingerAt(0).isDown);
    Frame();
    EXPECT_EQ(FingerAt(0).phase, 4);
    Frame();
    EXPECT_EQ(FingerAt(0).phase, 4);
}

TEST_F(GestureMouse, ADragWithTheRightButtonIsTrackedInTheOneSlot) {
    GestureManager::AddSegmentUser();
    EventRecorder recorder;
    input->pressed = 1;
    input->mouse = {50, 50};
    input->button = input->buttonDown = true;
    Frame();
    input->buttonDown = false;
    for (int i = 1; i <= 10; ++i) {
        input->mouse = {50.f + 15 * i, 50};
        Frame();
    }
    EXPECT_EQ(FingerAt(0).index, 1);
    input->button = false;
    Frame();
    ASSERT_EQ(recorder.completed.size(), 1u);
    const sr::Ref<Game::FingerSegmentList> list = (*recorder.completed[0])[0];
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->At(0)->direction, D::Right);
    EXPECT_FLOAT_EQ(list->At(0)->length, 150);
}

TEST_F(GestureMouse, TheWheelPinchesOnlyBeyondItsThreshold) {
    GestureManager::AddPinchUser();
    EventRecorder recorder;
    input->wheel = 0.01f;
    Frame();
    EXPECT_TRUE(recorder.Take().empty());
    input->wheel = 0.02f;
    Frame();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"PinchBegin 0", "Pinch 0"}));
    Frame();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Pinch 0"}));
    input->wheel = -0.01f;
    Frame();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"PinchEnd 0"}));
}

TEST(GestureFinger, ANewFingerIsReleasedAndTwoPollsInAFrameLeaveNoDifference) {
    sr::Ref<Finger> finger = sr::New<Finger>(2);
    EXPECT_EQ(finger->index, 2);
    EXPECT_EQ(finger->phase, kEnded);
    EXPECT_EQ(finger->previousPhase, kEnded);
    EXPECT_EQ(finger->direction, D::None);
    EXPECT_EQ(finger->moveState, MoveState::Idle);
    finger->position = {3, 4};
    finger->Poll();
    finger->Poll();
    EXPECT_EQ(finger->previousPosition, finger->position);
}

}  // namespace
}  // namespace gesturetest
