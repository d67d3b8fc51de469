#include "Game/Menus/OwnedItemLabel.h"

#include "Game/Framework/EventBus.h"
#include "Game/Store/Store.h"

namespace Game {

void OwnedItemLabel::Awake() {
    ItemA = Store::NormaliseId(sr::Str(OwnedItemA));
    ItemB = Store::NormaliseId(sr::Str(OwnedItemB));
}

void OwnedItemLabel::OnEnable() {
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
    Refresh();
}

void OwnedItemLabel::OnDisable() { EventBus::Unlisten<Events::RunStarted>(sr::Ref<System::Object>(this)); }

bool OwnedItemLabel::IsOwned(const sr::Ref<System::String>& id) {
    if (!Store::HasItem(id)) return false;
    const auto item = Store::GetItem(id);
    return item != nullptr && item->Has(StoreItemFlags::Owned);
}

void OwnedItemLabel::Refresh() {
    if (Label == nullptr) Label = GetComponent<Panelkit::UILabel>();
    if (Label == nullptr) return;
    Label->set_text(sr::Str(IsOwned(ItemA) || IsOwned(ItemB) ? OwnedText : NotOwnedText));
}

}  // namespace Game
