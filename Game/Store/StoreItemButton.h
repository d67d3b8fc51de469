#pragma once
// The buy button of a shown store item: a tap starts the item's offer, or,
// for an owned item whose link text names its application, opens it. The
// item is its row's in the store item list the button sits under, else the
// one of the store item view above it.
#include "Game/Store/StoreItemList.h"
#include "Game/Store/StoreItemView.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItemButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreItemButton, OrvanEngine::ScriptBehaviour);

public:
    // Found among the parents at wake-up, or at the first click when the
    // button woke before its row was placed in a list.
    SR_FIELD(sr::Ref<StoreItemList>, list);
    SR_FIELD(sr::Ref<StoreItemView>, view);

    sr::Ref<StoreItem> GetItem(const sr::Ref<OrvanEngine::GameObject>& clicked);
    // The button's click (the kit's button passes its own object).
    void OnItemClicked(sr::Ref<OrvanEngine::GameObject> clicked);
    // Waits the delay, then shows the button's animated toggle again.
    sr::Coro ShowAfter(float delay);
    // The action code whose button hides for kHiddenSeconds when tapped.
    static constexpr int32_t kHidingActionCode = 13;
    static constexpr float kHiddenSeconds = 2.f;

protected:
    SR_METHOD(Awake);
    void Awake() { FindHolders(); }

private:
    void FindHolders();
    SR_METHOD(OnItemClicked);
};

}  // namespace Game
