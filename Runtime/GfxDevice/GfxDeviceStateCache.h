#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GpuProgram;

// The state a device without its own API state keeps to answer the getters
// of GfxDevice at once: transforms with dirty bits, viewport, scissor, fog,
// the wireframe and sRGB-write flags, the texture units that need a texture
// matrix or coordinate generation, and which program stages are active. The
// null device, the recording device and the threaded device client share it.
// The view, view-projection and adjusted projection matrices live in the
// device's built-in values, which the transform setters update.
class GfxDeviceStateCache {
public:
    GfxDeviceStateCache();

    // --- Transforms
    // Dirty bit 0. Inline: every draw of a renderer sets one.
    void SetWorldMatrix(const float matrix[16]) {
        // Every row is read before any is written: the matrix may be this
        // one.
        using Row = float __attribute__((vector_size(16)));
        Row rows[4];
        for (int i = 0; i < 4; ++i) std::memcpy(&rows[i], matrix + 4 * i, sizeof(Row));
        for (int i = 0; i < 4; ++i) std::memcpy(m_World.GetPtr() + 4 * i, &rows[i], sizeof(Row));
        m_DirtyBits |= 1;
    }
    // Dirty bits 0 and 1; the world matrix becomes identity.
    void SetViewMatrix(BuiltinShaderParamValues& values, const float matrix[16]);
    // Keeps the matrix as set and writes the adjusted one into the built-in
    // projection; dirty bit 2.
    void SetProjectionMatrix(BuiltinShaderParamValues& values, const Matrix4x4f& matrix, bool openGLConvention,
                             bool invertProjection);
    // view x world (bits 0 and 1 cleared).
    void GetWorldViewMatrix(const BuiltinShaderParamValues& values, Matrix4x4f& out);
    const Matrix4x4f& GetWorldMatrix() const { return m_World; }
    const Matrix4x4f& GetProjectionAsSet() const { return m_ProjectionAsSet; }
    int GetDirtyBits() const { return m_DirtyBits; }

    // --- Scissor (-1 never set, 0 disabled, 1 enabled)
    void SetScissorRect(const RectInt& rect) {
        scissor = rect;
        m_ScissorState = 1;
    }
    void DisableScissor() { m_ScissorState = 0; }
    bool IsScissorEnabled() const { return m_ScissorState == 1; }

    // --- Lights: the built-in vectors of light 0-7 (others ignored), and
    // the colours of lights from `first` to 7 zeroed.
    static void SetLight(BuiltinShaderParamValues& values, int light, const GfxVertexLight& data);
    static void DisableLights(BuiltinShaderParamValues& values, int first);

    // --- Texture units: generation modes 2 and 3 need a texture matrix,
    // 1, 4 and 5 coordinate generation.
    void SetTextureUnitGeneration(int unit, int texGen);
    // Both masks cleared for the units from `first` up to 31.
    void ClearTextureUnitsFrom(int first);
    bool UnitNeedsTextureMatrix(int unit) const { return unit >= 0 && unit < 32 && (m_TexMatrixUnits >> unit) & 1u; }
    bool UnitNeedsTexGen(int unit) const { return unit >= 0 && unit < 32 && (m_TexGenUnits >> unit) & 1u; }
    bool AnyUnitNeedsTextureMatrix() const { return m_TexMatrixUnits != 0; }
    bool AnyUnitNeedsTexGen() const { return m_TexGenUnits != 0; }

    // --- Program stages
    void SetActiveStages(GpuProgram* const programs[kShaderTypeCount]);
    bool IsShaderActive(ShaderType stage) const {
        return stage > kShaderNone && stage < kShaderTypeCount && stageActive[stage];
    }

    RectInt viewport;
    RectInt scissor;
    GfxFogParams fog;
    bool wireframe = false;
    bool sRGBWrite = false;
    bool stageActive[kShaderTypeCount] = {};

private:
    Matrix4x4f m_World;
    Matrix4x4f m_ProjectionAsSet;
    int m_DirtyBits = 7;  // bit 0 world, 1 view, 2 projection changed
    int m_ScissorState = -1;
    uint32_t m_TexMatrixUnits = 0;
    uint32_t m_TexGenUnits = 0;
};
