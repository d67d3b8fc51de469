#pragma once
#include <cstdint>

#include "Kits/Panelkit/Lists/UICenterOnChild.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A vertical wheel of items, copies of a template under a grid inside a
// scroll view whose centre-on-child snaps one item to the middle: the
// centred item is the selection. Its texts are a list (source 0), keys of
// localized texts (source 1), or the numbers from rangeMin to rangeMax
// (source 2); a placeholder item comes first (order 0) or, with the items
// numbered downwards, last (order 1).
class PickerColumn : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PickerColumn, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(GameObjectRef, itemTemplate);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_FIELD(GameObjectRef, emptyIndicator);
    SR_FIELD(sr::Ref<Panelkit::UICenterOnChild>, centerOnChild);
    SR_FIELD(int32_t, order) = 0;
    SR_FIELD(int32_t, source) = 0;
    SR_FIELD(sr::Ref<TextList>, items);
    SR_NONSERIALIZED_FIELD(bool, placeholderAdded) = false;
    SR_FIELD(int32_t, rangeMin) = 1;
    SR_FIELD(int32_t, rangeMax) = 12;
    SR_FIELD(bool, hasPlaceholder) = true;
    SR_FIELD(StringRef, placeholderKey);
    SR_NONSERIALIZED_FIELD(GameObjectRef, selectedItem);

    PickerColumn();

    void Refresh();
    void Build(const sr::Ref<TextList>& list, const GameObjectRef& itemTemplate);
    // Every item destroyed, the last first, each moved out of the grid first.
    void Clear();
    void UpdateSelection();
    GameObjectRef get_SelectedItem() {
        UpdateSelection();
        return selectedItem;
    }
    // The selected item's first label's text; empty without a selection or label.
    StringRef GetSelectedText();
    // The selected item's place among the grid's children (one less with a
    // leading placeholder skipped); -1 without a selection.
    int32_t GetSelectedIndex(bool skipPlaceholder);
    bool IsPlaceholderSelected();
    void SetAllItemsActive(bool active);
    GameObjectRef FindItem(const StringRef& text);
    GameObjectRef GetItem(int32_t index);
    void Relayout();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(UpdateSelection);
    void OnEnable();
    void OnDisable();

private:
    static StringRef LabelText(const GameObjectRef& item);
    sr::Coro CenterFirstNextFrame(sr::Ref<OrvanEngine::Transform> first);
};

}  // namespace Game
