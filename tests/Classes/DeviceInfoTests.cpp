// Device facts: the model table, densities, target resolutions, the
// identifier of old and new systems, memory and the system texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Orvan/DeviceFactsHooks.h"
#include "Classes/Orvan/DeviceInfo.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/Screen.h"
#include "Runtime/Graphics/Scripting/DrawingScriptBindings.h"
#include "Runtime/Player/ScreenManager.h"
#include "ScriptAPI/Graphics.h"

namespace {

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDeviceInfoForTesting(); }
    void TearDown() override {
        ResetDeviceInfoForTesting();
        host::Device::current().reset();
        host::Screen::resetAll();
        InitSystemVersionFlags("9.0");
    }
    static void UseModel(const char* model) {
        ResetDeviceInfoForTesting();
        host::Device::current().setModel(model);
    }
};

TEST_F(DeviceInfoTest, ModelsGiveGenerationsAndDensities) {
    struct Case {
        const char* model;
        int generation;
        float dpi;
    } cases[] = {
        {"iPhone5,3", 17, 326},  {"iPhone5,2", 13, 326},   {"iPhone5,", 13, 326},     {"iPad2,5", 15, 163},
        {"iPad2,4", 10, 132},    {"iPad4,3", 19, 264},     {"iPad4,4", 20, 326},      {"iPad4,7", 23, 326},
        {"iPad5,1", 10002, 264}, {"iPad5,3", 24, 264},     {"iPad6,3", 28, 326},      {"iPad6,8", 27, 264},
        {"iPad6,5", 10002, 264}, {"iPhone9,1", 10001, 326}, {"AppleTV5,3", 0, -1.0f}, {"iPhone7,10", 22, 401},
        {"iPhone2,10", 10001, 326}, {"iPhone2,1", 3, 163}, {"iPod5,1", 14, 326},     {"iPod7,1", 10003, 326},
    };
    for (const Case& c : cases) {
        UseModel(c.model);
        EXPECT_EQ(GetDeviceGeneration(), c.generation) << c.model;
        EXPECT_EQ(GetDeviceDPI(), c.dpi) << c.model;
    }
}

// On its own scale a model's screen has the model's density; on another
// (a host told to draw the screen at 1 or 2) a point keeps its size, so a
// touch moved so many points is as long at any scale.
TEST_F(DeviceInfoTest, ScriptsReadTheModelsDensityOnTheScreensScale) {
    RegisterDrawingInternalCalls();
    InstallDeviceFactsHooks();
    GetScreenManager();
    struct Case {
        const char* model;
        double scale;
        float dpi;
    } cases[] = {{"iPhone7,2", 2, 326}, {"iPhone7,2", 1, 163}, {"iPhone7,1", 3, 401}, {"iPhone7,1", 2, 401.0f / 3 * 2},
                 {"iPad2,4", 1, 132},   {"iPad2,4", 2, 264},   {"iPad4,3", 1, 132},   {"AppleTV5,3", 2, -1.0f}};
    for (const Case& c : cases) {
        UseModel(c.model);
        host::Screen::configureMain(host::Size{375, 667}, c.scale);
        EXPECT_FLOAT_EQ(OrvanEngine::Screen::get_dpi(), c.dpi) << c.model << " @" << c.scale;
    }
}

TEST_F(DeviceInfoTest, EmptyAnswersAreComputedAgain) {
    UseModel("AppleTV5,3");
    EXPECT_EQ(GetDeviceGeneration(), 0);
    host::Device::current().setModel("iPad2,5");
    // The model text is cached, the empty generation is not.
    EXPECT_EQ(std::string(GetDeviceModel()), "AppleTV5,3");
    ResetDeviceInfoForTesting();
    EXPECT_EQ(GetDeviceGeneration(), 15);
    host::Device::current().setModel("iPhone9,1");
    EXPECT_EQ(GetDeviceGeneration(), 15);  // a known generation stays
}

TEST_F(DeviceInfoTest, IdentifierOfOldAndNewSystems) {
    InitSystemVersionFlags("9.0");
    const std::string vendor = GetVendorIdentifier();
    ASSERT_FALSE(vendor.empty());
    EXPECT_EQ(std::string(GetDeviceUniqueIdentifier()), vendor);

    // Before 7.0: MD5 of "00:11:22:AA:BB:CC" from the interface list.
    ResetDeviceInfoForTesting();
    InitSystemVersionFlags("6.1");
    std::vector<uint8_t> list(112 + 8 + 3 + 6, 0);
    list[112 + 5] = 3;  // "en0"
    const uint8_t mac[6] = {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
    std::copy(mac, mac + 6, list.begin() + 123);
    SetNetworkInterfaceListStandIn(list);
    const std::string id = GetDeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, "78baa7e36052dafd9820d9275de7517e");

    // Too short a list, or none: the vendor identifier.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(list.begin(), list.end() - 1), std::vector<uint8_t>()}) {
        ResetDeviceInfoForTesting();
        SetNetworkInterfaceListStandIn(bad);
        EXPECT_EQ(std::string(GetDeviceUniqueIdentifier()), vendor);
    }
}

TEST_F(DeviceInfoTest, MemoryArchitectureAndOperatingSystem) {
    SetPhysicalMemoryStandIn(1073741824);
    EXPECT_EQ(GetPhysicalMemoryMB(), 1024);
    ResetDeviceInfoForTesting();
    SetPhysicalMemoryStandIn(1073741823);
    EXPECT_EQ(GetPhysicalMemoryMB(), 1023);
    ResetDeviceInfoForTesting();
    SetPhysicalMemoryStandIn(-1, VirtualMemoryStatistics{4096, 10000, 20000, 30000, 40000});
    EXPECT_EQ(GetPhysicalMemoryMB(), 390);
    ResetDeviceInfoForTesting();
    SetPhysicalMemoryStandIn(-1);
    EXPECT_EQ(GetPhysicalMemoryMB(), 0);

    SetArchitectureStandIn(std::nullopt);
    EXPECT_EQ(GetProcessorType(), "UNKNOWN");

    host::Device::current().setSystemVersion("8.1");
    EXPECT_EQ(GetOperatingSystem(), std::string(GetSystemName()) + " 8.1");
}

}  // namespace
