#pragma once
#include <string_view>

// The gesture messages, each the name of the method that receives it (the
// recognizer its argument), and the logger's texts.
namespace Game::GestureNames {

inline constexpr std::string_view Tap = "OnGestureTap";
inline constexpr std::string_view LongPress = "OnGestureLongPress";
inline constexpr std::string_view TouchDown = "OnGestureTouchDown";
inline constexpr std::string_view TouchMove = "OnGestureTouchMove";
inline constexpr std::string_view TouchUp = "OnGestureTouchUp";
inline constexpr std::string_view SwipeDirection = "OnGestureSwipeDirection";
inline constexpr std::string_view Swipe = "OnGestureSwipe";
inline constexpr std::string_view SwipeEnded = "OnGestureSwipeEnded";
inline constexpr std::string_view Slice = "OnGestureSlice";
inline constexpr std::string_view DragBegan = "OnGestureDragBegan";
inline constexpr std::string_view DragMoved = "OnGestureDragMoved";
inline constexpr std::string_view DragEnded = "OnGestureDragEnded";
inline constexpr std::string_view PinchBegan = "OnGesturePinchBegan";
inline constexpr std::string_view PinchMoved = "OnGesturePinchMoved";
inline constexpr std::string_view PinchEnded = "OnGesturePinchEnded";
inline constexpr std::string_view RotationBegan = "OnGestureRotationBegan";
inline constexpr std::string_view RotationMoved = "OnGestureRotationMoved";
inline constexpr std::string_view RotationEnded = "OnGestureRotationEnded";
inline constexpr std::string_view LineRecognized = "OnGestureLineRecognized";
inline constexpr std::string_view LineFailed = "OnGestureLineFailed";

// The logger's line for each message starts with its text.
inline constexpr std::string_view TapLogged = "Gesture tap: required taps ";
inline constexpr std::string_view LongPressLogged = "Gesture long press: hold duration ";
inline constexpr std::string_view TouchDownLogged = "Gesture touch down: ";
inline constexpr std::string_view TouchMoveLogged = "Gesture touch move: ";
inline constexpr std::string_view TouchUpLogged = "Gesture touch up: ";
inline constexpr std::string_view SwipeDirectionLogged = "Gesture swipe direction: ";
inline constexpr std::string_view SwipeLogged = "Gesture swipe: ";
inline constexpr std::string_view SwipeEndedLogged = "Gesture swipe ended: ";
inline constexpr std::string_view SliceLogged = "Gesture slice: ";
inline constexpr std::string_view DragBeganLogged = "Gesture drag began";
inline constexpr std::string_view DragMovedLogged = "Gesture drag moved: ";
inline constexpr std::string_view DragEndedLogged = "Gesture drag ended";
inline constexpr std::string_view PinchBeganLogged = "Gesture pinch began";
inline constexpr std::string_view PinchMovedLogged = "Gesture pinch moved: ";
inline constexpr std::string_view PinchEndedLogged = "Gesture pinch ended";
inline constexpr std::string_view RotationBeganLogged = "Gesture rotation began";
inline constexpr std::string_view RotationMovedLogged = "Gesture rotation moved: ";
inline constexpr std::string_view RotationEndedLogged = "Gesture rotation ended";
inline constexpr std::string_view LineRecognizedLogged = "Gesture line recognized: ";
inline constexpr std::string_view LineFailedLogged = "Gesture line failed: ";
// A direction segment record's line when it is made.
inline constexpr std::string_view DirectionSegmentLogged = "Direction segment ";

}  // namespace Game::GestureNames
