#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include <cstdarg>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

namespace scenetest {

namespace {

int Silence(int, const char*, va_list) { return 0; }

LogRecorder*& CurrentRecorder() {
    static LogRecorder* recorder = nullptr;
    return recorder;
}

void RecordEntry(const char* fullText, int, const char* file, int line, int mode, int instanceID, int) {
    LogRecorder* r = CurrentRecorder();
    if (!r) return;
    std::string text = fullText ? fullText : "";
    r->entries.push_back({text.substr(0, text.find('\n')), file ? file : "", line, mode, instanceID});
}

class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(InitializeEngineRuntime());
        AddScriptImageRegistration(&RegisterImage_SceneTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&Silence);
        const bool engine = InitializeEngine();
        const bool graphics = InitializeEngineGraphics();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
        ASSERT_TRUE(core_services::PlayerPreloadSettingsManagers("mainData").empty());
        ASSERT_TRUE(core_services::PlayerLoadGlobalManagers("mainData").empty());
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

}  // namespace

sr::Image* RegisterImage_SceneTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("SceneTest");
        i->Add<Counter>();
        return i;
    }();
    return image;
}

LogRecorder::LogRecorder() : m_PreviousEntry(GetLogEntryCallback()), m_PreviousOutput(GetLogOutputCallback()) {
    CurrentRecorder() = this;
    SetLogEntryCallback(&RecordEntry);
    SetLogOutputCallback(&Silence);
}

LogRecorder::~LogRecorder() {
    SetLogEntryCallback(m_PreviousEntry);
    SetLogOutputCallback(m_PreviousOutput);
    CurrentRecorder() = nullptr;
}

std::vector<LogEntry> LogRecorder::With(const std::string& text) const {
    std::vector<LogEntry> found;
    for (const LogEntry& entry : entries)
        if (entry.message.find(text) != std::string::npos) found.push_back(entry);
    return found;
}

void SceneFixture::SetUp() {
    ResetTagsAndLayers();
    const LogOutputCallback previous = GetLogOutputCallback();
    SetLogOutputCallback(&Silence);
    m_Manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
    m_Manager->Reset();
    ScriptRuntimeManager::StringList names;
    names.emplace_back("OrvanEngine.dll");
    names.emplace_back("SceneTest.dll");
    m_Manager->SetAssemblyNames(std::move(names));
    m_Manager->OnAfterLoad(kAfterLoadFromFile);
    SetLogOutputCallback(previous);
}

void SceneFixture::TearDown() { DestroySingleObject(m_Manager); }

}  // namespace scenetest
