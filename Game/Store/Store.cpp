#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreServices.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Resources.h"

namespace Game {

namespace {

constexpr int32_t kAdvertsFeature = 3;
// No real-money currency exists: an item stored with it is not for sale.
constexpr int32_t kRetiredCurrency = 2;

sr::Ref<System::String> LowerInvariant(const sr::Ref<System::String>& text) { return sr::ToLowerInvariant(text.get()); }

}  // namespace

// The records.

StoreLevelTable::StoreLevelTable()
    : prices(IntArray::New(kDefaultLevels)),
      currentPrices(IntArray::New(kDefaultLevels)),
      currencies(CurrencyArray::New(kDefaultLevels)) {}

void StoreLevelTable::Resize(int32_t count) {
    const auto resized = [count](auto& array) {
        using Array = typename std::remove_reference_t<decltype(*array)>;
        auto fresh = Array::New(count);
        for (int32_t i = 0; array.get() != nullptr && i < count && i < array->Length(); ++i) (*fresh)[i] = (*array)[i];
        array = fresh;
    };
    resized(prices);
    resized(currentPrices);
    resized(currencies);
}

// The device capabilities.

bool DeviceCapabilities::IsStat71Zero() { return PlayerStats::GetStat(Stats::FirstTimeFlag) == 0; }

DeviceCapabilities::CheckArray& DeviceCapabilities::get_Checks() {
    if (checks.get() == nullptr) {
        checks = CheckArray::New(kCheckCount);
        (*checks)[0] = CapabilityCheck::FromFunction(&DeviceCapabilities::AlwaysTrue);
        (*checks)[1] = CapabilityCheck::FromFunction(&DeviceCapabilities::IsStat71Zero);
        (*checks)[2] = CapabilityCheck::FromFunction(&NativeAds::IsVideoOfferAvailable);
        (*checks)[3] = CapabilityCheck::FromFunction(&NativeAds::IsRewardedVideoEnabled);
        (*checks)[4] = CapabilityCheck::FromCallable([] { return !FeatureRestrictions::IsFeatureBlocked(kAdvertsFeature); });
    }
    return *checks;
}

bool DeviceCapabilities::IsSupported(int32_t mask) {
    CheckArray& table = get_Checks();
    for (int32_t i = 0; i < kCheckCount; ++i)
        if ((mask & (1 << i)) != 0 && !table[i]->Invoke()) return false;
    return true;
}

// The catalogue's steps.

void Store::Initialise(StoreItem& item) {
    item.id = NormaliseId(item.id);
    if (item.amounts == nullptr) item.amounts = sr::New<StoreItemAmounts>();
    item.amounts->currentAmount = item.amounts->amount;
    item.amounts->currentBonusAmount = item.amounts->bonusAmount;
    if (static_cast<int32_t>(item.currency) == kRetiredCurrency) item.currency = StoreCurrency::Unavailable;
    item.baseCurrency = item.currency;
    if (item.levels == nullptr) item.levels = sr::New<StoreLevelTable>();
    StoreLevelTable& levels = *item.levels;
    if (levels.currentPrices == nullptr || levels.currentPrices->Length() != levels.get_Count())
        levels.Resize(levels.get_Count());
    for (int32_t i = 0; i < levels.get_Count(); ++i) (*levels.currentPrices)[i] = (*levels.prices)[i];
    if (item.kind == StoreItemKind::Action) item.category = kActionCategory;
    if (item.names != nullptr)
        for (int32_t i = 0; i < item.names->Length(); ++i)
            if (!System::String::IsNullOrEmpty((*item.names)[i])) (*item.names)[i] = LowerInvariant((*item.names)[i]);
    if (item.contents == nullptr) item.contents = StoreItem::StringList::New();
    if (item.contentsExclusive == nullptr) item.contentsExclusive = StoreItem::BoolList::New();
}

void Store::Awake() {
    instance = sr::Ref<Store>(this);
    for (const ItemRef& item : get_Items())
        if (item.get() != nullptr) Initialise(*item);
    InteractionBlocker::Register(sr::Ref<System::Object>(this), kLoadOrder, InteractionBlocker::KindArray::New(0));
}

void Store::Start() {
    ready = true;
    EventBus::Send<Events::StoreReady>();
}

Store::ItemList& Store::get_Items() {
    if (instance.get() == nullptr) throw sr::Error<System::InvalidOperationException>("no Store has woken");
    if (instance->items.get() == nullptr) instance->items = ItemList::New();
    return *instance->items;
}

// Lookups.

Store::StringRef Store::NormaliseId(const StringRef& id) {
    if (System::String::IsNullOrEmpty(id)) return sr::Str("");
    return sr::ToLower(id.get())->Replace(u' ', u'_');
}

Store::StringRef Store::GetVariantId(const StringRef& id) {
    // A content pack's own item may stand for the reward its progress has
    // reached: the pack's id mapping comes first (on the normalised id, as
    // every store lookup compares ids), then the variants.
    const StringRef resolved = BundleManager::ResolveItemId(NormaliseId(id));
    const sr::Ref<ConfigEntry> entry = GameConfig::FindEntry(sr::Str(StoreNames::StoreVariantsSection), resolved);
    if (entry.get() == nullptr) return resolved;
    return NormaliseId(entry->value);
}

sr::Ref<Store::VariantMap> Store::GetVariantMap() {
    const GameConfig::Entries section = GameConfig::FindSection(sr::Str(StoreNames::StoreVariantsSection));
    if (section.get() == nullptr || section->Length() == 0) return nullptr;
    auto map = VariantMap::New();
    for (const sr::Ref<ConfigEntry>& entry : *section) {
        const StringRef key = LowerInvariant(ConfigParser::StripKeySuffix(entry->key));
        if (map->ContainsKey(key.get())) continue;
        const sr::Ref<ConfigEntry> best = ConfigParser::FindKey(section, key);
        if (best.get() != nullptr && best->value.get() != nullptr) map->Add(key, LowerInvariant(best->value));
    }
    return map;
}

Store::ItemRef Store::FirstEnabledWithId(const StringRef& id) {
    for (const ItemRef& item : get_Items())
        if (item.get() != nullptr && item->id == id && IsEnabled(item)) return item;
    return nullptr;
}

Store::ItemRef Store::Find(const StringRef& wanted) {
    bool any = false;
    for (const ItemRef& item : get_Items()) any = any || (item.get() != nullptr && item->id == wanted);
    if (any) return FirstEnabledWithId(wanted);
    // The per-character id only while a character is chosen.
    if (CharacterSelection::get_Instance() == nullptr) return nullptr;
    const StringRef name = sr::EnumToString(static_cast<CharacterId>(CharacterSelection::get_DefaultCharacter()));
    return FirstEnabledWithId(NormaliseId(name + sr::Str(StoreNames::CharacterIdSeparator) + wanted));
}

Store::ItemRef Store::GetItemEntry(const StringRef& id, bool useVariant) {
    if (instance.get() == nullptr) return nullptr;
    const StringRef base = NormaliseId(id);
    const StringRef wanted = useVariant ? GetVariantId(base) : base;
    const ItemRef item = Find(wanted);
    if (item.get() == nullptr) return nullptr;
    if (!(wanted == base))
        if (const ItemRef replaced = Find(base); replaced.get() != nullptr) {
            replaced->Set(StoreItemFlags::Hidden, true);
            item->Set(StoreItemFlags::Hidden, false);
        }
    return item;
}

bool Store::IsEnabled(const ItemRef& item) { return item != nullptr && item->enabled; }

bool Store::IsItemEnabled(const StringRef& id) {
    if (System::String::IsNullOrEmpty(id)) return false;
    return IsEnabled(GetItemEntry(id, true));
}

bool Store::HasItem(const StringRef& id) {
    if (System::String::IsNullOrEmpty(id)) return false;
    const ItemRef item = GetItem(id);
    return item.get() != nullptr && !item->Has(StoreItemFlags::Hidden);
}

// Icons.

sr::Ref<OrvanEngine::Texture2D> Store::FindResourceForItem(const ItemRef& item) {
    const auto load = [](const StringRef& path) {
        return sr::Ref<OrvanEngine::Texture2D>(dynamic_cast<OrvanEngine::Texture2D*>(
            OrvanEngine::Resources::Load(path, sr::GetSystemType<OrvanEngine::Texture2D>()).get()));
    };
    const std::string format(StoreNames::StoreResourcePathFormat);
    const std::string path = format.substr(0, format.find("{0}")) + sr::ToUtf8(item->resourceName.get()) +
                             format.substr(format.find("{0}") + 3);
    if (const auto icon = load(sr::Str(path)); icon != nullptr) return icon;
    return load(sr::Str(StoreNames::StoreDefaultResource));
}

// Availability and ownership.

bool Store::CanBePurchased(const ItemRef& item) {
    if (item.get() == nullptr || !get_IsReady()) return false;
    if (StoreHelper::RefreshOwned(item, nullptr)) return false;
    if (!IsEnabled(item)) return false;
    const int32_t contents = item->contents != nullptr ? item->contents->get_Count() : 0;
    for (int32_t i = 0; i < contents; ++i) {
        const bool exclusive = item->contentsExclusive != nullptr && i < item->contentsExclusive->get_Count() &&
                               (*item->contentsExclusive)[i];
        if (exclusive && StoreHelper::RefreshOwned(GetItemEntry((*item->contents)[i], true), nullptr)) return false;
    }
    return true;
}

void Store::RefreshCurrencyVisibility(StoreItem& item) {
    switch (StoreHelper::GetLevelValue(sr::Ref<StoreItem>(&item), 0)) {
        case StoreCurrency::Link:
            item.Set(StoreItemFlags::Hidden, !NetworkStatus::IsInternetReachable());
            break;
        case StoreCurrency::Free:
            break;
        case StoreCurrency::DeviceGated: {
            const bool supported = DeviceCapabilities::IsSupported(item.requiredCapabilities);
            const bool keptForEditor = item.Has(StoreItemFlags::EditorVisible) && OrvanEngine::Application::get_isEditor();
            if (item.requiredCapabilities == kGatedOwnedMask) item.Set(StoreItemFlags::Owned, !supported);
            if (supported)
                item.Set(StoreItemFlags::Hidden, false);
            else if (!keptForEditor)
                item.Set(StoreItemFlags::Hidden, true);
            break;
        }
        default:
            if (revealAll) item.Set(StoreItemFlags::Hidden, false);
            break;
    }
}

bool Store::RefreshAvailability(const ItemRef& item) {
    RefreshCurrencyVisibility(*item);
    if (!IsEnabled(item)) item->Set(StoreItemFlags::Hidden, true);
    const bool keptListed =
        item->kind == StoreItemKind::Pack || item->kind == StoreItemKind::Character || item->kind == StoreItemKind::Flag;
    if (!CanBePurchased(item) && !keptListed) item->Set(StoreItemFlags::Hidden, true);
    return StoreHelper::RefreshOwned(item, nullptr);
}

void Store::RefreshOwnership(const sr::Ref<SaveDataSection>& root) {
    if (instance.get() != nullptr)
        for (const ItemRef& item : get_Items())
            if (item.get() != nullptr && item->Has(StoreItemFlags::OwnedListed)) StoreHelper::RefreshOwned(item, root);
    EventBus::Send<Events::StoreOwnershipRefreshed>();
}

}  // namespace Game
