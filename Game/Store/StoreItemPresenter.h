#pragma once
// Shows one store item on its 23 widget objects: the name, the price with
// its currency icon and sale prices, a pack's quantities, a counted item's
// stock, an upgrade's level bar, a download's progress, the icon, the sale
// badge, the ribbon and the buy button's state. Screens never format
// prices themselves. Main thread only, one call at a time.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(StoreItemWidgetSlot, int32_t, "", Title = 0, Amount = 1, BuyLabel = 2, WasPrice = 3, NowPrice = 4,
              AmountBefore = 5, AmountAfter = 6, Count = 7, LevelBar = 8, LevelBarFrame = 9, PriceDecor = 10,
              CurrencyIcon = 11, OwnedLabel = 12, Spare = 13, DownloadingMarker = 14, StandardFrame = 15,
              PremiumFrame = 16, ButtonDecor = 17, Icon = 18, RibbonLabel = 19, Ribbon = 20, SaleBadge = 21,
              FreeMarker = 22);
SR_ENUM_CLASS(StoreItemButtonMode, int32_t, "", Buy = 0, Done = 2, Suspended = 3, Downloading = 4);
SR_ENUM_CLASS(StoreItemStatus, int32_t, "", Available = 0, NotAvailable = 1, Done = 2, Suspended = 3, Downloading = 4);

// The widget objects of one shown item, one a slot, in slot order; any may
// be empty.
class StoreItemWidgets : public System::Object {
    SR_CLASS(StoreItemWidgets, System::Object);
    SR_SERIALIZABLE();

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kSlotCount = 23;

    ObjectRef Get(StoreItemWidgetSlot slot) const;
    void Set(StoreItemWidgetSlot slot, const ObjectRef& object);

    SR_FIELD(ObjectRef, Title);
    SR_FIELD(ObjectRef, Amount);
    SR_FIELD(ObjectRef, BuyLabel);
    SR_FIELD(ObjectRef, WasPrice);
    SR_FIELD(ObjectRef, NowPrice);
    SR_FIELD(ObjectRef, AmountBefore);
    SR_FIELD(ObjectRef, AmountAfter);
    SR_FIELD(ObjectRef, Count);
    SR_FIELD(ObjectRef, LevelBar);
    SR_FIELD(ObjectRef, LevelBarFrame);
    SR_FIELD(ObjectRef, PriceDecor);
    SR_FIELD(ObjectRef, CurrencyIcon);
    SR_FIELD(ObjectRef, OwnedLabel);
    SR_FIELD(ObjectRef, Spare);
    SR_FIELD(ObjectRef, DownloadingMarker);
    SR_FIELD(ObjectRef, StandardFrame);
    SR_FIELD(ObjectRef, PremiumFrame);
    SR_FIELD(ObjectRef, ButtonDecor);
    SR_FIELD(ObjectRef, Icon);
    SR_FIELD(ObjectRef, RibbonLabel);
    SR_FIELD(ObjectRef, Ribbon);
    SR_FIELD(ObjectRef, SaleBadge);
    SR_FIELD(ObjectRef, FreeMarker);

private:
    ObjectRef* Field(StoreItemWidgetSlot slot);
};

// The widgets of an item's root object, as authored.
class StoreItemWidgetHolder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreItemWidgetHolder, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<StoreItemWidgets>, widgets);
};

// Marks the children of a decoration group that a restart of the group hides.
class StoreDecorMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreDecorMarker, OrvanEngine::ScriptBehaviour);
};

class StoreItemPresenter : public System::Object {
    SR_CLASS(StoreItemPresenter, System::Object);

public:
    using WidgetsRef = sr::Ref<StoreItemWidgets>;
    using ItemRef = sr::Ref<StoreItem>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

    static void Show(const WidgetsRef& widgets, const ItemRef& item) { ShowAll(widgets, item, false); }
    // ignoreSuspension: the buy button shows the price while offers are suspended.
    static void ShowAll(const WidgetsRef& widgets, const ItemRef& item, bool ignoreSuspension);
    // Hides nothing: the title and, when parts & 2, the download progress.
    static void ShowPartial(const WidgetsRef& widgets, const ItemRef& item, int32_t parts);
    static void ClearIcon(const WidgetsRef& widgets, const ItemRef& item);
    static StoreItemButtonMode GetButtonMode(bool ignoreSuspension);
    static StoreItemStatus GetItemStatus(const ItemRef& item);

    SR_STATIC_FIELD(ItemRef, current);
    SR_STATIC_FIELD(sr::Ref<sr::Array<ObjectRef>>, slots);  // made at first use

private:
    static void Bind(const WidgetsRef& widgets, const ItemRef& item, bool hideAll);
    static ObjectRef At(StoreItemWidgetSlot slot) { return (*slots)[static_cast<int32_t>(slot)]; }
    static void Activate(StoreItemWidgetSlot slot, bool on);
    static void ShowTitle();
    static void ShowAmounts();
    static void ShowCount();
    static void ShowLevel();
    static void ShowProgress();
    static void ShowIcon();
    static void ShowSaleBadge();
    static void ShowRibbon(bool ignoreSuspension);
    static void ShowButton(bool ignoreSuspension);
    static void ShowBuyPrice();
    static void ShowOwned();
    static void ShowSuspended();
    static void ShowDownloading();
    static void RestartDecor(const ObjectRef& object);
    static void SetLabelText(const ObjectRef& object, const sr::Ref<System::String>& text);
    static void SetBarFraction(const ObjectRef& object, float count, float value);
    static void ClearIconTexture();
    static bool IsLastLevel(const StoreItem& item);
};

}  // namespace Game
