#pragma once

// Registers the script internal calls of the UI classes (added by the
// module's registration).
void RegisterUIInternalCalls();
