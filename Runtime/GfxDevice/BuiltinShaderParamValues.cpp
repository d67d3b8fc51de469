#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

#include <cmath>
#include <cstring>


BuiltinShaderParamValues::BuiltinShaderParamValues() { Reset(); }

void BuiltinShaderParamValues::Reset() {
    std::memset(static_cast<void*>(m_Vectors), 0, sizeof(m_Vectors));
    std::memset(static_cast<void*>(m_Matrices), 0, sizeof(m_Matrices));
    for (int i = 0; i < 8; ++i) m_Vectors[kShaderVecLight0Position + i].x = 1.f;
    for (Tintwork::TexEnv& t : m_TexEnvs) t.Reset();
    m_InstanceScale = Vector4f(0.f, 0.f, 0.f, 0.f);
}

namespace {
// Row r of the upper 3x3 of a column-major matrix times v.
float Row3(const Matrix4x4f& m, int r, const Vector4f& v) { return m[r] * v.x + m[r + 4] * v.y + m[r + 8] * v.z; }
}  // namespace

void SetupVertexLightParams(BuiltinShaderParamValues& values, int index, const GfxVertexLight& light) {
    const Matrix4x4f& view = values.GetMatrixParam(kShaderMatView);
    values.SetVectorParam(kShaderVecLight0Diffuse + index, light.color);

    const Vector4f& p = light.position;
    if (light.type == kLightTypeDirectional)
        values.SetVectorParam(kShaderVecLight0Position + index,
                              Vector4f(-Row3(view, 0, p), -Row3(view, 1, p), -Row3(view, 2, p), 0.f));
    else
        values.SetVectorParam(kShaderVecLight0Position + index,
                              Vector4f(Row3(view, 0, p) + view[12], Row3(view, 1, p) + view[13],
                                       Row3(view, 2, p) + view[14], 1.f));

    const float rangeSq = light.range * light.range;
    if (light.spotAngle > 0.f) {
        const Vector4f& d = light.spotDirection;
        values.SetVectorParam(kShaderVecLight0SpotDirection + index,
                              Vector4f(-Row3(view, 0, d), -Row3(view, 1, d), -Row3(view, 2, d), 0.f));
        const float radians = light.spotAngle / 360.f * 2.f * 3.1415927f;
        const float cosQuarter = std::cos(radians * 0.25f);
        const float cosHalf = std::cos(radians * 0.5f);
        const float inner = cosQuarter == cosHalf ? 1.f : 1.f / (cosQuarter - cosHalf);
        values.SetVectorParam(kShaderVecLight0Atten + index, Vector4f(cosHalf, inner, light.quadAtten, rangeSq));
    } else {
        values.SetVectorParam(kShaderVecLight0SpotDirection + index, Vector4f(0.f, 0.f, 1.f, 0.f));
        values.SetVectorParam(kShaderVecLight0Atten + index, Vector4f(-1.f, 1.f, light.quadAtten, rangeSq));
    }
}
