#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace Showcase {

// The image "Showcase" ("Showcase.dll") with the showcase's script
// components. Idempotent.
sr::Image* RegisterImage_Showcase();

}  // namespace Showcase
