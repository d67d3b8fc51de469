#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Services/SerializeServices.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "tests/support/EmptySerializedFile.h"

namespace {

using playertest::ExitCalled;
using playertest::ScopedThrowingExit;

// A bundle folder with or without "Data/mainData" (a file of no objects).
class Bundle {
public:
    explicit Bundle(bool withMainData) {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        std::string root = base && *base ? base : "/tmp";
        std::filesystem::create_directories(root);
        std::string pattern = root + "/bundle-XXXXXX";
        m_Path = mkdtemp(pattern.data()) ? pattern : root;
        std::filesystem::create_directories(m_Path + "/Data");
        if (withMainData) testdata::WriteEmptySerializedFile(m_Path + "/Data/mainData");
    }
    ~Bundle() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::string& path() const { return m_Path; }
    std::string data() const { return m_Path + "/Data"; }

private:
    std::string m_Path;
};

int ExitStatusOf(void (*fn)(const char*), const char* argument) {
    ScopedThrowingExit exitGuard;
    try {
        fn(argument);
    } catch (const ExitCalled& e) {
        return e.status;
    }
    return -1;
}

TEST(PlayerStartup, MissingMainDataStopsWithItsTwoLinesAndStatusOne) {
    Bundle bundle(false);
    LogCapture log;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(bundle.data().c_str(), bundle.path().c_str()));
    EXPECT_EQ(log.Output(), "No mainData file was found, quitting player!\n");
    log.Clear();

    EXPECT_EQ(ExitStatusOf(&AppInitNoGraphics, bundle.path().c_str()), 1);
    EXPECT_EQ(log.Output(), "No mainData file was found, quitting player!\n   engine intialization failed\n");
}

// A main data file that does not open stops the start-up naming it and why.
TEST(PlayerStartup, DamagedMainDataStopsNamingItAndStatusOne) {
    Bundle bundle(true);
    std::filesystem::resize_file(bundle.data() + "/mainData", 10);
    LogCapture log;
    EXPECT_EQ(ExitStatusOf(&AppInitNoGraphics, bundle.path().c_str()), 1);
    EXPECT_NE(log.Output().find("The content file 'mainData' cannot be loaded: it is 10 bytes long, too short for "
                                "a serialized file's header"),
              std::string::npos)
        << log.Output();
}

TEST(PlayerStartup, ScriptRuntimeFailureStopsWithStatusOne) {
    Bundle bundle(true);
    LogCapture log;
    playertest::Scripting().failNextStart = true;
    EXPECT_EQ(ExitStatusOf(&AppInitNoGraphics, bundle.path().c_str()), 1);
    EXPECT_EQ(log.Output(), "   VANTRIX intialization failed\n");
}

TEST(PlayerStartup, WithMainDataTheDataFolderAndTheRemappingsAreSet) {
    Bundle bundle(true);
    // The first remap of a path stays: forget those of earlier start-ups.
    GetSerializeServices().SetPathRemap("library/orvan default resources", "");
    GetSerializeServices().SetPathRemap("resources/orvan_builtin_extra", "");
    LogCapture log;
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle.data().c_str(), bundle.path().c_str()));
    EXPECT_EQ(log.Output(), "");
    EXPECT_EQ(GetPlayerDataFolder(), bundle.data());
    EXPECT_TRUE(GetSerializeServices().IsPersistentManagerCreated());
    ASSERT_NE(GetSerializeServices().GetPathRemap("library/orvan default resources"), nullptr);
    EXPECT_EQ(std::string(GetSerializeServices().GetPathRemap("library/orvan default resources")),
              bundle.path() + "/Data/orvan default resources");
    ASSERT_NE(GetSerializeServices().GetPathRemap("resources/orvan_builtin_extra"), nullptr);
    EXPECT_STREQ(GetSerializeServices().GetPathRemap("resources/orvan_builtin_extra"), "Resources/orvan_builtin_extra");
}

TEST(PlayerStartup, TheDefaultOrientationRequestsItsScreenOrientation) {
    Bundle bundle(true);
    // Landscape right (2) and landscape left (3) are not in numeric order.
    const int requested[] = {1, 2, 4, 3, 5};
    for (int stored = 0; stored <= 4; ++stored) {
        GetPlayerSettings().defaultScreenOrientation = stored;
        AppInitNoGraphics(bundle.path().c_str());
        EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), requested[stored]) << stored;
    }
    GetPlayerSettings().defaultScreenOrientation = 0;
}

}  // namespace
