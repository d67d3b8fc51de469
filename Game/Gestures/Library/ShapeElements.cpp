#include "Game/Gestures/Library/ShapeElements.h"

#include "Game/Gestures/Library/SwipeGestures.h"
#include "ScriptAPI/Debug.h"

namespace Game {

SegmentRule::SegmentRule(SwipeDirection towards, int32_t units, SwipeDirection alternate, SegmentLengthRule rule)
    : direction(towards),
      alternateDirection(alternate),
      count(units),
      lengthRule(rule),
      oppositeDirection(OppositeDirection(towards)),
      oppositeAlternate(OppositeDirection(alternate)) {}

}  // namespace Game
