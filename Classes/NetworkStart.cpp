#include "Classes/NetworkStart.h"

#include <cstdio>

#include "Platform/Host/Application.h"
#include "Runtime/Network/NetworkManager.h"

void StartNetworkFromOptions() {
    static bool started = false;
    if (started) return;
    started = true;
    host::Application* app = host::Application::shared();
    NetworkManager* manager = GetNetworkManager();
    if (!app || !manager) return;
    const host::HostOptions& options = app->options();
    // At most eight clients join a game the shell hosts.
    constexpr int kShellConnectionLimit = 8;
    if (options.netServerPort >= 0) {
        if (manager->StartServer(uint16_t(options.netServerPort), kShellConnectionLimit, ""))
            std::printf("network: server listening on 127.0.0.1:%u\n", unsigned(manager->GetInternalPort()));
        else
            std::printf("network: could not host on port %d\n", options.netServerPort);
        std::fflush(stdout);
    }
    if (options.netConnectPort > 0)
        manager->ConnectAsClient(options.netConnectHost, uint16_t(options.netConnectPort), "");
}
