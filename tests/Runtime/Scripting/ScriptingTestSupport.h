#pragma once
// Script classes of the test image "BridgeTest", a script manager woken from
// a list of assembly names, and a recorder of the engine's log entries.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/ScriptableObject.h"
#include "ScriptAPI/Transform.h"

namespace scriptingtest {

// Messages of every kind with the signatures the method cache accepts.
class WellFormedScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("BridgeTest", WellFormedScript, OrvanEngine::ScriptBehaviour);

public:
    void Update() {}
    void Awake() {}
    sr::Coro Start() { co_return; }
    void OnTriggerEnter(sr::Ref<OrvanEngine::Collider>) {}
    void OnApplicationPause(bool) {}
    void OnBecameVisible() {}
    void OnParticleCollision(sr::Ref<System::Object>) {}
    void OnTransformChanged() {}
    void Ping() { ++pings; }
    SR_METHOD(Update);
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnTriggerEnter);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnBecameVisible);
    SR_METHOD(OnParticleCollision);
    SR_METHOD(OnTransformChanged);
    SR_METHOD(Ping);

    SR_NONSERIALIZED_FIELD(int32_t, pings) = 0;
};

// Every rule of the method cache broken once.
class BadSignatureScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("BridgeTest", BadSignatureScript, OrvanEngine::ScriptBehaviour);

public:
    void Update(int32_t) {}
    sr::Coro Awake() { co_return; }
    sr::Coro Main() { co_return; }
    void OnRenderImage(sr::Ref<System::Object>) {}
    void OnCollisionEnter(sr::Ref<OrvanEngine::Collider>) {}
    void OnTriggerExit(sr::Ref<OrvanEngine::Collider>, int32_t) {}
    void OnBecameVisible(int32_t) {}
    void OnEnable() {}
    SR_METHOD(Update);
    SR_METHOD(Awake);
    SR_METHOD(Main);
    SR_METHOD(OnRenderImage);
    SR_METHOD(OnCollisionEnter);
    SR_METHOD(OnTriggerExit);
    SR_METHOD(OnBecameVisible);
    SR_METHOD(OnEnable);
};

class AbstractScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("BridgeTest", AbstractScript, OrvanEngine::ScriptBehaviour);

public:
    virtual void Update() = 0;
    SR_METHOD(Update);
};

class UnrelatedClass : public System::Object {
    SR_CLASS_IN("BridgeTest", UnrelatedClass, System::Object);

public:
    void Update() {}
    SR_METHOD(Update);
};

class DataAsset : public OrvanEngine::ScriptableObject {
    SR_CLASS_IN("BridgeTest", DataAsset, OrvanEngine::ScriptableObject);

public:
    void OnEnable() {}
    SR_METHOD(OnEnable);
};

// Static methods the invocation tests call.
class Probe : public System::Object {
    SR_CLASS_IN("BridgeTest", Probe, System::Object);

public:
    static void Throw() { throw sr::Error<System::ArgumentException>("boom"); }
    static bool ReturnTrue() { return true; }
    static bool ReturnFalse() { return false; }
    static int32_t Sum(int32_t a, int32_t b, int32_t c) { return a + b + c; }
    static int64_t Twice(int64_t value) { return value * 2; }
    static float Scale(float value, bool negate) { return negate ? -value : value; }
    static sr::Ref<System::String> Echo(sr::Ref<System::String> text) { return text; }
    static int32_t WithDefault(int32_t a, int32_t b) { return a + b; }
    // Keeps its arguments in lastArguments ("a,b").
    static void Remember(int32_t a, int32_t b);
    static std::string& LastArguments();
    // Logs through the engine log from inside script code.
    static void LogFromScript(int32_t mode);
    SR_STATIC_METHOD(Throw);
    SR_STATIC_METHOD(ReturnTrue);
    SR_STATIC_METHOD(ReturnFalse);
    SR_STATIC_METHOD(Sum);
    SR_STATIC_METHOD(Twice);
    SR_STATIC_METHOD(Scale);
    SR_STATIC_METHOD(Echo);
    SR_STATIC_METHOD(WithDefault);
    SR_STATIC_METHOD(LogFromScript);
    SR_STATIC_METHOD(Remember);
};

// A script component that takes messages with a text, as the plugins send them.
class TextReceiver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("BridgeTest", TextReceiver, OrvanEngine::ScriptBehaviour);

public:
    void OnPluginText(sr::Ref<System::String> text) { received = text; }
    SR_METHOD(OnPluginText);

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, received);
};

sr::Image* RegisterImage_BridgeTest();
// Whether the runtime had started when the internal calls were registered
// (recorded by the environment's own registration step); -1 when it never ran.
int& RuntimeStartedAtRegistration();
// A generic script class definition (built by hand: C++ has no open generics).
const sr::Class* GenericScriptClass();

// A script manager in slot 5, woken (its output silenced) with these
// assembly names; destroyed with the fixture.
class ScopedScriptManager {
public:
    explicit ScopedScriptManager(std::vector<std::string> assemblies = {"OrvanEngine.dll", "BridgeTest.dll"});
    ~ScopedScriptManager();
    ScriptRuntimeManager& operator*() const { return *m_Manager; }
    ScriptRuntimeManager* operator->() const { return m_Manager; }
    ScriptRuntimeManager* get() const { return m_Manager; }

private:
    ScriptRuntimeManager* m_Manager = nullptr;
};

// One entry as the log dispatched it.
struct LogEntry {
    std::string full;         // message, line feed, script stack trace
    std::string message;      // text before the first line feed
    std::string stackTrace;   // the script stack trace after it
    std::string file;
    int line = 0;
    int mode = 0;
    int instanceID = 0;
};

// Records the entries (and silences the console) while it lives.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<LogEntry> entries;
    std::string console;  // what reached the output
    // Entries whose message contains the text.
    std::vector<LogEntry> With(const std::string& text) const;

private:
    LogEntryCallback m_PreviousEntry;
    LogOutputCallback m_PreviousOutput;
};

}  // namespace scriptingtest
