#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Host/Bundle.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/HostTestSupport.h"
#include "Platform/Host/PropertyList.h"
#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryQueries.h"
#include "Plugins/Telemetry/TelemetryTesting.h"

namespace telemetrytest {

inline double s_WallClock = 1700000000.0;
inline double WallClock() { return s_WallClock; }

// A fresh home and bundle ("CFBundleVersion" 1.2 unless told) for each test,
// the SDK's process-wide state reset, the wall clock held by hand and the
// system log captured.
class TelemetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_OldHome = host::GetHomeFolder();
        m_OldBundle = host::GetBundleFolder();
        host::SetHomeFolder(m_Root.file("home"));
        host::EnsureSandboxFolders();
        host::SetBundleFolder(m_Root.file("bundle"));
        setBundleVersion("1.2");
        ResetTelemetryForTesting();
        s_WallClock = 1700000000.0;
        SetTelemetryWallClockForTesting(&WallClock);
        host::SetHostLogSink([this](const std::string& line) { m_Log += line + "\n"; });
    }
    void TearDown() override {
        ResetTelemetryForTesting();
        host::SetHostLogSink(nullptr);
        SetTelemetryWallClockForTesting(nullptr);
        host::SetHomeFolder(m_OldHome);
        host::SetBundleFolder(m_OldBundle);
        host::Bundle::resetMain();
    }

    void setBundleVersion(const std::string& version) {
        host::Value info = host::Value::MakeDictionary();
        info.set("CFBundleVersion", host::Value::String(version));
        info.set("CFBundleIdentifier", host::Value::String("org.example.runner"));
        info.set("CFBundleShortVersionString", host::Value::String("1.0"));
        std::filesystem::create_directories(m_Root.file("bundle"));
        host::WritePropertyListFileAtomically(m_Root.file("bundle/Info.plist"), info);
        host::Bundle::resetMain();
    }
    // Moves the uptime clock (the process clock) on.
    static void advanceSeconds(double seconds) {
        host::DefaultVirtualClock().advance(static_cast<uint64_t>(seconds * 1e9));
    }
    std::string support() const { return m_Root.file("home/Library/Application Support/KWTDK"); }
    std::string cacheFolder() const { return support() + "/Metrics/Cache"; }
    std::string appStatePath() const { return support() + "/Common/Current/app.state"; }
    std::optional<std::string> storedText(const std::string& path, const std::string& key) const {
        host::Value v;
        if (!host::ReadPropertyListFile(path, v)) return std::nullopt;
        const host::Value* item = v.find(key);
        if (!item || !item->isString()) return std::nullopt;
        return item->stringValue();
    }

    hosttest::TempFolder m_Root{"plugins"};
    std::string m_Log;

private:
    std::string m_OldHome;
    std::string m_OldBundle;
};

// The threads of this process named as the envelope's writer names its own.
inline int WriterThreads() {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name == TelemetryDataCache::kWriterThreadName;
    }
    return n;
}

}  // namespace telemetrytest
