#pragma once
// The items a delivery gave the player, each with its picture and name, a
// pack replaced by its contents (each line naming the pack). One item and
// two items have layouts of fixed slots; three or more a scrolling list of
// rows built from a prefab. ItemsReceivedShown goes out once the screen
// has its items.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class ItemsReceivedScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ItemsReceivedScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemList = System::Collections::Generic::List<ItemRef>;
    using TextList = System::Collections::Generic::List<StringRef>;
    static constexpr int32_t kSlotLayouts = 2;

    SR_FIELD(sr::Ref<sr::Array<GameObjectRef>>, slots);
    SR_FIELD(GameObjectRef, rowPrefab);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, rowGrid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, rowScrollView);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemList>, items);

    // The display line of each item of the current list, in its order.
    SR_STATIC_FIELD(sr::Ref<TextList>, lineTexts);  // made at first use

    void Construct() override;
    // The given list becomes the display list (each item once, packs
    // expanded; unknown contents left out), then the screen of its size
    // opens with it.
    static void ShowItems(const sr::Ref<ItemList>& delivered);
    void Setup(const sr::Ref<ItemList>& list);
    // The item on the slot's first label and texture widget: the line when
    // given, else the label keyed to the item's name.
    static void ShowItem(const ItemRef& item, const GameObjectRef& slot, const StringRef& line);
    void BuildRows(const sr::Ref<ItemList>& list, const GameObjectRef& prefab);
    void ClearRows();
    static TextList& get_LineTexts();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable() { StartCoroutine(ShowSlots()); }
    void OnDisable() { ClearRows(); }
    sr::Coro ShowSlots();
    static bool Holds(const ItemList& list, const ItemRef& item);
};

}  // namespace Game
