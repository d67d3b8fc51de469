#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"

namespace OrvanEngine {

// A colour of four byte channels in the memory order r, g, b, a (read as one
// little-endian word, r is the lowest byte).
struct Color32 {
    SR_STRUCT_IN("OrvanEngine", Color32);

public:
    SR_FIELD(uint8_t, r) = 0;
    SR_FIELD(uint8_t, g) = 0;
    SR_FIELD(uint8_t, b) = 0;
    SR_FIELD(uint8_t, a) = 0;

public:
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel: below 0 gives 0, otherwise at most 1, times 255,
    // truncated (a NaN gives 0): 0.999 becomes 254, 0.5 becomes 127.
    constexpr Color32(Color c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
    // Each byte divided by 255.
    constexpr operator Color() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    // r | g << 8 | b << 16 | a << 24.
    constexpr uint32_t Packed() const {
        return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
               static_cast<uint32_t>(a) << 24;
    }

    sr::Ref<System::String> ToString() const;

private:
    static constexpr uint8_t Channel(float c) {
        if (c < 0.0f) return 0;
        float limited = c > 1.0f ? 1.0f : c;
        float scaled = limited * 255.0f;
        return scaled != scaled ? 0 : static_cast<uint8_t>(scaled);
    }
};

}  // namespace OrvanEngine
