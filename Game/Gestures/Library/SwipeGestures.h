#pragma once
#include "Game/Gestures/Library/GestureTypes.h"
#include "Game/Gestures/Library/SwipeSegment.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// True when the direction is one the rule allows: Any, the same direction,
// or one of the set the rules 1-6 stand for.
bool MatchesDirection(SwipeDirection direction, SwipeDirection rule);
// Up and Down, Right and Left and the diagonals swapped; Any for the rest.
SwipeDirection OppositeDirection(SwipeDirection direction);
SwipeDirection DirectionOrOpposite(bool keep, SwipeDirection direction);
// The single straight segment of a finger's path, or none when it turns.
sr::Ref<SwipeSegment> StraightSegment(const sr::Ref<FingerSegmentList>& list);

}  // namespace Game
