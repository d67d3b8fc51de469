#include "Runtime/Particles/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Particles/ParticleRandom.h"

namespace {

Vector3f NormalizedOrZero(const Vector3f& v) {
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

}  // namespace

void ParticleQuadParameters::Prepare(const Matrix4x4f& view, const Matrix4x4f& world, int32_t mode,
                                     float normalDirection) {
    renderMode = mode;
    MultiplyMatrices4x4(view, world, modelView);
    if (!view.InvertAffine(viewInverse)) viewInverse.SetZero();
    const float theta = normalDirection * 1.5707964f;
    const float k = mode == kParticleRenderBillboard ? 0.70710677f : 1.0f;
    // At 1 the normals are the face normal exactly (cos of the float right angle is not quite 0).
    const float cosTheta = normalDirection >= 1.0f ? 0.0f : std::cos(theta);
    const float sinTheta = normalDirection >= 1.0f ? 1.0f : std::sin(theta);
    cornerNormalWeight = cosTheta * k;
    if (mode == kParticleRenderVertical) {
        right = view.MultiplyVector3(NormalizedOrZero(Vector3f(view.Get(2, 2), 0.0f, -view.Get(0, 2))));
        up = view.MultiplyVector3(Vector3f(0, 1, 0));
    } else if (mode == kParticleRenderHorizontal) {
        right = view.MultiplyVector3(Vector3f(-1, 0, 0));
        up = view.MultiplyVector3(Vector3f(0, 0, 1));
    }
    if (mode == kParticleRenderHorizontal || mode == kParticleRenderVertical)
        faceNormal = sinTheta * NormalizedOrZero(Cross(right, up));
    else
        faceNormal = sinTheta * viewInverse.MultiplyVector3(Vector3f(0, 0, 1));
}

ParticleSheetFrame ComputeSheetFrame(int32_t tilesX, int32_t tilesY, const float* frames, size_t index) {
    ParticleSheetFrame f;
    if (!frames) {
        f.left = f.nextLeft = 0.0f;
        f.right = f.nextRight = 1.0f;
        f.top = f.nextTop = 1.0f;
        f.bottom = f.nextBottom = 0.0f;
        f.blend = 0.0f;
        return f;
    }
    const float value = float(tilesX * tilesY) * frames[index];
    const int32_t frame = SaturatingFloatToInt(value);
    f.blend = value - float(frame);
    auto rect = [&](int32_t n, float& left, float& right, float& top, float& bottom) {
        const int32_t column = n % tilesX, row = n / tilesX;
        left = float(column) / float(tilesX);
        right = left + 1.0f / float(tilesX);
        top = 1.0f - float(row) / float(tilesY);
        bottom = top - 1.0f / float(tilesY);
    };
    rect(frame, f.left, f.right, f.top, f.bottom);
    rect(frame + 1, f.nextLeft, f.nextRight, f.nextTop, f.nextBottom);
    return f;
}

void WriteParticleQuads(const ParticleQuadParameters& params, const ParticleStorage& particles,
                        const ParticleRenderArrays& arrays, size_t first, size_t count, ParticleQuadVertex* out) {
    const int32_t mode = params.renderMode;
    if (mode < kParticleRenderBillboard || mode > kParticleRenderVertical) return;
    // Without frames every quad shows the whole texture; with normals along the face every corner shares one.
    const ParticleSheetFrame whole = ComputeSheetFrame(1, 1, nullptr, 0);
    const bool faceNormalOnly = params.cornerNormalWeight == 0.0f;
    if (mode == kParticleRenderBillboard && faceNormalOnly && !arrays.frames) {
        // The common case written straight: one centre, sin and cos, four corners.
        // Locals: the vertex stores could otherwise alias the inputs and force reloads.
        const Matrix4x4f mv = params.modelView;
        const Vector3f normal = params.faceNormal;
        const float limitConst = params.limitConst, limitPerDepth = params.limitPerDepth;
        const Vector3f* positions = particles.position.data();
        const float* rotations = particles.rotation.data();
        const float* sizes = arrays.sizes;
        const uint32_t* colors = arrays.colors;
        for (size_t i = first; i < first + count; ++i) {
            const Vector3f p = mv.MultiplyPoint3(positions[i]);
            const float limited = std::min(limitConst + limitPerDepth * p.z, sizes[i]);
            const float h = limited * 0.5f;
            const float s = std::sin(rotations[i]), c = std::cos(rotations[i]);
            const Vector3f a = h * Vector3f(s - c, s + c, 0), b = h * Vector3f(s + c, c - s, 0);
            const Vector3f corners[4] = {p + a, p + b, p - a, p - b};
            static constexpr float kUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            ParticleQuadVertex* v = out + (i - first) * 4;
            const uint32_t color = colors[i];
            for (int k = 0; k < 4; ++k) {
                v[k].position = corners[k];
                v[k].normal = normal;
                v[k].color = color;
                v[k].uv[0] = v[k].tangent[0] = kUV[k][0];
                v[k].uv[1] = v[k].tangent[1] = kUV[k][1];
                v[k].tangent[2] = 0.0f;
                v[k].tangent[3] = 0.0f;
            }
        }
        return;
    }
    for (size_t i = first; i < first + count; ++i) {
        const Vector3f p = params.modelView.MultiplyPoint3(particles.position[i]);
        const float limited = std::min(params.limitConst + params.limitPerDepth * p.z, arrays.sizes[i]);
        const float h = limited * 0.5f;
        const float a = particles.rotation[i];
        Vector3f corners[4];
        Vector3f offsets[4];  // offset directions before scaling, for the normals
        if (mode == kParticleRenderBillboard) {
            const float s = std::sin(a), c = std::cos(a);
            offsets[0] = Vector3f(s - c, s + c, 0);
            offsets[1] = Vector3f(s + c, c - s, 0);
            offsets[2] = -1.0f * offsets[0];
            offsets[3] = -1.0f * offsets[1];
            for (int k = 0; k < 4; ++k) corners[k] = p + h * offsets[k];
        } else if (mode == kParticleRenderStretched) {
            Vector3f v = params.modelView.MultiplyVector3(particles.velocity[i] + particles.moduleVelocity[i]) -
                         params.cameraVelocityScale * params.cameraVelocity;
            const float speed2 = SqrMagnitude(v);
            if (speed2 > 0.00001f) {
                const float stretch = params.velocityScale + params.lengthScale * arrays.sizes[i] / std::sqrt(speed2);
                const Vector3f t = p - v * stretch;
                const Vector3f across = -1.0f * Cross(p, t);
                const Vector3f w = NormalizedOrZero(Vector3f(across.x, across.y, 0.0f));
                corners[0] = p + h * w;
                corners[1] = t + h * w;
                corners[2] = t - h * w;
                corners[3] = p - h * w;
                offsets[0] = offsets[1] = w;
                offsets[2] = offsets[3] = -1.0f * w;
            } else {
                // Too slow to stretch: a camera-facing square of the particle's
                // size around it, the texture upright as on a billboard.
                const Vector3f along(h, 0, 0), w(0, 1, 0);
                corners[0] = p - along + h * w;
                corners[1] = p + along + h * w;
                corners[2] = p + along - h * w;
                corners[3] = p - along - h * w;
                offsets[0] = offsets[1] = w;
                offsets[2] = offsets[3] = -1.0f * w;
            }
        } else {
            const float s = std::sin(a + 0.7853982f), c = std::cos(a + 0.7853982f);
            const Vector3f d1 = params.up * s + params.right * c;
            const Vector3f d2 = params.up * c - params.right * s;
            offsets[0] = d1;
            offsets[1] = d2;
            offsets[2] = -1.0f * d1;
            offsets[3] = -1.0f * d2;
            for (int k = 0; k < 4; ++k) corners[k] = p + h * offsets[k];
        }
        const ParticleSheetFrame f =
            arrays.frames ? ComputeSheetFrame(params.tilesX, params.tilesY, arrays.frames, i) : whole;
        const float uv[4][2] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}};
        const float next[4][2] = {
            {f.nextLeft, f.nextTop}, {f.nextRight, f.nextTop}, {f.nextRight, f.nextBottom}, {f.nextLeft, f.nextBottom}};
        ParticleQuadVertex* v = out + (i - first) * 4;
        for (int k = 0; k < 4; ++k) {
            v[k].position = corners[k];
            v[k].normal = faceNormalOnly ? params.faceNormal
                                         : params.faceNormal + params.cornerNormalWeight *
                                                                   params.viewInverse.MultiplyVector3(offsets[k]);
            v[k].color = arrays.colors[i];
            v[k].uv[0] = uv[k][0];
            v[k].uv[1] = uv[k][1];
            v[k].tangent[0] = next[k][0];
            v[k].tangent[1] = next[k][1];
            v[k].tangent[2] = f.blend;
            v[k].tangent[3] = 0.0f;
        }
    }
}

void SortParticles(const Vector3f& depthAxis, ParticleStorage& particles, int32_t mode, ParticleRenderArrays* arrays) {
    const size_t n = particles.size();
    if (mode == 0 || n < 2) return;
    struct Key {
        uint32_t index;
        int32_t key;
    };
    std::vector<Key> keys(n);
    for (size_t i = 0; i < n; ++i) {
        float value;
        const float age = particles.initialLifetime[i] - particles.lifetime[i];
        if (mode == 1)
            value = Dot(depthAxis, particles.position[i]) * 40000.0f;
        else if (mode == 2)
            value = age * 40000.0f;
        else
            value = age * -40000.0f;
        keys[i] = {uint32_t(i), SaturatingFloatToInt(value)};
    }
    std::sort(keys.begin(), keys.end(), [](const Key& l, const Key& r) { return l.key < r.key; });
    // Apply the order in place by following each cycle: position i receives keys[i].index.
    std::vector<uint32_t> where(n), at(n);
    for (size_t i = 0; i < n; ++i) where[i] = at[i] = uint32_t(i);  // where: slot holding original particle
    for (size_t i = 0; i < n; ++i) {
        const uint32_t wanted = keys[i].index;
        const uint32_t from = where[wanted];
        if (from == i) continue;
        particles.SwapParticles(i, from);
        if (arrays) arrays->swap(i, from);
        const uint32_t displaced = at[i];
        at[from] = displaced;
        where[displaced] = from;
        at[i] = wanted;
        where[wanted] = uint32_t(i);
    }
}

int ChooseParticleMesh(uint32_t seed, int meshCount) {
    if (meshCount <= 1) return 0;
    const float r = ParticleRandom01(seed, ParticleRandomId::kMeshChoice);
    // The first mesh j with r <= (j + 1) / meshCount.
    for (int j = 0; j + 1 < meshCount; ++j)
        if (r <= float(j + 1) / float(meshCount)) return j;
    return meshCount - 1;
}

size_t FindMeshRunEnd(const ParticleMeshSource* meshes, const uint8_t* meshOf, size_t first, size_t count,
                      uint32_t& vertices, uint32_t& indices) {
    vertices = indices = 0;
    size_t end = first;
    while (end < count) {
        const ParticleMeshSource& mesh = meshes[meshOf[end]];
        const uint64_t v = uint64_t(vertices) + mesh.vertexCount, i = uint64_t(indices) + mesh.indexCount;
        if (end > first && (v > kMaxMeshRunVertices || i > kMaxMeshRunIndices)) break;
        vertices = uint32_t(v);
        indices = uint32_t(i);
        ++end;
    }
    return end;
}

void WriteMeshParticle(const ParticleMeshSource& mesh, const Vector3f& position, float rotation, Vector3f axis,
                       float size, uint32_t color, const Matrix4x4f& toDraw, ParticleQuadVertex* out,
                       uint16_t* indices, uint32_t base) {
    const float length = Magnitude(axis);
    axis = length > 0.00001f ? axis / length : Vector3f(0, 1, 0);
    const float s = std::sin(rotation * 0.5f), c = std::cos(rotation * 0.5f);
    Matrix4x4f turn;
    turn.SetTR(position, Quaternionf(axis.x * s, axis.y * s, axis.z * s, c));
    Matrix4x4f rotationOnly, scaled, rotationToDraw;
    scaled = turn;
    for (int k = 0; k < 12; ++k)
        if ((k & 3) != 3) scaled.m_Data[k] *= size;
    MultiplyMatrices4x4(toDraw, scaled, rotationOnly);
    scaled = rotationOnly;  // mesh space to draw space, scaled
    turn.SetPosition(Vector3f(0, 0, 0));
    MultiplyMatrices4x4(toDraw, turn, rotationToDraw);
    const uint32_t channels[4] = {color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu, color >> 24};
    for (uint32_t v = 0; v < mesh.vertexCount; ++v) {
        ParticleQuadVertex& o = out[v];
        o.position = scaled.MultiplyPoint3(mesh.positions[v]);
        o.normal = mesh.normals ? rotationToDraw.MultiplyVector3(mesh.normals[v]) : Vector3f(0, 0, 0);
        if (mesh.tangents) {
            const Vector3f t =
                rotationToDraw.MultiplyVector3(Vector3f(mesh.tangents[v][0], mesh.tangents[v][1], mesh.tangents[v][2]));
            o.tangent[0] = t.x;
            o.tangent[1] = t.y;
            o.tangent[2] = t.z;
            o.tangent[3] = mesh.tangents[v][3];
        } else {
            o.tangent[0] = o.tangent[1] = o.tangent[2] = o.tangent[3] = 0.0f;
        }
        o.uv[0] = mesh.uv ? mesh.uv[v][0] : 0.0f;
        o.uv[1] = mesh.uv ? mesh.uv[v][1] : 0.0f;
        const uint32_t m = mesh.colors ? mesh.colors[v] : 0xFFFFFFFFu;
        uint32_t packed = 0;
        for (int k = 0; k < 4; ++k) packed |= ((((m >> (8 * k)) & 0xFFu) + 1) * channels[k] >> 8) << (8 * k);
        o.color = packed;
    }
    for (uint32_t i = 0; i < mesh.indexCount; ++i) indices[i] = uint16_t(mesh.indices[i] + base);
}
