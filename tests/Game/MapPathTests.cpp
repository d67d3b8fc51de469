// The map's paths: the cubic curve, the node's curve repair and export,
// the path's polyline and its queries (points kept in the path's own
// space), and the ribbon's meshes.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Game/Map/MapNames.h"
#include "Game/Map/SceneryRoot.h"
#include "Game/Map/ScenerySet.h"
#include "Platform/ScriptRuntime/CycleCollection.h"
#include "tests/Game/MapTestSupport.h"

namespace gametest::mappath {
namespace {

using Game::CubicCurve;
using Game::MapPath;

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kTolerance);
    EXPECT_NEAR(a.y, b.y, kTolerance);
    EXPECT_NEAR(a.z, b.z, kTolerance);
}

class MapPathTest : public MapTest {};

TEST_F(MapPathTest, TheDefaultCurveRunsAlongXAndClampsItsFractions) {
    const auto curve = Add<CubicCurve>(Make("Curve"));
    ExpectNear(curve->PointAt(0.f), Vector3(0, 0, 0));
    ExpectNear(curve->PointAt(0.5f), Vector3(1.5f, 0, 0));
    ExpectNear(curve->PointAt(1.f), Vector3(3, 0, 0));
    ExpectNear(curve->PointAt(-1.f), curve->PointAt(0.f));
    ExpectNear(curve->PointAt(2.f), curve->PointAt(1.f));
    EXPECT_NEAR(curve->ComputeLength(), 3.f, kTolerance);
    EXPECT_EQ(curve->Sample(0)->Count(), 2);
    // Moving the object moves the curve.
    curve->get_transform()->set_position(Vector3(0, 10, 0));
    ExpectNear(curve->PointAt(1.f), Vector3(3, 10, 0));
}

TEST_F(MapPathTest, ANodeGainsItsCurveOnceLinkedAndLosesItOnceUnlinked) {
    const auto a = Add<Game::MapPathNode>(Make("A"));
    const auto b = Add<Game::MapPathNode>(Make("B"));
    b->get_transform()->set_position(Vector3(0, 90, 0));
    a->next = b;
    Frame();
    ASSERT_NE(a->get_Curve(), nullptr);
    ExpectNear(a->get_Curve()->PointAt(1.f), Vector3(0, 90, 0));
    // Export: the position, then the four control points.
    EXPECT_EQ(a->ToConfigEntries(0)->Count(), 5);
    a->next = nullptr;
    Frame();
    EXPECT_EQ(a->get_Curve(), nullptr);
    const auto entries = b->ToConfigEntries(3);
    ASSERT_EQ(entries->Count(), 1);
    EXPECT_EQ((*entries)[0]->key->ToUtf8(), "node3_position");
    // No stage builder, no edit path: the editing actions do nothing.
    Add<Game::MapStageBuilder>(Make("Builder"));
    EXPECT_EQ(a->InsertAfter(), nullptr);
}

TEST_F(MapPathTest, ADestroyedStagePathAndItsSceneryAreNotLeftHoldingEachOther) {
    // Its nodes name each other both ways and their curves, its scenery
    // root its set and the set the root: once the path's object is gone,
    // nothing but those links held them.
    sr::CollectCycles();  // what earlier tests left
    {
        const auto path = MakePath({Vector3(0, 0, 0), Vector3(0, 90, 0), Vector3(30, 180, 0)});
        ASSERT_NE(path->firstNode->get_Curve(), nullptr);
        ASSERT_NE(path->firstNode->next->previous, nullptr);
        Add<Game::SceneryRoot>(path->get_gameObject());
        sr::Ref<Game::ScenerySet> set = Game::ScenerySet::Create(path);
        ASSERT_NE(set, nullptr);
        const sr::Ref<Game::MapPathNode> middle = path->firstNode->next;
        OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(path->get_gameObject()));
        EXPECT_EQ(middle->previous.get(), nullptr);  // not only a destroyed object
        EXPECT_EQ(middle->next.get(), nullptr);
        EXPECT_EQ(middle->get_Curve().get(), nullptr);
    }
    const std::map<std::string, size_t> garbage = sr::CycleGarbageByClass();
    for (const sr::Class* klass : {Game::MapPathNode::StaticClass(), CubicCurve::StaticClass(),
                                   Game::SceneryRoot::StaticClass(), Game::ScenerySet::StaticClass()})
        EXPECT_EQ(garbage.count(klass->FullName()), 0u) << klass->FullName();
}

TEST_F(MapPathTest, AOneNodeChainGivesAnEmptyPolylineAndNeutralPositions) {
    const auto path = MakePath({Vector3(5, 5, 0)});
    EXPECT_EQ(path->points->Count(), 0);
    EXPECT_EQ(path->get_TotalLength(), 0.f);
    for (const float f : {0.f, 0.5f, 1.f}) ExpectNear(path->PositionAt(f), Vector3::get_zero());
    Vector3 point, direction;
    float fraction = 1.f;
    EXPECT_FALSE(path->NearestPoint(Vector3::get_zero(), point, direction, fraction));
}

TEST_F(MapPathTest, TwoCurvesShareTheirJointAndThePathAnswersInItsOwnPlace) {
    const auto path = MakePath({Vector3(0, 0, 0), Vector3(0, 100, 0), Vector3(100, 100, 0)});
    EXPECT_EQ(path->points->Count(), 2 * MapPath::kStartSamples + 1);  // the joint once
    EXPECT_NEAR(path->get_TotalLength(), 200.f, 0.1f);
    ExpectNear(path->PositionAt(1.f), Vector3(100, 100, 0));
    ExpectNear(path->PositionAt(0.25f), Vector3(0, 50, 0));
    ExpectNear(path->PositionAt(1.01f), Vector3::get_zero());
    ExpectNear(path->PositionAt(-0.1f), Vector3::get_zero());
    EXPECT_NEAR(path->firstNode->next->fraction, 0.5f, kTolerance);

    // Placed elsewhere after it was built, it answers where it now stands,
    // once (its points are its own, not the world's).
    path->get_transform()->set_position(Vector3(0, 1000, 0));
    ExpectNear(path->PositionAt(1.f), Vector3(100, 1100, 0));
    ExpectNear(path->LastNodePosition(), Vector3(100, 1100, 0));
    Vector3 point, direction;
    float fraction = 0.f;
    ASSERT_TRUE(path->NearestPoint(Vector3(0, 1000, 0), point, direction, fraction));
    ExpectNear(point, Vector3(0, 1000, 0));
    EXPECT_NEAR(fraction, path->points->Count() > 1 ? 12.5f / 200.f : 0.f, 1e-2f);

    Game::MapPath::NodeRef before, after;
    path->FindSpan(2.f, before, after);  // beyond the last node: the last reachable one
    EXPECT_EQ(after.get(), Game::MapPath::LastNode(path->firstNode).get());
}

// A walk resumed from share to share lands on the very points a walk from
// the start gives: rising shares, one asked twice, segment joints, a share
// below the last (walked again from the start), the ends and beyond them,
// and a polyline built again between two shares.
TEST_F(MapPathTest, AWalkAlongThePathGivesTheSamePointsAsOneFromTheStart) {
    const auto path = MakePath({Vector3(0, 0, 0), Vector3(0, 100, 0), Vector3(100, 100, 0), Vector3(100, 0, 40)});
    path->get_transform()->set_position(Vector3(5, 7, 0));
    const auto same = [](Vector3 a, Vector3 b) {
        return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
    };
    const int32_t samples = path->points->Count() - 1;
    std::vector<float> shares;
    for (int32_t i = 0; i <= 2 * samples; ++i) shares.push_back(float(i) / float(2 * samples));  // joints and middles
    for (const float f : {0.3f, 0.3f, 0.1f, 0.f, -0.2f, 0.6f, 1.f, 0.99f, 1.5f, 0.2f, 2.f}) shares.push_back(f);
    MapPath::Walk walk;
    for (const float f : shares)
        EXPECT_TRUE(same(path->PositionAt(f, walk), path->PositionAt(f))) << "share " << f;

    const MapPath::HudView view = MapPath::CurrentHudView();
    MapPath::Walk hudWalk;
    for (const float f : {0.1f, 0.4f, 0.4f, 0.9f})
        EXPECT_TRUE(same(path->HudPointAt(view, f, hudWalk), path->HudPointAt(view, f))) << "share " << f;

    // Built again shorter: the walk starts over on the new polyline.
    MapPath::Walk kept;
    (void)path->PositionAt(0.9f, kept);
    path->points = MapPath::BuildPoints(path->firstNode, 2);
    path->totalLength = path->ComputeLength(path->firstNode);
    for (const float f : {0.95f, 0.5f})
        EXPECT_TRUE(same(path->PositionAt(f, kept), path->PositionAt(f))) << "share " << f;
}

TEST_F(MapPathTest, InsertingWithoutNeighboursOnALongerPathRelinksTheFirstNode) {
    const auto path = MakePath({Vector3(0, 0, 0), Vector3(0, 100, 0), Vector3(0, 200, 0)});
    path->nodePrefab = Add<Game::MapPathNode>(Make("NodePrefab"));
    const auto second = path->firstNode->next;
    const auto made = path->InsertNode(nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(path->firstNode->next.get(), made.get());
    ExpectNear(made->get_transform()->get_position(), Vector3(0, MapPath::kInsertStep, 0));
    // Between two nodes: at their midpoint, linked both ways.
    const auto middle = path->InsertNode(made, second);
    ExpectNear(middle->get_transform()->get_position(), Vector3(0, 300, 0));
    EXPECT_EQ(middle->previous.get(), made.get());
    EXPECT_EQ(second->previous.get(), middle.get());
    path->RemoveNode(middle);
    EXPECT_EQ(made->next.get(), second.get());
}

TEST_F(MapPathTest, TheRibbonHasThreeVerticesASectionAndItsLengthInU) {
    // Off the origin: a centre there would stand for none.
    const auto path = MakePath({Vector3(10, 0, 0), Vector3(10, 150, 0), Vector3(160, 150, 0)});
    const auto ribbon = path->get_Ribbon();
    ASSERT_EQ(ribbon->points->Count(), 21);  // samplesPerCurve 10, two curves
    EXPECT_EQ(ribbon->vertices->Count(), 63);
    const auto mesh = ribbon->ribbonFilter->get_mesh();
    EXPECT_EQ(mesh->get_vertexCount(), 63);
    float length = 0.f;
    for (int32_t i = 1; i < ribbon->points->Count(); ++i)
        length += Vector3::Distance((*ribbon->points)[i - 1], (*ribbon->points)[i]);
    const auto uv = mesh->get_uv();
    EXPECT_NEAR((*uv)[uv->Length() - 1].x, length / ribbon->uvLength, 1e-4f);
    // A section spans the half width on each side of the centre.
    EXPECT_NEAR(Vector3::Distance((*ribbon->vertices)[0], (*ribbon->vertices)[2]), 2.f * ribbon->halfWidth, kTolerance);
    float low, high;
    ribbon->GetVerticalRange(low, high);
    EXPECT_NEAR(low, 0.f, kTolerance);
    EXPECT_NEAR(high, 150.f + ribbon->halfWidth, 1.f);
    EXPECT_EQ(ribbon->secondFringeFilter->get_mesh()->get_vertexCount(), 42);
}

TEST_F(MapPathTest, TheFringeSwellsFromItsSecondSectionOnAndAMissingFilterIsSkipped) {
    const auto ribbon = MakeRibbon(Make("Holder"));
    float low, high;
    ribbon->GetVerticalRange(low, high);  // nothing built yet
    EXPECT_EQ(low, 3.4028235e38f);
    EXPECT_EQ(high, -3.4028235e38f);
    ribbon->points = Game::MapPathMesh::PointList::New();
    for (int32_t i = 0; i < 4; ++i) ribbon->points->Add(Vector3(0, 10.f + 100.f * float(i), 0));
    ribbon->firstEdgeFilter = nullptr;
    ribbon->firstFringeFilter = nullptr;
    ribbon->BuildMeshes();
    const auto fringe = ribbon->secondFringeFilter->get_mesh();
    const auto vertices = fringe->get_vertices();
    const auto uv = fringe->get_uv();
    ASSERT_EQ(vertices->Length(), 8);
    const float expected[] = {0.f, 0.f, 0.75f, 1.5f};
    for (int32_t s = 0; s < 4; ++s) {
        const float width = Vector3::Distance((*vertices)[2 * s], (*vertices)[2 * s + 1]);
        EXPECT_NEAR(width, ribbon->fringeWidth + ribbon->fringeWave * std::sin(expected[s]), 1e-3f) << s;
        EXPECT_NEAR((*uv)[2 * s].x, expected[s] / ribbon->fringeUvLength, 1e-6f) << s;
    }
    EXPECT_EQ(ribbon->secondEdgeFilter->get_mesh()->get_vertexCount(), 12);
}

}  // namespace
}  // namespace gametest::mappath
