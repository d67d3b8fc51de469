#pragma once
// A quantity over time, such as the height of a hop: each profile has a
// duration and gives the value at a time.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"

namespace Game {

class MotionProfile : public System::Object {
    SR_CLASS(MotionProfile, System::Object);

public:
    virtual float get_Duration() = 0;
    virtual float Evaluate(float t) = 0;
};

// A curve raised by an offset; it lasts until the curve's last key.
class CurveProfile : public MotionProfile {
    SR_CLASS(CurveProfile, MotionProfile);

public:
    CurveProfile() = default;
    CurveProfile(sr::Ref<OrvanEngine::AnimationCurve> curve, float offset) : Offset(offset), Curve(std::move(curve)) {}
    float get_Duration() override { return LastKeyTime(Curve); }
    float Evaluate(float t) override { return Offset + Curve->Evaluate(t); }
    // The time of the curve's last key; 0 for an empty or missing curve.
    static float LastKeyTime(const sr::Ref<OrvanEngine::AnimationCurve>& curve);

    SR_FIELD(float, Offset) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, Curve);
};

// A symmetric arc: 0 at both ends, the height half-way.
class ArcProfile : public MotionProfile {
    SR_CLASS(ArcProfile, MotionProfile);

public:
    ArcProfile() = default;
    ArcProfile(float height, float duration) : ArcDuration(duration), Height(height) {}
    float get_Duration() override { return ArcDuration; }
    float Evaluate(float t) override;
    float get_Height() const { return Height; }
    float get_ArcDuration() const { return ArcDuration; }

    SR_FIELD(float, ArcDuration) = 0;
    SR_FIELD(float, Height) = 0;
};

// Another profile stretched in time by a scale.
class ScaledProfile : public MotionProfile {
    SR_CLASS(ScaledProfile, MotionProfile);

public:
    ScaledProfile() = default;
    ScaledProfile(sr::Ref<MotionProfile> inner, float scale)
        : Inner(std::move(inner)), ScaledDuration(Inner->get_Duration() * scale) {}
    float get_Duration() override { return ScaledDuration; }
    // The inner profile at t mapped from [0, ScaledDuration] onto its own
    // duration, clamped.
    float Evaluate(float t) override;
    sr::Ref<MotionProfile> get_Inner() const { return Inner; }
    void set_Inner(const sr::Ref<MotionProfile>& value) { Inner = value; }
    float get_ScaledDuration() const { return ScaledDuration; }
    void set_ScaledDuration(float value) { ScaledDuration = value; }

    SR_FIELD(sr::Ref<MotionProfile>, Inner);
    SR_FIELD(float, ScaledDuration) = 0;
};

}  // namespace Game
