#include "Classes/NetworkStart.h"

#include <cstdio>

#include "Platform/Host/Application.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"

void StartNetworkFromOptions() {
    static bool started = false;
    if (started) return;
    started = true;
    host::Application* app = host::Application::shared();
    NetworkManager* manager = GetNetworkManager();
    if (!app || !manager) return;
    const host::HostOptions& options = app->options();
    // The endpoints are settings the options fill, never data.
    MasterServerInterface* master = GetMasterServerInterface();
    if (master && options.netMasterPort > 0)
        master->SetMasterServerEndpoint(options.netMasterHost, uint16_t(options.netMasterPort));
    if (options.netProxyPort > 0) manager->SetProxy(options.netProxyHost, uint16_t(options.netProxyPort), "", true);
    if (options.netFacilitatorPort > 0 &&
        !manager->SetFacilitator(options.netFacilitatorHost, uint16_t(options.netFacilitatorPort)))
        std::printf("network: could not resolve the facilitator %s\n", options.netFacilitatorHost.c_str());
    if (options.netTesterPort > 0)
        manager->SetConnectionTester(options.netTesterHost, uint16_t(options.netTesterPort));
    // At most eight clients join a game the shell hosts.
    constexpr int kShellConnectionLimit = 8;
    if (options.netServerPort >= 0) {
        if (manager->StartServer(uint16_t(options.netServerPort), kShellConnectionLimit, "")) {
            std::printf("network: server listening on 127.0.0.1:%u\n", unsigned(manager->GetInternalPort()));
            if (options.netFacilitatorPort > 0) manager->ConnectToFacilitator();
            if (options.netTesterPort > 0) manager->TestConnection(false);
            if (master && !options.netRegisterType.empty())
                master->RegisterHost(options.netRegisterType, options.netRegisterName, "");
        } else {
            std::printf("network: could not host on port %d\n", options.netServerPort);
        }
        std::fflush(stdout);
    }
    if (options.netConnectPort > 0)
        manager->ConnectAsClient(options.netConnectHost, uint16_t(options.netConnectPort), "");
    if (master && !options.netQueryType.empty()) master->QueryHostList(options.netQueryType);
}
