#pragma once
// The engine and the script runtime started once for the binary, a script
// manager per fixture, the test image "SceneTest" and a log recorder.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace scenetest {

// A script that counts the messages it takes.
class Counter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("SceneTest", Counter, OrvanEngine::ScriptBehaviour);

public:
    void Ping() { ++pings; }
    SR_METHOD(Ping);
    SR_NONSERIALIZED_FIELD(int32_t, pings) = 0;
};

// A script whose Update counts the frames and runs the test's step.
class FrameScript : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("SceneTest", FrameScript, OrvanEngine::ScriptBehaviour);

public:
    void Update();
    SR_METHOD(Update);
    SR_NONSERIALIZED_FIELD(int32_t, frames) = 0;
    // Called with the script after each count; empty by default.
    static std::function<void(FrameScript&)>& Step();
};

// A script that keeps the texts its "OnNative" message brings, as a plugin's
// reply would arrive.
class NativeReceiver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("SceneTest", NativeReceiver, OrvanEngine::ScriptBehaviour);

public:
    void OnNative(sr::Ref<System::String> text) { received.push_back(text ? text->ToUtf8() : "(null)"); }
    SR_METHOD(OnNative);
    std::vector<std::string> received;
};

sr::Image* RegisterImage_SceneTest();

// The bridge tests' log recorder: entries recorded and the console silenced
// while it lives.
using scriptingtest::LogEntry;
using scriptingtest::LogRecorder;

// A fixture with the script manager of "OrvanEngine.dll" and "SceneTest.dll".
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptRuntimeManager* m_Manager = nullptr;

private:
    std::optional<scriptingtest::ScopedScriptManager> m_ScopedManager;
};

using scriptingtest::Thrown;

}  // namespace scenetest
