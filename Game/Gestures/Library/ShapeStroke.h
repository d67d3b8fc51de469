#pragma once
#include <cstdint>

#include "Game/Gestures/Library/ShapeElement.h"
#include "Game/Gestures/Library/ShapeElements.h"
#include "Game/Gestures/Library/SwipeSegment.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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

}  // namespace Game
