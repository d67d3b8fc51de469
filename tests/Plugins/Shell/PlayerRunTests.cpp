// The built player with the native plug-ins in its module list.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/Platform/Host/HostTestSupport.h"

namespace {

int RunPlayer(const hosttest::TempFolder& folder, const std::string& arguments) {
    const std::string command = std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + folder.file("bundle") +
                                "' --home '" + folder.file("home") + "' " + arguments + " > '" +
                                folder.file("out.txt") + "' 2> '" + folder.file("err.txt") + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Until the game opens the analytics gate nothing starts the telemetry: a
// run that goes to the background and back and quits leaves no SDK folder,
// and the plug-ins' exit keeps the run's status.
TEST(PluginsPlayerRun, WithTheGateShutARunLeavesNoTelemetry) {
    hosttest::TempFolder folder("plugins-run");
    hosttest::WriteText(folder.file("bundle/Data/mainData"), "");
    hosttest::WriteText(folder.file("input.txt"), "frame 2 app background\nframe 3 app active\n");
    EXPECT_EQ(RunPlayer(folder, "--frames 6 --input '" + folder.file("input.txt") + "'"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("home/Library")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("home/Library/Application Support/KWTDK")));
}

}  // namespace
