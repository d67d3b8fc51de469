#pragma once
#include <bit>
#include <cstdint>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"

// The rules every script API value type shares: single precision with each
// operation rounded on its own (the build forbids fused multiply-add), float
// equality and hashes by bits, and the boxed-value test of Equals(object).
namespace OrvanEngine::detail {

constexpr float FloatFromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Squared distances below this make two vectors ==; one unit in the last
// place below the float nearest to 1e-10.
inline constexpr float kVectorEqualityThreshold = FloatFromBits(0x2EDBE6FEu);
// Lengths above this can be normalised.
inline constexpr float kNormalizeEpsilon = FloatFromBits(0x3727C5ACu);  // 1e-5
inline constexpr float kRad2Deg = FloatFromBits(0x42652EE1u);            // 57.29578
inline constexpr float kDeg2Rad = FloatFromBits(0x3C8EFA35u);            // 0.017453292

// Equal when they compare equal or are both NaN (+0 equals -0).
constexpr bool FloatEquals(float a, float b) { return a == b || (a != a && b != b); }
// The bit pattern as a signed integer.
constexpr int32_t FloatHash(float f) { return std::bit_cast<int32_t>(f); }

constexpr int32_t ShiftLeft(int32_t v, int n) { return static_cast<int32_t>(static_cast<uint32_t>(v) << n); }
constexpr int32_t HashCombine(int32_t h0, int32_t h1) { return h0 ^ ShiftLeft(h1, 2); }
constexpr int32_t HashCombine(int32_t h0, int32_t h1, int32_t h2) { return h0 ^ ShiftLeft(h1, 2) ^ (h2 >> 2); }
constexpr int32_t HashCombine(int32_t h0, int32_t h1, int32_t h2, int32_t h3) {
    return h0 ^ ShiftLeft(h1, 2) ^ (h2 >> 2) ^ (h3 >> 1);
}

// The value inside a box of exactly V's class, or null.
template<class V>
const V* BoxedValue(const sr::Ref<System::Object>& other) {
    const System::Object* o = other.get();
    if (!o || o->GetClass() != sr::ClassOf<V>()) return nullptr;
    return &static_cast<const sr::Boxed<V>*>(o)->value;
}

// The index-out-of-range exception of an indexer.
[[noreturn]] void ThrowInvalidIndex(const char* message);

}  // namespace OrvanEngine::detail
