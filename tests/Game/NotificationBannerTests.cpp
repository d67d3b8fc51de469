// The map's banner over frames of real time with the game paused: the
// queue, urgent messages, the hiding second, live texts, the pauses and
// the icon fallback.
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/NotificationBanner.h"
#include "Game/Panels/TriggerToggle.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::banner {
namespace {

using Game::NotificationBanner;

class BannerTest : public GameFrameTest {
protected:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    void SetUp() override {
        GameFrameTest::SetUp();
        OrvanEngine::Time::set_timeScale(0.f);
        const GameObjectRef object = Make("Banner");
        object->SetActive(false);
        banner = Add<NotificationBanner>(object);
        banner->textLabel = Add<Panelkit::UILabel>(Make("Text"));
        banner->iconTextLabel = Add<Panelkit::UILabel>(Make("IconText"));
        banner->iconTexture = Add<Panelkit::UITexture>(Make("Icon"));
        banner->iconSprite = Add<Panelkit::UISprite>(Make("Sprite"));
        banner->showTarget = Target(shown);
        banner->hideTarget = Target(hidden);
        object->SetActive(true);
        Frame();
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        GameFrameTest::TearDown();
    }
    // A target whose Trigger flips the flag object.
    GameObjectRef Target(GameObjectRef& flag) {
        flag = Make("Flag");
        flag->SetActive(false);
        const GameObjectRef target = Make("Target");
        Add<Game::TriggerToggle>(target)->target = flag;
        return target;
    }
    std::string Text() { return sr::ToUtf8(banner->textLabel->get_text().get()); }
    static void Show(const char* text, float duration, bool urgent = false) {
        NotificationBanner::Show(sr::Str(text), nullptr, urgent, duration);
    }
    void Seconds(double seconds) {
        for (double left = seconds; left > 1e-6; left -= 0.1) Frame(0.1);
    }
    sr::Ref<NotificationBanner> banner;
    GameObjectRef shown, hidden;
};

TEST_F(BannerTest, TheNamedHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(NotificationBanner::StaticClass(),
                                   {BusHandler("MenuOpened"), BusHandler("ScreenClosing"), BusHandler("MapHidden"),
                                    BusHandler("MapShown")}));
}

// A message posted as the banner wakes, before its first frame, is kept:
// the map's reveal posts in the frame the map opens.
TEST_F(BannerTest, AMessagePostedBeforeTheFirstFrameIsKept) {
    const GameObjectRef object = Make("Woken");
    object->SetActive(false);
    const auto woken = Add<NotificationBanner>(object);
    woken->textLabel = Add<Panelkit::UILabel>(Make("WokenText"));
    woken->iconTexture = Add<Panelkit::UITexture>(Make("WokenIcon"));
    object->SetActive(true);
    Show("Early", 2.f);
    Frame();
    EXPECT_TRUE(woken->showing);
    EXPECT_EQ(sr::ToUtf8(woken->textLabel->get_text().get()), "Early");
}

// A message of duration 0 stays its 10000 s until its time is set; then it
// hides, and the next shows after the second of hiding.
TEST_F(BannerTest, ADurationOfZeroStaysUntilCutShort) {
    Show("Far", 0.f);
    Show("Next", 2.f);
    Frame();
    EXPECT_TRUE(banner->showing);
    EXPECT_TRUE(shown->get_activeSelf());
    EXPECT_EQ(Text(), "Far");
    EXPECT_GT(banner->timeLeft, 9990.f);
    Seconds(30);
    EXPECT_EQ(Text(), "Far");
    NotificationBanner::SetCurrentDuration(0.5f);
    Seconds(0.6);
    EXPECT_FALSE(banner->showing);
    EXPECT_TRUE(hidden->get_activeSelf());
    Seconds(0.8);
    EXPECT_EQ(Text(), "Far");
    Seconds(0.4);
    EXPECT_EQ(Text(), "Next");
}

// An urgent message ends the one on screen at the next frame and shows
// after the hiding second; it goes before the waiting ones.
TEST_F(BannerTest, AnUrgentMessageCutsInAfterTheHidingSecond) {
    Show("First", 5.f);
    Frame();
    Show("Waiting", 5.f);
    Show("Urgent", 5.f, true);
    Frame();
    EXPECT_FALSE(banner->showing);
    Seconds(0.9);
    EXPECT_EQ(Text(), "First");
    Seconds(0.3);
    EXPECT_EQ(Text(), "Urgent");
    EXPECT_EQ(banner->queue->get_Count(), 1);
}

// Equal messages in a row queue once; the text on show is not queued again
// by Show but is by a live message, whose text is read every frame.
TEST_F(BannerTest, EqualMessagesQueueOnceAndLiveTextsFollowTheirProvider) {
    Show("Shown", 5.f);
    Frame();
    Show("Again", 3.f);
    Show("Again", 3.f);
    Show("Shown", 5.f);
    EXPECT_EQ(banner->queue->get_Count(), 1);
    int calls = 0;
    const auto live = Game::BannerTextProvider::FromCallable([&calls] { return sr::Str("Live " + std::to_string(++calls)); });
    NotificationBanner::ClearQueue();
    NotificationBanner::EnqueueLive(live, 1.f);
    EXPECT_EQ(banner->queue->get_Count(), 1);
    NotificationBanner::SetCurrentDuration(0.f);
    Seconds(1.2);
    ASSERT_TRUE(banner->showing);
    const int read = calls;
    EXPECT_EQ(Text(), "Live " + std::to_string(read));
    Frames(2);
    EXPECT_EQ(calls, read + 2);
    EXPECT_EQ(Text(), "Live " + std::to_string(calls));
}

// While the map is hidden the timers stand, yet a waiting message still
// shows when nothing is on screen; a menu screen over the map (a reward's
// notice) empties the queue and ends the message as it closes, and the
// banner runs on; one closed while the map is hidden ends it once the map
// is back.
TEST_F(BannerTest, PausesHoldTheTimersAndAMenuScreenCutsTheBannerShort) {
    Game::EventBus::Send<Game::Events::MapHidden>();
    Show("Held", 1.f);
    Frame();
    EXPECT_TRUE(banner->showing);
    Seconds(3);
    EXPECT_TRUE(banner->showing);
    Game::EventBus::Send<Game::Events::MapShown>();
    Seconds(1.1);
    EXPECT_FALSE(banner->showing);
    Seconds(1.1);

    Show("Long", 100.f);
    Frame();
    Show("Dropped", 1.f);
    Game::EventBus::Send<Game::Events::MenuOpened>();
    EXPECT_EQ(banner->queue->get_Count(), 0);
    Game::EventBus::Send<Game::Events::ScreenClosing>(banner);  // the closing screen
    EXPECT_FLOAT_EQ(banner->timeLeft, 0.f);
    Frame();
    EXPECT_FALSE(banner->showing);
    // The next message shows and runs its time.
    Show("Next", 2.f);
    Seconds(1.1);
    EXPECT_EQ(Text(), "Next");
    Seconds(2.1);
    EXPECT_FALSE(banner->showing);
    Seconds(1.1);

    Show("Behind", 100.f);
    Frame();
    Game::EventBus::Send<Game::Events::MenuOpened>();
    Game::EventBus::Send<Game::Events::MapHidden>();
    Game::EventBus::Send<Game::Events::ScreenClosing>(banner);
    Seconds(1);
    EXPECT_TRUE(banner->showing);
    Game::EventBus::Send<Game::Events::MapShown>();
    Frame();
    EXPECT_FALSE(banner->showing);
}

TEST_F(BannerTest, AnIconNeitherPictureNorSpriteShowsThePlainText) {
    NotificationBanner::Show(sr::Str("Prize"), sr::Str("no_such_item"), false, 2.f);
    Frame();
    EXPECT_EQ(Text(), "Prize");
    EXPECT_TRUE(banner->textLabel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(banner->iconTextLabel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(banner->iconTexture->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(banner->iconSprite->get_gameObject()->get_activeSelf());
}

}  // namespace
}  // namespace gametest::banner
