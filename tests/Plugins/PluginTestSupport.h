#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/Application.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/HostTestSupport.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace plugintest {

// Every queued plug-in message as "Object.Method(text)", taken off the queue.
inline std::vector<std::string> TakeMessages() {
    std::vector<std::string> out;
    for (const PluginMessage& m : GetPluginMessageQueue().TakeAllForTesting())
        out.push_back(std::string(m.objectName.c_str()) + "." + m.methodName.c_str() + "(" + m.argument.text.c_str() +
                      ")");
    return out;
}

// A malloc'd result's text, freed.
inline std::string TakeText(char* text) {
    EXPECT_NE(text, nullptr);
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

// A headless application of its own (badge, scheduler, opened URLs) on a
// fresh home and bundle, for the plug-ins' calls into the host.
class HostApplication {
public:
    explicit HostApplication(const std::string& systemVersion = "9.0") {
        m_OldHome = host::GetHomeFolder();
        m_OldBundle = host::GetBundleFolder();
        host::Device::current().reset();
        host::HostOptions options;
        options.homeFolder = m_Home.path();
        options.dataFolder = m_Bundle.path();
        options.systemVersion = systemVersion;
        m_App = std::make_unique<host::Application>(options, nullptr, &m_Loop);
    }
    ~HostApplication() {
        m_App.reset();
        host::SetHomeFolder(m_OldHome);
        host::SetBundleFolder(m_OldBundle);
        host::UserDefaults::resetStandard();
        host::Device::current().reset();
    }
    host::Application& app() { return *m_App; }

private:
    hosttest::TempFolder m_Home{"plugins-home"}, m_Bundle{"plugins-bundle"};
    host::VirtualClock m_Clock;
    host::RunLoop m_Loop{&m_Clock};
    std::unique_ptr<host::Application> m_App;
    std::string m_OldHome, m_OldBundle;
};

}  // namespace plugintest
