// The developer log: newest first, bounded only while its screen exists,
// its lines fading over the newest ones, the font size kept within bounds;
// and no developer class in a release build's image.
#include <gtest/gtest.h>

#include <string>

#include "Game/GameImage.h"
#include "Game/Daily/GameClock.h"
#include "Game/Framework/Developer/DeveloperLog.h"
#include "Kits/Panelkit/UILabel.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {
namespace devlog {

using Game::DeveloperLog;
using Game::DeveloperLogView;

class DeveloperLogTest : TestClassesOf<Game::DeveloperLogEntry, DeveloperLog, DeveloperLogView, Game::DevLog>,
                         public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        DeveloperLog::Clear();
    }
    void TearDown() override {
        DeveloperLog::Clear();
        GameFrameTest::TearDown();
    }
    static std::string Message(int32_t i) { return (*DeveloperLog::GetEntries())[i]->message->ToUtf8(); }
};

TEST_F(DeveloperLogTest, TheLogIsNewestFirstAndBoundedOnlyWhileItsScreenExists) {
    EXPECT_EQ(DeveloperLog::Dump()->ToUtf8(), "");
    ASSERT_EQ(DeveloperLog::GetEntries()->get_Count(), 1);
    EXPECT_EQ(Message(0), DeveloperLog::EmptyLogMessage);

    for (int i = 0; i < 150; ++i) DeveloperLog::Add(sr::Str("m" + std::to_string(i)));
    EXPECT_EQ(DeveloperLog::GetEntries()->get_Count(), 150) << "no screen: nothing trims";
    EXPECT_EQ(Message(0), "m149");

    DeveloperLog::Clear();
    Add<DeveloperLogView>(Make("LogScreen"));
    for (int i = 0; i < 150; ++i) DeveloperLog::Add(sr::Str("m" + std::to_string(i)));
    ASSERT_EQ(DeveloperLog::GetEntries()->get_Count(), 100);
    EXPECT_EQ(Message(0), "m149");
    EXPECT_EQ(Message(99), "m50");

    DeveloperLog::Clear();
    DeveloperLog::AddMarkedA(sr::Str("x"));
    DeveloperLog::AddObject(sr::Str("y"));
    const std::string dump = DeveloperLog::Dump()->ToUtf8();
    // "hh:mm:ss y\n! hh:mm:ss x\n"
    ASSERT_EQ(dump.size(), 8 + 3 + 2 + 8 + 3) << dump;
    EXPECT_EQ(dump.substr(8), " y\n! " + dump.substr(8 + 5, 8) + " x\n");
}

TEST_F(DeveloperLogTest, TheNewestLinesFadeAndTheFontStaysWithinItsBounds) {
    const auto screen = Make("LogScreen");
    const auto label = Add<Panelkit::UILabel>(screen);
    const auto view = Add<DeveloperLogView>(screen);
    view->logLabel = label;
    view->container = label;
    view->newestTimeColour = OrvanEngine::Color(1, 1, 1, 1);
    view->oldestTimeColour = OrvanEngine::Color(0, 0, 0, 1);
    for (const char* message : {"c", "b", "a"}) DeveloperLog::Add(sr::Str(message));
    view->Refresh();
    const std::string text = label->get_text()->ToUtf8();
    // Three lines, n = 3: the newest in the newest colours, the third at x = 1/3.
    EXPECT_EQ(text.rfind("[#FFFFFF]", 0), 0u) << text;
    EXPECT_NE(text.find("[/#]  [#FFFFFF]a[/#]\n"), std::string::npos) << text;
    const std::string third = DeveloperLogView::Hex(
        OrvanEngine::Color::Lerp(view->oldestTimeColour, view->newestTimeColour, 1.f - 2.f / 3.f));
    EXPECT_NE(text.find("[#" + third + "]"), std::string::npos) << text;
    EXPECT_EQ(third.substr(0, 2), "54") << "a third of the way: 0x54 of 0xFF";
    EXPECT_EQ(DeveloperLogView::Hex(OrvanEngine::Color(1, 0.5f, 0, 1)), "FF7F00");

    struct Case {
        int32_t size;
        bool increase;
        int32_t after;
    };
    for (const Case& c : {Case{100, true, 100}, Case{98, true, 100}, Case{6, false, 6}, Case{8, false, 6}}) {
        label->set_fontSize(c.size);
        c.increase ? view->IncreaseFontSize() : view->DecreaseFontSize();
        EXPECT_EQ(label->get_fontSize(), c.after) << c.size;
    }
}

// The image holds the developer classes exactly in a development build (the
// one whose game clock may be moved).
TEST(DeveloperBuildTest, OnlyADevelopmentBuildsImageHoldsTheDeveloperClasses) {
    const sr::Image* image = Game::RegisterImage_Game();
    ASSERT_NE(image->ClassFromName("", "CentredRow"), nullptr) << "the lookup finds the game's classes";
    const bool development = Game::DebugClockOffset::get_IsAdjustable();
    for (const char* name : {"DeveloperLog", "DeveloperLogView", "DeveloperLogEntry", "DevLog", "DebugClockPanel",
                             "FrameRateMeter", "BuildLabel", "BuildTypeLabel", "ArchitectureLabel", "MotionTracer",
                             "LocalizationBrowser", "TrackDebugInfo", "MessageToast", "SaveCompareButton"})
        EXPECT_EQ(image->ClassFromName("", name) != nullptr, development) << name;
}

}  // namespace devlog
}  // namespace
}  // namespace gametest
