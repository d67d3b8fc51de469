#pragma once
#include <cstdint>

#include "Game/Menus/MenuPanelWidgets.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Shows one of its items at a time; the arrows step through them and show
// only where there is a page to go to.
class PagedSelector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PagedSelector, OrvanEngine::ScriptBehaviour);

public:
    using ItemList = System::Collections::Generic::List<sr::Ref<PagedSelectorItem>>;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, Display);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, NextButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PreviousButton);
    SR_FIELD(bool, Enabled) = false;
    SR_FIELD(sr::Ref<ItemList>, Items);
    SR_FIELD(int32_t, Index) = 0;

    // An absent or empty list is ignored.
    void SetItems(const sr::Ref<ItemList>& list);
    SR_METHOD(Rewind);
    SR_METHOD(Next);
    SR_METHOD(Previous);
    void Rewind();
    void Next() { Step(1); }
    void Previous() { Step(-1); }
    int32_t get_Count() const { return Items.get() != nullptr ? Items->Count() : 0; }
    int32_t get_FirstIndex() const { return 0; }
    int32_t get_LastIndex() const { return get_Count() - 1; }

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
    void OnNextClicked(sr::Ref<OrvanEngine::GameObject>) { Next(); }
    void OnPreviousClicked(sr::Ref<OrvanEngine::GameObject>) { Previous(); }
    void Step(int32_t by);
    void Apply();
    void UpdateArrows();
};

}  // namespace Game
