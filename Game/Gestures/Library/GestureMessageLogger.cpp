#include "Game/Gestures/Library/GestureMessageLogger.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "Game/Gestures/Library/GestureNames.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "Game/Gestures/Library/TapGestures.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Vector2;

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::string Point(Vector2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

std::string Name(SwipeDirection d) { return sr::EnumToString(d)->ToUtf8(); }

void Log(std::string_view fixed, const std::string& values) {
    OrvanEngine::Debug::Log(sr::Str(std::string(fixed) + values));
}

// The gesture a message came with; a message of another kind logs nothing.
template<class G>
sr::Ref<G> GestureOf(const sr::Ref<System::Object>& gesture) {
    return OrvanEngine::Object::As<G>(gesture);
}

}  // namespace

void GestureMessageLogger::OnGestureTap(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<TapGesture> tap = GestureOf<TapGesture>(gesture)) Log(GestureNames::TapLogged, std::to_string(tap->requiredTaps));
}

void GestureMessageLogger::OnGestureLongPress(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<LongPressGesture> press = GestureOf<LongPressGesture>(gesture))
        Log(GestureNames::LongPressLogged, Number(press->holdDuration));
}

void GestureMessageLogger::OnGestureTouchDown(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<TouchGesture> touch = GestureOf<TouchGesture>(gesture))
        Log(GestureNames::TouchDownLogged, Point(touch->currentFinger->startPosition));
}

void GestureMessageLogger::OnGestureTouchMove(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<TouchGesture> touch = GestureOf<TouchGesture>(gesture))
        Log(GestureNames::TouchMoveLogged, Point(touch->currentFinger->position));
}

void GestureMessageLogger::OnGestureTouchUp(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<TouchGesture> touch = GestureOf<TouchGesture>(gesture))
        Log(GestureNames::TouchUpLogged, Point(touch->currentFinger->endPosition));
}

void GestureMessageLogger::OnGestureSwipeDirection(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<SwipeGesture> swipe = GestureOf<SwipeGesture>(gesture))
        Log(GestureNames::SwipeDirectionLogged, Point(swipe->centre) + " " + Name(swipe->direction));
}

void GestureMessageLogger::OnGestureSwipe(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<SwipeGesture> swipe = GestureOf<SwipeGesture>(gesture))
        Log(GestureNames::SwipeLogged,
            Name(swipe->direction) + " " + Point(swipe->startPoint) + " " + Point(swipe->endPoint));
}

void GestureMessageLogger::OnGestureSwipeEnded(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<SwipeGesture> swipe = GestureOf<SwipeGesture>(gesture)) Log(GestureNames::SwipeEndedLogged, Point(swipe->endPoint));
}

void GestureMessageLogger::OnGestureSlice(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<SliceGesture> slice = GestureOf<SliceGesture>(gesture)) Log(GestureNames::SliceLogged, Name(slice->direction));
}

}  // namespace Game
