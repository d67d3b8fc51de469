#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

#include <cstdarg>
#include <cstdio>

#include "Runtime/Core/Objects/Object.h"

namespace scriptingtest {

void Probe::LogFromScript(int32_t mode) { LogMessage("probe message", 0, "Probe.cpp", 42, mode, 0, 0); }

void Probe::Remember(int32_t a, int32_t b) { LastArguments() = std::to_string(a) + "," + std::to_string(b); }

std::string& Probe::LastArguments() {
    static std::string arguments;
    return arguments;
}

sr::Image* RegisterImage_BridgeTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("BridgeTest");
        i->Add<WellFormedScript>();
        i->Add<BadSignatureScript>();
        i->Add<AbstractScript>();
        i->Add<UnrelatedClass>();
        i->Add<DataAsset>();
        i->Add<Probe>();
        i->Add<TextReceiver>();
        return i;
    }();
    return image;
}

int& RuntimeStartedAtRegistration() {
    static int started = -1;
    return started;
}

const sr::Class* GenericScriptClass() {
    static const sr::Class* klass = [] {
        sr::ClassInit init;
        init.nameSpace = "BridgeTest";
        init.name = "GenericScript`1";
        init.parent = OrvanEngine::ScriptBehaviour::StaticClass();
        init.genericDefinition = true;
        init.instanceSize = OrvanEngine::ScriptBehaviour::StaticClass()->InstanceSize();
        return new sr::Class(std::move(init));
    }();
    return klass;
}

namespace {

int Silence(int, const char*, va_list) { return 0; }

LogRecorder*& CurrentRecorder() {
    static LogRecorder* recorder = nullptr;
    return recorder;
}

void RecordEntry(const char* fullText, int, const char* file, int line, int mode, int instanceID, int) {
    LogRecorder* recorder = CurrentRecorder();
    if (!recorder) return;
    LogEntry entry;
    std::string text = fullText ? fullText : "";
    entry.full = text;
    const size_t lineFeed = text.find('\n');
    entry.message = text.substr(0, lineFeed);
    if (lineFeed != std::string::npos) entry.stackTrace = text.substr(lineFeed + 1);
    entry.file = file ? file : "";
    entry.line = line;
    entry.mode = mode;
    entry.instanceID = instanceID;
    recorder->entries.push_back(entry);
}

int RecordOutput(int, const char* format, va_list args) {
    if (LogRecorder* recorder = CurrentRecorder()) {
        char text[8192];
        std::vsnprintf(text, sizeof text, format, args);
        recorder->console += text;
    }
    return 0;
}

}  // namespace

ScopedScriptManager::ScopedScriptManager(std::vector<std::string> assemblies) {
    const LogOutputCallback previous = GetLogOutputCallback();
    SetLogOutputCallback(&Silence);
    m_Manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
    m_Manager->Reset();
    ScriptRuntimeManager::StringList names;
    for (const std::string& name : assemblies) names.emplace_back(name.c_str());
    m_Manager->SetAssemblyNames(std::move(names));
    m_Manager->OnAfterLoad(kAfterLoadFromFile);
    SetLogOutputCallback(previous);
}

ScopedScriptManager::~ScopedScriptManager() { DestroySingleObject(m_Manager); }

LogRecorder::LogRecorder() : m_PreviousEntry(GetLogEntryCallback()), m_PreviousOutput(GetLogOutputCallback()) {
    CurrentRecorder() = this;
    SetLogEntryCallback(&RecordEntry);
    SetLogOutputCallback(&RecordOutput);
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

}  // namespace scriptingtest
