#include "Runtime/Player/PlayerPlatform.h"

#include <unistd.h>

#include <atomic>

#include "Runtime/Core/Misc/PlatformServices.h"

namespace {

class BareProcessServices final : public PlayerPlatform {
public:
    uint64_t AbsoluteTime() override { return GetMonotonicNanoseconds(); }
    std::string BundlePath() override { return std::string(); }
    std::string UserDirectoryPath(int) override { return std::string(); }
    bool GetUserDefaultString(const std::string&, std::string&) override { return false; }
    void SetUserDefaultString(const std::string&, const std::string&) override {}
    void SynchronizeUserDefaults() override {}
    std::vector<std::string> PreferredLanguages() override { return {}; }
    std::string SystemVersion() override { return std::string(); }
    bool GetInfoString(const std::string&, std::string&) override { return false; }
    bool GetReachability(Reachability&) override { return false; }
    int HardwareProcessorCount() override {
        long n = sysconf(_SC_NPROCESSORS_ONLN);
        return n > 0 ? int(n) : 1;
    }
    bool IsIdleTimerDisabled() override { return false; }
    void SetIdleTimerDisabled(bool) override {}
};

BareProcessServices& BuiltIn() {
    static BareProcessServices services;
    return services;
}

// Engine threads read the clock through it, so the pointer is atomic.
std::atomic<PlayerPlatform*> s_Installed{nullptr};

}  // namespace

PlayerPlatform& GetPlayerPlatform() {
    PlayerPlatform* installed = s_Installed.load(std::memory_order_acquire);
    return installed ? *installed : BuiltIn();
}

void SetPlayerPlatform(PlayerPlatform* services) { s_Installed.store(services, std::memory_order_release); }
