#include "Classes/Orvan/DeviceInfo.h"

#include <openssl/evp.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>

#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/SystemServices.h"
#include "Runtime/Player/ApplicationInterface.h"

namespace {

struct Caches {
    std::optional<std::string> deviceUniqueIdentifier, vendorIdentifier, deviceName, systemName, systemVersion,
        deviceModel;
    int deviceGeneration = 0;
    float deviceDPI = -1.0f;
    int physicalMemoryMB = 0;
};
Caches s_Caches;

std::optional<std::vector<uint8_t>> s_InterfaceList;
bool s_MemoryStandIn = false;
std::optional<int64_t> s_MemoryBytes;
std::optional<VirtualMemoryStatistics> s_VMStatistics;
bool s_ArchitectureStandIn = false;
std::optional<std::string> s_Architecture;

const char* Text(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

// An empty platform answer counts as "not offered".
std::optional<std::string> NonEmpty(std::string s) {
    if (s.empty()) return std::nullopt;
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The decimal digits after the prefix, 0 when there are none.
int NumberAfter(const std::string& s, size_t prefixLength) {
    int n = 0;
    for (size_t i = prefixLength; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// The hardware address of "en0" as MD5 hex, from the routing query's
// interface list: a 112-byte message header, then a link-level address
// whose byte 5 is the name length n; the six address bytes follow at 8 + n.
std::optional<std::string> IdentifierFromHardwareAddress() {
    if (!s_InterfaceList || s_InterfaceList->size() < 118) return std::nullopt;
    const std::vector<uint8_t>& buffer = *s_InterfaceList;
    const size_t n = buffer[112 + 5];
    if (buffer.size() < 126 + n) return std::nullopt;
    const uint8_t* mac = &buffer[120 + n];
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (!EVP_Digest(text, 17, digest, &digestLength, EVP_md5(), nullptr) || digestLength != 16) return std::nullopt;
    std::string hex;
    char two[3];
    for (unsigned i = 0; i < digestLength; ++i) {
        const unsigned char byte = digest[i];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

}  // namespace

const char* GetVendorIdentifier() {
    if (!s_Caches.vendorIdentifier) s_Caches.vendorIdentifier = NonEmpty(host::Device::current().identifierForVendor());
    return Text(s_Caches.vendorIdentifier);
}

const char* GetDeviceUniqueIdentifier() {
    if (s_Caches.deviceUniqueIdentifier) return Text(s_Caches.deviceUniqueIdentifier);
    if (GetSystemVersionFlags().atLeast7_0) {
        GetVendorIdentifier();
        s_Caches.deviceUniqueIdentifier = s_Caches.vendorIdentifier;
    } else {
        s_Caches.deviceUniqueIdentifier = IdentifierFromHardwareAddress();
        // No readable hardware address: the vendor identifier serves.
        if (!s_Caches.deviceUniqueIdentifier) {
            GetVendorIdentifier();
            s_Caches.deviceUniqueIdentifier = s_Caches.vendorIdentifier;
        }
    }
    return Text(s_Caches.deviceUniqueIdentifier);
}

const char* GetDeviceName() {
    if (!s_Caches.deviceName) s_Caches.deviceName = NonEmpty(host::Device::current().name());
    return Text(s_Caches.deviceName);
}

const char* GetSystemName() {
    if (!s_Caches.systemName) s_Caches.systemName = NonEmpty(host::Device::current().systemName());
    return Text(s_Caches.systemName);
}

const char* GetSystemVersion() {
    if (!s_Caches.systemVersion) s_Caches.systemVersion = NonEmpty(host::Device::current().systemVersion());
    return Text(s_Caches.systemVersion);
}

const char* GetDeviceModel() {
    if (!s_Caches.deviceModel) s_Caches.deviceModel = host::Device::current().model();
    return s_Caches.deviceModel->c_str();
}

int DeviceGenerationForModel(const std::string& m) {
    if (m == "iPhone2,1") return 3;
    if (StartsWith(m, "iPhone3,")) return 8;
    if (StartsWith(m, "iPhone4,")) return 11;
    if (StartsWith(m, "iPhone5,")) return NumberAfter(m, 8) > 2 ? 17 : 13;
    if (StartsWith(m, "iPhone6,")) return 18;
    if (StartsWith(m, "iPhone7,2")) return 21;
    if (StartsWith(m, "iPhone7,1")) return 22;
    if (StartsWith(m, "iPhone8,1")) return 25;
    if (StartsWith(m, "iPhone8,2")) return 26;
    if (m == "iPod1,1") return 4;
    if (m == "iPod2,1") return 5;
    if (m == "iPod3,1") return 6;
    if (m == "iPod4,1") return 9;
    if (StartsWith(m, "iPod5,")) return 14;
    if (m == "iPad1,1") return 7;
    if (StartsWith(m, "iPad2,")) return NumberAfter(m, 6) > 4 ? 15 : 10;
    if (StartsWith(m, "iPad3,")) return NumberAfter(m, 6) > 3 ? 16 : 12;
    if (StartsWith(m, "iPad4,")) {
        const int n = NumberAfter(m, 6);
        return n >= 7 ? 23 : n >= 4 ? 20 : 19;
    }
    if (StartsWith(m, "iPad5,") && NumberAfter(m, 6) >= 3) return 24;
    if (StartsWith(m, "iPad6,")) {
        const int n = NumberAfter(m, 6);
        if (n == 7 || n == 8) return 27;
        if (n == 3 || n == 4) return 28;
    }
    if (StartsWith(m, "iPhone")) return kDeviceGenerationUnknownIPhone;
    if (StartsWith(m, "iPad")) return kDeviceGenerationUnknownIPad;
    if (StartsWith(m, "iPod")) return kDeviceGenerationUnknownIPod;
    return kDeviceGenerationUnknown;
}

int GetDeviceGeneration() {
    if (s_Caches.deviceGeneration != 0) return s_Caches.deviceGeneration;
    s_Caches.deviceGeneration = DeviceGenerationForModel(GetDeviceModel());
    return s_Caches.deviceGeneration;
}

float GetDeviceDPI() {
    if (s_Caches.deviceDPI >= 0.0f) return s_Caches.deviceDPI;
    switch (GetDeviceGeneration()) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 15:
            s_Caches.deviceDPI = 163.0f;
            break;
        case 7: case 10:
            s_Caches.deviceDPI = 132.0f;
            break;
        case 12: case 16: case 19: case 24: case 27: case kDeviceGenerationUnknownIPad:
            s_Caches.deviceDPI = 264.0f;
            break;
        case 8: case 9: case 11: case 13: case 14: case 17: case 18: case 20: case 21: case 23: case 25: case 28:
        case kDeviceGenerationUnknownIPhone: case kDeviceGenerationUnknownIPod:
            s_Caches.deviceDPI = 326.0f;
            break;
        case 22: case 26:
            s_Caches.deviceDPI = 401.0f;
            break;
        default:
            break;
    }
    return s_Caches.deviceDPI;
}

float GetScreenDPI() {
    const float dpi = GetDeviceDPI();
    const host::Screen* screen = host::Screen::main();
    if (dpi <= 0.0f || screen == nullptr || screen->scale() <= 0.0) return dpi;
    // The scale the model's own screen draws at: its density over the
    // points per inch of its kind (163 a phone's, 132 a tablet's), 3 for
    // the densest phones. A point keeps its length on a screen told to draw
    // at another scale, so a swipe measured in inches is as long at any.
    const float modelScale = dpi > 350.0f ? 3.0f : dpi > 200.0f ? 2.0f : 1.0f;
    return dpi / modelScale * float(screen->scale());
}

void GetTargetResolutionSize(int& width, int& height) {
    const int t = AppGetTargetResolution();
    const int g = GetDeviceGeneration();
    float s = 1.0f;
    switch (t) {
        case 3: s = g == 8 ? 0.6f : g == 7 ? 0.5f : 0.75f; break;
        case 4: s = g == 8 ? 0.8f : g == 7 ? 0.75f : 1.0f; break;
        case 5: width = 320; height = 480; return;
        case 6: width = 640; height = 960; return;
        case 7: width = 768; height = 1024; return;
        default: break;
    }
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    const host::Size size = main ? main->screenSize() : host::Size{};
    width = int(double(s) * size.width);
    height = int(double(s) * size.height);
}

std::string GetOperatingSystem() {
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    return std::string(name ? name : "") + " " + (version ? version : "");
}

std::string GetProcessorType() {
    if (s_ArchitectureStandIn) return s_Architecture ? *s_Architecture : "UNKNOWN";
    struct utsname info;
    if (uname(&info) != 0) return "UNKNOWN";
    return info.machine;
}

int GetPhysicalMemoryMB() {
    if (s_Caches.physicalMemoryMB != 0) return s_Caches.physicalMemoryMB;
    int64_t bytes = s_MemoryStandIn ? (s_MemoryBytes ? *s_MemoryBytes : -1) : int64_t(host::PhysicalMemoryBytes());
    int size = 0;
    if (bytes > 0 || (s_MemoryStandIn && bytes == 0)) {
        size = int(bytes / 1048576);
    } else if (s_VMStatistics) {
        const VirtualMemoryStatistics& v = *s_VMStatistics;
        size = int(v.pageSize * (v.freeCount + v.activeCount + v.inactiveCount + v.wiredCount) / 1048576);
    }
    s_Caches.physicalMemoryMB = size;
    return size;
}

void SetNetworkInterfaceListStandIn(std::optional<std::vector<uint8_t>> list) { s_InterfaceList = std::move(list); }

void SetPhysicalMemoryStandIn(std::optional<int64_t> bytes, std::optional<VirtualMemoryStatistics> statistics) {
    s_MemoryStandIn = true;
    s_MemoryBytes = bytes;
    s_VMStatistics = statistics;
}

void SetArchitectureStandIn(std::optional<std::string> architecture) {
    s_ArchitectureStandIn = true;
    s_Architecture = std::move(architecture);
}

void ResetDeviceInfoForTesting() {
    s_Caches = Caches();
    s_InterfaceList.reset();
    s_MemoryStandIn = false;
    s_MemoryBytes.reset();
    s_VMStatistics.reset();
    s_ArchitectureStandIn = false;
    s_Architecture.reset();
}
