#include "Runtime/Animation/LayerWeights.h"

#include <algorithm>
#include <cmath>

void ComputeLayerWeights(const int* layers, const float* weights, const bool* takesPart, size_t count,
                         float* outWeights) {
    if (count == 0) return;
    // A group is a run of one layer along the list (a new one starts at each
    // change of layer, whether or not the state before takes part), and a
    // group's factor needs only the groups before it: each run is summed,
    // given its factor and scaled in list order, with no table of groups.
    float remaining = 1.0f;
    float total = 0.0f;
    for (size_t begin = 0; begin < count;) {
        size_t end = begin + 1;
        while (end < count && layers[end] == layers[end - 1]) ++end;
        float sum = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            if (takesPart[i]) {
                sum += weights[i];
                outWeights[i] = weights[i];
            } else {
                outWeights[i] = 0.0f;
            }
        }
        const float factor = remaining / std::max(sum, 1.0f);
        remaining = std::max(remaining - remaining * sum, 0.0f);
        for (size_t i = begin; i < end; ++i) {
            outWeights[i] *= factor;
            total += outWeights[i];
        }
        begin = end;
    }
    for (size_t i = 0; i < count; ++i) outWeights[i] = total > 1e-4f ? outWeights[i] / total : 0.0f;
}

void QuaternionAccumulator::Add(const Quaternionf& q, float weight) {
    const float dot = sum.x * q.x + sum.y * q.y + sum.z * q.z + sum.w * q.w;
    const float w = dot < 0.0f ? -weight : weight;
    sum.x += w * q.x;
    sum.y += w * q.y;
    sum.z += w * q.z;
    sum.w += w * q.w;
    any = true;
}

Quaternionf QuaternionAccumulator::Result() const {
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z + sum.w * sum.w);
    if (length < 1e-5f) return Quaternionf(0, 0, 0, 1);
    return Quaternionf(sum.x / length, sum.y / length, sum.z / length, sum.w / length);
}
