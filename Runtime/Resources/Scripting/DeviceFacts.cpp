#include "Runtime/Resources/Scripting/DeviceFacts.h"

namespace {
// Installed once at start-up on the main thread, read by main-thread calls.
DeviceFacts s_Facts;
}  // namespace

void SetDeviceFacts(const DeviceFacts& facts) { s_Facts = facts; }
const DeviceFacts& GetDeviceFacts() { return s_Facts; }
