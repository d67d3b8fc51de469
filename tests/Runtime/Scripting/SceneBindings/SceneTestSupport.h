#pragma once
// The engine and the script runtime started once for the binary, a script
// manager per fixture, the test image "SceneTest" and a log recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "ScriptAPI/ScriptBehaviour.h"

class ScriptRuntimeManager;

namespace scenetest {

// A script that counts the messages it takes.
class Counter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("SceneTest", Counter, OrvanEngine::ScriptBehaviour);

public:
    void Ping() { ++pings; }
    SR_METHOD(Ping);
    SR_NONSERIALIZED_FIELD(int32_t, pings) = 0;
};

sr::Image* RegisterImage_SceneTest();

struct LogEntry {
    std::string message;
    std::string file;
    int line = 0;
    int mode = 0;
    int instanceID = 0;
};

// Records the log (console silenced) while it lives.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<LogEntry> entries;
    std::vector<LogEntry> With(const std::string& text) const;

private:
    LogEntryCallback m_PreviousEntry;
    LogOutputCallback m_PreviousOutput;
};

// A fixture with the script manager of "OrvanEngine.dll" and "SceneTest.dll".
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptRuntimeManager* m_Manager = nullptr;
};

// "Class: message" of the script exception the call throws ("" when none).
template <class F>
std::string Thrown(F&& call) {
    try {
        call();
    } catch (const sr::ScriptError& e) {
        return e.what();
    }
    return "";
}

}  // namespace scenetest
