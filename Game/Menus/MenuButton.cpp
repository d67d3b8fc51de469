#include "Game/Menus/MenuButton.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/PanelServices.h"
#include "ScriptAPI/Application.h"

namespace Game {

void MenuButton::Rate() {
    if (!TakeClick()) return;
    const bool regional = (MenuLinks::languageFlags & kRegionalLanguageFlag) != 0 || MenuLinks::regionalCountry;
    OrvanEngine::Application::OpenURL(sr::Str(regional ? RegionalStorePage : StorePage));
}

void MenuButton::OpenScreen() {
    if (TakeClick()) MenuScreens::Open(FixedScreen);
}

void MenuButton::OpenFixedAddress() {
    if (TakeClick()) OrvanEngine::Application::OpenURL(sr::Str(FixedAddress));
}

void MenuButton::OpenOwnAddress() {
    if (TakeClick() && !System::String::IsNullOrEmpty(url)) OrvanEngine::Application::OpenURL(url);
}

void MenuButton::Prompt() {
    if (TakeClick()) MenuLinks::ShowPrompt();
}

void MenuButton::LeaveToTitle() {
    if (!TakeClick()) return;
    Loadout::ClearEquipped();
    if (GameFlowManager::get_Exists()) GameFlowManager::SetStateDelayed(GameFlowState::Menu);
    CharacterSelection::currentCharacter = 0;
}

}  // namespace Game
