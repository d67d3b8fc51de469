// The piece selector: slot types to kinds, the flags' modes, the slopes the
// level sequence asks for and their fall-backs, the rotation over kinds
// 14-16 and the alternating section.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackPieceSelector.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::LoadedTrackPiece;
using Game::TrackPieceKind;
using Game::TrackPieceSelector;
using Game::TrackPieceSlope;

class TrackGenSelectorTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        sr::Ref<OrvanEngine::GameObject> host = Make("TrackHost");
        database = Add<Game::TrackDatabase>(host);
        parameters = Add<Game::TrackGenerationParameters>(host);
        parameters->SpecialPieceChance = 0;
        database->LoadedPieces = Game::TrackDatabase::LoadedList::New();
        database->DefaultPiece = Piece(TrackPieceKind::Kind12, TrackPieceSlope::Ground);
    }
    static sr::Ref<LoadedTrackPiece> Piece(TrackPieceKind kind, TrackPieceSlope slope) {
        auto piece = sr::New<LoadedTrackPiece>();
        piece->Definition->Kind = kind;
        piece->Definition->Slope = slope;
        return piece;
    }
    sr::Ref<LoadedTrackPiece> AddPiece(int32_t kind, TrackPieceSlope slope = TrackPieceSlope::Ground) {
        sr::Ref<LoadedTrackPiece> piece = Piece(TrackPieceKind(kind), slope);
        database->LoadedPieces->Add(piece);
        return piece;
    }
    void AddAllSlopes(int32_t kind) {
        for (TrackPieceSlope slope : {TrackPieceSlope::Ground, TrackPieceSlope::Rising, TrackPieceSlope::Raised,
                                      TrackPieceSlope::Falling})
            AddPiece(kind, slope);
    }
    sr::Ref<TrackPieceSelector> Selector(int32_t options = 0, int32_t seed = 7) {
        return sr::New<TrackPieceSelector>(sr::New<System::Random>(seed), database, parameters, options);
    }
    static int32_t KindOf(const sr::Ref<LoadedTrackPiece>& piece) {
        return piece == nullptr ? -1 : int32_t(piece->Definition->Kind);
    }

    sr::Ref<Game::TrackDatabase> database;
    sr::Ref<Game::TrackGenerationParameters> parameters;
};

TEST_F(TrackGenSelectorTest, SlotTypesGiveTheirKindsAfterThePreviousSlotType) {
    for (int32_t kind = 0; kind <= 16; ++kind) AddPiece(kind);
    parameters->SpecialPieceChance = 0;
    sr::Ref<TrackPieceSelector> selector = Selector();
    const std::vector<std::pair<int32_t, int32_t>> steps = {
        {6, 11}, {6, 10}, {2, 4}, {2, 3}, {2, 3}, {3, 5}, {2, 4}, {4, 7}, {4, 6}, {5, 8},
        {7, 12}, {6, 11}, {8, 13}, {0, 0}, {42, 0}};
    for (const auto& [slot, kind] : steps) EXPECT_EQ(KindOf(selector->NextPiece(slot, 0)), kind) << "slot " << slot;
    EXPECT_EQ(selector->NextPiece(7, 0).get(), database->DefaultPiece.get());

    parameters->SpecialPieceChance = 1;
    EXPECT_EQ(KindOf(selector->NextPiece(0, 0)), 9);
}

TEST_F(TrackGenSelectorTest, FlagsGiveTheModes) {
    for (const auto& [flags, mode] : std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {7, 2}, {2, 1}, {6, 1}, {1, 0}, {0, 0}})
        EXPECT_EQ(TrackPieceSelector::ModeOfFlags(flags), mode) << flags;
}

TEST_F(TrackGenSelectorTest, ForcingDownFromARaisedLevelFallsBackToRaisedWithoutFallingPieces) {
    AddPiece(0, TrackPieceSlope::Ground);
    AddPiece(0, TrackPieceSlope::Raised);
    sr::Ref<TrackPieceSelector> selector = Selector();
    selector->Level = 1;
    sr::Ref<LoadedTrackPiece> piece = selector->NextPiece(0, 3);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Definition->Slope, TrackPieceSlope::Raised);
    EXPECT_EQ(selector->Level, 0);
    EXPECT_EQ(selector->NextPiece(0, 2)->Definition->Slope, TrackPieceSlope::Ground);
}

TEST_F(TrackGenSelectorTest, SlopesFollowTheLevelsAndStayOnTheGroundWithoutRaisedChunks) {
    AddAllSlopes(0);
    std::map<TrackPieceSlope, int> seen;
    sr::Ref<TrackPieceSelector> selector = Selector(0, 3);
    int32_t level = 0;
    for (int i = 0; i < 600; ++i) {
        const TrackPieceSlope slope = selector->NextPiece(0, 0)->Definition->Slope;
        ++seen[slope];
        // Rising and ground start on the ground, raised and falling up high.
        const bool fromGround = slope == TrackPieceSlope::Ground || slope == TrackPieceSlope::Rising;
        ASSERT_EQ(level, fromGround ? 0 : 1) << "piece " << i;
        level = (slope == TrackPieceSlope::Rising || slope == TrackPieceSlope::Raised) ? 1 : 0;
        ASSERT_EQ(selector->Level, level);
    }
    EXPECT_EQ(seen.size(), 4u);

    for (int32_t options : {Game::SelectorContext::kNoRaisedChunks}) {
        sr::Ref<TrackPieceSelector> grounded = Selector(options, 3);
        for (int i = 0; i < 300; ++i) ASSERT_EQ(grounded->NextPiece(0, 0)->Definition->Slope, TrackPieceSlope::Ground);
        EXPECT_EQ(grounded->Level, 0);
    }
}

TEST_F(TrackGenSelectorTest, WithGroundPiecesOnlyTheLevelNeverLeavesTheGround) {
    AddPiece(0);
    sr::Ref<TrackPieceSelector> selector = Selector(0, 5);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(selector->NextPiece(0, 0)->Definition->Slope, TrackPieceSlope::Ground);
        ASSERT_EQ(selector->Level, 0);
    }
}

TEST_F(TrackGenSelectorTest, MatchingPiecesAreDrawnUniformlyAndNoMatchGivesNone) {
    std::vector<sr::Ref<LoadedTrackPiece>> three = {AddPiece(5), AddPiece(5), AddPiece(5)};
    AddPiece(5, TrackPieceSlope::Raised);
    sr::Ref<TrackPieceSelector> selector = Selector(Game::SelectorContext::kNoRaisedChunks);
    std::map<LoadedTrackPiece*, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[selector->PickPiece(database->LoadedPieces, TrackPieceKind::Kind5).get()];
    ASSERT_EQ(counts.size(), 3u);
    for (const sr::Ref<LoadedTrackPiece>& piece : three) EXPECT_NEAR(counts[piece.get()], 1000, 120);
    EXPECT_EQ(selector->PickPiece(database->LoadedPieces, TrackPieceKind::Kind8).get(), nullptr);
}

TEST_F(TrackGenSelectorTest, TheCrossingSlotRotatesOverTheThemesKindsAndGivesNoneWithoutThem) {
    for (int32_t kind : {0, 14}) AddPiece(kind);
    EXPECT_EQ(KindOf(Selector()->NextPiece(1, 0)), 14);
    database->LoadedPieces->Clear();
    AddPiece(0);
    EXPECT_EQ(Selector()->NextPiece(1, 0).get(), nullptr);
    AddPiece(16);
    AddPiece(14);
    AddPiece(15, TrackPieceSlope::Raised);  // not on level ground
    TrackPieceSelector::Rotation = 0;
    std::vector<int32_t> kinds;
    sr::Ref<TrackPieceSelector> first = Selector();
    for (int i = 0; i < 2; ++i) kinds.push_back(KindOf(first->NextPiece(1, 0)));
    kinds.push_back(KindOf(Selector()->NextPiece(1, 0)));  // the rotation is shared
    EXPECT_EQ(kinds, (std::vector<int32_t>{16, 14, 16}));
}

TEST_F(TrackGenSelectorTest, TheAlternationPairsItsKindsWithAtMostOneExtraSecondKind) {
    AddPiece(1);
    AddPiece(2);
    for (int32_t seed : {0, 1, 999}) {
        sr::Ref<TrackPieceSelector> selector = Selector(0, seed);
        std::string pattern;
        for (int i = 0; i < 300; ++i) pattern += std::to_string(KindOf(selector->NextAlternatingPiece()));
        const char a = pattern[0];
        const char b = a == '1' ? '2' : '1';
        EXPECT_EQ(pattern[1], b);
        EXPECT_EQ(pattern.find(std::string(2, a)), std::string::npos) << pattern;
        EXPECT_EQ(pattern.find(std::string(3, b)), std::string::npos) << pattern;
        EXPECT_NE(pattern.find(std::string(2, b)), std::string::npos) << pattern;
    }
}

}  // namespace
}  // namespace gametest
