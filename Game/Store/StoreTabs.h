#pragma once
// The store screen's tabs: one page on show at a time, chosen by its tab's
// button (the tabs' buttons are the switch's children, in page order), and
// the open tab's mark on show with it; the screen shows the page last
// chosen. While the screen is up the store menu is announced as shown
// (StoreMenuVisibility true), and as hidden once it goes, so badges
// elsewhere look at the store again after the player has seen its pages.
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreTabs : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreTabs, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;

    SR_FIELD(sr::Ref<GameObjectArray>, pages);
    SR_FIELD(int32_t, shownPage) = 0;
    // The tabs' marks of the open tab, in page order (on the tabs, so they
    // follow the tabs wherever the layout puts them); any may be empty.
    SR_FIELD(sr::Ref<GameObjectArray>, marks);

    // The page at the index shows with its tab's mark, every other one
    // hides; an index out of range hides them all.
    void ShowPage(int32_t index);
    // The click of a tab's button: the page of its place among the switch's
    // children shows. A click from anything else does nothing.
    void OnTabClicked(sr::Ref<OrvanEngine::GameObject> clicked);

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnTabClicked);
    void OnEnable();
    void OnDisable();
};

}  // namespace Game
