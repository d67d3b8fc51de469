#pragma once
#include <cmath>
#include <cstdint>

#include "Game/Gestures/Library/ShapeElement.h"
#include "Game/Gestures/Library/ShapeElements.h"
#include "Game/Gestures/Library/ShapeStroke.h"
#include "Game/Gestures/Library/SwipeSegment.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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

}  // namespace Game
