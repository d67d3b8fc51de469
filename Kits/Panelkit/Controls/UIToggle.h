#pragma once
#include "Kits/Panelkit/UICallback.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// A control that is on or off (`value`): a click (Trigger) flips it. Each
// change runs the `onChange` callbacks (they get the toggle's object) and
// shows `activeWidget` (alpha 1) while on, hides it (alpha 0) while off.
class UIToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, value) = false;
    SR_FIELD(sr::Ref<UIWidget>, activeWidget);
    SR_FIELD(sr::Ref<UICallbackList>, onChange);

public:
    bool get_value() const { return value; }
    // A new value shows at once and runs onChange; the same one does nothing.
    void set_value(bool on);

protected:
    SR_METHOD(Start);
    SR_METHOD(Trigger);
    void Start();
    // Flips the value, unless the toggle is disabled.
    void Trigger();

private:
    void Show();
};

}  // namespace Panelkit
