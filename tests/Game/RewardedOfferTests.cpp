// The rewarded offer popup over the game clock: its countdown, its states,
// the day's claim count, the hold flag, the claim and the saved claim time;
// the amount argument and the session probe beside it.
#include <string>

#include "Game/Progress/SessionState.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/PanelSequence.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Online/Analytics/AnalyticsParameter.h"
#include "Game/Online/RewardedOfferPopup.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "tests/Game/VideoAdSupport.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::RewardedOfferPopup;
using Game::RewardedOfferState;
using System::TimeSpan;

// Answers the claimed group's message.
class ClaimedGroupReceiver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ClaimedGroupReceiver, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(PlayForward);
    void PlayForward() { ++received; }
    int received = 0;
};

class RewardedOfferTest : TestClassesOf<ClaimedGroupReceiver>, public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        ClockAt(At(3, 12), false);
        RewardedOfferPopup::RewardPending = false;
        const auto object = Make("Offer");
        object->SetActive(false);
        popup = Add<RewardedOfferPopup>(object);
        const auto group = [&](const char* name) { return Make(name); };
        popup->root = object;
        popup->availableGroup = group("Available");
        popup->claimedGroup = group("Claimed");
        claimed = Add<ClaimedGroupReceiver>(popup->claimedGroup);
        popup->countdownGroup = group("Countdown");
        popup->claimGroup = group("Claim");
        popup->countdownLabel = Add<Panelkit::UILabel>(Make("CountdownLabel"));
        popup->titleLabel = Add<Panelkit::UILabel>(Make("TitleLabel"));
        popup->toggle = Add<Game::AnimatedToggle>(Make("Toggle"));
        popup->offerItem = offer;
        object->SetActive(true);
    }
    void TearDown() override {
        RewardedOfferPopup::RewardPending = false;
        DailyTest::TearDown();
    }
    void VideoReady(bool ready) {
        if (Game::VideoAdProvider::get_Instance() == nullptr) StartVideoProvider(Make("Videos"), ready, ready);
        const auto provider = Game::VideoAdProvider::get_Instance();
        provider->initialised = provider->videoReady = ready;
    }
    static void Bought(const Item& item, Game::PurchaseOutcome outcome = Game::PurchaseOutcome::Succeeded) {
        Game::EventBus::Send<Game::Events::StorePurchaseCompleted>(item, sr::Box(outcome));
    }
    std::string Countdown() const { return popup->countdownLabel->get_text()->ToUtf8(); }
    void Claimed(DateTime at, int32_t count) {
        popup->cooldown = TimeSpan::FromMinutes(25);
        popup->lastClaimTime = at;
        popup->claimCount = count;
        popup->loaded = true;
    }

    Item offer = NewItem("RewardedOfferItem");
    sr::Ref<RewardedOfferPopup> popup;
    sr::Ref<ClaimedGroupReceiver> claimed;
    scriptingtest::LogRecorder log;
};

TEST_F(RewardedOfferTest, TheCountdownRunsOnGameTimeAndTheOfferReturnsAtZero) {
    VideoReady(true);
    Claimed(At(3, 12) - TimeSpan(0, 24, 50), 1);
    Game::EventBus::Send<Game::Events::MenuOpened>();
    EXPECT_EQ(popup->state, static_cast<int32_t>(RewardedOfferState::CoolingDown));
    EXPECT_EQ(Countdown(), "00:10");
    EXPECT_TRUE(popup->countdownGroup->get_activeSelf());
    EXPECT_FALSE(popup->claimGroup->get_activeSelf());
    const auto second = [&] {  // one second of game time, the clock in step
        for (int quarter = 0; quarter < 4; ++quarter) {
            Game::GameClock::storedTime = Game::GameClock::storedTime + TimeSpan::FromMilliseconds(250);
            Frame(0.25);
        }
    };
    second();
    EXPECT_EQ(Countdown(), "00:09");
    for (int i = 0; i < 8; ++i) second();
    EXPECT_EQ(popup->state, static_cast<int32_t>(RewardedOfferState::CoolingDown));
    second();
    second();
    EXPECT_EQ(popup->state, static_cast<int32_t>(RewardedOfferState::Available));
    EXPECT_TRUE(popup->claimGroup->get_activeSelf());
    EXPECT_FALSE(popup->countdownGroup->get_activeSelf());
    EXPECT_TRUE(popup->toggle->shown);

    // A 90-minute cool-down shows its minutes within the hour only.
    const auto label = popup->countdownLabel;
    RewardedOfferPopup::FormatCountdown(TimeSpan(1, 30, 0), label);
    EXPECT_EQ(label->get_text()->ToUtf8(), "30:00");
    RewardedOfferPopup::FormatCountdown(TimeSpan(0, 4, 5), label);
    EXPECT_EQ(label->get_text()->ToUtf8(), "04:05");
}

TEST_F(RewardedOfferTest, HeldPopupsNoVideoAndTheDailyLimitDecideWhetherItShows) {
    Claimed(At(3, 11), 1);
    RewardedOfferPopup::RewardPending = true;
    Add<Game::PanelSequence>(Make("Sequence"))->HoldPopups = true;
    VideoReady(true);
    Game::EventBus::Send<Game::Events::MenuOpened>();
    EXPECT_FALSE(popup->root->get_activeSelf());  // held, even with a reward pending

    Game::PanelSequence::get_Instance()->HoldPopups = false;
    RewardedOfferPopup::RewardPending = false;
    VideoReady(false);
    popup->root->SetActive(true);
    popup->Refresh();
    EXPECT_FALSE(popup->root->get_activeSelf());  // no video

    VideoReady(true);
    popup->claimCount = popup->maxClaimsPerDay;
    popup->root->SetActive(false);
    popup->Refresh();
    EXPECT_FALSE(popup->root->get_activeSelf());  // at the limit: left as it was
    popup->root->SetActive(true);
    popup->Refresh();
    EXPECT_TRUE(popup->root->get_activeSelf());
    EXPECT_EQ(popup->state, static_cast<int32_t>(RewardedOfferState::CoolingDown));
}

TEST_F(RewardedOfferTest, AClaimOfTheOfferShowsTheClaimedLookAtEveryRefreshWithoutAVideo) {
    VideoReady(true);
    Claimed(At(1, 12), 0);
    Game::EventBus::Send<Game::Events::MenuOpened>();
    ASSERT_EQ(popup->state, static_cast<int32_t>(RewardedOfferState::Available));
    Bought(NewItem("RewardedOfferItem"));  // another object
    EXPECT_FALSE(RewardedOfferPopup::RewardPending);
    EXPECT_EQ(popup->claimCount, 0);

    // A purchase still waiting for its video, or one refused, claims nothing;
    // the video's grant of the offer's item claims.
    Bought(offer, Game::PurchaseOutcome::Pending);
    Bought(offer, Game::PurchaseOutcome::Failed);
    EXPECT_FALSE(RewardedOfferPopup::RewardPending);
    EXPECT_EQ(popup->claimCount, 0);
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(offer);
    EXPECT_TRUE(RewardedOfferPopup::RewardPending);
    EXPECT_EQ(popup->claimCount, 1);
    EXPECT_EQ(popup->lastClaimTime, Game::GameClock::GetStoredTime());
    // The claim is saved with it.
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::RewardedOfferClaimCountKey), 0), 1);
    EXPECT_EQ(SavedText(Game::SaveKeys::RewardedOfferClaimTimeKey),
              RewardedOfferPopup::FormatClaimTime(popup->lastClaimTime)->ToUtf8());
    VideoReady(false);
    for (int i = 0; i < 2; ++i) {
        Game::EventBus::Send<Game::Events::MenuOpened>();
        EXPECT_TRUE(popup->root->get_activeSelf());
        EXPECT_TRUE(popup->claimedGroup->get_activeSelf());
        EXPECT_FALSE(popup->availableGroup->get_activeSelf());
    }
    EXPECT_EQ(claimed->received, 3);
}

// The game leaving its state (a transition's first page begins) takes the
// popup down with the screen it was on, and it is no longer the reward
// panel; the next menu refresh brings it back, its claimed look too.
TEST_F(RewardedOfferTest, AStateChangeOfTheGameHidesItUntilTheNextMenuRefresh) {
    VideoReady(true);
    Claimed(At(1, 12), 0);
    for (const bool pending : {false, true}) {
        RewardedOfferPopup::RewardPending = pending;
        Game::EventBus::Send<Game::Events::MenuOpened>();
        ASSERT_TRUE(popup->root->get_activeSelf());
        ASSERT_EQ(Game::RewardPanel::get_Current(), popup->rewardPanel);
        Game::EventBus::Send<Game::Events::GameFlowStateAnnounced>(Game::GameFlowState::Menu);
        EXPECT_FALSE(popup->root->get_activeSelf());
        EXPECT_EQ(Game::RewardPanel::get_Current(), nullptr);
        Game::EventBus::Send<Game::Events::MenuOpened>();
        EXPECT_TRUE(popup->root->get_activeSelf());
        EXPECT_EQ(popup->claimedGroup->get_activeSelf(), pending);
    }
}

TEST_F(RewardedOfferTest, TheClaimTimeReadsBackTheSameInstantInAnotherCultureAndTheDayCountResets) {
    const auto culture = System::Globalization::CultureInfo::get_CurrentCulture();
    System::Globalization::CultureInfo::set_CurrentCulture(
        System::Globalization::CultureInfo::GetCultureInfo("de-DE").get());
    Claimed(At(3, 9, 15, 30).AddTicks(1234567), 4);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    const std::string saved = SavedText(Game::SaveKeys::RewardedOfferClaimTimeKey);
    System::Globalization::CultureInfo::set_CurrentCulture(
        System::Globalization::CultureInfo::GetCultureInfo("en-US").get());
    SetDeviceTime(At(3, 20));
    popup->Load(Saved({{"RewardedOfferClaimTime", saved.c_str()}, {"RewardedOfferClaimCount", "4"}}));
    System::Globalization::CultureInfo::set_CurrentCulture(culture.get());
    EXPECT_EQ(popup->lastClaimTime, At(3, 9, 15, 30).AddTicks(1234567)) << saved;

    struct Case {
        const char* time;
        DateTime today;
        int32_t count;
    } cases[] = {
        {"2026-01-03T23:59:00.0000000Z", At(3, 23, 59, 30), 4},
        {"2026-01-02T23:59:00.0000000Z", At(3, 0, 0, 1), 0},  // the calendar day before
        {"", At(3, 12), 0},                                   // no claim: a year ago
        {"last tuesday", At(3, 12), 4},                       // unreadable: today, with a warning
    };
    for (const Case& c : cases) {
        SetDeviceTime(c.today);
        Game::SaveData::SetString(sr::Str(Game::SaveKeys::RewardedOfferClaimTimeKey), sr::Str(c.time));
        Game::SaveData::SetInt(sr::Str(Game::SaveKeys::RewardedOfferClaimCountKey), 4);
        popup->Load(Game::SaveData::get_Root());
        EXPECT_EQ(popup->claimCount, c.count) << c.time;
    }
    EXPECT_EQ(popup->lastClaimTime, Game::GameClock::GetStoredTime());
    EXPECT_EQ(log.With("unreadable claim time last tuesday").size(), 2u);  // the count's read and the time's
}

TEST_F(RewardedOfferTest, TheConfigurationSetsTheCooldownAndLimitOrTheirFallbacks) {
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    EXPECT_EQ(popup->cooldown, TimeSpan::FromMinutes(25));
    EXPECT_EQ(popup->maxClaimsPerDay, 3);
    UseConfig("section = RewardedOffer\n{\nRewardedOfferCooldownMinutes = 40\nRewardedOfferMaxClaims = 5\n}\n");
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    EXPECT_EQ(popup->cooldown, TimeSpan::FromMinutes(40));
    EXPECT_EQ(popup->maxClaimsPerDay, 5);
    EXPECT_TRUE(MethodsFoundByName(RewardedOfferPopup::StaticClass(),
                                   {BusHandler("MenuOpened"), BusHandler("SaveRequested"), BusHandler("ConfigLoaded"),
                                    BusHandler("StorePurchaseCompleted"), MessageReceiver("OnSaveDataLoaded"),
                                    CoroutineByName("CountdownRoutine"), MessageReceiver("GetOfferItem")}));
}

TEST_F(RewardedOfferTest, TheAmountArgumentKeepsItsSignAndTheProbeAnswersNoSessionWithZero) {
    const auto record = sr::New<Game::AnalyticsParameter>(-5, 0);
    EXPECT_EQ(record->get_Value(), -5);
    EXPECT_EQ(record->get_Kind(), 0);
    EXPECT_EQ(Game::SessionProbe::GetSessionValue(), 0);
    Add<Game::SessionState>(Make("Session"))->BestScore = 1200;
    EXPECT_EQ(Game::SessionProbe::GetSessionValue(), 1200);
}

}  // namespace
}  // namespace gametest
