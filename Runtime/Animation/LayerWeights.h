#pragma once
#include <cstddef>

#include "Runtime/Core/Math/Quaternionf.h"

// The blend weights of states in blend order (layer descending): higher
// layers take weight first, a layer whose weights sum to 1 or more leaves
// nothing below it, and the outputs sum to 1 when any state takes part
// (all 0 otherwise). layers[i] and weights[i] describe state i; takesPart[i]
// says whether it is blended for the target at hand.
void ComputeLayerWeights(const int* layers, const float* weights, const bool* takesPart, size_t count,
                         float* outWeights);

// Accumulates rotations: each is added with its weight, negated first when it
// points away from the sum so far, so that q and -q never cancel.
struct QuaternionAccumulator {
    Quaternionf sum{0, 0, 0, 0};
    bool any = false;
    void Add(const Quaternionf& q, float weight);
    // The normalised sum; the identity when its length is below 1e-5.
    Quaternionf Result() const;
};
