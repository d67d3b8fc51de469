// The device stand-in: nothing is drawn; a present goes to the application
// layer with the frame statistics, as a real device's present does.
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/Services/GfxServices.h"
#include "Runtime/Player/Services/Null/Gfx/NullGfxControl.h"

namespace {

struct State {
    bool present = false;
    bool failNextCreation = false;
    bool valid = true;
    bool recovers = true;
    bool insideFrame = false;
    uint64_t presents = 0;
    uint64_t frames = 0;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

namespace gfx_services {

bool CreateGfxDevice() {
    State& s = GetState();
    if (s.failNextCreation) {
        s.failNextCreation = false;
        return false;
    }
    s.present = true;
    return true;
}

bool IsGfxDevicePresent() { return GetState().present; }
EngineString CheckGPUSupport() { return EngineString(); }
bool IsValidState() { return GetState().valid; }

bool HandleInvalidState() {
    State& s = GetState();
    if (s.recovers) s.valid = true;
    return s.valid;
}

bool IsInsideFrame() { return GetState().insideFrame; }

void BeginFrame() {
    State& s = GetState();
    s.insideFrame = true;
    ++s.frames;
}

void EndFrame() { GetState().insideFrame = false; }

void PresentFrameToTarget() {
    ++GetState().presents;
    CallbackPresentWithFrameStats();
}

void ResetFrameStats() {}
void BeginFrameStats() {}
void FinishRendering() {}
void InvalidateState() {}

}  // namespace gfx_services

namespace null_gfx {

void FailNextDeviceCreation() { GetState().failNextCreation = true; }
void SetValidState(bool valid) { GetState().valid = valid; }
void SetRecoversFromInvalidState(bool recovers) { GetState().recovers = recovers; }
uint64_t GetPresentCount() { return GetState().presents; }
uint64_t GetFrameCount() { return GetState().frames; }
void Reset() { GetState() = State(); }

}  // namespace null_gfx
