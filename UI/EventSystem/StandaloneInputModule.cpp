#include "UI/EventSystem/StandaloneInputModule.h"

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "UI/EventSystem/EventDispatch.h"

namespace OrvanEngine::UI {

void StandaloneInputModule::Construct() {
    PointerInputModuleBase::Construct();
    // Axes and buttons of the input manager's defaults.
    m_HorizontalAxisName = sr::Str("Horizontal");
    m_VerticalAxisName = sr::Str("Vertical");
    m_SubmitButtonName = sr::Str("Submit");
    m_CancelButtonName = sr::Str("Cancel");
}

void StandaloneInputModule::TickModule() {
    m_PreviousMousePosition = m_MousePosition;
    m_MousePosition = MousePosition();
}

bool StandaloneInputModule::IsModuleAvailable() { return m_AllowOnMobile || Input::get_mousePresent(); }

bool StandaloneInputModule::WantsActivation() {
    if (!PointerInputModuleBase::WantsActivation()) return false;
    return Input::GetButtonDown(m_SubmitButtonName) || Input::GetButtonDown(m_CancelButtonName) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxisName), 0.0f) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxisName), 0.0f) ||
           (m_MousePosition - m_PreviousMousePosition).get_sqrMagnitude() > 0.0f || Input::GetMouseButtonDown(0);
}

void StandaloneInputModule::OnModuleActivated() {
    m_MousePosition = m_PreviousMousePosition = MousePosition();
    sr::Ref<EventSystem> system = ownerSystem();
    if (!system) return;
    sr::Ref<GameObject> selected = system->currentSelectedGameObject();
    if (selected == nullptr) selected = system->get_firstSelectedGameObject();
    system->SelectObject(selected, PrepareEventData());
}

void StandaloneInputModule::OnModuleDeactivated() { ClearPointersAndSelection(); }

void StandaloneInputModule::ProcessInput() {
    bool used = SendSelectedUpdate();
    sr::Ref<EventSystem> system = ownerSystem();
    if (system && system->get_navigationEnabled()) {
        if (!used) used = SendMoveToSelected();
        if (!used) SendSubmitToSelected();
    }
    ProcessMouse();
}

bool StandaloneInputModule::SendSelectedUpdate() {
    sr::Ref<EventSystem> system = ownerSystem();
    if (!system || system->currentSelectedGameObject() == nullptr) return false;
    sr::Ref<UIEventData> data = PrepareEventData();
    EventDispatch::Send(system->currentSelectedGameObject(), data, EventDispatch::selectedUpdateHandler());
    return data->isConsumed();
}

bool StandaloneInputModule::SendSubmitToSelected() {
    sr::Ref<EventSystem> system = ownerSystem();
    if (!system || system->currentSelectedGameObject() == nullptr) return false;
    sr::Ref<UIEventData> data = PrepareEventData();
    if (Input::GetButtonDown(m_SubmitButtonName))
        EventDispatch::Send(system->currentSelectedGameObject(), data, EventDispatch::submitHandler());
    if (Input::GetButtonDown(m_CancelButtonName))
        EventDispatch::Send(system->currentSelectedGameObject(), data, EventDispatch::cancelHandler());
    return data->isConsumed();
}

bool StandaloneInputModule::NavigationAllowed(float time) {
    return Input::GetButtonDown(m_HorizontalAxisName) || Input::GetButtonDown(m_VerticalAxisName) ||
           time > m_NextNavigationTime;
}

Vector2 StandaloneInputModule::ReadMoveVector() {
    Vector2 move(Input::GetAxisRaw(m_HorizontalAxisName), Input::GetAxisRaw(m_VerticalAxisName));
    auto snap = [](float v) { return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f); };
    if (Input::GetButtonDown(m_HorizontalAxisName)) move.x = snap(move.x);
    if (Input::GetButtonDown(m_VerticalAxisName)) move.y = snap(move.y);
    return move;
}

bool StandaloneInputModule::SendMoveToSelected() {
    const float t = Time::get_unscaledTime();
    if (!NavigationAllowed(t)) return false;
    const Vector2 move = ReadMoveVector();
    sr::Ref<UIAxisEventData> data = PrepareAxisEventData(move.x, move.y, 0.6f);
    if (!Mathf::Approximately(data->axisVector.x, 0.0f) || !Mathf::Approximately(data->axisVector.y, 0.0f)) {
        sr::Ref<EventSystem> system = ownerSystem();
        if (system)
            EventDispatch::Send(system->currentSelectedGameObject(), sr::Ref<UIEventData>(data),
                                EventDispatch::moveHandler());
    }
    m_NextNavigationTime = t + 1.0f / m_NavigationRepeatRate;
    return data->isConsumed();
}

bool StandaloneInputModule::ShouldUseMouse(bool pressed, bool released, const sr::Ref<UIPointerEventData>& record) {
    return pressed || released || record->IsMoving() || record->IsScrolling();
}

void StandaloneInputModule::ProcessMouse(int32_t id) {
    sr::Ref<MouseButtonStates> states = PrepareMousePointers(id);
    const bool pressed = states->AnyPressedThisFrame(), released = states->AnyReleasedThisFrame();
    sr::Ref<ButtonFrameData> left = states->GetButton(PointerButton::Left);
    if (!ShouldUseMouse(pressed, released, left->pointerData)) return;
    ProcessMouseButtonPress(left);
    ProcessHover(left->pointerData);
    ProcessDragging(left->pointerData);
    for (PointerButton other : {PointerButton::Right, PointerButton::Middle}) {
        sr::Ref<ButtonFrameData> button = states->GetButton(other);
        ProcessMouseButtonPress(button);
        ProcessDragging(button->pointerData);
    }
    const sr::Ref<UIPointerEventData>& record = left->pointerData;
    if (!Mathf::Approximately(record->scrollDelta.get_sqrMagnitude(), 0.0f)) {
        sr::Ref<GameObject> scrolled =
            EventDispatch::FindReceiver<IScrollReceiver>(record->pointerCurrentRaycast.m_HitObject);
        EventDispatch::SendUpHierarchy(scrolled, record, EventDispatch::scrollHandler());
    }
}

void StandaloneInputModule::ProcessMouseButtonPress(const sr::Ref<ButtonFrameData>& button) {
    const sr::Ref<UIPointerEventData>& r = button->pointerData;
    sr::Ref<GameObject> current = r->pointerCurrentRaycast.m_HitObject;
    if (button->PressedThisFrame()) ProcessPress(r, current, false);
    if (button->ReleasedThisFrame()) {
        ProcessRelease(r, current);
        if (!(current == r->enterTarget)) {
            // Rebuild the hover state from scratch over what is under the
            // pointer now.
            UpdateHoverTargets(r, nullptr);
            UpdateHoverTargets(r, current);
        }
    }
}

}  // namespace OrvanEngine::UI
