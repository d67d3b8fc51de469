// Button sounds: which notification each trigger plays on, the random
// variant's clip that never repeats, and its interval on the game clock.
#include <vector>

#include "Game/Audio/ButtonSound.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::ButtonSoundRandom;
using Game::ButtonSoundTrigger;
using Notice = Game::ButtonSoundTriggers::Notice;

TEST(MenuButtonSounds, EachTriggerPlaysOnItsNotificationOnly) {
    struct Case {
        ButtonSoundTrigger trigger;
        Notice notice;
        bool state, plays;
    };
    const Case cases[] = {
        {ButtonSoundTrigger::Click, Notice::Click, true, true},
        {ButtonSoundTrigger::Click, Notice::Press, true, false},
        {ButtonSoundTrigger::Click, Notice::Hover, true, false},
        {ButtonSoundTrigger::HoverEnter, Notice::Hover, true, true},
        {ButtonSoundTrigger::HoverEnter, Notice::Hover, false, false},
        {ButtonSoundTrigger::HoverExit, Notice::Hover, false, true},
        {ButtonSoundTrigger::Press, Notice::Press, true, true},
        {ButtonSoundTrigger::Press, Notice::Press, false, false},
        {ButtonSoundTrigger::Release, Notice::Press, false, true},
        {ButtonSoundTrigger::Release, Notice::Click, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::ButtonSoundTriggers::Matches(c.trigger, c.notice, c.state), c.plays)
            << int(c.trigger) << " " << int(c.notice) << " " << c.state;
}

class MenuButtonSoundFrames : public GameFrameTest {
protected:
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        GameFrameTest::TearDown();
    }
    // A random sound over clips that play nothing (a missing clip is no error).
    sr::Ref<ButtonSoundRandom> Random(int clips) {
        button = Make("Button");
        auto sound = Add<ButtonSoundRandom>(button);
        sound->clips = sr::Array<sr::Ref<OrvanEngine::AudioClip>>::New(clips);
        Frame();
        return sound;
    }
    void Click() { button->SendMessage(sr::Str("Trigger")); }
    void WaitSeconds(double seconds) {
        for (double waited = 0; waited < seconds - 1e-9; waited += kFrame) Frame();
    }
    sr::Ref<OrvanEngine::GameObject> button;
};

TEST_F(MenuButtonSoundFrames, HandlersAreFoundByName) {
    for (const sr::Class* klass : {Game::ButtonSound::StaticClass(), ButtonSoundRandom::StaticClass()})
        EXPECT_TRUE(MethodsFoundByName(klass, {MessageReceiver("Hover"), MessageReceiver("Press"),
                                               MessageReceiver("Trigger")}));
}

TEST_F(MenuButtonSoundFrames, TwoClipsNeverRepeatAndOnePlaysEveryTime) {
    auto sound = Random(2);
    WaitSeconds(1.1);
    std::vector<int> played;
    for (int i = 0; i < 12; ++i) {
        Click();
        played.push_back(sound->lastIndex);
        WaitSeconds(1.1);
    }
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_TRUE(played[i] == 0 || played[i] == 1) << played[i];
        if (i > 0) EXPECT_NE(played[i], played[i - 1]) << i;
    }

    sound->clips = sr::Array<sr::Ref<OrvanEngine::AudioClip>>::New(1);
    for (int i = 0; i < 3; ++i) {
        const float before = sound->lastPlayTime;
        Click();
        EXPECT_EQ(sound->lastIndex, 0);
        EXPECT_GT(sound->lastPlayTime, before);
        WaitSeconds(1.1);
    }
}

TEST_F(MenuButtonSoundFrames, TheIntervalRunsOnTheGameClock) {
    auto sound = Random(2);
    WaitSeconds(1.1);
    Click();
    const float played = sound->lastPlayTime;
    const int index = sound->lastIndex;
    WaitSeconds(0.5);
    Click();  // too soon
    EXPECT_EQ(sound->lastPlayTime, played);
    OrvanEngine::Time::set_timeScale(0.f);
    WaitSeconds(2.0);
    Click();  // paused: the interval has not elapsed
    EXPECT_EQ(sound->lastPlayTime, played);
    EXPECT_EQ(sound->lastIndex, index);
    OrvanEngine::Time::set_timeScale(1.f);
    WaitSeconds(0.6);
    button->SendMessage(sr::Str("Press"), sr::Box(true));  // not its trigger: ignored, no new interval
    EXPECT_EQ(sound->lastPlayTime, played);
    sound->set_enabled(false);
    Click();
    EXPECT_EQ(sound->lastPlayTime, played);
    sound->set_enabled(true);
    Click();
    EXPECT_GT(sound->lastPlayTime, played);
}

}  // namespace
}  // namespace gametest
