#include "Game/Menus/MenuButton.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

std::string_view MenuButton::StorePageFor(int32_t languageBit, int32_t country) {
    return (languageBit & kRegionalLanguageFlag) != 0 || country == kRegionalCountry ? RegionalStorePage : StorePage;
}

void MenuButton::Rate() {
    if (!TakeClick()) return;
    const auto language = Localization::get_Language();
    const int32_t bit = language != nullptr ? static_cast<int32_t>(language->get_LanguageBit()) : 0;
    const auto page = sr::Str(StorePageFor(bit, static_cast<int32_t>(LanguageInfo::GetCountry())));
    OrvanEngine::RunSummary::Append(sr::Str("links opened"), page);
    OrvanEngine::Application::OpenURL(page);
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

// Back to the title with the first-run tutorial on again: no boosts for the
// run, the tutorial no longer skipped (the hero's four input gates open),
// its flags cleared and its hint objects active (the next run is guided
// from its first stage), the menu state behind the transition, and the
// first character chosen (pending until the menu shows).
void MenuButton::LeaveToTitle() {
    if (!TakeClick()) return;
    Loadout::ClearEquipped();
    TrackTutorial::SetTutorialSkipped(false);
    if (const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance(); tutorial != nullptr) tutorial->Enable();
    if (GameFlowManager::get_Exists()) GameFlowManager::SetStateDelayed(GameFlowState::Menu);
    const auto selection = CharacterSelection::get_Instance();
    if (selection != nullptr)
        selection->SelectCharacter(0);
    else
        CharacterSelection::currentCharacter = 0;
}

}  // namespace Game
