#include "Runtime/Animation/Kinetra/ClipMotion.h"

#include <cmath>
#include <cstdlib>

#include "Runtime/Animation/Kinetra/Muscle.h"

namespace kinetra {

namespace {

constexpr int kRootChannel = 7;
constexpr int kFirstGoalChannel = 14;
constexpr int kFirstMuscleChannel = 42;
constexpr int kFirstLeftFingerChannel = 94;
constexpr int kFirstRightFingerChannel = 114;

struct WrappedTime {
    float normalized;
    float cycles;
    float clipTime;
};

WrappedTime Wrap(const ClipMuscleConstant& constant, const ClipInput& input, float time) {
    WrappedTime w;
    w.clipTime = ComputeClipTime(constant.m_LoopTime, input.reverse, time, constant.m_StartTime, constant.m_StopTime,
                                 constant.m_CycleOffset + input.cycleOffset, w.normalized, w.cycles);
    return w;
}

xform WithYaw(const xform& x) {
    xform r = x;
    r.q = QuaternionYaw(x.q);
    return r;
}

float Channel(const ClipMuscleConstant& constant, const float* values, int channel, float missing) {
    const int32_t index = constant.m_IndexArray[channel];
    return index >= 0 ? values[index] : missing;
}

float StartChannel(const ClipMuscleConstant& constant, int channel, float missing) {
    const int32_t index = constant.m_IndexArray[channel];
    if (index < 0 || uint32_t(index) >= constant.m_ValueArrayDeltaCount) return missing;
    return constant.m_ValueArrayDelta.Get()[index].m_Start;
}

template <class Read>
void FillPose(Read&& read, HumanPose& pose) {
    pose.m_RootX.t = {read(kRootChannel, 0), read(kRootChannel + 1, 0), read(kRootChannel + 2, 0), 0};
    pose.m_RootX.q = QuaternionNormalize(
        {read(kRootChannel + 3, 0), read(kRootChannel + 4, 0), read(kRootChannel + 5, 0), read(kRootChannel + 6, 1)});
    pose.m_RootX.s = {1, 1, 1, 1};
    for (int g = 0; g < HumanPose::kGoalCount; ++g) {
        const int c = kFirstGoalChannel + 7 * g;
        xform& x = pose.m_GoalArray[g].m_X;
        x.t = {read(c, 0), read(c + 1, 0), read(c + 2, 0), 0};
        x.q = QuaternionNormalize({read(c + 3, 0), read(c + 4, 0), read(c + 5, 0), read(c + 6, 1)});
    }
    for (int j = 0; j < HumanPose::kDoFCount; ++j) pose.m_DoFArray[j] = read(kFirstMuscleChannel + j, 0);
    for (int j = 0; j < HandPose::kDoFCount; ++j) {
        pose.m_LeftHandPose.m_DoFArray[j] = read(kFirstLeftFingerChannel + j, 0);
        pose.m_RightHandPose.m_DoFArray[j] = read(kFirstRightFingerChannel + j, 0);
    }
}

// The frame's delta between two wrapped times (the loop crossing handled).
xform MotionDelta(bool loop, const WrappedTime& previousTime, const WrappedTime& currentTime, const ClipInput& input,
                  const xform& start, const xform& stop, const xform& previous, const xform& current) {
    if (loop) {
        const float prevNT = previousTime.normalized, curNT = currentTime.normalized;
        if (std::fabs(curNT - prevNT) > 0.5f) {
            const xform continued = curNT < prevNT ? XformMul(stop, XformRelative(current, start))
                                                   : XformMul(start, XformRelative(current, stop));
            return XformRelative(continued, previous);
        }
        return curNT == prevNT ? xform{} : XformRelative(current, previous);
    }
    return input.previousTime == input.time ? xform{} : XformRelative(current, previous);
}

// The rotation of a delta as (x/w, y/w, z/w), w taken as 1e-6 when 0.
float4 RotationForm(const float4& q) {
    const float r = Reciprocal(q.w == 0 ? 1e-6f : q.w);
    return {q.x * r, q.y * r, q.z * r, 0};
}

struct LoopSettings {
    bool orientation, positionY, positionXZ;
};

void FinishDelta(xform& dx, bool yawOnly, const LoopSettings& loop) {
    float4 form = RotationForm(dx.q);
    if (yawOnly) {
        form.x = 0;
        form.z = 0;
        if (loop.positionY) dx.t.y = 0;
        if (loop.positionXZ) dx.t.x = dx.t.z = 0;
        if (loop.orientation) form = {0, 0, 0, 0};
    }
    dx.q = QuaternionNormalize({form.x, form.y, form.z, 1});
    dx.s = {1, 1, 1, 1};
}

// Level, orientation offset, keep-original and loop-blend settings on the
// motion transforms; transforms[0] is start.
void ApplyMotionSettings(const ClipMuscleConstant& c, xform* const* transforms, int count) {
    xform& start = *transforms[0];
    float4 level{0, c.m_Level, 0, 0};
    if (c.m_KeepOriginalPositionY) level.y = c.m_Level - start.t.y;
    if (c.m_KeepOriginalPositionXZ) {
        level.x = -start.t.x;
        level.z = -start.t.z;
    }
    float4 r = OrientationOffsetRotation(c.m_OrientationOffsetY);
    if (c.m_KeepOriginalOrientation) r = QuaternionMultiply(r, QuaternionConjugate(start.q));
    for (int i = 0; i < count; ++i) transforms[i]->t = transforms[i]->t + level;
    if (c.m_LoopBlendPositionY)
        for (int i = 1; i < count; ++i) transforms[i]->t.y = start.t.y;
    const float4 u = QuaternionNormalize(QuaternionMultiply(start.q, r));
    for (int i = 0; i < count; ++i)
        transforms[i]->q = c.m_LoopBlendOrientation ? u : QuaternionNormalize(QuaternionMultiply(transforms[i]->q, r));
    if (c.m_LoopBlendPositionXZ)
        for (int i = 1; i < count; ++i) {
            transforms[i]->t.x = start.t.x;
            transforms[i]->t.z = start.t.z;
        }
}

xform MirrorTurned(const xform& x, const float4& turn) {
    xform r = XformMirror(x);
    r.q = QuaternionNormalize(QuaternionMultiply(r.q, turn));
    return r;
}

float MinFootHeight(float y, const xform& root, const xform& left, const xform& right) {
    return std::fmin(y, std::fmin(XformMul(root, left).t.y, XformMul(root, right).t.y));
}

}  // namespace

xform XformRelative(const xform& a, const xform& m) {
    const float4 conj = QuaternionConjugate(m.q);
    xform r;
    r.t = QuaternionRotate(conj, a.t - m.t);
    r.q = QuaternionNormalize(QuaternionMultiply(conj, a.q));
    r.s = {1, 1, 1, 1};
    return r;
}

xform XformInverse(const xform& a) {
    xform r;
    r.s = Reciprocal(a.s);
    r.s.w = 1;
    r.q = QuaternionConjugate(a.q);
    r.t = r.s * QuaternionRotate(r.q, -a.t);
    r.t.w = 0;
    return r;
}

float4 QuaternionYaw(const float4& q) { return QuaternionNormalize({0, q.y, 0, q.w}); }

float4 OrientationOffsetRotation(float degrees) {
    const float theta = degrees * 0.017453292f;
    const float sign = theta > 0 ? 1.0f : (theta < 0 ? -1.0f : 0.0f);
    volatile float biased = std::fabs(theta) * 0.5f + 1.5707964f;  // rounds as single precision does
    const float h = Clamp(sign * (biased - 1.5707964f), -1.5707954f, 1.5707954f);
    return QuaternionNormalize({0, MuscleTangent(h), 0, 1});
}

bool HasMotionCurves(const ClipMuscleConstant& constant) {
    for (int c = 0; c < 7; ++c)
        if (constant.m_IndexArray[c] != -1) return true;
    return false;
}

void HumanPoseFromClipValues(const ClipMuscleConstant& constant, const float* values, HumanPose& pose) {
    FillPose([&](int channel, float missing) { return Channel(constant, values, channel, missing); }, pose);
}

void HumanPoseFromClipStartValues(const ClipMuscleConstant& constant, HumanPose& pose) {
    FillPose([&](int channel, float missing) { return StartChannel(constant, channel, missing); }, pose);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& c, const ClipInput& input, MotionOutput& motion,
                               ClipMemory& memory) {
    motion.m_DX = xform{};
    motion.m_MotionX = xform{};
    if (c.m_IndexArray[0] == -1) return;
    const WrappedTime previousTime = Wrap(c, input, input.previousTime);
    const WrappedTime currentTime = Wrap(c, input, input.time);
    xform previous = WithYaw(GetMotionX(c, memory, previousTime.clipTime));
    xform current = WithYaw(GetMotionX(c, memory, currentTime.clipTime));
    xform start = WithYaw(c.m_MotionStartX);
    xform stop = WithYaw(c.m_MotionStopX);
    xform* transforms[4] = {&start, &stop, &previous, &current};
    ApplyMotionSettings(c, transforms, 4);
    motion.m_MotionX = current;
    motion.m_MotionStartX = start;
    motion.m_MotionStopX = stop;
    motion.m_DX = MotionDelta(c.m_LoopTime, previousTime, currentTime, input, start, stop, previous, current);
    FinishDelta(motion.m_DX, true, {c.m_LoopBlendOrientation, c.m_LoopBlendPositionY, c.m_LoopBlendPositionXZ});
}

void EvaluatePreviousHumanRoot(const ClipMuscleConstant& c, const ClipInput& input, MotionOutput& motion,
                               ClipMemory& memory) {
    const float time = Wrap(c, input, input.previousTime).clipTime;
    motion.m_PrevRootX = GetRootX(c, memory, time);
    motion.m_PrevLeftFootX = GetGoalX(c, memory, 0, time);
    motion.m_PrevRightFootX = GetGoalX(c, memory, 1, time);
}

void EvaluateHumanClip(const ClipMuscleConstant& c, const ClipInput& input, const float* values, MotionOutput& motion,
                       HumanPose& pose, ClipMemory& memory) {
    // 1-4: times, the stop root, the previous root and feet, the pose.
    const WrappedTime previousTime = Wrap(c, input, input.previousTime);
    const WrappedTime currentTime = Wrap(c, input, input.time);
    const bool motionCurves = HasMotionCurves(c);
    const bool mirror = c.m_Mirror != input.mirror;
    const xform stopRoot = XformMul(c.m_StartX, XformInverse(c.m_DeltaPose.m_RootX));
    const xform prevRoot = motion.m_PrevRootX;
    xform prevLeft = motion.m_PrevLeftFootX, prevRight = motion.m_PrevRightFootX;
    HumanPoseFromClipValues(c, values, pose);
    const xform root = pose.m_RootX;

    // 5: the motion transforms.
    xform start, stop, previous, current;
    if (motionCurves) {
        start = c.m_MotionStartX;
        stop = c.m_MotionStopX;
        previous = GetMotionX(c, memory, previousTime.clipTime);
        current = GetMotionX(c, memory, currentTime.clipTime);
    } else {
        start = WithYaw(c.m_StartX);
        stop = WithYaw(stopRoot);
        previous = WithYaw(prevRoot);
        previous.s = {1, 1, 1, 1};
        current = WithYaw(root);
    }

    // 6-7: the match target.
    WrappedTime targetTime{1, 0, c.m_StopTime};
    xform targetRoot, targetMotion;
    if (input.targetTime == 1.0f) {
        targetRoot = stopRoot;
        targetMotion = stop;
    } else {
        targetTime = Wrap(c, input, input.targetTime);
        targetRoot = GetRootX(c, memory, targetTime.clipTime);
        targetMotion = motionCurves ? GetMotionX(c, memory, targetTime.clipTime) : WithYaw(targetRoot);
    }
    int32_t goal = input.targetIndex - 2;
    xform targetGoal;
    if (goal >= 0) {
        if (mirror) goal ^= 1;
        targetGoal = GetGoalX(c, memory, goal, targetTime.clipTime);
    }

    // 8: body-derived motion settings.
    if (!motionCurves) {
        if (c.m_HeightFromFeet) {
            const xform& d0 = c.m_DeltaPose.m_GoalArray[0].m_X;
            const xform& d1 = c.m_DeltaPose.m_GoalArray[1].m_X;
            start.t.y = MinFootHeight(start.t.y, c.m_StartX, c.m_LeftFootStartX, c.m_RightFootStartX);
            stop.t.y = MinFootHeight(stop.t.y, stopRoot, XformMul(c.m_LeftFootStartX, XformInverse(d0)),
                                     XformMul(c.m_RightFootStartX, XformInverse(d1)));
            previous.t.y = MinFootHeight(previous.t.y, prevRoot, prevLeft, prevRight);
            current.t.y = MinFootHeight(current.t.y, root, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
            targetMotion.t.y = MinFootHeight(targetMotion.t.y, targetRoot, GetGoalX(c, memory, 0, targetTime.clipTime),
                                             GetGoalX(c, memory, 1, targetTime.clipTime));
        }
        xform* transforms[5] = {&start, &stop, &previous, &current, &targetMotion};
        ApplyMotionSettings(c, transforms, 5);
    }

    // 9-10: relative roots and loop blending.
    xform rootRel = XformRelative(root, current);
    xform prevRootRel = XformRelative(prevRoot, previous);
    xform targetRootRel = XformRelative(targetRoot, targetMotion);
    if (c.m_LoopTime && c.m_LoopBlend) {
        HumanPose delta;
        HumanPoseWeight(delta, c.m_DeltaPose, currentTime.normalized);
        HumanPoseAdd(pose, pose, delta);
        const xform correction =
            XformMul(XformInverse(XformRelative(stopRoot, stop)), XformRelative(c.m_StartX, start));
        rootRel = XformMul(rootRel, XformWeight(correction, currentTime.normalized));
        prevRootRel = XformMul(prevRootRel, XformWeight(correction, previousTime.normalized));
        targetRootRel = XformMul(targetRootRel, XformWeight(correction, targetTime.normalized));
        prevLeft = XformMul(prevLeft, XformWeight(c.m_DeltaPose.m_GoalArray[0].m_X, previousTime.normalized));
        prevRight = XformMul(prevRight, XformWeight(c.m_DeltaPose.m_GoalArray[1].m_X, previousTime.normalized));
        const xform cycle = XformRelative(stop, start);
        for (int n = int(targetTime.cycles - currentTime.cycles); n > 0; --n) targetMotion = XformMul(targetMotion, cycle);
        if (goal >= 0)
            targetGoal = XformMul(targetGoal, XformWeight(c.m_DeltaPose.m_GoalArray[goal].m_X, targetTime.normalized));
    }

    // 11-12: the pose and the previous feet relative to the motion.
    pose.m_RootX = rootRel;
    for (HumanGoal& g : pose.m_GoalArray) g.m_X = XformMul(rootRel, g.m_X);
    motion.m_PrevLeftFootX = XformMul(prevRootRel, prevLeft);
    motion.m_PrevRightFootX = XformMul(prevRootRel, prevRight);

    // 13: the delta.
    motion.m_DX = MotionDelta(c.m_LoopTime, previousTime, currentTime, input, start, stop, previous, current);
    FinishDelta(motion.m_DX, !motionCurves,
                {c.m_LoopBlendOrientation, c.m_LoopBlendPositionY, c.m_LoopBlendPositionXZ});

    // 14-16: the match target, mirroring.
    motion.m_TargetX = XformRelative(targetMotion, current);
    if (mirror) {
        HumanPoseMirror(pose);
        motion.m_DX = XformMirror(motion.m_DX);
        const xform left = motion.m_PrevLeftFootX;
        motion.m_PrevLeftFootX = MirrorTurned(motion.m_PrevRightFootX, {0, 1, 0, 0});
        motion.m_PrevRightFootX = MirrorTurned(left, {0, 1, 0, 0});
        motion.m_TargetX = XformMirror(motion.m_TargetX);
        if (input.targetIndex >= 1) targetRootRel = XformMirror(targetRootRel);
        if (input.targetIndex >= 2)
            targetGoal = MirrorTurned(targetGoal, input.targetIndex <= 3 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0});
    }
    if (input.targetIndex >= 1) motion.m_TargetX = XformMul(motion.m_TargetX, targetRootRel);
    if (input.targetIndex >= 2) motion.m_TargetX = XformMul(motion.m_TargetX, targetGoal);

    // 17.
    motion.m_MotionX = current;
}

}  // namespace kinetra
