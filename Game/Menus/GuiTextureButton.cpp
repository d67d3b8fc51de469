#include "Game/Menus/GuiTextureButton.h"

#include "Game/Framework/EventBus.h"
#include "ScriptAPI/Input.h"

namespace Game {

void GuiTextureButton::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateAnnounced>(self);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    guiTexture = GetComponent<OrvanEngine::GUITexture>();
    isVisible = false;
    if (guiTexture == nullptr)
        throw sr::Error<System::InvalidOperationException>("A GUI texture button's object has no GUI texture");
}

void GuiTextureButton::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void GuiTextureButton::SetAlpha(bool visible) {
    OrvanEngine::Color colour = guiTexture->get_color();
    colour.a = visible ? 1.f : 0.f;
    guiTexture->set_color(colour);
}

void GuiTextureButton::Update() {
    Step(OrvanEngine::Input::GetMouseButtonUp(0), OrvanEngine::Input::get_mousePosition());
}

void GuiTextureButton::Step(bool released, OrvanEngine::Vector3 pointer) {
    if (guiTexture == nullptr) return;
    SetAlpha(isVisible);
    if (isVisible && released && guiTexture->HitTest(pointer)) OnClick();
}

}  // namespace Game
