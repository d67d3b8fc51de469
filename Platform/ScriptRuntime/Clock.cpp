#include "Platform/ScriptRuntime/Clock.h"

#include <atomic>
#include <chrono>

namespace sr {

namespace {

int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<int64_t (*)()> s_Source{&SteadyNow};

}  // namespace

int64_t NowNanoseconds() { return s_Source.load(std::memory_order_acquire)(); }

void SetNowSource(int64_t (*source)()) { s_Source.store(source ? source : &SteadyNow, std::memory_order_release); }

}  // namespace sr
