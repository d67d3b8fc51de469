#include "Game/Characters/CharactersRegistration.h"

#include "Game/Characters/CharacterModelLoader.h"
#include "Game/Characters/CharacterOfferPanel.h"
#include "Game/Characters/CharacterScreen.h"
#include "Game/Characters/CharacterScreenContentChecks.h"
#include "Game/Characters/CharacterScreenServices.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Characters/OwnedCharacterPanel.h"
#include "Game/Framework/GameStatics.h"

namespace Game {

void RegisterCharactersClasses(sr::Image* i) {
    // The character's model and the environment's scenes.
    AddGameClass<CharacterDownload>(i);
    AddGameClass<CharacterModelLoader>(i);
    AddGameClass<CharacterInfo>(i);
    AddGameClass<CharacterSelection>(i);
    i->Add<CharacterId>();
    i->Add<UpgradeRow>();
    AddGameClass<CharacterUnlocks>(i);
    AddGameClass<CharacterOfferScreen>(i);
    AddGameClass<CharacterOfferPanel>(i);
    AddGameClass<OwnedCharacterPanel>(i);
    AddGameClass<CharacterSelectionHelper>(i);
    AddGameClass<ContentWidget>(i);
    AddGameClass<CharacterScreen>(i);
    AddCharacterScreenContentChecks();
}

}  // namespace Game
