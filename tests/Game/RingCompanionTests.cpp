// What goes with the rings: the tag watcher's reports, the counter label
// and the ring rate, and the hero's effects (the ring bonus, the sequence
// level effects and the materials' render queues).
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Game/Hero/CharacterEffects.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingTagWatcher.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Progress/RunStats.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Quaternion.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::CharacterEffects;
using Game::RingGroup;
using Game::RunStats;
using OrvanEngine::ParticleSystem;
using OrvanEngine::Vector3;

class TagListener : public System::Object {
    SR_CLASS(TagListener, System::Object);

public:
    std::vector<std::tuple<int32_t, float, float>> completed;

private:
    SR_METHOD(OnRingTagCompleted);
    void OnRingTagCompleted(int32_t count, float first, float last) { completed.emplace_back(count, first, last); }
};

class RingCompanionTest : gametest::TestClassesOf<TagListener>, public gametest::GameFrameTest {
protected:
    sr::Ref<ParticleSystem> System(const char* name) {
        sr::Ref<OrvanEngine::GameObject> object = Make(name);
        auto system = OrvanEngine::GameObject::As<ParticleSystem>(object->AddComponent(sr::Str("ParticleSystem")));
        object->SetActive(false);
        return system;
    }
    // The effect registry's lists, which starting an effect fills.
    void StartRegistry() {
        Add<Game::EffectRegistry>(Make("Effects"));
        Frame();
    }
};

TEST_F(RingCompanionTest, TheWatcherReportsEachGroupWhoseTagRanOutUntilTheDrawClearsTheMark) {
    sr::Ref<OrvanEngine::GameObject> host = Make("Rings");
    auto manager = Add<Game::RingGroupManager>(host);
    auto watcher = Add<Game::RingTagWatcher>(host);
    auto listener = sr::New<TagListener>();
    Game::EventBus::Listen<Game::Events::RingTagCompleted>(sr::Ref<System::Object>(listener));
    sr::Ref<RingGroup> group = manager->FindFreeGroup();
    sr::Ref<OrvanEngine::GameObject> piece = Make("Piece");
    std::vector<sr::Ref<Game::Ring>> rings;
    for (float at : {12.f, 14.f, 16.f})
        rings.push_back(group->AddRing(piece, 0b1, Vector3(0, 0.8f, at), OrvanEngine::Quaternion::get_identity(),
                                       Vector3(0, 0, at), Vector3::get_up(), at)
                            .ring);
    group->CollectRing(rings[0]);
    EXPECT_EQ(watcher->Step(), 0);
    group->CollectRing(rings[1]);
    group->CollectRing(rings[2]);
    EXPECT_EQ(watcher->Step(), 1);
    EXPECT_EQ(listener->completed, (std::vector<std::tuple<int32_t, float, float>>{{3, 12.f, 16.f}}));
    group->Clear(RingGroup::kTagEmptied);  // the draw pass
    EXPECT_EQ(watcher->Step(), 0);
}

TEST_F(RingCompanionTest, TheLabelShowsItsCounterAndTheRateCountsRingsAMinuteOfRun) {
    RunStats::ringBalance = 1200;
    RunStats::ringsBanked = 40;
    RunStats::secondCurrencyBalance = 3;
    RunStats::ringsHeld = 25;
    Game::PowerupGenerator::ChangeCount(0, 0, 2, true);
    const struct {
        int32_t counter;
        int64_t value;
    } cases[] = {{0, 1200}, {1, 40}, {2, 25}, {3, 3}, {4, 2}, {9, 25}};
    for (const auto& c : cases) EXPECT_EQ(Game::RunCounterLabel::CounterValue(c.counter), c.value) << c.counter;

    RunStats::ringsBanked = 0;
    auto tracker = Add<Game::RingRateTracker>(Make("Rate"));
    for (int i = 0; i < 30; ++i) tracker->Step(1.f);
    EXPECT_FLOAT_EQ(Game::RingRateTracker::get_RingsPerMinute(), 50.f);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(tracker->runTime, 0.f);
}

TEST_F(RingCompanionTest, OnlyTheFourBonusAmountsShowAndOnlyTheCurrentLevelEffectPlays) {
    StartRegistry();
    auto effects = Add<CharacterEffects>(Make("Hero"));
    effects->bonusEffect10 = System("Bonus10");
    effects->bonusEffect20 = System("Bonus20");
    effects->bonusEffect50 = System("Bonus50");
    effects->bonusEffect100 = System("Bonus100");
    effects->PlayRingBonus(30);
    for (const auto& effect : {effects->bonusEffect10, effects->bonusEffect20, effects->bonusEffect50, effects->bonusEffect100})
        EXPECT_FALSE(effect->get_isPlaying());
    effects->PlayRingBonus(50);
    EXPECT_TRUE(effects->bonusEffect50->get_isPlaying());
    EXPECT_FALSE(effects->bonusEffect20->get_isPlaying());

    effects->levelEffect1 = System("Level1");
    effects->levelEffect2 = System("Level2");
    effects->levelEffect3 = System("Level3");
    Game::EventBus::Send<Game::Events::RollStarted>();
    Game::EventBus::Send<Game::Events::RollLevel>(int32_t(2));
    effects->UpdateEffects();
    EXPECT_FALSE(effects->levelEffect1->get_isPlaying());
    EXPECT_TRUE(effects->levelEffect2->get_isPlaying());
    Game::EventBus::Send<Game::Events::RollLevel>(int32_t(3));
    Frame();
    effects->levelEffect2->Clear();  // without its particles: stopped
    EXPECT_FALSE(effects->levelEffect2->get_isPlaying());
    EXPECT_TRUE(effects->levelEffect3->get_isPlaying());
    Game::EventBus::Send<Game::Events::RollEnded>();
    Frame();
    effects->levelEffect3->Clear();
    EXPECT_FALSE(effects->levelEffect3->get_isPlaying());
}

// The hero's materials on a shader of the test's own (shaders check their
// passes against the device).
class RenderQueueTest : public gametest::GameTest {
protected:
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
    }
    void TearDown() override {
        GameTest::TearDown();
        for (auto it = natives.rbegin(); it != natives.rend(); ++it) DestroySingleObject(*it);
        SetGfxDevice(previous);
    }
    sr::Ref<OrvanEngine::Material> NewMaterial(int32_t queue) {
        if (shader == nullptr) {
            shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
            shader->Reset();
            natives.push_back(shader);
            shader->SetScript(EngineString("Shader \"Test/Hero\" { SubShader { Pass { } } }"));
        }
        auto material = OrvanEngine::Material::Create(
            sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader))));
        material->set_renderQueue(queue);
        return material;
    }
    sr::Ref<OrvanEngine::GameObject> WithMaterials(const char* name, std::initializer_list<int32_t> queues) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        auto object =
            sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        auto materials = OrvanEngine::Renderer::MaterialArray::New(int32_t(queues.size()));
        int32_t i = 0;
        for (int32_t queue : queues) (*materials)[i++] = NewMaterial(queue);
        object->get_renderer()->set_sharedMaterials(materials);
        return object;
    }

    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
    Shader* shader = nullptr;
    std::vector<Object*> natives;
};

TEST_F(RenderQueueTest, LiftingTheQueuesAndRestoringThemGivesEveryMaterialItsFirstQueueBack) {
    sr::Ref<OrvanEngine::GameObject> hero = WithMaterials("Hero", {2000, 2450});
    sr::Ref<OrvanEngine::GameObject> cape = WithMaterials("Cape", {3000});
    cape->get_transform()->set_parent(hero->get_transform());
    cape->SetActive(false);  // inactive parts count too
    auto effects = Add<CharacterEffects>(hero);
    const auto queues = [&] {
        std::vector<int32_t> all;
        for (const auto& object : {hero, cape})
            for (const auto& material : *object->get_renderer()->get_sharedMaterials())
                all.push_back(material->get_renderQueue());
        return all;
    };
    effects->SetRenderQueues(CharacterEffects::kLiftedQueue);
    EXPECT_EQ(queues(), (std::vector<int32_t>{3500, 3500, 3500}));
    effects->SetRenderQueues(CharacterEffects::kRestoreQueues);
    EXPECT_EQ(queues(), (std::vector<int32_t>{2000, 2450, 3000}));
}

TEST_F(RingCompanionTest, TheirHandlersAreFoundByName) {
    using namespace gametest;
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<CharacterEffects>(),
                                   {BusHandler("GameFlowStateSettled"), BusHandler("RunStarted"),
                                    BusHandler("RollStarted"), BusHandler("RollLevel"),
                                    BusHandler("RollEnded"), BusHandler("RollEndingWarning")}));
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<Game::RingRateTracker>(), {BusHandler("RunStarted")}));
}

}  // namespace
