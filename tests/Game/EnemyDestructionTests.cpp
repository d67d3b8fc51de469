// A defeated enemy: hidden and without colliders, burst into debris with
// a drifting effect or, while a power runs, a powered effect sized to it;
// the bouncing debris that despawns the enemy after its last piece; the
// enemy's sounds; the builder's refusals of unplayable enemy and tutorial
// content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossCameraRig.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Enemies/EnemyContentChecks.h"
#include "Game/Enemies/EnemyDestruction.h"
#include "Game/Enemies/EnemyDebrisBurst.h"
#include "Game/Enemies/EnemyDestructionEffects.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Enemies/EnemyBeatClock.h"
#include "Game/Tutorial/GesturePrompt.h"
#include "Kits/Pool/PoolManager.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/EnemyTestSupport.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using OrvanEngine::GameObject;
using ObjectArray = sr::Array<sr::Ref<System::Object>>;

class EnemyDestructionTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
        hero->tracker = sr::New<Game::SplineTracker>(MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 100)}), 0.f, 12.f);
        hero->tracker->RefreshPose();
    }
    // An enemy with a renderer and a unit box collider at (0, 0, at).
    sr::Ref<GameObject> EnemyObject(float at) {
        sr::Ref<GameObject> object = Make("Enemy");
        object->get_transform()->set_position(Vector3(0, 0, at));
        object->AddComponent(sr::Str("MeshRenderer"));
        object->AddComponent(sr::Str("BoxCollider"));
        return object;
    }
    sr::Ref<PoolKit::SpawnPool> Pool(std::string_view name) {
        auto pool = Add<PoolKit::SpawnPool>(Make(std::string(name).c_str()));
        pool->SetPoolName(sr::Str(name));
        return pool;
    }
    sr::Ref<ObjectArray> Contact(bool skip, bool withFlag = true) {
        auto arguments = ObjectArray::New(withFlag ? 2 : 1);
        (*arguments)[0] = hero;
        if (withFlag) (*arguments)[1] = sr::Box(skip);
        return arguments;
    }
    static bool AnyOn(const sr::Ref<GameObject>& object) {
        for (const auto& renderer : *object->GetComponentsInChildren<OrvanEngine::Renderer>(true))
            if (renderer->get_enabled()) return true;
        for (const auto& collider : *object->GetComponentsInChildren<OrvanEngine::Collider>(true))
            if (collider->get_enabled()) return true;
        return false;
    }

    sr::Ref<Game::CharacterSplineTracker> hero;
};

TEST_F(EnemyDestructionTest, ASkippedContactOnlyHidesAndAnOrdinaryOneThrowsEachDebrisPieceAndADriftingEffect) {
    auto debris = Pool(Game::Names::DebrisPoolName);
    auto effects = Pool(Game::Names::EffectPoolName);
    sr::Ref<GameObject> object = EnemyObject(10.f);
    auto destruction = Add<Game::EnemyDestructionEffects>(object);
    for (const char* name : {"Shard", "Bolt", "Plate"}) destruction->debrisPrefabs->Add(Make(name));
    destruction->burstEffect = Make("Puff");
    destruction->burstEffect->AddComponent(sr::Str("ParticleSystem"));
    Frame();

    EXPECT_THROW(destruction->OnStruck(ObjectArray::New(0)), sr::ScriptError);
    EXPECT_TRUE(AnyOn(object)) << "nothing is switched off before the error";
    // Sent by name, as the hero's tracker sends its contact.
    object->SendMessage(sr::Str(Game::CharacterSplineTracker::ContactMessage), Contact(true),
                        OrvanEngine::SendMessageOptions::RequireReceiver);
    EXPECT_FALSE(AnyOn(object));
    EXPECT_EQ(debris->get_Count() + effects->get_Count(), 0);

    destruction->Restore();
    EXPECT_TRUE(AnyOn(object));
    destruction->OnStruck(Contact(false, false));
    EXPECT_EQ(debris->get_Count(), 3);
    ASSERT_EQ(effects->get_Count(), 1);
    const sr::Ref<OrvanEngine::Transform> puff = effects->get_Item(0);
    EXPECT_FLOAT_EQ(puff->get_position().y, 1.f);
    ASSERT_EQ(destruction->driftingEffects->get_Count(), 1);
    EXPECT_FLOAT_EQ((*destruction->driftingEffects)[0].velocity.z, 12.f) << "along the hero at his speed";
}

TEST_F(EnemyDestructionTest, WhileAPowerRunsOnlyThePoweredEffectShowsSizedToTheEnemyAndWithoutADebrisPoolNoDebris) {
    Pool(Game::Names::EffectPoolName);
    auto effects = PoolKit::PoolManager::get_Pools()->get_Item(sr::Str(Game::Names::EffectPoolName));
    sr::Ref<GameObject> object = EnemyObject(20.f);
    auto destruction = Add<Game::EnemyDestructionEffects>(object);
    destruction->debrisPrefabs->Add(Make("Shard"));
    destruction->poweredEffect = Make("Glow");
    destruction->poweredEffect->AddComponent(sr::Str("ParticleSystem"));
    destruction->burstEffect = Make("Puff");
    destruction->burstEffect->AddComponent(sr::Str("ParticleSystem"));
    Frame();
    auto marker = Add<Game::MarkerEventState>(Make("Powers"));
    marker->IsActive = true;
    destruction->OnStruck(Contact(false));
    ASSERT_EQ(effects->get_Count(), 1);
    EXPECT_EQ(effects->get_Item(0)->get_gameObject()->get_name(), sr::Str("Glow"));
    const Vector3 size = effects->get_Item(0)->get_localScale();
    const OrvanEngine::Bounds bounds = object->GetComponent<OrvanEngine::Collider>()->get_bounds();
    EXPECT_EQ(size, bounds.get_size());
    EXPECT_EQ(effects->get_Item(0)->get_position(), bounds.get_center());

    marker->IsActive = false;
    destruction->Restore();
    destruction->OnStruck(Contact(false));
    EXPECT_EQ(effects->get_Count(), 2) << "the drifting effect, and no debris without its pool";
}

class DebrisBurstTest : public EnemyDestructionTest {
protected:
    void Released(sr::Ref<Game::SpawnableObject>) { ++releases; }
    int releases = 0;
};

TEST_F(DebrisBurstTest, EachPieceGoesAtItsThirdBounceAndTheEnemyDespawnsAfterTheLast) {
    sr::Ref<GameObject> lanes = PieceObject("Piece", 300.f);
    sr::Ref<GameObject> object = EnemyObject(10.f);
    auto enemy = Add<Game::SteppingEnemy>(object);
    enemy->spline = lanes->GetComponentsInChildren<Game::Spline>()->operator[](1);
    enemy->add_ReleaseRequested(Game::SpawnableObject::ReleaseHandler::FromCallable(
        [this](sr::Ref<Game::SpawnableObject> released) { Released(released); }));
    auto burst = Add<Game::EnemyDebrisBurst>(object);
    burst->launchImpulse = 60.f;
    for (const char* name : {"Shard", "Core", "Plate"}) burst->debrisPrefabs->Add(Make(name));
    Frame();

    object->SendMessage(sr::Str(Game::CharacterSplineTracker::ContactMessage), Contact(false),
                        OrvanEngine::SendMessageOptions::RequireReceiver);
    ASSERT_NE(burst->container, nullptr);
    EXPECT_FALSE(AnyOn(object));
    Frame();
    ASSERT_EQ(burst->container->get_childCount(), 3);
    // Named as the pool names its pieces, so the centred one is still known by its name.
    EXPECT_EQ(burst->container->GetChild(1)->get_gameObject()->get_name(), sr::Str("Core"));
    burst->OnStruck(Contact(false));  // a second contact before the reset
    int frames = 0;
    while (releases == 0 && frames < 400) {
        Frame(0.05);
        ++frames;
        if (releases == 0) EXPECT_GT(burst->container->get_childCount(), 0) << "despawned only once all are gone";
    }
    EXPECT_EQ(releases, 1);
    Frame();  // the last piece's destruction is done at the frame's end
    EXPECT_EQ(burst->container->get_childCount(), 0);

    burst->ResetBurst();
    EXPECT_EQ(burst->container, nullptr);
    EXPECT_TRUE(AnyOn(object));
}

class EnemySoundTest : public EnemyDestructionTest {
protected:
    void SetUp() override {
        EnemyDestructionTest::SetUp();
        FakeAudio::Install();
        Add<Game::GameAudioManager>(Make("GameServices"));
    }
    void TearDown() override {
        EnemyDestructionTest::TearDown();
        clips.DestroyAll();
    }
    TestAudioClips clips;
};

TEST_F(EnemySoundTest, AMarkedEnemyHasItsOwnContactSoundWhenItHasOne) {
    const auto contact = clips.Make(), marked = clips.Make(), extra = clips.Make();
    struct Case {
        const char* name;
        bool withEnemy, isMarked, markedClip;
        sr::Ref<OrvanEngine::AudioClip> heard;
    };
    for (const Case& c : {Case{"unmarked", true, false, true, contact}, Case{"marked", true, true, true, marked},
                          Case{"marked without its own", true, true, false, contact},
                          Case{"no enemy", false, true, true, contact}}) {
        sr::Ref<GameObject> object = Make(c.name);
        if (c.withEnemy) Add<Game::SteppingEnemy>(object)->set_IsMarked(c.isMarked);
        auto sounds = Add<Game::SpikesSfxController>(object);
        sounds->contactClip = contact;
        if (c.markedClip) sounds->markedContactClip = marked;
        Frame();
        const int before = FakeAudio::Plays(c.heard);
        object->SendMessage(sr::Str(Game::Names::ContactSoundMessage));
        EXPECT_EQ(FakeAudio::Plays(c.heard), before + 1) << c.name;
    }
    auto silent = Add<Game::GenericSfxController>(Make("Silent"));
    Frame();
    silent->PlayContactSound();
    silent->PlayExtraSound();
    silent->extraClip = extra;
    silent->PlayExtraSound();
    EXPECT_EQ(FakeAudio::Plays(extra), 1);
    EXPECT_EQ(FakeAudio::Plays(marked) + FakeAudio::Plays(contact), 4);
}

TEST_F(EnemyDestructionTest, TheBuilderRefusesUntouchableEnemiesTimelessMovesBadBeatsAndAZeroDisobeyScale) {
    struct Case {
        const char* name;
        std::function<sr::Ref<OrvanEngine::Object>(const sr::Ref<GameObject>&)> make;
        std::string fault;  // "" when the content is playable
    };
    const std::vector<Case> cases{
        {"stepping", [&](const sr::Ref<GameObject>& o) { return Add<Game::SteppingEnemy>(o); }, ""},
        {"bare", [&](const sr::Ref<GameObject>&) { return Add<Game::SpikedEnemy>(Make("Bare")); },
         "the SpikedEnemy has no collider on its object or under it"},
        {"instant leap",
         [&](const sr::Ref<GameObject>& o) {
             auto leaping = Add<Game::LeapingEnemy>(o);
             leaping->leapDuration = 0;
             return leaping;
         },
         "the LeapingEnemy's leapDuration is not positive"},
        {"instant step",
         [&](const sr::Ref<GameObject>& o) {
             auto stepping = Add<Game::SteppingEnemy>(o);
             stepping->moveDuration = 0;
             return stepping;
         },
         "the SteppingEnemy's moveDuration is not positive"},
        {"still clock",
         [&](const sr::Ref<GameObject>& o) {
             auto clock = Add<Game::EnemyBeatClock>(o);
             clock->period = 0;
             return clock;
         },
         "the EnemyBeatClock's period is not positive"},
        {"late warning",
         [&](const sr::Ref<GameObject>& o) {
             auto clock = Add<Game::EnemyBeatClock>(o);
             clock->leadTime = clock->period;
             return clock;
         },
         "the EnemyBeatClock's leadTime is outside its period"},
        {"full at once",
         [&](const sr::Ref<GameObject>& o) {
             auto aim = Add<Game::BossAimingAttack>(o);
             aim->springsForFullChance = 0;
             return aim;
         },
         "the BossAimingAttack's springsForFullChance is below 1"},
        {"prompt at once",
         [&](const sr::Ref<GameObject>& o) {
             auto prompt = Add<Game::GesturePrompt>(o);
             prompt->springsForFullSpeed = 0;
             return prompt;
         },
         "the GesturePrompt's springsForFullSpeed is below 1"},
    };
    for (const Case& c : cases) {
        std::vector<Game::BuiltObjectView> views{{"level0", c.name, 3, c.make(EnemyObject(0))}};
        std::vector<Game::DataBuildFault> faults;
        Game::CheckEnemyContent(views, faults);
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << c.name;
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.name;
            EXPECT_EQ(faults[0].message, c.fault) << c.name;
            EXPECT_EQ(faults[0].line, 3) << c.name;
        }
    }
}

TEST_F(EnemyDestructionTest, TheBuilderRefusesSplitAlternativesAndABarrageWithoutTheBossCamera) {
    struct Case {
        std::vector<int> kinds;
        bool rigInScene;
        std::string fault;
    };
    const std::vector<Case> cases{
        {{1, 4, 4, 4, 7}, false, ""},
        {{1, 4, 4, 3, 4, 7}, false, "the TutorialSequencer's steps of kind 4 are alternatives of one group and must stand together"},
        {{6, 6, 2, 6}, false, "the TutorialSequencer's steps of kind 6 are alternatives of one group and must stand together"},
        {{1, 5, 6}, false, "the TutorialSequencer has a step of kind 5 but its scene has no BossCameraRig"},
        {{1, 5, 6}, true, ""},
    };
    for (const Case& c : cases) {
        auto sequencer = Add<Game::TutorialSequencer>(Make("Tutorial"));
        for (int kind : c.kinds) sequencer->steps->Add(MakeStep(Game::StepKind(kind)));
        std::vector<Game::BuiltObjectView> views{{"level0", "Tutorial", 7, sequencer}};
        if (c.rigInScene) views.push_back({"level0", "BossCamera", 9, Add<Game::BossCameraRig>(Make("BossCamera"))});
        views.push_back({"level1", "OtherCamera", 2, Add<Game::BossCameraRig>(Make("Elsewhere"))});
        std::vector<Game::DataBuildFault> faults;
        Game::CheckEnemyContent(views, faults);
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << c.kinds.size();
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.fault;
            EXPECT_EQ(faults[0].message, c.fault);
            EXPECT_EQ(faults[0].line, 7);
        }
    }
}

}  // namespace
}  // namespace gametest
