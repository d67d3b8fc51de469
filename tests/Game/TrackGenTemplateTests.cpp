// Gameplay templates: the preparation of authored rows (barrier sections
// and their spacers, approach marks, joined patterns), the range texts and
// tagged lookups, the generator's choice by tag and difficulty and its
// length filling, and the laying of rows on pieces with their records,
// distance markers and ring trail.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Game/Boosts/PowerupSpawner.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Rings/CurrencyPickupSchedule.h"
#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/ContentPacks/PackTokenPlanner.h"
#include "Game/Online/ContentPacks/PackToken.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateInstance.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackRunReport.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/PrefabPool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::GameplayTemplate;
using Game::TemplateCell;
using Game::TemplateElement;
using Game::TemplateRow;
using Game::TemplateTag;
using Game::TrackObjectKind;
using OrvanEngine::GameObject;

constexpr int32_t kBarrier = int32_t(TrackObjectKind::Barrier);
constexpr int32_t kTrail = int32_t(TrackObjectKind::TrailLane);
constexpr int32_t kSpring = int32_t(TrackObjectKind::Spring);
constexpr int32_t kEnemyA = int32_t(TrackObjectKind::EnemyA);

sr::Ref<TemplateCell> Cell(int32_t kind) {
    return kind == 0 ? sr::New<TemplateCell>() : sr::New<TemplateCell>(sr::New<TemplateElement>(kind));
}

// A row of three lanes between empty sides.
sr::Ref<TemplateRow> TemplateRowOf(int32_t left, int32_t middle, int32_t right) {
    return sr::New<TemplateRow>(Cell(0), Cell(left), Cell(middle), Cell(right), Cell(0));
}

sr::Ref<GameplayTemplate> Template(const char* name, std::vector<sr::Ref<TemplateRow>> rows,
                                   std::initializer_list<TemplateTag> tags = {TemplateTag::Ordinary},
                                   float low = GameplayTemplate::kUnboundedLow,
                                   float high = GameplayTemplate::kUnboundedHigh) {
    auto made = sr::New<GameplayTemplate>();
    made->Name = sr::Str(name);
    for (const sr::Ref<TemplateRow>& row : rows) made->Rows->Add(row);
    for (TemplateTag tag : tags) made->Tags->Add(tag);
    made->DifficultyMin = low;
    made->DifficultyMax = high;
    GameplayTemplate::Prepare(made, 16);
    return made;
}

std::vector<sr::Ref<TemplateRow>> Rows(int32_t count, int32_t left, int32_t middle, int32_t right) {
    std::vector<sr::Ref<TemplateRow>> rows;
    for (int32_t i = 0; i < count; ++i) rows.push_back(TemplateRowOf(left, middle, right));
    return rows;
}

TEST(TrackGenTemplate, PreparationMakesBarrierSectionsWithASpacerAndCountsSpringsAndBarriers) {
    sr::Ref<GameplayTemplate> prepared = Template("Sections", {TemplateRowOf(kBarrier, kBarrier, kBarrier), TemplateRowOf(0, kSpring, 0),
                                                               TemplateRowOf(0, 0, 0), TemplateRowOf(kBarrier, kBarrier, kBarrier),
                                                               TemplateRowOf(0, kTrail, 0)});
    std::vector<int32_t> kinds;
    for (const sr::Ref<TemplateRow>& row : *prepared->Rows) kinds.push_back(row->Kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 2, 2, 0, 1, 0}));
    EXPECT_EQ(prepared->SpringCount, 1);
    EXPECT_TRUE(prepared->HasBarrier);
    EXPECT_TRUE(prepared->Row(3)->IsBreak());
    EXPECT_FALSE(Template("Plain", Rows(2, 0, kTrail, 0))->HasBarrier);
}

TEST(TrackGenTemplate, OnlyTheSamePatternOnAllThreeLanesIsJoined) {
    struct Case {
        int32_t left, middle, right;
        bool joined;
    };
    for (const Case& c : {Case{0x20, 0x20, 0x20, true}, Case{0x20, 0x20, 0x40, false}, Case{0x8, 0x8, 0x8, false}}) {
        sr::Ref<GameplayTemplate> prepared = Template("Joined", {TemplateRowOf(c.left, c.middle, c.right)});
        for (int32_t slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(prepared->Row(0)->Cell(slot)->Primary->Joined, c.joined) << c.left << " " << c.right;
    }
}

TEST(TrackGenTemplate, TheLastSixteenCellsOfEachLaneBarrierRunAreMarked) {
    std::vector<sr::Ref<TemplateRow>> rows = Rows(20, kBarrier, 0, 0);
    rows.push_back(TemplateRowOf(0, 0, 0));
    for (const sr::Ref<TemplateRow>& row : Rows(5, kBarrier, 0, 0)) rows.push_back(row);
    sr::Ref<GameplayTemplate> prepared = Template("Runs", rows);
    for (int32_t i = 0; i < prepared->RowCount(); ++i) {
        const bool marked = (i >= 4 && i < 20) || i > 20;
        EXPECT_EQ(prepared->Row(i)->Cell(1)->Marked, marked) << i;
        EXPECT_FALSE(prepared->Row(i)->Cell(3)->Marked) << i;
    }
}

TEST(TrackGenTemplate, RangeTextsRoundInwardAndNameUnboundedSides) {
    struct Case {
        float low, high;
        const char* text;
    };
    for (const Case& c : {Case{2.2f, 7.9f, "3..7"}, Case{5.f, 5.5f, "5"}, Case{4.f, 4.9f, "4"},
                          Case{GameplayTemplate::kUnboundedLow, GameplayTemplate::kUnboundedHigh, "any"},
                          Case{GameplayTemplate::kUnboundedLow, 3.5f, "any..3"}}) {
        auto made = sr::New<GameplayTemplate>();
        made->DifficultyMin = c.low;
        made->DifficultyMax = c.high;
        EXPECT_EQ(made->RangeText()->ToUtf8(), c.text) << c.low << " " << c.high;
    }
    auto made = sr::New<GameplayTemplate>();
    EXPECT_FALSE(made->AcceptsDifficulty(100.f));  // the default range 100/100 accepts nothing
}

TEST(TrackGenTemplate, ElementTextsAndPatternDrawsFollowTheKindsFlags) {
    EXPECT_EQ(sr::New<TemplateElement>(kSpring)->ToString()->ToUtf8(), "Spring");
    EXPECT_EQ(sr::New<TemplateElement>(3, 1)->ToString()->ToUtf8(), "Enemies:1");
    EXPECT_EQ(sr::New<TemplateElement>(0x3000)->ToString()->ToUtf8(), "Unknown");
    auto random = sr::New<System::Random>(3);
    std::vector<int32_t> seen(3, 0);
    for (int i = 0; i < 300; ++i) {
        const int32_t flag = GameplayTemplate::RandomPattern(0x200 | 0x10 | 0x8 | kEnemyA, random);
        ASSERT_TRUE(flag == 0x8 || flag == 0x10 || flag == 0x200) << flag;
        ++seen[flag == 0x8 ? 0 : flag == 0x10 ? 1 : 2];
    }
    for (int32_t count : seen) EXPECT_GT(count, 60);
    EXPECT_EQ(GameplayTemplate::RandomPattern(kEnemyA, random), 0);
}

class TrackGenTemplateTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        RunSummaryStub::Install();  // the capsules placed are listed
        sr::Ref<GameObject> host = Make("TrackHost");
        Add<Game::TrackDatabase>(host);
        Add<Game::TrackGenerationParameters>(host);
        track = Add<Game::TrackGenerator>(host);
        sr::Ref<GameObject> content = Make("TrackContent");
        database = Add<Game::TemplateDatabase>(content);
        parameters = Add<Game::TemplateParameters>(content);
        generator = Add<Game::TemplateGenerator>(content);
        Frame();
        track->ResetChain();
        track->Triggers = sr::New<Game::TrackTriggerList>();
        generator->LaneSource = track;
        generator->Reset(sr::New<System::Random>(7), true, -1);
    }
    void Hold(std::initializer_list<sr::Ref<GameplayTemplate>> templates) {
        for (const sr::Ref<GameplayTemplate>& entry : templates) database->Templates->Add(entry);
    }
    // A straight piece of the kind, its lanes the given length, laid on the chain.
    sr::Ref<Game::TrackPiece> Lay(Game::TrackPieceKind kind, float length) {
        sr::Ref<GameObject> object = Make("Deck");
        sr::Ref<GameObject> lanes = Child(object, "Lanes");
        for (float x : {-2.f, 0.f, 2.f}) MakeSpline({Vector3(x, 0, 0), Vector3(x, 0, length)}, 0, lanes);
        Child(object, "StartAnchor_3", Vector3(0, 0, 0));
        Child(object, "EndAnchor_3", Vector3(0, 0, length));
        Add<Game::TrackPiece>(object);
        object->get_transform()->set_position(Vector3(500, 0, 0));
        auto loaded = sr::New<Game::LoadedTrackPiece>();
        loaded->Definition->Kind = kind;
        loaded->Prefab = object;
        sr::Ref<Game::TrackPiece> piece = track->SpawnPiece(loaded, false, 1.f);
        sr::Coro wait = track->WaitForSplines(piece);
        for (int i = 0; i < 10 && wait.MoveNext(); ++i) Frame();
        track->CommitPiece(piece);
        return piece;
    }
    // The records as (kind, side, distance), in distance order.
    struct Record {
        int32_t kind;
        int32_t side;
        float distance;
        bool hasObject;
    };
    std::vector<Record> Records() const {
        std::vector<Record> records;
        track->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>& trigger) {
            auto* object = dynamic_cast<Game::ObjectTrigger*>(trigger.get());
            records.push_back({trigger->Kind, int32_t(trigger->Value), distance,
                               object != nullptr && object->GetObject() != nullptr});
        });
        return records;
    }

    // A current pack of target 1 with its offer item and one token of its
    // own in the pack's pool, while a run's track is being laid; its
    // planner allows a token from the start, the daily tokens far away.
    sr::Ref<Game::PackTokenPlanner> PackTokenDue() {
        const auto packs = Make("ContentPacks");
        packs->SetActive(false);
        const auto packPool = Add<Game::PackPool>(Make("PackPool"));
        packPool->Pool = Add<PoolKit::SpawnPool>(packPool->get_gameObject());
        const auto manager = Add<Game::BundleManager>(packs);
        manager->PackPool = packPool;
        const sr::Ref<Game::PlayerRecord> pack = MakeActivePack(manager, 1);
        pack->OfferEntry = sr::New<Game::StoreItem>();
        auto tokenPrefab = Make("DemoToken");
        Add<Game::PackToken>(tokenPrefab)->PackId = sr::Str("demo");
        pack->PlacedObjects->Add(tokenPrefab->GetComponent<Game::PackToken>());
        packPool->AddPool(tokenPrefab->get_transform());
        auto planner = Add<Game::PackTokenPlanner>(Make("Planner"));
        const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
        Game::GameFlowManager::Instance = flow;
        flow->currentState = flow->requestedState = Game::GameFlowState::Playing;
        Frame();
        planner->NextDistance = 0.f;
        Game::DailyChallenges::set_LastSpawnDistance(10000.f);
        Game::DailyChallenges::set_NextSpawnDistance(10000.f);
        return planner;
    }

    sr::Ref<Game::TrackGenerator> track;
    sr::Ref<Game::TemplateDatabase> database;
    sr::Ref<Game::TemplateParameters> parameters;
    sr::Ref<Game::TemplateGenerator> generator;
};

TEST_F(TrackGenTemplateTest, TaggedLookupsFallBackToTheFirstTemplateAndRandomPicksAvoidThePrevious) {
    sr::Ref<GameplayTemplate> a = Template("A", Rows(1, 0, kTrail, 0));
    sr::Ref<GameplayTemplate> b = Template("B", Rows(1, 0, kTrail, 0), {TemplateTag::End});
    sr::Ref<GameplayTemplate> c = Template("C", Rows(1, 0, kTrail, 0), {TemplateTag::End});
    Hold({a, b, c});
    EXPECT_EQ(database->CountWithTag(TemplateTag::End), 2);
    EXPECT_EQ(database->GetWithTag(TemplateTag::End, 1).get(), c.get());
    EXPECT_EQ(database->GetWithTag(TemplateTag::End, 2).get(), a.get());
    EXPECT_EQ(database->IndexOf(c), 2);
    auto random = sr::New<System::Random>(1);
    auto pair = Game::TemplateDatabase::TemplateList::New();
    pair->Add(a);
    pair->Add(b);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Game::TemplateDatabase::PickRandomDifferent(pair, random, a).get(), b.get());
    auto single = Game::TemplateDatabase::TemplateList::New();
    single->Add(a);
    EXPECT_EQ(Game::TemplateDatabase::PickRandomDifferent(single, random, a).get(), a.get());
    EXPECT_EQ(Game::TemplateDatabase::PickRandomDifferent(Game::TemplateDatabase::TemplateList::New(), random, a).get(),
              nullptr);
}

TEST_F(TrackGenTemplateTest, PicksNeverRepeatTheLastAndBonusTemplatesComeInTurn) {
    sr::Ref<GameplayTemplate> a = Template("A", Rows(1, 0, kTrail, 0));
    sr::Ref<GameplayTemplate> x = Template("X", Rows(1, 0, kTrail, 0), {TemplateTag::Bonus});
    sr::Ref<GameplayTemplate> b = Template("B", Rows(1, 0, kTrail, 0));
    sr::Ref<GameplayTemplate> y = Template("Y", Rows(1, 0, kTrail, 0), {TemplateTag::Bonus});
    Hold({a, x, b, y});
    sr::Ref<GameplayTemplate> last;
    for (int i = 0; i < 30; ++i) {
        sr::Ref<Game::TemplateInstance> next = generator->Next(TemplateTag::Ordinary, 0, 0.f);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->Template.get(), last.get()) << i;
        last = next->Template;
    }
    std::vector<std::string> turns;
    for (int i = 0; i < 3; ++i) turns.push_back(generator->Next(TemplateTag::Bonus, 0, 0.f)->Name->ToUtf8());
    EXPECT_EQ(turns, (std::vector<std::string>{"X", "Y", "X"}));
    EXPECT_EQ(generator->Next(TemplateTag::Stage, 0, 0.f), nullptr);
    // Past the tagged ones an indexed ask takes an ordinary template.
    EXPECT_TRUE(generator->NextIndexed(TemplateTag::Bonus, 2, 0, 0.f)->Template->HasTag(TemplateTag::Ordinary));
    EXPECT_EQ(generator->NextIndexed(TemplateTag::Bonus, 1, 0, 0.f)->Template.get(), y.get());
}

TEST_F(TrackGenTemplateTest, TheTargetLiesUpToTheSpreadBelowTheDifficultyAndStaysInTheCurvesRange) {
    sr::Ref<Game::Difficulty> difficulty = Add<Game::Difficulty>(Make("Difficulty"));
    difficulty->normalCurve = difficulty->easyCurve = OrvanEngine::AnimationCurve::Straight(0.f, 0.f, 100.f, 10.f);
    Frame();
    for (int i = 0; i < 200; ++i) {
        generator->Candidates(TemplateTag::Ordinary, false, 50.f);
        ASSERT_GE(generator->LastTarget, 3.f - 1e-4f);
        ASSERT_LE(generator->LastTarget, 5.f + 1e-4f);
    }
    // At the curve's low end the target is clamped up to its first value.
    sr::Ref<GameplayTemplate> below = Template("Below", Rows(1, 0, kTrail, 0), {TemplateTag::Ordinary}, -2.f, 0.f);
    sr::Ref<GameplayTemplate> at = Template("At", Rows(1, 0, kTrail, 0), {TemplateTag::Ordinary}, 0.f, 1.f);
    Hold({below, at});
    for (int i = 0; i < 50; ++i) {
        sr::Ref<Game::TemplateDatabase::TemplateList> candidates =
            generator->Candidates(TemplateTag::Ordinary, false, 0.f);
        ASSERT_EQ(candidates->get_Count(), 1);
        EXPECT_EQ((*candidates)[0].get(), at.get());
    }
}

TEST_F(TrackGenTemplateTest, FillingALengthTakesWholeBlocksOfRowsWithoutBarriers) {
    struct Case {
        float length;
        int32_t maxRows, minRows;
    };
    for (const Case& c : {Case{64.f, 32, 16}, Case{30.f, 15, 11}, Case{40.f, 16, 15}, Case{100.f, 48, 32}}) {
        EXPECT_EQ(generator->BlockRows(c.length), c.maxRows) << c.length;
        EXPECT_EQ(generator->BlockRows(0.75f * c.length), c.minRows) << c.length;
    }
    sr::Ref<GameplayTemplate> fits = Template("Fits", Rows(24, 0, kTrail, 0));
    sr::Ref<GameplayTemplate> walled = Template("Walled", Rows(20, kBarrier, 0, 0));
    Hold({Template("Short", Rows(8, 0, kTrail, 0)), fits, walled, Template("Long", Rows(40, 0, kTrail, 0))});
    generator->LastTemplate = fits;  // ignored by the filling
    for (int i = 0; i < 20; ++i) EXPECT_EQ(generator->FillLength(TemplateTag::Ordinary, 0.f, 64.f)->Template.get(),
                                           fits.get());
    EXPECT_EQ(generator->FillLength(TemplateTag::Ordinary, 0.f, 30.f), nullptr);
    EXPECT_EQ(generator->FillLength(TemplateTag::Ordinary, 0.f, 40.f), nullptr);
}

TEST_F(TrackGenTemplateTest, ThreeRowsOnOneLongPieceLieTwoApartAndEndInOneRingTrail) {
    sr::Ref<Game::RingGroupManager> rings = Add<Game::RingGroupManager>(Make("Rings"));
    parameters->TrailRowCount = 0;  // a ring on every row (the planner's stride)
    Hold({Template("Three", Rows(3, 0, kTrail, 0))});
    sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, 40.f);
    sr::Ref<Game::TemplateInstance> instance = generator->Next(TemplateTag::Ordinary, 0, 0.f);
    ASSERT_NE(instance, nullptr);
    instance->PlaceOnPiece(piece);
    std::vector<float> rows(instance->RowDistances->begin(), instance->RowDistances->end());
    EXPECT_EQ(rows, (std::vector<float>{0.f, 2.f, 4.f}));
    EXPECT_FALSE(instance->HasMoreRows());
    // One line in the first free group, each ring at the ring height above
    // its lane and entered in the trigger list as a middle-lane ring.
    sr::Ref<Game::RingGroup> group = (*rings->get_Groups())[0];
    EXPECT_EQ(group->ringCount, 3);
    EXPECT_EQ(group->remaining, 3);
    EXPECT_EQ(group->minDistance, piece->StartDistance);
    EXPECT_EQ(group->maxDistance, piece->StartDistance + 4.f);
    EXPECT_EQ(rings->FindFreeGroup().get(), (*rings->get_Groups())[1].get());
    auto found = Game::TrackTriggerList::TriggerList::New();
    track->Triggers->CollectMatching(Game::RingTrackEntry::kKind, Game::TrackSide::Middle, found, -1.f, 100.f);
    ASSERT_EQ(found->get_Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        sr::Ref<Game::Ring> ring = group->GetRing(i);
        EXPECT_FLOAT_EQ(ring->position.y - ring->trackPosition.y, 0.8f);
        EXPECT_EQ(ring->parentObject.get(), piece->get_MiddleLane()->get_gameObject().get());
        EXPECT_TRUE((*found)[i]->Check());
    }
    EXPECT_NE(instance->EndTracker, nullptr);
    EXPECT_EQ(generator->LastPiece.get(), piece.get());
    EXPECT_EQ(piece->get_transform()->Find(sr::Str("Template_Three")) != nullptr, true);
}

// A ring line over a raised cell: the raised ring stands at the top of the
// hero's jump (its distance run at the trail's share of his speed), the rows
// before and after it one spacing down the arc each way while the arc lasts,
// the rest on the ground.
TEST_F(TrackGenTemplateTest, ATrailOverARaisedCellRisesAndFallsAlongTheHerosJump) {
    sr::Ref<Game::RingGroupManager> rings = Add<Game::RingGroupManager>(Make("Rings"));
    const auto handling = Add<Game::CharacterHandling>(Make("Hero"));
    handling->JumpHeight = 2.5f;
    handling->JumpDuration = 0.8f;
    Game::PlayerCharacter::set_Handling(handling);
    Game::TemplateGenerator::speedSource = [] { return 12.5f; };  // a jump 0.8 x 12.5 x 0.9 = 9 long
    parameters->TrailRowCount = 0;
    std::vector<sr::Ref<TemplateRow>> rows = Rows(5, 0, kTrail, 0);
    rows.push_back(sr::New<TemplateRow>(Cell(0), Cell(0),
                                        sr::New<TemplateCell>(sr::New<TemplateElement>(), sr::New<TemplateElement>(kTrail)),
                                        Cell(0), Cell(0)));
    for (const sr::Ref<TemplateRow>& row : Rows(5, 0, kTrail, 0)) rows.push_back(row);
    Hold({Template("Over", rows)});
    sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, 40.f);
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(piece);
    sr::Ref<Game::RingGroup> group = (*rings->get_Groups())[0];
    ASSERT_EQ(group->ringCount, 11);
    const auto arc = [](float d) {
        const float u = d / 9.f, c = 2 * u - 1;
        return 2.5f * (1 - c * c);
    };
    const std::vector<float> expected{0, 0, 0, arc(0.5f), arc(2.5f), 2.5f, arc(6.5f), arc(8.5f), 0, 0, 0};
    for (int32_t i = 0; i < 11; ++i) {
        sr::Ref<Game::Ring> ring = group->GetRing(i);
        EXPECT_NEAR(ring->position.y - ring->trackPosition.y - 0.8f, expected[size_t(i)], 1e-4f) << i;
    }
    Game::PlayerCharacter::set_Handling(nullptr);
}

// Side slots spawn a leaping enemy from their side (mode 1 on the left, 2
// on the right, both marked as side enemies); a stepping slot flagged
// joined spawns the spiked enemy, an unflagged one the stepping enemy.
TEST_F(TrackGenTemplateTest, SideSlotsSpawnLeapersFromTheirSideAndAFlaggedSteppingSlotTheSpikedEnemy) {
    sr::Ref<GameObject> host = Make("Enemies");
    auto pool = Add<PoolKit::SpawnPool>(host);
    const auto prefabOf = [&](auto made) {
        auto prefabPool = sr::New<PoolKit::PrefabPool>();
        prefabPool->prefab = made->get_transform();
        pool->CreatePrefabPool(prefabPool);
    };
    prefabOf(Add<Game::LeapingEnemy>(Make("Leaper")));
    prefabOf(Add<Game::SteppingEnemy>(Make("Stepper")));
    prefabOf(Add<Game::SpikedEnemy>(Make("Spiked")));
    Add<Game::EnemyGenerator>(host);
    Frame();
    constexpr int32_t kEnemyB = int32_t(TrackObjectKind::EnemyB);
    auto flagged = sr::New<TemplateElement>(kEnemyB, 0);
    flagged->Joined = true;
    Hold({Template("Sides", {sr::New<TemplateRow>(Cell(kEnemyA), Cell(0), sr::New<TemplateCell>(flagged), Cell(kEnemyB),
                                                  Cell(kEnemyA))})});
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 40.f));
    std::vector<std::string> spawned;
    for (const sr::Ref<Game::SpawnableObject>& object : *Game::EnemyGenerator::get_Instance()->get_Spawned()) {
        std::string name = object->GetClass()->Name();
        if (auto* leaper = dynamic_cast<Game::LeapingEnemy*>(object.get()))
            name += " mode " + std::to_string(leaper->mode) + (leaper->sideRun ? " side" : "");
        spawned.push_back(name);
    }
    std::sort(spawned.begin(), spawned.end());
    EXPECT_EQ(spawned, (std::vector<std::string>{"LeapingEnemy mode 1 side", "LeapingEnemy mode 2 side", "SpikedEnemy",
                                                 "SteppingEnemy"}));
    int sides = 0;
    for (const Record& record : Records())
        if (record.kind == int32_t(TrackObjectKind::SideEnemy)) sides += record.hasObject;
    EXPECT_EQ(sides, 2);
}

TEST_F(TrackGenTemplateTest, WhatIsLeftOfTheLastSplineIsFilledWithATemplateOfItsLength) {
    constexpr int32_t kEnemyB = int32_t(TrackObjectKind::EnemyB);
    Hold({Template("Three", Rows(3, 0, kEnemyA, 0), {TemplateTag::End}), Template("Forty", Rows(40, 0, kEnemyB, 0))});
    for (float length : {100.f, 30.f}) {
        SCOPED_TRACE(length);
        track->Triggers = sr::New<Game::TrackTriggerList>();
        sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, length);
        sr::Ref<Game::TemplateInstance> last = generator->Next(TemplateTag::End, 0, 0.f);
        last->PlaceOnPiece(piece);
        last->FillRemainingSpline(0.f);
        int32_t fill = 0;
        float lastA = -1, firstB = -1;
        for (const Record& record : Records()) {
            if (record.kind == kEnemyA) lastA = record.distance;
            if (record.kind != kEnemyB) continue;
            if (fill++ == 0) firstB = record.distance;
            EXPECT_LE(record.distance, piece->StartDistance + length);
        }
        // 96 left hold 32 to 48 rows; 26 left are less than a block.
        EXPECT_EQ(fill, length > 50.f ? 40 : 0);
        if (fill > 0) EXPECT_GE(firstB, lastA);
    }
}

TEST_F(TrackGenTemplateTest, ASpreadPlacementWaitsAFrameThenLaysARowPerStepWhileTheBudgetIsSpent) {
    Game::FrameBudget::exceeded = [] { return true; };
    Hold({Template("Four", Rows(4, 0, kEnemyA, 0))});
    sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, 40.f);
    sr::Coro task = generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPieceTask(piece, true);
    std::vector<size_t> laid;
    while (task.MoveNext()) laid.push_back(Records().size());
    laid.push_back(Records().size());
    EXPECT_EQ(laid, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

TEST_F(TrackGenTemplateTest, RowsThatDoNotFitCarryOverToTheNextPiece) {
    Hold({Template("Eight", Rows(8, 0, kEnemyA, 0))});
    sr::Ref<Game::TrackPiece> first = Lay(Game::TrackPieceKind::Kind0, 5.f);
    sr::Ref<Game::TemplateInstance> instance = generator->Next(TemplateTag::Ordinary, 0, 0.f);
    instance->PlaceOnPiece(first);
    EXPECT_EQ(instance->RowIndex, 3);  // rows at 0, 2 and 4; the fourth runs off the piece
    EXPECT_TRUE(instance->HasMoreRows());
    EXPECT_NEAR(instance->PendingAdvance, 1.f, 1e-4f);
    sr::Ref<Game::TrackPiece> second = Lay(Game::TrackPieceKind::Kind0, 20.f);
    instance->PlaceOnPiece(second);
    EXPECT_FALSE(instance->HasMoreRows());
    std::vector<float> distances;
    for (const Record& record : Records()) distances.push_back(record.distance);
    ASSERT_EQ(distances.size(), 8u);
    for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], 2.f * i, 1e-3f) << i;
    EXPECT_NE(second->get_transform()->Find(sr::Str("Template_Eight (2)")), nullptr);
}

TEST_F(TrackGenTemplateTest, ExcludedKindsAreNeitherSpawnedNorRecordedAndTheRestOfTheRowIs) {
    auto row = sr::New<TemplateRow>(Cell(0), Cell(kEnemyA), Cell(kSpring), Cell(kEnemyA), Cell(0));
    Hold({Template("Mixed", {row})});
    sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, 20.f);
    for (int32_t exclude : {0, kSpring}) {
        track->Triggers = sr::New<Game::TrackTriggerList>();
        sr::Ref<Game::TemplateInstance> instance = generator->Next(TemplateTag::Ordinary, 0, 0.f);
        instance->Exclude = exclude;
        instance->PlaceOnPiece(piece);
        std::vector<std::pair<int32_t, int32_t>> recorded;
        for (const Record& record : Records()) recorded.emplace_back(record.kind, record.side);
        std::sort(recorded.begin(), recorded.end());
        std::vector<std::pair<int32_t, int32_t>> expected{{kEnemyA, 0}, {kEnemyA, 2}};
        if (exclude == 0) expected.emplace_back(kSpring, 1);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(recorded, expected) << exclude;
    }
}

// Where the boss's drills begin, the first row at or past it holds the
// boss's spring in every lane and nothing of its own; once, and the rows
// before and after it keep theirs.
TEST_F(TrackGenTemplateTest, TheFirstRowWhereTheDrillsBeginHoldsTheBossSpringInEveryLaneAndNothingElse) {
    Hold({Template("Enemies", Rows(4, kEnemyA, kEnemyA, kEnemyA))});
    sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, 40.f);
    generator->BossSpringDistance = piece->StartDistance + 1.f;  // between the first two rows
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(piece);
    std::vector<std::tuple<long, int32_t, int32_t>> recorded;
    for (const Record& record : Records())
        recorded.emplace_back(std::lround(record.distance - piece->StartDistance), record.kind, record.side);
    std::sort(recorded.begin(), recorded.end());
    std::vector<std::tuple<long, int32_t, int32_t>> expected;
    for (long row : {0, 2, 4, 6})
        for (int32_t lane : {0, 1, 2}) expected.emplace_back(row, row == 2 ? kSpring : kEnemyA, lane);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(generator->BossSpringDistance, Game::TemplateGenerator::kNoBossSpring);
}

TEST_F(TrackGenTemplateTest, AMarkerDueOnThePreviousPieceIsPlacedThere) {
    generator->MarkerInterval = 500;
    Hold({Template("Markers", Rows(1, 0, kEnemyA, 0))});
    sr::Ref<Game::TrackPiece> first = Lay(Game::TrackPieceKind::Kind0, 20.f);
    sr::Ref<Game::TemplateInstance> instance = generator->Next(TemplateTag::Ordinary, 0, 0.f);
    instance->PlaceOnPiece(first);
    // The marker fell due at 15, on the first piece, before this row at 20.
    generator->NextMarkerDistance = 15;
    sr::Ref<Game::TrackPiece> second = Lay(Game::TrackPieceKind::Kind0, 20.f);
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(second);
    std::vector<Record> records = Records();
    auto marker = std::find_if(records.begin(), records.end(), [](const Record& record) {
        return record.kind == int32_t(TrackObjectKind::DistanceMarker);
    });
    ASSERT_NE(marker, records.end());
    EXPECT_NEAR(marker->distance, 15.f, 1e-4f);
    EXPECT_EQ(generator->NextMarkerDistance, 515);
}

TEST_F(TrackGenTemplateTest, TheTutorialsGatesJoinAtOneDistanceAndItsStageHoldsEveryStageTemplate) {
    const sr::Ref<Game::TrackTutorial> tutorial = SetTutorialInPlay(true);
    auto first = sr::New<Game::TrackTrigger>(kEnemyA, Game::TrackSide::Middle);
    sr::Ref<Game::TutorialGate> gate = tutorial->AddGate(first, sr::Str("3_Deck"), nullptr, 12.f);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(tutorial->AddGate(sr::New<Game::TrackTrigger>(kSpring, Game::TrackSide::Left), sr::Str("3_Deck"), nullptr,
                                12.f),
              nullptr);
    EXPECT_EQ(gate->requirements->get_Count(), 2);
    sr::Ref<Game::TutorialGate> later = tutorial->AddGate(first, sr::Str("4_Deck"), gate, 14.f);
    EXPECT_EQ(later->linkedGate.get(), gate.get());
    EXPECT_EQ(tutorial->gates->get_Count(), 2);

    EXPECT_EQ(tutorial->GetStageFirst(0), -1);
    EXPECT_EQ(tutorial->GetStageCount(0), 0);
    Hold({Template("S1", Rows(1, 0, kTrail, 0), {TemplateTag::Stage}), Template("O", Rows(1, 0, kTrail, 0)),
          Template("S2", Rows(1, 0, kTrail, 0), {TemplateTag::Stage})});
    Frames(2);  // the stage is made once the database is there
    ASSERT_EQ(tutorial->stageCount, 1);
    EXPECT_EQ(tutorial->GetStageFirst(0), 0);
    EXPECT_EQ(tutorial->GetStageCount(0), 2);
    EXPECT_EQ((*tutorial->stages)[0]->kind, 1);
}

TEST_F(TrackGenTemplateTest, AJoinedTripleSpawnsOneThreeLaneObjectInTheMiddleRecordedOnEveryLane) {
    sr::Ref<GameObject> patterns = Make("Patterns");
    sr::Ref<PoolKit::BundlePool> set = Add<PoolKit::BundlePool>(patterns);
    for (int32_t lanes : {1, 3}) {
        sr::Ref<GameObject> prefab = Make(lanes == 1 ? "Narrow" : "Wide");
        sr::Ref<Game::TemplateSpawnable> spawnable = Add<Game::TemplateSpawnable>(prefab);
        spawnable->Placement = 3;
        spawnable->Variant = lanes;
        auto prefabPool = sr::New<PoolKit::PrefabPool>();
        prefabPool->prefab = prefab->get_transform();
        set->CreatePrefabPool(prefabPool);
    }
    sr::Ref<Game::ThemedSpawnableGenerator> themed = Add<Game::ThemedSpawnableGenerator>(patterns);
    Frame();
    themed->CurrentSet = 0;
    generator->PatternGenerator = themed;
    Hold({Template("Joined", {TemplateRowOf(0x20, 0x20, 0x20)})});
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 20.f));
    EXPECT_EQ(set->get_Count(), 1);
    std::vector<int32_t> sides;
    std::vector<GameObject*> objects;
    track->Triggers->ForEach([&](float, const sr::Ref<Game::TrackTrigger>& trigger) {
        EXPECT_EQ(trigger->Kind, 0x20);
        sides.push_back(int32_t(trigger->Value));
        objects.push_back(dynamic_cast<Game::ObjectTrigger*>(trigger.get())->GetObject().get());
    });
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int32_t>{0, 1, 2}));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(objects[0], nullptr);
    EXPECT_EQ(objects[1], objects[0]);
    EXPECT_EQ(objects[2], objects[0]);
    EXPECT_EQ(objects[0]->get_name()->ToUtf8().find("Wide"), 0u);
}

TEST_F(TrackGenTemplateTest, PowerupsSkipTheirGapBetweenTwoPlacedOnes) {
    parameters->PowerupGapCurve = OrvanEngine::AnimationCurve::Straight(0.f, 2.f, 1.f, 2.f);
    parameters->PowerupChanceCurve = OrvanEngine::AnimationCurve::Straight(0.f, 1.f, 1.f, 1.f);
    Hold({Template("Powerups", Rows(6, 0, int32_t(TrackObjectKind::PowerupA), 0))});
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 20.f));
    std::vector<float> placed;
    for (const Record& record : Records()) placed.push_back(record.distance);
    EXPECT_EQ(placed, (std::vector<float>{4.f, 10.f}));
    EXPECT_EQ(generator->PowerupSkipCount, 0);
}

TEST_F(TrackGenTemplateTest, CapsuleSpotsHoldCapsulesOfTheirKindAndAChallengeSpotThePickupTheScheduleAllows) {
    parameters->PowerupGapCurve = OrvanEngine::AnimationCurve::Straight(0.f, 0.f, 1.f, 0.f);
    parameters->PowerupChanceCurve = OrvanEngine::AnimationCurve::Straight(0.f, 1.f, 1.f, 1.f);
    // The powerups' spawner over its pool of a capsule and a pickup, and the
    // pickup's schedule with its first spacing passed.
    sr::Ref<GameObject> host = Make("Powerups");
    auto pool = Add<PoolKit::SpawnPool>(host);
    auto capsulePrefab = Make("Capsule");
    Add<Game::PowerupCapsule>(capsulePrefab);
    auto pickupPrefab = Make("Pickup");
    Add<Game::CurrencyPickup>(pickupPrefab);
    for (const sr::Ref<GameObject>& prefab : {capsulePrefab, pickupPrefab}) {
        auto prefabPool = sr::New<PoolKit::PrefabPool>();
        prefabPool->prefab = prefab->get_transform();
        pool->CreatePrefabPool(prefabPool);
    }
    sr::Ref<Game::PowerupSpawner> spawner = Add<Game::PowerupSpawner>(host);
    sr::Ref<Game::CurrencyPickupSchedule> schedule = Add<Game::CurrencyPickupSchedule>(Make("Schedule"));
    Frame();
    schedule->nextSpawnDistance = 0.f;
    const int32_t shield = int32_t(TrackObjectKind::PowerupC), challenge = int32_t(TrackObjectKind::ChallengeA);
    Hold({Template("Pickups", {TemplateRowOf(challenge, 0, shield), TemplateRowOf(challenge, 0, shield)})});
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 20.f));
    int32_t capsules = 0, pickups = 0;
    track->Triggers->ForEach([&](float, const sr::Ref<Game::TrackTrigger>& trigger) {
        auto* entry = dynamic_cast<Game::ObjectTrigger*>(trigger.get());
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->GetObject().get(), nullptr);
        if (trigger->Kind == shield) {
            ++capsules;
            EXPECT_EQ(entry->GetObject()->GetComponent<Game::PowerupCapsule>()->get_Kind(),
                      Game::PowerupItemKind::Shield);
        } else {
            ++pickups;
            EXPECT_EQ(trigger->Kind, int32_t(TrackObjectKind::Collectible));
            EXPECT_NE(entry->GetObject()->GetComponent<Game::CurrencyPickup>().get(), nullptr);
        }
    });
    EXPECT_EQ(capsules, 2);
    EXPECT_EQ(pickups, 1);  // one a day: the second spot stays empty and unrecorded
    EXPECT_EQ(schedule->spawnedThisRun, 1);

    // Without the spawner's component the spots stay empty.
    track->Triggers = sr::New<Game::TrackTriggerList>();
    spawner->set_enabled(false);
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 20.f));
    for (const Record& record : Records()) EXPECT_FALSE(record.hasObject) << record.kind;
}

TEST_F(TrackGenTemplateTest, AChallengeSpotHoldsAPackTokenWhereThePlannerAllowsOneElseTheScheduledPickup) {
    // The second currency's pickup due from the start, as above.
    sr::Ref<GameObject> host = Make("Powerups");
    auto pool = Add<PoolKit::SpawnPool>(host);
    auto pickupPrefab = Make("Pickup");
    Add<Game::CurrencyPickup>(pickupPrefab);
    auto pickupPool = sr::New<PoolKit::PrefabPool>();
    pickupPool->prefab = pickupPrefab->get_transform();
    pool->CreatePrefabPool(pickupPool);
    Add<Game::PowerupSpawner>(host);
    sr::Ref<Game::CurrencyPickupSchedule> schedule = Add<Game::CurrencyPickupSchedule>(Make("Schedule"));
    const sr::Ref<Game::PackTokenPlanner> planner = PackTokenDue();
    schedule->nextSpawnDistance = 0.f;

    const int32_t challenge = int32_t(TrackObjectKind::ChallengeA);
    Hold({Template("Spots", {TemplateRowOf(0, challenge, 0), TemplateRowOf(0, challenge, 0)})});
    generator->Next(TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 20.f));
    std::vector<int32_t> kinds;
    track->Triggers->ForEach([&](float, const sr::Ref<Game::TrackTrigger>& trigger) {
        auto* entry = dynamic_cast<Game::ObjectTrigger*>(trigger.get());
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->GetObject().get(), nullptr);
        kinds.push_back(trigger->Kind);
        if (trigger->Kind == int32_t(TrackObjectKind::ChallengeB))
            EXPECT_NE(entry->GetObject()->GetComponent<Game::PackToken>().get(), nullptr);
        else
            EXPECT_NE(entry->GetObject()->GetComponent<Game::CurrencyPickup>().get(), nullptr);
    });
    // The first spot the pack's token; the second, once the target is
    // placed, the pickup.
    EXPECT_EQ(kinds, (std::vector<int32_t>{int32_t(TrackObjectKind::ChallengeB), int32_t(TrackObjectKind::Collectible)}));
    EXPECT_EQ(planner->SpawnedThisRun, 1);
    EXPECT_EQ(schedule->spawnedThisRun, 1);
}

// A pack token is never laid where the hero cannot run: a spot with an
// enemy, a wall or a crate in its lane, on its own row, laid there already
// or on the next template's first row (laid on the same place as the last
// row), is passed over and the next free spot takes the token.
TEST_F(TrackGenTemplateTest, APackTokenSpotWithAnObstacleInItsLaneIsPassedOverForTheNextFreeOne) {
    const int32_t challenge = int32_t(TrackObjectKind::ChallengeA), wall = int32_t(TrackObjectKind::PatternC),
                  crate = int32_t(TrackObjectKind::PatternA);
    const auto walled = [&](int32_t obstacle) {  // the middle lane's spot on the obstacle
        return sr::New<TemplateRow>(Cell(0), Cell(0),
                                    sr::New<TemplateCell>(sr::New<TemplateElement>(obstacle),
                                                          sr::New<TemplateElement>(challenge)),
                                    Cell(0), Cell(0));
    };
    struct Case {
        const char* name;
        std::vector<sr::Ref<TemplateRow>> first, next;
        float laidAhead;  // an enemy already laid on the middle lane at this row of the first, or none (-1)
        // Where the token lies: its lane and its row's place, in rows from the
        // first row (the next template's first row lies on the last's place).
        int32_t lane, row;
    };
    const std::vector<Case> cases = {
        {"on the spot's own row", {walled(wall), TemplateRowOf(0, challenge, 0), TemplateRowOf(0, 0, 0)}, {}, -1, 1, 1},
        {"laid there already", {TemplateRowOf(0, challenge, 0), TemplateRowOf(challenge, 0, 0), TemplateRowOf(0, 0, 0)},
         {}, 0, 0, 1},
        {"on the next first row",
         {TemplateRowOf(0, 0, 0), TemplateRowOf(0, challenge, 0)},
         {TemplateRowOf(0, crate, 0), TemplateRowOf(0, 0, 0), TemplateRowOf(challenge, 0, 0), TemplateRowOf(0, 0, 0)}, -1, 0, 3},
        {"an enemy on the next first row",
         {TemplateRowOf(0, 0, 0), TemplateRowOf(0, challenge, 0)},
         {TemplateRowOf(0, kEnemyA, 0), TemplateRowOf(0, challenge, 0), TemplateRowOf(0, 0, 0)}, -1, 1, 2},
        {"none: the last row's spot waits for the next row",
         {TemplateRowOf(0, 0, 0), TemplateRowOf(0, challenge, 0)},
         {TemplateRowOf(wall, 0, wall), TemplateRowOf(0, challenge, 0), TemplateRowOf(0, 0, 0)}, -1, 1, 1},
    };
    const sr::Ref<Game::PackTokenPlanner> planner = PackTokenDue();
    for (const Case& c : cases) {
        track->Triggers = sr::New<Game::TrackTriggerList>();
        planner->SpawnedThisRun = 0;
        planner->NextDistance = 0.f;
        const sr::Ref<Game::TrackPiece> piece = Lay(Game::TrackPieceKind::Kind0, 40.f);
        const float start = piece->StartDistance;
        if (c.laidAhead >= 0)
            track->Triggers->Add(sr::New<Game::TrackTrigger>(kEnemyA, Game::TrackSide::Middle), nullptr, nullptr,
                                 start + 2.f * c.laidAhead);
        const auto first = sr::New<Game::TemplateInstance>(Template("First", c.first), generator, 2.f, 0.f);
        first->PlaceOnPiece(piece);
        if (!c.next.empty())
            sr::New<Game::TemplateInstance>(Template("Next", c.next), generator, 2.f, 0.f)
                ->PlaceWithTracker(first->EndTracker, piece);
        std::vector<std::pair<int32_t, float>> tokens;
        for (const Record& record : Records())
            if (record.kind == int32_t(TrackObjectKind::ChallengeB)) tokens.emplace_back(record.side, record.distance);
        EXPECT_EQ(tokens, (std::vector<std::pair<int32_t, float>>{{c.lane, start + 2.f * float(c.row)}})) << c.name;
    }
}

TEST_F(TrackGenTemplateTest, ABarrierSectionAsksForItsSideRunsLengthAndLaysItsSideEnemies) {
    sr::Ref<Game::TemplateCountOverride> pinned = Add<Game::TemplateCountOverride>(parameters->get_gameObject());
    pinned->Enabled = true;
    pinned->Count = 1;
    parameters->CountOverride = pinned;
    Game::TemplateGenerator::speedSource = [] { return 2.f; };  // side runs 15 apart
    Hold({Template("Section", {TemplateRowOf(kBarrier, kBarrier, kBarrier), TemplateRowOf(0, kEnemyA, 0), TemplateRowOf(kBarrier, kBarrier, kBarrier)})});
    sr::Ref<Game::TemplateInstance> instance = generator->Next(TemplateTag::Ordinary, 0, 0.f);
    EXPECT_EQ(instance->ExpectedRowClass(), 6);
    EXPECT_FLOAT_EQ(instance->RowLength(0.f), 1.f);
    sr::Ref<Game::TrackPiece> first = Lay(Game::TrackPieceKind::Kind0, 10.f);
    instance->PlaceOnPiece(first);
    EXPECT_EQ(instance->ExpectedRowClass(), 7);
    EXPECT_FLOAT_EQ(instance->RowLength(0.f), 1.5f * 15.f + 0.95f * 15.f);
    EXPECT_EQ(instance->SideRunCount, 1);
    instance->PlaceOnPiece(Lay(Game::TrackPieceKind::Kind0, 40.f));
    std::vector<std::pair<int32_t, float>> records;
    for (const Record& record : Records()) records.emplace_back(record.kind, record.distance);
    EXPECT_EQ(records, (std::vector<std::pair<int32_t, float>>{{int32_t(TrackObjectKind::ObjectSideRun), 10.f},
                                                               {int32_t(TrackObjectKind::SideEnemy), 32.5f}}));
    EXPECT_EQ(instance->ExpectedRowClass(), 6);  // the closing full barrier
}

}  // namespace
}  // namespace gametest
