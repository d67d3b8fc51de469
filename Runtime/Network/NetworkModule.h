#pragma once

class ModuleRegistry;

// The network module: the network manager and the master-server manager.
void RegisterNetworkModule(ModuleRegistry& registry);
