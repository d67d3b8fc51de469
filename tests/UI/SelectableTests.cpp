// Controls on a canvas: state colours and trigger names, the selection
// state from pointer and selection events, canvas groups, the transitions,
// navigation between controls, and the button's click and submit.
#include <array>

#include "Runtime/Scripting/ScriptFieldRenames.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/ScriptEvent.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/Selectable.h"
#include "UI/Controls/StateColors.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/ControlTestClasses.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using State = Selectable::SelectionState;
using Strings = std::vector<std::string>;

namespace uilib {
namespace {

TEST(StateColorsValues, DefaultsAndEquality) {
    const StateColors c = StateColors::get_defaultStateColors();
    EXPECT_EQ(c.get_normalColor().a, 1);
    EXPECT_EQ(c.get_highlightedColor().a, 1);
    EXPECT_EQ(c.get_pressedColor().a, 1);
    EXPECT_FLOAT_EQ(c.get_disabledColor().a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.get_highlightedColor().r, 245 / 255.0f);
    StateColors slower = c;
    EXPECT_TRUE(slower == c);
    slower.set_fadeDuration(0.2f);
    EXPECT_FALSE(slower == c);
}

class Controls : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        sr::Ref<GameObject> systemObject = Make("event system");
        system = Add<EventSystem>(systemObject);
    }
    // A control of 20 x 20 at (x, y) of the canvas, with a graphic to tint.
    template <class T = StateProbe>
    sr::Ref<T> Control(const char* name, float x, float y, const sr::Ref<GameObject>& parent = nullptr) {
        sr::Ref<GameObject> go = Make(name, parent ? parent : canvas);
        SetSize(go, 20, 20);
        RectOf(go)->set_anchoredPosition(Vector2(x, y));
        Add<TestGraphic>(go);
        sr::Ref<T> control = Add<T>(go);
        Journal().clear();
        return control;
    }
    sr::Ref<UIPointerEventData> Pointer(PointerButton button = PointerButton::Left,
                                        const sr::Ref<GameObject>& pressed = nullptr) {
        sr::Ref<UIPointerEventData> data = UIPointerEventData::New(system);
        data->button = button;
        data->set_pressTarget(pressed);
        return data;
    }
    static Color Tint(const sr::Ref<Selectable>& control) {
        return control->get_targetGraphic()->get_canvasRenderer()->GetColor();
    }

    sr::Ref<GameObject> canvas;
    sr::Ref<EventSystem> system;
};

TEST_F(Controls, StateColoursAndTriggerNamesReadTheirFormerNames) {
    struct Case {
        const sr::Class* klass;
        const char* field;
        Strings former;
    } cases[] = {
        {StateColors::StaticClass(), "m_HighlightedColor", {"m_SelectedColor", "highlightedColor"}},
        {StateColors::StaticClass(), "m_FadeDuration", {"fadeDuration"}},
        {StateColors::StaticClass(), "m_ColorMultiplier", {}},
        {StateTriggerNames::StaticClass(), "m_HighlightedTrigger", {"m_SelectedTrigger", "highlightedTrigger"}},
        {Navigation::StaticClass(), "m_SelectOnUp", {"selectOnUp"}},
        {SpriteState::StaticClass(), "m_HighlightedSprite", {"m_SelectedSprite", "highlightedSprite"}},
        {Selectable::StaticClass(), "m_TargetGraphic", {"highlightGraphic", "m_HighlightGraphic"}},
        {Selectable::StaticClass(), "m_Colors", {"colors"}},
        {Button::StaticClass(), "m_OnClick", {"onClick"}},
        {Button::StaticClass(), "m_Interactable", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFormerScriptFieldNames(c.klass, c.field), c.former) << c.field;
}

TEST_F(Controls, APressDraggedOffStaysHighlightedAndOtherButtonsChangeNothing) {
    sr::Ref<StateProbe> control = Control("control", 0, 0);
    const sr::Ref<GameObject> self = control->get_gameObject();
    control->OnPointerDown(Pointer(PointerButton::Right, self));
    control->OnPointerUp(Pointer(PointerButton::Middle, self));
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(control->get_isPointerDown());

    control->OnPointerEnter(Pointer(PointerButton::Left));
    control->OnPointerDown(Pointer(PointerButton::Left, self));
    EXPECT_EQ(control->get_currentSelectionState(), State::Pressed);
    EXPECT_EQ(system->currentSelectedGameObject(), self);  // the press selected it
    control->OnPointerExit(Pointer(PointerButton::Left, self));
    EXPECT_EQ(control->get_currentSelectionState(), State::Highlighted);
    control->OnPointerUp(Pointer(PointerButton::Left, self));
    EXPECT_EQ(control->get_currentSelectionState(), State::Highlighted);  // it keeps the selection
    system->SelectObject(nullptr);
    EXPECT_EQ(control->get_currentSelectionState(), State::Normal);
}

TEST_F(Controls, ColourTintFollowsTheStateAndAnUnknownStateTintsBlack) {
    sr::Ref<StateProbe> control = Control("control", 0, 0);
    StateColors colors = control->get_colors();
    colors.set_colorMultiplier(2);
    colors.set_fadeDuration(0);
    control->set_colors(colors);
    EXPECT_EQ(Journal(), Strings{"Normal"});  // a property change: a transition, not instant
    const Color normal = Tint(control);
    EXPECT_EQ((std::array{normal.r, normal.a}), (std::array{2.f, 2.f}));
    control->DoStateTransition(State(7), true);
    const Color black = Tint(control);
    EXPECT_EQ((std::array{black.r, black.g, black.b, black.a}), (std::array{0.f, 0.f, 0.f, 2.f}));
}

TEST_F(Controls, CanvasGroupsAboveDecideInteraction) {
    sr::Ref<GameObject> outer = Make("outer", canvas);
    sr::Ref<GameObject> inner = Make("inner", outer);
    sr::Ref<CanvasGroup> outerGroup = outer->AddComponent<CanvasGroup>();
    static_cast<::UI::CanvasGroup*>(outerGroup->GetCachedPtr())->SetInteractable(false);
    sr::Ref<StateProbe> control = Control("control", 0, 0, inner);
    control->GroupsChanged();
    EXPECT_EQ(Journal(), Strings{"Disabled"});
    EXPECT_FALSE(control->IsInteractable());
    EXPECT_EQ(control->get_currentSelectionState(), State::Normal);  // the stored state stays

    sr::Ref<CanvasGroup> innerGroup = inner->AddComponent<CanvasGroup>();
    static_cast<::UI::CanvasGroup*>(innerGroup->GetCachedPtr())->SetIgnoreParentGroups(true);
    Journal().clear();
    control->GroupsChanged();
    EXPECT_TRUE(control->IsInteractable());
    EXPECT_EQ(Journal(), Strings{"Normal"});
    Journal().clear();
    control->GroupsChanged();  // nothing changed: no transition
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Controls, EnablingWithTheSelectionShowsHighlightedAtOnce) {
    sr::Ref<StateProbe> control = Control("control", 0, 0);
    control->set_enabled(false);
    control->set_hasSelection(true);  // the disable cleared it; the event system gives it back
    Journal().clear();
    control->set_enabled(true);
    EXPECT_EQ(Journal(), Strings{"Highlighted instant"});
}

TEST_F(Controls, ExplicitNavigationReturnsItsTargetAsIs) {
    sr::Ref<StateProbe> from = Control("from", 0, 0);
    sr::Ref<StateProbe> off = Control("off", 50, 0);
    off->set_interactable(false);
    off->set_enabled(false);
    Navigation explicitly = from->get_navigation();
    explicitly.set_mode(NavigationMode::Explicit);
    explicitly.set_selectOnRight(off);
    from->set_navigation(explicitly);
    EXPECT_EQ(from->FindSelectableOnRight(), off);
    EXPECT_EQ(from->FindSelectableOnLeft(), nullptr);
}

TEST_F(Controls, AutomaticNavigationPicksTheBestUsableControlAhead) {
    sr::Ref<StateProbe> from = Control("from", 0, 0);
    sr::Ref<StateProbe> near = Control("near", 40, 0);
    sr::Ref<StateProbe> far = Control("far", 100, 0);
    Control("above", 0, 60);    // beside the right edge's line: dot 0 for right
    Control("behind", -40, 0);  // never to the right
    EXPECT_EQ(from->FindSelectableOnRight(), near);
    near->set_interactable(false);
    EXPECT_EQ(from->FindSelectableOnRight(), far);
    near->set_interactable(true);
    Navigation none;
    near->set_navigation(none);  // mode None
    EXPECT_EQ(from->FindSelectableOnRight(), far);
    far->set_enabled(false);
    EXPECT_EQ(from->FindSelectableOnRight(), nullptr);

    Navigation vertical = Navigation::get_defaultNavigation();
    vertical.set_mode(NavigationMode::Vertical);
    from->set_navigation(vertical);
    EXPECT_EQ(from->FindSelectableOnLeft(), nullptr);  // the horizontal bit is off
}

TEST_F(Controls, OfTwoEqualCandidatesTheOneEnabledFirstWins) {
    sr::Ref<StateProbe> from = Control("from", 0, 0);
    sr::Ref<StateProbe> upper = Control("upper", 50, 20);
    sr::Ref<StateProbe> lower = Control("lower", 50, -20);
    EXPECT_EQ(from->FindSelectableOnRight(), upper);
    upper->set_enabled(false);
    upper->set_enabled(true);
    EXPECT_EQ(from->FindSelectableOnRight(), lower);
}

TEST_F(Controls, AMoveSelectsTheNeighbour) {
    sr::Ref<StateProbe> from = Control("from", 0, 0);
    sr::Ref<StateProbe> below = Control("below", 0, -50);
    sr::Ref<UIAxisEventData> move = UIAxisEventData::New(system);
    move->direction = NavigationDirection::Down;
    from->OnMove(move);
    EXPECT_EQ(move->get_selectedObject(), below->get_gameObject());
}

class Buttons : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        button = Control<ProbeButton>("button", 0, 0);
        sr::Ref<HookProbe> listener = Add<HookProbe>(button->get_gameObject());
        const sr::Method* ping =
            Events::PersistentEventBase::GetValidMethodInfo(sr::Ref<System::Object>(listener), sr::Str("Ping"), {});
        button->get_onClick()->AddCall(Events::DelegateCall::Create(sr::Ref<System::Object>(listener), ping));
        Journal().clear();
    }
    sr::Ref<ProbeButton> button;
};

TEST_F(Buttons, OnlyALeftClickOfAUsableButtonClicks) {
    button->OnPointerClick(Pointer(PointerButton::Right));
    button->OnPointerClick(Pointer(PointerButton::Middle));
    EXPECT_TRUE(Journal().empty());
    button->OnPointerClick(Pointer(PointerButton::Left));
    EXPECT_EQ(Journal(), Strings{"ping"});
    Journal().clear();
    button->set_interactable(false);
    Journal().clear();
    button->OnPointerClick(Pointer(PointerButton::Left));
    button->OnSubmit(UIEventData::New(system));
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Buttons, ASubmitWithoutFadeShowsPressedThenTheCurrentStateAtOnce) {
    StateColors colors = button->get_colors();
    colors.set_fadeDuration(0);
    button->set_colors(colors);
    Journal().clear();
    button->OnSubmit(UIEventData::New(system));
    EXPECT_EQ(Journal(), (Strings{"ping", "Pressed", "Normal"}));
}

TEST_F(Buttons, AListenerThatSwitchesTheButtonOffStopsTheSubmit) {
    sr::Ref<ButtonSwitch> off = Add<ButtonSwitch>(button->get_gameObject());
    const sr::Method* method =
        Events::PersistentEventBase::GetValidMethodInfo(sr::Ref<System::Object>(off), sr::Str("SwitchOff"), {});
    button->get_onClick()->AddCall(Events::DelegateCall::Create(sr::Ref<System::Object>(off), method));
    button->OnSubmit(UIEventData::New(system));
    // The disable clears the state instantly; no pressed state follows.
    EXPECT_EQ(Journal(), (Strings{"ping", "switch off"}));
    EXPECT_FALSE(button->get_enabled());
}

}  // namespace
}  // namespace uilib
