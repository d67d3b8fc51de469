#include "UI/Controls/ToggleGroup.h"

#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "UI/EventSystem/EventSystemFormat.h"

namespace OrvanEngine::UI {

void ToggleGroup::Construct() {
    m_Toggles = ToggleList::New();
    UIComponentBase::Construct();
}

void ToggleGroup::RegisterToggle(const sr::Ref<Toggle>& toggle) {
    if (!m_Toggles->Contains(toggle)) m_Toggles->Add(toggle);
}

void ToggleGroup::UnregisterToggle(const sr::Ref<Toggle>& toggle) {
    if (m_Toggles->Contains(toggle)) m_Toggles->Remove(toggle);
}

void ToggleGroup::ValidateToggleIsInGroup(const sr::Ref<Toggle>& toggle) {
    if (toggle == nullptr || !m_Toggles->Contains(toggle)) {
        const std::string message =
            "Toggle " + format::Name(toggle) + " is not part of ToggleGroup " + format::Name(sr::Ref<ToggleGroup>(this));
        throw sr::Error<System::ArgumentException>(message);
    }
}

void ToggleGroup::NotifyToggleOn(const sr::Ref<Toggle>& toggle) {
    ValidateToggleIsInGroup(toggle);
    for (int32_t i = 0; i < m_Toggles->Count(); ++i) {
        const sr::Ref<Toggle> member = (*m_Toggles)[i];
        if (member.get() == toggle.get()) continue;
        member->set_isOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() {
    for (int32_t i = 0; i < m_Toggles->Count(); ++i)
        if ((*m_Toggles)[i]->get_isOn()) return (*m_Toggles)[i] != nullptr;
    return false;
}

sr::Ref<ToggleGroup::ToggleList> ToggleGroup::ActiveToggles() {
    sr::Ref<ToggleList> on = ToggleList::New();
    for (int32_t i = 0; i < m_Toggles->Count(); ++i)
        if ((*m_Toggles)[i]->get_isOn()) on->Add((*m_Toggles)[i]);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (int32_t i = 0; i < m_Toggles->Count(); ++i) (*m_Toggles)[i]->set_isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

}  // namespace OrvanEngine::UI
