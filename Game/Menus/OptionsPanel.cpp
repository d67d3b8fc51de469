#include "Game/Menus/OptionsPanel.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/MenuPanelActions.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/ScreenOpeners.h"
#include "ScriptAPI/Application.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

void OptionsPanel::Awake() { InteractionBlocker::Register(sr::Ref<System::Object>(this), 0, nullptr); }

void OptionsPanel::OnEnable() {
    OneShotButton::OnEnable();
    if (musicToggle != nullptr) musicToggle->set_value(GameAudioManager::get_MusicEnabled());
    if (soundToggle != nullptr) soundToggle->set_value(GameAudioManager::get_SfxEnabled());
}

bool OptionsPanel::StartsOn(const sr::Ref<SaveDataSection>& root, std::string_view key) {
    const auto name = sr::Str(key);
    return !(root->HasKey(name) && root->GetFloat(name, 1.f) == 0.f);
}

void OptionsPanel::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    if (root.get() == nullptr) return;
    if (musicToggle != nullptr) musicToggle->set_value(StartsOn(root, SaveKeys::MusicOnKey));
    if (soundToggle != nullptr) soundToggle->set_value(StartsOn(root, SaveKeys::SfxOnKey));
    if (optionToggle != nullptr) optionToggle->set_value(GameOptions::GetOptionFlag());
}

bool OptionsPanel::ToggleValue(const sr::Ref<System::Object>& toggleObject, bool& value) {
    const auto object = sr::Ref<OrvanEngine::GameObject>(dynamic_cast<OrvanEngine::GameObject*>(toggleObject.get()));
    const auto toggle = object != nullptr ? object->GetComponent<Panelkit::UIToggle>() : nullptr;
    if (toggle == nullptr) return false;
    value = toggle->get_value();
    return true;
}

void OptionsPanel::MusicToggled(sr::Ref<System::Object> toggleObject) {
    if (bool on = false; ToggleValue(toggleObject, on)) GameAudioManager::set_MusicEnabled(on);
}

void OptionsPanel::SoundToggled(sr::Ref<System::Object> toggleObject) {
    if (bool on = false; ToggleValue(toggleObject, on)) GameAudioManager::set_SfxEnabled(on);
}

void OptionsPanel::OptionToggled(sr::Ref<System::Object> toggleObject) {
    if (bool on = false; ToggleValue(toggleObject, on)) GameOptions::SetOptionFlag(on);
}

void OptionsPanel::OpenScreen(std::string_view name) {
    if (TakeClick()) MenuScreens::Open(name);
}

void OptionsPanel::OpenAchievements() {
    if (!TakeClick()) return;
    EventBus::Send<Events::AchievementsRequested>();
    if (MenuPanelActions::HomeScreensMayOpen()) OpenNamedScreen(ScreenOpenerNames::AchievementListScreen);
}

// Without a connection the notice shows; with one, the online feature's
// object is asked (nothing when the scene has none).
void OptionsPanel::OpenOnline() {
    if (!TakeClick()) return;
    if (OrvanEngine::Application::get_internetReachability() == OrvanEngine::NetworkReachability::NotReachable) {
        MenuScreens::Open(PanelNames::NoConnectionScreen);
        return;
    }
    const auto online = OrvanEngine::GameObject::Find(sr::Str(ObjectNames::OnlineFeatureObject));
    if (online != nullptr)
        online->SendMessage(sr::Str(OnlineMessage), sr::Ref<System::Object>(get_gameObject()),
                            SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
