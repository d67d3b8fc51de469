#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureTypes.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A straight piece of a path in space with its compass direction; says so
// in the log when it is made.
class DirectionSegment3D : public System::Object {
    SR_CLASS(DirectionSegment3D, System::Object);

public:
    SwipeDirection direction = SwipeDirection::None;
    OrvanEngine::Vector3 start;
    OrvanEngine::Vector3 end;

    DirectionSegment3D() = default;
    DirectionSegment3D(SwipeDirection towards, OrvanEngine::Vector3 from, OrvanEngine::Vector3 to);
    void SetPoint(bool isStart, float x, float y, float z);
};

// A chain of direction segments kept joined: moving a joint through either
// of its segments moves both.
class DirectionSegmentPath : public System::Object {
    SR_CLASS(DirectionSegmentPath, System::Object);

public:
    using Segments = System::Collections::Generic::List<sr::Ref<DirectionSegment3D>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<Segments>, segments);

    void Construct() override;
    void Add(const sr::Ref<DirectionSegment3D>& segment) { segments->Add(segment); }
    int32_t Count() const { return segments->get_Count(); }
    sr::Ref<DirectionSegment3D> At(int32_t i) const { return (*segments)[i]; }
    void SetPoint(int32_t index, bool isStart, float x, float y, float z);
};

// Keeps paths of direction segments.
class DirectionSegmentHolder : public System::Object {
    SR_CLASS(DirectionSegmentHolder, System::Object);

public:
    using Items = System::Collections::Generic::List<sr::Ref<DirectionSegmentPath>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<Items>, items);

    void Construct() override;
    void Add(const sr::Ref<DirectionSegmentPath>& item) { items->Add(item); }
};

}  // namespace Game
