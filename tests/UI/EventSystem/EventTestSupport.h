#pragma once
// Event-system tests: the engine with the UI and both physics modules, the
// UI image and the "UIEventTest" image, game objects made natively and used
// through their wrappers, touches fed through the player's touch table and
// a clock the test sets.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/UI/EventSystem/EventTestClasses.h"

namespace uievent {

class EventTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object (with a rect transform when rect), under parent
    // when given.
    sr::Ref<OrvanEngine::GameObject> Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent = nullptr,
                                          std::initializer_list<const char*> components = {"RectTransform"});
    // A root object at a world position with native components (by class
    // name) added there, on the layer.
    sr::Ref<OrvanEngine::GameObject> MakeAt(const char* name, Vector3f position,
                                            std::initializer_list<const char*> components, int layer = 0);
    template <class T>
    sr::Ref<T> Add(const sr::Ref<OrvanEngine::GameObject>& gameObject) {
        return gameObject->AddComponent<T>();
    }
    static void SetParent(const sr::Ref<OrvanEngine::GameObject>& child, const sr::Ref<OrvanEngine::GameObject>& parent);

    // The unscaled time script code reads.
    static void SetTime(double seconds);

    // Touches, by finger: the platform's events of this frame, then Frame()
    // to settle them into what the next frame's queries read. Positions are
    // screen pixels from the bottom left (the screen is 320 x 480).
    void Touch(int finger, int phase, float x, float y);
    void Frame();

    std::vector<std::string> Log() const { return EventLog(); }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "UI.dll", "UIEventTest.dll"}};
    std::vector<int> made;

public:
    // One platform touch as the fake platform reports it.
    struct FakeTouch {
        int phase = 0;
        double timestamp = 0;
        float x = 0, y = 0, previousX = 0, previousY = 0;
    };

private:
    std::deque<FakeTouch> m_Touches;
    std::vector<const void*> m_Live;
    std::vector<int> m_Fingers;
    double m_Clock = 1.0;
};

}  // namespace uievent
