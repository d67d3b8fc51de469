#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/Numeric/SaturatingCast.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

namespace {

// The serialized tile animation.
struct UVAnimation {
    int32_t xTile = 1;
    int32_t yTile = 1;
    float cycles = 1.0f;
    static const char* GetTypeString() { return "UVAnimation"; }
    [[maybe_unused]] static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(xTile, "x Tile", kMetaFlagPlainField);
        transfer.Transfer(yTile, "y Tile", kMetaFlagPlainField);
        transfer.Transfer(cycles, "cycles", kMetaFlagPlainField);
    }
};

// Depths for the back-to-front sort, shared by every renderer (main thread).
std::vector<float>& SortDepths() {
    static std::vector<float> s_Depths;
    return s_Depths;
}

// The four vertices of a quad: position, normal (0, 0, 1), colour and
// texture coordinate each, 144 bytes written as nine 16-byte stores.
inline void WriteQuad(LegacyParticleVertex* out, const Vector3f c[4], ColorRGBA32 color, const float us[4],
                      const float vs[4]) {
#if defined(__SSE2__)
    float colorBits;
    std::memcpy(&colorBits, &color, 4);
    float* f = reinterpret_cast<float*>(out);
    _mm_storeu_ps(f + 0, _mm_setr_ps(c[0].x, c[0].y, c[0].z, 0.0f));
    _mm_storeu_ps(f + 4, _mm_setr_ps(0.0f, 1.0f, colorBits, us[0]));
    _mm_storeu_ps(f + 8, _mm_setr_ps(vs[0], c[1].x, c[1].y, c[1].z));
    _mm_storeu_ps(f + 12, _mm_setr_ps(0.0f, 0.0f, 1.0f, colorBits));
    _mm_storeu_ps(f + 16, _mm_setr_ps(us[1], vs[1], c[2].x, c[2].y));
    _mm_storeu_ps(f + 20, _mm_setr_ps(c[2].z, 0.0f, 0.0f, 1.0f));
    _mm_storeu_ps(f + 24, _mm_setr_ps(colorBits, us[2], vs[2], c[3].x));
    _mm_storeu_ps(f + 28, _mm_setr_ps(c[3].y, c[3].z, 0.0f, 0.0f));
    _mm_storeu_ps(f + 32, _mm_setr_ps(1.0f, colorBits, us[3], vs[3]));
#else
    for (int k = 0; k < 4; ++k) {
        out[k].position = c[k];
        out[k].normal = Vector3f(0, 0, 1);
        out[k].color = color;
        out[k].u = us[k];
        out[k].v = vs[k];
    }
#endif
}
static_assert(offsetof(LegacyParticleVertex, normal) == 12 && offsetof(LegacyParticleVertex, color) == 24 &&
              offsetof(LegacyParticleVertex, u) == 28 && offsetof(LegacyParticleVertex, v) == 32);

// The texture rectangle of a particle: the whole texture without tiles, else
// the tile its remaining life picks.
inline ParticleUVFrame FrameOf(const Particle& p, size_t frameCount, const ParticleUVFrame* table, float frames) {
    if (frameCount == 0) return ParticleUVFrame{0, 0, 1, 1};
    float t = p.startEnergy != 0.0f ? p.energy / p.startEnergy : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    if (!(t == t)) t = 0.0f;
    const float f = frames * (1.0f - t);
    size_t frame = f >= 4294967295.0f ? 4294967295u : (f > 0.0f ? size_t(uint32_t(f)) : 0u);
    if (frame >= frameCount) frame %= frameCount;
    return table[frame];
}

#if defined(__SSE2__)
// A camera-facing square of an unrotated particle, built and written in
// vector registers: the same arithmetic as the general path, in its order.
inline void WriteBillboardQuad(const __m128 columns[4], const Particle& p, float limitConstant, float limitPerDepth,
                               size_t frameCount, const ParticleUVFrame* table, float frames,
                               LegacyParticleVertex* out) {
    __m128 P = _mm_mul_ps(columns[0], _mm_set1_ps(p.position.x));
    P = _mm_add_ps(P, _mm_mul_ps(columns[1], _mm_set1_ps(p.position.y)));
    P = _mm_add_ps(P, _mm_mul_ps(columns[2], _mm_set1_ps(p.position.z)));
    P = _mm_add_ps(P, columns[3]);  // (x, y, z, 0) in camera space
    const __m128 zLow = _mm_shuffle_ps(P, P, _MM_SHUFFLE(3, 3, 3, 2));  // (z, 0, 0, 0)
    const float h = std::min(limitConstant + limitPerDepth * _mm_cvtss_f32(zLow), p.size) * 0.5f;
    const __m128 H = _mm_set1_ps(h);
    const __m128 A0 = _mm_add_ps(P, _mm_mul_ps(H, _mm_setr_ps(-1, 1, 0, 0)));
    const __m128 A1 = _mm_add_ps(P, _mm_mul_ps(H, _mm_setr_ps(1, 1, 0, 0)));
    const __m128 A2 = _mm_add_ps(P, _mm_mul_ps(H, _mm_setr_ps(1, -1, 0, 0)));
    const __m128 A3 = _mm_add_ps(P, _mm_mul_ps(H, _mm_setr_ps(-1, -1, 0, 0)));
    const ParticleUVFrame uv = FrameOf(p, frameCount, table, frames);
    const __m128 F = _mm_loadu_ps(&uv.u);                              // (u, v, w, h)
    const __m128 W = _mm_shuffle_ps(F, F, _MM_SHUFFLE(3, 2, 3, 2));    // (w, h, w, h)
    const __m128 lane0 = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, 0, 0));
    const __m128 lane1 = _mm_castsi128_ps(_mm_setr_epi32(0, -1, 0, 0));
    const __m128 lane3 = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    const __m128 pair0 = _mm_add_ps(F, _mm_and_ps(W, lane1));  // (u, v + h)
    const __m128 pair1 = _mm_add_ps(F, W);                      // (u + w, v + h)
    const __m128 pair2 = _mm_add_ps(F, _mm_and_ps(W, lane0));  // (u + w, v)
    const __m128 pair3 = F;                                     // (u, v)
    uint32_t bits;
    std::memcpy(&bits, &p.color, 4);
    const __m128 C = _mm_castsi128_ps(_mm_set1_epi32(int32_t(bits)));
    float* f = reinterpret_cast<float*>(out);
    _mm_storeu_ps(f + 0, A0);                                                             // x0 y0 z 0
    _mm_storeu_ps(f + 4, _mm_movelh_ps(_mm_setr_ps(0, 1, 0, 0), _mm_unpacklo_ps(C, pair0)));  // 0 1 c u0
    const __m128 v0x1 = _mm_shuffle_ps(pair0, A1, _MM_SHUFFLE(0, 0, 1, 1));
    _mm_storeu_ps(f + 8, _mm_shuffle_ps(v0x1, A1, _MM_SHUFFLE(2, 1, 2, 0)));             // v0 x1 y1 z
    _mm_storeu_ps(f + 12, _mm_or_ps(_mm_setr_ps(0, 0, 1, 0), _mm_and_ps(C, lane3)));     // 0 0 1 c
    _mm_storeu_ps(f + 16, _mm_movelh_ps(pair1, A2));                                     // u1 v1 x2 y2
    _mm_storeu_ps(f + 20, _mm_or_ps(zLow, _mm_setr_ps(0, 0, 0, 1)));                     // z 0 0 1
    const __m128 cu2 = _mm_unpacklo_ps(C, pair2);
    const __m128 v2x3 = _mm_shuffle_ps(pair2, A3, _MM_SHUFFLE(0, 0, 1, 1));
    _mm_storeu_ps(f + 24, _mm_shuffle_ps(cu2, v2x3, _MM_SHUFFLE(2, 0, 1, 0)));           // c u2 v2 x3
    _mm_storeu_ps(f + 28, _mm_shuffle_ps(A3, A3, _MM_SHUFFLE(3, 3, 2, 1)));              // y3 z 0 0
    const __m128 oneC = _mm_or_ps(_mm_setr_ps(1, 0, 0, 0), _mm_and_ps(C, lane1));
    _mm_storeu_ps(f + 32, _mm_movelh_ps(oneC, pair3));                                   // 1 c u3 v3
}
#endif

Vector3f Row3(const Matrix4x4f& m, int row) { return Vector3f(m.Get(row, 0), m.Get(row, 1), m.Get(row, 2)); }

}  // namespace

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererLegacyParticle, label, mode) {
    m_Renderable = false;
}

ParticleRenderer::~ParticleRenderer() = default;

template <class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", kMetaFlagPlainField);
    transfer.Transfer(m_LengthScale, "m_LengthScale", kMetaFlagPlainField);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    UVAnimation uv{m_XTile, m_YTile, m_Cycles};
    transfer.Transfer(uv, "UV Animation");
    if constexpr (TransferFunction::IsReading()) {
        m_XTile = uv.xTile;
        m_YTile = uv.yTile;
        m_Cycles = uv.cycles;
    }
}

ORVAN_DEFINE_TRANSFER(ParticleRenderer)
ORVAN_INSTANTIATE_TRANSFER(ParticleRenderer)

void ParticleRenderer::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    BuildUVFrames();
}

void ParticleRenderer::CheckConsistency() {
    Super::CheckConsistency();
    if (!(m_MaxParticleSize > 0.0f)) m_MaxParticleSize = 0.0f;
    if (m_XTile < 2) m_XTile = 1;
    if (m_YTile < 2) m_YTile = 1;
    if (!(m_Cycles > 0.0f)) m_Cycles = 0.0f;
}

void ParticleRenderer::Reset() {
    Super::Reset();
    m_StretchParticles = Billboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_XTile = m_YTile = 1;
    m_Cycles = 1.0f;
    m_CameraVelocityScale = 0.0f;
}

void ParticleRenderer::BuildUVFrames() {
    if (m_XTile < 1) m_XTile = 1;
    if (m_YTile < 1) m_YTile = 1;
    m_Frames.clear();
    const int64_t count = int64_t(m_XTile) * int64_t(m_YTile);
    if (count <= 1) {
        m_Frames.shrink_to_fit();
        return;
    }
    const float w = 1.0f / float(m_XTile), h = 1.0f / float(m_YTile);
    // A grid too large to hold is no grid (every quad shows the whole texture).
    if (count > 65536) return;
    m_Frames.resize(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t column = i % m_XTile, row = i / m_XTile;
        m_Frames[size_t(i)] = ParticleUVFrame{w * float(column), 1.0f - h - h * float(row), w, h};
    }
}

ParticleEmitter* ParticleRenderer::FindEmitter() const {
    if (!GetGameObjectPtr()) return nullptr;
    return static_cast<ParticleEmitter*>(GetGameObject().FindComponentDerivedFrom(kClassParticleEmitter));
}

void ParticleRenderer::UpdateRenderer() {
    if (ParticleEmitter* emitter = FindEmitter()) {
        const bool has = !emitter->GetParticles().empty();
        SetRenderable(has);
        if (has) MarkSceneNodeDirty();
    } else {
        SetInRendererList(false);
    }
    Super::UpdateRenderer();
}

void ParticleRenderer::AddStretchTailsToBounds(const ParticleEmitter& emitter, Vector3f& lo, Vector3f& hi) const {
    for (const Particle& p : emitter.GetParticles()) {
        const float speed2 = SqrMagnitude(p.velocity);
        if (!(speed2 > 0.00001f)) continue;
        const float l = m_VelocityScale + m_LengthScale * p.size / std::sqrt(speed2);
        const Vector3f tail = p.position - p.velocity * l;
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], tail[k]);
            hi[k] = std::max(hi[k], tail[k]);
        }
    }
}

void ParticleRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRenderingTransform();
    if (m_TransformDirty) {
        info.invScale = 1.0f;
        if (transform) info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
        else {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (!m_BoundsDirty) return;
    ParticleEmitter* emitter = FindEmitter();
    if (!emitter || !emitter->GetInfo().HasBounds()) {
        info.localAABB = info.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    const ParticleEmitterInfo& e = emitter->GetInfo();
    Vector3f lo = e.boundsMin, hi = e.boundsMax;
    if (m_StretchParticles == StretchedBehind) AddStretchTailsToBounds(*emitter, lo, hi);
    const float pad = e.maxGrownParticleSize * 0.70710677f;
    lo -= Vector3f(pad, pad, pad);
    hi += Vector3f(pad, pad, pad);
    const AABB box((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    Matrix4x4f toWorld, toLocal;
    toWorld.SetIdentity();
    toLocal.SetIdentity();
    if (transform) {
        toWorld = transform->GetLocalToWorldMatrixNoScale();
        toLocal = transform->GetWorldToLocalMatrixNoScale();
    }
    if (e.useWorldSpace) {
        info.worldAABB = box;
        TransformAABB(box, toLocal, info.localAABB);
    } else {
        info.localAABB = box;
        TransformAABB(box, toWorld, info.worldAABB);
    }
}

void ParticleRenderer::BuildQuads(ParticleEmitter& emitter, const Matrix4x4f& M, const Vector3f& u, float W,
                                  bool orthographic, float farClip, const Vector3f& cameraForward,
                                  LegacyParticleVertex* out) {
    ParticleArray& particles = emitter.GetParticles();
    const size_t count = particles.size();
    if (m_StretchParticles == SortedBillboard && count > 1) {
        const Vector3f row = Row3(M, 2);
        std::vector<float>& depth = SortDepths();
        if (depth.size() < count) depth.resize(count);
        for (size_t i = 0; i < count; ++i) depth[i] = Dot(row, particles[i].position);
        // Gnome sort: linear on the nearly sorted order the last frame left.
        size_t i = 0;
        while (i + 1 < count) {
            if (depth[i] > depth[i + 1]) {
                std::swap(depth[i], depth[i + 1]);
                std::swap(particles[i], particles[i + 1]);
                i = i == 0 ? 1 : i - 1;
            } else {
                ++i;
            }
        }
    }
    Vector3f R(1, 0, 0), F(0, 0, 1);
    if (m_StretchParticles == VerticalBillboard) {
        F = Vector3f(0, 1, 0);
        const Vector3f c = cameraForward;
        const Vector3f r(c.z, 0, -c.x);
        const float length = Magnitude(r);
        R = length > 1e-5f ? r / length : Vector3f(0, 0, 0);
    }
    const float frames = float(SaturatingFloatToInt(float(m_Frames.size()) * m_Cycles));
    const size_t frameCount = m_Frames.size();
    const ParticleUVFrame* frameTable = m_Frames.data();
    // limit(z) = W (orthographic) or -W z / far (perspective), as one multiply-add.
    const float limitConstant = orthographic ? W : 0.0f;
    const float limitPerDepth = orthographic ? 0.0f : -W / farClip;
    auto halfSize = [=](float z, float size) { return std::min(limitConstant + limitPerDepth * z, size) * 0.5f; };
    const Vector3f zRow = Row3(M, 2);
    const float zOffset = M.Get(2, 3);
    auto depthOf = [=](const Vector3f& p) { return Dot(zRow, p) + zOffset; };
    // Locals only inside the loop: the vertices' colour bytes may alias anything in memory.
    const Matrix4x4f view = M;
    const int32_t mode = m_StretchParticles;
    const float cameraVelocityScale = m_CameraVelocityScale, velocityScale = m_VelocityScale,
                lengthScale = m_LengthScale;
    const Particle* data = particles.data();
    const bool billboard = mode == Billboard || mode == SortedBillboard;
#if defined(__SSE2__)
    // The view's columns, the translation's w lane 0 so that points come out as (x, y, z, 0).
    const __m128 columns[4] = {_mm_setr_ps(view.Get(0, 0), view.Get(1, 0), view.Get(2, 0), 0.0f),
                               _mm_setr_ps(view.Get(0, 1), view.Get(1, 1), view.Get(2, 1), 0.0f),
                               _mm_setr_ps(view.Get(0, 2), view.Get(1, 2), view.Get(2, 2), 0.0f),
                               _mm_setr_ps(view.Get(0, 3), view.Get(1, 3), view.Get(2, 3), 0.0f)};
#endif
    for (size_t i = 0; i < count; ++i) {
        const Particle p = data[i];
#if defined(__SSE2__)
        if (billboard && p.rotation == 0.0f) {
            WriteBillboardQuad(columns, p, limitConstant, limitPerDepth, frameCount, frameTable, frames, out + i * 4);
            continue;
        }
#endif
        const Vector3f Pc = view.MultiplyPoint3(p.position);
        Vector3f c[4];
        switch (mode) {
            case Billboard:
            case SortedBillboard: {
                const float h = halfSize(Pc.z, p.size);
                if (p.rotation == 0.0f) {
                    c[0] = Vector3f(Pc.x - h, Pc.y + h, Pc.z);
                    c[1] = Vector3f(Pc.x + h, Pc.y + h, Pc.z);
                    c[2] = Vector3f(Pc.x + h, Pc.y - h, Pc.z);
                    c[3] = Vector3f(Pc.x - h, Pc.y - h, Pc.z);
                } else {
                    const float co = std::cos(p.rotation), s = std::sin(p.rotation);
                    c[0] = Vector3f(Pc.x - h * co + h * s, Pc.y + h * s + h * co, Pc.z);
                    c[1] = Vector3f(Pc.x + h * co + h * s, Pc.y - h * s + h * co, Pc.z);
                    c[2] = Vector3f(Pc.x + h * co - h * s, Pc.y - h * s - h * co, Pc.z);
                    c[3] = Vector3f(Pc.x - h * co - h * s, Pc.y + h * s - h * co, Pc.z);
                }
                break;
            }
            case HorizontalBillboard:
            case VerticalBillboard: {
                const Vector3f& P = p.position;
                if (p.rotation == 0.0f) {
                    const float h = halfSize(Pc.z - 0.70710677f * p.size, p.size);
                    c[0] = view.MultiplyPoint3(P - h * R + h * F);
                    c[1] = view.MultiplyPoint3(P + h * R + h * F);
                    c[2] = view.MultiplyPoint3(P + h * R - h * F);
                    c[3] = view.MultiplyPoint3(P - h * R - h * F);
                } else {
                    const float h = halfSize(Pc.z, p.size);
                    const float co = std::cos(p.rotation), s = std::sin(p.rotation);
                    c[0] = view.MultiplyPoint3(P + co * h * R + s * h * F);
                    c[1] = view.MultiplyPoint3(P + co * h * F - s * h * R);
                    c[2] = view.MultiplyPoint3(P - co * h * R - s * h * F);
                    c[3] = view.MultiplyPoint3(P - co * h * F + s * h * R);
                }
                break;
            }
            case StretchedAhead:
            case StretchedBehind: {
                const Vector3f v = p.velocity - u * cameraVelocityScale;
                const float speed2 = SqrMagnitude(v);
                const float k = speed2 > 0.00001f ? velocityScale + p.size * lengthScale / std::sqrt(speed2) : 0.0f;
                if (mode == StretchedAhead) {
                    const Vector3f Q = p.position + v * k;
                    const Vector3f Qc = view.MultiplyPoint3(Q);
                    const float h = halfSize(depthOf(Q), p.size);
                    float ex = Qc.x - Pc.x, ey = Qc.y - Pc.y;
                    if (ex * ex + ey * ey < 0.00001f) ex = 1.0f, ey = 0.0f;
                    const float el = std::sqrt(ex * ex + ey * ey);
                    const Vector3f n(h * -ey / el, h * ex / el, 0.0f);
                    c[0] = Pc + n;
                    c[1] = Qc + n;
                    c[2] = Qc - n;
                    c[3] = Pc - n;
                } else {
                    const Vector3f T = p.position - v * k;
                    const Vector3f Tc = view.MultiplyPoint3(T);
                    const float h = halfSize(depthOf(T), p.size);
                    const Vector3f g = Pc - Tc;
                    const float cx = Pc.y * g.z - Pc.z * g.y, cy = Pc.z * g.x - Pc.x * g.z;
                    const float cl = std::sqrt(cx * cx + cy * cy);
                    const Vector3f o = cl > 0.0f ? Vector3f(h * cx / cl, h * cy / cl, 0.0f) : Vector3f(0, 0, 0);
                    c[0] = Pc + o;
                    c[1] = Tc + o;
                    c[2] = Tc - o;
                    c[3] = Pc - o;
                }
                break;
            }
            default:
                c[0] = c[1] = c[2] = c[3] = Vector3f(0, 0, 0);
                break;
        }
        const ParticleUVFrame uv = FrameOf(p, frameCount, frameTable, frames);
        const float us[4] = {uv.u, uv.u + uv.width, uv.u + uv.width, uv.u};
        const float vs[4] = {uv.v + uv.height, uv.v + uv.height, uv.v, uv.v};
        WriteQuad(out + i * 4, c, p.color, us, vs);
    }
}

void ParticleRenderer::Render(int, const ChannelAssigns& channels) {
    ParticleEmitter* emitter = FindEmitter();
    if (!emitter || emitter->GetParticles().empty()) return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (!camera) return;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view;
    device.GetViewMatrix(view);
    Matrix4x4f M = view;
    // Stretching is relative to the moving camera: its velocity in the
    // particles' space.
    Vector3f cameraVelocity = camera->GetVelocity();
    if (!emitter->GetInfo().useWorldSpace) {
        const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
        if (transform) {
            MultiplyMatrices4x4(view, transform->GetLocalToWorldMatrixNoScale(), M);
            cameraVelocity = transform->InverseTransformDirection(cameraVelocity);
        }
    }
    const float W = camera->CalculateFarPlaneWorldSpaceLength() * m_MaxParticleSize;
    const Vector3f cameraForward = camera->GetCameraToWorldMatrix().MultiplyVector3(Vector3f(0, 0, 1));
    const size_t count = emitter->GetParticles().size();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kChannels, uint32_t(count * 4), 0, kPrimitiveQuads, &vertices, &indices)) return;
    BuildQuads(*emitter, M, cameraVelocity, W, camera->GetOrthographic(), camera->GetFar(), cameraForward,
               static_cast<LegacyParticleVertex*>(vertices));
    vbo.ReleaseChunk(uint32_t(count * 4), 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    if (const MaterialPropertyBlock* properties = GetCustomProperties()) device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels);
    device.SetViewMatrix(view.GetPtr());
}

ORVAN_DEFINE_OBJECT_PRODUCE(ParticleRenderer)
