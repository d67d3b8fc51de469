#pragma once
#include <cstring>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptAPITexts.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

// A 4x4 transform: sixteen floats in column-major order, the element in row r
// and column c being element number r + 4c, the engine's own layout. Points
// are column vectors (M·p); the translation sits in e03, e13, e23.
struct Matrix4x4 {
    SR_STRUCT_IN("OrvanEngine", Matrix4x4);

public:
    SR_FIELD(float, e00) = 0.0f;
    SR_FIELD(float, e10) = 0.0f;
    SR_FIELD(float, e20) = 0.0f;
    SR_FIELD(float, e30) = 0.0f;
    SR_FIELD(float, e01) = 0.0f;
    SR_FIELD(float, e11) = 0.0f;
    SR_FIELD(float, e21) = 0.0f;
    SR_FIELD(float, e31) = 0.0f;
    SR_FIELD(float, e02) = 0.0f;
    SR_FIELD(float, e12) = 0.0f;
    SR_FIELD(float, e22) = 0.0f;
    SR_FIELD(float, e32) = 0.0f;
    SR_FIELD(float, e03) = 0.0f;
    SR_FIELD(float, e13) = 0.0f;
    SR_FIELD(float, e23) = 0.0f;
    SR_FIELD(float, e33) = 0.0f;

public:
    // Element 0 to 15 in memory order; any other index throws
    // IndexOutOfRangeException and writes nothing.
    float get_Item(int32_t index) const {
        CheckIndex(index);
        float value;
        std::memcpy(&value, reinterpret_cast<const char*>(this) + 4 * index, 4);
        return value;
    }
    void set_Item(int32_t index, float value) {
        CheckIndex(index);
        std::memcpy(reinterpret_cast<char*>(this) + 4 * index, &value, 4);
    }
    // Element row + 4·column: only the combined index is checked.
    float get_Item(int32_t row, int32_t column) const { return get_Item(row + column * 4); }
    void set_Item(int32_t row, int32_t column, float value) { set_Item(row + column * 4, value); }

    // Read and written element by element through the checked indexer, so
    // an index outside 0 to 3 fails at the first element outside 0 to 15,
    // after writing those inside.
    Vector4 GetColumn(int32_t i) const {
        return {get_Item(4 * i), get_Item(4 * i + 1), get_Item(4 * i + 2), get_Item(4 * i + 3)};
    }
    Vector4 GetRow(int32_t i) const { return {get_Item(i), get_Item(i + 4), get_Item(i + 8), get_Item(i + 12)}; }
    void SetColumn(int32_t i, Vector4 v) {
        set_Item(4 * i, v.x);
        set_Item(4 * i + 1, v.y);
        set_Item(4 * i + 2, v.z);
        set_Item(4 * i + 3, v.w);
    }
    void SetRow(int32_t i, Vector4 v) {
        set_Item(i, v.x);
        set_Item(i + 4, v.y);
        set_Item(i + 8, v.z);
        set_Item(i + 12, v.w);
    }

    static constexpr Matrix4x4 get_zero() { return Matrix4x4(); }
    static constexpr Matrix4x4 get_identity() {
        Matrix4x4 m;
        m.e00 = m.e11 = m.e22 = m.e33 = 1.0f;
        return m;
    }
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        m.e00 = v.x;
        m.e11 = v.y;
        m.e22 = v.z;
        m.e33 = 1.0f;
        return m;
    }

    // The full transform; the projective divide multiplies by 1 / w.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        float x = ((e00 * p.x + e01 * p.y) + e02 * p.z) + e03;
        float y = ((e10 * p.x + e11 * p.y) + e12 * p.z) + e13;
        float z = ((e20 * p.x + e21 * p.y) + e22 * p.z) + e23;
        float w = ((e30 * p.x + e31 * p.y) + e32 * p.z) + e33;
        float n = 1.0f / w;
        return {x * n, y * n, z * n};
    }
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {((e00 * p.x + e01 * p.y) + e02 * p.z) + e03, ((e10 * p.x + e11 * p.y) + e12 * p.z) + e13,
                ((e20 * p.x + e21 * p.y) + e22 * p.z) + e23};
    }
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {(e00 * v.x + e01 * v.y) + e02 * v.z, (e10 * v.x + e11 * v.y) + e12 * v.z,
                (e20 * v.x + e21 * v.y) + e22 * v.z};
    }

    friend Matrix4x4 operator*(const Matrix4x4& l, const Matrix4x4& r);
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {((m.e00 * v.x + m.e01 * v.y) + m.e02 * v.z) + m.e03 * v.w,
                ((m.e10 * v.x + m.e11 * v.y) + m.e12 * v.z) + m.e13 * v.w,
                ((m.e20 * v.x + m.e21 * v.y) + m.e22 * v.z) + m.e23 * v.w,
                ((m.e30 * v.x + m.e31 * v.y) + m.e32 * v.z) + m.e33 * v.w};
    }
    // Columns compared in order with the approximate Vector4 ==; != is its
    // negation (true when a NaN is involved).
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int32_t c = 0; c < 4; ++c)
            if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
        return true;
    }
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    bool Equals(const sr::Ref<System::Object>& other) const;
    int32_t GetHashCode() const {
        return detail::HashCombine(GetColumn(0).GetHashCode(), GetColumn(1).GetHashCode(),
                                   GetColumn(2).GetHashCode(), GetColumn(3).GetHashCode());
    }
    // Sixteen elements in row order.
    sr::Ref<System::String> ToString() const;
    sr::Ref<System::String> ToString(const sr::Ref<System::String>& format) const;

    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

    // Engine calls.
    static Matrix4x4 Inverse(Matrix4x4 m);  // the zero matrix when singular
    Matrix4x4 get_inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(Matrix4x4 m);
    Matrix4x4 get_transpose() const { return Transpose(*this); }
    // Writes the inverse (zero when singular) to dest; false when singular.
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& dest);
    bool get_isIdentity() const;
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

private:
    static void CheckIndex(int32_t index) {
        if (index < 0 || index > 15) detail::ThrowInvalidIndex(Texts::kMatrixIndex);
    }
};

}  // namespace OrvanEngine
