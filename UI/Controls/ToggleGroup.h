#pragma once
#include "Platform/ScriptRuntime/List.h"
#include "UI/Controls/Toggle.h"
#include "UI/Core/UIComponentBase.h"

namespace OrvanEngine::UI {

// The active toggles naming it: switching one on switches the others off;
// unless switching off is allowed, the last one on stays on.
class ToggleGroup : public UIComponentBase {
    SR_CLASS_IN("OrvanEngine.UI", ToggleGroup, UIComponentBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Toggle Group"), 36));

public:
    using ToggleList = System::Collections::Generic::List<sr::Ref<Toggle>>;

    void Construct() override;

    bool get_allowSwitchOff() const { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(const sr::Ref<Toggle>& toggle);
    void UnregisterToggle(const sr::Ref<Toggle>& toggle);
    // Switches every other member off; an unregistered toggle is an
    // ArgumentException and changes nothing.
    void NotifyToggleOn(const sr::Ref<Toggle>& toggle);
    bool AnyTogglesOn();
    // The members that are on, read afresh by each call.
    sr::Ref<ToggleList> ActiveToggles();
    void SetAllTogglesOff();
    const sr::Ref<ToggleList>& Members() const { return m_Toggles; }

private:
    void ValidateToggleIsInGroup(const sr::Ref<Toggle>& toggle);

    SR_SERIALIZE_FIELD(bool, m_AllowSwitchOff) = false;
    SR_PRIVATE_FIELD(sr::Ref<ToggleList>, m_Toggles);
};

}  // namespace OrvanEngine::UI
