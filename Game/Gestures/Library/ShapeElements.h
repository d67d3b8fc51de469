#pragma once
#include <cstdint>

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

}  // namespace Game
