#pragma once

// Stands in for the touch table until the touch task brings it: the three
// life-cycle steps the start-up, the frame prologue and the quit call.
void InitTouchInput();
// Before each frame: touches not updated since the last frame become
// stationary.
void AgeTouches();
void ShutdownTouchInput();
bool IsTouchInputInitialized();
