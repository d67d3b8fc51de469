#pragma once
// The twin of the screen that confirms an item a game feature granted
// (ItemGrantedScreen): they differ only in their screen and headings.
#include <cstdint>
#include <string_view>

#include "Game/Popups/ItemGrantedScreen.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class ItemGrantedAltScreen : public ItemGrantedScreen {
    SR_CLASS(ItemGrantedAltScreen, ItemGrantedScreen);

public:
    SR_STATIC_FIELD(sr::Ref<StoreItem>, grantedItem);
    SR_STATIC_FIELD(int32_t, grantedCount) = 0;

    static void Show(const sr::Ref<StoreItem>& item, int32_t count);

protected:
    sr::Ref<StoreItem> GetItem() const override { return grantedItem; }
    int32_t GetCount() const override { return grantedCount; }
    std::string_view GetTitleKey() const override;
    std::string_view GetSubtitleKey() const override;
};

}  // namespace Game
