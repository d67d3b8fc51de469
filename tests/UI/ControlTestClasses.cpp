#include "tests/UI/ControlTestClasses.h"

#include "tests/UI/UILibraryTestClasses.h"

using OrvanEngine::UI::Selectable;

namespace uilib {

std::string StateName(Selectable::SelectionState state) {
    switch (state) {
        case Selectable::SelectionState::Normal: return "Normal";
        case Selectable::SelectionState::Highlighted: return "Highlighted";
        case Selectable::SelectionState::Pressed: return "Pressed";
        case Selectable::SelectionState::Disabled: return "Disabled";
    }
    return "state " + std::to_string(int(state));
}

void StateProbe::DoStateTransition(SelectionState state, bool instant) {
    Journal().push_back(StateName(state) + (instant ? " instant" : ""));
    Selectable::DoStateTransition(state, instant);
}

void ProbeButton::DoStateTransition(SelectionState state, bool instant) {
    Journal().push_back(StateName(state) + (instant ? " instant" : ""));
    Button::DoStateTransition(state, instant);
}

void ButtonSwitch::SwitchOff() {
    Journal().push_back("switch off");
    GetComponent<OrvanEngine::UI::Button>()->set_enabled(false);
}

void ProbeText::UpdateGeometry() {
    Journal().push_back("geometry");
    Text::UpdateGeometry();
}
void ProbeText::SetVerticesDirty() {
    Journal().push_back("vertices dirty");
    Text::SetVerticesDirty();
}
void ProbeText::SetLayoutDirty() {
    Journal().push_back("layout dirty");
    Text::SetLayoutDirty();
}

void AddControlTestClasses(sr::Image& image) {
    image.Add<StateProbe>();
    image.Add<ProbeButton>();
    image.Add<ButtonSwitch>();
    image.Add<ProbeText>();
}

}  // namespace uilib
