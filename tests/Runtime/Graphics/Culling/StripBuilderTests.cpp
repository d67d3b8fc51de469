// Triangle lists to one strip, and the radix order the adjacency uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Runtime/Graphics/StripBuilder.h"
#include "Runtime/Graphics/TriangleStrips.h"

namespace {

using Triangle = std::array<uint32_t, 3>;

// A triangle with its winding, rotated to start at its smallest index.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c) {
    if (b < a && b < c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

std::vector<Triangle> Triangles(const std::vector<uint32_t>& list) {
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < list.size(); i += 3) out.push_back(Canonical(list[i], list[i + 1], list[i + 2]));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Triangle> Unrolled(const std::vector<uint32_t>& strip) {
    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> list;
    AppendStripTriangles(strip16.data(), int(strip16.size()), list);
    return Triangles(list);
}

}  // namespace

TEST(TriangleListToStrip, TwoTrianglesOnAnEdgeMakeTheStripThatKeepsTheirWindings) {
    const std::vector<uint32_t> list{0, 1, 2, 2, 1, 3};
    std::vector<uint32_t> strip;
    ASSERT_TRUE(TriangleListToStrip(list.data(), int(list.size()), strip));
    EXPECT_EQ(strip, (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(Unrolled(strip), Triangles(list));
}

TEST(TriangleListToStrip, AnyListUnrollsToExactlyItsTriangles) {
    const std::vector<std::vector<uint32_t>> lists{
        {0, 1, 2},
        // Disconnected triangles, an odd and an even count.
        {0, 1, 2, 3, 4, 5},
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
        // A grid of 3 x 2 quads.
        {0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 6, 2, 6, 3, 3, 6, 7,
         4, 8, 5, 5, 8, 9, 5, 9, 6, 6, 9, 10, 6, 10, 7, 7, 10, 11},
        // A fan around vertex 0 and a separate quad.
        {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 10, 11, 12, 12, 11, 13},
    };
    for (const auto& list : lists) {
        std::vector<uint32_t> strip;
        ASSERT_TRUE(TriangleListToStrip(list.data(), int(list.size()), strip)) << list.size();
        std::vector<uint16_t> strip16(strip.begin(), strip.end());
        EXPECT_EQ(CountStripTriangles(strip16.data(), int(strip16.size())), int(list.size() / 3));
        EXPECT_EQ(Unrolled(strip), Triangles(list)) << list.size();
    }
}

TEST(TriangleListToStrip, RefusesEmptyListsAndEdgesOfThreeTriangles) {
    std::vector<uint32_t> strip{9};
    EXPECT_FALSE(TriangleListToStrip(nullptr, 0, strip));
    EXPECT_TRUE(strip.empty());
    const std::vector<uint32_t> threeOnAnEdge{0, 1, 2, 1, 0, 3, 0, 1, 4};
    strip = {9};
    EXPECT_FALSE(TriangleListToStrip(threeOnAnEdge.data(), int(threeOnAnEdge.size()), strip));
    EXPECT_TRUE(strip.empty());
}

TEST(FaceAdjacency, LinksCarryTheNeighbourAndItsEdge) {
    const uint32_t list[] = {0, 1, 2, 2, 1, 3};
    FaceAdjacency adjacency;
    ASSERT_TRUE(adjacency.Build(list, 2));
    // Face 0's edge (B, C) = (1, 2) is face 1's edge (A, B).
    EXPECT_EQ(adjacency.GetFace(0).links[2], int32_t(1 | (0u << 30)));
    EXPECT_EQ(adjacency.GetFace(1).links[0], int32_t(0 | (2u << 30)));
    EXPECT_EQ(adjacency.GetFace(0).links[0], -1);
}

TEST(RadixSorter, SortsStablySignedAndByTheLastKeyThenTheEarlier) {
    const uint32_t first[] = {1, 0, 1, 0};
    const uint32_t second[] = {uint32_t(-5), 7, 7, uint32_t(-5)};
    RadixSorter sorter;
    const uint32_t* ranks = sorter.Sort(first, 4).Sort(second, 4).GetRanks();
    // By second (signed: -5 before 7), ties by first.
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 4), (std::vector<uint32_t>{3, 0, 1, 2}));
}

TEST(ChunkedIntBuffer, CollectsAcrossChunksInOrder) {
    ChunkedIntBuffer buffer;
    EXPECT_TRUE(buffer.Collect().empty());
    for (uint32_t i = 0; i < 5000; ++i) buffer.Add(i);
    const std::vector<uint32_t> all = buffer.Collect();
    ASSERT_EQ(all.size(), 5000u);
    for (uint32_t i = 0; i < 5000; ++i) ASSERT_EQ(all[i], i);
}
