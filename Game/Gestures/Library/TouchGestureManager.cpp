#include "Game/Gestures/Library/TouchGestureManager.h"

#include <algorithm>

namespace Game {

using OrvanEngine::Touch;

sr::Ref<Finger> TouchGestureManager::CreateFinger(int32_t slot) { return sr::New<TouchFinger>(slot, this); }

bool TouchGestureManager::IsSlotMapped(const sr::Ref<Finger>& finger) const {
    return touchSlotMap != nullptr && finger->index < touchSlotMap->Length() && (*touchSlotMap)[finger->index] != -1;
}

Touch TouchGestureManager::GetMappedTouch(const sr::Ref<Finger>& finger) const {
    if (!IsSlotMapped(finger)) return Touch{};
    return (*frameTouches)[(*touchSlotMap)[finger->index]];
}

void TouchGestureManager::Start() {
    if (input == nullptr) input = sr::New<GestureInput>();
    touchSlotMap = SlotMap::New(get_MaxFingers());
    slotFingerIds = SlotMap::New(get_MaxFingers());
    for (int32_t i = 0; i < touchSlotMap->Length(); ++i) (*touchSlotMap)[i] = (*slotFingerIds)[i] = -1;
    GestureManager::Start();
}

void TouchGestureManager::Update() {
    MapTouches();
    GestureManager::Update();
}

void TouchGestureManager::MapTouches() {
    if (touchSlotMap == nullptr) return;
    frameTouches = input->Touches();
    const int32_t count = frameTouches == nullptr ? 0 : std::min(input->TouchCount(), frameTouches->Length());
    const int32_t slots = touchSlotMap->Length();
    // A slot keeps the touch it pressed with while the touch lasts.
    for (int32_t s = 0; s < slots; ++s) {
        (*touchSlotMap)[s] = -1;
        for (int32_t t = 0; t < count && (*slotFingerIds)[s] != -1; ++t)
            if ((*frameTouches)[t].get_fingerId() == (*slotFingerIds)[s]) (*touchSlotMap)[s] = t;
        if ((*touchSlotMap)[s] == -1) (*slotFingerIds)[s] = -1;
    }
    // A new touch takes the first free slot; past the last slot it is not read.
    for (int32_t t = 0; t < count; ++t) {
        const int32_t id = (*frameTouches)[t].get_fingerId();
        bool mapped = false;
        for (int32_t s = 0; s < slots && !mapped; ++s) mapped = (*slotFingerIds)[s] == id;
        for (int32_t s = 0; s < slots && !mapped; ++s) {
            if ((*slotFingerIds)[s] != -1) continue;
            (*slotFingerIds)[s] = id;
            (*touchSlotMap)[s] = t;
            mapped = true;
        }
    }
}

}  // namespace Game
