// The controller on the headless host, in this process: launch, the first
// activation starting the engine, frame pacing on the virtual clock, and a
// trip to the background and back. The engine starts once per process, so
// this is one test that goes through the run in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/StandIns/DisplayManager.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Services/Null/Core/NullCoreControl.h"
#include "Runtime/Player/StandIns/InputManager.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

[[noreturn]] void UnexpectedExit(int status) {
    ADD_FAILURE() << "the player tried to exit with status " << status;
    throw status;
}

// Frames the player ran during n refreshes of the display.
int FramesDuring(host::RunLoop& loop, int refreshes) {
    const int before = GetRenderFrameCounter();
    loop.runRefreshes(uint64_t(refreshes));
    return GetRenderFrameCounter() - before;
}

TEST(ApplicationLifecycle, LaunchPacingAndATripToTheBackground) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    classestest::TempFolder folder;
    classestest::WriteText(folder.file("bundle/Data/mainData"), "");

    host::HostOptions options;
    options.dataFolder = folder.file("bundle");
    options.homeFolder = folder.file("home");
    options.captureFolder = folder.file("capture");
    options.screen = host::ScreenSpec{20, 15, 2};  // 40 x 30 pixels: quick to write

    std::vector<std::string> messages;
    null_core::SetBroadcastObserver([&](const MessageIdentifier& message, const MessageData& data) {
        std::string entry = message.name;
        if (data.type == kMessageParameterBool) entry += data.data.intValue ? "(true)" : "(false)";
        messages.push_back(entry);
    });
    SetPlayerExitFunction(&UnexpectedExit);

    InitSystemVersionFlags(options.systemVersion);
    InstallApplicationLayer();
    char program[] = "player";
    char* argv[] = {program, nullptr};
    ASSERT_TRUE(AppInitRuntime(1, argv));

    OrvanAppController controller;
    host::Application app(options, &controller);
    host::RunLoop& loop = app.runLoop();

    // Launch: the engine without graphics; nothing runs until the next turn.
    app.launch();
    EXPECT_EQ(OrvanSelectedRenderingAPI(), apiOpenGLES3);
    EXPECT_FALSE(controller.engineReady());
    EXPECT_EQ(controller.displayLink(), nullptr);
    EXPECT_EQ(controller.repaintCount(), 0);

    // A second activation before the engine is ready schedules nothing more.
    app.deliverAppEvent(host::AppEvent::Resign);
    app.deliverAppEvent(host::AppEvent::Active);
    loop.runTurn();
    ASSERT_TRUE(controller.engineReady());
    ASSERT_NE(controller.displayLink(), nullptr);
    // showGameUI: one frame drawn without presenting, then one presented.
    EXPECT_EQ(controller.repaintCount(), 2);
    EXPECT_EQ(classestest::SortedNames(options.captureFolder), (std::vector<std::string>{"frame-000002.png"}));
    int width = 0, height = 0;
    ASSERT_TRUE(classestest::PngSize(folder.file("capture/frame-000002.png"), width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationFocus(true)"}));
    messages.clear();

    // Pacing at 60 Hz: a target of 0 or less paces at 30 at creation...
    EXPECT_EQ(FramesDuring(loop, 60), 30);
    struct Case {
        int target;
        int frames;
    } atCreation[] = {{20, 20}, {100, 60}, {45, 60}, {15, 15}};
    for (const Case& c : atCreation) {
        SetTargetFrameRate(c.target);
        controller.createDisplayLink();
        EXPECT_EQ(FramesDuring(loop, 60), c.frames) << c.target;
    }
    // ...but at every refresh when set at run time.
    SetTargetFrameRate(-1);
    EXPECT_EQ(FramesDuring(loop, 60), 60);
    SetTargetFrameRate(0);
    EXPECT_EQ(FramesDuring(loop, 60), 60);

    // Resigning: focus off, pause on, one more frame drawn and presented, the
    // user defaults written; then no frame while inactive.
    const size_t shotsBefore = classestest::SortedNames(options.captureFolder).size();
    const int64_t repaintsBefore = controller.repaintCount();
    app.deliverAppEvent(host::AppEvent::Resign);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationPause(true)"}));
    EXPECT_EQ(controller.repaintCount(), repaintsBefore + 1);
    EXPECT_EQ(classestest::SortedNames(options.captureFolder).size(), shotsBefore + 1);
    EXPECT_TRUE(AppIsPlayerPaused());
    host::Value defaults;
    EXPECT_TRUE(host::ReadPropertyListFile(host::UserDefaults::StandardPath(), defaults));
    EXPECT_EQ(host::UserDefaults::StandardPath(),
              options.homeFolder + "/Library/Preferences/org.orvan.player.plist");
    EXPECT_EQ(FramesDuring(loop, 30), 0);

    app.deliverAppEvent(host::AppEvent::Background);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    app.deliverAppEvent(host::AppEvent::Active);  // through the foreground
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationPause(true)",
                                                  "OnApplicationPause(false)", "OnApplicationFocus(true)"}));
    EXPECT_FALSE(AppIsPlayerPaused());
    EXPECT_EQ(FramesDuring(loop, 60), 60);

    // A scripted quit is the script's quit request; the process would end
    // after the next frame.
    GetInputManager().m_QuitRequested = false;

    null_core::SetBroadcastObserver(nullptr);
}

}  // namespace
