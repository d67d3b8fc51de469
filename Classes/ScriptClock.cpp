#include "Classes/ScriptClock.h"

#include <atomic>
#include <string>
#include <string_view>

#include "Platform/Host/Clock.h"
#include "Platform/Host/URLConnection.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Runtime/Scripting/Components/ScriptRandom.h"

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

// The time server's answer in the game's content: the one address of it
// the clock's own time answers, once the run has a date of its own.
constexpr std::string_view kTimeServerAnswer = "/Raw/time-server.txt";

// A file address whose path (its query aside) is the time server's answer.
bool IsTimeServerAddress(const std::string& url) {
    if (url.rfind("file://", 0) != 0) return false;
    const std::string path = url.substr(0, url.find('?'));
    return path.size() >= kTimeServerAnswer.size() &&
           path.compare(path.size() - kTimeServerAnswer.size(), kTimeServerAnswer.size(), kTimeServerAnswer) == 0;
}

}  // namespace

void InstallScriptClock(const host::HostOptions& options) {
    sr::SetNowSource(&HostNanoseconds);
    if (options.now) {
        s_StartTicks.store(System::DateTime::kUnixEpochTicks + *options.now, std::memory_order_relaxed);
        s_StartClock.store(host::AbsoluteTime(), std::memory_order_relaxed);
        sr::SetUtcNowSource(&FixedUtcNow);
        // The time server tells the run's date too, as a real one tells the
        // device's: whole seconds since 1970, as decimal text. Without it the
        // content's answer, a date of its own, would hold the game's clock
        // on one day whatever date the run is given.
        host::SetURLAnswerer([](const std::string& url, std::string& body) {
            if (!IsTimeServerAddress(url)) return false;
            body = std::to_string((FixedUtcNow() - System::DateTime::kUnixEpochTicks) / 10'000'000);
            return true;
        });
    } else {
        sr::SetUtcNowSource(nullptr);
        host::SetURLAnswerer(nullptr);
    }
    sr::SetDefaultRandomSeed(options.seed);
    // The engine's shared generator was seeded from the wall clock; a run
    // given a seed must not draw differently at another time of day (the
    // map's stages and scenery are drawn from it before any track reseeds it).
    if (options.seed) SetScriptRandomState(ScriptRandomSeedState(uint32_t(*options.seed)));
}
