#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TexEnv.h"

// The values behind the built-in names, held by every device and written by
// index: render loops, cameras and lights set them, the devices copy them
// into program uniforms. Vectors and matrices are contiguous so that a
// built-in property ID's low 30 bits index them directly (matrices follow
// the vectors).
class BuiltinShaderParamValues {
public:
    BuiltinShaderParamValues();

    // All zero except the x of "orvan_LightPosition0" ... 7 (1.0); texture
    // environments back to their default state.
    void Reset();

    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    Vector4f& GetWritableVectorParam(int index) { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& v) { m_Vectors[index] = v; }

    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    Matrix4x4f& GetWritableMatrixParam(int index) { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& m) { m_Matrices[index] = m; }

    const Tintwork::TexEnv& GetTexEnvParam(int index) const { return m_TexEnvs[index]; }
    Tintwork::TexEnv& GetWritableTexEnvParam(int index) { return m_TexEnvs[index]; }

    const Vector4f& GetInstanceVectorParam(int index) const { (void)index; return m_InstanceScale; }
    void SetInstanceVectorParam(int index, const Vector4f& v) { (void)index; m_InstanceScale = v; }

    // The 118 vectors followed by the 15 matrices, as floats.
    const float* GetValueTable() const { return &m_Vectors[0].x; }

private:
    Vector4f m_Vectors[kBuiltinVectorCount];
    Matrix4x4f m_Matrices[kBuiltinMatrixCount];
    Tintwork::TexEnv m_TexEnvs[kBuiltinTexEnvCount];
    Vector4f m_InstanceScale;
};
static_assert(sizeof(Vector4f) == 16 && sizeof(Matrix4x4f) == 64);

// Fills the four vertex-light vectors of light `index` (0-7) from the light
// record, in view space of built-in matrix 0.
void SetupVertexLightParams(BuiltinShaderParamValues& values, int index, const GfxVertexLight& light);
