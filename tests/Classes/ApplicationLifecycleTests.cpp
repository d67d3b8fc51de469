// The controller on the headless host, in this process: launch, the first
// activation starting the engine, frame pacing on the virtual clock, and a
// trip to the background and back. The engine starts once per process, so
// this is one test that goes through the run in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/OrvanView.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/MoviePlayer.h"
#include "Platform/Host/Media.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStartup.h"
#include "tests/Runtime/Player/WatchedCoreServices.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TouchInput.h"
#include "tests/Classes/ClassesTestSupport.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/support/EmptySerializedFile.h"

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
    classestest::WriteText(folder.file("bundle/Data/readme"), "");
    testdata::WriteEmptySerializedFile(folder.file("bundle/Data/mainData"));

    host::HostOptions options;
    options.dataFolder = folder.file("bundle");
    options.homeFolder = folder.file("home");
    options.captureFolder = folder.file("capture");
    options.screen = host::ScreenDesc{20, 15, 2};  // 40 x 30 pixels: quick to write

    std::vector<std::string> messages;
    watched_core::SetBroadcastObserver([&](const MessageIdentifier& message, const MessageData& data) {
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
    // A quality level an earlier run stored wins over the data's.
    host::UserDefaults::standard().setInteger("OrvanGraphicsQuality", 4);

    // Launch: the engine without graphics; nothing runs until the next turn.
    app.launch();
    // The empty data holds no build settings: without them the data counts
    // as made by an engine too old for the focus message.
    ASSERT_NE(HasBuildSettings(), nullptr);
    HasBuildSettings()->numericVersion = VersionStringToNumber("4.7.2f1");
    // OpenGL ES 3 where its device is built, else OpenGL ES 2.
    EXPECT_EQ(OrvanSelectedRenderingAPI(),
              HasGfxDeviceCreator(kGfxRendererOpenGLES30) ? apiOpenGLES3 : apiOpenGLES2);
    // The preloaded managers decided the quality level and the rotation:
    // auto-rotation over the four orientations the player settings allow.
    EXPECT_EQ(GetQualitySettings().GetCurrentIndex(), 4);
    EXPECT_EQ(AppGetRequestedOrientation(), 5);
    for (int bit : {1, 2, 4, 8}) EXPECT_TRUE(AppIsOrientationEnabled(bit)) << bit;
    EXPECT_FALSE(controller.engineReady());
    EXPECT_EQ(controller.displayLink(), nullptr);
    EXPECT_EQ(controller.repaintCount(), 0);

    // A second activation before the engine is ready schedules nothing more.
    app.deliverAppEvent(host::AppEvent::Resign);
    app.deliverAppEvent(host::AppEvent::Active);
    loop.runTurn();
    ASSERT_TRUE(controller.engineReady());
    ASSERT_NE(controller.displayLink(), nullptr);
    // showGameUI: one frame drawn without presenting, then one presented,
    // which is presented frame 1.
    EXPECT_EQ(controller.repaintCount(), 2);
    EXPECT_EQ(controller.presentCount(), 1);
    DisplayManager::Instance().capture().Flush();  // files are written off the frame
    EXPECT_EQ(classestest::SortedNames(options.captureFolder), (std::vector<std::string>{"frame-000001.png"}));
    int width = 0, height = 0;
    ASSERT_TRUE(classestest::PngSize(folder.file("capture/frame-000001.png"), width, height));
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
    DisplayManager::Instance().capture().Flush();
    const size_t shotsBefore = classestest::SortedNames(options.captureFolder).size();
    const int64_t repaintsBefore = controller.repaintCount();
    app.deliverAppEvent(host::AppEvent::Resign);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationPause(true)"}));
    EXPECT_EQ(controller.repaintCount(), repaintsBefore + 1);
    DisplayManager::Instance().capture().Flush();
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

    // A full-screen movie pauses the engine from its start call; its holder
    // covers the root view and the end of a scripted touch on it cancels it.
    messages.clear();
    const std::string movie = host::FileURLFromPath(folder.file("intro.orvv"));
    ASSERT_TRUE(host::WriteVideoFile(folder.file("intro.orvv"), host::MakePatternVideo(4, 4, 10, 50)));
    {
        MoviePlayerContext cancelled(movie, ColorRGBAf(0, 0, 0, 1), 0, 1, true);
        EXPECT_EQ(GetPlayerPauseState(), 2);
        loop.runTurn();
        ASSERT_NE(cancelled.movieHolderView(), nullptr);
        EXPECT_EQ(cancelled.movieHolderView()->superview(), controller.rootView());
        EXPECT_EQ(FramesDuring(loop, 10), 0);
        host::InputEvent touch;
        touch.kind = host::InputEventKind::Touch;
        touch.id = 3;
        touch.view = "MovieHolderView";
        touch.phase = host::TouchPhase::Began;
        app.applyInputEvent(touch);
        EXPECT_TRUE(MoviePlayerContext::isPlaying());
        touch.phase = host::TouchPhase::Ended;
        app.applyInputEvent(touch);
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        EXPECT_EQ(GetPlayerPauseState(), 0);
        EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationPause(true)", "OnApplicationPause(false)"}));
        loop.runTurn();
    }
    // Resigning active stops a movie, which sets the pause state back to
    // running after the application's own pause.
    {
        MoviePlayerContext stopped(movie, ColorRGBAf(0, 0, 0, 1), 0, 1, false);
        loop.runTurn();
        messages.clear();
        app.deliverAppEvent(host::AppEvent::Resign);
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        EXPECT_EQ(stopped.movieHolderView(), nullptr);
        EXPECT_EQ(GetPlayerPauseState(), 0);
        EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationPause(false)"}));
        app.deliverAppEvent(host::AppEvent::Active);
    }
    // A movie that cannot be opened finishes: the engine does not stay paused.
    {
        MoviePlayerContext missing(host::FileURLFromPath(folder.file("missing.orvv")), ColorRGBAf(0, 0, 0, 1), 0, 1,
                                   false);
        EXPECT_TRUE(AppIsPlayerPaused());
        loop.runTurn();
        EXPECT_FALSE(AppIsPlayerPaused());
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
    }
    EXPECT_EQ(FramesDuring(loop, 60), 60);

    // A scripted tap at the top-left corner of the main view: the script
    // touch query sees it began in the next frame (at (0, H) in pixels, the
    // first mouse button held), ended in the one after, then no more.
    host::InputEvent tap;
    tap.kind = host::InputEventKind::Touch;
    tap.id = 7;
    tap.phase = host::TouchPhase::Began;
    app.applyInputEvent(tap);
    EXPECT_EQ(FramesDuring(loop, 1), 1);
    ASSERT_EQ(GetActiveTouchCount(), 1u);
    Touch seen{};
    ASSERT_TRUE(GetActiveTouch(0, seen));
    EXPECT_EQ(seen.phase, kTouchBegan);
    EXPECT_EQ(seen.tapCount, 1);
    EXPECT_EQ(seen.position.x, 0.0f);
    EXPECT_EQ(seen.position.y, 30.0f);
    EXPECT_TRUE(GetInputManager()->GetKey(323));
    tap.phase = host::TouchPhase::Ended;
    app.applyInputEvent(tap);
    EXPECT_EQ(FramesDuring(loop, 1), 1);
    ASSERT_TRUE(GetActiveTouch(0, seen));
    EXPECT_EQ(seen.phase, kTouchEnded);
    EXPECT_EQ(FramesDuring(loop, 1), 1);
    EXPECT_EQ(GetActiveTouchCount(), 0u);
    EXPECT_FALSE(GetInputManager()->GetKey(323));

    // The host resizes the view: the next frame's check recreates the main
    // surface at the new drawable size.
    OrvanDisplaySurfaceBase* surface = controller.mainDisplay()->surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->screenWidth, 40u);
    const int recreations = GetMainSurfaceRecreationCount();
    controller.engineView()->setFrame(host::Rect{{0, 0}, {16, 12}});
    FramesDuring(loop, 1);
    EXPECT_EQ(GetMainSurfaceRecreationCount(), recreations + 1);
    EXPECT_EQ(surface->screenWidth, 32u);
    EXPECT_EQ(surface->screenHeight, 24u);
    EXPECT_FALSE(controller.engineView()->recreateViewPending());

    // A render delegate may change the parameters of the recreation.
    struct WidthDelegate : RenderPluginDelegate {
        void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override { params->renderWidth = 20; }
    } delegate;
    SetRenderDelegate(&delegate);
    controller.engineView()->recreateGLESSurface();
    SetRenderDelegate(nullptr);
    EXPECT_EQ(surface->renderWidth, 20u);
    EXPECT_EQ(surface->screenWidth, 32u);

    // The input script connects an external screen: no window until the
    // script side asks about it. When it goes away while a camera renders
    // into its display, that camera goes back to the back buffer; another
    // keeps its target.
    host::InputEvent connect;
    connect.kind = host::InputEventKind::ScreenConnect;
    connect.id = 9;
    connect.width = 30;
    connect.height = 20;
    app.applyInputEvent(connect);
    host::Screen* external = host::Screen::find(9);
    ASSERT_NE(external, nullptr);
    ASSERT_NE(DisplayManager::Instance().display(external), nullptr);
    EXPECT_EQ(DisplayManager::Instance().display(external)->window(), nullptr);
    int externalWidth = 0, externalHeight = 0;
    GetDisplaySystemExtent(external, &externalWidth, &externalHeight);
    OrvanDisplaySurfaceBase* externalSurface = DisplayManager::Instance().display(external)->surface();
    ASSERT_NE(externalSurface, nullptr);
    RenderSurfaceHandle externalColor(externalSurface->engineColorBuffer);
    RenderSurfaceHandle externalDepth(externalSurface->engineDepthBuffer);
    RenderSurfaceHandle mainColor(surface->engineColorBuffer);
    RenderSurfaceHandle mainDepth(surface->engineDepthBuffer);
    Camera* onExternal = CoreTest::NewGameObject("OnExternal", {kClassCamera})->QueryComponent<Camera>();
    Camera* onMain = CoreTest::NewGameObject("OnMain", {kClassCamera})->QueryComponent<Camera>();
    RenderTexture* none = nullptr;
    onExternal->SetTargetBuffers(nullptr, 1, &externalColor, externalDepth, &none);
    onMain->SetTargetBuffers(nullptr, 1, &mainColor, mainDepth, &none);
    host::InputEvent disconnect;
    disconnect.kind = host::InputEventKind::ScreenDisconnect;
    disconnect.id = 9;
    app.applyInputEvent(disconnect);
    EXPECT_EQ(DisplayManager::Instance().display(external), nullptr);
    EXPECT_EQ(onExternal->GetTargetColorBuffer(0), GetGfxDevice().GetBackBufferColorSurface());
    EXPECT_EQ(onExternal->GetTargetDepthBuffer(), GetGfxDevice().GetBackBufferDepthSurface());
    EXPECT_EQ(onMain->GetTargetColorBuffer(0), mainColor);
    CoreTest::DestroyHierarchy(onExternal->GetGameObjectPtr());
    CoreTest::DestroyHierarchy(onMain->GetGameObjectPtr());

    // A scripted quit is the script's quit request; the process would end
    // after the next frame.
    GetInputManager()->m_QuitRequested = false;

    watched_core::SetBroadcastObserver(nullptr);
}

}  // namespace
