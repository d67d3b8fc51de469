#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace OrvanEngine::UI {

// The image "UI" ("UI.dll") with the UI library's script classes.
// Idempotent.
sr::Image* RegisterImage_UI();

// Empties the library's process-wide state (rebuild queues, graphic lists,
// pools, stencil materials), as a fresh run has it; for test fixtures.
void ResetLibraryState();

}  // namespace OrvanEngine::UI
