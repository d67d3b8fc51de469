#include "Game/Save/SaveRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"

namespace Game {

void RegisterSaveClasses(sr::Image* i) {
    AddGameClass<SaveDataEntry>(i);
    i->Add<SaveDataOrigin>();
    AddGameClass<SaveDataSection>(i);
    AddGameClass<SaveDataSettings>(i);
    AddGameClass<SaveTriggerListener>(i);
    AddGameClass<SaveData>(i);
    AddGameClass<SaveDataLoader>(i);
    i->Add<BlockerKind>();
    AddGameClass<BlockerRegistration>(i);
    AddGameClass<InteractionBlocker>(i);
    AddGameClass<BlockerPlaceholder>(i);
}

}  // namespace Game
