// Camera-facing strips, the line renderer and the trail renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Particles/LineRenderer.h"
#include "Runtime/Particles/LineStrip.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "tests/Runtime/Core/Serialize/SerializeTestSupport.h"
#include "tests/Runtime/Particles/DrawTestSupport.h"

namespace {

using namespace particletest;

struct Strip {
    std::vector<StripVertex> vertices;
    float bounds[6] = {1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
};

// Builds the strip of the points with the identity as the camera matrix.
Strip Build(std::vector<Vector3f> points, float startWidth, float endWidth, ColorRGBA32 start = {},
            ColorRGBA32 end = {}, const ColorRGBA32* table = nullptr) {
    Strip strip;
    strip.vertices.resize(points.size() * 2);
    LineParameters parameters;
    parameters.output = strip.vertices.data();
    parameters.bounds = strip.bounds;
    parameters.startWidth = startWidth;
    parameters.endWidth = endWidth;
    parameters.m_StartColor = start;
    parameters.m_EndColor = end;
    parameters.colorTable = table;
    BuildLineStrip(parameters, &points[0].x, int(points.size()));
    return strip;
}

float Distance(const Vector3f& a, const Vector3f& b) { return Magnitude(a - b); }

TEST(LineStrip, WidthsSpreadThePointsSidewaysInTheViewPlane) {
    // Along x in front of the camera: the side direction is y.
    Strip s = Build({Vector3f(0, 0, 5), Vector3f(1, 0, 5)}, 2.0f, 2.0f);
    EXPECT_NEAR(Distance(s.vertices[0].position, Vector3f(0, 1, 5)), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(s.vertices[1].position, Vector3f(0, -1, 5)), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(s.vertices[2].position, Vector3f(1, 1, 5)), 0.0f, 1e-6f);
    EXPECT_EQ(s.vertices[0].v, 1.0f);
    EXPECT_EQ(s.vertices[1].v, 0.0f);
    EXPECT_EQ(s.vertices[3].u, 1.0f);
    // From width 2 to 0: 1 unit at the first point, none at the last.
    s = Build({Vector3f(0, 0, 5), Vector3f(1, 0, 5)}, 2.0f, 0.0f);
    EXPECT_NEAR(Distance(s.vertices[0].position, Vector3f(0, 0, 5)), 1.0f, 1e-6f);
    EXPECT_EQ(s.vertices[2].position, s.vertices[3].position);
    // The bounds are those of the points, not of the ribbon.
    EXPECT_EQ(s.bounds[1], 0.0f);
    EXPECT_EQ(s.bounds[3], 1.0f);
    EXPECT_EQ(s.bounds[4], 0.0f);
}

TEST(LineStrip, ASegmentPointingAtTheCameraOrOfNoLengthCollapses) {
    for (const std::vector<Vector3f>& points :
         {std::vector<Vector3f>{Vector3f(0, 0, 5), Vector3f(0, 0, 6)},
          std::vector<Vector3f>{Vector3f(1, 2, 3), Vector3f(1, 2, 3), Vector3f(1, 2, 3)}}) {
        Strip s = Build(points, 1.0f, 1.0f);
        for (size_t i = 0; i < s.vertices.size(); i += 2) {
            EXPECT_EQ(s.vertices[i].position, s.vertices[i + 1].position);
            EXPECT_TRUE(std::isfinite(s.vertices[i].position.x));
        }
    }
}

TEST(LineStrip, ColoursRunFromStartToEndOrAlongTheTable) {
    Strip s = Build({Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)}, 1, 1, ColorRGBA32(255, 0, 0, 255),
                    ColorRGBA32(0, 0, 255, 0));
    EXPECT_EQ(s.vertices[2].color, ColorRGBA32(128, 0, 128, 128));
    EXPECT_EQ(s.vertices[3].color, ColorRGBA32(128, 0, 128, 128));

    const ColorRGBA32 table[5] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0},
                                  {255, 255, 255, 255}};
    EXPECT_EQ(SampleColorTable(table, 0), table[0]);
    // Half way: entry 1 blended towards 2 at 255/256, nearly but not exactly entry 2.
    EXPECT_EQ(SampleColorTable(table, 131071), ColorRGBA32(0, 0, 254, 255));
    s = Build({Vector3f(0, 0, 5), Vector3f(1, 0, 5)}, 1, 1, {}, {}, table);
    EXPECT_EQ(s.vertices[0].color, table[0]);
    EXPECT_EQ(s.vertices[2].color, ColorRGBA32(254, 254, 254, 254));
}

template <class T>
std::vector<uint8_t> Write(T& object) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return SerializeTest::BytesOf(buffer);
}

template <class T>
void Read(const std::vector<uint8_t>& bytes, T& object) {
    DynamicArray<uint8_t> buffer = SerializeTest::ArrayOf(bytes);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(0);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    transfer.GetCachedReader().End();
}

// The type tree nodes after the renderer's part.
template <class T>
std::vector<const TypeTree*> Tail(T& object, size_t count) {
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    object.TransferTypeTree(transfer);
    static std::vector<TypeTree> keep;
    keep.push_back(root);
    std::vector<const TypeTree*> nodes;
    for (const TypeTree& child : keep.back().m_Children) nodes.push_back(&child);
    return std::vector<const TypeTree*>(nodes.end() - long(count), nodes.end());
}

TEST(LineRendererStorage, PositionsParametersThenOneByteOfWorldSpace) {
    Orvan::GameObject* go = CreateGameObjectWithComponents("Line", {"Transform", "LineRenderer"});
    auto* line = go->QueryComponent<LineRenderer>();
    line->Reset();
    const auto tail = Tail(*line, 3);
    EXPECT_EQ(Name(*tail[0]), "m_Positions");
    EXPECT_EQ(Type(*tail[0]), "vector");
    EXPECT_EQ(tail[0]->m_MetaFlag & kMetaFlagPlainField, kMetaFlagPlainField);
    EXPECT_EQ(Type(*tail[1]), "LineParameters");
    std::vector<std::string> parameters;
    for (const TypeTree& c : tail[1]->m_Children) {
        parameters.push_back(Name(c) + ":" + Type(c));
        EXPECT_EQ(c.m_MetaFlag & kMetaFlagPlainField, kMetaFlagPlainField) << Name(c);
    }
    EXPECT_EQ(parameters, (std::vector<std::string>{"startWidth:float", "endWidth:float", "m_StartColor:ColorRGBA",
                                                    "m_EndColor:ColorRGBA"}));
    EXPECT_EQ(Name(*tail[2]), "m_UseWorldSpace");
    EXPECT_EQ(tail[2]->m_MetaFlag & kMetaFlagAlignBytes, 0);
    ASSERT_NE(GetFieldRenames("LineRenderer", "m_UseWorldSpace"), nullptr);

    // Two positions written: count, 24 bytes of points, 16 of parameters, one byte.
    const std::vector<uint8_t> two = Write(*line);
    const Vector3f three[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)};
    line->SetPositions(three, 3);
    const std::vector<uint8_t> more = Write(*line);
    EXPECT_EQ(more.size(), two.size() + 12);
    EXPECT_EQ(more.back(), 1);  // world space, unpadded at the end

    // Admitted to the culling scene only with two points or more.
    for (size_t count : {0u, 1u, 2u}) {
        line->SetPositions(three, count);
        Read(Write(*line), *line);
        line->OnAfterLoad(0);
        EXPECT_EQ(line->GetRenderable(), count >= 2) << count;
    }
    DestroyObjectWithChecks(go, true);
}

TEST(LineRendererDraw, ALocalLineFollowsItsObjectAndAWorldLineStays) {
    DrawScope scope;
    Orvan::GameObject* go = CreateGameObjectWithComponents("Line", {"Transform", "LineRenderer"});
    auto* line = go->QueryComponent<LineRenderer>();
    line->Reset();
    const Vector3f points[] = {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)};
    line->SetPositions(points, 3);
    line->GetParameters().startWidth = 2.0f;
    line->GetParameters().endWidth = 0.0f;
    ChannelAssigns channels;
    auto firstVertex = [&] {
        line->Render(0, channels);
        StripVertex v;
        std::memcpy(&v, scope.device.chunks.vertices.data(), sizeof(v));
        return v.position;
    };
    for (bool world : {true, false}) {
        line->SetUseWorldSpace(world);
        go->QueryTransform()->SetPosition(Vector3f(0, 0, 0));
        const Vector3f before = firstVertex();
        go->QueryTransform()->SetPosition(Vector3f(0, 3, 0));
        const Vector3f after = firstVertex();
        EXPECT_NEAR(Distance(before, after), world ? 0.0f : 3.0f, 1e-4f) << world;
    }
    // Three points: six vertices in one strip; the first pair 2 apart, the last pair joined.
    ASSERT_EQ(scope.device.chunks.drawn.back(), 6u);
    StripVertex v[6];
    std::memcpy(v, scope.device.chunks.vertices.data(), sizeof(v));
    EXPECT_NEAR(Distance(v[0].position, v[1].position), 2.0f, 1e-4f);
    EXPECT_NEAR(Distance(v[4].position, v[5].position), 0.0f, 1e-4f);
    // Fewer than two points draw nothing.
    line->SetPositions(points, 1);
    line->Render(0, channels);
    EXPECT_EQ(scope.device.chunks.drawn.size(), 4u);
    DestroyObjectWithChecks(go, true);
}

TEST(TrailRenderer, PointsAreAddedBeyondTheMinimumDistanceAndColouredNewestFirst) {
    DrawScope scope;
    Orvan::GameObject* go = CreateGameObjectWithComponents("Trail", {"Transform", "TrailRenderer"});
    auto* trail = go->QueryComponent<TrailRenderer>();
    trail->Reset();
    EXPECT_EQ(trail->GetMinVertexDistance(), 0.1f);
    Transform* transform = go->QueryTransform();
    transform->SetPosition(Vector3f(0, 0, 5));
    trail->UpdateRenderer();  // the first update after a reset adds a point at rest
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    std::vector<size_t> counts;
    for (int frame = 1; frame <= 6; ++frame) {
        // Just over half the minimum per frame (exactly half would hinge on rounding).
        transform->SetPosition(Vector3f(0.051f * float(frame), 0, 5));
        trail->OnTransformMoved(0);
        trail->UpdateRenderer();
        counts.push_back(trail->GetPoints().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 3, 3, 4}));
    EXPECT_TRUE(trail->GetHadTrail());

    ChannelAssigns channels;
    trail->SetColor(3, ColorRGBA32(0, 0, 0, 255));
    trail->Render(0, channels);
    ASSERT_EQ(scope.device.chunks.drawn.back(), 8u);
    StripVertex v[8];
    std::memcpy(v, scope.device.chunks.vertices.data(), sizeof(v));
    EXPECT_EQ(v[0].color, trail->GetColors()[0]);
    // The oldest point: entries 3 and 4 blended at 255/256, not entry 4 itself.
    EXPECT_EQ(v[6].color, ColorRGBA32(254, 254, 254, 0));
    // The newest point is the object itself.
    EXPECT_EQ(trail->GetPoints().front().position, Vector3f(0.051f * 6.0f, 0, 5));

    Read(Write(*trail), *trail);
    EXPECT_FALSE(trail->GetHadTrail());  // autodestruct off
    DestroyObjectWithChecks(go, true);
}

TEST(TrailRenderer, AutodestructOnlyOnceATrailRanOutAndPointsAtOnePlaceDrawFinite) {
    DrawScope scope;
    // A delayed-call manager of the test's own when the engine has none.
    Object* ownManager = nullptr;
    if (!GetDelayedCallManager()) {
        ownManager = Object::CreateByClassID(kClassDelayedCallManager, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerByIndex(kManagerDelayedCall, ownManager);
    }
    DelayedCallManager* calls = GetDelayedCallManager();
    ASSERT_NE(calls, nullptr);
    Orvan::GameObject* go = CreateGameObjectWithComponents("Trail", {"Transform", "TrailRenderer"});
    const int id = go->GetInstanceID();
    auto* trail = go->QueryComponent<TrailRenderer>();
    trail->Reset();
    trail->SetAutodestruct(true);
    trail->UpdateRenderer();
    // One point and never two: no trail ran out, nothing is destroyed.
    trail->SetTime(-1.0f);
    trail->UpdateRenderer();
    calls->Update(kDelayedCallFrame);
    ASSERT_NE(PPtr<Orvan::GameObject>(id).Get(), nullptr);

    // Two points, drawn while the object is back at the older one: the strip
    // starts at the object, so both points lie at one place.
    trail->SetTime(5.0f);
    Transform* transform = go->QueryTransform();
    for (float x : {0.0f, 1.0f}) {
        transform->SetPosition(Vector3f(x, 0, 5));
        trail->OnTransformMoved(0);
        trail->UpdateRenderer();
    }
    ASSERT_EQ(trail->GetPoints().size(), 2u);
    transform->SetPosition(Vector3f(0, 0, 5));
    ChannelAssigns channels;
    trail->Render(0, channels);
    StripVertex v[4];
    std::memcpy(v, scope.device.chunks.vertices.data(), sizeof(v));
    for (const StripVertex& vertex : v) EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    EXPECT_TRUE(std::isfinite(trail->GetBounds()[0]));

    // The trail ages out from two points: the object goes.
    trail->SetTime(-1.0f);
    trail->UpdateRenderer();
    calls->Update(kDelayedCallFrame);
    EXPECT_EQ(PPtr<Orvan::GameObject>(id).Get(), nullptr);
    if (ownManager) {
        SetManagerByIndex(kManagerDelayedCall, nullptr);
        DestroySingleObject(ownManager);
    }
}

TEST(TrailRendererStorage, FieldsAfterTheRendererAndTheGradientsFiveColours) {
    Orvan::GameObject* go = CreateGameObjectWithComponents("Trail", {"Transform", "TrailRenderer"});
    auto* trail = go->QueryComponent<TrailRenderer>();
    trail->Reset();
    const auto tail = Tail(*trail, 6);
    std::vector<std::string> names;
    for (const TypeTree* node : tail) names.push_back(Name(*node));
    EXPECT_EQ(names, (std::vector<std::string>{"m_Time", "m_StartWidth", "m_EndWidth", "m_Colors",
                                               "m_MinVertexDistance", "m_Autodestruct"}));
    EXPECT_EQ(Type(*tail[3]), "Gradient");
    ASSERT_EQ(tail[3]->m_Children.size(), 5u);
    EXPECT_EQ(Name(At(*tail[3], 4)), "m_Color[4]");
    EXPECT_EQ(Type(At(*tail[3], 4)), "ColorRGBA");
    EXPECT_EQ(tail[5]->m_MetaFlag & kMetaFlagAlignBytes, 0);

    trail->SetColor(2, ColorRGBA32(1, 2, 3, 4));
    trail->SetAutodestruct(true);
    const std::vector<uint8_t> bytes = Write(*trail);
    EXPECT_EQ(bytes.back(), 1);
    trail->Reset();
    Read(bytes, *trail);
    EXPECT_EQ(trail->GetColors()[2], ColorRGBA32(1, 2, 3, 4));
    EXPECT_TRUE(trail->GetAutodestruct());
    DestroyObjectWithChecks(go, true);
}

}  // namespace
