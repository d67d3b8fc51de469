#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Core/Math/WeldVertices.h"

namespace {

DynamicArray<Vector3f> Positions(std::initializer_list<Vector3f> list) {
    DynamicArray<Vector3f> out;
    for (const Vector3f& v : list) out.push_back(v);
    return out;
}

DynamicArray<uint16_t> Indices(std::initializer_list<uint16_t> list) {
    DynamicArray<uint16_t> out;
    for (uint16_t v : list) out.push_back(v);
    return out;
}

}  // namespace

TEST(WeldVertices, MergesEqualPositionsIncludingSignedZero) {
    DynamicArray<Vector3f> positions = Positions({{0, 0, 0}, {1, 0, 0}, {-0.0f, 0, -0.0f}});
    DynamicArray<uint16_t> indices = Indices({0, 1, 2});
    DynamicArray<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].x, 1.0f);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), (std::vector<uint16_t>{0, 1, 0}));
    EXPECT_EQ(std::vector<uint16_t>(remap.begin(), remap.end()), (std::vector<uint16_t>{0, 1, 0}));
}

TEST(WeldVertices, RefusalsAndNothingToMerge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        DynamicArray<Vector3f> positions;
        DynamicArray<uint16_t> indices;
    } cases[] = {
        {"no vertices", Positions({}), Indices({})},
        {"NaN is never equal", Positions({{nan, 0, 0}, {nan, 0, 0}}), Indices({0, 1, 1})},
        {"index past the vertices", Positions({{0, 0, 0}, {0, 0, 0}}), Indices({0, 1, 2})},
    };
    for (Case& c : cases) {
        const size_t count = c.positions.size();
        const std::vector<uint16_t> before(c.indices.begin(), c.indices.end());
        DynamicArray<uint16_t> remap;
        EXPECT_FALSE(WeldVertices(c.positions, c.indices, remap)) << c.what;
        EXPECT_EQ(c.positions.size(), count) << c.what;
        EXPECT_EQ(std::vector<uint16_t>(c.indices.begin(), c.indices.end()), before) << c.what;
    }

    // More vertices than 16-bit indices can name: refused, unchanged.
    DynamicArray<Vector3f> many;
    for (int i = 0; i < 65537; ++i) many.push_back(Vector3f(0, 0, 0));
    DynamicArray<uint16_t> indices = Indices({0, 1});
    DynamicArray<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(many, indices, remap));
    EXPECT_EQ(many.size(), 65537u);
}
