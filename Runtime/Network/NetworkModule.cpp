#include "Runtime/Network/NetworkModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkClassRows.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"

void RegisterNetworkModule(ModuleRegistry& registry) {
    registry.Register(&RegisterNetworkClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<NetworkManager>(&NetworkManager::InitializeClass, nullptr, &NetworkManager::CleanupClass);
    registry.AddClass<MasterServerInterface>();
    registry.AddClass<NetworkView>(&NetworkView::InitializeClass, nullptr, &NetworkView::CleanupClass);
}
