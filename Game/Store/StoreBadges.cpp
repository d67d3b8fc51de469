#include "Game/Store/StoreBadges.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

// --- Seen markers ---------------------------------------------------------

StoreSeenMarker::StringRef StoreSeenMarker::GetKeyFor(StoreItemKind kind, int32_t character) {
    return sr::EnumToString(kind) + sr::Str(StoreNames::SeenKeySeparator) +
           sr::EnumToString(static_cast<CharacterId>(character)) + sr::Str(StoreNames::SeenKeySuffix);
}

StoreSeenMarker::StringRef StoreSeenMarker::GetKey(StoreItemKind kind) {
    if (kind == StoreItemKind::Upgrade) return GetKeyFor(kind, CharacterSelection::get_CurrentCharacter());
    return sr::EnumToString(kind) + sr::Str(StoreNames::SeenKeySuffix);
}

bool StoreSeenMarker::IsSeen(StoreItemKind kind) {
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const StringRef key = GetKey(kind);
    return root != nullptr && root->HasKey(key) && root->GetBool(key);
}

void StoreSeenMarker::MarkSeen(StoreItemKind kind) {
    SaveData::SetBool(GetKey(kind), true);
    SaveSoon();
}

void StoreSeenMarker::ResetAll() {
    ++resets;
    if (instance == nullptr) return;
    for (StoreItemKind each : *sr::EnumGetValues<StoreItemKind>()) {
        if (each != StoreItemKind::Upgrade) {
            SaveData::SetBool(GetKey(each), false);
            continue;
        }
        for (int32_t character = 0; character < CharacterUnlocks::get_Count(); ++character)
            SaveData::SetBool(GetKeyFor(each, character), false);
    }
    SaveSoon();
}

void StoreSeenMarker::SaveSoon() {
    if (instance != nullptr) instance->StartCoroutine(SaveData::StartSaveWhenIdle());
}

void StoreSeenMarker::Awake() {
    if (instance == nullptr) instance = sr::Ref<StoreSeenMarker>(this);
}

void StoreSeenMarker::OnEnable() {
    if (instance.get() != this) MarkSeen(kind);
}

// --- Badges -----------------------------------------------------------------

StoreBadge::KindList& StoreBadge::get_ExcludedKinds() {
    if (excludedKinds.get() == nullptr) excludedKinds = KindList::New();
    return *excludedKinds;
}

void StoreBadge::AddExcludedKind(StoreItemKind kind) {
    if (!get_ExcludedKinds().Contains(kind)) get_ExcludedKinds().Add(kind);
}

void StoreBadge::Initialise() {
    if (initialised) return;
    const sr::Ref<System::Object> self(this);
    for (EventId name :
         {Events::RingBalanceChanged, Events::SecondCurrencyChanged, Events::StoreMenuVisibility})
        EventBus::Listen(name, self);
    if (label == nullptr) {
        const auto labels = get_gameObject()->GetComponentsInChildren<Panelkit::UILabel>(true);
        if (labels.get() != nullptr && labels->Length() > 0) label = (*labels)[0];
    }
    if (label != nullptr) label->set_text(sr::Str(StoreNames::BadgeLabelText));
    widgets = get_gameObject()->GetComponentsInChildren<Panelkit::UIWidget>(true);
    ShowWidgets(false);
    initialised = true;
}

void StoreBadge::Refresh() {
    if (!Store::get_IsReady()) return;
    Initialise();
    int32_t count = 0;
    if (useItem) {
        if (item.get() == nullptr) return;
        count = StoreHelper::IsBadgeItem(item, get_ExcludedKinds(), true);
    } else {
        count = StoreHelper::CountBadgeItems(allKinds ? nullptr : &kind, get_ExcludedKinds(), true);
    }
    ShowWidgets(count > 0);
}

void StoreBadge::ShowWidgets(bool on) {
    if (widgets.get() == nullptr) return;
    for (const auto& widget : *widgets)
        if (widget != nullptr) widget->get_gameObject()->SetActive(on);
}

bool StoreBadge::IsShowing() const {
    if (widgets.get() == nullptr) return false;
    for (const auto& widget : *widgets)
        if (widget != nullptr && widget->get_gameObject()->get_activeSelf()) return true;
    return false;
}

void StoreBadge::Awake() {
    EventBus::Listen<Events::StoreOwnershipRefreshed>(sr::Ref<System::Object>(this));
}

void StoreBadge::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

// --- The store helper's badge operations ------------------------------------

int32_t StoreHelper::IsBadgeItem(const ItemRef& item, const System::Collections::Generic::List<StoreItemKind>& excluded,
                                 bool checkSeen) {
    if (item->currency == StoreCurrency::Unavailable) return 0;
    if (checkSeen && StoreSeenMarker::IsSeen(item->kind)) return 0;
    if (excluded.Contains(item->kind) || item->Has(StoreItemFlags::Hidden) || item->Has(StoreItemFlags::Owned)) return 0;
    const StoreCurrency currency = GetLevelValue(item, 0);
    if (currency != StoreCurrency::Standard && currency != StoreCurrency::Premium) return 0;
    if (item->kind == StoreItemKind::Action) return 0;
    if (item->kind == StoreItemKind::Upgrade) {
        const int32_t character = CharacterSelection::get_CurrentCharacter();
        if (item->character != character || UpgradeLevelCount(*item) == UpgradeLevel(*item) + 1) return 0;
        // Upgrades of a character the player does not own never count.
        if (Store::get_IsReady() && character >= 0 && character < CharacterUnlocks::kTableSize) {
            const StringRef key = CharacterUnlocks::get_CharacterItemKeys()[character];
            const ItemRef own = key.get() != nullptr ? Store::GetItem(key) : nullptr;
            if (own.get() != nullptr && !own->Has(StoreItemFlags::Owned)) return 0;
        }
    }
    const int32_t balance = currency == StoreCurrency::Standard ? RunStats::get_CounterB() : RunStats::get_CounterA();
    return balance >= GetPrice(item, 1) ? 1 : 0;
}

int32_t StoreHelper::CountBadgeItems(const StoreItemKind* kind,
                                     const System::Collections::Generic::List<StoreItemKind>& excluded, bool checkSeen) {
    if (kind != nullptr && checkSeen && StoreSeenMarker::IsSeen(*kind)) return 0;
    int32_t count = 0;
    for (const ItemRef& item : Store::get_Items())
        if (item.get() != nullptr && (kind == nullptr || item->kind == *kind))
            count += IsBadgeItem(item, excluded, checkSeen);
    return count;
}

}  // namespace Game
