// The hero's spring-gesture effects played in the order their names
// number them, and the trail of the hero's path fading along its length.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Hero/CharacterDebugDrawer.h"
#include "Game/Hero/CharacterSpringGesturePfxController.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::CharacterDebugDrawer;
using Game::CharacterSpringGesturePfxController;
using OrvanEngine::GameObject;
using OrvanEngine::ParticleSystem;
using OrvanEngine::Vector3;

class HeroExtrasTest : public GameFrameTest {};

TEST_F(HeroExtrasTest, GestureEffectsPlayInTheOrderTheirNamesNumberThemUntilTheSequenceRunsOut) {
    Add<Game::EffectRegistry>(Make("Effects"));
    sr::Ref<GameObject> holder = Make("SpringEffects");
    std::vector<sr::Ref<ParticleSystem>> byName;
    for (const char* name : {"Burst2", "Burst10", "Label", "Burst1"}) {
        sr::Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(holder->get_transform());
        if (std::string(name) != "Label")
            byName.push_back(GameObject::As<ParticleSystem>(child->AddComponent(sr::Str("ParticleSystem"))));
        child->SetActive(false);
    }
    auto controller = Add<CharacterSpringGesturePfxController>(holder);
    Frame();
    ASSERT_EQ(controller->effects->Length(), 3) << "the child without an effect is left out";
    EXPECT_EQ((*controller->effects)[0].get(), byName[2].get());
    EXPECT_EQ((*controller->effects)[1].get(), byName[0].get());
    EXPECT_EQ((*controller->effects)[2].get(), byName[1].get());

    for (int hit = 0; hit < 4; ++hit) Game::EventBus::Send<Game::Events::SpringGestureHit>(hit);
    EXPECT_EQ(controller->nextIndex, 3) << "a fourth hit finds nothing left";
    EXPECT_TRUE(byName[1]->get_gameObject()->get_activeSelf());
    Game::EventBus::Send<Game::Events::HeroLaunched>(int32_t(1));
    EXPECT_EQ(controller->nextIndex, 0);
    EXPECT_TRUE(MethodsFoundByName(CharacterSpringGesturePfxController::StaticClass(),
                                   {BusHandler("RunStarted"), BusHandler("RunEnded"), BusHandler("OnFlowStateNotice"),
                                    BusHandler("GameFlowStateSettled"), BusHandler("HeroLaunched"),
                                    BusHandler("SpringGestureHit")}));
}

TEST_F(HeroExtrasTest, TheTrailFadesOverItsFirstFiveUnitsAndAPathOfOnePointDrawsNothing) {
    auto drawer = Add<CharacterDebugDrawer>(Make("Trail"));
    drawer->heightOffset = 0;
    drawer->segments = 4;
    const OrvanEngine::Color colour(1, 0, 0, 0.8f);
    drawer->RequestStart();
    drawer->Record(Vector3(0, 0, 0));
    EXPECT_TRUE(drawer->recording);
    EXPECT_TRUE(drawer->Quads(colour).empty()) << "one point is no tube";
    drawer->Record(Vector3(0, 0, 2.5f));
    drawer->Record(Vector3(0, 0, 6.f));
    const std::vector<CharacterDebugDrawer::Corner> quads = drawer->Quads(colour);
    ASSERT_EQ(quads.size(), 4u * (4 + 2 * 4)) << "the cap and a ring of quads per segment";
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(quads[4 * j].colour.a, 0.8f) << "the cap";
    const auto& first = quads[16];   // the first segment's first quad
    const auto& second = quads[32];  // the second segment's
    EXPECT_FLOAT_EQ(first.colour.a, 0.8f);
    EXPECT_FLOAT_EQ(quads[17].colour.a, 0.4f) << "2.5 along: half the colour's alpha";
    EXPECT_FLOAT_EQ(second.colour.a, 0.4f);
    EXPECT_FLOAT_EQ(quads[33].colour.a, 0.f) << "past 5 along: transparent";

    drawer->RequestStop();
    drawer->RequestStart();
    EXPECT_FALSE(drawer->stopRequested) << "a start cancels a pending stop";
    drawer->Record(Vector3(0, 0, 7.f));
    EXPECT_TRUE(drawer->recording);
    EXPECT_EQ(drawer->path->get_Count(), 4);
}

}  // namespace
}  // namespace gametest
