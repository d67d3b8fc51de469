#include "Game/Store/OfferPromptRule.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game {

OfferPromptRule::OfferPromptRule() { offer = sr::New<PromoOffer>(); }

sr::Ref<System::String> OfferPromptRule::get_SaveKey() const {
    const sr::Ref<System::String> id = offer != nullptr && offer->id != nullptr ? offer->id : sr::Str("");
    return sr::Str(std::string(SaveKeys::OfferShownKeyPrefix) + sr::ToUpper(id.get())->ToUtf8() +
                   std::string(Names::OfferShownKeySuffix));
}

bool OfferPromptRule::ItemsPurchasable() const {
    if (offer == nullptr || offer->itemIds == nullptr) return true;
    for (const sr::Ref<System::String>& id : *offer->itemIds) {
        if (id == nullptr || id->get_Length() == 0) continue;
        const Store::ItemRef entry = Store::GetItemEntry(id, true);
        if (entry.get() == nullptr || !Store::CanBePurchased(entry)) return false;
    }
    return true;
}

bool OfferPromptRule::ShouldShow(int32_t statistic) {
    if (exhausted || !NetworkStatus::IsInternetReachable() || !ItemsPurchasable()) return false;
    shownCount = SaveData::get_Root()->GetInt(get_SaveKey(), 0);
    if (shownCount == 0) return statistic >= minRuns;
    if (!showWithoutLimit && shownCount >= maxShows) {
        exhausted = true;
        return false;
    }
    const int32_t left = countdown;
    countdown = left - 1;
    return left <= 1;
}

void OfferPromptRule::MarkShown() {
    ++shownCount;
    SaveData::SetInt(get_SaveKey(), shownCount);
    countdown = interval;
}

void OfferPromptRule::ApplyConfig() {
    if (!useConfig) return;
    const sr::Ref<System::String> section = sr::Str(Names::OfferConfigSection);
    const std::string id = configId != nullptr ? configId->ToUtf8() : std::string();
    const auto key = [&](std::string_view suffix) { return sr::Str(id + std::string(suffix)); };
    minRuns = GameConfig::GetInt(minRuns, section, key(Names::OfferMinRunsSuffix));
    interval = GameConfig::GetInt(interval, section, key(Names::OfferIntervalSuffix));
    showWithoutLimit = GameConfig::GetBool(showWithoutLimit, section, key(Names::OfferUnlimitedSuffix));
    maxShows = GameConfig::GetInt(maxShows, section, key(Names::OfferMaxShowsSuffix));
}

}  // namespace Game
