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
#include "tests/Runtime/Scripting/ScriptFrameClock.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "UI/EventSystem/EventData.h"

class Font;

namespace uilib {

// Gives a native font a fixed face at size: glyphs 8 x 10 with an advance of
// 10 (5 for a space) at size 10, line spacing 12 and ascent 8.
void SetFixedFace(::Font& font, int size);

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
    // Writes a script component with the engine's writer and reads the bytes
    // back into it with the reader the player loads data with.
    static void Reload(const sr::Ref<OrvanEngine::Component>& component);
    static void SetParent(const sr::Ref<OrvanEngine::GameObject>& child, const sr::Ref<OrvanEngine::GameObject>& parent);
    // Gives the rect transform a size, anchored at its parent's centre.
    static void SetSize(const sr::Ref<OrvanEngine::GameObject>& gameObject, float width, float height);
    // The screen point at a fraction of an element's width, on its middle line.
    static OrvanEngine::Vector2 AlongWidth(const sr::Ref<OrvanEngine::GameObject>& element, float fraction);
    // Event data of the current event system: a pointer at a screen point,
    // a move in a direction.
    static sr::Ref<OrvanEngine::UI::UIPointerEventData> PointerAt(OrvanEngine::Vector2 position);
    static sr::Ref<OrvanEngine::UI::UIAxisEventData> MoveTowards(OrvanEngine::UI::NavigationDirection direction);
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
    scriptingtest::ScriptFrameClock m_FrameClock;
};

}  // namespace uilib
