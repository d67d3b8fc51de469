#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The screen that confirms an item a game feature granted, with the
// sentence of what was received (its twin ItemGrantedAltScreen differs only
// in its screen and headings).
class ItemGrantedScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ItemGrantedScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kGrantTextCount = 11;
    // The sentences of a grant, by position: a pack's currencies (0 to 3),
    // a counted item's units (4, 5; 6, 7 for marked ids), an upgrade, a
    // single item, a flag item.
    static const std::string_view kGrantTexts[kGrantTextCount];

    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, subtitleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, itemImage);

    SR_STATIC_FIELD(sr::Ref<StoreItem>, grantedItem);
    SR_STATIC_FIELD(int32_t, grantedCount) = 0;

    static void Show(const sr::Ref<StoreItem>& item, int32_t count);
    // What count units of the item give, as a sentence; null for a kind
    // without one. markedIds: ids with the marked prefix take their own
    // sentences (the notices' amounts do not).
    static StringRef Describe(const sr::Ref<StoreItem>& item, int64_t count, bool markedIds = true);
    void Refresh();

protected:
    virtual sr::Ref<StoreItem> GetItem() const { return grantedItem; }
    virtual int32_t GetCount() const { return grantedCount; }
    virtual std::string_view GetTitleKey() const;
    virtual std::string_view GetSubtitleKey() const;

private:
    SR_METHOD(OnEnable);
    void OnEnable() { StartCoroutine(RefreshLater()); }
    sr::Coro RefreshLater();
};

}  // namespace Game
