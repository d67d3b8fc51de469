#pragma once

// Registers the script internal calls of the UI classes (added by the canvas
// scripting registration).
void RegisterUIInternalCalls();
