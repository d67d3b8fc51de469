#include "Game/Menus/GuiTextureButtons.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Texture.h"

namespace Game {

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
