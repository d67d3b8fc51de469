#include "Platform/ScriptRuntime/Domain.h"

#include <exception>

#include "Platform/ScriptRuntime/Thread.h"

namespace sr {

namespace {

struct RuntimeSettings {
    std::mutex mutex;
    Domain* domain = nullptr;
    int unhandledExceptionPolicy = 0;
    std::vector<std::string> commandLine;
    std::string configurationFolder, dataFolder;
};

RuntimeSettings& Settings() {
    static RuntimeSettings* settings = new RuntimeSettings;  // lives for the run
    return *settings;
}

}  // namespace

std::string Domain::Name() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Name;
}

const Assembly* Domain::OpenAssembly(std::string_view name) const {
    if (name.empty()) return nullptr;
    Image* image = FindImage(name);
    return image ? image->GetAssembly() : nullptr;
}

void Domain::AddUnhandledExceptionHandler(const Ref<UnhandledExceptionHandler>& handler) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handlers = UnhandledExceptionHandler::Combine(m_Handlers, handler);
}

void Domain::RemoveUnhandledExceptionHandler(const Ref<UnhandledExceptionHandler>& handler) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handlers = UnhandledExceptionHandler::Remove(m_Handlers, handler);
}

namespace {
thread_local int t_TerminatingReports = 0;

struct TerminatingReportScope {
    explicit TerminatingReportScope(bool terminating) : active(terminating) { t_TerminatingReports += active; }
    ~TerminatingReportScope() { t_TerminatingReports -= active; }
    int active;
};
}  // namespace

bool IsHandlingTerminatingReport() { return t_TerminatingReports > 0; }

void Domain::RaiseUnhandledException(System::Object* exception, bool isTerminating) {
    Ref<UnhandledExceptionHandler> handlers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        handlers = m_Handlers;
    }
    if (!handlers) return;
    Ref<System::UnhandledExceptionEventArgs> args = New<System::UnhandledExceptionEventArgs>();
    args->exceptionObject = Ref<System::Object>(exception);
    args->isTerminating = isTerminating;
    const TerminatingReportScope scope(isTerminating);
    for (const Ref<UnhandledExceptionHandler>& one : handlers->GetInvocationList()) {
        try {
            one->Invoke(nullptr, args);
        } catch (const std::exception&) {
            // A failing handler must not stop the others or reach the engine.
        }
    }
}

Domain* CreateRootDomain(std::string_view name) {
    SetMainThread();
    GetCorlibImage();
    RuntimeSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.domain) {
        s.domain = new Domain(std::string(name));
    } else {
        std::lock_guard<std::mutex> domainLock(s.domain->m_Mutex);
        s.domain->m_Name = std::string(name);
    }
    return s.domain;
}

Domain* GetDomain() {
    {
        RuntimeSettings& s = Settings();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.domain) return s.domain;
    }
    return CreateRootDomain("");
}

void SetUnhandledExceptionPolicy(int policy) {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    Settings().unhandledExceptionPolicy = policy;
}

int GetUnhandledExceptionPolicy() {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    return Settings().unhandledExceptionPolicy;
}

void SetCommandLine(std::vector<std::string> arguments) {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    Settings().commandLine = std::move(arguments);
}

std::vector<std::string> GetCommandLine() {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    return Settings().commandLine;
}

void SetFolders(std::string configurationFolder, std::string dataFolder) {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    Settings().configurationFolder = std::move(configurationFolder);
    Settings().dataFolder = std::move(dataFolder);
}

std::string GetConfigurationFolder() {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    return Settings().configurationFolder;
}

std::string GetDataFolder() {
    std::lock_guard<std::mutex> lock(Settings().mutex);
    return Settings().dataFolder;
}

}  // namespace sr
