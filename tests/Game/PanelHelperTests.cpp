// The panels' small helpers: the number entry pad, the clip panel's
// opening and closing on real time, and the pop banner's timetable.
#include <vector>

#include "Game/Framework/FlowServices.h"
#include "Game/HUD/Panels/AnimatedPanels.h"
#include "Game/HUD/Panels/NumberEntryPad.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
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
        Game::TrackTutorial::inPlay = false;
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
    Game::TrackTutorial::inPlay = true;
    panel->Open();
    Frames(40);  // the open clip, then three turns of the close clip
    EXPECT_TRUE(panel->isOpen);
    EXPECT_TRUE(Playing("Close"));
    Game::TrackTutorial::inPlay = false;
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

}  // namespace
}  // namespace gametest::panelhelpers
