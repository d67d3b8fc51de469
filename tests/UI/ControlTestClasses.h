#pragma once
// Script classes of the control tests, in the test image "UILibraryTest".
#include <string>

#include "UI/Controls/Button.h"
#include "UI/Controls/Selectable.h"
#include "UI/Controls/Text.h"

namespace uilib {

// The name of a selection state, for journals.
std::string StateName(OrvanEngine::UI::Selectable::SelectionState state);

// A selectable that writes each transition it shows ("Pressed" or
// "Pressed instant") and lets a test raise the canvas-group hook.
class StateProbe final : public OrvanEngine::UI::Selectable {
    SR_CLASS_IN("UILibraryTest", StateProbe, OrvanEngine::UI::Selectable);

public:
    void DoStateTransition(SelectionState state, bool instant) override;
    void GroupsChanged() { OnCanvasGroupChanged(); }
};

// A button that writes its transitions the same way.
class ProbeButton final : public OrvanEngine::UI::Button {
    SR_CLASS_IN("UILibraryTest", ProbeButton, OrvanEngine::UI::Button);

public:
    void DoStateTransition(SelectionState state, bool instant) override;
};

// A click listener that switches its object's button off.
class ButtonSwitch final : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("UILibraryTest", ButtonSwitch, OrvanEngine::ScriptBehaviour);

public:
    void SwitchOff();
    SR_METHOD(SwitchOff);
};

// A text that writes each geometry update.
class ProbeText final : public OrvanEngine::UI::Text {
    SR_CLASS_IN("UILibraryTest", ProbeText, OrvanEngine::UI::Text);

public:
    void UpdateGeometry() override;
    void SetVerticesDirty() override;
    void SetLayoutDirty() override;
};

void AddControlTestClasses(sr::Image& image);

}  // namespace uilib
