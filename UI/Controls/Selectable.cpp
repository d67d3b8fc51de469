#include "UI/Controls/Selectable.h"

#include <limits>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "UI/Controls/Image.h"
#include "UI/Core/PropertyUpdate.h"
#include "UI/EventSystem/EventSystem.h"

namespace OrvanEngine::UI {

namespace {

using SelectableList = System::Collections::Generic::List<sr::Ref<Selectable>>;

sr::Ref<SelectableList>& TheList() {
    static sr::Ref<SelectableList>* list = new sr::Ref<SelectableList>(SelectableList::New());
    return *list;
}

Color FromBytes(int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

bool Dead(const OrvanEngine::Object* object) { return OrvanEngine::Object::CompareBaseObjects(object, nullptr); }

}  // namespace

// --- value types

StateColors StateColors::get_defaultStateColors() {
    StateColors c;
    c.m_NormalColor = FromBytes(255, 255, 255, 255);
    c.m_HighlightedColor = FromBytes(245, 245, 245, 255);
    c.m_PressedColor = FromBytes(200, 200, 200, 255);
    c.m_DisabledColor = FromBytes(200, 200, 200, 128);
    c.m_ColorMultiplier = 1.0f;
    c.m_FadeDuration = 0.1f;
    return c;
}

// Animator controllers used with the animation transition name their
// triggers after the states.
void StateTriggerNames::Construct() {
    System::Object::Construct();
    m_NormalTrigger = sr::Str("Normal");
    m_HighlightedTrigger = sr::Str("Highlighted");
    m_PressedTrigger = sr::Str("Pressed");
    m_DisabledTrigger = sr::Str("Disabled");
}

Navigation Navigation::get_defaultNavigation() {
    Navigation n;
    n.m_Mode = NavigationMode::Automatic;
    return n;
}

// --- Selectable

void ResetSelectableList() { TheList()->Clear(); }

sr::Ref<SelectableList> Selectable::get_allSelectables() { return TheList(); }

void Selectable::Construct() {
    m_Navigation = Navigation::get_defaultNavigation();
    m_Colors = StateColors::get_defaultStateColors();
    m_AnimationTriggers = sr::New<StateTriggerNames>();
    m_CanvasGroupCache = System::Collections::Generic::List<sr::Ref<CanvasGroup>>::New();
    UIComponentBase::Construct();
}

void Selectable::set_navigation(Navigation value) {
    if (PropertyUpdate::SetValue(m_Navigation, value)) OnSetProperty();
}
void Selectable::set_transition(Transition value) {
    if (PropertyUpdate::SetValue(m_Transition, value)) OnSetProperty();
}
void Selectable::set_colors(StateColors value) {
    if (PropertyUpdate::SetValue(m_Colors, value)) OnSetProperty();
}
void Selectable::set_spriteState(SpriteState value) {
    if (PropertyUpdate::SetValue(m_SpriteState, value)) OnSetProperty();
}
void Selectable::set_animationTriggers(const sr::Ref<StateTriggerNames>& value) {
    if (PropertyUpdate::SetReference(m_AnimationTriggers, value)) OnSetProperty();
}
void Selectable::set_targetGraphic(const sr::Ref<Graphic>& value) {
    if (PropertyUpdate::SetReference(m_TargetGraphic, value)) OnSetProperty();
}
void Selectable::set_interactable(bool value) {
    if (PropertyUpdate::SetValue(m_Interactable, value)) OnSetProperty();
}

sr::Ref<Image> Selectable::get_image() { return sr::Ref<Image>(dynamic_cast<Image*>(m_TargetGraphic.get())); }
void Selectable::set_image(const sr::Ref<Image>& value) { m_TargetGraphic = value; }
sr::Ref<Animator> Selectable::get_animator() { return GetComponent<Animator>(); }

bool Selectable::IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }

void Selectable::Awake() {
    if (m_TargetGraphic == nullptr) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    TheList()->Add(sr::Ref<Selectable>(this));
    m_CurrentSelectionState = hasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    InternalEvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
    TheList()->Remove(sr::Ref<Selectable>(this));
    InstantClearState();
}

void Selectable::OnCanvasGroupChanged() {
    bool allowed = true;
    for (sr::Ref<Transform> t = get_transform(); t != nullptr; t = t->get_parent()) {
        t->GetComponents<CanvasGroup>(m_CanvasGroupCache);
        bool stop = false;
        for (int32_t i = 0; i < m_CanvasGroupCache->Count(); ++i) {
            const sr::Ref<CanvasGroup>& group = (*m_CanvasGroupCache)[i];
            if (!group->get_interactable()) {
                allowed = false;
                stop = true;
            }
            if (group->get_ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    if (allowed != m_GroupsAllowInteraction) {
        m_GroupsAllowInteraction = allowed;
        OnSetProperty();
    }
}

// --- state

bool Selectable::IsPressed() {
    if (!IsActive()) return false;
    return isPointerInside && isPointerDown;
}

bool Selectable::IsPressed(const sr::Ref<UIEventData>&) { return IsPressed(); }

bool Selectable::IsHighlighted(const sr::Ref<UIEventData>& eventData) {
    if (!IsActive() || IsPressed()) return false;
    bool result = hasSelection;
    if (auto* pointer = dynamic_cast<UIPointerEventData*>(eventData.get())) {
        const GameObject* pressed = pointer->get_pressTarget().get();
        const GameObject* self = get_gameObject().get();
        result |= (isPointerDown && !isPointerInside && pressed == self) ||
                  (!isPointerDown && isPointerInside && pressed == self) ||
                  (!isPointerDown && isPointerInside && pressed == nullptr);
    } else {
        result |= isPointerInside;
    }
    return result;
}

void Selectable::UpdateSelectionState(const sr::Ref<UIEventData>& eventData) {
    if (IsPressed()) m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData)) m_CurrentSelectionState = SelectionState::Highlighted;
    else m_CurrentSelectionState = SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState(const sr::Ref<UIEventData>& eventData) {
    if (!IsActive()) return;
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant) {
    SelectionState state = m_CurrentSelectionState;
    if (IsActive() && !IsInteractable()) state = SelectionState::Disabled;
    DoStateTransition(state, instant);
}

namespace {
// A null trigger block fails as script code would on reading a field of it.
StateTriggerNames& Triggers(const sr::Ref<StateTriggerNames>& triggers) {
    if (triggers == nullptr) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    return *triggers;
}
}  // namespace

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Color tint(0, 0, 0, 1);
    sr::Ref<Sprite> sprite;
    sr::Ref<System::String> trigger = System::String::Empty();
    switch (state) {
        case SelectionState::Normal:
            tint = m_Colors.get_normalColor();
            trigger = Triggers(m_AnimationTriggers).get_normalTrigger();
            break;
        case SelectionState::Highlighted:
            tint = m_Colors.get_highlightedColor();
            sprite = m_SpriteState.get_highlightedSprite();
            trigger = Triggers(m_AnimationTriggers).get_highlightedTrigger();
            break;
        case SelectionState::Pressed:
            tint = m_Colors.get_pressedColor();
            sprite = m_SpriteState.get_pressedSprite();
            trigger = Triggers(m_AnimationTriggers).get_pressedTrigger();
            break;
        case SelectionState::Disabled:
            tint = m_Colors.get_disabledColor();
            sprite = m_SpriteState.get_disabledSprite();
            trigger = Triggers(m_AnimationTriggers).get_disabledTrigger();
            break;
    }
    if (!get_gameObject()->get_activeInHierarchy()) return;
    switch (m_Transition) {
        case Transition::ColorTint: StartColorTween(tint * m_Colors.get_colorMultiplier(), instant); break;
        case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
        case Transition::Animation: TriggerAnimation(trigger); break;
        case Transition::None: break;
    }
}

void Selectable::InstantClearState() {
    const sr::Ref<System::String> normal = Triggers(m_AnimationTriggers).get_normalTrigger();
    isPointerInside = isPointerDown = hasSelection = false;
    switch (m_Transition) {
        case Transition::ColorTint: StartColorTween(Color(1, 1, 1, 1), true); break;
        case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
        case Transition::Animation: TriggerAnimation(normal); break;
        case Transition::None: break;
    }
}

void Selectable::StartColorTween(Color color, bool instant) {
    if (m_TargetGraphic == nullptr) return;
    m_TargetGraphic->CrossFadeColor(color, instant ? 0.0f : m_Colors.get_fadeDuration(), true, true);
}

void Selectable::DoSpriteSwap(const sr::Ref<Sprite>& sprite) {
    sr::Ref<Image> target = get_image();
    if (target == nullptr) return;
    target->set_overrideSprite(sprite);
}

void Selectable::TriggerAnimation(const sr::Ref<System::String>& trigger) {
    sr::Ref<Animator> animator = get_animator();
    if (animator == nullptr || !animator->get_enabled() || !animator->get_isActiveAndEnabled() ||
        animator->get_runtimeAnimatorController() == nullptr || trigger == nullptr || trigger->Length() == 0)
        return;
    StateTriggerNames& names = Triggers(m_AnimationTriggers);
    animator->ResetTrigger(names.get_normalTrigger());
    animator->ResetTrigger(names.get_pressedTrigger());
    animator->ResetTrigger(names.get_highlightedTrigger());
    animator->ResetTrigger(names.get_disabledTrigger());
    animator->SetTrigger(trigger);
}

// --- events

void Selectable::Select() {
    sr::Ref<EventSystem> current = EventSystem::get_current();
    if (current == nullptr)
        throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    if (current->selectionInProgress()) return;
    current->SelectObject(get_gameObject());
}

void Selectable::OnMove(const sr::Ref<UIAxisEventData>& eventData) {
    switch (eventData->direction) {
        case NavigationDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
        case NavigationDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
        case NavigationDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
        case NavigationDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
        case NavigationDirection::None: break;
    }
}

void Selectable::Navigate(const sr::Ref<UIAxisEventData>& eventData, const sr::Ref<Selectable>& target) {
    if (target != nullptr && target->IsActive()) eventData->set_selectedObject(target->get_gameObject());
}

void Selectable::OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left) return;
    if (IsInteractable() && m_Navigation.get_mode() != NavigationMode::None) {
        sr::Ref<EventSystem> current = EventSystem::get_current();
        if (current == nullptr)
            throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
        current->SelectObject(get_gameObject(), eventData);
    }
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerUp(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left) return;
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerEnter(const sr::Ref<UIPointerEventData>& eventData) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerExit(const sr::Ref<UIPointerEventData>& eventData) {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnSelect(const sr::Ref<UIEventData>& eventData) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnDeselect(const sr::Ref<UIEventData>& eventData) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// --- navigation

sr::Ref<Selectable> Selectable::FindSelectableOnLeft() {
    if (m_Navigation.get_mode() == NavigationMode::Explicit) return m_Navigation.get_selectOnLeft();
    if ((int32_t(m_Navigation.get_mode()) & int32_t(NavigationMode::Horizontal)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3(-1, 0, 0));
    return nullptr;
}

sr::Ref<Selectable> Selectable::FindSelectableOnRight() {
    if (m_Navigation.get_mode() == NavigationMode::Explicit) return m_Navigation.get_selectOnRight();
    if ((int32_t(m_Navigation.get_mode()) & int32_t(NavigationMode::Horizontal)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3(1, 0, 0));
    return nullptr;
}

sr::Ref<Selectable> Selectable::FindSelectableOnUp() {
    if (m_Navigation.get_mode() == NavigationMode::Explicit) return m_Navigation.get_selectOnUp();
    if ((int32_t(m_Navigation.get_mode()) & int32_t(NavigationMode::Vertical)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3(0, 1, 0));
    return nullptr;
}

sr::Ref<Selectable> Selectable::FindSelectableOnDown() {
    if (m_Navigation.get_mode() == NavigationMode::Explicit) return m_Navigation.get_selectOnDown();
    if ((int32_t(m_Navigation.get_mode()) & int32_t(NavigationMode::Vertical)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3(0, -1, 0));
    return nullptr;
}

Vector3 Selectable::GetPointOnRectEdge(const sr::Ref<RectTransform>& rect, Vector2 direction) {
    if (rect == nullptr) return Vector3(0, 0, 0);
    if (direction != Vector2(0, 0)) direction = direction / std::max(std::abs(direction.x), std::abs(direction.y));
    const Rect r = rect->get_rect();
    const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return Vector3(centre.x + r.width * direction.x * 0.5f, centre.y + r.height * direction.y * 0.5f, 0);
}

sr::Ref<Selectable> Selectable::FindSelectable(Vector3 direction) {
    direction = direction.get_normalized();
    const sr::Ref<Transform> transform = get_transform();
    const Vector3 local = Quaternion::Inverse(transform->get_rotation()) * direction;
    const sr::Ref<RectTransform> rect(dynamic_cast<RectTransform*>(transform.get()));
    const Vector3 start = transform->TransformPoint(GetPointOnRectEdge(rect, Vector2(local.x, local.y)));
    float bestScore = -std::numeric_limits<float>::infinity();
    sr::Ref<Selectable> best;
    const sr::Ref<SelectableList>& list = TheList();
    for (int32_t i = 0; i < list->Count(); ++i) {
        const sr::Ref<Selectable> candidate = (*list)[i];
        if (candidate.get() == this || candidate == nullptr || Dead(candidate.get())) continue;
        if (!candidate->IsInteractable() || candidate->m_Navigation.get_mode() == NavigationMode::None) continue;
        const sr::Ref<Transform> ct = candidate->get_transform();
        Vector3 centre(0, 0, 0);
        if (auto* crt = dynamic_cast<RectTransform*>(ct.get())) {
            const Rect r = crt->get_rect();
            centre = Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0);
        }
        const Vector3 v = ct->TransformPoint(centre) - start;
        const float dot = Vector3::Dot(direction, v);
        if (dot <= 0) continue;
        const float score = dot / v.get_sqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace OrvanEngine::UI
