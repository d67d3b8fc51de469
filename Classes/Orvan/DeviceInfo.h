#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the engine asks about the device: its identifier, names, model,
// generation and screen density, the rendering size the "targetResolution"
// setting asks for, and the system facts in portable form. Each device fact
// is computed on first use and kept; an empty answer (null, 0, -1) is
// computed again at the next call. Main thread.

enum DeviceGeneration : int32_t {
    kDeviceGenerationUnknown = 0,
    kDeviceGenerationUnknownIPhone = 10001,
    kDeviceGenerationUnknownIPad = 10002,
    kDeviceGenerationUnknownIPod = 10003,
};

// Null when the platform offers none.
const char* GetDeviceUniqueIdentifier();
const char* GetVendorIdentifier();
const char* GetDeviceName();
const char* GetSystemName();
const char* GetSystemVersion();
const char* GetDeviceModel();
int GetDeviceGeneration();
// The generation of a model name, by the model table (no cache).
int DeviceGenerationForModel(const std::string& model);
// Dots per inch; -1 when unknown.
float GetDeviceDPI();
// The main screen's pixels per inch: the model's points per inch times the
// screen's scale (the model's density on its own scale); -1 when unknown.
// A screen given another scale than the model's keeps a point's size, so a
// touch moved so many points covers the same length at any scale.
float GetScreenDPI();
void GetTargetResolutionSize(int& width, int& height);

// "<system name> <system version>"; a part the platform does not offer is
// the empty text.
std::string GetOperatingSystem();
// "UNKNOWN" without an architecture record.
std::string GetProcessorType();
// (The processor count is the engine core's GetProcessorCount.)
int GetPhysicalMemoryMB();

// --- What the host answers in the kernel's place (tests and tools).
// The link-level interface list of "en0" as the kernel's routing query
// returns it; none by default (the host reads no real hardware address).
void SetNetworkInterfaceListStandIn(std::optional<std::vector<uint8_t>> list);
// The physical memory query's answer (negative: the query fails) and the
// virtual-memory statistics (page size, free, active, inactive, wired).
struct VirtualMemoryStatistics {
    uint64_t pageSize = 0, freeCount = 0, activeCount = 0, inactiveCount = 0, wiredCount = 0;
};
void SetPhysicalMemoryStandIn(std::optional<int64_t> bytes,
                              std::optional<VirtualMemoryStatistics> statistics = std::nullopt);
void SetArchitectureStandIn(std::optional<std::string> architecture);
// Empties every cache.
void ResetDeviceInfoForTesting();
