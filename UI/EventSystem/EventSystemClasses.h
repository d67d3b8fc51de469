#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace OrvanEngine::UI {

// Adds the event system's classes (records, receivers, raycasters, the
// event system, input modules, event trigger) to the UI library's image.
void AddEventSystemClasses(sr::Image& image);
// Forgets the registered raycasters, the current event system and the
// dispatch's pooled lists.
void ResetEventSystemState();

}  // namespace OrvanEngine::UI
