// The showcase's GUI component in the controller on the built data, in this
// process: the first level's cameras are made to draw only their clear, the
// component is added, and scripted taps go through the host's touches, the
// player's mouse emulation and the GUI manager; the frames come from the
// real device on Mesa through the capture folder. The engine starts once
// per process, so this binary holds this one test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/OrvanAppController.h"
#include "Game/Showcase/GUIDemo.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Classes/ClassesTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

[[noreturn]] void UnexpectedExit(int status) {
    ADD_FAILURE() << "the player tried to exit with status " << status;
    throw status;
}

sr::Image* RegisterImage_GUIFrameTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("GUIFrameTest");
        i->Add<Showcase::GUIDemo>();
        return i;
    }();
    return image;
}

struct Box {
    int x0, y0, x1, y1;  // pixels from the top left, end exclusive
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Pixels where two frames differ by more than 2 in a channel.
std::vector<std::pair<int, int>> Differences(const golden::Image& a, const golden::Image& b) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t at = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > 2) {
                    out.emplace_back(x, y);
                    break;
                }
        }
    return out;
}

TEST(GUIDemoFrame, ATapOnPlayLogsOnceAndTheControlsDrawOnlyInTheirRectangles) {
    if (!gl::Initialize()) {
        if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true")
            FAIL() << "no EGL under CI: " << gl::UnavailableReason();
        GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    }
    classestest::TempFolder folder;
    host::HostOptions options;
    options.dataFolder = ORVAN_BUNDLE_PATH;
    options.homeFolder = folder.file("home");
    options.captureFolder = folder.file("capture");
    options.screen = host::ScreenDesc{320, 480, 1};
    SetPlayerExitFunction(&UnexpectedExit);

    InitSystemVersionFlags(options.systemVersion);
    InstallApplicationLayer();
    AddScriptImageRegistration(&RegisterImage_GUIFrameTest);
    char program[] = "player";
    char* argv[] = {program, nullptr};
    ASSERT_TRUE(AppInitRuntime(1, argv));

    OrvanAppController controller;
    host::Application app(options, &controller);
    host::RunLoop& loop = app.runLoop();
    app.launch();
    app.deliverAppEvent(host::AppEvent::Active);
    loop.runTurn();
    ASSERT_TRUE(controller.engineReady());

    // Only the cameras' clears stay, so that a frame shows the GUI alone.
    for (Camera* camera : GetRenderManager().GetAllCameras()) {
        camera->SetCullingMask(0);
        if (GUILayer* layer = camera->GetGameObject().QueryComponent<GUILayer>()) layer->SetEnabled(false);
    }
    auto frameNamed = [&](const std::string& name) {
        golden::Image image;
        std::string error;
        EXPECT_TRUE(golden::ReadPNG(folder.file("capture/" + name), image, &error)) << error;
        return image;
    };
    auto lastFrame = [&] {
        DisplayManager::Instance().capture().Flush();  // files are written off the frame
        std::vector<std::string> names = classestest::SortedNames(options.captureFolder);
        return names.empty() ? golden::Image() : frameNamed(names.back());
    };
    loop.runRefreshes(4);
    const golden::Image clear = lastFrame();
    ASSERT_EQ(clear.width, 320);
    ASSERT_EQ(clear.height, 480);

    // The showcase's image is not in the built data's list yet: open it.
    ScriptRuntimeManager* scripts = GetScriptRuntimeManager();
    ASSERT_NE(scripts, nullptr);
    ScriptRuntimeManager::StringList assemblies = scripts->GetAssemblyNames();
    assemblies.emplace_back("GUIFrameTest.dll");
    scripts->SetAssemblyNames(std::move(assemblies));
    scripts->LoadAssemblyImages();

    Orvan::GameObject* host = CreateGameObjectWithComponentsAndHideFlags("GUI demo", true, 0, {"Transform"});
    EngineString error;
    ASSERT_NE(
        AddComponent(*host, kClassScriptBehaviour, const_cast<sr::Class*>(Showcase::GUIDemo::StaticClass()), &error),
        nullptr)
        << error;

    scriptingtest::LogRecorder log;
    auto tap = [&](double x, double y) {
        host::InputEvent touch;
        touch.kind = host::InputEventKind::Touch;
        touch.id = 3;
        touch.x = x;
        touch.y = y;
        touch.phase = host::TouchPhase::Began;
        app.applyInputEvent(touch);
        loop.runRefreshes(2);
        touch.phase = host::TouchPhase::Ended;
        app.applyInputEvent(touch);
        loop.runRefreshes(4);
        int presses = 0;
        for (const scriptingtest::LogEntry& entry : log.entries) presses += entry.message == "Play pressed";
        log.entries.clear();
        return presses;
    };
    EXPECT_EQ(tap(120, 300), 0);
    EXPECT_EQ(tap(120, 130), 1);
    EXPECT_EQ(tap(120, 40), 0);

    // What the component drew: something in the label's and in the
    // button's rectangle (the button's text, at least), nothing elsewhere.
    const golden::Image shown = lastFrame();
    const Box label{20, 20, 300, 60}, button{20, 100, 220, 160};
    int inLabel = 0, inButton = 0, buttonInkLeft = 320, buttonInkRight = -1;
    std::vector<std::pair<int, int>> outside;
    for (auto [x, y] : Differences(shown, clear)) {
        if (label.Contains(x, y)) {
            ++inLabel;
        } else if (button.Contains(x, y)) {
            ++inButton;
            buttonInkLeft = std::min(buttonInkLeft, x);
            buttonInkRight = std::max(buttonInkRight, x);
        } else {
            outside.emplace_back(x, y);
        }
    }
    EXPECT_GT(inLabel, 20);
    EXPECT_GT(inButton, 10);
    // All of "Play", left-aligned in the button, not only the "a" the label
    // had already put in the glyph texture: the button's own glyphs are
    // added while the frame is drawing, after the label's draw left another
    // texture unit active.
    EXPECT_LE(buttonInkLeft, 24);
    EXPECT_GE(buttonInkRight - buttonInkLeft, 24) << buttonInkLeft << ".." << buttonInkRight;
    EXPECT_TRUE(outside.empty()) << outside.size() << " pixels, the first at " << outside.front().first << ","
                                 << outside.front().second;
    // For a look at the frame: ORVAN_KEEP_GUI_FRAME=path.png.
    if (const char* keep = std::getenv("ORVAN_KEEP_GUI_FRAME")) golden::WritePNG(keep, shown);
}

}  // namespace
