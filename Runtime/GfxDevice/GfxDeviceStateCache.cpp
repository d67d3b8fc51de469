#include "Runtime/GfxDevice/GfxDeviceStateCache.h"

#include "Runtime/GfxDevice/GfxDevice.h"

GfxDeviceStateCache::GfxDeviceStateCache() {
    m_World.SetIdentity();
    m_ProjectionAsSet.SetIdentity();
    fog.fogMode = kFogDisabled;
}

void GfxDeviceStateCache::SetViewMatrix(BuiltinShaderParamValues& values, const float matrix[16]) {
    Matrix4x4f view(matrix);
    values.SetMatrixParam(kShaderMatView, view);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(values.GetMatrixParam(kShaderMatProj), view, viewProjection);
    values.SetMatrixParam(kShaderMatViewProj, viewProjection);
    m_World.SetIdentity();
    m_DirtyBits |= 3;
}

void GfxDeviceStateCache::SetProjectionMatrix(BuiltinShaderParamValues& values, const Matrix4x4f& matrix,
                                              bool openGLConvention, bool invertProjection) {
    m_ProjectionAsSet = matrix;
    Matrix4x4f adjusted = matrix;
    CalculateDeviceProjectionMatrix(adjusted, openGLConvention, invertProjection);
    values.SetMatrixParam(kShaderMatProj, adjusted);
    m_DirtyBits |= 4;
}

void GfxDeviceStateCache::GetWorldViewMatrix(const BuiltinShaderParamValues& values, Matrix4x4f& out) {
    // Recomputed every time: the built-in view may also be written directly.
    MultiplyMatrices4x4(values.GetMatrixParam(kShaderMatView), m_World, out);
    m_DirtyBits &= ~3;
}

void GfxDeviceStateCache::SetLight(BuiltinShaderParamValues& values, int light, const GfxVertexLight& data) {
    if (light >= 0 && light < 8) SetupVertexLightParams(values, light, data);
}

void GfxDeviceStateCache::DisableLights(BuiltinShaderParamValues& values, int first) {
    for (int light = first < 0 ? 0 : first; light < 8; ++light)
        values.SetVectorParam(kShaderVecLight0Diffuse + light, Vector4f(0.f, 0.f, 0.f, 0.f));
}

void GfxDeviceStateCache::SetTextureUnitGeneration(int unit, int texGen) {
    if (unit < 0 || unit >= 32) return;
    const uint32_t bit = 1u << unit;
    m_TexMatrixUnits = (texGen == 2 || texGen == 3) ? m_TexMatrixUnits | bit : m_TexMatrixUnits & ~bit;
    m_TexGenUnits = (texGen == 1 || texGen == 4 || texGen == 5) ? m_TexGenUnits | bit : m_TexGenUnits & ~bit;
}

void GfxDeviceStateCache::ClearTextureUnitsFrom(int first) {
    for (int unit = first < 0 ? 0 : first; unit < 32; ++unit) {
        m_TexMatrixUnits &= ~(1u << unit);
        m_TexGenUnits &= ~(1u << unit);
    }
}

void GfxDeviceStateCache::SetActiveStages(GpuProgram* const programs[kShaderTypeCount]) {
    for (int stage = 0; stage < kShaderTypeCount; ++stage) stageActive[stage] = programs && programs[stage];
}
