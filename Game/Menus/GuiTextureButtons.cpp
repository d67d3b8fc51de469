#include "Game/Menus/GuiTextureButtons.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Texture.h"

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

void FlowStateButton::Start() { EventBus::Listen<Events::GameFlowStateChanged>(sr::Ref<System::Object>(this)); }

void PlayButton::OnClick() { GameFlowManager::SetState(GameFlowState::Playing); }

void ResourceTextureLoader::SetTextureName(const sr::Ref<System::String>& name) {
    textureName = name;
    if (get_gameObject()->get_activeInHierarchy()) LoadTexture();
}

bool ResourceTextureLoader::FindWidget() {
    if (widget == nullptr) widget = GetComponent<Panelkit::UITexture>();
    return widget == nullptr;
}

void ResourceTextureLoader::LoadTexture() {
    if (widget == nullptr) return;
    const auto loaded = textureName == nullptr
                            ? nullptr
                            : OrvanEngine::Resources::Load(textureName, sr::GetSystemType<OrvanEngine::Texture>());
    widget->set_mainTexture(sr::Ref<OrvanEngine::Texture>(dynamic_cast<OrvanEngine::Texture*>(loaded.get())));
}

void ResourceTextureLoader::UnloadTexture() {
    if (widget == nullptr) return;
    if (widget->material != nullptr) widget->material->set_mainTexture(nullptr);
    widget->set_mainTexture(nullptr);
}

}  // namespace Game
