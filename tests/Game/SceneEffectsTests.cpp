// The scene effects: the decoration grid's cells about the player, the
// proximity turner, the screen flash and the device layer gate.
#include <cmath>
#include <set>
#include <utility>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/SceneEffects.h"
#include "Game/Scene/ScreenFlash.h"
#include "Game/Scene/FloorDecorationGrid.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Framework/Events.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::sceneeffects {
namespace {

using Game::FloorDecorationGrid;
using OrvanEngine::Vector3;

class SceneEffects : public GameFrameTest {};

// The cells' places with their jitter taken off, in whole units.
std::set<std::pair<int, int>> CellSpots(const FloorDecorationGrid& grid, Vector3 player) {
    std::set<std::pair<int, int>> spots;
    for (int32_t i = 0; i < grid.CellCount; ++i) {
        const FloorDecorationGrid::CellPlace place = grid.PlaceCell(i, player, Vector3(0, 0, 0));
        const Vector3 jitter = (*grid.Pattern)[place.patternIndex].get_Offset() * grid.JitterScale * grid.CellSize;
        spots.emplace(int(std::lround(place.position.x - jitter.x)), int(std::lround(place.position.z - jitter.z)));
    }
    return spots;
}

TEST_F(SceneEffects, TheGridIsANineByNineBlockEvery31UnitsThatFollowsThePlayerInWholeCells) {
    const sr::Ref<FloorDecorationGrid> grid = Add<FloorDecorationGrid>(Make("Grid"));
    Frame();  // started
    ASSERT_EQ(grid->CellCount, 81);
    const std::set<std::pair<int, int>> home = CellSpots(*grid, Vector3(0, 0, 0));
    ASSERT_EQ(home.size(), 81u);
    EXPECT_EQ(*home.begin(), std::make_pair(-124, -124));  // half of 8 cells of 31 either side
    EXPECT_EQ(*home.rbegin(), std::make_pair(124, 124));
    // 40 units on is one cell on along x; 10 units is none along z.
    std::set<std::pair<int, int>> shifted;
    for (const auto& [x, z] : home) shifted.emplace(x + 31, z);
    EXPECT_EQ(CellSpots(*grid, Vector3(40, 0, 10)), shifted);
    EXPECT_EQ(CellSpots(*grid, Vector3(15, 0, -15)), home);

    // The cell under the player takes entry 0; column -1, row 2 entry 5.
    for (int32_t i = 0; i < grid->CellCount; ++i) {
        const int32_t c = i % 9 - 4;  // relative to the player at the block's centre cell
        const int32_t r = i / 9 - 4;
        const int32_t expected = (std::abs(c) * 3 + std::abs(r)) % 12;
        EXPECT_EQ(grid->PlaceCell(i, Vector3(-4 * 31, 0, -4 * 31), Vector3(0, 0, 0)).patternIndex, expected) << i;
    }
    EXPECT_EQ(grid->PlaceCell(4 * 9 + 4, Vector3(-4 * 31, 0, -4 * 31), Vector3(0, 0, 0)).patternIndex, 0);
    EXPECT_EQ(grid->PlaceCell((4 + 2) * 9 + 3, Vector3(-4 * 31, 0, -4 * 31), Vector3(0, 0, 0)).patternIndex, 5);

    // Not drawn from half the block's width away.
    const float radius = 9 * 31 * 0.5f;
    EXPECT_EQ(grid->Fade(Vector3(0, 0, 0), Vector3(radius, 5, 0)), 0.f);
    EXPECT_GT(grid->Fade(Vector3(0, 0, 0), Vector3(radius - 1, 0, 0)), 0.f);
    EXPECT_EQ(grid->Fade(Vector3(2, 0, 3), Vector3(2, 9, 3)), 1.f);
    EXPECT_TRUE(MethodsFoundByName(FloorDecorationGrid::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::DecorationThemeChanged)))}));
}

TEST_F(SceneEffects, TheTurnerTurnsOnlyInRangeAndHoldsAtAFullTurnAfterASecond) {
    const sr::Ref<OrvanEngine::GameObject> hero = Make("Hero");
    hero->SetActive(false);  // a tracker that only stands somewhere
    Game::PlayerCharacter::SplineTracker = Add<Game::CharacterSplineTracker>(hero);
    hero->get_transform()->set_position(Vector3(0, 0, 100));
    const sr::Ref<Game::ProximityTurner> turner = Add<Game::ProximityTurner>(Make("Turner"));
    Frames(5);
    EXPECT_EQ(turner->Elapsed, 0.f);
    EXPECT_NEAR(turner->get_transform()->get_rotation().w, 1.f, 1e-5f);
    hero->get_transform()->set_position(Vector3(0, 0, 40));
    Frames(5);
    EXPECT_NEAR(turner->Elapsed, 0.5f, 1e-3f);
    Frames(10);
    EXPECT_GT(turner->Elapsed, 1.f);
    // 360 degrees about up: the start rotation again, from the other side.
    EXPECT_NEAR(std::abs(turner->get_transform()->get_rotation().w), 1.f, 1e-4f);
    EXPECT_NEAR(turner->TurnCurve->Evaluate(turner->Elapsed), 360.f, 1e-3f);
}

TEST_F(SceneEffects, AFlashStartedTwiceInAFrameTakesTheSecondDurationAndFadesOut) {
    const sr::Ref<Game::ScreenFlash> flash = Add<Game::ScreenFlash>(Make("Flash"));
    Frame();
    flash->StartFlash(5.f);
    flash->StartFlash(0.5f);
    EXPECT_FALSE(flash->Fading);  // from the next frame
    Frame();
    EXPECT_TRUE(flash->Fading);
    EXPECT_EQ(flash->FadeDuration, 0.5f);
    EXPECT_EQ(flash->Alpha, 1.f);
    Frames(2);
    EXPECT_NEAR(flash->Alpha, 0.6f, 1e-4f);
    Frames(4);
    EXPECT_FALSE(flash->Fading);
    flash->StartFlash(1.f);
    Frame();
    flash->StopFlash();
    EXPECT_FALSE(flash->Fading);
}

TEST_F(SceneEffects, TheLayerGateRemovesTheObjectWithoutTheFeature) {
    for (bool enabled : {true, false}) {
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::Names::LayerGateFeature, enabled);
        const sr::Ref<OrvanEngine::GameObject> object = Make("Gated");
        Game::DeviceLayerGate::Apply(object->get_transform());
        Frame();
        EXPECT_EQ(object == nullptr, !enabled) << enabled;
    }
}

}  // namespace
}  // namespace gametest::sceneeffects
