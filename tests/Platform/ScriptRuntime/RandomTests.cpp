#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/Random.h"
#include "TestSupport.h"

namespace random_tests {

using System::Random;

// The subtractive generator as the common class libraries write it, kept
// here on its own in 64-bit arithmetic brought back to 32 bits where theirs
// wraps, so that the runtime's generator is checked against the algorithm
// rather than against itself.
class Reference {
public:
    explicit Reference(int32_t seed) {
        const int64_t subtraction = seed == INT32_MIN ? 2147483647 : std::llabs(int64_t(seed));
        int64_t mj = Int32(161803398 - subtraction);
        state[55] = mj;
        int64_t mk = 1;
        for (int i = 1; i < 55; ++i) {
            const int ii = 21 * i % 55;
            state[ii] = mk;
            mk = Int32(mj - mk);
            if (mk < 0) mk += 2147483647;
            mj = state[ii];
        }
        for (int k = 1; k < 5; ++k)
            for (int i = 1; i < 56; ++i) {
                state[i] = Int32(state[i] - state[1 + (i + 30) % 55]);
                if (state[i] < 0) state[i] += 2147483647;
            }
    }
    int64_t Sample() {
        next = next + 1 >= 56 ? 1 : next + 1;
        nextp = nextp + 1 >= 56 ? 1 : nextp + 1;
        int64_t v = Int32(state[next] - state[nextp]);
        if (v == 2147483647) --v;
        if (v < 0) v += 2147483647;
        state[next] = v;
        return v;
    }
    double Unit() { return double(Sample()) * (1.0 / 2147483647); }

private:
    // Two's-complement wrap to 32 bits.
    static int64_t Int32(int64_t v) { return int64_t(int32_t(uint32_t(uint64_t(v)))); }
    int64_t state[56] = {};
    int next = 0, nextp = 21;
};

TEST(Random, FirstValuesOfTheTableSeedsMatchTheAlgorithm) {
    for (int32_t seed : {0, 1, 1234, 2147483647}) {
        Random random(seed);
        Reference reference(seed);
        // Past the 55 entries, so that the state wraps around once.
        for (int i = 0; i < 120; ++i) ASSERT_EQ(random.Next(), reference.Sample()) << "seed " << seed << " draw " << i;
        Random doubles(seed);
        Reference doublesReference(seed);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(doubles.NextDouble(), doublesReference.Unit()) << seed;
        Random bounded(seed);
        Reference boundedReference(seed);
        for (int32_t n : {1, 2, 3, 10, 1000, 2147483647})
            ASSERT_EQ(bounded.Next(n), int32_t(boundedReference.Unit() * n)) << seed << " " << n;
    }
    // Two values the common form is known by.
    EXPECT_EQ(Random(0).Next(), 1559595546);
    EXPECT_EQ(Random(1).Next(), 534011718);
}

TEST(Random, NegativeSeedsCountAsTheirAbsoluteValue) {
    struct Row {
        int32_t seed, same;
    } rows[] = {{-1234, 1234}, {-1, 1}, {INT32_MIN, 2147483647}, {-2147483647, 2147483647}};
    for (const Row& r : rows) {
        Random a(r.seed), b(r.same);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Next(), b.Next()) << r.seed;
    }
}

TEST(Random, RangesAndBounds) {
    Random random(42);
    Reference reference(42);
    for (int i = 0; i < 200; ++i) {
        const int32_t v = random.Next(-5, 5);
        EXPECT_EQ(v, int32_t(reference.Unit() * 10) - 5);
        EXPECT_GE(v, -5);
        EXPECT_LT(v, 5);
    }
    EXPECT_EQ(random.Next(7, 7), 7);
    EXPECT_EQ(random.Next(0), 0);
    reference.Sample(), reference.Sample();
    // A range over 2^31 draws two samples: the value and a sign.
    for (int i = 0; i < 50; ++i) {
        const int64_t value = reference.Sample();
        const bool negative = reference.Sample() % 2 == 0;
        const double d = (double(negative ? -value : value) + 2147483646.0) / 4294967293.0;
        const int32_t expected = int32_t(int64_t(d * 4294967295.0) + INT32_MIN);
        EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), expected) << i;
    }
    EXPECT_THROW(random.Next(-1), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(random.Next(3, 2), sr::Error<System::ArgumentOutOfRangeException>);
    for (int i = 0; i < 1000; ++i) {
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(Random, NextBytesTakesOneDrawPerByte) {
    Random random(1234);
    Reference reference(1234);
    sr::Ref<sr::Array<uint8_t>> bytes = sr::Array<uint8_t>::New(70);
    random.NextBytes(bytes.get());
    for (uint8_t b : *bytes) EXPECT_EQ(b, reference.Sample() % 256);
    EXPECT_EQ(random.Next(), reference.Sample());
    EXPECT_THROW(random.NextBytes(nullptr), sr::Error<System::ArgumentNullException>);
}

int64_t ClockAtMillisecond() { return 639028656000000000 + 4567000; }  // 2026-01-01 12:00:00.4567

TEST(Random, WithoutASeedTheClockMillisecondOrTheDefaultSeed) {
    sr::SetUtcNowSource(&ClockAtMillisecond);
    auto first = [](Random& r) { return r.Next(); };
    Random clockSeeded;
    EXPECT_EQ(first(clockSeeded), Random(456).Next());
    sr::SetDefaultRandomSeed(7);
    Random fixed;
    EXPECT_EQ(first(fixed), Random(7).Next());
    EXPECT_EQ(sr::New<Random>()->Next(), Random(7).Next());
    sr::SetDefaultRandomSeed(std::nullopt);
    Random again;
    EXPECT_EQ(first(again), Random(456).Next());
    sr::SetUtcNowSource(nullptr);
}

}  // namespace random_tests
