#pragma once
// UI library tests: game objects made natively and handed to script code as
// wrappers, the UI image and a test image opened, the library's shared state
// reset after every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/Components/ScriptTimeSource.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace uilib {

// The test image "UILibraryTest" with the fixtures' own script classes.
sr::Image* RegisterImage_UILibraryTest();

class UILibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a rect transform, under parent when given.
    sr::Ref<OrvanEngine::GameObject> Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent = nullptr);
    // A root game object with an enabled canvas (overlay by default).
    sr::Ref<OrvanEngine::GameObject> MakeCanvas(const char* name);
    template <class T>
    sr::Ref<T> Add(const sr::Ref<OrvanEngine::GameObject>& gameObject) {
        return gameObject->AddComponent<T>();
    }
    static sr::Ref<OrvanEngine::RectTransform> RectOf(const sr::Ref<OrvanEngine::GameObject>& gameObject);
    static void SetParent(const sr::Ref<OrvanEngine::GameObject>& child, const sr::Ref<OrvanEngine::GameObject>& parent);
    // Gives the rect transform a size, anchored at its parent's centre.
    static void SetSize(const sr::Ref<OrvanEngine::GameObject>& gameObject, float width, float height);
    // The canvases' will-render notification, as hook 19 raises it.
    static void WillRender() { OrvanEngine::Canvas::SendWillRenderCanvases(); }
    // Puts a new time manager and delayed-call manager in their slots, with
    // the script clocks reading them, until the test ends (this process
    // loads no level that would make them). Runs the two frames after a
    // clock restart (the kept time and the standard step) and one frame of
    // the seconds: from then on a frame's delta is the time the process
    // clock moved on, and a tween started now takes its first step by the
    // seconds.
    void StartFrameClock(double seconds);
    // One frame as coroutines see it: the process clock moves on by the
    // seconds, the frame clock advances, the frame's delayed calls run
    // (where yielded coroutines resume).
    void RunFrame(double seconds);
    // The end of the current frame, where coroutines waiting for it resume.
    void EndFrame();

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "UI.dll", "UILibraryTest.dll"}};
    std::vector<int> made;  // instance IDs of the game objects made

private:
    struct FrameClock {
        Object* savedTime = nullptr;
        Object* savedCalls = nullptr;
        TimeManager* time = nullptr;
        DelayedCallManager* calls = nullptr;
        ScriptTimeSource* savedSource = nullptr;
    } m_FrameClock;
};

}  // namespace uilib
