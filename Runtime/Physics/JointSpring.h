#pragma once
#include <cstddef>

#include "Runtime/Core/Serialize/TransferFlags.h"

// A spring, its damper and its target: a hinge's spring (target in degrees)
// and a wheel's suspension (target as a fraction of the travel).
struct JointSpring {
    float spring = 0, damper = 0, targetPosition = 0;

    bool operator==(const JointSpring&) const = default;
    static const char* GetTypeString() { return "JointSpring"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(spring, "spring", kMetaFlagPlainField);
        transfer.Transfer(damper, "damper", kMetaFlagPlainField);
        transfer.Transfer(targetPosition, "targetPosition", kMetaFlagPlainField);
    }
};
