#include "Runtime/NavMesh/Library/VelocitySampler.h"

#include <cfloat>
#include <cmath>

#include "Runtime/NavMesh/Library/NavMath.h"

using namespace dtmath;

void dtVelocitySampler::addDisc(const float* position, const float* velocity, const float* desiredVelocity, float radius, float weight) {
    if (m_DiscCount >= kMaxDiscs) return;
    Disc& d = m_Discs[m_DiscCount++];
    copy(d.position, position);
    copy(d.velocity, velocity);
    copy(d.desiredVelocity, desiredVelocity);
    d.radius = radius;
    d.weight = weight;
}

void dtVelocitySampler::addWall(const float* start, const float* end) {
    if (m_WallCount >= kMaxWalls) return;
    Wall& w = m_Walls[m_WallCount++];
    copy(w.start, start);
    copy(w.end, end);
    w.touching = 0;
}

void dtVelocitySampler::prepare(const float* position, const float* desiredVelocity, float speedLimit,
                                const dtSamplerSettings& settings) {
    for (int i = 0; i < m_DiscCount; ++i) {
        Disc& d = m_Discs[i];
        sub(d.direction, d.position, position);
        if (lenSq(d.direction) < 0.00001f) d.direction[0] = 1.0f;
        float l = len(d.direction);
        scale(d.direction, d.direction, 1.0f / l);
        const float ddx = d.desiredVelocity[0] - desiredVelocity[0];
        const float ddz = d.desiredVelocity[2] - desiredVelocity[2];
        if (ddx * d.direction[2] - ddz * d.direction[0] < 0.01f) set(d.sideNormal, -d.direction[2], 0, d.direction[0]);
        else set(d.sideNormal, d.direction[2], 0, -d.direction[0]);
    }
    for (int i = 0; i < m_WallCount; ++i) {
        float t;
        m_Walls[i].touching = pointSegmentDistSq2(position, m_Walls[i].start, m_Walls[i].end, t) < 0.0001f ? 1 : 0;
    }
    m_Settings = settings;
    m_InverseHorizon = 1.0f / settings.horizonTime;
    m_InverseMaxSpeed = speedLimit > 0 ? 1.0f / speedLimit : 0.0f;
}

float dtVelocitySampler::scoreCandidate(const float* v, const float* p, float radius, const float* u, const float* w, float speedLimit) {
    float tmin = m_Settings.horizonTime;
    float side = 0;
    for (int i = 0; i < m_DiscCount; ++i) {
        const Disc& d = m_Discs[i];
        const float k = d.weight;
        float q[3];
        q[0] = v[0] - (u[0] + (d.velocity[0] - u[0]) * k);
        q[1] = 0;
        q[2] = v[2] - (u[2] + (d.velocity[2] - u[2]) * k);
        float si = std::fmin(0.5f + 0.5f * dot2(q, d.direction), 2.0f * dot2(q, d.sideNormal));
        side += clamp(si, 0.0f, 1.0f);
        const float a = dot2(q, q);
        if (a < 0.0001f) continue;
        const float s[3] = {d.position[0] - p[0], 0, d.position[2] - p[2]};
        const float R = d.radius + radius;
        const float b = dot2(q, s);
        const float c = dot2(s, s) - R * R;
        const float disc = b * b - a * c;
        if (disc < 0) continue;
        const float rd = std::sqrt(disc);
        float t = (b - rd) / a;
        if (t < 0 && (b + rd) / a > 0) t = -t / 2;
        if (t >= 0 && t < tmin) tmin = t;
    }
    if (m_DiscCount > 0) side /= static_cast<float>(m_DiscCount);

    float twall = m_Settings.horizonTime;
    for (int i = 0; i < m_WallCount; ++i) {
        const Wall& wl = m_Walls[i];
        const float e[3] = {wl.end[0] - wl.start[0], 0, wl.end[2] - wl.start[2]};
        if (wl.touching) {
            if (e[2] * v[0] - e[0] * v[2] <= 0) {
                twall = 0;
                break;
            }
            continue;
        }
        const float den = e[0] * v[2] - e[2] * v[0];
        if (std::fabs(den) < 0.000001f) continue;
        const float wx = p[0] - wl.start[0], wz = p[2] - wl.start[2];
        const float t = (e[2] * wx - e[0] * wz) / den;
        const float s = (wx * v[2] - wz * v[0]) / den;
        if (t >= 0 && s >= 0 && s <= 1 && t < twall) twall = t;
    }
    tmin = std::fmin(2.0f * twall, tmin);
    const float dv[3] = {v[0] - w[0], 0, v[2] - w[2]};
    const float du[3] = {v[0] - u[0], 0, v[2] - u[2]};
    return m_Settings.desiredVelocityWeight * std::sqrt(dot2(dv, dv)) / speedLimit +
           m_Settings.currentVelocityWeight * std::sqrt(dot2(du, du)) / speedLimit + m_Settings.sideWeight * side +
           m_Settings.impactTimeWeight / (0.1f + tmin * m_InverseHorizon);
}

int dtVelocitySampler::chooseVelocity(const float* position, float radius, float speedLimit, const float* velocity,
                                      const float* desiredVelocity, float* out, const dtSamplerSettings& settings) {
    if (m_DiscCount == 0 && m_WallCount == 0) {
        copy(out, desiredVelocity);
        return 0;
    }
    set(out, 0, 0, 0);
    if (speedLimit < 0.00001f) return 0;
    prepare(position, desiredVelocity, speedLimit, settings);

    int divisions = settings.divisions == 0 ? 1 : (settings.divisions > 32 ? 32 : settings.divisions);
    int rings = settings.rings == 0 ? 1 : (settings.rings > 4 ? 4 : settings.rings);
    const int levels = settings.depth;
    float pattern[(1 + 32 * 4) * 2];
    int npattern = 0;
    pattern[npattern * 2] = 0;
    pattern[npattern * 2 + 1] = 0;
    ++npattern;
    const float a0 = std::atan2(desiredVelocity[2], desiredVelocity[0]);
    const float step = 6.2831853f / static_cast<float>(divisions);
    for (int k = 0; k < rings; ++k) {
        const float r = static_cast<float>(rings - k) / static_cast<float>(rings);
        const float offset = (k & 1) ? step * 0.5f : 0.0f;
        for (int i = 0; i < divisions; ++i) {
            const float a = a0 + offset + static_cast<float>(i) * step;
            pattern[npattern * 2] = std::cos(a) * r;
            pattern[npattern * 2 + 1] = std::sin(a) * r;
            ++npattern;
        }
    }
    float cx = desiredVelocity[0] * settings.velocityBias;
    float cz = desiredVelocity[2] * settings.velocityBias;
    float spread = speedLimit * (1.0f - settings.velocityBias);
    const float limitSq = (speedLimit + 0.001f) * (speedLimit + 0.001f);
    int scored = 0;
    for (int level = 0; level < levels; ++level) {
        float bx = 0, bz = 0, bestPenalty = FLT_MAX;
        for (int i = 0; i < npattern; ++i) {
            const float v[3] = {cx + pattern[i * 2] * spread, 0, cz + pattern[i * 2 + 1] * spread};
            if (v[0] * v[0] + v[2] * v[2] > limitSq) continue;
            const float penalty = scoreCandidate(v, position, radius, velocity, desiredVelocity, speedLimit);
            ++scored;
            if (penalty < bestPenalty) {
                bestPenalty = penalty;
                bx = v[0];
                bz = v[2];
            }
        }
        cx = bx;
        cz = bz;
        spread *= 0.5f;
    }
    set(out, cx, 0, cz);
    return scored;
}
