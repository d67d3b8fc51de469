#include "Game/Store/Offers/PromoSchedule.h"

#include <algorithm>
#include <cmath>

#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Store/Offers/PromoCardParts.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoCardChooser.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using PromoCardParts::Str;
using PromoCardParts::Utf8;
using PromoCardParts::IsOnline;
using PromoCardParts::FindItem;
using PromoCardParts::IsAvailable;

using StringRef = sr::Ref<System::String>;

PromoSchedule::StringRef PromoSchedule::Key(std::string_view suffix) const {
    return sr::Str(Utf8(name) + std::string(suffix));
}

bool PromoSchedule::ItemsUsable() const {
    if (card == nullptr || card->itemIds == nullptr) return true;
    for (const auto& id : *card->itemIds) {
        const auto item = FindItem(id);
        if (item != nullptr && !IsAvailable(item)) return false;
    }
    return true;
}

bool PromoSchedule::IsDue(int32_t runs) {
    if (exhausted || !IsOnline() || !ItemsUsable()) return false;
    if (shown == 0) return runs >= minRuns;
    if (shown >= showLimit && !unlimited) {
        exhausted = true;
        return false;
    }
    const int32_t was = cooldownLeft;
    cooldownLeft = was - 1;
    return was < 2;
}

void PromoSchedule::MarkShown() {
    shown += 1;
    cooldownLeft = cooldown;
    Save();
}

void PromoSchedule::ApplyConfig() {
    const StringRef section = Str(PromoNames::ScheduleConfigSection);
    minRuns = GameConfig::GetInt(minRuns, section, Key(PromoNames::MinRunsSuffix));
    cooldown = GameConfig::GetInt(cooldown, section, Key(PromoNames::CooldownSuffix));
    unlimited = GameConfig::GetBool(unlimited, section, Key(PromoNames::UnlimitedSuffix));
    showLimit = GameConfig::GetInt(showLimit, section, Key(PromoNames::ShowLimitSuffix));
}

void PromoSchedule::Load(const sr::Ref<SaveDataSection>& root) {
    if (root != nullptr) shown = root->GetInt(Key(SaveKeys::PromoShownKeySuffix));
}

void PromoSchedule::Save() const { SaveData::SetInt(Key(SaveKeys::PromoShownKeySuffix), shown); }

}  // namespace Game
