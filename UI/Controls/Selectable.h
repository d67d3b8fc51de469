#pragma once
#include <cstdint>

#include "ScriptAPI/Animator.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/Sprite.h"
#include "UI/Controls/StateColors.h"
#include "UI/Core/Graphic.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/EventSystem/EventData.h"
#include "UI/EventSystem/EventReceivers.h"

namespace OrvanEngine::UI {

class Image;
class Selectable;

enum class NavigationMode : int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
SR_ENUM(NavigationMode, "OrvanEngine.UI", "Navigation/Mode");

// How a control hands the selection on: explicit neighbours, or the
// nearest control ahead on the allowed axes.
struct Navigation {
    SR_STRUCT_IN("OrvanEngine.UI", Navigation);
    SR_SERIALIZABLE();

public:
    static Navigation get_defaultNavigation();

    NavigationMode get_mode() const { return m_Mode; }
    void set_mode(NavigationMode value) { m_Mode = value; }
    sr::Ref<Selectable> get_selectOnUp() const { return m_SelectOnUp; }
    void set_selectOnUp(const sr::Ref<Selectable>& value) { m_SelectOnUp = value; }
    sr::Ref<Selectable> get_selectOnDown() const { return m_SelectOnDown; }
    void set_selectOnDown(const sr::Ref<Selectable>& value) { m_SelectOnDown = value; }
    sr::Ref<Selectable> get_selectOnLeft() const { return m_SelectOnLeft; }
    void set_selectOnLeft(const sr::Ref<Selectable>& value) { m_SelectOnLeft = value; }
    sr::Ref<Selectable> get_selectOnRight() const { return m_SelectOnRight; }
    void set_selectOnRight(const sr::Ref<Selectable>& value) { m_SelectOnRight = value; }

    friend bool operator==(const Navigation& a, const Navigation& b) {
        return a.m_Mode == b.m_Mode && a.m_SelectOnUp.get() == b.m_SelectOnUp.get() &&
               a.m_SelectOnDown.get() == b.m_SelectOnDown.get() && a.m_SelectOnLeft.get() == b.m_SelectOnLeft.get() &&
               a.m_SelectOnRight.get() == b.m_SelectOnRight.get();
    }

    SR_SERIALIZE_FIELD(NavigationMode, m_Mode,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("mode"))) = NavigationMode::None;
    SR_SERIALIZE_FIELD(sr::Ref<Selectable>, m_SelectOnUp,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("selectOnUp")));
    SR_SERIALIZE_FIELD(sr::Ref<Selectable>, m_SelectOnDown,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("selectOnDown")));
    SR_SERIALIZE_FIELD(sr::Ref<Selectable>, m_SelectOnLeft,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("selectOnLeft")));
    SR_SERIALIZE_FIELD(sr::Ref<Selectable>, m_SelectOnRight,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("selectOnRight")));
};

// The sprites a control's sprite swap shows per state (none for normal).
struct SpriteState {
    SR_STRUCT_IN("OrvanEngine.UI", SpriteState);
    SR_SERIALIZABLE();

public:
    sr::Ref<Sprite> get_highlightedSprite() const { return m_HighlightedSprite; }
    void set_highlightedSprite(const sr::Ref<Sprite>& value) { m_HighlightedSprite = value; }
    sr::Ref<Sprite> get_pressedSprite() const { return m_PressedSprite; }
    void set_pressedSprite(const sr::Ref<Sprite>& value) { m_PressedSprite = value; }
    sr::Ref<Sprite> get_disabledSprite() const { return m_DisabledSprite; }
    void set_disabledSprite(const sr::Ref<Sprite>& value) { m_DisabledSprite = value; }

    friend bool operator==(const SpriteState& a, const SpriteState& b) {
        return a.m_HighlightedSprite.get() == b.m_HighlightedSprite.get() &&
               a.m_PressedSprite.get() == b.m_PressedSprite.get() && a.m_DisabledSprite.get() == b.m_DisabledSprite.get();
    }

    SR_SERIALIZE_FIELD(sr::Ref<Sprite>, m_HighlightedSprite,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_SelectedSprite")),
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("highlightedSprite")));
    SR_SERIALIZE_FIELD(sr::Ref<Sprite>, m_PressedSprite,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("pressedSprite")));
    SR_SERIALIZE_FIELD(sr::Ref<Sprite>, m_DisabledSprite,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("disabledSprite")));
};

// The base of every control: whether it can be used, the state it shows
// (from the pointer and the selection), how it shows it, and moving the
// selection to a neighbour.
class Selectable : public UIComponentBase,
                   public IPointerDownReceiver,
                   public IPointerUpReceiver,
                   public IPointerEnterReceiver,
                   public IPointerExitReceiver,
                   public ISelectReceiver,
                   public IDeselectReceiver,
                   public IMoveReceiver {
    SR_CLASS_IN("OrvanEngine.UI", Selectable, UIComponentBase);
    SR_IMPLEMENTS(IPointerDownReceiver);
    SR_IMPLEMENTS(IPointerUpReceiver);
    SR_IMPLEMENTS(IPointerEnterReceiver);
    SR_IMPLEMENTS(IPointerExitReceiver);
    SR_IMPLEMENTS(ISelectReceiver);
    SR_IMPLEMENTS(IDeselectReceiver);
    SR_IMPLEMENTS(IMoveReceiver);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Selectable"), 70));

public:
    enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    void Construct() override;

    static sr::Ref<System::Collections::Generic::List<sr::Ref<Selectable>>> get_allSelectables();

    Navigation get_navigation() const { return m_Navigation; }
    void set_navigation(Navigation value);
    Transition get_transition() const { return m_Transition; }
    void set_transition(Transition value);
    StateColors get_colors() const { return m_Colors; }
    void set_colors(StateColors value);
    SpriteState get_spriteState() const { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    sr::Ref<StateTriggerNames> get_animationTriggers() const { return m_AnimationTriggers; }
    void set_animationTriggers(const sr::Ref<StateTriggerNames>& value);
    sr::Ref<Graphic> get_targetGraphic() const { return m_TargetGraphic; }
    void set_targetGraphic(const sr::Ref<Graphic>& value);
    bool get_interactable() const { return m_Interactable; }
    void set_interactable(bool value);
    // The target graphic when it is an image; setting it notifies nothing.
    sr::Ref<Image> get_image();
    void set_image(const sr::Ref<Image>& value);
    sr::Ref<Animator> get_animator();
    SelectionState get_currentSelectionState() const { return m_CurrentSelectionState; }
    bool get_isPointerInside() const { return isPointerInside; }
    void set_isPointerInside(bool value) { isPointerInside = value; }
    bool get_isPointerDown() const { return isPointerDown; }
    void set_isPointerDown(bool value) { isPointerDown = value; }
    bool get_hasSelection() const { return hasSelection; }
    void set_hasSelection(bool value) { hasSelection = value; }

    virtual bool IsInteractable();
    virtual void InstantClearState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual sr::Ref<Selectable> FindSelectableOnLeft();
    virtual sr::Ref<Selectable> FindSelectableOnRight();
    virtual sr::Ref<Selectable> FindSelectableOnUp();
    virtual sr::Ref<Selectable> FindSelectableOnDown();
    // The best-scored enabled, interactable, navigable control ahead.
    sr::Ref<Selectable> FindSelectable(Vector3 direction);

    void OnMove(const sr::Ref<UIAxisEventData>& eventData) override;
    void OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnPointerUp(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnPointerEnter(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnPointerExit(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnSelect(const sr::Ref<UIEventData>& eventData) override;
    void OnDeselect(const sr::Ref<UIEventData>& eventData) override;
    virtual void Select();

    bool IsPressed();
    [[deprecated("Is Pressed no longer requires eventData")]] bool IsPressed(const sr::Ref<UIEventData>& eventData);
    bool IsHighlighted(const sr::Ref<UIEventData>& eventData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnDidApplyAnimationProperties() override { OnSetProperty(); }
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnCanvasGroupChanged);
    SR_METHOD(OnDidApplyAnimationProperties);

    void EvaluateAndTransitionToSelectionState(const sr::Ref<UIEventData>& eventData);
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    void UpdateSelectionState(const sr::Ref<UIEventData>& eventData);
    void Navigate(const sr::Ref<UIAxisEventData>& eventData, const sr::Ref<Selectable>& target);
    static Vector3 GetPointOnRectEdge(const sr::Ref<RectTransform>& rect, Vector2 direction);

    SR_SERIALIZE_FIELD(Navigation, m_Navigation,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("navigation")));
    SR_SERIALIZE_FIELD(Transition, m_Transition,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("transition"))) =
        Transition::ColorTint;
    SR_SERIALIZE_FIELD(StateColors, m_Colors,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("colors")));
    SR_SERIALIZE_FIELD(SpriteState, m_SpriteState,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("spriteState")));
    SR_SERIALIZE_FIELD(sr::Ref<StateTriggerNames>, m_AnimationTriggers,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("animationTriggers")));
    SR_SERIALIZE_FIELD(bool, m_Interactable) = true;
    SR_SERIALIZE_FIELD(sr::Ref<Graphic>, m_TargetGraphic,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("highlightGraphic")),
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_HighlightGraphic")));
    SR_PRIVATE_FIELD(bool, m_GroupsAllowInteraction) = true;
    SR_PRIVATE_FIELD(SelectionState, m_CurrentSelectionState) = SelectionState::Normal;
    SR_PRIVATE_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<CanvasGroup>>>, m_CanvasGroupCache);
    SR_NONSERIALIZED_FIELD(bool, isPointerInside) = false;
    SR_NONSERIALIZED_FIELD(bool, isPointerDown) = false;
    SR_NONSERIALIZED_FIELD(bool, hasSelection) = false;

private:
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    void StartColorTween(Color color, bool instant);
    void DoSpriteSwap(const sr::Ref<Sprite>& sprite);
    void TriggerAnimation(const sr::Ref<System::String>& trigger);
};
SR_ENUM(Selectable::Transition, "OrvanEngine.UI", "Selectable/Transition");
SR_ENUM(Selectable::SelectionState, "OrvanEngine.UI", "Selectable/SelectionState");

// Forgets every enabled control, for a fresh run.
void ResetSelectableList();

}  // namespace OrvanEngine::UI
