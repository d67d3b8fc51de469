#pragma once
// A player platform for the application and preference tests: user defaults
// in a property-list file of the host's kind at a chosen path, a scripted
// bundle, documents folder and network, and the opened URLs recorded.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/UserDefaults.h"
#include "Platform/Host/Value.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/PlayerPlatform.h"

namespace apptest {

// A fresh folder under the system's temporary folder, removed with its contents.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvan-apptest-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

class TestPlatform final : public PlayerPlatform {
public:
    // Loads the defaults file at the path on first use, as a starting player does.
    explicit TestPlatform(const std::string& defaultsPath)
        : m_Defaults(std::make_unique<host::UserDefaults>(defaultsPath)) {
        SetPlayerPlatform(this);
        ResetPlatformQueriesForTesting();
    }
    ~TestPlatform() override {
        SetPlayerPlatform(nullptr);
        ResetPlatformQueriesForTesting();
    }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    std::string bundle = "/bundle/Game.app";
    std::string documents;
    bool reachabilityKnown = true;
    Reachability reachability;
    std::vector<std::string> openedURLs;
    struct Movie {
        std::string path;
        float rgba[4];
        int controlMode, scalingMode;
        bool cancelOnTouch;
    };
    std::vector<Movie> movies;
    int synchronizeCount = 0;

    host::UserDefaults& defaults() { return *m_Defaults; }

    uint64_t AbsoluteTime() override { return 0; }
    std::string BundlePath() override { return bundle; }
    std::string UserDirectoryPath(int directoryCode) override { return directoryCode == 9 ? documents : ""; }
    bool GetUserDefaultString(const std::string& key, std::string& value) override {
        host::Value stored = m_Defaults->objectForKey(key);
        if (!stored.isString()) return false;
        value = stored.stringValue();
        return true;
    }
    void SetUserDefaultString(const std::string& key, const std::string& value) override {
        m_Defaults->setString(key, value);
    }
    void SynchronizeUserDefaults() override {
        ++synchronizeCount;
        m_Defaults->synchronize();
    }
    bool GetUserDefaultNumber(const std::string& key, int64_t& value, bool& isInteger) override {
        host::Value stored = m_Defaults->objectForKey(key);
        if (!stored.isNumber() && !stored.isBool()) return false;
        isInteger = stored.isIntegerNumber();
        value = stored.int64Value();
        return true;
    }
    void SetUserDefaultInteger(const std::string& key, int64_t value) override { m_Defaults->setInteger(key, value); }
    bool GetUserDefaultReal(const std::string& key, double& value) override {
        host::Value stored = m_Defaults->objectForKey(key);
        if (!stored.isNumber() || !stored.isRealNumber()) return false;
        value = stored.doubleValue();
        return true;
    }
    void SetUserDefaultFloat(const std::string& key, float value) override { m_Defaults->setFloat(key, value); }
    bool HasUserDefault(const std::string& key) override { return m_Defaults->hasKey(key); }
    void RemoveUserDefault(const std::string& key) override { m_Defaults->removeObjectForKey(key); }
    std::vector<std::string> UserDefaultKeys() override { return m_Defaults->dictionaryRepresentation().keys(); }
    std::vector<std::string> PreferredLanguages() override { return {}; }
    std::string SystemVersion() override { return "8.0"; }
    bool GetInfoString(const std::string&, std::string&) override { return false; }
    bool GetReachability(Reachability& flags) override {
        flags = reachability;
        return reachabilityKnown;
    }
    int HardwareProcessorCount() override { return 2; }
    bool IsIdleTimerDisabled() override { return false; }
    void SetIdleTimerDisabled(bool) override {}
    void OpenURL(const std::string& url) override { openedURLs.push_back(url); }
    void PlayFullScreenMovie(const std::string& path, const float* rgba, int controlMode, int scalingMode,
                             bool cancelOnTouch) override {
        movies.push_back({path, {rgba[0], rgba[1], rgba[2], rgba[3]}, controlMode, scalingMode, cancelOnTouch});
    }

private:
    std::unique_ptr<host::UserDefaults> m_Defaults;
};

}  // namespace apptest
