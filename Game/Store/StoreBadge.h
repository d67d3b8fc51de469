#pragma once
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreBadge : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreBadge, OrvanEngine::ScriptBehaviour);

public:
    using KindList = System::Collections::Generic::List<StoreItemKind>;
    using WidgetArray = sr::Array<sr::Ref<Panelkit::UIWidget>>;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_NONSERIALIZED_FIELD(sr::Ref<WidgetArray>, widgets);
    SR_NONSERIALIZED_FIELD(bool, initialised) = false;
    SR_FIELD(bool, allKinds) = true;
    SR_FIELD(StoreItemKind, kind) = StoreItemKind::Character;
    SR_FIELD(bool, useItem) = false;
    SR_FIELD(sr::Ref<StoreItem>, item);
    SR_STATIC_FIELD(sr::Ref<KindList>, excludedKinds);  // made at first use

    static KindList& get_ExcludedKinds();
    static void AddExcludedKind(StoreItemKind kind);
    void Refresh();
    void SetItem(const sr::Ref<StoreItem>& value) {
        item = value;
        Refresh();
    }
    bool IsShowing() const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    // A badge woken before the catalogue is ready looks again once the
    // ownership is read from the loaded save (the balances are loaded by
    // then), which is also when it starts listening to the balances.
    void Awake();
    void OnEnable() { Refresh(); }
    void OnDestroy();

private:
    SR_METHOD(OnStoreOwnershipRefreshed);
    void OnStoreOwnershipRefreshed() { Refresh(); }
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnSecondCurrencyChanged);
    SR_METHOD(OnStoreMenuVisibility);
    void OnRingBalanceChanged(int32_t) { Refresh(); }
    void OnSecondCurrencyChanged(int32_t, int32_t kind) {
        if (kind != kIgnoredCounterKind) Refresh();
    }
    void OnStoreMenuVisibility(bool visible) {
        if (!visible) Refresh();
    }
    void Initialise();
    void ShowWidgets(bool on);

    static constexpr int32_t kIgnoredCounterKind = 8;
};

}  // namespace Game
