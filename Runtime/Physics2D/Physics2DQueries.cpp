#include "Runtime/Physics2D/Physics2DQueries.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

namespace {

constexpr float kLargest = 3.4028235e38f;
constexpr float kInfiniteLength = 100000;
constexpr float kShortestSquared = 1.4210855e-14f;

bool HitTriggers() {
    const Physics2DSettings* s = GetPhysics2DSettings();
    return !s || s->m_RaycastsHitTriggers;
}
bool StartInColliders() {
    const Physics2DSettings* s = GetPhysics2DSettings();
    return !s || s->m_RaycastsStartInColliders;
}

float DepthOf(const Collider2D& c) { return c.GetGameObject().GetTransform().GetPosition().z; }

// The collider of a fixture when it passes the trigger, mask and depth tests.
Collider2D* Accept(b2Fixture* fixture, int layerMask, float minDepth, float maxDepth) {
    if (fixture->IsSensor() && !HitTriggers()) return nullptr;
    Collider2D* c = ColliderOf(fixture);
    if (!c || !c->GetGameObjectPtr()) return nullptr;
    if (!(layerMask & (1 << c->GetGameObject().GetLayer()))) return nullptr;
    const float z = DepthOf(*c);
    if (z < minDepth || z > maxDepth) return nullptr;
    return c;
}

void NormaliseDepth(float& minDepth, float& maxDepth) {
    if (minDepth == -INFINITY) minDepth = -kLargest;
    if (maxDepth == INFINITY) maxDepth = kLargest;
    if (!(minDepth < maxDepth)) std::swap(minDepth, maxDepth);
}

class Raycast2DQuery final : public b2RayCastCallback {
public:
    Raycast2DQuery(int mask, float minDepth, float maxDepth, Vector2f origin, std::vector<RaycastHit2D>& hits)
        : m_Mask(mask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Origin(origin), m_Hits(hits) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = Accept(fixture, m_Mask, m_MinDepth, m_MaxDepth);
        if (!c) return -1;
        const float dx = point.x - m_Origin.x, dy = point.y - m_Origin.y;
        const float distance = fraction > 0 ? std::sqrt(dx * dx + dy * dy) : 0;
        const RaycastHit2D hit{Vector2f(point.x, point.y), Vector2f(point.x, point.y), Vector2f(normal.x, normal.y),
                               distance, fraction, c};
        for (RaycastHit2D& h : m_Hits)
            if (h.collider == c) {
                if (h.fraction > fraction) h = hit;
                return 1;
            }
        m_Hits.push_back(hit);
        return 1;
    }

private:
    int m_Mask;
    float m_MinDepth, m_MaxDepth;
    Vector2f m_Origin;
    std::vector<RaycastHit2D>& m_Hits;
};

class OverlapPointQuery2D final : public b2QueryCallback {
public:
    OverlapPointQuery2D(Vector2f point, int mask, float minDepth, float maxDepth, std::vector<Collider2D*>& out)
        : m_Point(point), m_Mask(mask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = Accept(fixture, m_Mask, m_MinDepth, m_MaxDepth);
        if (!c || std::find(m_Out.begin(), m_Out.end(), c) != m_Out.end()) return true;
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(m_Point.x, m_Point.y)))
            m_Out.push_back(c);
        return true;
    }

private:
    Vector2f m_Point;
    int m_Mask;
    float m_MinDepth, m_MaxDepth;
    std::vector<Collider2D*>& m_Out;
};

int OverlapAll(const Vector2f& point, int mask, std::vector<Collider2D*>& out, float minDepth, float maxDepth) {
    out.clear();
    b2World* world = GetPhysics2DWorld();
    if (!world) return 0;
    OverlapPointQuery2D query(point, mask, minDepth, maxDepth, out);
    b2AABB box;
    box.lowerBound = box.upperBound = b2Vec2(point.x, point.y);
    world->QueryAABB(&query, box);
    std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
    return int(out.size());
}

// The 2D ray query between two points, depth range already normalised.
int RayQuery(const Vector2f& origin, const Vector2f& end, int mask, float minDepth, float maxDepth,
             std::vector<RaycastHit2D>& hits) {
    hits.clear();
    b2World* world = GetPhysics2DWorld();
    if (!world) return 0;
    const float dx = end.x - origin.x, dy = end.y - origin.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (StartInColliders()) {
        std::vector<Collider2D*> inside;
        OverlapAll(origin, mask, inside, minDepth, maxDepth);
        Vector2f normal(0, 0);
        if (lengthSquared > kShortestSquared) {
            const float length = std::sqrt(lengthSquared);
            normal = Vector2f(-dx / length, -dy / length);
        }
        for (Collider2D* c : inside) hits.push_back(RaycastHit2D{origin, origin, normal, 0, 0, c});
    }
    if (lengthSquared > kShortestSquared) {
        std::vector<RaycastHit2D> cast;
        Raycast2DQuery query(mask, minDepth, maxDepth, origin, cast);
        world->RayCast(&query, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
        // A collider already hit at the origin keeps that hit.
        for (const RaycastHit2D& h : cast)
            if (std::none_of(hits.begin(), hits.end(), [&](const RaycastHit2D& o) { return o.collider == h.collider; }))
                hits.push_back(h);
        std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
    return int(hits.size());
}

int Ray2D(const Vector2f& origin, Vector2f direction, float distance, int mask, float minDepth, float maxDepth,
          std::vector<RaycastHit2D>& hits) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0) direction = Vector2f(direction.x / length, direction.y / length);
    const bool infinite = distance == INFINITY;
    const float rayLength = infinite ? kInfiniteLength : distance;
    Vector2f end(origin.x + rayLength * direction.x, origin.y + rayLength * direction.y);
    const float ex = end.x - origin.x, ey = end.y - origin.y;
    if (!std::isfinite(std::sqrt(ex * ex + ey * ey)))
        end = Vector2f(origin.x + kInfiniteLength * direction.x, origin.y + kInfiniteLength * direction.y);
    NormaliseDepth(minDepth, maxDepth);
    const int count = RayQuery(origin, end, mask, minDepth, maxDepth, hits);
    if (infinite)
        for (RaycastHit2D& h : hits) h.fraction *= kInfiniteLength;
    return count;
}

}  // namespace

int Physics2DRaycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                     RaycastHit2D* results, int maxResults, float minDepth, float maxDepth) {
    if (maxResults <= 0) return 0;
    std::vector<RaycastHit2D> hits;
    const int count = std::min(Ray2D(origin, direction, distance, layerMask, minDepth, maxDepth, hits), maxResults);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}

int Physics2DRaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                        float minDepth, float maxDepth, std::vector<RaycastHit2D>& hits) {
    return Ray2D(origin, direction, distance, layerMask, minDepth, maxDepth, hits);
}

int Physics2DGetRayIntersection(const Vector3f& origin, const Vector3f& direction, int layerMask,
                                std::vector<RaycastHit2D>& hits, float distance) {
    hits.clear();
    const float norm = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    const Vector3f d = norm > 0 ? Vector3f(direction.x / norm, direction.y / norm, direction.z / norm) : direction;
    const bool infinite = distance == INFINITY;
    const float length = infinite ? kInfiniteLength : distance;
    const float endZ = origin.z + length * d.z;
    if (std::fabs(origin.z - endZ) < 0.000001f) return 0;
    float minDepth = origin.z, maxDepth = endZ;
    NormaliseDepth(minDepth, maxDepth);
    std::vector<RaycastHit2D> candidates;
    RayQuery(Vector2f(origin.x, origin.y), Vector2f(origin.x + length * d.x, origin.y + length * d.y), layerMask,
             minDepth, maxDepth, candidates);
    const bool forwards = d.z > 0;
    std::stable_sort(candidates.begin(), candidates.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
        return forwards ? DepthOf(*a.collider) < DepthOf(*b.collider) : DepthOf(*a.collider) > DepthOf(*b.collider);
    });
    for (const RaycastHit2D& c : candidates) {
        if (std::fabs(d.z) < 0.000001f) continue;
        const float t = (DepthOf(*c.collider) - origin.z) / d.z;
        if (t < 0) continue;
        const Vector2f p(origin.x + t * d.x, origin.y + t * d.y);
        if (!c.collider->OverlapPoint(p)) continue;
        const float along = infinite ? t : t / distance;
        hits.push_back(RaycastHit2D{c.centroid, p, c.normal, along, along, c.collider});
    }
    return int(hits.size());
}

int Physics2DGetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, RaycastHit2D* results,
                                        int length, float distance, int layerMask) {
    if (length <= 0) return 0;
    std::vector<RaycastHit2D> hits;
    const int count = std::min(Physics2DGetRayIntersection(origin, direction, layerMask, hits, distance), length);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}

Collider2D* Physics2DOverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth) {
    std::vector<Collider2D*> colliders;
    return Physics2DOverlapPointAll(point, layerMask, colliders, minDepth, maxDepth) ? colliders.front() : nullptr;
}

int Physics2DOverlapPointAll(const Vector2f& point, int layerMask, std::vector<Collider2D*>& colliders,
                             float minDepth, float maxDepth) {
    NormaliseDepth(minDepth, maxDepth);
    return OverlapAll(point, layerMask, colliders, minDepth, maxDepth);
}
