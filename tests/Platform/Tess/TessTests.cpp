// The tessellator's convex pieces: convex, at most the asked vertex count,
// and together exactly the solid region of the odd winding rule.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "Platform/Tess/Tess.h"

namespace {

using Contour = std::vector<float>;  // x, y pairs

struct Pieces {
    std::vector<std::vector<std::array<float, 2>>> polygons;
    double area = 0;
};

Contour Rect(float x0, float y0, float x1, float y1) { return {x0, y0, x1, y0, x1, y1, x0, y1}; }

Contour Circle(int n, float r) {
    Contour c;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831855f * float(i) / float(n);
        c.push_back(std::sin(a) * r);
        c.push_back(std::cos(a) * r);
    }
    return c;
}

double Area(const std::vector<std::array<float, 2>>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += double(u[0]) * v[1] - double(v[0]) * u[1];
    }
    return a / 2;
}

bool Convex(const std::vector<std::array<float, 2>>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& o = p[i];
        const auto& a = p[(i + 1) % p.size()];
        const auto& b = p[(i + 2) % p.size()];
        const double cross = double(a[0] - o[0]) * (b[1] - o[1]) - double(a[1] - o[1]) * (b[0] - o[0]);
        if (cross < -1e-6) return false;
    }
    return true;
}

Pieces Tessellate(const std::vector<Contour>& contours, int polySize = 8) {
    TESStesselator* tess = tessNewTess(nullptr);
    EXPECT_NE(tess, nullptr);
    for (const Contour& c : contours) tessAddContour(tess, 2, c.data(), 8, int(c.size() / 2));
    tessTesselate(tess, TESS_WINDING_ODD, TESS_POLYGONS, polySize, 2, nullptr);
    Pieces out;
    const int* elements = tessGetElements(tess);
    const float* vertices = tessGetVertices(tess);
    for (int k = 0; k < tessGetElementCount(tess); ++k) {
        std::vector<std::array<float, 2>> polygon;
        for (int l = 0; l < polySize; ++l) {
            const int index = elements[k * polySize + l];
            if (index == TESS_UNDEF) break;
            polygon.push_back({vertices[2 * index], vertices[2 * index + 1]});
        }
        out.area += Area(polygon);
        out.polygons.push_back(std::move(polygon));
    }
    tessDeleteTess(tess);
    return out;
}

struct Case {
    const char* name;
    std::vector<Contour> contours;
    double area;
    int minPieces, maxPieces;
};

TEST(Tess, PiecesAreConvexSmallAndCoverTheOddRegion) {
    const double circle20 = 0.5 * 20 * std::sin(2 * M_PI / 20);
    const Case cases[] = {
        {"square", {Rect(0, 0, 1, 1)}, 1, 1, 1},
        {"clockwise square", {{0, 0, 0, 1, 1, 1, 1, 0}}, 1, 1, 1},
        {"L of six points", {{0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2}}, 3, 2, 4},
        {"square inside a square", {Rect(0, 0, 4, 4), Rect(1, 1, 3, 3)}, 12, 2, 8},
        {"two overlapping squares", {Rect(0, 0, 2, 2), Rect(1, 1, 3, 3)}, 6, 2, 8},
        {"20-point circle", {Circle(20, 1)}, circle20, 3, 18},
        {"two points", {{0, 0, 1, 1}}, 0, 0, 0},
        {"no contour", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pieces pieces = Tessellate(c.contours);
        EXPECT_GE(int(pieces.polygons.size()), c.minPieces);
        EXPECT_LE(int(pieces.polygons.size()), c.maxPieces);
        EXPECT_NEAR(pieces.area, c.area, 1e-4);
        for (const auto& polygon : pieces.polygons) {
            EXPECT_GE(polygon.size(), 3u);
            EXPECT_LE(polygon.size(), 8u);
            EXPECT_TRUE(Convex(polygon));
            EXPECT_GT(Area(polygon), 0);  // counter-clockwise
        }
    }
}

TEST(Tess, TheOverlapOfTwoSquaresStaysEmpty) {
    const Pieces pieces = Tessellate({Rect(0, 0, 2, 2), Rect(1, 1, 3, 3)});
    // No piece's centroid lies inside the overlap (1..2, 1..2).
    for (const auto& polygon : pieces.polygons) {
        float cx = 0, cy = 0;
        for (const auto& v : polygon) cx += v[0], cy += v[1];
        cx /= float(polygon.size()), cy /= float(polygon.size());
        EXPECT_FALSE(cx > 1 && cx < 2 && cy > 1 && cy < 2) << cx << "," << cy;
    }
}

TEST(Tess, ASmallerPolygonSizeGivesMorePieces) {
    const Pieces eight = Tessellate({Circle(20, 1)}, 8);
    const Pieces three = Tessellate({Circle(20, 1)}, 3);
    EXPECT_EQ(three.polygons.size(), 18u);
    for (const auto& p : three.polygons) EXPECT_EQ(p.size(), 3u);
    EXPECT_LT(eight.polygons.size(), three.polygons.size());
    EXPECT_NEAR(eight.area, three.area, 1e-4);
}

TEST(Tess, OnlyTheDefaultAllocatorAndPolygonOutputAreTaken) {
    EXPECT_EQ(tessNewTess(reinterpret_cast<TESSalloc*>(16)), nullptr);
    TESStesselator* tess = tessNewTess(nullptr);
    const Contour square = Rect(0, 0, 1, 1);
    tessAddContour(tess, 2, square.data(), 8, 4);
    EXPECT_EQ(tessTesselate(tess, TESS_WINDING_ODD, TESS_POLYGONS, 2, 2, nullptr), 0);
    EXPECT_EQ(tessGetElementCount(tess), 0);
    tessDeleteTess(tess);
}

}  // namespace
