#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/ScriptEvent.h"
#include "ScriptAPI/Texture.h"

namespace Showcase {

// The rendering side of the script API from script code, on a camera's
// object: a quad mesh and a checker texture made at its start, a material
// of the named shader, the quad drawn every frame, a zigzag of lines drawn
// over the frame after the camera renders, and its event invoked once a
// frame (the level stores a call to LogFrame in it).
class RenderShowcase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", RenderShowcase, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, shaderName);
    SR_FIELD(sr::Ref<OrvanEngine::Events::ScriptEvent>, onFrame);

    // Logs "RenderShowcase stored call in frame N".
    void LogFrame();
    SR_METHOD(LogFrame);

private:
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Mesh>, m_Quad);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Texture2D>, m_Checker);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Material>, m_Material);

    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnPostRender);
    void Start();
    void Update();
    void OnPostRender();
};

}  // namespace Showcase
