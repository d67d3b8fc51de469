#pragma once
// One scrolling tab of the store: a row, from the row prefab, for every
// catalogue item of one category, in a grid inside a scroll view. Rows are
// built once, shown again at store events and when the tab shows; a row
// whose item is not on offer hides, a base item gives way to its variant,
// downloads move every frame, and the per-character tab is rebuilt when the
// player switches character. Each time a tab shows, its rows on show are
// reported in the run summary ("store rows").
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItemListRow : public System::Object {
    SR_CLASS(StoreItemListRow, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIButton>, button);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItemWidgetHolder>, widgets);
    SR_NONSERIALIZED_FIELD(bool, wasDownloading) = false;
};

class StoreItemList : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreItemList, OrvanEngine::ScriptBehaviour);

public:
    using ItemList = System::Collections::Generic::List<sr::Ref<StoreItem>>;
    using RowList = System::Collections::Generic::List<sr::Ref<StoreItemListRow>>;
    using ObjectRef = sr::Ref<System::Object>;
    static constexpr int32_t kCharacterCategory = 2;
    static constexpr int32_t kSpecialCategory = 3;

    SR_FIELD(sr::Ref<StoreItem>, focusItem);
    SR_NONSERIALIZED_FIELD(bool, built) = false;
    SR_NONSERIALIZED_FIELD(bool, building) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_NONSERIALIZED_FIELD(sr::Ref<RowList>, rows);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, rowPrefab);
    SR_FIELD(int32_t, category) = 4;
    // The current character's name and icon, when authored.
    SR_FIELD(sr::Ref<Panelkit::UILabel>, characterLabel);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, characterIcon);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, overlay);
    SR_NONSERIALIZED_FIELD(int32_t, shownCharacter) = 0;
    // Serial numbers of the rows of every list, never reset.
    SR_STATIC_FIELD(int32_t, rowCounter) = 0;

    sr::Ref<StoreItem> FindItemOfRow(const sr::Ref<Panelkit::UIButton>& button) const;
    sr::Ref<Panelkit::UIButton> FindRowOf(const sr::Ref<StoreItem>& item) const;
    // The item scrolled into view at the next showing.
    void set_FocusItem(const sr::Ref<StoreItem>& item) { focusItem = item; }
    sr::Ref<OrvanEngine::GameObject> get_Overlay() const { return overlay; }
    void set_Overlay(const sr::Ref<OrvanEngine::GameObject>& value) { overlay = value; }
    // Puts the overlay away: inactive, 10000 units up.
    void HideOverlay();
    void RefreshAll();
    static sr::Ref<ItemList> GetItemsForCategory(int32_t category);
    static bool HasNoSpecialItems() { return GetItemsForCategory(kSpecialCategory)->get_Count() == 0; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    void Awake();
    void Start() { Init(); }
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void Update();

private:
    SR_METHOD(OnStorePurchaseStarted);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnStoreItemsChanged);
    SR_METHOD(OnVideoAvailabilityChanged);
    SR_METHOD(OnSavedStateUpdated);
    SR_METHOD(OnItemAwarded);
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnStorePurchaseStarted(ObjectRef item) { RefreshIf(item.get() != nullptr); }
    void OnStorePurchaseCompleted(ObjectRef, ObjectRef) { RefreshIf(true); }
    void OnStoreItemsChanged() { RefreshIf(true); }
    void OnVideoAvailabilityChanged() { RefreshIf(true); }
    void OnSavedStateUpdated(ObjectRef state) { RefreshIf(state.get() != nullptr); }
    // An award after its purchase ended (a watched video's reward) changes
    // what the rows show too.
    void OnItemAwarded() { RefreshIf(true); }
    // The special tab starts again from nothing: the restrictions may have
    // changed what it lists.
    void OnFeatureRestrictionsChanged();
    void RefreshIf(bool present) {
        if (present && get_gameObject()->get_activeInHierarchy()) RefreshAll();
    }

    void Init();
    void Build();
    void Fill(const sr::Ref<ItemList>& items, const sr::Ref<OrvanEngine::GameObject>& prefab);
    void Clear();
    void RefreshRow(const StoreItemListRow& row, const sr::Ref<Store::VariantMap>& variants);
    void ResetScroll();
    // Scrolls the scroll view around the list to the focus item's row
    // (false when it has none).
    bool ScrollToFocus();
    // The scroll view on the list's parent object, or null.
    sr::Ref<Panelkit::UIScrollView> ParentScrollView();
    void ShowCharacter();
    sr::Coro RefreshSoon();
    // The run summary's "store rows": the tab's category and the ids of the
    // rows it shows, each time it shows.
    void ReportRows() const;
};

}  // namespace Game
