#include "Runtime/Graphics/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

// The eight neighbours, numbered as the tracer turns through them.
const int kNeighbourX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const int kNeighbourY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

int DirectionOf(int dx, int dy) {
    dx = (dx > 0) - (dx < 0);
    dy = (dy > 0) - (dy < 0);
    for (int d = 0; d < 8; ++d)
        if (kNeighbourX[d] == dx && kNeighbourY[d] == dy) return d;
    return -1;
}

float Cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

bool AlmostEqualUlps(float a, float b, int ulps) {
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if ((ia < 0) != (ib < 0)) return a == b;
    return std::abs(int64_t(ia) - int64_t(ib)) <= ulps;
}

// Finds the next corner of a contour: the first set neighbour turning on
// from the direction back to the previous corner.
bool NextContourPoint(const OutlineMask& mask, const OutlineCorner& current, const OutlineCorner& previous,
                      OutlineCorner& next) {
    if (previous == current) return false;
    const int back = DirectionOf(previous.x - current.x, previous.y - current.y);
    if (back < 0) return false;
    for (int k = 1; k <= 8; ++k) {
        const int d = (back + k) % 8;
        const OutlineCorner candidate{current.x + kNeighbourX[d], current.y + kNeighbourY[d]};
        if (mask.Get(candidate.x, candidate.y)) {
            next = candidate;
            return true;
        }
    }
    return false;
}

void InvertContourInterior(OutlineMask& mask, const std::vector<OutlineCorner>& contour) {
    const int n = int(contour.size());
    if (n == 0) return;
    const int x0 = contour[0].x;
    int previousRow = contour[size_t(n - 1)].y;
    auto toggleSpan = [&](int row, int x) {
        for (int cx = std::min(x0, x); cx < std::max(x0, x); ++cx) mask.Toggle(cx, row);
    };
    for (int start = 0; start < n;) {
        const int row = contour[size_t(start)].y;
        int end = start;
        int smallest = contour[size_t(start)].x, largest = smallest;
        while (end < n && contour[size_t(end)].y == row) {
            smallest = std::min(smallest, contour[size_t(end)].x);
            largest = std::max(largest, contour[size_t(end)].x);
            ++end;
        }
        const int x = previousRow < row ? largest : (previousRow > row ? smallest : contour[size_t(start)].x);
        toggleSpan(row, x);
        if (end < n && previousRow != row && contour[size_t(end)].y == previousRow) toggleSpan(row, x);
        previousRow = row;
        start = end;
    }
    for (const OutlineCorner& c : contour) mask.Clear(c.x, c.y);
}

struct TracedContour {
    std::vector<OutlineCorner> corners;
    int sign = '+';
    float area = 0.f;
};

// The next contour of the working mask; false when the mask is empty.
bool TraceNextContour(OutlineMask& working, const OutlineMask& reference, TracedContour& out) {
    int sx, sy;
    if (!working.FindFirst(sx, sy)) return false;
    out = TracedContour();
    out.sign = reference.Get(sx, sy) ? '+' : '-';
    const OutlineCorner start{sx, sy};
    OutlineCorner current = start, previous{sx - 1, sy}, next{};
    float area = 0.f;
    for (;;) {
        out.corners.push_back(current);
        if (!NextContourPoint(working, current, previous, next)) break;
        area += float(current.x * next.y - current.y * next.x) / 2.f;
        if (next == start) break;
        // A contour never has more corners than the mask.
        if (out.corners.size() > size_t(working.GetWidth()) * size_t(working.GetHeight())) break;
        previous = current;
        current = next;
    }
    InvertContourInterior(working, out.corners);
    out.area = area;
    return true;
}

// Kept points of one straight run between break points s and t (indices
// into the contour, t may be its size for point 0).
void SplitRun(const std::vector<OutlineCorner>& c, int s, int t, std::vector<int>& kept) {
    const int n = int(c.size());
    auto at = [&](int i) { return c[size_t(i % n)]; };
    if (t == s || t == s + 1) {
        kept.push_back(t % n);
        return;
    }
    const OutlineCorner ps = at(s), pt = at(t);
    const float ex = float(pt.x - ps.x), ey = float(pt.y - ps.y);
    float best = -1.f;
    int split = s;
    for (int j = s; j <= t; ++j) {
        const OutlineCorner pj = at(j);
        const float value = std::fabs(Cross(ex, ey, float(pj.x - ps.x), float(pj.y - ps.y)));
        if (value > best) {
            best = value;
            split = j;
        }
    }
    if (best <= 0.5f * std::max(std::fabs(ex), std::fabs(ey))) {
        kept.push_back(t % n);
        return;
    }
    SplitRun(c, s, split, kept);
    SplitRun(c, split, t, kept);
}

// Break points of the straight runs: point 0, then every point where the
// next step leaves the run's direction.
std::vector<int> FitStraightRuns(const std::vector<OutlineCorner>& c) {
    const int n = int(c.size());
    std::vector<int> breaks{0};
    int first = -1;
    uint8_t used = 0;
    auto usedCount = [](uint8_t bits) { return __builtin_popcount(bits); };
    for (int i = 0; i < n; ++i) {
        const OutlineCorner a = c[size_t(i)], b = c[size_t((i + 1) % n)];
        if (a == b) continue;
        const int d = DirectionOf(b.x - a.x, b.y - a.y);
        if (first < 0) {
            first = d;
            used = uint8_t(1u << d);
            continue;
        }
        const bool near = d == first || d == (first + 1) % 8 || d == (first + 7) % 8;
        if (!near || usedCount(uint8_t(used | (1u << d))) >= 3) {
            if (i != 0) breaks.push_back(i);
            first = -1;
            used = 0;
            continue;
        }
        used = uint8_t(used | (1u << d));
    }
    return breaks;
}

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Sutherland-Hodgman against one side: `inside` and `cut` on the points.
template <class Inside, class Cut>
void ClipAgainstEdge(std::vector<OutlinePoint>& points, Inside inside, Cut cut) {
    if (points.empty()) return;
    std::vector<OutlinePoint> out;
    out.reserve(points.size() + 4);
    OutlinePoint s = points.back();
    for (const OutlinePoint& e : points) {
        const bool eIn = inside(e), sIn = inside(s);
        if (eIn) {
            if (!sIn) out.push_back(cut(s, e));
            out.push_back(e);
        } else if (sIn) {
            out.push_back(cut(s, e));
        }
        s = e;
    }
    points.swap(out);
}

OutlinePoint AtX(const OutlinePoint& a, const OutlinePoint& b, float x) {
    OutlinePoint p;
    const float t = (x - a.x) / (b.x - a.x);
    p.x = x;
    p.y = a.y + (b.y - a.y) * t;
    return p;
}
OutlinePoint AtY(const OutlinePoint& a, const OutlinePoint& b, float y) {
    OutlinePoint p;
    const float t = (y - a.y) / (b.y - a.y);
    p.x = a.x + (b.x - a.x) * t;
    p.y = y;
    return p;
}

float DistanceToSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.f;
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const float cx = a.x + dx * t - p.x, cy = a.y + dy * t - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

}  // namespace

// --- Mask

void OutlineMask::Build(const uint8_t* rgba, int width, int height, int alphaTolerance, unsigned extrude) {
    m_Width = width + 1;
    m_Height = height + 1;
    m_Bits.assign(size_t(m_Width) * size_t(m_Height), 0);
    if (width <= 0 || height <= 0) return;
    // City-block distance to the nearest solid pixel, two passes.
    const int far = width + height;
    std::vector<int> distance(size_t(width) * size_t(height));
    for (size_t i = 0; i < distance.size(); ++i) distance[i] = int(rgba[i * 4 + 3]) > alphaTolerance ? 0 : far;
    auto at = [&](int x, int y) -> int& { return distance[size_t(y) * size_t(width) + size_t(x)]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 1);
            if (y > 0) d = std::min(d, at(x, y - 1) + 1);
        }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            int& d = at(x, y);
            if (x + 1 < width) d = std::min(d, at(x + 1, y) + 1);
            if (y + 1 < height) d = std::min(d, at(x, y + 1) + 1);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (unsigned(at(x, y)) <= extrude) {
                // The pixel's four corners.
                m_Bits[size_t(y) * m_Width + x] = 1;
                m_Bits[size_t(y) * m_Width + x + 1] = 1;
                m_Bits[size_t(y + 1) * m_Width + x] = 1;
                m_Bits[size_t(y + 1) * m_Width + x + 1] = 1;
            }
}

bool OutlineMask::FindFirst(int& x, int& y) const {
    for (size_t i = 0; i < m_Bits.size(); ++i)
        if (m_Bits[i]) {
            x = int(i % size_t(m_Width));
            y = int(i / size_t(m_Width));
            return true;
        }
    return false;
}

// --- Path

void OutlinePath::Create(const std::vector<OutlineCorner>& contour, int pathSign, float pathArea, int width,
                         int height, float offset) {
    sign = pathSign;
    area = pathArea;
    imageWidth = width;
    imageHeight = height;
    points.clear();
    pending.clear();
    if (contour.size() < 3) {
        for (const OutlineCorner& c : contour) {
            OutlinePoint p;
            p.x = float(c.x);
            p.y = float(c.y);
            points.push_back(p);
        }
    } else {
        const std::vector<int> breaks = FitStraightRuns(contour);
        std::vector<int> kept;
        for (size_t r = 0; r < breaks.size(); ++r) {
            const int s = breaks[r];
            const int t = r + 1 < breaks.size() ? breaks[r + 1] : int(contour.size());
            SplitRun(contour, s, t, kept);
        }
        for (int index : kept) {
            OutlinePoint p;
            p.x = float(contour[size_t(index)].x);
            p.y = float(contour[size_t(index)].y);
            points.push_back(p);
        }
        for (int i = 0; i < int(points.size()); ++i) ComputeVertexNormal(i);
        for (OutlinePoint& p : points) {
            p.x += p.normalX * offset;
            p.y += p.normalY * offset;
        }
    }
    if (points.empty()) {
        clipMinX = clipMinY = clipMaxX = clipMaxY = 0.f;
    } else {
        float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (const OutlinePoint& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        auto clamp = [](float v, float hi) { return v < 0.f ? 0.f : (v > hi ? hi : v); };
        clipMinX = clamp(minX, float(width));
        clipMaxX = clamp(maxX, float(width));
        clipMinY = clamp(minY, float(height));
        clipMaxY = clamp(maxY, float(height));
    }
    initialPoints = points;
}

void OutlinePath::ComputeVertexNormal(int i) {
    OutlinePoint& p = points[size_t(i)];
    p.normalX = p.normalY = 0.f;
    if (points.size() < 3) return;
    const OutlinePoint& prev = points[size_t(Wrap(i - 1))];
    const OutlinePoint& next = points[size_t(Wrap(i + 1))];
    float nx = 0.f, ny = 0.f;
    auto addEdge = [&](float dx, float dy) {
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 1e-5f) {
            nx += dy / length;
            ny += -dx / length;
        }
    };
    addEdge(p.x - prev.x, p.y - prev.y);
    addEdge(next.x - p.x, next.y - p.y);
    const float length = std::sqrt(nx * nx + ny * ny);
    if (length > 1e-5f) {
        p.normalX = nx / length;
        p.normalY = ny / length;
    }
}

void OutlinePath::ComputeVertexConvexity(int i) {
    OutlinePoint& c = points[size_t(i)];
    const OutlinePoint& prev = points[size_t(Wrap(i - 1))];
    const OutlinePoint& next = points[size_t(Wrap(i + 1))];
    const float s = (c.x - prev.x) * (prev.y - next.y) + (c.y - prev.y) * (next.x - prev.x);
    bool positive = s > 0.f;
    if (s == 0.f) positive = prev.y != next.y ? (prev.y - next.y < 0.f) : (next.x - prev.x < 0.f);
    c.convexity = positive ? 1 : -1;
}

float OutlinePath::ComputeReflexRemovalCost(int i) const {
    if (points.size() < 3) return -1.f;
    const OutlinePoint& c = points[size_t(i)];
    const OutlinePoint& prev = points[size_t(Wrap(i - 1))];
    const OutlinePoint& next = points[size_t(Wrap(i + 1))];
    const float h = (next.x - prev.x) * (c.y - prev.y) - (prev.x - c.x) * (prev.y - next.y);
    return h >= 0.f ? h : -1.f;
}

float OutlinePath::ComputeConvexRemovalCost(int i, float& moveDistance) const {
    moveDistance = 0.f;
    if (points.size() < 5) return -1.f;
    const OutlinePoint& K = points[size_t(Wrap(i - 2))];
    const OutlinePoint& P = points[size_t(Wrap(i - 1))];
    const OutlinePoint& C = points[size_t(i)];
    const OutlinePoint& N = points[size_t(Wrap(i + 1))];
    const OutlinePoint& M = points[size_t(Wrap(i + 2))];
    const float dot = P.normalX * N.normalX + P.normalY * N.normalY;
    if (dot < 0.f || AlmostEqualUlps(dot, 0.f, 10) || AlmostEqualUlps(dot, 1.f, 10)) return -1.f;

    const float E = P.normalY * N.normalX - N.normalY * P.normalX;
    const float F = P.normalY * (P.x - N.x) - (P.y - N.y) * P.normalX +
                    ((N.normalX - P.normalX) * (C.y - P.y) - (N.normalY - P.normalY) * (C.x - P.x));
    const float G = (P.x - N.x) * (C.y - P.y) - (P.y - N.y) * (C.x - P.x);
    float s;
    if (std::fabs(E) < 1e-5f) {
        if (std::fabs(F) <= 1e-5f) return -1.f;
        s = G / F;
        if (!(s > -1.f)) return -1.f;
    } else {
        const float discriminant = F * F - 4.f * E * G;
        if (discriminant < 0.f) return -1.f;
        const float root = std::sqrt(discriminant);
        const float r1 = (F + root) * 0.5f / E, r2 = (F - root) * 0.5f / E;
        s = (r1 > 0.f && r2 > 0.f) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (s < 0.f) return -1.f;
    const float px = P.x + s * P.normalX, py = P.y + s * P.normalY;
    const float nx = N.x + s * N.normalX, ny = N.y + s * N.normalY;
    moveDistance = s;
    return Cross(px - K.x, py - K.y, P.x - K.x, P.y - K.y) + Cross(C.x - px, C.y - py, P.x - px, P.y - py) +
           Cross(nx - C.x, ny - C.y, N.x - C.x, N.y - C.y) + Cross(M.x - nx, M.y - ny, N.x - nx, N.y - ny);
}

bool OutlinePath::SegmentCrossesPath(float ax, float ay, float bx, float by) const {
    const int n = int(points.size());
    auto same = [](const OutlinePoint& p, float x, float y) { return p.x == x && p.y == y; };
    for (int i = 0; i < n; ++i) {
        const OutlinePoint& p = points[size_t(i)];
        const OutlinePoint& q = points[size_t((i + 1) % n)];
        if (same(p, ax, ay) || same(p, bx, by) || same(q, ax, ay) || same(q, bx, by)) continue;
        const double rx = double(bx) - ax, ry = double(by) - ay;
        const double sx = double(q.x) - p.x, sy = double(q.y) - p.y;
        const double denominator = rx * sy - ry * sx;
        if (std::fabs(denominator) < 1e-5) continue;
        const double wx = double(p.x) - ax, wy = double(p.y) - ay;
        const double t = (wx * sy - wy * sx) / denominator;
        const double u = (wx * ry - wy * rx) / denominator;
        if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) return true;
    }
    return false;
}

void OutlinePath::MarkPending(int i) {
    if (std::find(pending.begin(), pending.end(), i) == pending.end()) pending.push_back(i);
}

bool OutlinePath::RemoveCheapestVertex() {
    const int n = int(points.size());
    if (n < 5) return false;
    for (int attempt = 0; attempt < n; ++attempt) {
        int cheapest = -1;
        float best = 0.f;
        for (int i = 0; i < n; ++i) {
            const OutlinePoint& p = points[size_t(i)];
            if (p.removalCost < 0.f) continue;
            const float cost = p.removalCost + p.accumulatedCost;
            if (cheapest < 0 || cost < best) {
                cheapest = i;
                best = cost;
            }
        }
        if (cheapest < 0) return false;
        OutlinePoint& c = points[size_t(cheapest)];
        const int k = Wrap(cheapest - 2), pi = Wrap(cheapest - 1), ni = Wrap(cheapest + 1), m = Wrap(cheapest + 2);
        OutlinePoint& P = points[size_t(pi)];
        OutlinePoint& N = points[size_t(ni)];
        if (c.convexity == -1) {
            const float s = c.moveDistance;
            const float px = P.x + s * P.normalX, py = P.y + s * P.normalY;
            const float nx = N.x + s * N.normalX, ny = N.y + s * N.normalY;
            const OutlinePoint& K = points[size_t(k)];
            const OutlinePoint& M = points[size_t(m)];
            if (SegmentCrossesPath(K.x, K.y, px, py) || SegmentCrossesPath(px, py, nx, ny) ||
                SegmentCrossesPath(nx, ny, M.x, M.y)) {
                c.removalCost = -1.f;
                continue;
            }
            P.x = px;
            P.y = py;
            N.x = nx;
            N.y = ny;
            P.accumulatedCost += c.removalCost;
            N.accumulatedCost += c.removalCost;
            MarkPending(k);
            MarkPending(pi);
            MarkPending(ni);
            MarkPending(m);
        } else {
            if (SegmentCrossesPath(P.x, P.y, N.x, N.y)) {
                c.removalCost = -1.f;
                continue;
            }
            P.accumulatedCost += c.removalCost;
            N.accumulatedCost += c.removalCost;
            MarkPending(pi);
            MarkPending(ni);
        }
        points.erase(points.begin() + cheapest);
        std::vector<int> moved;
        for (int index : pending) {
            if (index == cheapest) continue;
            moved.push_back(index > cheapest ? index - 1 : index);
        }
        pending.swap(moved);
        return true;
    }
    return false;
}

void OutlinePath::Simplify(float D) {
    points = initialPoints;
    pending.clear();
    const int n = int(points.size());
    if (n < 5) return;
    const int target = std::max(5, int(float(n) * (1.f - Clamp01(D))));
    for (int i = 0; i < n; ++i) pending.push_back(i);
    for (;;) {
        for (int i : pending) {
            ComputeVertexNormal(i);
            ComputeVertexConvexity(i);
        }
        for (int i : pending) {
            OutlinePoint& p = points[size_t(i)];
            float move = 0.f;
            p.removalCost = p.convexity == -1 ? ComputeConvexRemovalCost(i, move) : ComputeReflexRemovalCost(i);
            p.moveDistance = move;
        }
        pending.clear();
        const int before = int(points.size());
        if (!RemoveCheapestVertex()) return;
        if (before <= target) return;
    }
}

void OutlinePath::ClipToRectangle() {
    const float minX = clipMinX, maxX = clipMaxX, minY = clipMinY, maxY = clipMaxY;
    ClipAgainstEdge(points, [&](const OutlinePoint& p) { return p.x >= minX; },
                    [&](const OutlinePoint& a, const OutlinePoint& b) { return AtX(a, b, minX); });
    ClipAgainstEdge(points, [&](const OutlinePoint& p) { return p.x <= maxX; },
                    [&](const OutlinePoint& a, const OutlinePoint& b) { return AtX(a, b, maxX); });
    ClipAgainstEdge(points, [&](const OutlinePoint& p) { return p.y >= minY; },
                    [&](const OutlinePoint& a, const OutlinePoint& b) { return AtY(a, b, minY); });
    ClipAgainstEdge(points, [&](const OutlinePoint& p) { return p.y <= maxY; },
                    [&](const OutlinePoint& a, const OutlinePoint& b) { return AtY(a, b, maxY); });
}

void RemoveNearlyCollinearPoints(std::vector<Vector2f>& points) {
    constexpr float kTolerance = 1e-4f;
    for (size_t i = 0; i + 2 < points.size() + 0;) {
        if (DistanceToSegment(points[i + 1], points[i], points[i + 2]) <= kTolerance)
            points.erase(points.begin() + std::ptrdiff_t(i + 1));
        else
            ++i;
    }
    if (points.size() >= 3 && DistanceToSegment(points[0], points.back(), points[1]) <= kTolerance)
        points.erase(points.begin());
    if (points.size() >= 3 &&
        DistanceToSegment(points.back(), points[points.size() - 2], points[0]) <= kTolerance)
        points.pop_back();
}

// --- Generation

void GenerateSpriteOutline(Texture2D* texture, const Rectf& rect, const Vector2f& offset, int alphaTolerance,
                           bool holeDetection, unsigned extrude, Polygon2D& output, float pixelsToUnits,
                           float detail) {
    if (!texture) return;
    if (extrude == 0) extrude = 1;
    if (extrude > 32) extrude = 32;
    float D = detail >= 0.f ? 1.f - Clamp01(detail) : detail;

    const int textureWidth = texture->GetDataWidth(), textureHeight = texture->GetDataHeight();
    const int x0 = int(std::floor(rect.x)), y0 = int(std::floor(rect.y));
    const int x1 = std::min(int(std::ceil(rect.x + rect.width)), textureWidth);
    const int y1 = std::min(int(std::ceil(rect.y + rect.height)), textureHeight);
    // A window starting left of, below or beyond the texture would read
    // outside its pixels.
    if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0) {
        ErrorString("Sprite outline generation failed - the sprite rectangle lies outside its texture");
        return;
    }
    const int W = x1 - x0, H = y1 - y0;

    std::vector<ColorRGBA32> all(size_t(std::max(textureWidth, 0)) * size_t(std::max(textureHeight, 0)));
    if (all.empty() || !texture->GetPixels32(0, all.data())) {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make the "
                    "texture readable?");
        return;
    }
    std::vector<uint8_t> window(size_t(W) * size_t(H) * 4);
    for (int y = 0; y < H; ++y)
        std::memcpy(&window[size_t(y) * size_t(W) * 4], &all[size_t(y0 + y) * size_t(textureWidth) + size_t(x0)],
                    size_t(W) * 4);
    all.clear();
    all.shrink_to_fit();

    OutlineMask reference, working;
    reference.Build(window.data(), W, H, alphaTolerance, extrude);
    working.Build(window.data(), W, H, alphaTolerance, extrude);

    std::vector<OutlinePath> paths;
    float totalArea = 0.f;
    TracedContour contour;
    while (TraceNextContour(working, reference, contour)) {
        if (std::fabs(contour.area) < 4.f) continue;
        if ((contour.sign == '+' && contour.area < 0.f) || (contour.sign == '-' && contour.area > 0.f))
            std::reverse(contour.corners.begin(), contour.corners.end());
        const float area = std::fabs(contour.area);
        if (contour.sign == '-' && !holeDetection) continue;
        if (contour.sign == '-' && D < 0.f && area < float(W) * float(H) / 4.f) continue;
        OutlinePath path;
        path.Create(contour.corners, contour.sign, area, W, H, 1.f);
        totalArea += contour.sign == '+' ? area : -area;
        paths.push_back(std::move(path));
    }

    if (D < 0.f) {
        float N = 0.f;
        for (const OutlinePath& path : paths) N += path.sign == '-' ? 2.f : float(path.initialPoints.size()) - 2.f;
        D = N > 0.f ? Clamp01(1.f - 0.00040690103f * totalArea / N) : 0.f;
    }
    for (OutlinePath& path : paths) {
        path.Simplify(D);
        if (path.sign == '+') path.ClipToRectangle();
        for (OutlinePoint& p : path.points) {
            p.x = std::floor(p.x + 0.5f);
            p.y = std::floor(p.y + 0.5f);
        }
    }

    const float px = float(W) / 2.f + offset.x - (rect.x - float(x0));
    const float py = float(H) / 2.f + offset.y - (rect.y - float(y0));
    const float scale = pixelsToUnits != 0.f ? 1.f / pixelsToUnits : 1.f;
    output.SetPathCount(int(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        std::vector<Vector2f> points;
        points.reserve(paths[i].points.size());
        for (const OutlinePoint& p : paths[i].points) points.push_back(Vector2f(p.x, p.y));
        RemoveNearlyCollinearPoints(points);
        Polygon2D::Path path;
        for (const Vector2f& p : points) path.push_back(Vector2f((p.x - px) * scale, (p.y - py) * scale));
        output.SetPath(int(i), path);
    }
}
