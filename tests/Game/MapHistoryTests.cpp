// The stages' history over the days (on a clock the test sets) and the
// stages the generator makes after the authored ones: the kinds it picks,
// their lengths and rewards, and their keeping in the save data.
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Save/SaveData.h"
#include "Game/Map/MapNames.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/MapTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest::maphistory {
namespace {

using Game::MapStageGenerator;
using Game::MapStageHistory;
using Game::SaveDataSection;

int64_t g_Now = 0;
int64_t Now() { return g_Now; }

// The save data's entries as a section the readers get.
class Saved {
public:
    Saved& Set(const std::string& key, const std::string& value) {
        entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return *this;
    }
    sr::Ref<SaveDataSection> Section() const { return sr::New<SaveDataSection>(entries); }
    sr::Ref<Game::SaveDataEntryList> entries = Game::SaveDataEntryList::New();
};

sr::Ref<SaveDataSection> SavedRoot() {
    return sr::New<SaveDataSection>(sr::Ref<Game::SaveDataEntryList>(&Game::SaveData::Entries()));
}

std::string Key(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

class MapHistoryTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        SetNow(System::DateTime(2026, 3, 10, 12, 0, 0));
        sr::SetUtcNowSource(&Now);
    }
    void TearDown() override {
        sr::SetUtcNowSource(nullptr);
        MapTest::TearDown();
    }
    static void SetNow(System::DateTime now) { g_Now = now.get_Ticks(); }
    // A saved ring of seven, head 5, entry i holding value i + 1 and kind 3,
    // saved at the time given.
    static Saved Ring(const std::string& savedAt) {
        Saved saved;
        saved.Set(std::string(Game::SaveKeys::HistoryHeadKey), "5").Set(std::string(Game::SaveKeys::HistoryLengthKey), "7");
        saved.Set(std::string(Game::SaveKeys::HistorySavedAtKey), savedAt);
        for (int i = 0; i < 7; ++i)
            saved.Set(Key(Game::SaveKeys::HistoryValueKeyPrefix, i), std::to_string(i + 1))
                .Set(Key(Game::SaveKeys::HistoryKindKeyPrefix, i), "3");
        return saved;
    }
    std::string Cleared() const {
        std::string cleared;
        for (int32_t i = 0; i < history->values->Count(); ++i)
            if ((*history->values)[i] == 0.f && (*history->kinds)[i] == MapStageKind::Kind0) cleared += std::to_string(i);
        return cleared;
    }
};

TEST_F(MapHistoryTest, EachDaySinceTheSaveClearsAnEntryAheadOfTheHead) {
    MakeMap();
    history->OnSaveDataLoaded(Saved().Section());  // a first start
    EXPECT_EQ(history->values->Count(), 7);
    EXPECT_EQ(history->head, 0);
    EXPECT_EQ(Cleared(), "0123456");

    struct Case {
        const char* savedAt;
        const char* cleared;
        int32_t head;
    };
    for (const Case& c : {Case{"2026-03-07 09:00:00", "016", 1}, Case{"2026-02-28 18:00:00", "0123456", 1},
                          Case{"2026-03-09 23:59:59", "6", 6},  // the UTC dates a day apart
                          Case{"2026-03-10 00:00:01", "", 5}, Case{"a long time ago", "0123456", 6}}) {
        history->OnSaveDataLoaded(Ring(c.savedAt).Section());
        EXPECT_EQ(Cleared(), c.cleared) << c.savedAt;
        EXPECT_EQ(history->head, c.head) << c.savedAt;
        EXPECT_EQ(history->values->Count(), 7) << c.savedAt;  // a load replaces the ring
    }
    // A spoilt length is no ring to wrap in: the ring keeps its seven.
    Saved spoilt = Ring("2026-03-09 12:00:00");
    (*spoilt.entries)[1]->value = sr::Str("0");
    history->OnSaveDataLoaded(spoilt.Section());
    EXPECT_EQ(history->length, 7);
    EXPECT_EQ(history->head, 6);

    // Saved counts past any real ring are refused before they size a list
    // or drive a loop: the default length, the head brought into the ring.
    struct Spoilt {
        const char *head, *length;
        int32_t headAfter;
    };
    for (const Spoilt& c : {Spoilt{"2147483647", "7", 2}, Spoilt{"5", "2000000000", 6}, Spoilt{"-4", "-1", 1}}) {
        Saved bad = Ring("2026-03-09 12:00:00");
        (*bad.entries)[0]->value = sr::Str(c.head);
        (*bad.entries)[1]->value = sr::Str(c.length);
        history->OnSaveDataLoaded(bad.Section());
        EXPECT_EQ(history->length, 7) << c.head << " " << c.length;
        EXPECT_EQ(history->values->Count(), 7) << c.head << " " << c.length;
        EXPECT_EQ(history->head, c.headAfter) << c.head << " " << c.length;
    }
}

TEST_F(MapHistoryTest, TheRecentKindsWalkBackFromTheHeadAndAResizeKeepsTheFirstEntries) {
    MakeMap();
    history->OnSaveDataLoaded(Ring("2026-03-10 08:00:00").Section());
    for (int32_t i = 0; i < 7; ++i) (*history->kinds)[i] = static_cast<MapStageKind>(i % 4);
    history->head = 1;
    const auto recent = history->GetRecentKinds(3);
    ASSERT_EQ(recent->Count(), 3);
    EXPECT_EQ((*recent)[0], MapStageKind::Kind1);  // entry 1
    EXPECT_EQ((*recent)[1], MapStageKind::Kind0);  // entry 0
    EXPECT_EQ((*recent)[2], MapStageKind::Kind2);  // entry 6
    EXPECT_FLOAT_EQ(history->SumRecentValues(3), 2.f + 1.f + 7.f);

    history->head = 6;
    history->Resize(5);
    EXPECT_EQ(history->values->Count(), 5);
    EXPECT_EQ(history->head, 5);
    history->Save();  // normalised on the way
    EXPECT_EQ(history->head, 0);
    EXPECT_TRUE(MethodsFoundByName(MapStageHistory::StaticClass(),
                                   {BusHandler("SaveRequested"), BusHandler("ConfigLoaded"), BusHandler("RunEnded")}));
}

TEST_F(MapHistoryTest, TheRingReadsBackFromTheSaveWithTheRunsValue) {
    MakeMap();
    history->OnSaveDataLoaded(Saved().Section());
    Game::PlayerStats::SetStatFloat(Game::Stats::MapRunDistance, 42.5f);
    history->RecordRunValue();
    history->Advance();  // no current stage: an empty kind
    history->Save();
    const auto reread = Add<MapStageHistory>(Make("Again"));
    SetNow(System::DateTime(2026, 3, 10, 20, 0, 0));
    reread->OnSaveDataLoaded(SavedRoot());
    EXPECT_EQ(reread->head, 1);
    EXPECT_FLOAT_EQ((*reread->values)[0], 42.5f);
    EXPECT_FLOAT_EQ((*reread->values)[1], 42.5f);  // the head's value is the run's at the save
}

class MapGeneratorTest : public MapHistoryTest {
protected:
    void MakeGenerator() {
        MakeMap();
        history->OnSaveDataLoaded(Saved().Section());
        generator->recentCount = 3;
        generator->lengthCurve = OrvanEngine::AnimationCurve::Straight(0.f, 1.f, 100.f, 1.f);
        generator->rewardItemIds = sr::Array<sr::Ref<System::String>>::New(1);
        (*generator->rewardItemIds)[0] = sr::Str("headstart");
        generator->minRewards = generator->maxRewards = 2;
        // A third authored stage, of kind 3.
        auto third = sr::New<Game::MapStage>(2, sr::Str("stage_2.txt"), 100.f, 150.f);
        third->config = Game::ConfigParser::Parse(sr::Str(StageText("Kind3")));
        strip->stages->Add(third);
        strip->baseStageCount = 3;
    }
};

TEST_F(MapGeneratorTest, TheKindsSeenLeastComeFirstAndThePreviousKindIsPassedOver) {
    MakeGenerator();
    for (const MapStageKind kind : {MapStageKind::Kind1, MapStageKind::Kind1, MapStageKind::Kind2}) {
        history->head = (history->head + 1) % 7;
        (*history->kinds)[history->head] = kind;
    }
    const auto counts = MapStageGenerator::CountKinds(history->GetRecentKinds(3));
    ASSERT_EQ(counts->Count(), 3);  // every kind but 0
    EXPECT_EQ((*counts)[0]->kind, MapStageKind::Kind3);
    EXPECT_EQ((*counts)[1]->kind, MapStageKind::Kind2);
    EXPECT_EQ((*counts)[2]->kind, MapStageKind::Kind1);
    EXPECT_EQ(generator->ChooseTemplate(Stage(0))->GetKind(), MapStageKind::Kind3);
    EXPECT_EQ(generator->ChooseTemplate(Stage(2))->GetKind(), MapStageKind::Kind2);  // a kind-3 stage came before

    // Ten times the tenth, halves to even; an empty curve (the data's none)
    // as a factor of 1.
    for (const bool empty : {false, true}) {
        if (empty) generator->lengthCurve = sr::New<OrvanEngine::AnimationCurve>();
        for (const auto& [base, length] : std::vector<std::pair<float, float>>{{250, 250}, {125, 120}, {135, 140}})
            EXPECT_EQ(generator->ScaleLength(base), length) << base << " " << empty;
    }
}

TEST_F(MapGeneratorTest, GeneratedStagesFollowTheLastOneWithTheirRewardsAndCoverTheDistanceSought) {
    MakeGenerator();
    const auto found = Game::MapStripManager::FindStage(strip->stages, 260.f);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->Contains(260.f));
    ASSERT_EQ(strip->stages->Count(), 6);  // 150-200, 200-250, 250-300
    const auto made = (*strip->stages)[3];
    EXPECT_EQ(made->start, 150.f);
    EXPECT_EQ(made->end, 200.f);
    EXPECT_TRUE(made->customTrack);
    ASSERT_EQ(made->rewardTrack->get_Count(), 3);  // two and the goal
    EXPECT_EQ((*made->rewardTrack->rewards)[2]->kind, Game::MapRewardKind::Goal);
    EXPECT_EQ(generator->generated->Count(), 3);
    // A distance in a gap between stages finds none, and generates none.
    (*strip->stages)[1]->end = 70.f;
    EXPECT_EQ(Game::MapStripManager::FindStage(strip->stages, 80.f), nullptr);
    EXPECT_EQ(strip->stages->Count(), 6);
}

TEST_F(MapGeneratorTest, GeneratedStagesComeBackAfterARestartAFinishedOneWithoutItsRewards) {
    MakeGenerator();
    Game::MapStripManager::FindStage(strip->stages, 210.f);  // 150-200 and 200-250
    tracker->currentDistance = 205.f;
    // A third one holding a "|" cannot be kept in the save data's form.
    auto odd = Game::ConfigParser::Parse(sr::Str("section = settings\n{\nkind = Kind1\nnote = a|b\n}\n"));
    generator->generated->Add(odd);
    scriptingtest::LogRecorder recorder;
    generator->OnSaveRequested();
    EXPECT_EQ(recorder.With("is not stored").size(), 1u);

    const auto reread = Add<MapStageGenerator>(Make("Again"));
    // A count past the saved entries drives no loop: nothing is read back.
    Saved spoilt;
    spoilt.Set(std::string(Game::SaveKeys::GeneratedCountKey), "2000000000");
    reread->OnSaveDataLoaded(spoilt.Section());
    EXPECT_EQ(reread->BuildGeneratedStages()->Count(), 0);
    reread->OnSaveDataLoaded(SavedRoot());
    EXPECT_EQ(strip->stages->Count(), 3);  // the strip dropped its generated stages
    const auto back = reread->BuildGeneratedStages();
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ((*back)[0]->start, 150.f);
    EXPECT_EQ((*back)[0]->end, 200.f);
    EXPECT_EQ((*back)[0]->rewardTrack.get(), nullptr);  // finished: its rewards are not kept
    EXPECT_EQ((*back)[1]->start, 200.f);
    ASSERT_NE((*back)[1]->rewardTrack.get(), nullptr);
    EXPECT_EQ((*back)[1]->rewardTrack->get_Count(), 3);
    EXPECT_TRUE(MethodsFoundByName(MapStageGenerator::StaticClass(), {BusHandler("SaveRequested")}));
}

}  // namespace
}  // namespace gametest::maphistory
