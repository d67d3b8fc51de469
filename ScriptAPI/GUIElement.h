#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// The base of the legacy GUI elements (their members come with the GUI script API).
class GUIElement : public Behaviour {
    SR_CLASS_IN("OrvanEngine", GUIElement, Behaviour);
};

}  // namespace OrvanEngine
