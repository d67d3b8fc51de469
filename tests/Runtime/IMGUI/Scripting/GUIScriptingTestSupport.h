// Script components with an on-GUI method for the GUI script tests (image
// "GUITest"), and a fixture with the script manager, a GUI manager, an
// empty input queue and a game object to add them to.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Player/InputEventQueue.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace guiscripttest {

// The body each OnGUI call runs (set by the test).
std::function<void()>& OnGUIBody();

class GUIProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("GUITest", GUIProbe, OrvanEngine::ScriptBehaviour);

public:
    void OnGUI() {
        if (OnGUIBody()) OnGUIBody()();
    }
    SR_METHOD(OnGUI);
};

// A script object holding the address of an engine style in its first
// field, as the window call expects of its style.
class StyleHolder final : public System::Object {
    SR_CLASS_IN("GUITest", StyleHolder, System::Object);

public:
    SR_FIELD(void*, m_Ptr) = nullptr;
};

inline InputEvent MakeEvent(int type, float x = 0.f, float y = 0.f) {
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    return event;
}

class GUIScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        OnGUIBody() = nullptr;
        if (!GetGUIManagerPtr()) {
            CreateGUIManager();
            m_MadeManager = true;
        }
        GetGUISharedState().hotControl = 0;
        GetGUIState().keyboardControl = 0;
        GetInputEventQueue().Clear();
        gameObject = CreateGameObjectWithComponentsAndHideFlags("GUI host", true, 0, {"Transform"});
    }
    void TearDown() override {
        OnGUIBody() = nullptr;
        if (gameObject) DestroyObjectWithChecks(gameObject, true);
        GetInputEventQueue().Clear();
        if (m_MadeManager) DestroyGUIManager();
        sr::GCCollect();
    }
    ScriptBehaviour* AddProbe() {
        EngineString error;
        return static_cast<ScriptBehaviour*>(AddComponent(*gameObject, kClassScriptBehaviour,
                                                          const_cast<sr::Class*>(GUIProbe::StaticClass()), &error));
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "GUITest.dll"}};
    Orvan::GameObject* gameObject = nullptr;

private:
    bool m_MadeManager = false;
};

}  // namespace guiscripttest
