#pragma once
#include "Runtime/Player/PlayerPlatform.h"

// The player core's platform services on the headless host: its clock, main
// bundle, user defaults, device facts and system services.
class HostPlayerPlatform final : public PlayerPlatform {
public:
    uint64_t AbsoluteTime() override;
    std::string BundlePath() override;
    std::string UserDirectoryPath(int directoryCode) override;
    bool GetUserDefaultString(const std::string& key, std::string& value) override;
    void SetUserDefaultString(const std::string& key, const std::string& value) override;
    void SynchronizeUserDefaults() override;
    bool GetUserDefaultNumber(const std::string& key, int64_t& value, bool& isInteger) override;
    void SetUserDefaultInteger(const std::string& key, int64_t value) override;
    bool GetUserDefaultReal(const std::string& key, double& value) override;
    void SetUserDefaultFloat(const std::string& key, float value) override;
    bool HasUserDefault(const std::string& key) override;
    void RemoveUserDefault(const std::string& key) override;
    std::vector<std::string> UserDefaultKeys() override;
    std::vector<std::string> PreferredLanguages() override;
    std::string SystemVersion() override;
    bool GetInfoString(const std::string& key, std::string& value) override;
    bool GetReachability(Reachability& flags) override;
    int HardwareProcessorCount() override;
    bool IsIdleTimerDisabled() override;
    void SetIdleTimerDisabled(bool disabled) override;
    void OpenURL(const std::string& url) override;
    void PlayFullScreenMovie(const std::string& path, const float* rgba, int controlMode, int scalingMode,
                             bool cancelOnTouch) override;
};

// Installs the host's services into the player core (once; idempotent).
void InstallHostPlayerPlatform();
