#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Plane.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPITestSupport.h"

namespace {

using apitest::Bits;
using namespace OrvanEngine;

constexpr float kRectNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Color, ConversionsTruncateAndDivide) {
    Color c = Color32(255, 128, 0, 64);
    EXPECT_EQ(Bits(c.r), 0x3F800000u);
    EXPECT_EQ(Bits(c.g), 0x3F008081u);  // 0.50196081
    EXPECT_EQ(Bits(c.b), 0x00000000u);
    EXPECT_EQ(Bits(c.a), 0x3E808081u);  // 0.25098041
    struct Row {
        Color in;
        Color32 out;
    } rows[] = {
        {{0.999f, 0.5f, -0.2f, 1.5f}, {254, 127, 0, 255}},
        {{kRectNaN, 1.0f, -0.0f, 0.0039f}, {0, 255, 0, 0}},
    };
    for (const Row& r : rows) {
        Color32 b = r.in;
        EXPECT_EQ(b.Packed(), r.out.Packed()) << r.in.r;
    }
    EXPECT_EQ(Color32(1, 2, 3, 4).Packed(), 0x04030201u);
    Color yellow = Color::get_yellow();
    EXPECT_EQ(Bits(yellow.g), 0x3F6BEBECu);
    EXPECT_EQ(Bits(yellow.b), 0x3C808081u);
}

TEST(Color, InequalityIsTheVectorMeasure) {
    Color a(0.5f, 0.5f, 0.5f, 1), nan(kRectNaN, 0.5f, 0.5f, 1);
    EXPECT_FALSE(a != nan);
    EXPECT_FALSE(a == nan);
    EXPECT_FALSE(a != Color(0.5f, 0.5f, 0.500005f, 1));
    EXPECT_TRUE(a != Color(0.5f, 0.5f, 0.6f, 1));
    EXPECT_EQ(a.GetHashCode(), Vector4(0.5f, 0.5f, 0.5f, 1).GetHashCode());
    Color m = Color(0.5f, 1, 2, 0.5f) * 2.0f;
    EXPECT_EQ(m.a, 1.0f);  // alpha included
    EXPECT_EQ(Color::Lerp(Color::get_black(), Color::get_white(), 2.0f).r, 1.0f);
    EXPECT_EQ(Color(1, 0.5f, 0).a, 1.0f);
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToString(), "Color [1.000, 0.500, 0.000, 0.250]");
    EXPECT_EQ(Color32(255, 128, 0, 64).ToString(), "Color32 [255, 128, 0, 64]");
}

TEST(Bounds, ClosedBoxQueries) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_FALSE(box.Contains({1, 1, 1.0001f}));
    EXPECT_EQ(box.SqrDistance({0, 0, 0}), 0.0f);
    EXPECT_EQ(box.SqrDistance({4, 0, -3}), 13.0f);

    float distance = 123;
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), distance));
    EXPECT_EQ(distance, -1.0f);  // from inside: negative
    EXPECT_TRUE(box.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), distance));
    EXPECT_EQ(distance, 4.0f);
    distance = 123;
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0}), distance));
    EXPECT_EQ(distance, 123.0f);  // untouched on a miss
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));

    Bounds grown = box;
    grown.Encapsulate(Vector3(10, 0, 0));
    EXPECT_TRUE(grown.get_min().Equals(sr::Box(Vector3(-1, -1, -1))));
    EXPECT_TRUE(grown.get_max().Equals(sr::Box(Vector3(10, 1, 1))));
    Bounds same = box;
    same.Encapsulate(Vector3(0.5f, 0, 0));
    EXPECT_TRUE(same == box);

    Bounds touching({2, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Intersects(touching));
    EXPECT_FALSE(box.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({kRectNaN, 0, 0}, {2, 2, 2})));

    Bounds minSet = box;
    minSet.set_min({-3, -1, -1});
    EXPECT_TRUE(minSet.get_max().Equals(sr::Box(Vector3(1, 1, 1))));
    EXPECT_TRUE(minSet.get_size().Equals(sr::Box(Vector3(4, 2, 2))));
    Bounds expanded = box;
    expanded.Expand(2.0f);
    EXPECT_TRUE(expanded.get_extents().Equals(sr::Box(Vector3(2, 2, 2))));
    EXPECT_TRUE(box.Equals(sr::Box(Bounds({0, 0, 0}, {2, 2, 2}))));
    EXPECT_EQ(box.GetHashCode(), detail::HashCombine(Vector3(0, 0, 0).GetHashCode(), Vector3(1, 1, 1).GetHashCode()));
    EXPECT_EQ(box.ToString(), "Bounds center [0.000, 0.000, 0.000] extent [1.000, 1.000, 1.000]");
    EXPECT_EQ(box.ToString(sr::Str("F0")), "Bounds center [0, 0, 0] extent [1, 1, 1]");
}

TEST(Plane, NormalisedNormalAndRaycast) {
    Plane plane({0, 2, 0}, Vector3(0, 5, 0));
    EXPECT_TRUE(plane.get_normal().Equals(sr::Box(Vector3(0, 1, 0))));
    EXPECT_EQ(plane.get_distance(), -5.0f);
    float enter = -1;
    EXPECT_TRUE(plane.Raycast(Ray({0, 0, 0}, {0, 1, 0}), enter));
    EXPECT_EQ(enter, 5.0f);
    EXPECT_FALSE(plane.Raycast(Ray({0, 0, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(plane.Raycast(Ray({0, 0, 0}, {0, -1, 0}), enter));  // behind: reported, not a hit
    EXPECT_EQ(enter, -5.0f);
    Plane three({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(three.get_normal().Equals(sr::Box(Vector3(0, -1, 0))));
    EXPECT_TRUE(Ray({1, 1, 1}, {0, 0, 0.00001f}).get_direction().Equals(sr::Box(Vector3(0, 0, 0))));
    EXPECT_TRUE(Ray({1, 1, 1}, {0, 0, 3}).GetPoint(2).Equals(sr::Box(Vector3(1, 1, 3))));
}

TEST(Rect, HalfOpenContainmentAndEdges) {
    Rect unit(0, 0, 1, 1);
    EXPECT_TRUE(unit.Contains(Vector2(0, 0.5f)));
    EXPECT_FALSE(unit.Contains(Vector2(1, 0.5f)));
    EXPECT_TRUE(unit.Contains(Vector3(0.5f, 0.5f, 99)));
    EXPECT_FALSE(Rect(0, 0, -1, 1).Contains(Vector2(-0.5f, 0.5f)));

    Rect r(0, 0, 10, 5);
    r.set_xMin(2);
    EXPECT_TRUE(r == Rect(2, 0, 8, 5));
    r.set_xMax(4);
    EXPECT_TRUE(r == Rect(2, 0, 2, 5));
    r.set_yMin(1);
    EXPECT_TRUE(r == Rect(2, 1, 2, 4));
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));
    EXPECT_TRUE(r.get_center().Equals(sr::Box(Vector2(3, 3))));

    Rect nan(kRectNaN, 0, 1, 1);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_TRUE(nan.Equals(sr::Box(nan)));
    // Hashed in the order x, width, y, height.
    Rect h(1, 2, 3, 4);
    int32_t hx = static_cast<int32_t>(Bits(1.0f)), hy = static_cast<int32_t>(Bits(2.0f)),
            hw = static_cast<int32_t>(Bits(3.0f)), hh = static_cast<int32_t>(Bits(4.0f));
    EXPECT_EQ(h.GetHashCode(), hx ^ (hw << 2) ^ (hy >> 2) ^ (hh >> 1));
    EXPECT_EQ(h.ToString(), "Rect x 1.00 y 2.00 w 3.00 h 4.00");
}

}  // namespace
