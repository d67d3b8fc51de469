#include "Game/Gestures/Library/GestureMessageLogger.h"

#include <string>
#include <string_view>

#include "Game/Gestures/Library/DragGesture.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "Game/Gestures/Library/GestureText.h"
#include "Game/Gestures/Library/LineGesture.h"
#include "Game/Gestures/Library/LongPressGesture.h"
#include "Game/Gestures/Library/PinchGesture.h"
#include "Game/Gestures/Library/RotationGesture.h"
#include "Game/Gestures/Library/SliceGesture.h"
#include "Game/Gestures/Library/SwipeGesture.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "Game/Gestures/Library/TapGesture.h"
#include "Game/Gestures/Library/TouchGesture.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Vector2;

using GestureText::Number;

namespace {

std::string Point(Vector2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

template<class E>
std::string Name(E value) {
    return sr::EnumToString(value)->ToUtf8();
}

void Log(std::string_view fixed, const std::string& values) {
    OrvanEngine::Debug::Log(sr::Str(std::string(fixed) + values));
}

// The gesture a message came with; a message of another kind logs nothing.
template<class G>
sr::Ref<G> GestureOf(const sr::Ref<System::Object>& gesture) {
    return OrvanEngine::Object::As<G>(gesture);
}

// A line without values for a message that came with a gesture of kind G.
template<class G>
void LogPlain(const sr::Ref<System::Object>& gesture, std::string_view fixed) {
    if (GestureOf<G>(gesture) != nullptr) Log(fixed, "");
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

void GestureMessageLogger::OnGestureDragBegan(sr::Ref<System::Object> gesture) {
    LogPlain<DragGesture>(gesture, GestureNames::DragBeganLogged);
}

void GestureMessageLogger::OnGestureDragMoved(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<DragGesture> drag = GestureOf<DragGesture>(gesture))
        Log(GestureNames::DragMovedLogged, Name(drag->dragMode));
}

void GestureMessageLogger::OnGestureDragEnded(sr::Ref<System::Object> gesture) {
    LogPlain<DragGesture>(gesture, GestureNames::DragEndedLogged);
}

void GestureMessageLogger::OnGesturePinchBegan(sr::Ref<System::Object> gesture) {
    LogPlain<PinchGesture>(gesture, GestureNames::PinchBeganLogged);
}

void GestureMessageLogger::OnGesturePinchMoved(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<PinchGesture> pinch = GestureOf<PinchGesture>(gesture))
        Log(GestureNames::PinchMovedLogged, Name(pinch->pinchFilter) + " " + Name(pinch->pinchAxis));
}

void GestureMessageLogger::OnGesturePinchEnded(sr::Ref<System::Object> gesture) {
    LogPlain<PinchGesture>(gesture, GestureNames::PinchEndedLogged);
}

void GestureMessageLogger::OnGestureRotationBegan(sr::Ref<System::Object> gesture) {
    LogPlain<RotationGesture>(gesture, GestureNames::RotationBeganLogged);
}

void GestureMessageLogger::OnGestureRotationMoved(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<RotationGesture> rotation = GestureOf<RotationGesture>(gesture))
        Log(GestureNames::RotationMovedLogged, Name(rotation->rotationAxis) + " " + Number(rotation->rotationAngle));
}

void GestureMessageLogger::OnGestureRotationEnded(sr::Ref<System::Object> gesture) {
    LogPlain<RotationGesture>(gesture, GestureNames::RotationEndedLogged);
}

void GestureMessageLogger::OnGestureLineRecognized(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<LineGesture> line = GestureOf<LineGesture>(gesture))
        Log(GestureNames::LineRecognizedLogged, Name(line->recognizedId));
}

void GestureMessageLogger::OnGestureLineFailed(sr::Ref<System::Object> gesture) {
    if (const sr::Ref<LineGesture> line = GestureOf<LineGesture>(gesture))
        Log(GestureNames::LineFailedLogged, line->resultText == nullptr ? std::string() : line->resultText->ToUtf8());
}

void GestureMessageLogger::Start() {
    if (const sr::Ref<LineGesture> line = get_gameObject()->GetComponentInChildren<LineGesture>())
        line->AddCandidate(ShapeCode::LetterM, false);
}

}  // namespace Game
