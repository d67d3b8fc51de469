#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/Library/InputGestureManagers.h"
#include "ScriptAPI/Input.h"

namespace Game {

// The gesture manager over the engine's touches. A touch keeps the slot it
// pressed in until it ends, whatever its place in the engine's array; a new
// touch takes the first free slot.
class TouchGestureManager : public GestureManager {
    SR_CLASS(TouchGestureManager, GestureManager);

public:
    using SlotMap = sr::Array<int32_t>;

    SR_FIELD(int32_t, maxTouches) = 5;
    SR_NONSERIALIZED_FIELD(sr::Ref<GestureInput>, input);  // the engine's unless set before Start
    SR_NONSERIALIZED_FIELD(sr::Ref<SlotMap>, touchSlotMap);  // per slot: the touch's index this frame, or -1

    int32_t get_MaxFingers() const override { return maxTouches; }
    sr::Ref<Finger> CreateFinger(int32_t slot) override;
    bool get_IsTouchInput() const override { return true; }

    bool IsSlotMapped(const sr::Ref<Finger>& finger) const;
    // The touch of the finger's slot; an empty touch for a free slot.
    OrvanEngine::Touch GetMappedTouch(const sr::Ref<Finger>& finger) const;

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() override;
    void Update() override;

private:
    void MapTouches();

    SR_PRIVATE_FIELD(sr::Ref<SlotMap>, slotFingerIds);  // per slot: the finger id it holds, or -1
    SR_PRIVATE_FIELD(sr::Ref<sr::Array<OrvanEngine::Touch>>, frameTouches);
};

}  // namespace Game
