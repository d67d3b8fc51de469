#include "Game/Scene/MotionComponents.h"

#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void ForwardSpinner::Update() {
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->Rotate(transform->get_forward(),
                      DegreesPerSecond * OrvanEngine::Time::get_deltaTime() * transform->get_right().y);
}

void TextureScroller::Update() {
    offset = offset + scrollSpeed * OrvanEngine::Time::get_deltaTime();
    const sr::Ref<OrvanEngine::Renderer> renderer = get_renderer();
    if (!renderer->get_enabled()) return;
    const auto materials = renderer->get_materials();
    (*materials)[materialIndex]->SetTextureOffset(textureName, offset);
}

}  // namespace Game
