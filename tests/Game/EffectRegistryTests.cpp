// The run's effects: played by name within the two categories' limits, put
// back to rest by the sweep, restarted once when the flow settles into the
// menus; the player component, and the hero's particles with
// the airborne trail.
#include <string>

#include "Game/Hero/CharacterParticles.h"
#include "Game/Hero/CharacterAirborneParticles.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::EffectRegistry;
using OrvanEngine::GameObject;
using OrvanEngine::ParticleSystem;
using OrvanEngine::Vector3;

class EffectRegistryTest : public GameFrameTest {
protected:
    sr::Ref<ParticleSystem> System(const char* name, const sr::Ref<GameObject>& parent, bool active = true) {
        sr::Ref<GameObject> object = Make(name);
        if (parent != nullptr) object->get_transform()->set_parent(parent->get_transform());
        auto system = GameObject::As<ParticleSystem>(object->AddComponent(sr::Str("ParticleSystem")));
        object->SetActive(active);
        return system;
    }
    // The registry over count resting effects named Effect0, Effect1, ...
    sr::Ref<EffectRegistry> Registry(int count) {
        sr::Ref<GameObject> root = Make("Effects");
        for (int i = 0; i < count; ++i) System(("Effect" + std::to_string(i)).c_str(), root, false);
        sr::Ref<EffectRegistry> registry = Add<EffectRegistry>(root);
        Frame();  // Start
        return registry;
    }
    static sr::Ref<ParticleSystem> Effect(int i) { return EffectRegistry::Get(sr::Str("Effect" + std::to_string(i))); }
    static void Settle(Game::GameFlowState state) {
        Game::EventBus::Send<Game::Events::GameFlowStateSettled>(state);
    }
};

TEST_F(EffectRegistryTest, EffectsPlayByNameAndAnUnknownNameOrAFullCategoryPlaysNothing) {
    sr::Ref<EffectRegistry> registry = Registry(22);
    EXPECT_EQ(EffectRegistry::Get(sr::Str("Missing")), nullptr);
    EffectRegistry::PlayByName(sr::Str("Missing"));
    EXPECT_EQ(EffectRegistry::PlayingCount(true), 0);

    // Category A holds 20: the 21st waits until a finished one is swept.
    for (int i = 0; i < 21; ++i) EffectRegistry::PlayByName(sr::Str("Effect" + std::to_string(i)), false);
    EXPECT_EQ(EffectRegistry::PlayingCount(false), 20);
    EXPECT_TRUE(Effect(19)->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Effect(19)->get_isPlaying());
    EXPECT_FALSE(Effect(20)->get_gameObject()->get_activeSelf());
    registry->Sweep();  // all still playing
    EXPECT_EQ(EffectRegistry::PlayingCount(false), 20);
    EffectRegistry::Stop(Effect(3));
    EXPECT_FALSE(Effect(3)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(EffectRegistry::PlayingCount(false), 20);  // only the sweep frees a place
    Frame();                                             // the registry sweeps once a frame
    EXPECT_EQ(EffectRegistry::PlayingCount(false), 19);
    EffectRegistry::Play(Effect(20), false);
    EXPECT_TRUE(Effect(20)->get_isPlaying());
    EXPECT_EQ(EffectRegistry::PlayingCount(false), 20);

    // Category B holds 15, on its own.
    for (int i = 0; i < 16; ++i) EffectRegistry::Play(Effect(i));
    EXPECT_EQ(EffectRegistry::PlayingCount(true), 15);

    // An effect destroyed while it plays (its scene went) leaves at the sweep.
    OrvanEngine::Object::DestroyImmediate(Effect(0)->get_gameObject());
    Frame();
    EXPECT_EQ(EffectRegistry::PlayingCount(true), 14);
    EXPECT_EQ(EffectRegistry::PlayingCount(false), 19);

    // A scene switch deactivates every playing effect.
    Game::EventBus::Send<Game::Events::SceneSwitchStarted>();
    EXPECT_EQ(EffectRegistry::PlayingCount(false) + EffectRegistry::PlayingCount(true), 0);
    for (int i = 1; i < 21; ++i) EXPECT_FALSE(Effect(i)->get_gameObject()->get_activeSelf()) << i;
    Game::EventBus::RemoveAllListeners(registry);
}

TEST_F(EffectRegistryTest, TheMenusFirstSettledStateRestartsTheRestartObjectsOnce) {
    sr::Ref<EffectRegistry> registry = Registry(0);
    sr::Ref<ParticleSystem> glow = System("Glow", nullptr);
    registry->restartObjects = EffectRegistry::ObjectList::New();
    registry->restartObjects->Add(glow->get_gameObject());
    struct Case {
        Game::GameFlowState state;
        bool restarted;
    };
    for (const Case& c : {Case{Game::GameFlowState::Playing, false}, Case{Game::GameFlowState::Menu, true},
                          Case{Game::GameFlowState::Menu, false}}) {
        glow->Stop();
        glow->Clear();
        Settle(c.state);
        EXPECT_EQ(glow->get_isPlaying(), c.restarted) << static_cast<int>(c.state);
    }
    Game::EventBus::RemoveAllListeners(registry);
}

TEST_F(EffectRegistryTest, TheParticlePlayerPlaysAndStopsItsOwnSystem) {
    sr::Ref<ParticleSystem> system = System("Puff", nullptr, false);
    system->get_gameObject()->SetActive(true);
    auto player = Add<Game::ParticlePlayer>(system->get_gameObject());
    player->deactivateOnStop = true;
    player->Stop();
    EXPECT_FALSE(system->get_gameObject()->get_activeSelf());
    player->Play();
    EXPECT_TRUE(system->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(system->get_isPlaying());
    EXPECT_TRUE(MethodsFoundByName(Game::ParticlePlayer::StaticClass(), {MessageReceiver("Play"), MessageReceiver("Stop")}));
}

TEST_F(EffectRegistryTest, TheHerosParticlesAllStopAndTheAirborneTrailTiltsAndLevels) {
    sr::Ref<EffectRegistry> registry = Registry(0);
    sr::Ref<GameObject> hero = Make("Hero");
    auto particles = Add<Game::CharacterParticles>(hero);
    sr::Ref<ParticleSystem> systems[22];
    sr::Ref<ParticleSystem>* slots[] = {
        &particles->Effect01, &particles->Effect02, &particles->Effect03, &particles->Effect04, &particles->Effect05,
        &particles->Effect06, &particles->Effect07, &particles->Effect08, &particles->Effect09, &particles->Effect10,
        &particles->Effect11, &particles->Effect12, &particles->Effect13, &particles->Effect14, &particles->Effect15,
        &particles->Effect16, &particles->Effect17, &particles->Effect18, &particles->Effect19, &particles->Effect20,
        &particles->Effect21, &particles->Effect22};
    for (int i = 0; i < 22; ++i) {
        systems[i] = System(("Part" + std::to_string(i)).c_str(), hero);
        *slots[i] = systems[i];
    }
    auto airborne = Add<Game::CharacterAirborneParticles>(hero);
    sr::Ref<OrvanEngine::Transform> trail = systems[7]->get_transform();
    trail->set_localEulerAngles(Vector3(0, 30, 10));
    Frame();  // Start: both subscribe
    for (const sr::Ref<ParticleSystem>& system : systems) ASSERT_TRUE(system->get_isPlaying());
    Game::EventBus::Send<Game::Events::RunStarted>();
    for (int i = 0; i < 22; ++i) {
        EXPECT_FALSE(systems[i]->get_isPlaying()) << i;
        EXPECT_FALSE(systems[i]->IsAlive()) << i;
    }

    Game::EventBus::Send<Game::Events::SpringLaunched>(int32_t(0));  // the spring's kind
    EXPECT_TRUE(systems[7]->get_isPlaying());
    EXPECT_EQ(EffectRegistry::PlayingCount(true), 1);
    Frames(30);  // 3 s: six smoothing times
    Vector3 angles = trail->get_localEulerAngles();
    EXPECT_NEAR(angles.x, 75.f, 0.5f);
    EXPECT_NEAR(angles.y, 30.f, 0.01f);
    EXPECT_NEAR(angles.z, 10.f, 0.01f);
    Game::EventBus::Send<Game::Events::MotionPlanStarted>(1.f);  // the descent's time
    Frames(30);
    angles = trail->get_localEulerAngles();
    EXPECT_NEAR(angles.x, 0.f, 0.5f);
    EXPECT_NEAR(angles.y, 30.f, 0.01f);
    Game::EventBus::Send<Game::Events::MotionPlanFinished>();
    systems[7]->Clear();  // what is left without its particles: a stopped system
    EXPECT_FALSE(systems[7]->get_isPlaying());
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterAirborneParticles::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::SpringLaunched))),
                                    BusHandler(std::string(Game::EventName(Game::Events::MotionPlanStarted))),
                                    BusHandler(std::string(Game::EventName(Game::Events::MotionPlanFinished)))}));
    EXPECT_TRUE(MethodsFoundByName(EffectRegistry::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))),
                                    BusHandler(std::string(Game::EventName(Game::Events::SceneSwitchStarted))), MessageReceiver("Update")}));
    for (const sr::Ref<System::Object>& listener : {sr::Ref<System::Object>(registry), sr::Ref<System::Object>(particles),
                                                    sr::Ref<System::Object>(airborne)})
        Game::EventBus::RemoveAllListeners(listener);
}

}  // namespace
}  // namespace gametest
