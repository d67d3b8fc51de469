#pragma once
#include <cstdint>
#include <string>

#include "Game/Gestures/Library/GestureTypes.h"
#include "Game/Gestures/Library/ShapeElements.h"
#include "Game/Gestures/Library/SwipeSegment.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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

}  // namespace Game
