#include "Game/Store/OfferPromptList.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreOfferPopupScreen.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

// The string table's text of the key (the key itself without a table).
StringRef OfferPromptText(const StringRef& key) {
    return System::String::IsNullOrEmpty(key) ? sr::Str("") : Localization::TextOf(key);
}

}  // namespace

std::function<bool(const sr::Ref<StoreOffer>&)> OfferPromptList::showPopup = &StoreOfferPopupScreen::Show;

void OfferPromptList::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ConfigLoaded>(self);
    // After the configured store offer, which has the first say.
    EventBus::Listen<Events::GameFlowStateChanged>(self, EventBusPriority::Last);
}

// The configuration may have come before this object woke.
void OfferPromptList::Start() {
    if (GameConfig::get_IsLoaded()) ApplyConfig();
}

void OfferPromptList::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void OfferPromptList::ApplyConfig() {
    if (rules == nullptr) return;
    for (const sr::Ref<OfferPromptRule>& rule : *rules)
        if (rule != nullptr) rule->ApplyConfig();
}

sr::Ref<StoreOffer> OfferPromptList::MakeOffer(const sr::Ref<PromoOffer>& offer) {
    if (offer == nullptr || offer->itemIds == nullptr) return nullptr;
    for (const StringRef& id : *offer->itemIds) {
        if (System::String::IsNullOrEmpty(id)) continue;
        const sr::Ref<StoreItem> item = Store::GetItemEntry(id, true);
        if (item.get() == nullptr) return nullptr;
        auto shown = sr::New<StoreOffer>();
        shown->ItemId = id;
        shown->Enabled = true;
        shown->TextsA = sr::NewArray<StringRef>(1);
        (*shown->TextsA)[0] = OfferPromptText(item->titleKey);
        shown->TextsB = sr::NewArray<StringRef>(1);
        (*shown->TextsB)[0] = OfferPromptText(item->amountTextKey);
        return shown;
    }
    return nullptr;
}

bool OfferPromptList::TryShow() {
    if (rules == nullptr || !showPopup) return false;
    if (MenuScreenManager::get_Exists() && MenuScreenManager::get_IsScreenOpen()) return false;
    const int32_t runs = PlayerStats::GetStat(0);
    for (const sr::Ref<OfferPromptRule>& rule : *rules) {
        if (rule == nullptr || rule->offer == nullptr || !rule->offer->active || !rule->ShouldShow(runs)) continue;
        const sr::Ref<StoreOffer> shown = MakeOffer(OfferPromptRule::GetOffer(rule));
        if (shown == nullptr || !showPopup(shown)) continue;
        rule->MarkShown();
        // Written at once: a restart before the next save would show the
        // offer again as if it had not been seen.
        SaveData::Save(0);
        OrvanEngine::RunSummary::Append(sr::Str("store offer prompts"),
                                        sr::Str("shown ") + rule->offer->id + sr::Str(" runs " + std::to_string(runs) +
                                                                                     " count " + std::to_string(rule->shownCount)));
        return true;
    }
    return false;
}

}  // namespace Game
