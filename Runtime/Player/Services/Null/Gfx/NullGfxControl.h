#pragma once
#include <cstdint>

// The controls of the device stand-in, for tests and tools. It is a device
// that is valid unless told otherwise.
namespace null_gfx {

// The next CreateGfxDevice answers false (once).
void FailNextDeviceCreation();
void SetValidState(bool valid);
// Whether HandleInvalidState makes the device valid again.
void SetRecoversFromInvalidState(bool recovers);
uint64_t GetPresentCount();
uint64_t GetFrameCount();  // BeginFrame calls
// No device, valid, recovering, counters zero.
void Reset();

}  // namespace null_gfx
