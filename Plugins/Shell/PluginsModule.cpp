#include "Plugins/Shell/PluginsModule.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Bridge/LaunchUrl.h"
#include "Plugins/Bridge/PlugInsMessages.h"
#include "Plugins/Bridge/TransferStop.h"
#include "Plugins/Cloud/CloudPlugin.h"
#include "Plugins/Device/DeviceServices.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Push/PushClient.h"
#include "Plugins/Social/SocialNetworkPlugin.h"
#include "Plugins/Shell/AppHooks.h"
#include "Plugins/Shell/PluginServices.h"
#include "Plugins/Shell/TelemetryClockHold.h"
#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryDataManager.h"
#include "Plugins/Telemetry/TelemetryMetrics.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"
#include "Plugins/Telemetry/TelemetryPing.h"
#include "Plugins/Telemetry/TelemetrySession.h"
#include "Plugins/Telemetry/TelemetryStreamClient.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

class NativePlugins final : public NullPluginServices {
public:
    void pluginsDidFinishLaunching(const host::Value& options, OrvanAppController*) override {
        HookDidFinishLaunching(options);
    }
    void pluginsDidEnterBackground() override { HookDidEnterBackground(); }
    void pluginsWillEnterForeground() override { attributionConfigure(); }
    void pluginsDidReceiveMemoryWarning() override { pluginsSendMemoryWarning(); }
    // The social network's answer is not used.
    void facebookHandleOpenUrl(const char* url, const char* sourceApplication) override {
        socialNetworkHandleOpenUrl(url, sourceApplication);
    }
    void storeLaunchUrl(const char* url) override { ::storeLaunchUrl(url); }
    void pluginsDidReceiveRemoteNotification(const host::Value& payload) override {
        DeviceHandleRemoteNotification(payload);
    }
    void pluginsOnPushPermissionsGranted(const std::vector<uint8_t>& token) override {
        PushClient::OnPushPermissionsGranted(token);
    }
    void sendMessageCounter(const std::string& messageId) override { PushClient::sendMessageCounter(messageId); }
};

bool TelemetryRequestOutstanding() {
    const TelemetryDataManager* data = TelemetryMetricsManager::dataManager();
    const TelemetryPing* ping = TelemetryMetricsManager::sessionPing();
    return (data && data->pendingRequestId() != -1) || (ping && ping->postRequestId() != -1);
}

void StartPlugins() {
    plugins::AllowTransfers();
    SetTelemetryDeployment(TelemetryDeploymentFromEnvironment());
    PushClient::setDeployment(PushDeploymentFromEnvironment());
    // Each social-network or Game Center login registers the device again.
    SetLoginObserver(&PushClient::RegisterDevice);
    HoldVirtualTimeForTelemetry();
    CloudPluginInstall();
}

}  // namespace

void PluginsEndForegroundAtExit() {
    NativePluginServices().pluginsDidEnterBackground();
    // The session's background alone: the rest of the process is shutting
    // down and hears no notification.
    TelemetrySession::simulateChangedToBackGround();
    // The outcomes come back through the main queue; only they are waited
    // for (a stopped loop runs no more of its tasks).
    host::RunLoop& loop = host::RunLoop::main();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (TelemetryRequestOutstanding() && !loop.isStopped() && std::chrono::steady_clock::now() < deadline) {
        if (loop.pendingTaskCount() > 0)
            loop.runTurn();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The plugins' threads end here, after the last of those turns: a task
    // a turn runs may start a request or a write of its own (a push
    // registration, a cloud copy), which must end too. Each thread frees
    // its state through the engine's allocators as it ends, and the engine
    // takes them down right after the modules' clean-ups, so every one is
    // joined, none left running. They have until the exit's deadline (at
    // least a second after the last turn) to end on their own; what is
    // still on its way then is stopped (it gives up within about a second:
    // a cloud copy not taken is kept for the next launch, an envelope not
    // delivered stays in the cache), so a server that answers late or never
    // holds the exit no longer than that. The telemetry's requests end
    // here as well, the cancelled ones too, and the thread that writes its
    // events' envelope.
    std::future<void> joined = std::async(std::launch::async, [] {
        PushClient::waitForRequests();  // their answers are only logged
        CloudPluginWaitForWrites();
        SocialNetworkWaitForPictures();
        TelemetryTasks::completeAllTasks();
        // The last envelope's write, if one is under way, and its thread.
        if (TelemetryDataManager* data = TelemetryMetricsManager::dataManager())
            data->dataCache().waitForCurrentDataWrite();
    });
    if (joined.wait_until(std::max(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(1))) !=
        std::future_status::ready)
        plugins::StopTransfers();
    joined.get();
    ReleaseVirtualTimeHold();
}

void RegisterPluginsModule(ModuleRegistry& registry) {
    registry.AddStartupPair(&StartPlugins, &PluginsEndForegroundAtExit);
}

void SetPluginsRandomPick(std::function<int32_t(int32_t)> pick) { SetSocialNetworkRandomPick(std::move(pick)); }

IPluginServices& NativePluginServices() {
    static NativePlugins plugins;
    return plugins;
}
