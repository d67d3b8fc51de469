#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// One key of a float curve: time, value and the slopes on either side, in
// the order the engine keeps them (16 bytes).
struct Keyframe {
    SR_STRUCT_IN("OrvanEngine", Keyframe);

public:
    SR_PRIVATE_FIELD(float, m_Time) = 0.0f;
    SR_PRIVATE_FIELD(float, m_Value) = 0.0f;
    SR_PRIVATE_FIELD(float, m_InTangent) = 0.0f;
    SR_PRIVATE_FIELD(float, m_OutTangent) = 0.0f;

public:
    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : m_Time(time), m_Value(value) {}
    constexpr Keyframe(float time, float value, float inSlope, float outSlope)
        : m_Time(time), m_Value(value), m_InTangent(inSlope), m_OutTangent(outSlope) {}
    constexpr Keyframe(const Keyframe&) = default;
    constexpr Keyframe& operator=(const Keyframe&) = default;

    float get_time() const { return m_Time; }
    float get_value() const { return m_Value; }
    float get_inSlope() const { return m_InTangent; }
    float get_outSlope() const { return m_OutTangent; }
    void set_outSlope(float value) { m_OutTangent = value; }
};

// A key-framed float curve. The object owns its native curve: made by the
// constructors, freed when the object is finalized.
class AnimationCurve final : public System::Object {
    SR_CLASS_IN("OrvanEngine", AnimationCurve, System::Object);

public:
    using KeyArray = sr::Array<Keyframe>;

    AnimationCurve() = default;  // allocation only; Construct() makes the empty curve
    // The keys copied and sorted by time.
    explicit AnimationCurve(const sr::Ref<KeyArray>& keys);
    ~AnimationCurve() override;
    // An empty curve.
    void Construct() override;

    float Evaluate(float time);
    int32_t get_length();
    sr::Ref<KeyArray> GetKeys();
    sr::Ref<KeyArray> get_keys() { return GetKeys(); }
    // Moves the key at index to key's time and value; returns its new index.
    int32_t MoveKey(int32_t index, const Keyframe& key);

    // From (startTime, startValue) to (endTime, endValue) in a straight line.
    static sr::Ref<AnimationCurve> Straight(float startTime, float startValue, float endTime, float endValue);

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

}  // namespace OrvanEngine
