#include "Runtime/Animation/LayerWeights.h"

#include <algorithm>
#include <cmath>
#include <vector>

void ComputeLayerWeights(const int* layers, const float* weights, const bool* takesPart, size_t count,
                         float* outWeights) {
    if (count == 0) return;
    std::vector<int> groupOf(count);
    std::vector<float> sums;
    int group = 0;
    sums.push_back(0.0f);
    for (size_t i = 0; i < count; ++i) {
        // A new group starts at each change of layer along the list, whether
        // or not the state before takes part.
        if (i > 0 && layers[i] != layers[i - 1]) {
            ++group;
            sums.push_back(0.0f);
        }
        groupOf[i] = group;
        if (takesPart[i]) {
            sums[size_t(group)] += weights[i];
            outWeights[i] = weights[i];
        } else {
            outWeights[i] = 0.0f;
        }
    }
    std::vector<float> factors(sums.size());
    float remaining = 1.0f;
    for (size_t g = 0; g < sums.size(); ++g) {
        factors[g] = remaining / std::max(sums[g], 1.0f);
        remaining = std::max(remaining - remaining * sums[g], 0.0f);
    }
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        outWeights[i] *= factors[size_t(groupOf[i])];
        total += outWeights[i];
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
