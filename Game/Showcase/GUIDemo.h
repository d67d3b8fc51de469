#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// The immediate-mode GUI in the showcase: a title label and a "Play" button
// drawn with the built-in skin; a press of the button logs "Play pressed".
class GUIDemo : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", GUIDemo, OrvanEngine::ScriptBehaviour);

public:
    // Places the button by automatic layout inside an area of the same
    // rectangle instead of by its rectangle.
    SR_FIELD(bool, useLayout) = false;

private:
    SR_METHOD(OnGUI);
    void OnGUI();
};

}  // namespace Showcase
