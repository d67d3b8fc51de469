// Drawn shapes: the shape library's table and recognition over strokes
// made of straight pieces, the line gesture that collects the strokes of a
// drawing, and the direction segment records.
#include <string>
#include <vector>

#include "Game/Framework/GameStatics.h"
#include "Game/Gestures/Library/DirectionSegments.h"
#include "Game/Gestures/Library/GestureMessageLogger.h"
#include "Game/Gestures/Library/LineGesture.h"
#include "Game/Gestures/Library/ShapeDefinition.h"
#include "Game/Gestures/Library/ShapeLibrary.h"
#include "Game/Gestures/Library/ShapeStroke.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GestureTestSupport.h"

namespace gesturetest {
namespace {

using Game::ShapeCode;
using Game::ShapeElement;
using Game::ShapeLibrary;
using C = ShapeCode;

// A stroke through the points: one straight piece between each two.
sr::Ref<Game::FingerSegmentList> Piece(const std::vector<Vector2>& points) {
    sr::Ref<Game::FingerSegmentList> list = sr::New<Game::FingerSegmentList>();
    sr::Ref<Game::SwipeSegment> before;
    for (size_t i = 1; i < points.size(); ++i) {
        sr::Ref<Game::SwipeSegment> segment = sr::New<Game::SwipeSegment>(before);
        segment->startPoint = points[i - 1];
        segment->endPoint = points[i];
        segment->direction = GestureManager::GetDirection(points[i - 1], points[i]);
        segment->length = (points[i] - points[i - 1]).get_magnitude();
        list->Add(segment);
        before = segment;
    }
    return list;
}

sr::Ref<ShapeElement::Strokes> Drawing(const std::vector<std::vector<Vector2>>& strokes) {
    sr::Ref<ShapeElement::Strokes> drawing = ShapeElement::Strokes::New();
    for (const auto& points : strokes) drawing->Add(Piece(points));
    return drawing;
}

sr::Ref<ShapeLibrary::Codes> Codes(std::initializer_list<ShapeCode> codes) {
    sr::Ref<ShapeLibrary::Codes> array = ShapeLibrary::Codes::New(int32_t(codes.size()));
    int32_t i = 0;
    for (ShapeCode c : codes) (*array)[i++] = c;
    return array;
}

ShapeCode Recognize(std::initializer_list<ShapeCode> candidates, const std::vector<std::vector<Vector2>>& strokes,
                    int32_t maxPass = 2, float tolerance = 50) {
    return ShapeLibrary::get_Instance()->Recognize(Codes(candidates), Drawing(strokes), maxPass, 3, tolerance, 0.5f);
}

TEST(GestureShapes, TheTableHoldsTwentyFourNamedShapesAndNothingBeyond) {
    const sr::Ref<ShapeLibrary> library = ShapeLibrary::get_Instance();
    EXPECT_EQ(library->GetShape(0), nullptr);
    EXPECT_THROW(library->GetShape(25), sr::Error<System::IndexOutOfRangeException>);
    for (int32_t code = 1; code <= 24; ++code) {
        ASSERT_NE(library->GetShape(code), nullptr) << code;
        EXPECT_EQ(library->GetShape(code)->name->ToUtf8(), sr::EnumToString(ShapeCode(code))->ToUtf8());
    }
    const struct {
        ShapeCode code;
        bool multi;
        int32_t parts, segments;
    } cases[] = {
        {C::Minus, false, 1, 1},   {C::Square, false, 4, 4}, {C::LetterA, true, 3, -1},
        {C::LetterT, true, 2, 1},  {C::LetterN, true, 3, -1}, {C::Plus, true, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(library->IsMultiStroke(c.code), c.multi) << int(c.code);
        EXPECT_EQ(library->GetPartCount(c.code), c.parts) << int(c.code);
        EXPECT_EQ(library->GetMaxSegmentsPerStroke(c.code), c.segments) << int(c.code);
    }
}

TEST(GestureShapes, StrokesMatchTheirRulesInTheAllowedPasses) {
    const struct {
        const char* name;
        std::initializer_list<ShapeCode> candidates;
        std::vector<std::vector<Vector2>> strokes;
        int32_t maxPass;
        ShapeCode found;
        int32_t pass;
    } cases[] = {
        {"no candidates", {}, {{{0, 0}, {150, 0}}}, 2, C::None, 0},
        {"straight right", {C::Minus}, {{{0, 0}, {150, 0}}}, 0, C::Minus, 0},
        {"drawn backwards", {C::Minus}, {{{150, 0}, {0, 0}}}, 0, C::Minus, 0},
        {"short hook, pass 0", {C::Minus}, {{{0, 0}, {150, 0}, {150, -20}}}, 0, C::None, 0},
        {"short hook absorbed", {C::Minus}, {{{0, 0}, {150, 0}, {150, -20}}}, 1, C::Minus, 1},
        {"long hook", {C::Minus}, {{{0, 0}, {150, 0}, {150, -40}}}, 1, C::None, 0},
        {"long hook two steps off", {C::Minus}, {{{0, 0}, {150, 0}, {150, -40}}}, 2, C::Minus, 2},
        {"long hook back", {C::Minus}, {{{0, 0}, {150, 0}, {110, 0}}}, 2, C::None, 0},
        {"short hook at a corner", {C::LetterL}, {{{0, 200}, {0, 50}, {10, 30}, {110, 30}}}, 1, C::LetterL, 1},
        {"long hook at a corner", {C::LetterL}, {{{0, 200}, {0, 50}, {20, 10}, {120, 10}}}, 1, C::None, 0},
        {"two strokes for one", {C::Minus}, {{{0, 0}, {150, 0}}, {{0, 50}, {150, 50}}}, 2, C::None, 0},
        {"first listed of twins", {C::DigitOne, C::LetterI}, {{{0, 100}, {0, 0}}}, 0, C::DigitOne, 0},
        {"the other twin first", {C::LetterI, C::DigitOne}, {{{0, 100}, {0, 0}}}, 0, C::LetterI, 0},
        {"a V within its units", {C::LetterV}, {{{0, 100}, {100, 0}, {200, 140}}}, 0, C::LetterV, 0},
        {"a V arm 1.6 units", {C::LetterV}, {{{0, 100}, {100, 0}, {260, 160}}}, 0, C::None, 0},
        {"square from mid side", {C::Square}, {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}}, 0,
         C::Square, 0},
        {"square left open", {C::Square}, {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 170}}}, 0, C::None, 0},
        {"T", {C::LetterT}, {{{100, 200}, {200, 200}}, {{150, 200}, {150, 60}}}, 0, C::LetterT, 0},
        {"T bars in either order", {C::LetterT}, {{{150, 200}, {150, 60}}, {{100, 200}, {200, 200}}}, 0, C::LetterT, 0},
        {"plus", {C::Plus}, {{{100, 150}, {200, 150}}, {{150, 200}, {150, 100}}}, 0, C::Plus, 0},
        {"plus of three strokes", {C::Plus}, {{{100, 150}, {200, 150}}, {{150, 200}, {150, 100}}, {{0, 0}, {9, 0}}}, 2,
         C::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::ResetGameStatics();
        EXPECT_EQ(Recognize(c.candidates, c.strokes, c.maxPass), c.found);
        if (c.found == C::None) continue;
        EXPECT_EQ(ShapeLibrary::get_Instance()->GetShape(c.found)->get_MatchedElement()->lastPass, c.pass);
    }
}

TEST(GestureShapes, APatternGivenTooManyStrokesFailsWithoutAReasonOfItsOwn) {
    const sr::Ref<ShapeElement> plus = ShapeLibrary::get_Instance()->GetShape(C::Plus);
    ShapeElement::failureText = sr::Str("");
    EXPECT_FALSE(plus->Match(Drawing({{{100, 150}, {200, 150}}, {{150, 200}, {150, 100}}, {{0, 0}, {90, 0}}}), 3, 0,
                             50, 0.5f));
    EXPECT_EQ(ShapeElement::failureText->ToUtf8(), "");
}

TEST(GestureShapes, ASquareBegunMidSideCountsBothHalvesAsOneSide) {
    EXPECT_EQ(Recognize({C::Square}, {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}}, 0), C::Square);
    const sr::Ref<ShapeElement> square = ShapeLibrary::get_Instance()->GetShape(C::Square);
    EXPECT_TRUE(square->mergedEnds);
    EXPECT_EQ(square->extraSegments, 1);
}

TEST(GestureShapes, ACandidateOnlyTheLooserPassFindsLosesToALaterOneOfTheFirstPass) {
    // A rectangle twice as wide as high: a square only once pass 2 widens
    // the length tolerance, a rectangle at once.
    const std::vector<std::vector<Vector2>> wide = {{{0, 100}, {0, 0}, {200, 0}, {200, 100}, {0, 100}}};
    EXPECT_EQ(Recognize({C::Square}, wide, 1), C::None);
    EXPECT_EQ(Recognize({C::Square}, wide, 2), C::Square);
    EXPECT_EQ(ShapeLibrary::get_Instance()->GetShape(C::Square)->lastPass, 2);
    EXPECT_EQ(Recognize({C::Square, C::Rectangle}, wide, 2), C::Rectangle);
}

TEST(GestureShapes, ALengthToleranceFirstAdoptedInTheLastPassStaysRelative) {
    // A loop whose second side only fits in the last pass: the square's
    // rules first meet a length tolerance there.
    EXPECT_EQ(Recognize({C::Square}, {{{0, 100}, {0, 0}, {100, -40}, {100, 100}, {0, 100}}}, 2), C::Square);
    EXPECT_EQ(ShapeLibrary::get_Instance()->GetShape(C::Square)->lastPass, 2);
    // A rectangle three times as wide is still no square in the first pass.
    const std::vector<std::vector<Vector2>> wide = {{{0, 100}, {0, 0}, {300, 0}, {300, 100}, {0, 100}}};
    EXPECT_EQ(Recognize({C::Square, C::Rectangle}, wide, 0), C::Rectangle);
}

TEST(GestureShapes, ATBesideItsBarFailsTheSpanAndAToleranceOnceAdoptedStays) {
    // Its top within 80 px of the bar's middle, but right of the bar's end.
    EXPECT_EQ(Recognize({C::LetterT}, {{{100, 200}, {200, 200}}, {{210, 200}, {210, 60}}}, 0, 80), C::None);
    EXPECT_NE(ShapeElement::failureText->ToUtf8().find("HorizontalSpan"), std::string::npos)
        << ShapeElement::failureText->ToUtf8();
    const sr::Ref<ShapeElement> t = ShapeLibrary::get_Instance()->GetShape(C::LetterT);
    EXPECT_FLOAT_EQ(t->tolerance, 80);
    EXPECT_EQ(Recognize({C::LetterT}, {{{100, 200}, {200, 200}}, {{150, 200}, {150, 60}}}, 0, 10), C::LetterT);
    EXPECT_FLOAT_EQ(t->tolerance, 80);
    // A rule keeps the first length tolerance it was checked with.
    EXPECT_EQ(Recognize({C::Minus}, {{{0, 0}, {150, 0}}}, 0), C::Minus);
    const sr::Ref<Game::ShapeStroke> minus = sr::Ref<Game::ShapeStroke>(
        static_cast<Game::ShapeStroke*>(ShapeLibrary::get_Instance()->GetShape(C::Minus).get()));
    EXPECT_FLOAT_EQ(minus->GetRule(0)->tolerance, 0.5f);
    ShapeLibrary::get_Instance()->Recognize(Codes({C::Minus}), Drawing({{{0, 0}, {150, 0}}}), 0, 3, 50, 0.9f);
    EXPECT_FLOAT_EQ(minus->GetRule(0)->tolerance, 0.5f);
}

TEST(GestureShapes, ADefinitionReportsTheAlternativeThatMatched) {
    // An E of a vertical with three bars, its bars drawn out of order.
    const std::vector<std::vector<Vector2>> e = {
        {{100, 300}, {100, 100}}, {{100, 200}, {180, 200}}, {{100, 300}, {180, 300}}, {{100, 100}, {180, 100}}};
    EXPECT_EQ(Recognize({C::LetterE}, e, 0), C::LetterE);
    const sr::Ref<ShapeElement> letter = ShapeLibrary::get_Instance()->GetShape(C::LetterE);
    EXPECT_EQ(static_cast<Game::ShapeDefinition*>(letter.get())->matchedIndex, 0);
    // An N of one upright and a second stroke down and up: the third way.
    EXPECT_EQ(Recognize({C::LetterN}, {{{0, 0}, {0, 100}}, {{0, 100}, {80, 0}, {80, 100}}}, 0), C::LetterN);
    const sr::Ref<ShapeElement> n = ShapeLibrary::get_Instance()->GetShape(C::LetterN);
    EXPECT_EQ(static_cast<Game::ShapeDefinition*>(n.get())->matchedIndex, 2);
    EXPECT_EQ(n->get_MatchedElement(), static_cast<Game::ShapeDefinition*>(n.get())->GetAlternative(2));
}

TEST(GestureShapes, MovingAJointMovesBothSegmentsAndTheEndsMoveAlone) {
    scriptingtest::LogRecorder log;
    sr::Ref<Game::DirectionSegmentPath> path = sr::New<Game::DirectionSegmentPath>();
    path->Add(sr::New<Game::DirectionSegment3D>(Game::SwipeDirection::Right, OrvanEngine::Vector3(0, 0, 0),
                                                OrvanEngine::Vector3(1, 0, 0)));
    path->Add(sr::New<Game::DirectionSegment3D>(Game::SwipeDirection::Up, OrvanEngine::Vector3(1, 0, 0),
                                                OrvanEngine::Vector3(1, 1, 0)));
    EXPECT_EQ(log.With("Direction segment Right from (0, 0, 0) to (1, 0, 0)").size(), 1u);
    path->SetPoint(0, false, 2, 0, 0);
    EXPECT_EQ(path->At(1)->start.x, 2);
    path->SetPoint(1, true, 3, 0, 0);
    EXPECT_EQ(path->At(0)->end.x, 3);
    path->SetPoint(0, true, -1, 0, 0);
    path->SetPoint(1, false, 3, 5, 0);
    EXPECT_EQ(path->At(0)->start.x, -1);
    EXPECT_EQ(path->At(1)->end.y, 5);
    EXPECT_EQ(path->At(0)->end.x, 3);
    EXPECT_EQ(path->At(1)->start.x, 3);
}

// The line gesture on a pad with the logger, which also asks it for an M.
class LinePad : public GestureFrameTest {
protected:
    void SetUp() override {
        GestureFrameTest::SetUp();
        MakeManager();
        line = Add<Game::LineGesture>(object);
        Add<Game::GestureMessageLogger>(object);
        Frame();
    }
    size_t Logged(const std::string& text) const { return log.With(text).size(); }

    sr::Ref<Game::LineGesture> line;
    scriptingtest::LogRecorder log;
};

TEST_F(LinePad, AStraightStrokeIsAMinusAndAStrokeOutsideItsAreaFails) {
    EXPECT_TRUE(line->HasCandidate(C::LetterM));
    line->AddCandidate(C::Minus, false);
    line->AddCandidate(C::Minus, false);
    EXPECT_EQ(line->CandidateCount(), 2);
    Stroke(1, {{100, 100}, {260, 100}});
    EXPECT_EQ(Logged("Gesture line recognized: Minus"), 1u);
    EXPECT_EQ(line->recognizedId, C::Minus);
    EXPECT_EQ(line->matchPass, 0);
    // A zigzag is the logger's M; a corner is nothing.
    Stroke(1, {{100, 100}, {200, 200}, {300, 100}, {400, 200}, {500, 50}});
    EXPECT_EQ(Logged("Gesture line recognized: LetterM"), 1u);
    Stroke(1, {{100, 300}, {100, 100}, {250, 100}});
    EXPECT_EQ(Logged("Gesture line failed: "), 1u);
    // On an object without a collider every start is outside.
    line->startArea = Game::GestureRecognizer::HitArea::OnObject;
    Stroke(1, {{100, 100}, {260, 100}});
    EXPECT_EQ(Logged("Gesture line failed"), 2u);
    EXPECT_EQ(line->recognizedId, C::None);
    line->AddCandidate(C::None, true);
    EXPECT_EQ(line->CandidateCount(), 0);
}

TEST_F(LinePad, DrawnTouchesMakeASquareAnLAndAV) {
    line->AddCandidate(C::Square, true);
    line->AddCandidate(C::LetterL, false);
    line->AddCandidate(C::LetterV, false);
    Stroke(1, {{100, 250}, {100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 250}});
    Stroke(1, {{100, 300}, {100, 100}, {180, 100}});
    Stroke(1, {{100, 300}, {200, 150}, {300, 300}});
    EXPECT_EQ(Logged("Gesture line recognized: Square"), 1u);
    EXPECT_EQ(Logged("Gesture line recognized: LetterL"), 1u);
    EXPECT_EQ(Logged("Gesture line recognized: LetterV"), 1u);
}

TEST_F(LinePad, ATwoStrokeCandidateWaitsForTheNextStrokeAndThenEvaluatesAlone) {
    line->AddCandidate(C::LetterT, true);
    line->AddCandidate(C::Minus, false);
    EXPECT_TRUE(line->expectsMultiStroke);
    EXPECT_EQ(line->maxStrokes, 2);
    Stroke(1, {{100, 200}, {260, 200}});
    EXPECT_EQ(Logged("Gesture line"), 0u);
    // The wait runs out with no second stroke: the one stroke is a Minus.
    for (int i = 0; i < 30 && Logged("Gesture line") == 0; ++i) Step({});
    EXPECT_EQ(Logged("Gesture line recognized: Minus"), 1u);
    // Both strokes in time make a T.
    Stroke(1, {{100, 200}, {260, 200}});
    Stroke(1, {{180, 200}, {180, 40}});
    EXPECT_EQ(Logged("Gesture line recognized: LetterT"), 1u);
    // A second stroke still being drawn when the wait runs out: the drawing
    // is evaluated once that stroke is done.
    Stroke(1, {{100, 200}, {260, 200}});
    Stroke(1, {{180, 200}, {180, 40}}, 4);
    EXPECT_EQ(Logged("Gesture line recognized: LetterT"), 2u);
    EXPECT_EQ(Logged("Gesture line recognized: Minus"), 1u);
    EXPECT_EQ(Logged("Gesture line failed"), 0u);
}

}  // namespace
}  // namespace gesturetest
