#include "Game/Characters/CharacterScreenServices.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Menus/MenuScreenManager.h"

namespace Game {

void CharacterOfferScreen::Open() {
    ++openings;
    MenuScreenManager::FindScreen(sr::Str(ScreenName));
}

void CharacterSelectionHelper::OfferCharacter9() {
    if (CharacterSelection::IsCharacterUnlocked(CharacterSelection::kSpecialCharacter)) return;
    MenuScreenManager::FindScreen(sr::Str(ScreenName));
}

}  // namespace Game
