#pragma once
// Wheels of text items that snap one item to the middle, and a date picker
// of three of them (day, month, year).
#include <cstdint>

#include "Kits/Panelkit/Lists/UICenterOnChild.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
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

// Day, month and year columns: while enabled it checks the selection every
// frame after a half-second start and hides the days the chosen month and
// year do not have. The date reads back as text "M/d/yyyy" of "en-US".
class DatePicker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DatePicker, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(sr::Ref<PickerColumn>, dayColumn);
    SR_FIELD(sr::Ref<PickerColumn>, monthColumn);
    SR_FIELD(sr::Ref<PickerColumn>, yearColumn);
    SR_FIELD(StringRef, dateFormat);
    SR_NONSERIALIZED_FIELD(int32_t, month) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, day) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, year) = -1;

    DatePicker();

    StringRef GetDateString() const { return DateString(month, day, year); }
    bool TryGetDate(System::DateTime& date) const { return TryParseDate(GetDateString(), date); }
    static StringRef DateString(int32_t month, int32_t day, int32_t year);
    void Validate();
    sr::Coro ValidateLoop();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(ValidateLoop);
    void OnEnable();
    void OnDisable();

private:
    bool TryParseDate(const StringRef& text, System::DateTime& date) const;
    static int32_t NumberOf(const sr::Ref<PickerColumn>& column);
};

// Reads the number selected in one column.
class ColumnNumber : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ColumnNumber, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<PickerColumn>, column);

    // False (and -1) without a column or a number selected.
    bool TryGetNumber(int32_t& number) const;
    int32_t GetNumber() const {
        int32_t number = -1;
        return TryGetNumber(number) ? number : -1;
    }
};

}  // namespace Game
