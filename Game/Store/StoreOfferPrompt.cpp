#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Save/SaveKeys.h"

#include <cctype>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreOfferPopupScreen.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Texture.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

constexpr std::string_view kFirstKey = "OfferFirst", kIntervalKey = "OfferInterval", kMaxKey = "OfferMax",
                           kEnabledKey = "OfferEnabled", kPlatformsKey = "OfferPlatforms", kOfferItemKey = "OfferItem",
                           kTextsAKey = "OfferTextsA", kTextsBKey = "OfferTextsB", kIdKey = "OfferId",
                           kFlagKey = "OfferFlag", kImageKey = "OfferImage", kTextKey = "OfferText", kTextsCKey = "OfferTextsC",
                           kValueAKey = "OfferValueA", kValueBKey = "OfferValueB";

StringRef OfferStr(std::string_view text) { return sr::Str(text); }
StringRef Config(std::string_view key) { return GameConfig::GetString(nullptr, OfferStr(Names::TuningSection), OfferStr(key)); }
int32_t ConfigInt(std::string_view key, int32_t fallback) {
    return GameConfig::GetInt(fallback, OfferStr(Names::TuningSection), OfferStr(key));
}
sr::Ref<StoreOffer::TextArray> Parts(const StringRef& text) { return text->Split(u';'); }

// The loaded texture of that name; null for no name or none loaded.
sr::Ref<System::Object> OfferPromptImage(const StringRef& name) {
    if (name.get() == nullptr || name->get_Length() == 0) return nullptr;
    for (const sr::Ref<OrvanEngine::Texture2D>& texture : *OrvanEngine::Resources::FindObjectsOfTypeAll<OrvanEngine::Texture2D>())
        if (texture != nullptr && texture->get_name() == name) return texture;
    return nullptr;
}

// Flag 0x10 of a store item: not to be offered.
constexpr int32_t kPromptNotOfferedFlag = 0x10;

}  // namespace

std::function<bool(const sr::Ref<StoreOffer>&)> StoreOfferPrompt::showPopup = &StoreOfferPopupScreen::Show;

void StoreOfferPrompt::Awake() {
    Instance = sr::Ref<StoreOfferPrompt>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ProgressChanged>(self, EventBusPriority::First);
    EventBus::Listen<Events::LevelReady>(self);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::TransitionFinished>(self);
    EventBus::Listen<Events::SaveRequested>(self);
}

void StoreOfferPrompt::Start() { InteractionBlocker::Register(sr::Ref<System::Object>(this), BlockerKind::None, nullptr); }

void StoreOfferPrompt::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool StoreOfferPrompt::HoldsId(const StringRef& ids, int32_t id) {
    if (ids.get() == nullptr) return false;
    const std::string text = "|" + ids->ToUtf8() + "|", wanted = "|" + std::to_string(id) + "|";
    return text.find(wanted) != std::string::npos;
}

void StoreOfferPrompt::Configure() {
    if (!GameConfig::get_IsLoaded()) return;
    FirstThreshold = ConfigInt(kFirstKey, FirstThreshold);
    Interval = ConfigInt(kIntervalKey, Interval);
    MaxShows = ConfigInt(kMaxKey, MaxShows);
    const StringRef enabled = Config(kEnabledKey);
    if (enabled.get() == nullptr) return;
    if (!GameConfig::GetBool(false, OfferStr(Names::TuningSection), OfferStr(kEnabledKey))) {
        Offer = nullptr;
        return;
    }
    const StringRef platforms = Config(kPlatformsKey), textsA = Config(kTextsAKey), textsB = Config(kTextsBKey);
    OfferId = 0;
    if (platforms.get() == nullptr || textsA.get() == nullptr || textsB.get() == nullptr || Config(kIdKey).get() == nullptr)
        return;
    OfferId = ConfigInt(kIdKey, 0);
    const StringRef item = Config(kOfferItemKey);
    // An offer of an item the store does not know, or does not offer, does
    // not apply.
    if (item.get() != nullptr && item->get_Length() > 0) {
        const sr::Ref<StoreItem> entry = Store::GetItemEntry(item, true);
        if (entry.get() == nullptr || entry->Has(kPromptNotOfferedFlag)) return;
    }
    auto offer = sr::New<StoreOffer>();
    if (item.get() != nullptr && item->get_Length() > 0) offer->ItemId = item;
    offer->Image = OfferPromptImage(Config(kImageKey));
    offer->TextsA = Parts(textsA);
    offer->TextsB = Parts(textsB);
    if (const StringRef textsC = Config(kTextsCKey); textsC.get() != nullptr && textsC->get_Length() > 0)
        offer->TextsC = Parts(textsC);
    offer->Flag = GameConfig::GetBool(false, OfferStr(Names::TuningSection), OfferStr(kFlagKey));
    offer->Text = Config(kTextKey);
    offer->ValueA = ConfigInt(kValueAKey, 0);
    offer->ValueB = ConfigInt(kValueBKey, 0);
    Offer = offer;
    if (Loaded && !HoldsId(SeenOfferIds, OfferId)) {
        ShowCount = 0;
        LastShownStat = 0;
        CountersReset = true;
    }
    bool applies = false;
    for (const StringRef& part : *Parts(platforms)) {
        std::string lower = part->ToUtf8();
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == kPlatformToken) applies = true;
    }
    if (!applies) return;
    offer->Enabled = true;
    SavedOfferId = OfferId;
    if (!HoldsId(SeenOfferIds, OfferId))
        SeenOfferIds = sr::Str((SeenOfferIds.get() != nullptr ? SeenOfferIds->ToUtf8() : "") + "|" + std::to_string(OfferId));
}

bool StoreOfferPrompt::ShouldShow(int32_t stat) const {
    if (ShowCount == 0 && LastShownStat == 0) return stat > FirstThreshold;
    return stat - LastShownStat >= Interval && ShowCount < MaxShows;
}

void StoreOfferPrompt::TryShow() {
    const int32_t stat = PlayerStats::GetStat(0);
    if (!ShouldShow(stat) || !get_HasOffer() || !Offer->Enabled) return;
    if (!showPopup || !showPopup(Offer)) return;
    ++ShowCount;
    LastShownStat = stat;
    if (SavedOfferId != -1) {
        SaveData::SetInt(OfferStr(SaveKeys::OfferSavedIdKey), SavedOfferId);
        SaveData::SetString(OfferStr(SaveKeys::OfferSeenIdsKey), SeenOfferIds != nullptr ? SeenOfferIds : sr::Str(""));
    }
    // The show is written at once: a game ended before its next save (killed
    // by the system while the offer is up) would otherwise forget it and show
    // the offer again more often than its pacing allows.
    SaveData::Save(0);
}

void StoreOfferPrompt::Load(const sr::Ref<SaveDataSection>& section) {
    if (section == nullptr) return;
    SavedOfferId = section->GetInt(OfferStr(SaveKeys::OfferSavedIdKey), -1);
    SeenOfferIds = section->GetString(OfferStr(SaveKeys::OfferSeenIdsKey), sr::Str(""));
    if (!CountersReset) {
        ShowCount = section->GetInt(OfferStr(SaveKeys::OfferShowCountKey), 0);
        LastShownStat = section->GetInt(OfferStr(SaveKeys::OfferLastStatKey), 0);
    }
    Loaded = true;
}

void StoreOfferPrompt::Save() {
    SaveData::SetInt(OfferStr(SaveKeys::OfferShowCountKey), ShowCount);
    SaveData::SetInt(OfferStr(SaveKeys::OfferLastStatKey), LastShownStat);
    CountersReset = false;
}

}  // namespace Game
