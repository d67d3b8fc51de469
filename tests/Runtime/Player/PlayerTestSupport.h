#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Host/Clock.h"
#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerStage.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace playertest {

// A platform with user defaults in memory and facts set by the test. Time
// is the host's virtual clock (AdvanceClock).
class FakePlatform final : public PlayerPlatform {
public:
    std::map<std::string, std::string> defaults;
    int synchronizeCount = 0;
    std::vector<std::string> languages{"en"};
    std::string systemVersion = "9.0";
    std::map<std::string, std::string> info;
    bool reachabilityReadable = true;
    Reachability reachability;
    bool idleTimerDisabled = false;

    uint64_t AbsoluteTime() override { return host::AbsoluteTime(); }
    std::string BundlePath() override { return "/bundle"; }
    std::string UserDirectoryPath(int code) override { return "/home/" + std::to_string(code); }
    bool GetUserDefaultString(const std::string& key, std::string& value) override {
        auto it = defaults.find(key);
        if (it == defaults.end()) return false;
        value = it->second;
        return true;
    }
    void SetUserDefaultString(const std::string& key, const std::string& value) override { defaults[key] = value; }
    void SynchronizeUserDefaults() override { ++synchronizeCount; }
    // Numbers by key: the value and whether it was stored as an integer.
    std::map<std::string, std::pair<int64_t, bool>> numbers;
    bool GetUserDefaultNumber(const std::string& key, int64_t& value, bool& isInteger) override {
        auto it = numbers.find(key);
        if (it == numbers.end()) return false;
        value = it->second.first;
        isInteger = it->second.second;
        return true;
    }
    void SetUserDefaultInteger(const std::string& key, int64_t value) override { numbers[key] = {value, true}; }
    std::vector<std::string> PreferredLanguages() override { return languages; }
    std::string SystemVersion() override { return systemVersion; }
    bool GetInfoString(const std::string& key, std::string& value) override {
        auto it = info.find(key);
        if (it == info.end()) return false;
        value = it->second;
        return true;
    }
    bool GetReachability(Reachability& flags) override {
        flags = reachability;
        return reachabilityReadable;
    }
    int HardwareProcessorCount() override { return 4; }
    bool IsIdleTimerDisabled() override { return idleTimerDisabled; }
    void SetIdleTimerDisabled(bool disabled) override { idleTimerDisabled = disabled; }
};

// The platform every player test runs on (installed by the environment).
FakePlatform& Platform();

// The null scripting services, installed for the whole binary: the next
// start can be made to fail, static calls are watched and script messages
// answered by what the test installs.
class FakeScripting final : public NullScriptingServices {
public:
    bool failNextStart = false;
    std::function<void(const ScriptStaticCall&)> invocationObserver;
    // Whether a component received it.
    std::function<bool(Orvan::GameObject&, const char* method, const std::string& text)> receiver;
    // Called at each level load's cycle collection.
    std::function<void()> cycleCollection;

    bool StartScriptRuntime(const char* managed, const char* config, int argc, const char** argv) override {
        if (failNextStart) {
            failNextStart = false;
            return false;
        }
        return NullScriptingServices::StartScriptRuntime(managed, config, argc, argv);
    }
    void InvokeStatic(const ScriptStaticCall& call) override {
        if (invocationObserver) invocationObserver(call);
    }
    void CollectScriptCycles() override {
        if (cycleCollection) cycleCollection();
    }
    bool SendScriptMessage(Orvan::GameObject& gameObject, const char* methodName, const char* text,
                           int length) override {
        if (!receiver) return false;
        return receiver(gameObject, methodName ? methodName : "", std::string(text ? text : "", size_t(length)));
    }
};
FakeScripting& Scripting();

// The process clock the engine's time follows (the host's virtual clock).
inline void AdvanceClock(double seconds) { host::DefaultVirtualClock().advance(uint64_t(seconds * 1e9 + 0.5)); }

// Thrown by the test exit function instead of ending the process.
struct ExitCalled {
    int status;
};
inline void ThrowingExit(int status) { throw ExitCalled{status}; }

struct ScopedThrowingExit {
    ScopedThrowingExit() { SetPlayerExitFunction(&ThrowingExit); }
    ~ScopedThrowingExit() { SetPlayerExitFunction(nullptr); }
};

// Records the stages of the frames run while it lives.
class StageTrace {
public:
    StageTrace() {
        s_Current = this;
        SetPlayerStageSink(&OnStage);
    }
    ~StageTrace() {
        SetPlayerStageSink(nullptr);
        s_Current = nullptr;
    }
    static void Record(int entry) {
        if (s_Current) s_Current->entries.push_back(entry);
    }
    std::vector<int> entries;

private:
    static void OnStage(int stage) { Record(stage); }
    static inline StageTrace* s_Current = nullptr;
};

}  // namespace playertest
