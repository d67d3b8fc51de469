// The screen fade overlay: made, re-layered, re-textured and destroyed.
#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenDefaults.h"
#include "ScriptAPI/GUITexture.h"

namespace Game {

namespace {

bool OverlayPresent() { return TweenEngine::fadeOverlay != nullptr; }

// Without its GUI texture (removed by other code): a null reference.
sr::Ref<OrvanEngine::GUITexture> OverlayTexture() {
    sr::Ref<OrvanEngine::GUITexture> texture = TweenEngine::fadeOverlay->get_guiTexture();
    if (texture == nullptr) sr::detail::ThrowNullReference();
    return texture;
}

}  // namespace

TweenEngine::GameObjectRef TweenEngine::CreateFadeOverlay(const sr::Ref<OrvanEngine::Texture>& texture,
                                                          int32_t depth) {
    if (OverlayPresent()) return nullptr;
    fadeOverlay = OrvanEngine::GameObject::Create(sr::Str(FadeOverlayName));
    fadeOverlay->get_transform()->set_position(OrvanEngine::Vector3(0.5f, 0.5f, static_cast<float>(depth)));
    fadeOverlay->AddComponent(sr::Str("GUITexture"));
    const sr::Ref<OrvanEngine::GUITexture> element = OverlayTexture();
    element->set_texture(texture);
    element->set_color(OrvanEngine::Color(0.5f, 0.5f, 0.5f, 0.0f));
    return fadeOverlay;
}

TweenEngine::GameObjectRef TweenEngine::CreateFadeOverlay(const sr::Ref<OrvanEngine::Texture>& texture) {
    return CreateFadeOverlay(texture, TweenDefaults::screenFadeDepth);
}

TweenEngine::GameObjectRef TweenEngine::CreateFadeOverlay() {
    if (OverlayPresent()) return nullptr;
    return CreateFadeOverlay(MakeScreenTexture(OrvanEngine::Color::get_black()));
}

void TweenEngine::SetFadeOverlayDepth(int32_t depth) {
    if (!OverlayPresent()) return;
    const sr::Ref<OrvanEngine::Transform> transform = fadeOverlay->get_transform();
    const OrvanEngine::Vector3 at = transform->get_position();
    transform->set_position(OrvanEngine::Vector3(at.x, at.y, static_cast<float>(depth)));
}

// The reference stays; the engine's test reports the destroyed object
// absent from the next frame's sweep on.
void TweenEngine::DestroyFadeOverlay() {
    if (OverlayPresent()) OrvanEngine::Object::Destroy(fadeOverlay);
}

void TweenEngine::SwapFadeOverlayTexture(const sr::Ref<OrvanEngine::Texture>& texture) {
    if (OverlayPresent()) OverlayTexture()->set_texture(texture);
}

}  // namespace Game
