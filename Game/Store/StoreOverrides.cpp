#include "Game/Store/StoreOverrides.h"

#include <cmath>
#include <limits>
#include <string>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "Game/Online/Uploader/BatchUploader.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
using Entries = ConfigParser::Entries;

sr::Ref<ConfigEntry> Key(const Entries& entries, std::string_view key) {
    return ConfigParser::FindKey(entries, sr::Str(key));
}

void Refuse(const sr::Ref<ConfigSection>& section, const sr::Ref<ConfigEntry>& entry) {
    OrvanEngine::Debug::LogWarning(sr::Str("StoreOverrides: refused key '") + entry->key + sr::Str("' = '") +
                                   (entry->value != nullptr ? entry->value : sr::Str("")) + sr::Str("' of section '") +
                                   section->name + sr::Str("'"));
}

// A present integer key: 0 without its bit when it does not parse; a
// negative one is refused and changes nothing.
void ReadInt(const sr::Ref<ConfigSection>& section, std::string_view key, int32_t& field, int32_t& flags, int32_t bit) {
    const sr::Ref<ConfigEntry> entry = Key(section->entries, key);
    if (entry.get() == nullptr) return;
    int32_t value = 0;
    const bool parsed = ConfigParser::TryGetInt(entry, value);
    if (parsed && value < 0) return Refuse(section, entry);
    field = value;
    if (parsed) flags |= bit;
}

// The same for a factor: a negative or non-finite one is refused.
void ReadFactor(const sr::Ref<ConfigSection>& section, std::string_view key, float& field, int32_t& flags,
                int32_t bit) {
    const sr::Ref<ConfigEntry> entry = Key(section->entries, key);
    if (entry.get() == nullptr) return;
    float value = 0;
    const bool parsed = ConfigParser::TryGetFloat(entry, value);
    if (parsed && (!std::isfinite(value) || value < 0)) return Refuse(section, entry);
    field = value;
    if (parsed) flags |= bit;
}

void ReadBool(const sr::Ref<ConfigSection>& section, std::string_view key, bool& field, int32_t& flags, int32_t bit) {
    const sr::Ref<ConfigEntry> entry = Key(section->entries, key);
    if (entry.get() == nullptr) return;
    bool value = false;
    const bool parsed = ConfigParser::TryGetBool(entry, value);
    field = value;
    if (parsed) flags |= bit;
}

// ceil(value × factor) within [0, 2^31 - 1].
int32_t Scaled(int32_t value, float factor) {
    const double product = std::ceil(double(value) * double(factor));
    if (!(product > 0)) return 0;
    return product >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                   : int32_t(product);
}

sr::Ref<sr::Array<int32_t>> Copy(const sr::Ref<sr::Array<int32_t>>& array) {
    const int32_t length = array != nullptr ? array->Length() : 0;
    auto copy = sr::Array<int32_t>::New(length);
    for (int32_t i = 0; i < length; ++i) (*copy)[i] = (*array)[i];
    return copy;
}

}  // namespace

// The baseline.

StoreItemBaseline::StoreItemBaseline(sr::Ref<StoreItem> item) : item(std::move(item)) {
    if (this->item.get() == nullptr) return;
    prices = Copy(this->item->levels->prices);
    currentPrices = Copy(this->item->levels->currentPrices);
    const StoreItemAmounts& a = *this->item->amounts;
    amounts = sr::Array<int32_t>::New(4);
    (*amounts)[0] = a.amount;
    (*amounts)[1] = a.bonusAmount;
    (*amounts)[2] = a.currentAmount;
    (*amounts)[3] = a.currentBonusAmount;
    count = this->item->count;
}

void StoreItemBaseline::Restore() const {
    item->levels->prices = Copy(prices);
    item->levels->currentPrices = Copy(currentPrices);
    StoreItemAmounts& a = *item->amounts;
    a.amount = (*amounts)[0];
    a.bonusAmount = (*amounts)[1];
    a.currentAmount = (*amounts)[2];
    a.currentBonusAmount = (*amounts)[3];
    item->count = count;
}

// The component.

void StoreOverrides::Awake() {
    instance = sr::Ref<StoreOverrides>(this);
    EventBus::Listen<Events::StoreReady>(sr::Ref<System::Object>(this), EventBusPriority::First);
}

StoreOverrides::EntryList& StoreOverrides::Items() {
    if (itemOverrides.get() == nullptr) itemOverrides = EntryList::New();
    return *itemOverrides;
}

void StoreOverrides::Reload() {
    if (instance == nullptr) return;
    instance->Items().Clear();
    instance->StartCoroutine(instance->DownloadRoutine());
}

void StoreOverrides::OnStoreReady() {
    if ((state & StoreOverridesState::Loaded) != 0)
        ApplyAll();
    else
        state |= StoreOverridesState::ApplyPending;
}

bool StoreOverrides::IsAllowedAddress(const StringRef& address) {
    if (address.get() == nullptr) return false;
    const std::string text = address->ToUtf8();
    return text.rfind("https://", 0) == 0 || text.rfind("file://", 0) == 0 ||
           (text.rfind("http://", 0) == 0 && Uploader::BatchSender::IsAllowedCollectionUrl(text));
}

std::string StoreOverrides::DocumentProblem(const StringRef& text) {
    if (text.get() == nullptr || text->Length() == 0) return "the document is empty";
    const Sections sections = ConfigParser::Parse(text);
    if (sections.get() == nullptr) return "the document does not read as sections";
    if (ConfigSection::FindByName(sections, sr::Str(StoreNames::GlobalOverrideSection)).get() != nullptr) return {};
    const StringRef name = sr::Str(StoreNames::ItemOverrideSection);
    for (int32_t i = 0; i < sections->Length(); ++i) {
        const sr::Ref<ConfigSection>& section = (*sections)[i];
        if (section.get() == nullptr || !(section->name == name) || section->entries.get() == nullptr) continue;
        const sr::Ref<ConfigEntry> id = Key(section->entries, StoreNames::OverrideIdKey);
        if (id.get() != nullptr && id->value.get() != nullptr) return {};
    }
    return "the document has no item override with an id and no global override";
}

sr::Coro StoreOverrides::DownloadRoutine() {
    const auto inRun = [](bool requested) {
        if (!GameFlowManager::get_Exists()) return false;
        const GameFlowState s = requested ? GameFlowManager::get_RequestedState() : GameFlowManager::get_CurrentState();
        return static_cast<int32_t>(s) == kRunState;
    };
    // The settings put their own download off during a run: waiting for
    // them then is waiting for the run too, and says so (else the flow's
    // transition, which waits for every load to finish or defer, never ends).
    while (!GameSettings::get_StaticFlag()) {
        if (inRun(true) || inRun(false)) state |= StoreOverridesState::Deferred;
        co_yield nullptr;
    }
    while (inRun(true)) {
        state |= StoreOverridesState::Deferred;
        co_yield nullptr;
    }
    while (inRun(false)) {
        state |= StoreOverridesState::Deferred;
        co_yield nullptr;
    }
    sr::Ref<WebRequest> requests[2];
    const int32_t entries[2] = {kUrlEntryA, kUrlEntryB};
    for (int32_t i = 0; i < 2; ++i) {
        const StringRef address = WebRequest::GetUrl(entries[i]);
        if (!IsAllowedAddress(address)) {
            OrvanEngine::Debug::LogWarning(sr::Str("StoreOverrides: URL entry " + std::to_string(entries[i]) +
                                                   " is neither an https:// nor a file:// address; not requested"));
            continue;
        }
        requests[i] = WebRequest::StartChecked(entries[i], &DocumentProblem);
        while (!requests[i]->get_IsDone()) co_yield requests[i]->get_Coroutine();
    }
    const auto good = [](const sr::Ref<WebRequest>& r) { return r.get() != nullptr && !r->get_Failed(); };
    if (!good(requests[0]) && !good(requests[1])) {
        state |= StoreOverridesState::LoadFailed;
        co_return;
    }
    std::string from;
    for (int32_t i : {0, 1})
        if (good(requests[i]))
            from += std::string(from.empty() ? "" : ", ") + WebRequest::EntryName(entries[i]) + " from " +
                    (requests[i]->get_Source().get() != nullptr ? requests[i]->get_Source()->ToUtf8() : "its address");
    sources = sr::Str(from);
    // B first, so that A's values win.
    for (int32_t i : {1, 0})
        if (good(requests[i]))
            if (const Sections sections = ConfigParser::Parse(requests[i]->get_Text()); sections.get() != nullptr)
                ParseDocument(sections);
    const bool applyNow = (state & (StoreOverridesState::ApplyPending | StoreOverridesState::Applied)) != 0;
    state = (state & ~StoreOverridesState::Deferred) | StoreOverridesState::Loaded;
    if (applyNow) ApplyAll();
}

// Parsing.

void StoreOverrides::ParseDocument(const Sections& sections) {
    ParseItemSections(sections);
    const sr::Ref<ConfigSection> global = ConfigSection::FindByName(sections, sr::Str(StoreNames::GlobalOverrideSection));
    if (global.get() == nullptr) return;
    if (globalOverride.get() == nullptr) globalOverride = sr::New<StoreOverrideEntry>();
    ParseEntry(global, *globalOverride);
}

void StoreOverrides::ParseItemSections(const Sections& sections) {
    const StringRef name = sr::Str(StoreNames::ItemOverrideSection);
    for (int32_t s = 0; s < sections->Length(); ++s) {
        const sr::Ref<ConfigSection>& section = (*sections)[s];
        if (section.get() == nullptr || !(section->name == name) || section->entries.get() == nullptr) continue;
        const sr::Ref<ConfigEntry> id = Key(section->entries, StoreNames::OverrideIdKey);
        if (id.get() == nullptr || id->value.get() == nullptr) continue;
        const uint32_t crc = Crc32::ComputeString(Store::NormaliseId(id->value), Crc32::CaseMode::AsIs);
        sr::Ref<StoreOverrideEntry> entry;
        for (const sr::Ref<StoreOverrideEntry>& e : Items())
            if (e->itemCrc == crc) {
                entry = e;
                break;
            }
        if (entry.get() == nullptr) {
            entry = sr::New<StoreOverrideEntry>();
            Items().Add(entry);
        }
        entry->itemCrc = crc;
        ParseEntry(section, *entry);
    }
}

void StoreOverrides::EnsurePriceCount(StoreOverrideEntry& entry, int32_t index) {
    if (entry.newPrices.get() != nullptr && entry.newPrices->Length() >= index + 1) return;
    auto grown = sr::Array<int32_t>::New(index + 1);
    // A level no key has priced yet keeps the item's own price.
    for (int32_t i = 0; i <= index; ++i)
        (*grown)[i] = entry.newPrices.get() != nullptr && i < entry.newPrices->Length() ? (*entry.newPrices)[i]
                                                                                       : StoreOverrideEntry::kNoPrice;
    entry.newPrices = grown;
}

void StoreOverrides::ParseEntry(const sr::Ref<ConfigSection>& section, StoreOverrideEntry& entry) {
    if (section->entries.get() == nullptr) return;
    int32_t& flags = entry.keyFlags;
    ReadBool(section, StoreNames::OverrideOwnedListedKey, entry.ownedListed, flags, StoreOverrideEntry::kOwnedListed);
    ReadBool(section, StoreNames::OverrideOnSaleKey, entry.onSale, flags, StoreOverrideEntry::kOnSale);
    ReadBool(section, StoreNames::OverrideRemovesAdsKey, entry.removesAds, flags, StoreOverrideEntry::kRemovesAds);
    ReadFactor(section, StoreNames::OverridePriceFactorKey, entry.priceFactor, flags, StoreOverrideEntry::kPriceFactor);
    ReadFactor(section, StoreNames::OverrideAmountFactorKey, entry.amountFactor, flags,
               StoreOverrideEntry::kAmountFactor);
    ReadFactor(section, StoreNames::OverrideBonusFactorKey, entry.bonusFactor, flags, StoreOverrideEntry::kBonusFactor);
    ReadInt(section, StoreNames::OverrideAmountKey, entry.newAmount, flags, StoreOverrideEntry::kAmount);
    ReadInt(section, StoreNames::OverrideBonusAmountKey, entry.newBonusAmount, flags, StoreOverrideEntry::kBonusAmount);
    ReadInt(section, StoreNames::OverrideCountKey, entry.newCount, flags, StoreOverrideEntry::kCount);
    // Level 0 has its own key; levels 1, 2, ... are read up to the first missing one.
    for (int32_t level = 0;; ++level) {
        const std::string key = level == 0 ? std::string(StoreNames::OverridePriceKey)
                                           : std::string(StoreNames::OverrideLevelPricePrefix) + std::to_string(level);
        if (Key(section->entries, key).get() == nullptr) {
            if (level == 0) continue;
            break;
        }
        EnsurePriceCount(entry, level);
        ReadInt(section, key, (*entry.newPrices)[level], flags, StoreOverrideEntry::kPrices);
    }
    if (const sr::Ref<ConfigEntry> ribbon = Key(section->entries, StoreNames::OverrideRibbonKey); ribbon.get() != nullptr)
        if (ConfigParser::TryGetString(ribbon, entry.newRibbonKey)) flags |= StoreOverrideEntry::kRibbon;
    if (const sr::Ref<ConfigEntry> currency = Key(section->entries, StoreNames::OverrideCurrencyKey);
        currency.get() != nullptr) {
        flags |= StoreOverrideEntry::kCurrency;
        const StringRef value = currency->value != nullptr ? sr::ToLowerInvariant(currency->value.get()) : sr::Str("");
        if (value == StoreNames::CurrencyNameStandard)
            entry.newCurrency = StoreCurrency::Standard;
        else if (value == StoreNames::CurrencyNamePremium)
            entry.newCurrency = StoreCurrency::Premium;
    }
}

// Applying.

sr::Ref<StoreItemBaseline> StoreOverrides::BaselineOf(const sr::Ref<StoreItem>& item) {
    if (baselines.get() == nullptr) baselines = BaselineList::New();
    for (const sr::Ref<StoreItemBaseline>& baseline : *baselines)
        if (baseline->item.get() == item.get()) return baseline;
    auto baseline = sr::New<StoreItemBaseline>(item);
    baselines->Add(baseline);
    return baseline;
}

void StoreOverrides::ApplyAll() {
    state &= ~StoreOverridesState::ApplyPending;
    int32_t retuned = 0;
    if (Store::instance.get() != nullptr)
        for (const sr::Ref<StoreItem>& item : Store::get_Items())
            if (item.get() != nullptr) {
                ApplyToItem(item);
                const uint32_t crc = Crc32::ComputeString(item->id, Crc32::CaseMode::Lower);
                for (const sr::Ref<StoreOverrideEntry>& entry : Items())
                    if (entry->itemCrc == crc) {
                        ++retuned;
                        break;
                    }
            }
    state |= StoreOverridesState::Applied;
    if (sources.get() != nullptr)
        OrvanEngine::Debug::Log(sr::Str("StoreOverrides: " + std::to_string(retuned) + " of " +
                                        std::to_string(Items().get_Count()) + " item overrides" +
                                        (globalOverride.get() != nullptr ? " and the global factors" : "") +
                                        " applied to the catalogue (" + sources->ToUtf8() + ")"));
}

void StoreOverrides::ApplyToItem(const sr::Ref<StoreItem>& item) {
    BaselineOf(item)->Restore();
    const uint32_t crc = Crc32::ComputeString(item->id, Crc32::CaseMode::Lower);
    for (const sr::Ref<StoreOverrideEntry>& entry : Items())
        if (entry->itemCrc == crc) {
            Apply(*item, *entry, true);
            break;
        }
    if (globalOverride.get() != nullptr) Apply(*item, *globalOverride, false);
}

void StoreOverrides::Apply(StoreItem& item, const StoreOverrideEntry& entry, bool perItem) {
    StoreItemAmounts& amounts = *item.amounts;
    sr::Array<int32_t>& current = *item.levels->currentPrices;
    if (!perItem) {
        if (entry.Has(StoreOverrideEntry::kAmountFactor))
            amounts.currentAmount = Scaled(amounts.currentAmount, entry.amountFactor);
        if (entry.Has(StoreOverrideEntry::kBonusFactor))
            amounts.currentBonusAmount = Scaled(amounts.currentBonusAmount, entry.bonusFactor);
        if (entry.Has(StoreOverrideEntry::kPriceFactor))
            for (int32_t i = 0; i < current.Length(); ++i) current[i] = Scaled(current[i], entry.priceFactor);
        return;
    }
    const bool sale = entry.Has(StoreOverrideEntry::kOnSale) && entry.onSale;
    if (entry.Has(StoreOverrideEntry::kOnSale)) item.Set(StoreItemFlags::OnSale, entry.onSale);
    if (entry.Has(StoreOverrideEntry::kOwnedListed)) item.Set(StoreItemFlags::OwnedListed, entry.ownedListed);
    if (entry.Has(StoreOverrideEntry::kRibbon)) item.ribbonKey = entry.newRibbonKey;
    if (entry.Has(StoreOverrideEntry::kRemovesAds)) item.Set(StoreItemFlags::RemovesAds, entry.removesAds);
    if (entry.Has(StoreOverrideEntry::kAmount)) {
        amounts.currentAmount = entry.newAmount;
        if (!sale) amounts.amount = entry.newAmount;
    }
    if (entry.Has(StoreOverrideEntry::kBonusAmount)) {
        amounts.currentBonusAmount = entry.newBonusAmount;
        if (!sale) amounts.bonusAmount = entry.newBonusAmount;
    }
    if (entry.Has(StoreOverrideEntry::kCount)) item.count = entry.newCount;
    if (entry.Has(StoreOverrideEntry::kPrices) && entry.newPrices.get() != nullptr)
        for (int32_t i = 0; i < entry.newPrices->Length() && i < current.Length(); ++i) {
            if ((*entry.newPrices)[i] == StoreOverrideEntry::kNoPrice) continue;
            current[i] = (*entry.newPrices)[i];
            if (!sale) (*item.levels->prices)[i] = (*entry.newPrices)[i];
        }
    if (entry.Has(StoreOverrideEntry::kCurrency)) item.currency = entry.newCurrency;
}

}  // namespace Game
