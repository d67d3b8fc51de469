#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"

namespace Game {

// The eight compass directions of the gesture library, with Any, None and
// the six rules that stand for sets of directions (read by the swipe and
// slice gestures, never expanded by the direction arithmetic).
SR_ENUM_CLASS(SwipeDirection, int32_t, "", Any = 0, DiagonalDown = 1, DiagonalUp = 2, Vertical = 3, Horizontal = 4,
              AnyDiagonal = 5, AnyStraight = 6, Up = 7, UpRight = 8, Right = 9, DownRight = 10, Down = 11,
              DownLeft = 12, Left = 13, UpLeft = 14, None = 15);

// A finger's movement: timing a hold, moving, or neither.
SR_ENUM_CLASS(MoveState, int32_t, "", Resting = 0, Moving = 1, Idle = 2);

// How two pinching fingers stand: one above the other, side by side, or
// the upper one to the left (back) or right (forward) of the lower; Any
// stands for every axis where a gesture asks for one.
SR_ENUM_CLASS(PinchAxis, int32_t, "", Any = 0, Vertical = 1, BackDiagonal = 2, Horizontal = 3, ForwardDiagonal = 4);

// The engine's touch phases, which the mouse finger produces too.
namespace TouchPhase {
inline constexpr int32_t Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4;
}

}  // namespace Game
