// The map's stages: the stage builder's reading of a configuration, the
// stage record (ranges, copies, placement one spacing apart), the scenery
// records and their objects, and the reward tracks and their grants.
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapNames.h"
#include "Game/Store/StoreServices.h"
#include "Game/Map/SceneryManager.h"
#include "Game/Map/SceneryObject.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/MapTestSupport.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest::mapstage {
namespace {

using Game::ConfigParser;
using Game::MapReward;
using Game::MapRewardKind;
using Game::MapRewardTracks;
using Game::MapStage;

class MapStageTest : public MapTest {};

int32_t NodeCount(const sr::Ref<Game::MapPath>& path) {
    int32_t count = 0;
    for (auto node = path->firstNode; node != nullptr; node = node->next) ++count;
    return count;
}

TEST_F(MapStageTest, TheBuilderReadsNodesUpToTheFirstMissingOneAndFallsBackToKindOne) {
    MakeMap();
    struct Case {
        std::string path;  // the path section's entries
        int32_t nodes;
    };
    for (const Case& c : {
             Case{"node0_position = (0, 0, 0)\nnode1_position = (0, 10, 0)\nnode3_position = (0, 30, 0)", 2},
             Case{"", 0},
         }) {
        // Kind 3 has no prefab of its own.
        const auto path = builder->BuildFromText(sr::Str("section = settings\n{\nkind = Kind3\n}\nsection = path\n{\n" +
                                                         c.path + "\n}\n"));
        ASSERT_NE(path, nullptr) << c.path;
        EXPECT_EQ(NodeCount(path), c.nodes) << c.path;
        EXPECT_EQ(path->get_Kind(), MapStageKind::Kind1) << c.path;
    }
    // An empty position (no text writes one; data made in code may hold
    // one) is passed over: the next node links to the one before.
    const auto sections = ConfigParser::Parse(sr::Str(
        "section = path\n{\nnode0_position = (0, 0, 0)\nnode1_position = (0, 10, 0)\nnode2_position = (0, 20, 0)\n}\n"));
    (*(*sections)[0]->entries)[1]->value = sr::Str("");
    const auto skipped = builder->Build(sections);
    EXPECT_EQ(NodeCount(skipped), 2);
    EXPECT_FLOAT_EQ(skipped->firstNode->next->get_transform()->get_position().y, 20.f);

    // Control points 0 and 1 only: the other two are zero.
    const auto controlled = builder->BuildFromText(sr::Str(
        "section = path\n{\nnode0_position = (0, 0, 0)\nnode0_control0 = (1, 2, 3)\nnode0_control1 = (4, 5, 6)\n}\n"));
    const auto& points = *controlled->firstNode->get_Curve()->get_Points();
    EXPECT_FLOAT_EQ(points[1].z, 6.f);
    EXPECT_EQ(points[2], Vector3::get_zero());
    EXPECT_EQ(points[3], Vector3::get_zero());

    EXPECT_THROW(builder->BuildFromText(sr::Str("section = settings\n{\nkind = Sideways\n}\n")), sr::ScriptError);
    EXPECT_THROW(Game::MapStageBuilder::ParseVector(sr::Str("(1, 2)")), sr::ScriptError);
}

TEST_F(MapStageTest, AStageHoldsItsHalfOpenRangeAndACopyKeepsItsDistancesAndConfiguration) {
    MakeMap();
    const auto stage = Stage(1);
    EXPECT_TRUE(stage->Contains(50.f));
    EXPECT_FALSE(stage->Contains(100.f));
    EXPECT_EQ(stage->Progress(10.f), 0.f);
    EXPECT_EQ(stage->Progress(150.f), 1.f);
    EXPECT_FLOAT_EQ(stage->DistanceAt(0.5f), 75.f);
    const auto copy = stage->Clone();
    EXPECT_EQ(copy->index, -1);
    EXPECT_EQ(copy->name->Length(), 0);
    EXPECT_EQ(copy->start, 50.f);
    EXPECT_EQ(copy->end, 100.f);
    EXPECT_TRUE(copy->SameConfig(*stage));
    EXPECT_NE(copy->config.get(), stage->config.get());
    EXPECT_EQ(copy->GetKind(), MapStageKind::Kind2);

    // Without a settings section: kind 1 and no generated range.
    MapStageKind kind;
    float a = 0.f, b = 0.f;
    MapStage::ReadStageSettings(ConfigParser::Parse(sr::Str("section = path\n{\nnode0_position = (0, 0, 0)\n}\n")), kind, a, b);
    EXPECT_EQ(kind, MapStageKind::Kind1);
    EXPECT_EQ(a, -1.f);
    EXPECT_EQ(b, -1.f);

    // The stage list's sections read back as the stages they came from.
    const auto back = Game::MapStripManager::StagesFromText(strip->StagesToText());
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ((*back)[1]->name->ToUtf8(), "stage_1.txt");
    EXPECT_EQ((*back)[1]->end, 100.f);
    EXPECT_THROW(MapStage::FromConfig(strip->StagesToSections(), 2, false), sr::ScriptError);
}

TEST_F(MapStageTest, StagesPlacedAfterAResetStandOneSpacingApartInTheOrderPlaced) {
    MakeMap();
    strip->stageOrigin->set_position(Vector3(5, 0, 0));
    auto third = Stage(0)->Clone();
    MapStage::ResetBuiltCount();
    for (const auto& stage : {Stage(1), Stage(0), third}) ASSERT_TRUE(stage->Spawn());
    EXPECT_EQ(Stage(1)->path->get_transform()->get_position(), Vector3(5, 0, 0));
    EXPECT_EQ(Stage(0)->path->get_transform()->get_position(), Vector3(5, 1000, 0));
    EXPECT_EQ(third->path->get_transform()->get_position(), Vector3(5, 2000, 0));
    // The placed path answers in its place.
    EXPECT_FLOAT_EQ(third->path->PositionAt(1.f).y, 2300.f);
    const auto spawned = Stage(0)->path;
    EXPECT_TRUE(Stage(0)->Spawn());  // once only
    EXPECT_EQ(Stage(0)->path.get(), spawned.get());
    EXPECT_FALSE(sr::New<MapStage>(3, sr::Str("none"), 0.f, 1.f)->Spawn());  // no configuration
}

TEST_F(MapStageTest, SceneryRecordsReadTheirVectorsAndKeepTheirIdsOnce) {
    const auto record = Game::SceneryRecord::FromEntries(ConfigParser::FindSection(
        ConfigParser::Parse(sr::Str("section = scenery\n{\nresource = Game/Map/Tree\nposition = (1.5, 2, -3)\n}\n")),
        sr::Str("scenery")));
    EXPECT_EQ(record->position, Vector3(1.5f, 2.f, -3.f));
    EXPECT_EQ(record->rotation, Vector3::get_zero());
    const Vector3 v(0.25f, -7.5f, 1000.f);
    EXPECT_EQ(Game::SceneryRecord::ParseVector(Game::SceneryRecord::FormatVector(v.x, v.y, v.z)), v);
    EXPECT_THROW(Game::SceneryRecord::ParseVector(sr::Str("(1, 2)")), sr::ScriptError);
    EXPECT_THROW(Game::SceneryRecord::ParseVector(sr::Str("(1, x, 2)")), sr::ScriptError);

    const auto path = Add<Game::MapPath>(Make("Path"));
    Add<Game::SceneryRoot>(path->get_gameObject());
    const auto set = Game::ScenerySet::Create(path);
    for (int32_t i = 0; i < 5; ++i) set->Add(sr::New<Game::SceneryRecord>(), false);
    set->Remove(3);
    const auto added = sr::New<Game::SceneryRecord>();
    set->Add(added, false);
    EXPECT_EQ(added->id, 6);
    EXPECT_EQ(set->Records()->Count(), 5);
    EXPECT_THROW(set->UpdateTransform(3, v, v, v), sr::ScriptError);
}

TEST_F(MapStageTest, SceneryObjectsWriteTheirMovesBackAndOnlyAHandDeletionDropsTheirRecord) {
    const auto path = Add<Game::MapPath>(Make("Path"));
    const auto root = Add<Game::SceneryRoot>(path->get_gameObject());
    root->container = Make("Container");
    const auto set = Game::ScenerySet::Create(path);
    std::vector<sr::Ref<Game::SceneryObject>> objects;
    for (int32_t i = 0; i < 2; ++i) {
        set->Add(sr::New<Game::SceneryRecord>(sr::Str("Game/Map/Tree"), Vector3::get_zero(), Vector3::get_zero(),
                                              Vector3::get_one()), false);
        const auto object = Add<Game::SceneryObject>(Make("Tree"));
        object->get_transform()->set_parent(root->container->get_transform());
        object->root = root;
        object->id = i + 1;
        objects.push_back(object);
    }
    Frame();
    objects[0]->get_transform()->set_localPosition(Vector3(40, 50, 0));
    Frame();
    EXPECT_EQ((*set->records)[1]->position, Vector3(40, 50, 0));
    (*set->records)[1]->position = Vector3(1, 1, 1);  // a still object leaves its record alone
    Frame();
    EXPECT_EQ((*set->records)[1]->position, Vector3(1, 1, 1));

    OrvanEngine::Object::DestroyImmediate(objects[1]->get_gameObject());  // by hand: the record goes
    EXPECT_FALSE(set->records->ContainsKey(2));
    root->ClearObjects();  // by the root: the record stays
    EXPECT_TRUE(set->records->ContainsKey(1));
}

// Rebuilt objects take their records' local angles under a turned
// container; a record whose prefab is not found is dropped, so an export
// leaves it out.
TEST_F(MapStageTest, TheSceneryRootRebuildsItsObjectsAtTheirLocalPlaces) {
    const auto tree = Make("TreePrefab");
    tree->SetActive(false);
    Add<Game::SceneryObject>(tree);
    struct Restore {
        Game::SceneryRoot::PrefabLoader previous = Game::SceneryRoot::loadPrefab;
        ~Restore() { Game::SceneryRoot::loadPrefab = previous; }
    } restore;
    Game::SceneryRoot::loadPrefab = [&](const sr::Ref<System::String>& path) {
        return path->ToUtf8() == "Game/Map/Tree" ? tree : sr::Ref<OrvanEngine::GameObject>();
    };
    const auto path = Add<Game::MapPath>(Make("Path"));
    const auto root = Add<Game::SceneryRoot>(path->get_gameObject());
    root->container = Make("Container");
    root->container->get_transform()->set_localEulerAngles(Vector3(0, 0, 90));
    const auto set = Game::ScenerySet::Create(path);
    set->Add(sr::New<Game::SceneryRecord>(sr::Str("Game/Map/Tree"), Vector3(10, 0, 0), Vector3(0, 0, 20), Vector3(2, 2, 2)),
             false);
    set->Add(sr::New<Game::SceneryRecord>(sr::Str("Game/Map/Nothing"), Vector3::get_zero(), Vector3::get_zero(),
                                          Vector3::get_one()),
             false);
    for (int pass = 0; pass < 2; ++pass) {  // the second after the root cleared its objects
        root->Refresh();
        const auto objects = root->container->GetComponentsInChildren<Game::SceneryObject>(true);
        ASSERT_EQ(objects->Length(), 1) << pass;
        const auto placed = (*objects)[0]->get_transform();
        EXPECT_NEAR(placed->get_localEulerAngles().z, 20.f, 1e-3f);
        EXPECT_NEAR(placed->get_eulerAngles().z, 110.f, 1e-3f);
        EXPECT_NEAR(placed->get_position().y, 10.f, 1e-3f);  // the container's turn moves it
        EXPECT_EQ(set->Records()->Count(), 1) << pass;
    }
    EXPECT_EQ(Game::SceneryManager::ExportText()->ToUtf8().find("Nothing"), std::string::npos);
}

sr::Ref<Game::MapRewardTrack> Track(std::initializer_list<MapRewardKind> kinds) {
    auto track = sr::New<Game::MapRewardTrack>();
    track->name = sr::Str("track_0");
    int32_t n = 0;
    for (const MapRewardKind kind : kinds) track->rewards->Add(sr::New<MapReward>(kind, sr::Str("item" + std::to_string(n++))));
    return track;
}

TEST_F(MapStageTest, NormalisingEndsATrackWithOneGoalAndSpreadsItsRewards) {
    struct Case {
        std::initializer_list<MapRewardKind> kinds;
        std::vector<float> positions;
    };
    for (const Case& c : {Case{{MapRewardKind::Item, MapRewardKind::Figure}, {0.001f, 0.5f, 1.f}},
                          Case{{MapRewardKind::Item, MapRewardKind::Goal}, {0.001f, 1.f}},
                          Case{{MapRewardKind::Goal}, {0.001f}}, Case{{}, {0.001f}}}) {
        const auto track = Track(c.kinds);
        MapRewardTracks::Normalise(*track);
        ASSERT_EQ(track->get_Count(), int32_t(c.positions.size()));
        for (int32_t i = 0; i < track->get_Count(); ++i)
            EXPECT_FLOAT_EQ((*track->rewards)[i]->position, c.positions[size_t(i)]) << i;
        EXPECT_EQ((*track->rewards)[track->get_Count() - 1]->kind, MapRewardKind::Goal);
    }
}

TEST_F(MapStageTest, ATrackReadsBackFromItsSectionAndRefusesEntriesOutOfPlace) {
    const auto track = Track({MapRewardKind::Figure, MapRewardKind::Empty, MapRewardKind::Item});
    const auto back = MapRewardTracks::TrackFromSection(MapRewardTracks::TrackToSection(*track));
    ASSERT_EQ(back->get_Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*back->rewards)[i]->kind, (*track->rewards)[i]->kind);
        EXPECT_EQ((*back->rewards)[i]->itemId->ToUtf8(), (*track->rewards)[i]->itemId->ToUtf8());
    }
    for (const char* text : {"section = t\n{\nkind0 = Item\nreward0 = reward0\n}\n",
                             "section = t\n{\nreward0 = reward0\nkind0 = Treasure\n}\n"}) {
        const auto sections = ConfigParser::Parse(sr::Str(text));
        EXPECT_THROW(MapRewardTracks::TrackFromSection((*sections)[0]), sr::ScriptError) << text;
    }
}

TEST_F(MapStageTest, TheTracksStayWhenTheMapDataBringsNoneAndRewardsLieInHalfOpenSpans) {
    MakeMap();
    Frame();
    tracks->LoadText(sr::Str("section = track_1\n{\nreward0 = reward0\nkind0 = Item\nitem0 = Head Start\n}\n"));
    Game::EventBus::Send<Game::Events::MapDataLoaded>(sr::Array<sr::Ref<Game::ConfigSection>>::New(0));
    const auto track = tracks->FindTrack(sr::Str("track_1"));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->get_Count(), 2);  // the item and the goal added
    EXPECT_EQ((*track->rewards)[0]->itemId->ToUtf8(), "head_start");
    EXPECT_EQ(tracks->FindTrack(sr::Str("track_0")), nullptr);
    // The goal of stage 1 lies at 100, its item at 50.05.
    float at = 0.f;
    EXPECT_EQ(track->FindRewardBetween(*Stage(1), at, 60.f, 60.f), nullptr);
    EXPECT_EQ(track->FindRewardBetween(*Stage(1), at, 100.f, 120.f), nullptr);  // at from: not found
    EXPECT_EQ(track->FindRewardBetween(*Stage(1), at, 60.f, 100.f).get(), (*track->rewards)[1].get());  // at to: found
    EXPECT_FLOAT_EQ(at, 100.f);
    EXPECT_EQ(track->RewardBefore(*Stage(1), (*track->rewards)[1], at).get(), (*track->rewards)[0].get());
    EXPECT_EQ(track->RewardBefore(*Stage(1), (*track->rewards)[0], at), nullptr);
    EXPECT_TRUE(MethodsFoundByName(MapRewardTracks::StaticClass(), {BusHandler("MapDataLoaded")}));
}

class MapGrantLog : public System::Object {
    SR_CLASS(MapGrantLog, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, granted) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, goals) = 0;

private:
    SR_METHOD(OnMapRewardGranted);
    SR_METHOD(OnMapGoalReached);
    void OnMapRewardGranted(sr::Ref<System::Object>) { ++granted; }
    void OnMapGoalReached() { ++goals; }
};

class MapGrantTest : TestClassesOf<MapGrantLog>, public MapTest {};

// Only the items the map's content lists may be granted, never a currency
// pack; a granted one shows its pop-up at once and is given 0.6 s of real
// time later.
TEST_F(MapGrantTest, TheMapGrantsOnlyListedItemsThatAreNoPacks) {
    MakeStore({NewItem("pack_a"), NewItem("headstart", Game::StoreItemKind::Counted),
               NewItem("runner_magnet", Game::StoreItemKind::Upgrade), NewItem("no_ads", Game::StoreItemKind::Flag)});
    MakeMap();
    MakeNoticeService([this](const char* name) { return Make(name); });
    tracks->allowedItemIds = sr::Array<sr::Ref<System::String>>::New(2);
    (*tracks->allowedItemIds)[0] = sr::Str("headstart");
    (*tracks->allowedItemIds)[1] = sr::Str("pack_a");
    generator->rewardItemIds = sr::Array<sr::Ref<System::String>>::New(1);
    (*generator->rewardItemIds)[0] = sr::Str("runner_magnet");
    auto log = sr::New<MapGrantLog>();
    Game::EventBus::Listen<Game::Events::MapRewardGranted>(log);
    Game::EventBus::Listen<Game::Events::MapGoalReached>(log);
    Frame();
    struct Case {
        const char* item;
        bool granted;
    };
    for (const Case& c : {Case{"pack_a", false}, Case{"no_ads", false}, Case{"unknown", false},
                          Case{"headstart", true}, Case{"runner_magnet", true}}) {
        TakeNotices();
        const int32_t before = log->granted;
        scriptingtest::LogRecorder recorder;
        sr::New<MapReward>(MapRewardKind::Item, sr::Str(c.item))->Grant();
        EXPECT_EQ(!TakeNotices().empty(), c.granted) << c.item;
        Frames(5);  // 0.5 s
        EXPECT_EQ(log->granted, before) << c.item;
        Frames(2);
        EXPECT_EQ(log->granted, before + (c.granted ? 1 : 0)) << c.item;
    }
    sr::New<MapReward>(MapRewardKind::Goal)->Grant();
    EXPECT_EQ(log->goals, 1);
}

}  // namespace
}  // namespace gametest::mapstage
