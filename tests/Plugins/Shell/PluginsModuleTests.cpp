#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/TransferStop.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Push/PushClient.h"
#include "Plugins/Shell/PluginServices.h"
#include "Plugins/Shell/PluginsModule.h"
#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryMetrics.h"
#include "Plugins/Telemetry/TelemetryStreamClient.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"
#include "Platform/Host/RunLoop.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

class PluginsExitTest : public telemetrytest::TelemetryTest {
protected:
    void SetUp() override {
        TelemetryTest::SetUp();
        ResetAnalyticsRelayForTesting();
        analyticsSetBlocked(0);
        analyticsStart();
    }
    void TearDown() override {
        plugins::AllowTransfers();  // the exit stopped them; the next test starts afresh
        ResetAnalyticsRelayForTesting();
        TelemetryTest::TearDown();
    }
    // The SDK started again, now with the server to send to.
    static void SendTelemetryTo(const telemetrytest::LoopbackServer& server) {
        TelemetryDeployment d;
        d.streamEndpoint = server.url();
        d.streamToken = "token";
        d.streams[0] = "events";
        SetTelemetryDeployment(d);
        TelemetryMetrics::shutdown();
        TelemetryMetrics::initWithFlags(1);
    }
    std::vector<std::string> cacheFiles() { return TelemetryDataCache(nullptr).getCachedFileList(); }
    std::string cacheFile(const std::string& name) {
        std::ifstream in(cacheFolder() + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PluginsExitTest, TheExitCachesThePeriodWithItsParameterSets) {
    analyticsLogEvent("jump");
    analyticsAddParameter("coins", "4");
    analyticsStoreParameterSet("RunSummary");
    PluginsEndForegroundAtExit();  // nothing configured: the put fails at once
    std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    nlohmann::json envelope = nlohmann::json::parse(cacheFile(files[0]));
    std::vector<std::string> names;
    for (const auto& r : envelope["l"]) names.push_back(r["e"]);
    EXPECT_EQ(names, (std::vector<std::string>{"initialboot", "update", "jump", "runsummary", "sessionended"}));
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() + "/active.data"));
    EXPECT_TRUE(std::filesystem::exists(appStatePath()));
}

// The process ends after the exit's focus loss with the SDK still up: its
// objects must not lose the focus a second time (nor reach the host's
// objects) while the process's statics go.
TEST_F(PluginsExitTest, TheProcessEndsWithoutASecondFocusLoss) {
    analyticsLogEvent("jump");
    EXPECT_EXIT(
        {
            alarm(10);  // a process that hangs at its end fails
            PluginsEndForegroundAtExit();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::vector<std::string> files = cacheFiles();  // what the ended process left
    ASSERT_EQ(files.size(), 1u);
    nlohmann::json envelope = nlohmann::json::parse(cacheFile(files[0]));
    EXPECT_EQ(envelope["l"].size(), 4u);  // initialboot, update, jump, sessionended
    EXPECT_EQ(storedText(appStatePath(), "playtime"), "0");
}

TEST_F(PluginsExitTest, TheExitWaitsForTheUpload) {
    telemetrytest::LoopbackServer server;
    SendTelemetryTo(server);
    analyticsLogEvent("jump");
    PluginsEndForegroundAtExit();
    EXPECT_TRUE(cacheFiles().empty());  // delivered and deleted before the exit went on
    EXPECT_GE(server.requests().size(), 1u);
    EXPECT_EQ(TelemetryTasks::threadCount(), 0u);  // and no request's thread outlives it
    EXPECT_EQ(telemetrytest::WriterThreads(), 0);  // nor the thread that wrote the events' envelope
}

// The exit runs the main queue's turns while the period's envelope is on
// its way: a task queued before the exit that sends a push request runs
// in one of them, and that request's thread ends before the exit goes on
// (the engine's memory goes right after).
TEST_F(PluginsExitTest, ARequestStartedByTheExitsLastTurnsEndsBeforeTheExitGoesOn) {
    telemetrytest::LoopbackServer server;
    server.setDelay(std::chrono::milliseconds(300));
    SendTelemetryTo(server);
    PushClient::resetForTesting();
    PushClient::setDeployment({"app", "secret", server.url("/push/")});
    PushClient::AgeBlockFeature(false);
    PushClient::waitForRequests();
    analyticsLogEvent("jump");
    host::RunLoop::main().post([] { PushClient::sendMessageCounter("m-1"); });
    PluginsEndForegroundAtExit();
    EXPECT_EQ(PushClient::requestsNotJoined(), 0u);
    EXPECT_EQ(TelemetryTasks::threadCount(), 0u);
    PushClient::resetForTesting();
    PushClient::setDeployment({});
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/push/message/counter"), paths.end());
}

// A server that takes the period's envelope and a push request and then
// says nothing (it answers only once the test lets it, after the exit):
// the exit gives the upload its bounded wait, then stops both transfers and
// joins their threads before it returns, so none is left running into the
// engine's teardown; the envelope not delivered stays cached for the next
// launch. Were a transfer waited for to its own end, the exit would wait on
// the test, which lets the server answer only after the exit.
TEST_F(PluginsExitTest, AServerThatNeverAnswersHoldsTheExitNoLongerThanItsBound) {
    telemetrytest::LoopbackServer server;
    server.hold(true);
    SendTelemetryTo(server);
    PushClient::resetForTesting();
    PushClient::setDeployment({"app", "secret", server.url("/push/")});
    PushClient::AgeBlockFeature(false);
    analyticsLogEvent("jump");
    host::RunLoop::main().post([] { PushClient::sendMessageCounter("m-1"); });
    PluginsEndForegroundAtExit();
    EXPECT_EQ(PushClient::requestsNotJoined(), 0u);
    EXPECT_EQ(TelemetryTasks::threadCount(), 0u);
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/push/message/counter"), paths.end());
    EXPECT_FALSE(cacheFiles().empty());  // what was not delivered, kept for the next launch
    // The push request was stopped, not ended by its own timeout.
    host::RunLoop& loop = host::RunLoop::main();
    while (loop.pendingTaskCount() > 0) loop.runTurn();
    EXPECT_NE(m_Log.find(std::string("Error = ") + curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK)), std::string::npos) << m_Log;
    server.hold(false);
    PushClient::resetForTesting();
    PushClient::setDeployment({});
}

TEST_F(PluginsExitTest, ControllerHooksReachThePlugins) {
    IPluginServices& hooks = NativePluginServices();
    pluginSetConfigValue("AttributionAppId", "app-9");
    hooks.pluginsWillEnterForeground();
    EXPECT_EQ(GetAttributionService().calls().back(), "setAppId app-9");
    analyticsStoreParameterSet("Set");
    GetEventAnalyticsService().clear();
    hooks.pluginsDidEnterBackground();
    EXPECT_EQ(GetEventAnalyticsService().calls(), (std::vector<std::string>{"logEvent Set {}"}));
}

}  // namespace
