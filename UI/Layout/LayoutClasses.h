#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace OrvanEngine::UI {

// The layout groups, the fitters and the canvas scaler, with their
// enumerations.
void AddLayoutClasses(sr::Image& image);

}  // namespace OrvanEngine::UI
