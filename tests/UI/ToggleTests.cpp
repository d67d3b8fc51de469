// Toggles alone and in groups: clicks and submits, what a group lets
// switch off, membership while enabled, moving between groups, and the
// check mark's fade.
#include "Platform/ScriptRuntime/Exception.h"
#include "UI/Controls/Toggle.h"
#include "UI/Controls/ToggleGroup.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Strings = std::vector<std::string>;

namespace uilib {
namespace {

class Toggles : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        Add<EventSystem>(Make("event system"));
    }
    // A toggle with a check mark, writing "<name> true|false" per event.
    sr::Ref<Toggle> MakeToggle(const std::string& name, const sr::Ref<ToggleGroup>& group = nullptr, bool on = false) {
        sr::Ref<GameObject> go = Make(name.c_str(), canvas);
        go->SetActive(false);  // the fields are in place before it wakes, as when loaded
        sr::Ref<Toggle> toggle = Add<Toggle>(go);
        sr::Ref<GameObject> mark = Make((name + " mark").c_str(), go);
        toggle->graphic = Add<TestGraphic>(mark);
        toggle->Set(on, false);
        if (group) toggle->set_group(group);
        toggle->onValueChanged->AddListener(ToggleEvent::Action::FromCallable(
            [name](bool on) { Journal().push_back(name + (on ? " true" : " false")); }));
        go->SetActive(true);
        Journal().clear();
        return toggle;
    }
    sr::Ref<UIPointerEventData> Click(PointerButton button = PointerButton::Left) {
        sr::Ref<UIPointerEventData> data = UIPointerEventData::New(EventSystem::get_current());
        data->button = button;
        return data;
    }
    static float MarkAlpha(const sr::Ref<Toggle>& toggle) {
        return toggle->graphic->get_canvasRenderer()->GetColor().a;
    }

    sr::Ref<GameObject> canvas;
};

TEST_F(Toggles, AGroupSwitchesTheOthersOffAndKeepsOneOnUnlessAllowed) {
    for (const bool allowSwitchOff : {false, true}) {
        SCOPED_TRACE(allowSwitchOff);
        sr::Ref<ToggleGroup> group = Add<ToggleGroup>(Make("group", canvas));
        group->set_allowSwitchOff(allowSwitchOff);
        sr::Ref<Toggle> a = MakeToggle("A", group, true);
        sr::Ref<Toggle> b = MakeToggle("B", group);
        MakeToggle("C", group);
        b->OnPointerClick(Click());
        EXPECT_EQ(Journal(), (Strings{"A false", "B true"}));
        EXPECT_FALSE(a->get_isOn());
        Journal().clear();
        b->OnPointerClick(Click());
        EXPECT_EQ(Journal(), Strings{allowSwitchOff ? "B false" : "B true"});
        EXPECT_EQ(b->get_isOn(), !allowSwitchOff);
        EXPECT_EQ(group->AnyTogglesOn(), !allowSwitchOff);
        EXPECT_EQ(group->ActiveToggles()->Count(), allowSwitchOff ? 0 : 1);
        Journal().clear();
    }
}

TEST_F(Toggles, SetAllTogglesOffSwitchesEveryMemberOffAndRestoresTheRule) {
    sr::Ref<ToggleGroup> group = Add<ToggleGroup>(Make("group", canvas));
    MakeToggle("A", group);
    MakeToggle("B", group, true);
    group->SetAllTogglesOff();
    EXPECT_EQ(Journal(), Strings{"B false"});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->get_allowSwitchOff());
}

TEST_F(Toggles, ClicksAndSubmitsFlipOnlyAnActiveInteractableToggleOnTheLeftButton) {
    sr::Ref<Toggle> toggle = MakeToggle("T");
    toggle->OnPointerClick(Click(PointerButton::Right));
    toggle->set_isOn(false);  // its value already: nothing
    EXPECT_TRUE(Journal().empty());
    toggle->OnSubmit(Click());
    toggle->OnPointerClick(Click());
    EXPECT_EQ(Journal(), (Strings{"T true", "T false"}));
    Journal().clear();
    toggle->set_interactable(false);
    toggle->OnPointerClick(Click());
    toggle->set_interactable(true);
    toggle->set_enabled(false);
    toggle->OnSubmit(Click());
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(toggle->get_isOn());
}

TEST_F(Toggles, MembershipFollowsEnablingAndAGroupChangeSwitchesTheNewGroupsOthersOff) {
    sr::Ref<ToggleGroup> first = Add<ToggleGroup>(Make("first", canvas));
    sr::Ref<ToggleGroup> second = Add<ToggleGroup>(Make("second", canvas));
    sr::Ref<Toggle> mover = MakeToggle("M", first, true);
    sr::Ref<Toggle> resident = MakeToggle("R", second, true);
    mover->set_enabled(false);
    EXPECT_EQ(first->Members()->Count(), 0);
    EXPECT_EQ(mover->get_group(), first);  // it keeps its group and rejoins
    mover->set_enabled(true);
    EXPECT_EQ(first->Members()->Count(), 1);

    mover->set_group(second);
    EXPECT_EQ(first->Members()->Count(), 0);
    EXPECT_EQ(second->Members()->Count(), 2);
    EXPECT_EQ(Journal(), Strings{"R false"});
    EXPECT_TRUE(mover->get_isOn());
    EXPECT_FALSE(resident->get_isOn());
}

TEST_F(Toggles, AnUnregisteredToggleIsRefusedAndChangesNoMember) {
    sr::Ref<ToggleGroup> group = Add<ToggleGroup>(Make("group", canvas));
    sr::Ref<Toggle> member = MakeToggle("A", group, true);
    sr::Ref<Toggle> stranger = MakeToggle("S");
    EXPECT_THROW(group->NotifyToggleOn(stranger), sr::Error<System::ArgumentException>);
    EXPECT_THROW(group->NotifyToggleOn(nullptr), sr::Error<System::ArgumentException>);
    EXPECT_TRUE(member->get_isOn());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Toggles, TheCheckMarkJumpsWithoutTransitionAndFadesOverATenthOfASecond) {
    StartFrameClock(0.025);
    sr::Ref<Toggle> instant = MakeToggle("I", nullptr, true);
    sr::Ref<Toggle> fading = MakeToggle("F", nullptr, true);
    EXPECT_EQ(MarkAlpha(fading), 1);  // enabling shows the state at once
    RunFrame(0.025);                  // and so does the start, which would cut a fade short
    instant->toggleTransition = Toggle::ToggleTransition::None;
    instant->set_isOn(false);
    fading->set_isOn(false);
    EXPECT_EQ(MarkAlpha(instant), 0);
    std::vector<float> seen{MarkAlpha(fading)};  // the first step is taken at once
    for (int frame = 0; frame < 4; ++frame) {
        RunFrame(0.025);
        seen.push_back(MarkAlpha(fading));
    }
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 0}));
}

TEST_F(Toggles, AToggleWithoutGraphicStillChangesAndReports) {
    sr::Ref<Toggle> toggle = MakeToggle("T");
    toggle->graphic = nullptr;
    toggle->OnPointerClick(Click());
    EXPECT_TRUE(toggle->get_isOn());
    EXPECT_EQ(Journal(), Strings{"T true"});
}

}  // namespace
}  // namespace uilib
