#include "Runtime/NavMesh/NavMeshCarveMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/NavMesh/Library/NavServices.h"

namespace {

constexpr int kMaxVertices = 65535;
constexpr uint16_t kEndOfChain = 0xFFFF;
constexpr uint8_t kPlaneLabel = 0x80;

struct RingVertex {
    Vector3f p;
    uint8_t label;
};

using Ring = std::vector<Vector3f>;

float Turn(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

bool Degenerate(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    const Vector3f u = b - a, v = c - a;
    const Vector3f n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return n.x * n.x + n.y * n.y + n.z * n.z == 0.0f;
}

bool SamePoint(const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Joins two convex rings over their first shared edge when the result stays
// convex and within six vertices.
bool MergeRings(const Ring& P, const Ring& S, Ring& out) {
    const int p = int(P.size()), s = int(S.size());
    if (p < 3 || s < 3 || p + s - 2 > 6) return false;
    int fi = -1, fj = -1;
    for (int i = 0; i < p && fi < 0; ++i)
        for (int j = 0; j < s; ++j)
            if (SamePoint(S[(j + 1) % s], P[i]) && SamePoint(S[j], P[(i + 1) % p])) {
                fi = i;
                fj = j;
                break;
            }
    if (fi < 0) return false;
    auto pAt = [&](int k) -> const Vector3f& { return P[((k % p) + p) % p]; };
    auto sAt = [&](int k) -> const Vector3f& { return S[((k % s) + s) % s]; };
    if (!(Turn(pAt(fi - 1), pAt(fi), sAt(fj + 2)) > 0.0f)) return false;
    if (!(Turn(pAt(fi + 1), pAt(fi + 2), sAt(fj - 1)) > 0.0f)) return false;
    Ring merged;
    for (int k = 1; k < p; ++k) merged.push_back(pAt(fi + k));
    for (int k = 1; k < s; ++k) merged.push_back(sAt(fj + k));
    const int n = int(merged.size());
    for (int k = 0; k < n; ++k)
        if (!(Turn(merged[(k + n - 1) % n], merged[k], merged[(k + 1) % n]) > 0.01f)) return false;
    out = std::move(merged);
    return true;
}

void MergeGreedy(std::vector<Ring>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        Ring P = list[i];
        for (size_t j = list.size() - 1; j > i; --j) {
            Ring merged;
            if (MergeRings(P, list[j], merged)) {
                P = std::move(merged);
                list.erase(list.begin() + long(j));
            }
        }
        list[i] = std::move(P);
    }
}

float PlaneValue(const float* plane, const Vector3f& x, float q) {
    const float v = plane[0] * x.x + plane[1] * x.y + plane[2] * x.z + plane[3];
    return std::fabs(v) < q ? 0.0f : v;
}

void AddPlane(NavMeshCarveMesh::Hull& hull, const Vector3f& d, const Vector3f& s) {
    float* plane = hull.planes[hull.planeCount++];
    plane[0] = d.x;
    plane[1] = d.y;
    plane[2] = d.z;
    plane[3] = -(d.x * s.x + d.y * s.y + d.z * s.z);
}

template <class T>
T* Take(unsigned char*& cursor, size_t count) {
    T* at = reinterpret_cast<T*>(cursor);
    cursor += count * sizeof(T);
    return at;
}

}  // namespace

Vector3f NavMeshCarveMesh::Snap(const Vector3f& p) const {
    return Vector3f(m_Step * std::floor(p.x / m_Step + 0.5f), m_Step * std::floor(p.y / m_Step + 0.5f),
                    m_Step * std::floor(p.z / m_Step + 0.5f));
}

uint32_t NavMeshCarveMesh::BucketOf(const Vector3f& p) const {
    const uint32_t ix = uint32_t(int32_t(std::floor(p.x / m_Step + 0.5f)));
    const uint32_t iy = uint32_t(int32_t(std::floor(p.y / m_Step + 0.5f)));
    const uint32_t iz = uint32_t(int32_t(std::floor(p.z / m_Step + 0.5f)));
    return (ix * 0x8DA6B343u + iy * 0xD8163841u + iz * 0xCB1AB31Fu) % 4096u;
}

void NavMeshCarveMesh::InsertVertex(const Vector3f& p) {
    if (m_Vertices.size() >= size_t(kMaxVertices)) {
        m_Overflow = true;
        return;
    }
    const uint32_t bucket = BucketOf(p);
    m_Vertices.push_back(Snap(p));
    m_Next.push_back(m_Buckets[bucket]);
    m_Buckets[bucket] = uint16_t(m_Vertices.size() - 1);
}

int NavMeshCarveMesh::AddVertex(const Vector3f& p) {
    const Vector3f snapped = Snap(p);
    const uint32_t bucket = BucketOf(p);
    for (uint16_t i = m_Buckets[bucket]; i != kEndOfChain; i = m_Next[i])
        if (SamePoint(m_Vertices[i], snapped)) return i;
    if (m_Vertices.size() >= size_t(kMaxVertices)) {
        m_Overflow = true;
        return 0;
    }
    m_Vertices.push_back(snapped);
    m_Next.push_back(m_Buckets[bucket]);
    m_Buckets[bucket] = uint16_t(m_Vertices.size() - 1);
    return int(m_Vertices.size() - 1);
}

bool NavMeshCarveMesh::BuildHull(const Box& box, const Vector3f& centre, float r, float h, Hull& hull) {
    hull.planeCount = 0;
    const float* m = box.matrix.GetPtr();
    const Vector3f P = Vector3f(m[12], m[13], m[14]) - centre;
    const float e[3] = {box.extents.x, box.extents.y, box.extents.z};
    Vector3f units[3];
    for (int k = 0; k < 3; ++k) {
        const Vector3f a(m[k * 4], m[k * 4 + 1], m[k * 4 + 2]);
        const float lengthSq = a.x * a.x + a.y * a.y + a.z * a.z;
        if (lengthSq < 9.999999e-9f) return false;
        units[k] = a / std::sqrt(lengthSq);
    }
    auto corner = [&](const Vector3f& d) {
        return Vector3f(d.x >= 0.0f ? r : -r, d.y < 0.0f ? -h : 0.0f, d.z >= 0.0f ? r : -r);
    };
    for (int k = 0; k < 3; ++k) {
        const Vector3f a(m[k * 4], m[k * 4 + 1], m[k * 4 + 2]);
        const Vector3f n = units[k];
        const Vector3f minus = -n;
        AddPlane(hull, minus, P - a * e[k] + corner(minus));
        AddPlane(hull, n, P + a * e[k] + corner(n));
    }
    const Vector3f lo = box.boundsMin - centre, hi = box.boundsMax - centre;
    for (int w = 0; w < 3; ++w) {
        bool aligned = false;
        for (const Vector3f& n : units)
            if (std::fabs((&n.x)[w]) > 0.9848077f) aligned = true;
        if (aligned) continue;
        Vector3f d(0, 0, 0);
        (&d.x)[w] = -1.0f;
        Vector3f s = lo;
        (&s.x)[w] = (&lo.x)[w] - (w == 1 ? h : r);
        AddPlane(hull, d, s);
        (&d.x)[w] = 1.0f;
        s = hi;
        (&s.x)[w] = (&hi.x)[w] + (w == 1 ? 0.0f : r);
        AddPlane(hull, d, s);
    }
    return true;
}

bool NavMeshCarveMesh::CarveWithHull(const Hull& hull) {
    const size_t startCount = m_Polys.size();
    size_t removed = 0;
    bool carved = false;
    for (size_t k = 0; k < startCount; ++k) {
        const Poly poly = m_Polys[k];
        const int n = poly.vertexCount;
        Ring Q(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) Q[size_t(i)] = m_Vertices[poly.verts[i]];

        // Clip the polygon by every plane: what is left lies inside the hull.
        std::vector<RingVertex> ring;
        for (int i = 0; i < n; ++i) ring.push_back({Q[size_t(i)], uint8_t(i)});
        bool meets = true;
        for (int j = 0; j < hull.planeCount && !ring.empty(); ++j) {
            const float* plane = hull.planes[j];
            std::vector<float> values;
            bool allBelow = true, allAbove = true;
            for (const RingVertex& v : ring) {
                values.push_back(PlaneValue(plane, v.p, m_Step));
                allBelow = allBelow && values.back() < 0.0f;
                allAbove = allAbove && values.back() > 0.0f;
            }
            if (allBelow) continue;
            if (allAbove) {
                meets = false;
                break;
            }
            if (ring.size() == 1 && values[0] == 0.0f) continue;
            std::vector<RingVertex> next;
            const size_t count = ring.size();
            for (size_t c = 0; c < count; ++c) {
                const size_t b = (c + count - 1) % count;
                const float vb = values[b], vg = values[c];
                const Vector3f& prev = ring[b].p;
                const Vector3f& cur = ring[c].p;
                if (vb > 0.0f && vg < 0.0f) {
                    const float w = -vg / (vb - vg);
                    next.push_back({prev * w + cur * (1.0f - w), uint8_t(kPlaneLabel | j)});
                } else if (vb < 0.0f && vg > 0.0f) {
                    const float w = -vb / (vg - vb);
                    next.push_back({prev * (1.0f - w) + cur * w, ring[c].label});
                }
                if (vg <= 0.0f)
                    next.push_back({cur, (vb > 0.0f && vg == 0.0f) ? uint8_t(kPlaneLabel | j) : ring[c].label});
            }
            ring = std::move(next);
        }
        if (!meets || ring.empty()) continue;

        std::vector<bool> covered(size_t(n), false);  // edge i ends at Q[i]
        for (const RingVertex& v : ring)
            if (!(v.label & kPlaneLabel) && v.label < n) covered[v.label] = true;
        auto edgeEndingAt = [&](int o) -> std::vector<bool>::reference { return covered[size_t(((o % n) + n) % n)]; };
        auto q = [&](int o) -> const Vector3f& { return Q[size_t(((o % n) + n) % n)]; };

        std::vector<Ring> triangles;
        auto emit = [&](Vector3f a, const Vector3f& b, const Vector3f& c, bool snapA, bool snapB) {
            if (Degenerate(a, b, c)) return false;
            Vector3f bb = b;
            if (snapA) a = Snap(a);
            if (snapB) bb = Snap(bb);
            if (Degenerate(a, bb, c)) return false;
            triangles.push_back({a, bb, c});
            return true;
        };
        const int m = int(ring.size());
        if (m == 1) {
            for (int i = 0; i < n; ++i) emit(ring[0].p, q(i), q(i + 1), true, false);
        } else {
            std::vector<int> farIn(size_t(m), -1), farOut(size_t(m), -1);
            for (int i = 0; i < m; ++i) {
                if (!(ring[size_t(i)].label & kPlaneLabel)) continue;
                const int h = (i + m - 1) % m;
                const float* plane = hull.planes[ring[size_t(i)].label & 0x7F];
                int f = -1;
                float best = 0.0f;
                for (int v = 0; v < n; ++v) {
                    const float value = PlaneValue(plane, Q[size_t(v)], m_Step);
                    if (value > 0.0f && (f < 0 || value > best)) {
                        f = v;
                        best = value;
                    }
                }
                if (f < 0) continue;
                farIn[size_t(i)] = f;
                farOut[size_t(h)] = f;
                emit(ring[size_t(i)].p, ring[size_t(h)].p, Q[size_t(f)], true, true);
            }
            for (int i = 0; i < m; ++i) {
                const int in = farIn[size_t(i)], out = farOut[size_t(i)];
                if (in >= 0 && in != out) {
                    int o = in;
                    for (int steps = 0; steps < n; ++steps) {
                        if (edgeEndingAt(o + 1)) break;
                        if (!emit(ring[size_t(i)].p, q(o), q(o + 1), true, false)) break;
                        edgeEndingAt(o + 1) = true;
                        o = (o + 1) % n;
                        if (o == out) break;
                    }
                }
                if (out >= 0 && out != in) {
                    int o = out;
                    for (int steps = 0; steps < n; ++steps) {
                        if (edgeEndingAt(o)) break;
                        if (!emit(ring[size_t(i)].p, q(o - 1), q(o), true, false)) break;
                        edgeEndingAt(o) = true;
                        o = (o + n - 1) % n;
                        if (o == in) break;
                    }
                }
            }
        }
        MergeGreedy(triangles);
        carved = true;
        const int origin = m_Origins[k];
        m_Polys[k] = m_Polys[removed];
        m_Origins[k] = m_Origins[removed];
        ++removed;
        for (const Ring& r : triangles) {
            Poly added{};
            added.vertexCount = uint8_t(r.size());
            added.isNew = 1;
            for (size_t v = 0; v < r.size(); ++v) added.verts[v] = uint16_t(AddVertex(r[v]));
            m_Polys.push_back(added);
            m_Origins.push_back(origin);
        }
    }
    m_Polys.erase(m_Polys.begin(), m_Polys.begin() + long(removed));
    m_Origins.erase(m_Origins.begin(), m_Origins.begin() + long(removed));
    return carved;
}

// The detail ranges and triangles of the carved polygons: a new polygon of
// a tile without a height mesh is a fan over its own vertices, any other
// keeps its source polygon's detail (shifted to its vertices in a height
// mesh).
void NavMeshCarveMesh::WriteDetailRanges(const dtMeshTile& tile, bool heightMesh, dtDetailRange* outRanges,
                                         float* outDetailVertices, dtDetailTriangle* outTriangles) const {
    const int P = int(m_Polys.size());
    uint32_t nextVertex = 0, nextTriangle = 0;
    for (int p = 0; p < P; ++p) {
        const Poly& poly = m_Polys[size_t(p)];
        const int origin = m_Origins[size_t(p)];
        const dtDetailRange& from = tile.detailRanges[origin];
        dtDetailRange& range = outRanges[p];
        if (!heightMesh && poly.isNew) {
            range.firstVertex = 0;
            range.vertexCount = 0;
            range.firstTriangle = nextTriangle;
            range.triangleCount = uint16_t(poly.vertexCount - 2);
            for (int t = 0; t <= poly.vertexCount - 3; ++t) {
                dtDetailTriangle& tri = outTriangles[nextTriangle++];
                tri.verts[0] = 0;
                tri.verts[1] = uint16_t(t + 1);
                tri.verts[2] = uint16_t(t + 2);
                tri.edgeFlags = uint16_t(4 | (t == 0 ? 1 : 0) | (t == poly.vertexCount - 3 ? 16 : 0));
            }
            continue;
        }
        range.firstVertex = nextVertex;
        range.vertexCount = from.vertexCount;
        range.firstTriangle = nextTriangle;
        range.triangleCount = from.triangleCount;
        std::memcpy(outDetailVertices + size_t(nextVertex) * 3, tile.detailVertices + size_t(from.firstVertex) * 3,
                    size_t(from.vertexCount) * 12);
        nextVertex += from.vertexCount;
        const int shift = heightMesh ? poly.vertexCount - tile.polygons[origin].vertexCount : 0;
        for (int t = 0; t < from.triangleCount; ++t) {
            dtDetailTriangle tri = tile.detailTriangles[from.firstTriangle + uint32_t(t)];
            if (heightMesh) {
                for (uint16_t& v : tri.verts) v = uint16_t(v + shift);
                tri.edgeFlags = 0;
            }
            outTriangles[nextTriangle++] = tri;
        }
    }
}

// Renumbers the vertices in order of first use, returning them, and links
// each polygon edge to the polygon across it.
std::vector<Vector3f> NavMeshCarveMesh::CompactAndLink() {
    const int P = int(m_Polys.size());
    std::vector<int> remap(m_Vertices.size(), -1);
    std::vector<Vector3f> vertices;
    for (Poly& poly : m_Polys)
        for (int v = 0; v < poly.vertexCount; ++v) {
            int& to = remap[poly.verts[v]];
            if (to < 0) {
                to = int(vertices.size());
                vertices.push_back(m_Vertices[poly.verts[v]]);
            }
            poly.verts[v] = uint16_t(to);
        }

    // Adjacency over opposite edges.
    std::map<std::pair<int, int>, int> edges;
    for (int p = 0; p < P; ++p) {
        const Poly& poly = m_Polys[size_t(p)];
        for (int e = 0; e < poly.vertexCount; ++e)
            edges.emplace(std::make_pair(int(poly.verts[e]), int(poly.verts[(e + 1) % poly.vertexCount])), p);
    }
    for (int p = 0; p < P; ++p) {
        Poly& poly = m_Polys[size_t(p)];
        for (int e = 0; e < poly.vertexCount; ++e) {
            auto it = edges.find({int(poly.verts[(e + 1) % poly.vertexCount]), int(poly.verts[e])});
            poly.neighbours[e] = it != edges.end() ? uint16_t(1 + it->second) : 0;
        }
    }
    return vertices;
}

void NavMeshCarveMesh::CarveTile(dtMeshTile& tile, dtNavMesh& mesh, const std::vector<Box>& boxes) {
    if (boxes.empty() || !tile.header) return;
    const dtTileHeader& header = *tile.header;
    const Vector3f bmin(header.boundsMin[0], header.boundsMin[1], header.boundsMin[2]);
    const Vector3f bmax(header.boundsMax[0], header.boundsMax[1], header.boundsMax[2]);
    const Vector3f centre = (bmin + bmax) * 0.5f;
    const float H = header.agentHeight, R = header.agentRadius;

    std::vector<Hull> hulls;
    for (const Box& box : boxes) {
        Hull hull;
        if (BuildHull(box, centre, R, H, hull)) hulls.push_back(hull);
    }
    if (hulls.empty()) return;

    NavMeshCarveMesh work;
    work.m_Step = 1.0f / std::trunc(1.0f / ((bmax.x - bmin.x) * (1.0f / 16384.0f)));
    std::memset(work.m_Buckets, 0xFF, sizeof work.m_Buckets);
    for (int i = 0; i < header.vertexCount; ++i)
        work.InsertVertex(Vector3f(tile.vertices[i * 3], tile.vertices[i * 3 + 1], tile.vertices[i * 3 + 2]) - centre);
    for (int i = 0; i < header.polygonCount; ++i) {
        const dtPolygon& source = tile.polygons[i];
        if (source.areaAndType >= 64) continue;
        Poly poly{};
        poly.vertexCount = source.vertexCount;
        for (int v = 0; v < source.vertexCount; ++v) poly.verts[v] = source.verts[v];
        work.m_Polys.push_back(poly);
        work.m_Origins.push_back(i);
    }

    bool carved = false;
    for (const Hull& hull : hulls) carved = work.CarveWithHull(hull) || carved;
    if (!carved) return;

    const int linkCount = header.offMeshLinkCount;
    const int groundCount = int(work.m_Polys.size());
    // Link polygons need handle bits as much as ground ones.
    const long long limit = 1ll << mesh.polyBits();
    if (groundCount + linkCount > limit) {
        char text[160];
        std::snprintf(text, sizeof text, "NavMesh carving failed. Too many polygons created (%i where maximum is %i)",
                      groundCount + linkCount, int(limit));
        ErrorString(text);
        return;
    }
    if (work.m_Overflow) {
        char text[160];
        std::snprintf(text, sizeof text, "NavMesh carving failed. Too many vertices created (maximum is %i)",
                      kMaxVertices);
        ErrorString(text);
        return;
    }

    const std::vector<Vector3f> vertices = work.CompactAndLink();

    const bool heightMesh = (header.flags & DT_TILE_HEIGHT_MESH) != 0;
    int detailVertices = 0, detailTriangles = 0, edgeTotal = 0;
    for (int p = 0; p < groundCount; ++p) {
        const Poly& poly = work.m_Polys[size_t(p)];
        edgeTotal += poly.vertexCount;
        const dtDetailRange& from = tile.detailRanges[work.m_Origins[size_t(p)]];
        if (!heightMesh && poly.isNew) {
            detailTriangles += poly.vertexCount - 2;
        } else {
            detailVertices += from.vertexCount;
            detailTriangles += from.triangleCount;
        }
    }
    const int V = int(vertices.size()), P = groundCount, O = linkCount;
    const size_t size = sizeof(dtTileHeader) + size_t(V + 2 * O) * 12 + size_t(P + O) * 36 + size_t(edgeTotal + 4 * O) * 12 +
                        size_t(P) * 12 + size_t(detailVertices) * 12 + size_t(detailTriangles) * 8 + size_t(O) * 40;
    auto* data = static_cast<unsigned char*>(dtAlloc(size));
    if (!data) return;
    std::memset(data, 0, size);
    unsigned char* cursor = data;
    auto* outHeader = Take<dtTileHeader>(cursor, 1);
    float* outVertices = Take<float>(cursor, size_t(V + 2 * O) * 3);
    auto* outPolys = Take<dtPolygon>(cursor, size_t(P + O));
    Take<dtPolyLink>(cursor, size_t(edgeTotal + 4 * O));
    auto* outRanges = Take<dtDetailRange>(cursor, size_t(P));
    float* outDetailVertices = Take<float>(cursor, size_t(detailVertices) * 3);
    auto* outTriangles = Take<dtDetailTriangle>(cursor, size_t(detailTriangles));
    auto* outLinks = Take<dtStaticOffMeshLink>(cursor, size_t(O));

    for (int v = 0; v < V; ++v) {
        const Vector3f w = vertices[size_t(v)] + centre;
        outVertices[v * 3] = w.x;
        outVertices[v * 3 + 1] = w.y;
        outVertices[v * 3 + 2] = w.z;
    }
    std::memcpy(outVertices + size_t(V) * 3, tile.vertices + size_t(header.vertexCount - 2 * O) * 3, size_t(2 * O) * 12);

    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    for (int p = 0; p < P; ++p) {
        const Poly& poly = work.m_Polys[size_t(p)];
        dtPolygon& out = outPolys[p];
        const uint8_t area = tile.polygons[work.m_Origins[size_t(p)]].areaAndType & 0x3F;
        out.firstLink = 0;
        out.vertexCount = poly.vertexCount;
        out.flags = 1u << area;
        out.areaAndType = area;
        for (int e = 0; e < poly.vertexCount; ++e) {
            out.verts[e] = poly.verts[e];
            uint16_t code = poly.neighbours[e];
            if (code == 0) {
                const float* A = &outVertices[poly.verts[e] * 3];
                const float* B = &outVertices[poly.verts[(e + 1) % poly.vertexCount] * 3];
                if (B[2] < A[2] && near(A[0], bmax.x) && near(B[0], bmax.x)) code = 0x8000;
                else if (B[0] > A[0] && near(A[2], bmax.z) && near(B[2], bmax.z)) code = 0x8002;
                else if (B[2] > A[2] && near(A[0], bmin.x) && near(B[0], bmin.x)) code = 0x8004;
                else if (B[0] < A[0] && near(A[2], bmin.z) && near(B[2], bmin.z)) code = 0x8006;
            }
            out.neighbours[e] = code;
        }
    }
    for (int i = 0; i < O; ++i) {
        dtPolygon& out = outPolys[P + i];
        out = tile.polygons[header.firstOffMeshPolygon + i];
        out.verts[0] = uint16_t(V + 2 * i);
        out.verts[1] = uint16_t(V + 2 * i + 1);
    }

    work.WriteDetailRanges(tile, heightMesh, outRanges, outDetailVertices, outTriangles);

    for (int i = 0; i < O; ++i) {
        outLinks[i] = tile.offMeshLinks[i];
        outLinks[i].polygon = uint16_t(P + i);
    }

    *outHeader = header;
    outHeader->polygonCount = P + O;
    outHeader->vertexCount = V + 2 * O;
    outHeader->linkCapacity = edgeTotal + 4 * O;
    outHeader->detailRangeCount = P;
    outHeader->detailVertexCount = detailVertices;
    outHeader->detailTriangleCount = detailTriangles;
    outHeader->boundsNodeCount = 0;
    outHeader->offMeshLinkCount = O;
    outHeader->firstOffMeshPolygon = P;

    const dtPolyHandle handle = mesh.tileHandle(&tile);
    mesh.detachTile(handle, nullptr, nullptr);
    if (dtFailed(mesh.insertTile(data, int(size), DT_TILE_OWNS_DATA, handle, nullptr))) dtFree(data);
}
