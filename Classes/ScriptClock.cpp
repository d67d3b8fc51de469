#include "Classes/ScriptClock.h"

#include <atomic>

#include "Platform/Host/Clock.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Random.h"

namespace {

// The date the run starts at, in ticks since 0001-01-01, and the host clock
// then.
std::atomic<int64_t> s_StartTicks{0};
std::atomic<uint64_t> s_StartClock{0};

int64_t HostNanoseconds() { return static_cast<int64_t>(host::AbsoluteTime()); }

int64_t FixedUtcNow() {
    const uint64_t elapsed = host::AbsoluteTime() - s_StartClock.load(std::memory_order_relaxed);
    return s_StartTicks.load(std::memory_order_relaxed) + static_cast<int64_t>(elapsed / 100);
}

}  // namespace

void InstallScriptClock(const host::HostOptions& options) {
    sr::SetNowSource(&HostNanoseconds);
    if (options.now) {
        s_StartTicks.store(System::DateTime::kUnixEpochTicks + *options.now, std::memory_order_relaxed);
        s_StartClock.store(host::AbsoluteTime(), std::memory_order_relaxed);
        sr::SetUtcNowSource(&FixedUtcNow);
    } else {
        sr::SetUtcNowSource(nullptr);
    }
    sr::SetDefaultRandomSeed(options.seed);
}
