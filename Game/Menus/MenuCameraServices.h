#pragma once
// The least menu camera the focus driver steers: its two focus targets, its
// busy flag, and the moves asked of it, kept so that a later camera can take
// the calls. The "camera manager" of the menus is its current instance.
#include <cstdint>

#include "Game/Menus/PanelNavigator.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class MenuCamera : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuCamera, OrvanEngine::ScriptBehaviour);

public:
    using FocusRef = sr::Ref<CameraFocusTarget>;

    SR_FIELD(FocusRef, From);
    SR_FIELD(FocusRef, To);
    SR_FIELD(bool, busy) = false;
    SR_NONSERIALIZED_FIELD(float, blendTime) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, markersFor) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, moves) = 0;
    SR_NONSERIALIZED_FIELD(bool, active) = false;

    SR_STATIC_FIELD(sr::Ref<MenuCamera>, Current);

    static sr::Ref<MenuCamera> get_Current() { return Current; }
    static bool IsBusy() { return Current != nullptr && Current->busy; }
    // The menus' camera manager switching to a camera.
    static void Activate(const sr::Ref<MenuCamera>& camera) {
        if (camera != nullptr) camera->active = true;
    }
    void SetTargets(const FocusRef& from, const FocusRef& to) {
        From = from;
        To = to;
    }
    void StartBlend(float seconds) { blendTime = seconds; }
    void PlaceMarkers(int32_t direction) { markersFor = direction; }
    void MoveAlong(int32_t, int32_t, int32_t) { ++moves; }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() { Current = sr::Ref<MenuCamera>(this); }
    void OnDestroy() {
        if (Current.get() == this) Current = nullptr;
    }
};

}  // namespace Game
