#pragma once
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

}  // namespace Game
