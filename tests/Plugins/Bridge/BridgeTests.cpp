#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/HostLog.h"
#include "Plugins/Bridge/LaunchUrl.h"
#include "Plugins/Bridge/PlugInsMessages.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "tests/Plugins/PluginTestSupport.h"

namespace {

using plugintest::TakeText;

TEST(PluginSettingsTest, SecondStoreWinsAndUnknownKeysReadEmpty) {
    plugins::PluginSettings::shared().clearForTesting();
    pluginSetConfigValue("SocialLink", "first");
    pluginSetConfigValue("SocialLink", "second");
    EXPECT_EQ(TakeText(pluginGetConfigValue("SocialLink")), "second");
    EXPECT_EQ(TakeText(pluginGetConfigValue("NeverStored")), "");
    EXPECT_EQ(TakeText(pluginGetConfigValue(nullptr)), "");
    pluginSetConfigValue(nullptr, nullptr);  // taken as "" -> ""
    EXPECT_EQ(TakeText(pluginGetConfigValue("")), "");
    plugins::PluginSettings::shared().clearForTesting();
}

TEST(LaunchUrlTest, KeepsOnlyTheLatestAndLogsSchemeAndHost) {
    std::vector<std::string> lines;
    host::SetHostLogSink([&](const std::string& line) { lines.push_back(line); });
    pluginsForgetLaunchUrlForTesting();
    EXPECT_EQ(pluginsKeptLaunchUrl(), nullptr);
    storeLaunchUrl("runner://first/open");
    storeLaunchUrl("runner://user:secret@example.org/path?token=abc def");
    host::SetHostLogSink(nullptr);
    EXPECT_EQ(TakeText(pluginsKeptLaunchUrl()), "runner://user:secret@example.org/path?token=abc def");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Store URL runner://example.org"), std::string::npos);
    EXPECT_EQ(lines[1].find("token"), std::string::npos);
    EXPECT_EQ(lines[1].find("secret"), std::string::npos);
    pluginsForgetLaunchUrlForTesting();
}

std::vector<std::string> s_PauseLog;

std::vector<std::string> TakeMethods() {
    std::vector<std::string> methods;
    for (const PluginMessage& m : GetPluginMessageQueue().TakeAllForTesting()) {
        EXPECT_STREQ(m.objectName.c_str(), "PlugIns");
        methods.push_back(std::string(m.methodName.c_str()) + "(" + m.argument.text.c_str() + ")");
    }
    return methods;
}

void RecordPause(bool pause) {
    for (const std::string& m : TakeMethods()) s_PauseLog.push_back(m);
    s_PauseLog.push_back(pause ? "pause" : "resume");
}

TEST(PlugInsMessagesTest, AdvertIsBracketedAroundThePause) {
    GetPluginMessageQueue().TakeAllForTesting();
    s_PauseLog.clear();
    SetPluginsPauseForTesting(&RecordPause);
    pluginsThirdPartyActive();
    pluginsSendAdShown("Incentivised");
    pluginsThirdPartyInactive();
    for (const std::string& m : TakeMethods()) s_PauseLog.push_back(m);
    SetPluginsPauseForTesting(nullptr);
    EXPECT_EQ(s_PauseLog, (std::vector<std::string>{"Event3rdPartyActive()", "pause", "EventAdShown(Incentivised)",
                                                     "resume", "Event3rdPartyInactive()"}));
}

}  // namespace
