#pragma once
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GUIElement.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Texture.h"

namespace OrvanEngine {

// A legacy GUI texture element.
class GUITexture : public GUIElement {
    SR_CLASS_IN("OrvanEngine", GUITexture, GUIElement);

public:
    // The colour the texture is tinted with.
    Color get_color();
    void set_color(Color value);
    // The texture drawn.
    sr::Ref<Texture> get_texture();
    void set_texture(const sr::Ref<Texture>& value);
    // The pixel rectangle added to the element's place on the screen.
    Rect get_pixelInset();
    void set_pixelInset(Rect value);
};

}  // namespace OrvanEngine
