#pragma once
// Shows one store item on its 23 widget objects: the name, the price with
// its currency icon and sale prices, a pack's quantities, a counted item's
// stock, an upgrade's level bar, a download's progress, the icon, the sale
// badge, the ribbon and the buy button's state. Screens never format
// prices themselves. Main thread only, one call at a time.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItemWidgets;

SR_ENUM_CLASS(StoreItemWidgetSlot, int32_t, "", Title = 0, Amount = 1, BuyLabel = 2, WasPrice = 3, NowPrice = 4,
              AmountBefore = 5, AmountAfter = 6, Count = 7, LevelBar = 8, LevelBarFrame = 9, PriceDecor = 10,
              CurrencyIcon = 11, OwnedLabel = 12, Spare = 13, DownloadingMarker = 14, StandardFrame = 15,
              PremiumFrame = 16, ButtonDecor = 17, Icon = 18, RibbonLabel = 19, Ribbon = 20, SaleBadge = 21,
              FreeMarker = 22);
SR_ENUM_CLASS(StoreItemButtonMode, int32_t, "", Buy = 0, Done = 2, Suspended = 3, Downloading = 4);
SR_ENUM_CLASS(StoreItemStatus, int32_t, "", Available = 0, NotAvailable = 1, Done = 2, Suspended = 3, Downloading = 4);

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
