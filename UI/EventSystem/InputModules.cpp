#include "UI/EventSystem/InputModules.h"

#include <string>

#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventSystemTexts.h"

namespace OrvanEngine::UI {

// A press on the same target within this many seconds counts as one more
// click in a row.
constexpr float kClickWindowSeconds = 0.3f;

// --- InputModuleBase

void InputModuleBase::Construct() {
    UIComponentBase::Construct();
    m_HitCache = RaycastHitList::New();
}

void InputModuleBase::OnEnable() {
    UIComponentBase::OnEnable();
    m_OwnerSystem = GetComponent<EventSystem>();
    if (m_OwnerSystem) m_OwnerSystem->RefreshModules();
}

void InputModuleBase::OnDisable() {
    if (m_OwnerSystem) m_OwnerSystem->RefreshModules();
    UIComponentBase::OnDisable();
}

sr::Ref<UIEventData> InputModuleBase::PrepareEventData() {
    if (!m_EventData) m_EventData = UIEventData::New(m_OwnerSystem);
    m_EventData->ResetConsumed();
    return m_EventData;
}

sr::Ref<UIAxisEventData> InputModuleBase::PrepareAxisEventData(float x, float y, float deadZone) {
    if (!m_AxisEventData) m_AxisEventData = UIAxisEventData::New(m_OwnerSystem);
    m_AxisEventData->ResetConsumed();
    m_AxisEventData->axisVector = Vector2(x, y);
    m_AxisEventData->direction = ComputeDirection(x, y, deadZone);
    return m_AxisEventData;
}

bool InputModuleBase::IsPointerOverObject(int32_t) { return false; }

bool InputModuleBase::WantsActivation() { return get_enabled() && get_gameObject()->get_activeInHierarchy(); }

UIRaycastHit InputModuleBase::FindFirstHit(const sr::Ref<RaycastHitList>& hits) {
    for (int32_t i = 0; i < hits->Count(); ++i)
        if ((*hits)[i].m_HitObject != nullptr) return (*hits)[i];
    return UIRaycastHit();
}

NavigationDirection InputModuleBase::ComputeDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone) return NavigationDirection::None;
    if (std::abs(x) > std::abs(y)) return x > 0.0f ? NavigationDirection::Right : NavigationDirection::Left;
    return y > 0.0f ? NavigationDirection::Up : NavigationDirection::Down;
}

sr::Ref<GameObject> InputModuleBase::FindCommonAncestor(const sr::Ref<GameObject>& a, const sr::Ref<GameObject>& b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (sr::Ref<Transform> t = a->get_transform(); t != nullptr; t = t->get_parent())
        for (sr::Ref<Transform> u = b->get_transform(); u != nullptr; u = u->get_parent())
            if (t == u) return t->get_gameObject();
    return nullptr;
}

void InputModuleBase::UpdateHoverTargets(const sr::Ref<UIPointerEventData>& record,
                                         const sr::Ref<GameObject>& newTarget) {
    if (record->enterTarget == newTarget) return;
    sr::Ref<GameObject> common = FindCommonAncestor(record->enterTarget, newTarget);
    sr::Ref<Transform> stop = common != nullptr ? common->get_transform() : nullptr;
    if (record->enterTarget != nullptr) {
        for (sr::Ref<Transform> t = record->enterTarget->get_transform(); t != nullptr; t = t->get_parent()) {
            if (stop != nullptr && t == stop) break;
            EventDispatch::Send(t->get_gameObject(), record, EventDispatch::pointerExitHandler());
        }
    }
    if (newTarget != nullptr) {
        for (sr::Ref<Transform> t = newTarget->get_transform(); t != nullptr; t = t->get_parent()) {
            sr::Ref<GameObject> object = t->get_gameObject();
            if (object == common) break;
            EventDispatch::Send(object, record, EventDispatch::pointerEnterHandler());
        }
    }
    record->enterTarget = newTarget;
}

// --- MouseButtonStates

void MouseButtonStates::Construct() {
    System::Object::Construct();
    m_Buttons = Buttons::New();
}

bool MouseButtonStates::AnyPressedThisFrame() const {
    for (int32_t i = 0; i < m_Buttons->Count(); ++i)
        if ((*m_Buttons)[i]->data->PressedThisFrame()) return true;
    return false;
}

bool MouseButtonStates::AnyReleasedThisFrame() const {
    for (int32_t i = 0; i < m_Buttons->Count(); ++i)
        if ((*m_Buttons)[i]->data->ReleasedThisFrame()) return true;
    return false;
}

sr::Ref<ButtonFrameData> MouseButtonStates::GetButton(PointerButton button) {
    for (int32_t i = 0; i < m_Buttons->Count(); ++i)
        if ((*m_Buttons)[i]->button == button) return (*m_Buttons)[i]->data;
    sr::Ref<TrackedButton> tracked = sr::New<TrackedButton>();
    tracked->button = button;
    tracked->data = sr::New<ButtonFrameData>();
    m_Buttons->Add(tracked);
    return tracked->data;
}

void MouseButtonStates::SetButton(PointerButton button, ButtonFrameState state,
                                  const sr::Ref<UIPointerEventData>& record) {
    sr::Ref<ButtonFrameData> data = GetButton(button);
    data->frameState = state;
    data->pointerData = record;
}

// --- PointerInputModuleBase

void PointerInputModuleBase::Construct() {
    InputModuleBase::Construct();
    m_PointerRecords = Records::New();
    m_MouseButtons = sr::New<MouseButtonStates>();
}

bool PointerInputModuleBase::FindPointerRecord(int32_t id, sr::Ref<UIPointerEventData>& record, bool create) {
    for (int32_t i = 0; i < m_PointerRecords->Count(); ++i)
        if ((*m_PointerRecords)[i]->pointerId == id) {
            record = (*m_PointerRecords)[i];
            return false;
        }
    record = nullptr;
    if (!create) return false;
    record = UIPointerEventData::New(ownerSystem());
    record->pointerId = id;
    m_PointerRecords->Add(record);
    return true;
}

void PointerInputModuleBase::RemovePointerRecord(const sr::Ref<UIPointerEventData>& record) {
    for (int32_t i = 0; i < m_PointerRecords->Count(); ++i)
        if ((*m_PointerRecords)[i]->pointerId == record->pointerId) {
            m_PointerRecords->RemoveAt(i);
            return;
        }
}

sr::Ref<UIPointerEventData> PointerInputModuleBase::LastPointerRecord(int32_t id) {
    sr::Ref<UIPointerEventData> record;
    FindPointerRecord(id, record, false);
    return record;
}

void PointerInputModuleBase::RaycastRecord(const sr::Ref<UIPointerEventData>& record) {
    if (sr::Ref<EventSystem> system = ownerSystem()) system->CollectHits(record, hitCache());
    record->pointerCurrentRaycast = FindFirstHit(hitCache());
    hitCache()->Clear();
}

sr::Ref<UIPointerEventData> PointerInputModuleBase::PrepareTouchPointer(const Touch& touch, bool& pressed,
                                                                       bool& released) {
    sr::Ref<UIPointerEventData> record;
    const bool created = FindPointerRecord(touch.get_fingerId(), record, true);
    record->ResetConsumed();
    pressed = created || touch.get_phase() == 0;
    released = touch.get_phase() == 3 || touch.get_phase() == 4;
    if (created) record->position = touch.get_position();
    record->delta = pressed ? Vector2() : touch.get_position() - record->position;
    record->position = touch.get_position();
    record->button = PointerButton::Left;
    RaycastRecord(record);
    return record;
}

void PointerInputModuleBase::CopyPointerState(const sr::Ref<UIPointerEventData>& from,
                                              const sr::Ref<UIPointerEventData>& to) {
    to->position = from->position;
    to->delta = from->delta;
    to->scrollDelta = from->scrollDelta;
    to->pointerCurrentRaycast = from->pointerCurrentRaycast;
    to->enterTarget = from->enterTarget;
}

ButtonFrameState PointerInputModuleBase::FrameStateOfMouseButton(int32_t button) {
    const bool down = Input::GetMouseButtonDown(button), up = Input::GetMouseButtonUp(button);
    if (down && up) return ButtonFrameState::PressedAndReleased;
    if (down) return ButtonFrameState::Pressed;
    if (up) return ButtonFrameState::Released;
    return ButtonFrameState::NotChanged;
}

Vector2 PointerInputModuleBase::MousePosition() {
    const Vector3 mouse = Input::get_mousePosition();
    return Vector2(mouse.x, mouse.y);
}

sr::Ref<MouseButtonStates> PointerInputModuleBase::PrepareMousePointers(int32_t) {
    sr::Ref<UIPointerEventData> left;
    const Vector2 position = MousePosition();
    if (FindPointerRecord(kMouseLeftId, left, true)) left->position = position;
    left->ResetConsumed();
    left->delta = position - left->position;
    left->position = position;
    const Vector3 scroll = Input::get_mouseScrollDelta();
    left->scrollDelta = Vector2(scroll.x, scroll.y);
    left->button = PointerButton::Left;
    RaycastRecord(left);

    sr::Ref<UIPointerEventData> right, middle;
    FindPointerRecord(kMouseRightId, right, true);
    CopyPointerState(left, right);
    right->button = PointerButton::Right;
    FindPointerRecord(kMouseMiddleId, middle, true);
    CopyPointerState(left, middle);
    middle->button = PointerButton::Middle;

    m_MouseButtons->SetButton(PointerButton::Left, FrameStateOfMouseButton(0), left);
    m_MouseButtons->SetButton(PointerButton::Right, FrameStateOfMouseButton(1), right);
    m_MouseButtons->SetButton(PointerButton::Middle, FrameStateOfMouseButton(2), middle);
    return m_MouseButtons;
}

bool PointerInputModuleBase::ShouldBeginDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold,
                                             bool apply) {
    if (!apply) return true;
    return (pressPosition - currentPosition).get_sqrMagnitude() >= threshold * threshold;
}

void PointerInputModuleBase::ProcessHover(const sr::Ref<UIPointerEventData>& record) {
    UpdateHoverTargets(record, record->pointerCurrentRaycast.m_HitObject);
}

void PointerInputModuleBase::ProcessDragging(const sr::Ref<UIPointerEventData>& record) {
    if (!record->IsMoving()) return;
    sr::Ref<EventSystem> system = ownerSystem();
    const float threshold = system ? float(system->get_dragThreshold()) : 0.0f;
    if (record->dragTarget != nullptr && !record->dragging &&
        ShouldBeginDrag(record->pressPosition, record->position, threshold, record->applyDragThreshold)) {
        EventDispatch::Send(record->dragTarget, record, EventDispatch::beginDragHandler());
        record->dragging = true;
    }
    if (record->dragging && record->dragTarget != nullptr) {
        if (!(record->get_pressTarget() == record->dragTarget)) {
            EventDispatch::Send(record->get_pressTarget(), record, EventDispatch::pointerUpHandler());
            record->clickEligible = false;
            record->set_pressTarget(nullptr);
            record->rawPressTarget = nullptr;
        }
        EventDispatch::Send(record->dragTarget, record, EventDispatch::dragHandler());
    }
}

bool PointerInputModuleBase::IsPointerOverObject(int32_t pointerId) {
    sr::Ref<UIPointerEventData> record = LastPointerRecord(pointerId);
    return record != nullptr && record->enterTarget != nullptr;
}

void PointerInputModuleBase::ClearPointersAndSelection() {
    sr::Ref<UIEventData> data = PrepareEventData();
    for (int32_t i = 0; i < m_PointerRecords->Count(); ++i) UpdateHoverTargets((*m_PointerRecords)[i], nullptr);
    m_PointerRecords->Clear();
    if (sr::Ref<EventSystem> system = ownerSystem()) system->SelectObject(nullptr, data);
}

void PointerInputModuleBase::DeselectIfPressedElsewhere(const sr::Ref<GameObject>& pressed,
                                                        const sr::Ref<UIEventData>& eventData) {
    sr::Ref<EventSystem> system = ownerSystem();
    if (!system) return;
    sr::Ref<GameObject> selectable = EventDispatch::FindReceiver<ISelectReceiver>(pressed);
    if (!(selectable == system->currentSelectedGameObject())) system->SelectObject(nullptr, eventData);
}

void PointerInputModuleBase::ProcessPress(const sr::Ref<UIPointerEventData>& r, const sr::Ref<GameObject>& g,
                                          bool enterBeforePress) {
    r->clickEligible = true;
    r->delta = Vector2();
    r->dragging = false;
    r->applyDragThreshold = true;
    r->pressPosition = r->position;
    r->pointerPressRaycast = r->pointerCurrentRaycast;
    DeselectIfPressedElsewhere(g, r);
    if (enterBeforePress && !(r->enterTarget == g)) UpdateHoverTargets(r, g);

    sr::Ref<GameObject> p = EventDispatch::SendUpHierarchy(g, r, EventDispatch::pointerDownHandler());
    if (p == nullptr) p = EventDispatch::FindReceiver<IPointerClickReceiver>(g);

    const float t = Time::get_unscaledTime();
    if (p == r->get_previousPressTarget()) {
        r->clickCount = t - r->clickTime < kClickWindowSeconds ? r->clickCount + 1 : 1;
        r->clickTime = t;
    } else {
        r->clickCount = 1;
    }
    r->set_pressTarget(p);
    r->rawPressTarget = g;
    r->clickTime = t;

    r->dragTarget = EventDispatch::FindReceiver<IDragReceiver>(g);
    if (r->dragTarget != nullptr) EventDispatch::Send(r->dragTarget, r, EventDispatch::dragCandidateHandler());
}

void PointerInputModuleBase::ProcessRelease(const sr::Ref<UIPointerEventData>& r, const sr::Ref<GameObject>& g) {
    EventDispatch::Send(r->get_pressTarget(), r, EventDispatch::pointerUpHandler());
    sr::Ref<GameObject> clickable = EventDispatch::FindReceiver<IPointerClickReceiver>(g);
    if (r->get_pressTarget() == clickable && r->clickEligible) {
        EventDispatch::Send(r->get_pressTarget(), r, EventDispatch::pointerClickHandler());
    } else if (r->dragTarget != nullptr) {
        // Also when no drag began: the release is not a click.
        EventDispatch::SendUpHierarchy(g, r, EventDispatch::dropHandler());
    }
    r->clickEligible = false;
    r->set_pressTarget(nullptr);
    r->rawPressTarget = nullptr;
    if (r->dragTarget != nullptr && r->dragging)
        EventDispatch::Send(r->dragTarget, r, EventDispatch::endDragHandler());
    r->dragging = false;
    r->dragTarget = nullptr;
}

sr::Ref<System::String> PointerInputModuleBase::DescribeRecords() const {
    std::string text;
    for (int32_t i = 0; i < m_PointerRecords->Count(); ++i) {
        const sr::Ref<UIPointerEventData>& record = (*m_PointerRecords)[i];
        text += std::string(Texts::kPointerLabel) + std::to_string(record->pointerId) + "\n" +
                sr::ToUtf8(record->ToString().get()) + "\n";
    }
    return sr::Str(text);
}

sr::Ref<System::String> PointerInputModuleBase::ToString() const {
    std::string text = std::string(Texts::kModuleLabel) + GetClass()->FullName() + "\n\n";
    text += sr::ToUtf8(DescribeRecords().get());
    return sr::Str(text);
}

}  // namespace OrvanEngine::UI
