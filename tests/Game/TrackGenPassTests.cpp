// The generator's passes on a small theme: the run start laid within one
// frame, rebuilds over frames with their opening piece, requests that
// arrive during a pass, and equal tracks for equal seeds.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "Game/Scene/SceneSwitcher.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Kits/Pool/BundlePool.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Random.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/EnemyTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TournamentTestSupport.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::LoadedTrackPiece;
using Game::TrackGenerator;
using Game::TrackPiece;
using Game::TrackPieceKind;
using OrvanEngine::GameObject;

// The run summary's "track passes" lines, in order.
std::vector<std::string>& PassLines() { return RunSummaryStub::Appended()["track passes"]; }

class TrackGenPassTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        RunSummaryStub::Install();
        sr::SetDefaultRandomSeed(42);
        sr::Ref<GameObject> host = Make("TrackHost");
        database = Add<Game::TrackDatabase>(host);
        parameters = Add<Game::TrackGenerationParameters>(host);
        parameters->SpecialPieceChance = 0;
        parameters->BonusInsertLimit = 0;
        generator = Add<TrackGenerator>(host);
        Frame();
        database->LoadedTheme = 0;
        for (int32_t kind : {13, 0, 1, 2, 10, 11}) database->LoadedPieces->Add(Prefab(TrackPieceKind(kind)));
        database->DefaultPiece = Prefab(TrackPieceKind::Kind12);
        Game::RunnerTracking::source = [this] { return tracker; };
    }
    void TearDown() override {
        sr::SetDefaultRandomSeed(std::nullopt);
        TrackTest::TearDown();
    }
    // A ten-unit piece prefab of a kind, with three lanes and its anchors.
    sr::Ref<LoadedTrackPiece> Prefab(TrackPieceKind kind) {
        sr::Ref<GameObject> object = Make(("Kind" + std::to_string(int32_t(kind))).c_str());
        sr::Ref<GameObject> lanes = Child(object, "Lanes");
        for (float x : {-2.f, 0.f, 2.f}) MakeSpline({Vector3(x, 0, 0), Vector3(x, 0, 10)}, 0, lanes);
        Child(object, "StartAnchor_3", Vector3(0, 0, 0));
        Child(object, "EndAnchor_3", Vector3(0, 0, 10));
        Add<TrackPiece>(object);
        object->get_transform()->set_position(Vector3(900, 0, 0));
        auto loaded = sr::New<LoadedTrackPiece>();
        loaded->Definition->Kind = kind;
        loaded->ThemeIndex = 0;
        loaded->Prefab = object;
        return loaded;
    }
    // The template generator's object, once.
    void MakeTemplateContent() {
        sr::Ref<GameObject> content = Make("TrackContent");
        templates = Add<Game::TemplateDatabase>(content);
        Add<Game::TemplateParameters>(content);
        Add<Game::TemplateGenerator>(content);
    }
    // A template of any difficulty whose rows each hold one object of the
    // kind on the lane's cell (1 to 3).
    void HoldTemplate(const char* name, Game::TemplateTag tag, Game::TrackObjectKind kind, int32_t rows,
                      int32_t cell = 2) {
        auto made = sr::New<Game::GameplayTemplate>();
        made->Name = sr::Str(name);
        made->DifficultyMin = Game::GameplayTemplate::kUnboundedLow;
        made->DifficultyMax = Game::GameplayTemplate::kUnboundedHigh;
        made->Tags->Add(tag);
        for (int32_t i = 0; i < rows; ++i) {
            auto row = sr::New<Game::TemplateRow>();
            (*row->Cells)[cell] = sr::New<Game::TemplateCell>(sr::New<Game::TemplateElement>(int32_t(kind)));
            made->Rows->Add(row);
        }
        templates->Templates->Add(made);
    }
    std::vector<int32_t> Kinds() const {
        std::vector<int32_t> kinds;
        for (const sr::Ref<TrackPiece>& piece : *generator->ActivePieces) kinds.push_back(int32_t(piece->get_Kind()));
        return kinds;
    }

    sr::Ref<Game::TrackDatabase> database;
    sr::Ref<Game::TemplateDatabase> templates;
    sr::Ref<Game::TrackGenerationParameters> parameters;
    sr::Ref<TrackGenerator> generator;
    sr::Ref<Game::SplineTracker> tracker = sr::New<Game::SplineTracker>();
};

TEST_F(TrackGenPassTest, TheGeneratorsHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(TrackGenerator::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::ContentReady))),
                                    BusHandler(std::string(Game::EventName(Game::Events::RebuildTrackAhead))),
                                    BusHandler(std::string(Game::EventName(Game::Events::TutorialCompleted)))}));
}

TEST_F(TrackGenPassTest, TheRunStartIsLaidWithinTheNextFrame) {
    Game::EventBus::Send<Game::Events::ContentReady>();
    EXPECT_EQ(TrackGenerator::GenerationPhase, 1);
    EXPECT_FALSE(generator->TrackReady);
    Frame();
    EXPECT_TRUE(generator->TrackReady);
    EXPECT_EQ(TrackGenerator::GenerationPhase, 0);
    ASSERT_EQ(PassLines().size(), 1u);  // one pass, one TrackRebuilt

    const std::vector<int32_t> kinds = Kinds();
    ASSERT_GE(kinds.size(), 6u);
    EXPECT_EQ(kinds.front(), 13);
    EXPECT_EQ(kinds[1], 0);  // the run-in to 16
    EXPECT_EQ(kinds[kinds.size() - 2], 10);
    EXPECT_EQ(kinds.back(), 12);
    EXPECT_TRUE(generator->LastPiece->PlacementFlag);
    int alternating = 0;
    for (int32_t kind : kinds) alternating += kind == 1 || kind == 2;
    EXPECT_GE(alternating, 1);
    EXPECT_GE(generator->LengthAhead, 200.f);
    // Each piece starts where the one before it ends.
    for (const sr::Ref<TrackPiece>& piece : *generator->ActivePieces) {
        if (piece->Next == nullptr) continue;
        EXPECT_NEAR(piece->Next->StartDistance, piece->StartDistance + piece->get_MiddleLane()->get_Length(), 1e-4f);
        const Vector3 end = piece->get_MiddleLane()->GetPose(piece->get_MiddleLane()->get_Length()).position;
        EXPECT_LT(Vector3::Distance(end, piece->Next->get_MiddleLane()->GetPose(0.f).position), 1e-4f);
    }
    EXPECT_NE(PassLines()[0].find("seed=" + std::to_string(generator->Seed) + " phase=1 pieces=" +
                                  std::to_string(kinds.size()) + " digest="),
              std::string::npos)
        << PassLines()[0];
}

// A run start is laid at once with its sections past the first hidden:
// each is shown as the hero's tracker reaches the piece before it, and the
// queue that switches the pieces' renderers and objects is taken on over
// the next frames, as during a pass spread over frames (left queued, the
// deck and the obstacles past the first section stayed hidden).
TEST_F(TrackGenPassTest, TheRunStartsLaterSectionsAreShownAsTheHeroReachesThem) {
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::TrackGeneratorNames::SectionActivationFeature, true);
    Game::EventBus::Send<Game::Events::ContentReady>();
    Frame();
    ASSERT_TRUE(generator->TrackReady);
    const auto& pieces = *generator->ActivePieces;
    int32_t hidden = 0;
    while (hidden < pieces.get_Count() && pieces[hidden]->Visible) ++hidden;
    ASSERT_GE(hidden, 2);
    ASSERT_LT(hidden, pieces.get_Count());
    EXPECT_FALSE(generator->Processor->HasWork());
    for (const int32_t on : {hidden - 2, hidden - 1}) {
        tracker->set_Spline(pieces[on]->get_MiddleLane());
        tracker->Restart(1.f);
        tracker->Activate();
        Frame();
    }
    EXPECT_TRUE(pieces[hidden]->Visible);
    for (int i = 0; i < 30 && generator->Processor->HasWork(); ++i) Frame();
    EXPECT_FALSE(generator->Processor->HasWork());
}

TEST_F(TrackGenPassTest, EqualSeedsLayEqualTracks) {
    std::vector<std::string> lines;
    for (int run = 0; run < 2; ++run) {
        Game::EventBus::Send<Game::Events::ContentReady>();
        Frames(2);
    }
    ASSERT_EQ(PassLines().size(), 2u);
    EXPECT_EQ(PassLines()[0], PassLines()[1]);
    sr::SetDefaultRandomSeed(43);
    Game::EventBus::Send<Game::Events::ContentReady>();
    Frames(2);
    ASSERT_EQ(PassLines().size(), 3u);
    EXPECT_NE(PassLines()[2], PassLines()[0]);
}

TEST_F(TrackGenPassTest, ARebuildLaysAScaledOpeningPieceOverFramesAndOneDuringARunStartIsDropped) {
    Game::EventBus::Send<Game::Events::ContentReady>();
    Game::EventBus::Send<Game::Events::RebuildTrackAhead>(sr::New<Game::TrackRebuildRequest>(2.5f, 1, 0, 0));
    Frames(20);
    EXPECT_EQ(PassLines().size(), 1u);

    Game::EventBus::Send<Game::Events::RebuildTrackAhead>(sr::New<Game::TrackRebuildRequest>(2.5f, 1, 0, 0));
    EXPECT_EQ(TrackGenerator::GenerationPhase, 2);
    Frame();
    EXPECT_FALSE(generator->TrackReady && PassLines().size() == 2u);  // spread over frames
    ASSERT_TRUE(FramesUntil([&] { return TrackGenerator::GenerationPhase == 0; }, 2000));
    ASSERT_EQ(PassLines().size(), 2u);
    EXPECT_NE(PassLines()[1].find("phase=2"), std::string::npos);
    const std::vector<int32_t> kinds = Kinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], 12);
    EXPECT_EQ((*generator->ActivePieces)[0]->get_transform()->get_localScale(), Vector3(1, 2.5f, 1));
    EXPECT_EQ(kinds[1], 11);
}

TEST_F(TrackGenPassTest, ARunStartAskedDuringARebuildWaitsForIt) {
    Game::EventBus::Send<Game::Events::ContentReady>();
    Frame();
    Game::EventBus::Send<Game::Events::RebuildTrackAhead>(sr::New<Game::TrackRebuildRequest>(0.f, 1, 0, 0));
    Game::EventBus::Send<Game::Events::ContentReady>();
    ASSERT_TRUE(FramesUntil([&] { return PassLines().size() == 3u; }, 2000));
    EXPECT_NE(PassLines()[1].find("phase=2"), std::string::npos);
    EXPECT_NE(PassLines()[2].find("phase=1"), std::string::npos);
}

// The work queue makes no step while the budget is spent, so the budget
// here is spent at every other look.
TEST_F(TrackGenPassTest, ARebuildSpreadOverFramesLaysWhatItLaysAtOnce) {
    MakeTemplateContent();
    HoldTemplate("Left", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyA, 9, 1);
    HoldTemplate("Right", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyB, 5, 3);
    HoldTemplate("End", Game::TemplateTag::End, Game::TrackObjectKind::Spring, 3);
    Frame();
    int looks = 0;
    Game::FrameBudget::exceeded = [&looks] { return ++looks % 2 == 0; };
    std::vector<uint64_t> digests;
    for (bool async : {false, true}) {
        generator->Random = sr::New<System::Random>(7);
        generator->GeneratedLength = 0;
        generator->PreRunLength = 0;
        TrackGenerator::GenerationPhase = 2;
        generator->BeginBuild(1, 1, 0, async, 2.5f);
        ASSERT_TRUE(FramesUntil([&] { return TrackGenerator::GenerationPhase == 0; }, 3000)) << async;
        digests.push_back(generator->Digest());
    }
    EXPECT_EQ(digests[0], digests[1]);
}

TEST_F(TrackGenPassTest, EverySeedJoinsItsPiecesAndKeepsItsTriggersOnTheTrack) {
    database->LoadedPieces->Add(Prefab(TrackPieceKind::Kind3));
    for (int32_t seed = 0; seed < 1000; seed += 7) {
        SCOPED_TRACE(seed);
        sr::SetDefaultRandomSeed(seed);
        Game::EventBus::Send<Game::Events::ContentReady>();
        Frame();
        ASSERT_EQ(TrackGenerator::GenerationPhase, 0);
        for (const sr::Ref<TrackPiece>& piece : *generator->ActivePieces) {
            if (piece->Next == nullptr) continue;
            const float length = piece->get_MiddleLane()->get_Length();
            ASSERT_NEAR(piece->Next->StartDistance, piece->StartDistance + length, 1e-4f);
            const Vector3 end = piece->get_MiddleLane()->GetPose(length).position;
            ASSERT_LT(Vector3::Distance(end, piece->Next->get_MiddleLane()->GetPose(0.f).position), 1e-4f);
        }
        generator->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>&) {
            EXPECT_GE(distance, 0.f);
            EXPECT_LE(distance, generator->GeneratedLength);
        });
    }
}

// A restart opens with a template when the difficulty at the run's length
// lies below a draw over the curve's values. With no stretch of templates
// the pass's only other one is its last, 200 ahead.
TEST_F(TrackGenPassTest, ARestartOpensWithATemplateWhenTheDifficultyLiesBelowADrawOverItsCurve) {
    MakeTemplateContent();
    HoldTemplate("Intro", Game::TemplateTag::Introduction, Game::TrackObjectKind::Spring, 2);
    HoldTemplate("Ordinary", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyA, 2);
    parameters->TemplateStretchLength = 0;
    sr::Ref<Game::Difficulty> difficulty = Add<Game::Difficulty>(Make("Difficulty"));
    Frame();
    struct Case {
        float startValue, endValue;
        bool opensWithTemplate;
    };
    for (const Case& c : {Case{0.f, 10.f, true}, Case{10.f, 0.f, false}}) {
        SCOPED_TRACE(c.startValue);
        difficulty->normalCurve = difficulty->easyCurve =
            OrvanEngine::AnimationCurve::Straight(0.f, c.startValue, 100000.f, c.endValue);
        generator->Random = sr::New<System::Random>(7);
        generator->PreRunLength = 0;
        generator->TemplateCount = 0;
        TrackGenerator::GenerationPhase = 2;
        generator->BeginBuild(1, 1, 0, false, 0);
        ASSERT_TRUE(FramesUntil([&] { return TrackGenerator::GenerationPhase == 0; }, 10));
        float first = -1;
        generator->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>& trigger) {
            if (first < 0 && trigger->Kind != Game::TrackTrigger::kOpenSide) first = distance;
        });
        ASSERT_GE(first, 0.f);
        EXPECT_EQ(first < 100.f, c.opensWithTemplate) << first;
    }
}

TEST_F(TrackGenPassTest, TheRunsSeedRestartsTheEnginesSharedDraws) {
    std::vector<float> after;
    for (int run = 0; run < 2; ++run) {
        OrvanEngine::Random::get_value();  // a sequence elsewhere before the run
        generator->StartRun(5);
        Frame();
        after.push_back(OrvanEngine::Random::get_value());
    }
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(generator->Seed, 5);
}

// One line per seed: the pass's digest and the run's next draw, which
// moves whenever a pass makes one draw more or less. The file is written
// only by scripts/regen-track-digests.
TEST_F(TrackGenPassTest, TheRunStartsOfThreeSeedsMatchTheirGoldenDigests) {
    database->LoadedPieces->Add(Prefab(TrackPieceKind::Kind3));
    MakeTemplateContent();
    HoldTemplate("Left", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyA, 5, 1);
    HoldTemplate("Right", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyB, 3, 3);
    HoldTemplate("Middle", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyA, 7);
    HoldTemplate("End", Game::TemplateTag::End, Game::TrackObjectKind::Spring, 3);
    Frame();
    std::string lines;
    for (int32_t seed : {0, 1, 999}) {
        generator->StartRun(seed);
        Frame();
        ASSERT_TRUE(generator->TrackReady) << seed;
        char line[96];
        std::snprintf(line, sizeof line, "seed=%d digest=%016llx next=%d\n", seed,
                      static_cast<unsigned long long>(generator->Digest()), generator->Random->Next());
        lines += line;
    }
    const std::string goldenPath = std::string(ORVAN_SOURCE_DIR) + "/tests/Game/Golden/TrackDigests.txt";
    if (const char* writeTo = std::getenv("ORVAN_WRITE_TRACK_DIGESTS"); writeTo != nullptr) {
        std::ofstream(writeTo) << lines;
        return;
    }
    std::ifstream golden(goldenPath);
    ASSERT_TRUE(golden) << goldenPath;
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lines, expected);
}

TEST_F(TrackGenPassTest, TheSceneSwitchChanceFollowsTheSwitchesAndRebuildsSoFar) {
    for (int32_t i = 0; i < 10; ++i) {
        (*parameters->ChanceTableA)[i] = 0.01f * float(i);
        (*parameters->ChanceTableB)[i] = 0.1f + 0.01f * float(i);
    }
    for (int32_t i = 0; i < 5; ++i) (*parameters->ChanceAddTable)[i] = 0.001f * float(i + 1);
    parameters->ChanceBonus = 0.5f;
    generator->Random = sr::New<System::Random>(3);
    struct Case {
        int32_t switches, rebuilds, runsWithout, tutorialDone;
        float chance;
    };
    Game::SceneSwitcher::zoneOneAllowed = true;
    for (const Case& c : {Case{0, 1, 2, 0, 0.01f + 0.002f + 0.5f}, Case{0, 3, 0, 1, 0.03f}, Case{1, 12, 0, 1, 0.19f},
                          Case{1, 0, 7, 0, 0.1f}, Case{2, 0, 0, 0, 0.f}}) {
        SCOPED_TRACE(c.switches * 100 + c.rebuilds);
        generator->SceneSwitchesThisRun = c.switches;
        generator->RebuildsSinceSwitch = c.rebuilds;
        generator->RunsWithoutSwitch = c.runsWithout;
        Game::PlayerStats::SetStat(Game::Stats::TutorialCompleted, c.tutorialDone);
        generator->RollSceneSwitchChance();
        EXPECT_NEAR(generator->SceneSwitchChance, c.chance, 1e-6f);
        EXPECT_EQ(generator->SceneSwitchOffered, generator->SceneSwitchRoll < c.chance);
        if (c.switches == 2) EXPECT_EQ(generator->SceneSwitchRoll, 0.f);
    }
    Game::SceneSwitcher::zoneOneAllowed = false;
    generator->SceneSwitchesThisRun = 0;
    generator->RollSceneSwitchChance();
    EXPECT_FALSE(generator->SceneSwitchOffered);

    generator->SceneSwitchesThisRun = 1;
    generator->RunsWithoutSwitch = 4;
    generator->ResetSwitchCounters();
    EXPECT_EQ(generator->RunsWithoutSwitch, 0);
    generator->ResetSwitchCounters();
    EXPECT_EQ(generator->RunsWithoutSwitch, 1);
    EXPECT_EQ(generator->RebuildsSinceSwitch, 0);
}

TEST_F(TrackGenPassTest, TheSwitchIsNeverOfferedOnTheExcludedDeviceInATournamentOrWithARewardPending) {
    (*parameters->ChanceTableA)[0] = 2.f;  // offered whenever it may be
    generator->Random = sr::New<System::Random>(3);
    Game::SceneSwitcher::zoneOneAllowed = true;
    generator->SceneSwitchesThisRun = generator->RebuildsSinceSwitch = generator->RunsWithoutSwitch = 0;
    generator->RollSceneSwitchChance();
    EXPECT_TRUE(generator->SceneSwitchOffered);
    const auto tournament = MakeTournament(Make("Tournament"), Game::TournamentState::Idle);
    for (int check = 0; check < 3; ++check) {
        Game::DeviceAndRewards::generation = check == 0 ? 9 : 0;
        tournament->state = check == 1 ? Game::TournamentState::MatchRunning : Game::TournamentState::Idle;
        Game::DeviceAndRewards::hasPlayerRecord = Game::DeviceAndRewards::rewardFlagB = check == 2;
        Game::DeviceAndRewards::playerStatus = 1;
        generator->RollSceneSwitchChance();
        EXPECT_FALSE(generator->SceneSwitchOffered) << check;
    }
}

TEST_F(TrackGenPassTest, ATournamentRunTakesTheMatchSeedAndANegativeOneAsItsAbsoluteValue) {
    const auto tournament = MakeTournament(Make("Tournament"), Game::TournamentState::MatchReady);
    for (auto [seed, taken] : {std::pair{5, 5}, std::pair{-7, 7}, std::pair{INT32_MIN, INT32_MAX}}) {
        tournament->matchSeed = seed;
        EXPECT_EQ(TrackGenerator::RunSeed(), taken) << seed;
    }
    tournament->state = Game::TournamentState::ResultSubmitted;
    const int32_t drawn = TrackGenerator::RunSeed();
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 1000);
}

TEST_F(TrackGenPassTest, EnteringAnotherThemeCountsItsCategoryInThePlayersStatistics) {
    struct Case {
        int32_t category;
        std::vector<int32_t> stats;
    };
    const std::vector<int32_t> watched{38, 39, 40, 41, 42, 43, 138, 139};
    for (const Case& c : {Case{0, {39, 42}}, Case{1, {38, 41}}, Case{2, {40, 43}}, Case{3, {}}, Case{5, {138, 139}}}) {
        database->Themes = Game::TrackDatabase::ThemeList::New();
        auto theme = sr::New<Game::TrackTheme>();
        theme->Category = c.category;
        database->Themes->Add(theme);
        for (int32_t stat : watched) Game::PlayerStats::SetStat(stat, 0);
        generator->RecordThemeEntered(0);  // no piece laid yet: every theme is another
        for (int32_t stat : watched) {
            const bool counted = std::find(c.stats.begin(), c.stats.end(), stat) != c.stats.end();
            EXPECT_EQ(Game::PlayerStats::GetStat(stat), counted ? 1 : 0) << c.category << " " << stat;
        }
    }
}

TEST_F(TrackGenPassTest, HidingTheTrackTakesItsLayersOutOfTheCameraAndShowingPutsThemBack) {
    sr::Ref<OrvanEngine::Camera> camera = Add<OrvanEngine::Camera>(Make("TrackCamera"));
    camera->set_cullingMask(0x1 | 0x3000);
    sr::Ref<GameObject> targetObject = Make("CullingTarget");
    TagHeroObject(targetObject->GetInstanceID(), "CullingTarget");
    sr::Ref<OrvanEngine::Camera> target = Add<OrvanEngine::Camera>(targetObject);
    target->set_cullingMask(0x6);
    generator->TrackCamera = camera;
    generator->CameraTrackMask = 0x7000;
    generator->CullingTrackMask = 0x4;
    generator->SetTrackHidden(true);
    EXPECT_EQ(camera->get_cullingMask(), 0x1);
    EXPECT_EQ(target->get_cullingMask(), 0x2);
    generator->SetTrackHidden(false);
    EXPECT_EQ(camera->get_cullingMask(), 0x7001);
    EXPECT_EQ(target->get_cullingMask(), 0x6);
    EXPECT_EQ(TrackGenerator::LayerBit("NoSuchLayer"), int32_t(1u << 31));  // -1 modulo 32
}

TEST_F(TrackGenPassTest, TheRunStartTakesTheThemesPoolAndLaysTemplatesEndingWithTheEndTemplate) {
    sr::Ref<GameObject> poolHost = Make("ThemePools");
    sr::Ref<PoolKit::BundlePool> pool = Add<PoolKit::BundlePool>(poolHost);
    pool->loadsFromBundle = false;
    generator->ThemePools = TrackGenerator::ThemePoolArray::New(1);
    (*generator->ThemePools)[0] = pool;
    MakeTemplateContent();
    HoldTemplate("Enemies", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyA, 6);
    HoldTemplate("Springs", Game::TemplateTag::End, Game::TrackObjectKind::Spring, 3);
    Frame();
    Game::EventBus::Send<Game::Events::ContentReady>();
    Frame();
    ASSERT_TRUE(generator->TrackReady);
    EXPECT_EQ(generator->ThemePool.get(), pool.get());
    std::vector<int32_t> kinds;
    float lastEnemy = -1, firstSpring = -1;
    generator->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>& trigger) {
        if (trigger->Kind == int32_t(Game::TrackObjectKind::EnemyA)) lastEnemy = distance;
        if (trigger->Kind == int32_t(Game::TrackObjectKind::Spring)) {
            if (firstSpring < 0) firstSpring = distance;
            kinds.push_back(trigger->Kind);
        }
    });
    EXPECT_EQ(kinds.size(), 3u);  // one end template
    EXPECT_GT(lastEnemy, 16.f);   // templates come after the run-in
    EXPECT_GE(firstSpring, lastEnemy);
    const std::vector<int32_t> pieces = Kinds();
    EXPECT_EQ(pieces[pieces.size() - 2], 10);
    EXPECT_EQ(pieces.back(), 12);
}

TEST_F(TrackGenPassTest, AZonesResourcesAreUnloadedByAPassThatChangesTheThemeOnly) {
    sr::Ref<PoolKit::BundlePool> pool = Add<PoolKit::BundlePool>(Make("ThemePools"));
    pool->loadsFromBundle = false;
    generator->ThemePools = TrackGenerator::ThemePoolArray::New(1);
    (*generator->ThemePools)[0] = pool;
    Game::ZoneResources::Register(Make("ZoneAsset"));
    Game::EventBus::Send<Game::Events::ContentReady>();  // the first pass takes a theme
    Frame();
    ASSERT_TRUE(generator->TrackReady);
    EXPECT_EQ(Game::ZoneResources::get_Count(), 0);
    Game::ZoneResources::Register(Make("ZoneAsset"));
    Game::EventBus::Send<Game::Events::ContentReady>();  // the same theme again
    Frame();
    ASSERT_TRUE(generator->TrackReady);
    EXPECT_EQ(Game::ZoneResources::get_Count(), 1);
    Game::ZoneResources::held = nullptr;
}

TEST_F(TrackGenPassTest, AGuidedRunsStageEndsAtItsFirstRebuildWhichCompletesTheTutorial) {
    const sr::Ref<Game::TrackTutorial> tutorial = SetTutorialInPlay(true);
    Game::EventBus::Send<Game::Events::ContentReady>();
    Frame();
    EXPECT_TRUE(Game::TrackTutorial::get_IsInPlay());  // the run start does not end the stage
    EXPECT_TRUE(tutorial->runActive);
    Game::EventBus::Send<Game::Events::RebuildTrackAhead>(sr::New<Game::TrackRebuildRequest>(0.f, 1, 0, 0));
    EXPECT_FALSE(Game::TrackTutorial::get_IsInPlay());
    EXPECT_EQ(tutorial->stageIndex, 1);
    const auto saved = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str("TutorialDone"));
    ASSERT_NE(saved.get(), nullptr);
    EXPECT_EQ(saved->value->ToUtf8(), "1");
}

}  // namespace
}  // namespace gametest

// The tutorial's pass.
namespace gametest {
namespace {

TEST_F(TrackGenPassTest, ATutorialPassLaysItsStepsLengthOfTutorialTemplatesAndEndsAtItsFirstTimedStep) {
    MakeTemplateContent();
    HoldTemplate("Ordinary", Game::TemplateTag::Ordinary, Game::TrackObjectKind::EnemyA, 4);
    // The steps' tutorial templates start at the boss's one.
    HoldTemplate("Warm-up", Game::TemplateTag::Tutorial, Game::TrackObjectKind::EnemyB, 4);
    HoldTemplate(Game::TutorialSequencer::FirstBossTemplate.data(), Game::TemplateTag::Tutorial,
                 Game::TrackObjectKind::Spring, 4);
    sr::Ref<Game::CharacterHandling> handling = Add<Game::CharacterHandling>(Make("Handling"));
    handling->baseSpeed = 20.f;
    // Two units of running at 20 are 40 units of track; the drills end it.
    auto sequencer = Add<Game::TutorialSequencer>(Make("Tutorial"));
    sequencer->steps->Add(MakeStep(Game::StepKind::Idle, 2));
    sequencer->steps->Add(MakeStep(Game::StepKind::Entrance, 5));
    sequencer->steps->Add(MakeStep(Game::StepKind::Drills));
    // Steps whose placements leave nothing out.
    for (const sr::Ref<Game::SequenceStep>& step : *sequencer->steps) step->valueA = 0;
    Frame();
    Game::PlayerCharacter::set_Handling(handling);
    Game::EventBus::Send<Game::Events::ContentReady>();
    Frame();
    ASSERT_TRUE(generator->TrackReady);
    EXPECT_TRUE(sequencer->Running);
    EXPECT_EQ(sequencer->CurrentIndex, 0);
    float lastSpring = -1, firstEnemy = -1;
    bool warmUp = false;
    generator->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>& trigger) {
        warmUp = warmUp || trigger->Kind == int32_t(Game::TrackObjectKind::EnemyB);
        if (trigger->Kind == int32_t(Game::TrackObjectKind::Spring)) lastSpring = distance;
        if (trigger->Kind == int32_t(Game::TrackObjectKind::EnemyA) && firstEnemy < 0) firstEnemy = distance;
    });
    const float used = (*sequencer->steps)[0]->usedLength;
    EXPECT_GE(used, 40.f) << "the step's length at the hero's speed";
    EXPECT_LT(used, 60.f) << "and one template more at most";
    EXPECT_GT(lastSpring, 16.f) << "the step's tutorial templates after the run-in";
    EXPECT_GT(firstEnemy, lastSpring) << "then one ordinary template, as a pass ends";
    EXPECT_FALSE(warmUp);
    EXPECT_EQ((*sequencer->steps)[1]->usedLength, used) << "a step that keeps the count shares the length";
}

}  // namespace
}  // namespace gametest
