#include "Game/Gestures/Library/ShapePattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Gestures/Library/GestureText.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Vector2;
using GestureText::Number;

ShapePattern::ShapePattern(ShapeCode code)
    : ShapeElement(code), strokes(StrokeList::New()), relations(Relations::New()) {}

void ShapePattern::AddStroke(const sr::Ref<ShapeStroke>& stroke) {
    strokes->Add(stroke);
    maxStrokeParts = std::max(maxStrokeParts, stroke->get_PartCount());
}

sr::Ref<ShapeStroke> ShapePattern::GetStroke(int32_t i) const {
    return i < 0 || i >= strokes->get_Count() ? nullptr : (*strokes)[i];
}

bool ShapePattern::Match(const sr::Ref<Strokes>& drawn, int32_t traversal_, int32_t pass, float tolerance_,
                         float lengthTolerance_) {
    if (drawn == nullptr || drawn->get_Count() != strokes->get_Count()) return false;
    mergedSegments = nullptr;
    strokeSegments = nullptr;
    if (MatchStrokes(drawn, traversal_, false, pass, tolerance_, lengthTolerance_)) return true;
    mergedSegments = nullptr;
    strokeSegments = nullptr;
    return false;
}

int32_t ShapePattern::Orientation(const sr::Ref<FingerSegmentList>& list) const {
    if (traversal == 0) return list->isForward ? 1 : -1;
    if (traversal == 1) return list->isForward ? -1 : 0;
    return list->isForward ? 1 : 0;
}

bool ShapePattern::MatchStrokes(const sr::Ref<Strokes>& lists, int32_t traversal_, bool lengths, int32_t pass,
                                float tolerance_, float lengthTolerance_) {
    lastPass = pass;
    traversal = traversal_;
    relationTolerance = tolerance_;
    const int32_t count = strokes->get_Count();
    std::vector<int32_t> assignment(size_t(count), -1);
    for (int32_t g = 0; g < lists->get_Count(); ++g) {
        bool matched = false;
        for (int32_t i = 0; i < count && !matched; ++i) {
            if (assignment[size_t(i)] != -1) continue;
            const sr::Ref<ShapeStroke> stroke = (*strokes)[i];
            stroke->checkLengths = lengths;
            if (!stroke->MatchStroke((*lists)[g], traversal_, pass, relationTolerance, lengthTolerance_)) continue;
            assignment[size_t(i)] = g;
            stroke->usedSegments = stroke->mergedSegments != nullptr ? stroke->mergedSegments : (*lists)[g];
            if (stroke->mergedSegments != nullptr) {
                if (strokeSegments == nullptr) strokeSegments = StrokeArray::New(count);
                (*strokeSegments)[i] = stroke->mergedSegments;
            }
            matched = true;
        }
        if (!matched) {
            SetFailure("no stroke matches drawn stroke " + std::to_string(g + 1), false);
            return false;
        }
    }
    const sr::Ref<Strokes> ordered = Strokes::New();
    for (int32_t i = 0; i < count; ++i) {
        const bool own = strokeSegments != nullptr && (*strokeSegments)[i] != nullptr;
        ordered->Add(own ? (*strokeSegments)[i] : (*lists)[assignment[size_t(i)]]);
    }
    return CheckRelations(ordered);
}

bool ShapePattern::CheckRelations(const sr::Ref<Strokes>& orderedLists) {
    for (int32_t i = 0; i < relations->get_Count(); ++i)
        if (!CheckRelation((*relations)[i], orderedLists)) return false;
    return true;
}

bool ShapePattern::CheckRelation(const sr::Ref<StrokeRelation>& relation, const sr::Ref<Strokes>& lists) {
    if (relation->fromStroke->usedSegments == nullptr || relation->toStroke->usedSegments == nullptr) return false;
    const int32_t count = lists->get_Count();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t senseI = Orientation((*lists)[i]);
        if (senseI == -1 || !RulesFitList(lastPass, relation->fromStroke->segmentRules, (*lists)[i], senseI == 1))
            continue;
        for (int32_t j = 0; j < count; ++j) {
            if (j == i) continue;
            const int32_t senseJ = Orientation((*lists)[j]);
            if (senseJ == -1 || !RulesFitList(lastPass, relation->toStroke->segmentRules, (*lists)[j], senseJ == 1))
                continue;
            if (RelationHolds(relation, (*lists)[i], senseI == 1, (*lists)[j], senseJ == 1)) return true;
        }
    }
    return false;
}

Vector2 ShapePattern::PointOf(const sr::Ref<FingerSegmentList>& list, bool forward, const sr::Ref<ShapeStroke>& stroke,
                              int32_t k, RelationPoint kind, float fraction) {
    const int32_t count = list->Count();
    if (count != stroke->get_PartCount()) {
        SetFailure(std::to_string(count) + " segments for a stroke of " + std::to_string(stroke->get_PartCount()),
                   false);
        return {};
    }
    if (k >= count) return {};
    const sr::Ref<SwipeSegment> segment = list->At(count == 1 ? 0 : forward ? k : count - 1 - k);
    const Vector2 p = forward ? segment->startPoint : segment->endPoint;
    const Vector2 q = forward ? segment->endPoint : segment->startPoint;
    switch (kind) {
        case RelationPoint::At: return p + (q - p) * fraction;
        case RelationPoint::Start: return p;
        case RelationPoint::End: return q;
        case RelationPoint::Top: return p.y > q.y ? p : q;
        case RelationPoint::Bottom: return p.y <= q.y ? p : q;
        case RelationPoint::Left: return p.x <= q.x ? p : q;
        case RelationPoint::Right: return p.x > q.x ? p : q;
        case RelationPoint::VerticalSpan: return {std::min(p.y, q.y), std::max(p.y, q.y)};
        case RelationPoint::HorizontalSpan: return {std::min(p.x, q.x), std::max(p.x, q.x)};
    }
    SetFailure("no point of kind " + std::to_string(int32_t(kind)), false);
    return {};
}

bool ShapePattern::RelationHolds(const sr::Ref<StrokeRelation>& relation, const sr::Ref<FingerSegmentList>& a,
                                 bool forwardA, const sr::Ref<FingerSegmentList>& b, bool forwardB) {
    const Vector2 e = PointOf(a, forwardA, relation->fromStroke, relation->fromSegment, relation->fromPoint,
                              relation->fromFraction);
    const Vector2 g =
        PointOf(b, forwardB, relation->toStroke, relation->toSegment, relation->toPoint, relation->toFraction);
    if (e == Vector2{} || g == Vector2{}) {
        SetFailure("a relation's point is missing", false);
        return false;
    }
    const std::string kinds = sr::EnumToString(relation->fromPoint)->ToUtf8() + " ~ " +
                              sr::EnumToString(relation->toPoint)->ToUtf8();
    if (relation->fromPoint == RelationPoint::HorizontalSpan || relation->fromPoint == RelationPoint::VerticalSpan) {
        const float value = relation->fromPoint == RelationPoint::HorizontalSpan ? g.x : g.y;
        if (e.x <= value && value <= e.y) return true;
        SetFailure(kinds + ": " + Number(value) + " outside " + Number(e.x) + ".." + Number(e.y), true);
        return false;
    }
    const Vector2 d = e - g;
    const float t = RelationTolerance(lastPass, relationTolerance);
    if (std::fabs(d.x) > t || std::fabs(d.y) > t) {
        SetFailure(kinds + ": (" + Number(d.x) + ", " + Number(d.y) + ") beyond " + Number(t), true);
        return false;
    }
    for (const auto& [kind, p, q] : {std::tuple{relation->fromPoint, e, g}, std::tuple{relation->toPoint, g, e}}) {
        if (SideFits(kind, p, q)) continue;
        SetFailure(kinds + ": on the wrong side at " + sr::EnumToString(kind)->ToUtf8(), true);
        return false;
    }
    return true;
}

float ShapePattern::RelationTolerance(int32_t pass, float fallback) {
    if (tolerance <= 0) tolerance = fallback;
    return pass == 2 ? tolerance * relationToleranceScale : tolerance;
}

bool ShapePattern::SideFits(RelationPoint kind, Vector2 p, Vector2 q) {
    const float t = RelationTolerance(lastPass, 60);
    switch (kind) {
        case RelationPoint::Top: return !(p.y < q.y) || std::fabs(p.y - q.y) < t;
        case RelationPoint::Bottom: return !(p.y > q.y) || std::fabs(p.y - q.y) < t;
        case RelationPoint::Left: return !(p.x < q.x) || std::fabs(p.x - q.x) < t;
        case RelationPoint::Right: return !(p.x > q.x) || std::fabs(p.x - q.x) < t;
        default: return true;
    }
}

}  // namespace Game
