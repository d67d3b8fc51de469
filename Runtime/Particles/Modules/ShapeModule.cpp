#include "Runtime/Particles/Modules/ShapeModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;

uint32_t PackColor(float r, float g, float b, float a) {
    auto byte = [](float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return uint32_t(v * 255.0f + 0.5f);
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

ColorRGBA32 MultiplyColor(const ColorRGBA32& particle, uint32_t mesh) {
    auto channel = [](uint8_t p, uint32_t m) { return uint8_t((uint32_t(p) * (m + 1)) >> 8); };
    return ColorRGBA32(channel(particle.r, mesh & 0xFF), channel(particle.g, (mesh >> 8) & 0xFF),
                       channel(particle.b, (mesh >> 16) & 0xFF), channel(particle.a, mesh >> 24));
}

void NormalisedCircle(float theta, float& c, float& s) {
    c = std::cos(theta);
    s = std::sin(theta);
    const float length = std::sqrt(c * c + s * s);
    if (length > 1e-5f) {
        c /= length;
        s /= length;
    } else {
        c = s = 0.0f;
    }
}

}  // namespace

ShapeModule::ShapeModule() : ParticleSystemModule(true), m_Random(0) {}

ShapeModule::~ShapeModule() = default;

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings) {
    m_Random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed());
}

void ShapeModule::AwakeFromLoad(ParticleSystem* system, const ParticleSystemSettings& settings) {
    m_System = system;
    BuildMeshCache();
    ResetSeed(settings);
}

void ShapeModule::DidDeleteMesh() {
    m_Mesh = PPtr<Mesh>();
    m_HasMesh = false;
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    if (m_System) m_System->GetShapeMeshNode().RemoveFromList();
}

void ShapeModule::BuildMeshCache() {
    Mesh* mesh = m_Mesh.Get();
    m_HasMesh = false;
    if (m_System) {
        // Joins the mesh's user list, so that its deletion and changes reach the cache.
        ListNode<Object>& node = m_System->GetShapeMeshNode();
        node.RemoveFromList();
        if (mesh) mesh->GetMessageUsers().PushBack(node);
    }
    if (!mesh || mesh->GetSubMeshCount() == 0) {
        m_Vertices.clear();
        m_Triangles.clear();
        m_TotalArea = 0.0f;
        return;
    }
    const int topology = mesh->GetSubMesh(0).topology;
    if (topology != kPrimitiveTriangles && topology != kPrimitiveTriangleStrip) {
        m_Vertices.clear();
        m_Triangles.clear();
        m_TotalArea = 0.0f;
        return;
    }
    std::vector<uint32_t> indices;
    mesh->GetTriangles(0, indices);
    const uint32_t n = mesh->GetVertexCount();
    std::vector<Vector3f> positions(n), normals(n, Vector3f(0, 0, 0));
    std::vector<ColorRGBAf> colors(n, ColorRGBAf(1, 1, 1, 1));
    mesh->GetVertices(positions.data());
    const VertexData& data = mesh->GetVertexData();
    if (data.HasChannel(kVertexChannelNormal)) {
        uint32_t stride = 0;
        const uint8_t* p = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
        for (uint32_t i = 0; i < n && p; ++i, p += stride) std::memcpy(&normals[i], p, sizeof(Vector3f));
    }
    if (data.HasChannel(kVertexChannelColor)) mesh->GetColors(colors.data());
    std::vector<MeshVertex> vertices(n);
    for (uint32_t i = 0; i < n; ++i)
        vertices[i] = {positions[i], normals[i], PackColor(colors[i].r, colors[i].g, colors[i].b, colors[i].a)};
    BuildMeshCache(vertices, indices);
    m_HasMesh = true;
}

void ShapeModule::BuildMeshCache(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    m_Vertices = vertices;
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    const size_t n = vertices.size();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Meshes may come from downloaded data: a triangle past the vertices is dropped.
        if (a >= n || b >= n || c >= n || n > 65536) continue;
        const Vector3f e1 = vertices[b].position - vertices[a].position;
        const Vector3f e2 = vertices[c].position - vertices[a].position;
        MeshTriangle triangle;
        triangle.area = 0.5f * Magnitude(Cross(e1, e2));
        triangle.indices[0] = uint16_t(a);
        triangle.indices[1] = uint16_t(b);
        triangle.indices[2] = uint16_t(c);
        m_Triangles.push_back(triangle);
        m_TotalArea += triangle.area;
    }
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshTriangle& l, const MeshTriangle& r) { return l.area > r.area; });
    m_HasMesh = true;
}

Vector3f ShapeModule::RandomUnitVector() {
    const float z = 1.0f - 2.0f * Draw();
    const float theta = kTwoPi * (1.0f - Draw());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(r * std::cos(theta), r * std::sin(theta), z);
}

void ShapeModule::GetRandomMeshPoint(Vector3f& point, Vector3f& normal, uint32_t& color) {
    const float a = (1.0f - Draw()) * m_TotalArea;
    size_t chosen = 0;
    float sum = 0.0f;
    for (size_t i = 0; i < m_Triangles.size(); ++i) {
        sum += m_Triangles[i].area;
        if (a <= sum) {
            chosen = i;
            break;
        }
    }
    float b0 = Draw(), b1 = Draw();
    if (b0 + b1 > 1.0f) {
        b0 = 1.0f - b0;
        b1 = 1.0f - b1;
    }
    float b2;
    if (placementMode == kEdge) {
        const uint32_t w = m_Random.Next();
        b2 = 1.0f - b0 - b1;
        if (w & 1u) {
            b0 += b1 / 2;
            b2 += b1 / 2;
            b1 = 0.0f;
        } else {
            b1 += b0 / 2;
            b2 += b0 / 2;
            b0 = 0.0f;
        }
    } else {
        b2 = 1.0f - b0 - b1;
    }
    const MeshTriangle& t = m_Triangles[chosen];
    const MeshVertex& v0 = m_Vertices[t.indices[0]];
    const MeshVertex& v1 = m_Vertices[t.indices[1]];
    const MeshVertex& v2 = m_Vertices[t.indices[2]];
    point = b0 * v0.position + b1 * v1.position + b2 * v2.position;
    normal = b0 * v0.normal + b1 * v1.normal + b2 * v2.normal;
    auto channel = [&](int shift) {
        return (b0 * float((v0.color >> shift) & 0xFF) + b1 * float((v1.color >> shift) & 0xFF) +
                b2 * float((v2.color >> shift) & 0xFF)) /
               255.0f;
    };
    color = PackColor(channel(0), channel(8), channel(16), channel(24));
}

void ShapeModule::ApplyPlacement(ParticleStorage& particles, size_t i, const Matrix4x4f& matrix,
                                 const Vector3f& emitterScale, Vector3f p, Vector3f d, bool randomise) {
    if (randomise) d = RandomUnitVector();
    const float length = Magnitude(d);
    d = length > 1e-5f ? d / length : Vector3f(0, 0, 0);
    const Vector3f q = matrix.MultiplyVector3(Vector3f(p.x * emitterScale.x, p.y * emitterScale.y, p.z * emitterScale.z));
    particles.position[i] += q;
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = matrix.MultiplyVector3(speed * d);
    if (particles.hasRotationAxis) {
        Vector3f axis(-d.y, d.x, 0.0f);
        if (SqrMagnitude(axis) <= 0.01f) axis = Vector3f(-q.y, q.x, 0.0f);
        if (SqrMagnitude(axis) <= 0.01f) axis = Vector3f(0, 1, 0);
        particles.rotationAxis[i] = Normalize(axis);
    }
}

void ShapeModule::Start(const ParticleSystemSettings&, const ParticleSystemRuntime& state, ParticleStorage& particles,
                        const Matrix4x4f& matrix, size_t first) {
    const float R = radius;
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(alpha), cosA = std::cos(alpha);
    const Vector3f& scale = state.emitterScale;
    const size_t count = particles.size();
    for (size_t i = first; i < count; ++i) {
        switch (type) {
            case kSphere:
            case kSphereShell:
            case kHemisphere:
            case kHemisphereShell: {
                const bool shell = type == kSphereShell || type == kHemisphereShell;
                const float z = 1.0f - 2.0f * Draw();
                const float theta = kTwoPi * (1.0f - Draw());
                const float rho = shell ? 1.0f : std::pow(Draw(), 0.33333334f);
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                Vector3f p = R * rho * Vector3f(ring * std::cos(theta), ring * std::sin(theta), z);
                if (type == kHemisphere || type == kHemisphereShell) p.z = std::fabs(p.z);
                ApplyPlacement(particles, i, matrix, scale, p, p, randomDirection);
                break;
            }
            case kCone: {
                const float theta = kTwoPi * (1.0f - Draw());
                const float rho = std::sqrt(1.0f - Draw());
                const Vector3f p(R * rho * std::cos(theta), R * rho * std::sin(theta), 0.0f);
                Vector3f d;
                if (randomDirection) {
                    const float phi = kTwoPi * (1.0f - Draw());
                    const float sigma = std::sqrt(1.0f - Draw());
                    d = Vector3f(sinA * sigma * std::cos(phi), sinA * sigma * std::sin(phi), cosA);
                } else {
                    d = Vector3f(sinA * rho * std::cos(theta), sinA * rho * std::sin(theta), cosA);
                }
                ApplyPlacement(particles, i, matrix, scale, p, d, false);
                break;
            }
            case kBox: {
                const float x = boxX * (0.5f - Draw());
                const float y = boxY * (0.5f - Draw());
                const float z = boxZ * (0.5f - Draw());
                ApplyPlacement(particles, i, matrix, scale, Vector3f(x, y, z), Vector3f(0, 0, 1), randomDirection);
                break;
            }
            case kConeShell: {
                float c, s;
                NormalisedCircle(kTwoPi * (1.0f - Draw()), c, s);
                const Vector3f p(R * c, R * s, 0.0f);
                Vector3f d;
                if (randomDirection) {
                    const float phi = kTwoPi * (1.0f - Draw());
                    const float sigma = std::sqrt(1.0f - Draw());
                    d = Vector3f(sinA * sigma * std::cos(phi), sinA * sigma * std::sin(phi), cosA);
                } else {
                    d = Vector3f(sinA * c, sinA * s, cosA);
                }
                ApplyPlacement(particles, i, matrix, scale, p, d, false);
                break;
            }
            case kConeVolume:
            case kConeVolumeShell: {
                Vector3f d, base;
                if (type == kConeVolume) {
                    const float theta = kTwoPi * (1.0f - Draw());
                    const float rho = std::sqrt(1.0f - Draw());
                    d = Vector3f(sinA * rho * std::cos(theta), sinA * rho * std::sin(theta), cosA);
                    base = Vector3f(R * rho * std::cos(theta), R * rho * std::sin(theta), 0.0f);
                } else {
                    float c, s;
                    NormalisedCircle(kTwoPi * (1.0f - Draw()), c, s);
                    d = Vector3f(sinA * c, sinA * s, cosA);
                    base = Vector3f(R * c, R * s, 0.0f);
                }
                const float h = length * Draw();
                const float dl = Magnitude(d);
                const Vector3f p = dl > 1e-5f ? base + h * (d / dl) : base;
                ApplyPlacement(particles, i, matrix, scale, p, d, randomDirection);
                break;
            }
            case kMesh: {
                if (!m_HasMesh || !HasMeshCache()) break;
                Vector3f p, d;
                uint32_t color;
                if (placementMode == kVertex) {
                    const uint32_t w = m_Random.Next();
                    const MeshVertex& v = m_Vertices[w % m_Vertices.size()];
                    p = v.position;
                    d = v.normal;
                    color = v.color;
                } else {
                    GetRandomMeshPoint(p, d, color);
                }
                ApplyPlacement(particles, i, matrix, scale, p, d, randomDirection);
                particles.color[i] = MultiplyColor(particles.color[i], color);
                break;
            }
            default: break;
        }
    }
}

void ShapeModule::CalculateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& emitterScale,
                                            float a, float b) const {
    const float R = radius;
    const float alpha = angle / 360.0f * kTwoPi;
    Vector3f lo(0, 0, 0), hi(0, 0, 0);
    switch (type) {
        case kSphere:
        case kSphereShell: lo = Vector3f(-R, -R, -R), hi = Vector3f(R, R, R); break;
        case kHemisphere:
        case kHemisphereShell: lo = Vector3f(-R, -R, 0), hi = Vector3f(R, R, R); break;
        case kCone:
        case kConeShell: lo = Vector3f(-R, -R, 0), hi = Vector3f(R, R, 0); break;
        case kBox: lo = Vector3f(-boxX / 2, -boxY / 2, -boxZ / 2), hi = Vector3f(boxX / 2, boxY / 2, boxZ / 2); break;
        case kMesh:
            if (Mesh* mesh = m_Mesh.Get()) {
                lo = mesh->GetBounds().GetMin();
                hi = mesh->GetBounds().GetMax();
            }
            break;
        case kConeVolume:
        case kConeVolumeShell: {
            const float e = R + length * std::sin(alpha);
            lo = Vector3f(-e, -e, 0);
            hi = Vector3f(e, e, length * std::cos(alpha));
            break;
        }
        default: break;
    }
    lo = Vector3f(lo.x * emitterScale.x, lo.y * emitterScale.y, lo.z * emitterScale.z);
    hi = Vector3f(hi.x * emitterScale.x, hi.y * emitterScale.y, hi.z * emitterScale.z);
    boundsMin = Vector3f(std::min(boundsMin.x, lo.x), std::min(boundsMin.y, lo.y), std::min(boundsMin.z, lo.z));
    boundsMax = Vector3f(std::max(boundsMax.x, hi.x), std::max(boundsMax.y, hi.y), std::max(boundsMax.z, hi.z));

    float dlo = -1, dhi = 1, zlo = -1, zhi = 1;
    const bool cone = type == kCone || type == kConeShell || type == kConeVolume || type == kConeVolumeShell;
    if (type == kHemisphere || type == kHemisphereShell) zlo = 0;
    if (type == kBox) dlo = dhi = 0, zlo = 0;
    if (cone) dhi = std::sin(alpha), dlo = -std::sin(alpha), zlo = 0;
    if (randomDirection && type != kCone && type != kConeShell) {
        dlo = zlo = -1;
        dhi = zhi = 1;
        a = std::fabs(a);
        b = std::fabs(b);
    }
    auto min4 = [](float p, float q, float r, float s) { return std::min(std::min(p, q), std::min(r, s)); };
    auto max4 = [](float p, float q, float r, float s) { return std::max(std::max(p, q), std::max(r, s)); };
    const Vector3f oldMin = boundsMin, oldMax = boundsMax;
    boundsMin.x = min4(a * dhi, a * dlo, oldMin.x + b * dlo, oldMin.x);
    boundsMin.y = min4(a * dhi, a * dlo, oldMin.y + b * dlo, oldMin.y);
    boundsMin.z = min4(a * zhi, a * zlo, oldMin.z + b * zlo, oldMin.z);
    boundsMax.x = max4(oldMax.x, oldMax.x + b * dhi, a * dhi, a * dlo);
    boundsMax.y = max4(oldMax.y, oldMax.y + b * dhi, a * dhi, a * dlo);
    boundsMax.z = max4(oldMax.z, oldMax.z + b * zhi, a * zhi, a * zlo);
}

void ShapeModule::CheckConsistency() {
    type = std::clamp(type, int32_t(0), int32_t(9));
    placementMode = std::clamp(placementMode, int32_t(0), int32_t(2));
    angle = std::clamp(angle, 0.0f, 90.0f);
    if (!(radius >= 0.01f)) radius = 0.01f;
    for (float* v : {&length, &boxX, &boxY, &boxZ})
        if (!(*v >= 0.0f)) *v = 0.0f;
}
