#include "Game/Gestures/Library/ShapeStroke.h"

#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

ShapeStroke::ShapeStroke(ShapeCode code) : ShapeElement(code), segmentRules(Rules::New()) {}

sr::Ref<SegmentRule> ShapeStroke::GetRule(int32_t i) const {
    return i < 0 || i >= segmentRules->get_Count() ? nullptr : (*segmentRules)[i];
}

bool ShapeStroke::Match(const sr::Ref<Strokes>& strokes, int32_t traversal_, int32_t pass, float tolerance_,
                        float lengthTolerance_) {
    if (strokes == nullptr || strokes->get_Count() != 1) return false;
    return MatchStroke((*strokes)[0], traversal_, pass, tolerance_, lengthTolerance_);
}

bool ShapeStroke::MatchStroke(const sr::Ref<FingerSegmentList>& segments, int32_t traversal_, int32_t pass,
                              float tolerance_, float lengthTolerance_) {
    mergedSegments = nullptr;
    strokeSegments = nullptr;
    if (MatchSegments(segments, segmentRules, traversal_, pass, tolerance_, lengthTolerance_)) return true;
    mergedSegments = nullptr;
    strokeSegments = nullptr;
    return false;
}

}  // namespace Game
