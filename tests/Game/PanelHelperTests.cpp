// The panels' small helpers: the number entry pad, the clip panel's
// opening and closing on real time, the pop banner's timetable, and the
// layout helpers (the widget row, the pager and the fitting rows).
#include <vector>

#include "Game/Framework/FlowServices.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Daily/GameClock.h"
#include "Game/Panels/ClipPanel.h"
#include "Game/Panels/PopBanner.h"
#include "Game/Panels/FitRow.h"
#include "Game/Panels/LayoutHelpers.h"
#include "Game/Panels/Pager.h"
#include "Game/Panels/WidgetRow.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/NumberEntryPad.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TournamentTestSupport.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace gametest::panelhelpers {
namespace {

using Game::NumberEntryPad;

class NumberEntryPadTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        const auto object = Make("Pad");
        pad = Add<NumberEntryPad>(object);
        pad->digitButtons = sr::NewArray<sr::Ref<Panelkit::UIButton>>(NumberEntryPad::kDigits);
        for (int d = 0; d < NumberEntryPad::kDigits; ++d) (*pad->digitButtons)[d] = Add<Panelkit::UIButton>(Make("Digit"));
        pad->clearButton = Add<Panelkit::UIButton>(Make("Clear"));
        pad->display = Add<Panelkit::UILabel>(Make("Display"));
        pad->incompleteHint = Make("Hint");
        Frame();
    }
    // A press as the kit delivers it: the listener's Trigger on the button.
    void Press(const sr::Ref<Panelkit::UIButton>& button) {
        button->get_gameObject()->SendMessage(sr::Str("Trigger"));
    }
    void Type(std::initializer_list<int> digits) {
        for (int d : digits) Press((*pad->digitButtons)[d]);
    }
    std::string Shown() { return sr::ToUtf8(pad->display->get_text().get()); }
    sr::Ref<NumberEntryPad> pad;
};

TEST_F(NumberEntryPadTest, TypesUpToItsLengthWithoutALeadingZeroAndClears) {
    EXPECT_FALSE(pad->HasValue());
    Type({0});
    EXPECT_FALSE(pad->HasValue());
    Type({4, 0});
    EXPECT_EQ(pad->Value(), 40);
    EXPECT_TRUE(pad->incompleteHint->get_activeSelf());
    Type({7, 9});
    EXPECT_EQ(pad->Value(), 407);
    EXPECT_EQ(Shown(), "407");
    EXPECT_FALSE(pad->incompleteHint->get_activeSelf());
    Press(pad->clearButton);
    EXPECT_FALSE(pad->HasValue());
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(pad->incompleteHint->get_activeSelf());
}

// A pad longer than an int holds keeps the last number that fitted.
TEST_F(NumberEntryPadTest, ANumberTooLargeToHoldIsRefused) {
    pad->maxDigits = 12;
    Type({2, 1, 4, 7, 4, 8, 3, 6, 4, 7});
    EXPECT_EQ(pad->Value(), 2147483647);
    Type({1});
    EXPECT_EQ(pad->Value(), 2147483647);
    EXPECT_EQ(Shown(), "2147483647");
}

// Panels over frames with one-second clips that move their object's x
// from 0 to 1; the game is paused, so only real time moves them.
class AnimatedPanelTest : public GameFrameTest {
protected:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    void SetUp() override {
        GameFrameTest::SetUp();
        Add<Game::UnscaledTime>(Make("Clock"));
        OrvanEngine::Time::set_timeScale(0.f);
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        SetTutorialInPlay(false);
        GameFrameTest::TearDown();
        clips.clear();
    }
    sr::Ref<OrvanEngine::AnimationClip> Clip(const char* name) {
        clips.push_back(AnimationTest::NewNamedClip(name));
        return sr::Ref<OrvanEngine::AnimationClip>(
            static_cast<OrvanEngine::AnimationClip*>(GetOrCreateScriptingWrapper(clips.back().get())));
    }
    // An inactive panel object holding an animated child (with a default
    // clip) and a slider.
    sr::Ref<Game::ClipPanel> Panel(bool withClips) {
        const GameObjectRef root = Make("Panel");
        root->SetActive(false);
        animated = Make("Animated");
        animated->get_transform()->set_parent(root->get_transform());
        const auto animation = Add<OrvanEngine::Animation>(animated);
        const auto idle = Clip("Idle");
        animation->AddClip(idle, sr::Str("Idle"));
        animation->set_clip(idle);
        const auto panel = Add<Game::ClipPanel>(root);
        panel->slider = Make("Slider");
        panel->panelObjects = sr::NewArray<GameObjectRef>(1);
        (*panel->panelObjects)[0] = Make("Shown");
        (*panel->panelObjects)[0]->SetActive(false);
        if (withClips) {
            panel->openClip = Clip("Open");
            panel->closeClip = Clip("Close");
        }
        root->SetActive(true);
        Frame();
        return panel;
    }
    float SliderX(const sr::Ref<Game::ClipPanel>& panel) { return panel->slider->get_transform()->get_localPosition().x; }
    bool Playing(const char* clip) { return animated->GetComponent<OrvanEngine::Animation>()->IsPlaying(sr::Str(clip)); }
    std::vector<AnimationTest::ClipPtr> clips;
    GameObjectRef animated;
};

TEST_F(AnimatedPanelTest, WithoutClipsThePanelShowsAndHidesItsObjectsAndLeavesTheSlider) {
    const auto panel = Panel(false);
    panel->Open();
    EXPECT_TRUE(panel->isOpen);
    EXPECT_TRUE((*panel->panelObjects)[0]->get_activeSelf());
    EXPECT_TRUE(Playing("Idle"));
    EXPECT_FLOAT_EQ(SliderX(panel), 0.f);
    panel->Close(sr::Str("no"));  // not a boolean: reads false; out of play it closes at once
    EXPECT_FALSE(panel->isOpen);
    EXPECT_FALSE((*panel->panelObjects)[0]->get_activeSelf());
}

// Opening slides the slider aside and plays the open clip on real time; at
// its end the close clip plays and the slider comes back a frame later;
// after the close clip the panel is closed.
TEST_F(AnimatedPanelTest, TheOpenClipLeadsToTheCloseClipAndThePanelCloses) {
    EXPECT_TRUE(MethodsFoundByName(Game::ClipPanel::StaticClass(), {MessageReceiver("Open"), MessageReceiver("Close")}));
    const auto panel = Panel(true);
    panel->Open();
    EXPECT_FLOAT_EQ(SliderX(panel), Game::ClipPanel::kSliderAside);
    Frames(5);
    EXPECT_NEAR(animated->get_transform()->get_localPosition().x, 0.5f, 0.051f);
    EXPECT_TRUE(FramesUntil([&] { return Playing("Close"); }, 20));
    EXPECT_TRUE(panel->isOpen);
    Frame();
    EXPECT_FLOAT_EQ(SliderX(panel), 0.f);
    EXPECT_TRUE(FramesUntil([&] { return !panel->isOpen; }, 20));
}

// While the first run's tutorial plays, each end of the close clip plays it
// again and the panel stays open; once out of play it closes.
TEST_F(AnimatedPanelTest, InPlayTheCloseClipReplaysUntilThePlayEnds) {
    const auto panel = Panel(true);
    SetTutorialInPlay(true);
    panel->Open();
    Frames(40);  // the open clip, then three turns of the close clip
    EXPECT_TRUE(panel->isOpen);
    EXPECT_TRUE(Playing("Close"));
    SetTutorialInPlay(false);
    EXPECT_TRUE(FramesUntil([&] { return !panel->isOpen; }, 20));
}

// With no times the banner replays its animations on every enable and
// neither scales nor hides itself; with times it grows, holds, shrinks
// (scaled time) and hides.
TEST_F(AnimatedPanelTest, ThePopBannerScalesOnItsTimesOrPlaysItsAnimations) {
    OrvanEngine::Time::set_timeScale(1.f);
    const GameObjectRef untimed = Make("Untimed");
    untimed->SetActive(false);
    animated = Make("Animated");
    animated->get_transform()->set_parent(untimed->get_transform());
    const auto animation = Add<OrvanEngine::Animation>(animated);
    const auto pop = Clip("Pop");
    animation->AddClip(pop, sr::Str("Pop"));
    animation->set_clip(pop);
    Add<Game::PopBanner>(untimed);
    for (int shown = 0; shown < 2; ++shown) {
        untimed->SetActive(true);
        Frames(3);
        const float x = animated->get_transform()->get_localPosition().x;  // started over
        EXPECT_GT(x, 0.1f) << shown;
        EXPECT_LT(x, 0.4f) << shown;
        Frames(30);
        EXPECT_TRUE(untimed->get_activeSelf());
        EXPECT_FLOAT_EQ(untimed->get_transform()->get_localScale().y, 1.f);
        untimed->SetActive(false);
    }
    const GameObjectRef timed = Make("Timed");
    timed->SetActive(false);
    const auto banner = Add<Game::PopBanner>(timed);
    banner->growTime = 1.f;
    banner->holdTime = 1.f;
    banner->shrinkTime = 2.f;
    timed->SetActive(true);
    struct Step {
        double seconds;
        float height;
    };
    for (const Step& step : {Step{0.5, 0.5f}, Step{0.8, 1.f}, Step{1.0, 0.85f}, Step{1.0, 0.35f}}) {
        for (double left = step.seconds; left > 1e-6; left -= 0.1) Frame(0.1);
        EXPECT_NEAR(timed->get_transform()->get_localScale().y, step.height, 0.06f) << step.seconds;
    }
    EXPECT_TRUE(timed->get_activeSelf());
    Frames(10);
    EXPECT_FALSE(timed->get_activeSelf());
    EXPECT_EQ(banner->phase, Game::PopBanner::Done);
}

class LayoutTest : public GameFrameTest {
protected:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    TournamentServiceReset service;
    GameObjectRef Child(const char* name, const GameObjectRef& parent) {
        const GameObjectRef child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    static float X(const GameObjectRef& object) { return object->get_transform()->get_localPosition().x; }
};

// Widths 100, 50 (inactive) and 200 with spacing 10: the row is 100 + 200
// plus two spacings wide, as tall as its tallest widget, and centred; a
// widget's new width lays it out again.
TEST_F(LayoutTest, TheWidgetRowSizesCentresAndFollowsItsWidgets) {
    const GameObjectRef rowObject = Make("Row");
    rowObject->SetActive(false);
    const auto row = Add<Game::WidgetRow>(rowObject);
    const auto own = Add<Panelkit::UIWidget>(rowObject);
    row->spacing = 10;
    row->widgets = sr::New<Game::WidgetRow::WidgetList>();
    struct Size {
        int32_t width, height;
        bool active;
    };
    for (const Size& size : {Size{100, 40, true}, Size{50, 90, false}, Size{200, 60, true}}) {
        const auto widget = Add<Panelkit::UIWidget>(Child("Widget", rowObject));
        widget->set_width(size.width);
        widget->set_height(size.height);
        widget->get_gameObject()->SetActive(size.active);
        row->widgets->Add(widget);
    }
    rowObject->SetActive(true);
    Frame();
    EXPECT_EQ(own->get_pivot(), Game::WidgetRow::kPivotLeft);
    EXPECT_EQ(own->get_width(), 320);
    EXPECT_EQ(own->get_height(), 90);
    EXPECT_FLOAT_EQ(X(rowObject), -160.f);
    EXPECT_FLOAT_EQ(X((*row->widgets)[0]->get_gameObject()), 0.f);
    EXPECT_FLOAT_EQ(X((*row->widgets)[2]->get_gameObject()), 110.f);
    (*row->widgets)[0]->set_width(150);
    EXPECT_EQ(own->get_width(), 370);
    EXPECT_FLOAT_EQ(X((*row->widgets)[2]->get_gameObject()), 160.f);
}

TEST_F(LayoutTest, ThePagerShowsOnePageAndOnlyTheButtonsThatLeadSomewhere) {
    const auto pager = Add<Game::Pager>(Make("Pager"));
    pager->previousButton = Make("Previous");
    pager->nextButton = Make("Next");
    pager->pages = sr::NewArray<GameObjectRef>(3);
    for (int i = 0; i < 3; ++i) (*pager->pages)[i] = Make("Page");
    Frame();
    const auto shown = [&] {
        std::string pages;
        for (int i = 0; i < 3; ++i) pages += (*pager->pages)[i]->get_activeSelf() ? '1' : '0';
        return pages + (pager->previousButton->get_activeSelf() ? " <" : " -") +
               (pager->nextButton->get_activeSelf() ? ">" : "-");
    };
    EXPECT_EQ(shown(), "100 ->");
    pager->Next();
    EXPECT_EQ(shown(), "010 <>");
    pager->Next();
    EXPECT_EQ(shown(), "001 <-");
    pager->Next();  // no page beyond the last
    EXPECT_EQ(shown(), "001 <-");
    pager->Previous();
    pager->Previous();
    pager->Previous();
    EXPECT_EQ(shown(), "100 ->");
}

// Five buttons 295 apart with margins of 20 need 1515 virtual pixels: a
// 4:3 screen under a manual height of 720 (960 wide) scales them by
// 960/1515, a wide one leaves them.
TEST_F(LayoutTest, AFittingRowScalesToANarrowScreen) {
    EXPECT_FLOAT_EQ(Game::FitRow::FitFactor(1515, 1024, 768, 720), 960.f / 1515.f);
    EXPECT_FLOAT_EQ(Game::FitRow::FitFactor(1515, 2688, 1242, 720), 1.f);
    EXPECT_FLOAT_EQ(Game::FitRow::FitFactor(1515, 1024, 0, 720), 1.f);
}

// The row's places: by index (a gap where a button is off) or, packed, by
// rank among the active ones; the tournament's row shows its fifth button
// and its mode only while a tournament may be offered and none is run.
TEST_F(LayoutTest, FittingRowsPlaceTheirButtonsAndTheTournamentEntry) {
    const auto build = [&](auto* kind, bool secondOff) {
        using Row = std::remove_pointer_t<decltype(kind)>;
        const GameObjectRef top = Make("UIRoot");
        const auto uiRoot = Add<Panelkit::UIRoot>(top);
        const GameObjectRef rowObject = Child("Row", top);
        rowObject->SetActive(false);
        rowObject->get_transform()->set_localScale(OrvanEngine::Vector3(2.f, 2.f, 2.f));
        const auto row = Add<Row>(rowObject);
        row->buttons = sr::NewArray<GameObjectRef>(5);
        for (int i = 0; i < 5; ++i) (*row->buttons)[i] = Child("Button", rowObject);
        (*row->buttons)[1]->SetActive(!secondOff);
        rowObject->SetActive(true);
        Frame();
        const float factor = Game::FitRow::FitFactor(row->rowWidth, OrvanEngine::Screen::get_width(),
                                                     OrvanEngine::Screen::get_height(), uiRoot->get_manualHeight());
        EXPECT_FLOAT_EQ(rowObject->get_transform()->get_localScale().x, 2.f * factor);
        return row;
    };
    const auto full = build(static_cast<Game::FitRow*>(nullptr), false);
    EXPECT_EQ(full->rowWidth, 1515);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(X((*full->buttons)[i]), 295.f * (i - 2)) << i;
    const auto gapped = build(static_cast<Game::FitRow*>(nullptr), true);
    EXPECT_EQ(gapped->rowWidth, 1220);
    EXPECT_FLOAT_EQ(X((*gapped->buttons)[0]), -442.5f);
    EXPECT_FLOAT_EQ(X((*gapped->buttons)[2]), 147.5f);
    const auto packed = build(static_cast<Game::PackedFitRow*>(nullptr), true);
    EXPECT_FLOAT_EQ(X((*packed->buttons)[0]), -442.5f);
    EXPECT_FLOAT_EQ(X((*packed->buttons)[2]), -147.5f);
    EXPECT_FLOAT_EQ(X((*packed->buttons)[4]), 442.5f);

    struct Case {
        bool offered, inRun, shown;
    };
    const auto tournament = MakeTournament(Make("Tournament"), Game::TournamentState::Idle);
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        // The offer as the manager last answered it, within the minute it stands.
        tournament->state = c.inRun ? Game::TournamentState::MatchRunning : Game::TournamentState::Idle;
        Game::TournamentManager::cachedOffer = c.offered;
        Game::TournamentManager::lastOfferCheck = Game::GameClock::GetNow();
        const GameObjectRef rowObject = Make("Row");
        rowObject->SetActive(false);
        const auto row = Add<Game::FitRowWithTournament>(rowObject);
        row->buttons = sr::NewArray<GameObjectRef>(5);
        for (int i = 0; i < 5; ++i) (*row->buttons)[i] = Child("Button", rowObject);
        row->modeLabel = Add<Panelkit::UILabel>(Make("Mode"));
        rowObject->SetActive(true);
        Frame();
        EXPECT_EQ((*row->buttons)[4]->get_activeSelf(), c.shown);
        EXPECT_EQ(row->rowWidth, c.shown ? 1515 : 1220);
        EXPECT_EQ(sr::ToUtf8(row->modeLabel->get_text().get()),
                  c.shown ? Game::FitRowWithTournament::TournamentModeKey : Game::FitRowWithTournament::NormalModeKey);
    }
}

}  // namespace
}  // namespace gametest::panelhelpers
