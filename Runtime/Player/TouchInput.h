#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

// The public part of a touch slot: what the script touch query copies out,
// field for field.
struct Touch {
    int32_t fingerId;       // the slot's index (0-127)
    Vector2f position;      // screen pixels, origin bottom left
    Vector2f viewLocation;  // points of the touch's view, origin top left, as the platform gave them
    Vector2f positionChange;  // pixels, summed over the events of the touch frame
    float timeChange;       // seconds, summed over the events of the touch frame
    int32_t tapCount;
    int32_t phase;  // TouchPhase
};

enum TouchPhase : int32_t {
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCancelled = 4,
};

// What the touch table asks of the platform's touch and view objects, which
// it holds only as opaque identities. The application layer installs it.
class TouchPlatform {
public:
    virtual ~TouchPlatform() = default;
    virtual const void* GetView(const void* touch) = 0;
    virtual int GetPhase(const void* touch) = 0;
    virtual double GetTimestamp(const void* touch) = 0;
    virtual int GetTapCount(const void* touch) = 0;
    // Points in the view, origin at its top left.
    virtual Vector2f GetLocationInView(const void* touch, const void* view) = 0;
    virtual Vector2f GetPreviousLocationInView(const void* touch, const void* view) = 0;
    // The view's bounds in points.
    virtual Vector2f GetViewSize(const void* view) = 0;
    // The application controller's engine view.
    virtual const void* GetMainEngineView() = 0;
    // The device orientation; its notifications start on the first query.
    virtual int GetDeviceOrientation() = 0;
    virtual void StopDeviceOrientationNotifications() = 0;
};

// Null removes it (touches are then ignored).
void SetTouchPlatform(TouchPlatform* platform);

// The table of 128 touch slots. The platform's touch callbacks record into a
// live table at any time; once per frame AgeTouches settles it and copies it
// into the frame table that every query of the frame reads, then emulates
// the mouse. Main thread (the acceleration store excepted).
constexpr int kMaxTouchCount = 128;

// Every batch of touch events (began, moved, ended, cancelled alike) with the
// event's set of all touches the platform still tracks.
void ProcessTouchEvents(const void* const* touches, size_t touchCount, const void* const* allTouches,
                        size_t allTouchCount);
// Frame prologue: touches without events become stationary, an end that came
// in the frame the touch began shows now, the frame table is copied, then
// the mouse is emulated.
void AgeTouches();
void InitTouchInput();
void ShutdownTouchInput();
void ResetTouches();
bool IsTouchInputInitialized();

// Touches of this frame: updated or aged by the last AgeTouches.
unsigned GetActiveTouchCount();
// The visible touch of that rank; false (the record untouched) past the count.
bool GetActiveTouch(unsigned index, Touch& out);
// Slots of the frame table that hold a touch not ended or cancelled.
unsigned GetTouchesDownCount();

// Mode 0: the view's touches are ignored. Mode 1: they are located in the
// main engine view. Any other mode: recorded and located in the view itself.
void SetViewTouchMode(const void* view, int mode);
void ClearViewTouchMode(const void* view);

// Run at the end of every AgeTouches (the shell's controller poll); null
// runs nothing.
void SetGameControllerPoll(void (*poll)());

// The last accelerometer sample; any thread (guarded).
void SetAcceleration(float x, float y, float z, double timestamp);
Vector3f GetAcceleration();
void ResetAcceleration();
int GetDeviceOrientation();
void StopDeviceOrientationNotifications();

// The latest device-motion values, stored as given.
struct MotionSample {
    float rawRotationRate[3];
    float gravity[3];
    float motionRotationRate[3];
    float userAcceleration[3];
    float attitude[4];  // x, y, z, w
};
const MotionSample& GetMotionSample();
void SetRawRotationRate(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetMotionRotationRate(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetAttitude(float x, float y, float z, float w);

// Nothing to do on this platform.
void InputOnFocusLost();
void InputOnPauseChanged();

// Back to the state of a fresh process: counter 0, both tables empty, the
// view modes and the mouse emulation forgotten (tests).
void ResetTouchInputForTesting();
