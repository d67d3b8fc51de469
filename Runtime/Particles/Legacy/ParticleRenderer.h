#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

// A tile's texture rectangle.
struct ParticleUVFrame {
    float u, v, width, height;
};

// One vertex of the legacy particle quads: 36 bytes, channels 0xF.
struct LegacyParticleVertex {
    Vector3f position;  // camera space
    Vector3f normal;    // always (0, 0, 1)
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(LegacyParticleVertex) == 36);

// Draws the particles of the legacy emitter on its game object (class 26):
// one camera-space quad per particle, built on the CPU into the device's
// dynamic buffer and drawn as quads in one call.
class ParticleRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(ParticleRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr uint32_t kChannels = 0xF;
    // The render modes of m_StretchParticles (the legacy renderer's own set).
    enum ParticleRenderMode : int32_t {
        Billboard = 0,
        StretchedAhead = 1,
        SortedBillboard = 2,
        StretchedBehind = 3,
        HorizontalBillboard = 4,
        VerticalBillboard = 5,
    };

    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleRenderer() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    void BuildUVFrames();
    const std::vector<ParticleUVFrame>& GetUVFrames() const { return m_Frames; }
    // Writes the quads of the emitter's particles for the view `M` (camera
    // space) into out (4 * count vertices). Sorts first in SortedBillboard.
    void BuildQuads(ParticleEmitter& emitter, const Matrix4x4f& M, const Vector3f& cameraVelocity, float maxWidth,
                    bool orthographic, float farClip, const Vector3f& cameraForward, LegacyParticleVertex* out);
    // The emitter's bounds grown by the tails (StretchedBehind).
    void AddStretchTailsToBounds(const ParticleEmitter& emitter, Vector3f& lo, Vector3f& hi) const;

    ParticleEmitter* FindEmitter() const;

    int32_t m_StretchParticles = Billboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    int32_t m_XTile = 1;
    int32_t m_YTile = 1;
    float m_Cycles = 1.0f;
    float m_CameraVelocityScale = 0.0f;

private:
    std::vector<ParticleUVFrame> m_Frames;
};
