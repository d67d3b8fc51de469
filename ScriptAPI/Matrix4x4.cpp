#include "ScriptAPI/Matrix4x4.h"

#include "Platform/ScriptRuntime/Format.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

Matrix4x4 operator*(const Matrix4x4& l, const Matrix4x4& r) {
    Matrix4x4 m;
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 4; ++col)
            m.set_Item(row, col,
                       ((l.get_Item(row, 0) * r.get_Item(0, col) + l.get_Item(row, 1) * r.get_Item(1, col)) +
                        l.get_Item(row, 2) * r.get_Item(2, col)) +
                           l.get_Item(row, 3) * r.get_Item(3, col));
    return m;
}

bool Matrix4x4::Equals(const sr::Ref<System::Object>& other) const {
    const Matrix4x4* o = detail::BoxedValue<Matrix4x4>(other);
    if (!o) return false;
    for (int32_t i = 0; i < 16; ++i)
        if (!detail::FloatEquals(get_Item(i), o->get_Item(i))) return false;
    return true;
}

sr::Ref<System::String> Matrix4x4::ToString() const {
    auto args = sr::NewArray<sr::Ref<System::Object>>(16);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 4; ++col) (*args)[row * 4 + col] = sr::Box(get_Item(row, col));
    return StringUtil::Format(sr::Str(Texts::kMatrixFormat), args);
}

sr::Ref<System::String> Matrix4x4::ToString(const sr::Ref<System::String>& format) const {
    std::string f = sr::ToUtf8(format.get());
    auto args = sr::NewArray<sr::Ref<System::Object>>(16);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 4; ++col) (*args)[row * 4 + col] = sr::Str(sr::FormatFloat(get_Item(row, col), f));
    return StringUtil::Format(sr::Str(Texts::kMatrixFormatOf), args);
}

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m) { return InternalCalls::Matrix4x4_Inverse(&m); }

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m) { return InternalCalls::Matrix4x4_Transpose(&m); }

bool Matrix4x4::Invert(Matrix4x4 inMatrix, Matrix4x4& dest) { return InternalCalls::Matrix4x4_Invert(&inMatrix, &dest); }

bool Matrix4x4::get_isIdentity() const { return InternalCalls::Matrix4x4_IsIdentity(this); }

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) { return InternalCalls::Matrix4x4_TRS(&pos, &q, &s); }

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return InternalCalls::Matrix4x4_Ortho(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    return InternalCalls::Matrix4x4_Perspective(fov, aspect, zNear, zFar);
}

}  // namespace OrvanEngine
