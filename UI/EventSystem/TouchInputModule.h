#pragma once
#include "UI/EventSystem/InputModules.h"

namespace OrvanEngine::UI {

// Turns each touch into hover, press, click, drag and drop events for the
// UI object under the finger. Without touch support it fakes one touch from
// the left mouse button. Activating it leaves the selection alone.
class TouchInputModule final : public PointerInputModuleBase {
    SR_CLASS_IN("OrvanEngine.UI", TouchInputModule, PointerInputModuleBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Touch Input Module")),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<EventSystem>()));

public:
    bool get_allowOnStandalone() const { return m_AllowOnStandalone; }
    void set_allowOnStandalone(bool value) { m_AllowOnStandalone = value; }

    void TickModule() override;
    bool IsModuleAvailable() override;
    bool WantsActivation() override;
    void ProcessInput() override;
    void OnModuleDeactivated() override;

    static bool UsesFakeTouches() { return !Input::get_touchSupported(); }
    void FakeTouchesFromMouse();
    void ProcessTouches();
    void ProcessTouchPressAndRelease(const sr::Ref<UIPointerEventData>& record, bool pressed, bool released);

    sr::Ref<System::String> ToString() const override;

private:
    SR_PRIVATE_FIELD(Vector2, m_PreviousMousePosition);
    SR_PRIVATE_FIELD(Vector2, m_MousePosition);
    SR_SERIALIZE_FIELD(bool, m_AllowOnStandalone) = false;
};

}  // namespace OrvanEngine::UI
