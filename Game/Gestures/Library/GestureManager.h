#pragma once
#include <cstdint>

#include "Game/Gestures/Library/Finger.h"
#include "Game/Gestures/Library/GestureTypes.h"
#include "Game/Gestures/Library/SwipeSegment.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

class GestureRecognizer;

// A class-wide event of the gesture manager: its handler type, its slot
// (empty until a handler is added), add and remove, and the raise the
// manager alone calls. A change made while it is raised counts from the
// next raise.
#define GESTURE_EVENT(Name, ...)                                                                        \
public:                                                                                                 \
    using Name##Handler = sr::Delegate<void(__VA_ARGS__)>;                                              \
    SR_STATIC_FIELD(sr::Ref<Name##Handler>, Name);                                                      \
                                                                                                        \
public:                                                                                                 \
    static void Add##Name(const sr::Ref<Name##Handler>& handler) { Name = sr::Combine(Name, handler); } \
    static void Remove##Name(const sr::Ref<Name##Handler>& handler) { Name = sr::Remove(Name, handler); } \
    template<class... A>                                                                                \
    static void Raise##Name(const A&... args) {                                                         \
        const sr::Ref<Name##Handler> handlers = Name;                                                   \
        if (handlers != nullptr) handlers->Invoke(args...);                                             \
    }

// The spine of the gesture library: one component in the scene polls a
// fixed array of fingers every frame, runs each through its press, rest,
// move and drag states, watches the first two fingers for pinches and
// rotations, cuts dragging fingers' paths into direction segments, and
// announces everything through class-wide events the recognizers listen
// to. Subclasses supply the fingers (touch or mouse).
class GestureManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GestureManager, OrvanEngine::ScriptBehaviour);

public:
    using Fingers = sr::Array<sr::Ref<Finger>>;
    using SegmentLists = sr::Array<sr::Ref<FingerSegmentList>>;
    using Recognizers = System::Collections::Generic::List<sr::Ref<GestureRecognizer>>;
    static constexpr int32_t kHistory = 16;

    SR_FIELD(float, turnLength) = 100;
    SR_FIELD(float, minSegmentLength) = 2;
    SR_FIELD(float, sectorTolerance) = 15;
    SR_NONSERIALIZED_FIELD(int32_t, activeFingers) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Fingers>, fingers);
    SR_NONSERIALIZED_FIELD(float, pinchMaxDot) = -0.7f;
    SR_NONSERIALIZED_FIELD(sr::Ref<Fingers>, fingerPair);
    SR_NONSERIALIZED_FIELD(bool, isPinching) = false;
    SR_NONSERIALIZED_FIELD(bool, isRotating) = false;
    SR_NONSERIALIZED_FIELD(int32_t, openFingers) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, trackedFingers) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<SegmentLists>, segmentLists);

    SR_STATIC_FIELD(sr::Ref<GestureManager>, instance);
    SR_STATIC_FIELD(bool, segmentsInProgress) = false;
    SR_STATIC_FIELD(int32_t, pinchUsers) = 0;
    SR_STATIC_FIELD(int32_t, rotationUsers) = 0;
    SR_STATIC_FIELD(int32_t, segmentUsers) = 0;
    SR_STATIC_FIELD(bool, pinchEnabled) = false;
    SR_STATIC_FIELD(bool, rotationEnabled) = false;
    SR_STATIC_FIELD(bool, segmentTrackingEnabled) = false;
    SR_STATIC_FIELD(bool, twoFingerEnabled) = false;
    SR_STATIC_FIELD(float, dragStartSqrDistance) = 25;
    SR_STATIC_FIELD(float, segmentShortLength) = 50;
    SR_STATIC_FIELD(sr::Ref<Recognizers>, recognizers);  // made at first use
    // Half the width of the straight direction sectors, from the manager
    // that started last.
    SR_STATIC_FIELD(float, sectorHalfWidth) = 15;
    SR_STATIC_FIELD(float, pinchMinDelta) = 0.02f;
    SR_STATIC_FIELD(float, rotationMaxDot) = -0.7f;
    SR_STATIC_FIELD(float, rotationStartAngle) = 0.5f;
    SR_STATIC_FIELD(OrvanEngine::Vector2, referenceDirection) = OrvanEngine::Vector2{1, 0};

    GESTURE_EVENT(FingerTouchChanged, sr::Ref<Finger>, bool)
    GESTURE_EVENT(FingerDown, sr::Ref<Finger>)
    GESTURE_EVENT(FingerMoved, sr::Ref<Finger>)
    GESTURE_EVENT(FingerUp, sr::Ref<Finger>)
    GESTURE_EVENT(StationaryBegin, sr::Ref<Finger>, OrvanEngine::Vector2)
    GESTURE_EVENT(Stationary, sr::Ref<Finger>, float)
    GESTURE_EVENT(StationaryEnd, sr::Ref<Finger>, OrvanEngine::Vector2, float)
    GESTURE_EVENT(MoveBegin, sr::Ref<Finger>, OrvanEngine::Vector2)
    GESTURE_EVENT(Move, sr::Ref<Finger>, OrvanEngine::Vector2)
    GESTURE_EVENT(MoveEnd, sr::Ref<Finger>, OrvanEngine::Vector2)
    GESTURE_EVENT(DragBegin, sr::Ref<Finger>)
    GESTURE_EVENT(Drag, sr::Ref<Finger>, OrvanEngine::Vector2, OrvanEngine::Vector2)
    GESTURE_EVENT(DragEnd, sr::Ref<Finger>)
    GESTURE_EVENT(PinchBegin, sr::Ref<Finger>, sr::Ref<Finger>, PinchAxis, float)
    GESTURE_EVENT(Pinch, sr::Ref<Finger>, sr::Ref<Finger>, PinchAxis, float)
    GESTURE_EVENT(PinchEnd, sr::Ref<Finger>, sr::Ref<Finger>)
    GESTURE_EVENT(SegmentsComplete, sr::Ref<Fingers>, sr::Ref<SegmentLists>, int32_t)
    GESTURE_EVENT(SegmentTrackEnded)
    GESTURE_EVENT(SegmentDirection, sr::Ref<Finger>, SwipeDirection, int32_t)
    GESTURE_EVENT(RotateBegin, sr::Ref<Finger>, sr::Ref<Finger>)
    GESTURE_EVENT(Rotate, sr::Ref<Finger>, sr::Ref<Finger>, float)
    GESTURE_EVENT(RotateEnd, sr::Ref<Finger>, sr::Ref<Finger>)
    GESTURE_EVENT(SegmentAdded, sr::Ref<SwipeSegment>)

public:
    void Construct() override;

    static sr::Ref<GestureManager> get_Instance() { return instance; }
    static bool get_SegmentsInProgress() { return segmentsInProgress; }

    // The use counters that switch the costly features on and off.
    static void AddPinchUser();
    static void RemovePinchUser();
    static void AddRotationUser();
    static void RemoveRotationUser();
    static void AddSegmentUser();
    static void RemoveSegmentUser();

    static void RegisterRecognizer(const sr::Ref<GestureRecognizer>& recognizer);
    static void UnregisterRecognizer(const sr::Ref<GestureRecognizer>& recognizer);
    static void UnregisterAllRecognizers();
    static int32_t RegisteredCount() { return recognizers == nullptr ? 0 : recognizers->get_Count(); }
    static bool IsRegistered(const sr::Ref<GestureRecognizer>& recognizer);

    // The direction arithmetic of the whole library.
    static SwipeDirection GetDirection(OrvanEngine::Vector2 from, OrvanEngine::Vector2 to);
    // Equal, or Any on either side, or compass neighbours; None matches
    // only itself and the rules 1-6 are taken as they stand.
    static bool DirectionsMatch(SwipeDirection a, SwipeDirection b);
    static sr::Ref<sr::Array<SwipeDirection>> GetNeighbours(SwipeDirection direction);
    static float SignedAngle(OrvanEngine::Vector2 a, OrvanEngine::Vector2 b);
    // One straight segment for a path that never really turns, else the
    // path as it is.
    sr::Ref<FingerSegmentList> SimplifySegments(const sr::Ref<FingerSegmentList>& list) const;

    virtual int32_t get_MaxFingers() const = 0;
    virtual sr::Ref<Finger> CreateFinger(int32_t slot) = 0;
    virtual bool get_IsTouchInput() const = 0;
    virtual void UpdateFinger(const sr::Ref<Finger>& finger);

    // The per-finger step's pieces, also stepped by the tests.
    OrvanEngine::Vector2 HistorySample(const sr::Ref<Finger>& finger, int32_t age) const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    virtual void Awake();
    virtual void Start();
    virtual void Update();

private:
    void PressFinger(const sr::Ref<Finger>& finger, float now);
    void ReleaseFinger(const sr::Ref<Finger>& finger, float now);
    void MoveFinger(const sr::Ref<Finger>& finger, float now);
    void RestFinger(const sr::Ref<Finger>& finger, OrvanEngine::Vector2 point, float now);
    void TwoFingerStep(int32_t count);
    void RotationStep(const sr::Ref<Finger>& f0, const sr::Ref<Finger>& f1, OrvanEngine::Vector2 prev,
                      OrvanEngine::Vector2 cur);

    // Segment tracking.
    int32_t HistoryRow(const sr::Ref<Finger>& finger) const;
    void PushHistory(const sr::Ref<Finger>& finger);
    void ClearHistory(int32_t row);
    void OpenSegment(const sr::Ref<Finger>& finger);
    sr::Ref<SwipeSegment> CurrentSegment(const sr::Ref<Finger>& finger);
    void StepSegmentDirection(const sr::Ref<Finger>& finger);
    void Split(const sr::Ref<Finger>& finger, SwipeDirection newDirection);
    void CloseSegments(const sr::Ref<Finger>& finger);
    void CompleteTrack();
    void CancelTrack();
    void ResetSegmentTrack();

    struct Measure {
        bool ok = false;
        SwipeDirection direction = SwipeDirection::None;
        float length = 0, speed = 0;
    };
    Measure MeasureSegment(const sr::Ref<Finger>& finger, OrvanEngine::Vector2 start, OrvanEngine::Vector2 end) const;

    using History = sr::Array<OrvanEngine::Vector2>;
    SR_PRIVATE_FIELD(sr::Ref<History>, positionHistory);  // MaxFingers rows of kHistory, newest first
    SR_PRIVATE_FIELD(bool, directionChangePending) = false;
};

}  // namespace Game
