// Whole-system tests: the built player on a temporary data folder.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/PropertyList.h"
#include "tests/Classes/ClassesTestSupport.h"
#include "tests/support/EmptySerializedFile.h"

namespace {

using classestest::Lines;
using classestest::ReadText;
using classestest::SortedNames;
using classestest::TempFolder;
using classestest::WriteText;

struct PlayerRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the player with standard output and error in files of the folder.
PlayerRun RunPlayer(const TempFolder& folder, const std::string& arguments) {
    const std::string out = folder.file("out.txt");
    const std::string err = folder.file("err.txt");
    const std::string command = std::string("'") + ORVAN_PLAYER_PATH + "' " + arguments + " > '" + out + "' 2> '" +
                                err + "'";
    PlayerRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

// The same, with the output files named after `name`.
PlayerRun RunPlayerTo(const TempFolder& folder, const std::string& name, const std::string& arguments) {
    const std::string out = folder.file(name + "-out.txt");
    const std::string err = folder.file(name + "-err.txt");
    const std::string command = std::string("'") + ORVAN_PLAYER_PATH + "' " + arguments + " > '" + out + "' 2> '" +
                                err + "'";
    PlayerRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

std::string Common(const TempFolder& folder) {
    return "--data '" + folder.file("bundle") + "' --home '" + folder.file("home") + "'";
}

// The lines of `text` that appear in `wanted`, in their order.
std::vector<std::string> Only(const std::string& text, const std::vector<std::string>& wanted) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(text))
        for (const std::string& w : wanted)
            if (line == w || (w.back() == '*' && line.rfind(w.substr(0, w.size() - 1), 0) == 0)) kept.push_back(w);
    return kept;
}

TEST(PlayerProcess, WithoutMainDataItStopsWithStatusOneAndPresentsNothing) {
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    PlayerRun run = RunPlayer(folder, Common(folder) + " --capture '" + folder.file("capture") + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Only(run.out, {"No mainData file was found, quitting player!", "   engine intialization failed"}),
              (std::vector<std::string>{"No mainData file was found, quitting player!",
                                        "   engine intialization failed"}));
    EXPECT_TRUE(SortedNames(folder.file("capture")).empty());
}

TEST(PlayerProcess, ThreeFramesWithCaptureThenAnOrderlyExit) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));
    PlayerRun run = RunPlayer(folder, Common(folder) + " --frames 3 --capture '" + folder.file("capture") + "'");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> order{"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                                         "Initialize engine version: *"};
    EXPECT_EQ(Only(run.out, order), order);
    EXPECT_NE(run.out.find("Initialize engine version: 4.7.2f1 (local)"), std::string::npos);
    // The first pass is drawn without presenting: --frames counts presented
    // frames, and the files are numbered by them.
    EXPECT_EQ(SortedNames(folder.file("capture")),
              (std::vector<std::string>{"frame-000001.png", "frame-000002.png", "frame-000003.png"}));
    int width = 0, height = 0;
    ASSERT_TRUE(classestest::PngSize(folder.file("capture/frame-000003.png"), width, height));
    EXPECT_EQ(width, 750);
    EXPECT_EQ(height, 1334);
}

// An interface no device can be made for ends the graphics start-up; each
// real one gets its device on the headless context.
TEST(PlayerProcess, GraphicsInterfaceSelectionDecidesTheDevice) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));
    PlayerRun none = RunPlayer(folder, Common(folder) + " --frames 2 --graphics-api 5");
    EXPECT_EQ(none.status, 1) << none.out << none.err;
    EXPECT_EQ(Only(none.out, {"   gfx device intialization failed", "Initialize engine version: *"}),
              (std::vector<std::string>{"   gfx device intialization failed"}));

    PlayerRun es2 = RunPlayer(folder, Common(folder) + " --frames 2 --graphics-api 2");
    EXPECT_EQ(es2.status, 0) << es2.out << es2.err;
    EXPECT_NE(es2.out.find("Creating OpenGLES2.0 graphics device"), std::string::npos) << es2.out;
}

// The Metal road: the device over the CPU-backed layer, whose presented
// drawables hold the first level's clear colour; the OpenGL ES road is
// untouched by it.
TEST(PlayerProcess, GraphicsApiFourRunsTheMetalDeviceAndCapturesItsDrawables) {
    TempFolder folder;
    const PlayerRun run = RunPlayer(folder, "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                                "' --graphics-api 4 --frames 3 --capture '" + folder.file("metal") + "'");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Initializing Metal device caps\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Init: screen size 750x1334\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Creating OpenGLES"), std::string::npos);
    const std::vector<std::string> frames = SortedNames(folder.file("metal"));
    ASSERT_EQ(frames.size(), 3u);
    for (const std::string& frame : frames) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, folder.file("metal/" + frame).c_str())) << frame;
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << frame;
        const int w = int(image.width), h = int(image.height);
        EXPECT_EQ(w, 750);
        EXPECT_EQ(h, 1334);
        for (auto [x, y] : {std::pair{w / 2, h / 2}, {0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{51, 102, 204})) << frame << " " << x << "," << y;
        }
    }
}

// Ten frames of the first level on Metal, the GPU two frames behind: every
// recorded draw passes the layer's checks and no CPU write lands in a
// buffer range a command buffer in flight still reads.
TEST(PlayerProcess, TenMetalFramesPassTheLayersChecks) {
    TempFolder folder;
    const PlayerRun run = RunPlayer(folder, "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                                "' --graphics-api 4 --frames 10");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    unsigned long long draws = 0, failed = 1, inFlight = 1;
    const size_t at = run.out.find("Metal: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at,
                          "Metal: %llu draws recorded, %llu failed the layer's checks, %llu writes into buffers in flight",
                          &draws, &failed, &inFlight),
              3)
        << run.out.substr(at);
    EXPECT_GT(draws, 100u);
    EXPECT_EQ(failed, 0u) << run.out.substr(at);
    EXPECT_EQ(inFlight, 0u);
}

// --help lists every option of the table with its default and starts
// nothing; a bad option names itself, then the usage follows.
TEST(PlayerProcess, HelpAndBadOptionsPrintTheUsage) {
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));
    PlayerRun help = RunPlayer(folder, Common(folder) + " --help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: player [options]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.out.find("applicationDidFinishLaunching"), std::string::npos);
    for (const char* option : {"--data DIR", "--home DIR", "--frames N", "--input FILE", "--capture DIR",
                               "--screen WxH@S", "-batchmode", "-automated", "--real-clock", "(default: 375x667@2)",
                               "--summary FILE"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    struct Case {
        const char* arguments;
        const char* firstLine;
    } cases[] = {
        {" --bogus", "player: unknown option --bogus"},
        {" -bogus", "player: unknown option -bogus"},
        {" --capture", "player: option --capture needs a value"},
    };
    for (const Case& c : cases) {
        PlayerRun bad = RunPlayer(folder, Common(folder) + c.arguments);
        EXPECT_EQ(bad.status, 2) << c.arguments;
        EXPECT_EQ(Lines(bad.err).at(0), c.firstLine);
        EXPECT_EQ(bad.err.substr(bad.err.find('\n') + 1), help.out) << c.arguments;
        EXPECT_EQ(bad.out.find("applicationDidFinishLaunching"), std::string::npos);
    }
}

TEST(PlayerProcess, BadScriptLinesStopWithStatusTwo) {
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));

    WriteText(folder.file("input.txt"), "frame 2 app sideways\n");
    PlayerRun badScript = RunPlayer(folder, Common(folder) + " --input '" + folder.file("input.txt") + "'");
    EXPECT_EQ(badScript.status, 2);
    EXPECT_EQ(badScript.err.rfind("player: ", 0), 0u) << badScript.err;
    EXPECT_EQ(badScript.out.find("applicationDidFinishLaunching"), std::string::npos);
}

TEST(PlayerProcess, ResigningAndComingBackFromTheInputScript) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));
    WriteText(folder.file("input.txt"),
              "frame 5 app resign\n"
              "frame 6 app active\n");
    PlayerRun run = RunPlayer(folder, Common(folder) + " --frames 9 --input '" + folder.file("input.txt") +
                                    "' --capture '" + folder.file("capture") + "' --screen 20x15@1");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> order{"-> applicationDidBecomeActive()", "-> applicationWillResignActive()",
                                         "-> applicationDidBecomeActive()"};
    EXPECT_EQ(Only(run.out, {"-> applicationDidBecomeActive()", "-> applicationWillResignActive()"}), order);
    // The frame drawn while resigning (presented frame 5) counts like the
    // others: nine presented frames, nine files.
    std::vector<std::string> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back("frame-00000" + std::to_string(i) + ".png");
    EXPECT_EQ(SortedNames(folder.file("capture")), nine);
    host::Value defaults;
    EXPECT_TRUE(host::ReadPropertyListFile(folder.file("home/Library/Preferences/org.orvan.player.plist"), defaults));
}

TEST(PlayerProcess, TerminationAndScriptedQuitEndTheRunWithStatusZero) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));
    WriteText(folder.file("terminate.txt"), "frame 4 app terminate\n");
    PlayerRun terminated = RunPlayer(folder, Common(folder) + " --input '" + folder.file("terminate.txt") + "'");
    EXPECT_EQ(terminated.status, 0) << terminated.err;
    EXPECT_NE(terminated.out.find("-> applicationWillTerminate()"), std::string::npos);

    WriteText(folder.file("quit.txt"), "frame 4 quit\n");
    PlayerRun quit = RunPlayer(folder, Common(folder) + " --input '" + folder.file("quit.txt") + "' --capture '" +
                                     folder.file("capture") + "' --screen 20x15@1");
    EXPECT_EQ(quit.status, 0) << quit.err;
    // The quit request is seen after pass 4 has been drawn and presented.
    EXPECT_EQ(SortedNames(folder.file("capture")).back(), "frame-000004.png");
}

}  // namespace

namespace {

// A scripted run of the showcase: a swipe, then a tap on its cube once the
// cube is there, with the run's summary and its frames.
TEST(PlayerProcess, AScriptedRunSwipesTapsANamedObjectAndSumsItselfUp) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("input.txt"),
              "frame 2 swipe left\n"
              "frame 3 wait-object Cube 10\n"
              "frame 1 tap-object Cube\n");
    const PlayerRun run = RunPlayer(folder, "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                                "' --frames 12 --input '" + folder.file("input.txt") +
                                                "' --trace-objects Cube --summary '" + folder.file("summary.json") +
                                                "' --capture '" + folder.file("capture") + "'");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(SortedNames(folder.file("capture")).size(), 12u);
    const nlohmann::json summary = nlohmann::json::parse(ReadText(folder.file("summary.json")));
    EXPECT_EQ(summary["status"], 0);
    EXPECT_FALSE(summary.contains("stopped"));
    EXPECT_EQ(summary["framesPresented"], 12);
    const nlohmann::json& input = summary["input"];
    ASSERT_EQ(input.size(), 3u) << summary.dump();
    EXPECT_EQ(input[0]["text"], "frame 2 swipe left");
    EXPECT_EQ(input[0]["frame"], 2);
    // The cube is there from the start: the wait ends in its own frame and
    // the tap comes one frame later, inside the 375 x 667 point view.
    EXPECT_EQ(input[1]["frame"], 3);
    EXPECT_EQ(input[1]["found"], 3);
    EXPECT_EQ(input[2]["frame"], 4);
    EXPECT_GT(input[2]["x"].get<double>(), 0);
    EXPECT_LT(input[2]["x"].get<double>(), 375);
    EXPECT_GT(input[2]["y"].get<double>(), 0);
    EXPECT_LT(input[2]["y"].get<double>(), 667);
    EXPECT_EQ(summary["traced"]["Cube"]["frame"], 12);
    EXPECT_EQ(summary["traced"]["Cube"]["position"].size(), 3u);
}

TEST(PlayerProcess, AWaitForAnObjectThatNeverComesStopsTheRunWithStatusThreeAndItsSummary) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("input.txt"),
              "frame 1 wait-object Nobody 5\n"
              "frame 1 quit\n");
    const PlayerRun run = RunPlayer(folder, "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                                "' --frames 60 --input '" + folder.file("input.txt") +
                                                "' --summary '" + folder.file("summary.json") + "'");
    EXPECT_EQ(run.status, 3) << run.out << run.err;
    const std::string reason = "wait-object: no active object named \"Nobody\" after 5 frames (line 1)";
    EXPECT_NE(run.err.find("player: " + reason), std::string::npos) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(ReadText(folder.file("summary.json")));
    EXPECT_EQ(summary["status"], 3);
    EXPECT_EQ(summary["stopped"], reason);
    // Stopped five frames after the wait began, before a frame that still
    // runs and presents before the quit; the quit below the wait never came.
    ASSERT_EQ(summary["input"].size(), 1u);
    EXPECT_FALSE(summary["input"][0].contains("found"));
    EXPECT_EQ(summary["framesPresented"], summary["input"][0]["frame"].get<int>() + 5);
}

}  // namespace

// A host option of ours runs the player through the device client: the
// threaded one (its worker thread replaying every call) and the pass-through
// one draw the same frames, byte for byte, as the real device alone. The
// first level's particles move from the first frame on, so every frame
// differs from the one before: a capture that shows another pass than the
// one presented under its number cannot match. The script's resign and
// return land on the same passes on every path, and the frame drawn while
// resigning is presented under its own number.
TEST(PlayerProcess, TheDeviceClientDrawsTheSameFramesAsTheRealDevice) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    WriteText(folder.file("input.txt"),
              "frame 4 app resign\n"
              "frame 5 app active\n");
    auto runWith = [&](const std::string& name, const std::string& option) {
        return RunPlayer(folder, "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home-" + name) +
                                     "' --frames 10 --input '" + folder.file("input.txt") + "' --capture '" +
                                     folder.file(name) + "' " + option);
    };
    for (const char* api : {"2", "3"}) {
        const std::string plainName = std::string("plain-") + api;
        const std::string apiOption = std::string("--graphics-api ") + api + " ";
        const PlayerRun plain = runWith(plainName, apiOption);
        ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
        EXPECT_EQ(plain.out.find("creating device client"), std::string::npos);
        const std::vector<std::string> frames = SortedNames(folder.file(plainName));
        ASSERT_EQ(frames.size(), 10u);
        for (size_t i = 1; i < frames.size(); ++i)
            ASSERT_FALSE(ReadText(folder.file(plainName + "/" + frames[i])) ==
                         ReadText(folder.file(plainName + "/" + frames[i - 1])))
                << "the scene stands still at " << frames[i];

        for (const char* mode : {"threaded", "passthrough"}) {
            const std::string name = std::string(mode) + "-" + api;
            const PlayerRun run = runWith(name, apiOption + "--gfx-client " + mode);
            ASSERT_EQ(run.status, 0) << run.out << run.err;
            const std::string line = std::string("GfxDevice: creating device client; threaded=") +
                                     (std::string(mode) == "threaded" ? "1" : "0");
            EXPECT_NE(run.out.find(line), std::string::npos) << name;
            EXPECT_EQ(SortedNames(folder.file(name)), frames) << name;
            for (const std::string& frame : frames)
                EXPECT_TRUE(ReadText(folder.file(name + "/" + frame)) == ReadText(folder.file(plainName + "/" + frame)))
                    << name << " " << frame;
        }
    }
    const PlayerRun bad = runWith("bad", "--gfx-client sideways");
    EXPECT_EQ(bad.status, 2);
}


namespace {

// The x of every "NetCounter" trace line, in order.
std::vector<std::string> CounterTrack(const std::string& out) {
    std::vector<std::string> xs;
    for (const std::string& line : Lines(out)) {
        if (line.rfind("trace ", 0) != 0 || line.find(" name=NetCounter ") == std::string::npos) continue;
        const size_t at = line.find(" pos=");
        if (at != std::string::npos) xs.push_back(line.substr(at + 5, line.find(',', at) - at - 5));
    }
    return xs;
}

// The showcase's network counter is owned by the server; its client shows
// the states that reached it.
TEST(PlayerProcess, ServerAndClientExchangeTheirInitialisationAndTheCounterOverLoopback) {
    TempFolder folder;
    const auto start = std::chrono::steady_clock::now();
    PlayerRun server;
    std::thread serverThread([&] {
        server = RunPlayerTo(folder, "server", "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home-s") +
                                                   "' --real-clock --frames 600 --net-server 0 --trace-objects NetCounter");
    });
    // The server prints its port once the first level is loaded.
    std::string port;
    while (port.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        for (const std::string& line : Lines(ReadText(folder.file("server-out.txt"))))
            if (line.rfind("network: server listening on 127.0.0.1:", 0) == 0) port = line.substr(39);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    PlayerRun client;
    if (!port.empty())
        client = RunPlayerTo(folder, "client", "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home-c") +
                                                   "' --real-clock --frames 300 --net-connect 127.0.0.1:" + port +
                                                   " --trace-objects NetCounter");
    serverThread.join();
    ASSERT_FALSE(port.empty()) << server.out << server.err;
    EXPECT_EQ(server.status, 0);
    EXPECT_EQ(client.status, 0);
    // Both runs are paced by the wall clock: 600 frames at the player's rate.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(45));
    const std::string serverText = server.out + server.err;
    const std::string clientText = client.out + client.err;
    EXPECT_NE(clientText.find("Set player ID to 1"), std::string::npos) << clientText;
    EXPECT_NE(serverText.find("Sent initalization to player 1"), std::string::npos) << serverText;
    EXPECT_NE(serverText.find("A client has disconnected from this server. Player ID 1"), std::string::npos);

    const std::vector<std::string> served = CounterTrack(server.out), seen = CounterTrack(client.out);
    std::vector<std::string> distinct;
    for (const std::string& x : seen)
        if (distinct.empty() || distinct.back() != x) distinct.push_back(x);
    EXPECT_GE(distinct.size(), 5u) << client.out;
    for (size_t i = 1; i < distinct.size(); ++i) EXPECT_LT(std::stod(distinct[i - 1]), std::stod(distinct[i]));
    for (const std::string& x : distinct)
        EXPECT_NE(std::find(served.begin(), served.end(), x), served.end()) << "x " << x << " never on the server";
}

// A hosted game registers its row with the loopback master server, and the
// row goes away when the player quits.
TEST(PlayerProcess, AHostedGameRegistersWithTheMasterServerAndLeavesOnQuit) {
    TempFolder folder;
    const auto start = std::chrono::steady_clock::now();
    const std::string servicesOut = folder.file("services-out.txt");
    int servicesStatus = -1;
    std::thread servicesThread([&] {
        const std::string command = std::string("'") + ORVAN_NETSERVICES_PATH +
                                    "' --seconds 40 --exit-after-removals 1 > '" + servicesOut + "' 2>&1";
        const int raw = std::system(command.c_str());
        servicesStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    });
    std::string masterPort;
    while (masterPort.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        for (const std::string& line : Lines(ReadText(servicesOut)))
            if (line.rfind("master server 127.0.0.1:", 0) == 0) masterPort = line.substr(24);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    PlayerRun player;
    if (!masterPort.empty())
        player = RunPlayerTo(folder, "host", "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                                 "' --real-clock --frames 600 --net-server 0 --net-master 127.0.0.1:" +
                                                 masterPort + " --net-register 'OrvanShowcase,Showcase host'");
    servicesThread.join();
    ASSERT_FALSE(masterPort.empty()) << ReadText(servicesOut);
    EXPECT_EQ(player.status, 0);
    EXPECT_EQ(servicesStatus, 0);
    // 600 frames paced by the wall clock at the player's rate, as above; the
    // services end with the removal, well before their own limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(45));
    const std::string playerText = player.out + player.err;
    EXPECT_NE(playerText.find("Received identifier 1 from master server"), std::string::npos) << playerText;
    std::string port;
    for (const std::string& line : Lines(player.out))
        if (line.rfind("network: server listening on 127.0.0.1:", 0) == 0) port = line.substr(39);
    ASSERT_FALSE(port.empty()) << player.out;
    const std::string services = ReadText(servicesOut);
    ASSERT_GE(Lines(services).size(), 4u) << services;
    EXPECT_EQ(Lines(services)[3].rfind("relay proxy 127.0.0.1:", 0), 0u) << services;
    EXPECT_NE(services.find("master: row 1 of \"OrvanShowcase\": \"NAT\" 0, \"Game name\" \"Showcase host\", "
                            "\"Connected players\" 1, "),
              std::string::npos)
        << services;
    EXPECT_NE(services.find("\"Port\" " + port + ","), std::string::npos) << services;
    EXPECT_NE(services.find("master: removed row 1 of \"OrvanShowcase\""), std::string::npos) << services;
}

}  // namespace

namespace {

// The run's log with the one address the start-up prints (where the
// registration block landed in this process) masked.
std::string WithoutAddresses(std::string log) {
    const std::string line = "-> registered script modules 0x";
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
        const size_t digits = at + line.size();
        const size_t end = log.find_first_not_of("0123456789abcdef", digits);
        log.replace(digits, end - digits, "...");
    }
    return log;
}

// With the script clock fixed by --now and the default seed by --seed, two
// runs of the showcase give the same frames and the same log, byte for byte.
// Drawing only the captured frames changes nothing but the drawing: with
// --capture every frame is drawn, the same pixels as --draw all; with
// --capture-frames only those are written, each as the fully drawn run has
// it; without --capture nothing is drawn and the run sums itself up as the
// drawn one does.
TEST(PlayerProcess, DrawingOnlyTheCapturedFramesLeavesTheFramesAndTheRunAsTheyAre) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    auto play = [&](const std::string& draw, const std::string& capture) {
        std::filesystem::remove_all(folder.file("home"));
        std::filesystem::remove_all(folder.file("capture"));
        std::filesystem::remove(folder.file("summary.json"));
        const PlayerRun run =
            RunPlayer(folder, "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                  "' --now 2026-01-01T12:00:00Z --seed 7 --frames 60 --draw " + draw + " --summary '" +
                                  folder.file("summary.json") + "' " + capture);
        EXPECT_EQ(run.status, 0) << draw << run.out << run.err;
        EXPECT_EQ(run.out.find("read-back"), std::string::npos) << run.out;
        std::map<std::string, std::string> frames;
        for (const std::string& name : SortedNames(folder.file("capture")))
            frames[name] = ReadText(folder.file("capture/" + name));
        return std::make_pair(ReadText(folder.file("summary.json")), frames);
    };
    const std::string everyFrame = "--capture '" + folder.file("capture") + "'";
    const auto drawn = play("all", everyFrame);
    ASSERT_EQ(drawn.second.size(), 60u);
    const auto captured = play("captured", everyFrame);
    EXPECT_TRUE(captured.second == drawn.second);
    EXPECT_EQ(captured.first, drawn.first);
    const auto some = play("captured", everyFrame + " --capture-frames 60,30-31,1");
    std::vector<std::string> names;
    for (const auto& [name, png] : some.second) {
        names.push_back(name);
        EXPECT_TRUE(drawn.second.count(name) && png == drawn.second.at(name)) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000001.png", "frame-000030.png", "frame-000031.png",
                                               "frame-000060.png"}));
    EXPECT_EQ(some.first, drawn.first);
    const auto undrawn = play("captured", "");
    EXPECT_TRUE(undrawn.second.empty());
    EXPECT_EQ(undrawn.first, play("all", "").first);
}

TEST(PlayerProcess, AFixedClockAndSeedRepeatTheRun) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    TempFolder folder;
    const PlayerRun help = RunPlayer(folder, "--help");
    EXPECT_NE(help.out.find("  --now TIME "), std::string::npos);
    EXPECT_NE(help.out.find("  --seed N "), std::string::npos);

    // The same folders for both runs, emptied in between, so that paths in
    // the log and the saved state cannot differ.
    const std::string arguments = "--data '" ORVAN_BUNDLE_PATH "' --home '" + folder.file("home") +
                                  "' --now 2026-01-01T12:00:00Z --seed 7 --frames 120 --capture '" +
                                  folder.file("capture") + "'";
    std::vector<PlayerRun> runs;
    std::vector<std::vector<std::string>> frames(2);
    for (int i = 0; i < 2; ++i) {
        std::filesystem::remove_all(folder.file("home"));
        std::filesystem::remove_all(folder.file("capture"));
        runs.push_back(RunPlayer(folder, arguments));
        ASSERT_EQ(runs.back().status, 0) << runs.back().out << runs.back().err;
        for (const std::string& name : SortedNames(folder.file("capture")))
            frames[size_t(i)].push_back(ReadText(folder.file("capture/" + name)));
    }
    ASSERT_EQ(frames[0].size(), 120u);
    ASSERT_EQ(frames[1].size(), 120u);
    for (size_t f = 0; f < frames[0].size(); ++f) EXPECT_TRUE(frames[0][f] == frames[1][f]) << "frame " << f + 1;
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(WithoutAddresses(runs[0].err), WithoutAddresses(runs[1].err));
}

}  // namespace
