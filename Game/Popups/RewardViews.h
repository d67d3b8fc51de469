#pragma once
// The reward widgets of the record pop-ups: a carousel of reward pictures
// with their captions, and an item's price view (its picture, name, price
// and whether the player owns it). Main thread only.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class PlayerRecord;
class StoreItem;

// One picture of the carousel and the text under it.
class RewardCarouselEntry : public System::Object {
    SR_CLASS(RewardCarouselEntry, System::Object);

public:
    RewardCarouselEntry() = default;
    RewardCarouselEntry(sr::Ref<OrvanEngine::Texture> image, sr::Ref<System::String> caption)
        : image(std::move(image)), caption(std::move(caption)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture>, image);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, caption);
};

// Shows one entry at a time; Next steps on, wrapping at the end.
class RewardCarousel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RewardCarousel, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<RewardCarouselEntry>>;
    SR_FIELD(sr::Ref<Panelkit::UITexture>, picture);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, captionLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryList>, entries);
    SR_NONSERIALIZED_FIELD(int32_t, shownIndex) = -1;

    // An empty or missing list is ignored; otherwise the list is shown from
    // its first entry.
    void SetEntries(const sr::Ref<EntryList>& list);
    void Next();
    int32_t get_Count() const { return entries.get() != nullptr ? entries->get_Count() : 0; }

private:
    SR_METHOD(Next);
    void ShowEntry(int32_t index);
};

// A reward item with its price, or OWNED once the player has it.
class ItemPriceView : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ItemPriceView, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UITexture>, picture);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, nameLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, priceLabel);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, priceObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, ownedObject);
    // The item shown last (null: none, the view's widgets hidden).
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, shownItem);

    // The given item, else the record's reward item (the first of its
    // reward list the player does not own yet).
    static void Show(const sr::Ref<ItemPriceView>& view, const sr::Ref<PlayerRecord>& record,
                     const sr::Ref<StoreItem>& item);
};

}  // namespace Game
