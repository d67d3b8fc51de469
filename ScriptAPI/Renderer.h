#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// The base of renderers (its members come with the rendering script API).
class Renderer : public Component {
    SR_CLASS_IN("OrvanEngine", Renderer, Component);
};

}  // namespace OrvanEngine
