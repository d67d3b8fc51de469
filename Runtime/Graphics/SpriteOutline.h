#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"

class Polygon2D;
class Texture2D;

// What outline generation needs of a sprite: its texture, its rectangle in
// texture pixels, the offset of its pivot from the rectangle's centre in
// pixels, its pixels per unit and its extrusion (margin in pixels). The
// sprite code fills one from its own fields.
struct SpriteOutlineInput {
    Texture2D* texture = nullptr;
    Rectf rect;
    Vector2f offset{0.f, 0.f};
    float pixelsToUnits = 100.f;
    unsigned extrude = 0;
};

// Traces the pixels of `rect` whose alpha is above alphaTolerance into
// closed paths around them with a margin of `extrude` pixels (0 counts as
// 1, at most 32), keeps holes when asked, simplifies each path to the
// share `detail` (0..1) of its points (a negative detail chooses the share
// from the areas), and writes the paths into `output` in units around the
// pivot. Outer paths run counter-clockwise, holes clockwise.
// The output is left untouched without a texture, with an unreadable one
// (an error is logged) and for a rectangle outside the texture (an error).
// This is the entry the sprite's GenerateOutline and the 2D polygon
// collider's reset call.
void GenerateSpriteOutline(Texture2D* texture, const Rectf& rect, const Vector2f& offset, int alphaTolerance,
                           bool holeDetection, unsigned extrude, Polygon2D& output, float pixelsToUnits,
                           float detail);

// --- The pieces of the generator, for its tests.

// One bit per pixel corner, row-major from the bottom row; reads outside
// are false, writes outside do nothing.
class OutlineMask {
public:
    // (W + 1) x (H + 1) corners of the pixels whose alpha (every 4th byte
    // from offset 3) is above the tolerance, grown by `extrude` pixels.
    void Build(const uint8_t* rgba, int width, int height, int alphaTolerance, unsigned extrude);
    bool Get(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_Width && y < m_Height && m_Bits[size_t(y) * m_Width + x];
    }
    void Toggle(int x, int y) {
        if (x >= 0 && y >= 0 && x < m_Width && y < m_Height) m_Bits[size_t(y) * m_Width + x] ^= 1;
    }
    void Clear(int x, int y) {
        if (x >= 0 && y >= 0 && x < m_Width && y < m_Height) m_Bits[size_t(y) * m_Width + x] = 0;
    }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // The first set corner in index order; false when none.
    bool FindFirst(int& x, int& y) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Bits;
};

struct OutlinePoint {
    float x = 0.f, y = 0.f;
    float normalX = 0.f, normalY = 0.f;
    int convexity = 0;
    float accumulatedCost = 0.f;
    float removalCost = 0.f;  // -1: cannot be removed
    float moveDistance = 0.f;
};

struct OutlineCorner {
    int x, y;
    friend bool operator==(const OutlineCorner&, const OutlineCorner&) = default;
};

class OutlinePath {
public:
    std::vector<OutlinePoint> points;
    int imageWidth = 0, imageHeight = 0;
    int sign = '+';
    float area = 0.f;
    float clipMinX = 0.f, clipMinY = 0.f, clipMaxX = 0.f, clipMaxY = 0.f;
    std::vector<OutlinePoint> initialPoints;
    std::vector<int> pending;

    // Keeps the corners of straight runs, pushes them out by `offset` along
    // their normals and sets the clip rectangle.
    void Create(const std::vector<OutlineCorner>& contour, int sign, float area, int width, int height,
                float offset);
    // Removes vertices down to the share 1 - clamp(D, 0, 1) of the initial
    // points (at least 5; the last removal may go one below).
    void Simplify(float D);
    void ClipToRectangle();

    void ComputeVertexNormal(int i);
    void ComputeVertexConvexity(int i);
    float ComputeReflexRemovalCost(int i) const;
    float ComputeConvexRemovalCost(int i, float& moveDistance) const;
    bool RemoveCheapestVertex();
    bool SegmentCrossesPath(float ax, float ay, float bx, float by) const;

private:
    int Wrap(int i) const {
        const int n = int(points.size());
        return ((i % n) + n) % n;
    }
    void MarkPending(int i);
};

// Drops points within 1e-4 of the segment between their neighbours, also
// across the start of the path.
void RemoveNearlyCollinearPoints(std::vector<Vector2f>& points);
