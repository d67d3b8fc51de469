#pragma once
#include <cstdint>

#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The screen that confirms the store item just bought: its name and picture.
class PurchasedItemScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PurchasedItemScreen, OrvanEngine::ScriptBehaviour);

public:
    using ItemStack = System::Collections::Generic::Stack<sr::Ref<StoreItem>>;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, nameLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, itemImage);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemStack>, pending);

    void Construct() override;
    // Opens the screen and hands it the item; nothing is kept when the
    // screen cannot be opened, or while a run begins or is played.
    static void AddPurchase(const sr::Ref<StoreItem>& item);
    static bool RunUnderWay();
    void ShowPending();
    int32_t get_PendingCount() const { return pending->get_Count(); }

private:
    SR_METHOD(OnEnable);
    SR_METHOD(ShowPending);
    void OnEnable() { StartCoroutine(ShowNextPurchase()); }
    sr::Coro ShowNextPurchase();
};

}  // namespace Game
