#include "Runtime/Animation/Kinetra/Feet.h"

#include <algorithm>
#include <cmath>

namespace kinetra {

namespace {

float FootTangent(float x) {
    const float x2 = x * x;
    return x * (1.0f - 0.0957823f * x2) * Reciprocal(1.0f - 0.4291162f * x2 + 0.009709937f * x2 * x2);
}

// The share of a step of size amount that the allowed speed (body speed
// plus the clip foot's) lets through: none below the floor, twice the speed
// above the catch-up mark.
float LimitFactor(float amount, float dt, float speed, float floor, float catchUp) {
    float limit = speed;
    if (!(limit > floor)) limit = 0;
    if (limit > catchUp) limit *= 2;
    const float needed = amount / dt;
    return std::min(needed, limit) / needed;
}

}  // namespace

float4 QuaternionToRotationVector(const float4& q) {
    const float w = q.w == 0 ? 1.0f / 1048576.0f : q.w;
    return {2 * std::atan(q.x / w), 2 * std::atan(q.y / w), 2 * std::atan(q.z / w), 0};
}

float4 RotationVectorToQuaternion(const float4& r) {
    auto t = [](float v) { return FootTangent(Clamp(0.5f * v, -1.5707954f, 1.5707973f)); };
    return QuaternionNormalize({t(r.x), t(r.y), t(r.z), 1});
}

void StabilizeFoot(bool left, const Human& human, const FootStabilizeInput& input, xform& foot, HumanGoal& goal) {
    goal.m_WeightT = 1;
    goal.m_WeightR = 1;
    if (input.stabilize && !input.firstEvaluation) {
        float4 step{0, 0, 0, 0};
        float4 turn{0, 0, 0, 1};
        const float dt = input.deltaTime;
        // Without time passing the foot may not move: it stays where it was.
        if (dt > 0) {
            const float a = Length3(input.predictedAvatarX.t - input.avatarX.t);
            const float4 bodyTurn = QuaternionNormalize(
                QuaternionMultiply(QuaternionConjugate(input.avatarX.q), input.predictedAvatarX.q));
            const float alpha = Length3(QuaternionToRotationVector(bodyTurn));
            const float4 conj = QuaternionConjugate(foot.q);

            step = QuaternionRotate(conj, goal.m_X.t - foot.t);
            const float j = Length3(step);
            if (j > 0) step = step * LimitFactor(j, dt, a / dt + input.speedT, 0.1f, 1.0f);
            turn = QuaternionNormalize(QuaternionMultiply(conj, goal.m_X.q));
            const float4 r = QuaternionToRotationVector(turn);
            const float angle = Length3(r);
            if (angle > 0)
                turn = RotationVectorToQuaternion(r * LimitFactor(angle, dt, alpha / dt + input.speedR, 0.17453292f,
                                                                  1.7453293f));
        }
        foot.t = foot.t + QuaternionRotate(foot.q, foot.s * step);
        foot.q = QuaternionNormalize(QuaternionMultiply(foot.q, turn));
        goal.m_X = foot;
    }
    float4 offset{0, 0, human.m_Scale * human.m_FeetSpacing, 0};
    if (left) offset = -offset;
    float4 spread = QuaternionRotate(goal.m_X.q, offset);
    spread.y = 0;
    goal.m_X.t = goal.m_X.t + input.avatarX.s * spread;
}

}  // namespace kinetra
