// The in-run HUD's timed elements: the mission banner's queue, the upgrade
// badges, the challenge notice, the meter, the pack label and the info
// panel with its pages.
#include "Game/HUD/InfoPanelCycler.h"
#include "Game/HUD/ChallengesPage.h"
#include "Game/HUD/MeterElement.h"
#include "Game/HUD/MissionCompleteBanner.h"
#include "Game/HUD/UpgradeBadges.h"
#include "Game/HUD/ChallengeNotice.h"
#include "Game/HUD/PackProgressLabel.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Framework/ReviveOffer.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HudTestSupport.h"

namespace gametest {
namespace {

class HudTimed : public HudFrameTest {
protected:
    void Setting(Game::Setting setting, float value) { Setting(static_cast<int32_t>(setting), value); }
    void Setting(int32_t index, float value) {
        if (Game::GameSettings::Instance == nullptr) Add<Game::GameSettings>(Make("Settings"));
        if (Game::GameSettings::Instance->defaults.get() == nullptr) Game::GameSettings::Instance->BuildDefaults();
        (*Game::GameSettings::Instance->defaults)[index] = value;
    }
    // The day's challenges, with the challenges marked done; the day began
    // today, so time is left until its reset.
    void ChallengesDone(std::initializer_list<int32_t> done) {
        if (Game::DailyChallenges::instance == nullptr) {
            Add<Game::DailyChallenges>(Make("Challenges"));
            Game::DailyChallenges::instance->dayStart = Game::GameClock::GetNow();
        }
        for (int32_t i : done) (*Game::DailyChallenges::get_CompletedFlags())[i] = true;
    }
    // The day's reset is due (it began two days ago) or still ahead.
    static void ResetDue(bool due) {
        Game::DailyChallenges::instance->dayStart = Game::GameClock::GetNow().AddDays(due ? -2 : 0);
    }
    // A mission whose description key is the text itself (a label without
    // a localized-label companion shows the key, formatted with the target).
    static sr::Ref<Game::Mission> MissionNamed(const char* text, int32_t target = 0) {
        const auto mission = sr::New<Game::Mission>();
        mission->definition->textKey = sr::Str(text);
        mission->definition->target = target;
        return mission;
    }
    // Steps the element once a frame until the condition holds; the frames taken.
    template<class E, class Done>
    int StepUntil(const sr::Ref<E>& element, Done done, int most = 100) {
        int frames = 0;
        while (!done() && frames < most) {
            Frame();
            element->Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(HudTimed, TwoMissionsCompletedTogetherAreShownInTurnEachForItsTimeHalfASecondApart) {
    const GameObjectRef bannerObject = Target("Banner");
    const auto label = Label("BannerText");
    const auto banner = Game::MakeHudElement<Game::MissionCompleteBanner>(nullptr, bannerObject, label, nullptr, 1.f);
    banner->SetEnabled(true);
    Game::EventBus::Send<Game::Events::MissionCompleted>(MissionNamed("Run {0} m", 500));
    Game::EventBus::Send<Game::Events::MissionCompleted>(MissionNamed("Jump 10 times"));
    const auto shown = [&] { return (banner->get_State() & Game::MissionCompleteBanner::kShown) != 0; };
    EXPECT_EQ(StepUntil(banner, shown), 6);  // past half a second
    EXPECT_EQ(Text(label), "Run 500 m");
    EXPECT_NEAR(StepUntil(banner, [&] { return !shown(); }), 10.5, 0.5);  // past its second
    EXPECT_EQ(StepUntil(banner, shown), 6);
    EXPECT_EQ(Text(label), "Jump 10 times");
    EXPECT_NEAR(StepUntil(banner, [&] { return !shown(); }), 10.5, 0.5);
    EXPECT_EQ(StepUntil(banner, shown, 30), 30);  // nothing left
    EXPECT_EQ(Toggles(bannerObject), 4);
}

TEST_F(HudTimed, ACompletionWhileTheBannerIsDisabledIsDroppedAndAGestureStepHidesIt) {
    SequencerWithStepKinds({1});
    const GameObjectRef bannerObject = Target("Banner");
    const auto banner = Game::MakeHudElement<Game::MissionCompleteBanner>(nullptr, bannerObject, nullptr, nullptr, 5.f);
    banner->Enqueue(MissionNamed("dropped"));
    banner->SetEnabled(true);
    const auto shown = [&] { return (banner->get_State() & Game::MissionCompleteBanner::kShown) != 0; };
    EXPECT_EQ(StepUntil(banner, shown, 20), 20);
    banner->Enqueue(MissionNamed("kept"));
    StepUntil(banner, shown);
    ASSERT_TRUE(shown());
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{0});
    EXPECT_FALSE(shown());
    EXPECT_EQ(Toggles(bannerObject), 2);
}

TEST_F(HudTimed, ABadgeShownAtTheResetHidesAfterThreeSecondsOfEnabledSteps) {
    Game::PowerupGenerator::ChangeCount(0, 0, 2, true);  // badge 1's upgrade (row 10 is 0)
    Game::PowerupGenerator::ChangeCount(8, 0, 1, true);  // badge 4's; row 8 above 0 leaves badge 3 out
    const GameObjectRef b1 = Target("B1"), b2 = Target("B2"), b3 = Target("B3"), b4 = Target("B4");
    const auto badges = Game::MakeHudElement<Game::UpgradeBadges>(b1, b2, b3, b4);
    badges->Refresh();
    EXPECT_TRUE(badges->IsShown(Game::UpgradeBadges::kBadge1 | Game::UpgradeBadges::kBadge4));
    EXPECT_EQ(Toggles(b2) + Toggles(b3), 0);
    StepUntil(badges, [] { return false; }, 40);  // disabled: they stay
    EXPECT_TRUE(badges->IsShown(Game::UpgradeBadges::kBadge1));
    badges->SetEnabled(true);
    EXPECT_NEAR(StepUntil(badges, [&] { return !badges->IsShown(Game::UpgradeBadges::kBadge1); }), 30.5, 0.5);
    EXPECT_FALSE(badges->IsShown(Game::UpgradeBadges::kBadge4));
    EXPECT_EQ(Toggles(b1), 2);
}

// The runner's magnet badge follows the upgrade bought (row 2's level);
// the units of row 2 the timed protection spends do not show it.
TEST_F(HudTimed, TheMagnetBadgeShowsTheUpgradesLevelNotItsUnits) {
    Game::PowerupGenerator::ChangeCount(8, 0, 0, true);
    Game::PowerupGenerator::ChangeCount(2, 0, 3, true);
    Game::PowerupGenerator::SetUpgradeLevel(2, 0, 0);
    const GameObjectRef b3 = Target("B3");
    const auto badges = Game::MakeHudElement<Game::UpgradeBadges>(Target("B1"), Target("B2"), b3, Target("B4"));
    badges->Refresh();
    EXPECT_FALSE(badges->IsShown(Game::UpgradeBadges::kBadge3));
    Game::PowerupGenerator::SetUpgradeLevel(2, 0, 1);
    badges->Refresh();
    EXPECT_TRUE(badges->IsShown(Game::UpgradeBadges::kBadge3));
    EXPECT_EQ(Toggles(b3), 1);
}

TEST_F(HudTimed, WithSetting20OnTheFirstBadgeNeverShowsAndWhileInPlayNoneDoes) {
    Setting(20, 1.f);
    Game::PowerupGenerator::ChangeCount(0, 0, 2, true);
    Game::PowerupGenerator::ChangeCount(8, 0, 1, true);
    const GameObjectRef b1 = Target("B1"), b4 = Target("B4");
    const auto badges = Game::MakeHudElement<Game::UpgradeBadges>(b1, Target("B2"), Target("B3"), b4);
    badges->SetEnabled(true);
    badges->Refresh();
    badges->RefreshFirst(false);
    EXPECT_EQ(Toggles(b1), 0);
    EXPECT_EQ(Toggles(b4), 1);
    SetTutorialInPlay(true);
    badges->Refresh();
    EXPECT_EQ(Toggles(b4), 2);  // hidden, none shown
    EXPECT_FALSE(badges->IsShown(Game::UpgradeBadges::kBadge4));
}

TEST_F(HudTimed, AChallengeLightsTheDoneTicksAndAPackTokenHidesTheNoticeWithItsEvent) {
    HudEventLog::Listen({Game::EventName(Game::Events::ChallengeNoticeFinished)});
    const auto ticks = sr::NewArray<sr::Ref<Panelkit::UITexture>>(4);
    for (int32_t i = 0; i < 4; ++i) (*ticks)[i] = Widget<Panelkit::UITexture>("Tick");
    const GameObjectRef noticeObject = Target("Notice");
    const auto notice = Game::MakeHudElement<Game::ChallengeNotice>(nullptr, noticeObject, ticks, nullptr, 3.f);
    ChallengesDone({0, 2});
    Game::EventBus::Send<Game::Events::DailyChallengeCollected>(int32_t{2});
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ((*ticks)[i]->get_gameObject()->get_activeSelf(), i % 2 == 0) << i;
    EXPECT_EQ(Toggles(noticeObject), 1);
    notice->Hide();
    notice->Hide();
    EXPECT_EQ(HudEventLog::Count("ChallengeNoticeFinished"), 1);
    Game::EventBus::Send<Game::Events::DailyChallengeCollected>(int32_t{0});
    Game::EventBus::Send<Game::Events::PackTokenCollected>();
    EXPECT_EQ(Toggles(noticeObject), 4);
    EXPECT_EQ(HudEventLog::Count("ChallengeNoticeFinished"), 2);
    EXPECT_EQ(notice->get_State() & Game::ChallengeNotice::kShown, 0);
}

TEST_F(HudTimed, TheMetersBarFollowsTheFillAndAHoldingTutorialStepKeepsItsPanelAwayUntilReleased) {
    BuildHud();
    hud->meterBar->get_transform()->set_localScale(OrvanEngine::Vector3(1.f, 2.f, 1.f));
    const auto meterElement = Game::MakeHudElement<Game::MeterElement>(
        meter, hud->meterFullGraphic, hud->meterPanelObject, nullptr, nullptr, nullptr, hud->meterBar, nullptr, nullptr);
    meter->fill = 0.5f;
    meterElement->Enable(true);
    meterElement->StepWith(false);
    EXPECT_FLOAT_EQ(hud->meterBar->get_transform()->get_localScale().y, 1.f);
    SequencerWithStepKinds({0, 10});
    meterElement->StepWith(true);
    EXPECT_EQ(Toggles(hud->meterPanelObject), 1);
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{0});
    EXPECT_EQ(Toggles(hud->meterPanelObject), 2);
    meterElement->StepWith(true);
    EXPECT_EQ(Toggles(hud->meterPanelObject), 2);
    EXPECT_GT(meter->clamps, 0);  // the hold clamps the fill
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{1});
    meterElement->StepWith(true);
    EXPECT_EQ(Toggles(hud->meterPanelObject), 3);
    // A sequence with no releasing step (the boss's of a later run) lets
    // the meter go at its end.
    SequencerWithStepKinds({0, 1, 4});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{0});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{1});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{2});
    meterElement->StepWith(true);
    EXPECT_EQ(Toggles(hud->meterPanelObject), 4);
    Game::EventBus::Send<Game::Events::TutorialSequenceFinished>();
    const int clamps = meter->clamps;
    meterElement->StepWith(true);
    EXPECT_EQ(Toggles(hud->meterPanelObject), 5);
    EXPECT_EQ(meter->clamps, clamps);
}

TEST_F(HudTimed, ThePackLabelWithoutAReadyPackChangesNothingAndHidesOnce) {
    const GameObjectRef target = Target("Pack");
    const auto text = Label("PackText");
    text->set_text(sr::Str("before"));
    const auto label = Game::MakeHudElement<Game::PackProgressLabel>(target, nullptr, text);
    label->SetEnabled(true);
    label->Refresh();
    EXPECT_EQ(Text(text), "before");
    EXPECT_EQ(Toggles(target), 0);
    const GameObjectRef packs = Make("ContentPacks");
    packs->SetActive(false);
    MakeActivePack(Add<Game::BundleManager>(packs), 20, 3);
    Game::EventBus::Send<Game::Events::PackTokenCollected>();
    EXPECT_EQ(Text(text), "3/20");
    label->Hide();
    label->Hide();
    EXPECT_EQ(Toggles(target), 2);
    Game::EventBus::Send<Game::Events::MeterPanelHidden>();
    EXPECT_TRUE(label->get_Shown());
    Game::EventBus::Send<Game::Events::MeterPanelShown>();
    EXPECT_FALSE(label->get_Shown());
}

TEST_F(HudTimed, TheInfoPanelNeedsSetting14AndARequestWhileItShowsChangesNothing) {
    BuildHud();
    const auto info = Element<Game::InfoPanelCycler>(Game::InRunHud::kInfoPanel);
    info->RequestShow();
    EXPECT_FALSE(info->get_Shown());
    Setting(14, 1.f);
    info->RequestShow();
    ASSERT_TRUE(info->get_Shown());
    const auto first = info->get_CurrentEntry();
    Frames(2);
    info->Step();
    info->RequestShow();
    EXPECT_EQ(info->get_CurrentEntry().get(), first.get());
    EXPECT_EQ(Toggles(hud->missionPageObject), 1);  // the missions come first
    StepUntil(info, [&] { return !info->get_Shown(); }, 50);
    info->RequestShow();
    EXPECT_EQ(Toggles(hud->challengesPageObject), 1);  // then the challenges
}

TEST_F(HudTimed, TheChallengesPageLightsTheDoneTicksAndOffersItselfAgainEveryFourRuns) {
    const auto ticks = sr::NewArray<sr::Ref<Panelkit::UIWidget>>(4);
    for (int32_t i = 0; i < 4; ++i) (*ticks)[i] = Widget<Panelkit::UISprite>("Tick");
    const auto pending = Widget<Panelkit::UISprite>("Pending");
    const auto complete = Widget<Panelkit::UISprite>("Complete");
    const auto page = sr::New<Game::ChallengesPage>(Label("Time"), Label("Count"), pending, complete, ticks);
    ChallengesDone({0, 1});
    page->Show();
    const float alphas[] = {1.f, 1.f, 0.3f, 0.3f};
    for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ((*ticks)[i]->get_alpha(), alphas[i]) << i;
    EXPECT_FLOAT_EQ(pending->get_alpha(), 1.f);
    EXPECT_FLOAT_EQ(complete->get_alpha(), 0.f);
    EXPECT_TRUE(page->HasContent());
    ChallengesDone({2, 3});
    page->ApplyMarks();
    EXPECT_FLOAT_EQ((*ticks)[0]->get_alpha(), 0.f);
    EXPECT_FLOAT_EQ(complete->get_alpha(), 1.f);
    const struct {
        int32_t runsSince;
        bool resetDue;
        bool content;
    } cases[] = {{3, false, false}, {4, true, false}, {4, false, true}, {4, false, true}};
    int32_t runs = Game::ReviveOffer::GetStat(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runsSince);
        Game::ReviveOffer::AddToStat(1, c.runsSince - (Game::ReviveOffer::GetStat(1) - runs));
        ResetDue(c.resetDue);
        EXPECT_EQ(page->HasContent(), c.content);
        if (c.content) runs = Game::ReviveOffer::GetStat(1);
    }
}

TEST_F(HudTimed, TheElementsHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(Game::MissionCompleteBanner::StaticClass(),
                                   {BusHandler("MissionCompleted"), BusHandler("TutorialStepStarted")}));
    EXPECT_TRUE(MethodsFoundByName(Game::UpgradeBadges::StaticClass(),
                                   {BusHandler("BadgeHideLater"), BusHandler("BadgeRefreshFirst"),
                                    BusHandler("SettingsLoaded")}));
    EXPECT_TRUE(MethodsFoundByName(Game::ChallengeNotice::StaticClass(),
                                   {BusHandler("DailyChallengeCollected"), BusHandler("PackTokenCollected")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MeterElement::StaticClass(),
                                   {BusHandler("BoostActivationAttempted"), BusHandler("BoostMeterFull"), BusHandler("MeterSuspended"),
                                    BusHandler("MeterResumed"), BusHandler("MeterNotifyAllowed"),
                                    BusHandler("TutorialStepStarted"), BusHandler("TutorialSequenceFinished")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PackProgressLabel::StaticClass(),
                                   {BusHandler("PackTokenCollected"), BusHandler("DailyChallengeCollected"),
                                    BusHandler("TutorialStepStarted"), BusHandler("ChallengeNoticeFinished"),
                                    BusHandler("MeterPanelShown"), BusHandler("MeterPanelHidden")}));
}

}  // namespace
}  // namespace gametest
