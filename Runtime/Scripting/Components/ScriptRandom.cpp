#include "Runtime/Scripting/Components/ScriptRandom.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace {

constexpr float kUnitScale = 1.1920930376163597e-07f;  // the float nearest 1/8388607
constexpr float kTwoPi = 6.2831855f;

struct Generator {
    std::mutex lock;
    ScriptRandomState state = ScriptRandomSeedState(uint32_t(std::time(nullptr)));
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

// Seeded during static initialisation, before any scene loads.
[[maybe_unused]] const Generator& s_SeededAtStart = TheGenerator();

float UnitFromOutput(uint32_t output) { return float(output & 0x7FFFFFu) * kUnitScale; }

}  // namespace

uint32_t ScriptRandomStep(ScriptRandomState& s) {
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

ScriptRandomState ScriptRandomSeedState(uint32_t seed) {
    ScriptRandomState s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

uint32_t ScriptRandomNext() {
    Generator& generator = TheGenerator();
    std::lock_guard<std::mutex> guard(generator.lock);
    return ScriptRandomStep(generator.state);
}

float ScriptRandomValue() { return UnitFromOutput(ScriptRandomNext()); }

float ScriptRandomRange(float min, float max) {
    const float t = ScriptRandomValue();
    const float a = t * min;
    const float b = (1.0f - t) * max;
    return a + b;
}

int32_t ScriptRandomRangeInt(int32_t min, int32_t max) {
    if (min == max) return min;
    if (min < max) {
        const uint32_t d = uint32_t(max) - uint32_t(min);
        return int32_t(uint32_t(min) + ScriptRandomNext() % d);
    }
    const uint32_t d = uint32_t(min) - uint32_t(max);
    return int32_t(uint32_t(min) - ScriptRandomNext() % d);
}

void ScriptRandomOnUnitSphere(float out[3]) {
    const float t1 = ScriptRandomValue();
    const float t2 = ScriptRandomValue();
    const float z = (1.0f - t1) - t1;
    const float angle = t2 * 0.0f + (1.0f - t2) * kTwoPi;
    const float r = std::sqrt(1.0f - z * z);
    out[0] = r * std::cos(angle);
    out[1] = r * std::sin(angle);
    out[2] = z;
}

ScriptRandomState GetScriptRandomState() {
    Generator& generator = TheGenerator();
    std::lock_guard<std::mutex> guard(generator.lock);
    return generator.state;
}

void SetScriptRandomState(const ScriptRandomState& state) {
    Generator& generator = TheGenerator();
    std::lock_guard<std::mutex> guard(generator.lock);
    generator.state = state;
}
