#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace OrvanEngine {

// Registers the engine image "OrvanEngine" ("OrvanEngine.dll") with every
// class of the script API and, unless the bridge has installed its own, the
// default liveness rule: an engine object is alive while it points at its
// native object. Idempotent.
sr::Image* RegisterImage_OrvanEngine();

}  // namespace OrvanEngine
