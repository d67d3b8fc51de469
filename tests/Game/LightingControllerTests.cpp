// The run's lights: the start's colours and low-end switches, blends to the
// zone's phase colours that go on from where they are when a new phase
// comes, the zone the hero's pace names, and the curve of each phase.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/LightingController.h"
#include "Game/Menus/PresentationServices.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using Game::EnvironmentPhase;
using Game::LightingController;
using OrvanEngine::Color;

constexpr int kPhases = 6;  // room for a phase past the four named ones

class LightingControllerTest : public gametest::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::TrackZoneTable::zones = Game::TrackZoneTable::ZoneList::New();
        for (int zone = 0; zone < 2; ++zone) Game::TrackZoneTable::zones->Add(Zone(float(zone)));
    }
    void TearDown() override {
        gametest::deviceGeneration = 0;
        GameFrameTest::TearDown();
    }
    // Zone z's light i in phase p: red (z, p, i / 10), intensity p + i / 10.
    static sr::Ref<Game::TrackZone> Zone(float z) {
        auto zone = sr::New<Game::TrackZone>();
        zone->lightColours = sr::Array<Color>::New(3 * kPhases);
        zone->lightIntensities = sr::Array<float>::New(3 * kPhases);
        for (int p = 0; p < kPhases; ++p)
            for (int i = 0; i < 3; ++i) {
                (*zone->lightColours)[3 * p + i] = Color(z, float(p), i / 10.0f, 1.0f);
                (*zone->lightIntensities)[3 * p + i] = p + i / 10.0f;
            }
        zone->ambient = Color(z, 0.5f, 0.5f, 1.0f);
        zone->lowEndAmbient = Color(z, 0.25f, 0.25f, 1.0f);
        return zone;
    }
    sr::Ref<LightingController> Start() {
        const auto host = Make("Lighting");
        phases = Add<Game::EnvironmentPhaseManager>(Make("Phases"));
        phases->lightingFadeDuration = 1.0f;
        controller = Add<LightingController>(host);
        controller->lights = LightingController::LightArray::New(3);
        for (int i = 0; i < 3; ++i) (*controller->lights)[i] = Add<OrvanEngine::Light>(Make("Lamp"));
        Frame();  // Start
        return controller;
    }
    static void SendPhase(int32_t phase) {
        Game::EventBus::Send<Game::Events::EnvironmentPhaseChanged>(static_cast<EnvironmentPhase>(phase));
    }
    static void SendPace(int32_t zone) {
        auto pace = sr::New<Game::HeroPace>();
        pace->zone = zone;
        Game::EventBus::Send<Game::Events::HeroPaceChanged>(pace);
    }
    Color Colour(int i) const { return (*controller->colours)[i]; }
    static bool Near(Color a, Color b, float within) {
        return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
    }
    sr::Ref<LightingController> controller;
    sr::Ref<Game::EnvironmentPhaseManager> phases;
};

TEST_F(LightingControllerTest, StartSetsTheFirstColoursAndTheLowEndSwitchesAndAmbient) {
    Start();
    EXPECT_EQ(LightingController::Instance.get(), controller.get());
    EXPECT_EQ(Colour(0), Color(1.0f, 0.95f, 0.85f, 1.0f));
    EXPECT_EQ(Colour(2), Color(1.0f, 0.7f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ((*controller->intensities)[1], 0.3f);
    EXPECT_EQ(controller->startColours.get(), controller->colours.get());
    EXPECT_EQ(controller->targetColours.get(), controller->colours.get());
    EXPECT_EQ(controller->ambient, Color(52 / 255.0f, 63 / 255.0f, 60 / 255.0f, 1.0f));

    gametest::deviceGeneration = 3;  // a low-end generation
    const auto extra = Add<OrvanEngine::Light>(Make("ExtraLamp"));
    const auto lowEnd = Add<LightingController>(Make("LowEndLighting"));
    lowEnd->lowEndDisabled = LightingController::BehaviourArray::New(2);  // a null entry is passed over
    (*lowEnd->lowEndDisabled)[1] = extra;
    Frame();
    EXPECT_FALSE(extra->get_enabled());
    EXPECT_FALSE(extra->get_gameObject()->get_activeSelf());
    EXPECT_EQ(lowEnd->ambient, Color(90 / 255.0f, 100 / 255.0f, 102 / 255.0f, 1.0f));
    SendPace(1);
    SendPhase(0);
    Frames(12);
    EXPECT_TRUE(Near(lowEnd->ambient, Color(1.0f, 0.25f, 0.25f, 1.0f), 1e-3f)) << "the zone's low-end ambient";
}

TEST_F(LightingControllerTest, APhaseBlendsToTheZonesColoursAndANewPhaseGoesOnFromThoseReached) {
    Start();
    Game::TrackZones::heroPieceZone = 1;  // before any pace: the track's current zone
    SendPhase(2);
    EXPECT_TRUE(controller->blending);
    Frames(3);
    const Color reached = Colour(0);
    EXPECT_FALSE(Near(reached, Color(1.0f, 0.95f, 0.85f, 1.0f), 1e-3f));
    EXPECT_FALSE(Near(reached, Color(1.0f, 2.0f, 0.0f, 1.0f), 1e-3f));
    SendPhase(1);  // mid-blend: the new blend starts from the colours reached
    EXPECT_EQ(controller->startColours.get(), controller->colours.get());
    EXPECT_EQ(LightingController::GetFirstStartColour(), Colour(0));
    EXPECT_LT(Colour(0).g, reached.g);  // on its way down from 1.68 to 1, never back from 0.95
    EXPECT_GT(Colour(0).g, 1.0f);
    EXPECT_EQ(LightingController::GetFirstTargetColour(), Color(1.0f, 1.0f, 0.0f, 1.0f));
    Frames(12);
    EXPECT_FALSE(controller->blending);
    EXPECT_TRUE(Near(Colour(2), Color(1.0f, 1.0f, 0.2f, 1.0f), 1e-3f));
    EXPECT_NEAR((*controller->intensities)[2], 1.2f, 1e-3f);
    EXPECT_TRUE(Near((*controller->lights)[2]->get_color(), Color(1.0f, 1.0f, 0.2f, 1.0f), 1e-3f));
    EXPECT_TRUE(Near(controller->ambient, Color(1.0f, 0.5f, 0.5f, 1.0f), 1e-3f));

    SendPace(0);  // only named: nothing blends until the next phase
    EXPECT_EQ(controller->zoneOverride, 0);
    EXPECT_FALSE(controller->blending);
    SendPhase(3);
    Frames(12);
    EXPECT_TRUE(Near(Colour(0), Color(0.0f, 3.0f, 0.0f, 1.0f), 1e-3f));
}

TEST_F(LightingControllerTest, EachPhaseHasItsCurveAndOneOutsideTheFourTakesTheFirstPhases) {
    Start();
    Game::TrackZones::heroPieceZone = 0;
    // A curve at 1 throughout lands a blend on its targets in one step.
    const auto landing = OrvanEngine::AnimationCurve::Straight(0.0f, 1.0f, 1.0f, 1.0f);
    controller->themeCurve0 = landing;
    controller->themeCurve3 = sr::New<OrvanEngine::AnimationCurve>();  // empty: no easing, not a stop
    SendPhase(5);
    Frame();
    EXPECT_EQ(Colour(1), Color(0.0f, 5.0f, 0.1f, 1.0f));
    SendPhase(3);
    Frame();
    EXPECT_FALSE(Near(Colour(1), Color(0.0f, 5.0f, 0.1f, 1.0f), 1e-3f)) << "an empty curve still moves";
    EXPECT_FALSE(Near(Colour(1), Color(0.0f, 3.0f, 0.1f, 1.0f), 1e-3f));

    phases->lightingFadeDuration = 0.0f;  // no blend time: the phase's lights at once
    SendPhase(1);
    EXPECT_EQ(Colour(1), Color(0.0f, 1.0f, 0.1f, 1.0f));
    Game::TrackZones::heroPieceZone = 7;  // no such zone: the lights stay, said once
    scriptingtest::LogRecorder log;
    SendPhase(2);
    SendPhase(3);
    EXPECT_EQ(Colour(1), Color(0.0f, 1.0f, 0.1f, 1.0f));
    EXPECT_EQ(log.With("LightingController: no lights for zone 7").size(), 1u);
    EXPECT_TRUE(gametest::MethodsFoundByName(LightingController::StaticClass(),
                                             {gametest::BusHandler("EnvironmentPhaseChanged"),
                                              gametest::BusHandler("HeroPaceChanged")}));
}

}  // namespace
