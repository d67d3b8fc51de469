#include "Runtime/Particles/Modules/CollisionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/VoxelCollisionCache.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace {

constexpr float kNoCandidate = 3.4028235e38f;

CollisionCandidate NoCandidate(bool exact, int32_t id) {
    return CollisionCandidate{Vector3f(0, 0, 0), kNoCandidate, uint8_t(exact ? 1 : 0), id, id};
}

}  // namespace

CollisionModule::CollisionModule() : ParticleSystemModule(false), m_Cache(new VoxelCollisionCache) {}
CollisionModule::~CollisionModule() = default;

void CollisionModule::PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRuntime& state) {
    state.collisionPlanes.clear();
    for (int i = 0; i < kMaxPlanes; ++i) {
        const Transform* transform = planes[i].Get();
        if (!transform) continue;
        Vector3f n = RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 1, 0));
        Vector3f point = transform->GetPosition();
        if (settings.moveWithTransform) {
            point = state.worldToLocal.MultiplyPoint3(point);
            n = state.worldToLocal.MultiplyVector3(n);
        }
        Plane plane(n, -Dot(n, point));
        plane.Normalize();
        state.collisionPlanes.push_back(plane);
    }
}

void CollisionModule::FreePlanes(ParticleSystemRuntime& state) { state.collisionPlanes.clear(); }

void CollisionModule::Update(ParticleSystem& system, const ParticleSystemSettings& settings,
                             ParticleSystemRuntime& state, ParticleStorage& particles, size_t first, float dt) {
    const size_t count = particles.size();
    if (first >= count) return;
    particles.EnableCollisionHits(collisionMessages);
    if (m_Candidates.size() < count) m_Candidates.resize(count);
    const int budget = std::max(0, state.rayBudget);
    size_t windowStart = first;
    if (size_t(std::max(0, state.nextRayIndex)) < count) windowStart = std::max(size_t(state.nextRayIndex), first);

    int rays = 0, lookups = 0;
    bool anyPlane = false;
    if (type == kTypePlanes) {
        DetectPlaneCollisions(state, particles, first);
        for (size_t i = first; i < count && !anyPlane; ++i) anyPlane = m_Candidates[i].Has();
    } else if (HasIRaycast()) {
        // A cell size of 0 or below has no cells: such a module raycasts
        // every particle as the high quality does.
        const bool useCache = quality > kQualityHigh && voxelSize > 0.0f;
        rays = DetectWorldCollisions(settings, state, particles, first, windowStart, budget, dt, useCache,
                                     GetIRaycast(), lookups);
    }
    state.nextRayIndex = int32_t(windowStart) + budget;
    state.rayBudget = std::max(0, budget - rays);
    if (rays > 0 || lookups > 0 || anyPlane) {
        ResolveCollisions(system, settings, state, particles, first, dt);
        if (particles.HasCollisionHits()) particles.SortCollisionHits();
    }
}

void CollisionModule::DetectPlaneCollisions(const ParticleSystemRuntime& state, const ParticleStorage& particles,
                                            size_t first) {
    const size_t count = particles.size();
    for (size_t i = first; i < count; ++i) {
        m_Candidates[i] = NoCandidate(false, 0);
        for (const Plane& plane : state.collisionPlanes) {
            if (plane.GetDistanceToPoint(particles.position[i]) <= particleRadius) {
                m_Candidates[i] = CollisionCandidate{plane.normal, plane.d, 0, 0, 0};
                break;
            }
        }
    }
}

int CollisionModule::DetectWorldCollisions(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                                           const ParticleStorage& particles, size_t first, size_t windowStart,
                                           int budget, float dt, bool useCache, IRaycast& raycast, int& lookups) {
    const size_t count = particles.size();
    const bool local = settings.moveWithTransform;
    size_t from = first, to = count;
    if (useCache) {
        from = windowStart;
        to = std::min(count, windowStart + size_t(budget));
    }
    // The step of a particle: its start (the position before the step) and movement.
    auto segmentOf = [&](size_t i, Vector3f& start, Vector3f& end) {
        const Vector3f v = particles.velocity[i] + particles.moduleVelocity[i];
        start = particles.position[i] - v * dt;
        end = particles.position[i];
        if (useCache) {
            const Vector3f step = end - start;
            const float length = Magnitude(step);
            end = length > 0.0f ? start + step * (4.0f * voxelSize / length) : start;
        }
        if (local) {
            start = state.localToWorld.MultiplyPoint3(start);
            end = state.localToWorld.MultiplyPoint3(end);
        }
    };

    m_Segments.clear();
    for (size_t i = from; i < to; ++i) {
        RaycastSegment segment;
        segment.userWord = int32_t(i);
        segmentOf(i, segment.start, segment.end);
        m_Segments.push_back(segment);
        m_Candidates[i] = NoCandidate(!useCache, -1);
    }
    m_Hits.clear();
    if (!m_Segments.empty()) raycast.BatchedRaycast(m_Segments, m_Hits, collidesWith, useCache);
    for (const BatchedRaycastHit& hit : m_Hits) {
        if (hit.segmentIndex >= m_Segments.size()) continue;
        const RaycastSegment& segment = m_Segments[hit.segmentIndex];
        Vector3f point = hit.hit.point, normal = hit.hit.normal;
        if (local) {
            point = state.worldToLocal.MultiplyPoint3(point);
            normal = state.worldToLocal.MultiplyVector3(normal);
        }
        CollisionCandidate& candidate = m_Candidates[size_t(segment.userWord)];
        candidate.normal = normal;
        candidate.distance = -Dot(point, normal);
        candidate.colliderInstanceID = hit.hit.colliderInstanceID;
        candidate.bodyInstanceID = hit.hit.bodyInstanceID;
        if (useCache) {
            const float result[4] = {normal.x, normal.y, normal.z, candidate.distance};
            m_Cache->Insert(segment.start, segment.end - segment.start, result, hit.hit.colliderInstanceID,
                            hit.hit.bodyInstanceID, voxelSize);
        }
    }
    lookups = 0;
    if (useCache) {
        // The particles outside the window take what the cache knows of their cell.
        for (size_t i = first; i < count; ++i) {
            if (i >= from && i < to) continue;
            ++lookups;
            m_Candidates[i] = NoCandidate(false, -1);
            Vector3f start, end;
            segmentOf(i, start, end);
            float result[4];
            int32_t collider = -1, body = -1;
            if (m_Cache->Find(start, end - start, voxelSize, result, collider, body))
                m_Candidates[i] =
                    CollisionCandidate{Vector3f(result[0], result[1], result[2]), result[3], 0, collider, body};
        }
    }
    return int(m_Segments.size());
}

void CollisionModule::ResolveCollisions(ParticleSystem& system, const ParticleSystemSettings& settings,
                                        const ParticleSystemRuntime& state, ParticleStorage& particles, size_t first,
                                        float dt) {
    const bool world = type != kTypePlanes;
    const float margin = world ? 1e-5f : particleRadius;
    const float killSpeed2 = minKillSpeed * minKillSpeed;
    for (size_t i = first; i < particles.size();) {
        const CollisionCandidate candidate = m_Candidates[i];
        if (!candidate.Has()) {
            ++i;
            continue;
        }
        const Vector3f& n = candidate.normal;
        const Vector3f p = particles.position[i];
        const Vector3f v = particles.velocity[i] + particles.moduleVelocity[i];
        Vector3f contact;
        if (world) {
            const Vector3f step = v * dt;
            const Vector3f prev = p - step;
            const float s = Dot(n, step);
            // A step along the surface never reaches it (and would divide by zero).
            if ((s >= 0.0f && !candidate.exact) || s == 0.0f) {
                ++i;
                continue;
            }
            const float f = -(candidate.distance + Dot(n, prev)) / s;
            if (!candidate.exact && (f < 0.0f || f > 1.0f)) {
                ++i;
                continue;
            }
            contact = prev + f * step + margin * n;
        } else {
            const float dist = candidate.distance + Dot(n, p);
            const float s = Dot(n, v);
            if (dist > particleRadius || s == 0.0f) {
                ++i;
                continue;
            }
            const float f = -(dist - particleRadius) / s;
            contact = p + f * v;
        }
        ReflectParticle(system, settings, state, particles, i, contact, candidate, v);
        const Vector3f after = particles.velocity[i] + particles.moduleVelocity[i];
        if (particles.lifetime[i] < 0.0f || killSpeed2 > SqrMagnitude(after)) {
            const size_t last = particles.size() - 1;
            m_Candidates[i] = m_Candidates[last];
            system.KillParticle(i);
            continue;
        }
        ++i;
    }
}

void CollisionModule::ReflectParticle(ParticleSystem& system, const ParticleSystemSettings& settings,
                                      const ParticleSystemRuntime& state, ParticleStorage& particles, size_t i,
                                      const Vector3f& contact, const CollisionCandidate& candidate,
                                      const Vector3f& v) {
    const Vector3f& n = candidate.normal;
    const float kept = 1.0f - dampen;
    const float normalLoss = 1.0f - bounce;
    const Vector3f e = particles.position[i] - contact;
    Vector3f r = kept * (e - 2.0f * Dot(n, e) * n);
    particles.position[i] = contact + r - normalLoss * Dot(n, r) * n;
    r = kept * (v - 2.0f * Dot(n, v) * n);
    particles.velocity[i] = r - normalLoss * Dot(n, r) * n - particles.moduleVelocity[i];
    const std::vector<SubEmitterRecord>& records = state.subEmitters[SubModule::kCollision];
    for (size_t k = 0; k < records.size(); ++k) {
        EmissionCounter counter;
        system.EmitSubParticles(counter, records[k], i, SubModule::kCollision, int(k), 0.0f, 1e-4f, 1.0f);
    }
    particles.lifetime[i] -= energyLossOnCollision * particles.initialLifetime[i];
    // Planes carry collider 0: only world hits are reported.
    if (particles.HasCollisionHits() && candidate.colliderInstanceID != 0) {
        ParticleCollisionHit hit;
        hit.intersection = contact;
        hit.normal = n;
        hit.velocity = v;
        if (settings.moveWithTransform) {
            hit.intersection = state.localToWorld.MultiplyPoint3(contact);
            hit.normal = state.localToWorld.MultiplyVector3(n);
            hit.velocity = state.localToWorld.MultiplyVector3(v);
        }
        hit.colliderInstanceID = candidate.colliderInstanceID;
        hit.receiverInstanceID = candidate.bodyInstanceID;
        particles.AppendCollisionHit(hit);
    }
}
