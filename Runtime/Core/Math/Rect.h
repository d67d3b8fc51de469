#pragma once
#include <cstddef>

// A float rectangle, origin at the bottom left: pixel rectangles before
// rounding and viewports in 0..1 units. Zero by default.
struct Rectf {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    Rectf() = default;
    Rectf(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}

    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }

    // Serialized as "x", "y", "width", "height" under node version 2.
    static const char* GetTypeString() { return "Rectf"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }

    friend bool operator==(const Rectf&, const Rectf&) = default;
};
