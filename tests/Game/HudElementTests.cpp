// The in-run HUD's run elements over frames: the score display's new best
// and zone markers, the counter tally's phases and sounds, the pickup popups
// and the ring flights.
#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/GameConfig.h"
#include "Game/HUD/CounterTally.h"
#include "Game/HUD/PickupPopups.h"
#include "Game/HUD/PickupPopupPool.h"
#include "Game/HUD/RingFlightEffect.h"
#include "Game/HUD/ScoreDisplay.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HudTestSupport.h"

namespace gametest {
namespace {

using Game::CounterTallyPhase;
using Game::InRunHud;
using Game::RunStats;

class HudScore : public HudFrameTest {};

TEST_F(HudScore, TheNewBestObjectIsToggledOncePerRunHoweverLongTheFlagStays) {
    BuildHud();
    flowState = Game::GameFlowState::Playing;
    session->RunFlags = 1;
    Frames(5);
    EXPECT_EQ(Toggles(hud->newBestObject), 1);
    hud->OnRunReset();
    EXPECT_EQ(Toggles(hud->newBestObject), 2);  // hidden again
    Frames(3);
    EXPECT_EQ(Toggles(hud->newBestObject), 3);
}

// The score and multiplier texts are made only when something changed: the
// number, or a text another hand left in the label.
TEST_F(HudScore, TheLabelsFollowTheScoreAndMultiplierAndTakeThemBackFromAnyOtherText) {
    BuildHud();
    flowState = Game::GameFlowState::Playing;
    session->Score = 1234;
    session->Multiplier = 3;
    Frame();
    EXPECT_EQ(Text(hud->scoreLabel), "1,234");
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x3");
    hud->scoreLabel->set_text(sr::Str("other"));
    hud->scoreMultiplierLabel->set_text(nullptr);
    Frame();
    EXPECT_EQ(Text(hud->scoreLabel), "1,234");
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x3");
    session->Score = 7;
    session->Multiplier = 4;
    Frame();
    EXPECT_EQ(Text(hud->scoreLabel), "7");
    EXPECT_EQ(Text(hud->scoreMultiplierLabel), "x4");
}

TEST_F(HudScore, AZonesMarkerTogglesOnlyWhenConfiguredWhileTheCurrentZoneFollowsAnyway) {
    BuildHud();
    const auto markers = sr::NewArray<sr::Ref<OrvanEngine::GameObject>>(3);
    for (int32_t i = 0; i < 3; ++i) (*markers)[i] = Target(("Marker" + std::to_string(i)).c_str());
    Game::TrackZones::names = sr::NewArray<sr::Ref<System::String>>(3);
    (*Game::TrackZones::names)[0] = sr::Str("Forest");
    (*Game::TrackZones::names)[1] = sr::Str("Desert");
    (*Game::TrackZones::names)[2] = sr::Str("Cave");
    Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(
        sr::Str("section = ZoneMarkers\n{\nForestMarker = true\nCaveMarker = true\n}\n"));
    const auto score = Game::MakeHudElement<Game::ScoreDisplay>(session, hud->scoreLabel, hud->scoreMultiplierLabel,
                                                                 nullptr, nullptr, nullptr, markers, nullptr, nullptr);
    const struct {
        int32_t zone;
        int forest, desert, cave;
    } steps[] = {{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 2, 0, 1}, {0, 3, 0, 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.zone);
        Game::EventBus::Send<Game::Events::ZoneChanged>(s.zone);
        EXPECT_EQ(score->get_CurrentZone(), s.zone);
        EXPECT_EQ(Toggles((*markers)[0]), s.forest);
        EXPECT_EQ(Toggles((*markers)[1]), s.desert);
        EXPECT_EQ(Toggles((*markers)[2]), s.cave);
    }
}

// --- The counter tally.

class HudTally : public HudFrameTest {
protected:
    sr::Ref<Game::CounterTally> tally;
    virtual void FillTallySettings() {}
    void SetUp() override {
        HudFrameTest::SetUp();
        BuildHud([this] { FillTallySettings(); });
        tally = Element<Game::CounterTally>(InRunHud::kCounterTally);
        flowState = Game::GameFlowState::Playing;
        HudEventLog::Listen({Game::EventName(Game::Events::TallyStarted), Game::EventName(Game::Events::TallyEnded)});
    }
    // The run's end asks for the tally: 8 rings from the run, 12 held,
    // multiplier 1; one frame arms it.
    void EndRunWithEightRingsOfTwelveUnmultiplied() {
        RunStats::lastBankedRings = RunStats::lastBankedValue = 8;
        RunStats::ringsHeld = 12;
        RunStats::bankMultiplier = 1;
        RunStats::bankedThisFrame = true;
        Frame();
    }
};

TEST_F(HudTally, NoRingsInTheRunStartNoTallyAndTheCounterKeepsShowingTheRingsHeld) {
    RunStats::lastBankedRings = 0;
    RunStats::ringsHeld = 17;
    RunStats::bankedThisFrame = true;
    Frames(3);
    EXPECT_EQ(tally->get_Phase(), CounterTallyPhase::Idle);
    EXPECT_TRUE(HudEventLog::Events().empty());
    EXPECT_EQ(Text(hud->counterLabel), "17");
}

TEST_F(HudTally, AMultiplierOfOneCountsOnceTriggersTheFlourishOnceAndEndsASecondAfterIt) {
    EndRunWithEightRingsOfTwelveUnmultiplied();
    EXPECT_EQ(tally->get_Phase(), CounterTallyPhase::Armed);
    EXPECT_EQ(HudEventLog::Count("TallyStarted"), 1);
    EXPECT_EQ(Toggles(hud->tallyStartObject), 1);
    Frames(3);
    EXPECT_EQ(tally->get_Phase(), CounterTallyPhase::Armed);  // waits for the go-ahead
    Game::EventBus::Send<Game::Events::TallyProceed>();
    // Counting: 8 a second, both values reach their targets within a second;
    // the flourish comes a second after the go-ahead.
    ASSERT_TRUE(FramesUntil([&] { return tally->get_Phase() == CounterTallyPhase::Multiplier; }, 40));
    EXPECT_EQ(Text(hud->tallyLabel), "8");
    EXPECT_EQ(Text(hud->counterLabel), "12");
    EXPECT_EQ(Toggles(hud->flourishObjectA), 1);
    EXPECT_EQ(Toggles(hud->flourishObjectB), 1);
    int frames = 0;
    while (tally->get_Phase() != CounterTallyPhase::Idle && frames < 30) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(HudEventLog::Count("TallyEnded"), 1);
    EXPECT_EQ(Text(hud->tallyLabel), "8");  // no second count
    EXPECT_EQ(Toggles(hud->flourishObjectA), 2);  // hidden at the end...
    EXPECT_EQ(Toggles(hud->flourishObjectB), 1);  // ...B is a one-shot
    EXPECT_EQ(Toggles(hud->tallyStartObject), 2);
}

TEST_F(HudTally, HidingFreezesTheCountingOnly) {
    RunStats::lastBankedRings = RunStats::ringsHeld = 100;
    RunStats::bankedThisFrame = true;
    Frame();
    tally->OnProceed();
    Frames(2);
    ASSERT_EQ(tally->get_Phase(), CounterTallyPhase::Counting);
    tally->OnHide();
    const std::string frozen = Text(hud->tallyLabel);
    Frames(5);
    EXPECT_EQ(Text(hud->tallyLabel), frozen);
    EXPECT_EQ(tally->get_Phase(), CounterTallyPhase::Counting);
    tally->OnUnhide();
    Frame();
    EXPECT_NE(Text(hud->tallyLabel), frozen);
}

TEST_F(HudTally, TheHintShowsOnceForAllRunsAndTheBadgeComesBackUnlessAGestureStepHoldsIt) {
    Game::EventBus::Send<Game::Events::TallyHintRequested>();
    Game::EventBus::Send<Game::Events::TallyHintRequested>();
    EXPECT_EQ(Toggles(hud->tallyHintObject), 1);
    SequencerWithStepKinds({1, 10});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{0});
    Game::EventBus::Send<Game::Events::TallyBadgeHidden>();
    Frames(3);
    EXPECT_EQ(Toggles(hud->tallyBadgeObject), 1);  // held while the gesture step lasts
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{1});
    Frame();
    EXPECT_EQ(Toggles(hud->tallyBadgeObject), 2);
}

TEST_F(HudTally, WithTheHudSwitchOffNoTallyStarts) {
    Game::InRunHudPanel::HudEnabled = false;
    RunStats::lastBankedRings = 5;
    RunStats::bankedThisFrame = true;
    Frames(2);
    EXPECT_EQ(tally->get_Phase(), CounterTallyPhase::Idle);
    EXPECT_TRUE(HudEventLog::Events().empty());
}

// The tally with its clips played through the effect pool and one-second
// multiplier and second-count animations.
class HudTallySounds : public HudTally {
protected:
    void FillTallySettings() override {
        StartEffects();
        hud->tallyStartClip = SoundClip();
        hud->tickClip = SoundClip();
        hud->singleEndClip = SoundClip();
        hud->multipliedEndClip = SoundClip();
        hud->secondCountClip = SoundClip();
        hud->multiplierAnimation = Animated("MultiplierAnimation");
        hud->secondAnimation = Animated("SecondAnimation");
    }
};

TEST_F(HudTallySounds, AMultiplierOfOnePlaysNoMultiplierAnimationAndStopsTheSingleEndClipASecondAfterTheFlourish) {
    EndRunWithEightRingsOfTwelveUnmultiplied();
    EXPECT_EQ(FakeAudio::Plays(hud->tallyStartClip), 1);
    tally->OnProceed();
    ASSERT_TRUE(FramesUntil([&] { return tally->get_Phase() == CounterTallyPhase::Multiplier; }, 40));
    const float flourishDone = OrvanEngine::Time::get_time();
    EXPECT_EQ(FakeAudio::Plays(hud->tickClip), 8);  // one for each of 1 ... 8
    EXPECT_EQ(FakeAudio::Plays(hud->singleEndClip), 1);
    EXPECT_EQ(FakeAudio::Plays(hud->multipliedEndClip), 0);
    EXPECT_TRUE(Game::GameAudioManager::IsClipInPool(hud->singleEndClip));

    float stopped = -1.f;
    bool multiplierPlayed = false;
    for (int frame = 0; frame < 30 && stopped < 0.f; ++frame) {
        Frame();
        multiplierPlayed = multiplierPlayed || hud->multiplierAnimation->get_isPlaying();
        if (!FakeAudio::Sounding(hud->singleEndClip)) stopped = OrvanEngine::Time::get_time();
    }
    ASSERT_GE(stopped, 0.f);
    EXPECT_FALSE(multiplierPlayed);
    EXPECT_GE(stopped - flourishDone, Game::CounterTally::kSingleEndWait - 1e-4f);
    EXPECT_LT(stopped - flourishDone, Game::CounterTally::kSingleEndWait + 0.1f);
    EXPECT_EQ(tally->get_Phase(), CounterTallyPhase::Idle);  // ended with the stop
    EXPECT_FALSE(hud->secondAnimation->get_isPlaying());
    EXPECT_EQ(FakeAudio::Plays(hud->secondCountClip), 0);
    EXPECT_EQ(FakeAudio::Plays(hud->singleEndClip), 1);
    EXPECT_EQ(Text(hud->tallyLabel), "8");
}

TEST_F(HudTallySounds, AMultiplierOfTwoCountsOnToTheMultipliedRingsAsTheMultiplierClipEnds) {
    RunStats::lastBankedRings = 8;
    RunStats::lastBankedValue = 16;
    RunStats::ringsHeld = 12;
    RunStats::bankMultiplier = 2;
    RunStats::bankedThisFrame = true;
    Frame();
    tally->OnProceed();
    ASSERT_TRUE(FramesUntil([&] { return tally->get_Phase() == CounterTallyPhase::Multiplier; }, 40));
    const float multiplierStarted = OrvanEngine::Time::get_time();
    EXPECT_TRUE(hud->multiplierAnimation->get_isPlaying());
    EXPECT_EQ(FakeAudio::Plays(hud->multipliedEndClip), 1);
    EXPECT_EQ(FakeAudio::Plays(hud->singleEndClip), 0);

    // The second count starts 0.1 s before the one-second multiplier clip ends...
    ASSERT_TRUE(FramesUntil([&] { return tally->get_Phase() == CounterTallyPhase::SecondCount; }, 20));
    const float secondStarted = OrvanEngine::Time::get_time();
    EXPECT_NEAR(secondStarted - multiplierStarted, 0.9f, 0.05f);
    EXPECT_TRUE(hud->secondAnimation->get_isPlaying());
    EXPECT_EQ(FakeAudio::Plays(hud->secondCountClip), 1);
    // ...counts 8 to 16 in 0.4 s, a tick each shown value, and ends with the second clip.
    ASSERT_TRUE(FramesUntil([&] { return tally->get_Phase() == CounterTallyPhase::Idle; }, 20));
    EXPECT_NEAR(OrvanEngine::Time::get_time() - secondStarted, 1.f, 0.05f);
    EXPECT_EQ(Text(hud->tallyLabel), "16");
    EXPECT_EQ(FakeAudio::Plays(hud->tickClip), 8 + 4);  // 1 ... 8, then 10, 12, 14, 16
    EXPECT_EQ(HudEventLog::Count("TallyEnded"), 1);
}

// --- The pickup popups.

class HudPopups : public HudFrameTest {
protected:
    sr::Ref<Game::PickupPopupPool> Pool(int32_t size) {
        return Game::MakeHudElement<Game::PickupPopupPool>(PopupTemplate(), size, nullptr, sr::Str("Hand"), 3.f, 0.f,
                                                           OrvanEngine::Color(1.f, 1.f, 1.f, 1.f),
                                                           OrvanEngine::Color(1.f, 0.92156863f, 0.015686275f, 1.f));
    }
    static float Scale(const sr::Ref<Game::PickupPopup>& popup) {
        return popup->mover->get_transform()->get_localScale().x;
    }
};

TEST_F(HudPopups, ASecondAmountWithTheSameIconSoonAfterJoinsTheFirstPopupAndRestartsItsAge) {
    const auto pool = Pool(3);
    pool->Open(10, sr::Str("Ring"), false, false);
    const auto first = pool->GetPopup(1);  // the cursor makes popup 1 the first one
    EXPECT_FALSE(first->free);
    Frames(15);
    pool->Step();
    EXPECT_GT(first->age, 0.f);
    pool->Open(5, sr::Str("Ring"), false, false);
    EXPECT_EQ(first->amount, 15);
    EXPECT_EQ(first->age, 0.f);
    EXPECT_TRUE(pool->GetPopup(2)->free);
    EXPECT_EQ(Text(first->label), "+15");
}

TEST_F(HudPopups, AnEmptyIconNameGivesNoIconAPlainColourAndALargerScale) {
    const auto pool = Pool(3);
    pool->Open(2500, sr::Str(""), false, false);
    const auto popup = pool->GetPopup(1);
    EXPECT_FALSE(popup->icon->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(Scale(popup), 1.2f);
    EXPECT_EQ(popup->label->get_color().b, 1.f);  // white, not yellow
    EXPECT_EQ(Text(popup->label), "+2,500");
    EXPECT_EQ(Toggles(popup->gameObject), 1);
    pool->Open(7, sr::Str("Gem"), false, false);
    const auto withIcon = pool->GetPopup(2);
    EXPECT_TRUE(withIcon->icon->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(Scale(withIcon), 1.f);
    EXPECT_NEAR(withIcon->label->get_color().b, 0.015686275f, 1e-6);
}

TEST_F(HudPopups, ScalingByAmountStepsByFiveThousandsWithinItsBounds) {
    const struct {
        int32_t amount;
        float scale;
    } cases[] = {{4999, 1.2f}, {10000, 2.4f}, {30000, 5.f}};
    const auto pool = Pool(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        pool->Reset();
        pool->Open(c.amount, sr::Str(""), false, true);
        EXPECT_FLOAT_EQ(Scale(pool->GetPopup(1)), c.scale);
    }
}

TEST_F(HudPopups, APoolOfOneReusesPopupZeroAndWithoutTheHeroTheAnchorIsTheOrigin) {
    const auto pool = Pool(1);
    pool->Open(1, sr::Str("A"), false, false);
    EXPECT_FALSE(pool->GetPopup(0)->free);
    Frames(25);
    pool->Open(2, sr::Str("B"), false, false);
    EXPECT_EQ(pool->GetPopup(0)->amount, 2);
    const OrvanEngine::Vector3 anchor = pool->GetAnchorPosition(sr::Str("Hand"), 5.f);
    EXPECT_EQ(anchor.x, 0.f);
    EXPECT_EQ(anchor.y, 0.f);
    EXPECT_EQ(anchor.z, 0.f);
    Game::InRunHudPanel::HudEnabled = false;
    pool->Reset();
    pool->Open(3, sr::Str("A"), false, false);
    EXPECT_TRUE(pool->GetPopup(0)->free);
}

// --- The ring flights.

class HudFlights : public HudFrameTest {
protected:
    sr::Ref<Game::RingFlightEffect> flights;
    void SetUp() override {
        HudFrameTest::SetUp();
        flights = Game::MakeHudElement<Game::RingFlightEffect>(
            Widget<Panelkit::UITexture>("ArcImage")->get_gameObject(),
            Widget<Panelkit::UISprite>("LineImage")->get_gameObject(), 10, sr::Str("Chest"), Make("Bank"),
            Make("Counter"), 1.f);
        GameObjectRef hero = Make("Chest");
        Game::PlayerCharacter::TransformsByName = Game::PlayerCharacter::TransformMap::New();
        Game::PlayerCharacter::TransformsByName->Set(sr::Str("Chest"), hero->get_transform());
        flights->Cameras().game = Add<OrvanEngine::Camera>(Make("GameCamera"));
        flights->Cameras().hud = Add<OrvanEngine::Camera>(Make("HudCamera"));
    }
    int Flying() const {
        int n = 0;
        for (int32_t i = 0; i < flights->get_PoolSize(); ++i) n += !flights->GetFlight(i)->done;
        return n;
    }
};

TEST_F(HudFlights, GrowthOfThirtyWithAPoolOfTenLaunchesTenLineFlightsMeteredOverTheDuration) {
    flights->Step();  // the counter's start
    RunStats::ringsHeld = 30;
    std::vector<int> flying;
    for (int i = 0; i < 6; ++i) {
        Frame();
        flights->Step();
        flying.push_back(Flying());
    }
    // Ten a second at 0.1 s a frame: one a frame (the first frame detects
    // and launches together); a line flight lasts 2/3 s.
    for (size_t i = 1; i < flying.size(); ++i) EXPECT_LE(flying[i - 1], flying[i]) << i;
    EXPECT_GE(flying[5], 5);
    EXPECT_LE(flying[5], 6);
    for (int i = 0; i < 20; ++i) {
        Frame();
        flights->Step();
    }
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Game::RingFlightEffect::pending, 0.f);
    EXPECT_EQ(Game::RingFlightEffect::modeWord, 0);
}

TEST_F(HudFlights, GrowthDuringAMarkerEventLaunchesNothingButIsAbsorbed) {
    flights->Step();
    auto marker = Add<Game::MarkerEventState>(Make("Marker"));
    marker->IsActive = true;
    RunStats::ringsHeld = 30;
    Frame();
    flights->Step();
    marker->IsActive = false;
    for (int i = 0; i < 5; ++i) {
        Frame();
        flights->Step();
    }
    EXPECT_EQ(Flying(), 0);
}

TEST_F(HudFlights, WhileHiddenFlightsFreezeWithTheirWidgetsOff) {
    flights->Step();
    RunStats::ringsHeld = 3;
    Frame();
    flights->Step();
    Frame();
    flights->Step();
    ASSERT_GT(Flying(), 0);
    int32_t index = 0;
    while (flights->GetFlight(index)->done) ++index;
    const auto flight = flights->GetFlight(index);
    const float time = flight->time;
    flights->SetHidden(true);
    EXPECT_FALSE(flight->Widget()->get_enabled());
    for (int i = 0; i < 5; ++i) {
        Frame();
        flights->Step();
    }
    EXPECT_EQ(flight->time, time);
    flights->SetHidden(false);
    EXPECT_TRUE(flight->Widget()->get_enabled());
}

TEST_F(HudFlights, ATransferWithNoRingsClearsTheRequestAtTheNextLaunch) {
    RunStats::ringsHeld = 0;
    flights->TransferAll();
    EXPECT_EQ(Game::RingFlightEffect::modeWord, Game::RingFlightEffect::kArcPending);
    Frame();
    flights->Step();
    EXPECT_EQ(Game::RingFlightEffect::modeWord, 0);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(HudFlights, ABanksTransferTellsTheTallyToCountOnOnceAsItsArcsSetOffOrAtOnceWithNoRings) {
    HudEventLog::Listen({Game::EventName(Game::Events::TallyProceed)});
    struct Case {
        int32_t held;
        int framesBefore;  // frames of 0.1 s without the go-ahead
    };
    for (const Case c : {Case{6, 1}, Case{0, 0}}) {
        HudEventLog::Events().clear();
        RunStats::ringsHeld = c.held;
        flights->Step();  // the counter's rings seen
        Game::EventBus::Send<Game::Events::RingTransfer>();
        for (int i = 0; i < c.framesBefore; ++i) {
            Frame();
            flights->Step();
            EXPECT_EQ(HudEventLog::Count("TallyProceed"), 0) << c.held << " frame " << i;
        }
        for (int i = 0; i < 12; ++i) {
            Frame();
            flights->Step();
        }
        EXPECT_EQ(HudEventLog::Count("TallyProceed"), 1) << c.held;
    }
}

TEST_F(HudFlights, TheElementsHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(Game::RingFlightEffect::StaticClass(), {BusHandler("RingTransfer")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PickupPopupPool::StaticClass(),
                                   {BusHandler("PickupAmount"), BusHandler("BonusAmount")}));
    EXPECT_TRUE(MethodsFoundByName(Game::CounterTally::StaticClass(),
                                   {BusHandler("TallyProceed"), BusHandler("TutorialStepStarted"),
                                    BusHandler("TallyBadgeHidden"), BusHandler("TallyHintRequested")}));
    EXPECT_TRUE(MethodsFoundByName(Game::ScoreDisplay::StaticClass(),
                                   {BusHandler("ZoneChanged"), BusHandler("TutorialStepStarted"),
                                    BusHandler("ScoreHighlight"), BusHandler("ScoreBadgeHidden")}));
    EXPECT_TRUE(MethodsFoundByName(HudToggleCounter::StaticClass(), {MessageReceiver("OnHudToggle")}));
}

}  // namespace
}  // namespace gametest
