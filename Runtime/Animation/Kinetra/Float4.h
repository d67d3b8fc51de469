#pragma once
#include <cstddef>

namespace kinetra {

// Four floats: positions and scales (fourth component carried along) and
// quaternions (x, y, z, w with w the scalar part).
struct float4 {
    float x = 0, y = 0, z = 0, w = 0;
    static const char* GetTypeString() { return "float4"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

}  // namespace kinetra
