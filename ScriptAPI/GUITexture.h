#pragma once
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GUIElement.h"

namespace OrvanEngine {

// A legacy GUI texture element.
class GUITexture : public GUIElement {
    SR_CLASS_IN("OrvanEngine", GUITexture, GUIElement);

public:
    // The colour the texture is tinted with.
    Color get_color();
    void set_color(Color value);
};

}  // namespace OrvanEngine
