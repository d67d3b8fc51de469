// The game clock: the time server's answer read as whole seconds, the
// clock on server time or on the device's, eight hours back for a language
// of region 2, moved on by unscaled frame time, a new request on each
// return from the background and the last answer deciding, and the debug
// offset a release build never lets move.
#include <string>

#include "Game/Save/SaveData.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/TimeServer.h"

namespace gametest {
namespace {

using Game::GameClock;
using Game::GameClockState;
using System::DateTime;

// 1700000000 s after 1970 began.
const DateTime kServerTime(2023, 11, 14, 22, 13, 20);

class GameClockTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Game::SaveData::isLoaded = true;  // requests wait for the save data
        Game::WebRequest::SetUrl(GameClock::kTimeServerEntry, sr::Str(server.Url()));
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        DailyTest::TearDown();
    }
    sr::Ref<GameClock> StartClock() {
        clockObject = Make("Clock");
        const auto clock = Add<GameClock>(clockObject);
        Frame();  // Start
        return clock;
    }
    bool FetchesFinish(int32_t count) {
        return FramesUntil([&] { return GameClock::get_FetchesFinished() >= count; }, 100);
    }
    void Pause(bool paused) {
        clockObject->SendMessage(sr::Str("OnApplicationPause"), sr::Box(paused),
                                 OrvanEngine::SendMessageOptions::RequireReceiver);
    }
    // The clock's time less the frames it has ticked since the answer.
    static int64_t TicksPast(const DateTime& time) { return GameClock::GetStoredTime().ticks - time.ticks; }

    TimeServer server;
    sr::Ref<OrvanEngine::GameObject> clockObject;
};

TEST(GameClockAnswer, OnlyWholeSecondsInDecimalAreAServerTime) {
    const struct {
        const char* body;
        bool read;
        DateTime time;
    } cases[] = {
        {"1700000000", true, kServerTime},
        {" 1700000000\n", true, kServerTime},  // white space and a line break around it
        {"+1700000000", true, kServerTime},
        {"-86400", true, DateTime(1969, 12, 31)},
        {"1700000000.5", false, {}},
        {"17000x0000", false, {}},
        {"", false, {}},
        {"99999999999999999999", false, {}},  // beyond 64 bits
        {"9223372036854775807", false, {}},   // beyond the calendar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        DateTime time;
        EXPECT_EQ(GameClock::TryReadServerTime(sr::Str(c.body), time), c.read);
        if (c.read) {
            EXPECT_EQ(time, c.time);
            EXPECT_EQ(time.get_Kind(), System::DateTimeKind::Unspecified);
        }
    }
}

TEST_F(GameClockTest, TheServersAnswerMakesTheClockReadyAndAnUnusableOneFallsBackToTheDevice) {
    EXPECT_EQ(GameClock::GetNow(), DateTime::get_UtcNow());  // before the clock starts
    server.Answer(200, "1700000000\n");
    StartClock();
    EXPECT_FALSE(GameClock::get_HasFetched());
    ASSERT_TRUE(FetchesFinish(1));
    EXPECT_TRUE(GameClockState::get_IsReady());
    EXPECT_TRUE(GameClock::get_HasFetched());
    EXPECT_GE(TicksPast(kServerTime), 0);
    EXPECT_LT(TicksPast(kServerTime), System::TimeSpan::kTicksPerSecond);
    EXPECT_EQ(GameClock::GetNow(), GameClock::GetStoredTime());

    // A language of region 2 reads eight hours earlier.
    const auto language = Add<Game::LanguageInfo>(Make("Language"));
    language->regionCodes = sr::Array<int32_t>::New(13);
    (*language->regionCodes)[Game::LanguageInfo::BitPosition(language->get_LanguageBit())] = 2;
    EXPECT_EQ(GameClock::GetNow(), GameClock::GetStoredTime().AddHours(-8));
    Game::Localization::set_Language(nullptr);

    // A return from the background asks again; each unusable answer, and a
    // missing server, leaves the device's time.
    for (const auto& [status, body] : {std::pair{200, "1700000000.5"}, {200, "soon"}, {404, "1700000000"}}) {
        SCOPED_TRACE(body);
        const int32_t finished = GameClock::get_FetchesFinished();
        ClockAt(kServerTime, true);
        server.Answer(status, body);
        Pause(true);
        EXPECT_FALSE(GameClock::get_HasFetched());
        Pause(false);
        ASSERT_TRUE(FetchesFinish(finished + 1));
        EXPECT_FALSE(GameClockState::get_IsReady());
        EXPECT_EQ(GameClock::GetStoredTime().ticks, DateTime::get_UtcNow().ticks);
    }
    Game::WebRequest::SetUrl(GameClock::kTimeServerEntry, nullptr);
    ClockAt(kServerTime, true);
    Pause(false);
    ASSERT_TRUE(FetchesFinish(GameClock::get_FetchesStarted()));
    EXPECT_FALSE(GameClockState::get_IsReady());
    EXPECT_EQ(GameClock::GetStoredTime().ticks, DateTime::get_UtcNow().ticks);
}

TEST_F(GameClockTest, AServerThatNeverAnswersLeavesTheDevicesTimeOnceTheRequestGivesUp) {
    SilentServer silent;
    Game::WebRequest::SetUrl(GameClock::kTimeServerEntry,
                             sr::Str("http://127.0.0.1:" + std::to_string(silent.port) + "/now"));
    StartClock();
    Frames(30);
    EXPECT_FALSE(GameClock::get_HasFetched());  // still waiting
    ASSERT_TRUE(FetchesFinish(1));
    EXPECT_FALSE(GameClockState::get_IsReady());
    EXPECT_EQ(GameClock::GetStoredTime().ticks, DateTime::get_UtcNow().ticks);
}

TEST_F(GameClockTest, OfTwoOverlappingRequestsTheOneFinishingLastDecides) {
    server.Answer(200, "1700000000");
    StartClock();
    ASSERT_TRUE(FetchesFinish(1));
    // Two returns in quick succession: the first request to arrive is held
    // and answers the first time once let go, the other answers a later
    // time at once.
    server.Answer(200, "1700000000", true);
    server.Answer(200, "1800000000");
    Pause(true);
    Pause(false);
    Pause(true);
    Pause(false);
    ASSERT_TRUE(FetchesFinish(2));
    EXPECT_EQ(GameClock::GetStoredTime().get_Year(), 2027);  // 1800000000 s
    server.Release();
    ASSERT_TRUE(FetchesFinish(3));
    EXPECT_TRUE(GameClockState::get_IsReady());
    EXPECT_GE(TicksPast(kServerTime), 0);
    EXPECT_LT(TicksPast(kServerTime), 2 * System::TimeSpan::kTicksPerSecond);
    EXPECT_EQ(server.Requests(), 3);
}

TEST_F(GameClockTest, TheClockMovesOnByUnscaledFrameTimeAlsoWhileTheGameIsPaused) {
    Game::WebRequest::SetUrl(GameClock::kTimeServerEntry, nullptr);
    StartClock();
    ASSERT_TRUE(FetchesFinish(1));
    Game::UnscaledTime::DeltaTime = 0.016f;  // no UnscaledTime here: it stays
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(scale);
        OrvanEngine::Time::set_timeScale(scale);
        const int64_t before = GameClock::GetStoredTime().ticks;
        Frame();
        EXPECT_EQ(GameClock::GetStoredTime().ticks - before, 160000);
    }
}

TEST_F(GameClockTest, TheDebugOffsetMovesOnlyServerTimeAndAReleaseBuildNeverSetsIt) {
    Game::DebugClockOffset::set_Hours(24);
    EXPECT_EQ(Game::DebugClockOffset::get_Hours(), Game::DebugClockOffset::get_IsAdjustable() ? 24 : 0);
    Game::DebugClockOffset::hours = 24;  // as a development build's panel would
    ClockAt(kServerTime, true);
    EXPECT_EQ(GameClock::GetNow(), kServerTime.AddHours(24));
    ClockAt(kServerTime, false);
    EXPECT_EQ(GameClock::GetNow(), kServerTime);
}

}  // namespace
}  // namespace gametest
