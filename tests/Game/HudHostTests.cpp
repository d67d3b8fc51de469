// The in-run HUD's host and panel over frames: the build after the three
// singletons, stepping only in the running state, the pause kinds, the
// group operations asked before the build, the panel's switch, its kinds
// and its delayed re-show, and the HUD switch's saved value.
#include "Game/Boosts/BoostMeter.h"
#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"
#include "Game/HUD/CounterTally.h"
#include "Game/HUD/MeterElement.h"
#include "Game/HUD/MissionCompleteBanner.h"
#include "Game/HUD/PackProgressLabel.h"
#include "Game/HUD/PickupPopups.h"
#include "Game/HUD/ScoreDisplay.h"
#include "Game/Save/SaveData.h"
#include "Kits/Panelkit/UIPanel.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HudTestSupport.h"

namespace gametest {
namespace {

using Game::GameFlowState;
using Game::InRunHud;

class HudHost : public HudFrameTest {};

TEST_F(HudHost, TheElementsAreBuiltInTheFrameAfterTheLastSingletonWakesAndAnnounceTheHost) {
    HudEventLog::Listen({Game::EventName(Game::Events::HudReady)});
    MakeHud();
    Frame();  // Start: the ready event, then the wait
    EXPECT_EQ(HudEventLog::Count("HudReady"), 1);
    session = Add<Game::SessionState>(Make("Session"));
    meter = Add<Game::MeterState>(Make("Meter"));
    Frames(3);
    EXPECT_FALSE(hud->get_Initialised());
    Add<Game::EffectRegistry>(Make("Effects"));
    Frame();
    EXPECT_TRUE(hud->get_Initialised());
    for (int32_t i = 0; i < InRunHud::kElementCount; ++i) EXPECT_NE(hud->GetElement(i).get(), nullptr) << i;
}

TEST_F(HudHost, NoElementIsSteppedOutsideTheRunningStateAndTheScoreLabelFollowsTheScoreInIt) {
    BuildHud();
    session->Score = 1234567;
    flowState = GameFlowState::Menu;
    Frames(2);
    EXPECT_EQ(Text(hud->scoreLabel), "");
    flowState = GameFlowState::Paused;
    Frame();
    EXPECT_EQ(Text(hud->scoreLabel), "");
    flowState = GameFlowState::Playing;
    Frame();
    EXPECT_EQ(Text(hud->scoreLabel), "1,234,567");
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x1");
    Game::RunStats::ringsHeld = 42;
    Frame();
    EXPECT_EQ(Text(hud->counterLabel), "42");
}

TEST_F(HudHost, APauseOfKindOneChangesNothingKindThreeHidesAndAnyOtherUnhides) {
    BuildHud();
    const auto pack = Element<Game::PackProgressLabel>(InRunHud::kPackLabel);
    const GameObjectRef packs = Make("ContentPacks");
    packs->SetActive(false);
    MakeActivePack(Add<Game::BundleManager>(packs), 10);
    hud->SetElementsEnabled(true);
    hud->OnPauseChange(2);
    EXPECT_TRUE(pack->get_Shown());
    hud->OnPauseChange(1);
    EXPECT_TRUE(pack->get_Shown());
    hud->OnPauseChange(3);
    EXPECT_FALSE(pack->get_Shown());
    hud->OnPauseChange(0);
    EXPECT_TRUE(pack->get_Shown());
    // Kind 3 arrives as the flow's state.
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(GameFlowState::Paused);
    EXPECT_FALSE(pack->get_Shown());
}

TEST_F(HudHost, GroupsAskedBeforeTheBuildRunAfterItInTheOrderAsked) {
    MakeHud();
    Frame();
    // Enable, then disable: disabled.
    hud->SetElementsEnabled(true);
    hud->SetElementsEnabled(false);
    MakeSingletons();
    ASSERT_TRUE(FramesUntil([&] { return hud->get_Initialised(); }, 10));
    const auto banner = Element<Game::MissionCompleteBanner>(InRunHud::kMissionBanner);
    const auto meter = Element<Game::MeterElement>(InRunHud::kMeter);
    EXPECT_EQ(banner->get_State() & Game::MissionCompleteBanner::kEnabled, 0);
    // The panel up as a run starts (enable, then the run's reset): the reset
    // hands the switch back, the meter's too, which its own reset clears.
    hud->SetElementsEnabled(true);
    hud->OnRunReset();
    EXPECT_NE(banner->get_State() & Game::MissionCompleteBanner::kEnabled, 0);
    EXPECT_NE(meter->get_State() & Game::MeterElement::kEnabled, 0);
    // Switched off, a reset leaves it off.
    hud->SetElementsEnabled(false);
    hud->OnRunReset();
    EXPECT_EQ(banner->get_State() & Game::MissionCompleteBanner::kEnabled, 0);
}

TEST_F(HudHost, TheRunEventsReachTheHostAndItsForwards) {
    BuildHud();
    Game::RunStats::bankMultiplier = 3;
    Game::EventBus::Send<Game::Events::ScoreMultiplierChanged>(true);
    EXPECT_EQ(Text(hud->tallyMultiplierLabel), "x3");
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(Text(hud->tallyMultiplierLabel), "x1");  // the reset's text
    EXPECT_EQ(Text(hud->counterLabel), "0");
}

// The panel comes up in the frame the run starts, before any step: the
// reset already puts the run's multiplier in its label (not the content's
// "x1"), and a change in the run before its first step reaches it too.
TEST_F(HudHost, TheScoreLabelsHoldTheRunsValuesFromTheResetBeforeTheFirstStep) {
    BuildHud();
    flowState = GameFlowState::Menu;
    hud->scoreMultiplierLabel->set_text(sr::Str("x1"));
    session->Multiplier = 2;
    hud->OnRunReset();
    EXPECT_EQ(Text(hud->scoreLabel), "0");
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x2");
    session->Multiplier = 4;
    Game::EventBus::Send<Game::Events::ScoreMultiplierChanged>(true);
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x2");  // the menu's change waits for the run
    flowState = GameFlowState::Playing;
    Game::EventBus::Send<Game::Events::ScoreMultiplierChanged>(true);
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x4");
}

TEST_F(HudHost, TheMetersBarFollowsTheBoostMetersShownLevelOnceTheSceneHasOne) {
    BuildHud();
    flowState = GameFlowState::Playing;
    meter->fill = 0.25f;
    Frame();
    EXPECT_FLOAT_EQ(hud->meterBar->get_transform()->get_localScale().y, 0.25f);
    const sr::Ref<Game::BoostMeter> boost = Add<Game::BoostMeter>(Make("Boost"));
    boost->level = 0.75f;
    Frame();
    EXPECT_FLOAT_EQ(hud->meterBar->get_transform()->get_localScale().y, 0.75f);
}

// The loadout's slots: made from their ten settings, the run's boosts shown
// at each run start, stepped only in a run; one setting missing, none.
class HudLoadoutSlots : public HudHost {
protected:
    void TearDown() override {
        Game::EquippedLoadout::slots = nullptr;
        Game::LoadoutSlotsPanel::equippedRows = nullptr;
        HudHost::TearDown();
    }
    void FillLoadout(bool withHint) {
        hud->loadoutSlotSprites = sr::NewArray<sr::Ref<Panelkit::UISprite>>(3);
        hud->loadoutSlotAnimations = sr::NewArray<sr::Ref<OrvanEngine::Animation>>(3);
        for (int32_t i = 0; i < 3; ++i) {
            const sr::Ref<OrvanEngine::Animation> animation = Animated("Slot");
            (*hud->loadoutSlotAnimations)[i] = animation;
            (*hud->loadoutSlotSprites)[i] = Add<Panelkit::UISprite>(animation->get_gameObject());
        }
        hud->loadoutRow12Clip = SoundClip();
        hud->loadoutRow13Clip = SoundClip();
        hud->loadoutHighlight = Make("Highlight")->get_transform();
        if (withHint) hud->loadoutHintObject = Target("LoadoutHint");
    }
    static sr::Ref<Panelkit::UISprite> Slot(const sr::Ref<Game::InRunHud>& host, int32_t i) {
        return (*host->loadoutSlotSprites)[i];
    }
};

TEST_F(HudLoadoutSlots, TheSlotsShowTheBoostsEquippedAtTheRunStartAndAHintRequestedShowsOnlyInARun) {
    BuildHud([&] { FillLoadout(true); });
    const sr::Ref<Game::LoadoutSlotsPanel> slots = hud->get_LoadoutSlots();
    ASSERT_NE(slots.get(), nullptr);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(Slot(hud, i)->get_enabled()) << i;  // nothing equipped yet

    auto equipped = Game::EquippedLoadout::RowArray::New(3);
    (*equipped)[0] = 12;
    (*equipped)[1] = -1;
    (*equipped)[2] = 14;
    Game::EquippedLoadout::set_Slots(equipped);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_TRUE(Slot(hud, 0)->get_enabled());
    EXPECT_EQ(Slot(hud, 0)->get_spriteName()->ToUtf8(), "LoadoutIcon12");
    EXPECT_FALSE(Slot(hud, 1)->get_enabled());
    EXPECT_EQ(Slot(hud, 2)->get_spriteName()->ToUtf8(), "LoadoutIcon14");

    slots->SetHintRequested(true);
    flowState = GameFlowState::Menu;
    Frames(2);
    EXPECT_EQ(Toggles(hud->loadoutHintObject), 0);
    flowState = GameFlowState::Playing;
    Frames(2);
    EXPECT_EQ(Toggles(hud->loadoutHintObject), 1);
    // The next run starts with the hint hidden again.
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(Toggles(hud->loadoutHintObject), 2);
    EXPECT_FALSE(slots->get_IsHintShown());
}

TEST_F(HudLoadoutSlots, WithoutItsHintObjectTheHostMakesNoSlotsAndStillSteps) {
    BuildHud([&] { FillLoadout(false); });
    EXPECT_EQ(hud->get_LoadoutSlots().get(), nullptr);
    flowState = GameFlowState::Playing;
    session->Score = 5;
    Frame();
    EXPECT_EQ(Text(hud->scoreLabel), "5");
}

// --- The panel.

class HudPanel : public HudFrameTest {
protected:
    void Ready() { BuildHud(); }
    bool BannerEnabled() {
        return (Element<Game::MissionCompleteBanner>(InRunHud::kMissionBanner)->get_State() &
                Game::MissionCompleteBanner::kEnabled) != 0;
    }
};

TEST_F(HudPanel, WithTheSwitchOffShowDoesNothingWhileHideStillWorks) {
    Ready();
    HudEventLog::Listen({Game::EventName(Game::Events::HudPanelShown)});
    Game::InRunHudPanel::HudEnabled = false;
    hudPanel->ShowPanel();
    EXPECT_FALSE(panel->get_IsShown());
    EXPECT_FALSE(BannerEnabled());
    EXPECT_TRUE(HudEventLog::Events().empty());
    Game::InRunHudPanel::HudEnabled = true;
    hudPanel->ShowPanel();
    EXPECT_TRUE(panel->get_IsShown());
    EXPECT_TRUE(BannerEnabled());
    EXPECT_EQ(HudEventLog::Count("HudPanelShown"), 1);
    Frame();
    Game::InRunHudPanel::HudEnabled = false;
    hudPanel->HidePanel(false);
    EXPECT_FALSE(panel->get_IsShown());
    EXPECT_FALSE(BannerEnabled());
}

TEST_F(HudPanel, TheFlowsStatesShowAndHideThePanel) {
    Ready();
    const struct {
        GameFlowState state;
        bool shown;
    } cases[] = {{GameFlowState::Playing, true}, {GameFlowState::Menu, false},
                 {GameFlowState::Playing, true}, {GameFlowState::Paused, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(c.state);
        EXPECT_EQ(panel->get_IsShown(), c.shown);
        EXPECT_EQ(BannerEnabled(), c.shown);
        Frame();
    }
}

// The pause and the menu hide the HUD at once: its panel stops drawing in
// that frame, under whatever the pause brings up (the revive offer's
// card), though its busy period still runs; the next run's show draws it
// again. A hide by request leaves it drawn until its panel switches off.
TEST_F(HudPanel, ThePauseAndTheMenuStopDrawingThePanelAtOnceAndTheNextShowDrawsItAgain) {
    Ready();
    const sr::Ref<Panelkit::UIPanel> drawn = Add<Panelkit::UIPanel>(hudObject);
    panel->animationTime = 0.5f;
    for (const GameFlowState hiding : {GameFlowState::Paused, GameFlowState::Menu}) {
        SCOPED_TRACE(static_cast<int>(hiding));
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(GameFlowState::Playing);
        Frames(6);
        ASSERT_TRUE(drawn->get_enabled());
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(hiding);
        EXPECT_FALSE(panel->get_IsShown());
        EXPECT_FALSE(drawn->get_enabled());
        EXPECT_TRUE(Game::AnimatedPanel::IsAnyBlockingPanelAnimating());
        Frames(6);
    }
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(GameFlowState::Playing);
    EXPECT_TRUE(drawn->get_enabled());
    Frames(6);
    hudPanel->HidePanel(false);
    EXPECT_FALSE(panel->get_IsShown());
    EXPECT_TRUE(drawn->get_enabled());
}

TEST_F(HudPanel, ARequestWhileMarkedShownReshowsFiveSecondsOfHiddenTimeLaterAndClearsTheMarkFirst) {
    Ready();
    HudEventLog::Listen({Game::EventName(Game::Events::HudPanelReshown)});
    hudPanel->MarkShown();
    hudPanel->OnHudRequest(2);
    EXPECT_FALSE(panel->get_IsShown());
    EXPECT_EQ(hudPanel->get_State(), Game::InRunHudPanel::kMarkedShown | Game::InRunHudPanel::kReshowPending);
    Frames(49);  // 4.9 s
    EXPECT_FALSE(panel->get_IsShown());
    Frames(2);
    EXPECT_TRUE(panel->get_IsShown());
    EXPECT_EQ(hudPanel->get_State(), 0);
    EXPECT_EQ(HudEventLog::Count("HudPanelReshown"), 1);
    // The next request shows again at once instead of arming another delay.
    Frame();
    hudPanel->HidePanel(true);
    Frame();
    hudPanel->OnHudRequest(2);
    EXPECT_TRUE(panel->get_IsShown());
    // Time while the panel is visible does not count toward a re-show.
    hudPanel->MarkShown();
    hudPanel->OnHudRequest(2);
    Frames(60);
    EXPECT_EQ(hudPanel->get_DelayTime(), 0.f);
}

TEST_F(HudPanel, TheSwitchFollowsTheSavedHiddenSettingOnceTheSaveDataIsLoaded) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        Game::SaveData::SetBool(sr::Str(Game::Names::HudHiddenKey), hidden);
        Game::InRunHudPanel::HudEnabled = false;
        Game::SaveData::isLoaded = false;
        MakeHud();
        Frames(2);
        EXPECT_FALSE(Game::InRunHudPanel::HudEnabled);
        // The store's first load ends, with the value already in it.
        Game::SaveData::isLoaded = true;
        Frame();
        EXPECT_EQ(Game::InRunHudPanel::HudEnabled, !hidden);
    }
}

TEST_F(HudPanel, TheHandlersReachedByNameAreFound) {
    EXPECT_TRUE(MethodsFoundByName(Game::InRunHudPanel::StaticClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("HudShowRequested"),
                                    BusHandler("PlayerRestored"), BusHandler("HudHideRequested"),
                                    BusHandler("RunEnded"), BusHandler("HudHideNow"), BusHandler("HudMarkShown")}));
    EXPECT_TRUE(MethodsFoundByName(Game::InRunHud::StaticClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("RunStarted"),
                                    BusHandler("RunEnded"), BusHandler("ScoreMultiplierChanged"),
                                    MessageReceiver("SetElementsEnabled"), MessageReceiver("OnProceed")}));
}

}  // namespace
}  // namespace gametest
