#include "Game/Store/StoreBadge.h"

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreSeenMarker.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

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

}  // namespace Game
