#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// A bar that shows `value` (0 to 1) with its `foregroundWidget`: a filled
// sprite (type 2) gets the value as its fillAmount; any other widget gets
// that part of its full width, the width it had when the bar first showed
// a value (give it a left pivot to grow from the left).
class UIProgressBar : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIProgressBar, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<UIWidget>, foregroundWidget);
    SR_FIELD(float, value) = 1.f;

public:
    float get_value() const { return value; }
    // Clamped to 0..1 (not a number: 0) and shown at once.
    void set_value(float amount);
    sr::Ref<UIWidget> get_foregroundWidget() const { return foregroundWidget; }
    // The new widget shows the value.
    void set_foregroundWidget(const sr::Ref<UIWidget>& widget);
    // Shows the value on the foreground widget now.
    void ForceUpdate();

protected:
    SR_METHOD(Start);
    void Start();

private:
    // The foreground's full width; -1 until it is first taken.
    SR_PRIVATE_FIELD(int32_t, fullWidth) = -1;
};

}  // namespace Panelkit
