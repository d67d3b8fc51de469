#include "Classes/Orvan/DeviceFactsHooks.h"

#include "Classes/Orvan/DeviceInfo.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Resources/Scripting/DeviceFacts.h"

void InstallDeviceFactsHooks() {
    DeviceFacts facts;
    facts.deviceUniqueIdentifier = &GetDeviceUniqueIdentifier;
    facts.deviceName = &GetDeviceName;
    facts.deviceModel = &GetDeviceModel;
    facts.operatingSystem = &GetOperatingSystem;
    facts.processorType = &GetProcessorType;
    facts.physicalMemoryMB = &GetPhysicalMemoryMB;
    SetDeviceFacts(facts);

    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.getDeviceGeneration = &GetDeviceGeneration;
    SetPreloadManagerHooks(hooks);

    SetDeviceDPISource(&GetScreenDPI);
}
