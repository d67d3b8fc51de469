// Polygon paths and the outlines traced from sprite pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

namespace {

using texturetest::TextureTest;

std::vector<Vector2f> Points(const Polygon2D& polygon, int index) {
    const Polygon2D::Path& path = polygon.GetPath(index);
    return std::vector<Vector2f>(path.begin(), path.end());
}

// The same closed path, whichever point it starts at.
bool SameLoop(const std::vector<Vector2f>& a, const std::vector<Vector2f>& b) {
    if (a.size() != b.size()) return false;
    for (size_t start = 0; start < a.size(); ++start) {
        bool all = true;
        for (size_t i = 0; i < a.size() && all; ++i) all = a[(start + i) % a.size()] == b[i];
        if (all) return true;
    }
    return a.empty();
}

float SignedArea(const std::vector<Vector2f>& p) {
    float area = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2f& a = p[i];
        const Vector2f& b = p[(i + 1) % p.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area / 2.f;
}

TEST(Polygon2DTest, DefaultSquareAndPathIndices) {
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(Points(polygon, 0), (std::vector<Vector2f>{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));

    Polygon2D::Path triangle;
    triangle.push_back({0, 0});
    triangle.push_back({1, 0});
    triangle.push_back({0, 1});
    DeviceLogCapture log;
    polygon.SetPathCount(0);
    polygon.SetPath(-1, triangle);
    polygon.SetPath(1, triangle);
    EXPECT_EQ(log.Count("Failed setting path. Index is out of bounds."), 2);
    EXPECT_EQ(polygon.GetPathCount(), 0);
    polygon.SetPath(0, triangle);  // index 0 of an empty polygon makes the path
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0).size(), 3u);

    // A shorter assignment keeps the storage; borrowed points are copied.
    const Vector2f* storage = polygon.GetPath(0).data();
    Polygon2D::Path two;
    two.push_back({5, 5});
    two.push_back({6, 6});
    polygon.SetPath(0, two);
    EXPECT_EQ(polygon.GetPath(0).data(), storage);
    Vector2f borrowed[2] = {{7, 7}, {8, 8}};
    Polygon2D::Path external;
    external.AssignExternal(borrowed, 2);
    polygon.SetPath(0, external);
    borrowed[0] = Vector2f(0, 0);
    EXPECT_EQ(polygon.GetPath(0)[0], Vector2f(7, 7));
}

TEST(Polygon2DTest, BinaryFormIsCountsAndPoints) {
    Polygon2D polygon;
    polygon.SetPathCount(2);
    DynamicArray<uint8_t> buffer;
    {
        MemoryCacheWriter sink(buffer);
        BinaryWriteTransfer transfer(0);
        transfer.GetCachedWriter().InitWrite(sink);
        transfer.Transfer(polygon, "m_Poly");
        ASSERT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    }
    ASSERT_EQ(buffer.size(), size_t(4 + 4 + 4 * 8 + 4));
    int32_t words[3];
    std::memcpy(words, buffer.data(), 8);
    std::memcpy(&words[2], buffer.data() + 8 + 32, 4);
    EXPECT_EQ(words[0], 2);
    EXPECT_EQ(words[1], 4);
    EXPECT_EQ(words[2], 0);

    Polygon2D read;
    read.SetPathCount(5);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(0);
    transfer.GetCachedReader().InitRead(source, 0, buffer.size());
    transfer.Transfer(read, "m_Poly");
    transfer.GetCachedReader().End();
    ASSERT_EQ(read.GetPathCount(), 2);
    EXPECT_EQ(Points(read, 0), Points(polygon, 0));
    EXPECT_EQ(read.GetPath(1).size(), 0u);
}

class OutlineTest : public TextureTest {
protected:
    // A w x h RGBA32 texture whose alpha comes from `alpha`(x, y).
    template <class F>
    Texture2D* Sprite(int w, int h, F alpha) {
        Texture2D* texture = NewTexture();
        EXPECT_TRUE(texture->InitTexture(w, h, kTexFormatRGBA32));
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x, p += 4) {
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(alpha(x, y));
            }
        return texture;
    }
    // Pivot at the window's origin and one pixel a unit, so the output is in pixels.
    void Generate(Texture2D* texture, Polygon2D& out, bool holes = true, float detail = 0.25f) {
        const Rectf rect(0, 0, float(texture->GetDataWidth()), float(texture->GetDataHeight()));
        const Vector2f pivot(-rect.width / 2, -rect.height / 2);
        GenerateSpriteOutline(texture, rect, pivot, 200, holes, 0, out, 1.f, detail);
    }
};

TEST_F(OutlineTest, OpaqueSquareIsTheWindowsCorners) {
    Polygon2D polygon;
    Generate(Sprite(4, 4, [](int, int) { return 255; }), polygon);
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_TRUE(SameLoop(Points(polygon, 0), {{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    EXPECT_GT(SignedArea(Points(polygon, 0)), 0.f);

    // Units around the pivot: 2 pixels a unit, pivot at the centre.
    GenerateSpriteOutline(Sprite(4, 4, [](int, int) { return 255; }), Rectf(0, 0, 4, 4), Vector2f(0, 0), 200, true, 0,
                          polygon, 2.f, 0.25f);
    EXPECT_TRUE(SameLoop(Points(polygon, 0), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}));
}

TEST_F(OutlineTest, AlphaToleranceIsStrict) {
    struct Case {
        int alpha;
        int paths;
    } cases[] = {{200, 0}, {201, 1}};
    for (const Case& c : cases) {
        Polygon2D polygon;
        Generate(Sprite(6, 6, [&](int, int) { return c.alpha; }), polygon);
        EXPECT_EQ(polygon.GetPathCount(), c.paths) << c.alpha;
    }
}

TEST_F(OutlineTest, RingHasAnOuterPathAndAHole) {
    auto ring = [](int x, int y) { return (x >= 4 && x < 12 && y >= 4 && y < 12) ? 0 : 255; };
    Polygon2D polygon;
    Generate(Sprite(16, 16, ring), polygon);
    ASSERT_EQ(polygon.GetPathCount(), 2);
    EXPECT_GT(SignedArea(Points(polygon, 0)), 0.f);  // outer, counter-clockwise
    EXPECT_LT(SignedArea(Points(polygon, 1)), 0.f);  // hole, clockwise
    for (const Vector2f& p : Points(polygon, 1)) {
        EXPECT_GT(p.x, 3.f);
        EXPECT_LT(p.x, 13.f);
    }
    Polygon2D outerOnly;
    Generate(Sprite(16, 16, ring), outerOnly, false);
    ASSERT_EQ(outerOnly.GetPathCount(), 1);
    EXPECT_GT(SignedArea(Points(outerOnly, 0)), 0.f);
}

TEST_F(OutlineTest, RefusedInputsLeaveTheOutputAlone) {
    Polygon2D polygon;  // the default square
    DeviceLogCapture log;
    GenerateSpriteOutline(nullptr, Rectf(0, 0, 4, 4), Vector2f(0, 0), 200, true, 0, polygon, 1.f, 0.25f);
    EXPECT_TRUE(log.GetEntries().empty());

    Texture2D* unreadable = Sprite(4, 4, [](int, int) { return 255; });
    unreadable->Apply(false, true);
    GenerateSpriteOutline(unreadable, Rectf(0, 0, 4, 4), Vector2f(0, 0), 200, true, 0, polygon, 1.f, 0.25f);
    EXPECT_EQ(log.Count("Sprite outline generation failed - could not read texture pixel data. Did you forget to make "
                        "the texture readable?"),
              1);

    Texture2D* readable = Sprite(4, 4, [](int, int) { return 255; });
    GenerateSpriteOutline(readable, Rectf(-2, 0, 4, 4), Vector2f(0, 0), 200, true, 0, polygon, 1.f, 0.25f);
    GenerateSpriteOutline(readable, Rectf(0, -0.5f, 4, 4), Vector2f(0, 0), 200, true, 0, polygon, 1.f, 0.25f);
    EXPECT_EQ(log.GetEntries().size(), 3u);
    EXPECT_TRUE(log.Contains("the sprite rectangle lies outside its texture"));
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(Points(polygon, 0), (std::vector<Vector2f>{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));

    // Generating from a sprite erases the paths first, even when it fails.
    SpriteOutlineInput sprite;
    sprite.texture = unreadable;
    sprite.rect = Rectf(0, 0, 4, 4);
    polygon.GenerateFrom(sprite, Vector2f(0, 0), 200, true, 0.25f);
    EXPECT_EQ(polygon.GetPathCount(), 0);
    sprite.texture = readable;
    polygon.GenerateFrom(sprite, Vector2f(10, 0), 200, true, 0.25f);
    ASSERT_EQ(polygon.GetPathCount(), 1);
    // 100 pixels a unit around the centre, then moved by the offset.
    for (const Vector2f& p : Points(polygon, 0)) EXPECT_NEAR(std::fabs(p.x - 10.f), 0.02f, 1e-5f);
}

OutlinePath PathOf(const std::vector<Vector2f>& points) {
    OutlinePath path;
    for (const Vector2f& v : points) {
        OutlinePoint p;
        p.x = v.x;
        p.y = v.y;
        path.initialPoints.push_back(p);
    }
    return path;
}

TEST(OutlinePathTest, SimplifyStopsOneBelowItsTarget) {
    // Detail 0.25 keeps a quarter (at least 5); the last removal goes one below.
    std::vector<Vector2f> circle;
    for (int i = 0; i < 40; ++i) {
        const float angle = 6.2831853f * float(i) / 40.f;
        circle.push_back({100.f + 50.f * std::cos(angle), 100.f + 50.f * std::sin(angle)});
    }
    OutlinePath round = PathOf(circle);
    round.Simplify(0.75f);
    EXPECT_EQ(round.points.size(), 9u);

    // A square with points along two sides that can all go: target 5, result 4.
    OutlinePath square = PathOf({{0, 0}, {10, 0}, {10, 2}, {10, 4}, {10, 6}, {10, 8}, {10, 10}, {8, 10}, {6, 10},
                                 {4, 10}, {2, 10}, {0, 10}});
    square.Simplify(0.75f);
    ASSERT_EQ(square.points.size(), 4u);
    EXPECT_EQ(square.points[1].x, 10.f);
    EXPECT_EQ(square.points[2].y, 10.f);

    // Paths below 5 points keep them all.
    OutlinePath small = PathOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    small.Simplify(1.f);
    EXPECT_EQ(small.points.size(), 4u);
}

TEST(OutlinePathTest, NearlyCollinearPointsGoAlsoAcrossTheStart) {
    const std::vector<Vector2f> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<Vector2f> cases[] = {
        {{0, 0}, {1, 0}, {2, 0}, {2.00005f, 1}, {2, 2}, {0, 2}},  // inside the walk
        {{0, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}},                  // the first point
        {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}},                  // the last point
    };
    for (std::vector<Vector2f> points : cases) {
        RemoveNearlyCollinearPoints(points);
        EXPECT_TRUE(SameLoop(points, square)) << points.size();
    }
    std::vector<Vector2f> bent = {{0, 0}, {1, 0.01f}, {2, 0}, {2, 2}};
    RemoveNearlyCollinearPoints(bent);
    EXPECT_EQ(bent.size(), 4u);
}

}  // namespace
