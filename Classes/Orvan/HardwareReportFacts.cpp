#include "Classes/Orvan/HardwareReportFacts.h"

#include <cstdlib>

#include "Classes/Orvan/DeviceInfo.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Player/HardwareStatistics.h"

namespace {

void FillFacts(HardwareReportFacts& facts) {
    facts.os = GetOperatingSystem();
    facts.cpu = GetProcessorType();
    facts.cpuCount = GetProcessorCount();
    facts.ram = GetPhysicalMemoryMB();
    // A platform without an identifier sends the empty text.
    const char* uuid = GetDeviceUniqueIdentifier();
    facts.uuid = uuid ? uuid : "";
    const char* model = GetDeviceModel();
    facts.model = model ? model : "";
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

void InstallHardwareReportFacts() {
    SetHardwareFactsProvider(&FillFacts);
    SetHardwareReportConfig({Environment("ORVAN_HWSTATS_URL"), Environment("ORVAN_HWSTATS_KEY")});
}
