#include "Runtime/Player/ApplicationLayer.h"

#include "Runtime/Player/PlayerLoop.h"

namespace {
ApplicationLayerCallbacks s_Callbacks;
int s_TargetFrameRate = -1;
}  // namespace

void SetApplicationLayerCallbacks(const ApplicationLayerCallbacks& callbacks) { s_Callbacks = callbacks; }
const ApplicationLayerCallbacks& GetApplicationLayerCallbacks() { return s_Callbacks; }

void CallbackPresentWithFrameStats() {
    if (s_Callbacks.present) s_Callbacks.present(GetPlayerFrameStats());
}

RenderingAPI GetSelectedRenderingAPI() {
    return s_Callbacks.selectedRenderingAPI ? s_Callbacks.selectedRenderingAPI() : apiNone;
}

void SetTargetFrameRate(int rate) {
    s_TargetFrameRate = rate;
    if (s_Callbacks.framerateChange) s_Callbacks.framerateChange(rate);
}

int GetTargetFrameRate() { return s_TargetFrameRate; }

int AppGetTargetFrameRate() {
    if (s_TargetFrameRate <= 0) return 30;
    if (s_TargetFrameRate > 60) return 60;
    return s_TargetFrameRate;
}
