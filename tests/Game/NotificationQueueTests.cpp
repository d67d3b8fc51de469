// The local notification queue and the push permission prompt's rules.
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/NotificationPermissionPrompt.h"
#include "Plugins/Device/DeviceServices.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest::notifications {
namespace {

using Game::LocalNotificationQueue;
using Game::NativeNotifications;
using Game::NotificationKind;
using Game::NotificationPermissionPrompt;
using OrvanEngine::PlayerPrefs;

class NotificationTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        PlayerPrefs::DeleteAll();
        NotificationPermissionPrompt::hasDeviceToken = [] { return false; };
    }
    static std::string Stamp(double hoursAgo) {
        return System::DateTime::get_Now()
            .AddSeconds(-hoursAgo * 3600.0)
            .ToString(LocalNotificationQueue::kDateFormat, System::Globalization::CultureInfo::get_InvariantCulture().get())
            ->ToUtf8();
    }
    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST_F(NotificationTest, OneRecordAKindAndTheCommitJoinsThemInKindOrder) {
    ResetDeviceServicesForTesting();
    LocalNotificationQueue::Set(sr::Str("d0"), sr::Str("t0"), sr::Str("b0"), NotificationKind::Reward);
    LocalNotificationQueue::Set(sr::Str("d1"), sr::Str("t1"), sr::Str("b1"), NotificationKind::ComeBack);
    LocalNotificationQueue::Set(sr::Str("d2"), sr::Str("t2"), sr::Str("b2"), NotificationKind::Reward);
    EXPECT_EQ(LocalNotificationQueue::get_PendingCount(), 2);
    LocalNotificationQueue::Commit();
    EXPECT_EQ(NativeNotifications::queuedText, "t1|b1|d1*t2|b2|d2");
    EXPECT_EQ(NativeNotifications::queuedCount, 2);
    EXPECT_EQ(DeviceQueuedNotificationCount(), 2u);  // the plug-in's queue, for the next background entry

    LocalNotificationQueue::ClearAll();
    EXPECT_EQ(NativeNotifications::clears, 1);
    EXPECT_EQ(DeviceQueuedNotificationCount(), 0u);
    LocalNotificationQueue::Commit();  // nothing pending: nothing queued
    EXPECT_EQ(NativeNotifications::queues, 1);
}

// One notification handed to the platform directly carries the test
// action, its date and its repeat; cancelling the scheduled ones empties
// the platform's list and the queue alike.
TEST_F(NotificationTest, ThePlatformSchedulesWithTheTestActionAndTheCancelEmptiesItAndTheQueue) {
    gametest::scheduledNotifications.clear();
    gametest::localRegistrations.clear();
    LocalNotificationQueue::RegisterWithPlatform();
    EXPECT_EQ(gametest::localRegistrations, std::vector<int32_t>{0});  // no option flags
    const System::DateTime date = System::DateTime::get_Now().AddSeconds(3600.0);
    LocalNotificationQueue::ScheduleWithPlatform(date, OrvanEngine::CalendarUnit::Day);
    ASSERT_EQ(gametest::scheduledNotifications.size(), 1u);
    EXPECT_EQ(gametest::scheduledNotifications[0].action, LocalNotificationQueue::kTestNotificationAction);
    EXPECT_EQ(gametest::scheduledNotifications[0].repeat, int32_t(OrvanEngine::CalendarUnit::Day));
    EXPECT_DOUBLE_EQ(gametest::scheduledNotifications[0].fireSeconds, OrvanEngine::LocalNotification::SecondsFromFireDate(date));

    LocalNotificationQueue::Set(sr::Str("d0"), sr::Str("t0"), sr::Str("b0"), NotificationKind::Reward);
    const int32_t clears = NativeNotifications::clears;
    LocalNotificationQueue::CancelScheduled();
    EXPECT_TRUE(gametest::scheduledNotifications.empty());
    EXPECT_EQ(LocalNotificationQueue::get_PendingCount(), 0);
    EXPECT_EQ(NativeNotifications::clears, clears + 1);
}

TEST_F(NotificationTest, TheTokensTextIsItsBytesInHexAndEmptyWithoutOne) {
    EXPECT_EQ(NotificationPermissionPrompt::TokenText(nullptr)->ToUtf8(), "");
    EXPECT_EQ(NotificationPermissionPrompt::TokenText(sr::Array<uint8_t>::New(0))->ToUtf8(), "");
    const auto token = sr::Array<uint8_t>::New(4);
    const uint8_t bytes[] = {0x0a, 0x1b, 0xf0, 0x00};
    for (int32_t i = 0; i < 4; ++i) (*token)[i] = bytes[i];
    EXPECT_EQ(NotificationPermissionPrompt::TokenText(token)->ToUtf8(), "0a1bf000");
}

TEST_F(NotificationTest, TheLaunchRuleNeverAsksAtTheFirstLaunchThenAtMostOnceAWeek) {
    EXPECT_FALSE(NotificationPermissionPrompt::LaunchCountRule());  // first launch
    EXPECT_TRUE(NotificationPermissionPrompt::LaunchCountRule());
    EXPECT_FALSE(NotificationPermissionPrompt::LaunchCountRule());  // the same week
    PlayerPrefs::SetString(sr::Str(NotificationPermissionPrompt::kPromptTimePref), sr::Str(Stamp(167.5)));
    EXPECT_FALSE(NotificationPermissionPrompt::LaunchCountRule());
    PlayerPrefs::SetString(sr::Str(NotificationPermissionPrompt::kPromptTimePref), sr::Str(Stamp(168.5)));
    EXPECT_TRUE(NotificationPermissionPrompt::LaunchCountRule());
    EXPECT_EQ(PlayerPrefs::GetInt(sr::Str(NotificationPermissionPrompt::kLaunchCountPref)), 5);
}

TEST_F(NotificationTest, TheDailyRuleAsksOnceADayAndAtOnceWhenTheStoredTimeDoesNotRead) {
    const auto key = NotificationPermissionPrompt::kDailyPromptTimePref;
    const struct {
        std::string stored;
        bool asks;
    } cases[] = {{"", true}, {Stamp(23.5), false}, {Stamp(24.5), true}, {"not a time", true},
                 {"12/31/2025 10:00:00", true}};
    for (const auto& c : cases) {
        PlayerPrefs::SetString(sr::Str(key), sr::Str(c.stored));
        EXPECT_EQ(NotificationPermissionPrompt::IntervalRule(key, NotificationPermissionPrompt::kDailyHours), c.asks)
            << c.stored;
    }
    // A yes stores the time in the fixed form: asked again, the answer is no.
    EXPECT_FALSE(NotificationPermissionPrompt::IntervalRule(key, NotificationPermissionPrompt::kDailyHours));
}

TEST_F(NotificationTest, ThePromptAsksOnlyAnswersAndTheNativeRequestComesWithThePlayersYes) {
    // Restrictions switched off: the push feature is allowed once they are applied.
    Add<Game::FeatureRestrictions>(Make("Restrictions"))->restrictionsEnabled = false;
    Add<NotificationPermissionPrompt>(Make("Prompt"));
    EXPECT_TRUE(MethodsFoundByName(NotificationPermissionPrompt::StaticClass(),
                                   {BusHandler("FeatureRestrictionsChanged")}));
    Frame();
    NotificationPermissionPrompt::Show(1);
    Frames(2);
    EXPECT_EQ(NativeNotifications::dialogs, 0);  // inert until the restrictions are ready
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    Frames(2);
    EXPECT_EQ(NativeNotifications::dialogs, 1);
    EXPECT_FALSE(NotificationPermissionPrompt::AlreadyAsked());
    EXPECT_EQ(NativeNotifications::permissionRequests, 0);

    NotificationPermissionPrompt::Accept();
    NotificationPermissionPrompt::Accept();
    EXPECT_EQ(NativeNotifications::permissionRequests, 1);
    EXPECT_TRUE(NotificationPermissionPrompt::AlreadyAsked());
    NotificationPermissionPrompt::Show(1);
    Frames(2);
    EXPECT_EQ(NativeNotifications::dialogs, 1);
}

}  // namespace
}  // namespace gametest::notifications
