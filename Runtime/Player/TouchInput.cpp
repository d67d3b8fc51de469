#include "Runtime/Player/TouchInput.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

struct TouchSlot {
    Touch touch;
    const void* identity;  // the platform's touch object; null for a free slot
    uint32_t touchFrame;   // the touch frame counter at the last update
    float lastTimestamp;   // never below 0
    int32_t pendingEndPhase;  // the end of a touch that ended in the frame it began
};

struct TouchState {
    TouchSlot live[kMaxTouchCount];
    unsigned liveCount;
    TouchSlot frame[kMaxTouchCount];
    unsigned frameCount;
    uint32_t touchFrame;
    bool initialized;
    std::vector<const void*> ignoredViews;   // mode 0
    std::vector<const void*> mainViewViews;  // mode 1
    // The mouse emulation's memory of the previous frame.
    unsigned previousTouchesDown;
    Vector2f previousMean;
    bool previousButton[2];
};

TouchState s_State{};
TouchPlatform* s_Platform = nullptr;
MotionSample s_Motion{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1}};

struct AccelerationStore {
    Mutex mutex;
    Vector3f last{0.0f, 0.0f, 0.0f};
};
AccelerationStore& Acceleration() {
    static AccelerationStore store;
    return store;
}

inline bool IsEnd(int32_t phase) { return phase == kTouchEnded || phase == kTouchCancelled; }

bool Contains(const std::vector<const void*>& set, const void* view) {
    return std::find(set.begin(), set.end(), view) != set.end();
}
void Remove(std::vector<const void*>& set, const void* view) {
    set.erase(std::remove(set.begin(), set.end(), view), set.end());
}

// View points (origin top left) to screen pixels (origin bottom left).
Vector2f TouchLocationToScreen(const void* view, Vector2f location) {
    const Vector2f size = s_Platform->GetViewSize(view);
    const ScreenManager* screen = GetScreenManagerPtr();
    const float width = screen ? float(screen->GetWidth()) : 0.0f;
    const float height = screen ? float(screen->GetHeight()) : 0.0f;
    return Vector2f(width * location.x / size.x, height * (1.0f - location.y / size.y));
}

void ResetSlot(TouchSlot& slot, int32_t phase) {
    slot.touch.positionChange = Vector2f(0.0f, 0.0f);
    slot.touch.timeChange = 0.0f;
    slot.touch.tapCount = 0;
    slot.touch.phase = phase;
    slot.pendingEndPhase = 0;
}

TouchSlot* FindSlot(const void* touch, uint32_t frame) {
    TouchState& s = s_State;
    for (unsigned i = 0; i < s.liveCount; ++i) {
        TouchSlot& slot = s.live[i];
        if (slot.identity == touch && (slot.touchFrame < frame || !IsEnd(slot.touch.phase)) &&
            !IsEnd(slot.pendingEndPhase))
            return &slot;
    }
    for (unsigned i = 0; i < unsigned(kMaxTouchCount); ++i) {
        TouchSlot& slot = s.live[i];
        if (slot.identity) continue;
        slot.identity = touch;
        if (s.liveCount < i + 1) s.liveCount = i + 1;
        return &slot;
    }
    return nullptr;
}

void RecordTouch(const void* touch, uint32_t frame) {
    const void* view = s_Platform->GetView(touch);
    if (Contains(s_State.ignoredViews, view)) return;
    TouchSlot* slot = FindSlot(touch, frame);
    if (!slot) return;  // every slot is taken: the event is dropped

    const int32_t phase = s_Platform->GetPhase(touch);
    const double timestamp = s_Platform->GetTimestamp(touch);
    if (phase == kTouchBegan) {
        slot->lastTimestamp = float(timestamp);
        ResetSlot(*slot, phase);
    } else if (slot->touchFrame < frame) {
        ResetSlot(*slot, phase);
    } else if (IsEnd(phase)) {
        // A touch that began in this frame shows its beginning first.
        if (slot->touch.phase == kTouchBegan) slot->pendingEndPhase = phase;
        else slot->touch.phase = phase;
    } else if (phase == kTouchMoved && slot->touch.phase == kTouchStationary) {
        slot->touch.phase = kTouchMoved;
    }

    const void* locationView = Contains(s_State.mainViewViews, view) ? s_Platform->GetMainEngineView() : view;
    const Vector2f location = s_Platform->GetLocationInView(touch, locationView);
    const Vector2f previous = s_Platform->GetPreviousLocationInView(touch, locationView);
    const Vector2f position = TouchLocationToScreen(locationView, location);
    const Vector2f previousPosition = TouchLocationToScreen(locationView, previous);
    slot->touch.position = position;
    slot->touch.viewLocation = location;
    slot->touch.positionChange.x += position.x - previousPosition.x;
    slot->touch.positionChange.y += position.y - previousPosition.y;
    slot->touch.tapCount = s_Platform->GetTapCount(touch);
    slot->touch.timeChange += std::max(0.0f, float(timestamp - double(slot->lastTimestamp)));
    slot->touchFrame = frame;
    slot->touch.timeChange = std::max(0.0f, slot->touch.timeChange);
    slot->lastTimestamp = std::max(0.0f, float(timestamp));
}

bool IsVisible(const TouchSlot& slot) { return slot.identity && slot.touchFrame == s_State.touchFrame - 1; }

void PostMouseEvent(InputEvent event, int type, int button) {
    event.type = type;
    event.button = button;
    GetInputEventQueue().Push(event);
}

void EmulateMouse() {
    TouchState& s = s_State;
    InputManager* input = GetInputManager();
    const unsigned touchesDown = GetTouchesDownCount();
    bool buttonDown[3];
    for (unsigned i = 0; i < 3; ++i) {
        buttonDown[i] = i < touchesDown;
        if (!input || !input->m_SimulateMouseWithTouches) continue;
        if (i < touchesDown) input->SetKeyState(kKeyCodeMouse0 + int(i), true);
        else if (i < s.previousTouchesDown) input->SetKeyState(kKeyCodeMouse0 + int(i), false);
    }
    s.previousTouchesDown = touchesDown;
    if (!input) return;

    const unsigned visible = GetActiveTouchCount();
    if (visible > 0) {
        Vector2f sum(0.0f, 0.0f);
        for (unsigned i = 0; i < visible; ++i) {
            Touch touch{};
            GetActiveTouch(i, touch);
            sum.x += touch.position.x;
            sum.y += touch.position.y;
        }
        const float scale = 1.0f / float(visible);
        const Vector2f mean(sum.x * scale, sum.y * scale);
        input->m_MousePosition = mean;
        input->m_MouseDelta = Vector2f(mean.x - s.previousMean.x, mean.y - s.previousMean.y);
        input->m_ScrollDelta = Vector2f(0.0f, 0.0f);
        s.previousMean = mean;
    }

    // Every event starts from the same fields: the mouse with the origin at
    // the top left, its delta, full pressure, the largest tap count among
    // the touches that are down.
    InputEvent base;
    const ScreenManager* screen = GetScreenManagerPtr();
    const float screenHeight = screen ? float(screen->GetHeight()) : 0.0f;
    base.mousePosition = Vector2f(input->m_MousePosition.x, screenHeight - input->m_MousePosition.y);
    base.delta = input->m_MouseDelta;
    base.pressure = 1.0f;
    base.clickCount = 1;
    for (unsigned i = 0; i < touchesDown && i < visible; ++i) {
        Touch touch{};
        if (GetActiveTouch(i, touch)) base.clickCount = std::max(base.clickCount, int(touch.tapCount));
    }

    const Vector2f& delta = input->m_MouseDelta;
    const Vector2f& scroll = input->m_ScrollDelta;
    const double motion = double(delta.x) * double(delta.x) + double(delta.y) * double(delta.y) +
                          double(scroll.x) * double(scroll.x) + double(scroll.y) * double(scroll.y);
    if (motion > 0.000001) {
        int type = InputEvent::kMouseMove;
        int button = 0;
        if (buttonDown[0] && s.previousButton[0]) type = InputEvent::kMouseDrag;
        if (buttonDown[1] && s.previousButton[1]) {
            type = InputEvent::kMouseDrag;
            button = 1;
        }
        PostMouseEvent(base, type, button);
    }

    for (int button = 0; button < 2; ++button) {
        if (buttonDown[button] == s.previousButton[button]) continue;
        s.previousButton[button] = buttonDown[button];
        if (buttonDown[button]) {
            PostMouseEvent(base, InputEvent::kMouseDown, button);
            continue;
        }
        PostMouseEvent(base, InputEvent::kMouseUp, button);
        // After a release the GUI also hears the mouse leave, far outside
        // every control.
        InputEvent away;
        away.mousePosition = Vector2f(FLT_MAX, FLT_MAX);
        PostMouseEvent(away, InputEvent::kMouseUp, 0);
    }
}

}  // namespace

void SetTouchPlatform(TouchPlatform* platform) { s_Platform = platform; }

void ProcessTouchEvents(const void* const* touches, size_t touchCount, const void* const* allTouches,
                        size_t allTouchCount) {
    TouchState& s = s_State;
    if (!s_Platform) return;
    const uint32_t frame = s.touchFrame;

    // Ends shown in an earlier frame free their slots.
    for (unsigned i = 0; i < s.liveCount; ++i) {
        TouchSlot& slot = s.live[i];
        if (slot.touchFrame < frame && IsEnd(slot.touch.phase)) slot.identity = nullptr;
    }
    while (s.liveCount > 0 && !s.live[s.liveCount - 1].identity) --s.liveCount;

    for (size_t i = 0; i < touchCount; ++i) RecordTouch(touches[i], frame);

    // A touch the platform stopped reporting without an end is cancelled.
    for (unsigned i = 0; i < s.liveCount; ++i) {
        TouchSlot& slot = s.live[i];
        if (!slot.identity || IsEnd(slot.touch.phase) || IsEnd(slot.pendingEndPhase)) continue;
        bool tracked = false;
        for (size_t k = 0; k < allTouchCount && !tracked; ++k) tracked = allTouches[k] == slot.identity;
        if (tracked) continue;
        slot.touch.phase = kTouchCancelled;
        LogMessage("Stale touch detected!", 0, "", 0, kLogError, 0, 0);
    }
}

namespace {
void (*s_GameControllerPoll)() = nullptr;
}

void SetGameControllerPoll(void (*poll)()) { s_GameControllerPoll = poll; }

void AgeTouches() {
    TouchState& s = s_State;
    const uint32_t frame = s.touchFrame;
    for (unsigned i = 0; i < s.liveCount; ++i) {
        TouchSlot& slot = s.live[i];
        if (slot.touchFrame >= frame || !slot.identity || IsEnd(slot.touch.phase) || !IsEnd(slot.pendingEndPhase))
            continue;
        slot.touch.phase = slot.pendingEndPhase;
        slot.pendingEndPhase = 0;
        slot.touch.positionChange = Vector2f(0.0f, 0.0f);
        slot.touchFrame = frame;
    }
    for (unsigned i = 0; i < s.liveCount; ++i) {
        TouchSlot& slot = s.live[i];
        if (slot.touchFrame >= frame || !slot.identity || IsEnd(slot.touch.phase)) continue;
        // The time change keeps the value of the last frame with events.
        slot.touch.phase = kTouchStationary;
        slot.touch.positionChange = Vector2f(0.0f, 0.0f);
        slot.touchFrame = frame;
    }
    std::copy(s.live, s.live + s.liveCount, s.frame);
    s.frameCount = s.liveCount;
    s.touchFrame = frame + 1;
    EmulateMouse();
    if (s_GameControllerPoll) s_GameControllerPoll();
}

void ResetTouches() {
    TouchState& s = s_State;
    s.liveCount = 0;
    s.frameCount = 0;
    for (int i = 0; i < kMaxTouchCount; ++i) {
        TouchSlot& slot = s.live[i];
        slot = TouchSlot{};
        slot.touch.fingerId = i;
        slot.touch.phase = kTouchCancelled;
    }
}

void InitTouchInput() {
    s_State.touchFrame = 1;
    s_State.initialized = true;
    ResetTouches();
    ResetAcceleration();
}

void ShutdownTouchInput() {
    ResetTouches();
    ResetAcceleration();
    StopDeviceOrientationNotifications();
    s_State.initialized = false;
}

bool IsTouchInputInitialized() { return s_State.initialized; }

unsigned GetActiveTouchCount() {
    unsigned count = 0;
    for (unsigned i = 0; i < s_State.frameCount; ++i)
        if (IsVisible(s_State.frame[i])) ++count;
    return count;
}

bool GetActiveTouch(unsigned index, Touch& out) {
    unsigned rank = 0;
    for (unsigned i = 0; i < s_State.frameCount; ++i) {
        const TouchSlot& slot = s_State.frame[i];
        if (!IsVisible(slot)) continue;
        if (rank++ == index) {
            out = slot.touch;
            return true;
        }
    }
    return false;
}

unsigned GetTouchesDownCount() {
    unsigned count = 0;
    for (unsigned i = 0; i < s_State.frameCount; ++i) {
        const TouchSlot& slot = s_State.frame[i];
        if (slot.identity && !IsEnd(slot.touch.phase)) ++count;
    }
    return count;
}

void SetViewTouchMode(const void* view, int mode) {
    ClearViewTouchMode(view);
    if (mode == 0) s_State.ignoredViews.push_back(view);
    else if (mode == 1) s_State.mainViewViews.push_back(view);
}

void ClearViewTouchMode(const void* view) {
    Remove(s_State.ignoredViews, view);
    Remove(s_State.mainViewViews, view);
}

void SetAcceleration(float x, float y, float z, double) {
    AccelerationStore& store = Acceleration();
    MutexLock lock(store.mutex);
    store.last = Vector3f(x, y, z);
}

Vector3f GetAcceleration() {
    AccelerationStore& store = Acceleration();
    MutexLock lock(store.mutex);
    return store.last;
}

void ResetAcceleration() {
    AccelerationStore& store = Acceleration();
    MutexLock lock(store.mutex);
    store.last = Vector3f(0.0f, 0.0f, 0.0f);
}

int GetDeviceOrientation() { return s_Platform ? s_Platform->GetDeviceOrientation() : 0; }

void StopDeviceOrientationNotifications() {
    if (s_Platform) s_Platform->StopDeviceOrientationNotifications();
}

const MotionSample& GetMotionSample() { return s_Motion; }

void SetRawRotationRate(float x, float y, float z) {
    s_Motion.rawRotationRate[0] = x;
    s_Motion.rawRotationRate[1] = y;
    s_Motion.rawRotationRate[2] = z;
}

void SetGravity(float x, float y, float z) {
    s_Motion.gravity[0] = x;
    s_Motion.gravity[1] = y;
    s_Motion.gravity[2] = z;
}

void SetMotionRotationRate(float x, float y, float z) {
    s_Motion.motionRotationRate[0] = x;
    s_Motion.motionRotationRate[1] = y;
    s_Motion.motionRotationRate[2] = z;
}

void SetUserAcceleration(float x, float y, float z) {
    s_Motion.userAcceleration[0] = x;
    s_Motion.userAcceleration[1] = y;
    s_Motion.userAcceleration[2] = z;
}

void SetAttitude(float x, float y, float z, float w) {
    s_Motion.attitude[0] = x;
    s_Motion.attitude[1] = y;
    s_Motion.attitude[2] = z;
    s_Motion.attitude[3] = w;
}

void InputOnFocusLost() {}
void InputOnPauseChanged() {}

void ResetTouchInputForTesting() {
    s_State.touchFrame = 0;
    s_State.initialized = false;
    ResetTouches();
    for (TouchSlot& slot : s_State.frame) slot = TouchSlot{};
    s_State.ignoredViews.clear();
    s_State.mainViewViews.clear();
    s_State.previousTouchesDown = 0;
    s_State.previousMean = Vector2f(0.0f, 0.0f);
    s_State.previousButton[0] = s_State.previousButton[1] = false;
}
