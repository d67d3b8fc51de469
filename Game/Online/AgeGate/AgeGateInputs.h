#pragma once
// What the age gate's screen reads its answer from, in the least form it
// needs: a date of three parts, a number, a list with its selection, and a
// set of options each selected or not. Each keeps the calls its owner will
// give it; the owner fills the body.
#include <climits>
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A date entered as day, month and year, read exactly in its format.
class DateEntry : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DateEntry, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, dayPart);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, monthPart);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, yearPart);
    SR_FIELD(sr::Ref<System::String>, format);  // null: the age gate's birth-date format
    bool TryGetDate(System::DateTime& date) const;
};

// A whole number entered as text: -1 and false for no field or no number.
class NumberEntry : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NumberEntry, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, textField);
    bool TryGetValue(int32_t& value) const;
};

// A list whose entry may be selected; the least number means none.
class ChoiceList : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ChoiceList, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, selectedIndex) = INT32_MIN;
    bool get_HasSelection() const { return selectedIndex != INT32_MIN; }
    int32_t get_SelectedIndex() const { return selectedIndex; }
};

// Options each selected or not: the selected ones' texts joined.
class MultiChoice : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MultiChoice, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<System::String>>>, options);
    SR_FIELD(sr::Ref<sr::Array<bool>>, selected);
    // The age gate's default source when nothing is selected.
    sr::Ref<System::String> GetSelectionText() const;
};

}  // namespace Game
