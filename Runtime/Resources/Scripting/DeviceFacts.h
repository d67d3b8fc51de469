#pragma once
#include <string>

// The device facts scripts read (OrvanEngine.SystemInfo), answered by the
// application layer, which installs its queries at start-up. A query left
// null answers as a device that offers nothing: null or empty texts,
// "UNKNOWN" for the processor, 0 megabytes.
struct DeviceFacts {
    // Null when the platform offers none.
    const char* (*deviceUniqueIdentifier)() = nullptr;
    const char* (*deviceName)() = nullptr;
    const char* (*deviceModel)() = nullptr;
    // "<system name> <system version>".
    std::string (*operatingSystem)() = nullptr;
    std::string (*processorType)() = nullptr;
    int (*physicalMemoryMB)() = nullptr;
};

void SetDeviceFacts(const DeviceFacts& facts);
const DeviceFacts& GetDeviceFacts();
