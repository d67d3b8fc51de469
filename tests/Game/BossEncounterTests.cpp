// The boss: its phase components switched by each new step's kind, its
// lane lights' flash, its motion on its own tracker, its aim and the
// arithmetic of its shot schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossCameraRig.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Boss/BossDropMarker.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "Game/Boss/BossEntrance.h"
#include "Game/Boss/BossExit.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossTargetBarrage.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Boss/Reticule.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossShots.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/EnemyTestSupport.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using namespace Game;

class BossEncounterTest : public TrackTest {
protected:
    // The boss with every phase component (the exit only when asked), and
    // a sequencer whose steps have the kinds.
    sr::Ref<BossEncounterDirector> Boss(std::initializer_list<int> kinds, bool withExit = true) {
        auto sequencer = Add<TutorialSequencer>(Make("Tutorial"));
        for (int kind : kinds) {
            auto step = MakeStep(StepKind(kind));
            step->beats->Add(sr::New<AttackBeat>());
            sequencer->steps->Add(step);
        }
        sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
        visuals = Add<BossVisuals>(boss);
        Add<BossMotion>(boss);
        aiming = Add<BossAimingAttack>(boss);
        barrage = Add<BossTargetBarrage>(boss);
        entrance = Add<BossEntrance>(boss);
        if (withExit) exit = Add<BossExit>(boss);
        tutorialBoss = Add<TutorialBossController>(boss);
        auto director = Add<BossEncounterDirector>(boss);
        rig = Add<BossCameraRig>(Make("BossCamera"));
        Frame();
        return director;
    }
    // The hero on a straight 200-unit track at the speed, and his run:
    // each call moves him (and everything that keeps his pace) by the
    // distance, then runs a frame.
    sr::Ref<CharacterSplineTracker> Hero(float speed) {
        auto hero = Add<CharacterSplineTracker>(Make("Hero"));
        hero->set_enabled(false);
        hero->tracker = sr::New<SplineTracker>(MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 200)}), 0.f, speed);
        hero->tracker->RefreshPose();
        PlayerCharacter::set_SplineTracker(hero);
        return hero;
    }
    void Run(float distance) {
        TrackingSample sample;
        sample.time = distance;
        PlayerCharacter::RaiseNotifier(sample);
        Frame();
    }
    static void StepStarted(int index) {
        EventBus::Send<Game::Events::TutorialStepStarted>(int32_t(index));
    }
    // Which phases are on: aiming, barrage, entrance, exit, tutorial boss.
    std::vector<bool> Phases() const {
        return {aiming->get_enabled(), barrage->get_enabled(), entrance->get_enabled(),
                exit != nullptr && exit->get_enabled(), tutorialBoss->get_enabled()};
    }

    sr::Ref<BossVisuals> visuals;
    sr::Ref<BossAimingAttack> aiming;
    sr::Ref<BossTargetBarrage> barrage;
    sr::Ref<BossEntrance> entrance;
    sr::Ref<BossExit> exit;
    sr::Ref<TutorialBossController> tutorialBoss;
    sr::Ref<BossCameraRig> rig;
    TestAudioClips clips;

    // A voice line already looked up: its clip, or none.
    sr::Ref<LocalizedClipSet> Voice(bool withClip = true) {
        auto set = sr::New<LocalizedClipSet>();
        set->clipName = sr::Str("Voice");
        set->lookedUp = true;
        if (withClip) set->clip = clips.Make();
        return set;
    }
    static std::vector<std::string> Names(const sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>& list) {
        std::vector<std::string> names;
        for (const sr::Ref<System::String>& name : *list) names.push_back(name->ToUtf8());
        return names;
    }
};

TEST_F(BossEncounterTest, EachStepKindShowsTheBossOrNotAndEnablesItsPhases) {
    const sr::Ref<OrvanEngine::GameObject> model = Make("Model");
    PlayerCharacter::ModelTransform = model->get_transform();
    Boss({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10});
    EXPECT_EQ(Phases(), (std::vector<bool>{false, false, false, true, false})) << "all off but the exit at start";
    struct Case {
        int index;
        bool visible;
        std::vector<bool> phases;
    };
    const std::vector<Case> cases = {
        {0, false, {false, false, false, false, false}}, {1, true, {false, false, true, false, false}},
        {2, false, {false, false, false, false, false}}, {3, true, {true, false, false, false, false}},
        {4, true, {true, false, false, false, false}},   {5, true, {false, true, false, false, false}},
        {6, true, {false, true, false, false, false}},   {7, true, {false, false, false, true, false}},
        {8, false, {false, false, false, true, true}},   {9, false, {false, false, false, false, false}},
        {10, true, {false, false, false, false, false}},  // kind 11
        {11, false, {false, false, false, false, false}},  // kind 10
    };
    // The director shows the boss in kinds 1 and 3 to 8 and above 10; the
    // tutorial boss it enables in kind 8 hides it again until its intro ends.
    for (int kind = 0; kind <= 11; ++kind)
        EXPECT_EQ(BossEncounterDirector::IsVisibleIn(kind), kind == 1 || (kind >= 3 && kind <= 8) || kind == 11) << kind;
    for (const Case& c : cases) {
        const int attacks = aiming->attacksBegun;
        StepStarted(c.index);
        EXPECT_EQ(visuals->Visible, c.visible) << c.index;
        EXPECT_EQ(Phases(), c.phases) << c.index;
        if (c.index == 4) EXPECT_EQ(aiming->attacksBegun, attacks + 1) << "a second aiming step begins again";
        if (c.index == 5) {
            const sr::Ref<BossMotion> motion = barrage->GetComponent<BossMotion>();
            EXPECT_TRUE(motion->target.followLane && motion->target.lane == 1 && motion->target.duration == 10.f)
                << "the barrage, started before it is enabled, moves the boss into place over the step's duration";
            EXPECT_EQ(rig->focusCount, 1) << "the camera focuses on the boss for the barrage";
            EXPECT_FLOAT_EQ(rig->focusTime, 10.f);
        }
    }
    EXPECT_FALSE(model->get_activeSelf()) << "kind 10 hides the hero's model";
}

TEST_F(BossEncounterTest, WithoutAnExitTheDrillStepStillEnablesTheTutorialBoss) {
    PlayerCharacter::ModelTransform = Make("Model")->get_transform();
    Boss({8}, false);
    tutorialBoss->introWait = 0.2f;
    StepStarted(0);
    EXPECT_TRUE(tutorialBoss->get_enabled());
    EXPECT_FALSE(visuals->Visible) << "hidden for the tutorial boss's intro";
    Frames(4);
    EXPECT_TRUE(visuals->Visible);
}

TEST_F(BossEncounterTest, AFlashAlternatesSixteenTimesASecondOnFirstInUnscaledTime) {
    sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
    for (const char* name : {"LaneLight0", "LaneLight2"}) {
        sr::Ref<OrvanEngine::GameObject> light = Make(name);
        light->get_transform()->set_parent(boss->get_transform());
        light->AddComponent(sr::Str("MeshRenderer"));
    }
    auto flash = Add<BossVisuals>(boss);
    flash->Visible = true;
    flash->Step(0);
    flash->StartFlash(2);
    std::vector<bool> segments;
    for (int i = 0; i < 32; ++i) {
        flash->Step(1.f / 64);
        if (i % 4 == 0) segments.push_back(flash->lane0Light->get_enabled());
        EXPECT_EQ(flash->lane0Light->get_enabled(), flash->lane2Light->get_enabled());
    }
    EXPECT_EQ(segments, (std::vector<bool>{true, false, true, false, true, false, true, false}));
    flash->Step(1.f / 64);
    EXPECT_TRUE(flash->lane0Light->get_enabled()) << "after the flash the lights follow the boss";
}

TEST_F(BossEncounterTest, AMoveWithoutDurationTakesOneFrameAndALaneTargetBehindPutsTheTrackerBehind) {
    auto hero = Add<CharacterSplineTracker>(Make("Hero"));
    hero->set_enabled(false);
    hero->tracker = sr::New<SplineTracker>(MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 100)}), 30.f, 8.f);
    hero->tracker->RefreshPose();
    hero->set_TrackDistance(130.f);
    PlayerCharacter::set_SplineTracker(hero);
    auto motion = Add<BossMotion>(Make("Boss"));
    BossMotionTarget world;
    world.position = Vector3(1, 5, 2);
    motion->SetTarget(world, false);
    motion->Step(0.1f);
    EXPECT_EQ(motion->get_transform()->get_position(), Vector3(1, 5, 2));
    EXPECT_EQ(motion->get_Tracker(), nullptr);

    BossMotionTarget behind;
    behind.followLane = true;
    behind.distanceAhead = -10.f;
    behind.duration = 1.f;
    motion->SetTarget(behind, false);
    motion->Step(0.f);
    ASSERT_NE(motion->get_Tracker(), nullptr);
    EXPECT_NEAR(motion->get_Tracker()->get_Distance(), 20.f, 1e-3f);
    EXPECT_FALSE(motion->get_Tracker()->get_Reversed());
    EXPECT_FLOAT_EQ(motion->TrackDistance, 120.f);
    motion->OnHeroAdvanced(5.f);
    EXPECT_NEAR(motion->get_Tracker()->get_Distance(), 25.f, 1e-3f);
}

TEST_F(BossEncounterTest, TheAimNeverRepeatsALaneAndTheMiddleLaneKeepsTheArm) {
    auto aim = Add<BossAimingAttack>(Make("Boss"));
    const auto random = sr::New<System::Random>(7);
    std::set<int> lanes;
    for (int i = 0, last = -1; i < 300; ++i) {
        const int lane = BossAimingAttack::NextLane(random, last);
        EXPECT_NE(lane, last);
        lanes.insert(lane);
        last = lane;
    }
    EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
    aim->TakeSide(2);
    aim->TakeSide(1);
    EXPECT_EQ(aim->Side, 1);
    aim->TakeSide(0);
    EXPECT_EQ(aim->Side, 0);
    EXPECT_FLOAT_EQ(aim->DisobeyChance(0), 0.2f);
    EXPECT_FLOAT_EQ(aim->DisobeyChance(25), 0.5f);
    EXPECT_FLOAT_EQ(aim->DisobeyChance(80), 1.f);
}

TEST_F(BossEncounterTest, AReticuleGoesDownItsLaneFromTheArmOfItsSideAndRestsAtOnceWithoutADescent) {
    auto hero = Add<CharacterSplineTracker>(Make("Hero"));
    hero->set_enabled(false);
    hero->tracker = sr::New<SplineTracker>(MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 100)}), 30.f, 8.f);
    hero->tracker->RefreshPose();
    PlayerCharacter::set_SplineTracker(hero);
    sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
    auto motion = Add<BossMotion>(boss);
    auto aim = Add<BossAimingAttack>(boss);
    BossMotionTarget lane;
    lane.followLane = true;
    motion->SetTarget(lane, false, true);
    motion->Step(0);
    for (const char* name : {"LeftArm", "RightArm"}) {
        sr::Ref<OrvanEngine::GameObject> arm = Make(name);
        arm->get_transform()->set_position(Vector3(name[0] == 'L' ? -2.f : 2.f, 4, 40));
        (name[0] == 'L' ? aim->leftArm : aim->rightArm) = arm->get_transform();
    }
    sr::Ref<OrvanEngine::GameObject> prefab = Make("ReticulePrefab");
    Add<Reticule>(prefab)->descentTime = 0;
    aim->reticulePrefab = prefab;
    aim->reticulePool = Add<PoolKit::SpawnPool>(Make("Shots"));
    aim->reticulePool->SetPoolName(sr::Str("BossShots"));

    std::vector<sr::Ref<Reticule>> shots;
    for (int shot : {2, 1, 0}) shots.push_back(aim->Fire(shot));
    EXPECT_EQ(std::vector<int>(aim->firedLanes->begin(), aim->firedLanes->end()), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(aim->Side, 0);
    std::vector<float> launchedX;
    for (const sr::Ref<Reticule>& reticule : shots) {
        EXPECT_NEAR(reticule->launchOffset.y, 4.f, 1e-4f);
        launchedX.push_back(reticule->launchOffset.x);
    }
    Frames(2);  // the launch frame, then the first frame of its flight
    for (const sr::Ref<Reticule>& reticule : shots)
        EXPECT_NEAR(reticule->get_transform()->get_position().y, 1.3f, 1e-4f) << "at its resting height at once";
    EXPECT_EQ(launchedX, (std::vector<float>{2.f, 2.f, -2.f})) << "the middle lane keeps the last arm";

    // Fired from beside the hero at twice his speed, each flies away from
    // him: no outcome to keep.
    for (const sr::Ref<Reticule>& reticule : shots) EXPECT_EQ(reticule->get_Outcome(), Reticule::Outcome::Away);
    EXPECT_EQ(aim->shotOutcomes->get_Count(), 0);
    // What one becomes against a hero ahead of it (still flying) or left
    // behind it beyond the margin: hit when he touched it, else dodged when
    // it came down his lane, missed when down another.
    const sr::Ref<Reticule> shot = shots[0];
    const Vector3 at = shot->get_transform()->get_position(), forward(0, 0, 1);
    struct Case {
        bool struck, firedAtHero;
        float heroAhead;
        Reticule::Outcome outcome;
    };
    for (const Case& c : {Case{false, true, 2.f, Reticule::Outcome::Flying}, Case{false, true, -1.f, Reticule::Outcome::Flying},
                          Case{false, true, -2.f, Reticule::Outcome::Dodged}, Case{false, false, -2.f, Reticule::Outcome::Missed},
                          Case{true, true, 2.f, Reticule::Outcome::Hit}}) {
        shot->outcome = static_cast<int32_t>(Reticule::Outcome::Flying);
        shot->struckHero = c.struck;
        shot->firedAtHero = c.firedAtHero;
        EXPECT_EQ(shot->Judge(at + forward * c.heroAhead), c.outcome != Reticule::Outcome::Flying) << c.heroAhead;
        EXPECT_EQ(shot->get_Outcome(), c.outcome) << c.heroAhead << " " << c.struck << " " << c.firedAtHero;
    }
    aim->RecordOutcome(shot);
    ASSERT_EQ(aim->shotOutcomes->get_Count(), 1);
    EXPECT_TRUE((*aim->shotOutcomes)[0]->ToUtf8().ends_with(" hit lane 2")) << (*aim->shotOutcomes)[0]->ToUtf8();
}

TEST_F(BossEncounterTest, TheExitRunsUpAheadInTheMiddleLaneCuesItsVoiceBlendsTheCameraBackAndLifts) {
    FakeAudio::Install();
    Add<GameAudioManager>(Make("GameServices"));
    Hero(10.f);
    sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
    auto motion = Add<BossMotion>(boss);
    auto audio = Add<BossAudio>(boss);
    audio->exitVoice = Voice();
    auto exit = Add<BossExit>(boss);
    exit->set_enabled(false);
    exit->liftPath = OrvanEngine::AnimationCurve::Straight(0.f, 0.f, 0.5f, 1.f);
    exit->set_enabled(true);
    Frame();
    EXPECT_EQ(motion->get_Lane(), 1);
    EXPECT_FLOAT_EQ(motion->get_DistanceAhead(), 10.f);
    ASSERT_TRUE(FramesUntil([&] { return exit->lifted; }, 20));
    EXPECT_EQ(motion->target.position, exit->exitOffset) << "the lift ends at the exit offset";
    EXPECT_TRUE(exit->blendedBack);
    EXPECT_EQ(Names(audio->played), (std::vector<std::string>{"exit"}));
    clips.DestroyAll();
}

TEST(BossTargetBarrage, AWaveOfThreeCoversEveryLaneAndASingleMarkerTakesTheHerosLaneInHalfTheWaves) {
    const auto random = sr::New<System::Random>(11);
    for (int i = 0; i < 200; ++i) {
        const auto all = BossTargetBarrage::WaveLanes(random, 3 + i % 2, 1);
        EXPECT_EQ(std::vector<int>(all->begin(), all->end()), (std::vector<int>{0, 1, 2}));
        const auto pair = BossTargetBarrage::WaveLanes(random, 2, 1);
        ASSERT_EQ(pair->get_Count(), 2);
        EXPECT_NE((*pair)[0], (*pair)[1]);
    }
    // One marker, over many seeds and each of the hero's lanes: the hero's
    // lane in one wave of two (not two of three), the others shared out.
    constexpr int kSeeds = 60, kWaves = 50;
    for (int heroLane = 0; heroLane < 3; ++heroLane) {
        int counts[3] = {0, 0, 0};
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const auto seeded = sr::New<System::Random>(seed);
            for (int i = 0; i < kWaves; ++i) {
                const auto one = BossTargetBarrage::WaveLanes(seeded, 1, heroLane);
                ASSERT_EQ(one->get_Count(), 1);
                ASSERT_GE((*one)[0], 0);
                ASSERT_LT((*one)[0], 3);
                ++counts[(*one)[0]];
            }
        }
        constexpr double kTotal = kSeeds * kWaves;
        EXPECT_NEAR(counts[heroLane] / kTotal, 0.5, 0.03) << "hero in lane " << heroLane;
        for (int lane = 0; lane < 3; ++lane)
            if (lane != heroLane) EXPECT_NEAR(counts[lane] / kTotal, 0.25, 0.03) << heroLane << " " << lane;
    }
}

TEST_F(BossEncounterTest, AWavesMarkersAppearOneSpacingOfRunningApartAndLandTogether) {
    Hero(10.f);
    sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
    auto motion = Add<BossMotion>(boss);
    auto barrage = Add<BossTargetBarrage>(boss);
    barrage->throwPoint = boss->get_transform();
    sr::Ref<OrvanEngine::GameObject> prefab = Make("MarkerPrefab");
    Add<BossDropMarker>(prefab);
    barrage->markerPrefab = prefab;
    auto pool = Add<PoolKit::SpawnPool>(Make("Shots"));
    pool->SetPoolName(sr::Str("BossShots"));
    auto wave = sr::New<AttackBeat>();
    wave->delay = 0.2f;
    wave->count = 3;
    auto waves = SequenceStep::BeatList::New();
    waves->Add(wave);
    barrage->SetWaves(waves, pool);
    barrage->StartBarrage(0);
    Frame();
    EXPECT_EQ(motion->get_Lane(), 1);
    // Thrown once the move is over and the hero has run the wave's delay at
    // his speed, 2 units.
    int ran = 0;
    for (; barrage->thrownLanes->get_Count() == 0 && ran < 10; ++ran) Run(1);
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(std::vector<int>(barrage->thrownLanes->begin(), barrage->thrownLanes->end()), (std::vector<int>{0, 1, 2}));
    std::vector<sr::Ref<BossDropMarker>> markers;
    for (const sr::Ref<BossDropMarker>& marker : *OrvanEngine::Object::FindObjectsOfType<BossDropMarker>())
        if (marker->tracker != nullptr) markers.push_back(marker);
    ASSERT_EQ(markers.size(), 3u);
    std::sort(markers.begin(), markers.end(), [](auto& a, auto& b) { return a->distance < b->distance || a.get() < b.get(); });
    // At 10 units a second a spacing of 0.25 s is 2.5 units of running; a
    // rise and a drop of 1 s are 10 units each, the holds 5, 2.5 and 0. A
    // marker looks at the distance run from the frame after its throw on.
    std::vector<float> appeared(3, -1), landed(3, -1);
    for (int run = 0; run < 40; ++run) {
        Run(1);
        for (size_t i = 0; i < markers.size(); ++i) {
            const sr::Ref<BossDropMarker>& m = markers[i];
            if (m->shown && appeared[i] < 0) appeared[i] = m->distance;
            if (m->landed && landed[i] < 0) landed[i] = m->distance;
        }
    }
    std::sort(appeared.begin(), appeared.end());
    EXPECT_EQ(appeared, (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(landed, (std::vector<float>{25, 25, 25}));
}

TEST_F(BossEncounterTest, WithoutWavesTheBarrageOnlyTurnsTheBossToFaceTheHero) {
    Hero(10.f);
    sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
    auto motion = Add<BossMotion>(boss);
    auto barrage = Add<BossTargetBarrage>(boss);
    barrage->StartBarrage(0.3f);
    std::vector<float> facing;  // the boss's forward along the track, each frame
    for (int i = 0; i < 8; ++i) {
        Run(1);
        facing.push_back((motion->pose.rotation * Vector3::get_forward()).z);
    }
    EXPECT_GT(facing[0], 0.f) << "first along the track";
    EXPECT_NEAR(facing.back(), -1.f, 1e-3f) << "at the end of the move back towards the hero";
    EXPECT_EQ(barrage->thrownLanes->get_Count(), 0);
}

TEST_F(BossEncounterTest, TheEntranceRoarsOnceAndEndsOnTheFirstFramePastItsPath) {
    FakeAudio::Install();
    Add<GameAudioManager>(Make("GameServices"));
    Hero(10.f);
    sr::Ref<OrvanEngine::GameObject> boss = Make("Boss");
    Add<BossMotion>(boss);
    auto audio = Add<BossAudio>(boss);
    audio->entranceVoice = Voice();
    auto entrance = Add<BossEntrance>(boss);
    entrance->set_enabled(false);
    entrance->path = OrvanEngine::AnimationCurve::Straight(0.f, 0.f, 0.25f, 1.f);
    entrance->roarTime = 0.05f;
    entrance->set_enabled(true);
    // The first frame turns it and is t = 0; then 0.1 and 0.2 are on the path.
    Frames(3);
    EXPECT_FALSE(entrance->finished);
    Frame();
    EXPECT_TRUE(entrance->finished) << "t = 0.3 is past the last key";
    EXPECT_EQ(std::vector<std::string>{"entrance"}, Names(audio->played));
    clips.DestroyAll();
}

TEST_F(BossEncounterTest, TheVoicesWithAClipAreWarmedUpAndTheOneArmStepHasItsOwnShot) {
    FakeAudio::Install();
    Add<GameAudioManager>(Make("GameServices"));
    auto sequencer = Add<TutorialSequencer>(Make("Tutorial"));
    sequencer->steps->Add(MakeStep(StepKind::Aiming));
    sequencer->steps->Add(MakeStep(StepKind::OneArmAiming));
    auto audio = Add<BossAudio>(Make("Boss"));
    audio->shotSound = clips.Make();
    audio->oneArmShotSound = clips.Make();
    audio->entranceVoice = Voice();
    audio->mistakeVoice = Voice();
    audio->gestureVoice1 = Voice(false);
    EXPECT_EQ(audio->WarmUpVoices(), 2) << "every localized set that has a clip, and only those";
    for (const sr::Ref<LocalizedClipSet>& set : {audio->entranceVoice, audio->mistakeVoice}) {
        EXPECT_EQ(FakeAudio::Plays(set->clip), 1);
        EXPECT_FALSE(FakeAudio::Sounding(set->clip)) << "stopped at once";
    }
    EXPECT_EQ(audio->played->get_Count(), 0);
    sequencer->Begin();
    audio->PlayShot();
    sequencer->Advance();
    audio->PlayShot();
    EXPECT_EQ(FakeAudio::Plays(audio->shotSound), 1);
    EXPECT_EQ(FakeAudio::Plays(audio->oneArmShotSound), 1);
    audio->PlayGestureReaction(1);
    EXPECT_EQ(Names(audio->played), (std::vector<std::string>{"shot", "one-arm shot"})) << "a gesture without sounds";
    clips.DestroyAll();
}

TEST(ShotTiming, AClipEndsOnItsShotAndARecoveryTooFastIsSkipped) {
    EXPECT_FLOAT_EQ(ShotTiming::LeadSpeed(0.5f, 0.2f), 2.5f);
    EXPECT_FLOAT_EQ(ShotTiming::WaitBefore(0.5f, 2.f), 1.5f);
    EXPECT_FLOAT_EQ(ShotTiming::LeadSpeed(0.5f, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(ShotTiming::LeadSpeed(0.5f, 0.f), 1.f);
    EXPECT_TRUE(ShotTiming::SkipsRecovery(0.6f, 0.3f, 1.5f));
    EXPECT_FALSE(ShotTiming::SkipsRecovery(0.6f, 0.4f, 1.5f));
}

}  // namespace
}  // namespace gametest
