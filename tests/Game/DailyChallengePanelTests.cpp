// The daily challenge screen: opened on a completed day not yet claimed it
// grants the day's reward once after a second of real time, and a reopened
// screen grants nothing; on the bonus day it announces the reveal and grants
// a bonus by weight 15 frames later; the marker keeps its offset on today's
// place, the ticks and lights follow the day, and the status line shows what
// is left or, offline after the reset, the offline text smaller.
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Daily/DailyChallengePanel.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Daily/DailyServices.h"
#include "Game/Popups/PopupTriggerManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreServices.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::DailyChallengePanel;
using Game::DailyChallenges;
using OrvanEngine::Vector3;

class PanelEvents : public System::Object {
    SR_CLASS(PanelEvents, System::Object);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(OnDailyBonusReveal);
    SR_METHOD(OnDailyRewardClaimed);
    void OnDailyBonusReveal() { heard.push_back("reveal"); }
    void OnDailyRewardClaimed() { heard.push_back("claimed"); }
};

class DailyChallengePanelTest : TestClassesOf<PanelEvents>, public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Item coins = NewItem("coins");
        coins->amounts->amount = 1;
        MakeStore({coins, NewItem("boost", Game::StoreItemKind::Counted), NewItem("gems"), NewItem("prize")});
        Add<Game::PurchaseFlow>(Make("Purchases"));
        gametest::MakeNoticeService([&](const char* name) { return Make(name); });
        const auto tableObject = Make("Rewards");
        tableObject->SetActive(false);
        const auto table = Add<Game::DailyRewardTable>(tableObject);
        const char* days[] = {"coins", "boost", "gems", "coins"};
        for (int32_t i = 0; i < 4; ++i) {
            (*table->dayRewardIds)[i] = sr::Str(days[i]);
            (*table->dayRewardQuantities)[i] = i + 1;
        }
        for (int32_t i = 0; i < 5; ++i) {
            (*table->bonusRewardIds)[i] = sr::Str(i == 2 ? "prize" : "coins");
            (*table->bonusRewardQuantities)[i] = 7;
            (*table->bonusWeights)[i] = i == 2 ? 1.f : 0.f;  // always the prize
        }
        table->bonusCharacters = Game::DailyRewardTable::CharacterArray::New(0);
        tableObject->SetActive(true);
        events = sr::New<PanelEvents>();
        Game::EventBus::Listen<Game::Events::DailyBonusReveal>(events);
        Game::EventBus::Listen<Game::Events::DailyRewardClaimed>(events);
        Game::UnscaledTime::DeltaTime = float(kFrame);
    }
    // Today on Jan 1, on server time unless told: the flags and the streak
    // (the day's place in the cycle), the reward claimed or not.
    void Today(const char* flags, int streak, bool claimed, bool ready = true) {
        ClockAt(At(1, 12), ready);
        const std::string streakText = std::to_string(streak);
        const auto truth = [&](int i) { return flags[i] == '1' ? "True" : "False"; };
        MakeChallenges(Saved({{"DailyDayStart", "01/01/2026 00:00:00"}, {"DailyDayStartFromServer", "True"},
                              {"DailyAllComplete", std::string(flags) == "1111" ? "True" : "False"},
                              {"DailyRewardClaimed", claimed ? "True" : "False"}, {"DailyStreak", streakText.c_str()},
                              {"DailyChallenge0", truth(0)}, {"DailyChallenge1", truth(1)},
                              {"DailyChallenge2", truth(2)}, {"DailyChallenge3", truth(3)},
                              {"ClockLastNow", "01/01/2026 12:00:00"}, {"ClockLastReady", ready ? "True" : "False"}}));
    }
    sr::Ref<Panelkit::UILabel> Label(const char* name) { return Add<Panelkit::UILabel>(Make(name)); }
    // The screen with its widgets, inactive until shown.
    sr::Ref<DailyChallengePanel> MakePanel() {
        screen = Make("Screen");
        screen->SetActive(false);
        const auto panel = Add<DailyChallengePanel>(screen);
        panel->rewardLabels = DailyChallengePanel::LabelArray::New(4);
        panel->rewardIcons = DailyChallengePanel::TextureArray::New(4);
        panel->challengeWidgets = DailyChallengePanel::WidgetArray::New(4);
        for (int32_t i = 0; i < 4; ++i) {
            (*panel->rewardLabels)[i] = Label("Quantity");
            (*panel->rewardIcons)[i] = Add<Panelkit::UITexture>(Make("Icon"));
            (*panel->challengeWidgets)[i] = Label("Light");
        }
        panel->daySlots = DailyChallengePanel::ObjectArray::New(5);
        panel->dayTicks = DailyChallengePanel::ObjectArray::New(5);
        for (int32_t i = 0; i < 5; ++i) {
            (*panel->daySlots)[i] = Make("Slot");
            (*panel->daySlots)[i]->get_transform()->set_position(Vector3(float(i) * 10.f, 0, 0));
            (*panel->dayTicks)[i] = Make("Tick");
        }
        const auto holder = Make("MarkerHolder");
        const auto dayMarker = Make("DayMarker");
        dayMarker->get_transform()->set_parent(holder->get_transform());
        dayMarker->get_transform()->set_localPosition(Vector3(0, 3, 0));
        panel->markers = DailyChallengePanel::ObjectArray::New(2);
        (*panel->markers)[0] = dayMarker;
        (*panel->markers)[1] = Make("BonusMarker");
        panel->claimPrompt = Make("Claimed");
        panel->statusLabel = Label("Status");
        panel->titleLabel = Label("Title");
        panel->timeLeftLabel = Label("TimeLeft");
        panel->todayRewardLabel = Label("TodayQuantity");
        panel->todayRewardIcon = Add<Panelkit::UITexture>(Make("TodayIcon"));
        panel->bonusImageSource = Add<Panelkit::UITexture>(Make("Bonus"));
        return panel;
    }
    void Show(bool shown) { screen->SetActive(shown); }
    // The notices shown so far, each "kind id count mode".
    std::vector<std::string> Notices() {
        for (std::string notice : gametest::TakeNotices()) {
            notice = notice.substr(7, notice.size() - 8);  // inside "Notice(...)"
            for (size_t at = notice.find(", "); at != std::string::npos; at = notice.find(", ", at))
                notice.replace(at, 2, " ");
            notices.push_back(notice);
        }
        return notices;
    }
    int32_t Grants() { return int32_t(Notices().size()); }
    std::string Grant(int32_t i) { return Notices()[size_t(i)]; }
    std::vector<std::string> notices;
    static std::string Text(const sr::Ref<Panelkit::UILabel>& label) { return label->get_text()->ToUtf8(); }

    sr::Ref<OrvanEngine::GameObject> screen;
    sr::Ref<PanelEvents> events;
};

TEST_F(DailyChallengePanelTest, ACompletedDayIsGrantedOnceASecondOfRealTimeAfterTheScreenOpens) {
    Today("1111", 2, false);
    const auto panel = MakePanel();
    OrvanEngine::Time::set_timeScale(0.f);  // real time counts
    TakeLines(Game::NativeAnalytics::logged);
    Show(true);
    EXPECT_FALSE(panel->claimPrompt->get_activeSelf());
    Frames(9);
    EXPECT_EQ(Grants(), 0);
    Frames(2);
    ASSERT_EQ(Grants(), 1);
    EXPECT_EQ(Grant(0), "10 gems 3 0");  // day 3: the reason of a day reward, the plain quantity
    EXPECT_TRUE(DailyChallenges::get_RewardClaimed());
    EXPECT_EQ(events->heard, (std::vector<std::string>{"claimed"}));
    EXPECT_TRUE(panel->claimPrompt->get_activeSelf());
    EXPECT_TRUE(DailyChallenges::instance->allCompleteCommitted);
    // The day's place, its tick and the marker over it at the same offset.
    EXPECT_EQ(panel->dayIndex, 2);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ((*panel->dayTicks)[i]->get_activeSelf(), i <= 2) << i;
    EXPECT_EQ((*panel->markers)[0]->get_transform()->get_position(), Vector3(20, 3, 0));
    EXPECT_EQ(Game::PopupTriggerManager::asked->get_Count(), 1);
    EXPECT_EQ(Text((*panel->rewardLabels)[0]), "");  // 1 x 1 coin
    EXPECT_EQ(Text((*panel->rewardLabels)[3]), "4");
    EXPECT_EQ(Text(panel->todayRewardLabel), "300");  // shown as 3 packs of 100

    Show(false);
    Show(true);
    Frames(30);
    EXPECT_EQ(Grants(), 1);  // opened again: nothing more
    // A new day rebuilds the view, reported with the day it showed before.
    TakeLines(Game::NativeAnalytics::logged);
    DailyChallenges::instance->streak = 3;
    Frame();
    std::vector<std::string> views;
    for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
        if (line.rfind("DailyProgress(", 0) == 0) views.push_back(line.substr(0, line.find(",stat73=")));
    EXPECT_EQ(views, (std::vector<std::string>{"DailyProgress(dayNumberText=2"}));
    EXPECT_EQ(panel->dayIndex, 3);
    OrvanEngine::Time::set_timeScale(1.f);
}

TEST_F(DailyChallengePanelTest, TheBonusDayRevealsItsBonusAndGrantsAWeightedOne15FramesLater) {
    Today("1111", 4, false);
    const auto panel = MakePanel();
    Show(true);
    Frames(10);  // a second
    EXPECT_EQ(events->heard, (std::vector<std::string>{"reveal"}));
    EXPECT_EQ(Grants(), 0);
    EXPECT_FALSE((*panel->markers)[0]->get_activeSelf());
    EXPECT_TRUE((*panel->markers)[1]->get_activeSelf());
    EXPECT_EQ(Text(panel->todayRewardLabel), "");
    Frames(14);
    EXPECT_EQ(Grants(), 0);
    Frames(1);
    ASSERT_EQ(Grants(), 1);
    EXPECT_EQ(Grant(0), "9 prize 7 0");
    EXPECT_EQ(events->heard, (std::vector<std::string>{"reveal", "claimed"}));
}

TEST_F(DailyChallengePanelTest, TheStatusShowsWhatIsLeftOrOfflineAfterTheResetTheOfflineTextSmaller) {
    const struct {
        const char* name;
        const char* flags;
        bool ready;
        bool resetPassed;
        std::string text;
        float scale;
        bool shown;
    } cases[] = {
        {"one left", "1101", true, false, "DailyChallengesRemaining", 1.f, true},
        {"all done, offline after the reset", "1111", false, true, "DailyChallengesOffline", 0.8f, true},
        {"all done, online", "1111", true, false, "DailyChallengesRemaining", 1.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Today(c.flags, 1, true, c.ready);
        if (c.resetPassed) ClockAt(At(2, 10), false);
        const auto panel = MakePanel();
        Show(true);
        Frames(2);
        EXPECT_EQ(Text(panel->statusLabel), c.text);  // the key stands for its text without tables
        EXPECT_FLOAT_EQ(panel->statusLabel->get_transform()->get_localScale().x, c.scale);
        EXPECT_EQ(panel->statusLabel->get_gameObject()->get_activeSelf(), c.shown);
        EXPECT_EQ(Text(panel->titleLabel), c.flags == std::string("1111") ? "DailyChallengesDoneTitle" : "DailyChallengesOpenTitle");
        const std::vector<float> alphas = {1.f, 1.f, c.flags[2] == '1' ? 1.f : 0.3f, 1.f};
        for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ((*panel->challengeWidgets)[i]->get_alpha(), alphas[size_t(i)]);
        OrvanEngine::Object::DestroyImmediate(screen);
        OrvanEngine::Object::DestroyImmediate(DailyChallenges::instance->get_gameObject());
    }
}

TEST_F(DailyChallengePanelTest, ItsButtonsAreFound) {
    EXPECT_TRUE(MethodsFoundByName(DailyChallengePanel::StaticClass(),
                                   {MessageReceiver("UnblockNavigation"), MessageReceiver("NavigateSelf"),
                                    MessageReceiver("NavigateA"), MessageReceiver("NavigateB")}));
}

}  // namespace
}  // namespace gametest
