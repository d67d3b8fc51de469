#include "Platform/ScriptRuntime/Clock.h"

#include <atomic>
#include <chrono>

namespace sr {

namespace {

// 1970-01-01 00:00 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

std::atomic<int64_t (*)()> s_Source{&SteadyNow};
std::atomic<int64_t (*)()> s_UtcSource{&SystemUtcNow};

}  // namespace

int64_t NowNanoseconds() { return s_Source.load(std::memory_order_acquire)(); }

void SetNowSource(int64_t (*source)()) { s_Source.store(source ? source : &SteadyNow, std::memory_order_release); }

int64_t UtcNowTicks() { return s_UtcSource.load(std::memory_order_acquire)(); }

void SetUtcNowSource(int64_t (*source)()) {
    s_UtcSource.store(source ? source : &SystemUtcNow, std::memory_order_release);
}

}  // namespace sr
