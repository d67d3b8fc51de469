// The built player with the native plug-ins in its module list.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/GL/GLDisplay.h"
#include "tests/Platform/Host/HostTestSupport.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"
#include "tests/support/EmptySerializedFile.h"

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
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    hosttest::TempFolder folder("plugins-run");
    hosttest::WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));
    hosttest::WriteText(folder.file("input.txt"), "frame 2 app background\nframe 3 app active\n");
    EXPECT_EQ(RunPlayer(folder, "--frames 6 --input '" + folder.file("input.txt") + "'"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("home/Library")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("home/Library/Application Support/KWTDK")));
}

// A game save file of a player old enough by the age gate: its entries, then
// the checksum of their text with the save's salt.
std::string AnsweredAgeGateSave() {
    const std::string body =
        "-3\n4\nAgeGatePassed\nTrue\nAgeGateAge\n0\nAgeGateText\nS0\nAgeGateAnsweredAt\n01/01/2026 11:00:00\n";
    const std::string salted = body + "save-check-v1";
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(salted.data()), static_cast<uInt>(salted.size()));
    return body + std::to_string(static_cast<uint32_t>(crc) ^ 0xFFFFFFFFu) + "\n";
}

// The game's own content with a telemetry endpoint that takes its time to
// answer: the run's virtual time waits for each answer, so no upload times
// out on the virtual clock and every period's envelope is delivered.
TEST(PluginsPlayerRun, AnUploadOutHoldsTheRunsVirtualTimeUntilItsAnswer) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    hosttest::TempFolder folder("plugins-run-hold");
    telemetrytest::LoopbackServer server;
    server.setDelay(std::chrono::milliseconds(1000));  // a run races a few seconds of virtual time past that
    hosttest::WriteText(folder.file("input.txt"), "frame 70 app background\nframe 71 app active\n");
    // A home whose player answered the age gate, so the analytics gate opens.
    std::filesystem::create_directories(folder.file("home/Documents"));
    hosttest::WriteText(folder.file("home/Documents/save.txt"), AnsweredAgeGateSave());
    const std::string command = "ORVAN_TELEMETRY_STREAM_ENDPOINT='" + server.url() +
                                "' ORVAN_TELEMETRY_STREAM_TOKEN=token ORVAN_TELEMETRY_STREAM=events '" +
                                ORVAN_PLAYER_PATH + "' --data '" + ORVAN_GAME_BUNDLE_DIR + "' --home '" +
                                folder.file("home") + "' --screen 320x240@1 --frames 700 --languages en-US --input '" +
                                folder.file("input.txt") + "' > '" + folder.file("out.txt") + "' 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << hosttest::ReadText(folder.file("out.txt"));
    size_t puts = 0;
    for (const auto& request : server.requests()) puts += request.path == "/streams/events/records";
    EXPECT_GE(puts, 2u);  // the background's period and the exit's
    const std::filesystem::path cache = folder.file("home/Library/Application Support/KWTDK/Metrics/Cache");
    size_t cached = 0;
    if (std::filesystem::exists(cache))
        for (const auto& entry : std::filesystem::directory_iterator(cache))
            cached += entry.path().filename() != "active.data";
    EXPECT_EQ(cached, 0u);  // each answered before its time-out
}

}  // namespace
