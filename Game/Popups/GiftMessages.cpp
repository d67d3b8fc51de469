#include "Game/Popups/GiftMessages.h"

#include "Game/Popups/GiftMessageParts.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"

namespace Game {

using GiftMessageParts::Utf8Of;

void KeyedDecoration::set_Key(const sr::Ref<System::String>& value) {
    key = value;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i) {
        const auto child = transform->GetChild(i)->get_gameObject();
        child->SetActive(value != nullptr && Utf8Of(child->get_name()) == Utf8Of(value));
    }
}

void ItemPreview::set_Item(const sr::Ref<StoreItem>& value) {
    item = value;
    if (const auto texture = GetComponent<Panelkit::UITexture>(); texture != nullptr && value != nullptr)
        texture->set_mainTexture(Store::FindResourceForItem(value));
}

}  // namespace Game
