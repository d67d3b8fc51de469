#pragma once
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/GUIElement.h"
#include "ScriptAPI/Material.h"

namespace OrvanEngine {

// A legacy GUI text element.
class GUIText : public GUIElement {
    SR_CLASS_IN("OrvanEngine", GUIText, GUIElement);

public:
    // The text shown; null sets the empty text.
    sr::Ref<System::String> get_text();
    void set_text(const sr::Ref<System::String>& value);
    // The material the text is drawn with (the element's own).
    sr::Ref<Material> get_material();
};

}  // namespace OrvanEngine
