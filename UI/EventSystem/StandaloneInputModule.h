#pragma once
#include "Platform/ScriptRuntime/String.h"
#include "UI/EventSystem/InputModules.h"

namespace OrvanEngine::UI {

// Obsolete: the module handles both at once (Texts::kObsoleteInputMode).
enum class StandaloneInputMode : int32_t { Mouse = 0, Buttons = 1 };
SR_ENUM(StandaloneInputMode, "OrvanEngine.UI", "StandaloneInputMode");

// Mouse, keyboard and controller-style input: the selected object's update,
// navigation, submit and cancel, and pointer events of the three mouse
// buttons and the wheel. Without a mouse it runs only when allowed on
// mobile.
class StandaloneInputModule final : public PointerInputModuleBase {
    SR_CLASS_IN("OrvanEngine.UI", StandaloneInputModule, PointerInputModuleBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Standalone Input Module")),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<EventSystem>()));

public:
    void Construct() override;

    sr::Ref<System::String> get_horizontalAxis() const { return m_HorizontalAxisName; }
    void set_horizontalAxis(const sr::Ref<System::String>& value) { m_HorizontalAxisName = value; }
    sr::Ref<System::String> get_verticalAxis() const { return m_VerticalAxisName; }
    void set_verticalAxis(const sr::Ref<System::String>& value) { m_VerticalAxisName = value; }
    sr::Ref<System::String> get_submitButton() const { return m_SubmitButtonName; }
    void set_submitButton(const sr::Ref<System::String>& value) { m_SubmitButtonName = value; }
    sr::Ref<System::String> get_cancelButton() const { return m_CancelButtonName; }
    void set_cancelButton(const sr::Ref<System::String>& value) { m_CancelButtonName = value; }
    float get_navigationRepeatRate() const { return m_NavigationRepeatRate; }
    void set_navigationRepeatRate(float value) { m_NavigationRepeatRate = value; }
    bool get_allowOnMobile() const { return m_AllowOnMobile; }
    void set_allowOnMobile(bool value) { m_AllowOnMobile = value; }
    StandaloneInputMode get_inputMode() { return StandaloneInputMode::Mouse; }
    SR_METHOD(get_inputMode, sr::Attr<ObsoleteAttribute>(sr::Str(Texts::kObsoleteInputMode)));

    void TickModule() override;
    bool IsModuleAvailable() override;
    bool WantsActivation() override;
    void OnModuleActivated() override;
    void OnModuleDeactivated() override;
    void ProcessInput() override;

    // Each answers whether its record was consumed.
    bool SendSelectedUpdate();
    bool SendMoveToSelected();
    bool SendSubmitToSelected();
    bool NavigationAllowed(float time);
    Vector2 ReadMoveVector();
    void ProcessMouse() { ProcessMouse(0); }
    void ProcessMouse(int32_t id);
    void ProcessMouseButtonPress(const sr::Ref<ButtonFrameData>& button);
    static bool ShouldUseMouse(bool pressed, bool released, const sr::Ref<UIPointerEventData>& record);

private:
    SR_PRIVATE_FIELD(float, m_NextNavigationTime) = 0.0f;
    SR_PRIVATE_FIELD(Vector2, m_PreviousMousePosition);
    SR_PRIVATE_FIELD(Vector2, m_MousePosition);
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_HorizontalAxisName);
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_VerticalAxisName);
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_SubmitButtonName);
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_CancelButtonName);
    SR_SERIALIZE_FIELD(float, m_NavigationRepeatRate) = 10.0f;
    SR_SERIALIZE_FIELD(bool, m_AllowOnMobile) = false;
};

}  // namespace OrvanEngine::UI
