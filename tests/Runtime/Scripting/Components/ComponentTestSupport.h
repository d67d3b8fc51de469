#pragma once
// Script classes of the test image "ComponentTest", a clock in slot 7, the
// delayed-call manager in slot 8, and a fake player loop that runs the
// delayed-call points in frame order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/ScriptableObject.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace componenttest {

// What the scripts did, in order ("Awake", "Update", ...).
std::vector<std::string>& Events();
inline void Record(const std::string& event) { Events().push_back(event); }
std::string Joined();

class LifeCycleScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", LifeCycleScript, OrvanEngine::ScriptBehaviour);

public:
    void Awake() { Record("Awake"); }
    void OnEnable() { Record("OnEnable"); }
    void Main() { Record("Main"); }
    void Start() { Record("Start"); }
    void Update() { Record("Update"); }
    void OnDisable() { Record("OnDisable"); }
    void OnDestroy() { Record("OnDestroy"); }
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(Main);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
};

class ThrowingAwakeScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", ThrowingAwakeScript, OrvanEngine::ScriptBehaviour);

public:
    void Awake() { throw sr::Error<System::ArgumentException>("awake failed"); }
    void OnEnable() { Record("OnEnable"); }
    void Update() { Record("Update"); }
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
};

class UpdateOnlyScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", UpdateOnlyScript, OrvanEngine::ScriptBehaviour);

public:
    void Update() { Record("Update"); }
    SR_METHOD(Update);
};

class OrderedScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", OrderedScript, OrvanEngine::ScriptBehaviour);

public:
    void Update() { Record("Ordered"); }
    SR_METHOD(Update);
};

class GUIScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", GUIScript, OrvanEngine::ScriptBehaviour);

public:
    void Update() {}
    void OnGUI() {}
    SR_METHOD(Update);
    SR_METHOD(OnGUI);
};

// Methods reached by send-message.
class ReceiverScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", ReceiverScript, OrvanEngine::ScriptBehaviour);

public:
    void TakeFloat(float value) { Record("TakeFloat " + std::to_string(value)); }
    void TakeBool(bool value) { Record(value ? "TakeBool true" : "TakeBool false"); }
    void TakeTwo(int32_t, int32_t) { Record("TakeTwo"); }
    void Ping() { Record("Ping"); }
    void Late() { Record("Late"); }
    SR_METHOD(TakeFloat);
    SR_METHOD(TakeBool);
    SR_METHOD(TakeTwo);
    SR_METHOD(Ping);
    SR_METHOD(Late);
};

// Coroutines of every kind the tests drive.
class CoroutineScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("ComponentTest", CoroutineScript, OrvanEngine::ScriptBehaviour);

public:
    sr::Coro Start() {
        Record("Start");
        co_yield nullptr;
        Record("after null");
    }
    void Update() { Record("Update"); }
    void LateUpdate() { Record("LateUpdate"); }
    sr::Coro EndOfFrame() {
        Record("before end of frame");
        co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
        Record("end of frame");
    }
    sr::Coro NeverYields() {
        Record("ran through");
        co_return;
    }
    sr::Coro Waits() {
        co_yield nullptr;
        Record("waited");
    }
    sr::Coro Seconds() {
        co_yield sr::New<OrvanEngine::WaitForSeconds>(0.05f);
        Record("seconds passed");
    }
    sr::Coro ThrowsAfterAFrame() {
        co_yield nullptr;
        Record("before the throw");
        throw sr::Error<System::ArgumentException>("coroutine step failed");
    }
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(EndOfFrame);
    SR_METHOD(Seconds);
    SR_METHOD(NeverYields);
    SR_METHOD(Waits);
    SR_METHOD(ThrowsAfterAFrame);
};

// A hand-written enumerator: each step records "step N" and yields null,
// until `steps` steps have run.
class CountingEnumerator : public System::Object, public System::Collections::IEnumerator {
    SR_CLASS_IN("ComponentTest", CountingEnumerator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);

public:
    explicit CountingEnumerator(int steps = 0) : m_Steps(steps) {}
    bool MoveNext() override {
        if (m_Taken == m_Steps) return false;
        Record("step " + std::to_string(++m_Taken));
        return true;
    }
    sr::Ref<System::Object> get_Current() override { return nullptr; }
    void Reset() override { m_Taken = 0; }
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);

private:
    int m_Steps;
    int m_Taken = 0;
};

class DataObject : public OrvanEngine::ScriptableObject {
    SR_CLASS_IN("ComponentTest", DataObject, OrvanEngine::ScriptableObject);

public:
    void Awake() { Record("Data Awake"); }
    void OnEnable() { Record("Data OnEnable"); }
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
};

sr::Image* RegisterImage_ComponentTest();

// The clock of slot 7 (frame count and time set by the loop); this binary
// has no player, so the class of the time manager is this one.
class TimeManager : public GlobalGameManager, public ITimeManager {
    ORVAN_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager)

public:
    using GlobalGameManager::GlobalGameManager;
    double GetCurTime() const override { return now; }
    int GetFrameCount() const override { return frame; }
    double now = 0.0;
    int frame = 0;
};

// A script manager with the test images, a clock and a delayed-call
// manager in the table, an active game object; events cleared.
class ComponentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A script component of the class on the game object (null on failure).
    ScriptBehaviour* Add(const sr::Class* klass, Orvan::GameObject* on = nullptr);
    Orvan::GameObject* NewGameObject(const char* name, bool active = true);
    template <class T>
    T* InstanceOf(ScriptBehaviour* behaviour) {
        return static_cast<T*>(behaviour->GetCachedScriptWrapper());
    }
    // One frame: frame start (4), one fixed step (1), update and 2, late
    // update and 2, end of frame (32).
    void RunFrame(float deltaTime = 0.02f);

    scriptingtest::ScopedScriptManager manager{{"OrvanEngine.dll", "BridgeTest.dll", "ComponentTest.dll"}};
    scriptingtest::LogRecorder log;
    TimeManager* clock = nullptr;
    Object* savedClock = nullptr;
    DelayedCallManager* calls = nullptr;
    Object* savedCalls = nullptr;
    Orvan::GameObject* gameObject = nullptr;
    std::vector<int> made;  // instance IDs
};

// A CoroutineScript on the fixture's game object.
class CoroutineScriptFixture : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        behaviour = Add(CoroutineScript::StaticClass());
        ASSERT_NE(behaviour, nullptr);
        script = InstanceOf<CoroutineScript>(behaviour);
    }
    // Start and its one-frame wait out of the way, the events cleared.
    void Settle() {
        RunFrame();
        RunFrame();
        Events().clear();
    }

    ScriptBehaviour* behaviour = nullptr;
    CoroutineScript* script = nullptr;
};

}  // namespace componenttest
