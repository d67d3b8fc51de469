#include "UI/Controls/Toggle.h"

#include "UI/Controls/ToggleGroup.h"

namespace OrvanEngine::UI {

void Toggle::Construct() {
    toggleTransition = ToggleTransition::Fade;
    onValueChanged = sr::New<ToggleEvent>();
    Selectable::Construct();
}

void Toggle::set_group(const sr::Ref<ToggleGroup>& value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    m_IsOn = value;
    if (m_Group != nullptr && IsActive()) {
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->get_allowSwitchOff())) {
            // The group may refuse the switch-off: the toggle stays on and says so.
            m_IsOn = true;
            m_Group->NotifyToggleOn(sr::Ref<Toggle>(this));
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged->Invoke(m_IsOn);
}

void Toggle::SetToggleGroup(const sr::Ref<ToggleGroup>& newGroup, bool setMemberValue) {
    const sr::Ref<ToggleGroup> oldGroup = m_Group;
    if (m_Group != nullptr) m_Group->UnregisterToggle(sr::Ref<Toggle>(this));
    if (setMemberValue) m_Group = newGroup;
    if (m_Group != nullptr && IsActive()) m_Group->RegisterToggle(sr::Ref<Toggle>(this));
    if (newGroup != nullptr && newGroup != oldGroup && m_IsOn && IsActive())
        m_Group->NotifyToggleOn(sr::Ref<Toggle>(this));
}

void Toggle::PlayEffect(bool instant) {
    if (graphic == nullptr) return;
    graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(const sr::Ref<UIEventData>&) { InternalToggle(); }

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    Set(!m_IsOn, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group, false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

}  // namespace OrvanEngine::UI
