#include "Game/Store/StoreItemWidgets.h"

#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreNames.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using Slot = StoreItemWidgetSlot;

StoreItemWidgets::ObjectRef* StoreItemWidgets::Field(StoreItemWidgetSlot slot) {
    ObjectRef* const fields[kSlotCount] = {
        &Title,       &Amount,        &BuyLabel,     &WasPrice,          &NowPrice,      &AmountBefore,
        &AmountAfter, &Count,         &LevelBar,     &LevelBarFrame,     &PriceDecor,    &CurrencyIcon,
        &OwnedLabel,  &Spare,         &DownloadingMarker, &StandardFrame, &PremiumFrame, &ButtonDecor,
        &Icon,        &RibbonLabel,   &Ribbon,       &SaleBadge,         &FreeMarker};
    return fields[static_cast<int32_t>(slot)];
}

StoreItemWidgets::ObjectRef StoreItemWidgets::Get(StoreItemWidgetSlot slot) const {
    return *const_cast<StoreItemWidgets*>(this)->Field(slot);
}

void StoreItemWidgets::Set(StoreItemWidgetSlot slot, const ObjectRef& object) { *Field(slot) = object; }

}  // namespace Game
