// Track pickups: the second-currency pickup counted and granted once, its
// schedule's per-run and per-day limits and its distance rolls; powerup
// capsules placed risen along their own up and hidden when collected, the
// spawner's absence, and the ring bonus of the spring gestures.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "Game/Boosts/PowerupSpawner.h"
#include "Game/Rings/PickupCollector.h"
#include "Game/Boosts/PickupStates.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Progress/RunStats.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Rings/CurrencyPickupSchedule.h"
#include "Game/Menus/PresentationServices.h"  // HeroPace
#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Pool/PrefabPool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::CurrencyPickupSchedule;
using Game::PowerupCapsule;
using Game::PowerupSpawner;
using OrvanEngine::GameObject;
using OrvanEngine::Quaternion;

class PickupTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        RunSummaryStub::Install();  // the pickups placed and taken are listed
    }
    void TearDown() override {
        Game::PickupClock::ready = false;
        TrackTest::TearDown();
    }
    sr::Ref<GameObject> Shown(const char* name) {
        Orvan::GameObject* native =
            CreateGameObjectWithComponents(name, {"Transform", "BoxCollider", "MeshFilter", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        return sr::Ref<GameObject>(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
    }
    sr::Ref<CurrencyPickupSchedule> Schedule() {
        sr::Ref<CurrencyPickupSchedule> schedule = Add<CurrencyPickupSchedule>(Make("Schedule"));
        Frame();
        return schedule;
    }
    static sr::Ref<Game::SaveDataSection> Section(std::initializer_list<std::pair<const char*, const char*>> values) {
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : values) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(entries);
    }
    // A spawner over a pool of its own holding one prefab of the pickup class.
    template<class Pickup>
    sr::Ref<PowerupSpawner> SpawnerOf(const char* name) {
        sr::Ref<GameObject> prefab = Shown(name);
        Add<Pickup>(prefab);
        sr::Ref<GameObject> host = Make("Powerups");
        auto pool = Add<PoolKit::SpawnPool>(host);
        auto prefabPool = sr::New<PoolKit::PrefabPool>();
        prefabPool->prefab = prefab->get_transform();
        pool->CreatePrefabPool(prefabPool);
        sr::Ref<PowerupSpawner> spawner = Add<PowerupSpawner>(host);
        Frame();
        return spawner;
    }
    sr::Ref<PowerupSpawner> Spawner() { return SpawnerOf<PowerupCapsule>("Capsule"); }
    static bool IsShown(const sr::Ref<GameObject>& object) {
        return object->GetComponent<OrvanEngine::Renderer>()->get_enabled() &&
               object->GetComponent<OrvanEngine::Collider>()->get_enabled();
    }
};

TEST_F(PickupTest, ACollectedPickupCountsOnceGrantsOneUnitAndHides) {
    sr::Ref<GameObject> statsHost = Make("Stats");
    Add<Game::RunStats>(statsHost);
    sr::Ref<CurrencyPickupSchedule> schedule = Schedule();
    schedule->OnSaveDataLoaded(Section({}));
    sr::Ref<GameObject> object = Shown("Pickup");
    auto pickup = Add<Game::CurrencyPickup>(object);
    Frame();
    pickup->OnSpawned(nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsShown(object));
    EXPECT_FLOAT_EQ(object->get_transform()->get_position().y, 1.f);

    const int32_t stats[] = {Game::PlayerStats::GetStat(84), Game::PlayerStats::GetStat(85)};
    const int32_t balance = Game::RunStats::get_CounterA();
    EXPECT_TRUE(CurrencyPickupSchedule::CanSpawn(5000.f));
    pickup->Collect();
    EXPECT_EQ(Game::PlayerStats::GetStat(84) - stats[0], 1);
    EXPECT_EQ(Game::PlayerStats::GetStat(85) - stats[1], 1);
    EXPECT_EQ(Game::RunStats::get_CounterA() - balance, 1);
    EXPECT_FALSE(IsShown(object));
    EXPECT_FALSE(CurrencyPickupSchedule::CanSpawn(5000.f));  // one a day, and it was collected
}

TEST_F(PickupTest, TheScheduleRollsItsDistancesAndKeepsItsRunAndDayLimits) {
    sr::Ref<CurrencyPickupSchedule> schedule = Schedule();
    // Nothing saved, or a saved "none": the first chance is open until a roll.
    for (const auto& saved : {Section({}), Section({{"PickupNextDistance", "-1"}})}) {
        schedule->OnSaveDataLoaded(saved);
        EXPECT_EQ(schedule->nextSpawnDistance, -1.f);
        EXPECT_TRUE(CurrencyPickupSchedule::CanSpawn(0.f));
    }
    for (int i = 0; i < 40; ++i) {
        schedule->OnSaveDataLoaded(Section({{"PickupNextDistance", "300"}}));  // a saved distance: rolled again from zero
        EXPECT_GE(schedule->nextSpawnDistance, 500.f);
        EXPECT_LT(schedule->nextSpawnDistance, 1500.f);
    }
    EXPECT_FALSE(CurrencyPickupSchedule::CanSpawn(schedule->nextSpawnDistance - 1.f));
    EXPECT_TRUE(CurrencyPickupSchedule::CanSpawn(schedule->nextSpawnDistance));

    CurrencyPickupSchedule::OnSpawned(2000.f);
    EXPECT_GE(schedule->nextSpawnDistance, 2500.f);  // later ones use the shorter spacing
    EXPECT_LT(schedule->nextSpawnDistance, 3000.f);
    EXPECT_FALSE(CurrencyPickupSchedule::CanSpawn(1e6f));  // one a day, placed in this section
    Game::EventBus::Send<Game::Events::HeroPaceChanged>(sr::New<Game::HeroPace>());  // a zone begins
    EXPECT_TRUE(CurrencyPickupSchedule::CanSpawn(1e6f));

    // A saved day behind the clock's starts a new day: the counters clear.
    Game::PickupClock::Set(System::DateTime(2026, 12, 18, 9, 0, 0));
    schedule->OnSaveDataLoaded(Section({{"PickupCollectedToday", "3"}, {"PickupLastDay", "12/17/2026 00:00:00"}}));
    EXPECT_EQ(schedule->collectedToday, 0);
    schedule->OnSaveDataLoaded(Section({{"PickupCollectedToday", "1"}, {"PickupLastDay", "12/18/2026 00:00:00"}}));
    EXPECT_EQ(schedule->collectedToday, 1);
    EXPECT_FALSE(CurrencyPickupSchedule::CanSpawn(1e6f));
}

TEST_F(PickupTest, ACapsuleRisesAlongItsOwnUpShowsAndHidesWhenCollected) {
    sr::Ref<PowerupSpawner> spawner = Spawner();
    Game::TransformPose pose;
    pose.position = Vector3(0, 0, 5);
    pose.rotation = Quaternion::Euler(0, 0, 90);  // its up is the world's -x
    sr::Ref<PowerupCapsule> capsule = PowerupSpawner::PlaceCapsule(32768, pose);
    ASSERT_NE(capsule.get(), nullptr);
    EXPECT_EQ(capsule->get_Kind(), Game::PowerupItemKind::Magnet);
    EXPECT_FALSE(capsule->get_IsRingBonus());
    const Vector3 at = capsule->get_transform()->get_position();
    EXPECT_NEAR(at.x, -1.f, 1e-4f);
    EXPECT_NEAR(at.y, 0.f, 1e-4f);
    EXPECT_NEAR(at.z, 5.f, 1e-4f);
    EXPECT_TRUE(IsShown(capsule->get_gameObject()));
    capsule->OnCollected();
    EXPECT_FALSE(IsShown(capsule->get_gameObject()));

    EXPECT_TRUE(spawner->HasPrefabNamed(sr::Str("Capsule"), 0));
    EXPECT_FALSE(spawner->HasPrefabNamed(sr::Str("Other"), 0));
    // A live instance is no prefab to preload: the pool keeps what it holds.
    const sr::Ref<PoolKit::PrefabPool> prefabPool = spawner->get_Pool()->GetPrefabPool(sr::Str("Capsule"));
    const int32_t live = prefabPool->CountSpawned();
    spawner->PreloadInstance(capsule->get_transform(), 0);
    EXPECT_EQ(prefabPool->CountSpawned(), live);
    EXPECT_TRUE(spawner->get_Pool()->IsLive(capsule->get_transform()));
    spawner->set_enabled(false);
    EXPECT_EQ(PowerupSpawner::PlaceCapsule(0, pose).get(), nullptr);
}

TEST_F(PickupTest, ACurrencyPickupIsPlacedOnlyWhereTheScheduleAllowsAndOncePerRunByDefault) {
    SpawnerOf<Game::CurrencyPickup>("Pickup");
    sr::Ref<CurrencyPickupSchedule> schedule = Schedule();
    schedule->OnSaveDataLoaded(Section({}));
    const float first = schedule->nextSpawnDistance;
    Game::TransformPose pose;
    EXPECT_EQ(PowerupSpawner::PlaceCurrencyPickup(pose, first - 1.f).get(), nullptr);  // not yet
    const sr::Ref<Game::CurrencyPickup> placed = PowerupSpawner::PlaceCurrencyPickup(pose, first);
    ASSERT_NE(placed.get(), nullptr);
    EXPECT_EQ(schedule->spawnedThisRun, 1);
    EXPECT_FLOAT_EQ(schedule->lastSpawnDistance, first);
    EXPECT_EQ(PowerupSpawner::PlaceCurrencyPickup(pose, 1e6f).get(), nullptr);  // one a day, placed
}

TEST_F(PickupTest, OnlyTheThreePowersAreNotRingBonuses) {
    const struct {
        int32_t kind;
        bool ringBonus;
    } cases[] = {{0, true}, {2048, false}, {32768, false}, {131072, false}, {7, true}, {4096, true}};
    auto capsule = Add<PowerupCapsule>(Make("Loose"));
    for (const auto& c : cases) {
        capsule->set_Kind(Game::PowerupItemKind(c.kind));
        EXPECT_EQ(capsule->get_IsRingBonus(), c.ringBonus) << c.kind;
    }
}

TEST_F(PickupTest, TheSpringGesturesGrantTheRingBonusOfTheRunsRate) {
    Spawner();
    Game::RingRateTracker::ringsPerMinute = 99.f;
    const int32_t before = Game::PendingRingCounter::get_Pending();
    Game::EventBus::Send<Game::Events::TrickSequenceCompleted>();
    EXPECT_EQ(Game::PendingRingCounter::get_Pending() - before, 50);
    Game::RingRateTracker::ringsPerMinute = 0.f;
}

TEST_F(PickupTest, SettingsSixToTenReplaceTheScheduleNumbersButMinusOneKeepsTheDefault) {
    auto settings = Add<Game::GameSettings>(Make("Settings"));
    settings->overrideA = Game::ConfigParser::Parse(
        sr::Str("section = settings\nsetting06 = 3\nsetting07 = -1\nsetting08 = 2000\nsetting10 = 700\n"));
    sr::Ref<CurrencyPickupSchedule> schedule = Schedule();
    Game::EventBus::Send<Game::Events::SettingsLoaded>();
    const sr::Ref<Game::CurrencyPickupConfig> config = CurrencyPickupSchedule::get_Config();
    EXPECT_EQ(config->maxPerDay, 3);
    EXPECT_EQ(config->firstMin, 500);
    EXPECT_EQ(config->firstMax, 2000);
    EXPECT_EQ(config->nextMin, 500);
    EXPECT_EQ(config->nextMax, 700);
    EXPECT_TRUE(schedule->settingsChanged);  // the next section start rolls anew
}

TEST_F(PickupTest, TheHeroTakesThePickupsOfHisLaneAlongHisStepOnceEach) {
    auto magnetPower = Add<Game::TimedUpgradeStateA>(Make("Powers"));
    auto collector = Add<Game::PickupCollector>(Make("Collector"));
    Add<Game::RunStats>(Make("Stats"));
    Schedule()->OnSaveDataLoaded(Section({}));
    Frame();
    auto triggers = sr::New<Game::TrackTriggerList>();
    // Each placed as the templates do: risen one unit above its spot.
    auto place = [&](sr::Ref<GameObject> object, int32_t kind, Game::TrackSide lane, float distance,
                     float spotHeight) {
        object->get_transform()->set_position(Vector3(0, spotHeight + 1.f, distance));
        triggers->Add(sr::New<Game::ObjectTrigger>(kind, lane, object), sr::Str("Spot"), nullptr, distance);
        return object;
    };
    auto capsuleAt = [&](int32_t kind, Game::TrackSide lane, float distance, float spotHeight) {
        sr::Ref<GameObject> object = Shown("Capsule");
        Add<PowerupCapsule>(object)->set_Kind(Game::PowerupItemKind(kind));
        return place(object, kind, lane, distance, spotHeight);
    };
    const sr::Ref<GameObject> magnet = capsuleAt(32768, Game::TrackSide::Middle, 12.f, 0.f);
    const sr::Ref<GameObject> bonus = capsuleAt(2048, Game::TrackSide::Middle, 21.f, 1.5f);  // just ahead, in reach
    capsuleAt(32768, Game::TrackSide::Left, 15.f, 0.f);                                       // another lane
    capsuleAt(32768, Game::TrackSide::Middle, 21.6f, 0.f);                                    // beyond reach
    capsuleAt(32768, Game::TrackSide::Middle, 14.f, 1.6f);                                    // too high
    sr::Ref<GameObject> pickupObject = Shown("Pickup");
    Add<Game::CurrencyPickup>(pickupObject);
    place(pickupObject, Game::CurrencyPickupNames::SpawnKind, Game::TrackSide::Middle, 18.f, 0.f);
    Frame();  // the pickup finds its renderers and collider

    magnetPower->Arm();
    // The random capsule gives no magnet and, without a shield, its ring bonus;
    // the magnet capsule taken first lowers the cost only to its floor, so the
    // floor is 0 too, or the random draw could give the magnet.
    magnetPower->Cost = magnetPower->CostMin = 0;
    Game::RingRateTracker::ringsPerMinute = 99.f;
    const int32_t stat50 = Game::PlayerStats::GetStat(50), pending = Game::PendingRingCounter::get_Pending();
    const int32_t balance = Game::RunStats::get_CounterA();
    EXPECT_EQ(collector->CollectAlong(triggers, Game::TrackSide::Middle, 10.f, 20.f, 0.f), 3);
    EXPECT_EQ(Game::PlayerStats::GetStat(50) - stat50, 2);
    EXPECT_TRUE(magnetPower->StartRequested);  // the magnet starts at its next step
    EXPECT_EQ(Game::PendingRingCounter::get_Pending() - pending, 50);
    EXPECT_EQ(Game::RunStats::get_CounterA() - balance, 1);
    EXPECT_FALSE(IsShown(magnet));
    EXPECT_FALSE(IsShown(bonus));
    EXPECT_EQ(collector->CollectAlong(triggers, Game::TrackSide::Middle, 10.f, 20.f, 0.f), 0);  // never twice
    // The summary lists each taken with what it gave (no hero, no sound).
    const std::vector<std::string>& taken = RunSummaryStub::Appended()["pickups taken"];
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_NE(taken[0].find(" capsule 32768 magnet sound none"), std::string::npos) << taken[0];
    EXPECT_NE(taken[1].find(" currency sound none"), std::string::npos) << taken[1];
    EXPECT_NE(taken[2].find(" capsule 2048 ring bonus sound none"), std::string::npos) << taken[2];
    Game::RingRateTracker::ringsPerMinute = 0.f;
}

TEST_F(PickupTest, ARandomCapsuleDrawsByTheChancesAndEachGrantLowersItsPowersChanceToTheFloor) {
    auto magnet = Add<Game::TimedUpgradeStateA>(Make("Magnet"));
    auto shield = Add<Game::TimedUpgradeStateB>(Make("Shield"));
    Frame();
    const struct {
        int32_t magnet, shield;
        bool magnetGranted, shieldGranted;
    } cases[] = {{100, 0, true, false}, {0, 100, false, true}, {0, 0, false, false}};
    for (const auto& c : cases) {
        magnet->Arm();
        shield->Arm();
        magnet->Cost = c.magnet;
        shield->Cost = c.shield;
        auto capsule = Add<PowerupCapsule>(Shown("Capsule"));
        capsule->set_Kind(Game::PowerupItemKind::Random);
        Game::PickupCollector::Grant(capsule);
        EXPECT_EQ(magnet->StartRequested, c.magnetGranted) << c.magnet;
        EXPECT_EQ(shield->StartRequested, c.shieldGranted) << c.shield;
        EXPECT_EQ(magnet->Cost, c.magnetGranted ? 90 : c.magnet);  // a step of 10
        EXPECT_FALSE(IsShown(capsule->get_gameObject()));
    }
    magnet->Cost = 25;
    auto capsule = Add<PowerupCapsule>(Shown("Capsule"));
    capsule->set_Kind(Game::PowerupItemKind::Magnet);
    Game::PickupCollector::Grant(capsule);
    EXPECT_EQ(magnet->Cost, 20);  // never below its floor
}

TEST_F(PickupTest, ARandomCapsulesRollFallsOnTheMagnetThenTheShieldThenTheRingBonus) {
    using Power = Game::PickupCollector::Power;
    using Kind = Game::PowerupItemKind;
    Add<Game::TimedUpgradeStateA>(Make("Magnet"))->Cost = 30;
    Add<Game::TimedUpgradeStateB>(Make("Shield"))->Cost = 20;
    const struct {
        Kind kind;
        int32_t roll;
        Power power;
    } cases[] = {{Kind::Random, 0, Power::Magnet},    {Kind::Random, 29, Power::Magnet},
                 {Kind::Random, 30, Power::Shield},   {Kind::Random, 49, Power::Shield},
                 {Kind::Random, 50, Power::RingBonus}, {Kind::Random, 99, Power::RingBonus},
                 {Kind::Magnet, 99, Power::Magnet},   {Kind::Shield, 0, Power::Shield},
                 {Kind::RingBonus, 0, Power::RingBonus}};
    for (const auto& c : cases)
        EXPECT_EQ(Game::PickupCollector::PowerFor(c.kind, c.roll), c.power) << static_cast<int>(c.kind) << " " << c.roll;
}

TEST_F(PickupTest, TheirHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<CurrencyPickupSchedule>(),
                                   {BusHandler("SaveRequested"), BusHandler("LevelReady"),
                                    BusHandler("SettingsLoaded"), BusHandler("HeroPaceChanged"),
                                    MessageReceiver("OnSaveDataLoaded")}));
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<PowerupSpawner>(), {BusHandler("TrickSequenceCompleted")}));
}

}  // namespace
}  // namespace gametest
