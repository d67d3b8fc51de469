#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "Game/Gestures/Library/GestureTypes.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The shapes the library knows, by their slot in its table; None has none.
SR_ENUM_CLASS(ShapeCode, int32_t, "", None = 0, LetterA = 1, LetterE = 2, LetterF = 3, LetterH = 4, LetterI = 5,
              LetterK = 6, LetterL = 7, LetterM = 8, LetterN = 9, LetterT = 10, LetterV = 11, LetterW = 12,
              LetterX = 13, LetterY = 14, LetterZ = 15, DigitOne = 16, DigitFour = 17, DigitSeven = 18, Plus = 19,
              Minus = 20, Tick = 21, MirroredTick = 22, Square = 23, Rectangle = 24);

// How a segment's length is checked against the drawing's unit.
SR_ENUM_CLASS(SegmentLengthRule, int32_t, "", Units = 0, AtLeast = 1, Longest = 2, MoreThan = 3, Shortest = 4,
              Free = 5);

// A point (or the span) of a segment that a stroke relation ties.
SR_ENUM_CLASS(RelationPoint, int32_t, "", At = 0, Start = 1, End = 2, Top = 3, Bottom = 4, Left = 5, Right = 6,
              VerticalSpan = 7, HorizontalSpan = 8);

// One straight segment of a stroke: its direction (or one of two), its
// length in units and how that length is checked.
class SegmentRule : public System::Object {
    SR_CLASS(SegmentRule, System::Object);

public:
    SegmentRule() = default;
    SegmentRule(SwipeDirection towards, int32_t units, SegmentLengthRule rule)
        : SegmentRule(towards, units, towards, rule) {}
    SegmentRule(SwipeDirection towards, int32_t units, SwipeDirection alternate, SegmentLengthRule rule);

    SwipeDirection direction = SwipeDirection::None;
    SwipeDirection alternateDirection = SwipeDirection::None;
    int32_t count = 0;
    SegmentLengthRule lengthRule = SegmentLengthRule::Units;
    float tolerance = 0;  // 0 or less: the first tolerance it is checked with, kept
    SwipeDirection oppositeDirection = SwipeDirection::Any;
    SwipeDirection oppositeAlternate = SwipeDirection::Any;
};

class ShapeStroke;

// A point of one stroke that must lie near a point (or inside the span) of
// another.
class StrokeRelation : public System::Object {
    SR_CLASS(StrokeRelation, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<ShapeStroke>, fromStroke);
    int32_t fromSegment = 0;
    RelationPoint fromPoint = RelationPoint::At;
    float fromFraction = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<ShapeStroke>, toStroke);
    int32_t toSegment = 0;
    RelationPoint toPoint = RelationPoint::At;
    float toFraction = 0;
};

// The base of the library's shapes: a stroke, a pattern of strokes or a
// definition with alternatives, with the state of its last match.
class ShapeElement : public System::Object {
    SR_CLASS(ShapeElement, System::Object);

public:
    using Rules = System::Collections::Generic::List<sr::Ref<SegmentRule>>;
    using Strokes = System::Collections::Generic::List<sr::Ref<FingerSegmentList>>;
    using StrokeArray = sr::Array<sr::Ref<FingerSegmentList>>;
    using Segments = sr::Array<sr::Ref<SwipeSegment>>;

    // A drawn segment at most this long may be taken into a neighbouring rule.
    SR_STATIC_FIELD(float, significantLength) = 30;
    SR_STATIC_FIELD(float, relationToleranceScale) = 4;
    SR_STATIC_FIELD(float, lengthToleranceScale) = 3;
    // Why the last recognition failed; empty after a success.
    SR_STATIC_FIELD(sr::Ref<System::String>, failureText);

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, name);
    bool closed = false;
    bool anyStart = true;
    bool checkLengths = true;
    bool allowReverse = true;
    float tolerance = 0;
    float lengthTolerance = 0;
    bool mergedEnds = false;
    int32_t extraSegments = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Rules>, activeRules);
    SR_NONSERIALIZED_FIELD(sr::Ref<Segments>, segmentForRule);
    float unitLength = -1;
    int32_t lastPass = 0;
    int32_t traversal = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<StrokeArray>, strokeSegments);
    bool matchedForward = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<FingerSegmentList>, mergedSegments);
    SR_NONSERIALIZED_FIELD(sr::Ref<FingerSegmentList>, usedSegments);
    int32_t penalty = 0;
    int32_t startIndex = 0;
    int32_t depth = 0;

    ShapeElement() = default;
    explicit ShapeElement(ShapeCode code);

    virtual bool Match(const sr::Ref<Strokes>& strokes, int32_t traversal, int32_t pass, float tolerance,
                       float lengthTolerance);
    virtual bool MatchStroke(const sr::Ref<FingerSegmentList>& segments, int32_t traversal, int32_t pass,
                             float tolerance, float lengthTolerance);
    virtual bool get_IsMultiStroke() const { return false; }
    virtual int32_t get_PartCount() const { return 1; }
    virtual int32_t get_MaxSegmentsPerStroke() const { return 1; }
    virtual sr::Ref<ShapeElement> get_MatchedElement() { return this; }
    void set_UnitLength(float value) { unitLength = value; }
    bool get_IsRelaxedMatch() const { return lastPass != 0; }

    // One stroke against its rules, in either sense, closed strokes from
    // any starting segment, absorbing surplus segments where the pass lets.
    bool MatchSegments(sr::Ref<FingerSegmentList> segments, const sr::Ref<Rules>& rules, int32_t traversal,
                       int32_t pass, float tolerance, float lengthTolerance);
    bool MatchClosed(const sr::Ref<FingerSegmentList>& segments, int32_t traversal);
    bool MatchFrom(sr::Ref<FingerSegmentList> segments, int32_t start, bool forward);
    bool MatchesForward(const sr::Ref<FingerSegmentList>& segments);
    bool Absorb(int32_t ruleIndex, const sr::Ref<FingerSegmentList>& segments, int32_t start, int32_t first,
                bool forward);
    int32_t RunLength(int32_t ruleIndex, const sr::Ref<FingerSegmentList>& segments, int32_t stopIndex, int32_t first,
                      bool forward, int32_t maxExtra);
    bool CheckLengths(const sr::Ref<Segments>& assigned, const sr::Ref<FingerSegmentList>& segments, int32_t start);
    static bool DirectionFits(const sr::Ref<SegmentRule>& rule, int32_t pass, SwipeDirection direction, bool forward);
    static bool RulesFitList(int32_t pass, const sr::Ref<Rules>& rules, const sr::Ref<FingerSegmentList>& segments,
                             bool forward);
    bool FitsOwnRules(int32_t pass, const sr::Ref<FingerSegmentList>& segments, bool forward) const {
        return RulesFitList(pass, activeRules, segments, forward);
    }
    void SetFailure(const std::string& text, bool overwrite);
    static std::string RuleText(const sr::Ref<SegmentRule>& rule, bool forward);
    static float SegmentLength(const sr::Ref<SwipeSegment>& segment);
    static int32_t StepIndex(int32_t index, int32_t steps, bool forward, int32_t count);
    // Diagnostic: one log line per segment, walked in the given sense.
    void DumpSegments(const std::string& label, const sr::Ref<FingerSegmentList>& segments, bool forward,
                      int32_t markA, const std::string& textA, int32_t markB, const std::string& textB) const;

protected:
    std::string Name() const;

private:
    float RuleTolerance(const sr::Ref<SegmentRule>& rule);
    bool FitsLoosely(const sr::Ref<SegmentRule>& rule, SwipeDirection direction, bool forward) const;
};

// One stroke: its segment rules in drawing order.
class ShapeStroke : public ShapeElement {
    SR_CLASS(ShapeStroke, ShapeElement);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<Rules>, segmentRules);

    ShapeStroke() = default;
    explicit ShapeStroke(ShapeCode code);

    bool Match(const sr::Ref<Strokes>& strokes, int32_t traversal, int32_t pass, float tolerance,
               float lengthTolerance) override;
    bool MatchStroke(const sr::Ref<FingerSegmentList>& segments, int32_t traversal, int32_t pass, float tolerance,
                     float lengthTolerance) override;
    int32_t get_PartCount() const override { return segmentRules->get_Count(); }
    int32_t get_MaxSegmentsPerStroke() const override { return get_PartCount(); }
    void AddRule(const sr::Ref<SegmentRule>& rule) { segmentRules->Add(rule); }
    int32_t get_RuleCount() const { return segmentRules->get_Count(); }
    sr::Ref<SegmentRule> GetRule(int32_t i) const;
};

// Several strokes and the relations between their points.
class ShapePattern : public ShapeElement {
    SR_CLASS(ShapePattern, ShapeElement);

public:
    using StrokeList = System::Collections::Generic::List<sr::Ref<ShapeStroke>>;
    using Relations = System::Collections::Generic::List<sr::Ref<StrokeRelation>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<StrokeList>, strokes);
    SR_NONSERIALIZED_FIELD(sr::Ref<Relations>, relations);
    int32_t maxStrokeParts = 0;
    float relationTolerance = 0;

    ShapePattern() = default;
    explicit ShapePattern(ShapeCode code);

    bool Match(const sr::Ref<Strokes>& drawn, int32_t traversal, int32_t pass, float tolerance,
               float lengthTolerance) override;
    bool get_IsMultiStroke() const override { return true; }
    int32_t get_PartCount() const override { return strokes->get_Count(); }
    int32_t get_MaxSegmentsPerStroke() const override { return maxStrokeParts; }
    void AddStroke(const sr::Ref<ShapeStroke>& stroke);
    void AddRelation(const sr::Ref<StrokeRelation>& relation) { relations->Add(relation); }
    int32_t get_StrokeCount() const { return strokes->get_Count(); }
    sr::Ref<ShapeStroke> GetStroke(int32_t i) const;

    bool MatchStrokes(const sr::Ref<Strokes>& lists, int32_t traversal, bool checkLengths, int32_t pass,
                      float tolerance, float lengthTolerance);
    bool CheckRelations(const sr::Ref<Strokes>& orderedLists);
    bool CheckRelation(const sr::Ref<StrokeRelation>& relation, const sr::Ref<Strokes>& orderedLists);
    bool RelationHolds(const sr::Ref<StrokeRelation>& relation, const sr::Ref<FingerSegmentList>& from,
                       bool fromForward, const sr::Ref<FingerSegmentList>& to, bool toForward);
    OrvanEngine::Vector2 PointOf(const sr::Ref<FingerSegmentList>& list, bool forward,
                                 const sr::Ref<ShapeStroke>& stroke, int32_t segment, RelationPoint point,
                                 float fraction);
    float RelationTolerance(int32_t pass, float fallback);
    bool SideFits(RelationPoint point, OrvanEngine::Vector2 p, OrvanEngine::Vector2 q);
    bool NearlyEqual(float a, float b) { return std::abs(a - b) < RelationTolerance(lastPass, 60); }

private:
    // The sense a drawn list is read in for this match: -1 unusable, 1
    // forward, 0 reverse.
    int32_t Orientation(const sr::Ref<FingerSegmentList>& list) const;
};

// Alternative ways of drawing one shape; the first that matches counts.
class ShapeDefinition : public ShapeElement {
    SR_CLASS(ShapeDefinition, ShapeElement);

public:
    using Elements = System::Collections::Generic::List<sr::Ref<ShapeElement>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<Elements>, alternatives);
    int32_t maxPartCount = 0;
    bool anyMultiStroke = false;
    int32_t matchedIndex = -1;

    ShapeDefinition() = default;
    explicit ShapeDefinition(ShapeCode code);

    bool Match(const sr::Ref<Strokes>& strokes, int32_t traversal, int32_t pass, float tolerance,
               float lengthTolerance) override;
    bool get_IsMultiStroke() const override { return anyMultiStroke; }
    int32_t get_PartCount() const override { return maxPartCount; }
    int32_t get_MaxSegmentsPerStroke() const override { return -1; }
    sr::Ref<ShapeElement> get_MatchedElement() override;
    void AddAlternative(const sr::Ref<ShapeElement>& element);
    sr::Ref<ShapeElement> GetAlternative(int32_t i) const;
};

}  // namespace Game
