#pragma once

// Captures the rendered frame into a PNG file (RGB, 8 bits a channel), at a
// whole multiple of the screen resolution for a super-size factor of 2 or
// more. The capture runs on the main thread before the frame is presented;
// a writer thread encodes and writes the file.

// Places the request taken at the next present (replacing one still pending).
void RequestScreenshot(const char* fileName, int superSize);
// Asked by the platform layer before it presents a frame.
bool IsScreenshotPending();
// Performs the pending request; called by the platform layer before presenting.
void TakePendingScreenshot();
// Waits until a running save has finished (engine shut-down).
void WaitForScreenshotWriter();
