#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// Fills its game object's canvas renderer with one quad covering its rect
// transform: red on a screen overlay canvas, green on any other, drawn with
// the default canvas material.
class ShowcaseCanvasQuad : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", ShowcaseCanvasQuad, OrvanEngine::ScriptBehaviour);

    SR_METHOD(Start);
    void Start();
};

}  // namespace Showcase
