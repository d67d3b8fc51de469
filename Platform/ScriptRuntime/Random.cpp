#include "Platform/ScriptRuntime/Random.h"

#include <atomic>

#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

namespace {
// Outside the 32-bit range: no default seed.
constexpr int64_t kNoSeed = INT64_MIN;
std::atomic<int64_t> s_DefaultSeed{kNoSeed};
}  // namespace

void SetDefaultRandomSeed(std::optional<int32_t> seed) { s_DefaultSeed.store(seed ? *seed : kNoSeed); }

}  // namespace sr

namespace System {

namespace {

constexpr int32_t kBig = 2147483647;  // Int32.MaxValue
constexpr int32_t kSeed = 161803398;

// The generator's arithmetic is 32-bit and wraps as the common form's does
// (the state of seed 2147483647 passes below Int32.MinValue while it is
// mixed).
int32_t WrappingSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

int32_t SeedNow() {
    const int64_t fixed = sr::s_DefaultSeed.load();
    return fixed != sr::kNoSeed ? int32_t(fixed) : DateTime::get_Now().get_Millisecond();
}

}  // namespace

Random::Random() : Random(SeedNow()) {}

Random::Random(int32_t seed) {
    const int32_t subtraction = seed == INT32_MIN ? kBig : (seed < 0 ? -seed : seed);
    int32_t mj = kSeed - subtraction;
    m_Seeds[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        m_Seeds[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk = int32_t(uint32_t(mk) + uint32_t(kBig));
        mj = m_Seeds[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            m_Seeds[i] = WrappingSub(m_Seeds[i], m_Seeds[1 + (i + 30) % 55]);
            if (m_Seeds[i] < 0) m_Seeds[i] = int32_t(uint32_t(m_Seeds[i]) + uint32_t(kBig));
        }
    }
}

int32_t Random::InternalSample() {
    if (++m_Next >= 56) m_Next = 1;
    if (++m_NextP >= 56) m_NextP = 1;
    int32_t value = WrappingSub(m_Seeds[m_Next], m_Seeds[m_NextP]);
    if (value == kBig) --value;
    if (value < 0) value = int32_t(uint32_t(value) + uint32_t(kBig));
    m_Seeds[m_Next] = value;
    return value;
}

double Random::SampleForLargeRange() {
    int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += kBig - 1;
    d /= 2.0 * double(uint32_t(kBig)) - 1;
    return d;
}

int32_t Random::Next() { return InternalSample(); }

int32_t Random::Next(int32_t maxValue) {
    if (maxValue < 0)
        throw sr::Error<ArgumentOutOfRangeException>("'maxValue' must be greater than zero.\nParameter name: maxValue");
    return int32_t(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue)
        throw sr::Error<ArgumentOutOfRangeException>(
            "'minValue' cannot be greater than maxValue.\nParameter name: minValue");
    const int64_t range = int64_t(maxValue) - minValue;
    if (range <= kBig) return int32_t(Sample() * double(range)) + minValue;
    return int32_t(int64_t(SampleForLargeRange() * double(range)) + minValue);
}

double Random::NextDouble() { return Sample(); }

void Random::NextBytes(sr::Array<uint8_t>* buffer) {
    if (!buffer) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: buffer");
    for (uint8_t& b : *buffer) b = uint8_t(InternalSample() % 256);
}

}  // namespace System
