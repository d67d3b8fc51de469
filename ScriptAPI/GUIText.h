#pragma once
#include "ScriptAPI/GUIElement.h"

namespace OrvanEngine {

// A legacy GUI text element.
class GUIText : public GUIElement {
    SR_CLASS_IN("OrvanEngine", GUIText, GUIElement);
};

}  // namespace OrvanEngine
