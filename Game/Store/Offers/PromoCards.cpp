#include "Game/Store/Offers/PromoCards.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Store/Offers/PromoCardParts.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Online/NativeAds.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/GameClock.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

using PromoCardParts::Str;
using PromoCardParts::Utf8;

using StringRef = sr::Ref<System::String>;

// --- Cards and schedule records ------------------------------------------------

PromoCard::PromoCard() {
    itemIds = StringArray::New(4);
    for (int32_t i = 0; i < 4; ++i) (*itemIds)[i] = sr::Str("");
}

bool PromoCard::SameAs(const PromoCard& other) const { return Utf8(textKey) == Utf8(other.textKey); }

PromoCard::StringRef PromoCard::ItemIdAt(int32_t index) const {
    if (itemIds == nullptr || index < 0 || index >= itemIds->Length()) return nullptr;
    return (*itemIds)[index];
}

// --- The chooser -----------------------------------------------------------------

// --- Conditions and candidate lists ----------------------------------------------

// --- The panel -------------------------------------------------------------------

}  // namespace Game
