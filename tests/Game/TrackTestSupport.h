#pragma once
// The track's tests: splines made of node objects at given points, and
// pieces made of named children.
#include <initializer_list>
#include <utility>

#include "Game/Framework/FrameBudget.h"
#include "Game/Track/Spline.h"
#include "Game/Track/TrackPiece.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {

class TrackTest : public GameFrameTest {
protected:
    using Vector3 = OrvanEngine::Vector3;

    // A test's own frame budget ends with it.
    void TearDown() override {
        Game::FrameBudget::exceeded = &Game::FrameBudget::Measure;
        GameFrameTest::TearDown();
    }

    // A spline with one node object per point, rebuilt; under parent when given.
    sr::Ref<Game::Spline> MakeSpline(std::initializer_list<Vector3> points, int32_t interpolation = 0,
                                     const sr::Ref<OrvanEngine::GameObject>& parent = nullptr);
    // A child object of parent at a local position.
    sr::Ref<OrvanEngine::GameObject> Child(const sr::Ref<OrvanEngine::GameObject>& parent, const char* name,
                                           Vector3 localPosition = Vector3::get_zero());
    // A piece object (not yet a piece) with a container holding three
    // straight lane splines of the given length, two units apart.
    sr::Ref<OrvanEngine::GameObject> PieceObject(const char* name, float laneLength = 10.f);
    static sr::Ref<Game::TrackPieceVariant> VariantOfKind(Game::TrackPieceKind kind, int32_t theme = -1);
};

}  // namespace gametest
