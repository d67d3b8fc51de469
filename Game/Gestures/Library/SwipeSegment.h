#pragma once
#include <cstdint>

#include "Game/Gestures/Library/Finger.h"
#include "Game/Gestures/Library/GestureTypes.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

// A straight piece of a finger's path, labelled with one direction.
class SwipeSegment : public System::Object {
    SR_CLASS(SwipeSegment, System::Object);

public:
    SwipeSegment() = default;
    // A new segment after the given one (none for the first of a path).
    explicit SwipeSegment(const sr::Ref<SwipeSegment>& before);

    SwipeDirection direction = SwipeDirection::None;
    float length = 0;
    float speed = 0;
    float startTime = 0;
    float endTime = 0;
    OrvanEngine::Vector2 startPoint;
    OrvanEngine::Vector2 endPoint;
    bool copied = false;  // a copy the shape matcher made

    sr::Ref<Finger> get_Finger() const { return finger; }
    sr::Ref<SwipeSegment> get_Previous() const { return previous; }
    sr::Ref<SwipeSegment> get_Next() const { return next; }

    void Begin(const sr::Ref<Finger>& drawnBy, OrvanEngine::Vector2 point, SwipeDirection towards);
    void Finish(SwipeDirection towards, float measuredLength, float measuredSpeed);
    // Takes over the other's end, its successor and its length.
    void MergeWith(const sr::Ref<SwipeSegment>& other);
    // Stretches to the other's end (useEnd) or start, and measures again.
    void Extend(bool useEnd, SwipeDirection towards, const sr::Ref<SwipeSegment>& other);
    // Every field but the links to the neighbours; marks this a copy.
    void CopyFrom(const sr::Ref<SwipeSegment>& other);
    void set_Finger(const sr::Ref<Finger>& value) { finger = value; }

private:
    SR_PRIVATE_FIELD(sr::Ref<Finger>, finger);
    SR_PRIVATE_FIELD(sr::Ref<SwipeSegment>, previous);
    // The link forwards is weak: a path's segments would otherwise keep
    // each other alive for ever.
    SwipeSegment* next = nullptr;

    friend class GestureManager;
};

// One finger's segments in path order; the matchers note in isForward in
// which sense they read the path.
class FingerSegmentList : public System::Object {
    SR_CLASS(FingerSegmentList, System::Object);

public:
    using Segments = System::Collections::Generic::List<sr::Ref<SwipeSegment>>;

    void Construct() override;

    SR_NONSERIALIZED_FIELD(sr::Ref<Segments>, segments);
    bool isForward = true;

    int32_t Count() const { return segments->get_Count(); }
    sr::Ref<SwipeSegment> At(int32_t i) const { return (*segments)[i]; }
    sr::Ref<SwipeSegment> Last() const { return (*segments)[segments->get_Count() - 1]; }
    void Add(const sr::Ref<SwipeSegment>& segment) { segments->Add(segment); }
};

}  // namespace Game
