#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

// The four bones and weights that skin one vertex.
struct BoneWeight {
    SR_STRUCT_IN("OrvanEngine", BoneWeight);

public:
    SR_FIELD(float, m_Weight0) = 0.0f;
    SR_FIELD(float, m_Weight1) = 0.0f;
    SR_FIELD(float, m_Weight2) = 0.0f;
    SR_FIELD(float, m_Weight3) = 0.0f;
    SR_FIELD(int32_t, m_BoneIndex0) = 0;
    SR_FIELD(int32_t, m_BoneIndex1) = 0;
    SR_FIELD(int32_t, m_BoneIndex2) = 0;
    SR_FIELD(int32_t, m_BoneIndex3) = 0;

public:
    float get_weight0() const { return m_Weight0; }
    void set_weight0(float value) { m_Weight0 = value; }
    float get_weight1() const { return m_Weight1; }
    void set_weight1(float value) { m_Weight1 = value; }
    float get_weight2() const { return m_Weight2; }
    void set_weight2(float value) { m_Weight2 = value; }
    float get_weight3() const { return m_Weight3; }
    void set_weight3(float value) { m_Weight3 = value; }
    int32_t get_boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t value) { m_BoneIndex0 = value; }
    int32_t get_boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t value) { m_BoneIndex1 = value; }
    int32_t get_boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t value) { m_BoneIndex2 = value; }
    int32_t get_boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t value) { m_BoneIndex3 = value; }

    int32_t GetHashCode() const {
        using detail::FloatHash;
        using detail::ShiftLeft;
        return m_BoneIndex0 ^ ShiftLeft(m_BoneIndex1, 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
               ShiftLeft(FloatHash(m_Weight0), 5) ^ ShiftLeft(FloatHash(m_Weight1), 4) ^ (FloatHash(m_Weight2) >> 4) ^
               (FloatHash(m_Weight3) >> 3);
    }
    // Exact: the bone indices, then the weights compared as a boxed Vector4.
    bool Equals(const sr::Ref<System::Object>& other) const {
        const BoneWeight* o = detail::BoxedValue<BoneWeight>(other);
        if (!o || !SameBones(*o)) return false;
        return Weights().Equals(sr::Box(o->Weights()));
    }
    // Approximate on the weights, as Vector4's operator.
    friend bool operator==(const BoneWeight& a, const BoneWeight& b) {
        return a.SameBones(b) && a.Weights() == b.Weights();
    }
    friend bool operator!=(const BoneWeight& a, const BoneWeight& b) { return !(a == b); }

private:
    bool SameBones(const BoneWeight& o) const {
        return m_BoneIndex0 == o.m_BoneIndex0 && m_BoneIndex1 == o.m_BoneIndex1 && m_BoneIndex2 == o.m_BoneIndex2 &&
               m_BoneIndex3 == o.m_BoneIndex3;
    }
    Vector4 Weights() const { return Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3); }
};

}  // namespace OrvanEngine
