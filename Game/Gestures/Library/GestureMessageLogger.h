#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Receives the gesture messages sent to its object and writes each to the
// engine's log, one line with the values that matter for it.
class GestureMessageLogger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GestureMessageLogger, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnGestureTap);
    SR_METHOD(OnGestureLongPress);
    SR_METHOD(OnGestureTouchDown);
    SR_METHOD(OnGestureTouchMove);
    SR_METHOD(OnGestureTouchUp);
    SR_METHOD(OnGestureSwipeDirection);
    SR_METHOD(OnGestureSwipe);
    SR_METHOD(OnGestureSwipeEnded);
    SR_METHOD(OnGestureSlice);
    SR_METHOD(OnGestureDragBegan);
    SR_METHOD(OnGestureDragMoved);
    SR_METHOD(OnGestureDragEnded);
    SR_METHOD(OnGesturePinchBegan);
    SR_METHOD(OnGesturePinchMoved);
    SR_METHOD(OnGesturePinchEnded);
    SR_METHOD(OnGestureRotationBegan);
    SR_METHOD(OnGestureRotationMoved);
    SR_METHOD(OnGestureRotationEnded);
    SR_METHOD(OnGestureLineRecognized);
    SR_METHOD(OnGestureLineFailed);
    void OnGestureTap(sr::Ref<System::Object> gesture);
    void OnGestureLongPress(sr::Ref<System::Object> gesture);
    void OnGestureTouchDown(sr::Ref<System::Object> gesture);
    void OnGestureTouchMove(sr::Ref<System::Object> gesture);
    void OnGestureTouchUp(sr::Ref<System::Object> gesture);
    void OnGestureSwipeDirection(sr::Ref<System::Object> gesture);
    void OnGestureSwipe(sr::Ref<System::Object> gesture);
    void OnGestureSwipeEnded(sr::Ref<System::Object> gesture);
    void OnGestureSlice(sr::Ref<System::Object> gesture);
    void OnGestureDragBegan(sr::Ref<System::Object> gesture);
    void OnGestureDragMoved(sr::Ref<System::Object> gesture);
    void OnGestureDragEnded(sr::Ref<System::Object> gesture);
    void OnGesturePinchBegan(sr::Ref<System::Object> gesture);
    void OnGesturePinchMoved(sr::Ref<System::Object> gesture);
    void OnGesturePinchEnded(sr::Ref<System::Object> gesture);
    void OnGestureRotationBegan(sr::Ref<System::Object> gesture);
    void OnGestureRotationMoved(sr::Ref<System::Object> gesture);
    void OnGestureRotationEnded(sr::Ref<System::Object> gesture);
    void OnGestureLineRecognized(sr::Ref<System::Object> gesture);
    void OnGestureLineFailed(sr::Ref<System::Object> gesture);

protected:
    // Lets the first line gesture of its object or children also find the
    // letter M.
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
