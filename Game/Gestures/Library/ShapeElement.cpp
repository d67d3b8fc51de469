#include "Game/Gestures/Library/ShapeElement.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Vector2;

namespace {

std::string DirectionName(SwipeDirection d) { return sr::EnumToString(d)->ToUtf8(); }

bool TriesForward(int32_t traversal) { return traversal == 0 || traversal == 2 || traversal == 3; }
bool TriesReverse(int32_t traversal) { return traversal == 1 || traversal == 2 || traversal == 3; }

// What a successful attempt leaves behind, kept while the other sense is tried.
struct Attempt {
    int32_t penalty = 0;
    bool forward = true;
    int32_t startIndex = 0;
    sr::Ref<FingerSegmentList> merged;
    std::vector<sr::Ref<SwipeSegment>> assigned;
};

}  // namespace

ShapeElement::ShapeElement(ShapeCode code) : name(sr::EnumToString(code)) {}

std::string ShapeElement::Name() const { return name == nullptr ? std::string() : name->ToUtf8(); }

bool ShapeElement::Match(const sr::Ref<Strokes>&, int32_t, int32_t, float, float) { return false; }

bool ShapeElement::MatchStroke(const sr::Ref<FingerSegmentList>&, int32_t, int32_t, float, float) { return false; }

void ShapeElement::SetFailure(const std::string& text, bool overwrite) {
    if (!overwrite && failureText != nullptr && failureText->get_Length() > 0) return;
    failureText = sr::Str(text.empty() ? text : Name() + " (pass " + std::to_string(lastPass) + "): " + text);
}

std::string ShapeElement::RuleText(const sr::Ref<SegmentRule>& rule, bool forward) {
    const SwipeDirection a = forward ? rule->direction : rule->oppositeDirection;
    const SwipeDirection b = forward ? rule->alternateDirection : rule->oppositeAlternate;
    return a == b ? DirectionName(a) : DirectionName(a) + " or " + DirectionName(b);
}

float ShapeElement::SegmentLength(const sr::Ref<SwipeSegment>& segment) {
    return (segment->endPoint - segment->startPoint).get_magnitude();
}

int32_t ShapeElement::StepIndex(int32_t index, int32_t steps, bool forward, int32_t count) {
    for (int32_t i = 0; i < steps; ++i) {
        if (forward) {
            index = index + 1 >= count ? 0 : index + 1;
        } else {
            index = index - 1 < 0 ? count - 1 : index - 1;
        }
    }
    return index;
}

bool ShapeElement::DirectionFits(const sr::Ref<SegmentRule>& rule, int32_t pass, SwipeDirection d, bool forward) {
    const SwipeDirection a = forward ? rule->direction : rule->oppositeDirection;
    const SwipeDirection b = forward ? rule->alternateDirection : rule->oppositeAlternate;
    if (d == a || d == b) return true;
    return pass == 2 && (GestureManager::DirectionsMatch(a, d) || GestureManager::DirectionsMatch(b, d));
}

// Pass 2 lets a run take segments up to two compass steps from the rule.
bool ShapeElement::FitsLoosely(const sr::Ref<SegmentRule>& rule, SwipeDirection d, bool forward) const {
    if (DirectionFits(rule, lastPass, d, forward)) return true;
    if (lastPass != 2) return false;
    for (SwipeDirection base : {forward ? rule->direction : rule->oppositeDirection,
                                forward ? rule->alternateDirection : rule->oppositeAlternate}) {
        const sr::Ref<sr::Array<SwipeDirection>> sides = GestureManager::GetNeighbours(base);
        for (int32_t i = 0; i < sides->Length(); ++i)
            if (GestureManager::DirectionsMatch((*sides)[i], d)) return true;
    }
    return false;
}

bool ShapeElement::RulesFitList(int32_t pass, const sr::Ref<Rules>& rules, const sr::Ref<FingerSegmentList>& segments,
                                bool forward) {
    const int32_t n = segments->Count();
    if (n != rules->get_Count()) return false;
    for (int32_t i = 0, k = forward ? 0 : n - 1; i < n; ++i, k = StepIndex(k, 1, forward, n))
        if (!DirectionFits((*rules)[i], pass, segments->At(k)->direction, forward)) return false;
    return true;
}

bool ShapeElement::MatchSegments(sr::Ref<FingerSegmentList> segments, const sr::Ref<Rules>& rules, int32_t traversal_,
                                 int32_t pass, float tolerance_, float lengthTolerance_) {
    activeRules = rules;
    lastPass = pass;
    traversal = traversal_;
    mergedSegments = nullptr;
    SetFailure("", true);
    mergedEnds = false;
    extraSegments = 0;
    // The last pass triples the pixel tolerance and doubles the relative
    // one (a rule first checked there keeps a relative value, never pixels).
    tolerance = pass == 2 ? 3 * tolerance_ : tolerance_;
    lengthTolerance = pass == 2 ? 2 * lengthTolerance_ : lengthTolerance_;
    if (segments == nullptr || segments->Count() == 0) {
        SetFailure("no segments", true);
        return false;
    }
    const int32_t r = rules->get_Count();
    if (segmentForRule == nullptr || segmentForRule->Length() != r) segmentForRule = Segments::New(r);
    if (closed) return MatchClosed(segments, traversal);
    const int32_t n = segments->Count();
    if (!(n == r || (pass != 0 && n > r))) {
        SetFailure(std::to_string(n) + " segments for " + std::to_string(r) + " rules", true);
        return false;
    }
    bool forwardMatched = false;
    Attempt kept;
    if (TriesForward(traversal) && MatchFrom(segments, 0, true)) {
        if (penalty == 0) return true;
        forwardMatched = true;
        kept = Attempt{penalty, true, startIndex, mergedSegments, {}};
        for (int32_t i = 0; i < r; ++i) kept.assigned.push_back((*segmentForRule)[i]);
    }
    if (TriesReverse(traversal) && allowReverse) {
        mergedSegments = nullptr;
        if (MatchFrom(segments, n - 1, false) && (!forwardMatched || penalty < kept.penalty)) return true;
    }
    if (!forwardMatched) return false;
    // The forward match stands: its assignment, merged list, sense and penalty.
    penalty = kept.penalty;
    startIndex = kept.startIndex;
    mergedSegments = kept.merged;
    matchedForward = segments->isForward = true;
    if (mergedSegments != nullptr) mergedSegments->isForward = true;
    for (int32_t i = 0; i < r; ++i) (*segmentForRule)[i] = kept.assigned[size_t(i)];
    return true;
}

bool ShapeElement::MatchClosed(const sr::Ref<FingerSegmentList>& segments, int32_t traversal_) {
    mergedSegments = nullptr;
    const int32_t n = segments->Count(), r = activeRules->get_Count();
    if (n != r) {
        if (lastPass == 0 && (!anyStart || n != r + 1)) {
            SetFailure(std::to_string(n) + " segments for a closed stroke of " + std::to_string(r), true);
            return false;
        }
        // Begun in the middle of a side: the first and last pieces are one side.
        if ((n == r + 1 || n > r + 1) && segments->At(0)->direction == segments->Last()->direction) {
            mergedEnds = true;
            extraSegments = 1;
        }
    }
    const Vector2 gap = segments->At(0)->startPoint - segments->Last()->endPoint;
    if (std::fabs(gap.x) > tolerance || std::fabs(gap.y) > tolerance) {
        SetFailure("the stroke does not close", true);
        return false;
    }
    const int32_t lastStart = anyStart && traversal_ == 3 ? n - 1 : 0;
    for (int32_t s = 0; s <= lastStart; ++s) {
        mergedSegments = nullptr;
        if (TriesForward(traversal_) && MatchFrom(segments, s, true)) return true;
        mergedSegments = nullptr;
        if (TriesReverse(traversal_) && allowReverse && MatchFrom(segments, s, false)) return true;
    }
    return false;
}

bool ShapeElement::MatchesForward(const sr::Ref<FingerSegmentList>& segments) {
    return TriesForward(traversal) && MatchFrom(segments, 0, true);
}

bool ShapeElement::MatchFrom(sr::Ref<FingerSegmentList> segments, int32_t start, bool forward) {
    matchedForward = forward;
    segments->isForward = forward;
    penalty = 0;
    const int32_t r = activeRules->get_Count();
    for (;;) {
        const int32_t n = segments->Count();
        bool restart = false;
        for (int32_t i = 0, k = start, p = start; i < r && !restart; ++i) {
            const sr::Ref<SegmentRule> rule = (*activeRules)[i];
            const SwipeDirection d = segments->At(k)->direction;
            if (DirectionFits(rule, lastPass, d, forward) && !(i == r - 1 && n > r + extraSegments)) {
                if (!DirectionFits(rule, 1, d, forward)) penalty += 3;
                p = k;
                k = StepIndex(k, 1, forward, n);
                continue;
            }
            // A mismatch: fold the surplus into the rule before or this one.
            if (n - extraSegments <= r) return false;
            if (!Absorb(i - 1, segments, start, p, forward) && !Absorb(i, segments, start, k, forward)) return false;
            segments = mergedSegments;
            start = startIndex;
            penalty = 0;
            restart = true;
        }
        if (restart) continue;
        if (n != r + extraSegments) return false;
        for (int32_t j = 0; j < r; ++j) (*segmentForRule)[j] = segments->At(StepIndex(start, j, forward, n));
        return CheckLengths(segmentForRule, segments, start);
    }
}

int32_t ShapeElement::RunLength(int32_t a, const sr::Ref<FingerSegmentList>& segments, int32_t stop, int32_t first,
                                bool forward, int32_t maxExtra) {
    struct Depth {
        int32_t& d;
        explicit Depth(int32_t& value) : d(++value) {}
        ~Depth() { --d; }
    } depthGuard(depth);
    if (a < 0 || maxExtra <= 0) return 0;
    const int32_t n = segments->Count(), r = activeRules->get_Count();
    const sr::Ref<SegmentRule> rule = (*activeRules)[a];
    if (!DirectionFits(rule, lastPass, segments->At(first)->direction, forward)) return 0;
    const int32_t nextIndex = a + 1 < r ? a + 1 : (closed ? 0 : -1);
    const sr::Ref<SegmentRule> next = nextIndex < 0 ? nullptr : (*activeRules)[nextIndex];
    const sr::Ref<SwipeSegment> head = segments->At(first);
    const Vector2 runStart = forward ? head->startPoint : head->endPoint;
    auto fitsNext = [&](int32_t index) {
        return next != nullptr && index != stop && DirectionFits(next, lastPass, segments->At(index)->direction, forward);
    };
    int32_t length = 1, last = first;
    bool failed = false;
    for (int32_t v = StepIndex(first, 1, forward, n); length <= maxExtra && v != stop && v != first;
         v = StepIndex(v, 1, forward, n)) {
        const sr::Ref<SwipeSegment> segment = segments->At(v);
        if (fitsNext(v) && RunLength(nextIndex, segments, stop, v, forward, maxExtra - (length - 1)) > 0) break;
        const bool longSegment = SegmentLength(segment) > significantLength;
        if (FitsLoosely(rule, segment->direction, forward)) {
            const Vector2 farEnd = forward ? segment->endPoint : segment->startPoint;
            const SwipeDirection runDirection = GestureManager::GetDirection(runStart, farEnd);
            if (!DirectionFits(rule, lastPass, runDirection, forward) && longSegment) {
                SetFailure("the run turns " + DirectionName(runDirection) + " against " + RuleText(rule, forward), false);
                failed = true;
                break;
            }
        } else if (longSegment) {
            SetFailure("a long " + DirectionName(segment->direction) + " segment against " + RuleText(rule, forward),
                       false);
            failed = true;
            break;
        }
        ++length;
        last = v;
        if (length - 1 == maxExtra && !fitsNext(StepIndex(v, 1, forward, n))) {
            failed = next != nullptr;
            break;
        }
    }
    if (failed) return -length;
    if (next == nullptr && length != maxExtra + 1) {
        SetFailure("the last rule's run stops before segment " + std::to_string(stop), false);
        return 0;
    }
    if (next != nullptr && length - 1 == maxExtra && !fitsNext(StepIndex(last, 1, forward, n))) {
        SetFailure("the segment after the run does not fit the next rule", false);
        return 0;
    }
    return length;
}

bool ShapeElement::Absorb(int32_t a, const sr::Ref<FingerSegmentList>& segments, int32_t start, int32_t first,
                          bool forward) {
    const int32_t n = segments->Count(), r = activeRules->get_Count();
    const int32_t f = RunLength(a, segments, start, first, forward, n - r - extraSegments);
    if (f < 2) return false;
    const int32_t lastIndex = StepIndex(first, f - 1, forward, n);
    const sr::Ref<SwipeSegment> head = segments->At(first), tail = segments->At(lastIndex);
    const Vector2 from = forward ? head->startPoint : head->endPoint;
    const Vector2 to = forward ? tail->endPoint : tail->startPoint;
    const SwipeDirection runDirection = GestureManager::GetDirection(from, to);
    if (runDirection == SwipeDirection::None || !DirectionFits((*activeRules)[a], lastPass, runDirection, true))
        return false;
    // The run, in drawing order, begins at its first piece (forward) or its
    // last (reverse); the one segment standing for it takes that place.
    std::vector<bool> inRun(size_t(n), false);
    for (int32_t j = 0; j < f; ++j) inRun[size_t(StepIndex(first, j, forward, n))] = true;
    const int32_t drawnFirst = forward ? first : lastIndex;
    sr::Ref<FingerSegmentList> merged = sr::New<FingerSegmentList>();
    merged->isForward = forward;
    sr::Ref<SwipeSegment> before;
    int32_t mergedAt = 0;
    std::vector<int32_t> newIndex(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        if (inRun[size_t(i)] && i != drawnFirst) continue;
        sr::Ref<SwipeSegment> copy = sr::New<SwipeSegment>(before);
        if (i == drawnFirst) {
            copy->CopyFrom(head);
            if (forward) {
                copy->endPoint = tail->endPoint;
                copy->endTime = tail->endTime;
            } else {
                copy->startPoint = tail->startPoint;
                copy->startTime = tail->startTime;
            }
            // Stored in drawing order, like every segment of the list.
            copy->direction = forward ? runDirection : OppositeDirection(runDirection);
            copy->length = SegmentLength(copy);
            copy->speed = copy->length / (copy->endTime - copy->startTime);
            mergedAt = merged->Count();
        } else {
            copy->CopyFrom(segments->At(i));
        }
        newIndex[size_t(i)] = merged->Count();
        merged->Add(copy);
        before = copy;
    }
    for (int32_t i = 0; i < n; ++i)
        if (inRun[size_t(i)]) newIndex[size_t(i)] = mergedAt;
    startIndex = std::clamp(newIndex[size_t(start)], 0, merged->Count() - 1);
    mergedSegments = merged;
    return true;
}

float ShapeElement::RuleTolerance(const sr::Ref<SegmentRule>& rule) {
    if (rule->tolerance <= 0) rule->tolerance = lengthTolerance;
    return lastPass == 2 ? rule->tolerance * lengthToleranceScale : rule->tolerance;
}

bool ShapeElement::CheckLengths(const sr::Ref<Segments>& assigned, const sr::Ref<FingerSegmentList>& segments,
                                int32_t) {
    if (!checkLengths) return true;
    const int32_t r = activeRules->get_Count(), n = segments->Count();
    // A closed stroke begun mid-side: the rule holding one end piece takes
    // the other's length too, and stays out of the shortest and longest.
    int32_t joined = -1;
    sr::Ref<SwipeSegment> leftOut;
    if (closed && mergedEnds && extraSegments > 0) {
        const sr::Ref<SwipeSegment> head = segments->At(0), tail = segments->At(n - 1);
        for (int32_t i = 0; i < r; ++i) {
            if ((*assigned)[i] == head) {
                joined = i;
                leftOut = tail;
            }
            if ((*assigned)[i] == tail) {
                joined = i;
                leftOut = head;
            }
        }
        for (int32_t i = 0; i < r && leftOut != nullptr; ++i)
            if ((*assigned)[i] == leftOut) joined = -1;
    }
    std::vector<float> len(static_cast<size_t>(r));
    float shortest = FLT_MAX, longest = 0;
    int32_t unitCount = 0;
    for (int32_t i = 0; i < r; ++i) {
        len[size_t(i)] = SegmentLength((*assigned)[i]);
        const int32_t count = (*activeRules)[i]->count;
        if (count >= 1 && (unitCount == 0 || count < unitCount)) unitCount = count;
        if (i == joined) continue;
        shortest = std::min(shortest, len[size_t(i)]);
        longest = std::max(longest, len[size_t(i)]);
    }
    if (joined >= 0) {
        len[size_t(joined)] += SegmentLength(leftOut);
        shortest = std::min(shortest, len[size_t(joined)]);
    }
    const float unit = unitLength > 0 ? unitLength : shortest / float(unitCount == 0 ? 1 : unitCount);
    for (int32_t i = 0; i < r; ++i) {
        const sr::Ref<SegmentRule> rule = (*activeRules)[i];
        const float l = len[size_t(i)], wanted = unit * float(rule->count);
        bool fails = false;
        switch (rule->lengthRule) {
            case SegmentLengthRule::AtLeast: fails = l < wanted; break;
            case SegmentLengthRule::MoreThan: fails = l <= wanted; break;
            case SegmentLengthRule::Shortest: fails = l > shortest; break;
            case SegmentLengthRule::Longest: fails = l < longest; break;
            case SegmentLengthRule::Units:
                if (rule->count >= 1 && std::fabs(l - wanted) > unit * RuleTolerance(rule)) {
                    SetFailure("segment " + std::to_string(i) + " is not " + std::to_string(rule->count) + " units " +
                                   RuleText(rule, matchedForward),
                               true);
                    return false;
                }
                break;
            case SegmentLengthRule::Free: break;
        }
        if (fails) {
            SetFailure("segment " + std::to_string(i) + " breaks its length rule", true);
            return false;
        }
    }
    return true;
}

void ShapeElement::DumpSegments(const std::string& label, const sr::Ref<FingerSegmentList>& segments, bool forward,
                                int32_t markA, const std::string& textA, int32_t markB,
                                const std::string& textB) const {
    const int32_t n = segments->Count();
    for (int32_t i = 0, k = forward ? 0 : n - 1; i < n; ++i, k = StepIndex(k, 1, forward, n)) {
        const SwipeDirection d = segments->At(k)->direction;
        std::string line = label + " segments of " + Name() + " [" + std::to_string(k) + "] " +
                           DirectionName(forward ? d : OppositeDirection(d));
        if (k == markA) line += " " + textA;
        if (k == markB) line += " " + textB;
        OrvanEngine::Debug::Log(sr::Str(line));
    }
}

}  // namespace Game
