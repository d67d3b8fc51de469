#pragma once
#include "ScriptAPI/GUIElement.h"

namespace OrvanEngine {

// A legacy GUI texture element.
class GUITexture : public GUIElement {
    SR_CLASS_IN("OrvanEngine", GUITexture, GUIElement);
};

}  // namespace OrvanEngine
