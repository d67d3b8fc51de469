// The boost meter: filling by rings, the full drain of an activation at
// exactly full, a request waiting for the end of an arc, and launches that
// block activation with or without pausing the drain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Boosts/BoostMeter.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/MotionProfile.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::BoostMeter;
using Game::RunStats;

class BoostEvents : public System::Object {
    SR_CLASS(BoostEvents, System::Object);

public:
    std::vector<std::string> seen;

private:
    SR_METHOD(OnAnyEvent);
    void OnAnyEvent(sr::Ref<System::String> name) { seen.push_back(name->ToUtf8()); }
};

class BoostMeterTest : gametest::TestClassesOf<BoostEvents>, public gametest::GameTest {
protected:
    void SetUp() override {
        marker = Add<Game::MarkerEventState>(Make("Powers"));
        meter = Add<BoostMeter>(Make("Boost"));
        meter->ringFillTable = Table(0.05f);
        meter->bonusFillTable = Table(0.1f);
        meter->durationTable = Table(8.f);
        events = sr::New<BoostEvents>();
        for (const char* name : {"BoostMeterFull", "BoostRunningLow", "BoostEmptied", "BoostFullEnded",
                                 "BoostActivated", "BoostFullActivated"})
            Game::EventBus::AddListener(sr::Str(name), sr::Ref<System::Object>(events));
    }
    static sr::Ref<BoostMeter::Table> Table(float value) {
        auto table = BoostMeter::Table::New(7);
        for (float& entry : *table) entry = value;
        return table;
    }
    void Fill() {
        meter->target = 1;
        while (meter->level < 1.f) meter->Step(0.1f);
        events->seen.clear();
    }
    sr::Ref<BoostMeter> meter;
    sr::Ref<Game::MarkerEventState> marker;
    sr::Ref<BoostEvents> events;
};

TEST_F(BoostMeterTest, NewRingsFillTheTargetAndTheShownLevelFollowsAtItsSpeed) {
    RunStats::ringsHeld = 10;
    meter->Step(0.f);
    EXPECT_FLOAT_EQ(meter->target, 0.5f);
    EXPECT_FLOAT_EQ(meter->level, 0.f);
    meter->Step(0.2f);
    EXPECT_FLOAT_EQ(meter->level, 0.3f);
    meter->Step(0.2f);
    EXPECT_FLOAT_EQ(meter->level, 0.5f);  // not past the target
    meter->Step(0.2f);                    // no new rings: no more fill
    EXPECT_FLOAT_EQ(meter->target, 0.5f);
    // A table read past its end grows it and reads 0.
    sr::Ref<BoostMeter::Table> table = Table(1.f);
    EXPECT_EQ(BoostMeter::Read(table, 9), 0.f);
    EXPECT_EQ(table->Length(), 10);
}

TEST_F(BoostMeterTest, ActivatingAtExactlyFullDrainsOverTheDurationAndEndsEmptyThenFullEnded) {
    marker->SendMessage(sr::Str("Start"));  // the special mode listens
    meter->level = 0.99f;
    EXPECT_FALSE(meter->CanActivate());
    Fill();
    EXPECT_TRUE(meter->CanActivate());
    meter->RequestActivation();
    meter->Step(0.f);
    EXPECT_TRUE(meter->Has(BoostMeter::kActive));
    EXPECT_TRUE(meter->Has(BoostMeter::kFullActivation));
    EXPECT_FLOAT_EQ(meter->drainRate, 1.f / 8.f);
    // The full boost asks for the special mode, its low warning makes the
    // mode blink and its end asks the mode to end.
    EXPECT_TRUE(marker->StartRequested);
    int32_t frames = 0;
    while (meter->Has(BoostMeter::kActive) && frames < 1000) {
        meter->Step(0.25f);
        ++frames;
        if (meter->level >= 0.3f) EXPECT_FALSE(marker->Blinking) << frames;
    }
    EXPECT_EQ(frames, 33);  // past zero in the 33rd quarter second
    EXPECT_TRUE(marker->Blinking);
    EXPECT_TRUE(marker->EndRequested);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"BoostActivated", "BoostFullActivated", "BoostRunningLow",
                                                      "BoostEmptied", "BoostFullEnded"}));
}

TEST_F(BoostMeterTest, ARequestDuringAnArcIsCarriedOutOnTheFirstFrameWithout) {
    auto tracker = Add<Game::CharacterSplineTracker>(Make("Hero"));
    tracker->motion = sr::New<Game::CharacterMotion>();
    Game::PlayerCharacter::SplineTracker = tracker;
    Fill();
    tracker->motion->arc = sr::New<Game::ArcProfile>(1.f, 1.f);
    meter->RequestActivation();
    meter->Step(0.1f);
    EXPECT_FALSE(meter->Has(BoostMeter::kActive));
    EXPECT_TRUE(meter->activationRequested);
    tracker->motion->EndArc();
    meter->Step(0.1f);
    EXPECT_TRUE(meter->Has(BoostMeter::kActive));
    EXPECT_FALSE(meter->activationRequested);
}

TEST_F(BoostMeterTest, ALaunchBlocksActivationAndOnlyAKindFiveLaunchLetsTheDrainGoOn) {
    Fill();
    meter->ActivateIfPossible();
    const struct {
        int32_t kind;
        bool drains;
    } cases[] = {{5, true}, {2, false}};
    for (const auto& c : cases) {
        Game::EventBus::Send<Game::Events::HeroLaunched>(c.kind);
        EXPECT_TRUE(meter->Has(BoostMeter::kBlocked)) << c.kind;
        const float before = meter->level;
        meter->Step(0.5f);
        EXPECT_EQ(meter->level < before, c.drains) << c.kind;
        Game::EventBus::Send<Game::Events::HeroLanded>();
        EXPECT_FALSE(meter->Has(BoostMeter::kBlocked | BoostMeter::kDrainPaused)) << c.kind;
    }
    // Blocked and full: no activation.
    meter->ResetAll();
    Fill();
    meter->Block(5);
    EXPECT_FALSE(meter->CanActivate());
}

TEST_F(BoostMeterTest, ItsHandlersAreFoundByName) {
    using namespace gametest;
    EXPECT_TRUE(MethodsFoundByName(meter->GetClass(),
                                   {BusHandler("RunStarted"), BusHandler("RingTagCompleted"),
                                    BusHandler("HeroStateExited"), BusHandler("HeroRevived"),
                                    BusHandler("HeroRestored"), BusHandler("HeroLaunched"), BusHandler("HeroLanded"),
                                    BusHandler("BoostPromptTapped"), BusHandler("BoostPromptHeld"),
                                    BusHandler("TapWithoutReattach"), BusHandler("BoostPromptShown"),
                                    BusHandler("BoostFillAdded")}));
}

}  // namespace
